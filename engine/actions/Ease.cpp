#include "engine/actions/Ease.h"

#include "engine/base/Geometry.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

float bounceOut(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float powIn(float t, float n) {
    return std::pow(t, n);
}
float powOut(float t, float n) {
    return 1 - std::pow(1 - t, n);
}
float powInOut(float t, float n) {
    return t < 0.5f ? std::pow(2 * t, n) / 2 : 1 - std::pow(2 - 2 * t, n) / 2;
}

float circleRoot(float x) {
    return std::sqrt(std::max(0.0f, x));
}

float elastic(float t, float period, bool in) {
    const float s = period / 4;
    if (in) {
        t -= 1;
        return -std::pow(2.0f, 10 * t) * std::sin((t - s) * 2 * PI / period);
    }
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * PI / period) + 1;
}

} // namespace

float easeTime(Easing kind, float t, const EaseParams& p) {
    if (kind == Easing::Bezier) {
        const auto& b = p.bezier;
        float u = 1 - t;
        return b[0] * u * u * u + 3 * b[1] * t * u * u + 3 * b[2] * t * t * u + b[3] * t * t * t;
    }
    // Every other curve is pinned at both ends, so a finished action lands exactly on its end state.
    if (t == 0 || t == 1) return t;
    switch (kind) {
    case Easing::Linear:
        return t;
    case Easing::In:
        return std::pow(t, p.rate);
    case Easing::Out:
        return std::pow(t, 1 / p.rate);
    case Easing::InOut: {
        float r = p.rate;
        float tt = t * 2;
        return tt < 1 ? 0.5f * std::pow(tt, r) : 1 - 0.5f * std::pow(2 - tt, r);
    }
    case Easing::SineIn:
        return 1 - std::cos(t * PI / 2);
    case Easing::SineOut:
        return std::sin(t * PI / 2);
    case Easing::SineInOut:
        return -0.5f * (std::cos(PI * t) - 1);
    case Easing::QuadIn:
        return powIn(t, 2);
    case Easing::QuadOut:
        return powOut(t, 2);
    case Easing::QuadInOut:
        return powInOut(t, 2);
    case Easing::CubicIn:
        return powIn(t, 3);
    case Easing::CubicOut:
        return powOut(t, 3);
    case Easing::CubicInOut:
        return powInOut(t, 3);
    case Easing::QuartIn:
        return powIn(t, 4);
    case Easing::QuartOut:
        return powOut(t, 4);
    case Easing::QuartInOut:
        return powInOut(t, 4);
    case Easing::QuintIn:
        return powIn(t, 5);
    case Easing::QuintOut:
        return powOut(t, 5);
    case Easing::QuintInOut:
        return powInOut(t, 5);
    case Easing::ExpoIn:
        return std::pow(2.0f, 10 * (t - 1));
    case Easing::ExpoOut:
        return 1 - std::pow(2.0f, -10 * t);
    case Easing::ExpoInOut:
        return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Easing::CircleIn:
        return 1 - circleRoot(1 - t * t);
    case Easing::CircleOut:
        return circleRoot(1 - (t - 1) * (t - 1));
    case Easing::CircleInOut:
        return t < 0.5f ? (1 - circleRoot(1 - 4 * t * t)) / 2
                        : (circleRoot(1 - (2 - 2 * t) * (2 - 2 * t)) + 1) / 2;
    case Easing::ElasticIn:
        return elastic(t, p.period > 0 ? p.period : 0.3f, true);
    case Easing::ElasticOut:
        return elastic(t, p.period > 0 ? p.period : 0.3f, false);
    case Easing::ElasticInOut: {
        float period = p.period > 0 ? p.period : 0.45f;
        float s = period / 4;
        float tt = t * 2 - 1;
        if (tt < 0) return -0.5f * std::pow(2.0f, 10 * tt) * std::sin((tt - s) * 2 * PI / period);
        return std::pow(2.0f, -10 * tt) * std::sin((tt - s) * 2 * PI / period) * 0.5f + 1;
    }
    case Easing::BackIn: {
        float s = p.overshoot;
        return t * t * ((s + 1) * t - s);
    }
    case Easing::BackOut: {
        float s = p.overshoot;
        float u = t - 1;
        return u * u * ((s + 1) * u + s) + 1;
    }
    case Easing::BackInOut: {
        float s = p.overshoot * 1.525f;
        float tt = t * 2;
        if (tt < 1) return tt * tt * ((s + 1) * tt - s) / 2;
        tt -= 2;
        return tt * tt * ((s + 1) * tt + s) / 2 + 1;
    }
    case Easing::BounceIn:
        return 1 - bounceOut(1 - t);
    case Easing::BounceOut:
        return bounceOut(t);
    case Easing::BounceInOut:
        return t < 0.5f ? (1 - bounceOut(1 - 2 * t)) / 2 : bounceOut(2 * t - 1) / 2 + 0.5f;
    case Easing::Bezier:
        break;
    }
    return t;
}

