#include "kx/KXSprite.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {
void logMissing(const char* function, const std::string& name) {
    eng::log(eng::LogLevel::Debug, "KXUtils", "%s: %s", function, ("cannot load " + name).c_str());
}
} // namespace

// ---- Creation -------------------------------------------------------------------------------------------

KXSprite* KXSprite::create() {
    auto* s = new KXSprite;
    return eng::finishCreate(s, s->init());
}

KXSprite* KXSprite::create(const std::string& file) {
    auto* s = new KXSprite;
    return eng::finishCreate(s, s->initWithFile(file));
}

KXSprite* KXSprite::createWithSpriteFrame(eng::SpriteFrame* frame) {
    auto* s = new KXSprite;
    return eng::finishCreate(s, s->initWithSpriteFrame(frame));
}

KXSprite* KXSprite::createWithSpriteFrameName(const std::string& name) {
    auto* s = new KXSprite;
    return eng::finishCreate(s, s->initWithSpriteFrameName(name));
}

KXSprite* KXSprite::createWithSpriteFrame() {
    auto* s = new KXSprite;
    bool ok = s->init();
    s->m_fromSpriteFrame = true;
    return eng::finishCreate(s, ok);
}

KXSprite* KXSprite::spriteWithoutLoad(const std::string& file) {
    auto* s = new KXSprite;
    bool ok = s->init();
    s->m_spriteFileName = file;
    s->showPlaceholder();
    return eng::finishCreate(s, ok);
}

bool KXSprite::initWithFile(const std::string& file) {
    m_spriteFileName = file;
    m_loaded = true;
    if (!eng::Sprite::initWithFile(file)) {
        logMissing("initWithFile", file);
        if (!eng::Sprite::initWithFile(PLACEHOLDER_FILE) && !eng::Sprite::init()) return false;
    }
    resetSelectedFramePos();
    return true;
}

bool KXSprite::initWithFile(const std::string& file, const eng::Rect& rect) {
    m_spriteFileName = file;
    m_loaded = true;
    if (!eng::Sprite::initWithFile(file, rect)) {
        logMissing("initWithFile", file);
        if (!eng::Sprite::initWithFile(PLACEHOLDER_FILE) && !eng::Sprite::init()) return false;
    }
    resetSelectedFramePos();
    return true;
}

bool KXSprite::initWithSpriteFrameName(const std::string& name) {
    m_spriteFileName = name;
    m_fromSpriteFrame = true;
    m_loaded = true;
    if (eng::Sprite::initWithSpriteFrameName(name)) return true;
    logMissing("initWithSpriteFrameName", name);
    return eng::Sprite::initWithFile(PLACEHOLDER_FILE) || eng::Sprite::init();
}

bool KXSprite::initWithSpriteFrame(eng::SpriteFrame* frame) {
    m_loaded = true;
    m_fromSpriteFrame = true;
    return eng::Sprite::initWithSpriteFrame(frame);
}

// ---- Texture loading ------------------------------------------------------------------------------------

void KXSprite::applyColorAndOpacity() {
    eng::Sprite::setOpacity(m_opacity2);
    eng::Sprite::setColor(m_color2);
}

void KXSprite::applyTexture(eng::Texture2D* texture) {
    const eng::Vec2 anchor = getAnchorPoint();
    eng::Sprite::initWithTexture(texture);
    setAnchorPoint(anchor);
    applyColorAndOpacity();
    resetSelectedFramePos();
}

void KXSprite::showPlaceholder() {
    const eng::Vec2 anchor = getAnchorPoint();
    if (!eng::Sprite::initWithFile(PLACEHOLDER_FILE)) eng::Sprite::init();
    setAnchorPoint(anchor);
    m_loaded = false;
}

void KXSprite::loadSpriteTexture(bool async) {
    if (m_loaded) return;
    m_loaded = true;
    if (m_fromSpriteFrame) {
        const eng::Vec2 anchor = getAnchorPoint();
        if (!eng::Sprite::initWithSpriteFrameName(m_spriteFileName))
            logMissing("loadSpriteTexture", m_spriteFileName);
        setAnchorPoint(anchor);
        applyColorAndOpacity();
        return;
    }
    const std::string file = m_spriteFileName;
    // A late answer must not land on a sprite that was unloaded or pointed at another file meanwhile;
    // the cache retains the sprite until the answer is delivered.
    auto done = [this, file](eng::Texture2D* texture) {
        if (!m_loaded || file != m_spriteFileName) return;
        if (!texture) {
            logMissing("loadSpriteTexture", file);
            return;
        }
        applyTexture(texture);
    };
    if (async)
        eng::TextureCache::instance().addImageAsync(file, done, this);
    else
        done(eng::TextureCache::instance().addImage(file));
}

void KXSprite::loadSpriteTexture(const std::string& file, bool async) {
    m_spriteFileName = file;
    m_loaded = false;
    loadSpriteTexture(async);
}

void KXSprite::unloadSpriteTexture() {
    if (m_loaded) showPlaceholder();
}

void KXSprite::loadLazySpriteTexture() {
    showPlaceholder();
}

// ---- Suffix swapping ------------------------------------------------------------------------------------

std::string KXSprite::fileNameRemoveSuffix(const std::string& name, const std::string& suffix) {
    if (suffix.empty()) return name;
    const std::size_t at = name.find_last_of(suffix);
    const std::size_t dot = name.rfind('.');
    const std::size_t slash = name.rfind('/');
    if (at == std::string::npos || dot == std::string::npos || at > dot) return name;
    if (slash != std::string::npos && slash > at) return name;
    return name.substr(0, at) + name.substr(dot);
}

