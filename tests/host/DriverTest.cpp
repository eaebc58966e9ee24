#include "host/Driver.h"

#include "engine/automation/Automation.h"
#include "engine/image/Image.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/render/MatrixStack.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/Sprite.h"
#include "host/Host.h"
#include "host/InputSink.h"
#include "support/TestPaths.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using host::Json;

// A solid box that counts the taps that end inside it.
class Box : public eng::Node, public eng::TargetedTouchDelegate {
public:
    static Box* create(eng::Color3B colour, eng::Rect rect) {
        auto* b = new Box;
        b->m_colour = colour;
        b->setContentSize(rect.size);
        b->setPosition(rect.origin);
        return eng::finishCreate(b, b->init());
    }
    void onEnter() override {
        eng::Director::instance().touchDispatcher()->addTargetedDelegate(this, 0, true);
        eng::Node::onEnter();
    }
    void onExit() override {
        eng::Director::instance().touchDispatcher()->removeDelegate(this);
        eng::Node::onExit();
    }
    bool touchBegan(eng::Touch* t) override {
        eng::Vec2 p = convertTouchToNodeSpace(t);
        return isVisible() && p.x >= 0 && p.y >= 0 && p.x <= getContentSize().width &&
               p.y <= getContentSize().height;
    }
    void touchEnded(eng::Touch*) override { ++clicks; }
    void draw() override {
        const auto& m = eng::MatrixStack::modelView().top();
        eng::Size s = getContentSize();
        eng::Vec2 c[4] = {{0, 0}, {s.width, 0}, {0, s.height}, {s.width, s.height}};
        eng::Vertex v[4];
        for (int i = 0; i < 4; ++i) {
            eng::Vec2 p = m.apply(c[i]);
            v[i].x = p.x;
            v[i].y = p.y;
            v[i].r = m_colour.r;
            v[i].g = m_colour.g;
            v[i].b = m_colour.b;
        }
        eng::Renderer::current().drawQuad(eng::DrawState{}, v);
    }
    int clicks = 0;

private:
    eng::Color3B m_colour;
};

// The test scene: a red "target", a hidden "ghost", a list "items" of three boxes scrolled by the
// provider, and a box with tag 42 showing the picture "ui/star.png".
class TestApp : public eng::Application, public eng::AutomationProvider {
public:
    bool applicationDidFinishLaunching() override {
        auto scene = eng::Scene::create();
        auto layer = eng::Layer::create();
        scene->addChild(layer);
        target = Box::create({255, 0, 0}, {{100, 100}, {200, 100}});
        layer->addChild(target);
        ghost = Box::create({0, 0, 255}, {{400, 400}, {50, 50}});
        ghost->setVisible(false);
        layer->addChild(ghost);
        starred = Box::create({0, 255, 0}, {{500, 800}, {60, 60}});
        starred->setTag(42);
        layer->addChild(starred);
        // A sprite whose picture is known to the texture cache under a content name.
        eng::RefPtr<eng::Image> dotImage(eng::Image::create());
        std::vector<uint8_t> white(16 * 16 * 4, 255);
        dotImage->initWithRawRGBA(white.data(), 16, 16, true);
        dot = eng::Sprite::createWithTexture(
            eng::TextureCache::instance().addImage(dotImage.get(), "ui/dot.png"));
        dot->setPosition(300, 950);
        layer->addChild(dot);
        list = eng::Node::create();
        layer->addChild(list);
        for (int i = 0; i < 3; ++i) {
            items.push_back(Box::create({255, 255, 0}, {{600, float(-300 * i + 300)}, {100, 100}}));
            list->addChild(items.back());
        }
        eng::Automation::instance().addProvider(this);
        eng::Director::instance().runWithScene(scene);
        return true;
    }
    ~TestApp() override { eng::Automation::instance().removeProvider(this); }
    void applicationDidEnterBackground() override { ++backgrounds; }
    void applicationWillEnterForeground() override { ++foregrounds; }

    eng::Node* findNode(eng::Node*, const std::string& name) override {
        if (name == "target") return target;
        if (name == "ghost") return ghost;
        return nullptr;
    }
    std::string nameOf(eng::Node* n) override { return n == target ? "target" : ""; }
    int listSize(eng::Node*, const std::string& name) override { return name == "items" ? 3 : -1; }
    eng::Node* showListItem(eng::Node*, const std::string&, int index) override {
        // Item i sits at y = 300 - 300 i: scroll so it lands at y = 300.
        list->setPosition(0, float(300 * index));
        return items[std::size_t(index)];
    }
    void describe(eng::Node* n, std::vector<std::pair<std::string, eng::AutomationValue>>& fields) override {
        if (n == starred) fields.emplace_back("picture", std::string("ui/star.png"));
    }

    Box* target = nullptr;
    Box* ghost = nullptr;
    Box* starred = nullptr;
    eng::Sprite* dot = nullptr;
    eng::Node* list = nullptr;
    std::vector<Box*> items;
    int backgrounds = 0, foregrounds = 0;
};

