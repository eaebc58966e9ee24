// The makeover road end to end in the real game under the automation driver, one walk as a child plays
// it: heroine 4 from the title to the street, the make-up table through star 2 with a lipstick stroke,
// "next" to the wardrobe and a dress, "next" to the show; the second boyfriend chosen in the select-friend
// dialog; the augmented-reality camera behind the parents' gate (closed: nothing asked of the host); the
// photo saved to the album as a JPEG showing the painted, dressed heroine; no advertisement asked.
#include "app/AppDelegate.h"
#include "app/TitleHandOver.h"
#include "engine/base/Log.h"
#include "engine/image/Image.h"
#include "host/Driver.h"
#include "host/GameEntry.h"
#include "host/Host.h"
#include "host/InputSink.h"
#include "host/Json.h"
#include "host/Script.h"
#include "scenes/beauty/CarriedLook.h"
#include "scenes/beauty/DressUp.h"
#include "scenes/beauty/MakeUp.h"
#include "scenes/show/Show.h"
#include "support/TestPaths.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace {

using host::Json;

struct Played {
    int status = -1;
    std::vector<Json> lines;
    std::vector<std::string> missingContent;
    std::string album;
};

Played play(const std::string& name, const std::string& script) {
    Played run;
    carriedlook::resetAllForTests();
    MakeUp::resetForTests();
    DressUp::resetForTests();
    friendClickTimes = 0;
    g_streetScrollPos = -1;
    std::string error;
    auto commands = host::parseScript(script, error);
    EXPECT_TRUE(commands) << error;
    if (!commands) return run;
    host::Options o;
    o.headless = true;
    o.seed = 5;
    // A small frame (every frame is drawn), large enough for the photo to show the lipstick.
    o.screenWidth = 288;
    o.screenHeight = 384;
    o.screenGiven = true;
    const std::string out = test::outputDir() + "/" + name;
    std::filesystem::remove_all(out);
    o.dataDir = out + "/data";
    o.albumDir = out + "/album";
    o.shotsDir = out + "/shots";
    o.resourcesDir = test::resourceDir();
    run.album = o.albumDir;
    host::Host h(o, createFrostellaApplication());
    h.useSimulatedTime();
    EXPECT_TRUE(h.init(error)) << error;
    h.bridge().setIncomingCallback(host::gameIncomingEntry());
    h.bridge().setRetStringCallback(host::gameRetStringEntry());
    eng::setLogSink([&run](eng::LogLevel, const std::string& category, const std::string& message) {
        if (category == "content") run.missingContent.push_back(message);
    });
    host::DirectInput input(h);
    std::ostringstream text;
    host::Driver driver(h, input, text);
    run.status = driver.run(*commands);
    eng::setLogSink({});
    std::istringstream in(text.str());
    for (std::string line; std::getline(in, line);)
        if (auto j = Json::parse(line)) run.lines.push_back(*j);
    return run;
}

// The answers of the script's "state" commands, in order.
std::vector<const Json*> states(const Played& run) {
    std::vector<const Json*> out;
    for (const Json& l : run.lines)
        if (l["cmd"].asString() == "state") out.push_back(&l["state"]);
    return out;
}

std::string firstError(const Played& run) {
    for (const Json& l : run.lines)
        if (!l["ok"].asBool(true))
            return "line " + std::to_string(int(l["line"].asNumber())) + ": " + l["error"].asString();
    return "";
}

std::vector<std::string> jpegsIn(const std::string& folder) {
    std::vector<std::string> out;
    if (!std::filesystem::exists(folder)) return out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
        if (e.path().extension() == ".jpg") out.push_back(e.path().string());
    return out;
}

// Every node of a dump's tree for which `keep` holds.
void collect(const Json& node, const std::function<bool(const Json&)>& keep, std::vector<const Json*>& out) {
    if (keep(node)) out.push_back(&node);
    const Json& children = node["children"];
    for (std::size_t i = 0; i < children.size(); ++i)
        collect(children[i], keep, out);
}

const Json* lastDump(const Played& run) {
    const Json* d = nullptr;
    for (const Json& l : run.lines)
        if (l["cmd"].asString() == "dump") d = &l["scene"];
    return d;
}

