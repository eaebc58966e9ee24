// The heroine's dress-up content: every picture the scene builds a name for exists and decodes; the model
// layout holds every placeholder hidden; and, placed the way the scene places them (worn pictures at their
// placeholder moved down, the make-up close-ups and textures at their scale), every item sits on the body
// part it dresses and the make-up lands on the face, for every heroine.
#include "GeneratedContent.h"

#include "content/art/Canvas.h"
#include "content/names/DressUpNames.h"
#include "content/names/MakeUpNames.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>

using content::Json;
using namespace contenttest;
namespace dn = content::names::dressUp;
namespace mn = content::names::makeUp;

namespace {

constexpr double kModelH = 1024;

struct Node {
    double x = 0, y = 0, sx = 1, sy = 1;
    int z = 0;
    bool visible = true;
    std::string cls;
};

std::map<std::string, Node> placeholders() {
    std::map<std::string, Node> nodes;
    std::optional<std::string> text = readText(generatedRoot() + "/" + dn::kModelLayout);
    EXPECT_TRUE(text);
    if (!text) return nodes;
    std::optional<Json> json = Json::parse(*text);
    EXPECT_TRUE(json);
    if (!json) return nodes;
    const Json* root = json->find("widgetTree");
    const Json* kids = root ? root->find("children") : nullptr;
    for (const Json& child : kids ? kids->items() : std::vector<Json>{}) {
        const Json* o = child.find("options");
        auto num = [&](const char* key, double fallback) {
            const Json* v = o->find(key);
            return v && v->isNumber() ? v->number() : fallback;
        };
        Node n;
        n.x = num("x", 0);
        n.y = num("y", 0);
        n.sx = num("scaleX", 1);
        n.sy = num("scaleY", 1);
        n.z = int(num("ZOrder", 0));
        if (const Json* v = o->find("visible")) n.visible = v->boolean();
        n.cls = child.find("classname")->string();
        nodes[o->find("name")->string()] = n;
    }
    return nodes;
}

const std::map<std::string, Node>& layoutNodes() {
    static const std::map<std::string, Node> nodes = placeholders();
    return nodes;
}

// A decoded picture shown centred on (x, y) (layout coordinates, y up) at a scale, sampled in the model
// picture space (y down).
class Shown {
public:
    Shown(const std::string& path, double x, double y, double scale = 1) : m_scale(scale) {
        m_surface = content::art::loadPng(generatedRoot() + "/" + path);
        EXPECT_TRUE(m_surface) << path;
        if (!m_surface) return;
        m_w = cairo_image_surface_get_width(m_surface);
        m_h = cairo_image_surface_get_height(m_surface);
        m_left = x - m_w * scale / 2;
        m_top = kModelH - y - m_h * scale / 2;
    }
    // Where the scene puts a worn picture: its placeholder moved by the offset.
    static Shown worn(const std::string& path, const std::string& placeholder, bool scaled = false) {
        const Node& n = layoutNodes().at(placeholder);
        return Shown(path, n.x + dn::kWornOffsetX, n.y + dn::kWornOffsetY, scaled ? n.sx : 1);
    }
    Shown(Shown&& o) noexcept
        : m_surface(std::exchange(o.m_surface, nullptr)), m_w(o.m_w), m_h(o.m_h), m_left(o.m_left),
          m_top(o.m_top), m_scale(o.m_scale) {}
    Shown(const Shown&) = delete;
    Shown& operator=(const Shown&) = delete;
    ~Shown() {
        if (m_surface) cairo_surface_destroy(m_surface);
    }

