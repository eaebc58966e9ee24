// The painting pages of the kit gallery: the bucket-filled colouring page, the colour-shader sprites
// and the rippling pond. Pictures are drawn here in code, so the pages need no content files.
#include "host/ColorQuad.h"
#include "host/gallery/GalleryPages.h"

#include "engine/automation/Automation.h"
#include "engine/image/Image.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Sprite.h"
#include "engine/text/Label.h"
#include "kx/paint/KXGraphics.h"
#include "kx/paint/KXSpriteShader.h"
#include "kx/paint/RippleLayer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace host::gallery {

namespace {

// A page layer that names nodes for the driver while it is on stage.
class NamedPage : public eng::Layer, public eng::AutomationProvider {
public:
    void onEnter() override {
        eng::Layer::onEnter();
        eng::Automation::instance().addProvider(this);
    }
    void onExit() override {
        eng::Automation::instance().removeProvider(this);
        eng::Layer::onExit();
    }
    eng::Node* findNode(eng::Node*, const std::string& name) override {
        auto it = m_names.find(name);
        return it == m_names.end() ? nullptr : it->second;
    }
    std::string nameOf(eng::Node* node) override {
        for (const auto& [name, n] : m_names)
            if (n == node) return name;
        return {};
    }

protected:
    void name(eng::Node* node, const std::string& n) { m_names[n] = node; }
    void background(eng::Color3B top, eng::Color3B bottom, const char* title) {
        auto* sky = ColorQuad::create(top, {768, 1024});
        sky->setBottomColor(bottom);
        sky->setPosition(384, 512);
        addChild(sky, -10);
        if (auto* label = eng::Label::create(title, "Arial", 40)) {
            label->setPosition(384, 915);
            addChild(label, 5);
        }
    }
    std::map<std::string, eng::Node*> m_names; // descendants, owned by the page
};

// ---- Colouring page ----------------------------------------------------------------------------------

constexpr int PAGE_W = 512, PAGE_H = 560;

// Ink coverage (0..1) of the page at (x, y), rows from the top: a snowman, a tree, a star, stars of snow.
float ink(float x, float y) {
    auto ring = [](float x, float y, float cx, float cy, float r) {
        return std::fabs(std::hypot(x - cx, y - cy) - r);
    };
    auto segment = [](float x, float y, float ax, float ay, float bx, float by) {
        const float dx = bx - ax, dy = by - ay;
        const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
        return std::hypot(x - ax - t * dx, y - ay - t * dy);
    };
    float d = 1e9f;
    // The frame.
    d = std::min(
        {d, std::fabs(x - 8), std::fabs(x - (PAGE_W - 9)), std::fabs(y - 8), std::fabs(y - (PAGE_H - 9))});
    // The ground.
    d = std::min(d, std::fabs(y - 470 - 12 * std::sin(x / 45)));
    // A snowman: three rings, a hat, two eyes.
    d = std::min({d, ring(x, y, 150, 400, 62), ring(x, y, 150, 290, 48), ring(x, y, 150, 205, 36),
                  ring(x, y, 136, 198, 5), ring(x, y, 164, 198, 5)});
    d = std::min({d, segment(x, y, 112, 172, 188, 172), segment(x, y, 124, 172, 124, 130),
                  segment(x, y, 176, 172, 176, 130), segment(x, y, 124, 130, 176, 130)});
    // A tree of three triangles on a trunk.
    const float tx = 370;
    for (int i = 0; i < 3; ++i) {
        const float top = 150 + i * 80.0f, base = top + 120, half = 70 + i * 25.0f;
        d = std::min({d, segment(x, y, tx, top, tx - half, base), segment(x, y, tx, top, tx + half, base),
                      segment(x, y, tx - half, base, tx + half, base)});
    }
    d = std::min({d, segment(x, y, tx - 18, 430, tx - 18, 470), segment(x, y, tx + 18, 430, tx + 18, 470)});
    // A five-pointed star above it.
    for (int i = 0; i < 5; ++i) {
        const float a0 = -1.5708f + i * 2.5133f, a1 = a0 + 2.5133f;
        d = std::min(d, segment(x, y, tx + 34 * std::cos(a0), 110 + 34 * std::sin(a0), tx + 34 * std::cos(a1),
                                110 + 34 * std::sin(a1)));
    }
    // A moon.
    d = std::min(d, ring(x, y, 90, 80, 34));
    return std::clamp(2.2f - d, 0.0f, 1.0f);
}

const eng::Color3B PALETTE[] = {{230, 60, 70},  {60, 160, 90},  {70, 130, 220},
                                {250, 200, 60}, {170, 90, 200}, {255, 255, 255}};

class ColouringPage : public NamedPage {
public:
    static ColouringPage* create() {
        auto* p = new ColouringPage;
        return eng::finishCreate(p, p->init() && p->build());
    }

