// Sections: [building] [targets] [start] [bottles and pouring] [the mix] [dragging and delivery]
// [the big glass] [steps, win and loss] [hints] [countdown] [dialogs and state].
#include "scenes/minigames/Game002.h"

#include "app/AppDelegate.h"
#include "content/names/Game002Names.h"
#include "content/names/MiniGameNames.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/RGBAProtocol.h"
#include "engine/scene/Scene.h"
#include "kx/KXSprite.h"
#include "kx/layout/KXLayerJson.h"
#include "kx/skeleton/KXSkeletonAnimation.h"
#include "kx/utils/KXUtils.h"
#include "qz/QZModalDialog.h"
#include "scenes/minigames/Game002Automation.h"
#include "scenes/minigames/Game002Dialogs.h"
#include "spine/Skeleton.h"

#include <algorithm>
#include <cmath>

namespace gn = content::names::game002;
namespace mg = content::names::minigame;

namespace {

// The tag lets stopBlink end a hint's blinking without touching other actions of the node. The
// delayed start of the bin hint carries it too.
constexpr int kBlinkTag = 7701;
constexpr int kRiseTag = 7702;
// Marks the glass's flight home, so that a new touch can catch the glass on its way.
constexpr int kReturnTag = 7703;
// Where the cup stands in the layout: its stream ends on the big glass's floor. The measuring glass
// flies to where the cup's beaker starts, at 500 points per second.
const eng::Vec2 kCupPosition{144, -204};
const eng::Vec2 kFlyTo{622, 458};
constexpr float kFlySpeed = 500;
// Seconds and points of the rises.
constexpr float kSmallRise[2] = {1.5f, 1.0f};
// Indexed by step: the layer of the big glass for step 0, 1 or 2 rises this many seconds.
constexpr float kBigRise[3] = {0.45f, 0.58f, 0.6f};

// Null and nodes without an opacity are passed over, so callers need no test of their own.
void setAlpha(eng::Node* n, uint8_t opacity) {
    if (auto* rgba = dynamic_cast<eng::RGBAProtocol*>(n)) rgba->setOpacity(opacity);
}

// Null or a node without an opacity counts as fully opaque.
uint8_t alphaOf(const eng::Node* n) {
    auto* rgba = dynamic_cast<const eng::RGBAProtocol*>(n);
    return rgba ? rgba->getOpacity() : 255;
}

// Spine slots take colours from 0 to 1, so 255 becomes 1 and 51 becomes 0.2.
eng::Color4F tint4(const eng::Color3B& c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f};
}

} // namespace

// ---- [building] ----

int Game002::s_startSeconds = Game002::START_SECONDS;

// Answers null, not an empty scene, when the round cannot be built, so the caller has to test the
// result.
eng::Scene* Game002::scene() {
    eng::Scene* s = eng::Scene::create();
    Game002* layer = Game002::create();
    if (!s || !layer) return nullptr;
    s->addChild(layer);
    return s;
}

Game002* Game002::create() {
    auto* g = new Game002;
    return eng::finishCreate(g, g->init());
}

// The order matters. The layout comes first because node() looks everything up in it, initColor
// fills the recipes that selectTargetColor copies from, and initInfoGlass draws the targets chosen
// there. The timing callback runs from the start but does nothing while m_timing is off.
bool Game002::init() {
    if (!PBase::init()) return false;
    KXUtils::randomize();
    GameFrame::loadSharedEffects();
    GameFrame::loadEffects(
        {"sound/sound_game_002_001.mp3", "sound/sound_game_002_001_1.mp3", "sound/sound_game_002_002.mp3",
         "sound/sound_game_002_003.mp3", "sound/dub_game_right_001.mp3", "sound/dub_game_right_002.mp3",
         "sound/dub_game_wrong_001.mp3", "sound/dub_game_wrong_002.mp3", "sound/dub_game_prompt.mp3"});
    m_layout = KXLayerJson::create(gn::kLayout);
    // A layout without nodes is treated like an unreadable one, since nothing could be played in
    // it.
    if (!m_layout || m_layout->getSubNodeCount() == 0) {
        ENG_LOG_WARN("KXUtils", "%s: %s", "Game002::init", "the game's layout cannot be read");
        return false;
    }
    const eng::Size win = eng::Director::instance().getWinSize();
    m_layout->setScale(TO_SCALE_WIDTH);
    // The anchor has to count for the position, so that the 768 x 1024 layout is centred on the
    // middle of the window whatever its scale.
    m_layout->ignoreAnchorPointForPosition(false);
    m_layout->setAnchorPoint({0.5f, 0.5f});
    m_layout->setContentSize({768, 1024});
    m_layout->setPosition({win.width / 2, win.height / 2});
    m_layout->noClickMoveEffect();
    addChild(m_layout);
    resetCoordinate();
    initColor();
    initTips();
    initMinGlass();
    initBtnColor();
    initBtnRubbish();
    selectTargetColor();
    initInfoGlass();
    initSkGlass();
    initTimer();
    initBtnPause();
    initBeginDialog();
    initInfo();
    schedule([this](float dt) { Timing(dt); }, "game002.timing");
    schedule([this](float dt) { followTop(dt); }, "game002.follow");
    game002::registerAutomation();
    return true;
}

// The repeating callbacks capture this, so they end with the layer. The mix and big glass ones
// usually stop themselves in afterPour and onSkPlayFinish; here they are caught when the player
// leaves in mid-pour or mid-delivery.
void Game002::onExit() {
    unschedule("game002.timing");
    unschedule("game002.follow");
    unschedule("game002.mix");
    unschedule("game002.bigGlass");
    PBase::onExit();
}

// Callers take null as "no such node" and leave that part out, so a layout lacking a decoration
// can still be played.
eng::Node* Game002::node(const std::string& name) const {
    return m_layout ? m_layout->getSubNodeByKey(name.c_str()) : nullptr;
}

