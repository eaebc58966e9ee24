// The street's daily tasks: the new-day refresh, the task button and list, one task's explanation with
// its spoken line, and the prompt bubbles over the heroine.
#include "scenes/world/StreetScene.h"

#include "app/AppDelegate.h"
#include "app/Common.h"
#include "content/names/TaskNames.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/text/Label.h"
#include "kx/KXSprite.h"
#include "kx/layout/KXLayerJson.h"
#include "kx/skeleton/KXSkeletonAnimation.h"
#include "kx/utils/KXUtils.h"
#include "qz/QZModalDialog.h"
#include "qz/QZToolbar.h"
#include "scenes/minigames/DailyTaskRecord.h"

namespace {

namespace tn = content::names::task;

} // namespace

// Passes today's year, month and day to the record, whose kinds, states and bubble flags the
// methods below read.
void StreetScene::initDuty() {
    DailyTaskRecord::refreshForToday(KXUtils::getSystemYMD());
}

bool StreetScene::isAllDutyFinished() const {
    return DailyTaskRecord::isAllFinished();
}

// Stops at the first task whose bubble flag is still clear. createBubblePrompt asks this before
// arming its timers, so no new prompts are scheduled once each flag is set.
bool StreetScene::isFinishAllBubbleDuty() const {
    for (int n = 1; n <= DailyTaskRecord::TASK_COUNT; ++n)
        if (!DailyTaskRecord::bubble(n)) return false;
    return true;
}

void StreetScene::dutyOnClick(eng::Node*, void*) {
    Common::sound.play("general:button_open");
    showDutyDialog();
}

// Builds the list afresh from the task record at each opening. A non-null m_dutyDialog means a
// list is already up; the click guard is asked only when there is none.
void StreetScene::showDutyDialog() {
    if (m_dutyDialog || !KXUtils::canClick(DUTY_GUARD, 500)) return;
    if (m_menu) m_menu->closeMenu(false, false);
    KXLayerJson* layout = KXLayerJson::create(tn::list::kLayout);
    if (!layout) return;
    layout->ignoreAnchorPointForPosition(false); // layers place their corner by default
    layout->setAnchorPoint({0.5f, 0.5f});
    layout->setScale(TO_SCALE_WIDTH);
    layout->setSubNodeOnClick<StreetScene>(tn::list::kClose, this, &StreetScene::dutyDialogOnClick, 1, -127,
                                           true);
    for (int n = 1; n <= DailyTaskRecord::TASK_COUNT; ++n) {
        const std::string row = tn::list::row(n);
        // A row whose task is not open gets no click handler. This is the only such check on the
        // way to the explanation, since showDutyExplainDialog tests just the range of the number.
        if (DailyTaskRecord::isOpen(n))
            layout->setSubNodeOnClick<StreetScene>(row.c_str(), this, &StreetScene::dutyDialogOnClick, 1,
                                                   -127, true);
        const int kind = DailyTaskRecord::kind(n);
        // Only the variant of the task's current kind is switched on and no other is switched off,
        // so the layout has to keep its variants hidden at the start.
        if (eng::Node* v = layout->getSubNodeByKey(tn::variantNode(n, kind).c_str())) v->setVisible(true);
        // Any state other than DONE keeps the picture that the layout gave the mark.
        if (DailyTaskRecord::state(n) == DailyTaskRecord::DONE)
            if (KXSprite* mark = layout->getSubSpriteByKey(tn::list::complete(n).c_str()))
                mark->loadSpriteTexture(tn::list::kDonePicture, false);
    }
    const bool allDone = isAllDutyFinished();
    if (eng::Node* star = layout->getSubNodeByKey(tn::list::kStar)) star->setVisible(true);
    // The finished and unfinished stars get opposite values, so one of them shows at a time.
    if (eng::Node* done = layout->getSubNodeByKey(tn::list::kStarFinished)) done->setVisible(allDone);
    if (eng::Node* open = layout->getSubNodeByKey(tn::list::kStarUnfinished)) open->setVisible(!allDone);
    if (eng::Label* number = layout->getSubLabelByKey(tn::list::kNumber)) {
        number->setString(std::to_string(DailyTaskRecord::starCount()));
        number->setVisible(true);
    }
    m_dutyDialog = QZModalDialog::create(layout);
    if (!m_dutyDialog) return;
    // With the anchor at the layout's middle, half the window size centres it whatever its scale.
    layout->setPosition(m_winSize.width / 2, m_winSize.height / 2);
    addChild(m_dutyDialog, DIALOG_Z);
    m_dutyDialog->show(2);
    KXUtils::umengEvent("dutyList");
}

