// Sections: Move, Scale, Rotate, Fades and tints, Delay and blink, Bézier.

#include "engine/actions/IntervalActions.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/RGBAProtocol.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
template <class T>
T* made(T* action, float seconds) {
    return finishCreate(action, action->initWithDuration(seconds));
}

RGBAProtocol* rgba(Node* n) {
    return dynamic_cast<RGBAProtocol*>(n);
}

uint8_t lerpByte(uint8_t a, uint8_t b, float t) {
    float v = a + (static_cast<float>(b) - a) * t;
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

float cubic(float a, float b, float c, float d, float t) {
    float u = 1 - t;
    return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}
} // namespace

// ---- Move ----

MoveTo* MoveTo::create(float seconds, const Vec2& position) {
    auto* a = new MoveTo;
    a->m_end = position;
    return made(a, seconds);
}
void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
    m_delta = m_end - m_start;
}
void MoveTo::update(float t) {
    // The exact end point at t = 1, whatever rounding start + delta gives.
    if (m_target) m_target->setPosition(t == 1 ? m_end : m_start + m_delta * t);
}
MoveTo* MoveTo::clone() const {
    return create(m_duration, m_end);
}

MoveBy* MoveBy::create(float seconds, const Vec2& delta) {
    auto* a = new MoveBy;
    a->m_delta = delta;
    return made(a, seconds);
}
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}
void MoveBy::update(float t) {
    if (m_target) m_target->setPosition(m_start + m_delta * t);
}
MoveBy* MoveBy::clone() const {
    return create(m_duration, m_delta);
}
MoveBy* MoveBy::reverse() const {
    return create(m_duration, -m_delta);
}

// ---- Scale ----

ScaleTo* ScaleTo::create(float seconds, float scale) {
    return create(seconds, scale, scale);
}
ScaleTo* ScaleTo::create(float seconds, float scaleX, float scaleY) {
    auto* a = new ScaleTo;
    a->m_endX = scaleX;
    a->m_endY = scaleY;
    return made(a, seconds);
}
void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
}
void ScaleTo::update(float t) {
    if (!m_target) return;
    if (t == 1)
        m_target->setScale(m_endX, m_endY);
    else
        m_target->setScale(m_startX + (m_endX - m_startX) * t, m_startY + (m_endY - m_startY) * t);
}
ScaleTo* ScaleTo::clone() const {
    return create(m_duration, m_endX, m_endY);
}

ScaleBy* ScaleBy::create(float seconds, float factor) {
    return create(seconds, factor, factor);
}
ScaleBy* ScaleBy::create(float seconds, float factorX, float factorY) {
    auto* a = new ScaleBy;
    a->m_factorX = factorX;
    a->m_factorY = factorY;
    return made(a, seconds);
}
void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
}
void ScaleBy::update(float t) {
    if (!m_target) return;
    float ex = m_startX * m_factorX, ey = m_startY * m_factorY;
    m_target->setScale(m_startX + (ex - m_startX) * t, m_startY + (ey - m_startY) * t);
}
ScaleBy* ScaleBy::clone() const {
    return create(m_duration, m_factorX, m_factorY);
}
ScaleBy* ScaleBy::reverse() const {
    if (m_factorX == 0 || m_factorY == 0) {
        ENG_LOG_DEBUG("Action", "ScaleBy with a zero factor has no reverse; running a copy");
        return clone();
    }
    return create(m_duration, 1 / m_factorX, 1 / m_factorY);
}

// ---- Rotate ----

RotateTo* RotateTo::create(float seconds, float degrees) {
    auto* a = new RotateTo;
    a->m_end = degrees;
    return made(a, seconds);
}
void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The short way round: the turn is brought into [-180, 180].
    m_start = target->getRotation();
    m_diff = std::fmod(m_end - m_start, 360.0f);
    if (m_diff > 180) m_diff -= 360;
    if (m_diff < -180) m_diff += 360;
}
void RotateTo::update(float t) {
    if (m_target) m_target->setRotation(m_start + m_diff * t);
}
RotateTo* RotateTo::clone() const {
    return create(m_duration, m_end);
}

RotateBy* RotateBy::create(float seconds, float degrees) {
    auto* a = new RotateBy;
    a->m_delta = degrees;
    return made(a, seconds);
}
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
}
void RotateBy::update(float t) {
    if (m_target) m_target->setRotation(m_start + m_delta * t);
}
RotateBy* RotateBy::clone() const {
    return create(m_duration, m_delta);
}
RotateBy* RotateBy::reverse() const {
    return create(m_duration, -m_delta);
}

// ---- Fades and tints ----

FadeIn* FadeIn::create(float seconds) {
    return made(new FadeIn, seconds);
}
void FadeIn::update(float t) {
    if (auto* c = rgba(m_target)) c->setOpacity(lerpByte(0, 255, t));
}
FadeIn* FadeIn::clone() const {
    return create(m_duration);
}
ActionInterval* FadeIn::reverse() const {
    return FadeOut::create(m_duration);
}