// Lifts or lowers the status bar until its top meets the top of the visible window, and moves the
// nodes that belong with it by the same distance. It measures in world space, so the layout must
// already be scaled and placed.
void Game002::resetCoordinate() {
    eng::Node* bar = node(gn::kStatusBar);
    if (!bar) return;
    const eng::Director& d = eng::Director::instance();
    const float windowTop = d.getVisibleOrigin().y + d.getVisibleSize().height;
    const eng::Rect box = KXUtils::calculateAABBInWorld(bar);
    // World distance is divided by the layout's scale to get layout points. With the window top at
    // 1100, the bar's top at 1000 and a scale of 1.25, dy is 80, which shows as 100 on screen. A
    // scale of zero or less is replaced by 1 to avoid a division by zero.
    const float dy =
        (windowTop - (box.origin.y + box.size.height)) / (TO_SCALE_WIDTH > 0 ? TO_SCALE_WIDTH : 1);
    std::vector<std::string> moving = {gn::kStatusBar, gn::kGlassExample, gn::kTips, gn::kWater};
    for (int i = 1; i <= 3; ++i)
        moving.push_back(gn::juiceArrow(i));
    for (const std::string& name : moving)
        if (eng::Node* n = node(name)) n->setPositionY(n->getPositionY() + dy);
}

void Game002::initColor() {
    m_recipes.clear();
    for (COLOR c : {RED, YELLOW, BLUE, ORANGE, GREEN, PURPLE})
        m_recipes.push_back(recipeOf(c));
}

Game002::colorMake Game002::recipeOf(COLOR c) {
    switch (c) {
    case ORANGE:
        return {ORANGE, 1, RED, YELLOW};
    case GREEN:
        return {GREEN, 1, BLUE, YELLOW};
    case PURPLE:
        return {PURPLE, 1, RED, BLUE};
    default:
        // A primary colour is its own recipe: the flag is 0 and both parts are the colour itself.
        return {c, 0, c, c};
    }
}

void Game002::initTips() {
    m_layout->setSubNodeOnClick<Game002>(gn::kTips, this, &Game002::onTipsClicked, 1, BUTTON_PRIORITY, false);
    // Stays disabled until the intro's last callback in gameStart enables it together with the
    // pause button.
    if (KXBase* tips = KXBase::convertToKXBase(node(gn::kTips))) tips->setEnabled(false);
}

void Game002::initMinGlass() {
    for (int i = 0; i < m_layout->getSubNodeCount(); ++i) {
        const std::string key = m_layout->getSubKeyByIndex(i);
        if (key.rfind("one", 0) == 0 || key.rfind("two", 0) == 0 || key.rfind("three", 0) == 0)
            m_layout->getSubNodeByIndex(i)->setVisible(false);
    }
    m_layout->removeSubNode(gn::kMeasuringDump, true);
    eng::Node* top = node(gn::kMeasuringTop);
    KXBase* kx = KXBase::convertToKXBase(top);
    if (!kx) return;
    // Taken before the first drag, this is the place to which deliveries, returns and emptyings
    // bring the glass back.
    m_topHome = top->getPosition();
    // The four callbacks make up one drag: touch-able decides whether it begins, will-move keeps
    // asking whether it may go on, moving opens and shuts the bin, and touch-ended decides what
    // the drop means.
    kx->setOnTouchAble<Game002>(this, &Game002::onGlassTouchAble);
    kx->setOnWillMoveTo<Game002>(this, &Game002::onGlassWillMove);
    kx->setOnMoving<Game002>(this, &Game002::onGlassMoving);
    kx->setOnTouchEnded<Game002>(this, &Game002::onGlassTouchEnd);
    kx->setRelativeMove(true);
    kx->setClickEffect(false);
    kx->setNewTouchPriority(BUTTON_PRIORITY);
    // Until the intro ends the glass refuses to move (onGlassTouchAble); it stays registered for touches.
}

void Game002::initBtnColor() {
    for (int i = 1; i <= 3; ++i) {
        const std::string name = gn::waterButton(i);
        eng::Node* n = node(name);
        if (!n) continue;
        // colorOfButtonTag turns this tag back into a colour, so the numbering here and the cases
        // there must agree: bottle 1 is yellow, 2 blue and 3 red.
        n->setTag(FIRST_COLOR_TAG + i - 1);
        m_layout->setSubNodeOnClick<Game002>(name.c_str(), this, &Game002::onBtnsColorClicked, 1,
                                             BUTTON_PRIORITY, true);
        if (KXBase* kx = KXBase::convertToKXBase(n)) kx->saveCurrentScale();
    }
}

void Game002::initBtnRubbish() {
    m_layout->setSubNodeOnClick<Game002>(gn::kBin, this, &Game002::onRubbishClicked, 0, BUTTON_PRIORITY,
                                         false);
}

// ---- [targets] ----

int Game002::getNumByColor(COLOR c) {
    // Gives the number used in the layout's node and picture names, which is not the enum's value.
    // The table is indexed by the enum, so both must keep the same order, and initSkGlass counts
    // on the mixed colours having 4 to 6.
    static const int numbers[6] = {3, 1, 2, 6, 5, 4};
    return numbers[c];
}

eng::Color3B Game002::tintOf(COLOR c) {
    // Indexed by the enum like the numbers above; a value outside the six colours would read past
    // the table.
    static const eng::Color3B tints[6] = {{248, 80, 80},   {255, 211, 93},  {97, 127, 255},
                                          {250, 186, 123}, {186, 246, 149}, {175, 120, 253}};
    return tints[c];
}

// Tags other than the first two give red, so the tag must come from a bottle.
Game002::COLOR Game002::colorOfButtonTag(int tag) {
    switch (tag - FIRST_COLOR_TAG) {
    case 0:
        return YELLOW;
    case 1:
        return BLUE;
    default:
        return RED;
    }
}

// Picks two different primaries for steps 0 and 1 and a mixed colour for step 2, for instance red,
// blue and then orange. The mix is drawn independently, so its parts may or may not be the colours
// of the first two steps.
void Game002::selectTargetColor() {
    const COLOR primaries[3] = {RED, YELLOW, BLUE};
    const COLOR mixes[3] = {ORANGE, GREEN, PURPLE};
    COLOR first = primaries[KXUtils::randomInt(3)];
    COLOR second = first;
    // Draws again until the colour differs from the first; with three primaries two draws in three
    // succeed.
    while (second == first)
        second = primaries[KXUtils::randomInt(3)];
    const COLOR third = mixes[KXUtils::randomInt(3)];
    const COLOR chosen[3] = {first, second, third};
    // Copies the whole recipe, since step 2 needs the two parts as well as the colour. The recipes
    // must be filled by then.
    for (int step = 0; step < 3; ++step)
        for (const colorMake& r : m_recipes)
            if (r.color == chosen[step]) m_targets[step] = r;
}