// Clearing the pointer is what lets showDutyDialog open a list again; without it the first test
// there would refuse each later tap.
void StreetScene::closeDutyDialog() {
    if (!m_dutyDialog) return;
    m_dutyDialog->close(true);
    m_dutyDialog = nullptr;
}

// One handler serves the close button and the rows, told apart by the tapped node's key in the
// layout. A task of 0 stands for the close button; nodes with other keys are ignored.
void StreetScene::dutyDialogOnClick(eng::Node* node, void*) {
    if (!m_dutyDialog) return;
    auto* layout = dynamic_cast<KXLayerJson*>(m_dutyDialog->getContent());
    const char* name = layout ? layout->getSubKeyByNode(node) : nullptr;
    if (!name) return;
    const std::string key = name;
    int task = 0;
    for (int n = 1; n <= DailyTaskRecord::TASK_COUNT; ++n)
        if (key == tn::list::row(n)) task = n;
    if (!task && key != tn::list::kClose) return;
    Common::sound.play(task ? "general:button_open" : "general:button_close");
    // The list goes before the explanation opens. The task number was worked out above, so nothing
    // needs the closed layout any more.
    closeDutyDialog();
    if (task) showDutyExplainDialog(task);
}

// Reached from a list row or from a bubble. A second explanation is refused while one is open, and
// so is a number outside 1 to TASK_COUNT, such as the initial 0 of m_bubbleTask.
void StreetScene::showDutyExplainDialog(int task) {
    if (m_dutyExplainDialog || task < 1 || task > DailyTaskRecord::TASK_COUNT) return;
    KXLayerJson* layout = KXLayerJson::create(tn::explain::kLayout);
    if (!layout) return;
    layout->ignoreAnchorPointForPosition(false); // layers place their corner by default
    layout->setAnchorPoint({0.5f, 0.5f});
    layout->setScale(TO_SCALE_WIDTH);
    layout->setSubNodeOnClick<StreetScene>(tn::explain::kClose, this, &StreetScene::dutyPromptOnClick, 1,
                                           -127, true);
    layout->setSubNodeOnClick<StreetScene>(tn::explain::kOk, this, &StreetScene::dutyPromptOnClick, 1, -127,
                                           true);
    const int kind = DailyTaskRecord::kind(task);
    // The visible variant also records which task is being explained: getTaskInt finds the number
    // from it, as no member stores it.
    if (eng::Node* v = layout->getSubNodeByKey(tn::variantNode(task, kind).c_str())) v->setVisible(true);
    m_dutyExplainDialog = QZModalDialog::create(layout);
    if (!m_dutyExplainDialog) return;
    layout->setPosition(m_winSize.width / 2, m_winSize.height / 2);
    addChild(m_dutyExplainDialog, EXPLAIN_Z);
    m_dutyExplainDialog->show(2);
    playDutyExplainMusic(task, kind);
}

void StreetScene::playDutyExplainMusic(int task, int kind) {
    const std::string key = dutyExplainSound(task, kind);
    if (!key.empty()) Common::sound.play(key);
}

// Finds the explained task by looking for the first visible variant node. With task 2 of kind 3 on
// show, the three nodes of task 1 are passed over, then n = 2, k = 3 matches and 2 is returned. A
// kind above 3 would not be found; 0 means no dialog or no visible variant.
int StreetScene::getTaskInt() const {
    if (!m_dutyExplainDialog) return 0;
    auto* layout = dynamic_cast<KXLayerJson*>(m_dutyExplainDialog->getContent());
    if (!layout) return 0;
    for (int n = 1; n <= DailyTaskRecord::TASK_COUNT; ++n)
        for (int k = 1; k <= 3; ++k)
            if (eng::Node* v = layout->getSubNodeByKey(tn::variantNode(n, k).c_str()); v && v->isVisible())
                return n;
    return 0;
}

void StreetScene::closeDutyExplainDialog() {
    if (!m_dutyExplainDialog) return;
    m_dutyExplainDialog->close(true);
    m_dutyExplainDialog = nullptr;
}

