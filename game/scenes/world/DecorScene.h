// DecorScene: the decorating frame HouseScene and TreeScene share.
//
// It loads the scene's layout, moves its "bg" into the scene, takes the layout's container sprite (the
// house wall or the tree) 200 points down, and builds the frame around it: the bottom bar with its
// show/hide tab, the horizontal bar of category buttons, the side panel with the vertical list of a
// category's thumbnails (lazy pages after the first opening), the sparkles on each pick, the voice line
// after a few picks, the popup menu with "done" (back to the street), the photo (the scene captured
// without its frame, with the logo, shown with an album and a close button), the back key, and the
// daily-task mode (task buttons and dialogs instead of the menu). A subclass gives the categories,
// builds the parts from the process-wide choices (DecorChoices.h) and applies a pick.
//
// Depends on the node framework (KXLayerJson, KXSprite, the scroll layers), KXUtils (capture, album,
// sounds), the audio controller, the router, the popup menu, the modal dialog, the parents' gate and the
// daily task record. Main thread only. The scene is rebuilt from the choices on every entry; leaving
// clears g_flagDutyGlametteBool.
#pragma once

#include "kx/KXLayer.h"

#include <string>

namespace eng {
class Node;
class Layer;
class ParticleSystem;
} // namespace eng
class KXLayerJson;
class KXSprite;
class KXHScrollLayer;
class KXVScrollLayer;
class QZPopupMenu;
class QZModalDialog;
class QZSnapshotLayer;

class DecorScene : public KXLayer {
public:
    // Button tags shared with the toolbar: back to the street, home, camera, save to album, rate,
    // more games, mail, share, close the photo.
    static constexpr int TAG_DONE = 127;
    static constexpr int TAG_HOME = 107;
    static constexpr int TAG_CAMERA = 109;
    static constexpr int TAG_PHOTOS = 110;
    static constexpr int TAG_RATE = 111;
    static constexpr int TAG_MORE_GAMES = 125;
    static constexpr int TAG_EMAIL = 102;
    static constexpr int TAG_SHARE = 104;
    static constexpr int TAG_SNAPSHOT_CLOSE = 3104;
    // The task-mode buttons: leave the task, finish it, explain it.
    static constexpr int TAG_TASK_BACK = 4001;
    static constexpr int TAG_TASK_FINISH = 4002;
    static constexpr int TAG_TASK_EXPLAIN = 4003;
    // Scene ids this frame leaves to.
    static constexpr int SCENE_STREET = 11;
    static constexpr int SCENE_TITLE = 12;

    ~DecorScene() override;

    // ---- What the scene is made of (for tests and the street) ----
    KXLayerJson* getLayout() const { return m_layout; }
    // The container sprite: "wall_001" of the house, "tree" of the tree; null when the layout lacks it.
    KXSprite* getContainer() const { return m_container; }
    KXHScrollLayer* getCategoryBar() const { return m_categoryBar; }
    // The open thumbnail list, or null.
    KXVScrollLayer* getSideList() const { return m_sideList; }
    KXSprite* getSidePanel() const { return m_sidePanel; }
    KXSprite* getBottomBar() const { return m_bottomBar; }
    KXSprite* getToggle() const { return m_toggle; }
    // The open category (index in bar order), or -1.
    int getOpenCategory() const { return m_openCategory; }
    eng::ParticleSystem* getSparkles() const { return m_sparkles; }
    // True while the photo is on show (until its close button or the back key).
    bool isShowingPhoto() const;
    QZSnapshotLayer* getSnapshotLayer() const { return m_snapshot; }
    // The scene id the last leave asked for (0 = none yet).
    int getRequestedScene() const { return m_requestedScene; }

    // ---- Player actions (the touch callbacks call these; tests call them directly) ----
    // A tap on category button `index`: opens its list, or closes the panel when it is already open.
    void chooseCategory(int index);
    // A tap on thumbnail `index` (0-based) of the open category.
    void chooseItem(int index);
    // A toolbar or photo button by tag.
    void onButtonTag(int tag);
    // The show/hide tab of the bars.
    void toggleBars();
    void keyBackClicked() override;
    // Captures the scene without its frame, with the logo, and shows it in the snapshot layer; false
    // (and the frame back) when nothing was captured.
    bool screenShot();

