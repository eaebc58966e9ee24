// The street played end to end through the automation driver on a headless host running the real game:
// from the title to the street with heroine 3, the first-entry pan, the stars, the task list right after
// a drag, and the prompt bubbles' 5 s / 40 s rule, their re-arming and their end once every task was
// accepted.
#include "host/Json.h"
#include "support/TestPaths.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using host::Json;
namespace fs = std::filesystem;

struct ScriptRun {
    int status = -1;
    std::vector<Json> lines;
    std::string text;
    // The `state` answers in order.
    std::vector<const Json*> states() const {
        std::vector<const Json*> out;
        for (const Json& l : lines)
            if (l["cmd"].asString() == "state") out.push_back(&l["state"]);
        return out;
    }
    std::vector<const Json*> dumps() const {
        std::vector<const Json*> out;
        for (const Json& l : lines)
            if (l["cmd"].asString() == "dump") out.push_back(&l["scene"]);
        return out;
    }
};

// Plays `script` on a fresh game with fresh settings, in a process of its own (the game keeps
// process-wide state, as on the phone), through the frostella executable of this build.
ScriptRun play(const std::string& name, const std::string& script) {
    ScriptRun run;
    const std::string folder = test::outputDir() + "/street/" + name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string scriptFile = folder + "/script.txt", outFile = folder + "/out.txt";
    std::ofstream(scriptFile) << script;
    // The game of this build: build/host/frostella beside build/tests/test_host_world.
    std::error_code ec;
    const std::string exe =
        (fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "host/frostella").string();
    if (!fs::exists(exe)) {
        ADD_FAILURE() << "no game executable at " << exe;
        return run;
    }
    auto quoted = [](const std::string& s) { return "'" + s + "'"; };
    // A small frame of the design's shape: the checks read the game's state, not its pixels.
    const std::string command = quoted(exe) + " --headless --mute --seed 7 --screen 192x256 --script " +
                                quoted(scriptFile) + " --out " + quoted(outFile) + " --data " +
                                quoted(folder + "/data") + " --album " + quoted(folder + "/album") +
                                " --shots " + quoted(folder + "/shots") + " --resources " +
                                quoted(test::resourceDir()) + " > " + quoted(folder + "/log.txt") + " 2>&1";
    const int status = std::system(command.c_str());
    run.status = status == 0 ? 0 : 1;
    std::ifstream in(outFile);
    std::stringstream text;
    text << in.rdbuf();
    run.text = text.str();
    std::istringstream lines(run.text);
    for (std::string line; std::getline(lines, line);)
        if (auto j = Json::parse(line)) run.lines.push_back(*j);
    return run;
}

// From the start of the game to the street with heroine 3 (about 9 s of play).
const char* kToStreet = "wait 4\ntap-node layer_rect003\nwait 1\ntap-node layer_rect003\nwait 3.6\n";

// True when a visible node of the dump shows `picture`.
bool showsPicture(const Json& node, const std::string& picture) {
    if (node["visible"].asBool(true) == false) return false;
    if (node["picture"].isString() && node["picture"].asString() == picture) return true;
    const Json& kids = node["children"];
    for (std::size_t i = 0; i < kids.size(); ++i)
        if (showsPicture(kids[i], picture)) return true;
    return false;
}

TEST(StreetPlay, TitleToStreetShowsHeroineThreeAndStarOneLeadsToTheHouse) {
    ScriptRun r = play("title", std::string(kToStreet) + "state\ntap 200 450\nwait 0.1\nstate\n");
    ASSERT_EQ(r.status, 0) << r.text;
    auto s = r.states();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ((*s[0])["scene"].asString(), "StreetScene");
    EXPECT_EQ((*s[0])["g_flagModel"].asNumber(), 3);
    EXPECT_EQ((*s[0])["streetSkin"].asString(), "Angela");
    EXPECT_EQ((*s[0])["g_streetScrollPos"].asNumber(), -1);
    // Star 1's shop is the house plot at the left of the street.
    EXPECT_EQ((*s[1])["g_middleNextScene"].asNumber(), 15);
}

