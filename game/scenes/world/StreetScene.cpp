/*
 * Shows an endless street made of two copies of one layout and sends the player from it to other
 * scenes. init() builds the copies, dresses both with the saved house and tree, hooks up stars,
 * lights and posters, then adds the heroine and the corner menu. Drags, flings and the first-visit
 * pan move m_street, after which the left and right checks put the spare copy beside the current
 * one or swap the two pointers; a slower sky pair works the same way. g_streetScrollPos carries
 * the position between visits: onExit() folds it into one street length and initSceneJson()
 * restores it, with -1 marking a first visit.
 */
#include "scenes/world/StreetScene.h"

#include "app/AppDelegate.h"
#include "app/Common.h"
#include "app/Middle.h"
#include "app/TitleHandOver.h"
#include "content/names/DecorNames.h"
#include "content/names/StreetNames.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/Ease.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/automation/Automation.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "kx/KXLayer.h"
#include "kx/KXSprite.h"
#include "kx/layout/KXLayerJson.h"
#include "kx/skeleton/KXSkeletonAnimation.h"
#include "kx/utils/KXUtils.h"
#include "qz/QZModalDialog.h"
#include "qz/QZSnapshotLayer.h"
#include "qz/QZStandardMenu.h"
#include "qz/QZToolbar.h"
#include "scenes/beauty/CarriedLook.h"
#include "scenes/world/DecorChoices.h"
#include "scenes/world/TreeScene.h"

#include <cmath>

bool g_flagDutyGlametteBool = false;
// The street that entered the stage last, or null. The automation getters are registered once per
// process and read this pointer when called, so they follow whichever street is current.
StreetScene* StreetScene::s_running = nullptr;

namespace {

std::string numbered(const char* prefix, int n) {
    return KXUtils::stringAddInt(prefix, n, 3);
}

struct HeroineFiles {
    const char* json;
    const char* atlas;
    const char* skin;
    const char* animation;
    const char* voice;
};

// The row is g_flagModel - 1, so the order is part of the contract with the saved choice. The
// strings are asset paths and are used exactly as spelled, including the fourth row, whose folder
// and files differ.
const HeroineFiles kHeroines[4] = {
    {"games/skeleton/Lucy/Lucy.json", "games/skeleton/Lucy/Lucy.atlas", "Lucy", "aniLucy", "street:girl_01"},
    {"games/skeleton/Sophie/Sophie.json", "games/skeleton/Sophie/Sophie.atlas", "Sophie", "aniSophie",
     "street:girl_02"},
    {"games/skeleton/Angela/Angela.json", "games/skeleton/Angela/Angela.atlas", "Angela", "aniAngela",
     "street:girl_03"},
    {"games/skeleton/Vivan/Vivian.json", "games/skeleton/Vivan/Vivian.atlas", "Vivian", "aniVivian",
     "street:girl_04"},
};

// These are the shared menu's own tags under local names. kMenuHome does double duty as the tag of
// the yes/no question in askHome().
constexpr int kMenuMain = qztag::kMain, kMenuHome = qztag::kHome, kMenuCamera = qztag::kCamera;

// Loops the steps on the node without end. A null node is accepted, so callers can pass a layout
// lookup straight in and a layout lacking that part just loses the effect.
void runForever(eng::Node* node, std::initializer_list<eng::FiniteTimeAction*> steps, float delay = 0) {
    if (!node) return;
    eng::Sequence* seq = eng::Sequence::create(steps);
    if (!seq) return;
    if (delay <= 0) {
        node->runAction(eng::RepeatForever::create(seq));
        return;
    }
    // The lambda owns the sequence until the delay is over, and frees it with the action if the node
    // leaves the stage first.
    eng::RefPtr<eng::Sequence> held(seq);
    // The delay stands outside the repeat, so it is waited once and only shifts the phase. Two
    // lights started with delays of 0.3 and 0.6 stay 0.3 seconds apart for good.
    node->runAction(eng::Sequence::create({eng::DelayTime::create(delay), eng::CallFunc::create([node, held] {
                                               node->runAction(eng::RepeatForever::create(held.get()));
                                           })}));
}

} // namespace

// ---------------------------------------------------------------- pure rules

float StreetScene::savedScrollPosition(float x, float length, float layoutScale) {
    // Written as a negated comparison so that a NaN length is rejected too. A length below 1 would
    // also become 0 in the integer cast and make the remainder below divide by zero.
    if (!(length >= 1) || !std::isfinite(x)) return 0;
    const int l = static_cast<int>(length);
    if (x > length) {
        // Far to the right: keep the visual phase (x mod L) as a value in (-L, 0].
        const int phase = static_cast<int>(x * layoutScale) % l;
        return phase == 0 ? 0.0f : static_cast<float>(phase - l);
    }
    // One length further left shows the same picture: x = 300 on a street of 1000 becomes -700. x
    // = 0 becomes -1000, just outside the usual range, and restoredScrollPosition() turns that
    // back into 0.
    if (x >= 0) return x - length;
    // The integer remainder keeps the sign of x, so -2300 on a street of 1000 becomes -300 and
    // stays in (-L, 0].
    return static_cast<float>(static_cast<int>(x) % l);
}

// Brings any stored number into (-length, 0], where the street's left edge is at or left of the
// origin. With a length of 1000, 300 becomes -700 and -2300 becomes -300; an unusable length or
// number gives 0.
float StreetScene::restoredScrollPosition(float saved, float length) {
    if (!(length >= 1) || !std::isfinite(saved)) return 0;
    // Values already in range come back untouched. The first-visit marker -1 is among them on a
    // street longer than 1, so a first visit opens at x = -1.
    if (saved <= 0 && saved > -length) return saved;
    float phase = std::fmod(saved, length); // (-L, L)
    if (phase > 0) phase -= length;
    if (phase <= -length) phase = 0;
    return phase;
}

// Turns the last drag step into a fling speed without its sign, since m_direction holds the side.
// Steps of 7 or less give 0, meaning no fling, and long ones are capped: -95 gives 70, 30 gives
// 30, 5 gives 0.
float StreetScene::flingSpeed(float delta) {
    const float speed = std::min(std::fabs(delta), 70.0f);
    return speed > 7 ? speed : 0.0f;
}

// Maps a star number to a scene id through a table indexed by star - 1, so the table's order must
// follow the star numbering. Star 1 gives 15, the house; star 5 gives 10, the scene the show
// dialog also leads to. Numbers off the table give 0, which callers treat as no destination.
int StreetScene::starDestination(int star) {
    static const int kScenes[content::names::street::kStars] = {15, 6, 7, 8, 10, 16, 5, 1, 2, 3};
    return star >= 1 && star <= content::names::street::kStars ? kScenes[star - 1] : 0;
}

// Tasks 1 and 2 have one scene each whatever the kind. Task 3 splits by kind into 15 and 16, the
// scenes that stars 1 and 6 open. Anything else gives 0.
int StreetScene::dutyDestination(int task, int kind) {
    if (task == 1) return 7;
    if (task == 2) return 6;
    if (task == 3) return kind == 1 ? 15 : kind == 2 ? 16 : 0;
    return 0;
}

