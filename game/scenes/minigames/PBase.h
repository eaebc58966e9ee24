// PBase: the base layer of the first two mini-games, and the daily-task operations every activity uses:
// recording a fulfilled task, the task-complete dialog (its "ok" goes to the street), the
// task-not-fulfilled dialog, the leave-the-task question (its "yes" reopens the task and goes to the
// street), and the blinking highlight overlay.
//
// The open dialogs are remembered until they close or leave the stage with their scene. Activities ask them
// in their back-key handlers: leave-the-task question open -> close it; task-complete open -> act as its
// "ok"; not-fulfilled open -> close it. Main thread only.
#pragma once

#include "content/names/TaskNames.h"
#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"

#include <string>

namespace eng {
class Scene;
}
class KXSprite;
class QZModalDialog;

class PBase : public eng::Layer {
public:
    static constexpr const char* COMPLETE_LAYOUT = content::names::task::done::kLayout;
    static constexpr const char* NOT_DONE_LAYOUT = content::names::task::notDone::kLayout;
    static constexpr const char* LEAVE_LAYOUT = content::names::task::leave::kLayout;
    static constexpr int BUTTON_PRIORITY = -128;

    static eng::Scene* scene(); // autoreleased
    static PBase* create();

    // The open dialogs (children of their scenes), or null.
    static QZModalDialog* s_dutyFinishButtonDialog;
    static QZModalDialog* s_dutyFinishButtonFailDialog;
    static QZModalDialog* s_dutyBackButtonDialog;
    static int s_backButtonRestoreTaskInt;
    static int s_umengCodeScene, s_umengTaskInt;

    // Records variant `kind` of `task` (see DailyTaskRecord::record); true when it counted.
    static bool taskProject(eng::Node* node, int task, int kind);

    static void showTaskComplete(eng::Node* node, int z);
    static bool isDutyFinishDialogOpened();
    // What its "ok" does: the confirm sound and the street.
    static void closeDutyFinishDialog();

    static void showTaskFinishFailDialog(eng::Node* node, int z, int task);
    static bool isDutyFinishFailDialogOpened();
    static void closeDutyFinishFailDialog();

    static void showTaskBackButtonDialog(eng::Node* node, int z, int task);
    static bool isDutyBackDialogOpened();
    // Which of the task dialogs above is open: "leave", "complete", "notDone", or "" for none.
    static std::string openDutyDialogName();
    static void closeDutyBackDialog();
    // Opens task s_backButtonRestoreTaskInt again.
    static void restoreTaskInt();

    // folder + n (three digits) [+ "_" + m] + ".png" blinking forever on `node` (fade out and in over
    // `duration` seconds each); null when the picture does not exist or there is no node.
    static KXSprite* thingLight(eng::Node* node, const std::string& folder, int n, float duration,
                                int m = -1);
    // Usage events for the host.
    static void sendUmengCount(eng::Node* node, int scene, float delay, int task);

    // Forgets every remembered dialog (tests).
    static void resetForTests();

protected:
    PBase() = default;
};

// The two-digit countdown of the timed mini-games: whole seconds from a start value, one second per
// second of frame time (the excess over a full second is dropped, as the games have always done).
class GameCountdown {
public:
    static constexpr const char* DIGIT_FOLDER = "games/gameUI/statusBar/timing/";

    explicit GameCountdown(int seconds) : m_left(seconds) {}
    // Adds a frame; true when a second passed (the digits change).
    bool tick(float dt);
    int secondsLeft() const { return m_left; }
    bool isOver() const { return m_left <= 0; }
    // The pictures of the tens and units digits of `seconds` (0..99).
    static std::string tensPicture(int seconds);
    static std::string unitsPicture(int seconds);

private:
    int m_left;
    float m_sum = 0;
};