void Game002::initInfoGlass() {
    for (int step = 0; step < 3; ++step)
        if (auto* example = dynamic_cast<KXSprite*>(node(gn::kExample[step])))
            example->loadSpriteTexture(gn::examplePicture(step, getNumByColor(m_targets[step].color)), false);
}

void Game002::initSkGlass() {
    for (int step = 0; step < 3; ++step) {
        // Steps 0 and 1 fill with a primary, numbers 1 to 3, and step 2 with a mix, numbers 4 to
        // 6, so these are the layers that exist to be hidden.
        const int first = step < 2 ? 1 : 4;
        for (int c = first; c < first + 3; ++c)
            for (const std::string& name : {gn::layer(step, c), gn::layerSurface(step, c)})
                if (eng::Node* n = node(name)) n->setVisible(false);
    }
    m_cup = KXSkeletonAnimation::createWithFile(gn::kCupJson, gn::kCupAtlas, 1);
    // The round can be played without the cup: smallToBig then ends the step by a timer instead of
    // the animation's completion.
    if (!m_cup) {
        ENG_LOG_WARN("KXUtils", "%s: %s", "Game002::initSkGlass", "no cup skeleton");
        return;
    }
    m_cup->setAnchorPoint({0, 0});
    m_cup->setPosition(kCupPosition);
    m_cup->setVisible(false);
    m_cup->setOnSkeletonCompleted<Game002>(this, &Game002::onSkPlayFinish);
    m_layout->addChild(m_cup, 7);
}

void Game002::initTimer() {
    m_statusBar.attach(m_layout, false);
    if (eng::Node* badge = node(mg::status::kScoreFrame)) badge->setVisible(false);
    // The start value can be changed from outside, so it is held to what two digits can show and
    // to at least one second: 0 becomes 1 and 150 becomes 99.
    m_countdown = GameCountdown(std::clamp(s_startSeconds, 1, 99));
    loadTimerImage();
}

void Game002::initBtnPause() {
    m_layout->setSubNodeOnClick<Game002>(gn::kPause, this, &Game002::onBtnPauseClicked, 1, BUTTON_PRIORITY,
                                         true);
    if (KXBase* pause = KXBase::convertToKXBase(node(gn::kPause))) pause->setEnabled(false);
}

void Game002::initBeginDialog() {
    Game2BeginInfo* begin = Game2BeginInfo::create();
    if (!begin) {
        // Without its instructions the round still starts, the time waiting until then.
        ENG_LOG_WARN("KXUtils", "%s: %s", "Game002::initBeginDialog", "no begin dialog, starting at once");
        scheduleOnce([this](float) { gameStart(); }, "game002.start", 0.5f);
        return;
    }
    begin->setParentWnd(this);
    begin->setGamePage(Game2BeginInfo::PAGE_BEGIN);
    rememberDialog(begin->openOn(this), "begin");
}

// These nodes must start hidden because their visibility also records whether a hint is on:
// showPartArrow and afterPour do not start a hint that is already visible.
void Game002::initInfo() {
    for (const std::string& name :
         {gn::juiceArrow(1), gn::juiceArrow(2), gn::juiceArrow(3), std::string(gn::kBinHint),
          std::string(gn::kGlassHint), std::string(gn::kWrongMark), std::string(gn::kIntro)})
        if (eng::Node* n = node(name)) n->setVisible(false);
}

// ---- [start] ----

void Game002::gameStart() {
    // A second call, for example from a late dialog callback, must not restart the intro or set
    // the step back.
    if (!m_notStarted) return;
    m_notStarted = false;
    m_step = 0;
    float intro = 0;
    if (eng::Node* go = node(gn::kIntro)) {
        go->setVisible(true);
        go->setScale(0.5f);
        setAlpha(go, 0);
        // Makes fresh actions at each call, since the sequence plays the burst twice. One burst
        // lasts 0.2 + 0.5 + 0.2 = 0.9 seconds.
        auto burst = [] {
            return eng::Sequence::create(
                {eng::FadeIn::create(0.2f), eng::ScaleTo::create(0.5f, 1.6f), eng::FadeOut::create(0.2f)});
        };
        go->runAction(eng::Sequence::create(
            {burst(), eng::CallFunc::create([go] { go->setScale(0); }), burst(), eng::Hide::create()}));
        // Two bursts of 0.9 seconds. The bottles and the release of the glass wait for it, so it
        // has to follow any change to the burst; without the intro node it stays 0.
        intro = 1.8f;
    }
    for (int i = 1; i <= 3; ++i) {
        eng::Node* bottleNode = node(gn::waterButton(i));
        KXBase* kx = KXBase::convertToKXBase(bottleNode);
        if (!bottleNode || !kx) continue;
        // The bounce is scaled by the bottle's saved scale and ends on it, so a bottle laid out at
        // another size than 1 keeps that size.
        const float s = kx->getSavedScale();
        bottleNode->runAction(
            eng::Sequence::create({eng::DelayTime::create(intro + 0.2f * i),
                                   eng::ScaleTo::create(0.1f, 1.2f * s), eng::ScaleTo::create(0.1f, s),
                                   eng::ScaleTo::create(0.1f, 0.6f * s), eng::ScaleTo::create(0.1f, s),
                                   eng::ScaleTo::create(0.1f, 1.5f * s), eng::ScaleTo::create(0.1f, s)}));
    }
    // Bottle 3 starts 0.6 seconds after the intro and bounces for six times 0.1, so this fires as
    // the last bounce ends: 1.8 + 0.6 + 0.6 = 3.0 seconds.
    runAction(
        eng::Sequence::create({eng::DelayTime::create(intro + 0.6f + 0.6f), eng::CallFunc::create([this] {
                                   // Cleared before setGlassCanMove, which keeps the glass fixed
                                   // while the intro is running. That call also starts the
                                   // countdown for the first time.
                                   m_introRunning = false;
                                   for (const char* name : {gn::kPause, gn::kTips})
                                       if (KXBase* kx = KXBase::convertToKXBase(node(name)))
                                           kx->setEnabled(true);
                                   setGlassCanMove(true);
                               })}));
}

// ---- [bottles and pouring] ----

bool Game002::isRightColor(const colorMake& t, int step, const std::vector<COLOR>& inGlass, COLOR c) {
    // In the first two steps any colour may go into an empty glass, and whether it is the wanted
    // one is judged at delivery. In step 2 a colour must belong to the recipe: for orange, red is
    // accepted first, then yellow, while a second red or a blue is refused.
    if (step < 2) return inGlass.empty();
    if (inGlass.empty()) return c == t.first || c == t.second;
    if (inGlass.size() == 1)
        return inGlass[0] != c && (c == t.first || c == t.second) &&
               (inGlass[0] == t.first || inGlass[0] == t.second);
    return false;
}