// Draws at random among the tasks 1 to 3 whose bubble is not yet set, by drawing again until an
// open one comes up. random(3) is expected to return 0 to 2. If 1 and 3 are set, the draws repeat
// until 2 appears; if all three are set the result is 0.
int StreetScene::pickBubbleTask(const std::function<bool(int)>& bubbleSet,
                                const std::function<int(int)>& random) {
    bool anyOpen = false;
    for (int n = 1; n <= 3; ++n)
        anyOpen = anyOpen || !bubbleSet(n);
    // This must come before the loop: with no open task no draw could be accepted, and the loop
    // would never end.
    if (!anyOpen) return 0;
    for (;;) {
        const int n = 1 + random(3);
        if (n >= 1 && n <= 3 && !bubbleSet(n)) return n;
    }
}

// Numbers the spoken lines in one run across the tasks, three per task: task 2 kind 3 is (2 - 1) *
// 3 + 3 = 6, "task:task_06". Task 3 has two kinds, so the last line is 8. Other combinations give
// an empty string.
std::string StreetScene::dutyExplainSound(int task, int kind) {
    if (task < 1 || task > 3 || kind < 1 || kind > (task == 3 ? 2 : 3)) return "";
    const int line = (task - 1) * 3 + kind;
    char buf[32];
    std::snprintf(buf, sizeof buf, "task:task_%02d", line);
    return buf;
}

// ---------------------------------------------------------------- building

eng::Scene* StreetScene::scene() {
    eng::Scene* s = eng::Scene::create();
    StreetScene* layer = StreetScene::create();
    // If the layer cannot be built, the caller gets the engine scene without a street in it rather
    // than null.
    if (!s || !layer) return s;
    s->addChild(layer);
    return s;
}

StreetScene::~StreetScene() {
    // During a change from one street to another the new one may already have registered itself,
    // so the old one clears the pointer only if it is still its own.
    if (s_running == this) s_running = nullptr;
}

void StreetScene::registerState() {
    static bool done = false;
    // The getters capture nothing and look up globals or s_running when asked, so one registration
    // serves every street built later.
    if (done) return;
    done = true;
    eng::Automation& a = eng::Automation::instance();
    a.setStateVariable("g_streetScrollPos", [] { return eng::AutomationValue(double(g_streetScrollPos)); });
    a.setStateVariable("g_flagShow", [] { return eng::AutomationValue((long long)g_flagShow); });
    a.setStateVariable("g_flagDutyGlametteBool", [] { return eng::AutomationValue(g_flagDutyGlametteBool); });
    a.setStateVariable("streetSkin", [] {
        return eng::AutomationValue(s_running ? s_running->getSkinName() : std::string());
    });
    a.setStateVariable("streetBubbleTask", [] {
        // The number counts only while a bubble exists; without one the reported value is 0,
        // whatever m_bubbleTask holds.
        return eng::AutomationValue(
            (long long)(s_running && s_running->getBubble() ? s_running->getBubbleTask() : 0));
    });
    a.setStateVariable("streetDutyListOpen", [] {
        return eng::AutomationValue(s_running && s_running->getDutyDialog() != nullptr);
    });
    a.setStateVariable("streetX", [] {
        return eng::AutomationValue(double(s_running && s_running->getStreetContainer()
                                               ? s_running->getStreetContainer()->getPositionX()
                                               : 0));
    });
}

void StreetScene::onEnter() {
    eng::Layer::onEnter();
    s_running = this;
}

StreetScene* StreetScene::create() {
    auto* s = new StreetScene;
    return eng::finishCreate(s, s->init());
}

// The order of the steps matters. initSceneJson() creates the street and sets m_winSize and
// m_visibleOrigin, which the heroine, menu and snow positions need; initSceneEvent() then hooks
// into the copies it made. A missing layout does not fail init(), as the later steps check their
// pointers.
bool StreetScene::init() {
    if (!eng::Layer::init()) return false;
    registerState();
    // Seeding comes before initSceneEvent(), which already draws a random boy for each copy.
    KXUtils::randomize();
    setKeypadEnabled(true);
    initVariable();
    initSceneJson();
    initSceneEvent();
    initModel();
    initPopMenu();
    initDuty();
    Common::sound.preload("task");
    Common::sound.preload("street");
    return true;
}

void StreetScene::initVariable() {
    m_direction = kMoveLeft;
    // Set once per scene and then flipped by addDressHouse() across both copies, so picture 2 of
    // the lights is used first.
    m_flickerAlternator = 2;
    m_touched = false;
    m_bubbleTask = 0;
    // Recorded now, because onExit() overwrites the marker; the greeting is chosen later from this
    // copy.
    m_firstEntry = g_streetScrollPos == -1;
}

void StreetScene::initSceneJson() {
    eng::Director& director = eng::Director::instance();
    m_visibleOrigin = director.getVisibleOrigin();
    m_winSize = director.getWinSize();

    m_street = KXLayer::create();
    // From here on m_street or a copy may stay null after a failed load. The scene then runs on
    // without a scrolling street.
    if (!m_street) return;
    addChild(m_street, 0);

    m_streetA = KXLayerJson::create(LAYOUT);
    m_streetB = KXLayerJson::create(LAYOUT);
    if (!m_streetA || !m_streetB) return;
    const float layoutHeight = m_streetA->getContentSize().height;
    // Fits the layout's height to the window. A layout reporting no height keeps its own size
    // instead of dividing by zero.
    m_layoutScale = layoutHeight > 0 ? m_winSize.height / layoutHeight : 1.0f;
    for (KXLayerJson* copy : {m_streetA, m_streetB}) {
        copy->setScale(m_layoutScale);
        copy->setPosition(0, 0);
        m_street->addChild(copy);
    }
    // Both copies start at the same place, so the spare one stays hidden until a left or right
    // check has put it beside the first.
    m_streetB->setVisible(false);

    // This width is the wrap length for saving, restoring and placing the copies. If it stays
    // below 1, the checks leave the street pair alone.
    if (eng::Node* content = m_streetA->getSubNodeByKey(content::names::street::kContent))
        m_streetSize = content->getContentSize().width;
    if (m_streetSize < 1)
        eng::log(eng::LogLevel::Debug, "KXUtils", "%s: %s", "initSceneJson",
                 "street layout without a usable streetContent width; the street does not wrap");
    m_street->setPosition(restoredScrollPosition(g_streetScrollPos, m_streetSize), 0);

    // The sky pair must exist and the street must already stand at its restored position before
    // initStreetRe(), which decides from on-screen edges. With a length of 3000, a window of 1000
    // and a restored x of -2500, the right edge is at 500, so the second copy is needed in the
    // very first frame.
    initStreetBgRe();
    initStreetRe();
    // A node has one parent, so each copy gets a miniature of its own. Otherwise the house would
    // vanish or change whenever the other copy scrolled in.
    for (KXLayerJson* copy : {m_streetA, m_streetB})
        addDressHouse(copy);
    for (KXLayerJson* copy : {m_streetA, m_streetB})
        addDressTree(copy);
}

