// KXWheelLayer: a rotating picker. Items sit on a circle that the child turns with a finger, with flick
// inertia and limits; the picked item slides outward. KXWheelItem pairs an item's turning layer with
// the picture inside it. Positioned by its centre; angles in degrees, clockwise as node rotations.
#pragma once

#include "engine/base/Array.h"
#include "kx/KXLayer.h"

class KXWheelItem : public eng::Ref {
public:
    // Autoreleased; both retained. Null when either is null.
    static KXWheelItem* create(KXLayer* layer, KXBase* content);
    KXLayer* getLayer() const { return m_layer.get(); }
    KXBase* getContent() const { return m_content; }

private:
    KXWheelItem() = default;
    eng::RefPtr<KXLayer> m_layer;
    KXBase* m_content = nullptr;
    eng::RefPtr<eng::Node> m_contentNode;
};

class KXWheelLayer : public KXLayer {
public:
    static constexpr int PICK_ACTION_TAG = 3256;

    // Autoreleased; the window's size.
    static KXWheelLayer* create();
    bool init() override;

    // `items`: KXWheelItems (retained), `angleStep` degrees apart; the picked item slides out by
    // `selectedOffset` points along its layer's x axis.
    void initWithItems(eng::Array* items, float angleStep, uint8_t pressedOpacity,
                       const eng::Color3B& pressedColor, float selectedOffset);
    // An item was clicked (after it was picked); data = the touch.
    template <class T>
    void setOnClick(std::type_identity_t<T>* target, NodeDataSelector<T> sel) {
        m_onItemClick = bindVoid(sel);
        setTarget(target);
    }
    // Outside the items: only lets go of the old pick.
    void setSelectedItem(int index);
    int getSelectedItem() const { return m_selectedItem; }
    int getPrevSelectedItem() const { return m_prevSelectedItem; }
    // `duration` in seconds (animated only).
    void rotateTo(float angle, bool animated, float duration);
    float getCurrentRotate() const { return m_currentRotate; }
    eng::Array* getItems() const { return m_items.get(); }
    int getItemCount() const { return static_cast<int>(m_items->count()); }
    KXWheelItem* getItem(int index) const;
    // 360 minus the direction from the wheel's position to `point` (parent's space), degrees.
    float getWheelLayerPointDegree(const eng::Vec2& point) const;
    // The floating-point remainder by 360.
    static float normalRotate(float angle);

    void doEventTouchAble(eng::Touch* touch) override;
    bool doEventWillMoveTo(TouchEventInfo* event) override;
    void doEventMoveEnded(TouchEventInfo* event) override;
    void onItemClick(eng::Node* node, void* touch);

protected:
    KXWheelLayer() = default;
    void resetItemsVisible(float rotation);

private:
    eng::RefPtr<eng::Array> m_items;
    float m_startRotate = 0, m_startTouchAngle = 0;
    float m_selectedOffset = 0;
    float m_angleStep = 0;
    float m_totalSpan = 0;
    float m_currentRotate = 0;
    int m_selectedItem = -1, m_prevSelectedItem = -1;
    VoidSlot m_onItemClick;
};