void Game002::onBtnsColorClicked(eng::Node* n, void*) {
    // Step 2 takes two pours at most, and after the third delivery m_step is 3, so the bottles no
    // longer react.
    if (m_finished || busy() || m_step > 2 || (m_step == 2 && m_inGlass.size() >= 2)) return;
    KXUtils::playEffect("sound_game_002_002");
    const COLOR c = colorOfButtonTag(n->getTag());
    // A refused bottle in steps 0 and 1 just makes its sound; in step 2 arrows show which bottles
    // belong to the mix.
    if (isRightColor(c)) {
        pourInto(c);
    } else if (m_step == 2) {
        infoRightWaterThird();
    }
}

// Locks the glass, records the colour, starts the rise that fits the step and leaves the rest to
// afterPour. The colour is added before the branches below, so a size of 1 in step 2 means the
// first part and 2 means the mix. The countdown keeps running during a pour.
void Game002::pourInto(COLOR c) {
    KXUtils::playEffect("sound_game_002_001_1");
    stopRightInfo();
    m_pouring = true;
    setGlassCanMove(false);
    m_inGlass.push_back(c);
    const int num = getNumByColor(c);
    // Raises a liquid by stretching it from zero height while its surface climbs in the same time.
    // The surface's present position is taken as its final one: at 300 with a liquid 120 high it
    // starts at 180 and ends at 300. Without the liquid there is no height to climb, so the
    // surface is then left alone.
    auto rise = [this](const std::string& liquidName, const std::string& surfaceName, float seconds) {
        eng::Node* liquid = node(liquidName);
        eng::Node* surface = node(surfaceName);
        if (liquid) {
            liquid->stopAllActions();
            liquid->setVisible(true);
            setAlpha(liquid, 255);
            liquid->setScaleY(0);
            liquid->runAction(eng::ScaleTo::create(seconds, 1, 1));
        }
        if (surface && liquid) {
            const float top = surface->getPositionY();
            const float height = liquid->getContentSize().height;
            surface->stopAllActions();
            surface->setVisible(true);
            setAlpha(surface, 255);
            surface->setScale(0.8f);
            surface->setPositionY(top - height);
            surface->runAction(
                eng::Spawn::create({eng::MoveTo::create(seconds, {surface->getPositionX(), top}),
                                    eng::ScaleTo::create(seconds, 1)}));
        }
    };
    float seconds = kSmallRise[0];
    if (m_step < 2) {
        rise(gn::liquid(gn::kFull, num), gn::surface(gn::kFull, num), seconds);
    } else if (m_inGlass.size() == 1) {
        seconds = kSmallRise[1];
        rise(gn::liquid(gn::kLower, num), gn::surface(gn::kLower, num), seconds);
    } else {
        // The mix: the second colour rises on the first, both fade into the mixed colour.
        seconds = kSmallRise[1];
        const COLOR mixed = m_targets[2].color;
        const int firstNum = getNumByColor(m_inGlass[0]);
        const int mixNum = getNumByColor(mixed);
        rise(gn::liquid(gn::kUpper, num), gn::surface(gn::kUpper, num), seconds);
        // mixStep fades the two parts out and the mixed liquid in, so the mixed one is already at
        // full height here but fully transparent. The first colour's surface is hidden at once
        // because the second colour now stands on it.
        m_mixParts = {node(gn::liquid(gn::kLower, firstNum)), node(gn::liquid(gn::kUpper, num))};
        m_mixed = node(gn::liquid(gn::kFull, mixNum));
        if (m_mixed) {
            m_mixed->setVisible(true);
            m_mixed->setScaleY(1);
            setAlpha(m_mixed, 0);
        }
        if (eng::Node* oldSurface = node(gn::surface(gn::kLower, firstNum))) oldSurface->setVisible(false);
        if (eng::Node* partSurface = node(gn::surface(gn::kUpper, num)))
            partSurface->runAction(eng::Sequence::create(
                {eng::DelayTime::create(0.1f), eng::FadeOut::create(0.8f), eng::Hide::create()}));
        if (eng::Node* mixSurface = node(gn::surface(gn::kFull, mixNum))) {
            mixSurface->stopAllActions();
            mixSurface->setVisible(true);
            mixSurface->setScale(1);
            setAlpha(mixSurface, 0);
            mixSurface->runAction(
                eng::Sequence::create({eng::DelayTime::create(0.1f), eng::FadeIn::create(0.8f)}));
        }
        // Each call changes the opacities by 10, so the cross-fade takes 26 frames, about 0.43
        // seconds at 60 frames per second.
        schedule([this](float dt) { mixStep(dt); }, "game002.mix");
    }
    // The extra 0.15 seconds let the rise finish before the glass is released: 1.65 seconds for a
    // full glass and 1.15 for a part.
    runAction(eng::Sequence::create(
        {eng::DelayTime::create(seconds + 0.15f), eng::CallFunc::create([this] { afterPour(); })}));
}

void Game002::afterPour() {
    // Cleared even when the time ran out during the pour, so the flag does not stay set in a
    // finished round.
    m_pouring = false;
    if (m_finished) return;
    if (m_inGlass.size() == 2) {
        unschedule("game002.mix");
        // Sets the end state outright, because the fade goes by frames and a slow device may not
        // have reached it. m_mixed is kept, so getMixedOpacity goes on reporting the liquid until
        // cleanGlass.
        for (eng::Node* part : m_mixParts)
            if (part) part->setVisible(false);
        if (m_mixed) setAlpha(m_mixed, 255);
        m_mixParts.clear();
    }
    setGlassCanMove(true);
    // The glass counts as full after one pour in steps 0 and 1 and after two in step 2. The hint
    // invites a delivery whether or not the colour is right.
    if (m_step < 2 || m_inGlass.size() == 2)
        if (eng::Node* hint = node(gn::kGlassHint); hint && !hint->isVisible()) blink(hint, 0);
}

// ---- [the mix] ----

uint8_t Game002::fadeOutStep(uint8_t opacity) {
    // The subtraction is done in int, so 5 becomes -5 and is held at 0; cast without the limit it
    // would wrap to 251.
    return static_cast<uint8_t>(std::max(0, opacity - 10));
}

