// A small reader of the layout documents the shell's screens use (the title, its information dialog and
// the task dialogs): "Panel" becomes a KXLayer, "ImageView" and "Button" a KXSprite, "Label" an engine
// label; nodes are found by their widget name.
//
// It follows the document conventions of the full layout loader (positions relative to the parent's
// anchor point, the root panel is the layer itself) and offers the same lookups, so the shell can move
// to KXLayerJson without touching its scenes. A document that cannot be read gives an empty layer and a
// debug line. Main thread only.
#pragma once

#include "kx/KXLayer.h"
#include "kx/KXSprite.h"

#include <string>
#include <utility>
#include <vector>

namespace eng {
class Label;
}

class ShellLayout : public KXLayer {
public:
    // Autoreleased; null only when the layer cannot be made (an unreadable document gives an empty one).
    static ShellLayout* create(const char* file);

    const std::string& getJsonFile() const { return m_file; }
    bool isLoaded() const { return m_loaded; }

    int getSubNodeCount() const { return static_cast<int>(m_registry.size()); }
    // The first node registered under `name`, or null.
    eng::Node* getSubNodeByKey(const char* name) const;
    KXSprite* getSubSpriteByKey(const char* name) const;
    KXLayer* getSubLayerByKey(const char* name) const;
    eng::Label* getSubLabelByKey(const char* name) const;
    // The name registered for `node`, or null.
    const char* getSubKeyByNode(const eng::Node* node) const;

    // Click callback on a named node; clickEffect 0 switches press feedback off, 1 on; the priority and
    // swallowing take effect when the node next registers.
    template <class T>
    void setSubNodeOnClick(const char* name, std::type_identity_t<T>* target, KXBase::NodeDataSelector<T> sel,
                           int clickEffect, int touchPriority, bool swallowTouches) {
        KXBase* base = KXBase::convertToKXBase(getSubNodeByKey(name));
        if (!base) return;
        base->setOnClick<T>(target, sel);
        applyClickOptions(base, clickEffect, touchPriority, swallowTouches);
    }

    // Honours the anchor for positioning (layers ignore it by default).
    void honourAnchor(const eng::Vec2& anchor);

private:
    ShellLayout() = default;
    bool load(const char* file);
    static void applyClickOptions(KXBase* base, int clickEffect, int touchPriority, bool swallowTouches);

    std::string m_file;
    bool m_loaded = false;
    std::vector<std::pair<std::string, eng::Node*>> m_registry; // nodes owned by the tree below
};
