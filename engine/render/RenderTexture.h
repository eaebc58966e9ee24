// Render textures: an offscreen RGBA8888 picture that nodes can be drawn into at any time.
//
// Between begin() and end(), draws go into the texture: the viewport is the texture, the projection
// maps (0..w, 0..h) texels, and the model-view starts at identity, so visiting a node draws it with
// its own node-to-parent transform only (1 point = 1 texel). begin/end save and restore the target,
// viewport, projection, model-view and scissor, nest (a stack), and work anywhere on the main thread:
// in a touch handler, in a timer, or in the middle of a frame's drawing. Storage is bottom-up (GL), so
// a plain sprite of the texture shows it upside down; the render texture's own sprite is flipped
// upright. The content is premultiplied alpha.
//
// As a node it shows its picture through getSprite(), centred on its position: content size (w, h),
// anchor (0.5, 0.5) honoured. Its other children are not drawn in the frame; with auto-draw on, each
// visit first draws them into the texture (after a clear to the clear colour, when that is on).
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/GLDevice.h"
#include "engine/scene/Node.h"

#include <string>

namespace eng {

class Image;
class Sprite;

class RenderTexture : public Node {
public:
    // Autoreleased; null when the size is not positive or exceeds the GL texture limit.
    // The size is in points = texels. The depth-stencil buffer is optional (nothing draws with depth).
    static RenderTexture* create(int width, int height, PixelFormat format = PixelFormat::RGBA8888,
                                 bool depthStencil = false);
    ~RenderTexture() override;

    bool initWithSize(int width, int height, PixelFormat format = PixelFormat::RGBA8888,
                      bool depthStencil = false);

    // Starts drawing into the texture (see the file comment). Every begin needs its end.
    void begin();
    // begin() followed by a clear to the colour (0..1 floats; premultiplied, as the content is).
    void beginWithClear(float r, float g, float b, float a);
    // Restores what begin() saved. Outside a frame the recorded draws are submitted at once.
    void end();
    // Clears the whole texture in place (begin, clear, end).
    void clear(float r, float g, float b, float a);

    // Auto-draw: every visit renders the children (except the sprite) into the texture first.
    void setAutoDraw(bool autoDraw) { m_autoDraw = autoDraw; }
    bool isAutoDraw() const { return m_autoDraw; }
    // With auto-draw, clears to `color` (premultiplied, 0..1) before drawing the children.
    void setClearColor(const Color4F& color) { m_clearColor = color; }
    const Color4F& getClearColor() const { return m_clearColor; }
    void setAutoClear(bool clear) { m_autoClear = clear; }
    bool isAutoClear() const { return m_autoClear; }

    void visit() override;

    Texture2D* getTexture() const { return m_texture.get(); }
    // The sprite showing the picture upright (flipped in Y); its blend and opacity can be set.
    Sprite* getSprite() const { return m_sprite.get(); }
    int pixelsWide() const { return m_width; }
    int pixelsHigh() const { return m_height; }
    // Open render textures (begin without end yet), innermost last.
    static int activeCount();
    bool isActive() const { return m_active; }

    // Reads the pixels back into a new image (autoreleased; null without GL). `flipUpright` puts the
    // top of the picture in row 0, as decoded pictures have it; otherwise row 0 is GL's bottom row.
    // The image is marked not premultiplied although its colours are (callers set the blend they need).
    Image* newImage(bool flipUpright = true);
    // Writes PNG or JPEG by the extension (upright, colours un-premultiplied). `toRGB` drops alpha.
    bool saveToFile(const std::string& fullPath, bool toRGB = false);

    // Screen capture: draws `node` (with its own transform only, so place it first) into a new
    // transparent render texture of `width` x `height` texels and reads it back upright (autoreleased;
    // null without GL). Works in the middle of a frame.
    static Image* captureNode(Node* node, int width, int height);
    // The frame drawn so far (the context's framebuffer), upright, premultiplied colours marked as such
    // (autoreleased; null without GL). Submits pending draws first.
    static Image* captureFrame();

protected:
    RenderTexture() = default;

private:
    RefPtr<Texture2D> m_texture;
    RefPtr<Sprite> m_sprite;
    gl::Framebuffer m_framebuffer;
    int m_width = 0, m_height = 0;
    bool m_depthStencil = false;
    bool m_active = false;
    bool m_autoDraw = false, m_autoClear = false;
    Color4F m_clearColor{0, 0, 0, 0};
    bool m_savedScissorEnabled = false;
    PixelRect m_savedScissor;
};

} // namespace eng