uint8_t Game002::fadeInStep(uint8_t opacity) {
    // The upper limit works the same way: 250 gives 260, held at 255, where a bare cast would
    // leave 4.
    return static_cast<uint8_t>(std::min(255, opacity + 10));
}

// Both directions use the same step, so the two opacities add up to 255 all the way: after ten
// calls the parts are at 155 and the mix at 100, provided they started at 255 and 0.
void Game002::mixStep(float) {
    for (eng::Node* part : m_mixParts)
        if (part) setAlpha(part, fadeOutStep(alphaOf(part)));
    if (m_mixed) setAlpha(m_mixed, fadeInStep(alphaOf(m_mixed)));
}

// Reports the strongest visible part, and 0 once afterPour or cleanGlass has emptied the list.
int Game002::getPartsOpacity() const {
    int most = 0;
    for (eng::Node* part : m_mixParts)
        if (part && part->isVisible()) most = std::max<int>(most, alphaOf(part));
    return most;
}

int Game002::getMixedOpacity() const {
    return m_mixed && m_mixed->isVisible() ? alphaOf(m_mixed) : 0;
}

// ---- [dragging and delivery] ----

void Game002::setGlassCanMove(bool can) {
    if (m_finished) return;
    KXBase* top = KXBase::convertToKXBase(node(gn::kMeasuringTop));
    if (top) top->setMoveAble(can && !m_introRunning);
    if (can && !m_paused) restartTime();
}

void Game002::onGlassTouchAble(eng::Node*, void*) {
    // A refusal leaves m_dragging false, and that flag is what onGlassWillMove and onGlassTouchEnd
    // go by.
    if (m_finished || m_pouring || m_emptying || m_carrying || m_introRunning) return;
    eng::Node* top = node(gn::kMeasuringTop);
    if (!top || !top->getParent()) return;
    // The glass may be caught while flying home. Stopping that flight also drops its closing
    // callback, which would otherwise clear the offsets in the middle of the new drag.
    top->stopActionByTag(kReturnTag);
    recordOffsets();
    if (eng::Node* scale = node(gn::kMeasuringScale)) scale->setVisible(false);
    m_dragging = true;
}

bool Game002::onGlassWillMove(eng::Node*, void*) {
    return m_dragging && !m_pouring && !m_emptying && !m_finished;
}

// Notes how far each visible sibling stands from the dragged top piece, so followTop can carry
// them along. With the top at (100, 200) and a liquid at (110, 150) the offset is (10, -50).
// Hidden siblings are left out and stay where they are.
void Game002::recordOffsets() {
    eng::Node* top = node(gn::kMeasuringTop);
    m_offsets.clear();
    if (!top || !top->getParent()) return;
    for (eng::Node* part : top->getParent()->getChildren())
        if (part != top && part->isVisible())
            m_offsets.push_back({part->getPositionX() - top->getPositionX(),
                                 part->getPositionY() - top->getPositionY(), part});
}

void Game002::followTop(float) {
    // An empty list means nothing has to follow the top. It should be empty while liquid is
    // poured, since a recorded part would be put back to its offset on every frame whatever its
    // own action does.
    if (m_offsets.empty()) return;
    eng::Node* top = node(gn::kMeasuringTop);
    if (!top) return;
    for (const moveOffset& o : m_offsets)
        o.node->setPosition({top->getPositionX() + o.x, top->getPositionY() + o.y});
}

bool Game002::overNode(const char* name) const {
    eng::Node* target = node(name);
    eng::Node* top = node(gn::kMeasuringTop);
    if (!target || !top) return false;
    const eng::Rect box = KXUtils::calculateAABBInWorld(target);
    const eng::Rect glass = KXUtils::calculateAABBInWorld(top);
    // The centre of the glass's top decides, so merely touching the target's edge is not enough.
    // Both boxes are in world space because the two nodes may have different parents.
    return box.containsPoint({glass.getMidX(), glass.getMidY()});
}

void Game002::onGlassMoving(eng::Node*, void*) {
    // An empty glass does not open the bin. Acting on a change alone plays the lid's sound once
    // per entry, and m_binOpen then tells onGlassTouchEnd where the glass was dropped.
    const bool open = !m_inGlass.empty() && overNode(gn::kBin);
    if (open == m_binOpen) return;
    m_binOpen = open;
    if (eng::Node* lid = node(gn::kBinOpen)) lid->setVisible(open);
    if (eng::Node* lid = node(gn::kBinClosed)) lid->setVisible(!open);
    if (open) KXUtils::playEffect("sound_game_002_003");
}

void Game002::onGlassTouchEnd(eng::Node*, void*) {
    // loseGame clears the flag when time runs out in mid-drag, so the later release of the finger
    // delivers nothing.
    if (!m_dragging) return;
    m_dragging = false;
    if (m_finished) return;
    if (m_binOpen) {
        binAction();
        return;
    }
    // glassInCon runs just when the glass is over the drop zone, which matters because it starts
    // the delivery or the hints for a wrong colour. A miss or a refusal sends the glass home.
    if (!overNode(gn::kDropZone) || !glassInCon()) returnGlass(0.3f);
}

void Game002::returnGlass(float duration) {
    eng::Node* top = node(gn::kMeasuringTop);
    if (!top) return;
    // Offsets are normally left from the drag; they are taken here if there are none, so that the
    // liquid travels back with the glass.
    if (m_offsets.empty()) recordOffsets();
    eng::Action* back =
        eng::Sequence::create({eng::MoveTo::create(duration, m_topHome), eng::CallFunc::create([this] {
                                   m_offsets.clear();
                                   if (eng::Node* s = node(gn::kMeasuringScale)) s->setVisible(true);
                                   setGlassCanMove(true);
                               })});
    // The tag belongs to the whole sequence, so a touch stops the move and its closing callback
    // together.
    back->setTag(kReturnTag);
    top->runAction(back);
}

bool Game002::isRightColorInGlass(const colorMake& t, int step, const std::vector<COLOR>& inGlass) {
    // Step 0 or 1 needs exactly the target colour. Step 2 needs both parts, in either order: for
    // orange, yellow then red is as good as red then yellow.
    if (step < 2) return inGlass.size() == 1 && inGlass[0] == t.color;
    return inGlass.size() == 2 && ((inGlass[0] == t.first && inGlass[1] == t.second) ||
                                   (inGlass[0] == t.second && inGlass[1] == t.first));
}

