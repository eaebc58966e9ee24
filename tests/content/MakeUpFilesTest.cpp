// The make-up table's content: every picture the scene builds a name for exists and decodes; the model
// layout's placeholders put each picture where the heroine's features are; the page documents hold the
// items, appliers and tags the painting formulas turn into existing colour pictures; and the colour
// pictures paint only on the face and the lenses only inside the eyes, for every heroine.
#include "GeneratedContent.h"

#include "content/art/Canvas.h"
#include "content/names/MakeUpNames.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>

using content::Json;
using namespace contenttest;
namespace mn = content::names::makeUp;

namespace {

struct Node {
    std::string name;
    double x = 0, y = 0, sx = 1, sy = 1;
    int z = 0, tag = 0;
    bool visible = true;
    std::string picture;
};

double num(const Json* options, const char* key, double fallback) {
    const Json* v = options->find(key);
    return v && v->isNumber() ? v->number() : fallback;
}

// The root's children in document order (the root's anchor is its lower left corner, so positions are
// plain layout coordinates), and every node below them.
std::vector<Node> nodesOf(const std::string& layout, bool deep = true) {
    std::vector<Node> nodes;
    std::optional<std::string> text = readText(generatedRoot() + "/" + layout);
    EXPECT_TRUE(text) << layout;
    if (!text) return nodes;
    std::optional<Json> json = Json::parse(*text);
    EXPECT_TRUE(json) << layout;
    if (!json) return nodes;
    std::function<void(const Json&)> walk = [&](const Json& widget) {
        const Json* kids = widget.find("children");
        for (const Json& child : kids ? kids->items() : std::vector<Json>{}) {
            const Json* o = child.find("options");
            Node n;
            n.name = o->find("name")->string();
            n.x = num(o, "x", 0);
            n.y = num(o, "y", 0);
            n.sx = num(o, "scaleX", 1);
            n.sy = num(o, "scaleY", 1);
            n.z = int(num(o, "ZOrder", 0));
            n.tag = int(num(o, "tag", 0));
            if (const Json* v = o->find("visible")) n.visible = v->boolean();
            if (const Json* f = o->find("fileNameData"))
                if (const Json* p = f->find("path")) n.picture = p->string();
            nodes.push_back(n);
            if (deep) walk(child);
        }
    };
    walk(*json->find("widgetTree"));
    return nodes;
}

const Node* find(const std::vector<Node>& nodes, const std::string& name) {
    for (const Node& n : nodes)
        if (n.name == name) return &n;
    return nullptr;
}

std::string baseName(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void expectPicture(const std::string& path) {
    EXPECT_TRUE(pngSize(generatedRoot() + "/" + path)) << path;
}

// A decoded picture and where it sits in the model picture space (768 x 1024, y down).
struct Placed {
    cairo_surface_t* surface = nullptr;
    int left = 0, top = 0, w = 0, h = 0;
    Placed() = default;
    Placed(const std::string& path, const Node& at) {
        surface = content::art::loadPng(generatedRoot() + "/" + path);
        if (!surface) return;
        w = cairo_image_surface_get_width(surface);
        h = cairo_image_surface_get_height(surface);
        left = int(std::lround(at.x - w / 2.0));
        top = int(std::lround(mn::kModelH - at.y - h / 2.0));
    }
    Placed(const Placed&) = delete;
    Placed& operator=(const Placed&) = delete;
    ~Placed() {
        if (surface) cairo_surface_destroy(surface);
    }
    // Alpha (0..255) at a point of the model picture space; 0 outside.
    int alphaAt(int mx, int my) const {
        int u = mx - left, v = my - top;
        if (!surface || u < 0 || v < 0 || u >= w || v >= h) return 0;
        const unsigned char* row =
            cairo_image_surface_get_data(surface) + v * cairo_image_surface_get_stride(surface);
        return int(reinterpret_cast<const uint32_t*>(row)[u] >> 24);
    }
};

// The share of `paint`'s clearly painted pixels at model points where `where` holds.
double share(const Placed& paint, const std::function<bool(int, int)>& where) {
    long painted = 0, covered = 0;
    for (int v = 0; v < paint.h; ++v)
        for (int u = 0; u < paint.w; ++u) {
            int mx = paint.left + u, my = paint.top + v;
            if (paint.alphaAt(mx, my) < 128) continue;
            ++painted;
            if (where(mx, my)) ++covered;
        }
    return painted ? double(covered) / double(painted) : 0.0;
}

} // namespace

TEST(MakeUpContent, EveryListAndWornPictureExists) {
    for (const mn::Family& f :
         {mn::kHairThumbs, mn::kLensThumbs, mn::kEarringThumbs, mn::kTiaraThumbs, mn::kDrawingThumbs,
          mn::kLinerThumbs, mn::kShadowThumbs, mn::kWornHair, mn::kWornEyes, mn::kWornEarrings,
          mn::kWornNecklaces, mn::kWornTiaras, mn::kTiaraGlow, mn::kWornDrawings}) {
        SCOPED_TRACE(f.folder);
        for (int n = 1; n <= f.count; ++n)
            expectPicture(mn::picture(f, n));
        EXPECT_FALSE(pngSize(generatedRoot() + "/" + mn::picture(f, f.count + 1)))
            << "more than the list shows";
    }
    for (int n = 1; n <= mn::kHeroines; ++n) {
        expectPicture(mn::modelPicture(n));
        expectPicture(mn::eyeBasePicture(n));
        expectPicture(mn::eyeLidPicture(n));
    }
    for (const char* p : {mn::kEyeWhitePicture, mn::kLashDefaultPicture, mn::kBackground,
                          mn::kBathTowelPicture, mn::kSideBar, mn::kPageBarBg, mn::kPen})
        expectPicture(p);
    // The background is shown at 1.5 times its size and must cover the design space.
    auto bg = pngSize(generatedRoot() + "/" + mn::kBackground);
    ASSERT_TRUE(bg);
    EXPECT_GE(bg->first * 1.5, 768);
    EXPECT_GE(bg->second * 1.5, 1023);
}

TEST(MakeUpContent, ColourPicturesAndAppliersExistForEveryChoice) {
    auto fullFace = [](const std::string& path) {
        auto size = pngSize(generatedRoot() + "/" + path);
        ASSERT_TRUE(size) << path;
        EXPECT_EQ(*size, std::make_pair(int(mn::kRectW), int(mn::kRectH))) << path;
    };
    for (int n = 1; n <= mn::kLinerColours; ++n) {
        fullFace(mn::linerPicture(n));
        expectPicture(mn::linerApplierPicture(n));
        expectPicture(mn::linerApplierShadowPicture(n));
    }
    for (int n = 1; n <= mn::kShadowColours; ++n) {
        fullFace(mn::shadowPicture(n));
        expectPicture(mn::shadowApplierPicture(n));
        expectPicture(mn::shadowApplierShadowPicture(n));
    }
    for (int c = 1; c <= mn::kLashColours; ++c) {
        expectPicture(mn::lashApplierShadowPicture(c));
        for (int a = 1; a <= mn::kLashAppliers; ++a)
            expectPicture(mn::lashApplierPicture(a, c));
    }
    for (int n = 1; n <= mn::kWornDrawings.count; ++n)
        fullFace(mn::picture(mn::kWornDrawings, n));

    // Every applier tag in the page documents, through the painting formulas, names a full-face picture;
    // together they use every colour exactly once.
    std::set<int> lash, blusher, lip;
    for (int page = 0; page < mn::kPages; ++page) {
        for (const Node& n : nodesOf(mn::pageLayout(page))) {
            if (n.name.rfind(mn::kApplierPrefix, 0) != 0 || n.name.size() != 12) continue;
            SCOPED_TRACE(n.name + " on page " + std::to_string(page));
            if (page == mn::kMascaraPage) {
                for (int c = 1; c <= mn::kLashColours; ++c) {
                    int number = mn::lashPictureNumber(n.tag, c);
                    EXPECT_TRUE(lash.insert(number).second);
                    fullFace(mn::lashPicture(number));
                }
            } else if (page == mn::kBlusherPage || page == mn::kBlusherPage2) {
                int number = mn::blusherPictureNumber(page, n.tag);
                EXPECT_TRUE(blusher.insert(number).second);
                fullFace(mn::blusherPicture(number));
            } else if (page == mn::kLipPage || page == mn::kLipPage2) {
                int number = mn::lipPictureNumber(page, n.tag);
                EXPECT_TRUE(lip.insert(number).second);
                fullFace(mn::lipPicture(number));
            }
        }
    }
    EXPECT_EQ(lash.size(), size_t(mn::kLashAppliers * mn::kLashColours));
    EXPECT_EQ(blusher.size(), size_t(mn::kBlusherColours));
    EXPECT_EQ(lip.size(), size_t(mn::kLipColours));
    EXPECT_EQ(*blusher.begin(), 1);
    EXPECT_EQ(*blusher.rbegin(), mn::kBlusherColours);
    EXPECT_EQ(*lip.begin(), 1);
    EXPECT_EQ(*lip.rbegin(), mn::kLipColours);
}

TEST(MakeUpContent, PageDocumentsHoldWhatTheSceneLooksUp) {
    // Which item pictures open which lists, by page.
    const std::map<int, std::set<std::string>> items = {
        {mn::kHairPage, {mn::kHairItemFile, mn::kEyeItemFile}},
        {mn::kLinerPage, {mn::kLinerItemFile}},
        {mn::kShadowPage, {mn::kShadowItemFile}},
        {mn::kAccessoryPage, {mn::kEarringItemFile, mn::kMaskItemFile, mn::kTiaraItemFile}},
    };
    bool next = false;
    for (int page = 0; page < mn::kPages; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        std::vector<Node> nodes = nodesOf(mn::pageLayout(page));
        ASSERT_FALSE(nodes.empty());
        const Node* bg = find(nodes, mn::kScrollBg);
        ASSERT_TRUE(bg);
        EXPECT_FALSE(bg->visible);
        std::set<std::string> itemFiles;
        std::set<int> itemTags;
        for (const Node& n : nodes) {
            EXPECT_TRUE(n.visible || n.name == mn::kScrollBg) << n.name;
            if (!n.picture.empty()) expectPicture(n.picture);
            if (n.name.rfind(mn::kItemPrefix, 0) == 0) {
                itemFiles.insert(baseName(n.picture));
                EXPECT_TRUE(itemTags.insert(n.tag).second) << "two items with tag " << n.tag;
                bool blusher = page == mn::kBlusherPage || page == mn::kBlusherPage2;
                if (blusher) {
                    EXPECT_TRUE(find(nodes, mn::applier(n.name.back() - '0')))
                        << n.name << " selects no applier";
                }
            }
            bool applier = n.name.rfind(mn::kApplierPrefix, 0) == 0 && n.name.size() == 12;
            if (applier) {
                EXPECT_TRUE(find(nodes, n.name + mn::kShadowSuffix)) << n.name << " has no shadow";
            }
        }
        if (items.count(page)) {
            EXPECT_EQ(itemFiles, items.at(page));
        }
        if (page == mn::kMascaraPage)
            for (int c = 1; c <= mn::kLashColours; ++c) {
                const Node* swatch = find(nodes, mn::pageItem(c));
                ASSERT_TRUE(swatch);
                EXPECT_EQ(swatch->tag + 1, c); // the chosen mascara colour is the tag + 1
            }
        bool paints = page >= mn::kLinerPage && page <= mn::kLipPage2;
        for (const char* cleansing : {mn::kCleansingOil, mn::kCleansingCotton, mn::kCleansingCottonShadow})
            EXPECT_EQ(find(nodes, cleansing) != nullptr, paints) << cleansing;
        next = next || find(nodes, mn::kNext);
    }
    EXPECT_TRUE(next);

    // The liner and shadow pages: the applier clicks its list's item; the liner applier's shadow is entry 2.
    for (int page : {mn::kLinerPage, mn::kShadowPage}) {
        std::vector<Node> nodes = nodesOf(mn::pageLayout(page));
        const Node* applier = find(nodes, mn::applier(1));
        ASSERT_TRUE(applier);
        const Node* item = find(nodes, mn::pageItem(applier->tag));
        ASSERT_TRUE(item);
        EXPECT_EQ(applier->tag, 1); // the only applier the tap mode paints with on the liner page
    }
    std::vector<Node> liner = nodesOf(mn::pageLayout(mn::kLinerPage));
    std::vector<Node> linerChildren = nodesOf(mn::pageLayout(mn::kLinerPage), false);
    ASSERT_GT(liner.size(), size_t(mn::kLinerShadowIndex));
    EXPECT_EQ(liner[mn::kLinerShadowIndex].name, mn::applierShadow(1));
    EXPECT_EQ(linerChildren[mn::kLinerShadowIndex].name, mn::applierShadow(1));
    EXPECT_EQ(liner[mn::kLinerShadowIndex].picture, mn::linerApplierShadowPicture(1));
}

TEST(MakeUpContent, ModelPlaceholdersPutTheMakeUpOnEveryHeroinesFeatures) {
    std::vector<Node> model = nodesOf(mn::kModelLayout);
    std::map<std::string, const Node*> at;
    for (const char* name :
         {mn::kModel, mn::kEyeBase, mn::kEyeWhite, mn::kEyeLid, mn::kLashDefault, mn::kHair, mn::kEye,
          mn::kEarring, mn::kNecklace, mn::kSunglasses, mn::kTiara, mn::kDrawing, mn::kBathTowel,
          mn::kShadowLayer, mn::kLipLayer, mn::kBlusherLayer, mn::kLashLayer, mn::kLinerLayer}) {
        const Node* n = find(model, name);
        ASSERT_TRUE(n) << name;
        EXPECT_FALSE(n->visible) << name;
        at[name] = n;
    }
    // The painted layers cover the make-up rectangle at scale 1, above the eyes and below the hair.
    for (const char* layer : {mn::kShadowLayer, mn::kLipLayer, mn::kBlusherLayer, mn::kLashLayer,
                              mn::kLinerLayer, mn::kDrawing}) {
        SCOPED_TRACE(layer);
        EXPECT_DOUBLE_EQ(at[layer]->x, mn::kRectX + mn::kRectW / 2);
        EXPECT_DOUBLE_EQ(at[layer]->y, mn::kRectY + mn::kRectH / 2);
        EXPECT_DOUBLE_EQ(at[layer]->sx, 1);
        EXPECT_DOUBLE_EQ(at[layer]->sy, 1);
        EXPECT_GT(at[layer]->z, at[mn::kLashDefault]->z);
        EXPECT_LT(at[layer]->z, at[mn::kHair]->z - 1); // the towel goes at the hair's z - 1
    }
    EXPECT_LT(at[mn::kModel]->z, at[mn::kEyeWhite]->z);
    EXPECT_LT(at[mn::kEyeWhite]->z + 1, at[mn::kEye]->z); // the eye base goes at the eye white's z + 1
    EXPECT_LT(at[mn::kEye]->z, at[mn::kEyeLid]->z);
    EXPECT_LT(at[mn::kShadowLayer]->z, at[mn::kLinerLayer]->z);
    EXPECT_LT(at[mn::kLinerLayer]->z, at[mn::kLashLayer]->z);

    // Where each colour picture paints clearly, the heroine is there, and a lens stays inside the eyes.
    for (int h = 1; h <= mn::kHeroines; ++h) {
        SCOPED_TRACE("heroine " + std::to_string(h));
        Placed bust(mn::modelPicture(h), *at[mn::kModel]);
        ASSERT_TRUE(bust.surface);
        Placed white(mn::kEyeWhitePicture, *at[mn::kEyeWhite]);
        Placed lid(mn::eyeLidPicture(h), *at[mn::kEyeLid]);
        ASSERT_TRUE(white.surface && lid.surface);
        auto onFace = [&](int x, int y) { return bust.alphaAt(x, y) >= 128; };
        auto inWhite = [&](int x, int y) { return white.alphaAt(x, y) >= 128; };
        // the part of the eye the lid leaves open
        auto inOpenEye = [&](int x, int y) { return inWhite(x, y) && lid.alphaAt(x, y) < 128; };
        struct Case {
            std::string picture;
            const char* layer;
        };
        const Case cases[] = {
            {mn::lipPicture(1), mn::kLipLayer},
            {mn::blusherPicture(1), mn::kBlusherLayer},
            {mn::shadowPicture(1), mn::kShadowLayer},
            {mn::linerPicture(1), mn::kLinerLayer},
            {mn::lashPicture(mn::lashPictureNumber(mn::lashApplierTag(4), 1)), mn::kLashLayer},
            {mn::picture(mn::kWornDrawings, 3), mn::kDrawing}};
        for (const Case& c : cases) {
            Placed colour(c.picture, *at[c.layer]);
            ASSERT_TRUE(colour.surface) << c.picture;
            EXPECT_GT(share(colour, onFace), 0.99) << c.picture;
            EXPECT_LT(share(colour, inOpenEye), 0.02) << c.picture << " paints over the eyes";
        }
        Placed lens(mn::picture(mn::kWornEyes, mn::defaultEye(h)), *at[mn::kEye]);
        EXPECT_GT(share(lens, inWhite), 0.99);
    }
}

TEST(MakeUpContent, AppliersTouchThePaintWithTheirTips) {
    // A lifted applier sits at the touch plus its offset, turned clockwise by its rotation; the stroke is
    // painted at the touch plus the draw offset. The applier's picture must show its tip there.
    struct Case {
        std::string picture;
        double offsetX, offsetY, rotation, drawX, drawY;
    };
    const Case cases[] = {
        {mn::linerApplierPicture(1), -8, 43, 40, -20, 145},
        {mn::shadowApplierPicture(1), -38, 36, 90, -41, 70},
        {mn::lashApplierPicture(1, 1), -70, 0, -90, -155, 0},
        {mn::blusherApplierPicture(1), -20, 30, -30, -50, 40},
        {mn::blusherApplierPicture(6), -20, 30, -30, -30, 40},
        {mn::lipApplierPicture(1), -30, 35, -45, -90, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        cairo_surface_t* s = content::art::loadPng(generatedRoot() + "/" + c.picture);
        ASSERT_TRUE(s);
        int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        // The painted point relative to the picture's centre, turned back into the picture (y up).
        double a = c.rotation * 3.14159265358979 / 180, vx = c.drawX - c.offsetX, vy = c.drawY - c.offsetY;
        double tx = vx * std::cos(a) - vy * std::sin(a), ty = vx * std::sin(a) + vy * std::cos(a);
        int px = int(std::lround(w / 2.0 + tx)), py = int(std::lround(h / 2.0 - ty));
        int opaque = 0;
        for (int dy = -6; dy <= 6; ++dy)
            for (int dx = -6; dx <= 6; ++dx) {
                int x = px + dx, y = py + dy;
                if (x < 0 || y < 0 || x >= w || y >= h) continue;
                const unsigned char* row =
                    cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
                opaque += (reinterpret_cast<const uint32_t*>(row)[x] >> 24) >= 128;
            }
        EXPECT_GT(opaque, 20) << "no tip near (" << px << ", " << py << ") of " << w << " x " << h;
        cairo_surface_destroy(s);
    }
}
