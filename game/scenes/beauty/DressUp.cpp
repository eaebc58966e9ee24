// The heroine's wardrobe: building, the model and her face, the category bar and side lists, picks and
// the shuffle, the bar toggle, the menu, photo, reset, back key and daily-task mode.
//
// [building] init, frames, model assembly, make-up layers, blinking, greeting
// [picks] category bar, side lists, picks, shuffle, bar toggle
// [menu] menu, photo, reset, leaving, back key
// [task] daily task 1
#include "scenes/beauty/DressUp.h"
#include "content/names/TaskNames.h"

#include "app/AppDelegate.h"
#include "app/Common.h"
#include "app/Middle.h"
#include "content/names/DressUpNames.h"
#include "content/names/MakeUpNames.h"
#include "engine/actions/Actions.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/image/Image.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/Sprite.h"
#include "kx/KXSprite.h"
#include "kx/layout/KXLayerJson.h"
#include "kx/utils/KXUtils.h"
#include "kx/widgets/KXHScrollLayer.h"
#include "kx/widgets/KXScrollItem.h"
#include "kx/widgets/KXVScrollLayer.h"
#include "qz/QZModalDialog.h"
#include "qz/QZStandardMenu.h"
#include "scenes/beauty/CarriedLook.h"
#include "scenes/beauty/DressUpAutomation.h"
#include "scenes/minigames/DailyTaskRecord.h"
#include "scenes/minigames/PBase.h"
#include "scenes/world/StreetScene.h"

#include <algorithm>
#include <cmath>

namespace dn = content::names::dressUp;

int changeTimedress = 0;
bool DressUp::s_isFirstDress = true;
bool DressUp::dressScrollMenuIsFirstRun = true;
std::array<bool, DressUp::CATEGORIES> DressUp::dressSideScrollIsFirstRun = [] {
    std::array<bool, CATEGORIES> a{};
    a.fill(true);
    return a;
}();

void DressUp::resetForTests() {
    changeTimedress = 0;
    s_isFirstDress = true;
    dressScrollMenuIsFirstRun = true;
    dressSideScrollIsFirstRun.fill(true);
}

namespace {

eng::Size winSize() {
    return eng::Director::instance().getWinSize();
}

eng::Vec2 visibleOrigin() {
    return eng::Director::instance().getVisibleOrigin();
}

constexpr const char* kResetButton = "button/reset.png";
constexpr const char* kTaskBackButton = "button/back.png";
constexpr const char* kTaskFinishButton = "ui/task/hint/button.png";
constexpr const char* kTaskExplainButton = "ui/task/hint/button002.png";
constexpr const char* kVoiceHurry = dn::kEffectHurryUp;
constexpr const char* kVoiceNiceDress = dn::kEffectNiceDress;
constexpr const char* kVoiceEnter = dn::kSoundEnter;
// The task's spoken explanation by variant 1..3.
constexpr const char* kTaskVoices[3] = {dn::kEffectCourse5, dn::kEffectCourse2, dn::kEffectCourse1};

constexpr int kTaskBack = 1, kTaskFinish = 2, kTaskExplain = 3;
constexpr int kTaskButtonTagBase = 4000;
constexpr int kTaskDialogZ = 2000;
constexpr int kParticlesZ = 100;
constexpr float kBarItemWidth = 105;

bool isYes(const char* answer) {
    return answer && answer[0] == 'Y';
}

} // namespace

// ---------------------------------------------------------------- [building]

eng::Scene* DressUp::scene() {
    eng::Scene* s = eng::Scene::create();
    DressUp* layer = DressUp::create();
    if (s && layer) s->addChild(layer);
    return s;
}

DressUp* DressUp::create() {
    auto* d = new DressUp;
    return eng::finishCreate(d, d->init());
}

DressUp::~DressUp() {
    KXUtils::cancelPendingCallback(this);
}

bool DressUp::init() {
    if (!KXLayer::init()) return false;
    setAutoRegisterTouchDelegate(false, false);
    dressup::registerAutomation();
    Common::sound.preload("dressup");
    Common::sound.preload("choose");
    Common::sound.preload("general");
    setKeypadEnabled(true);
    KXUtils::randomize();
    m_scale = TO_SCALE_WIDTH;
    m_taskMode = g_flagDutyGlametteBool;
    // Saved before anything writes a default back, so leaving the task restores the look as it was.
    if (m_taskMode) m_savedLook = dressup::LookRecord::current();
    initVariables();
    initFrames();
    initModel();
    initMakeUpLayers();
    initPopMenu();
    if (m_taskMode) initTaskControls();
    const eng::Size win = winSize();
    if (KXSprite* bg = KXSprite::create(dn::kBackground)) {
        bg->setAutoRegisterTouchDelegate(false, false);
        bg->setScale(1.5f * m_scale);
        bg->setPosition(win.width / 2, win.height / 2);
        addChild(bg, -1);
    }
    startBlinking();
    if (!m_taskMode)
        runAction(eng::Sequence::create(
            {eng::DelayTime::create(1), eng::CallFunc::create([] { KXUtils::playEffect(kVoiceHurry); })}));
    return true;
}

