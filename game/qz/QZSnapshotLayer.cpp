#include "qz/QZSnapshotLayer.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Sprite.h"
#include "kx/utils/KXUtils.h"
#include "qz/QZForParent.h"
#include "qz/QZToolbar.h"

#include <algorithm>

namespace {
constexpr intptr_t kWasVisible = 1, kWasHidden = 2;
constexpr int kGateZ = 20000;
} // namespace

QZSnapshotLayer* QZSnapshotLayer::create() {
    auto* l = new QZSnapshotLayer;
    return eng::finishCreate(l, l->init());
}

bool QZSnapshotLayer::init() {
    if (!KXLayer::init()) return false;
    eng::Director& d = eng::Director::instance();
    const eng::Size win = d.getWinSize();
    const eng::Size visible = d.getVisibleSize();
    m_frame = eng::Sprite::create("snapshotBg.png");
    m_photo = eng::Sprite::create();
    if (!m_frame || !m_photo) return false;
    addChild(m_frame, 0);
    addChild(m_photo, 1);
    const eng::Size fs = m_frame->getContentSize();
    m_scaleToWidth = fs.width > 0 ? visible.width / fs.width : 1;
    m_scaleToHeight = fs.height > 0 ? visible.height / fs.height : 1;
    setClickAble(true);
    noClickMoveEffect();
    setSwallowsTouches(true);
    setTouchPriority(TOUCH_PRIORITY);
    setCustomizeTouchRect(eng::Rect(0, 0, win.width, win.height), false);
    setVisible(false);
    setEnabled(false, true);
    return true;
}

KXSprite* QZSnapshotLayer::addButton(const std::string& file, int tag, float scale, float x, float y,
                                     const std::string& selectedSuffix, const std::string& selectedExtra,
                                     int priority) {
    KXSprite* b = KXSprite::create(file);
    if (!b) return nullptr;
    b->setTag(tag);
    b->setScale(scale);
    if (!selectedSuffix.empty()) b->setSelectedSpriteSuffix(selectedSuffix, selectedExtra);
    if (!selectedSuffix.empty() && !selectedExtra.empty()) {
        b->setClickEffect(false);
        b->setColorEffect(false);
        b->setOpacityEffect(false);
    }
    b->setTouchPriority(priority);
    b->setSwallowsTouches(true);
    b->setOnClick<QZSnapshotLayer>(this, &QZSnapshotLayer::onButtonClick);
    b->setEnabled(false);
    if (x != 0 || y != 0) b->setPosition(x, y);
    addChild(b, 5, tag);
    if (tag == qztag::kCloseSnapshot)
        m_closeButton = b;
    else
        m_buttons.push_back(b);
    if (m_rememberedVisibility)
        b->setUserData2(reinterpret_cast<void*>(b->isVisible() ? kWasVisible : kWasHidden));
    return b;
}

void QZSnapshotLayer::onEnter() {
    KXLayer::onEnter();
    if (m_rememberedVisibility) return;
    m_rememberedVisibility = true;
    forEachControl([](KXSprite* b) {
        b->setUserData2(reinterpret_cast<void*>(b->isVisible() ? kWasVisible : kWasHidden));
    });
}

void QZSnapshotLayer::forEachControl(const std::function<void(KXSprite*)>& fn) {
    if (m_closeButton) fn(m_closeButton);
    for (KXSprite* b : m_buttons)
        fn(b);
}

bool QZSnapshotLayer::snapShow(eng::Node* node, bool flash, bool toScreenPixels) {
    return snapShow(node, eng::Rect(), flash, toScreenPixels);
}

bool QZSnapshotLayer::snapShow(eng::Node* node, const eng::Rect& rect, bool flash, bool toScreenPixels) {
    if (!node) return false;
    return show(KXUtils::captureScreen(node, rect, toScreenPixels), flash);
}

bool QZSnapshotLayer::snapShow(const std::string& file, bool flash) {
    return show(KXUtils::captureScreenFromFile(file), flash);
}

