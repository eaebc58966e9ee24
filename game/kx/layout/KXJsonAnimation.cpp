#include "kx/layout/KXJsonAnimation.h"

#include "engine/actions/Actions.h"
#include "engine/actions/Ease.h"
#include "engine/scene/Node.h"
#include "kx/utils/Json.h"

#include <algorithm>

namespace {

// Tween numbers 1..27 of the layout editor. 23 is back out (the editor has no elastic out or in-out).
constexpr eng::Easing TWEENS[] = {
    eng::Easing::Linear,     eng::Easing::SineIn,      eng::Easing::SineOut,   eng::Easing::SineInOut,
    eng::Easing::QuadIn,     eng::Easing::QuadOut,     eng::Easing::QuadInOut, eng::Easing::CubicIn,
    eng::Easing::CubicOut,   eng::Easing::CubicInOut,  eng::Easing::QuartIn,   eng::Easing::QuartOut,
    eng::Easing::QuartInOut, eng::Easing::QuintIn,     eng::Easing::QuintOut,  eng::Easing::QuintInOut,
    eng::Easing::ExpoIn,     eng::Easing::ExpoOut,     eng::Easing::ExpoInOut, eng::Easing::CircleIn,
    eng::Easing::CircleOut,  eng::Easing::CircleInOut, eng::Easing::ElasticIn, eng::Easing::BackOut,
    eng::Easing::BackInOut,  eng::Easing::BounceIn,    eng::Easing::BounceOut, eng::Easing::BounceInOut,
};

// One node's key frames as one action; `endTime` receives the seconds of one pass.
eng::Action* readNodeAnimation(const qz::Json* frames, eng::Node* node, float unitTime, bool loop, int tag,
                               float& endTime) {
    std::vector<eng::FiniteTimeAction*> segments;
    const eng::Node* parent = node->getParent();
    const eng::Vec2 origin = parent ? eng::Vec2{parent->getContentSize().width * parent->getAnchorPoint().x,
                                                parent->getContentSize().height * parent->getAnchorPoint().y}
                                    : eng::Vec2{};
    int previous = 0;
    endTime = 0;
    for (const qz::Json* frame = frames->child; frame; frame = frame->next) {
        const int id = qz::Json_getInt(frame, "frameid", 0);
        // Frames are meant to ascend; one out of order starts at once rather than with a negative time.
        const float seconds = std::max(0.0f, static_cast<float>(id - previous) * unitTime);
        previous = id;
        endTime += seconds;
        const eng::Vec2 target{qz::Json_getFloat(frame, "positionx", 0) + origin.x,
                               qz::Json_getFloat(frame, "positiony", 0) + origin.y};
        auto* spawn = eng::Spawn::create(
            {eng::MoveTo::create(seconds, target),
             eng::RotateTo::create(seconds, qz::Json_getFloat(frame, "rotation", 0)),
             eng::ScaleTo::create(seconds, qz::Json_getFloat(frame, "scalex", 1),
                                  qz::Json_getFloat(frame, "scaley", 1)),
             eng::FadeTo::create(seconds,
                                 static_cast<uint8_t>(qz::Json_getInt(frame, "opacity", 255) & 0xFF))});
        segments.push_back(KXJsonAnimation::applyTween(spawn, qz::Json_getInt(frame, "tweenType", 0),
                                                       qz::Json_getItem(frame, "tweenParameter")));
    }
    if (segments.empty()) return nullptr;
    eng::Action* action = eng::Sequence::create(segments);
    if (loop) action = eng::RepeatForever::create(static_cast<eng::FiniteTimeAction*>(action));
    if (action) action->setTag(tag);
    return action;
}

} // namespace

eng::ActionInterval* KXJsonAnimation::applyTween(eng::ActionInterval* segment, int tweenType,
                                                 const qz::Json* tweenParameter) {
    if (!segment) return nullptr;
    if (tweenType == -1) {
        if (!tweenParameter || tweenParameter->type != qz::Json_Array ||
            qz::Json_getSize(tweenParameter) != 8)
            return segment;
        auto number = [&](int i) { return qz::Json_getItemAt(tweenParameter, i)->valueFloat; };
        return eng::EaseAction::createBezier(segment, number(2), number(3), number(4), number(5));
    }
    if (tweenType <= 0 || tweenType >= static_cast<int>(std::size(TWEENS))) return segment;
    return eng::EaseAction::create(segment, TWEENS[tweenType]);
}

std::unique_ptr<KXJsonAnimation> KXJsonAnimation::read(const qz::Json* entry, const NodeLookup& lookup) {
    const char* name = qz::Json_getString(entry, "name", nullptr);
    if (!name) return nullptr;
    auto animation = std::make_unique<KXJsonAnimation>();
    animation->m_name = name;
    animation->m_loop = qz::Json_getBool(entry, "loop", false);
    const float unitTime = qz::Json_getFloat(entry, "unittime", 0.1f);
    const qz::Json* nodes = qz::Json_getItem(entry, "actionnodelist");
    for (const qz::Json* n = nodes ? nodes->child : nullptr; n; n = n->next) {
        const char* nodeName = qz::Json_getString(n, "name", nullptr);
        const qz::Json* frames = qz::Json_getItem(n, "actionframelist");
        if (!nodeName || !frames || !frames->child) continue;
        eng::Node* node = lookup ? lookup(nodeName) : nullptr;
        if (!node) continue;
        float endTime = 0;
        eng::Action* action = readNodeAnimation(frames, node, unitTime, animation->m_loop,
                                                qz::Json_getInt(n, "ActionTag", 0), endTime);
        if (!action) continue;
        animation->add(node, action);
        animation->m_duration = std::max(animation->m_duration, endTime);
    }
    return animation;
}

void KXJsonAnimation::add(eng::Node* node, eng::Action* action) {
    if (!node || !action) return;
    m_nodes.emplace_back(node);
    m_actions.emplace_back(action);
}

void KXJsonAnimation::playAnimation(bool stopAll) {
    // Copies: running an action may call back into a scene that changes this animation.
    const auto nodes = m_nodes;
    const auto actions = m_actions;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        eng::Node* node = nodes[i].get();
        if (stopAll)
            node->stopAllActions();
        else
            node->stopActionByTag(actions[i]->getTag());
        node->runAction(actions[i].get());
    }
}

void KXJsonAnimation::stopAnimation() {
    for (std::size_t i = 0; i < m_nodes.size(); ++i)
        m_nodes[i]->stopActionByTag(m_actions[i]->getTag());
}

bool KXJsonAnimation::isAnimationPlaying() const {
    for (std::size_t i = 0; i < m_nodes.size(); ++i)
        if (m_nodes[i]->getActionByTag(m_actions[i]->getTag())) return true;
    return false;
}

void KXJsonAnimation::retargetNode(eng::Node* from, eng::Node* to) {
    for (std::size_t i = 0; i < m_nodes.size();) {
        if (m_nodes[i].get() != from) {
            ++i;
            continue;
        }
        if (to) {
            m_nodes[i].reset(to);
            ++i;
        } else {
            m_nodes.erase(m_nodes.begin() + static_cast<std::ptrdiff_t>(i));
            m_actions.erase(m_actions.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}
