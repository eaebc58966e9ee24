// A shared headless GL context for rendering tests, and helpers to read pixels back and compare them.
//
// The context is made once per test process (a GL start costs about a third of a second) and kept
// until exit. Tests derive from test::GLTest, which makes sure the context exists with the requested
// frame size, gives the director that frame size (no-border, 768 x 1024 design) so the renderer's view
// follows it, and fails the test when no GL is available.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/render/RenderTypes.h"
#include "support/GeometryPrinters.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace eng {
class GLContext;
}

namespace test {

// The process-wide headless context with a frame of `width` x `height` pixels; null without GL.
eng::GLContext* glContext(int width = 768, int height = 1024);

// RGBA8888 pixels, first row = top.
struct Pixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;

    // (x, y) with y counted from the top row.
    eng::Color4B at(int x, int y) const;
    void set(int x, int y, eng::Color4B c);
    static Pixels filled(int width, int height, eng::Color4B c);
    // The rectangle (x, y from the top, w, h) of this picture.
    Pixels crop(int x, int y, int w, int h) const;
};

// Reads a framebuffer and flips it so the first row is the top one.
Pixels readFramebuffer(unsigned framebuffer, const eng::PixelRect& rect);
// The whole frame of the test context.
Pixels readFrame();

// Writes a straight-alpha picture as a PNG at `fullPath` (test input pictures).
bool writePng(const Pixels& pixels, const std::string& fullPath);
// Writes a picture to the test output folder as `name`.png; returns its path.
std::string savePixels(const Pixels& pixels, const std::string& name);

// Equal when every channel differs by at most `tolerance`. On a mismatch writes <name>_actual and
// <name>_expected to the test output folder and says where they are and where the first difference is.
::testing::AssertionResult pixelsMatch(const Pixels& actual, const Pixels& expected, const std::string& name,
                                       int tolerance = 0);

class GLTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Frame size the test wants; the default is the design size.
    virtual int frameWidth() const { return 768; }
    virtual int frameHeight() const { return 1024; }
    eng::GLContext* context = nullptr;
};

} // namespace test
