#include "kx/widgets/KXTrackBar.h"

#include "kx/KXSprite.h"

KXTrackBar* KXTrackBar::create() {
    auto* t = new KXTrackBar;
    return eng::finishCreate(t, t->init());
}

bool KXTrackBar::init() {
    if (!KXLayer::init()) return false;
    ignoreAnchorPointForPosition(false);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize({});
    return true;
}

void KXTrackBar::setSpriteFile(const std::string& normal, const std::string& selected, float scale,
                               float spacing) {
    m_normalFile = normal;
    m_selectedFile = selected;
    m_scale = scale;
    m_spacing = spacing;
    recreateSprites();
}

void KXTrackBar::setCount(int n) {
    if (n <= 0) return;
    m_count = n;
    recreateSprites();
    setSelectIndex(1);
}

void KXTrackBar::recreateSprites() {
    removeAllChildrenWithCleanup(true);
    m_selectedSprite = nullptr;
    // The old selection may name a dot that no longer exists.
    m_selectedIndex = -1;
    if (m_count < 1 || m_normalFile.empty()) return;
    m_selectedSprite = KXSprite::create(m_selectedFile);
    if (!m_selectedSprite) return;
    m_selectedSprite->setAnchorPoint({0, 0});
    m_selectedSprite->setScale(m_scale);
    m_selectedSprite->setVisible(false);
    addChild(m_selectedSprite, 1, -1);
    const eng::Size dot = m_selectedSprite->boundingBox().size;
    setContentSize({dot.width * m_count + (m_count - 1) * m_spacing, dot.height});
    for (int i = 0; i < m_count; ++i) {
        KXSprite* s = KXSprite::create(m_normalFile);
        if (!s) continue;
        s->setAnchorPoint({0, 0});
        s->setScale(m_scale);
        s->setPosition(i * (dot.width + m_spacing), 0);
        addChild(s, 0, i);
    }
}

void KXTrackBar::setSelectIndex(int index) {
    if (index < 0 || index >= m_count || !m_selectedSprite) return;
    if (m_selectedIndex >= 0 && m_selectedIndex < m_count)
        if (eng::Node* previous = getChildByTag(m_selectedIndex)) previous->setVisible(true);
    eng::Node* dot = getChildByTag(index);
    if (!dot) return;
    m_selectedSprite->setPosition(dot->getPosition());
    m_selectedSprite->setVisible(true);
    dot->setVisible(false);
    m_selectedIndex = index;
}

KXTrackBar* KXTrackBar::clone(bool all, bool) {
    KXTrackBar* copy = create();
    if (!copy) return nullptr;
    KXBase::copyProperties(this, copy, all);
    copy->m_count = m_count;
    copy->setSpriteFile(m_normalFile, m_selectedFile, m_scale, m_spacing);
    copy->setSelectIndex(m_selectedIndex);
    return copy;
}
