// The mini-games' shared documents (explanation, pause window, popup, status bar) and the placing game's
// layout: every node the games look up is there, in the group it must sit in, with the tags the games
// act on, and every picture the documents and the game name exists.
#include "GeneratedContent.h"

#include "content/names/Game001Names.h"
#include "content/names/MiniGameNames.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using content::Json;
using namespace contenttest;
namespace mg = content::names::minigame;
namespace gn = content::names::game001;

namespace {

// Reads a generated layout into a flat map from node name to parent, visibility, tag, picture and
// child names, then checks that map against the name constants the games use. read() parses the
// JSON and lets walk() fill the map depth first, so duplicate names and pictures that pngSize
// cannot measure fail before a test makes its own checks. Each test reads its own Document and
// shares no state with the others. The tests assert has() before they index a node, because
// operator[] throws on an unknown name.
struct Node {
    std::string parent;
    bool visible = true;
    // Stays 0 when the document gives no tag, which is outside the restart range 10086 to 10088.
    int tag = 0;
    std::string picture;
    std::vector<std::string> children;
};

// An empty parent marks the root, which is stored as "<root>" whatever its own name is, so
// top-level nodes have "<root>" as their parent. A widget without options ends only its own call:
// it and its subtree are left out, while its siblings are still visited.
void walk(const Json& widget, const std::string& parent, std::map<std::string, Node>& out,
          std::vector<std::string>& order) {
    const Json* options = widget.find("options");
    ASSERT_TRUE(options);
    const std::string name = options->find("name") ? options->find("name")->string() : std::string();
    Node n;
    n.parent = parent;
    if (const Json* v = options->find("visible")) n.visible = v->boolean();
    if (const Json* t = options->find("tag")) n.tag = static_cast<int>(t->number());
    if (const Json* f = options->find("fileNameData"))
        if (const Json* p = f->find("path")) n.picture = p->string();
    const std::string key = parent.empty() ? "<root>" : name;
    if (!parent.empty()) {
        // A duplicate is reported but the walk goes on: the later node replaces the earlier one in
        // the map, and the name stands twice in the order.
        EXPECT_EQ(out.count(name), 0u) << "duplicate node " << name;
        out[parent].children.push_back(name);
        order.push_back(name);
    }
    // Must come before the children are walked, since each child appends its name to this entry.
    // Stored afterwards, the copy in n would wipe the collected list.
    out[key] = n;
    if (const Json* kids = widget.find("children"))
        for (const Json& child : kids->items())
            walk(child, key, out, order);
}

struct Document {
    std::map<std::string, Node> nodes;
    std::vector<std::string> order; // reading order
    bool has(const std::string& name) const { return nodes.count(name) > 0; }
    const Node& operator[](const std::string& name) const { return nodes.at(name); }
};

// A layout that is missing or does not parse records a failure and yields a Document without
// nodes, so the has() checks of the calling test fail instead of the run stopping here.
Document read(const std::string& layout) {
    Document d;
    std::optional<std::string> text = readText(generatedRoot() + "/" + layout);
    EXPECT_TRUE(text) << layout;
    if (!text) return d;
    std::optional<Json> json = Json::parse(*text);
    EXPECT_TRUE(json) << layout;
    if (json) walk(*json->find("widgetTree"), "", d.nodes, d.order);
    // Covers hidden nodes and the root too, so each test that reads a layout also checks all its
    // pictures.
    for (const auto& [name, node] : d.nodes)
        if (!node.picture.empty()) EXPECT_TRUE(pngSize(generatedRoot() + "/" + node.picture)) << node.picture;
    return d;
}

} // namespace

TEST(MiniGameContent, TheExplanationHasOnePageOfEveryGameAllHiddenAndItsOkButton) {
    const Document d = read(mg::explain::kLayout);
    ASSERT_TRUE(d.has(mg::explain::kOk));
    EXPECT_TRUE(d[mg::explain::kOk].visible);
    for (const char* page : {mg::explain::kGame001, mg::explain::kGame002, mg::explain::kTipsBg,
                             mg::explain::kTips, mg::explain::kGame003}) {
        ASSERT_TRUE(d.has(page)) << page;
        // A node without a visible key counts as visible, so a page passes only when the document
        // hides it explicitly.
        EXPECT_FALSE(d[page].visible) << page;
    }
}