// Adds a blinking overlay at the centre of the part. As a child it moves, scales and hides with
// the part. An empty or missing picture file means no overlay, which is normal for items that have
// none.
void StreetScene::addThingLight(eng::Node* part, const std::string& file) {
    if (!part || file.empty() || eng::FileUtils::instance().fullPathForFilename(file).empty()) return;
    KXSprite* glow = KXSprite::create(file);
    if (!glow) return;
    glow->setTouchAble(false);
    glow->setPosition(part->getContentSize().width / 2, part->getContentSize().height / 2);
    part->addChild(glow, 1);
    runForever(glow, {eng::FadeOut::create(0.3f), eng::FadeIn::create(0.3f)});
}

namespace {

// Puts the miniature's base picture at the centre of the copy's `room`, one below the star's z-order.
void placeMiniature(KXLayerJson* copy, eng::Node* base, const char* room, const char* star) {
    eng::Node* plot = copy->getSubNodeByKey(room);
    // Without its plot the miniature gets no parent and is simply not drawn.
    if (!plot) return;
    eng::Node* s = copy->getSubNodeByKey(star);
    base->setPosition(plot->getContentSize().width / 2, plot->getContentSize().height / 2);
    plot->addChild(base, s ? s->getZOrder() - 1 : 0);
}

// The layout serves as a template: the slot's position and z-order are copied to a new sprite,
// while the layout itself is not added to the stage. dy shifts the part from its slot. A missing
// slot, an empty name or a failed picture gives null, and the caller skips that part.
KXSprite* addPart(eng::Node* base, KXLayerJson* layout, const std::string& file, const char* key,
                  float dy = 0) {
    eng::Node* slot = layout ? layout->getSubNodeByKey(key) : nullptr;
    if (!slot || file.empty()) return nullptr;
    KXSprite* part = KXSprite::create(file);
    if (!part) return nullptr;
    part->setTouchAble(false);
    part->setPosition(slot->getPosition() + eng::Vec2{0, dy});
    base->addChild(part, slot->getZOrder());
    return part;
}

} // namespace

// Rebuilds the decorated house from the saved choices. The wall picture is the container and the
// other parts become its children, so placing the wall places the whole miniature.
void StreetScene::addDressHouse(KXLayerJson* copy) {
    if (!copy) return;
    KXLayerJson* layout = KXLayerJson::create(content::names::house::kLayout);
    const std::string wall =
        KXUtils::stringAddInt("house/02-wall/02-wall/", decor::houseChoice(1), 3) + "_001.png";
    KXSprite* base = KXSprite::create(wall);
    if (!base || !layout) return;
    base->setTouchAble(false);
    for (int row = 0; row < houseDressCount; ++row) {
        KXSprite* part = addPart(base, layout, decor::houseRowPicture(row), houseKeyArray[row]);
        if (!part) continue;
        addThingLight(part, decor::houseRowFlicker(row));
        // Compared as a string, because comparing the two pointers would test addresses instead of
        // the text.
        if (std::string(houseDressAni[row]) == "house/07-lights/flicker/") {
            // A second overlay alternates between the two flicker pictures of the lights.
            const std::string second = KXUtils::stringAddInt(
                (KXUtils::stringAddInt(houseDressAni[row], decor::houseChoice(6), 3) + "_").c_str(),
                m_flickerAlternator, 3);
            addThingLight(part, second + ".png");
            // The alternator is a member and is not reset between copies, so successive lights
            // rows, also across the two copies, take pictures 2, 1, 2 and so on.
            m_flickerAlternator = m_flickerAlternator == 2 ? 1 : 2;
        }
    }
    placeMiniature(copy, base, content::names::street::room(1).c_str(),
                   content::names::street::star(1).c_str());
}

// Same scheme as the house, but the base is one fixed tree picture and the hung ornaments are
// added on top of the table-driven parts.
void StreetScene::addDressTree(KXLayerJson* copy) {
    if (!copy) return;
    KXLayerJson* layout = KXLayerJson::create(content::names::tree::kLayout);
    KXSprite* base = KXSprite::create("tree/08-tree/tree.png");
    if (!base || !layout) return;
    base->setTouchAble(false);
    for (int row = 0; row < treeDressCount; ++row) {
        // Row 1 sits 20 units below its slot; the other rows use theirs as it is.
        KXSprite* part =
            addPart(base, layout, decor::treeRowPicture(row), treeKeyArray[row], row == 1 ? -20.0f : 0.0f);
        if (part) addThingLight(part, decor::treeRowFlicker(row));
    }
    // The ground around the tree is handled apart from the table and gets no overlay.
    addPart(base, layout,
            KXUtils::stringAddInt("tree/07-around/07-around/", decor::treeChoice(6), 3) + ".png",
            "around_001");
    // These process-wide arrays hold the ornaments of the tree scene and may be null, in which
    // case that kind is skipped.
    for (eng::Array* kind : {TreeScene::s_christmasArray, TreeScene::s_normalArray}) {
        if (!kind) continue;
        for (std::size_t i = 0; i < kind->count(); ++i) {
            auto* ornament = dynamic_cast<KXSprite*>(kind->objectAtIndex(i));
            if (!ornament) continue;
            // A fresh sprite is made from the ornament's file, so the array's own sprite keeps its
            // parent and state. Place and depth come from the saved values, not from where the
            // ornament happens to be now.
            KXSprite* copyOfOrnament = KXSprite::create(ornament->getSpriteFileName());
            if (!copyOfOrnament) continue;
            copyOfOrnament->setTouchAble(false);
            copyOfOrnament->setPosition(ornament->getSavedPosition());
            base->addChild(copyOfOrnament, ornament->getSavedZOrder());
        }
    }
    placeMiniature(copy, base, content::names::street::room(6).c_str(),
                   content::names::street::star(6).c_str());
}

void StreetScene::initStreetBgRe() {
    m_bgLayer = KXLayer::create();
    if (!m_bgLayer) return;
    m_bgLayer->setPosition(m_visibleOrigin.x, 0);
    addChild(m_bgLayer, -1);
    m_bgA = KXSprite::create(BACKGROUND);
    m_bgB = KXSprite::create(BACKGROUND);
    if (!m_bgA || !m_bgB) return;
    const float h = m_bgA->getContentSize().height;
    // The sky covers 55 percent of the window height (0.5 * 1.1). For a window 768 high and a
    // picture 512 high the scale is 0.825, which draws it about 422 high.
    const float scale = h > 0 ? m_winSize.height / h * 0.5f * 1.1f : 1.0f;
    for (KXSprite* bg : {m_bgA, m_bgB}) {
        // With the anchor at the top left, y = window height pins the upper edge and x is the left
        // edge, which the placing of the second sky sprite relies on.
        bg->setAnchorPoint({0, 1});
        bg->setScale(scale);
        bg->setPosition(0, m_winSize.height);
        bg->setTouchAble(false);
        m_bgLayer->addChild(bg);
    }
    m_bgB->setVisible(false);
    // The sky's wrap width comes from the constant, not from the loaded picture, so replacing the
    // picture with one of another width means changing the constant too.
    m_bgWidth = BACKGROUND_WIDTH * scale;
}

void StreetScene::initStreetRe() {
    leftIsShowOrHide();
    rightIsShowOrHide();
}

