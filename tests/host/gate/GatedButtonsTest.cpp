// The buttons behind the parents' gate, played through the automation driver on the real game: the
// street's rating button and ad board, and the house's and the tree's rating and more-games buttons each
// fold the menu, open the gate, ask nothing of the host before the pass, and after the bird has been
// tapped as often as the gate's sum says send the one right bridge call. On the way: the back key asks
// the title question once, the snapshot's buttons sound like the menu's, a pressed star shows its press
// look and opens its shop, and the house miniature draws each light's glow and blink picture once.
//
// The sum is read from `state` between scripts, so one session runs several scripts in turn.
#include "app/AppDelegate.h"
#include "host/Driver.h"
#include "host/GameEntry.h"
#include "host/Host.h"
#include "host/InputSink.h"
#include "host/Json.h"
#include "host/Script.h"
#include "qz/QZGatedActions.h"
#include "qz/SoundTemplate.h"
#include "support/TestPaths.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>

namespace {

using host::Json;

constexpr int kQuestion = 3;
constexpr int kRating = QZGatedActions::RATING_CODE;
constexpr int kCrossPromotion = QZGatedActions::CROSS_PROMOTION_CODE;

// One run of the game on a headless host; each play() continues where the last script stopped.
class Session {
public:
    explicit Session(const std::string& name) {
        host::Options o;
        o.headless = true;
        o.seed = 5;
        // Nothing here is looked at: a small frame of the design's shape draws the same scenes faster.
        o.screenWidth = 144;
        o.screenHeight = 192;
        o.screenGiven = true;
        const std::string out = test::outputDir() + "/" + name;
        std::filesystem::remove_all(out);
        o.dataDir = out + "/data";
        o.albumDir = out + "/album";
        o.shotsDir = out + "/shots";
        o.resourcesDir = test::resourceDir();
        m_host = std::make_unique<host::Host>(o, createFrostellaApplication());
        m_host->useSimulatedTime();
        std::string error;
        m_ready = m_host->init(error);
        EXPECT_TRUE(m_ready) << error;
        m_host->bridge().setIncomingCallback(host::gameIncomingEntry());
        m_host->bridge().setRetStringCallback(host::gameRetStringEntry());
        m_input = std::make_unique<host::DirectInput>(*m_host);
        m_driver = std::make_unique<host::Driver>(*m_host, *m_input, m_text);
    }

