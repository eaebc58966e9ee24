// The shopping-list game's content: the layout holds every node the game looks up, each shelf goods'
// picture turns into its list picture when its first "goods" becomes "list", each list entry's picture
// carries the entry's number (the game swaps that number for the goods it draws), the strike lines start
// hidden inside the list, the status bar holds the clock, the score frame, the pause button and the hearts,
// and every picture exists.
#include "GeneratedContent.h"

#include "content/names/Game003Names.h"
#include "content/names/MiniGameNames.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>

using content::Json;
using namespace contenttest;
namespace gn = content::names::game003;
namespace mg = content::names::minigame;

namespace {

struct Node {
    std::string parent, picture;
    bool visible = true;
};

std::map<std::string, Node> nodesOf(const std::string& layout) {
    std::map<std::string, Node> nodes;
    std::optional<std::string> text = readText(generatedRoot() + "/" + layout);
    std::optional<Json> json = text ? Json::parse(*text) : std::nullopt;
    EXPECT_TRUE(json) << layout;
    if (!json) return nodes;
    std::function<void(const Json&, const std::string&)> walk = [&](const Json& widget,
                                                                    const std::string& parent) {
        const Json* kids = widget.find("children");
        for (const Json& child : kids ? kids->items() : std::vector<Json>{}) {
            const Json* o = child.find("options");
            const std::string name = o->find("name")->string();
            Node& n = nodes[name];
            n.parent = parent;
            if (const Json* v = o->find("visible")) n.visible = v->boolean();
            if (const Json* f = o->find("fileNameData"))
                if (const Json* p = f->find("path")) n.picture = p->string();
            walk(child, name);
        }
    };
    walk(*json->find("widgetTree"), "");
    return nodes;
}

bool exists(const std::string& picture) {
    return std::filesystem::exists(generatedRoot() + "/" + picture);
}

TEST(Game003Files, TheLayoutHoldsTheShopTheListAndTheStatusBar) {
    const auto nodes = nodesOf(gn::kLayout);
    ASSERT_FALSE(nodes.empty());
    for (const char* name : {gn::kShopList, gn::kShopListPos, mg::status::kBar})
        EXPECT_TRUE(nodes.count(name)) << name;
    for (const char* name :
         {mg::status::kTens, mg::status::kUnits, mg::status::kScoreFrame, mg::status::kPause}) {
        ASSERT_TRUE(nodes.count(name)) << name;
        EXPECT_EQ(nodes.at(name).parent, mg::status::kBar) << name;
    }
    for (int k = 1; k <= gn::kHearts; ++k) {
        ASSERT_TRUE(nodes.count(gn::heart(k))) << k;
        EXPECT_EQ(nodes.at(gn::heart(k)).parent, mg::status::kBar) << k;
    }

    std::set<std::string> listPictures;
    for (int n = 1; n <= gn::kGoods; ++n) {
        ASSERT_TRUE(nodes.count(gn::goods(n))) << n;
        ASSERT_TRUE(nodes.count(gn::goodsShadow(n))) << n;
        std::string picture = nodes.at(gn::goods(n)).picture;
        ASSERT_TRUE(exists(picture)) << picture;
        picture.replace(picture.find("goods"), 5, "list");
        EXPECT_EQ(picture, gn::listPicture(n));
        EXPECT_TRUE(exists(picture)) << picture;
        listPictures.insert(picture);
    }
    EXPECT_EQ(listPictures.size(), std::size_t(gn::kGoods)) << "every goods has a list picture of its own";

    for (int k = 1; k <= gn::kListLength; ++k) {
        ASSERT_TRUE(nodes.count(gn::listEntry(k))) << k;
        const Node& entry = nodes.at(gn::listEntry(k));
        EXPECT_EQ(entry.parent, gn::kShopList);
        EXPECT_EQ(entry.picture.substr(entry.picture.rfind('/') + 1),
                  content::names::numbered("", k, ".png"));
        ASSERT_TRUE(nodes.count(gn::strikeLine(k))) << k;
        EXPECT_EQ(nodes.at(gn::strikeLine(k)).parent, gn::kShopList);
        EXPECT_FALSE(nodes.at(gn::strikeLine(k)).visible);
    }
    for (const auto& [name, node] : nodes)
        EXPECT_TRUE(node.picture.empty() || exists(node.picture)) << name << " " << node.picture;
    EXPECT_TRUE(exists(gn::kTouchWrong));
    EXPECT_TRUE(exists(gn::kFive));
}

} // namespace
