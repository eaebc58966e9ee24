// Sections: [building] [begin and end] [stamping] [batch mode] [size and colour] [palettes] [curves]
// [two-layer pen]
#include "kx/paint/KXPen.h"

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "kx/utils/KXUtils.h"

#include <algorithm>
#include <cmath>

namespace {
// The last-point value that means no stamp has been placed in the stroke yet; it matches the
// initial value of m_lastPoint in the header.
constexpr float FAR_AWAY = -99999;

// atan2 of cross and dot gives the signed angle without normalising either vector, and the sign is
// dropped: (1, 0) against (0, 1) has cross 1 and dot 0, so 90.
double degreesBetween(eng::Vec2 a, eng::Vec2 b) {
    // The angle between two directions, 0..180; 0 when either is empty.
    return std::fabs(std::atan2(double(a.cross(b)), double(a.dot(b)))) * 180.0 / M_PI;
}

// Linear blend from `from` at step 0 to `to` at step == steps: 10 to 20 at step 1 of 4 is 12.5,
// stored as 12. `steps` must not be 0, which setSmoothPenColorEveryPoint ensures.
uint8_t blendComponent(uint8_t from, uint8_t to, int step, int steps) {
    const double v = from + (double(to) - double(from)) * step / steps;
    // Truncated, as the palette blends always were; a step outside 0..steps stays within a byte.
    return uint8_t(std::clamp(int(v), 0, 255));
}
} // namespace

// [building] ------------------------------------------------------------------------------------------

KXPen* KXPen::create(const char* brushImage) {
    auto* pen = new KXPen;
    return eng::finishCreate(pen, pen->initWithFile(brushImage));
}

KXPen::~KXPen() = default;

bool KXPen::initWithFile(const char* brushImage) {
    if (!eng::Node::init() || !brushImage) return false;
    // The batch node loads the picture first and the stamp is then built on its texture, because
    // batch mode moves that same stamp into the node.
    m_batch.reset(eng::SpriteBatchNode::create(brushImage, BATCH_CAPACITY));
    if (!m_batch || !m_batch->getTexture()) {
        eng::log(eng::LogLevel::Debug, "KXUtils", "%s: %s", "KXPen", "brush picture missing");
        return false;
    }
    m_stamp.reset(eng::Sprite::createWithTexture(m_batch->getTexture()));
    if (!m_stamp) return false;
    // Everything stays hidden, the pen included. Stamps reach the render texture only by direct
    // visit() calls between beginDraw and endDraw.
    m_batch->setVisible(false);
    m_stamp->setVisible(false);
    addChild(m_batch.get());
    addChild(m_stamp.get());
    setVisible(false);
    setAnchorPoint({0.5f, 0.5f});
    m_imageFileName = brushImage;
    // Gives restorePenColor a valid colour even when backupPenColor was never called.
    m_backupColor = m_stamp->getColor();
    return true;
}

// [begin and end] -------------------------------------------------------------------------------------

void KXPen::beginDraw() {
    if (m_continuousLine && m_lineRender && !m_lineRender->isActive()) {
        m_lineRender->begin();
        // Remembers the depth this call is about to reach, so that only the matching endDraw
        // closes the texture. In a continuous line that is 2; a nested draw at depth 3 leaves it
        // open. A texture that was already active is not recorded and so is not closed here.
        m_lineRenderOpenDepth = m_drawDepth + 1;
    }
    m_batch->setVisible(true);
    m_stamp->setVisible(true);
    if (m_drawDepth++ == 0) {
        m_lastPoint = {FAR_AWAY, FAR_AWAY};
        m_firstPoint = true;
    }
}

void KXPen::endDraw() {
    if (m_lineRenderOpenDepth != 0 && m_lineRenderOpenDepth == m_drawDepth) {
        if (m_lineRender && m_lineRender->isActive()) m_lineRender->end();
        m_lineRenderOpenDepth = 0;
    }
    // A nested endDraw hides these too, which is harmless because the next draw's beginDraw shows
    // them again before it stamps.
    m_batch->setVisible(false);
    m_stamp->setVisible(false);
    m_drawDepth = std::max(0, m_drawDepth - 1);
}

