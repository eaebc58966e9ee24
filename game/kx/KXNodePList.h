// KXNodePList: nodes described by a property-list file, a root picture or layer with named sub-sprites
// and named rectangles. KXSpritePList is a KXSprite whose own picture and children come from the file,
// KXLayerPList a KXLayer whose children do. The parents' gate is built this way.
//
// File: a dictionary with "filename" (the root picture, sprites only), the root's attributes, "subSprite"
// (name -> {"index", "filename", attributes}) and "rects" (name -> {"index", "position", "size"}).
// Attributes: "position" {x,y}, "scale", "anchorPoint" {x,y}, "newAnchorPoint" {x,y} (moves the anchor and
// keeps the picture where a centred anchor would put it), "rotation", "visible" (only false is applied),
// "contentSize" {w,h}, "opacity" (sprites). A sub-sprite's index (default: its place in the file) is its
// tag and z-order; every index must lie in 0 .. count-1 and appear once, or loading fails. Every getter
// answers null, "" or -1 outside the lists. Main thread only.
#pragma once

#include "engine/base/Geometry.h"
#include "kx/KXBase.h"

#include <string>
#include <type_traits>
#include <vector>

namespace eng {
class Menu;
class MenuItem;
class Node;
class PlistValue;
} // namespace eng
class KXSprite;

class KXNodePList {
public:
    virtual ~KXNodePList() = default;
    // The node that holds the sub-sprites.
    virtual eng::Node* getNodeInstance() = 0;

    // False (and a debug line) when an index is out of range or used twice.
    bool loadSpritesFromDict(const eng::PlistValue& dict, bool lazy);
    void loadSpriteFromDict(KXSprite* sprite, const eng::PlistValue& dict, bool lazy);
    bool loadRectsFromDict(const eng::PlistValue& dict);
    static void setAttributesFromDict(eng::Node* node, const eng::PlistValue& dict);

    int getSubNodeCount() const { return static_cast<int>(m_subKeys.size()); }
    eng::Node* getSubNodeByIndex(int index);
    KXSprite* getSubSpriteByIndex(int index);
    // "" outside the list.
    const std::string& getSubKeyByIndex(int index) const;
    const std::string& getSubKeyByTag(int tag) const { return getSubKeyByIndex(tag); }
    int getSubNodeIndexByKey(const std::string& key) const;
    eng::Node* getSubNodeByKey(const std::string& key);
    KXSprite* getSubSpriteByKey(const std::string& key);
    // The key of a node of this list (found by its tag, checked to be that node), else null.
    const char* getSubKeyByNode(eng::Node* node);
    void setSubNode(int index, eng::Node* node);
    void setSubNode(const std::string& key, eng::Node* node);
    void addSubNode(const std::string& key, eng::Node* node);

    template <class T>
    void setSubSpriteOnClick(const std::string& key, std::type_identity_t<T>* target,
                             KXBase::NodeDataSelector<T> sel, int priority,
                             const std::string& selectedSuffix = "", const std::string& selectedExtra = "") {
        KXBase* base = KXBase::convertToKXBase(getSubNodeByKey(key));
        if (!base) return;
        base->setOnClick<T>(target, sel);
        base->setSwallowsTouches(true);
        base->setTouchPriority(priority);
        if (!selectedSuffix.empty()) base->setSelectedSpriteSuffix(selectedSuffix, selectedExtra);
    }
    // Replaces a sub-sprite by an image menu item of its picture (plus "_selected" / "_disabled").
    eng::MenuItem* convertSpriteToMenuItem(const std::string& key, bool withSelected, bool withDisabled,
                                           std::function<void(eng::MenuItem*)> callback, int menuPriority);
    void loadVisibleSpriteTexture(bool async);

    int getRectsCount() const { return static_cast<int>(m_rects.size()); }
    // Null outside the range.
    const eng::Rect* getRectByIndex(int index) const;
    int getRectIndexByKey(const std::string& key) const;
    const eng::Rect* getRectByKey(const std::string& key) const;
    const std::string& getRectKeyByIndex(int index) const;

protected:
    // Reads the file's sub-sprites and rectangles; false on a broken index.
    bool loadParts(const eng::PlistValue& root, bool lazy);
    void clearParts();

    std::vector<std::string> m_subKeys;
    std::vector<std::string> m_rectKeys;
    std::vector<eng::Rect> m_rects;
    eng::Menu* m_menu = nullptr; // a child of the container, made on first use
};
