#include "engine/ui/MenuItem.h"

namespace eng {

namespace {
// Tags of the image children, so game code walking an item's children can tell them apart.
constexpr int NORMAL_TAG = 0x4D49'0001;
constexpr int SELECTED_TAG = 0x4D49'0002;
constexpr int DISABLED_TAG = 0x4D49'0003;
} // namespace

MenuItem* MenuItem::create(Callback callback) {
    auto* item = new MenuItem;
    return finishCreate(item, item->initWithCallback(std::move(callback)));
}

bool MenuItem::initWithCallback(Callback callback) {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    m_callback = std::move(callback);
    return true;
}

void MenuItem::activate() {
    if (!m_enabled || !m_callback) return;
    // The callback may remove this item (a scene change, a closing dialog): keep it alive until done,
    // and call a copy so replacing the callback from inside it is safe.
    RefPtr<MenuItem> keep(this);
    Callback callback = m_callback;
    callback(this);
}

void MenuItem::selected() {
    m_selected = true;
}

void MenuItem::unselected() {
    m_selected = false;
}

void MenuItem::setEnabled(bool enabled) {
    m_enabled = enabled;
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback callback) {
    auto* item = new MenuItemSprite;
    return finishCreate(item, item->initWithNodes(normal, selected, disabled, std::move(callback)));
}

bool MenuItemSprite::initWithNodes(Node* normal, Node* selected, Node* disabled, Callback callback) {
    if (!normal || !initWithCallback(std::move(callback))) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image, int tag) {
    if (slot == image) return;
    if (slot) removeChild(slot, true);
    slot = nullptr;
    if (!image) return;
    if (image->getParent()) image->removeFromParentAndCleanup(false);
    image->setAnchorPoint({0, 0});
    image->setPosition(0, 0);
    addChild(image, 0, tag);
    slot = image;
    if (auto* rgba = dynamic_cast<RGBAProtocol*>(image)) {
        rgba->setColor(m_color);
        rgba->setOpacity(m_opacity);
    }
}

void MenuItemSprite::setNormalImage(Node* image) {
    if (!image) return; // an item always shows something
    replaceImage(m_normal, image, NORMAL_TAG);
    setContentSize(m_normal->getContentSize());
    updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(m_selectedImage, image, SELECTED_TAG);
    updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(m_disabled, image, DISABLED_TAG);
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
    Node* shown = m_normal;
    if (!isEnabled() && m_disabled)
        shown = m_disabled;
    else if (isEnabled() && isSelected() && m_selectedImage)
        shown = m_selectedImage;
    for (Node* image : {m_normal, m_selectedImage, m_disabled})
        if (image) image->setVisible(image == shown);
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::setColor(const Color3B& color) {
    m_color = color;
    for (Node* image : {m_normal, m_selectedImage, m_disabled})
        if (auto* rgba = dynamic_cast<RGBAProtocol*>(image)) rgba->setColor(color);
}

void MenuItemSprite::setOpacity(uint8_t opacity) {
    m_opacity = opacity;
    for (Node* image : {m_normal, m_selectedImage, m_disabled})
        if (auto* rgba = dynamic_cast<RGBAProtocol*>(image)) rgba->setOpacity(opacity);
}

} // namespace eng