void StreetScene::initSceneEvent() {
    if (!m_street) return;
    m_street->setMoveAble(true);
    m_street->setMoveAbleY(false);
    m_street->noClickMoveEffect();
    // A huge rectangle centred on the layer's origin keeps the street draggable wherever it has
    // scrolled to.
    m_street->setCustomizeTouchRect(eng::Rect(-100000, -100000, 200000, 200000), false);
    // One gesture passes through these four in order: the touch stores its start x, each step
    // computes m_delta and the direction, the move shifts the sky by that delta and places the
    // copies, and the release schedules the fling.
    m_street->setOnTouchAble<StreetScene>(this, &StreetScene::streetOnTounchAble);
    m_street->setOnWillMoveTo<StreetScene>(this, &StreetScene::streetOnWillMoveTo);
    m_street->setOnMoving<StreetScene>(this, &StreetScene::streetOnMoving);
    m_street->setOnTouchEnded<StreetScene>(this, &StreetScene::streetTouchEnabled);
    // Either copy can be the one on screen, so both need the full set of handlers and animations.
    for (KXLayerJson* copy : {m_streetA, m_streetB}) {
        if (!copy) continue;
        addRoomEnter(copy);
        addStreetFriend(copy);
        addRoomLights(copy);
        adRunAni(copy);
    }
    addSnowParticle();
}

void StreetScene::addRoomEnter(KXLayerJson* copy) {
    namespace sn = content::names::street;
    // A game's entrance (door, sign, star and its touch area) stands only while the router has the game;
    // the games corner's front is drawn either way.
    for (int g = 1; g <= sn::kGames; ++g) {
        if (Middle::hasScene(starDestination(sn::gameStar(g)))) continue;
        for (const std::string& part :
             {sn::gameDoor(g), sn::gameSign(g), sn::star(sn::gameStar(g)), sn::touchRect(sn::gameStar(g))})
            if (eng::Node* node = copy->getSubNodeByKey(part.c_str())) node->setVisible(false);
    }
    for (int n = 1; n <= sn::kStars; ++n) {
        eng::Node* star = copy->getSubNodeByKey(sn::star(n).c_str());
        // Stars hidden by the loop above drop out here, so they get no button, spin or shine. That
        // makes the order of the two loops important.
        if (!star || !star->isVisible()) continue;
        // The star is the button; it spins and breathes, so it takes its touches in the still rectangle of
        // the panel behind it (both sit in the copy's space).
        if (auto* button = KXBase::convertToKXBase(star)) {
            eng::Node* area = copy->getSubNodeByKey(sn::touchRect(n).c_str());
            // boundingBox() is in the parent's space, so the rectangle fits the star only if both
            // have the same parent.
            if (area && area->getParent() == star->getParent())
                button->setCustomizeTouchRectInParent(area->boundingBox());
            button->setClickAble(true);
            button->defaultClickMoveEffect();
            // The tag carries the star number to starOnClickWithRoomEnter(), which casts it back
            // to an int.
            button->setUserTag(static_cast<float>(n));
            button->setTouchPriority(-127);
            // Touches are passed on, so a drag that begins on a star still scrolls the street.
            button->setSwallowsTouches(false);
            button->setOnClick<StreetScene>(this, &StreetScene::starOnClickWithRoomEnter);
        }
        // Two half turns make a full one, so each two-second cycle ends at the starting angle and
        // full size.
        runForever(star,
                   {eng::Spawn::create({eng::ScaleTo::create(1, 0.6f), eng::RotateBy::create(1, 180)}),
                    eng::Spawn::create({eng::ScaleTo::create(1, 1.0f), eng::RotateBy::create(1, 180)})});
        // The sparkle is attached to the star's parent, not the star, so it does not spin or
        // shrink along with it.
        if (eng::ParticleSystem* shine = eng::ParticleSystem::create("particles/shine.plist")) {
            shine->setPosition(star->getPosition());
            if (star->getParent()) star->getParent()->addChild(shine, 10);
        }
    }
    for (const std::string& name :
         {content::names::street::room(7), content::names::street::destination(1)}) {
        if (auto* kx = KXBase::convertToKXBase(copy->getSubNodeByKey(name.c_str()))) {
            kx->setClickAble(true);
            kx->setTouchPriority(-127);
            kx->setSwallowsTouches(false);
            kx->setOnClick<StreetScene>(this, &StreetScene::showSelectShowScenenDialog);
        }
    }
    if (eng::Node* d = copy->getSubNodeByKey(content::names::street::destination(1).c_str())) {
        // The moves of +10 and -10 cancel out, so the node does not drift however long the loop
        // runs.
        runForever(
            d, {eng::Spawn::create({eng::MoveBy::create(0.5f, {0, 10}), eng::ScaleTo::create(0.5f, 1.1f)}),
                eng::Spawn::create({eng::MoveBy::create(0.5f, {0, -10}), eng::ScaleTo::create(0.5f, 1.0f)}),
                eng::DelayTime::create(0.15f)});
        if (eng::ParticleSystem* shine = eng::ParticleSystem::create("particles/shine.plist")) {
            shine->setPosition(d->getPosition() + eng::Vec2{0, 20});
            if (d->getParent()) d->getParent()->addChild(shine, 10);
        }
    }
    if (eng::Node* d = copy->getSubNodeByKey(content::names::street::destination(2).c_str()))
        runForever(d, {eng::ScaleTo::create(0.5f, 0.8f, 1.0f), eng::ScaleTo::create(0.5f, 1, 1),
                       eng::DelayTime::create(0.15f)});
    if (auto* board = KXBase::convertToKXBase(copy->getSubNodeByKey(content::names::street::kAdBoard))) {
        board->setClickAble(true);
        board->setTouchPriority(-127);
        board->setSwallowsTouches(false);
        board->setOnClick<StreetScene>(this, &StreetScene::adBoardOnClick);
    }
}

void StreetScene::addStreetFriend(KXLayerJson* copy) {
    if (eng::Node* first = copy->getSubNodeByKey(content::names::street::boy(1).c_str()))
        first->setVisible(false);
    // Each copy draws its own number from 1 to 4. The touch area therefore carries it in its user
    // tag, while m_boyNumber ends up with the copy handled last and serves as the fallback in
    // friendOnClick().
    const int b = 1 + KXUtils::randomInt(4);
    m_boyNumber = b;
    for (int n = 1; n <= 4; ++n) {
        if (eng::Node* boy = copy->getSubNodeByKey(content::names::street::boy(n).c_str()))
            boy->setVisible(n == b);
    }
    if (auto* area =
            dynamic_cast<KXLayer*>(copy->getSubNodeByKey(content::names::street::touchRectBoy(b).c_str()))) {
        area->setClickAble(true);
        area->setTag(1);
        area->setUserTag(static_cast<float>(b));
        area->setTouchPriority(-127);
        area->setSwallowsTouches(false);
        area->setOnClick<StreetScene>(this, &StreetScene::friendOnClick);
    }
    runForever(
        copy->getSubNodeByKey(content::names::street::kAttention),
        {eng::RotateBy::create(0.5f, 10), eng::RotateBy::create(1, -20), eng::RotateBy::create(0.5f, 10)});
}

// Swings 10 degrees to each side, and the turns add up to 0 so the rest angle is kept. Odd numbers
// start one way and even numbers the other, which makes neighbours swing against each other.
void StreetScene::rockLightsAni(eng::Node* node, int i) {
    const float s = i % 2 ? 1.0f : -1.0f;
    runForever(node, {eng::RotateBy::create(0.4f, 10 * s), eng::RotateBy::create(0.8f, -20 * s),
                      eng::RotateBy::create(0.4f, 10 * s)});
}