// The most common colour of a picture's opaque pixels (to 1/16 of each channel, averaged).
std::array<int, 3> mainColour(const std::string& picture) {
    auto image = eng::Image::decodeFile(test::resourceDir() + "/" + picture);
    if (!image) return {-1, -1, -1};
    std::map<int, std::array<long, 4>> bins;
    for (std::size_t i = 0; i + 3 < image->pixels.size(); i += 4) {
        const uint8_t* p = &image->pixels[i];
        if (p[3] < 250) continue;
        auto& b = bins[(p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4)];
        b[0] += p[0], b[1] += p[1], b[2] += p[2], b[3] += 1;
    }
    std::array<long, 4> best{};
    for (const auto& [key, b] : bins)
        if (b[3] > best[3]) best = b;
    if (best[3] == 0) return {-1, -1, -1};
    return {int(best[0] / best[3]), int(best[1] / best[3]), int(best[2] / best[3])};
}

TEST(ShowEndToEnd, TheWholeRoadToTheAlbum) {
    std::string swipes;
    for (int i = 0; i < 6; ++i)
        swipes += "drag 740 30 240 30 0.2\nwait 0.3\n";
    const std::string script =
        std::string("wait 3.5\ntap-node layer_rect004\nwait 1.2\ntap-node layer_rect004\nwait 4\n"
                    "tap-node touchRect002\nwait 5.5\n") +
        swipes + // to the lipsticks: the second tube pulled up and across the lips
        "down 0 110 100\nframes 2\nmove 0 110 180\nframes 2\n"
        "move 0 420 327\nframes 1\nmove 0 450 330\nframes 1\nmove 0 480 330\nframes 1\n"
        "move 0 505 327\nframes 1\nmove 0 505 337\nframes 1\nmove 0 460 337\nframes 1\n"
        "move 0 420 337\nframes 1\nup 0 420 337\nwait 0.5\n"
        "state\n"
        "drag 740 30 240 30 0.2\nwait 0.3\ndrag 740 30 240 30 0.2\nwait 0.3\n"
        "tap-node next\nwait 3.5\n"                                         // the wardrobe
        "tap-item categoryBar 3\nwait 0.5\ntap-item sideList 4\nwait 0.3\n" // dress 4
        "tap-item categoryBar 14\nwait 3.5\n"                               // "next": the show
        "state\nbridge\n"
        "tap-node showMenuMain\nwait 0.6\n"
        "state\n"
        "tap-node people002\nwait 0.2\ntap-node ok\nwait 0.8\n"
        "state\n"
        "tap-node showMenuMain\nwait 0.4\ndump\n" // the row open: the friend's open look
        "tap-node showMenuMain\nwait 0.4\ndump\n" // and folded again
        "tap-node showArCamera\nwait 0.6\n"
        "state\n"
        "tap-picture forParent/close.png\nwait 0.6\n"
        "tap-node showCamera\nwait 0.8\n"
        "dump\n"
        "tap-tag 110\nwait 0.6\n"
        "tap-tag 3104\nwait 0.3\n"
        "state\nbridge\n";
    Played run = play("show-e2e", script);
    ASSERT_EQ(run.status, 0) << firstError(run);
    const auto s = states(run);
    ASSERT_EQ(s.size(), 6u);
    const Json &painted = *s[0], &arrived = *s[1], &choice = *s[2], &chosen = *s[3], &gate = *s[4],
               &end = *s[5];
    EXPECT_GT(painted["makeUpPainted1"].asNumber(), 0) << "the lipstick stroke";
    EXPECT_EQ(arrived["scene"].asString(), "Show");
    EXPECT_EQ(arrived["showBackdrop"].asNumber(), 1) << "the wardrobe's next opens the town square";
    EXPECT_EQ(arrived["g_flagDress"].asNumber(), 4);
    EXPECT_FALSE(arrived["showFriend"].asBool());
    EXPECT_TRUE(choice["showSelectDialog"].asBool());
    EXPECT_TRUE(chosen["showFriend"].asBool());
    EXPECT_EQ(chosen["showFriendSkin"].asNumber(), 2);
    EXPECT_FALSE(chosen["showSelectDialog"].asBool());
    // The main item shows friend 2, with the open look while its row is out.
    std::vector<const Json*> dumps;
    for (const Json& l : run.lines)
        if (l["cmd"].asString() == "dump") dumps.push_back(&l["scene"]);
    ASSERT_EQ(dumps.size(), 3u);
    auto shown = [](const Json& dump, const std::string& picture) {
        std::vector<const Json*> found;
        collect(
            dump, [&](const Json& n) { return n["picture"].asString() == picture && n["visible"].asBool(); },
            found);
        return found.size();
    };
    EXPECT_EQ(shown(*dumps[0], "button/showFriends/002_opened.png"), 1u) << "open";
    EXPECT_EQ(shown(*dumps[0], "button/showFriends/selectButton/001.png"), 1u) << "the row is out";
    EXPECT_EQ(shown(*dumps[1], "button/showFriends/002.png"), 1u) << "folded";
    EXPECT_EQ(shown(*dumps[1], "button/showFriends/002_opened.png"), 0u);
    EXPECT_FALSE(gate["parentGateSum"].asString().empty()) << "the camera asks a grown-up first";
    EXPECT_EQ(end["scene"].asString(), "Show");
    EXPECT_FALSE(end["showPhoto"].asBool());
    for (const Json& l : run.lines)
        if (l["cmd"].asString() == "bridge")
            for (std::size_t i = 0; i < l["calls"].size(); ++i) {
                const int code = int(l["calls"][i]["code"].asNumber());
                EXPECT_NE(code, 30) << "no camera without the gate";
                EXPECT_NE(code, 42) << "no interstitial";
            }

    // The album's JPEG shows her painted and dressed: the dress's colour at the dress, the lipstick's
    // somewhere on her face.
    const auto jpegs = jpegsIn(run.album);
    ASSERT_EQ(jpegs.size(), 1u);
    auto photo = eng::Image::decodeFile(jpegs[0]);
    ASSERT_TRUE(photo);
    const Json* dump = lastDump(run);
    ASSERT_NE(dump, nullptr);
    const Json& visible = end["visibleSize"];
    const Json& origin = end["visibleOrigin"];
    const double vw = visible[std::size_t(0)].asNumber(), vh = visible[std::size_t(1)].asNumber();
    auto pixel = [&](double x, double y) {
        const int px = int((x - origin[std::size_t(0)].asNumber()) / vw * photo->width);
        const int py = photo->height - 1 - int((y - origin[std::size_t(1)].asNumber()) / vh * photo->height);
        const uint8_t* p = &photo->pixels[(std::size_t(std::clamp(py, 0, photo->height - 1)) * photo->width +
                                           std::clamp(px, 0, photo->width - 1)) *
                                          4];
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    auto near = [](std::array<int, 3> a, std::array<int, 3> b, int tolerance) {
        return std::abs(a[0] - b[0]) <= tolerance && std::abs(a[1] - b[1]) <= tolerance &&
               std::abs(a[2] - b[2]) <= tolerance;
    };
    std::vector<const Json*> dress, lips;
    collect(
        *dump, [](const Json& n) { return n["picture"].asString() == "dressUp/dress/dress/004.png"; }, dress);
    collect(
        *dump, [](const Json& n) { return n["tag"].asNumber() == 351; }, lips);
    ASSERT_EQ(dress.size(), 1u);
    ASSERT_EQ(lips.size(), 1u);
    // Pixels of the photo inside a node's box near a colour (JPEG and the frame's scaling: near, not exact).
    auto countNear = [&](const Json& box, std::array<int, 3> want, int tolerance = 30) {
        int found = 0;
        const double x0 = box[std::size_t(0)].asNumber(), y0 = box[std::size_t(1)].asNumber();
        for (double y = y0; y < y0 + box[std::size_t(3)].asNumber(); y += 2)
            for (double x = x0; x < x0 + box[std::size_t(2)].asNumber(); x += 2)
                found += near(pixel(x, y), want, tolerance);
        return found;
    };
    const auto dressColour = mainColour("dressUp/dress/dress/004.png");
    EXPECT_GT(countNear((*dress[0])["box"], dressColour), 100)
        << "the dress's colour " << dressColour[0] << "," << dressColour[1] << "," << dressColour[2];
    const auto lipColour = mainColour("makeUp/lip/lip/002.png");
    // Without the stroke her own lips match a couple of points at most.
    EXPECT_GE(countNear((*lips[0])["box"], lipColour, 20), 8)
        << "the lipstick's colour " << lipColour[0] << "," << lipColour[1] << "," << lipColour[2];
    EXPECT_TRUE(run.missingContent.empty()) << run.missingContent.front();
}

} // namespace