TEST(StreetPlay, AnUntouchedStreetPromptsAtFiveSecondsAndArmsAgainAfterTheBubbleFades) {
    ScriptRun r = play("bubble", std::string(kToStreet) +
                                     "wait 3\nstate\nwait 1.5\nstate\nwait 10\nstate\nwait 5.5\nstate\n");
    ASSERT_EQ(r.status, 0) << r.text;
    auto s = r.states();
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ((*s[0])["streetBubbleTask"].asNumber(), 0) << "not before 5 s";
    // The first entry pans the street 500 points to the left over 5 s, once.
    EXPECT_NEAR((*s[2])["streetX"].asNumber(), -501, 2);
    EXPECT_GE((*s[1])["streetBubbleTask"].asNumber(), 1);
    EXPECT_EQ((*s[2])["streetBubbleTask"].asNumber(), 0) << "gone after 10 s";
    EXPECT_GE((*s[3])["streetBubbleTask"].asNumber(), 1) << "armed again when it faded";
}

TEST(StreetPlay, TouchingTheStreetEarlyMovesTheFirstBubbleToFortySeconds) {
    ScriptRun r =
        play("touched", std::string(kToStreet) +
                            "drag 500 500 450 500 0.2\nwait 6\nstate\nwait 31\nstate\nwait 3\nstate\n");
    ASSERT_EQ(r.status, 0) << r.text;
    auto s = r.states();
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ((*s[0])["streetBubbleTask"].asNumber(), 0);
    EXPECT_EQ((*s[1])["streetBubbleTask"].asNumber(), 0);
    EXPECT_GE((*s[2])["streetBubbleTask"].asNumber(), 1);
}

TEST(StreetPlay, TheTaskListOpensRightAfterADragAndShowsThreeOpenTasksOnFirstStart) {
    ScriptRun r =
        play("dutyList", std::string(kToStreet) +
                             "drag 600 500 300 500 0.3\nwait 0.2\ntap-tag 300\nwait 1\nstate\ndump\n");
    ASSERT_EQ(r.status, 0) << r.text;
    auto s = r.states();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_TRUE((*s[0])["streetDutyListOpen"].asBool());
    for (const char* key : {"game001", "game002", "game003"})
        EXPECT_EQ((*s[0])[key].asNumber(), -1) << key;
    auto d = r.dumps();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_TRUE(showsPicture(*d[0], "ui/task/menu/star_unfinished.png"));
    EXPECT_FALSE(showsPicture(*d[0], "ui/task/menu/star_finished.png"));
}

TEST(StreetPlay, NoBubbleOnceEveryTaskWasAcceptedFromItsExplanation) {
    // Accept each task from the list; "ok" leaves for the task's activity, then come back to the street.
    std::string script = kToStreet;
    for (int n = 1; n <= 3; ++n) {
        script +=
            // The list's row n and the explanation's "ok", where the dialogs put them.
            "tap-tag 300\nwait 1\ntap 450 " + std::to_string(622 - (n - 1) * 140) +
            "\nwait 1\ntap 384 340\nwait 6\n";
        // Tasks 1 and 2 open the wardrobe and the make-up table, whose back keys ask whether to leave the
        // task ("yes" goes to the street); task 3 opens the house or the tree, whose back key returns to
        // the street.
        script += n <= 2 ? "key back\nwait 0.8\ntap-node button_yes\nwait 4\n" : "key back\nwait 4\n";
    }
    script += "state\nwait 45\nstate\n";
    ScriptRun r = play("accepted", script);
    ASSERT_EQ(r.status, 0) << r.text;
    auto s = r.states();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ((*s[0])["scene"].asString(), "StreetScene");
    for (const char* key : {"bubble001", "bubble002", "bubble003"})
        EXPECT_EQ((*s[0])[key].asNumber(), 1) << key;
    EXPECT_EQ((*s[1])["streetBubbleTask"].asNumber(), 0);
}

} // namespace
