// The street skeletons and the cup: skins, animations and slots the game names, atlases that start with
// an empty line and name existing pages, and attachments that the atlas can resolve.
#include "GeneratedContent.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

using content::Json;
using namespace contenttest;

namespace {

// Checks that skeleton JSON files and their atlases fit together and hold the names and measures
// expected of them. readAtlas() reduces an atlas to page and region names, and expectResolvable()
// compares these with the slots and skins that readJson() delivers. Both tests run that comparison
// first and then read the JSON again for checks of their own. A failed assertion inside the helper
// ends only the helper, and the calling test continues.
struct Atlas {
    std::vector<std::string> pages;
    std::set<std::string> regions;
};

// An empty line makes the next non-empty line a page name; after that, lines with a colon are
// properties and are skipped, and the others are regions. For example, an empty line, "a.png",
// "size: 8,8", "head", "xy: 0,0" gives the page a.png and the region head.
Atlas readAtlas(const std::string& path) {
    Atlas a;
    std::optional<std::string> text = readText(path);
    EXPECT_TRUE(text) << path;
    if (!text) return a;
    EXPECT_TRUE(!text->empty() && (*text)[0] == '\n') << "an atlas starts with an empty line";
    std::istringstream in(*text);
    std::string line;
    bool afterEmpty = true;
    bool first = true;
    while (std::getline(in, line)) {
        // The first line only sets the state and is never stored. If it is not empty, the line
        // after it is not taken for a page name either.
        if (first) {
            first = false;
            afterEmpty = line.empty();
            continue;
        }
        if (line.empty()) {
            // Several empty lines in a row still announce just one page.
            afterEmpty = true;
            continue;
        }
        if (afterEmpty)
            a.pages.push_back(line);
        else if (line.find(':') == std::string::npos)
            a.regions.insert(line);
        afterEmpty = false;
    }
    return a;
}

Json readJson(const std::string& path) {
    std::optional<std::string> text = readText(path);
    EXPECT_TRUE(text) << path;
    std::optional<Json> json = text ? Json::parse(*text) : std::nullopt;
    EXPECT_TRUE(json) << path << " does not parse";
    // The empty object gives callers a value to work with after the failure has been recorded.
    return json ? *json : Json::object();
}

void expectResolvable(const std::string& folder, const std::string& jsonName, const std::string& atlasName) {
    Atlas atlas = readAtlas(generatedRoot() + "/" + folder + "/" + atlasName);
    ASSERT_FALSE(atlas.pages.empty());
    for (const std::string& page : atlas.pages)
        EXPECT_TRUE(pngSize(generatedRoot() + "/" + folder + "/" + page)) << page;
    Json skel = readJson(generatedRoot() + "/" + folder + "/" + jsonName);
    // Collected first, because skins refer to slots by name and each name must be declared in the
    // skeleton.
    std::set<std::string> slots;
    for (const Json& s : skel.find("slots")->items())
        slots.insert(s.find("name")->string());
    for (const auto& [skin, attachments] : skel.find("skins")->members())
        for (const auto& [slot, byName] : attachments.members()) {
            EXPECT_TRUE(slots.count(slot)) << skin << "/" << slot;
            for (const auto& [name, region] : byName.members()) {
                const Json* path = region.find("path");
                // An attachment uses its own name as the region name unless it gives a path:
                // "stream" without a path needs a region "stream" in the atlas.
                std::string regionName = path ? path->string() : name;
                EXPECT_TRUE(atlas.regions.count(regionName)) << regionName << " not in " << atlasName;
                EXPECT_GT(region.find("width")->number(), 0);
            }
        }
}

struct HeroineCase {
    const char* folder;
    const char* name;
};

TEST(SkeletonFiles, HeroinesHaveTheirSkinAndEveryAnimation) {
    for (HeroineCase h :
         {HeroineCase{"Lucy", "Lucy"}, {"Sophie", "Sophie"}, {"Angela", "Angela"}, {"Vivan", "Vivian"}}) {
        SCOPED_TRACE(h.name);
        std::string folder = std::string("games/skeleton/") + h.folder;
        expectResolvable(folder, std::string(h.name) + ".json", std::string(h.name) + ".atlas");
        Json skel = readJson(generatedRoot() + "/" + folder + "/" + h.name + ".json");
        EXPECT_TRUE(skel.find("skins")->find(h.name));
        // The fourth animation is built from the heroine's name, so Lucy needs aniLucy.
        for (const std::string& anim :
             std::vector<std::string>{"aniIdle", "aniSmile", "aniWave", std::string("ani") + h.name})
            EXPECT_TRUE(skel.find("animations")->find(anim)) << anim;
        // tall enough for the prompt bubble at (350, 750) to sit above her head
        EXPECT_GE(skel.find("skeleton")->find("height")->number(), 750);
    }
}

TEST(SkeletonFiles, CupHasTheTintedSlotsAndNoColourKeysOnThem) {
    expectResolvable("games/skeleton", "cup0001.json", "cup0001.atlas");
    Json skel = readJson(generatedRoot() + "/games/skeleton/cup0001.json");
    std::set<std::string> slots;
    for (const Json& s : skel.find("slots")->items())
        slots.insert(s.find("name")->string());
    const char* tinted[] = {"measuring/s01", "measuring/s02", "glass/s01"};
    for (const char* s : tinted)
        EXPECT_TRUE(slots.count(s)) << s;
    // The splash lands where the stream, hanging from its bone, ends.
    std::map<std::string, std::pair<double, double>> bones;
    // A bone that leaves out x or y counts as 0 there.
    for (const Json& b : skel.find("bones")->items())
        bones[b.find("name")->string()] = {b.find("x") ? b.find("x")->number() : 0,
                                           b.find("y") ? b.find("y")->number() : 0};
    const Json* stream = skel.find("skins")->find("default")->find("measuring/s02")->find("stream");
    ASSERT_TRUE(stream);
    EXPECT_DOUBLE_EQ(bones["glass"].first, bones["stream"].first);
    // The y axis points up, so the stream's lower end is its bone's y minus the picture's height:
    // a bone at 300 with a stream 120 high needs the glass bone at 180.
    EXPECT_DOUBLE_EQ(bones["glass"].second, bones["stream"].second - stream->find("height")->number());
    for (const char* name : {"animation1", "animation2", "animation3"}) {
        SCOPED_TRACE(name);
        const Json* anim = skel.find("animations")->find(name);
        ASSERT_TRUE(anim);
        const Json* slotTimelines = anim->find("slots");
        for (const char* s : tinted) {
            // A colour timeline sets the slot's colour whenever the animation is applied and would
            // replace a tint given by code. An animation without slot timelines, or without one
            // for this slot, passes.
            const Json* t = slotTimelines ? slotTimelines->find(s) : nullptr;
            EXPECT_FALSE(t && t->find("color")) << s;
        }
    }
}

} // namespace
