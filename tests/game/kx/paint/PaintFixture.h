// Shared set-up for the painting tests: the node-framework fixture with the headless GL context, brush
// pictures, a canvas in the running scene, and helpers that read the canvas back.
#pragma once

#include "engine/image/Image.h"
#include "game/kx/KXTestFixture.h"
#include "kx/paint/KXCanvas.h"
#include "kx/paint/KXPen.h"
#include "support/GLTestContext.h"

#include <string>
#include <vector>

namespace painttest {

// Brushes: a one-pixel white dot, solid squares, a two-pixel-wide bar and a transparent one.
inline constexpr const char* DOT = "paint/dot1.png";
inline constexpr const char* SQUARE = "paint/square4.png";
inline constexpr const char* BIG_SQUARE = "paint/square8.png";
inline constexpr const char* BAR = "paint/bar2x8.png";
inline constexpr const char* CLEAR_BRUSH = "paint/clear4.png";
inline constexpr eng::Color4B NONE{0, 0, 0, 0};
inline constexpr eng::Color4B WHITE{255, 255, 255, 255};

class PaintTest : public kxtest::KXTest {
protected:
    void SetUp() override {
        ASSERT_NE(test::glContext(), nullptr);
        kxtest::picture(DOT, 1, 1, WHITE);
        kxtest::picture(SQUARE, 4, 4, WHITE);
        kxtest::picture(BIG_SQUARE, 8, 8, WHITE);
        kxtest::picture(BAR, 2, 8, WHITE);
        kxtest::picture(CLEAR_BRUSH, 4, 4, NONE);
        KXTest::SetUp();
    }

    // A canvas of w x h at the scene's origin (canvas space = design space), drawing by touch, with a
    // pen on `brush`.
    KXCanvas* makeCanvas(int w, int h, const char* brush = DOT) {
        KXCanvas* canvas = KXCanvas::create(w, h);
        EXPECT_NE(canvas, nullptr);
        if (!canvas) return nullptr;
        if (brush) canvas->setPen(KXPen::create(brush));
        canvas->setTouchDrawEnabled(true, false, false, false);
        scene->addChild(canvas);
        return canvas;
    }

    // The canvas picture, upright: (x, y) with y counted from the top row.
    static test::Pixels picture(KXCanvas* canvas) {
        test::Pixels p;
        eng::Image* image = canvas->getCanvasImageNew();
        if (!image) return p;
        p.width = image->width();
        p.height = image->height();
        p.rgba.assign(image->data(), image->data() + image->dataSize());
        image->release();
        return p;
    }
    // The pixel at canvas point (x, y) (y up, as canvas space has it).
    static eng::Color4B at(const test::Pixels& p, int x, int y) { return p.at(x, p.height - 1 - y); }
    static eng::Color4B at(KXCanvas* canvas, int x, int y) { return at(picture(canvas), x, y); }
    // The canvas-space x of every painted pixel in row y, left to right.
    static std::vector<int> paintedInRow(const test::Pixels& p, int y) {
        std::vector<int> xs;
        for (int x = 0; x < p.width; ++x)
            if (at(p, x, y).a != 0) xs.push_back(x);
        return xs;
    }
    static int paintedCount(const test::Pixels& p) {
        int n = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                if (p.at(x, y).a != 0) ++n;
        return n;
    }
};

} // namespace painttest