void DressUp::initVariables() {
    m_tallScreen = KXUtils::getDeviceType() == "iPhone5";
    m_openCategory = -1;
    m_worn.fill(nullptr);
    m_makeUp.fill(nullptr);
    m_tiaraGlitter = m_heroine = m_hair = m_eyes = m_drawing = m_bag = m_closedEye = nullptr;
    m_particles = nullptr;
}

void DressUp::initFrames() {
    const eng::Size win = winSize();
    const eng::Vec2 o = visibleOrigin();
    if ((m_bottomBar = KXSprite::create(dn::kBottomBar))) {
        m_bottomBar->setAutoRegisterTouchDelegate(false, false);
        m_bottomBar->setScale(m_scale);
        m_bottomBar->setPosition(win.width / 2, m_bottomBar->getContentSize().height * m_scale / 2);
        addChild(m_bottomBar, 20);
    }

    m_sideLayer = eng::Layer::create();
    m_sideLayer->setScale(m_tallScreen ? 0.85f : m_scale);
    m_sideLayer->setPosition(m_tallScreen ? eng::Vec2{40, 0} : o);
    m_sideLayer->setVisible(false);
    addChild(m_sideLayer, 30);
    if ((m_sideBar = KXSprite::create(dn::kSideBar))) {
        m_sideBar->setAutoRegisterTouchDelegate(false, false);
        m_sideBar->setAnchorPoint({1, 0.5f});
        const float right = m_sideLayer->convertToNodeSpace({win.width - o.x, 0}).x;
        m_sideBar->setPosition(right, win.height / 2);
        m_sideLayer->addChild(m_sideBar, 0);
    }

    if (m_bottomBar && (m_showToggle = KXSprite::create(dn::kToggleHide))) {
        m_showToggle->setAnchorPoint({0, 0});
        m_showToggle->setPosition(22, m_bottomBar->getContentSize().height - 40);
        m_showToggle->setClickAble(true);
        m_showToggle->setOnClick(this, &DressUp::onShowToggle);
        m_bottomBar->addChild(m_showToggle, -1);
    }

    std::vector<std::string> icons;
    for (int n = 1; n <= CATEGORIES; ++n)
        icons.push_back(dn::categoryIcon(n));
    const float cellH = 140 * m_scale;
    eng::Array* items = KXScrollItem::itemsSpriteWithFileVector(icons, false, kBarItemWidth * m_scale / 2,
                                                                (o.y + 30) * m_scale, m_scale,
                                                                kBarItemWidth * m_scale, cellH);
    if (!m_taskMode) {
        eng::Array* next = KXScrollItem::itemsSpriteWithFileVector(
            {dn::kNextButton}, false, 0, (o.y + 40) * m_scale, m_scale, kBarItemWidth * m_scale, cellH);
        if (next && next->count() > 0)
            if (auto* item = dynamic_cast<KXScrollItem*>(next->objectAtIndex(0))) {
                item->getContentNode()->setTag(CATEGORIES);
                item->getContentNode()->runAction(eng::RepeatForever::create(
                    eng::Sequence::create({eng::FadeOut::create(1), eng::FadeIn::create(1)})));
                items->addObject(item);
            }
    }
    m_categoryBar = KXHScrollLayer::create();
    m_categoryBar->selectOnClick = true;
    m_categoryBar->initWithItems(items, {o.x, o.y, 768 * m_scale, cellH}, nullptr, false, this,
                                 &DressUp::onCategoryClick, 130, KXBase::DEFAULT_EFFECT_COLOR, true, true,
                                 true, 0, false);
    m_categoryBar->setPageMode(false);
    m_categoryBar->setPositionY(20);
    if (dressScrollMenuIsFirstRun) m_categoryBar->setPositionX(m_categoryBar->getMinPosition());
    addChild(m_categoryBar, 22);
}

KXSprite* DressUp::placeOnPlaceholder(const std::string& file, const char* placeholder, int zOffset) {
    if (!m_model) return nullptr;
    eng::Node* slot = m_model->getSubNodeByKey(placeholder);
    if (!slot) {
        eng::log(eng::LogLevel::Warning, "KXUtils", "%s: %s %s", "DressUp", "no placeholder", placeholder);
        return nullptr;
    }
    if (!KXUtils::fileExists(file)) {
        eng::log(eng::LogLevel::Warning, "KXUtils", "%s: %s %s", "DressUp", "missing picture", file.c_str());
        return nullptr;
    }
    KXSprite* s = KXSprite::create(file);
    if (!s) return nullptr;
    s->setAutoRegisterTouchDelegate(false, false);
    // Everything on her, hair and eyes included, sits at its placeholder moved down by the same offset,
    // so the layout places her the same way here and on the show's stage.
    s->setPosition(slot->getPosition() +
                   eng::Vec2{static_cast<float>(dn::kWornOffsetX), static_cast<float>(dn::kWornOffsetY)});
    m_model->addChild(s, slot->getZOrder() + zOffset);
    return s;
}

void DressUp::removeWorn(int category) {
    if (category < 0 || category >= CATEGORIES || !m_worn[category]) return;
    if (category == dn::kTiara) m_tiaraGlitter = nullptr; // the glitter sits on the model beside it
    m_worn[category]->removeFromParent();
    m_worn[category] = nullptr;
}