void KXPen::beginDrawContinuousLine() {
    m_continuousLine = true;
    // A stamp that follows the stroke needs a direction, which the first point alone lacks, so its
    // stamp is owed until stampSegment has moved one step.
    m_firstStampPending = m_autoRotate;
    // One level for the whole line: its draws are one stroke, and the first of them starts it.
    m_drawDepth = 1;
    m_lastPoint = {FAR_AWAY, FAR_AWAY};
    m_firstPoint = true;
}

void KXPen::endDrawContinuousLine() {
    if (m_firstStampPending) {
        // A line too short to turn the pen still leaves its stamp, pointing somewhere nearby.
        const eng::Vec2 towards =
            m_lastPoint + eng::Vec2{float(KXUtils::randomInt(10)), float(KXUtils::randomInt(10))};
        // Must run before m_continuousLine is cleared, or beginDraw would not open the line
        // texture for this last stamp.
        beginDraw();
        stamp(m_lastPoint, m_lastPoint, towards);
        endDraw();
        m_firstStampPending = false;
    }
    m_continuousLine = false;
    m_drawDepth = std::max(0, m_drawDepth - 1);
}

void KXPen::setDrawContinuousLineRender(eng::RenderTexture* render) {
    m_lineRender.reset(render);
}

// [stamping] ------------------------------------------------------------------------------------------

bool KXPen::stampSegment(const eng::Vec2& p1, const eng::Vec2& p2) {
    eng::Vec2 start = m_lastPoint;
    if (m_firstPoint) {
        start = p1;
        m_lastPoint = p1;
    }
    const double d = start.distance(p2);
    bool drew = true;
    // Shorter than one step: a new stroke stamps its single point, or with automatic rotation just
    // records it and still returns true. Later short segments leave m_lastPoint alone, so small
    // moves add up until a full step is reached.
    if (!(d >= m_drawStep)) {
        if (m_firstPoint) {
            if (!m_autoRotate) stamp(p2, start, p2);
            m_lastPoint = p2;
        } else {
            drew = false;
        }
    } else {
        // Whole steps from the start, so the spacing carries on exactly into the next segment.
        const int first = (m_firstPoint && !m_autoRotate) ? 0 : 1;
        for (int i = first; double(i) * m_drawStep <= d; ++i) {
            // d is at least one draw step here, and a draw step is at least 1, so the division is
            // sound. Each point is computed from `start`, not from the previous stamp, so rounding
            // errors do not build up.
            const double t = double(i) * m_drawStep / d;
            const eng::Vec2 q{float(start.x + (p2.x - start.x) * t), float(start.y + (p2.y - start.y) * t)};
            if (m_firstStampPending) {
                // Pays the owed first stamp at the start point, turned towards the first step.
                stamp(start, start, q);
                m_firstStampPending = false;
            }
            stamp(q, m_lastPoint, q);
            m_lastPoint = q;
        }
    }
    m_firstPoint = false;
    return drew;
}