Easing reversedEasing(Easing kind) {
    switch (kind) {
    case Easing::In:
        return Easing::Out;
    case Easing::Out:
        return Easing::In;
    case Easing::SineIn:
        return Easing::SineOut;
    case Easing::SineOut:
        return Easing::SineIn;
    case Easing::QuadIn:
        return Easing::QuadOut;
    case Easing::QuadOut:
        return Easing::QuadIn;
    case Easing::CubicIn:
        return Easing::CubicOut;
    case Easing::CubicOut:
        return Easing::CubicIn;
    case Easing::QuartIn:
        return Easing::QuartOut;
    case Easing::QuartOut:
        return Easing::QuartIn;
    case Easing::QuintIn:
        return Easing::QuintOut;
    case Easing::QuintOut:
        return Easing::QuintIn;
    case Easing::ExpoIn:
        return Easing::ExpoOut;
    case Easing::ExpoOut:
        return Easing::ExpoIn;
    case Easing::CircleIn:
        return Easing::CircleOut;
    case Easing::CircleOut:
        return Easing::CircleIn;
    case Easing::ElasticIn:
        return Easing::ElasticOut;
    case Easing::ElasticOut:
        return Easing::ElasticIn;
    case Easing::BackIn:
        return Easing::BackOut;
    case Easing::BackOut:
        return Easing::BackIn;
    case Easing::BounceIn:
        return Easing::BounceOut;
    case Easing::BounceOut:
        return Easing::BounceIn;
    default:
        return kind;
    }
}

EaseAction* EaseAction::create(ActionInterval* inner, Easing kind, const EaseParams& params) {
    ENG_CHECK_OR_RETURN_VALUE("actions", inner, nullptr, "nothing to ease (a create() that failed?)");
    auto* e = new EaseAction;
    e->m_inner.reset(inner);
    e->m_kind = kind;
    e->m_params = params;
    e->setDuration(inner->getDuration());
    return finishCreate(e, true);
}

EaseAction* EaseAction::createBezier(ActionInterval* inner, float p0, float p1, float p2, float p3) {
    EaseParams p;
    p.bezier = {p0, p1, p2, p3};
    return create(inner, Easing::Bezier, p);
}

void EaseAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
    setDuration(m_inner->getDuration()); // the inner action may draw a new length as it starts
}

void EaseAction::update(float t) {
    m_inner->update(easeTime(m_kind, t, m_params));
}

void EaseAction::stop() {
    m_inner->stop();
    ActionInterval::stop();
}

EaseAction* EaseAction::clone() const {
    return create(m_inner->clone(), m_kind, m_params);
}

EaseAction* EaseAction::reverse() const {
    EaseParams p = m_params;
    if (m_kind == Easing::Bezier) {
        // g(t) = 1 - f(1 - t) is again a cubic in Bernstein form, with the numbers mirrored.
        const auto& b = m_params.bezier;
        p.bezier = {1 - b[3], 1 - b[2], 1 - b[1], 1 - b[0]};
    }
    return create(m_inner->reverse(), reversedEasing(m_kind), p);
}

} // namespace eng