void DressUp::wearCategory(int category, int value) {
    if (category == dn::kTiara && m_tiaraGlitter) {
        m_tiaraGlitter->removeFromParent();
        m_tiaraGlitter = nullptr;
    }
    removeWorn(category);
    if (value <= 0) return;
    const dn::CategoryInfo& info = dn::category(category);
    KXSprite* s = placeOnPlaceholder(dn::wornPicture(category, value), info.placeholder);
    m_worn[category] = s;
    if (!s) return;
    eng::Node* slot = m_model->getSubNodeByKey(info.placeholder);
    if (category == dn::kNecklace || category == dn::kEarring || category == dn::kTiara) {
        s->setScaleX(slot->getScaleX());
        s->setScaleY(slot->getScaleY());
    }
    if (category == dn::kNecklace) s->setRotation(slot->getRotation());
    if (category == dn::kStockings) s->setPositionX(s->getPositionX() + 0.05f);
    if (category == dn::kTiara && !KXUtils::isLowPerformanceDevice()) {
        // The glitter belongs to the tiaras that have one.
        const std::string glitter = dn::tiaraGlitterPicture(value);
        if (KXUtils::fileExists(glitter))
            if ((m_tiaraGlitter = KXSprite::create(glitter))) {
                m_tiaraGlitter->setAutoRegisterTouchDelegate(false, false);
                m_tiaraGlitter->setPosition(s->getPosition());
                m_tiaraGlitter->setScaleX(s->getScaleX());
                m_tiaraGlitter->setScaleY(s->getScaleY());
                m_tiaraGlitter->runAction(eng::RepeatForever::create(
                    eng::Sequence::create({eng::FadeOut::create(0.2f), eng::FadeIn::create(0.2f)})));
                m_model->addChild(m_tiaraGlitter, s->getZOrder());
            }
    }
}

void DressUp::wearLook() {
    const int heroine = std::clamp(g_flagModel, 1, 4);
    if (g_flagDressType == 0) g_flagDressType = dressup::defaultDressType(heroine);
    // A missing number wears the heroine's own piece without choosing it for her.
    if (g_flagDressType == 2) {
        wearCategory(dn::kDress, g_flagDress > 0 ? g_flagDress : dressup::defaultDress(heroine));
        removeWorn(dn::kTop);
        removeWorn(dn::kTrousers);
    } else {
        removeWorn(dn::kDress);
        wearCategory(dn::kTop, g_flagWaist > 0 ? g_flagWaist : dressup::defaultTop(heroine));
        wearCategory(dn::kTrousers, g_flagPants > 0 ? g_flagPants : dressup::defaultTrousers(heroine));
    }
    for (int c : {dn::kCoat, dn::kEarring, dn::kNecklace, dn::kTiara, dn::kBracelet, dn::kScarf, dn::kGlove,
                  dn::kProp, dn::kStockings})
        wearCategory(c, dressup::categoryValue(c));
    wearCategory(dn::kShoe, g_flagShoe > 0 ? g_flagShoe : dressup::DEFAULT_SHOE);
}

void DressUp::initModel() {
    if (!(m_model = KXLayerJson::create(dn::kModelLayout))) {
        eng::log(eng::LogLevel::Warning, "KXUtils", "%s: %s", "DressUp::initModel", "no model layout");
        m_model = KXLayerJson::create();
    }
    m_model->setAutoRegisterTouchDelegate(false, false);
    for (eng::Node* child : m_model->getChildren())
        child->setVisible(false);
    m_model->setPosition(0, 0);
    if (m_tallScreen) m_model->setScale(0.9f);
    addChild(m_model, 0);

    const int heroine = std::clamp(g_flagModel, 1, 4);
    if ((m_heroine = placeOnPlaceholder(dn::modelPicture(heroine), dn::kModel)))
        m_heroine->setTag(TAG_HEROINE);
    wearLook();
    if (g_flagMask > 0)
        if ((m_drawing = placeOnPlaceholder(content::names::numbered(dn::kDrawingFolder, g_flagMask, ".png"),
                                            dn::kDrawing)))
            if (eng::Node* slot = m_model->getSubNodeByKey(dn::kDrawing)) {
                m_drawing->setScaleX(slot->getScaleX());
                m_drawing->setScaleY(slot->getScaleY());
            }
    if (g_flagBag > 0)
        m_bag = placeOnPlaceholder(content::names::numbered(dn::kBagFolder, g_flagBag, ".png"), dn::kBag);

    if (g_flagHair == 0) g_flagHair = content::names::makeUp::defaultHair(heroine);
    if ((m_hair =
             placeOnPlaceholder(content::names::numbered(dn::kHairFolder, g_flagHair, ".png"), dn::kHair)))
        if (eng::Node* slot = m_model->getSubNodeByKey(dn::kHair)) {
            m_hair->setScaleX(slot->getScaleX());
            m_hair->setScaleY(slot->getScaleY());
            m_hair->setRotation(slot->getRotation());
        }
    if (g_flagEye == 0) g_flagEye = content::names::makeUp::defaultEye(heroine);
    auto eyePart = [this](const std::string& file, const char* placeholder, bool scaleBoth) {
        KXSprite* s = placeOnPlaceholder(file, placeholder);
        if (!s) return s;
        if (eng::Texture2D* t = s->getTexture()) t->setAntiAliasTexParameters();
        if (eng::Node* slot = m_model->getSubNodeByKey(placeholder)) {
            s->setScaleX(slot->getScaleX());
            if (scaleBoth)
                s->setScaleY(slot->getScaleY());
            else
                s->setScaleY(slot->getScaleX());
        }
        return s;
    };
    m_eyes = eyePart(content::names::numbered(dn::kEyeFolder, g_flagEye, ".png"), dn::kEye, false);
    eyePart(dn::eyeLidPicture(heroine), dn::kEyeLid, true);
    eyePart(dn::eyeBasePicture(heroine), dn::kEyeBase, true);
    eyePart(dn::kEyeWhitePicture, dn::kEyeWhite, true);
    eyePart(dn::kLashDefaultPicture, dn::kLashDefault, true);

    if (m_taskMode) {
        // The task starts from the same plain outfit for everyone; the player's look is saved and comes back.
        for (KXSprite* s : m_worn)
            if (s) s->setVisible(false);
        if (m_tiaraGlitter) m_tiaraGlitter->setVisible(false);
        for (int c : {dn::kDress, dn::kShoe}) {
            removeWorn(c);
            m_worn[c] =
                placeOnPlaceholder(dn::wornPicture(c, c == dn::kDress ? dn::kTaskDress : dn::kTaskShoe),
                                   dn::category(c).placeholder);
        }
    }
}

