#include "engine/ui/Menu.h"

#include "engine/input/Touch.h"

namespace eng {

Menu* Menu::create() {
    auto* menu = new Menu;
    return finishCreate(menu, menu->init());
}

Menu* Menu::createWithItems(const std::vector<MenuItem*>& items) {
    Menu* menu = create();
    if (!menu) return nullptr;
    int z = 0;
    for (MenuItem* item : items)
        if (item) menu->addChild(item, z++);
    return menu;
}

bool Menu::init() {
    if (!Layer::init()) return false;
    setPosition(0, 0);
    setAnchorPoint({0, 0});
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(DEFAULT_PRIORITY);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

void Menu::setEnabled(bool enabled) {
    m_enabled = enabled;
}

bool Menu::visibleInHierarchy() const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

MenuItem* Menu::itemForTouch(Touch* touch) const {
    const auto& children = getChildren();
    // Children are in drawing order; the last drawn is on top and wins.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        const Vec2 local = item->convertToNodeSpace(touch->getLocation());
        const Size& size = item->getContentSize();
        if (Rect(0, 0, size.width, size.height).containsPoint(local)) return item;
    }
    return nullptr;
}

void Menu::clearSelection() {
    if (m_selected) m_selected->unselected();
    m_selected.reset();
}

bool Menu::touchBegan(Touch* touch) {
    if (m_tracking || !m_enabled || !isRunning() || !visibleInHierarchy()) return false;
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    m_selected.reset(item);
    item->selected();
    m_tracking = true;
    return true;
}

void Menu::touchMoved(Touch* touch) {
    if (!m_tracking) return;
    MenuItem* item = itemForTouch(touch);
    if (item == m_selected.get()) return;
    clearSelection();
    if (item) {
        m_selected.reset(item);
        item->selected();
    }
}

void Menu::touchEnded(Touch* touch) {
    if (!m_tracking) return;
    m_tracking = false;
    RefPtr<MenuItem> item = m_selected;
    clearSelection();
    // Activation needs the finger to lift over the item it selected, even when no move was reported.
    if (item && itemForTouch(touch) == item.get() && m_enabled) {
        RefPtr<Menu> keep(this); // the callback may remove the menu
        item->activate();
    }
}

void Menu::touchCancelled(Touch*) {
    m_tracking = false;
    clearSelection();
}

void Menu::onExit() {
    m_tracking = false;
    clearSelection();
    Layer::onExit();
}

void Menu::removeChild(Node* child, bool cleanup) {
    if (child && child == m_selected.get()) {
        clearSelection();
    }
    Layer::removeChild(child, cleanup);
}

} // namespace eng