    bool build() {
        background({200, 225, 245}, {240, 245, 255}, "Tap a shape to colour it");
        m_image = eng::RefPtr<eng::Image>::adopt(new eng::Image);
        std::vector<uint8_t> px(size_t(PAGE_W) * PAGE_H * 4);
        for (int y = 0; y < PAGE_H; ++y)
            for (int x = 0; x < PAGE_W; ++x) {
                const auto v = uint8_t(std::lround(255 * (1 - ink(float(x), float(y)))));
                uint8_t* p = &px[size_t(y * PAGE_W + x) * 4];
                p[0] = p[1] = p[2] = v;
                p[3] = 255;
            }
        m_image->initWithRawRGBA(px.data(), PAGE_W, PAGE_H, true);
        eng::Texture2D* texture = eng::Texture2D::createWithData(px.data(), PAGE_W, PAGE_H, true);
        m_picture = eng::Sprite::createWithTexture(texture);
        if (!m_picture) return false;
        m_picture->setScale(1.3f);
        m_picture->setPosition(384, 500);
        addChild(m_picture);
        name(m_picture, "colouring");
        for (int i = 0; i < 6; ++i) {
            auto* swatch = ColorQuad::create(PALETTE[i], {80, 80});
            swatch->setPosition(134 + i * 100.0f, 70);
            addChild(swatch, 2);
            m_swatches.push_back(swatch);
            name(swatch, "swatch" + std::to_string(i + 1));
        }
        m_marker = ColorQuad::create({40, 40, 60}, {96, 96});
        addChild(m_marker, 1);
        choose(0);
        setTouchMode(eng::Layer::TouchMode::OneByOne);
        setSwallowsTouches(true);
        setTouchEnabled(true);
        return true;
    }

    bool touchBegan(eng::Touch* touch) override {
        for (size_t i = 0; i < m_swatches.size(); ++i)
            if (inside(m_swatches[i], touch)) {
                choose(int(i));
                return true;
            }
        if (!inside(m_picture, touch)) return false;
        // Node space is y up; the picture's rows are stored top first.
        const eng::Vec2 p = m_picture->convertTouchToNodeSpace(touch);
        const eng::Color3B c = PALETTE[m_colour];
        // Soft outline pixels darker than mid-grey stop the fill, so it reaches right up to the lines.
        KXGraphics::fillColor(m_image.get(), {p.x, float(PAGE_H - 1) - p.y}, {c.r, c.g, c.b, 255},
                              eng::Color4B{0, 0, 0, 255}, 384);
        m_picture->getTexture()->updateData(0, 0, PAGE_W, PAGE_H, m_image->data());
        return true;
    }

private:
    static bool inside(eng::Node* node, eng::Touch* touch) {
        const eng::Vec2 p = node->convertTouchToNodeSpace(touch);
        const eng::Size s = node->getContentSize();
        return p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height;
    }
    void choose(int i) {
        m_colour = i;
        m_marker->setPosition(m_swatches[size_t(i)]->getPosition());
    }

    eng::RefPtr<eng::Image> m_image;
    eng::Sprite* m_picture = nullptr;
    std::vector<ColorQuad*> m_swatches;
    ColorQuad* m_marker = nullptr;
    int m_colour = 0;
};

// ---- Shader sprites ----------------------------------------------------------------------------------

constexpr int TILE = 150;

// A landscape-ish picture: a sky gradient, a sun, snowy hills, a red house.
eng::Texture2D* sourcePicture() {
    std::vector<uint8_t> px(size_t(TILE) * TILE * 4);
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x) {
            float r = 90 + y * 0.6f, g = 140 + y * 0.5f, b = 230;
            if (std::hypot(x - 110.0f, y - 35.0f) < 18) r = 255, g = 210, b = 60;
            if (y > 95 + 10 * std::sin(x / 20.0f)) r = g = 245, b = 255;
            if (x > 30 && x < 75 && y > 80 && y < 120) r = 200, g = 50, b = 50;
            if (x > 45 && x < 58 && y > 100 && y < 120) r = 90, g = 50, b = 30;
            uint8_t* p = &px[size_t(y * TILE + x) * 4];
            p[0] = uint8_t(std::min(r, 255.0f));
            p[1] = uint8_t(std::min(g, 255.0f));
            p[2] = uint8_t(b);
            p[3] = 255;
        }
    return eng::Texture2D::createWithData(px.data(), TILE, TILE, true);
}

// The mask: a rainbow across, fading out at the bottom quarter (transparent there).
eng::Texture2D* maskPicture() {
    std::vector<uint8_t> px(size_t(TILE) * TILE * 4);
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x) {
            const float h = float(x) / TILE * 6.0f;
            auto channel = [h](float offset) {
                const float k = std::fmod(h + offset, 6.0f);
                return std::clamp(std::min(k, 4.0f - k), 0.0f, 1.0f);
            };
            uint8_t* p = &px[size_t(y * TILE + x) * 4];
            const bool clear = y > TILE * 3 / 4;
            p[0] = clear ? 0 : uint8_t(255 * channel(5));
            p[1] = clear ? 0 : uint8_t(255 * channel(3));
            p[2] = clear ? 0 : uint8_t(255 * channel(1));
            p[3] = clear ? 0 : 255;
        }
    return eng::Texture2D::createWithData(px.data(), TILE, TILE, true);
}