    // ---- Daily-task mode (started from the street's task list: g_flagDutyGlametteBool) ----
    bool isTaskMode() const { return m_taskMode; }
    // The task buttons: back (asks whether to leave the task), finish (done or not yet), explanation.
    // The first two open the shared task dialogs (PBase); the explanation is this scene's.
    void taskBackButtonOnClick();
    void taskFinishButtonOnClick();
    void taskExplainButtonOnClick();
    // The task dialog on show: "leave", "complete", "notDone", "explain", or "" for none.
    std::string getOpenTaskDialog() const;
    // The open explanation's layout ("Json/dutyExplain.json"), or null.
    KXLayerJson* getTaskDialogLayout() const;

    // Answer of the yes/no question `tag` (only TAG_HOME asks one); an answer starting with 'Y' leaves.
    void onDialogCallBack(int tag, const std::string& answer);

protected:
    DecorScene() = default;

    // ---- What a scene supplies ----
    virtual const char* layoutFile() const = 0;
    virtual const char* containerName() const = 0;
    virtual const char* soundGroup() const = 0; // "house" or "tree"
    virtual int categoryCount() const = 0;
    virtual std::string barIcon(int category) const = 0;
    virtual std::string thumbnail(int category, int n) const = 0;
    virtual int itemCount(int category) const = 0;
    virtual int itemHeight(int category) const = 0;
    // Builds every part from the kept choices, in the scene's order.
    virtual void buildModel() = 0;
    // Applies item n (1-based) of `category`; returns the node the sparkles move to, or null.
    virtual eng::Node* applyItem(int category, int n) = 0;
    // Called before a pick is applied and after a category opens (both may do nothing).
    virtual void beforePick(int category, int n);
    virtual void categoryOpened(int category);
    // The pick counter of the voice line and the count it must exceed.
    virtual int& pickCounter() = 0;
    virtual int pickThreshold() const = 0;
    // Class-wide first-open flags: the bar's first entry and each category's first list.
    virtual bool& barFirstEntry() = 0;
    virtual bool& categoryFirstOpen(int category) = 0;
    // The variant of daily task 3 a pick in `category` fulfils (0 = none).
    virtual int taskVariantFor(int category) const = 0;
    // The key played first by the finish button ("" = none).
    virtual const char* finishSound() const { return ""; }

    bool init() override;
    void onEnterTransitionDidFinish() override;
    // Leaving by any way (the menu, the back key, a task dialog) ends the daily-task mode.
    void onExit() override;

    // Picture `file` at `placeholder`'s position, z-order (and with `copyScale` its scale) in the
    // container, with `placeholder` hidden; null when the picture cannot be made (the slot stays empty).
    KXSprite* placePart(const char* placeholder, const std::string& file, bool copyScale,
                        bool useSavedPosition = false);
    // Leaves for scene `id` (the street, the title).
    void leaveTo(int id);

    float m_scale = 1; // visible width / 768
    KXLayerJson* m_layout = nullptr;
    KXSprite* m_container = nullptr;

private:
    void initWithJson();
    void initFrames();
    void initPopMenu();
    void openSideList(int category);
    void closeSideList();
    void setFrameVisible(bool visible);
    void onCategoryClick(eng::Node* node, void* data);
    void onSideClick(eng::Node* node, void* data);
    void onToggleClick(eng::Node* node, void* data);
    void onCornerButtonClick(eng::Node* node, void* data);
    void onHostAnswer(int tag, const char* value);
    void onMenuItem(eng::Node* item);
    void initMakeUpWithDuty();
    void showTaskDialog(const char* layoutFile);
    void closeTaskDialog();
    void onTaskButtonClick(eng::Node* node, void* data);
    void onTaskDialogClick(eng::Node* node, void* data);

    eng::Layer* m_sideContainer = nullptr;
    KXSprite* m_bottomBar = nullptr;
    KXSprite* m_toggle = nullptr;
    KXSprite* m_sidePanel = nullptr;
    KXHScrollLayer* m_categoryBar = nullptr;
    KXVScrollLayer* m_sideList = nullptr;
    eng::ParticleSystem* m_sparkles = nullptr;
    QZPopupMenu* m_menu = nullptr;
    bool m_taskMode = false;
    QZModalDialog* m_taskDialog = nullptr;
    QZSnapshotLayer* m_snapshot = nullptr;
    int m_openCategory = -1;
    bool m_barsShown = true;
    int m_requestedScene = 0;
};
