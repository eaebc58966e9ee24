// The boyfriend's dress-up content: every body, worn picture, thumbnail and bar icon the scene builds a
// name for exists; every worn picture of a category has the size of its placeholder (so it sits on the
// body exactly where the placeholder does); the placeholders hang under the body; the shared friend
// choice keeps its panels one raise below the list area and its marks named as the scene compares them.
#include "GeneratedContent.h"

#include "content/names/BoyFriendNames.h"
#include "content/names/Numbered.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

using content::Json;
using namespace contenttest;
namespace bn = content::names::boyfriend;
namespace fc = content::names::friendchoice;

namespace {

struct Node {
    std::string parent;
    bool visible = true;
    std::string picture;
    double y = 0;
};

std::map<std::string, Node> nodesOf(const std::string& layout) {
    std::map<std::string, Node> nodes;
    std::optional<std::string> text = readText(generatedRoot() + "/" + layout);
    EXPECT_TRUE(text) << layout;
    std::optional<Json> json = text ? Json::parse(*text) : std::nullopt;
    EXPECT_TRUE(json) << layout;
    if (!json) return nodes;
    std::function<void(const Json&, const std::string&)> walk = [&](const Json& w,
                                                                    const std::string& parent) {
        const Json* o = w.find("options");
        if (!o) return;
        const std::string name = o->find("name") ? o->find("name")->string() : std::string();
        Node n;
        n.parent = parent;
        if (const Json* v = o->find("visible")) n.visible = v->boolean();
        if (const Json* f = o->find("fileNameData"))
            if (const Json* p = f->find("path")) n.picture = p->string();
        if (const Json* y = o->find("y")) n.y = y->number();
        nodes[name] = n;
        if (const Json* kids = w.find("children"))
            for (const Json& child : kids->items())
                walk(child, name);
    };
    walk(*json->find("widgetTree"), "");
    return nodes;
}

std::pair<int, int> sizeOf(const std::string& picture) {
    auto size = pngSize(generatedRoot() + "/" + picture);
    EXPECT_TRUE(size) << picture;
    return size.value_or(std::pair{0, 0});
}

} // namespace

TEST(BoyFriendContent, EveryPictureTheSceneNamesExistsAndEachCategoryKeepsOneSize) {
    auto nodes = nodesOf(bn::kLayout);
    ASSERT_TRUE(nodes.count(bn::kPeople));
    const auto body = sizeOf(nodes[bn::kPeople].picture);
    for (int n = 1; n <= bn::kBodies; ++n)
        EXPECT_EQ(sizeOf(bn::body(n)), body) << "body " << n;
    for (int c = 0; c < bn::kCategories; ++c) {
        const bn::Category& cat = bn::category(c);
        SCOPED_TRACE(cat.placeholder);
        sizeOf(bn::barIcon(c));
        ASSERT_TRUE(nodes.count(cat.placeholder));
        const Node& slot = nodes[cat.placeholder];
        EXPECT_EQ(slot.parent, bn::kPeople);
        EXPECT_FALSE(slot.visible);
        const auto size = sizeOf(slot.picture);
        for (int n = 1; n <= cat.count; ++n) {
            EXPECT_EQ(sizeOf(bn::worn(c, n)), size) << n;
            sizeOf(bn::thumbnail(c, n));
        }
    }
    for (const char* slot : {bn::kSunglassesSlot, bn::kBraceletSlot, bn::kBagSlot}) {
        ASSERT_TRUE(nodes.count(slot)) << slot;
        EXPECT_EQ(nodes[slot].parent, bn::kPeople);
        sizeOf(nodes[slot].picture);
    }
    for (const char* name : {bn::kBg, bn::kBottomBar, bn::kSideBar, bn::kHair})
        EXPECT_TRUE(nodes.count(name)) << name;
    sizeOf(bn::kNextIcon);
    sizeOf(bn::kSelectFriendButton);
}

TEST(BoyFriendContent, FriendChoicePanelsLandInTheListAreaAndMarksCarryTheComparedNames) {
    auto nodes = nodesOf(fc::kLayout);
    for (const char* name : {fc::kClose, fc::kConfirm, fc::kShowConfirm, fc::kShowDress, fc::kListArea})
        ASSERT_TRUE(nodes.count(name)) << name;
    const double areaY = nodes[fc::kListArea].y;
    for (int i = 1; i <= bn::kBodies; ++i) {
        ASSERT_TRUE(nodes.count(fc::panel(i)));
        ASSERT_TRUE(nodes.count(fc::person(i)));
        ASSERT_TRUE(nodes.count(fc::mark(i)));
        EXPECT_EQ(nodes[fc::person(i)].parent, fc::panel(i));
        // Raised into the list, the panel starts at or above the foot of the list area.
        EXPECT_GE(nodes[fc::panel(i)].y + fc::kFriendRaise, areaY) << i;
        const std::string& mark = nodes[fc::mark(i)].picture;
        EXPECT_EQ(mark.substr(mark.find_last_of('/') + 1), fc::kChosenMark) << i;
    }
    sizeOf(fc::kTakenMark);
}
