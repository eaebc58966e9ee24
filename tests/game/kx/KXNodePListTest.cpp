// Property-list nodes: indexes from the file, their range and uniqueness, rectangles and key lookups.
#include "kx/KXSpritePList.h"

#include "KXTestFixture.h"
#include "engine/scene/Node.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

std::string writePlist(const std::string& name, const std::string& body) {
    const std::string path = kxtest::pictureFolder() + "/plist/" + name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                           "<key>filename</key><string>kx/big.png</string>"
                        << body << "</dict></plist>";
    return path;
}

std::string sprite(const std::string& name, const std::string& index, const std::string& extra = "") {
    std::string s = "<key>" + name + "</key><dict>";
    if (!index.empty()) s += "<key>index</key><string>" + index + "</string>";
    return s + "<key>filename</key><string>kx/a.png</string>" + extra + "</dict>";
}

std::string subs(const std::string& inner) {
    return "<key>subSprite</key><dict>" + inner + "</dict>";
}

class KXNodePListTest : public kxtest::KXTest {};

TEST_F(KXNodePListTest, IndexRulesDecideWhetherLoadingSucceeds) {
    struct Case {
        const char* what;
        std::string body;
        bool loads;
    } cases[] = {
        {"no indexes", subs(sprite("a", "") + sprite("b", "")), true},
        {"given indexes", subs(sprite("a", "1") + sprite("b", "0")), true},
        {"index -1", subs(sprite("a", "-1") + sprite("b", "")), false},
        {"index = count", subs(sprite("a", "2") + sprite("b", "0")), false},
        {"index 5 of three", subs(sprite("a", "5") + sprite("b", "") + sprite("c", "")), false},
        {"two at index 0", subs(sprite("a", "0") + sprite("b", "0")), false},
        {"index not a number", subs(sprite("a", "x")), false},
        {"rect index beyond",
         "<key>rects</key><dict><key>r</key><dict><key>index</key><string>3</string></dict></dict>", false},
    };
    int n = 0;
    for (const Case& c : cases) {
        std::string file = writePlist("case" + std::to_string(n++) + ".plist", c.body);
        KXSpritePList* node = KXSpritePList::create(file, false);
        EXPECT_EQ(node != nullptr, c.loads) << c.what;
    }
}

TEST_F(KXNodePListTest, KeysTagsAndRectanglesAreFoundAndForeignNodesAreNot) {
    std::string file = writePlist(
        "named.plist",
        subs(sprite("first", "") + sprite("second", "", "<key>visible</key><string>false</string>")) +
            "<key>rects</key><dict><key>hole</key><dict><key>position</key><string>{10,20}</string>"
            "<key>size</key><string>{30,40}</string></dict></dict>");
    KXSpritePList* node = KXSpritePList::create(file, false);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getSubNodeCount(), 2);
    EXPECT_EQ(node->getSubNodeByKey("first")->getTag(), 0); // file order
    EXPECT_EQ(node->getSubNodeByKey("second")->getTag(), 1);
    EXPECT_FALSE(node->getSubNodeByKey("second")->isVisible());
    EXPECT_STREQ(node->getSubKeyByNode(node->getSubNodeByKey("second")), "second");
    eng::Node* foreign = eng::Node::create();
    foreign->setTag(1);
    EXPECT_EQ(node->getSubKeyByNode(foreign), nullptr);
    foreign->setTag(-1);
    EXPECT_EQ(node->getSubKeyByNode(foreign), nullptr);
    EXPECT_EQ(node->getSubKeyByIndex(-1), "");
    EXPECT_EQ(node->getSubKeyByIndex(2), "");
    EXPECT_EQ(node->getSubNodeByIndex(7), nullptr);
    ASSERT_NE(node->getRectByKey("hole"), nullptr);
    EXPECT_EQ(node->getRectByKey("hole")->size.height, 40);
    EXPECT_EQ(node->getRectKeyByIndex(0), "hole");
    EXPECT_EQ(node->getRectByIndex(1), nullptr);
    EXPECT_EQ(node->getRectByKey("none"), nullptr);
}

TEST_F(KXNodePListTest, VisibleTrueDoesNotShowAndLazyFilesWaitForLoading) {
    std::string file =
        writePlist("lazy.plist", subs(sprite("a", "", "<key>visible</key><string>true</string>")));
    KXSpritePList* node = KXSpritePList::create(file, true);
    ASSERT_NE(node, nullptr);
    KXSprite* a = node->getSubSpriteByKey("a");
    EXPECT_FALSE(a->isSpriteLoaded());
    a->setVisible(false);
    // a hidden node given "visible" true elsewhere stays as it is; loading skips hidden sub-sprites
    node->loadVisibleSpriteTexture(false);
    EXPECT_FALSE(a->isSpriteLoaded());
    EXPECT_TRUE(node->isSpriteLoaded());
    a->setVisible(true);
    node->loadVisibleSpriteTexture(false);
    EXPECT_TRUE(a->isSpriteLoaded());
}

} // namespace
