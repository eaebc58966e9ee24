// The renderer on the real GLES2 path: what reaches the framebuffer, and how draws merge.
#include "engine/render/Renderer.h"
#include "engine/render/GLProgram.h"
#include "engine/render/MatrixStack.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/GLContext.h"
#include "engine/render/gl/GLDevice.h"
#include "support/GLTestContext.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

// A quad covering [x, x+w] x [y, y+h] in target units, one colour, full texture.
void quad(const DrawState& state, float x, float y, float w, float h, Color4B c) {
    Vertex v[4];
    const float xs[4] = {x, x + w, x, x + w}, ys[4] = {y, y, y + h, y + h};
    const float us[4] = {0, 1, 0, 1}, vs[4] = {1, 1, 0, 0};
    for (int i = 0; i < 4; ++i)
        v[i] = {xs[i], ys[i], 0, c.r, c.g, c.b, c.a, us[i], vs[i]};
    Renderer::current().drawQuad(state, v);
}

RefPtr<Texture2D> solidTexture(Color4B c, int size = 4) {
    std::vector<uint8_t> data(size_t(size) * size * 4);
    for (size_t i = 0; i < data.size(); i += 4) {
        data[i] = c.r;
        data[i + 1] = c.g;
        data[i + 2] = c.b;
        data[i + 3] = c.a;
    }
    return RefPtr<Texture2D>(Texture2D::createWithData(data.data(), size, size, true));
}

// A 768x1024 frame so one design point is one pixel.
class RendererTest : public test::GLTest {};

} // namespace

