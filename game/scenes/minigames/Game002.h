// Game002: the colour-pouring mini-game (router id 2). The big glass shows three target layers; the
// player fills the measuring glass from three colour bottles and carries it into the big glass, one
// layer after the other: a primary colour, another primary, and a mixed colour made of two primaries
// poured together. All three layers within 90 seconds win and fulfil variant 2 of daily task 3;
// otherwise the time-up dialog opens. Its dialogs are Game2BeginInfo (begin and tips pages),
// Game002PauseWnd and Game002Info.
//
// Depends on the layout "Json/game002.json", the cup skeleton, PBase (the task record and the
// task-complete dialog) and the countdown digits. Main thread only.
//
// Once the round is won or lost it is finished: nothing restarts the countdown, moves the glass or
// records anything afterwards.
#pragma once

#include "engine/base/Geometry.h"
#include "scenes/minigames/GameFrame.h"
#include "scenes/minigames/PBase.h"

#include <string>
#include <vector>

namespace eng {
class Node;
class Scene;
class Sprite;
} // namespace eng
class KXLayerJson;
class KXSkeletonAnimation;
class QZModalDialog;

class Game002 : public PBase {
public:
    enum COLOR { RED = 0, YELLOW = 1, BLUE = 2, ORANGE = 3, GREEN = 4, PURPLE = 5 };
    // The recipe of one colour; a primary lists itself as both parts.
    struct colorMake {
        COLOR color;
        int mixed; // 0 or 1
        COLOR first, second;
    };
    static constexpr int START_SECONDS = 90;
    // The seconds a new round starts with (START_SECONDS; tests of the time-up shorten it).
    static int s_startSeconds;
    static constexpr int BUTTON_PRIORITY = -10;
    static constexpr int DIALOG_Z = 200;
    static constexpr int FIRST_COLOR_TAG = 1001; // yellow, then blue, then red

    static eng::Scene* scene(); // autoreleased
    static Game002* create();
    bool init() override;
    void onExit() override;

    // ---- the colours ----
    // "001" yellow, "002" blue, "003" red, "004" purple, "005" green, "006" orange, as an int.
    static int getNumByColor(COLOR c);
    static eng::Color3B tintOf(COLOR c);
    // The colour a bottle pours (tag 1001..1003).
    static COLOR colorOfButtonTag(int tag);

    // ---- what the dialogs call ----
    bool getIsFristStart() const { return m_notStarted; }
    void gameStart();
    void gameCancel() { stopTime(); }
    // Lets the game run again after a dialog: the layer's timers and actions, then the time.
    void gameGoOn();
    void onPausedDialogClose() { m_paused = false; }

    // ---- state (the driver and tests read it) ----
    int getCurrentStep() const { return m_step; }
    int getSecondsLeft() const { return m_countdown.secondsLeft(); }
    // The digits the status bar shows ("90").
    std::string getTimeShown() const { return m_statusBar.shownTime(); }
    bool isTiming() const { return m_timing; }
    bool isFinished() const { return m_finished; }
    // "", "won" or "lost".
    const std::string& getOutcome() const { return m_outcome; }
    const colorMake& getTarget(int step) const { return m_targets[step < 0 ? 0 : step > 2 ? 2 : step]; }
    const std::vector<COLOR>& getColorsInGlass() const { return m_inGlass; }
    bool isPouring() const { return m_pouring; }
    bool isCarrying() const { return m_carrying; }
    bool isPaused() const { return m_paused; }
    bool isIntroRunning() const { return m_introRunning; }
    // The open dialog of the game (begin, tips, pause, info), or null.
    QZModalDialog* getOpenDialog() const;
    std::string getOpenDialogName() const;
    // Remembers the dialog the game shows until it leaves the stage.
    void rememberDialog(QZModalDialog* dialog, const char* name);
    KXLayerJson* getLayout() const { return m_layout; }
    // The opacities of the mix in the measuring glass: the two parts (highest of them) and the mixed.
    int getPartsOpacity() const;
    int getMixedOpacity() const;

    // One frame of the mix: the parts fade out, the mixed colour comes in, 10 per frame, never past the
    // ends.
    static uint8_t fadeOutStep(uint8_t opacity);
    static uint8_t fadeInStep(uint8_t opacity);

