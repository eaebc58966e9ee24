// The decorating scenes in the real game under the automation driver: from the title with heroine 3 to
// the street, the house (star 1) or the tree (star 6), a pick in two categories, a photo saved to the
// album as a new JPEG, and back to the street with the choices kept; "start over" from the street
// forgets the ornaments but not the house and the tree, which the next start of the game still has.
// No content file may be missing on the way.
#include "host/decor/DecorPlay.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using namespace decortest;

size_t jpegsIn(const std::string& folder) {
    size_t n = 0;
    if (!std::filesystem::exists(folder)) return 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
        if (e.path().extension() == ".jpg") ++n;
    return n;
}

// The ornament count "number_0" in `dump` is shown with `text`, inside the window, left of the open side
// panel.
bool countShowsBesideTheSidePanel(const Json& dump, const std::string& text) {
    const Json* count = nullptr;
    const Json* panel = nullptr;
    anyShown(dump, [&](const Json& n) {
        if (n["name"].isString() && n["name"].asString() == "number_0") count = &n;
        if (n["picture"].isString() && n["picture"].asString() == "base/sideBar.png") panel = &n;
        return false;
    });
    if (!count || !panel) {
        ADD_FAILURE() << (count ? "no side panel on show" : "no count on show");
        return false;
    }
    const Json& box = (*count)["box"];
    EXPECT_EQ((*count)["text"].asString(), text);
    return box[0].asNumber() >= 0 && box[0].asNumber() + box[2].asNumber() <= (*panel)["box"][0].asNumber() &&
           box[1].asNumber() >= 0 && box[1].asNumber() + box[3].asNumber() <= 1024;
}