void DressUp::initMakeUpLayers() {
    if (!m_model) return;
    eng::Array* array = g_makeUpArray;
    const int count = array ? static_cast<int>(std::min<std::size_t>(array->count(), 5)) : 0;
    for (int i = 0; i < count; ++i) {
        auto* texture = dynamic_cast<eng::RenderTexture*>(array->objectAtIndex(i));
        if (!texture) continue;
        eng::Image* image = texture->newImage(true);
        if (!image || !image->data()) {
            eng::log(eng::LogLevel::Warning, "KXUtils", "%s: %s %d", "DressUp", "unreadable make-up texture",
                     i);
            continue;
        }
        const std::string key = dn::makeUpTextureKey(i);
        eng::TextureCache& cache = eng::TextureCache::instance();
        cache.removeTextureForKey(key);
        eng::Texture2D* t = cache.addImage(image, key);
        if (!t) continue;
        t->setAntiAliasTexParameters();
        eng::Sprite* s = eng::Sprite::createWithTexture(t);
        if (!s) continue;
        s->setBlendFunc({eng::blend::ONE, eng::blend::ONE_MINUS_SRC_ALPHA});
        s->setScale(static_cast<float>(dn::kFaceScale));
        s->setPosition(static_cast<float>(dn::kFaceX), static_cast<float>(dn::kFaceY));
        eng::Node* slot = m_model->getSubNodeByKey(dn::kMakeUpLayers[i]);
        m_model->addChild(s, slot ? slot->getZOrder() : 10, TAG_FIRST_MAKEUP + i);
        m_makeUp[i] = s;
    }
    const int heroine = std::clamp(g_flagModel, 1, 4);
    if ((m_closedEye = placeOnPlaceholder(dn::closedEyePicture(heroine), dn::kClosedEye))) {
        if (eng::Node* slot = m_model->getSubNodeByKey(dn::kClosedEye)) {
            m_closedEye->setScaleX(slot->getScaleX());
            m_closedEye->setScaleY(slot->getScaleY());
        }
        eng::Node* lash = m_model->getSubNodeByKey(dn::kLashDefault);
        m_closedEye->setZOrder((lash ? lash->getZOrder() : m_closedEye->getZOrder()) + 1);
        m_closedEye->setTag(TAG_CLOSED_EYE);
        m_closedEye->setVisible(false);
    }
}

void DressUp::startBlinking() {
    const float every = 4.0f + static_cast<float>(KXUtils::randomInt(5));
    runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::DelayTime::create(every), eng::CallFunc::create([this] { blink(); })})));
}

void DressUp::blink() {
    const int times = KXUtils::randomInt(2) + 1;
    auto close = [this] {
        if (!m_model) return;
        if (eng::Node* lash = m_model->getChildByTag(TAG_FIRST_MAKEUP + 3)) lash->setVisible(false);
        if (eng::Node* closed = m_model->getChildByTag(TAG_CLOSED_EYE)) closed->setVisible(true);
    };
    auto open = [this] {
        if (!m_model) return;
        if (eng::Node* lash = m_model->getChildByTag(TAG_FIRST_MAKEUP + 3)) lash->setVisible(true);
        if (eng::Node* closed = m_model->getChildByTag(TAG_CLOSED_EYE)) closed->setVisible(false);
    };
    std::vector<eng::FiniteTimeAction*> steps;
    for (int i = 0; i < times; ++i) {
        steps.push_back(eng::CallFunc::create(close));
        steps.push_back(eng::DelayTime::create(0.2f));
        steps.push_back(eng::CallFunc::create(open));
        steps.push_back(eng::DelayTime::create(0.2f));
    }
    runAction(eng::Sequence::create(steps));
}

