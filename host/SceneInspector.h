// Looks into the running scene for the automation driver: the node tree as JSON, and nodes found by
// registry name, tag, picture or list item, with the point a finger should touch.
//
// Registry names, lists and pictures come from the providers the game registers in eng::Automation;
// the engine's own node types add what they know (class, transform, colour, opacity, actions, touch
// settings of layers).
#pragma once

#include "engine/base/Geometry.h"
#include "host/Json.h"

#include <string>

namespace eng {
class Node;
}

namespace host {

// A node to touch: where (design points) or why not.
struct NodeHit {
    eng::Node* node = nullptr;
    eng::Vec2 point;   // centre of the node's box clipped to the visible area
    std::string error; // empty when `node` can be touched
};

class SceneInspector {
public:
    // The running scene's tree ({"class":..., "children":[...]}); null when there is no scene.
    static Json dumpScene();
    static Json dumpNode(eng::Node* node);
    // The registered touch delegates in the order a touch asks them: targeted, then standard. Each has
    // kind, priority, swallows, registration (1 for the oldest
    // registered, counting the live ones) and, for nodes, class, name (when
    // the registry knows one), tag and whether it is shown in the running scene.
    static Json dumpTouchDelegates();

    static NodeHit findByName(const std::string& name);
    static NodeHit findByTag(int tag);
    static NodeHit findByPicture(const std::string& picture);
    // `index` from 1; scrolls the item into view first.
    static NodeHit findListItem(const std::string& list, int index);

    // The node and every ancestor are visible and it is part of the running scene.
    static bool isShown(const eng::Node* node);
    // The node's content box in world (design) space.
    static eng::Rect worldBox(const eng::Node* node);
    // The class name without namespaces ("LayerColor", "KXSprite").
    static std::string className(const eng::Node* node);
    // The picture file or frame name a node shows, "" if none is known.
    static std::string pictureOf(eng::Node* node);
};

} // namespace host