TEST(MiniGameContent, ThePauseWindowHasItsFourButtons) {
    const Document d = read(mg::pause::kLayout);
    for (const char* button :
         {mg::pause::kContinue, mg::pause::kRestart, mg::pause::kStreet, mg::pause::kClose}) {
        ASSERT_TRUE(d.has(button)) << button;
        EXPECT_TRUE(d[button].visible) << button;
    }
}

TEST(MiniGameContent, ThePopupsGroupsHoldTheirButtonsAndOnlyTheTwoRestartButtonsCarryRestartTags) {
    const Document d = read(mg::popup::kLayout);
    struct Group {
        const char* group;
        const char* yes;
        const char* no;
        // 0 means that no exact tag is demanded of the yes button.
        int yesTag;
    };
    for (const Group& g : {Group{mg::popup::kRestart, mg::popup::kRestartYes, mg::popup::kRestartNo, 10086},
                           Group{mg::popup::kStreet, mg::popup::kStreetYes, mg::popup::kStreetNo, 0},
                           Group{mg::popup::kFail, mg::popup::kFailAgain, mg::popup::kFailBack, 10088}}) {
        SCOPED_TRACE(g.group);
        ASSERT_TRUE(d.has(g.group) && d.has(g.yes) && d.has(g.no));
        EXPECT_FALSE(d[g.group].visible) << "the game shows the group it asks";
        EXPECT_EQ(d[g.yes].parent, g.group);
        EXPECT_EQ(d[g.no].parent, g.group);
        // The street group skips this check, but the loop below still keeps its yes button out of
        // 10086 to 10088.
        if (g.yesTag) EXPECT_EQ(d[g.yes].tag, g.yesTag);
    }
    // A yes button tagged 10086 .. 10088 starts a new round in every game: no other node carries one.
    for (const auto& [name, node] : d.nodes)
        if (name != mg::popup::kRestartYes && name != mg::popup::kFailAgain)
            EXPECT_TRUE(node.tag < 10086 || node.tag > 10088) << name << " " << node.tag;
}

TEST(MiniGameContent, EachShopPictureHasSevenOrMoreGoodsWithTheirPlacesAndDistinctIcons) {
    const Document d = read(gn::kLayout);
    // Declared outside the loop over the pictures, so an icon may not repeat within one picture or
    // between two of them.
    std::set<std::string> icons;
    for (int p = 1; p <= gn::kPictures; ++p) {
        const std::string picture = gn::picture(p);
        SCOPED_TRACE(picture);
        ASSERT_TRUE(d.has(picture));
        EXPECT_FALSE(d[picture].visible) << "the game shows the picture it keeps";
        int goods = 0;
        for (const std::string& child : d[picture].children) {
            // Only child names of exactly seven characters count as goods. A good's guide must be
            // a child of the same picture, so guides pass through this loop as well.
            if (child.size() != 7) continue;
            ++goods;
            ASSERT_TRUE(d.has(gn::guide(child))) << child;
            EXPECT_EQ(d[gn::guide(child)].parent, picture);
            EXPECT_TRUE(pngSize(generatedRoot() + "/" + gn::iconOf(child))) << gn::iconOf(child);
            EXPECT_TRUE(icons.insert(gn::iconOf(child)).second) << "two goods share " << gn::iconOf(child);
        }
        EXPECT_GE(goods, 7) << "two stand in place, five are placed";
    }
}

TEST(MiniGameContent, ThePlacingGameHasItsStatusBarStripFrameButtonsAndIconSample) {
    const Document d = read(gn::kLayout);
    for (const char* name :
         {mg::status::kScoreFrame, mg::status::kTens, mg::status::kUnits, mg::status::kPause}) {
        ASSERT_TRUE(d.has(name)) << name;
        EXPECT_EQ(d[name].parent, mg::status::kBar) << name;
    }
    // The document itself shows 3 and 0, that is 30, before a game changes the digits.
    EXPECT_EQ(d[mg::status::kTens].picture, mg::status::digit(3));
    EXPECT_EQ(d[mg::status::kUnits].picture, mg::status::digit(0));
    for (const char* name : {gn::kFrameBottom, gn::kFrameTop, gn::kLeft, gn::kRight, gn::kIconGroup})
        EXPECT_TRUE(d.has(name)) << name;
    ASSERT_TRUE(d.has(gn::kIconSize));
    EXPECT_EQ(d[gn::kIconSize].parent, gn::kIconGroup);
    for (int digit = 0; digit <= 9; ++digit)
        EXPECT_TRUE(pngSize(generatedRoot() + "/" + mg::status::digit(digit))) << digit;
    EXPECT_TRUE(readText(generatedRoot() + "/" + gn::kSucceed));
}