// Fades a light in and out, starting step * i seconds late, so a row of rising i lights up as a
// running wave. Type 1 takes 0.5 seconds each way, other types 1.5. Salon pin 26 with a step of
// 0.3 starts after 7.8 seconds.
void StreetScene::fadeLightBat(eng::Node* node, float step, int i, int type) {
    const float d = type == 1 ? 0.5f : 1.5f;
    runForever(node,
               {eng::Show::create(), eng::FadeIn::create(d), eng::FadeOut::create(d), eng::Hide::create()},
               step * static_cast<float>(i));
}

// The node ending in "_002" only marks where the light travels to. The light fades in up to the
// midpoint and out towards the end, then jumps back while hidden. From x = 0 to 100 in 1.5 seconds
// it is brightest at 50 after 0.75. Both nodes must share a parent for the positions to match.
void StreetScene::moveLight(KXLayerJson* copy, const std::string& name, float duration) {
    eng::Node* light = copy->getSubNodeByKey((name + "_001").c_str());
    eng::Node* mark = copy->getSubNodeByKey((name + "_002").c_str());
    if (!light || !mark) return;
    const eng::Vec2 start = light->getPosition(), end = mark->getPosition();
    const eng::Vec2 mid = (start + end) * 0.5f;
    const float half = duration / 2;
    runForever(light, {eng::Show::create(),
                       eng::Spawn::create({eng::FadeIn::create(half), eng::MoveTo::create(half, mid)}),
                       eng::Spawn::create({eng::FadeOut::create(half), eng::MoveTo::create(half, end)}),
                       eng::Hide::create(), eng::Place::create(start)});
}

void StreetScene::addRoomLights(KXLayerJson* copy) {
    // Lookups may return null here; the light helpers pass that to runForever(), which ignores it.
    auto node = [copy](const std::string& name) { return copy->getSubNodeByKey(name.c_str()); };
    namespace sn = content::names::street;
    for (int i = 1; i <= sn::kStreetLights; ++i)
        rockLightsAni(node(sn::streetLight(i)), i);
    for (int i = 1; i <= sn::kSpaCharms; ++i)
        rockLightsAni(node(sn::spaCharm(i)), i);
    for (int i = 1; i <= 6; ++i)
        rockLightsAni(node(sn::salonCharm(i)), i);
    for (int i = 1; i <= 4; ++i) {
        rockLightsAni(node(sn::boutiqueStar(i)), i);
        rockLightsAni(node(sn::boardCharm(i)), i);
    }
    // Left and right parts get the same step and number, so they blink together.
    fadeLightBat(node("r002_neon001_left"), 0.3f, 1, 1);
    fadeLightBat(node("r002_neon001_right"), 0.3f, 1, 1);
    fadeLightBat(node("r002_neon002_left"), 0.6f, 1, 1);
    fadeLightBat(node("r002_neon002_right"), 0.6f, 1, 1);
    fadeLightBat(node("r002_neon002"), 0.3f, 1, 1);
    fadeLightBat(node("ad_light002_002_up"), 0.1f, 1, 1);
    for (int i = 1; i <= 26; ++i)
        fadeLightBat(node(sn::salonPin(i)), 0.3f, i, 2);
    fadeLightBat(node("r003_bubble"), 0.6f, 1, 2);
    for (int i = 1; i <= 2; ++i) {
        fadeLightBat(node(numbered("ad_light001_", i)), 0.2f, i, 1);
        fadeLightBat(node(numbered("ad_light002_", i) + "_left"), 0.1f, i, 1);
        fadeLightBat(node(numbered("ad_light002_", i) + "_right"), 0.1f, i, 1);
        fadeLightBat(node(numbered("r004_light001_", i)), 0.5f, i, 1);
        fadeLightBat(node(numbered("r005_light001_", i)), 0.3f, i, 1);
    }
    for (int i = 2; i <= 3; ++i)
        fadeLightBat(node(numbered("r005_light", i)), 0.3f, i, 1);
    for (int i = 1; i <= 8; ++i)
        moveLight(copy, numbered("r005_light004_", i), 1.5f);
    // Each roof string has four lights that start 0.3 seconds apart, at 0.3, 0.6, 0.9 and 1.2.
    for (int n = 1; n <= sn::kRoofLightStrings; ++n)
        for (int j = 1; j <= 4; ++j)
            fadeLightBat(node(numbered((numbered("dec", n) + "_light").c_str(), j)), 0.3f, j, 1);
}

// Each poster turns like a card: squeezed to zero width, given its other picture while nothing can
// be seen, opened again and held for 5 seconds. Starts are staggered by 0.2 seconds, so poster 7
// begins after 1.4.
void StreetScene::adRunAni(KXLayerJson* copy) {
    for (int i = 1; i <= 7; ++i) {
        auto* poster = copy->getSubSpriteByKey(numbered("ad001_", i).c_str());
        if (!poster) continue;
        // Tag 1 stands for the "ad001" picture and 2 for "ad002"; toChangeLightPoster() reads and
        // flips it.
        poster->setUserTag(1);
        runForever(poster,
                   {eng::ScaleTo::create(0.5f, 0, 1),
                    eng::CallFuncN::create(this, &StreetScene::toChangeLightPoster),
                    eng::ScaleTo::create(0.5f, 1, 1), eng::DelayTime::create(5)},
                   static_cast<float>(i) * 0.2f);
    }
}

void StreetScene::toChangeLightPoster(eng::Node* node) {
    auto* poster = dynamic_cast<KXSprite*>(node);
    if (!poster) return;
    std::string file = poster->getSpriteFileName();
    const bool front = poster->getUserTag() == 1;
    // If the name cannot be changed, tag and picture are both left alone, so they stay in step for
    // the next turn.
    if (!KXUtils::replace(file, front ? "ad001" : "ad002", front ? "ad002" : "ad001")) return;
    poster->setUserTag(front ? 2 : 1);
    poster->loadSpriteTexture(file, false);
}

void StreetScene::addSnowParticle() {
    // Ten units above the window, so the flakes are born out of sight.
    const eng::Vec2 top{m_winSize.width / 2, m_winSize.height + 10};
    if (eng::ParticleSystem* far = eng::ParticleSystem::create("particles/snow3.plist")) {
        far->setPosition(top);
        far->setScale(TO_SCALE_WIDTH);
        addChild(far, -1); // behind the street, in front of the sky
    }
    if (eng::ParticleSystem* near = eng::ParticleSystem::create("particles/snow2.plist")) {
        near->setPosition(top);
        near->setScale(TO_SCALE_WIDTH);
        addChild(near, 101); // one above the heroine
    }
}

std::pair<std::string, std::string> StreetScene::heroineSkeletonFiles(int model) {
    // Falls back to the first heroine for a number outside 1 to 4. initModel() applies the same
    // rule, and the two should stay alike so both name the same figure.
    const HeroineFiles& h = kHeroines[model >= 1 && model <= 4 ? model - 1 : 0];
    return {h.json, h.atlas};
}

