/*
 * Loads three kinds of modal dialog from layout files and keeps a static pointer to each, so a
 * show call can return early while its own dialog is still open. Each show call wires the layout's
 * buttons to the shared TaskDialogButtons object, then passes the dialog through present and
 * remember. The buttons call back into PBase, which empties the slot; a dialog leaving the stage
 * empties it too. The leave question also stores its task number on opening, because
 * restoreTaskInt reads it later. Task recording, usage events, the blinking overlay and
 * GameCountdown work independently of the dialogs.
 */
#include "scenes/minigames/PBase.h"
#include "content/names/TaskNames.h"

#include "app/AppDelegate.h"
#include "app/Common.h"
#include "app/Middle.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "kx/KXSprite.h"
#include "kx/layout/KXLayerJson.h"
#include "kx/utils/KXUtils.h"
#include "qz/QZModalDialog.h"
#include "scenes/minigames/DailyTaskRecord.h"

#include <algorithm>

QZModalDialog* PBase::s_dutyFinishButtonDialog = nullptr;
QZModalDialog* PBase::s_dutyFinishButtonFailDialog = nullptr;
QZModalDialog* PBase::s_dutyBackButtonDialog = nullptr;
int PBase::s_backButtonRestoreTaskInt = 0;
int PBase::s_umengCodeScene = 0;
int PBase::s_umengTaskInt = 0;

namespace {

// The buttons of the task dialogs report here: the dialogs belong to whatever scene showed them.
class TaskDialogButtons : public eng::Ref {
public:
    // The layouts are given a pointer to this object as their click target, so it has to outlive
    // every dialog. It is created on first use and not deleted.
    static TaskDialogButtons& instance() {
        static auto* buttons = new TaskDialogButtons; // lives for the process
        return *buttons;
    }
    void onCompleteOk(eng::Node*, void*) { PBase::closeDutyFinishDialog(); }
    void onNotDone(eng::Node*, void*) {
        Common::sound.play("general:button_close");
        PBase::closeDutyFinishFailDialog();
    }
    void onLeave(eng::Node* node, void*);
};

// A remembered dialog that no longer shows counts as closed, so a new one may take its slot before
// the old one has left the stage.
bool stillOpen(QZModalDialog* dialog) {
    return dialog && dialog->isShowing();
}

// Takes the slot by reference so that the static pointer itself is cleared. An empty slot is
// accepted, which lets callers close without asking first.
void closeAndForget(QZModalDialog*& dialog) {
    if (dialog) dialog->close(true);
    dialog = nullptr;
}

// Remembers `dialog` in `slot` until it leaves the stage.
void remember(QZModalDialog*& slot, QZModalDialog* dialog) {
    // A null dialog is stored too, so a failed present leaves the slot reading as closed. The exit
    // callback keeps a reference to the slot, which works because the slots are static members; a
    // local variable must not be passed here.
    slot = dialog;
    if (dialog)
        dialog->setOnExit([&slot, dialog] {
            // A newer dialog may already hold the slot when this one exits, and the comparison
            // keeps the old one from wiping it.
            if (slot == dialog) slot = nullptr;
        });
}

KXLayerJson* loadDialogLayout(const char* file) {
    KXLayerJson* layout = KXLayerJson::create(file);
    // A layout without sub nodes is treated like a missing one, so callers have only null to
    // check.
    if (!layout || layout->getSubNodeCount() == 0) return nullptr;
    layout->ignoreAnchorPointForPosition(false);
    layout->setAnchorPoint({0.5f, 0.5f});
    return layout;
}

QZModalDialog* present(eng::Node* node, int z, KXLayerJson* layout, eng::Vec2 at, float dialogScale) {
    QZModalDialog* dialog = QZModalDialog::create(layout);
    if (!dialog) return nullptr;
    dialog->setPosition(at);
    dialog->setScale(dialogScale);
    node->addChild(dialog, z);
    dialog->show(QZModalDialog::kZoomBack);
    return dialog;
}

eng::Vec2 windowCentre() {
    const eng::Size win = eng::Director::instance().getWinSize();
    return {win.width / 2, win.height / 2};
}

void TaskDialogButtons::onLeave(eng::Node* node, void*) {
    KXLayerJson* layout = PBase::s_dutyBackButtonDialog
                              ? dynamic_cast<KXLayerJson*>(PBase::s_dutyBackButtonDialog->getContent())
                              : nullptr;
    // The three buttons share this handler, so the pressed one is told apart by its key in the
    // layout. With no remembered dialog there is no layout to ask, and the tap does nothing.
    const char* name = layout ? layout->getSubKeyByNode(node) : nullptr;
    if (!name) return;
    const std::string key = name;
    if (key == content::names::task::leave::kYes) {
        Common::sound.play("general:button_confirm");
        // The task is reopened before the scene change is requested, so the next scene already
        // finds it open.
        PBase::restoreTaskInt();
        PBase::s_dutyBackButtonDialog = nullptr;
        Middle::goTo(11);
    } else if (key == content::names::task::leave::kNo) {
        Common::sound.play("general:button_confirm");
        PBase::closeDutyBackDialog();
    } else if (key == content::names::task::leave::kClose) {
        Common::sound.play("general:button_close");
        PBase::closeDutyBackDialog();
    }
}

} // namespace