void DressUp::onEnterTransitionDidFinish() {
    KXLayer::onEnterTransitionDidFinish();
    if (dressScrollMenuIsFirstRun && m_categoryBar) {
        dressScrollMenuIsFirstRun = false;
        m_categoryBar->stopAllActions();
        m_categoryBar->runAction(eng::MoveTo::create(0.3f, {0, m_categoryBar->getPositionY()}));
    }
    eng::TextureCache::instance().removeUnusedTextures();
    Common::sound.play(kVoiceEnter);
    if (!m_taskMode) KXUtils::umengEvent("enterScene", {"DressUp"});
}

void DressUp::onExit() {
    KXUtils::stopAllEffect();
    if (m_taskMode) {
        for (int c = 0; c < CATEGORIES; ++c)
            removeWorn(c);
        m_savedLook.restore();
        m_taskMode = false;
    }
    g_flagDutyGlametteBool = false;
    KXLayer::onExit();
}

KXSprite* DressUp::getWorn(int category) const {
    return category >= 0 && category < CATEGORIES ? m_worn[category] : nullptr;
}

eng::Sprite* DressUp::getMakeUpSprite(int index) const {
    return index >= 0 && index < 5 ? m_makeUp[index] : nullptr;
}

KXSprite* DressUp::getTaskButton(int which) const {
    return which >= 1 && which <= 3 ? m_taskButtons[which - 1] : nullptr;
}

bool DressUp::areBarsShown() const {
    return m_showToggle && KXUtils::endWith(m_showToggle->getSpriteFileName(), dn::kToggleHide);
}

// ---------------------------------------------------------------- [picks]

void DressUp::onCategoryClick(eng::Node* node, void*) {
    if (!node) return;
    if (m_popupMenu) m_popupMenu->closeMenu(true, false);
    const int index = node->getTag();
    if (index != m_openCategory || !m_sideList) {
        if (index == CATEGORIES && !m_taskMode) {
            g_flagShow = 1;
            leaveTo(SCENE_SHOW);
            return;
        }
        openCategory(index);
    } else {
        closeCategory();
    }
    Common::sound.play("general:choose_01");
    eng::TextureCache::instance().removeUnusedTextures();
}

void DressUp::openCategory(int category) {
    if (category < 0 || category >= CATEGORIES || !m_sideLayer) return;
    if (m_sideList) {
        m_sideList->removeFromParent();
        m_sideList = nullptr;
    }
    m_sideLayer->setVisible(true);
    m_openCategory = category;
    const dn::CategoryInfo& info = dn::category(category);
    const eng::Size win = winSize();
    const eng::Size bar = m_sideBar ? m_sideBar->getContentSize() : eng::Size{118, 700};
    const float right = m_sideBar ? m_sideBar->getPositionX() : win.width;
    // The list's window over the side bar, in the side layer's space.
    const eng::Rect view{right - bar.width, win.height / 2 - bar.height / 2 + 80, bar.width,
                         bar.height - 160};
    std::vector<std::string> files;
    for (int n = 1; n <= info.count; ++n)
        files.push_back(dn::thumbPicture(category, n));
    bool& first = dressSideScrollIsFirstRun[category];
    eng::Array* items = KXScrollItem::itemsSpriteWithFileVector(
        files, !first, view.getMidX(), 0, 1, view.size.width, static_cast<float>(info.spacing));
    m_sideList = KXVScrollLayer::create();
    m_sideList->initWithItems(items, view, nullptr, !first, this, &DressUp::onItemClick, 180,
                              eng::Color3B{255, 255, 255}, true, true, true, 0, false);
    m_sideList->setPageMode(false);
    if (first) {
        first = false;
        const float range = m_sideList->getMaxPosition() - m_sideList->getMinPosition();
        if (range > 50) {
            const float top = m_sideList->getMinPosition();
            m_sideList->setPositionY(m_sideList->getMaxPosition());
            m_sideList->runAction(
                eng::MoveTo::create(std::min(1.0f, range / 2000.0f), {m_sideList->getPositionX(), top}));
        }
    }
    m_sideLayer->addChild(m_sideList, 1);
}

void DressUp::closeCategory() {
    if (m_sideLayer) m_sideLayer->setVisible(false);
    if (m_categoryBar) m_categoryBar->setSelectedItem(-1);
    if (m_sideList) {
        m_sideList->removeFromParent();
        m_sideList = nullptr;
    }
    m_openCategory = -1;
}

void DressUp::celebrate(KXSprite* at) {
    if (!m_model) return;
    if (!m_particles) {
        if ((m_particles = eng::ParticleSystem::create(dn::kParticles)))
            m_model->addChild(m_particles, kParticlesZ);
    } else {
        m_particles->resetSystem();
    }
    if (m_particles && at) m_particles->setPosition(at->getPosition());
}

void DressUp::countChange(int tag) {
    if (tag == 0) return;
    if (++changeTimedress > 3) {
        if (KXUtils::canClick(3000)) Common::playRandomModelEffect(7);
        changeTimedress = 0;
    }
}

void DressUp::onItemClick(eng::Node* node, void*) {
    if (!node || m_openCategory < 0) return;
    const int tag = node->getTag();
    if (tag < 0 || tag >= dn::category(m_openCategory).count) return;
    Common::sound.play(dn::kSoundChoose);
    celebrate(nullptr);
    countChange(tag);
    choose(m_openCategory, tag + 1);
    if (m_particles && m_worn[m_openCategory])
        m_particles->setPosition(m_worn[m_openCategory]->getPosition());
}

