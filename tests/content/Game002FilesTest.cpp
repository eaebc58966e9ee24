// The colour-pouring game's content: the layout holds every node the game looks up, in the group it
// moves with, the liquids and hints start hidden, and each picture the game puts on a node exists.
#include "GeneratedContent.h"

#include "content/names/Game002Names.h"

#include <gtest/gtest.h>

#include <map>

using content::Json;
using namespace contenttest;
namespace gn = content::names::game002;

namespace {

struct Node {
    std::string parent;
    bool visible = true;
    std::string picture;
};

void walk(const Json& widget, const std::string& parent, std::map<std::string, Node>& out) {
    const Json* options = widget.find("options");
    ASSERT_TRUE(options);
    const std::string name = options->find("name") ? options->find("name")->string() : std::string();
    Node n;
    n.parent = parent;
    if (const Json* v = options->find("visible")) n.visible = v->boolean();
    if (const Json* f = options->find("fileNameData"))
        if (const Json* p = f->find("path")) n.picture = p->string();
    if (!parent.empty()) {
        EXPECT_EQ(out.count(name), 0u) << "duplicate node " << name;
        out[name] = n;
    }
    if (const Json* kids = widget.find("children"))
        for (const Json& child : kids->items())
            walk(child, parent.empty() ? "<root>" : name, out);
}

std::map<std::string, Node> layoutNodes() {
    std::map<std::string, Node> nodes;
    std::optional<std::string> text = readText(generatedRoot() + "/" + gn::kLayout);
    EXPECT_TRUE(text);
    if (!text) return nodes;
    std::optional<Json> json = Json::parse(*text);
    EXPECT_TRUE(json);
    if (json) walk(*json->find("widgetTree"), "", nodes);
    return nodes;
}

TEST(Game002Files, TheLayoutHoldsEveryNodeWhereTheGameLooksForIt) {
    const std::map<std::string, Node> nodes = layoutNodes();
    // name -> the group it must be in ("" = anywhere)
    std::map<std::string, std::string> wanted = {{gn::kStatusBar, "<root>"},
                                                 {gn::kTimeTens, ""},
                                                 {gn::kTimeUnits, ""},
                                                 {gn::kPause, ""},
                                                 {gn::kGlassExample, "<root>"},
                                                 {gn::kTips, "<root>"},
                                                 {gn::kWater, "<root>"},
                                                 {gn::kIntro, ""},
                                                 {gn::kGlassHint, ""},
                                                 {gn::kBinHint, ""},
                                                 {gn::kWrongMark, ""},
                                                 {gn::kMeasuringTop, gn::kMeasuringGlass},
                                                 {gn::kMeasuringBase, gn::kMeasuringGlass},
                                                 {gn::kMeasuringScale, gn::kMeasuringGlass},
                                                 {gn::kMeasuringDump, gn::kMeasuringGlass},
                                                 {gn::kGlassBase, ""},
                                                 {gn::kGlassTop, ""},
                                                 {gn::kDropZone, ""},
                                                 {gn::kBin, ""},
                                                 {gn::kBinOpen, gn::kBin},
                                                 {gn::kBinClosed, gn::kBin}};
    for (int i = 1; i <= 3; ++i) {
        wanted[gn::waterButton(i)] = gn::kWater;
        wanted[gn::juiceArrow(i)] = "<root>"; // moves down with the status bar
    }
    for (int step = 0; step < 3; ++step) {
        wanted[gn::kExample[step]] = gn::kGlassExample;
        for (int c = step < 2 ? 1 : 4; c <= (step < 2 ? 3 : 6); ++c) {
            wanted[gn::layer(step, c)] = "";
            wanted[gn::layerSurface(step, c)] = "";
            EXPECT_TRUE(pngSize(generatedRoot() + "/" + gn::examplePicture(step, c))) << step << " " << c;
        }
    }
    // The liquids of the measuring glass move with it.
    for (int c = 1; c <= 6; ++c)
        for (const char* level : {gn::kFull, gn::kLower, gn::kUpper}) {
            if (level == gn::kUpper && c > 3) continue;
            wanted[gn::liquid(level, c)] = gn::kMeasuringGlass;
            wanted[gn::surface(level, c)] = gn::kMeasuringGlass;
        }
    for (const auto& [name, group] : wanted) {
        SCOPED_TRACE(name);
        auto it = nodes.find(name);
        ASSERT_NE(it, nodes.end());
        if (!group.empty()) EXPECT_EQ(it->second.parent, group);
        if (!it->second.picture.empty()) EXPECT_TRUE(pngSize(generatedRoot() + "/" + it->second.picture));
        const bool hiddenAtStart =
            name.rfind("one", 0) == 0 || name.rfind("two", 0) == 0 || name.rfind("three", 0) == 0 ||
            name.rfind("first", 0) == 0 || name.rfind("second", 0) == 0 || name.rfind("third", 0) == 0 ||
            name.rfind("juice_arrow", 0) == 0 || name == gn::kGlassHint || name == gn::kBinHint ||
            name == gn::kWrongMark || name == gn::kIntro || name == gn::kBinOpen;
        if (hiddenAtStart) EXPECT_FALSE(it->second.visible);
    }
    for (const char* mask : {gn::kMaskSmall, gn::kMaskBig})
        EXPECT_TRUE(pngSize(generatedRoot() + "/" + mask)) << mask;
}

} // namespace