// Places one stamp at `position`. Outside batch mode it draws the shared sprite at once; in batch
// mode it fills the next child of the batch node and leaves drawing to flushBatch. `from` and `to`
// serve only automatic rotation.
void KXPen::stamp(const eng::Vec2& position, const eng::Vec2& from, const eng::Vec2& to) {
    eng::Sprite* sprite = m_stamp.get();
    int index = 0;
    if (m_batchMode) {
        // Slots 0 to 99 are full, so they are drawn before the 101st stamp; flushBatch sets the
        // index to -1 and this stamp takes slot 0.
        if (m_batchIndex == BATCH_CAPACITY - 1) flushBatch();
        index = ++m_batchIndex;
        const auto& children = m_batch->getChildren();
        if (std::size_t(index) < children.size()) {
            // Children from earlier batches are reused and keep their own size, opacity and colour
            // unless changed through their index.
            sprite = static_cast<eng::Sprite*>(children[std::size_t(index)]);
        } else if (auto* spare = m_batchSpares->at<eng::Sprite>(std::size_t(index))) {
            // A spare copies the stamp's look only here, when it first joins the node. Later
            // changes to the stamp do not reach it.
            spare->setScaleX(m_stamp->getScaleX());
            spare->setScaleY(m_stamp->getScaleY());
            spare->setOpacity(m_stamp->getOpacity());
            spare->setColor(m_stamp->getColor());
            spare->setRotation(m_stamp->getRotation());
            m_batch->addChild(spare);
            sprite = spare;
        }
        // flushBatch hides the slots it did not need, so a reused one has to be shown again.
        sprite->setVisible(true);
    }
    sprite->setPosition(position);
    // Random colour wins over smooth colour. With both on, randomPenColor picks a random place in
    // the palette blend instead of a plain entry.
    if (m_randomColorEveryPoint) {
        randomPenColor(index);
    } else if (m_smoothColorEveryPoint) {
        nextSmoothPenColor(index);
    }
    if (m_randomRotate && m_randomRotateRange > 0) {
        const long r = m_randomRotateRange;
        // For a range of 10 the remainder is 0 to 19, giving 10 down to -9 degrees. The range
        // check above also prevents a remainder by zero.
        sprite->setRotation(float(r - KXUtils::random48() % (2 * r)));
    } else if (m_autoRotate) {
        sprite->setRotation(-eng::radiansToDegrees((to - from).angle()));
    }
    // Batched stamps are counted when gathered, before they are drawn.
    ++m_stampCount;
    if (!m_batchMode) sprite->visit();
}

// Outside a continuous line or an enclosing draw this is a stroke of its own and starts at p1.
void KXPen::drawLine(const eng::Vec2& p1, const eng::Vec2& p2) {
    beginDraw();
    stampSegment(p1, p2);
    endDraw();
}

// [batch mode] ----------------------------------------------------------------------------------------

void KXPen::beginBatchMode() {
    if (m_batchMode) return;
    // The spares are built once and kept for later batches. The stamp fills entry 0, so the number
    // of children in the node is always the index of the next unused spare.
    if (!m_batchSpares) {
        m_batchSpares.reset(eng::Array::createWithCapacity(BATCH_CAPACITY));
        m_batchSpares->addObject(m_stamp.get());
        for (int i = 1; i < BATCH_CAPACITY; ++i) {
            m_batchSpares->addObject(eng::Sprite::createWithTexture(m_batch->getTexture()));
        }
    }
    // The stamp has to leave the pen before it can join the batch node; m_stamp keeps it alive in
    // between.
    removeChild(m_stamp.get(), false);
    m_batch->addChild(m_stamp.get());
    m_batchIndex = -1;
    m_batchMode = true;
}

void KXPen::flushBatch() {
    const auto& children = m_batch->getChildren();
    // Sprites left from a fuller batch are hidden, or they would be drawn again at their old
    // places. With nothing gathered all are hidden and no draw is made.
    for (std::size_t i = std::size_t(m_batchIndex + 1); i < children.size(); ++i)
        children[i]->setVisible(false);
    if (m_batchIndex >= 0) m_batch->visit();
    m_batchIndex = -1;
}

void KXPen::endBatchMode() {
    if (!m_batchMode) return;
    // The leftover stamps need the batch node and the stamp visible, and the line texture open.
    // beginDraw opens that texture only while the continuous line is running, so end the batch
    // before the line if its stamps belong there.
    beginDraw();
    flushBatch();
    endDraw();
    m_batchMode = false;
    m_batchIndex = 0;
    m_batch->removeChild(m_stamp.get(), false);
    addChild(m_stamp.get());
    m_stamp->setVisible(false);
}

// Falls back to the stamp for index 0 or below, outside batch mode and past the last child, so
// callers always get a sprite and need no check.
eng::Sprite* KXPen::spriteAt(int index) {
    if (index <= 0 || !m_batchMode) return m_stamp.get();
    const auto& children = m_batch->getChildren();
    if (std::size_t(index) < children.size()) return static_cast<eng::Sprite*>(children[std::size_t(index)]);
    return m_stamp.get();
}

