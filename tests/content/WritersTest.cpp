// The format writers: numbers and strings survive a JSON round trip, layout positions are converted to
// the parent's anchor, atlas regions never overlap, property lists escape their text; a write that
// fails (a full disk) fails the run instead of leaving a cut-off file.
#include "GeneratedContent.h"

#include "content/core/Registry.h"
#include "content/writers/Atlas.h"
#include "content/writers/Json.h"
#include "content/writers/Layout.h"
#include "content/writers/Plist.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

using content::Json;
using content::layout::Widget;

namespace {

TEST(Writers, JsonRoundTripKeepsValuesAndOrder) {
    Json doc = Json::object();
    doc.set("b", 1.5)
        .set("a", -2)
        .set("text", "quote \" slash \\ line\n")
        .set("flag", false)
        .set("none", Json());
    doc.set("list", Json::array());
    doc.find("list")->push(0.1234);
    doc.find("list")->push(true);
    for (int indent : {-1, 2}) {
        std::optional<Json> back = Json::parse(doc.dump(indent));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->dump(), doc.dump());
        EXPECT_EQ(back->members().front().first, "b"); // insertion order, not sorted
    }
    EXPECT_FALSE(Json::parse("{\"a\": }"));
    EXPECT_FALSE(Json::parse("[1, 2"));
    EXPECT_FALSE(Json::parse("{} trailing"));
    EXPECT_EQ(Json::parse(R"("\u00e9\u00C9")")->string(), "\xC3\xA9\xC3\x89");
    // A backslash-u escape takes exactly four hex digits.
    for (const char* bad : {R"("\u00zz")", R"("\u 12a")", R"("\u-123")", R"("\u12")"})
        EXPECT_FALSE(Json::parse(bad)) << bad;
}

TEST(Writers, NumbersPrintCompactly) {
    const std::pair<double, const char*> cases[] = {{0, "0"},        {-0.0, "0"},         {3, "3"},
                                                    {2.5, "2.5"},    {1.0 / 3, "0.3333"}, {-0.00001, "0"},
                                                    {1e6, "1000000"}};
    for (auto [value, text] : cases)
        EXPECT_EQ(content::formatNumber(value), text) << value;
}

TEST(Writers, LayoutPositionsAreRelativeToTheParentsAnchor) {
    content::art::Pic pic{"p.png", 200, 100};
    content::layout::Document doc(Widget::panel("root", 768, 1024));
    Widget& image = doc.root().add(Widget::image("image", pic).at(300, 400)); // anchor (0.5, 0.5)
    image.add(Widget::image("child", pic).at(0, 0));                          // its lower left corner
    Widget& panel = doc.root().add(Widget::panel("panel", 50, 60).at(10, 20));
    panel.add(Widget::image("inPanel", pic).at(25, 30).hidden());
    doc.animation("move", false).tracks.push_back({"child", 7, {{0, 0, 0}, {10, 100, 50}}});
    std::optional<Json> json = Json::parse(doc.text());
    ASSERT_TRUE(json);
    const Json& root = *json->find("widgetTree");
    auto options = [](const Json& w) { return *w.find("options"); };
    const Json& imageJson = root.find("children")->at(0);
    EXPECT_EQ(options(imageJson).find("x")->number(), 300); // the root is anchored at (0, 0)
    const Json& childJson = imageJson.find("children")->at(0);
    EXPECT_EQ(options(childJson).find("x")->number(), -100);
    EXPECT_EQ(options(childJson).find("y")->number(), -50);
    const Json& inPanel = root.find("children")->at(1).find("children")->at(0);
    EXPECT_EQ(options(inPanel).find("x")->number(), 25); // panels are anchored at their corner
    EXPECT_TRUE(options(inPanel).find("visible")->isBool());
    EXPECT_FALSE(options(inPanel).find("visible")->boolean());
    const Json& frame = json->find("animation")->find("actionlist")->at(0).find("actionnodelist")->at(0);
    EXPECT_EQ(frame.find("ActionTag")->number(), 7);
    EXPECT_EQ(frame.find("actionframelist")->at(1).find("positionx")->number(), 0); // 100 - 200 * 0.5
    EXPECT_EQ(doc.names(), (std::vector<std::string>{"image", "child", "panel", "inPanel"}));
    EXPECT_THROW(Widget::panel("", 1, 1), std::invalid_argument);
}

TEST(Writers, AtlasRegionsFitTheirPagesWithoutOverlapping) {
    std::vector<content::atlas::Region> regions;
    const int sizes[][2] = {{300, 40}, {20, 500}, {120, 120}, {64, 64},
                            {64, 64},  {400, 10}, {7, 7},     {250, 260}};
    for (size_t i = 0; i < std::size(sizes); ++i)
        regions.push_back({"r" + std::to_string(i), content::art::Canvas(sizes[i][0], sizes[i][1])});
    content::atlas::Packed packed = content::atlas::pack(regions, "page", 512);
    ASSERT_EQ(packed.placements.size(), regions.size());
    EXPECT_EQ(packed.text.front(), '\n');
    for (size_t i = 0; i < packed.placements.size(); ++i) {
        const auto& a = packed.placements[i];
        const auto& page = packed.pages[size_t(a.page)];
        EXPECT_LE(a.x + a.w, page.width()) << a.name;
        EXPECT_LE(a.y + a.h, page.height()) << a.name;
        EXPECT_EQ(a.w, sizes[i][0]);
        for (size_t j = i + 1; j < packed.placements.size(); ++j) {
            const auto& b = packed.placements[j];
            bool apart = a.page != b.page || a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y ||
                         b.y + b.h <= a.y;
            EXPECT_TRUE(apart) << a.name << " overlaps " << b.name;
        }
        EXPECT_NE(packed.text.find("\n" + a.name + "\n"), std::string::npos);
    }
}

TEST(Writers, PlistEscapesTextAndKeepsNumberKinds) {
    Json root = Json::object();
    root.set("name", "a<b & c>").set("count", 3).set("ratio", 0.5).set("on", true);
    std::string text = content::plist::document(root);
    EXPECT_NE(text.find("<string>a&lt;b &amp; c&gt;</string>"), std::string::npos);
    EXPECT_NE(text.find("<integer>3</integer>"), std::string::npos);
    EXPECT_NE(text.find("<real>0.5</real>"), std::string::npos);
    std::optional<Json> back = contenttest::parsePlist(text);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->find("on")->boolean());
    EXPECT_EQ(content::plist::pair(1, 2.5), "{1,2.5}");
}

TEST(Writers, AWriteToAFullDiskFailsTheRunAndLeavesNoFile) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("frostella-full-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    // The file's temporary name leads to /dev/full, where every write fails as on a full disk.
    fs::create_symlink("/dev/full", root / "a.png.tmp");
    content::Registry registry;
    registry.add("full", [](content::Output& out) {
        out.write("a.png", std::vector<uint8_t>(4096, 7), "png", "1x1");
    });
    content::Output out(root.string());
    EXPECT_FALSE(registry.run(out, 1));
    EXPECT_FALSE(fs::exists(root / "a.png"));
    fs::remove_all(root);
}

} // namespace