void StreetScene::initModel() {
    const int n = g_flagModel >= 1 && g_flagModel <= 4 ? g_flagModel : 1;
    const HeroineFiles& h = kHeroines[n - 1];
    m_ownAnimation = h.animation;
    m_ownVoice = h.voice;
    m_model = KXSkeletonAnimation::createWithFile(h.json, h.atlas, 1.0f);
    // The street works without her: the methods that use m_model check it first.
    if (!m_model) {
        eng::log(eng::LogLevel::Debug, "KXUtils", "%s: %s", "initModel", h.json);
        return;
    }
    // Kept only if the skin was accepted, so the name reported to automation is the one really
    // shown.
    if (m_model->setSkin(h.skin)) m_skinName = h.skin;
    // Resetting the slots after the skin change lets them pick up the new skin's attachments.
    m_model->setSlotsToSetupPose();
    m_model->setScale(0.6f);
    m_model->setPosition(m_visibleOrigin.x + 150, 30);
    m_model->playAnimation("aniIdle", true, 0);
    m_model->setOnSkeletonCompleted<StreetScene>(this, &StreetScene::modelAniCompleted);
    addChild(m_model, 100);
}

void StreetScene::modelAniCompleted(eng::Node*, int track) {
    // Completion is checked against looping tracks so that idle is not restarted at the end of
    // every round. Only a finished one-shot such as a smile or wave falls back to idle.
    if (m_model && !m_model->isAnimationLoop(track)) m_model->playAnimation("aniIdle", true, 0);
}

// On the first visit she always uses her own gesture and voice line. Later one of three is drawn:
// her own, the common smile or the common wave.
void StreetScene::playModelAniAndMusic(bool firstEntry) {
    if (!m_model) return;
    int pick = firstEntry ? 0 : KXUtils::randomInt(3);
    if (pick == 0) {
        m_model->playAnimation(m_ownAnimation.c_str(), false, 0);
        Common::sound.play(m_ownVoice);
    } else if (pick == 1) {
        m_model->playAnimation("aniSmile", false, 0);
        Common::sound.play("street:girl_common_01");
    } else {
        m_model->playAnimation("aniWave", false, 0);
        Common::sound.play("street:girl_common_02");
    }
}

void StreetScene::initPopMenu() {
    // The shared corner menu without a top-right button: the task button sits there.
    QZStandardMenu::Options options;
    options.top = 12;
    options.corner = nullptr;
    options.backItem = false; // the street takes the back key itself
    options.snapshotZ = QZSnapshotLayer::Z_ORDER;
    const QZStandardMenu ui = QZStandardMenu::build<StreetScene>(this, this, &StreetScene::onButtonClick,
                                                                 &StreetScene::onSnapshotClick, options);
    m_menu = ui.menu;
    m_snapshot = ui.snapshot;

    m_taskButton = KXSprite::create("button/task.png");
    if (m_taskButton) {
        m_taskButton->setAnchorPoint({0, 1});
        m_taskButton->setScale(TO_SCALE_WIDTH);
        m_taskButton->setPosition(m_winSize.width - m_visibleOrigin.x - 100, m_winSize.height - 12);
        m_taskButton->setTag(TASK_BUTTON_TAG);
        m_taskButton->setClickAble(true);
        // Unlike the stars, this button keeps its touches, so pressing it cannot drag the street
        // beneath it.
        m_taskButton->setSwallowsTouches(true);
        m_taskButton->setTouchPriority(-126);
        m_taskButton->setOnClick<StreetScene>(this, &StreetScene::dutyOnClick);
        m_taskButton->saveCurrentPosition();
        addChild(m_taskButton, 100);
    }
}

// ---------------------------------------------------------------- lifecycle

void StreetScene::onEnterTransitionDidFinish() {
    eng::Layer::onEnterTransitionDidFinish();
    // Until onExit() has stored a position the marker is still -1, so the introductory pan belongs
    // to the first visit. The half second lets the street stand still before it moves.
    if (g_streetScrollPos == -1)
        scheduleOnce([this](float) { firstEnterRunAni(); }, "firstEnterRunAni", 0.5f);
    createBubblePrompt();
    playModelAniAndMusic(m_firstEntry);
}

void StreetScene::onExit() {
    // Without a street layer the stored value is left as it was.
    if (m_street)
        g_streetScrollPos = savedScrollPosition(m_street->getPositionX(), m_streetSize, m_layoutScale);
    eng::Layer::onExit();
}

void StreetScene::firstEnterRunAni() {
    if (m_street) m_street->runAction(eng::MoveBy::create(5, {-500, 0}));
    if (m_bgLayer) m_bgLayer->runAction(eng::MoveBy::create(5, {-200, 0}));
    // The pan moves the street without drag samples: keep the copies placed as it goes.
    stopAllActions();
    // As the pan runs left, new ground can appear only at the right edge, so polling the right
    // check is enough. The loop runs on this layer, not on m_street, and lasts until a later
    // stopAllActions() here.
    runForever(this, {eng::DelayTime::create(0.01f), eng::CallFunc::create([this] { rightIsShowOrHide(); })});
}

// ---------------------------------------------------------------- endless street

void StreetScene::streetOnTounchAble(eng::Node*, void* data) {
    // A finger on the street catches a running pan or fling at once.
    if (m_street) m_street->stopAllActions();
    if (m_bgLayer) m_bgLayer->stopAllActions();
    // The start x must be renewed for each gesture, or the first step would be measured from where
    // the previous one ended and could look like a big jump.
    if (auto* touch = static_cast<eng::Touch*>(data)) m_lastTouchX = touch->getLocation().x;
    m_touched = true;
}

bool StreetScene::streetOnWillMoveTo(eng::Node*, void* data) {
    // A step refused here leaves m_lastTouchX untouched, so the next accepted delta also includes
    // the skipped distance.
    if (!KXUtils::canClick(DRAG_GUARD, 5)) return false;
    auto* info = static_cast<TouchEventInfo*>(data);
    if (!info || !info->touch) return true;
    const float x = info->touch->getLocation().x;
    m_delta = x - m_lastTouchX;
    m_lastTouchX = x;
    // A delta of exactly 0 keeps the previous direction.
    if (m_delta < 0)
        m_direction = kMoveLeft;
    else if (m_delta > 0)
        m_direction = kMoveRight;
    return true;
}

void StreetScene::streetOnMoving(eng::Node*, void*) {
    // The sky moves half as far as the finger, which makes it look distant. m_delta was set just
    // before by streetOnWillMoveTo().
    if (m_bgLayer) m_bgLayer->setPositionX(m_bgLayer->getPositionX() + m_delta * 0.5f);
    leftIsShowOrHide();
    rightIsShowOrHide();
}

void StreetScene::streetTouchEnabled(eng::Node*, void*) {
    scheduleUpdate();
}

// Runs for a single frame after a release. It starts the fling if the last step was fast enough,
// then unschedules itself and clears m_delta, so a later tap without movement does not fling the
// street again.
void StreetScene::update(float) {
    const float speed = flingSpeed(m_delta);
    if (speed > 0) keepMovingStreet(m_direction, speed);
    unscheduleUpdate();
    m_delta = 0;
}

