// Menus: a layer of MenuItem children that handles taps as one swallowing targeted touch handler.
//
// A touch that begins on an enabled, visible item is claimed (and hidden from every later handler);
// the item under the finger is shown selected while it moves; lifting the finger over the selected
// item activates it; lifting elsewhere, or a cancel, activates nothing. A touch that begins on no item
// is left to the other handlers. The menu takes part only while it and all its ancestors are visible
// and it is enabled. Depends on engine/scene (Layer) and engine/input (TouchDispatcher).
#pragma once

#include "engine/scene/Layer.h"
#include "engine/ui/MenuItem.h"

#include <vector>

namespace eng {

class Menu : public Layer {
public:
    static constexpr int DEFAULT_PRIORITY = -128;

    // Autoreleased; placed at (0, 0) with the window's size; touch priority -128.
    static Menu* create();
    static Menu* createWithItems(const std::vector<MenuItem*>& items);
    bool init() override;

    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    // The item selected by the touch in progress, or null.
    MenuItem* selectedItem() const { return m_selected.get(); }

    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;
    void onExit() override;
    void removeChild(Node* child, bool cleanup = true) override;

protected:
    Menu() = default;

private:
    // The top-most enabled, visible item whose content box holds the touch, or null.
    MenuItem* itemForTouch(Touch* touch) const;
    bool visibleInHierarchy() const;
    void clearSelection();

    bool m_enabled = true;
    bool m_tracking = false;
    RefPtr<MenuItem> m_selected;
};

} // namespace eng