bool QZSnapshotLayer::show(eng::Texture2D* texture, bool flash) {
    // No picture, no photo: the scale and positions below would divide by its size.
    if (!texture || texture->pixelsWide() <= 0 || texture->pixelsHigh() <= 0) {
        ENG_LOG_DEBUG("KXUtils", "%s: %s", "QZSnapshotLayer::show", "no picture to show");
        return false;
    }
    eng::Director& d = eng::Director::instance();
    const eng::Size win = d.getWinSize();
    const eng::Size visible = d.getVisibleSize();
    const float tw = static_cast<float>(texture->pixelsWide()),
                th = static_cast<float>(texture->pixelsHigh());
    const eng::Size fs = m_frame->getContentSize();
    if (fs.width <= 0 || fs.height <= 0) return false;
    setScale(1);

    m_photo->setTexture(texture);
    m_photo->setTextureRect(eng::Rect(0, 0, tw, th));
    const bool portrait = win.height > win.width;
    float fx, fy;
    if (portrait) {
        fx = m_scaleToWidth;
        fy = (fs.width * m_scaleToWidth * th / tw - 15) / fs.height;
    } else {
        fx = (fs.height * m_scaleToHeight * tw / th - 20) / fs.width;
        fy = m_scaleToHeight;
    }
    m_frame->setScale(fx, fy);
    m_frame->setPosition(win.width / 2, win.height / 2);
    const eng::Rect r = m_frame->boundingBox();

    if (m_closeButton) {
        if (portrait) {
            m_closeButton->setAnchorPoint({1, 1});
            m_closeButton->setPosition(r.getMaxX() - 5, r.getMaxY());
        } else {
            m_closeButton->setAnchorPoint({0.5f, 0.5f});
            m_closeButton->setPosition(r.getMaxX() - fx * 66, r.getMaxY() - fy * 42);
        }
    }

    const float ps = portrait ? visible.width / tw * 0.8f : visible.height / th * 0.775f;
    m_photo->setScale(ps);
    m_photo->setAnchorPoint({0.5f, 1});
    const float pw = tw * ps, ph = th * ps;
    if (portrait)
        m_photo->setPosition(win.width / 2, r.getMaxY() - (r.size.width - fx * 16 - pw) / 2);
    else
        m_photo->setPosition(win.width / 2, r.getMaxY() - (r.size.height - ph) * 0.4f);
    const eng::Rect p = m_photo->boundingBox();

    const float rowY = p.getMinY() - (p.getMinY() - (r.getMinY() + fy * 34)) / 2;
    if (m_buttons.size() == 1) {
        KXSprite* b = m_buttons.front();
        b->setPosition(p.getMaxX() - b->boundingBox().size.width / 2 - 20, rowY);
    } else if (!m_buttons.empty()) {
        float widths = 0;
        for (KXSprite* b : m_buttons)
            widths += b->boundingBox().size.width;
        const float gap = (p.size.width - widths) / static_cast<float>(m_buttons.size() + 1);
        float x = r.getMinX() + (r.size.width - p.size.width) / 2;
        for (KXSprite* b : m_buttons) {
            const float w = b->boundingBox().size.width;
            x += gap + w / 2;
            b->setAnchorPoint({0.5f, 0.5f});
            b->setPosition(x, rowY);
            x += w / 2;
        }
    }

    if (r.size.width > visible.width)
        setScale(visible.width / r.size.width);
    else if (r.size.height > visible.height)
        setScale(visible.height / r.size.height);

    setVisible(true);
    if (flash)
        playCameraEffect();
    else
        setControlVisibleEnabled(true);
    return true;
}

void QZSnapshotLayer::playCameraEffect() {
    const eng::Size win = eng::Director::instance().getWinSize();
    if (!m_flash) {
        m_flash = eng::Sprite::create("snapshotEffect.png");
        if (!m_flash) {
            setControlVisibleEnabled(true);
            return;
        }
        m_flash->setPosition(win.width / 2, win.height / 2 - getPositionY());
        m_flash->setScale(5);
        addChild(m_flash, 10010);
    }
    setControlVisibleEnabled(false);
    m_frame->setVisible(true);
    m_photo->setVisible(true);
    m_flash->stopAllActions();
    m_flash->setVisible(true);
    m_flash->setOpacity(255);
    m_flash->runAction(
        eng::Sequence::create({eng::FadeOut::create(0.25f), eng::Hide::create(), eng::DelayTime::create(0.3f),
                               eng::CallFunc::create([this] { setControlVisibleEnabled(true); })}));
}

void QZSnapshotLayer::setControlVisibleEnabled(bool on) {
    setEnabled(on, true);
    forEachControl([on](KXSprite* b) {
        b->setEnabled(on);
        const bool wasHidden = reinterpret_cast<intptr_t>(b->getUserData2()) == kWasHidden;
        b->setVisible(on && !wasHidden);
    });
    m_frame->setVisible(on);
    m_photo->setVisible(on);
}

void QZSnapshotLayer::onButtonClick(eng::Node* node, void* data) {
    if (!node) return;
    if (node == m_closeButton) hide(false);
    if (m_handler) m_handler(node, data);
}

void QZSnapshotLayer::hide(bool notify) {
    setVisible(false);
    setControlVisibleEnabled(false);
    if (notify && m_closeButton && m_handler) m_handler(m_closeButton, nullptr);
}

bool QZSnapshotLayer::handleSharedButton(int tag, eng::Node* gateParent) {
    switch (tag) {
    case qztag::kAlbum:
        KXUtils::saveLastScreenShotToSystemAlbum(ALBUM_NAME, true, true);
        return true;
    case qztag::kEmail:
    case qztag::kShare:
        // A picture of the player leaving the game is a grown-up's decision.
        QZForParent::show<QZSnapshotLayer>(gateParent ? gateParent : this, kGateZ, this,
                                           &QZSnapshotLayer::onGatePassed, tag, "");
        return true;
    default:
        return false;
    }
}

void QZSnapshotLayer::onGatePassed(int tag, const char*) {
    sendSharedPicture(tag);
}

bool QZSnapshotLayer::sendSharedPicture(int tag) {
    const std::string path = KXUtils::saveLastScreenShot(true, true);
    if (path.empty()) {
        ENG_LOG_DEBUG("KXUtils", "%s: %s", "QZSnapshotLayer",
                      "the picture could not be written; nothing sent");
        return false;
    }
    if (tag == qztag::kEmail)
        KXUtils::sendEMail("", "My Frostella picture", "", path.c_str());
    else if (tag == qztag::kShare)
        KXUtils::facebookUploadPhoto(path.c_str(), "My Frostella picture", "Frostella");
    else
        return false;
    return true;
}