void DressUp::choose(int category, int value) {
    switch (category) {
    case dn::kTop:
    case dn::kTrousers: {
        const int other = category == dn::kTop ? dn::kTrousers : dn::kTop;
        dressup::categoryValue(category) = value;
        g_flagDressType = 1;
        removeWorn(dn::kDress);
        if (!m_worn[other] || !m_worn[other]->isVisible()) {
            int& otherValue = dressup::categoryValue(other);
            otherValue = std::max(otherValue, 1);
            wearCategory(other, otherValue);
        }
        wearCategory(category, value);
        break;
    }
    case dn::kDress:
        ++changeTimedress;
        if (s_isFirstDress) {
            KXUtils::playEffect(kVoiceNiceDress);
            s_isFirstDress = false;
            changeTimedress = 1;
        }
        g_flagDress = value;
        g_flagDressType = 2;
        removeWorn(dn::kTop);
        removeWorn(dn::kTrousers);
        wearCategory(dn::kDress, value);
        break;
    default:
        dressup::categoryValue(category) = value;
        wearCategory(category, value);
        break;
    }
}

void DressUp::onShuffleClick(eng::Node*, void*) {
    if (m_popupMenu) m_popupMenu->closeMenu(true, false);
    Common::sound.play(dn::kSoundChoose);
    dressup::shuffleOutfit([](int n) { return KXUtils::randomInt(n); });
    celebrate(nullptr);
    countChange(1);
    for (int c = 0; c < CATEGORIES; ++c)
        removeWorn(c);
    wearLook();
    if (m_particles && m_worn[dn::kDress])
        m_particles->setPosition(m_worn[dn::kDress]->getPosition());
    else if (m_particles && m_worn[dn::kTop])
        m_particles->setPosition(m_worn[dn::kTop]->getPosition());
}

void DressUp::onShowToggle(eng::Node*, void*) {
    if (!m_showToggle || !m_bottomBar || !m_categoryBar || m_barsMoving) return;
    Common::sound.play("general:button_open");
    const float shift = m_bottomBar->getContentSize().height * m_scale - 30;
    m_showToggle->setEnabled(false);
    m_barsMoving = true;
    if (areBarsShown()) {
        m_categoryBar->setEnabled(false);
        for (eng::Node* n : {static_cast<eng::Node*>(m_categoryBar), static_cast<eng::Node*>(m_bottomBar)})
            n->runAction(eng::MoveBy::create(0.3f, {0, -shift}));
        runAction(eng::Sequence::create({eng::DelayTime::create(0.3f), eng::CallFunc::create([this] {
                                             m_showToggle->loadSpriteTexture(dn::kToggleShow, false);
                                             m_showToggle->setEnabled(true);
                                             m_barsMoving = false;
                                         })}));
    } else {
        for (eng::Node* n : {static_cast<eng::Node*>(m_categoryBar), static_cast<eng::Node*>(m_bottomBar)})
            n->runAction(eng::MoveBy::create(0.3f, {0, shift}));
        runAction(eng::Sequence::create({eng::DelayTime::create(0.4f), eng::CallFunc::create([this] {
                                             m_categoryBar->setEnabled(true);
                                             m_showToggle->loadSpriteTexture(dn::kToggleHide, false);
                                             m_showToggle->setEnabled(true);
                                             m_barsMoving = false;
                                         })}));
    }
}

// ---------------------------------------------------------------- [menu]

void DressUp::initPopMenu() {
    const eng::Size win = winSize();
    const eng::Vec2 o = visibleOrigin();
    QZStandardMenu m = QZStandardMenu::build(this, this, &DressUp::onMenuItem, &DressUp::onSnapshotButton);
    m_popupMenu = m.menu;
    m_snapshotLayer = m.snapshot;
    if (m_popupMenu) {
        if (KXSprite* reset = m_popupMenu->addSpriteMenuItem(kResetButton, o.x + 10, win.height - 10,
                                                             TAG_RESET, m_scale, "_", "selected", 0, -128))
            reset->setAnchorPoint({0, 1});
        const int column[] = {qztag::kMusic, TAG_RESET, qztag::kCamera, qztag::kRate};
        m_popupMenu->setVerticalItemTags(column, 4);
    }
    if (m_snapshotLayer) m_snapshotLayer->setZOrder(QZSnapshotLayer::Z_ORDER);

    // The die: one tap, a whole new outfit.
    if ((m_shuffleButton = KXSprite::create(dn::kShuffleButton))) {
        m_shuffleButton->setScale(m_scale);
        m_shuffleButton->setPosition(o.x + 60 * m_scale, 260 * m_scale + o.y);
        m_shuffleButton->setClickAble(true);
        m_shuffleButton->setSwallowsTouches(true);
        m_shuffleButton->setNewTouchPriority(-126);
        m_shuffleButton->setOnClick(this, &DressUp::onShuffleClick);
        addChild(m_shuffleButton, 45);
    }
}

