#include "kx/widgets/PickerDemo.h"

#include "engine/base/Log.h"
#include "engine/image/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"
#include "kx/utils/KXUtils.h"
#include "kx/widgets/KXHScrollLayer.h"
#include "kx/widgets/KXTrackBar.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {
constexpr float WINDOW_X = 114, WINDOW_Y = 380, WINDOW_W = 540, WINDOW_H = 220;

std::string thumbnailName(int i) {
    return KXUtils::stringAddInt("demo/thumb", i + 1, 3) + ".png";
}

// Puts a generated straight-alpha picture into the texture cache under `key`, once.
void addPicture(const std::string& key, int w, int h, const std::vector<uint8_t>& rgba) {
    auto& cache = eng::TextureCache::instance();
    if (cache.textureForKey(key)) return;
    eng::RefPtr<eng::Image> image = eng::RefPtr<eng::Image>::adopt(new eng::Image);
    if (image->initWithRawRGBA(rgba.data(), w, h, false)) cache.addImage(image.get(), key);
}

// A rounded card in a holiday colour with a white six-armed snowflake on it.
void makeThumbnail(int index) {
    static const eng::Color3B colours[] = {{214, 48, 64},  {46, 139, 87}, {65, 105, 225}, {218, 165, 32},
                                           {148, 62, 160}, {0, 150, 170}, {230, 110, 40}, {200, 60, 120},
                                           {90, 160, 60},  {70, 80, 170}, {180, 40, 40},  {40, 120, 160}};
    const int size = 150;
    const eng::Color3B c = colours[index % 12];
    std::vector<uint8_t> px(size * size * 4, 0);
    const float r = size / 2.0f, corner = 26;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = std::max({corner - x, 0.0f, x - (size - 1 - corner)});
            const float dy = std::max({corner - y, 0.0f, y - (size - 1 - corner)});
            if (dx * dx + dy * dy > corner * corner) continue; // outside the rounded corners
            uint8_t* p = &px[(y * size + x) * 4];
            const float shade = 0.75f + 0.25f * (1 - y / float(size));
            const bool border = x < 6 || y < 6 || x >= size - 6 || y >= size - 6 ||
                                dx * dx + dy * dy > (corner - 6) * (corner - 6);
            const float fx = x - r + 0.5f, fy = y - r + 0.5f;
            const float dist = std::sqrt(fx * fx + fy * fy), ang = std::atan2(fy, fx);
            const float arm = std::fabs(std::sin(3 * ang)) * dist; // distance from the nearest of six arms
            const bool flake =
                dist < 52 && (arm < 4 || dist < 9 || (std::fmod(dist, 18.0f) < 4 && arm < 14 && dist > 14));
            if (border || flake) {
                p[0] = p[1] = p[2] = 255;
            } else {
                p[0] = static_cast<uint8_t>(c.r * shade);
                p[1] = static_cast<uint8_t>(c.g * shade);
                p[2] = static_cast<uint8_t>(c.b * shade);
            }
            p[3] = 255;
        }
    addPicture(thumbnailName(index), size, size, px);
}

void makeDot(const std::string& key, uint8_t level) {
    const int size = 24;
    std::vector<uint8_t> px(size * size * 4, 0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = x - 11.5f, dy = y - 11.5f;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d > 11.5f) continue;
            uint8_t* p = &px[(y * size + x) * 4];
            p[0] = p[1] = p[2] = level;
            p[3] = static_cast<uint8_t>(std::clamp((11.5f - d) * 255, 0.0f, 255.0f));
        }
    addPicture(key, size, size, px);
}
} // namespace

eng::Scene* PickerDemo::scene() {
    eng::Scene* s = eng::Scene::create();
    if (PickerDemo* demo = create()) s->addChild(demo);
    return s;
}

PickerDemo* PickerDemo::create() {
    auto* d = new PickerDemo;
    return eng::finishCreate(d, d->init());
}

bool PickerDemo::init() {
    if (!KXLayer::init()) return false;
    for (int i = 0; i < THUMBNAIL_COUNT; ++i)
        makeThumbnail(i);
    makeDot("demo/dotGray.png", 120);
    makeDot("demo/dotWhite.png", 255);

    const eng::Size win = eng::Director::instance().getWinSize();
    addChild(eng::LayerGradient::create({24, 40, 92, 255}, {120, 170, 220, 255}), -10);
    // The shelf the list sits on.
    eng::LayerColor* shelf = eng::LayerColor::create({255, 255, 255, 60}, WINDOW_W + 20, WINDOW_H + 20);
    shelf->setPosition(WINDOW_X - 10, WINDOW_Y - 10);
    addChild(shelf, -5);

    std::vector<std::string> files;
    for (int i = 0; i < THUMBNAIL_COUNT; ++i)
        files.push_back(thumbnailName(i));
    eng::Array* items =
        KXScrollItem::itemsSpriteWithFileVector(files, true, 0, WINDOW_Y + WINDOW_H / 2, 1, CELL, WINDOW_H);
    m_list = KXHScrollLayer::create();
    m_list->selectOnClick = true;
    m_list->initWithItems(items, {WINDOW_X, WINDOW_Y, WINDOW_W, WINDOW_H}, nullptr, true, this,
                          &PickerDemo::onThumbnailClick, 180, {166, 166, 166}, true, true, true, 0, false);
    addChild(m_list);

    KXTrackBar* bar = KXTrackBar::create();
    bar->setSpriteFile("demo/dotGray.png", "demo/dotWhite.png", 0.6f, 10);
    bar->setPosition(win.width / 2, WINDOW_Y - 40);
    addChild(bar);
    m_list->setPageChangedTrackbar(bar);

    if (eng::Label* title = eng::Label::create("Pick a present", "Arial", 56)) {
        title->setAnchorPoint({0.5f, 0.5f});
        title->setPosition(win.width / 2, 760);
        addChild(title);
    }
    m_report = eng::Label::create("Tap a present", "Arial", 36);
    if (m_report) {
        m_report->setAnchorPoint({0.5f, 0.5f});
        m_report->setPosition(win.width / 2, 250);
        m_report->setColor({255, 240, 200});
        addChild(m_report);
    }
    return true;
}

eng::Vec2 PickerDemo::thumbnailCentre(int index) const {
    const int perPage = static_cast<int>(WINDOW_W / CELL);
    return {WINDOW_X + CELL * (index % perPage) + CELL / 2, WINDOW_Y + WINDOW_H / 2};
}

void PickerDemo::onThumbnailClick(eng::Node* node, void*) {
    m_lastPicked = node->getTag();
    eng::log(eng::LogLevel::Debug, "KXUtils", "%s: %s %d", "PickerDemo", "picked", m_lastPicked + 1);
    if (m_report) m_report->setString("Picked present " + std::to_string(m_lastPicked + 1));
}