host::Options headlessOptions(unsigned seed = 1) {
    host::Options o;
    o.headless = true;
    o.seed = seed;
    std::string out = test::outputDir() + "/driver";
    o.dataDir = out + "/data";
    o.albumDir = out + "/album";
    o.shotsDir = out + "/shots";
    o.resourcesDir = test::resourceDir();
    return o;
}

struct ScriptRun {
    int status = -1;
    std::vector<Json> lines;
};

// Plays `script` on a fresh headless host running `app` (the demo when null).
ScriptRun play(const std::string& script, std::unique_ptr<eng::Application> app = nullptr,
               unsigned seed = 1) {
    ScriptRun run;
    std::string error;
    auto commands = host::parseScript(script, error);
    EXPECT_TRUE(commands) << error;
    if (!commands) return run;
    host::Host h(headlessOptions(seed), std::move(app));
    h.useSimulatedTime();
    EXPECT_TRUE(h.init(error)) << error;
    host::DirectInput input(h);
    std::ostringstream out;
    host::Driver driver(h, input, out);
    run.status = driver.run(*commands);
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        auto j = Json::parse(line);
        EXPECT_TRUE(j) << "not JSON: " << line;
        if (j) run.lines.push_back(*j);
    }
    return run;
}

TEST(Driver, TapsNodesByNameTagPictureAndListItem) {
    auto app = std::make_unique<TestApp>();
    TestApp* a = app.get();
    std::string error;
    auto commands =
        host::parseScript("tap-node target\ntap-tag 42\ntap-picture ui/star.png\ntap-item items 3\n"
                          "tap 150 150\ntap-picture ui/dot.png\nstate",
                          error);
    ASSERT_TRUE(commands) << error;
    host::Host h(headlessOptions(), std::move(app));
    h.useSimulatedTime();
    ASSERT_TRUE(h.init(error)) << error;
    host::DirectInput input(h);
    std::ostringstream out;
    EXPECT_EQ(host::Driver(h, input, out).run(*commands), 0) << out.str();
    EXPECT_EQ(a->target->clicks, 2); // by name and by coordinates
    EXPECT_EQ(a->starred->clicks, 2);
    EXPECT_EQ(a->items[2]->clicks, 1);
    EXPECT_EQ(a->items[0]->clicks, 0);
    auto first = Json::parse(out.str().substr(0, out.str().find('\n')));
    ASSERT_TRUE(first);
    EXPECT_EQ((*first)["at"][0].asNumber(), 200); // centre of (100, 100, 200, 100)
    EXPECT_EQ((*first)["at"][1].asNumber(), 150);
    EXPECT_NE(
        out.str().find(
            "\"cmd\":\"tap-picture\",\"line\":6,\"ok\":true,\"t\":0.2,\"class\":\"Sprite\",\"at\":[300,950]"),
        std::string::npos)
        << out.str();
}

TEST(Driver, AFailingLookupStopsTheScriptWithAClearMessage) {
    struct Case {
        const char* script;
        const char* error;
    } cases[] = {
        {"tap-node ghost\necho never", "node \"ghost\" is not visible"},
        {"tap-node nobody\necho never", "node \"nobody\" not found in the running scene"},
        {"tap-tag 7\necho never", "a visible node with tag 7 not found in the running scene"},
        {"tap-item items 4\necho never", "item 4 of list \"items\": the list has 3 items"},
        {"tap-item other 1\necho never", "no list \"other\" is registered in the running scene"},
    };
    for (const auto& c : cases) {
        ScriptRun r = play(c.script, std::make_unique<TestApp>());
        EXPECT_EQ(r.status, 1) << c.script;
        ASSERT_EQ(r.lines.size(), 1u) << c.script; // the echo never ran
        EXPECT_FALSE(r.lines[0]["ok"].asBool(true));
        EXPECT_EQ(r.lines[0]["error"].asString(), c.error);
    }
}