// [size and colour] -----------------------------------------------------------------------------------

void KXPen::setPenSize(float scale, int index) {
    spriteAt(index)->setScale(scale);
}

float KXPen::getPenSize(int index) {
    return spriteAt(index)->getScale();
}

void KXPen::setPenColor(const eng::Color3B& colour, int index) {
    spriteAt(index)->setColor(colour);
}

eng::Color3B KXPen::getPenColor(int index) {
    return spriteAt(index)->getColor();
}

void KXPen::setPenOpacity(uint8_t opacity, int index) {
    spriteAt(index)->setOpacity(opacity);
}

uint8_t KXPen::getPenOpacity(int index) {
    return spriteAt(index)->getOpacity();
}

void KXPen::setPenRotate(float degrees, int index) {
    spriteAt(index)->setRotation(degrees);
}

float KXPen::getPenTextureSize() {
    const eng::Size s = m_stamp->getContentSize();
    return std::max(s.width, s.height) * m_stamp->getScale();
}

void KXPen::setDrawStep(int step) {
    // stampSegment relies on a step of at least 1 for its division and for its loop to end.
    if (step >= 1) m_drawStep = step;
}

void KXPen::setRandomPenRotate(bool on, int range) {
    // With a range of 0 or less, stamp() falls through to automatic rotation if that is on.
    m_randomRotate = on;
    m_randomRotateRange = range;
}

void KXPen::setPenBlendMode(const eng::BlendFunc& blend) {
    // Either node may do the drawing, the batch node in batch mode and the stamp otherwise, so
    // both need the same blend.
    m_batch->setBlendFunc(blend);
    m_stamp->setBlendFunc(blend);
}

eng::BlendFunc KXPen::getPenBlendMode() const {
    return m_stamp->getBlendFunc();
}

void KXPen::setPenEraserMode(bool eraser) {
    m_eraser = eraser;
    // Erasing keeps only what the brush's alpha leaves: full alpha clears the texel, half alpha
    // keeps about half, and the brush colour has no effect.
    setPenBlendMode(eraser ? eng::BlendFunc{eng::blend::ZERO, eng::blend::ONE_MINUS_SRC_ALPHA}
                           : eng::BlendFunc{eng::blend::ONE, eng::blend::ONE_MINUS_SRC_ALPHA});
}

void KXPen::setAntiAliasTexParameters() {
    if (m_batch->getTexture()) m_batch->getTexture()->setAntiAliasTexParameters();
}

// Draw step, palette, rotation and blend mode are not carried over. A two-layer pen does not
// override this, so its clone is a single pen on the outer brush.
KXPen* KXPen::clone() {
    KXPen* pen = KXPen::create(m_imageFileName.c_str());
    if (!pen) return nullptr;
    pen->setPenSize(getPenSize(0), 0);
    pen->setPenColor(getPenColor(0), 0);
    pen->setPenOpacity(getPenOpacity(0), 0);
    return pen;
}

// [palettes] ------------------------------------------------------------------------------------------

void KXPen::setPenColorArray(const eng::Color3B* colours, int count) {
    m_palette.clear();
    if (colours && count > 0) m_palette.assign(colours, colours + count);
    // The position restarts because the old index might lie beyond the new palette.
    m_paletteIndex = 0;
    m_paletteStep = 0;
}

void KXPen::releasePenColorArray() {
    setPenColorArray(nullptr, 0);
}

void KXPen::setSmoothPenColorEveryPoint(bool on, int steps) {
    m_smoothColorEveryPoint = on;
    // A blend divides by the steps.
    m_smoothSteps = std::max(1, steps);
}

