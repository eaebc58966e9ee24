// The house and tree decorating content: every part, thumbnail, bar button and flicker overlay the two
// scenes build names for exists and decodes, and both layouts hold the nodes the scenes look up, in the
// container they are placed in.
#include "GeneratedContent.h"

#include "content/names/DecorNames.h"

#include <gtest/gtest.h>

#include <map>

using content::Json;
using namespace contenttest;
namespace hn = content::names::house;
namespace trn = content::names::tree;
namespace dn = content::names::decor;

namespace {

struct Node {
    std::string parent;
    bool visible = true;
    std::string picture;
};

void walk(const Json& widget, const std::string& parent, std::map<std::string, Node>& out) {
    const Json* options = widget.find("options");
    ASSERT_TRUE(options);
    std::string name = options->find("name") ? options->find("name")->string() : std::string();
    Node n;
    n.parent = parent;
    if (const Json* v = options->find("visible")) n.visible = v->boolean();
    if (const Json* f = options->find("fileNameData"))
        if (const Json* p = f->find("path")) n.picture = p->string();
    if (!parent.empty() || !name.empty()) {
        EXPECT_EQ(out.count(name), 0u) << "duplicate node " << name;
        out[name] = n;
    }
    if (const Json* kids = widget.find("children"))
        for (const Json& child : kids->items())
            walk(child, name.empty() ? "<root>" : name, out);
}

std::map<std::string, Node> nodesOf(const std::string& layout) {
    std::map<std::string, Node> nodes;
    std::optional<std::string> text = readText(generatedRoot() + "/" + layout);
    EXPECT_TRUE(text) << layout;
    if (!text) return nodes;
    std::optional<Json> json = Json::parse(*text);
    EXPECT_TRUE(json) << layout;
    if (json) walk(*json->find("widgetTree"), "", nodes);
    return nodes;
}

void expectPicture(const std::string& path) {
    EXPECT_TRUE(pngSize(generatedRoot() + "/" + path)) << path;
}

} // namespace

TEST(DecorContent, EveryHousePictureTheSceneAndStreetNameExists) {
    for (int c = 0; c < hn::kCategories; ++c) {
        const hn::Category& cat = hn::category(c);
        SCOPED_TRACE(cat.key);
        expectPicture(hn::barIcon(c));
        for (int n = 1; n <= cat.items; ++n) {
            expectPicture(hn::thumbnail(c, n));
            for (int part = 1; part <= cat.parts; ++part)
                expectPicture(hn::partPicture(c, n, part));
        }
    }
    for (int n = 1; n <= hn::category(6).items; ++n)
        for (int part : {0, 1, 2})
            expectPicture(hn::flickerPicture(n, part));
    for (const char* frame : {dn::kBottomBar, dn::kSideBar, dn::kToggleShow, dn::kToggleHide})
        expectPicture(frame);
}

TEST(DecorContent, EveryTreePictureTheSceneAndStreetNameExists) {
    for (int c = 0; c < trn::kCategories; ++c) {
        const trn::Category& cat = trn::category(c);
        SCOPED_TRACE(cat.folder);
        expectPicture(trn::barIcon(c));
        bool ornaments = c == trn::kOrnaments || c == trn::kSmallOrnaments;
        for (int n = 1; n <= cat.items; ++n) {
            expectPicture(trn::thumbnail(c, n));
            if (!ornaments || n > 1) expectPicture(trn::partPicture(c, n));
        }
    }
    for (int n = 1; n <= trn::category(2).items; ++n)
        expectPicture(trn::flickerPicture(n));
    expectPicture(trn::kTreePicture);
}

TEST(DecorContent, HouseLayoutHoldsThePlaceholdersInsideTheWall) {
    auto nodes = nodesOf(hn::kLayout);
    ASSERT_TRUE(nodes.count(hn::kBg));
    ASSERT_TRUE(nodes.count(hn::kWall));
    EXPECT_EQ(nodes[hn::kWall].picture, hn::partPicture(1, 1, 1));
    for (int c = 0; c < hn::kCategories; ++c) {
        if (c == 1) continue;
        for (int part = 1; part <= hn::category(c).parts; ++part) {
            std::string name = hn::placeholder(c, part);
            ASSERT_TRUE(nodes.count(name)) << name;
            EXPECT_EQ(nodes[name].parent, hn::kWall) << name;
            EXPECT_EQ(nodes[name].picture, hn::partPicture(c, 1, part)) << name;
        }
    }
}

TEST(DecorContent, TreeLayoutHoldsSlotsHiddenAndTheCountLabelInTips) {
    auto nodes = nodesOf(trn::kLayout);
    for (const char* name : {trn::kBg, trn::kTree, trn::kTips, trn::kCount})
        ASSERT_TRUE(nodes.count(name)) << name;
    EXPECT_EQ(nodes[trn::kCount].parent, trn::kTips);
    for (int c = 0; c < trn::kCategories; ++c) {
        if (c == trn::kOrnaments || c == trn::kSmallOrnaments) {
            for (int k = 1; k <= trn::kSlots; ++k) {
                std::string name = trn::slot(c, k);
                ASSERT_TRUE(nodes.count(name)) << name;
                EXPECT_EQ(nodes[name].parent, trn::kTree) << name;
                EXPECT_FALSE(nodes[name].visible) << name << " starts hidden";
            }
        } else {
            std::string name = trn::category(c).placeholder;
            ASSERT_TRUE(nodes.count(name)) << name;
            EXPECT_EQ(nodes[name].parent, trn::kTree) << name;
        }
    }
}
