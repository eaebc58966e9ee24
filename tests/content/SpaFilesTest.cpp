// The face spa's content: both models of every heroine hold every node the scene looks up, the small
// model's parts sit at half size around its body exactly where the close-up's parts are (the scene
// re-places them by that rule), the brows are the registry entries the scene hides, the acne spots lie on
// the acne picture; the page documents hold the tools on their pages and end with an inert node; and every
// picture the scene names exists.
#include "GeneratedContent.h"

#include "content/names/SpaNames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using content::Json;
using namespace contenttest;
namespace sn = content::names::spa;

namespace {

struct Node {
    std::string name, classname, picture;
    double x = 0, y = 0, w = 0, h = 0;
    bool visible = true;
};

double num(const Json* o, const char* key, double fallback) {
    const Json* v = o->find(key);
    return v && v->isNumber() ? v->number() : fallback;
}

// Every node below the root in pre-order (the registry's order); positions in the root's space.
std::vector<Node> nodesOf(const std::string& layout) {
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
            n.classname = child.find("classname")->string();
            n.x = num(o, "x", 0);
            n.y = num(o, "y", 0);
            n.w = num(o, "width", 0);
            n.h = num(o, "height", 0);
            if (const Json* v = o->find("visible")) n.visible = v->boolean();
            if (const Json* f = o->find("fileNameData"))
                if (const Json* p = f->find("path")) n.picture = p->string();
            nodes.push_back(n);
            walk(child);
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

std::vector<std::string> lookedUpInBoth() {
    return {sn::kClosedEye, sn::kBody,      sn::kHair,  sn::kHairWet, sn::kTowel,     sn::kWaterAni,
            sn::kFreckle,   sn::kFaceDirty, sn::kPouch, sn::kAcne,    sn::kAcneShadow};
}

} // namespace

TEST(SpaFiles, ModelsHoldTheirNodesAndMirrorAroundTheBody) {
    for (int n = 1; n <= sn::kHeroines; ++n) {
        SCOPED_TRACE(n);
        std::vector<Node> big = nodesOf(sn::bigModelLayout(n)), small = nodesOf(sn::smallModelLayout(n));
        for (const std::string& name : lookedUpInBoth()) {
            EXPECT_TRUE(find(big, name)) << name;
            EXPECT_TRUE(find(small, name)) << name;
        }
        for (int i = 1; i <= sn::kFlowers; ++i)
            EXPECT_TRUE(find(small, sn::flowerSlot(i))) << i;
        EXPECT_TRUE(find(small, sn::kHairConditioner) && find(small, sn::kHairStray));
        const Node* bigBody = find(big, sn::kBody);
        const Node* smallBody = find(small, sn::kBody);
        ASSERT_TRUE(bigBody && smallBody);
        EXPECT_DOUBLE_EQ(bigBody->x, sn::kBigBodyX);
        EXPECT_DOUBLE_EQ(bigBody->y, sn::kBigBodyY);
        EXPECT_DOUBLE_EQ(smallBody->x, sn::kSmallBodyX);
        EXPECT_DOUBLE_EQ(smallBody->y, sn::kSmallBodyY);
        // Every mirrored part exists in both models, and re-placing it leaves it where it was drawn.
        for (int i = 0; i < sn::kMirroredParts; ++i) {
            const std::string name = sn::mirroredPart(i);
            const Node* b = find(big, name);
            const Node* s = find(small, name);
            ASSERT_TRUE(b && s) << name;
            EXPECT_NEAR(b->x, bigBody->x + 2 * (s->x - smallBody->x), 1e-6) << name;
            EXPECT_NEAR(b->y, bigBody->y + 2 * (s->y - smallBody->y), 1e-6) << name;
            EXPECT_FALSE(b->picture.empty()) << name;
            EXPECT_TRUE(pngSize(generatedRoot() + "/" + b->picture)) << b->picture;
            EXPECT_TRUE(pngSize(generatedRoot() + "/" + s->picture)) << s->picture;
        }
        // The mask is where the scene puts it when the mask is lifted, so painting it does not shift it.
        const Node* green = find(big, sn::kFaceGreen);
        EXPECT_DOUBLE_EQ(green->x, sn::kFaceGreenX);
        EXPECT_DOUBLE_EQ(green->y, sn::kFaceGreenY);
        // The small model's registry entries the scene hides after plucking are brows.
        for (int k = sn::kBrowFirstIndex; k <= sn::kBrowLastIndex; ++k)
            EXPECT_EQ(small[size_t(k)].name, sn::brow(k - sn::kBrowFirstIndex + 1));
        // The acne picture covers the heroine's acne canvas, and every nudged spot lies on it.
        const Node* acne = find(big, sn::kAcne);
        const sn::Rect canvas = sn::kAcneCanvasRects[n - 1];
        EXPECT_DOUBLE_EQ(acne->x, canvas.x + canvas.w / 2);
        EXPECT_DOUBLE_EQ(acne->y, canvas.y + canvas.h / 2);
        for (int i = 1; i <= sn::kAcneSpots; ++i) {
            const Node* spot = find(big, sn::acneSpot(i));
            ASSERT_TRUE(spot) << i;
            EXPECT_EQ(spot->classname, "Panel");
            double cx = spot->x + spot->w / 2 + sn::kAcneNudges[n - 1].x;
            double cy = spot->y + spot->h / 2 + sn::kAcneNudges[n - 1].y;
            EXPECT_TRUE(cx > canvas.x && cx < canvas.x + canvas.w && cy > canvas.y &&
                        cy < canvas.y + canvas.h)
                << i;
            EXPECT_TRUE(cx > sn::kFaceRect.x && cx < sn::kFaceRect.x + sn::kFaceRect.w) << i;
        }
        // The cucumber slices cover the eyes the scene snaps them onto.
        for (const auto& [name, eye] :
             {std::pair{sn::kCuke1, sn::kEyeRectLeft}, {sn::kCuke2, sn::kEyeRectRight}}) {
            const Node* cuke = find(big, name);
            EXPECT_TRUE(cuke->x > eye.x && cuke->x < eye.x + eye.w && cuke->y > eye.y &&
                        cuke->y < eye.y + eye.h)
                << name;
        }
    }
}

TEST(SpaFiles, PagesHoldTheirToolsAndEndInert) {
    struct Case {
        int page;
        std::vector<std::string> keys;
    };
    const std::vector<Case> cases = {
        {sn::kShampooPage,
         {sn::shampooKey(1), sn::shampooKey(2), sn::shampooKey(3), sn::flowerChoiceKey(1),
          sn::flowerChoiceKey(2), sn::flowerChoiceKey(3), sn::kShower}},
        {sn::kConditionerPage, {sn::kConditionerKey, sn::kShower}},
        {sn::kTowelPage, {sn::kTowelTool, sn::kDryer, sn::kDryerHandle}},
        {sn::kCleanserPage, {sn::kTool2}},
        {sn::kEssencePage, {sn::kTool2}},
        {sn::kAcnePage, {sn::kTool1, sn::kTool2, sn::kTool3}},
        {sn::kMaskPage, {sn::kTool2, sn::kCuke1, sn::kCuke2}},
        {sn::kBrowPage, {sn::kTool1, sn::kTool2}},
        {sn::kFoundationPage, {sn::kTool2, sn::kTool4, sn::kNext}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        std::vector<Node> nodes = nodesOf(sn::pageLayout(c.page));
        ASSERT_FALSE(nodes.empty());
        EXPECT_EQ(nodes.back().name, sn::kScrollBg); // the last child gets no behaviour
        for (const std::string& key : c.keys)
            EXPECT_TRUE(find(nodes, key)) << key;
        for (const Node& n : nodes) {
            EXPECT_EQ(n.classname, "ImageView") << n.name;
            EXPECT_TRUE(pngSize(generatedRoot() + "/" + n.picture)) << n.picture;
            // every tool has its shadow
            bool inert = n.name == sn::kScrollBg || n.name == sn::kNext ||
                         n.name.rfind(sn::kFlowerPrefix, 0) == 0 || n.name.rfind(sn::kDragPrefix, 0) == 0 ||
                         n.name.find(sn::kShadowSuffix) != std::string::npos;
            if (!inert) {
                EXPECT_TRUE(find(nodes, sn::shadowOf(n.name))) << n.name;
            }
        }
    }
    // The scene recognises the shampoos, the flowers and the towel by their pictures.
    std::vector<Node> first = nodesOf(sn::pageLayout(sn::kShampooPage));
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(find(first, sn::shampooKey(k))->picture, sn::shampooPicture(k));
        EXPECT_EQ(find(first, sn::flowerChoiceKey(k))->picture, sn::flowerChoicePicture(k));
    }
    EXPECT_EQ(find(nodesOf(sn::pageLayout(sn::kTowelPage)), sn::kTowelTool)->picture, sn::kTowelPicture);
    EXPECT_EQ(find(nodesOf(sn::pageLayout(sn::kBrowPage)), sn::kTool2)->picture, sn::tweezersPicture(1));
    EXPECT_EQ(find(first, sn::kShower)->picture, sn::kShowerPicture);
}

TEST(SpaFiles, EveryNamedPictureAndParticleFileExists) {
    std::vector<std::string> pictures = {
        sn::kBgPicture,          sn::kHandPicture,       sn::kScrollBgPicture,   sn::kShowerBackPicture,
        sn::kTowelMovingPicture, sn::kSteamerPicture,    sn::kSteamerOnPicture,  sn::kCukePicture,
        sn::kWaterDropPicture,   sn::kSolidBrushPicture, sn::kConditionerPicture};
    for (int s = 1; s <= 3; ++s) {
        pictures.push_back(sn::decorBackPicture(s));
        pictures.push_back(sn::decorFrontPicture(s));
        pictures.push_back(sn::bubblePicture(s));
        for (int m = 1; m <= sn::kFlowerPictures; ++m)
            pictures.push_back(sn::flowerPicture(s, m));
    }
    for (int f = 1; f <= sn::kTweezerFrames; ++f)
        pictures.push_back(sn::tweezersPicture(f));
    for (int f = sn::kWaterFirstFrame; f <= sn::kWaterLastFrame; ++f)
        pictures.push_back(sn::waterFrame(f));
    for (const std::string& p : pictures)
        EXPECT_TRUE(pngSize(generatedRoot() + "/" + p)) << p;
    EXPECT_EQ(sn::decorFrontPicture(2), "spa/bubbleAndFlower/02.png");
    EXPECT_EQ(sn::bubblePicture(3), "spa/bubbleAndFlower/003.png");
    EXPECT_EQ(sn::flowerPicture(3, 5), "spa/bubbleAndFlower/flower/flowers/003_005.png");
    for (const char* plist : {sn::kShowerParticles, sn::kSteamParticles, sn::kDryerParticles,
                              sn::kLiquidParticles, sn::kPowderParticles, sn::kBrowParticles}) {
        std::optional<std::string> text = readText(generatedRoot() + "/" + plist);
        ASSERT_TRUE(text) << plist;
        EXPECT_TRUE(parsePlist(*text)) << plist;
    }
}