TEST(Driver, DumpDescribesTheTreeAndTheScreenshotShowsTheFrame) {
    std::string shot = test::outputDir() + "/driver/shots/frame.png";
    fs::remove(shot);
    ScriptRun r = play("frames 2\ndump\nscreenshot frame.png", std::make_unique<TestApp>());
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(r.lines.size(), 4u);
    const Json& scene = r.lines[1]["scene"];
    EXPECT_EQ(scene["class"].asString(), "Scene");
    const Json& layer = scene["children"][0];
    EXPECT_EQ(layer["class"].asString(), "Layer");
    const Json& target = layer["children"][0];
    EXPECT_EQ(target["class"].asString(), "Box");
    EXPECT_EQ(target["name"].asString(), "target");
    EXPECT_EQ(target["box"], Json(Json::Array{100, 100, 200, 100}));
    EXPECT_FALSE(layer["children"][1]["visible"].asBool(true));
    EXPECT_EQ(layer["children"][2]["picture"].asString(), "ui/star.png");
    EXPECT_EQ(layer["children"][2]["tag"].asNumber(), 42);
    EXPECT_EQ(layer["children"][3]["class"].asString(), "Sprite");
    EXPECT_EQ(layer["children"][3]["picture"].asString(), "ui/dot.png");
    EXPECT_EQ(r.lines[1]["touchHandlers"].asNumber(), 6); // the five shown boxes and the hidden one
    // Equal priorities: the box that entered last is asked first, so the target comes last.
    const Json& delegates = r.lines[1]["touchDelegates"];
    ASSERT_EQ(delegates.size(), 6u);
    const Json& first = delegates[0];
    EXPECT_EQ(first["kind"].asString(), "targeted");
    EXPECT_EQ(first["class"].asString(), "Box");
    EXPECT_EQ(first["priority"].asNumber(), 0);
    EXPECT_TRUE(first["swallows"].asBool(false));
    for (std::size_t i = 0; i < delegates.size(); ++i)
        EXPECT_EQ(delegates[i]["registration"].asNumber(), double(6 - i));
    const Json& last = delegates[5];
    EXPECT_EQ(last["name"].asString(), "target");
    EXPECT_TRUE(last["shown"].asBool(false));
    EXPECT_FALSE(delegates[4]["shown"].asBool(true)); // the hidden ghost
    EXPECT_EQ(delegates[3]["tag"].asNumber(), 42);
    EXPECT_EQ(r.lines[2]["file"].asString(), shot);

    eng::RefPtr<eng::Image> image(eng::Image::create());
    ASSERT_TRUE(image->initWithFile(shot));
    // 576 x 768 shows the whole design at 0.75: the target's centre (200, 150) is pixel (150, 655).
    ASSERT_EQ(image->width(), 576);
    ASSERT_EQ(image->height(), 768);
    const uint8_t* px = image->data() + (655 * 576 + 150) * 4;
    EXPECT_EQ(px[0], 255);
    EXPECT_EQ(px[1], 0);
    EXPECT_EQ(px[2], 0);
    EXPECT_EQ(px[3], 255);
}

TEST(Driver, TheSameSeedGivesTheSameDumps) {
    const char* script = "wait 0.7\ntap-node button\ndrag 100 500 600 500 0.3\nwait 0.4\ndump\nstate";
    ScriptRun a = play(script, nullptr, 11), b = play(script, nullptr, 11), c = play(script, nullptr, 12);
    ASSERT_EQ(a.status, 0);
    ASSERT_EQ(a.lines.size(), 7u);
    ASSERT_EQ(b.lines.size(), 7u);
    ASSERT_EQ(c.lines.size(), 7u);
    EXPECT_EQ(a.lines[4].dump(), b.lines[4].dump());
    EXPECT_EQ(a.lines[5].dump(), b.lines[5].dump());
    EXPECT_EQ(a.lines[5]["state"]["demo_clicks"].asNumber(), 1);
    // The snow is placed from the seed, so another seed must show in the dump.
    EXPECT_NE(a.lines[4].dump(), c.lines[4].dump());
}

TEST(Driver, BackgroundCancelsTouchesAndReachesTheApplication) {
    auto app = std::make_unique<TestApp>();
    TestApp* a = app.get();
    std::string error;
    auto commands =
        host::parseScript("down 0 150 150\nframes 1\nbackground\nforeground\nup 0 150 150\ndump", error);
    host::Host h(headlessOptions(), std::move(app));
    h.useSimulatedTime();
    ASSERT_TRUE(h.init(error));
    host::DirectInput input(h);
    std::ostringstream out;
    EXPECT_EQ(host::Driver(h, input, out).run(*commands), 0);
    EXPECT_EQ(a->backgrounds, 1);
    EXPECT_EQ(a->foregrounds, 1);
    // The cancelled touch never ended normally, so no click; nothing stays down.
    EXPECT_EQ(a->target->clicks, 0);
    EXPECT_NE(out.str().find("\"touchesDown\":0"), std::string::npos);
}

} // namespace

namespace {

TEST(HostFolders, ARelativeResourceFolderStillFindsItsPictures) {
    // run.sh passes "--resources build-release/resources", relative to where it runs.
    fs::path folder = fs::path(test::outputDir()) / "relative-resources";
    fs::create_directories(folder / "ui");
    std::vector<uint8_t> white(8 * 8 * 4, 255);
    eng::RefPtr<eng::Image> image(eng::Image::create());
    ASSERT_TRUE(image->initWithRawRGBA(white.data(), 8, 8, false));
    ASSERT_TRUE(image->saveToFile((folder / "ui" / "white.png").string()));
    host::Options o = headlessOptions();
    o.resourcesDir = fs::relative(folder).string();
    ASSERT_FALSE(fs::path(o.resourcesDir).is_absolute());
    host::Host h(o, std::make_unique<TestApp>());
    std::string error;
    ASSERT_TRUE(h.init(error)) << error;
    EXPECT_NE(eng::Sprite::create("ui/white.png"), nullptr);
}

} // namespace
