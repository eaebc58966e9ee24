// The fashion show's content: each backdrop layout holds every node the backdrop moves, each a picture of
// its own size; ornaments that rock or swing hang from their top centre, clear of the corner buttons; lights
// sit on the stage where a window shows them and away from the couple's spot; the car drives from one side to
// the other; the girlfriend's layout holds her body, hair, hand and placeholders; the show's buttons exist
// (its voice lines and music are checked with the other sounds).
#include "GeneratedContent.h"

#include "content/names/ShowNames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <vector>

using content::Json;
using namespace contenttest;
namespace sn = content::names::show;
namespace gf = content::names::girlFriend;

namespace {

struct Node {
    std::string parent;
    std::string classname;
    bool visible = true;
    std::string picture;
    double x = 0, y = 0, w = 0, h = 0, ax = 0.5, ay = 0.5;
};

double num(const Json* o, const char* key, double fallback) {
    const Json* v = o->find(key);
    return v && v->isNumber() ? v->number() : fallback;
}

// Every widget below the root by name; positions as the document stores them (relative to the parent's
// anchor point), which for children of a root anchored at (0, 0) are stage coordinates (y up).
std::map<std::string, Node> nodesOf(const std::string& layout, Node* root = nullptr) {
    std::map<std::string, Node> nodes;
    std::optional<std::string> text = readText(generatedRoot() + "/" + layout);
    EXPECT_TRUE(text) << layout;
    std::optional<Json> json = text ? Json::parse(*text) : std::nullopt;
    EXPECT_TRUE(json && json->find("widgetTree")) << layout;
    if (!json || !json->find("widgetTree")) return nodes;
    std::function<void(const Json&, const std::string&, bool)> walk =
        [&](const Json& w, const std::string& parent, bool isRoot) {
            const Json* o = w.find("options");
            if (!o) return;
            Node n;
            n.parent = parent;
            if (const Json* c = o->find("classname")) n.classname = c->string();
            if (const Json* v = o->find("visible")) n.visible = v->boolean();
            if (const Json* f = o->find("fileNameData"))
                if (const Json* p = f->find("path")) n.picture = p->string();
            n.x = num(o, "x", 0);
            n.y = num(o, "y", 0);
            n.w = num(o, "width", 0);
            n.h = num(o, "height", 0);
            n.ax = num(o, "anchorPointX", 0.5);
            n.ay = num(o, "anchorPointY", 0.5);
            const std::string name = o->find("name") ? o->find("name")->string() : std::string();
            if (isRoot) {
                if (root) *root = n;
            } else {
                EXPECT_FALSE(nodes.count(name)) << layout << ": " << name << " twice";
                nodes[name] = n;
            }
            if (const Json* kids = w.find("children"))
                for (const Json& child : kids->items())
                    walk(child, isRoot ? std::string() : name, false);
        };
    walk(*json->find("widgetTree"), "", true);
    return nodes;
}

enum class Move { Light, Flicker, Hang, Drive, Sky };

struct Moving {
    int backdrop;
    std::string name;
    Move move;
};

std::vector<Moving> movingNodes() {
    std::vector<Moving> all;
    all.push_back({1, sn::kPendant, Move::Light});
    for (int i = 1; i <= sn::kStars; ++i)
        all.push_back({1, sn::star(i), Move::Light});
    all.push_back({1, sn::kHat, Move::Hang});
    all.push_back({1, sn::kToy, Move::Hang});
    for (int i = 1; i <= sn::kLakeFlickers; ++i)
        all.push_back({2, sn::flicker(i), Move::Flicker});
    for (int i = 1; i <= sn::kLakeLights; ++i)
        all.push_back({2, sn::light(i), Move::Flicker});
    for (int i = 1; i <= sn::kShoes; ++i)
        all.push_back({2, sn::shoe(i), Move::Hang});
    all.push_back({2, sn::kCar, Move::Drive});
    for (int i = 1; i <= sn::kBallroomLights; ++i)
        all.push_back({3, sn::light(i), Move::Flicker});
    all.push_back({3, sn::flicker(sn::kBallroomFlicker), Move::Sky});
    all.push_back({4, sn::kBell, Move::Hang});
    for (int i = 1; i <= sn::kAuroraFlickers; ++i)
        all.push_back({4, sn::flicker(i), Move::Sky});
    for (int i = 1; i <= sn::kLanterns; ++i)
        all.push_back({4, sn::lantern(i), Move::Flicker});
    return all;
}

TEST(ShowFiles, BackdropsHoldEveryMovingNodeAsItsOwnPicture) {
    const double top = (sn::kBackdropH - 1024) / 2; // the band a 768 x 1024 window shows (y up)
    // Where the girl stands alone on a 768 x 1024 window, in stage coordinates: her touch rectangle's
    // sides, and the top of her hair about 150 points below the window's top (the rectangle reaches
    // higher, so ornaments may hang just above her head).
    const double girlLeft = 149, girlRight = 479, girlTop = top + 1024 - 150;
    // The show's corner buttons on that window (84 points square): the camera, augmented-reality camera
    // and more-games column at the top left, the street button at the top right.
    struct Box {
        double x0, y0, x1, y1;
    };
    const Box buttons[] = {{10, top + 1024 - 274, 94, top + 1014}, {668, top + 1024 - 94, 752, top + 1014}};
    for (int b = 1; b <= sn::kBackdrops; ++b) {
        SCOPED_TRACE(b);
        Node root;
        auto nodes = nodesOf(sn::backdropLayout(b), &root);
        EXPECT_EQ(root.w, sn::kBackdropW);
        EXPECT_EQ(root.h, sn::kBackdropH);
        ASSERT_TRUE(nodes.count(sn::kBg));
        const Node& bg = nodes[sn::kBg];
        EXPECT_EQ(bg.picture, sn::backdropFolder(b) + "bg.png");
        EXPECT_EQ(pngSize(generatedRoot() + "/" + bg.picture), (std::pair{768, 1366}));
        for (auto& [name, n] : nodes) {
            SCOPED_TRACE(name);
            EXPECT_EQ(n.classname, "ImageView");
            EXPECT_EQ(n.parent, "");
            auto size = pngSize(generatedRoot() + "/" + n.picture);
            ASSERT_TRUE(size) << n.picture;
            if (n.visible) {
                EXPECT_EQ(*size, (std::pair{int(n.w), int(n.h)}));
            }
        }
        for (const Moving& m : movingNodes()) {
            if (m.backdrop != b) continue;
            SCOPED_TRACE(m.name);
            ASSERT_TRUE(nodes.count(m.name));
            const Node& n = nodes[m.name];
            EXPECT_TRUE(n.visible);
            EXPECT_NE(n.picture, bg.picture);
            double cx = n.x + (0.5 - n.ax) * n.w, cy = n.y + (0.5 - n.ay) * n.h;
            if (m.move == Move::Hang) {
                EXPECT_EQ((std::pair{n.ax, n.ay}), (std::pair{0.5, 1.0})) << "hangs by its top";
            }
            if (m.move == Move::Drive) continue;
            if (m.move == Move::Hang) {
                double x0 = n.x - n.ax * n.w, y0 = n.y - n.ay * n.h;
                for (const Box& b : buttons)
                    EXPECT_FALSE(x0 < b.x1 && x0 + n.w > b.x0 && y0 < b.y1 && y0 + n.h > b.y0)
                        << "under a corner button";
            }
            EXPECT_TRUE(cx > 0 && cx < sn::kBackdropW && cy > top && cy < top + 1024) << cx << ", " << cy;
            if (m.move != Move::Sky) {
                EXPECT_FALSE(cx > girlLeft && cx < girlRight && cy < girlTop)
                    << "behind the girl: " << cx << ", " << cy;
            }
        }
    }
    // The car drives across the far shore to its hidden marker on the other side.
    auto lake = nodesOf(sn::backdropLayout(2));
    ASSERT_TRUE(lake.count(sn::kCar) && lake.count(sn::kCarTarget));
    const Node &car = lake[sn::kCar], &target = lake[sn::kCarTarget];
    EXPECT_FALSE(target.visible);
    EXPECT_EQ(car.y, target.y);
    EXPECT_LT(car.x + car.w / 2, 0);
    EXPECT_GT(target.x - car.w / 2, sn::kBackdropW);
}

TEST(ShowFiles, BackdropsAreFourDifferentStages) {
    std::vector<std::string> texts;
    for (int b = 1; b <= sn::kBackdrops; ++b) {
        std::optional<std::string> bytes = readText(generatedRoot() + "/" + sn::backdropFolder(b) + "bg.png");
        ASSERT_TRUE(bytes);
        for (const std::string& other : texts)
            EXPECT_NE(*bytes, other) << b;
        texts.push_back(*bytes);
    }
}

TEST(ShowFiles, GirlFriendLayoutHoldsHerBodyHairHandAndHiddenPlaceholders) {
    auto nodes = nodesOf(gf::kLayout);
    ASSERT_TRUE(nodes.count(gf::kPeople));
    const Node& people = nodes[gf::kPeople];
    EXPECT_EQ(people.parent, "");
    EXPECT_EQ(people.picture, gf::kBody);
    for (const char* name : {gf::kHair, gf::kHand}) {
        ASSERT_TRUE(nodes.count(name)) << name;
        EXPECT_EQ(nodes[name].parent, gf::kPeople);
        // laid exactly over the body, the same size
        EXPECT_EQ(pngSize(generatedRoot() + "/" + nodes[name].picture),
                  pngSize(generatedRoot() + "/" + gf::kBody));
    }
    EXPECT_FALSE(nodes[gf::kHand].visible) << "the show makes it visible";
    for (int i = 0; i < gf::kParts; ++i) {
        SCOPED_TRACE(gf::part(i));
        ASSERT_TRUE(nodes.count(gf::part(i)));
        EXPECT_EQ(nodes[gf::part(i)].parent, gf::kPeople);
        EXPECT_FALSE(nodes[gf::part(i)].visible);
    }
}

TEST(ShowFiles, ButtonsOfTheShowExist) {
    std::vector<std::string> pictures = {sn::kCamera, sn::kArCamera, sn::kMoreGames,
                                         sn::kNone,   sn::kStreet,   sn::kLogo};
    for (int n = 1; n <= 4; ++n) {
        pictures.push_back(sn::selectButton(n));
        pictures.push_back(sn::friendButton(n));
    }
    for (const std::string& p : pictures)
        EXPECT_TRUE(pngSize(generatedRoot() + "/" + p)) << p;
}

} // namespace
