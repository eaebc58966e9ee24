// Pens: brushes that paint by stamping a picture along a path into the render texture open at the time.
//
// The paint folder holds the painting surface (KXCanvas) and its pens. A pen is a hidden engine node
// with a stamp sprite on the brush picture; it draws points, straight lines, cubic and quadratic Bézier
// curves and smoothed polylines, keeping stamps exactly one draw step apart along a whole stroke (the
// next segment starts from the last stamp, not from the last touch point). Each stamp can take a random
// colour or flow through a palette, and a random rotation or one that follows the stroke. In eraser mode
// the brush's alpha removes paint. Batch mode gathers up to 100 stamps into one draw. KXPenDouble draws
// an outer brush and an inner pen together, each into its own render texture, which the canvas
// composites. Depends on engine/sprites, engine/render and KXUtils (random numbers). Main thread only.
//
// Positions are in the space of the open render texture (1 point = 1 texel); angles in degrees.
#pragma once

#include "engine/base/Array.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Node.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteBatchNode.h"

#include <cstdint>
#include <string>
#include <vector>

class KXPen : public eng::Node {
public:
    // Stamps one batch draw holds.
    static constexpr int BATCH_CAPACITY = 100;

    // Autoreleased; null when the brush picture cannot be loaded.
    static KXPen* create(const char* brushImage);
    ~KXPen() override;
    virtual bool initWithFile(const char* brushImage);

    // ---- Continuous lines: every draw between begin and end is one stroke (stamp spacing carried on) --
    virtual void beginDrawContinuousLine();
    // With automatic rotation and no stamp drawn yet, stamps once at the last point.
    virtual void endDrawContinuousLine();
    bool isDrawContinuousLine() const { return m_continuousLine; }
    // The texture the continuous line draws into (retained; null: whatever is open). Set by the canvas
    // for the layers of a two-layer pen.
    void setDrawContinuousLineRender(eng::RenderTexture* render);
    eng::RenderTexture* getDrawContinuousLineRender() const { return m_lineRender.get(); }

    // ---- Drawing (into the open render texture) ---------------------------------------------------------
    // From p1 (when the stroke starts there) or the last stamp to p2; drawLine(p, p) is one point.
    virtual void drawLine(const eng::Vec2& p1, const eng::Vec2& p2);
    virtual void drawBezier(const eng::Vec2& p0, const eng::Vec2& p1, const eng::Vec2& p2,
                            const eng::Vec2& p3);
    virtual void drawQuadraticBezier(const eng::Vec2& p0, const eng::Vec2& p1, const eng::Vec2& p2);
    // A curve through the points; `smoothness` 0 chooses each corner's tension from its turn, otherwise
    // it is the tension (1/3 is a smooth curve). A path whose first and last points are equal is closed.
    virtual void drawSmoothLine(const std::vector<eng::Vec2>& points, float smoothness);

    // ---- Size, colour, opacity, rotation (index 0 = the stamp sprite, else batch child `index`) ---------
    virtual void setPenSize(float scale, int index);
    void setPenSize(float scale) { setPenSize(scale, 0); }
    virtual float getPenSize(int index);
    float getPenSize() { return getPenSize(0); }
    void setPenColor(const eng::Color3B& colour, int index = 0);
    eng::Color3B getPenColor(int index = 0);
    void setPenOpacity(uint8_t opacity, int index = 0);
    uint8_t getPenOpacity(int index = 0);
    void setPenRotate(float degrees, int index = 0);
    // The larger of the brush's width and height, times the stamp's scale (points).
    float getPenTextureSize();

    // Points between stamps; values below 1 are ignored.
    virtual void setDrawStep(int step);
    int getDrawStep() const { return m_drawStep; }

    // ---- Colour of every stamp ----------------------------------------------------------------------------
    // Copies `count` colours; null or a count below 1 clears the palette.
    void setPenColorArray(const eng::Color3B* colours, int count);
    void releasePenColorArray();
    int getPenColorArrayCount() const { return int(m_palette.size()); }
    void setRandomPenColorEveryPoint(bool on) { m_randomColorEveryPoint = on; }
    bool isRandomPenColorEveryPoint() const { return m_randomColorEveryPoint; }
    // Each stamp moves one step along the palette; `steps` blends per palette colour (at least 1).
    void setSmoothPenColorEveryPoint(bool on, int steps);
    bool isSmoothPenColorEveryPoint() const { return m_smoothColorEveryPoint; }
    // A random palette colour (a random place in it with smooth colour on), or a random colour without one.
    virtual void randomPenColor(int index);
    void randomPenColor() { randomPenColor(0); }
    void randomSmoothPenColor();
    void nextSmoothPenColor(int index = 0);
    // Moves to palette entry `index`, `step` blends on (both may be out of range: they wrap).
    void setSmoothPenColor(int64_t index, int64_t step);
    int getSmoothPenColorIndex() const { return m_paletteIndex; }
    int getSmoothPenColorStep() const { return m_paletteStep; }
    // Saves and restores the colour and the palette position.
    virtual void backupPenColor();
    virtual void restorePenColor();