void KXPen::randomPenColor(int index) {
    if (m_smoothColorEveryPoint && !m_palette.empty()) {
        m_paletteIndex = KXUtils::randomInt(int(m_palette.size()));
        m_paletteStep = KXUtils::randomInt(m_smoothSteps);
        blendSmoothColor(index);
    } else if (!m_smoothColorEveryPoint && !m_palette.empty()) {
        setPenColor(m_palette[std::size_t(KXUtils::randomInt(int(m_palette.size())))], index);
    } else {
        setPenColor({uint8_t(KXUtils::randomInt(256)), uint8_t(KXUtils::randomInt(256)),
                     uint8_t(KXUtils::randomInt(256))},
                    index);
    }
}

// Unlike randomPenColor, it picks a place in the blend whether or not smooth colour per stamp is
// on.
void KXPen::randomSmoothPenColor() {
    if (m_palette.empty()) {
        randomPenColor(0);
        return;
    }
    m_paletteIndex = KXUtils::randomInt(int(m_palette.size()));
    m_paletteStep = KXUtils::randomInt(m_smoothSteps);
    blendSmoothColor(0);
}

void KXPen::nextSmoothPenColor(int index) {
    if (m_palette.empty()) {
        // Nothing to flow through: each stamp takes a colour of its own.
        setPenColor({uint8_t(KXUtils::randomInt(256)), uint8_t(KXUtils::randomInt(256)),
                     uint8_t(KXUtils::randomInt(256))},
                    index);
        return;
    }
    // Steps run from 0 to m_smoothSteps inclusive. With 4 steps, step 4 is already the next
    // palette colour and step 0 of the next entry is that colour again, so each full colour is
    // stamped twice running.
    if (++m_paletteStep > m_smoothSteps) {
        m_paletteStep = 0;
        m_paletteIndex = (m_paletteIndex + 1) % int(m_palette.size());
    }
    blendSmoothColor(index);
}

void KXPen::setSmoothPenColor(int64_t index, int64_t step) {
    const int64_t steps = m_smoothSteps;
    if (m_palette.empty()) return;
    const int64_t count = int64_t(m_palette.size());
    if (step > steps || step < -steps) {
        index += step / steps;
        step %= steps;
        if (step <= 0) step += steps;
    }
    // The remainder keeps the sign of a negative index: with 5 colours, -1 stays -1 and becomes 4.
    index %= count;
    if (index < 0) index += count;
    m_paletteIndex = int(index);
    m_paletteStep = int(step);
    blendSmoothColor(0);
}

void KXPen::blendSmoothColor(int index) {
    if (m_palette.empty()) return;
    const std::size_t count = m_palette.size();
    // The remainders make the last colour flow into the first, and also cover an index restored by
    // restorePenColor after the palette became shorter.
    const eng::Color3B& a = m_palette[std::size_t(m_paletteIndex) % count];
    const eng::Color3B& b = m_palette[(std::size_t(m_paletteIndex) + 1) % count];
    setPenColor({blendComponent(a.r, b.r, m_paletteStep, m_smoothSteps),
                 blendComponent(a.g, b.g, m_paletteStep, m_smoothSteps),
                 blendComponent(a.b, b.b, m_paletteStep, m_smoothSteps)},
                index);
}

// There is one slot, so a second backup replaces the first. The palette itself is not saved.
void KXPen::backupPenColor() {
    m_backupColor = getPenColor(0);
    m_backupPaletteIndex = m_paletteIndex;
    m_backupPaletteStep = m_paletteStep;
}

void KXPen::restorePenColor() {
    setPenColor(m_backupColor, 0);
    m_paletteIndex = m_backupPaletteIndex;
    m_paletteStep = m_backupPaletteStep;
}

// [curves] --------------------------------------------------------------------------------------------