// One session as a child plays it: the house first, then back on the street the tree. Line numbers in
// the comments are the script lines the checks read.
TEST(DecorEndToEnd, DecorateTheHouseAndTheTreePhotographThemStartOverAndComeBack) {
    const std::string script = std::string(kToStreet) + "state\n" + // 6
                               "tap-node touchRect001\n"            // 7: star 1
                               "wait 4\n"
                               "state\n"                  // 9
                               "tap-item categoryBar 1\n" // roof
                               "wait 0.5\n"
                               "tap-item sideList 3\n"
                               "wait 0.5\n"
                               "tap-item categoryBar 6\n" // decorations
                               "wait 0.5\n"
                               "tap-item sideList 5\n"
                               "wait 0.5\n"
                               "state\n" // 18
                               "tap-tag 3101\n"
                               "wait 0.6\n"
                               "tap-tag 109\n" // camera: the flash, then the photo's buttons
                               "wait 0.8\n"
                               "state\n"       // 23
                               "tap-tag 110\n" // to the album
                               "wait 1.2\n"
                               "tap-tag 3104\n"
                               "wait 0.3\n"
                               "state\n"       // 28
                               "tap-tag 127\n" // done: back to the street
                               "wait 4\n"
                               "state\n"                    // 31
                               "drag 100 300 700 300 0.6\n" // the tree is just left of the start
                               "wait 1.5\n"
                               "tap-node touchRect006\n" // 34: star 6
                               "wait 4\n"
                               "state\n"                  // 36
                               "tap-item categoryBar 5\n" // big ornaments
                               "wait 0.5\n"
                               "tap-item sideList 4\n"
                               "wait 0.3\n"
                               "tap-item sideList 7\n"
                               "wait 0.3\n"
                               "dump\n"                   // 43: the count of big ornaments on show
                               "tap-item categoryBar 2\n" // topper
                               "wait 0.5\n"
                               "tap-item sideList 6\n"
                               "wait 0.5\n"
                               "state\n" // 48
                               "tap-tag 3101\n"
                               "wait 0.6\n"
                               "tap-tag 109\n"
                               "wait 0.8\n"
                               "tap-tag 110\n"
                               "wait 0.5\n"
                               "key back\n" // closes the photo
                               "wait 0.3\n"
                               "state\n"    // 57
                               "key back\n" // back to the street
                               "wait 4\n"
                               "state\n" // 60
                               // start over: the title, heroine 3 again, the street
                               "tap-tag 3101\n"
                               "wait 0.6\n"
                               "tap-tag 107\n"
                               "answer yes\n"
                               "wait 2.8\n"
                               "state\n" // 66
                               "tap-node layer_rect003\n"
                               "wait 1.2\n"
                               "tap-node layer_rect003\n"
                               "wait 4\n"
                               "state\n" // 71
                               "dump\n";
    Played run = play("decor-e2e", script);
    ASSERT_EQ(run.status, 0) << firstError(run);
    EXPECT_EQ(stateAt(run, 6)["scene"].asString(), "StreetScene");
    EXPECT_EQ(stateAt(run, 6)["streetSkin"].asString(), "Angela");
    // the house
    EXPECT_EQ(stateAt(run, 9)["scene"].asString(), "HouseScene");
    EXPECT_EQ(stateAt(run, 18)["g_flagHouseRoof"].asNumber(), 3);
    EXPECT_EQ(stateAt(run, 18)["g_flagHouseDecorations"].asNumber(), 5);
    EXPECT_TRUE(stateAt(run, 23)["decorPhoto"].asBool());
    EXPECT_FALSE(stateAt(run, 28)["decorPhoto"].asBool());
    EXPECT_EQ(stateAt(run, 31)["scene"].asString(), "StreetScene");
    EXPECT_EQ(stateAt(run, 31)["g_flagHouseRoof"].asNumber(), 3);
    // the tree
    EXPECT_EQ(stateAt(run, 36)["scene"].asString(), "TreeScene");
    EXPECT_EQ(stateAt(run, 48)["treeChristmasCount"].asNumber(), 2);
    EXPECT_TRUE(countShowsBesideTheSidePanel(dumpAt(run, 43), "2"));
    EXPECT_EQ(stateAt(run, 48)["g_flagTreeTop"].asNumber(), 6);
    EXPECT_FALSE(stateAt(run, 57)["decorPhoto"].asBool());
    EXPECT_EQ(stateAt(run, 57)["scene"].asString(), "TreeScene");
    EXPECT_EQ(stateAt(run, 60)["scene"].asString(), "StreetScene");
    EXPECT_EQ(stateAt(run, 60)["treeChristmasCount"].asNumber(), 2);
    EXPECT_EQ(stateAt(run, 60)["g_flagHouseRoof"].asNumber(), 3);
    // one new JPEG per photo, and no content file missing on the way
    EXPECT_EQ(jpegsIn(run.album), 2u);
    EXPECT_TRUE(run.missingContent.empty()) << run.missingContent.front();
    // starting over forgets the ornaments, on the street too, but not the house and the tree
    EXPECT_EQ(stateAt(run, 66)["scene"].asString(), "Welcome");
    EXPECT_EQ(stateAt(run, 66)["treeChristmasCount"].asNumber(), 0);
    EXPECT_EQ(stateAt(run, 71)["scene"].asString(), "StreetScene");
    EXPECT_EQ(stateAt(run, 71)["treeChristmasCount"].asNumber(), 0);
    EXPECT_EQ(stateAt(run, 71)["g_flagHouseRoof"].asNumber(), 3);
    EXPECT_EQ(stateAt(run, 71)["g_flagTreeTop"].asNumber(), 6);
    EXPECT_FALSE(showsPicture(dumpAt(run, 72), "tree/05-christmas/05-christmas/"));
    EXPECT_TRUE(showsPicture(dumpAt(run, 72), "house/01-roof/01-roof/003_"));

    // The next start of the game has the same house and tree (the street draws them, as above).
    Played tomorrow = playAgain("decor-e2e-next-start", "wait 3.5\nstate\n", run.dataDir);
    ASSERT_EQ(tomorrow.status, 0) << firstError(tomorrow);
    const Json& title = stateAt(tomorrow, 2);
    EXPECT_EQ(title["scene"].asString(), "Welcome");
    EXPECT_EQ(title["g_flagHouseRoof"].asNumber(), 3);
    EXPECT_EQ(title["g_flagHouseDecorations"].asNumber(), 5);
    EXPECT_EQ(title["g_flagTreeTop"].asNumber(), 6);
}

} // namespace