    int alphaAt(double mx, double my) const {
        if (!m_surface) return 0;
        int u = int(std::floor((mx - m_left) / m_scale)), v = int(std::floor((my - m_top) / m_scale));
        if (u < 0 || v < 0 || u >= m_w || v >= m_h) return 0;
        const unsigned char* row =
            cairo_image_surface_get_data(m_surface) + v * cairo_image_surface_get_stride(m_surface);
        return int(reinterpret_cast<const uint32_t*>(row)[u] >> 24);
    }
    // The share of this picture's clearly painted pixels (sampled on its own grid) where `where` holds.
    double share(const std::function<bool(double, double)>& where) const {
        long painted = 0, covered = 0;
        for (int v = 0; v < m_h; v += 2)
            for (int u = 0; u < m_w; u += 2) {
                double mx = m_left + (u + 0.5) * m_scale, my = m_top + (v + 0.5) * m_scale;
                if (alphaAt(mx, my) < 128) continue;
                ++painted;
                if (where(mx, my)) ++covered;
            }
        return painted ? double(covered) / double(painted) : 0.0;
    }

private:
    cairo_surface_t* m_surface = nullptr;
    int m_w = 0, m_h = 0;
    double m_left = 0, m_top = 0, m_scale = 1;
};

void expectPicture(const std::string& path) {
    EXPECT_TRUE(pngSize(generatedRoot() + "/" + path)) << path;
}

} // namespace

TEST(DressUpContent, EveryPictureTheSceneNamesExists) {
    for (int c = 0; c < dn::kCategories; ++c) {
        const dn::CategoryInfo& info = dn::category(c);
        SCOPED_TRACE(info.wornFolder);
        for (int n = 1; n <= info.count; ++n) {
            expectPicture(dn::thumbPicture(c, n));
            expectPicture(dn::wornPicture(c, n));
        }
        EXPECT_FALSE(pngSize(generatedRoot() + "/" + dn::thumbPicture(c, info.count + 1)))
            << "more than listed";
        expectPicture(dn::categoryIcon(c + 1));
        // every placeholder a category names is in the layout
        EXPECT_TRUE(layoutNodes().count(info.placeholder)) << info.placeholder;
    }
    for (int n = 1; n <= mn::kWornTiaras.count; ++n)
        expectPicture(dn::tiaraGlitterPicture(n));
    for (int n = 1; n <= mn::kWornHair.count; ++n)
        expectPicture(content::names::numbered(dn::kHairFolder, n, ".png"));
    for (int n = 1; n <= mn::kWornDrawings.count; ++n)
        expectPicture(content::names::numbered(dn::kDrawingFolder, n, ".png"));
    for (int n = 1; n <= mn::kWornEyes.count; ++n)
        expectPicture(content::names::numbered(dn::kEyeFolder, n, ".png"));
    for (int h = 1; h <= dn::kHeroines; ++h) {
        expectPicture(dn::modelPicture(h));
        expectPicture(dn::closedEyePicture(h));
        expectPicture(dn::eyeLidPicture(h));
        expectPicture(dn::eyeBasePicture(h));
    }
    for (const char* p :
         {dn::kEyeWhitePicture, dn::kLashDefaultPicture, dn::kBackground, dn::kBottomBar, dn::kSideBar,
          dn::kToggleShow, dn::kToggleHide, dn::kNextButton, dn::kShuffleButton, dn::kLogo})
        expectPicture(p);
    EXPECT_TRUE(readText(generatedRoot() + "/" + dn::kParticles));
    // The background is shown at 1.5 times its size and must cover the design space.
    auto bg = pngSize(generatedRoot() + "/" + dn::kBackground);
    ASSERT_TRUE(bg);
    EXPECT_GE(bg->first * 1.5, 768);
    EXPECT_GE(bg->second * 1.5, 1023);
    // The defaults and the task lists name pictures that exist.
    for (int h = 1; h <= dn::kHeroines; ++h) {
        expectPicture(dn::wornPicture(dn::kDress, dn::defaultDress(h)));
        expectPicture(dn::wornPicture(dn::kTop, dn::defaultTop(h)));
        expectPicture(dn::wornPicture(dn::kTrousers, dn::defaultTrousers(h)));
    }
    const std::pair<int, std::vector<int>> lists[] = {
        {dn::kCoat, {std::begin(dn::kTaskCoats), std::end(dn::kTaskCoats)}},
        {dn::kDress, {std::begin(dn::kTaskDresses), std::end(dn::kTaskDresses)}},
        {dn::kTop, {std::begin(dn::kTaskTops), std::end(dn::kTaskTops)}},
        {dn::kTrousers, {std::begin(dn::kTaskTrousers), std::end(dn::kTaskTrousers)}},
        {dn::kTiara, {std::begin(dn::kTaskTiaras), std::end(dn::kTaskTiaras)}},
        {dn::kShoe, {std::begin(dn::kTaskShoes), std::end(dn::kTaskShoes)}},
        {dn::kDress, {dn::kTaskDress}},
        {dn::kShoe, {dn::kTaskShoe, dn::kDefaultShoe}},
    };
    for (const auto& [category, values] : lists)
        for (int v : values)
            expectPicture(dn::wornPicture(category, v));
}

