// Actions that change a node over a duration: movement, scale, rotation, opacity, tint, Bézier paths,
// blinking and waiting. "To" actions read the node's state when they start; "By" actions add to it.
// Fades and tints act only on nodes implementing RGBAProtocol and do nothing on others.
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace eng {

class RGBAProtocol;

// Moves to a position in the parent's space.
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float seconds, const Vec2& position); // autoreleased
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveTo* clone() const override;

protected:
    Vec2 m_end, m_start, m_delta;
};

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float seconds, const Vec2& delta); // autoreleased
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

protected:
    Vec2 m_delta, m_start;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float seconds, float scale); // autoreleased
    static ScaleTo* create(float seconds, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;

protected:
    float m_endX = 1, m_endY = 1, m_startX = 1, m_startY = 1;
};

// Multiplies the scale.
class ScaleBy : public ActionInterval {
public:
    static ScaleBy* create(float seconds, float factor); // autoreleased
    static ScaleBy* create(float seconds, float factorX, float factorY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;

protected:
    float m_factorX = 1, m_factorY = 1, m_startX = 1, m_startY = 1;
};

// Turns (clockwise degrees) the short way round to an angle.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float seconds, float degrees); // autoreleased
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;

protected:
    float m_end = 0, m_start = 0, m_diff = 0;
};

// Turns by an angle (clockwise degrees; any size, 360 is one full turn).
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float seconds, float degrees); // autoreleased
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

protected:
    float m_delta = 0, m_start = 0;
};

// Opacity from 0 to 255.
class FadeIn : public ActionInterval {
public:
    static FadeIn* create(float seconds); // autoreleased
    void update(float t) override;
    FadeIn* clone() const override;
    ActionInterval* reverse() const override; // FadeOut
};

// Opacity from 255 to 0.
class FadeOut : public ActionInterval {
public:
    static FadeOut* create(float seconds); // autoreleased
    void update(float t) override;
    FadeOut* clone() const override;
    ActionInterval* reverse() const override; // FadeIn
};

// Opacity from its value at the start to `opacity`.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float seconds, uint8_t opacity); // autoreleased
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;

protected:
    uint8_t m_end = 255, m_start = 255;
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float seconds, uint8_t r, uint8_t g, uint8_t b); // autoreleased
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override;

protected:
    Color3B m_end, m_start;
};

// Adds to each colour channel (results clamped to 0..255).
class TintBy : public ActionInterval {
public:
    static TintBy* create(float seconds, int16_t dr, int16_t dg, int16_t db); // autoreleased
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintBy* clone() const override;
    TintBy* reverse() const override;

protected:
    int16_t m_dr = 0, m_dg = 0, m_db = 0;
    Color3B m_start;
};

// Waits.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float seconds); // autoreleased
    void update(float t) override;
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
};

// Toggles visibility `times` times over the duration; the visibility at the start comes back at the end.
class Blink : public ActionInterval {
public:
    static Blink* create(float seconds, unsigned times); // autoreleased
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Blink* clone() const override;
    Blink* reverse() const override;

protected:
    unsigned m_times = 1;
    bool m_originalVisible = true;
};

// A cubic Bézier path: two control points and an end point.
struct BezierConfig {
    Vec2 controlPoint1, controlPoint2, endPosition;
};

// Follows the curve with all three points relative to the start position.
class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float seconds, const BezierConfig& config); // autoreleased
    void startWithTarget(Node* target) override;
    void update(float t) override;
    BezierBy* clone() const override;
    BezierBy* reverse() const override;

protected:
    BezierConfig m_config; // relative to m_start while running
    Vec2 m_start;
};

// Follows the curve with the points in the parent's space.
class BezierTo : public BezierBy {
public:
    static BezierTo* create(float seconds, const BezierConfig& config); // autoreleased
    void startWithTarget(Node* target) override;
    BezierTo* clone() const override;
    BezierBy* reverse() const override; // no natural reverse: a copy

private:
    BezierConfig m_absolute;
};

} // namespace eng