eng::Scene* PBase::scene() {
    eng::Scene* s = eng::Scene::create();
    PBase* layer = PBase::create();
    if (!s || !layer) return s;
    s->addChild(layer);
    return s;
}

PBase* PBase::create() {
    auto* p = new PBase;
    return eng::finishCreate(p, p->init());
}

bool PBase::taskProject(eng::Node*, int task, int kind) {
    // The usage event follows only a record that counted, so a refused one is not reported as
    // finished.
    if (!DailyTaskRecord::record(task, kind)) return false;
    KXUtils::umengEvent("dailyTask", {"finish", std::to_string(task), std::to_string(kind)});
    return true;
}

void PBase::showTaskComplete(eng::Node* node, int z) {
    if (!node || stillOpen(s_dutyFinishButtonDialog)) return;
    Common::sound.play("general:button_open");
    KXLayerJson* layout = loadDialogLayout(COMPLETE_LAYOUT);
    if (!layout) return;
    TaskDialogButtons& buttons = TaskDialogButtons::instance();
    layout->setSubNodeOnClick<TaskDialogButtons>(content::names::task::done::kOk, &buttons,
                                                 &TaskDialogButtons::onCompleteOk, 1, BUTTON_PRIORITY, true);
    for (const char* name : {content::names::task::done::kStar, content::names::task::done::kWin})
        if (eng::Node* n = layout->getSubNodeByKey(name)) n->setVisible(true);
    const eng::Size win = eng::Director::instance().getWinSize();
    const eng::Vec2 origin = eng::Director::instance().getVisibleOrigin();
    // The scale goes on the dialog here. The two other dialogs scale their layout and pass 1
    // instead; doing both would apply it twice.
    remember(s_dutyFinishButtonDialog,
             present(node, z, layout, {win.width / 2 - origin.x, win.height / 2 - origin.y}, TO_SCALE_WIDTH));
}

bool PBase::isDutyFinishDialogOpened() {
    return stillOpen(s_dutyFinishButtonDialog);
}

void PBase::closeDutyFinishDialog() {
    Common::sound.play("general:button_confirm");
    // The content is switched off so that it takes no further taps while the scene changes. The
    // slot may be empty, in which case only the sound and the scene change remain.
    if (s_dutyFinishButtonDialog) s_dutyFinishButtonDialog->getContent()->setEnabled(false, true);
    s_dutyFinishButtonDialog = nullptr;
    Middle::goTo(11);
}

void PBase::showTaskFinishFailDialog(eng::Node* node, int z, int task) {
    if (!node || stillOpen(s_dutyFinishButtonFailDialog)) return;
    KXLayerJson* layout = loadDialogLayout(NOT_DONE_LAYOUT);
    if (!layout) return;
    layout->setScale(TO_SCALE_WIDTH);
    TaskDialogButtons& buttons = TaskDialogButtons::instance();
    layout->setSubNodeOnClick<TaskDialogButtons>(content::names::task::notDone::kButton, &buttons,
                                                 &TaskDialogButtons::onNotDone, 1, BUTTON_PRIORITY, true);
    if (eng::Node* wrong = layout->getSubNodeByKey(content::names::task::notDone::wrong(task).c_str()))
        wrong->setVisible(true);
    remember(s_dutyFinishButtonFailDialog, present(node, z, layout, windowCentre(), 1));
}

bool PBase::isDutyFinishFailDialogOpened() {
    return stillOpen(s_dutyFinishButtonFailDialog);
}