std::string KXSprite::fileNameAddSuffix(const std::string& name, const std::string& suffix,
                                        const std::string& extra) {
    std::string base = fileNameRemoveSuffix(name, suffix);
    const std::size_t dot = base.rfind('.');
    const std::size_t slash = base.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && slash > dot)) return base + suffix + extra;
    return base.substr(0, dot) + suffix + extra + base.substr(dot);
}

void KXSprite::loadSpriteTextureAddSuffix(const std::string& suffix, const std::string& extra, bool async) {
    if (!suffix.empty() && suffix[0] == '|') {
        // Without a normal file the explicit picture could never be taken off again.
        if (m_normalFileName.empty()) m_normalFileName = m_spriteFileName;
        if (!extra.empty() && extra != m_spriteFileName) loadSpriteTexture(extra, async);
        return;
    }
    if (m_spriteFileName.empty()) return;
    std::string name = fileNameAddSuffix(m_spriteFileName, suffix, extra);
    if (name != m_spriteFileName) loadSpriteTexture(name, async);
}

void KXSprite::loadSpriteTextureRemoveSuffix(const std::string& suffix, bool async) {
    if (!suffix.empty() && suffix[0] == '|') {
        if (!m_normalFileName.empty() && m_normalFileName != m_spriteFileName)
            loadSpriteTexture(m_normalFileName, async);
        return;
    }
    if (m_spriteFileName.empty()) return;
    std::string name = fileNameRemoveSuffix(m_spriteFileName, suffix);
    if (name != m_spriteFileName) loadSpriteTexture(name, async);
}

// ---- Colour, opacity, fades -----------------------------------------------------------------------------

void KXSprite::setOpacity2(uint8_t opacity) {
    m_opacity2 = opacity;
    if (m_loaded) eng::Sprite::setOpacity(opacity);
}

void KXSprite::setColor2(const eng::Color3B& color) {
    m_color2 = color;
    if (m_loaded) eng::Sprite::setColor(color);
}

void KXSprite::runActionFadeTo(float duration, uint8_t opacity, float delay, bool stopOthers) {
    if (stopOthers) {
        stopAllActions();
        unscheduleAllSelectors();
    }
    runAction(eng::Sequence::create({eng::DelayTime::create(delay), eng::FadeTo::create(duration, opacity)}));
}

void KXSprite::runActionFadeOut(float duration, float delay, bool hideAtEnd, int, bool stopOthers) {
    if (!isVisible() || !m_loaded) return;
    if (stopOthers) {
        stopAllActions();
        unscheduleAllSelectors();
    }
    runAction(
        eng::Sequence::create({delay > 0 ? eng::DelayTime::create(delay) : nullptr,
                               eng::FadeOut::create(duration), hideAtEnd ? eng::Hide::create() : nullptr}));
}

void KXSprite::runActionFadeIn(float duration, float delay, bool force, int, bool stopOthers) {
    if (!m_loaded || (!isVisible() && !force)) return;
    if (stopOthers) {
        stopAllActions();
        unscheduleAllSelectors();
    }
    auto settle = eng::CallFunc::create([this] { eng::Sprite::setOpacity(m_opacity2); });
    if (delay > 0) {
        eng::Sprite::setOpacity(0);
        runAction(eng::Sequence::create(
            {eng::DelayTime::create(delay), eng::Show::create(), eng::FadeIn::create(duration), settle}));
    } else {
        runAction(eng::Sequence::create({eng::Show::create(), eng::FadeIn::create(duration), settle}));
    }
}

// ---- KXBase ---------------------------------------------------------------------------------------------

void KXSprite::setEnabled(bool enabled, bool recursive) {
    KXBase::setEnabled(enabled, recursive);
    if (m_disabledSpriteSuffix.empty()) return;
    if (enabled)
        loadSpriteTextureRemoveSuffix(m_disabledSpriteSuffix, false);
    else
        loadSpriteTextureAddSuffix(m_disabledSpriteSuffix, m_disabledFileName, false);
}

void KXSprite::addTouchDelegate() {
    registerTouchDelegates(this, this);
}

void KXSprite::removeTouchDelegate() {
    unregisterTouchDelegates(this, this);
}

void KXSprite::onEnter() {
    // Before the children enter, so at equal priority they (registered later) are asked first.
    doOnEnter();
    eng::Sprite::onEnter();
}

void KXSprite::onExit() {
    doOnExit();
    if (m_autoRegisterTouchDelegate && m_touchDelegateRegistered) removeTouchDelegate();
    eng::Sprite::onExit();
}

KXSprite* KXSprite::clone(bool all, bool) {
    KXSprite* copy = nullptr;
    if (m_spriteFileName.empty())
        copy = create();
    else if (m_fromSpriteFrame)
        copy = createWithSpriteFrameName(m_spriteFileName);
    else if (m_loaded)
        copy = create(m_spriteFileName);
    else
        copy = spriteWithoutLoad(m_spriteFileName);
    if (!copy) return nullptr;
    KXBase::copyProperties(this, copy, all);
    copy->m_opacity2 = m_opacity2;
    copy->eng::Sprite::setOpacity(getOpacity());
    copy->setColor2(getColor2());
    copy->setBlendFunc(getBlendFunc());
    return copy;
}

eng::Rect KXSprite::getContentRectNotTransform() {
    return {0, 0, getContentSize().width, getContentSize().height};
}

eng::Size KXSprite::getContentScaleSize() {
    return getContentSize() * getScale();
}

eng::Rect KXSprite::getContentRectInWorld() {
    return nodeToWorldTransform().apply(getContentRectNotTransform());
}