bool Game002::glassInCon() {
    if (isRightColorInGlass()) {
        // The flight is not charged to the player. m_carrying keeps restartTime from starting the
        // clock again until onSkPlayFinish clears it.
        stopTime();
        m_carrying = true;
        setGlassCanMove(false);
        stopRightInfo();
        eng::Node* top = node(gn::kMeasuringTop);
        if (KXBase* kx = KXBase::convertToKXBase(top)) kx->resetVariable();
        // The target is given in layout points, while the move runs in the space of the glass's
        // parent, so it goes through world space.
        const eng::Vec2 to = top->getParent()->convertToNodeSpace(m_layout->convertToWorldSpace(kFlyTo));
        // At 500 points per second 350 points take 0.7 seconds; a drop almost on the target is
        // held to 0.05 seconds.
        const float seconds = std::max(0.05f, top->getPosition().distance(to) / kFlySpeed);
        top->runAction(eng::Sequence::create(
            {eng::MoveTo::create(seconds, to), eng::CallFunc::create([this] { smallToBig(); })}));
        return true;
    }
    // Half a mix is not a mistake: the arrow points at the bottle still missing and the bin is not
    // suggested. The colour in the glass is one of the two parts, because onBtnsColorClicked lets
    // no other in at this step.
    if (m_step == 2 && m_inGlass.size() == 1) {
        KXUtils::playEffect("dub_game_wrong_001");
        const colorMake& t = m_targets[2];
        showPartArrow(m_inGlass[0] == t.first ? t.second : t.first);
        return false;
    }
    // While the wrong mark is still showing, a repeated bad drop does not play the sound again. An
    // empty glass dropped here takes this path too.
    eng::Node* wrong = node(gn::kWrongMark);
    if (!wrong || !wrong->isVisible()) KXUtils::playEffect("sound_game_common_002");
    stopBlink(node(gn::kGlassHint));
    infoRightWater();
    return false;
}

// Shuts the lid after 0.2 seconds and empties the glass 0.3 seconds later. m_emptying blocks a new
// drag for the whole half second.
void Game002::binAction() {
    m_emptying = true;
    setGlassCanMove(false);
    eng::Node* top = node(gn::kMeasuringTop);
    runAction(eng::Sequence::create({eng::DelayTime::create(0.2f), eng::CallFunc::create([this] {
                                         if (eng::Node* lid = node(gn::kBinOpen)) lid->setVisible(false);
                                         if (eng::Node* lid = node(gn::kBinClosed)) lid->setVisible(true);
                                         m_binOpen = false;
                                     }),
                                     eng::DelayTime::create(0.3f), eng::CallFunc::create([this, top] {
                                         cleanGlass();
                                         m_emptying = false;
                                         if (top) top->setPosition(m_topHome);
                                         // Brings the siblings home with the top at once. It has
                                         // to run before the offsets are cleared, or they would
                                         // stay behind at the bin.
                                         followTop(0);
                                         m_offsets.clear();
                                         if (eng::Node* s = node(gn::kMeasuringScale)) s->setVisible(true);
                                         setGlassCanMove(true);
                                         refreshHints();
                                     })}));
}

// A tap on the bin empties the glass without a drag: the glass slides out to the right, is emptied
// out of sight and slides back in.
void Game002::onRubbishClicked(eng::Node*, void*) {
    if (m_finished || m_inGlass.empty() || busy()) return;
    eng::Node* top = node(gn::kMeasuringTop);
    if (!top) return;
    m_emptying = true;
    setGlassCanMove(false);
    KXUtils::playEffect("sound_game_002_003");
    const eng::Director& d = eng::Director::instance();
    // The target lies two glass widths beyond the visible edge, so the whole glass is gone before
    // its liquid vanishes. With the edge at 800, a width of 100 and a scale of 1, that is world x
    // 1000.
    const float rightEdge = d.getVisibleOrigin().x + d.getVisibleSize().width;
    const eng::Vec2 out =
        top->getParent()->convertToNodeSpace({rightEdge + 2 * top->getContentSize().width * TO_SCALE_WIDTH,
                                              top->getParent()->convertToWorldSpace(m_topHome).y});
    recordOffsets();
    top->runAction(eng::Sequence::create({eng::MoveTo::create(0.5f, {out.x, m_topHome.y}),
                                          eng::CallFunc::create([this] { cleanGlass(); }),
                                          eng::MoveTo::create(0.5f, m_topHome), eng::CallFunc::create([this] {
                                              m_emptying = false;
                                              m_offsets.clear();
                                              if (eng::Node* s = node(gn::kMeasuringScale))
                                                  s->setVisible(true);
                                              setGlassCanMove(true);
                                              refreshHints();
                                          })}));
}

// Goes through the six colours at three levels, each a liquid and a surface, and skips names the
// layout lacks. It leaves m_inGlass alone; cleanGlass empties that as well.
void Game002::hideAllWater() {
    for (int c = 1; c <= 6; ++c)
        for (const char* level : {gn::kFull, gn::kLower, gn::kUpper})
            for (const std::string& name : {gn::liquid(level, c), gn::surface(level, c)})
                if (eng::Node* n = node(name)) {
                    // A rise or fade still running would otherwise go on changing the hidden node
                    // and disturb the next pour.
                    n->stopAllActions();
                    n->setVisible(false);
                }
}

void Game002::cleanGlass() {
    // The fade is stopped before its nodes are forgotten and hidden, so no later frame works on an
    // emptied glass.
    unschedule("game002.mix");
    m_mixParts.clear();
    m_mixed = nullptr;
    hideAllWater();
    m_inGlass.clear();
}

// ---- [the big glass] ----