void PBase::closeDutyFinishFailDialog() {
    closeAndForget(s_dutyFinishButtonFailDialog);
}

void PBase::showTaskBackButtonDialog(eng::Node* node, int z, int task) {
    if (!node || stillOpen(s_dutyBackButtonDialog)) return;
    // Stored after the open check, so a second call with another task cannot change which task the
    // open question will reopen.
    s_backButtonRestoreTaskInt = task;
    KXLayerJson* layout = loadDialogLayout(LEAVE_LAYOUT);
    if (!layout) return;
    layout->setScale(TO_SCALE_WIDTH);
    TaskDialogButtons& buttons = TaskDialogButtons::instance();
    for (const char* name : {content::names::task::leave::kYes, content::names::task::leave::kNo,
                             content::names::task::leave::kClose})
        layout->setSubNodeOnClick<TaskDialogButtons>(name, &buttons, &TaskDialogButtons::onLeave, 1,
                                                     BUTTON_PRIORITY, true);
    remember(s_dutyBackButtonDialog, present(node, z, layout, windowCentre(), 1));
}

bool PBase::isDutyBackDialogOpened() {
    return stillOpen(s_dutyBackButtonDialog);
}

std::string PBase::openDutyDialogName() {
    // The order decides the answer if several are open: the leave question wins over the complete
    // dialog, and that over the not-done one.
    if (isDutyBackDialogOpened()) return "leave";
    if (isDutyFinishDialogOpened()) return "complete";
    if (isDutyFinishFailDialogOpened()) return "notDone";
    return "";
}

void PBase::closeDutyBackDialog() {
    closeAndForget(s_dutyBackButtonDialog);
}

void PBase::restoreTaskInt() {
    DailyTaskRecord::reopen(s_backButtonRestoreTaskInt);
}

KXSprite* PBase::thingLight(eng::Node* node, const std::string& folder, int n, float duration, int m) {
    if (!node) return nullptr;
    // With n = 7 and m = 2 the name becomes folder + "007_002.png"; with m = -1 it is folder +
    // "007.png".
    std::string file = KXUtils::stringAddInt(folder.c_str(), n, 3);
    if (m != -1) file = KXUtils::stringAddInt((file + "_").c_str(), m, 3);
    file += ".png";
    if (!eng::FileUtils::instance().isFileExist(file)) return nullptr;
    KXSprite* light = KXSprite::create(file);
    if (!light) return nullptr;
    light->setAnchorPoint({0, 0});
    light->setPosition(0, 0);
    node->addChild(light);
    // One blink takes twice the duration: 0.5 gives half a second out and half a second in.
    light->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::FadeOut::create(duration), eng::FadeIn::create(duration)})));
    return light;
}

void PBase::sendUmengCount(eng::Node*, int scene, float, int task) {
    s_umengCodeScene = scene;
    s_umengTaskInt = task;
    KXUtils::umengEvent("dailyTask", {"scene", std::to_string(scene), std::to_string(task)});
}

void PBase::resetForTests() {
    // Only the pointers are dropped; a dialog still on the stage is not closed.
    s_dutyFinishButtonDialog = nullptr;
    s_dutyFinishButtonFailDialog = nullptr;
    s_dutyBackButtonDialog = nullptr;
    s_backButtonRestoreTaskInt = 0;
}

// ---- GameCountdown ----

bool GameCountdown::tick(float dt) {
    // The step from 1 to 0 still returns true, so the caller gets to draw the zero; after that the
    // countdown stays at 0.
    if (m_left <= 0) return false;
    m_sum += dt;
    if (m_sum < 1.0f) return false;
    // At most one second goes per call: frames of 0.4, 0.4 and 0.4 reach 1.2 and take off one
    // second, and a single frame of 3 seconds also takes off just one.
    m_sum = 0;
    --m_left;
    return true;
}

std::string GameCountdown::tensPicture(int seconds) {
    // Out-of-range values are held to two digits: 47 gives the picture "4.png", 120 counts as 99
    // and -3 as 0.
    seconds = std::clamp(seconds, 0, 99);
    return std::string(DIGIT_FOLDER) + static_cast<char>('0' + seconds / 10) + ".png";
}

std::string GameCountdown::unitsPicture(int seconds) {
    seconds = std::clamp(seconds, 0, 99);
    return std::string(DIGIT_FOLDER) + static_cast<char>('0' + seconds % 10) + ".png";
}