class ShaderPage : public NamedPage {
public:
    static ShaderPage* create() {
        auto* p = new ShaderPage;
        return eng::finishCreate(p, p->init() && p->build());
    }

    bool build() {
        background({40, 50, 90}, {90, 110, 160}, "Colour-shader sprites");
        eng::Texture2D* source = sourcePicture();
        eng::Texture2D* mask = maskPicture();
        auto* hsl = KXSpriteShaderColorHSL::createWithTexture(source);
        if (hsl) hsl->setMaskColor({70, 140, 255});
        struct Tile {
            const char* key;
            const char* caption;
            eng::Sprite* sprite;
        };
        auto masked = [mask](KXSpriteShader* s) -> eng::Sprite* {
            if (s) s->setMaskTexture(mask);
            return s;
        };
        const Tile tiles[] = {
            {"source", "picture", eng::Sprite::createWithTexture(source)},
            {"mask", "mask", eng::Sprite::createWithTexture(mask)},
            {"colorhsl", "mask colour", hsl},
            {"hue", "hue", masked(KXSpriteShaderHue::createWithTexture(source))},
            {"saturation", "saturation", masked(KXSpriteShaderSaturation::createWithTexture(source))},
            {"color", "colour", masked(KXSpriteShaderColor::createWithTexture(source))},
            {"luminosity", "luminosity", masked(KXSpriteShaderLuminosity::createWithTexture(source))},
            {"screen", "screen (product)", masked(KXSpriteShaderScreen::createWithTexture(source))},
            {"multiply", "multiply (inverse)", masked(KXSpriteShaderMultiply::createWithTexture(source))},
            {"overlay", "overlay", masked(KXSpriteShaderOverlay::createWithTexture(source))},
        };
        int i = 0;
        for (const Tile& t : tiles) {
            if (!t.sprite) continue;
            // Rows of three from the top, the tenth alone in the middle.
            const int col = i < 9 ? i % 3 : 1, rowIndex = i / 3;
            const float x = 154 + col * 230.0f, y = 790 - rowIndex * 200.0f;
            t.sprite->setPosition(x, y);
            addChild(t.sprite);
            name(t.sprite, std::string("shader_") + t.key);
            if (auto* label = eng::Label::create(t.caption, "Arial", 24)) {
                label->setPosition(x, y - TILE / 2.0f - 18);
                addChild(label);
            }
            ++i;
        }
        return true;
    }
};

// ---- Pond --------------------------------------------------------------------------------------------

class PondPage : public NamedPage {
public:
    static PondPage* create() {
        auto* p = new PondPage;
        return eng::finishCreate(p, p->init() && p->build());
    }

    bool build() {
        background({20, 40, 90}, {60, 90, 150}, "Touch the pond");
        RippleLayer* pond = RippleLayer::create(512, 512);
        if (!pond) return false;
        // What the water reflects: a night sky, a moon, snowy hills and a row of trees.
        auto* sky = ColorQuad::create({30, 50, 110}, {512, 512});
        sky->setBottomColor({120, 150, 210});
        sky->setPosition(256, 256);
        pond->addChild(sky);
        auto* moon = ColorQuad::create({250, 240, 200}, {70, 70});
        moon->setRotation(45);
        moon->setPosition(380, 400);
        pond->addChild(moon);
        for (int i = 0; i < 6; ++i) {
            auto* tree = ColorQuad::create({30, uint8_t(110 + 15 * i), 70}, {60, 60});
            tree->setRotation(45);
            tree->setScaleY(1.6f);
            tree->setPosition(50 + i * 82.0f, 190 + 20 * std::sin(float(i)));
            pond->addChild(tree);
        }
        auto* snow = ColorQuad::create({235, 242, 255}, {512, 150});
        snow->setBottomColor({200, 215, 240});
        snow->setPosition(256, 75);
        pond->addChild(snow);
        if (auto* logo = eng::Sprite::create("welcome/title.png")) {
            logo->setScale(0.4f);
            logo->setPosition(256, 320);
            pond->addChild(logo);
        }
        pond->setTouchRipples(true, 10, 60, 0);
        pond->setRefraction(1.0f / 40);
        pond->play();
        pond->setScale(1.35f);
        pond->setPosition(384, 500);
        addChild(pond);
        name(pond, "pond");
        return true;
    }
};

} // namespace

eng::Layer* createColouringPage() {
    return ColouringPage::create();
}

eng::Layer* createShaderPage() {
    return ShaderPage::create();
}

eng::Layer* createPondPage() {
    return PondPage::create();
}

} // namespace host::gallery