void StreetScene::dutyPromptOnClick(eng::Node* node, void*) {
    if (!m_dutyExplainDialog) return;
    auto* layout = dynamic_cast<KXLayerJson*>(m_dutyExplainDialog->getContent());
    const char* name = layout ? layout->getSubKeyByNode(node) : nullptr;
    if (!name) return;
    const std::string key = name;
    if (key == tn::explain::kOk) {
        Common::sound.play("general:button_open");
        const int task = getTaskInt();
        if (!task) return;
        // Sets the bubble flag so that later bubbles no longer suggest this task. Closing the
        // explanation instead leaves the flag clear, and the task can come up again.
        DailyTaskRecord::setBubble(task);
        const int id = dutyDestination(task, DailyTaskRecord::kind(task));
        if (!id) return;
        // Must be set before the scene change, because the started activity reads it.
        g_flagDutyGlametteBool = true;
        goToScene(id);
    } else if (key == tn::explain::kClose) {
        Common::sound.play("general:button_close");
        closeDutyExplainDialog();
        // Starts the waiting times again from zero, as a tap on a bubble has ended that bubble's
        // own chain.
        createBubblePrompt();
    }
}

// ---------------------------------------------------------------- prompt bubbles

void StreetScene::createBubblePrompt() {
    // Arms two prompts that run side by side, both counted from now: at 5 seconds if the street is
    // untouched, at 40 seconds in any case. An untouched street shows a bubble at 5, which ends at
    // 15.3 and arms both again, so the next comes at 20.3. While m_touched stays set, the first
    // comes at 40.
    if (!m_model || isFinishAllBubbleDuty()) return;
    // Drops timers left from an earlier call, which would otherwise pile up and show extra
    // bubbles. It also stops any other action running on the heroine's node.
    m_model->stopAllActions();
    m_model->runAction(eng::Sequence::create(
        {eng::DelayTime::create(5), eng::CallFunc::create([this] { promptWithTouchAnything(); })}));
    m_model->runAction(eng::Sequence::create(
        {eng::DelayTime::create(40), eng::CallFunc::create([this] { promptWithEnterAnything(); })}));
}

void StreetScene::promptWithTouchAnything() {
    if (!m_touched) showBubblePrompt();
}

void StreetScene::promptWithEnterAnything() {
    showBubblePrompt();
}

void StreetScene::showBubblePrompt() {
    if (!m_model) return;
    const int task = pickBubbleTask([](int n) { return DailyTaskRecord::bubble(n); },
                                    [](int n) { return KXUtils::randomInt(n); });
    if (!task) return;
    // Removing an older bubble also ends its sequence; otherwise its callback would later clear
    // m_bubble while the new bubble is showing.
    if (m_bubble) {
        m_bubble->removeFromParentAndCleanup(true);
        m_bubble = nullptr;
    }
    // Kept after the bubble has gone, because bubbleOnClick reads it once the node is removed.
    m_bubbleTask = task;
    KXSprite* bubble = KXSprite::create(tn::kBubblePicture);
    if (!bubble) return;
    // The position is in the heroine's own coordinates, as the bubble becomes her child and moves
    // with her.
    bubble->setPosition(350, 750);
    m_model->addChild(bubble, 10);
    const std::string icon = tn::iconPicture(task, DailyTaskRecord::kind(task));
    if (KXSprite* picture = KXSprite::create(icon)) {
        // The icon takes no touches itself, leaving them to the bubble that carries it.
        picture->setTouchAble(false);
        picture->setPosition(bubble->getContentSize().width / 2, bubble->getContentSize().height / 2);
        bubble->addChild(picture, 10);
    }
    bubble->setClickAble(true);
    bubble->setTouchPriority(-130);
    bubble->setSwallowsTouches(true);
    bubble->setOnClick<StreetScene>(this, &StreetScene::bubbleOnClick);
    m_bubble = bubble;
    // Arm the next bubble before the bubble removes itself: its removal stops its own actions.
    bubble->runAction(eng::Sequence::create({eng::DelayTime::create(10), eng::FadeOut::create(0.3f),
                                             eng::Hide::create(), eng::CallFunc::create([this] {
                                                 // Cleared before RemoveSelf runs, so the member does
                                                 // not keep pointing at a removed node.
                                                 m_bubble = nullptr;
                                                 createBubblePrompt();
                                             }),
                                             eng::RemoveSelf::create(true)}));
}

// Removing the bubble early cancels its sequence, so its callback does not arm the next prompt;
// closing the explanation does that. The node is not used after its removal, only the remembered
// task number.
void StreetScene::bubbleOnClick(eng::Node* node, void*) {
    Common::sound.play("general:button_open");
    if (node == m_bubble) m_bubble = nullptr;
    if (node) node->removeFromParentAndCleanup(true);
    showDutyExplainDialog(m_bubbleTask);
}