void Game002::smallToBig() {
    if (m_finished) return;
    // The step and colour are copied into the delayed callback below, which runs half a second
    // later and should not depend on m_step.
    const int step = m_step;
    const COLOR colour = m_targets[step].color;
    if (m_cup) {
        const eng::Color4F now = tint4(tintOf(colour));
        // The cup animation also shows what is already in the big glass, so one slot begins with
        // the previous step's colour and turns to the new one after half a second. In step 0 there
        // is nothing before, and the new colour is used at once.
        const eng::Color4F before = step > 0 ? tint4(tintOf(m_targets[step - 1].color)) : now;
        for (const char* slotName : gn::kCupSlots)
            if (spine::Slot* slot = m_cup->findSlot(slotName))
                slot->color = std::string(slotName) == "glass/s01" ? before : now;
        m_cup->setVisible(true);
        m_cup->playAnimation(("animation" + std::to_string(step + 1)).c_str(), false, 0);
    }
    // The cup's beaker takes over from the measuring glass.
    runAction(eng::Sequence::create({eng::DelayTime::create(0.07f), eng::CallFunc::create([this] {
                                         if (eng::Node* glass = node(gn::kMeasuringGlass))
                                             glass->setVisible(false);
                                         hideAllWater();
                                     })}));
    m_layerRise = 0;
    schedule([this](float dt) { renderBigGlass(dt); }, "game002.bigGlass");
    runAction(eng::Sequence::create(
        {eng::DelayTime::create(0.5f), eng::CallFunc::create([this, step, colour] {
             KXUtils::playEffect("sound_game_002_001");
             if (m_cup)
                 if (spine::Slot* slot = m_cup->findSlot("glass/s01")) slot->color = tint4(tintOf(colour));
             const int num = getNumByColor(colour);
             eng::Node* layerNode = node(gn::layer(step, num));
             eng::Node* surface = node(gn::layerSurface(step, num));
             const float seconds = kBigRise[step];
             if (layerNode) {
                 layerNode->setVisible(true);
                 layerNode->setScaleY(0);
                 layerNode->runAction(eng::ScaleTo::create(seconds, 1, 1));
             }
             if (surface && layerNode) {
                 const float top = surface->getPositionY();
                 surface->setVisible(true);
                 // The surface starts one layer height below its resting place and climbs in the
                 // same time as the layer stretches, so the two stay together.
                 surface->setPositionY(top - layerNode->getContentSize().height);
                 surface->runAction(eng::MoveTo::create(seconds, {surface->getPositionX(), top}));
             }
         })}));
    // Without a cup the step still ends when its animation would have.
    if (!m_cup) scheduleOnce([this](float) { onSkPlayFinish(nullptr, 0); }, "game002.noCup", 1.9f);
}

void Game002::renderBigGlass(float dt) {
    m_layerRise += dt;
}

// Ends a delivery, called by the cup's completed animation or by the timer that replaces it. The
// cup is hidden even in a finished round, but the step then does not advance.
void Game002::onSkPlayFinish(eng::Node*, int) {
    unschedule("game002.bigGlass");
    if (m_cup) m_cup->setVisible(false);
    if (m_finished) return;
    if (m_step == 0) KXUtils::playEffect(KXUtils::randomInt(2) ? "dub_game_right_002" : "dub_game_right_001");
    // Must be cleared before nextStep, whose setGlassCanMove(true) restarts the countdown;
    // restartTime refuses while the glass is being carried.
    m_carrying = false;
    nextStep();
}

// ---- [steps, win and loss] ----

void Game002::nextStep() {
    if (m_pouring || m_emptying || m_finished) return;
    // Counted before the check for the win, so a finished round has m_step at 3 and no target may
    // be looked up with it any more.
    ++m_step;
    cleanGlass();
    // The glass was hidden during the cup's animation, so it can jump home unseen before it is
    // shown again below.
    if (eng::Node* top = node(gn::kMeasuringTop)) {
        top->stopAllActions();
        top->setPosition(m_topHome);
    }
    followTop(0);
    m_offsets.clear();
    if (eng::Node* glass = node(gn::kMeasuringGlass)) glass->setVisible(true);
    if (eng::Node* s = node(gn::kMeasuringScale)) s->setVisible(true);
    if (m_step >= 3) {
        winGame();
        return;
    }
    setGlassCanMove(true);
    // The mixing step begins with the tips open. openTips stops the countdown that setGlassCanMove
    // has just started, so reading them costs no time.
    if (m_step == 2) {
        KXUtils::playEffect("dub_game_prompt");
        openTips();
    }
}

void Game002::winGame() {
    if (m_finished) return;
    // Set at the start, so neither a second win nor a loss can follow.
    m_finished = true;
    m_outcome = "won";
    KXUtils::playEffect("sound_game_common_003");
    m_timing = false;
    PBase::taskProject(this, 3, 2);
    PBase::showTaskComplete(this, 1000);
}

void Game002::loseGame() {
    if (m_finished) return;
    KXUtils::playEffect("sound_game_common_004");
    // The glass is let go where it is held: a lost round delivers nothing.
    if (KXBase* top = KXBase::convertToKXBase(node(gn::kMeasuringTop))) {
        top->resetVariable();
        top->setMoveAble(false);
    }
    if (m_dragging) {
        // With the flag cleared, the release of the finger no longer counts as a drop. The offsets
        // are kept, so the liquid follows the glass home.
        m_dragging = false;
        if (eng::Node* top = node(gn::kMeasuringTop)) top->runAction(eng::MoveTo::create(0.3f, m_topHome));
    }
    // Pours, flights and cup animations may still be running; their callbacks test this flag and
    // stop there.
    m_finished = true;
    m_outcome = "lost";
    m_timing = false;
    if (Game002Info* info = Game002Info::create(Game002Info::kTimeUp)) {
        info->setParentWnd(this);
        rememberDialog(info->openOn(this), "timeUp");
    }
}

// ---- [hints] ----

void Game002::blink(eng::Node* n, int times) {
    if (!n) return;
    n->stopActionByTag(kBlinkTag);
    n->setVisible(true);
    setAlpha(n, 255);
    eng::FiniteTimeAction* once =
        eng::Sequence::create({eng::FadeOut::create(0.5f), eng::FadeIn::create(0.5f)});
    eng::Action* a =
        times > 0 ? static_cast<eng::Action*>(eng::Sequence::create(
                        {eng::Repeat::create(once, static_cast<unsigned>(times)), eng::Hide::create()}))
                  : static_cast<eng::Action*>(eng::RepeatForever::create(once));
    a->setTag(kBlinkTag);
    n->runAction(a);
}

// Hiding is part of stopping, because a visible hint counts as one that is already running.
void Game002::stopBlink(eng::Node* n) {
    if (!n) return;
    n->stopActionByTag(kBlinkTag);
    n->setVisible(false);
}

void Game002::showPartArrow(COLOR c) {
    // The arrows follow the order of the bottles: 1 yellow, 2 blue, 3 red. An arrow already
    // blinking is not started afresh.
    const int arrow = c == YELLOW ? 1 : c == BLUE ? 2 : 3;
    eng::Node* n = node(gn::juiceArrow(arrow));
    if (n && !n->isVisible()) blink(n, 0);
}

