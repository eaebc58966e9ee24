// Easing: wrappers that run any interval action (a spawn or a sequence too) on a curved time scale.
//
// `easeTime(kind, t)` gives the curve itself, so layout code can map its tween numbers onto kinds. Every
// curve except the Bézier one maps 0 to exactly 0 and 1 to exactly 1; Back and Elastic go outside 0..1
// between the ends. Parameters: the rate of In/Out/InOut (default 2), the period of Elastic (default 0.3,
// 0.45 for InOut), the overshoot of Back (default 1.70158).
#pragma once

#include "engine/actions/ActionInterval.h"

#include <array>

namespace eng {

enum class Easing {
    Linear,
    In, // t^rate
    Out,
    InOut,
    SineIn,
    SineOut,
    SineInOut,
    QuadIn,
    QuadOut,
    QuadInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    QuartIn,
    QuartOut,
    QuartInOut,
    QuintIn,
    QuintOut,
    QuintInOut,
    ExpoIn,
    ExpoOut,
    ExpoInOut,
    CircleIn,
    CircleOut,
    CircleInOut,
    ElasticIn,
    ElasticOut,
    ElasticInOut,
    BackIn,
    BackOut,
    BackInOut,
    BounceIn,
    BounceOut,
    BounceInOut,
    // y(t) = p0(1-t)^3 + 3 p1 t(1-t)^2 + 3 p2 t^2(1-t) + p3 t^3 with four given numbers.
    Bezier,
};

// Curve parameters; only the ones of the kind in use matter.
struct EaseParams {
    float rate = 2;             // In, Out, InOut
    float period = 0;           // Elastic; 0 = the kind's default
    float overshoot = 1.70158f; // Back
    std::array<float, 4> bezier{0, 0, 1, 1};
};

// The eased time for `t` in 0..1.
float easeTime(Easing kind, float t, const EaseParams& params = {});
// The kind that plays the same curve backwards in time (In <-> Out).
Easing reversedEasing(Easing kind);

class EaseAction : public ActionInterval {
public:
    // Autoreleased; null when `inner` is null.
    static EaseAction* create(ActionInterval* inner, Easing kind, const EaseParams& params = {});
    // The 4-number cubic Bézier easing.
    static EaseAction* createBezier(ActionInterval* inner, float p0, float p1, float p2, float p3);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    EaseAction* clone() const override;
    // The inner action reversed, with the reversed curve.
    EaseAction* reverse() const override;

    Easing getEasing() const { return m_kind; }
    const EaseParams& getParams() const { return m_params; }
    ActionInterval* getInnerAction() const { return m_inner.get(); }

private:
    RefPtr<ActionInterval> m_inner;
    Easing m_kind = Easing::Linear;
    EaseParams m_params;
};

// Named shorthands: `EaseSineOut::create(action)`, `EaseIn::create(action, rate)`,
// `EaseElasticIn::create(action, period)`, `EaseBackOut::create(action)`.
template <Easing K>
struct EaseOf {
    static EaseAction* create(ActionInterval* inner) { return EaseAction::create(inner, K); }
    // The kind's one parameter: rate (In/Out/InOut), period (Elastic) or overshoot (Back).
    static EaseAction* create(ActionInterval* inner, float parameter) {
        EaseParams p;
        if constexpr (K == Easing::In || K == Easing::Out || K == Easing::InOut)
            p.rate = parameter;
        else if constexpr (K == Easing::ElasticIn || K == Easing::ElasticOut || K == Easing::ElasticInOut)
            p.period = parameter;
        else if constexpr (K == Easing::BackIn || K == Easing::BackOut || K == Easing::BackInOut)
            p.overshoot = parameter;
        return EaseAction::create(inner, K, p);
    }
};
using EaseIn = EaseOf<Easing::In>;
using EaseOut = EaseOf<Easing::Out>;
using EaseInOut = EaseOf<Easing::InOut>;
using EaseSineIn = EaseOf<Easing::SineIn>;
using EaseSineOut = EaseOf<Easing::SineOut>;
using EaseSineInOut = EaseOf<Easing::SineInOut>;
using EaseQuadIn = EaseOf<Easing::QuadIn>;
using EaseQuadOut = EaseOf<Easing::QuadOut>;
using EaseQuadInOut = EaseOf<Easing::QuadInOut>;
using EaseCubicIn = EaseOf<Easing::CubicIn>;
using EaseCubicOut = EaseOf<Easing::CubicOut>;
using EaseCubicInOut = EaseOf<Easing::CubicInOut>;
using EaseQuartIn = EaseOf<Easing::QuartIn>;
using EaseQuartOut = EaseOf<Easing::QuartOut>;
using EaseQuartInOut = EaseOf<Easing::QuartInOut>;
using EaseQuintIn = EaseOf<Easing::QuintIn>;
using EaseQuintOut = EaseOf<Easing::QuintOut>;
using EaseQuintInOut = EaseOf<Easing::QuintInOut>;
using EaseExponentialIn = EaseOf<Easing::ExpoIn>;
using EaseExponentialOut = EaseOf<Easing::ExpoOut>;
using EaseExponentialInOut = EaseOf<Easing::ExpoInOut>;
using EaseCircleIn = EaseOf<Easing::CircleIn>;
using EaseCircleOut = EaseOf<Easing::CircleOut>;
using EaseCircleInOut = EaseOf<Easing::CircleInOut>;
using EaseElasticIn = EaseOf<Easing::ElasticIn>;
using EaseElasticOut = EaseOf<Easing::ElasticOut>;
using EaseElasticInOut = EaseOf<Easing::ElasticInOut>;
using EaseBackIn = EaseOf<Easing::BackIn>;
using EaseBackOut = EaseOf<Easing::BackOut>;
using EaseBackInOut = EaseOf<Easing::BackInOut>;
using EaseBounceIn = EaseOf<Easing::BounceIn>;
using EaseBounceOut = EaseOf<Easing::BounceOut>;
using EaseBounceInOut = EaseOf<Easing::BounceInOut>;

} // namespace eng
