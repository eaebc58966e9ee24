#include "support/GLTestContext.h"

#include "engine/render/Renderer.h"
#include "engine/render/gl/GLContext.h"
#include "engine/render/gl/GLDevice.h"
#include "engine/scene/Director.h"
#include "support/TestPaths.h"

#include "engine/image/Image.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace test {

eng::GLContext* glContext(int width, int height) {
    // Kept to process exit on purpose: destroying it would tear down GL state other statics still use.
    static std::unique_ptr<eng::GLContext>* holder = new std::unique_ptr<eng::GLContext>;
    if (!*holder) *holder = eng::GLContext::createHeadless(width, height);
    eng::GLContext* ctx = holder->get();
    if (ctx && (ctx->width() != width || ctx->height() != height)) ctx->resize(width, height);
    return ctx;
}

eng::Color4B Pixels::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    const uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Pixels::set(int x, int y, eng::Color4B c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

Pixels Pixels::filled(int width, int height, eng::Color4B c) {
    Pixels p;
    p.width = width;
    p.height = height;
    p.rgba.resize(size_t(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            p.set(x, y, c);
    return p;
}

Pixels readFramebuffer(unsigned framebuffer, const eng::PixelRect& rect) {
    eng::Renderer::current().flush();
    Pixels bottomUp;
    bottomUp.width = rect.width;
    bottomUp.height = rect.height;
    bottomUp.rgba.resize(size_t(rect.width) * rect.height * 4);
    eng::gl::readPixels(framebuffer, rect, bottomUp.rgba.data());
    Pixels out = bottomUp;
    size_t row = size_t(rect.width) * 4;
    for (int y = 0; y < rect.height; ++y)
        std::copy_n(&bottomUp.rgba[size_t(rect.height - 1 - y) * row], row, &out.rgba[size_t(y) * row]);
    return out;
}

Pixels readFrame() {
    eng::GLContext* ctx = eng::GLContext::current();
    if (!ctx) return {};
    return readFramebuffer(ctx->framebuffer(), {0, 0, ctx->width(), ctx->height()});
}

Pixels Pixels::crop(int x, int y, int w, int h) const {
    Pixels out = filled(w, h, {0, 0, 0, 0});
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            out.set(i, j, at(x + i, y + j));
    return out;
}

bool writePng(const Pixels& pixels, const std::string& fullPath) {
    auto* image = new eng::Image;
    bool ok = image->initWithRawRGBA(pixels.rgba.data(), pixels.width, pixels.height, false) &&
              image->saveToFile(fullPath, false);
    image->release();
    return ok;
}

std::string savePixels(const Pixels& pixels, const std::string& name) {
    std::string path = outputDir() + "/" + name + ".png";
    writePng(pixels, path);
    return path;
}

::testing::AssertionResult pixelsMatch(const Pixels& actual, const Pixels& expected, const std::string& name,
                                       int tolerance) {
    if (actual.width != expected.width || actual.height != expected.height)
        return ::testing::AssertionFailure() << name << ": size " << actual.width << "x" << actual.height
                                             << ", expected " << expected.width << "x" << expected.height;
    long differing = 0;
    int firstX = -1, firstY = -1;
    for (int y = 0; y < actual.height; ++y)
        for (int x = 0; x < actual.width; ++x) {
            eng::Color4B a = actual.at(x, y), e = expected.at(x, y);
            if (std::abs(a.r - e.r) > tolerance || std::abs(a.g - e.g) > tolerance ||
                std::abs(a.b - e.b) > tolerance || std::abs(a.a - e.a) > tolerance) {
                if (differing++ == 0) {
                    firstX = x;
                    firstY = y;
                }
            }
        }
    if (differing == 0) return ::testing::AssertionSuccess();
    std::string a = savePixels(actual, name + "_actual");
    std::string e = savePixels(expected, name + "_expected");
    return ::testing::AssertionFailure()
           << name << ": " << differing << " pixels differ; first at (" << firstX << ", " << firstY
           << " from the top): " << ::testing::PrintToString(actual.at(firstX, firstY)) << " instead of "
           << ::testing::PrintToString(expected.at(firstX, firstY)) << "; see " << a << " and " << e;
}

void GLTest::SetUp() {
    context = glContext(frameWidth(), frameHeight());
    ASSERT_NE(context, nullptr) << "no headless OpenGL ES 2 context (EGL surfaceless on Mesa)";
    eng::Renderer::current().setView(
        eng::ViewInfo::noBorder({768, 1024}, {float(frameWidth()), float(frameHeight())}));
    eng::Renderer::current().setClearColor({0, 0, 0, 1});
    eng::Renderer::current().setScissor(false);
}

void GLTest::TearDown() {
    eng::Renderer& r = eng::Renderer::current();
    if (r.inFrame()) r.endFrame();
    r.flush();
}

} // namespace test
