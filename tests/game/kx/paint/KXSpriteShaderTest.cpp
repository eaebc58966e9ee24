// Colour-shader sprites on the real GLES2 path: each class drawn over a row of test colours, read back
// and compared with the blend formulas computed here; the mask fallback, the tint, the mask colour, and
// the blend equations. Pixels may differ from the formulas by 2 levels: the GPU works in floats and
// rounds once to 8 bits, the reference rounds its own way.
#include "game/kx/KXTestFixture.h"

#include "engine/image/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "kx/paint/KXSpriteShader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace {

using eng::Color4B;
using Rgba = std::array<double, 4>;

// The same HSL maths as the programs, in doubles.
std::array<double, 3> toHsl(const Rgba& c) {
    const double hi = std::max({c[0], c[1], c[2]}), lo = std::min({c[0], c[1], c[2]}), delta = hi - lo;
    const double l = (hi + lo) / 2;
    // Greys leave here because the divisions below would fail: delta is 0, and for white 2 - hi -
    // lo is 0 as well.
    if (delta <= 0) return {0, 0, l};
    const double s = l < 0.5 ? delta / (hi + lo) : delta / (2 - hi - lo);
    // This gives 1/2 for the largest channel and 2/3 for the smallest, and the differences below
    // place the hue within its sector. For {20, 160, 90}, d(red) is 0.667 and d(blue) 0.583, so
    // the hue is 1/3 + 0.083 = 0.417, or 150 degrees.
    auto d = [&](double v) { return ((hi - v) / 6 + delta / 2) / delta; };
    // Exact comparison works because hi is a copy of one of the channels. On a tie the earlier
    // channel wins; yellow takes the red branch and gets 2/3 - 1/2 = 1/6.
    double h = c[0] == hi   ? d(c[2]) - d(c[1])
               : c[1] == hi ? 1.0 / 3 + d(c[0]) - d(c[2])
                            : 2.0 / 3 + d(c[1]) - d(c[0]);
    // Reds leaning to blue come out negative: {120, 10, 60} gives -0.076, which wraps to 0.924.
    if (h < 0) h += 1;
    if (h > 1) h -= 1;
    return {h, s, l};
}

// One channel's level around the hue circle: rising from v1 to v2 in the first sixth, flat at v2
// up to 1/2, falling until 2/3, then flat at v1. Callers shift the hue by at most a third, so a
// single wrap either way is enough.
double hueToRgb(double v1, double v2, double h) {
    if (h < 0) h += 1;
    if (h > 1) h -= 1;
    if (6 * h < 1) return v1 + (v2 - v1) * 6 * h;
    if (2 * h < 1) return v2;
    if (3 * h < 2) return v1 + (v2 - v1) * (2.0 / 3 - h) * 6;
    return v1;
}

std::array<double, 3> fromHsl(double h, double s, double l) {
    if (s <= 0) return {l, l, l};
    // v2 is the highest channel and v1 the lowest, with l halfway between them. For {200, 40, 40},
    // l = 0.471 and s = 0.667 give back 0.784 and 0.157, which are 200 and 40.
    const double v2 = l < 0.5 ? l * (1 + s) : (l + s) - s * l, v1 = 2 * l - v2;
    return {hueToRgb(v1, v2, h + 1.0 / 3), hueToRgb(v1, v2, h), hueToRgb(v1, v2, h - 1.0 / 3)};
}

Rgba f(Color4B c) {
    return {c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0};
}