TEST(DressUpContent, ModelLayoutHoldsEveryPlaceholderHiddenInDrawingOrder) {
    const auto& nodes = layoutNodes();
    std::vector<std::string> names = {dn::kModel,     dn::kHand,    dn::kHair,     dn::kEye,
                                      dn::kEyeLid,    dn::kEyeBase, dn::kEyeWhite, dn::kLashDefault,
                                      dn::kClosedEye, dn::kDrawing, dn::kBag,      dn::kSunglasses};
    for (const char* layer : dn::kMakeUpLayers)
        names.push_back(layer);
    for (int c = 0; c < dn::kCategories; ++c)
        names.push_back(dn::category(c).placeholder);
    std::set<int> zs;
    for (const std::string& n : names) {
        SCOPED_TRACE(n);
        auto it = nodes.find(n);
        ASSERT_NE(it, nodes.end());
        EXPECT_FALSE(it->second.visible);
        EXPECT_EQ(it->second.cls, "ImageView");
        EXPECT_TRUE(zs.insert(it->second.z).second) << "shares its z-order";
    }
    auto z = [&](const std::string& n) { return nodes.at(n).z; };
    // the closed eyes go one above the default lashes, over the painted lashes they replace
    EXPECT_EQ(z(dn::kClosedEye), z(dn::kLashDefault) + 1);
    EXPECT_GT(z(dn::kLashDefault), z("lash"));
    // body, then clothes from the inside out, then hair and head jewellery
    const char* order[] = {dn::kModel, "stockings", "pants", "shoe", "waist",   "dress",
                           "coat",     "scarf",     "glove", "prop", dn::kHair, "tiara"};
    for (size_t i = 1; i < std::size(order); ++i)
        EXPECT_LT(z(order[i - 1]), z(order[i])) << order[i - 1] << " under " << order[i];
}