void KXPen::drawBezier(const eng::Vec2& p0, const eng::Vec2& p1, const eng::Vec2& p2, const eng::Vec2& p3) {
    beginDraw();
    // The control polygon is at least as long as the curve, so pieces average 4 points or a little
    // more at most: sides of 10, 10 and 10 give 30 / 4 = 7 pieces. Below 4 points n is 0 and only
    // the closing segment is drawn.
    const int n = int(p0.distance(p1) + p1.distance(p2) + p2.distance(p3)) / 4;
    eng::Vec2 a = p0;
    for (int i = 0; i < n; ++i) {
        const float t = float(i) / float(n), u = 1 - t;
        const eng::Vec2 b = p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
        // The first round has t = 0 and so leads to p0 itself, which starts a new stroke there or
        // joins it to the last stamp.
        if (stampSegment(a, b)) a = b;
    }
    // The loop stops one piece short of t = 1; this aims at the exact end point.
    stampSegment(a, p3);
    endDraw();
}

void KXPen::drawQuadraticBezier(const eng::Vec2& p0, const eng::Vec2& p1, const eng::Vec2& p2) {
    // Raises the quadratic to the identical cubic: (0, 0), (3, 3), (6, 0) gives controls (2, 2)
    // and (4, 2).
    const eng::Vec2 c1 = p0 + (p1 - p0) * (2.0f / 3.0f);
    const eng::Vec2 c2 = c1 + (p2 - p0) / 3.0f;
    // Only this layer: a two-layer pen sends the call to its inner pen itself.
    KXPen::drawBezier(p0, c1, c2, p2);
}

void KXPen::computeControlPoint(const eng::Vec2& p0, const eng::Vec2& p1, const eng::Vec2& p2,
                                eng::Vec2 out[2], float k) {
    if (k == 0) {
        // The angle between the two arms, so 180 is straight on and 0 a full reversal. Folds of 15
        // or less stay sharp, turns of 135 or more get 1/3, and 60 gives 1/6. A point equal to its
        // neighbour yields 0 and stays sharp too.
        const double a = degreesBetween(p0 - p1, p2 - p1);
        if (a <= 15) {
            k = 0;
        } else if (a >= 135) {
            k = 1.0f / 3.0f;
        } else {
            k = float((a - 15) / 90 * (1.0 / 3.0));
        }
    }
    const float d1 = p1.distance(p0), d2 = p2.distance(p1);
    // Coincident points have no direction to share out: the corner stays sharp.
    const float t = (d1 + d2 > 0) ? k * d1 / (d1 + d2) : 0;
    // Both handles lie along p0 to p2, so the curve passes p1 without a kink, and k is shared by
    // arm length. For x = 0, 10, 40 and k = 1/3, t is 1/12 and the handles fall at about 6.67 and
    // 20, a third of each arm.
    out[0] = p1 + (p0 - p2) * t;
    out[1] = p1 - (p0 - p2) * (k - t);
}

void KXPen::drawSmoothLine(const std::vector<eng::Vec2>& points, float smoothness) {
    const std::size_t n = points.size();
    if (n == 0) return;
    if (n == 1) {
        drawLine(points[0], points[0]);
        return;
    }
    if (n == 2) {
        drawLine(points[0], points[1]);
        return;
    }
    // Holds one level around all pieces so they form a single stroke. The pieces go through the
    // virtual draw methods, which lets a two-layer pen paint both layers.
    beginDraw();
    // The comparison is exact; ends that merely lie close together are treated as an open path.
    if (points.front() != points.back()) {
        std::vector<eng::Vec2> in(n), out(n);
        for (std::size_t i = 1; i + 1 < n; ++i) {
            eng::Vec2 c[2];
            computeControlPoint(points[i - 1], points[i], points[i + 1], c, smoothness);
            in[i] = c[0];
            out[i] = c[1];
        }
        // An end point has no corner and so no handle of its own, which is why the first and last
        // pieces are quadratic. With 3 points these two make up the whole curve.
        drawQuadraticBezier(points[0], in[1], points[1]);
        for (std::size_t i = 1; i + 2 < n; ++i)
            drawBezier(points[i], out[i], in[i + 1], points[i + 1]);
        drawQuadraticBezier(points[n - 2], out[n - 2], points[n - 1]);
    } else {
        // Closed: the last point repeats the first, so the corners are taken around the loop.
        const std::size_t m = n - 1;
        std::vector<eng::Vec2> in(m), out(m);
        for (std::size_t i = 0; i < m; ++i) {
            eng::Vec2 c[2];
            // Adding m before subtracting 1 keeps the unsigned index from wrapping below zero at i
            // = 0.
            computeControlPoint(points[(i + m - 1) % m], points[i], points[(i + 1) % m], c, smoothness);
            in[i] = c[0];
            out[i] = c[1];
        }
        for (std::size_t i = 0; i < m; ++i) {
            const std::size_t j = (i + 1) % m;
            drawBezier(points[i], out[i], in[j], points[j]);
        }
    }
    endDraw();
}

