// Menu items: nodes a Menu selects while a finger is on them and activates when it lifts.
#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/RGBAProtocol.h"

#include <functional>

namespace eng {

class MenuItem : public Node {
public:
    using Callback = std::function<void(MenuItem* item)>;

    // Autoreleased; `callback` runs on activation (may be empty).
    static MenuItem* create(Callback callback = {});
    bool initWithCallback(Callback callback);

    void setCallback(Callback callback) { m_callback = std::move(callback); }
    // Calls `(target->*selector)(item)` on activation, e.g. setTarget(this, &MyLayer::onPlay) with
    // `void MyLayer::onPlay(Ref* sender)`. The target is not retained: it must outlive the item (items
    // are normally children of their target's layer).
    template <class T, class Arg>
    void setTarget(T* target, void (T::*selector)(Arg*)) {
        m_callback = [target, selector](MenuItem* item) { (target->*selector)(item); };
    }

    // Runs the callback when enabled.
    virtual void activate();
    // The finger is on the item / left it.
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return m_selected; }
    // A disabled item is skipped by its menu.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }

    // The item's content box in its parent's space (what the menu hit-tests, as a box).
    Rect rect() const { return boundingBox(); }

protected:
    MenuItem() = default;

private:
    Callback m_callback;
    bool m_selected = false;
    bool m_enabled = true;
};

// An item shown by image nodes: the normal image, the selected one while pressed and the disabled one
// while disabled (each falls back to the normal image when absent). The images become children placed
// at the item's lower-left corner; the item takes the normal image's size. Colour and opacity go to
// every image that has them.
class MenuItemSprite : public MenuItem, public RGBAProtocol {
public:
    // Autoreleased. `normal` is required; `selected` and `disabled` may be null.
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Callback callback = {});
    template <class T, class Arg>
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, T* target,
                                  void (T::*selector)(Arg*)) {
        MenuItemSprite* item = create(normal, selected, disabled);
        if (item) item->setTarget(target, selector);
        return item;
    }
    bool initWithNodes(Node* normal, Node* selected, Node* disabled, Callback callback);

    // Replaces an image (the old one is removed); null clears the selected or disabled image.
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return m_normal; }
    Node* getSelectedImage() const { return m_selectedImage; }
    Node* getDisabledImage() const { return m_disabled; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    void setColor(const Color3B& color) override;
    const Color3B& getColor() const override { return m_color; }
    void setOpacity(uint8_t opacity) override;
    uint8_t getOpacity() const override { return m_opacity; }

protected:
    MenuItemSprite() = default;

private:
    void replaceImage(Node*& slot, Node* image, int tag);
    void updateImagesVisibility();

    Node* m_normal = nullptr; // children of this item
    Node* m_selectedImage = nullptr;
    Node* m_disabled = nullptr;
    Color3B m_color = Color3B::white();
    uint8_t m_opacity = 255;
};

} // namespace eng