// Both time and distance grow with the speed: 30 gives 3 seconds, 600 units for the street and 300
// for the sky, while the cap of 70 gives 7 seconds and 1400 units. Earlier moves are stopped first
// so that flings do not add up.
void StreetScene::keepMovingStreet(int direction, float speed) {
    const float sign = direction == kMoveLeft ? -1.0f : 1.0f;
    const float t = speed / 10;
    if (m_street) {
        m_street->stopAllActions();
        m_street->runAction(eng::EaseOut::create(eng::MoveBy::create(t, {sign * 20 * speed, 0}), t));
    }
    if (m_bgLayer) {
        m_bgLayer->stopAllActions();
        m_bgLayer->runAction(eng::EaseOut::create(eng::MoveBy::create(t, {sign * 10 * speed, 0}), t));
    }
    // Ends the previous polling loop, so just one runs at a time and it watches the side that can
    // open up now. The opposite side is checked once below, in case the direction has just
    // changed.
    stopAllActions();
    if (direction == kMoveLeft) {
        runForever(this,
                   {eng::DelayTime::create(0.01f), eng::CallFunc::create([this] { rightIsShowOrHide(); })});
        leftIsShowOrHide();
    } else {
        runForever(this,
                   {eng::DelayTime::create(0.01f), eng::CallFunc::create([this] { leftIsShowOrHide(); })});
        rightIsShowOrHide();
    }
}

// Handles the right edge of the current copy. With a window of 1000, a length of 3000 and the left
// edge at -2400, the right edge is at 600, so the spare copy goes to its right. At -3001 the copy
// has left the screen, and the pointers swap so that m_streetA is again the visible one.
void StreetScene::rightIsShowOrHide() {
    if (m_streetA && m_streetB && m_streetSize >= 1) {
        const float a = m_streetA->convertToWorldSpace({0, 0}).x;
        const float l = m_streetSize, w = m_winSize.width;
        // A copy already placed ends only the street's part: the sky pair moves at half the speed and
        // needs its own check even while the street's join is on screen.
        if (a + l < w && a + l > 0) {
            if (!m_streetRight) {
                m_streetB->setPosition(m_streetA->getPositionX() + l, 0);
                m_streetB->setVisible(true);
                // There is a single spare copy, so it can stand on one side only: setting one flag
                // clears the other.
                m_streetRight = true;
                m_streetLeft = false;
            }
        } else if (a + l < 0) {
            // Just the pointers change places; no node moves. Clearing both flags lets the next
            // check place the new spare wherever it is needed.
            std::swap(m_streetA, m_streetB);
            m_streetLeft = m_streetRight = false;
        }
    }
    if (m_bgA && m_bgB && m_bgWidth >= 1) {
        const float b = m_bgA->convertToWorldSpace({0, 0}).x;
        const float wb = m_bgWidth, w = m_winSize.width;
        if (b + wb < w && b + wb > 0) {
            // The street's part is finished by now and nothing follows the sky's, so returning
            // here skips no work.
            if (m_bgRight) return;
            m_bgB->setPosition(m_bgA->getPositionX() + wb, m_winSize.height);
            m_bgB->setVisible(true);
            m_bgRight = true;
            m_bgLeft = false;
        } else if (b + wb < 0) {
            std::swap(m_bgA, m_bgB);
            m_bgLeft = m_bgRight = false;
        }
    }
}

// Mirror of the right check, using the left edge. At 300 in a window of 1000 there is a gap on the
// left, and the spare copy goes one length to the left of the current one. Beyond 1000 the current
// copy is off the screen and the pointers swap.
void StreetScene::leftIsShowOrHide() {
    if (m_streetA && m_streetB && m_streetSize >= 1) {
        const float a = m_streetA->convertToWorldSpace({0, 0}).x;
        const float l = m_streetSize, w = m_winSize.width;
        if (a > 0 && a < w) {
            if (!m_streetLeft) { // as in the right check, the sky pair is still examined
                m_streetB->setPosition(m_streetA->getPositionX() - l, 0);
                m_streetB->setVisible(true);
                m_streetLeft = true;
                m_streetRight = false;
            }
        } else if (a > w) {
            std::swap(m_streetA, m_streetB);
            m_streetLeft = m_streetRight = false;
        }
    }
    if (m_bgA && m_bgB && m_bgWidth >= 1) {
        const float b = m_bgA->convertToWorldSpace({0, 0}).x;
        const float wb = m_bgWidth, w = m_winSize.width;
        if (b > 0 && b < w) {
            if (m_bgLeft) return;
            m_bgB->setPosition(m_bgA->getPositionX() - wb, m_winSize.height);
            m_bgB->setVisible(true);
            m_bgLeft = true;
            m_bgRight = false;
        } else if (b > w) {
            std::swap(m_bgA, m_bgB);
            m_bgLeft = m_bgRight = false;
        }
    }
}

// ---------------------------------------------------------------- destinations

KXLayerJson* StreetScene::copyOf(eng::Node* node) const {
    // Climbs from the node through its parents until it meets one of the copies. Swapped pointers
    // do not matter, as both are compared. A node outside the street gives null.
    for (eng::Node* n = node; n; n = n->getParent()) {
        if (n == m_streetA) return m_streetA;
        if (n == m_streetB) return m_streetB;
    }
    return nullptr;
}

void StreetScene::goToScene(int id) {
    Middle::goTo(id);
}

void StreetScene::starOnClickWithRoomEnter(eng::Node* node, void*) {
    auto* kx = KXBase::convertToKXBase(node);
    if (!kx) return;
    const int star = static_cast<int>(kx->getUserTag());
    const int id = starDestination(star);
    if (!id) return;
    Common::sound.play("general:button_open");
    // Star 5 skips the choice dialog, so the value the dialog would have set is given here, before
    // the scene changes.
    if (star == 5) g_flagShow = 1;
    goToScene(id);
}

void StreetScene::showSelectShowScenenDialog(eng::Node* node, void*) {
    // One dialog at a time; a second tap while it is open does nothing.
    if (m_showDialog) return;
    if (auto* touched = dynamic_cast<KXSprite*>(node)) {
        // The tapped sprite sleeps for a second. The timer runs on that same sprite, so it ends
        // with it.
        touched->setEnabled(false, true);
        touched->runAction(eng::Sequence::create({eng::DelayTime::create(1), eng::CallFunc::create([touched] {
                                                      touched->setEnabled(true, true);
                                                  })}));
    }
    Common::sound.play("general:button_open");
    namespace sc = content::names::showChoice;
    KXLayerJson* layout = KXLayerJson::create(sc::kLayout);
    if (!layout) return;
    layout->ignoreAnchorPointForPosition(false); // layers place their corner by default
    layout->setAnchorPoint({0.5f, 0.5f});
    layout->setScale(TO_SCALE_WIDTH);
    // The scene pictures and the close button share one handler, which tells them apart by their
    // layout key.
    for (int n = 1; n <= sc::kScenes; ++n)
        layout->setSubNodeOnClick<StreetScene>(sc::scene(n).c_str(), this,
                                               &StreetScene::selectShowScnenOnClick, 1, -127, true);
    layout->setSubNodeOnClick<StreetScene>(sc::kClose, this, &StreetScene::selectShowScnenOnClick, 1, -127,
                                           true);
    m_showDialog = QZModalDialog::create(layout);
    if (!m_showDialog) return;
    layout->setPosition(m_winSize.width / 2, m_winSize.height / 2);
    addChild(m_showDialog, DIALOG_Z);
    m_showDialog->show(2);
}