void DressUp::onMenuItem(eng::Node* item) {
    if (!item) return;
    const int tag = item->getTag();
    // The menu opens, closes and switches the music itself; the back key reaches keyBackClicked.
    if (tag == qztag::kMain || tag == qztag::kMusic || tag == qztag::kBack) return;
    switch (tag) {
    case TAG_HOME:
        Common::sound.play("general:button_confirm");
        KXUtils::showMessageYesNo("Are you sure to start over? All changes will be lost.", TAG_HOME, this,
                                  &DressUp::onHostAnswer);
        break;
    case TAG_RESET:
        Common::sound.play("general:button_confirm");
        KXUtils::showMessageYesNo("Reset?|Are you sure to reset? All changes will be lost.", TAG_RESET, this,
                                  &DressUp::onHostAnswer);
        break;
    case TAG_CAMERA:
        Common::sound.play("general:camera");
        screenShot();
        break;
    case TAG_STREET:
        Common::sound.play("general:button_confirm");
        if (m_popupMenu) m_popupMenu->closeMenu(true, false);
        leaveTo(SCENE_STREET);
        break;
    default: {
        Common::sound.play(tag == qztag::kCrossPromotion ? "general:vantry_button"
                                                         : "general:button_confirm");
        QZStandardMenu m;
        m.menu = m_popupMenu;
        m.snapshot = m_snapshotLayer;
        m.handleSharedTag(tag, this);
        break;
    }
    }
}

void DressUp::onSnapshotButton(eng::Node* node, void*) {
    if (!node) return;
    const int tag = node->getTag();
    if (tag == qztag::kCloseSnapshot) {
        Common::sound.play("general:button_close");
        setFrameShown(true);
        return;
    }
    Common::sound.play("general:button_confirm");
    if (tag == qztag::kAlbum) {
        KXUtils::saveLastScreenShotToSystemAlbum(QZSnapshotLayer::ALBUM_NAME, true, true);
        return;
    }
    QZStandardMenu m;
    m.menu = m_popupMenu;
    m.snapshot = m_snapshotLayer;
    m.handleSharedTag(tag, this);
}

void DressUp::onHostAnswer(int tag, const char* answer) {
    onDialogCallBack(tag, answer);
}

void DressUp::onDialogCallBack(int tag, const char* answer) {
    if (tag == TAG_HOME && isYes(answer)) leaveTo(SCENE_TITLE);
    if (tag == TAG_RESET && isYes(answer)) reset();
}

bool DressUp::isShowingPhoto() const {
    return m_snapshotLayer && m_snapshotLayer->isVisible();
}

void DressUp::setFrameShown(bool shown) {
    if (m_popupMenu && !m_taskMode) {
        m_popupMenu->setVisible(shown);
        m_popupMenu->setEnabled(shown, true);
    }
    if (m_categoryBar) {
        m_categoryBar->setVisible(shown);
        m_categoryBar->setEnabled(shown);
    }
    if (m_bottomBar) m_bottomBar->setVisible(shown);
    if (m_shuffleButton) m_shuffleButton->setVisible(shown);
    for (KXSprite* b : m_taskButtons)
        if (b) b->setVisible(shown);
}

void DressUp::screenShot() {
    KXUtils::stopAllEffect();
    if (m_popupMenu) {
        m_popupMenu->closeMenu(true, true);
        m_popupMenu->setVisible(false);
        m_popupMenu->setEnabled(false, true);
    }
    closeCategory();
    setFrameShown(false);
    KXUtils::hideAds();
    const eng::Size win = winSize();
    const eng::Vec2 o = visibleOrigin();
    KXSprite* logo = KXSprite::create(dn::kLogo);
    if (logo) {
        logo->setAutoRegisterTouchDelegate(false, false);
        logo->setScale(m_scale);
        logo->setAnchorPoint({1, 0});
        logo->setPosition(win.width - o.x - 20, o.y + 20);
        addChild(logo, 1000);
    }
    const bool shown = m_snapshotLayer && m_snapshotLayer->snapShow(this, true, false);
    if (logo) logo->removeFromParent();
    if (!shown) setFrameShown(true);
}

void DressUp::reset() {
    if (m_popupMenu) m_popupMenu->closeMenu(true, false);
    closeCategory();
    for (int* v :
         {&g_flagDress, &g_flagPants, &g_flagWaist, &g_flagSunglasses, &g_flagEarring, &g_flagNecklace,
          &g_flagTiara, &g_flagStockings, &g_flagProp, &g_flagBracelet, &g_flagDressType, &g_flagCoat,
          &g_flagShoe, &g_flagGlove, &g_flagTippet, &g_flagMask, &g_flagBag})
        *v = 0;
    if (m_model) m_model->removeFromParent();
    m_model = nullptr;
    initVariables();
    initModel();
    initMakeUpLayers();
}

void DressUp::leaveTo(int id) {
    if (m_requestedScene != 0) return;
    m_requestedScene = id;
    Middle::goTo(id);
}