TEST_F(RendererTest, ColourQuadLandsWhereItWasDrawnInDesignPoints) {
    Renderer& r = Renderer::current();
    r.beginFrame();
    quad({}, 10, 20, 30, 40, {255, 0, 0, 255});
    r.endFrame();
    test::Pixels frame = test::readFrame();
    // Design (10, 20) is the bottom-left corner: pixel column 10, row 1024 - 20 - 1 from the top.
    EXPECT_EQ(frame.at(10, 1003), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(frame.at(39, 1024 - 59 - 1), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(frame.at(9, 1003), (Color4B{0, 0, 0, 255}));
    EXPECT_EQ(frame.at(40, 1003), (Color4B{0, 0, 0, 255}));
    EXPECT_EQ(frame.at(10, 1024 - 19), (Color4B{0, 0, 0, 255}));
    EXPECT_EQ(r.lastFrameStats().drawCalls, 1);
}

TEST_F(RendererTest, BatchesBreakOnlyWhereTheStateChanges) {
    RefPtr<Texture2D> a = solidTexture({255, 0, 0, 255}), b = solidTexture({0, 0, 255, 255});
    struct Case {
        const char* name;
        std::vector<int> textures; // 0 = a, 1 = b, per quad in drawing order
        int drawCalls;
    };
    const Case cases[] = {
        {"one texture", std::vector<int>(100, 0), 1},
        {"two runs", {0, 0, 0, 1, 1, 1}, 2},
        {"interleaved", {0, 1, 0, 1}, 4},
        {"run, switch, back", {0, 0, 1, 0, 0}, 3},
    };
    Renderer& r = Renderer::current();
    for (const Case& c : cases) {
        r.beginFrame();
        for (size_t i = 0; i < c.textures.size(); ++i) {
            DrawState s;
            s.texture = c.textures[i] ? b.get() : a.get();
            quad(s, float(i % 50) * 10, float(i / 50) * 10, 10, 10, {255, 255, 255, 255});
        }
        r.endFrame();
        EXPECT_EQ(r.lastFrameStats().drawCalls, c.drawCalls) << c.name;
        EXPECT_EQ(r.lastFrameStats().quads, int(c.textures.size())) << c.name;
    }
    // Painter's order survives the batching: the last quad drawn over a spot wins.
    r.beginFrame();
    for (int i = 0; i < 5; ++i) {
        DrawState s;
        s.texture = i % 2 ? b.get() : a.get();
        quad(s, 100, 100, 20, 20, {255, 255, 255, 255});
    }
    r.endFrame();
    EXPECT_EQ(test::readFrame().at(110, 1024 - 110), (Color4B{255, 0, 0, 255}));
}

TEST_F(RendererTest, BlendAndScissorAndProgramSplitBatches) {
    RefPtr<Texture2D> a = solidTexture({255, 255, 255, 255});
    Renderer& r = Renderer::current();
    r.beginFrame();
    DrawState s;
    s.texture = a.get();
    quad(s, 0, 0, 10, 10, {255, 255, 255, 255});
    quad(s, 10, 0, 10, 10, {255, 255, 255, 255}); // merges
    s.blend = BlendFunc::additive();
    quad(s, 20, 0, 10, 10, {255, 255, 255, 255}); // new blend
    r.setScissor(true, {0, 0, 100, 100});
    quad(s, 30, 0, 10, 10, {255, 255, 255, 255}); // scissor on
    r.setScissor(true, {0, 0, 50, 50});
    quad(s, 40, 0, 10, 10, {255, 255, 255, 255}); // other box
    r.setScissor(false);
    s.blendEquation = blend::FUNC_REVERSE_SUBTRACT;
    quad(s, 50, 0, 10, 10, {255, 255, 255, 255}); // equation
    r.endFrame();
    EXPECT_EQ(r.lastFrameStats().drawCalls, 5);
}

TEST_F(RendererTest, ScissorBoxClipsDrawsAndClears) {
    Renderer& r = Renderer::current();
    r.beginFrame();
    r.setScissor(true, {100, 100, 50, 50}); // framebuffer pixels, bottom-left origin
    quad({}, 0, 0, 768, 1024, {0, 255, 0, 255});
    r.setScissor(false);
    r.endFrame();
    test::Pixels frame = test::readFrame();
    EXPECT_EQ(frame.at(100, 1024 - 100 - 1), (Color4B{0, 255, 0, 255}));
    EXPECT_EQ(frame.at(149, 1024 - 149 - 1), (Color4B{0, 255, 0, 255}));
    EXPECT_EQ(frame.at(99, 1024 - 120), (Color4B{0, 0, 0, 255}));
    EXPECT_EQ(frame.at(150, 1024 - 120), (Color4B{0, 0, 0, 255}));
    EXPECT_EQ(frame.at(120, 1024 - 151), (Color4B{0, 0, 0, 255}));
}

TEST_F(RendererTest, CustomProgramUniformsAreCapturedPerDraw) {
    GLProgram* p = GLProgram::createWithFragment(R"(#version 100
precision mediump float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform vec4 u_tint;
void main() { gl_FragColor = u_tint * texture2D(u_texture, v_texCoord).a; }
)");
    ASSERT_NE(p, nullptr);
    RefPtr<GLProgram> program(p);
    RefPtr<Texture2D> t = solidTexture({255, 255, 255, 255});
    Renderer& r = Renderer::current();
    r.beginFrame();
    DrawState s;
    s.texture = t.get();
    s.program = p;
    p->setUniform("u_tint", 1.f, 0.f, 0.f, 1.f);
    quad(s, 0, 0, 10, 10, {255, 255, 255, 255});
    p->setUniform("u_tint", 0.f, 0.f, 1.f, 1.f);
    quad(s, 10, 0, 10, 10, {255, 255, 255, 255});
    p->setUniform("u_unknown", 3.f); // ignored
    quad(s, 20, 0, 10, 10, {255, 255, 255, 255});
    r.endFrame();
    test::Pixels frame = test::readFrame();
    EXPECT_EQ(frame.at(5, 1020), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(frame.at(15, 1020), (Color4B{0, 0, 255, 255}));
    EXPECT_EQ(frame.at(25, 1020), (Color4B{0, 0, 255, 255}));
    EXPECT_EQ(r.lastFrameStats().drawCalls, 2);
}

TEST(ShaderSource, BrokenFragmentShaderIsRefusedWithoutCrashing) {
    ASSERT_NE(test::glContext(), nullptr);
    EXPECT_EQ(GLProgram::createWithFragment("#version 100\nvoid main() { gl_FragColor = nope; }\n"), nullptr);
}

TEST(ShaderSource, CachedCustomProgramsAreSharedByKeyAndSources) {
    ASSERT_NE(test::glContext(), nullptr);
    ShaderCache& cache = ShaderCache::instance();
    const std::string red =
        "#version 100\nprecision mediump float;\nvoid main() { gl_FragColor = vec4(1.0); }\n";
    const std::string blue =
        "#version 100\nprecision mediump float;\nvoid main() { gl_FragColor = vec4(0.5); }\n";
    GLProgram* a = cache.program("test.red", GLProgram::standardVertexSource(), red);
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a->name(), 0u);
    EXPECT_EQ(cache.program("test.red", GLProgram::standardVertexSource(), red), a);
    GLProgram* b = cache.program("test.blue", GLProgram::standardVertexSource(), blue);
    EXPECT_NE(b, a);
    // The same key with other sources builds the new program.
    GLProgram* c = cache.program("test.red", GLProgram::standardVertexSource(), blue);
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c->name(), 0u);
    EXPECT_EQ(cache.program("test.red", GLProgram::standardVertexSource(), blue), c);
    const std::string broken = "#version 100\nvoid main() { gl_FragColor = nope; }\n";
    EXPECT_EQ(cache.program("test.broken", GLProgram::standardVertexSource(), broken), nullptr);
    EXPECT_EQ(cache.program("test.broken", GLProgram::standardVertexSource(), broken), nullptr);
}

namespace {

// A 1024 x 768 frame: the 768 x 1024 design area is scaled by 4/3 and cropped top and bottom.
class CroppedViewTest : public test::GLTest {
    int frameWidth() const override { return 1024; }
    int frameHeight() const override { return 768; }
};

} // namespace

TEST_F(CroppedViewTest, DesignSpaceMapsThroughTheNoBorderViewport) {
    ViewInfo v = Renderer::current().view();
    EXPECT_FLOAT_EQ(v.scaleX, 4.0f / 3.0f);
    EXPECT_EQ(v.viewport.y, -299) << "the design area is centred, so its bottom is cut off";
    Renderer& r = Renderer::current();
    r.beginFrame();
    quad({}, 383, 511, 2, 2, {0, 255, 0, 255}); // the design centre
    quad({}, 0, 0, 768, 10, {255, 0, 0, 255});  // the bottom strip lies outside the frame
    r.endFrame();
    test::Pixels frame = test::readFrame();
    EXPECT_EQ(frame.at(512, 384), (Color4B{0, 255, 0, 255}));
    EXPECT_EQ(frame.at(512, 767), (Color4B{0, 0, 0, 255}));
    // Design rectangles become scissor boxes with the same mapping.
    EXPECT_EQ(v.toPixels(Rect(0, 224, 768, 576)), (PixelRect{0, 0, 1024, 768}));
}

TEST_F(RendererTest, SecondTextureUnitAlphaTestAndPartialTextureUpdates) {
    RefPtr<Texture2D> colour = solidTexture({255, 0, 0, 255}), mask = solidTexture({0, 0, 0, 0});
    // The mask's left half becomes opaque through a partial update (rows start at t = 0).
    std::vector<uint8_t> opaque(2 * 4 * 4, 255);
    mask->updateData(0, 0, 2, 4, opaque.data());
    mask->setAliasTexParameters();
    GLProgram* p = GLProgram::createWithFragment(R"(#version 100
precision mediump float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform sampler2D u_texture1;
void main() { gl_FragColor = texture2D(u_texture, v_texCoord) * texture2D(u_texture1, v_texCoord).a; }
)");
    ASSERT_NE(p, nullptr);
    RefPtr<GLProgram> program(p);
    Renderer& r = Renderer::current();
    r.beginFrame();
    DrawState s;
    s.texture = colour.get();
    s.texture1 = mask.get();
    s.program = p;
    quad(s, 0, 0, 40, 40, {255, 255, 255, 255});
    // The alpha-test program drops the transparent half of the mask entirely.
    DrawState a;
    a.texture = mask.get();
    a.program = ShaderCache::instance().program(ShaderCache::Standard::PositionTextureColorAlphaTest);
    a.blend = BlendFunc::disabled();
    quad(a, 100, 0, 40, 40, {255, 255, 255, 255});
    r.endFrame();
    test::Pixels frame = test::readFrame();
    EXPECT_EQ(frame.at(5, 1010), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(frame.at(35, 1010), (Color4B{0, 0, 0, 255}));
    EXPECT_EQ(frame.at(105, 1010), (Color4B{255, 255, 255, 255}));
    EXPECT_EQ(frame.at(135, 1010), (Color4B{0, 0, 0, 255})) << "discarded, although blending is off";
    mask->updateData(3, 0, 2, 4, opaque.data()); // outside the texture: refused
    EXPECT_GT(r.lastFrameStats().texturesResident, 0);
    EXPECT_GE(r.lastFrameStats().textureBytes, 2u * 4 * 4 * 4);
}

TEST_F(RendererTest, SixteenBitIndexFallbackSplitsLongBatchesAndDrawsTheSame) {
    const gl::Caps detected = gl::caps();
    gl::Caps narrow = detected;
    narrow.uintIndices = false;
    gl::overrideCaps(narrow);
    RefPtr<Texture2D> t = solidTexture({255, 255, 255, 255});
    Renderer& r = Renderer::current();
    r.beginFrame();
    DrawState s;
    s.texture = t.get();
    // 20,000 quads are 80,000 vertices: more than 16-bit indices can address in one draw.
    for (int i = 0; i < 20000; ++i)
        quad(s, float(i % 700), float(i / 700) * 2, 1, 1, {255, 255, 255, 255});
    quad(s, 750, 1000, 4, 4, {255, 0, 0, 255});
    r.endFrame();
    test::Pixels frame = test::readFrame();
    gl::overrideCaps(detected);
    EXPECT_EQ(r.lastFrameStats().drawCalls, 2);
    EXPECT_EQ(frame.at(0, 1023), (Color4B{255, 255, 255, 255}));
    EXPECT_EQ(frame.at(300, 1023 - 2 * 28), (Color4B{255, 255, 255, 255}))
        << "quad 19900, in the second draw";
    EXPECT_EQ(frame.at(450, 1023 - 2 * 28), (Color4B{0, 0, 0, 255}));
    EXPECT_EQ(frame.at(751, 1023 - 1001), (Color4B{255, 0, 0, 255}));
}