    // The rules: whether `c` may pour into a glass holding `inGlass` in `step` (0..2) of a round aiming at
    // `target` (that step's recipe), and whether the glass's content makes the target.
    static bool isRightColor(const colorMake& target, int step, const std::vector<COLOR>& inGlass, COLOR c);
    static bool isRightColorInGlass(const colorMake& target, int step, const std::vector<COLOR>& inGlass);
    // The recipe of `c` (a primary lists itself as both parts).
    static colorMake recipeOf(COLOR c);
    bool isRightColor(COLOR c) const {
        return isRightColor(m_targets[m_step > 2 ? 2 : m_step], m_step, m_inGlass, c);
    }
    bool isRightColorInGlass() const {
        return isRightColorInGlass(m_targets[m_step > 2 ? 2 : m_step], m_step, m_inGlass);
    }
    void winGame();
    void loseGame();
    void nextStep();

protected:
    Game002() = default;

    virtual void initColor();
    virtual void initTips();
    virtual void initMinGlass();
    virtual void initBtnColor();
    virtual void initBtnRubbish();
    virtual void initInfoGlass();
    virtual void initSkGlass();
    virtual void initBeginDialog();
    virtual void initBtnPause();
    virtual void initTimer();
    virtual void initInfo();
    virtual void resetCoordinate();
    virtual void cleanGlass();
    virtual void setGlassCanMove(bool can);
    virtual void hideAllWater();
    virtual void smallToBig();
    virtual void binAction();
    virtual void infoRightWater();
    virtual void stopRightInfo();
    virtual void infoRightWaterThird();
    virtual void onTipsClicked(eng::Node* node, void* data);
    virtual void onRubbishClicked(eng::Node* node, void* data);
    virtual void onBtnsColorClicked(eng::Node* node, void* data);
    virtual void onGlassTouchAble(eng::Node* node, void* data);
    virtual bool onGlassWillMove(eng::Node* node, void* data);
    virtual void onGlassMoving(eng::Node* node, void* data);
    virtual void onGlassTouchEnd(eng::Node* node, void* data);
    virtual void onSkPlayFinish(eng::Node* node, int track);
    virtual void onBtnPauseClicked(eng::Node* node, void* data);
    virtual void loadTimerImage();
    virtual void Timing(float dt);
    virtual void stopTime();
    virtual void restartTime();

private:
    void selectTargetColor();
    bool glassInCon();
    void pourInto(COLOR c);
    void afterPour();
    // Where each visible part of the measuring glass sits relative to its top, to follow it.
    void recordOffsets();
    void followTop(float dt);
    void mixStep(float dt);
    void renderBigGlass(float dt);
    void returnGlass(float duration);
    void blink(eng::Node* node, int times);
    void stopBlink(eng::Node* node);
    void showPartArrow(COLOR c);
    void refreshHints();
    bool overNode(const char* name) const;
    bool busy() const { return m_introRunning || m_pouring || m_emptying || m_dragging || m_carrying; }
    void openTips();
    eng::Node* node(const std::string& name) const;

    KXLayerJson* m_layout = nullptr;      // a child
    KXSkeletonAnimation* m_cup = nullptr; // a child of the layout
    std::vector<colorMake> m_recipes;
    colorMake m_targets[3] = {};
    int m_step = 0;
    std::vector<COLOR> m_inGlass;
    GameCountdown m_countdown{START_SECONDS};
    GameStatusBar m_statusBar;
    std::string m_outcome;
    // The glass's parts and their offsets to "measuringtop" while it moves.
    struct moveOffset {
        float x, y;
        eng::Node* node;
    };
    std::vector<moveOffset> m_offsets;
    eng::Vec2 m_topHome;
    std::vector<eng::Node*> m_mixParts;
    eng::Node* m_mixed = nullptr;
    float m_pourTime = 0;
    float m_layerRise = 0; // seconds the big glass's layer has been rising
    bool m_timing = false;
    bool m_pouring = false, m_emptying = false, m_dragging = false, m_carrying = false;
    bool m_paused = false, m_notStarted = true, m_introRunning = true, m_binHintPending = false;
    bool m_finished = false;
    bool m_binOpen = false;
    QZModalDialog* m_dialog = nullptr; // the open one (a child), forgotten when it leaves the stage
    std::string m_dialogName;
};