// [two-layer pen] -------------------------------------------------------------------------------------

KXPenDouble* KXPenDouble::create(const char* outerImage, uint8_t outerOpacity, const char* innerImage) {
    auto* pen = new KXPenDouble;
    return eng::finishCreate(pen, pen->initWithFiles(outerImage, outerOpacity, innerImage));
}

bool KXPenDouble::initWithFiles(const char* outerImage, uint8_t outerOpacity, const char* innerImage) {
    if (!KXPen::initWithFile(outerImage)) return false;
    // Only the outer brush takes this opacity, and its stamp exists only once initWithFile has
    // succeeded.
    setPenOpacity(outerOpacity, 0);
    m_inner.reset(KXPen::create(innerImage));
    if (!m_inner) return false;
    addChild(m_inner.get(), 1);
    return true;
}

// Each layer keeps its own last point, depth and line texture, so both must be opened and closed
// in pairs. Colour, palette, rotation and eraser settings are not forwarded; set them on
// getInnerPen() as well.
void KXPenDouble::beginDrawContinuousLine() {
    KXPen::beginDrawContinuousLine();
    m_inner->beginDrawContinuousLine();
}

void KXPenDouble::endDrawContinuousLine() {
    KXPen::endDrawContinuousLine();
    m_inner->endDrawContinuousLine();
}

// The outer layer finishes first, so outside batch mode the inner stamps land on top when both
// draw into the same texture.
void KXPenDouble::drawLine(const eng::Vec2& p1, const eng::Vec2& p2) {
    KXPen::drawLine(p1, p2);
    m_inner->drawLine(p1, p2);
}

void KXPenDouble::drawBezier(const eng::Vec2& p0, const eng::Vec2& p1, const eng::Vec2& p2,
                             const eng::Vec2& p3) {
    KXPen::drawBezier(p0, p1, p2, p3);
    m_inner->drawBezier(p0, p1, p2, p3);
}

void KXPenDouble::drawQuadraticBezier(const eng::Vec2& p0, const eng::Vec2& p1, const eng::Vec2& p2) {
    KXPen::drawQuadraticBezier(p0, p1, p2);
    m_inner->drawQuadraticBezier(p0, p1, p2);
}

void KXPenDouble::setDrawStep(int step) {
    KXPen::setDrawStep(step);
    m_inner->setDrawStep(step);
}

void KXPenDouble::beginBatchMode() {
    KXPen::beginBatchMode();
    m_inner->beginBatchMode();
}

// Each layer flushes its own leftovers, the outer ones first.
void KXPenDouble::endBatchMode() {
    KXPen::endBatchMode();
    m_inner->endBatchMode();
}

// The one-argument setter in KXPen is not virtual: called through a KXPen pointer, or with an
// index, it sizes the outer brush only.
void KXPenDouble::setPenSize(float scale) {
    KXPen::setPenSize(scale, 0);
    m_inner->setPenSize(scale, 0);
}

// Answers for the outer layer; the inner pen can differ if it was sized separately.
float KXPenDouble::getPenSize() {
    return KXPen::getPenSize(0);
}

// beginDraw uses these textures only during a continuous line; other draws go to whatever texture
// is open.
void KXPenDouble::setPenRender(eng::RenderTexture* outerRender, eng::RenderTexture* innerRender) {
    setDrawContinuousLineRender(outerRender);
    m_inner->setDrawContinuousLineRender(innerRender);
}