void DressUp::keyBackClicked() {
    Common::sound.play("general:button_close");
    if (PBase::isDutyBackDialogOpened()) {
        PBase::closeDutyBackDialog();
        return;
    }
    if (PBase::isDutyFinishDialogOpened()) {
        // Closed, not confirmed: the child stays with her outfit.
        if (PBase::s_dutyFinishButtonDialog) PBase::s_dutyFinishButtonDialog->close(true);
        PBase::s_dutyFinishButtonDialog = nullptr;
        return;
    }
    if (PBase::isDutyFinishFailDialogOpened()) {
        PBase::closeDutyFinishFailDialog();
        return;
    }
    if (m_taskDialog) {
        closeTaskDialog();
        return;
    }
    if (isShowingPhoto()) {
        m_snapshotLayer->hide(false);
        setFrameShown(true);
        return;
    }
    if (m_taskMode) {
        PBase::showTaskBackButtonDialog(this, 1000, DAILY_TASK);
        return;
    }
    leaveTo(SCENE_STREET);
    Common::playBgMusic(2);
}

// ---------------------------------------------------------------- [task]

void DressUp::initTaskControls() {
    if (m_popupMenu) {
        m_popupMenu->setVisible(false);
        m_popupMenu->setEnabled(false, true);
    }
    const eng::Size win = winSize();
    const eng::Vec2 o = visibleOrigin();
    struct Button {
        const char* file;
        int tag;
        eng::Vec2 anchor;
        int priority;
        int z;
    };
    const Button buttons[] = {{kTaskBackButton, kTaskBack, {0, 0.5f}, -2000, 200},
                              {kTaskFinishButton, kTaskFinish, {0.5f, 0.5f}, -2000, 200},
                              {kTaskExplainButton, kTaskExplain, {0.5f, 0.5f}, -127, 1000}};
    for (const Button& b : buttons) {
        KXSprite* s = KXSprite::create(b.file);
        if (!s) continue;
        s->setScale(m_scale);
        s->setAnchorPoint(b.anchor);
        s->setClickAble(true);
        s->setNewTouchPriority(b.priority);
        s->setSwallowsTouches(true);
        s->setOnClick(this, &DressUp::onTaskButton);
        const float h = s->getContentSize().height * m_scale;
        if (b.tag == kTaskBack)
            s->setPosition(o.x + 10, win.height - h / 2 - 30);
        else if (b.tag == kTaskFinish)
            s->setPosition(win.width - o.x - 90, win.height - o.y - 70);
        else
            s->setPosition(o.x + 50, o.y + 280);
        addChild(s, b.z, kTaskButtonTagBase + b.tag);
        m_taskButtons[b.tag - 1] = s;
    }
}

void DressUp::onTaskButton(eng::Node* node, void*) {
    if (!node || m_taskDialog) return;
    switch (node->getTag() - kTaskButtonTagBase) {
    case kTaskBack:
        Common::sound.play("general:button_open");
        PBase::showTaskBackButtonDialog(this, 1000, DAILY_TASK);
        break;
    case kTaskFinish:
        finishTask();
        break;
    case kTaskExplain: {
        Common::sound.play("general:button_confirm");
        KXUtils::playEffect("button");
        KXLayerJson* layout = KXLayerJson::create(content::names::task::explain::kLayout);
        if (!layout) return;
        layout->ignoreAnchorPointForPosition(false); // layers place their corner by default
        layout->setAnchorPoint({0.5f, 0.5f});
        layout->setScale(m_scale);
        layout->setSubNodeOnClick<DressUp>("close", this, &DressUp::onTaskDialogClose, 1, -128, true);
        if (eng::Node* ok = layout->getSubNodeByKey("ok")) ok->setVisible(false);
        const int kind = DailyTaskRecord::kind(DAILY_TASK);
        const std::string variant = KXUtils::stringAddInt("task_001_", kind, 3);
        if (eng::Node* v = layout->getSubNodeByKey(variant.c_str())) v->setVisible(true);
        m_taskDialog = QZModalDialog::create(layout);
        if (!m_taskDialog) return;
        const eng::Size win = winSize();
        layout->setPosition(win.width / 2, win.height / 2);
        addChild(m_taskDialog, kTaskDialogZ);
        m_taskDialog->show(2);
        if (kind >= 1 && kind <= 3) KXUtils::playEffect(kTaskVoices[kind - 1]);
        break;
    }
    default:
        break;
    }
}

std::vector<std::string> DressUp::taskWornPictures() const {
    std::vector<std::string> worn;
    for (int c : {dn::kTop, dn::kTrousers, dn::kCoat, dn::kDress, dn::kShoe, dn::kTiara})
        if (KXSprite* s = m_worn[c]; s && s->isVisible()) worn.push_back(s->getSpriteFileName());
    return worn;
}

void DressUp::finishTask() {
    Common::sound.play("general:finish");
    int kind = DailyTaskRecord::kind(DAILY_TASK);
    if (kind <= 0) kind = 1;
    if (!dressup::taskFulfilled(kind, taskWornPictures())) {
        PBase::showTaskFinishFailDialog(this, kTaskDialogZ, DAILY_TASK);
        return;
    }
    PBase::taskProject(this, DAILY_TASK, kind);
    PBase::showTaskComplete(this, kTaskDialogZ);
}

void DressUp::onTaskDialogClose(eng::Node*, void*) {
    KXUtils::playEffect("button");
    closeTaskDialog();
}

void DressUp::closeTaskDialog() {
    if (!m_taskDialog) return;
    KXUtils::stopAllEffect();
    m_taskDialog->close(true);
    m_taskDialog = nullptr;
}