    // The lines the script printed; an empty list (and a failure) when it did not run to its end.
    std::vector<Json> play(const std::string& script) {
        std::vector<Json> lines;
        std::string error;
        auto commands = host::parseScript(script, error);
        if (!m_ready || !commands) {
            ADD_FAILURE() << error;
            return lines;
        }
        m_text.str("");
        const int status = m_driver->run(*commands);
        std::istringstream in(m_text.str());
        for (std::string line; std::getline(in, line);)
            if (auto j = Json::parse(line)) lines.push_back(*j);
        if (status != 0) {
            for (const Json& l : lines)
                if (!l["ok"].asBool(true))
                    ADD_FAILURE() << "line " << l["line"].asNumber() << ": " << l["error"].asString();
            lines.clear();
        }
        return lines;
    }

private:
    bool m_ready = false;
    std::ostringstream m_text;
    std::unique_ptr<host::Host> m_host;
    std::unique_ptr<host::DirectInput> m_input;
    std::unique_ptr<host::Driver> m_driver;
};

// The n-th (from 0) line printed by command `cmd`.
const Json& nth(const std::vector<Json>& lines, const std::string& cmd, std::size_t n = 0) {
    static const Json none;
    for (const Json& l : lines)
        if (l["cmd"].asString() == cmd && n-- == 0) return l;
    return none;
}

// The bridge calls with `code` in a `bridge` line.
std::vector<const Json*> callsWith(const Json& bridge, int code) {
    std::vector<const Json*> found;
    for (std::size_t i = 0; i < bridge["calls"].size(); ++i)
        if (bridge["calls"][i]["code"].asNumber() == code) found.push_back(&bridge["calls"][i]);
    return found;
}

// Every node of a dump for which `pick` holds, depth first.
void collect(const Json& node, const std::function<bool(const Json&)>& pick, std::vector<const Json*>& out) {
    if (pick(node)) out.push_back(&node);
    for (std::size_t i = 0; i < node["children"].size(); ++i)
        collect(node["children"][i], pick, out);
}

std::vector<const Json*> nodes(const Json& dump, const std::function<bool(const Json&)>& pick) {
    std::vector<const Json*> out;
    collect(dump["scene"], pick, out);
    return out;
}

struct Point {
    double x = 0, y = 0;
};

Point centre(const Json& node) {
    const Json& b = node["box"];
    return {b[0].asNumber() + b[2].asNumber() / 2, b[1].asNumber() + b[3].asNumber() / 2};
}

bool onScreen(const Point& p) {
    return p.x > 0 && p.x < 768 && p.y > 0 && p.y < 1024;
}

// The shown node called `name` whose centre is on the screen, or null.
const Json* shownNamed(const Json& dump, const std::string& name) {
    for (const Json* n : nodes(dump, [&](const Json& j) { return j["name"].asString() == name; }))
        if (onScreen(centre(*n))) return n;
    return nullptr;
}

bool anyVisibleWithTag(const Json& dump, int tag) {
    // A node is shown only when it and all its parents are visible.
    std::function<bool(const Json&, bool)> walk = [&](const Json& n, bool shown) {
        shown = shown && n["visible"].asBool(true);
        if (shown && n["tag"].asNumber() == tag) return true;
        for (std::size_t i = 0; i < n["children"].size(); ++i)
            if (walk(n["children"][i], shown)) return true;
        return false;
    };
    return walk(dump["scene"], true);
}

std::string tapAt(const Point& p) {
    char line[64];
    std::snprintf(line, sizeof line, "tap %.1f %.1f\n", p.x, p.y);
    return line;
}

// Opens a gate with `open` (the player's taps), checks it and the host's silence, then taps the bird as
// often as the sum says: the gate closes and sends `code` with `argument`, once.
void throughTheGate(Session& s, const std::string& open, int code, const std::string& argument) {
    auto shown = s.play(open + "wait 0.5\nstate\ndump\nbridge\n");
    ASSERT_FALSE(shown.empty());
    const std::string sum = nth(shown, "state")["state"]["parentGateSum"].asString();
    int a = 0, b = 0;
    ASSERT_EQ(std::sscanf(sum.c_str(), "%d + %d", &a, &b), 2) << "no gate open: \"" << sum << "\"";
    const Json& dump = nth(shown, "dump");
    EXPECT_FALSE(anyVisibleWithTag(dump, 111)) << "the menu folds before the gate opens";
    EXPECT_TRUE(callsWith(nth(shown, "bridge"), code).empty()) << "nothing before the pass";
    auto birds = nodes(dump, [](const Json& j) { return j["picture"].asString() == "forParent/bird1.png"; });
    ASSERT_EQ(birds.size(), 1u);
    std::string taps;
    for (int i = 0; i < a + b; ++i)
        taps += tapAt(centre(*birds[0])) + "wait 0.1\n";
    auto after = s.play(taps + "wait 1.6\nbridge\nstate\n");
    ASSERT_FALSE(after.empty());
    auto sent = callsWith(nth(after, "bridge"), code);
    EXPECT_EQ(nth(after, "state")["state"]["parentGateSum"].asString(), "") << "the gate is closed";
    ASSERT_EQ(sent.size(), 1u) << "after " << sum << " taps";
    EXPECT_EQ((*sent[0])["method"].asString(), "cpp_actionvoid");
    EXPECT_EQ((*sent[0])["argument"].asString(), argument);
}

// Presses the on-screen star `name` (its press look while held), lets go and checks the next scene.
void pressStar(Session& s, const std::string& name, int scene) {
    auto before = s.play("dump\n");
    ASSERT_FALSE(before.empty());
    const Json* star = shownNamed(nth(before, "dump"), name);
    ASSERT_NE(star, nullptr) << name << " is not on the screen";
    const Point p = centre(*star);
    char lines[160];
    std::snprintf(lines, sizeof lines, "down 0 %.1f %.1f\nframes 1\ndump\nup 0 %.1f %.1f\nwait 0.1\nstate\n",
                  p.x, p.y, p.x, p.y);
    auto pressed = s.play(lines);
    ASSERT_FALSE(pressed.empty());
    const Json* held = shownNamed(nth(pressed, "dump"), name);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ((*held)["color"].dump(), "[166,166,166]") << "the star shows it is pressed";
    EXPECT_EQ((*held)["opacity"].asNumber(), 180);
    EXPECT_EQ(nth(pressed, "state")["state"]["g_middleNextScene"].asNumber(), scene);
}

std::string soundFile(const char* key) {
    const SoundTemplate* t = ConfigDataTemplate<SoundTemplate>::Tem(key);
    return t ? t->files : "";
}

std::vector<std::string> effectsPlayed(const Json& sounds) {
    std::vector<std::string> files;
    for (std::size_t i = 0; i < sounds["events"].size(); ++i)
        if (sounds["events"][i]["action"].asString() == "playEffect")
            files.push_back(sounds["events"][i]["file"].asString());
    return files;
}

bool played(const std::vector<std::string>& files, const std::string& file) {
    return std::find(files.begin(), files.end(), file) != files.end();
}

TEST(GatedButtons, EachReachesTheHostOnlyThroughThePassedGate) {
    Session s("gated-buttons");
    // Title, heroine 3, the street (its first-entry pan ends 500 points to the left).
    auto street = s.play("wait 3.5\ntap-node layer_rect003\nwait 1.2\ntap-node layer_rect003\nwait 3\n"
                         "state\ndump\n"
                         "key back\nframes 1\nkey back\nwait 0.3\nbridge\nanswer no\nwait 0.3\n"
                         "key back\nwait 0.3\nbridge\nanswer no\nwait 0.3\n"
                         "tap-tag 3101\nwait 0.25\ntap-tag 109\nwait 0.8\nsounds\n"
                         "tap-tag 110\nwait 0.3\nsounds\ntap-tag 3104\nwait 0.3\nsounds\n");
    ASSERT_FALSE(street.empty());
    ASSERT_EQ(nth(street, "state")["state"]["scene"].asString(), "StreetScene");
    {
        SCOPED_TRACE("the street");
        // The house miniature: each light part carries the lights' glow and its own blink picture, once.
        auto lights = nodes(nth(street, "dump"), [](const Json& j) {
            return j["picture"].asString().rfind("house/07-lights/07-lights/", 0) == 0;
        });
        ASSERT_EQ(lights.size(), 4u); // two parts in each street copy
        for (const Json* part : lights) {
            const std::string picture = (*part)["picture"].asString(); // ".../001_002.png"
            const std::string n = picture.substr(picture.size() - 11, 3),
                              k = picture.substr(picture.size() - 7, 3);
            std::vector<std::string> overlays;
            for (std::size_t i = 0; i < (*part)["children"].size(); ++i)
                overlays.push_back((*part)["children"][i]["picture"].asString());
            EXPECT_EQ(overlays, (std::vector<std::string>{"house/07-lights/flicker/" + n + ".png",
                                                          "house/07-lights/flicker/" + n + "_" + k + ".png"}))
                << picture;
        }
        // The back key pressed twice asks once; answered, it asks again.
        EXPECT_EQ(callsWith(nth(street, "bridge", 0), kQuestion).size(), 1u);
        EXPECT_EQ(callsWith(nth(street, "bridge", 1), kQuestion).size(), 1u);
        // The snapshot's buttons open with the menu's sound, then their own.
        const std::string open = soundFile("general:button_open");
        auto album = effectsPlayed(nth(street, "sounds", 1)), close = effectsPlayed(nth(street, "sounds", 2));
        EXPECT_TRUE(played(album, open) && played(album, soundFile("general:button_confirm")));
        EXPECT_TRUE(played(close, open) && played(close, soundFile("general:button_close")));

        throughTheGate(s, "tap-tag 3101\nwait 0.25\ntap-tag 111\n", kRating, QZGatedActions::RATING_ARGUMENT);
        // The ad board, 600 points further (a slow drag, no fling): the cross-promotion offer.
        throughTheGate(s, "drag 700 300 100 300 1.6\nwait 0.2\ntap-node adBoard\n", kCrossPromotion, "");
    }
    auto decorating = [&s](const char* scene) {
        SCOPED_TRACE(scene);
        auto entered = s.play("wait 3\nstate\n");
        ASSERT_FALSE(entered.empty());
        ASSERT_EQ(nth(entered, "state")["state"]["scene"].asString(), scene);
        throughTheGate(s, "tap-tag 3101\nwait 0.25\ntap-tag 111\n", kRating, QZGatedActions::RATING_ARGUMENT);
        throughTheGate(s, "tap-tag 3101\nwait 0.25\ntap-tag 125\n", kCrossPromotion, "");
    };
    // Four more slow drags, past the games corner and the theatre, bring the tree's star; it opens the tree.
    ASSERT_FALSE(s.play("drag 700 300 150 300 1.6\nwait 0.1\ndrag 700 300 150 300 1.6\nwait 0.1\n"
                        "drag 700 300 150 300 1.6\nwait 0.1\ndrag 700 300 150 300 1.6\nwait 0.2\n")
                     .empty());
    pressStar(s, "star006", 16);
    decorating("TreeScene");
    // Done: back on the street, where the next copy's house star is 700 points to the right.
    ASSERT_FALSE(s.play("tap-tag 127\nwait 3\ndrag 740 300 100 300 1.8\nwait 0.2\n").empty());
    pressStar(s, "star001", 15);
    decorating("HouseScene");
}

} // namespace
