// StreetScene: the game's hub, a snowy shopping street that scrolls sideways without end. Two copies of
// the street layout and two background pictures are moved and swapped as the street is dragged or flung;
// the chosen heroine greets from the left, spinning stars on the shops open the activities, the house
// and tree are drawn as the player decorated them, lights blink, posters flip, a boy talks when touched.
// The daily task button, the task list, a task's explanation and the prompt bubbles over the heroine
// belong to the same scene (StreetSceneDuty.cpp).
//
// Depends on the node framework, layouts, skeletons, the router, the modal dialog, the popup menu, the
// parents' gate and the daily task record. Main thread only. Missing layout nodes or pictures leave
// their step out; a street layout without a usable "streetContent" width does not wrap or scroll-save.
#pragma once

#include "content/names/StreetNames.h"
#include "engine/scene/Layer.h"

#include <functional>
#include <string>
#include <utility>

namespace eng {
class Scene;
class Sprite;
} // namespace eng
class KXBase;
class KXLayer;
class KXLayerJson;
class KXSprite;
class KXSkeletonAnimation;
class QZModalDialog;
class QZPopupMenu;
class QZSnapshotLayer;
struct QZStandardMenu;

// Set when an activity is started from a daily task (read by the activities).
extern bool g_flagDutyGlametteBool;

class StreetScene : public eng::Layer {
public:
    static constexpr const char* LAYOUT = content::names::street::kLayout;
    static constexpr const char* BACKGROUND = "show/street/bg.png";
    static constexpr float BACKGROUND_WIDTH = 1024;
    static constexpr int SCENE_ID = 11;
    // Click-guard keys: the drag samples and the task list keep their own times, so a tap on the task
    // button right after a drag is not refused.
    static constexpr const char* DRAG_GUARD = "streetDrag";
    static constexpr const char* DUTY_GUARD = "dutyList";
    static constexpr int TASK_BUTTON_TAG = 300;
    static constexpr int MENU_Z = 999, DIALOG_Z = 1000, EXPLAIN_Z = 2000;

    enum MoveLeftOrRightState { kMoveLeft = 1, kMoveRight = 2 };

    static eng::Scene* scene(); // autoreleased
    static StreetScene* create();
    ~StreetScene() override;
    // The street on stage, or null.
    static StreetScene* s_running;
    // Publishes the street's variables to the automation driver's `state` (once per process).
    static void registerState();
    void onEnter() override;
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void keyBackClicked() override;
    void update(float dt) override;

    // ---- Pure rules (tested on their own) ----
    // The position saved on leaving for container x, repeat length L and layout scale: in (-L, 0];
    // 0 when L < 1 (no usable street width).
    static float savedScrollPosition(float x, float length, float layoutScale);
    // The container x to start from for a saved value: the first entry (-1) and anything outside
    // (-L, 0] (a stale or foreign value) are brought into range.
    static float restoredScrollPosition(float saved, float length);
    // The fling speed for the last drag delta: |delta| capped at 70, 0 when 7 or less.
    static float flingSpeed(float delta);
    // The scene a star opens (1 house 15, 2 make-up 6, 3 dress-up 7, 4 boyfriend 8, 5 show 10, 6 tree 16,
    // 7 spa 5, 8-10 the mini-games 1-3); 0 for another number.
    static int starDestination(int star);
    // The scene a task's "ok" opens for its variant (task 1: 7, task 2: 6, task 3: 15 or 16); 0 for none.
    static int dutyDestination(int task, int kind);
    // The task a new bubble suggests: the first draw 1 + random(3) whose bubble flag is 0; 0 when every
    // flag is set. `random(n)` answers in 0..n-1.
    static int pickBubbleTask(const std::function<bool(int)>& bubbleSet,
                              const std::function<int(int)>& random);
    // The spoken line of a task's explanation ("task:task_01" ...), "" for none.
    static std::string dutyExplainSound(int task, int kind);
    // The skeleton and atlas files of heroine `model` (1-4; others give heroine 1) as the street shows her.
    static std::pair<std::string, std::string> heroineSkeletonFiles(int model);

    // ---- Street events ----
    void streetOnTounchAble(eng::Node* node, void* data);
    bool streetOnWillMoveTo(eng::Node* node, void* data);
    void streetOnMoving(eng::Node* node, void* data);
    void streetTouchEnabled(eng::Node* node, void* data);
    void keepMovingStreet(int direction, float speed);
    void rightIsShowOrHide();
    void leftIsShowOrHide();
    void firstEnterRunAni();

    // ---- Destinations ----
    void starOnClickWithRoomEnter(eng::Node* node, void* data);
    void showSelectShowScenenDialog(eng::Node* node, void* data);
    void selectShowScnenOnClick(eng::Node* node, void* data);
    void friendOnClick(eng::Node* node, void* data);
    // The ad board: more games, behind the parents' gate.
    void adBoardOnClick(eng::Node* node, void* data);
    // The menu's and the snapshot layer's buttons, by tag; rating and more games open the parents' gate
    // and reach the host only once it is passed.
    void onButtonClick(eng::Node* item);
    // The snapshot layer's buttons (as onButtonClick); null brings the menu and task button back silently.
    void onSnapshotClick(eng::Node* node, void* data);
    // Hides the menu and task button, captures the street with the game's name in a corner, shows it.
    void screenShot();
    // Asks whether to go back to the title, unless that question is already waiting for its answer.
    void askHome();
    void onHomeAnswer(int tag, const char* answer);
    void goToScene(int id);