void StreetScene::selectShowScnenOnClick(eng::Node* node, void*) {
    if (!m_showDialog) return;
    auto* layout = dynamic_cast<KXLayerJson*>(m_showDialog->getContent());
    const char* name = layout ? layout->getSubKeyByNode(node) : nullptr;
    if (!name) return;
    Common::sound.play("general:button_open");
    namespace sc = content::names::showChoice;
    const std::string key = name;
    if (key == sc::kClose) {
        closeShowDialog();
        return;
    }
    int show = 0;
    for (int n = 1; n <= sc::kScenes; ++n)
        if (key == sc::scene(n)) show = sc::backdrop(n);
    // A key that matches no scene leaves 0 and is ignored.
    if (!show) return;
    // Must be set before the change of scene, since scene 10 is shared by all choices and this
    // value tells them apart.
    g_flagShow = show;
    goToScene(10);
}

void StreetScene::closeShowDialog() {
    if (!m_showDialog) return;
    m_showDialog->close(true);
    // Clearing the pointer is what allows the dialog to be opened again and makes the back key
    // move on to the next case.
    m_showDialog = nullptr;
}

void StreetScene::friendOnClick(eng::Node* node, void*) {
    auto* area = dynamic_cast<KXLayer*>(node);
    if (!area) return;
    // Two seconds of rest keep repeated taps from piling up voice lines.
    area->setEnabled(false, true);
    area->runAction(eng::Sequence::create(
        {eng::DelayTime::create(2), eng::CallFunc::create([area] { area->setEnabled(true, true); })}));
    const int b = static_cast<int>(area->getUserTag());
    // Half of the taps play the common line, the rest the boy's own, for example "street:boy_03"
    // for number 3. A tag outside 1 to 4 falls back to m_boyNumber.
    if (KXUtils::randomInt(2) == 0)
        Common::sound.play("street:boy_common_01");
    else {
        char key[32];
        std::snprintf(key, sizeof key, "street:boy_%02d", b >= 1 && b <= 4 ? b : m_boyNumber);
        Common::sound.play(key);
    }
    // Only the tapped copy loses its attention mark; the other copy keeps its own.
    if (KXLayerJson* copy = copyOf(node))
        if (eng::Node* mark = copy->getSubNodeByKey(content::names::street::kAttention))
            mark->setVisible(false);
}

void StreetScene::adBoardOnClick(eng::Node*, void*) {
    Common::sound.play("general:button_open");
    // The board is the street's more-games offer: the same gated path as the menus' button.
    menuUi().handleSharedTag(qztag::kCrossPromotion, this);
}

QZStandardMenu StreetScene::menuUi() const {
    // Rebuilt from the two stored pointers on each call, in the order menu, snapshot that the
    // structure expects.
    return {m_menu, m_snapshot};
}

void StreetScene::onButtonClick(eng::Node* item) {
    if (!item) return;
    // Every item starts with this sound; the cases below add their own.
    Common::sound.play("general:button_open");
    switch (item->getTag()) {
    case kMenuMain:
        Common::sound.play("general:button_confirm");
        break;
    case kMenuHome:
        Common::sound.play("general:button_confirm");
        askHome();
        break;
    case kMenuCamera:
        Common::sound.play("general:camera");
        screenShot();
        break;
    case qztag::kAlbum:
        Common::sound.play("general:button_confirm");
        menuUi().handleSharedTag(qztag::kAlbum, this);
        break;
    case qztag::kCloseSnapshot:
        Common::sound.play("general:button_close");
        showMenuAgain();
        break;
    default:
        // Rating (behind the parents' gate), the snapshot's e-mail and sharing.
        menuUi().handleSharedTag(item->getTag(), this);
        break;
    }
}

// Clears sounds, ads, menu and task button away first, adds a title caption for the picture,
// captures, and removes the caption again. After a successful capture the menu stays hidden until
// the snapshot is closed.
void StreetScene::screenShot() {
    if (!m_snapshot) return;
    KXUtils::stopAllEffect();
    KXUtils::hideAds();
    Common::sound.play("general:camera");
    if (m_menu) {
        m_menu->closeMenu(false, true);
        m_menu->setVisible(false);
        m_menu->setEnabled(false, true);
    }
    if (m_taskButton) {
        m_taskButton->setVisible(false);
        m_taskButton->setEnabled(false);
    }
    eng::Sprite* caption = KXSprite::create("welcome/titleSmall.png");
    if (caption) {
        caption->setScale(TO_SCALE_WIDTH);
        caption->setAnchorPoint({1, 0});
        caption->setPosition(m_winSize.width - m_visibleOrigin.x - 20, 20);
        // One level below the snapshot layer, so the caption belongs to the captured street and
        // not to the snapshot's own buttons.
        addChild(caption, QZSnapshotLayer::Z_ORDER - 1);
    }
    if (!m_snapshot->snapShow(this, true, false)) showMenuAgain(); // nothing captured
    if (caption) caption->removeFromParentAndCleanup(true);
}

void StreetScene::onSnapshotClick(eng::Node* node, void*) {
    // The snapshot's buttons are the menu's buttons: the same sounds, the same handler.
    if (node)
        onButtonClick(node);
    else
        showMenuAgain();
}

void StreetScene::showMenuAgain() {
    // Undoes the hiding done in screenShot(). Both the snapshot's close button and the back key
    // end here, as does a failed capture.
    if (m_menu) {
        m_menu->setVisible(true);
        m_menu->setEnabled(true, true);
    }
    if (m_taskButton) {
        m_taskButton->setVisible(true);
        m_taskButton->setEnabled(true);
    }
}

void StreetScene::askHome() {
    // One question at a time: the back key or the home button pressed again while it waits asks nothing.
    if (m_askingHome) return;
    m_askingHome = true;
    KXUtils::showMessageYesNo<StreetScene>("Are you sure to start over? All changes will be lost.", kMenuHome,
                                           this, &StreetScene::onHomeAnswer);
}

void StreetScene::onHomeAnswer(int tag, const char* answer) {
    if (tag != kMenuHome) return;
    // Cleared for any answer, a missing one included; otherwise a "no" would block the question
    // for the rest of the visit.
    m_askingHome = false;
    // The first letter decides, so anything not starting with a capital Y counts as a no.
    if (!answer || answer[0] != 'Y') return;
    g_streetToWelcome = 1;
    goToScene(12);
}

// Each press closes one thing: the snapshot, then the show dialog, then the two duty dialogs. The
// question about going home comes up only when none of them is open.
void StreetScene::keyBackClicked() {
    Common::sound.play("general:button_close");
    if (m_snapshot && m_snapshot->isVisible()) {
        m_snapshot->hide(false);
        showMenuAgain(); // as its close button, without its sound
        return;
    }
    if (m_showDialog) {
        closeShowDialog();
        return;
    }
    if (m_dutyDialog) {
        closeDutyDialog();
        return;
    }
    if (m_dutyExplainDialog) {
        closeDutyExplainDialog();
        // With the explanation gone, the task bubble is offered again.
        createBubblePrompt();
        return;
    }
    askHome();
}
