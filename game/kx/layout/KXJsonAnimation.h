// KXJsonAnimation: one named key-frame animation of a layout document, prepared once and run again on
// every play.
//
// Each animated node gets one action: its key frames as a sequence of segments (move, rotate, scale
// and fade together, eased by the frame's tween type), repeated forever when the animation loops, and
// tagged with the node's action tag so it can be stopped and asked about without touching the node's
// other actions. The animation retains its nodes, so a node removed from the scene never dangles;
// the owning layer retargets or drops a node it replaces or removes.
#pragma once

#include "engine/base/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qz {
struct Json;
}
namespace eng {
class Action;
class ActionInterval;
class Node;
} // namespace eng

class KXJsonAnimation {
public:
    // Finds a registered node by name (the layer's first match), or null.
    using NodeLookup = std::function<eng::Node*(const char* name)>;

    // Builds an animation from one "actionlist" entry; null when the entry has no "name".
    // Entries without nodes or frames are skipped; the animation may then animate nothing.
    static std::unique_ptr<KXJsonAnimation> read(const qz::Json* entry, const NodeLookup& lookup);
    // Wraps `segment` in the easing of `tweenType` (the layout editor's numbering; -1 = cubic Bézier
    // from numbers 2..5 of an 8-number `tweenParameter`, else none). Autoreleased.
    static eng::ActionInterval* applyTween(eng::ActionInterval* segment, int tweenType,
                                           const qz::Json* tweenParameter);

    // Runs each node's action; `stopAll` first stops all of that node's actions, otherwise only the
    // one with this node's tag.
    void playAnimation(bool stopAll);
    // Stops, on each node, the action with its tag.
    void stopAnimation();
    // True while any node runs an action with its tag.
    bool isAnimationPlaying() const;
    // Seconds of one pass (the latest end over the nodes).
    float getDuration() const { return m_duration; }
    bool isLoop() const { return m_loop; }
    const std::string& getName() const { return m_name; }
    std::size_t nodeCount() const { return m_nodes.size(); }
    eng::Node* getNode(std::size_t index) const { return m_nodes[index].get(); }
    eng::Action* getAction(std::size_t index) const { return m_actions[index].get(); }

    // Points every entry of `from` at `to` instead; a null `to` drops those entries.
    void retargetNode(eng::Node* from, eng::Node* to);

    // Appends a node and its prepared action (both retained).
    void add(eng::Node* node, eng::Action* action);

private:
    std::string m_name;
    std::vector<eng::RefPtr<eng::Node>> m_nodes;
    std::vector<eng::RefPtr<eng::Action>> m_actions;
    float m_duration = 0;
    bool m_loop = false;
};