Color4B bytes(const Rgba& c) {
    // The clamp has to precede the cast, since a formula may leave 0..1 and a byte would wrap.
    // Rounding is to nearest, so 0.5 becomes 128.
    auto b = [](double v) { return uint8_t(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return {b(c[0]), b(c[1]), b(c[2]), b(c[3])};
}

using Formula = std::function<Rgba(const Rgba& t, const Rgba& m)>;

// The four mask-texture HSL modes: keep t where either alpha is 0.
Formula hslMode(std::function<std::array<double, 3>(std::array<double, 3>, std::array<double, 3>)> pick) {
    // pick is captured by value because the returned formula outlives this call.
    return [pick](const Rgba& t, const Rgba& m) {
        // Without this test, the transparent black mask pixel would still count as hue 0 and
        // lightness 0, and luminosity mode would turn the yellow pixel above it black.
        if (t[3] <= 0 || m[3] <= 0) return t;
        auto hsl = pick(toHsl(t), toHsl(m));
        auto rgb = fromHsl(hsl[0], hsl[1], hsl[2]);
        return Rgba{rgb[0], rgb[1], rgb[2], t[3]};
    };
}

// Opaque colours (premultiplied = straight), a grey, and a transparent pixel.
const std::vector<Color4B> TEXTURE{{200, 40, 40, 255},  {128, 128, 128, 255}, {20, 160, 90, 255},
                                   {250, 240, 10, 255}, {60, 70, 220, 255},   {0, 0, 0, 0},
                                   {90, 30, 150, 255},  {255, 255, 255, 255}};
// Entries pair with TEXTURE by index and the tests loop over TEXTURE's size, so both lists must
// stay equally long. The transparent entries sit at different positions, so each side of the alpha
// test is exercised alone.
const std::vector<Color4B> MASK{{255, 0, 0, 255},     {255, 0, 0, 255},    {40, 40, 200, 255},
                                {0, 0, 0, 0},         {230, 200, 30, 255}, {10, 250, 10, 255},
                                {128, 128, 128, 255}, {120, 10, 60, 255}};

class ShaderSpriteTest : public kxtest::KXTest {
protected:
    void SetUp() override {
        // A fatal failure here ends SetUp before the base class runs, and GoogleTest then skips
        // the test body, so nothing draws without a context.
        ASSERT_NE(test::glContext(), nullptr);
        KXTest::SetUp();
    }

    static eng::Texture2D* row(const std::vector<Color4B>& colours) {
        std::vector<uint8_t> px;
        for (Color4B c : colours)
            px.insert(px.end(), {c.r, c.g, c.b, c.a});
        eng::Texture2D* t = eng::Texture2D::createWithData(px.data(), int(colours.size()), 1, true);
        // Nearest sampling keeps each texel's exact colour; with smoothing, neighbouring test
        // colours could mix and the formulas would no longer apply.
        t->setAliasTexParameters();
        return t;
    }

    // Draws `node` (placed with its own transform) into a transparent target and reads it back upright.
    static std::vector<Color4B> render(eng::Node* node, int w, int h = 1) {
        std::vector<Color4B> out;
        eng::Image* image = eng::RenderTexture::captureNode(node, w, h);
        // A failed capture yields an empty list, which near() reports as a size mismatch instead
        // of a crash.
        if (!image) return out;
        for (int x = 0; x < w; ++x)
            out.push_back(image->pixel(x, 0));
        return out;
    }

    template <class S>
    static S* place(S* sprite) {
        // With the anchor at the corner, texel i lands on target pixel i, which is what lets
        // results be compared by index. The sprite comes back with its own type so calls can be
        // chained.
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition(0, 0);
        return sprite;
    }

    static ::testing::AssertionResult near(const std::vector<Color4B>& actual,
                                           const std::vector<Color4B>& expected) {
        // Sizes are compared first because the loop indexes both lists by the length of the actual
        // one.
        if (actual.size() != expected.size())
            return ::testing::AssertionFailure() << "size " << actual.size();
        for (size_t i = 0; i < actual.size(); ++i) {
            const Color4B a = actual[i], e = expected[i];
            // The bytes are promoted to int before subtracting, so differences may be negative; 2
            // levels pass and 3 fail.
            if (std::abs(a.r - e.r) > 2 || std::abs(a.g - e.g) > 2 || std::abs(a.b - e.b) > 2 ||
                std::abs(a.a - e.a) > 2)
                return ::testing::AssertionFailure()
                       << "pixel " << i << ": got " << int(a.r) << "," << int(a.g) << "," << int(a.b) << ","
                       << int(a.a) << " expected " << int(e.r) << "," << int(e.g) << "," << int(e.b) << ","
                       << int(e.a);
        }
        return ::testing::AssertionSuccess();
    }
};

TEST_F(ShaderSpriteTest, EachClassCombinesTextureAndMaskByItsFormula) {
    using Hsl = std::array<double, 3>;
    struct Case {
        const char* name;
        // The factories return different classes; wrapping them as functions returning the common
        // base lets one loop run all the cases.
        std::function<KXSpriteShader*(eng::Texture2D*)> make;
        Formula formula;
    };
    const Case cases[] = {
        {"hue", [](eng::Texture2D* t) { return KXSpriteShaderHue::createWithTexture(t); },
         hslMode([](Hsl t, Hsl m) {
             return Hsl{m[0], t[1], t[2]};
         })},
        {"saturation", [](eng::Texture2D* t) { return KXSpriteShaderSaturation::createWithTexture(t); },
         hslMode([](Hsl t, Hsl m) {
             return Hsl{t[0], m[1], t[2]};
         })},
        {"color", [](eng::Texture2D* t) { return KXSpriteShaderColor::createWithTexture(t); },
         hslMode([](Hsl t, Hsl m) {
             return Hsl{m[0], m[1], t[2]};
         })},
        {"luminosity", [](eng::Texture2D* t) { return KXSpriteShaderLuminosity::createWithTexture(t); },
         hslMode([](Hsl t, Hsl m) {
             return Hsl{t[0], t[1], m[2]};
         })},
        {"screen (the product)", [](eng::Texture2D* t) { return KXSpriteShaderScreen::createWithTexture(t); },
         [](const Rgba& t, const Rgba& m) {
             // Alpha is multiplied here too, unlike in the other formulas, so a transparent mask
             // pixel clears the result.
             return Rgba{t[0] * m[0], t[1] * m[1], t[2] * m[2], t[3] * m[3]};
         }},
        {"multiply (the inverse product)",
         [](eng::Texture2D* t) { return KXSpriteShaderMultiply::createWithTexture(t); },
         [](const Rgba& t, const Rgba& m) {
             Rgba r;
             // There is no transparency test: the transparent black texture pixel gives 1 - 1 * (1
             // - m) = m, so {10, 250, 10, 0} is expected, colour with alpha 0.
             for (int i = 0; i < 3; ++i)
                 r[size_t(i)] = 1 - (1 - t[size_t(i)]) * (1 - m[size_t(i)]);
             r[3] = t[3];
             return r;
         }},
        {"overlay", [](eng::Texture2D* t) { return KXSpriteShaderOverlay::createWithTexture(t); },
         [](const Rgba& t, const Rgba& m) {
             Rgba r;
             for (size_t i = 0; i < 3; ++i)
                 r[i] = t[i] < 0.5 ? 2 * t[i] * m[i] : 1 - 2 * (1 - t[i]) * (1 - m[i]);
             r[3] = t[3];
             return r;
         }},
    };
    eng::Texture2D* texture = row(TEXTURE);
    eng::Texture2D* mask = row(MASK);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KXSpriteShader* sprite = c.make(texture);
        ASSERT_NE(sprite, nullptr);
        place(sprite)->setMaskTexture(mask);
        std::vector<Color4B> expected;
        for (size_t i = 0; i < TEXTURE.size(); ++i)
            expected.push_back(bytes(c.formula(f(TEXTURE[i]), f(MASK[i]))));
        EXPECT_TRUE(near(render(sprite, int(TEXTURE.size())), expected));

        // Without a mask texture the mask is the sprite's own texture; the tint multiplies the result.
        sprite->setMaskTexture(nullptr);
        sprite->setColor({255, 128, 64});
        expected.clear();
        for (Color4B t : TEXTURE) {
            // With the texture as its own mask the HSL modes return the texture colour, while the
            // product squares it: 200 becomes 200 * 200 / 255 = 157 before the tint. Red is not
            // scaled below because its tint is 255.
            Rgba r = c.formula(f(t), f(t));
            r[1] *= 128 / 255.0;
            r[2] *= 64 / 255.0;
            expected.push_back(bytes(r));
        }
        EXPECT_TRUE(near(render(sprite, int(TEXTURE.size())), expected)) << "own texture as mask, tinted";
    }
    // A grey pixel has no saturation, so a red hue leaves it the same grey.
    KXSpriteShaderHue* hue = place(KXSpriteShaderHue::createWithTexture(row({{128, 128, 128, 255}})));
    hue->setMaskTexture(row({{255, 0, 0, 255}}));
    EXPECT_TRUE(near(render(hue, 1), {{128, 128, 128, 255}}));
}

TEST_F(ShaderSpriteTest, ColorHslTakesHueAndSaturationFromTheMaskColour) {
    KXSpriteShaderColorHSL* sprite = place(KXSpriteShaderColorHSL::createWithTexture(row(TEXTURE)));
    ASSERT_NE(sprite, nullptr);
    // The scales are read before any setter runs, which pins their defaults.
    EXPECT_EQ(sprite->getSaturationScale(), 1);
    EXPECT_EQ(sprite->getLuminosityScale(), 1);
    // White, both scales 1: hue 0 and saturation 0, a grey of each pixel's lightness.
    sprite->setMaskColor({255, 255, 255});
    std::vector<Color4B> expected;
    for (Color4B t : TEXTURE) {
        const double l = toHsl(f(t))[2];
        expected.push_back(bytes({l, l, l, t.a / 255.0}));
    }
    EXPECT_TRUE(near(render(sprite, int(TEXTURE.size())), expected));

    sprite->setMaskColor({40, 120, 230});
    sprite->setSaturationScale(0.8f);
    sprite->setLuminosityScale(1.3f);
    // The expected values take the hue from the mask colour alone but multiply the saturations and
    // lightnesses. For the first pixel that is 0.667 * 0.792 * 0.8 = 0.42 and 0.471 * 0.529 * 1.3
    // = 0.32; the grey pixels have saturation 0 and stay grey.
    const auto c = toHsl({40 / 255.0, 120 / 255.0, 230 / 255.0, 1});
    expected.clear();
    for (Color4B t : TEXTURE) {
        const auto th = toHsl(f(t));
        const auto rgb = fromHsl(c[0], c[1] * th[1] * 0.8, th[2] * c[2] * 1.3);
        expected.push_back(bytes({rgb[0], rgb[1], rgb[2], t.a / 255.0}));
    }
    EXPECT_TRUE(near(render(sprite, int(TEXTURE.size())), expected));
}

TEST_F(ShaderSpriteTest, BlendEquationsApplyToTheirOwnSpriteOnly) {
    // Adding blend (one, one), so the equation alone decides: 200 - 50, then + 30.
    eng::Node* root = eng::Node::create();
    auto* base = place(eng::Sprite::createWithTexture(row({{200, 200, 200, 255}, {200, 200, 200, 255}})));
    // The subtracted picture has alpha 0, so the target's alpha stays 255 under reverse subtract.
    auto* minus = place(KXSpriteShaderScreen::createWithTexture(row({{50, 50, 50, 0}, {50, 50, 50, 0}})));
    // An opaque white mask makes the product equal the picture, so exactly 50 with alpha 0 reaches
    // the blend stage.
    minus->setMaskTexture(row({{255, 255, 255, 255}, {255, 255, 255, 255}}));
    minus->setBlendFunc({eng::blend::ONE, eng::blend::ONE});
    minus->setGL_FUNC_REVERSE_SUBTRACT();
    auto* plus = place(eng::Sprite::createWithTexture(row({{30, 30, 30, 0}, {30, 30, 30, 0}})));
    plus->setBlendFunc({eng::blend::ONE, eng::blend::ONE});
    // The z-orders put the subtracting sprite between two plain ones. If its equation leaked into
    // the next draw, the result would be 150 - 30 = 120 instead of 150 + 30 = 180.
    root->addChild(base, 0);
    root->addChild(minus, 1);
    root->addChild(plus, 2);
    EXPECT_TRUE(near(render(root, 2), {{180, 180, 180, 255}, {180, 180, 180, 255}}));

    minus->setGL_FUNC_SUBTRACT(); // 50 - 200 clamps to 0 (alpha too), then + 30
    EXPECT_TRUE(near(render(root, 2), {{30, 30, 30, 0}, {30, 30, 30, 0}}));
    // The sum is 200 + 50 + 30 = 280, which saturates at 255.
    minus->setGL_FUNC_ADD();
    EXPECT_TRUE(near(render(root, 2), {{255, 255, 255, 255}, {255, 255, 255, 255}}));
    EXPECT_EQ(minus->getBlendEquationKind(), KXSpriteShader::EQUATION_ADD);
}

TEST_F(ShaderSpriteTest, BlendEquationSpriteAndMissingPictures) {
    // The picture has to exist under this name before create() looks it up; it is two pixels wide
    // to match the base sprite below.
    kxtest::picture("kx/shade.png", 2, 1, {60, 60, 60, 255});
    KXSpriteBlendEquation* sprite = KXSpriteBlendEquation::create("kx/shade.png");
    ASSERT_NE(sprite, nullptr);
    place(sprite)->setBlendFunc({eng::blend::ONE, eng::blend::ONE});
    sprite->setGL_FUNC_REVERSE_SUBTRACT();
    EXPECT_EQ(sprite->getBlendEquation(), eng::blend::FUNC_REVERSE_SUBTRACT);
    eng::Node* root = eng::Node::create();
    root->addChild(place(eng::Sprite::createWithTexture(row({{100, 100, 100, 255}, {100, 100, 100, 255}}))));
    root->addChild(sprite, 1);
    EXPECT_TRUE(near(render(root, 2), {{40, 40, 40, 0}, {40, 40, 40, 0}})) << "100 - 60; alpha 255 - 255";

    // Missing files and a null name must give a null sprite, so callers can test the returned
    // pointer.
    EXPECT_EQ(KXSpriteBlendEquation::create("kx/missing.png"), nullptr);
    EXPECT_EQ(KXSpriteBlendEquation::create(nullptr), nullptr);
    EXPECT_EQ(KXSpriteShaderHue::create("kx/missing.png"), nullptr);
    // Every sprite of a class shares one program.
    EXPECT_EQ(KXSpriteShaderHue::createWithTexture(row(TEXTURE))->getProgram(),
              KXSpriteShaderHue::createWithTexture(row(MASK))->getProgram());
}

} // namespace