// Every item, placed as the scene places it, covers the body point it dresses, and that point is on the
// heroine: no sleeve beside the arm, no gap at the waist, shoes on the feet, mittens on the hands.
TEST(DressUpContent, EveryItemSitsOnTheBodyPartItDresses) {
    struct Point {
        double x, y; // model picture space (y down)
        const char* what;
    };
    const double cx = dn::kFaceX;
    const std::vector<std::pair<int, std::vector<Point>>> table = {
        {dn::kTop,
         {{cx, 300, "chest"},
          {cx, 428, "waistband of the trousers"},
          {cx - 48, 300, "upper arm"},
          {cx + 48, 300, "upper arm"}}},
        {dn::kTrousers,
         {{cx, 350, "waist under the top's hem"},
          {cx, 420, "hips"},
          {cx - 19, 560, "thigh"},
          {cx + 19, 560, "thigh"}}},
        {dn::kDress, {{cx, 300, "chest"}, {cx, 345, "waist"}, {cx - 25, 520, "skirt over the legs"}}},
        {dn::kCoat,
         {{cx, 300, "chest"}, {cx, 450, "hips"}, {cx - 52, 340, "sleeve"}, {cx + 52, 340, "sleeve"}}},
        {dn::kStockings, {{cx - 16, 760, "shin"}, {cx + 16, 760, "shin"}}},
        {dn::kShoe, {{cx - 13, 845, "foot"}, {cx + 13, 845, "foot"}}},
        {dn::kScarf, {{cx, 235, "neck"}}},
        {dn::kGlove, {{cx - 65, 471, "hand"}, {cx + 65, 471, "hand"}}},
    };
    for (int h = 1; h <= dn::kHeroines; ++h) {
        Shown model = Shown::worn(dn::modelPicture(h), dn::kModel);
        for (const auto& [category, points] : table) {
            for (const Point& p : points)
                EXPECT_GT(model.alphaAt(p.x, p.y), 200) << "heroine " << h << " has no " << p.what;
            if (h > 1) continue; // the items are the same pictures for every heroine
            for (int n = 1; n <= dn::category(category).count; ++n) {
                Shown item = Shown::worn(dn::wornPicture(category, n), dn::category(category).placeholder);
                for (const Point& p : points)
                    EXPECT_GT(item.alphaAt(p.x, p.y), 200)
                        << dn::wornPicture(category, n) << " misses the " << p.what;
            }
        }
    }
}

// The make-up textures, shown where the scene shows them, paint on the full figure's face; the close-up
// eyes and head jewellery at their placeholders land on her head and the closed eyes cover the open ones.
TEST(DressUpContent, MakeUpAndCloseUpsLandOnTheFace) {
    for (int h = 1; h <= dn::kHeroines; ++h) {
        SCOPED_TRACE("heroine " + std::to_string(h));
        Shown model = Shown::worn(dn::modelPicture(h), dn::kModel);
        // The show puts the textures on her own picture at a fixed point: the same point of the face.
        const Node& m = layoutNodes().at(dn::kModel);
        auto size = pngSize(generatedRoot() + "/" + dn::modelPicture(h));
        ASSERT_TRUE(size);
        EXPECT_NEAR(m.x + dn::kWornOffsetX - size->first / 2.0 + dn::kFaceOnModelX, dn::kFaceX, 0.05);
        EXPECT_NEAR(m.y + dn::kWornOffsetY - size->second / 2.0 + dn::kFaceOnModelY, dn::kFaceY, 0.05);
        auto onModel = [&](double x, double y) { return model.alphaAt(x, y) > 128; };
        for (const std::string& paint : {mn::lipPicture(1), mn::blusherPicture(3), mn::shadowPicture(2),
                                         mn::linerPicture(1), mn::lashPicture(1)}) {
            Shown layer(paint, dn::kFaceX, dn::kFaceY, dn::kFaceScale);
            EXPECT_GT(layer.share(onModel), 0.97) << paint;
        }
        Shown white = Shown::worn(dn::kEyeWhitePicture, dn::kEyeWhite, true);
        EXPECT_GT(white.share(onModel), 0.99);
        // the lens sits inside the whites, and the closed eyes cover the whites
        Shown lens = Shown::worn(mn::picture(mn::kWornEyes, 1), dn::kEye, true);
        EXPECT_GT(lens.share([&](double x, double y) { return white.alphaAt(x, y) > 0; }), 0.95);
        Shown closed = Shown::worn(dn::closedEyePicture(h), dn::kClosedEye);
        EXPECT_GT(white.share([&](double x, double y) { return closed.alphaAt(x, y) > 200; }), 0.97);
        // the tiara sits on the head (its points stand up above the hair)
        Shown tiara = Shown::worn(mn::picture(mn::kWornTiaras, 1), "tiara", true);
        Shown hair = Shown::worn(content::names::numbered(dn::kHairFolder, mn::defaultHair(h), ".png"),
                                 dn::kHair, false);
        EXPECT_GT(tiara.share([&](double x, double y) { return onModel(x, y) || hair.alphaAt(x, y) > 128; }),
                  0.8);
    }
}