    // ---- Daily tasks (StreetSceneDuty.cpp) ----
    void initDuty();
    void dutyOnClick(eng::Node* node, void* data);
    void showDutyDialog();
    void dutyDialogOnClick(eng::Node* node, void* data);
    void showDutyExplainDialog(int task);
    void dutyPromptOnClick(eng::Node* node, void* data);
    void playDutyExplainMusic(int task, int kind);
    void createBubblePrompt();
    void showBubblePrompt();
    void promptWithTouchAnything();
    void promptWithEnterAnything();
    void bubbleOnClick(eng::Node* node, void* data);
    bool isFinishAllBubbleDuty() const;
    bool isAllDutyFinished() const;
    int getTaskInt() const;

    // ---- For tests and the driver ----
    KXLayer* getStreetContainer() const { return m_street; }
    KXLayer* getBackgroundContainer() const { return m_bgLayer; }
    KXLayerJson* getPrimaryStreet() const { return m_streetA; }
    KXLayerJson* getSecondaryStreet() const { return m_streetB; }
    float getStreetLength() const { return m_streetSize; }
    KXSkeletonAnimation* getModel() const { return m_model; }
    KXSprite* getTaskButton() const { return m_taskButton; }
    KXSprite* getBubble() const { return m_bubble; }
    QZModalDialog* getDutyDialog() const { return m_dutyDialog; }
    QZModalDialog* getDutyExplainDialog() const { return m_dutyExplainDialog; }
    QZModalDialog* getShowDialog() const { return m_showDialog; }
    QZSnapshotLayer* getSnapshotLayer() const { return m_snapshot; }
    bool isTouched() const { return m_touched; }
    int getBubbleTask() const { return m_bubbleTask; }
    int getBoyNumber() const { return m_boyNumber; }
    const std::string& getSkinName() const { return m_skinName; }

private:
    StreetScene() = default;
    void initVariable();
    void initSceneJson();
    void initStreetRe();
    void initStreetBgRe();
    void initSceneEvent();
    void initModel();
    void initPopMenu();
    void addDressHouse(KXLayerJson* copy);
    void addDressTree(KXLayerJson* copy);
    // A blinking overlay `file` centred on `part` (fading out and in over 0.3 s); nothing when the file
    // does not exist.
    static void addThingLight(eng::Node* part, const std::string& file);
    void addRoomEnter(KXLayerJson* copy);
    void addStreetFriend(KXLayerJson* copy);
    void addRoomLights(KXLayerJson* copy);
    void adRunAni(KXLayerJson* copy);
    void addSnowParticle();
    void playModelAniAndMusic(bool firstEntry);
    void modelAniCompleted(eng::Node* node, int track);
    void rockLightsAni(eng::Node* node, int i);
    void fadeLightBat(eng::Node* node, float step, int i, int type);
    void moveLight(KXLayerJson* copy, const std::string& name, float duration);
    void toChangeLightPoster(eng::Node* node);
    void closeDutyDialog();
    void closeDutyExplainDialog();
    void closeShowDialog();
    // After the snapshot: the menu and the task button are shown and enabled again.
    void showMenuAgain();
    QZStandardMenu menuUi() const;
    // The copy holding `node` (primary or secondary), or null.
    KXLayerJson* copyOf(eng::Node* node) const;

    eng::Vec2 m_visibleOrigin;
    eng::Size m_winSize;
    float m_streetSize = 0;  // L
    float m_bgWidth = 0;     // Wb
    float m_layoutScale = 1; // window height / layout height
    bool m_streetLeft = false, m_streetRight = false;
    KXLayer* m_street = nullptr;
    KXLayerJson* m_streetA = nullptr;
    KXLayerJson* m_streetB = nullptr;
    KXLayer* m_bgLayer = nullptr;
    KXSprite* m_bgA = nullptr;
    KXSprite* m_bgB = nullptr;
    bool m_bgLeft = false, m_bgRight = false;
    float m_lastTouchX = 0;
    float m_delta = 0;
    int m_direction = kMoveLeft;
    QZModalDialog* m_showDialog = nullptr;
    KXSkeletonAnimation* m_model = nullptr;
    int m_flickerAlternator = 2;
    QZModalDialog* m_dutyDialog = nullptr;
    QZModalDialog* m_dutyExplainDialog = nullptr;
    bool m_touched = false;
    int m_bubbleTask = 0;
    KXSprite* m_bubble = nullptr;
    KXSprite* m_taskButton = nullptr;
    QZPopupMenu* m_menu = nullptr;
    QZSnapshotLayer* m_snapshot = nullptr;
    int m_boyNumber = 1;
    bool m_firstEntry = false;
    bool m_askingHome = false; // the title question waits for its answer
    std::string m_ownAnimation, m_ownVoice, m_skinName;
};