    // ---- Rotation of every stamp --------------------------------------------------------------------------
    // A random whole number of degrees in (-range, range]; a range of 0 or less rotates nothing.
    void setRandomPenRotate(bool on, int range);
    // Each stamp turns to follow the stroke.
    void setPenAutoRotate(bool on) { m_autoRotate = on; }
    bool isPenAutoRotate() const { return m_autoRotate; }

    // ---- Blending -----------------------------------------------------------------------------------------
    void setPenBlendMode(const eng::BlendFunc& blend);
    eng::BlendFunc getPenBlendMode() const;
    // On: the brush's alpha removes paint (ZERO, ONE_MINUS_SRC_ALPHA); off: paints (ONE,
    // ONE_MINUS_SRC_ALPHA).
    void setPenEraserMode(bool eraser);
    bool isPenEraserMode() const { return m_eraser; }
    void setAntiAliasTexParameters();

    // ---- Batch mode: stamps gather in a batch node, drawn 100 at a time and at the end -------------------
    virtual void beginBatchMode();
    virtual void endBatchMode();
    bool isBatchMode() const { return m_batchMode; }

    virtual bool isDoublePen() const { return false; }
    // A new autoreleased pen on the same brush with the same size, colour and opacity.
    virtual KXPen* clone();
    const std::string& getPenImageFileName() const { return m_imageFileName; }

    // The last stamped point of the stroke ((-99999, -99999) before the first), and stamps drawn so far.
    const eng::Vec2& getLastPoint() const { return m_lastPoint; }
    long getStampCount() const { return m_stampCount; }

    // Control points of the middle point p1 (k 0: chosen from the turn at p1): out[0] incoming,
    // out[1] outgoing.
    static void computeControlPoint(const eng::Vec2& p0, const eng::Vec2& p1, const eng::Vec2& p2,
                                    eng::Vec2 out[2], float k);

protected:
    KXPen() = default;
    void beginDraw();
    void endDraw();
    // One segment from the last stamp (or p1 when the stroke starts) to p2; false when it drew nothing.
    bool stampSegment(const eng::Vec2& p1, const eng::Vec2& p2);
    void stamp(const eng::Vec2& position, const eng::Vec2& from, const eng::Vec2& to);
    void flushBatch();
    eng::Sprite* spriteAt(int index);
    void blendSmoothColor(int index);

    eng::RefPtr<eng::Sprite> m_stamp;
    eng::RefPtr<eng::SpriteBatchNode> m_batch;
    eng::RefPtr<eng::Array> m_batchSpares;
    bool m_batchMode = false;
    int m_batchIndex = -1;
    eng::Vec2 m_lastPoint{-99999, -99999};
    bool m_firstPoint = true;
    int m_drawDepth = 0;
    int m_drawStep = 1;
    bool m_randomColorEveryPoint = false;
    std::vector<eng::Color3B> m_palette;
    bool m_smoothColorEveryPoint = false;
    int m_smoothSteps = 1;
    int m_paletteIndex = 0, m_paletteStep = 0;
    eng::Color3B m_backupColor;
    int m_backupPaletteIndex = 0, m_backupPaletteStep = 0;
    bool m_continuousLine = false;
    eng::RefPtr<eng::RenderTexture> m_lineRender;
    int m_lineRenderOpenDepth = 0; // the draw depth that opened the line texture, 0 = not open
    bool m_randomRotate = false;
    int m_randomRotateRange = 0;
    bool m_autoRotate = false;
    bool m_firstStampPending = false;
    std::string m_imageFileName;
    bool m_eraser = false;
    long m_stampCount = 0;
};

// Two layers drawn together: the outer brush (this pen) and an inner pen (its child at z-order 1).
class KXPenDouble : public KXPen {
public:
    // Autoreleased; null when either picture cannot be loaded.
    static KXPenDouble* create(const char* outerImage, uint8_t outerOpacity, const char* innerImage);
    bool initWithFiles(const char* outerImage, uint8_t outerOpacity, const char* innerImage);

    void beginDrawContinuousLine() override;
    void endDrawContinuousLine() override;
    void drawLine(const eng::Vec2& p1, const eng::Vec2& p2) override;
    void drawBezier(const eng::Vec2& p0, const eng::Vec2& p1, const eng::Vec2& p2,
                    const eng::Vec2& p3) override;
    void drawQuadraticBezier(const eng::Vec2& p0, const eng::Vec2& p1, const eng::Vec2& p2) override;
    void setDrawStep(int step) override;
    bool isDoublePen() const override { return true; }
    void beginBatchMode() override;
    void endBatchMode() override;
    // Both layers.
    using KXPen::getPenSize;
    using KXPen::setPenSize;
    void setPenSize(float scale);
    float getPenSize();

    // The textures the two layers draw their continuous lines into (null: none).
    void setPenRender(eng::RenderTexture* outerRender, eng::RenderTexture* innerRender);
    KXPen* getInnerPen() const { return m_inner.get(); }

protected:
    KXPenDouble() = default;

private:
    eng::RefPtr<KXPen> m_inner;
};