void Game002::stopRightInfo() {
    for (int i = 1; i <= 3; ++i)
        stopBlink(node(gn::juiceArrow(i)));
    stopBlink(node(gn::kBinHint));
    stopBlink(node(gn::kGlassHint));
    // A delayed bin hint tests this flag before it starts, and refreshHints uses it to decide
    // whether to show arrows after emptying.
    m_binHintPending = false;
}

void Game002::infoRightWater() {
    eng::Node* wrong = node(gn::kWrongMark);
    // Read now and copied into the callback, so the voice fits the step in which the mistake was
    // made.
    const bool voiceStep2 = m_step == 2;
    if (wrong) {
        wrong->stopAllActions();
        wrong->setVisible(true);
        setAlpha(wrong, 255);
        wrong->runAction(eng::Sequence::create({eng::FadeOut::create(0.5f), eng::FadeIn::create(0.5f),
                                                eng::Hide::create(), eng::CallFunc::create([voiceStep2] {
                                                    KXUtils::playEffect(voiceStep2 ? "dub_game_wrong_002"
                                                                                   : "dub_game_wrong_001");
                                                })}));
    }
    // With nothing in the glass there is nothing to throw away, so the bin is not suggested.
    if (!m_inGlass.empty()) {
        m_binHintPending = true;
        eng::Node* bin = node(gn::kBinHint);
        if (bin) {
            bin->stopActionByTag(kBlinkTag);
            eng::Action* later =
                eng::Sequence::create({eng::DelayTime::create(1.5f), eng::CallFunc::create([this, bin] {
                                           if (m_binHintPending) blink(bin, 100);
                                       })});
            // The waiting action carries the blink's tag, so stopBlink cancels the hint during its
            // 1.5 seconds of delay too.
            later->setTag(kBlinkTag);
            bin->runAction(later);
        }
    }
}

void Game002::infoRightWaterThird() {
    const colorMake& t = m_targets[2];
    if (m_inGlass.empty()) {
        // Read before the arrows are switched on; afterwards one would be visible and the voice
        // would not play. Repeated wrong taps therefore do not repeat it while the arrows blink.
        const bool showing = (node(gn::juiceArrow(1)) && node(gn::juiceArrow(1))->isVisible()) ||
                             (node(gn::juiceArrow(2)) && node(gn::juiceArrow(2))->isVisible()) ||
                             (node(gn::juiceArrow(3)) && node(gn::juiceArrow(3))->isVisible());
        showPartArrow(t.first);
        showPartArrow(t.second);
        if (!showing) KXUtils::playEffect("dub_game_wrong_002");
    } else {
        showPartArrow(m_inGlass[0] == t.first ? t.second : t.first);
        KXUtils::playEffect("dub_game_wrong_001");
    }
}

// Called once the glass is empty. Arrows appear if its content had been refused before, pointing
// at the target's bottle in steps 0 and 1 and at both parts in step 2. A child who empties the
// glass unprompted gets none.
void Game002::refreshHints() {
    stopBlink(node(gn::kBinHint));
    if (!m_binHintPending) return;
    m_binHintPending = false;
    if (m_step < 2) {
        showPartArrow(m_targets[m_step].color);
    } else {
        showPartArrow(m_targets[2].first);
        showPartArrow(m_targets[2].second);
    }
}

// ---- [countdown] ----

void Game002::loadTimerImage() {
    m_statusBar.showTime(std::clamp(m_countdown.secondsLeft(), 0, 99));
}

// Lifts the freeze set by the pause button. restartTime decides for itself whether the clock may
// run, so a pause during the flight to the big glass does not start it early.
void Game002::gameGoOn() {
    GameFrame::pauseLayer(this, false);
    restartTime();
}

void Game002::Timing(float dt) {
    if (!m_timing || m_finished) return;
    // The digits are redrawn only when tick answers true, not on every frame.
    if (!m_countdown.tick(dt)) return;
    loadTimerImage();
    if (m_countdown.isOver()) {
        m_timing = false;
        loseGame();
    }
}

void Game002::stopTime() {
    m_timing = false;
}

void Game002::restartTime() {
    // The flight into the big glass keeps the time stopped until the glass can be dragged again.
    if (m_finished || m_notStarted || m_carrying || m_countdown.isOver()) return;
    m_timing = true;
}

// ---- [dialogs and state] ----

void Game002::openTips() {
    Game2BeginInfo* tips = Game2BeginInfo::create();
    stopTime();
    if (!tips) return;
    tips->setParentWnd(this);
    tips->setGamePage(Game2BeginInfo::PAGE_TIPS);
    // Keeps setGlassCanMove from restarting the clock behind the open tips. Unlike the pause
    // button, this method does not freeze the layer's actions.
    m_paused = true;
    rememberDialog(tips->openOn(this), "tips");
}

void Game002::onTipsClicked(eng::Node*, void*) {
    if (m_carrying || m_pouring || m_paused || m_finished) return;
    KXUtils::playEffect("click");
    openTips();
    for (int i = 1; i <= 3; ++i)
        if (KXBase* kx = KXBase::convertToKXBase(node(gn::waterButton(i)))) kx->setEnabled(true);
}

void Game002::onBtnPauseClicked(eng::Node*, void*) {
    if (m_paused || m_finished) return;
    KXUtils::playEffect("click");
    m_paused = true;
    if (Game002PauseWnd* pause = Game002PauseWnd::create()) {
        pause->setParentWnd(this);
        rememberDialog(pause->openOn(this), "pause");
    }
    m_layout->setUserTag(2);
    stopTime();
    // The pour, the flight and the hints stand still behind the window.
    GameFrame::pauseLayer(this, true);
}

void Game002::rememberDialog(QZModalDialog* dialog, const char* name) {
    // A dialog that could not be opened leaves the remembered one as it was.
    if (!dialog) return;
    m_dialog = dialog;
    m_dialogName = name;
    // The comparison matters when a second dialog opens before the first has gone: the first one's
    // exit must not forget the second.
    dialog->setOnExit([this, dialog] {
        if (m_dialog == dialog) m_dialog = nullptr;
    });
}

QZModalDialog* Game002::getOpenDialog() const {
    return m_dialog && m_dialog->isShowing() ? m_dialog : nullptr;
}

std::string Game002::getOpenDialogName() const {
    // The completion dialog is opened through PBase and not remembered here, so it is asked for
    // first.
    if (PBase::isDutyFinishDialogOpened()) return "complete";
    return getOpenDialog() ? m_dialogName : "";
}