FadeOut* FadeOut::create(float seconds) {
    return made(new FadeOut, seconds);
}
void FadeOut::update(float t) {
    if (auto* c = rgba(m_target)) c->setOpacity(lerpByte(255, 0, t));
}
FadeOut* FadeOut::clone() const {
    return create(m_duration);
}
ActionInterval* FadeOut::reverse() const {
    return FadeIn::create(m_duration);
}

FadeTo* FadeTo::create(float seconds, uint8_t opacity) {
    auto* a = new FadeTo;
    a->m_end = opacity;
    return made(a, seconds);
}
void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (auto* c = rgba(target)) m_start = c->getOpacity();
}
void FadeTo::update(float t) {
    if (auto* c = rgba(m_target)) c->setOpacity(lerpByte(m_start, m_end, t));
}
FadeTo* FadeTo::clone() const {
    return create(m_duration, m_end);
}

TintTo* TintTo::create(float seconds, uint8_t r, uint8_t g, uint8_t b) {
    auto* a = new TintTo;
    a->m_end = {r, g, b};
    return made(a, seconds);
}
void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (auto* c = rgba(target)) m_start = c->getColor();
}
void TintTo::update(float t) {
    if (auto* c = rgba(m_target))
        c->setColor({lerpByte(m_start.r, m_end.r, t), lerpByte(m_start.g, m_end.g, t),
                     lerpByte(m_start.b, m_end.b, t)});
}
TintTo* TintTo::clone() const {
    return create(m_duration, m_end.r, m_end.g, m_end.b);
}

TintBy* TintBy::create(float seconds, int16_t dr, int16_t dg, int16_t db) {
    auto* a = new TintBy;
    a->m_dr = dr;
    a->m_dg = dg;
    a->m_db = db;
    return made(a, seconds);
}
void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (auto* c = rgba(target)) m_start = c->getColor();
}
void TintBy::update(float t) {
    auto* c = rgba(m_target);
    if (!c) return;
    auto ch = [t](uint8_t s, int16_t d) {
        return static_cast<uint8_t>(std::clamp(std::lround(s + d * t), 0L, 255L));
    };
    c->setColor({ch(m_start.r, m_dr), ch(m_start.g, m_dg), ch(m_start.b, m_db)});
}
TintBy* TintBy::clone() const {
    return create(m_duration, m_dr, m_dg, m_db);
}
TintBy* TintBy::reverse() const {
    return create(m_duration, static_cast<int16_t>(-m_dr), static_cast<int16_t>(-m_dg),
                  static_cast<int16_t>(-m_db));
}

// ---- Delay and blink ----

DelayTime* DelayTime::create(float seconds) {
    return made(new DelayTime, seconds);
}
void DelayTime::update(float) {}
DelayTime* DelayTime::clone() const {
    return create(m_duration);
}
DelayTime* DelayTime::reverse() const {
    return create(m_duration);
}

Blink* Blink::create(float seconds, unsigned times) {
    auto* a = new Blink;
    a->m_times = times;
    return made(a, seconds);
}
void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_originalVisible = target->isVisible();
}
void Blink::update(float t) {
    if (!m_target || m_times == 0) return;
    if (t >= 1) {
        m_target->setVisible(m_originalVisible);
        return;
    }
    float slice = 1.0f / m_times;
    float m = std::fmod(t, slice);
    m_target->setVisible(m > slice / 2 ? m_originalVisible : !m_originalVisible);
}
void Blink::stop() {
    if (m_target) m_target->setVisible(m_originalVisible);
    ActionInterval::stop();
}
Blink* Blink::clone() const {
    return create(m_duration, m_times);
}
Blink* Blink::reverse() const {
    return create(m_duration, m_times);
}

// ---- Bézier ----

BezierBy* BezierBy::create(float seconds, const BezierConfig& config) {
    auto* a = new BezierBy;
    a->m_config = config;
    return made(a, seconds);
}
void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}
void BezierBy::update(float t) {
    if (!m_target) return;
    const BezierConfig& c = m_config;
    Vec2 p{cubic(0, c.controlPoint1.x, c.controlPoint2.x, c.endPosition.x, t),
           cubic(0, c.controlPoint1.y, c.controlPoint2.y, c.endPosition.y, t)};
    m_target->setPosition(m_start + p);
}
BezierBy* BezierBy::clone() const {
    return create(m_duration, m_config);
}
BezierBy* BezierBy::reverse() const {
    // The same curve walked backwards, relative to where the forward one ends.
    const BezierConfig& c = m_config;
    BezierConfig r{c.controlPoint2 - c.endPosition, c.controlPoint1 - c.endPosition, -c.endPosition};
    return create(m_duration, r);
}

BezierTo* BezierTo::create(float seconds, const BezierConfig& config) {
    auto* a = new BezierTo;
    a->m_absolute = config;
    a->m_config = config;
    return made(a, seconds);
}
void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    m_config = {m_absolute.controlPoint1 - m_start, m_absolute.controlPoint2 - m_start,
                m_absolute.endPosition - m_start};
}
BezierTo* BezierTo::clone() const {
    return create(m_duration, m_absolute);
}
BezierBy* BezierTo::reverse() const {
    ENG_LOG_DEBUG("Action", "BezierTo has no reverse; running a copy");
    return clone();
}

} // namespace eng
