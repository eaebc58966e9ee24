#include "host/DemoApplication.h"

#include "host/ColorQuad.h"
#include "host/gallery/GalleryPages.h"
#include "host/gallery/SurveyPage.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/automation/Automation.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/jni/JniRegistry.h"
#include "engine/render/MatrixStack.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/Sprite.h"
#include "engine/text/Label.h"
#include "spine/SkeletonNode.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <string>

namespace host {

namespace {

struct DemoState {
    long clicks = 0;
    long backKeys = 0;
    long menuKeys = 0;
    long maxFingers = 0;
    long hops = 0; // most touches down at once, as the standard (multi-touch) handler saw them
    std::string lastAnswer;
};
DemoState g_demo;

void openPage(int index);
std::vector<std::string> pageNames();

// A quad that counts taps inside its box.
class DemoButton : public ColorQuad, public eng::TargetedTouchDelegate {
public:
    static DemoButton* create() {
        auto* b = new DemoButton;
        b->setContentSize({240, 90});
        b->setAnchorPoint({0.5f, 0.5f});
        b->setColor({200, 40, 60});
        b->setBottomColor({150, 20, 40});
        return eng::finishCreate(b, b->init());
    }
    void onEnter() override {
        eng::Director::instance().touchDispatcher()->addTargetedDelegate(this, -1, true);
        ColorQuad::onEnter();
    }
    void onExit() override {
        eng::Director::instance().touchDispatcher()->removeDelegate(this);
        ColorQuad::onExit();
    }
    bool touchBegan(eng::Touch* touch) override {
        if (!isVisible()) return false;
        eng::Vec2 p = convertTouchToNodeSpace(touch);
        eng::Size s = getContentSize();
        if (p.x < 0 || p.y < 0 || p.x > s.width || p.y > s.height) return false;
        setScale(0.95f);
        return true;
    }
    void touchEnded(eng::Touch*) override {
        setScale(1);
        ++g_demo.clicks;
        bool on = g_demo.clicks % 2 == 1;
        setColor(on ? eng::Color3B{40, 170, 80} : eng::Color3B{200, 40, 60});
        setBottomColor(on ? eng::Color3B{20, 120, 50} : eng::Color3B{150, 20, 40});
        eng::AudioEngine::instance().playEffect("sound/button.mp3");
    }
    void touchCancelled(eng::Touch*) override { setScale(1); }
};

eng::Scene* demoScene();

// The scene's layer: snow, the spinning star, the keys, and the names the driver finds nodes by.
class DemoLayer : public eng::Layer, public eng::AutomationProvider {
public:
    static DemoLayer* create(unsigned seed) {
        auto* l = new DemoLayer;
        l->m_random.seed(seed);
        return eng::finishCreate(l, l->init() && l->build());
    }

    bool build() {
        auto sky = ColorQuad::create({20, 30, 80}, {768, 1024});
        sky->setBottomColor({110, 140, 210});
        sky->setPosition(384, 512);
        add(sky, "sky", -10);
        auto ground = ColorQuad::create({235, 242, 255}, {768, 300});
        ground->setBottomColor({200, 215, 240});
        ground->setPosition(384, 150);
        add(ground, "ground", -5);

        auto tree = eng::Node::create();
        tree->setPosition(384, 230);
        add(tree, "tree", 0);
        auto trunk = ColorQuad::create({110, 70, 40}, {50, 70});
        trunk->setPosition(0, 35);
        tree->addChild(trunk);
        m_names["trunk"] = trunk;
        float levels[3][2] = {{300, 180}, {230, 320}, {160, 440}}; // width, centre height
        for (int i = 0; i < 3; ++i) {
            auto leaf = ColorQuad::create({30, uint8_t(120 + 20 * i), 60}, {levels[i][0], levels[i][0]});
            leaf->setBottomColor({20, uint8_t(90 + 20 * i), 40});
            // A flattened diamond: rotate the square, then squash it through its parent.
            auto tier = eng::Node::create();
            tier->setScaleY(0.55f);
            tier->setPosition(0, levels[i][1]);
            tree->addChild(tier);
            leaf->setRotation(45);
            tier->addChild(leaf);
            m_names["leaf" + std::to_string(i + 1)] = leaf;
        }
        m_star = ColorQuad::create({255, 220, 60}, {60, 60});
        m_star->setPosition(0, 560);
        tree->addChild(m_star, 1);
        m_names["star"] = m_star;

        auto button = DemoButton::create();
        button->setPosition(384, 110);
        add(button, "button", 5);
        if (auto caption = eng::Label::create("Tap me", "Arial", 40)) {
            caption->setPosition(120, 45);
            button->addChild(caption);
            m_names["buttonLabel"] = caption;
        }
        // The generated art when it is there (the title logo and a heroine), plain text otherwise.
        if (auto logo = eng::Sprite::create("welcome/title.png")) {
            logo->setScale(0.62f);
            logo->setPosition(384, 905);
            add(logo, "title", 8);
        } else if (auto title = eng::Label::create("Frostella", "Arial", 84)) {
            title->setColor({255, 240, 250});
            title->setPosition(384, 925);
            add(title, "title", 8);
        }
        if (auto friendNode = spine::SkeletonNode::createWithFile(
                "games/skeleton/Sophie/Sophie.json", "games/skeleton/Sophie/Sophie.atlas", 0.5f)) {
            friendNode->setPosition(170, 200);
            friendNode->setAnimation(0, "aniIdle", true);
            add(friendNode, "sophie", 6);
        }
        if (auto girl = eng::Sprite::create("welcome/girl001.png")) {
            girl->setAnchorPoint({0.5f, 0});
            girl->setScale(0.75f);
            girl->setPosition(590, 200);
            add(girl, "girl", 6);
            m_girl = girl;
        }

        std::uniform_real_distribution<float> x(0, 768), y(0, 1024), size(4, 12);
        for (int i = 0; i < 40; ++i) {
            float s = size(m_random);
            auto flake = ColorQuad::create({255, 255, 255}, {s, s});
            flake->setOpacity(uint8_t(150 + int(s) * 8));
            flake->setPosition(x(m_random), y(m_random));
            add(flake, "snow" + std::to_string(i + 1), 10);
            m_flakes.push_back(flake);
        }
        // The kit gallery's pages.
        addChild(gallery::createPageBar(pageNames(), openPage), 20);
        if (eng::Node* survey = gallery::createSurveyPageButton(demoScene)) {
            survey->setPosition(120, 790);
            add(survey, "gallerySurvey", 9);
        }
        setKeypadEnabled(true);
        setTouchMode(eng::Layer::TouchMode::AllAtOnce);
        setTouchEnabled(true);
        return true;
    }

    void onEnter() override {
        eng::Layer::onEnter();
        eng::Automation::instance().addProvider(this);
        scheduleUpdate();
    }
    void onExit() override {
        eng::Automation::instance().removeProvider(this);
        eng::Layer::onExit();
    }

    void update(float dt) override {
        m_time += dt;
        m_star->setRotation(std::fmod(m_time * 90.0f, 360.0f));
        for (std::size_t i = 0; i < m_flakes.size(); ++i) {
            ColorQuad* f = m_flakes[i];
            float speed = 30 + f->getContentSize().width * 6;
            eng::Vec2 p = f->getPosition();
            p.y -= speed * dt;
            p.x += std::sin(m_time + float(i)) * 10 * dt;
            if (p.y < -10) p.y += 1044;
            f->setPosition(p);
        }
    }

    void touchesBegan(const eng::TouchSet& touches) override {
        long down = long(eng::Director::instance().touchDispatcher()->activeTouchCount());
        g_demo.maxFingers = std::max(g_demo.maxFingers, down);
        // The heroine hops when touched.
        if (!m_girl || m_girl->numberOfRunningActions() > 0) return;
        for (eng::Touch* t : touches) {
            eng::Vec2 p = m_girl->convertTouchToNodeSpace(t);
            eng::Size s = m_girl->getContentSize();
            if (p.x < 0 || p.y < 0 || p.x > s.width || p.y > s.height) continue;
            ++g_demo.hops;
            m_girl->runAction(eng::Sequence::create(
                {eng::MoveBy::create(0.15f, {0, 40}), eng::MoveBy::create(0.15f, {0, -40})}));
            eng::AudioEngine::instance().playEffect("sound/click.mp3");
            break;
        }
    }

    void keyBackClicked() override { ++g_demo.backKeys; }
    void keyMenuClicked() override {
        ++g_demo.menuKeys;
        // The same calls the game makes for its yes/no questions.
        JNIEnv* env = eng::JniRegistry::instance().env();
        jclass cls = env->FindClass("kx/utils/KXUtils");
        jmethodID m =
            cls ? env->GetStaticMethodID(cls, "cpp_actionvoid_callback", "(IILjava/lang/String;)V") : nullptr;
        if (!m) {
            env->ExceptionClear();
            env->DeleteLocalRef(cls);
            return;
        }
        jstring text = env->NewStringUTF("Frostella|Leave the demo?");
        env->CallStaticVoidMethod(cls, m, 3, 107, text);
        env->DeleteLocalRef(text);
        env->DeleteLocalRef(cls);
    }

    eng::Node* findNode(eng::Node*, const std::string& name) override {
        auto it = m_names.find(name);
        return it == m_names.end() ? nullptr : it->second;
    }
    std::string nameOf(eng::Node* node) override {
        for (const auto& [name, n] : m_names)
            if (n == node) return name;
        return {};
    }

private:
    void add(eng::Node* node, const std::string& name, int z) {
        addChild(node, z);
        m_names[name] = node;
    }

    std::mt19937 m_random;
    std::map<std::string, eng::Node*> m_names; // children of this layer, owned by it
    std::vector<ColorQuad*> m_flakes;
    ColorQuad* m_star = nullptr;
    eng::Sprite* m_girl = nullptr;
    float m_time = 0;
};

// The kit gallery's pages in the order of the page bar; the first is this demo scene.
struct Page {
    const char* name;
    eng::Layer* (*make)();
};
const Page PAGES[] = {
    {"demo", [] { return static_cast<eng::Layer*>(DemoLayer::create(unsigned(lrand48()))); }},
    {"paint", gallery::createColouringPage},
    {"shaders", gallery::createShaderPage},
    {"pond", gallery::createPondPage},
};

std::vector<std::string> pageNames() {
    std::vector<std::string> names;
    for (const Page& p : PAGES)
        names.push_back(p.name);
    return names;
}

void openPage(int index) {
    if (index < 0 || index >= int(std::size(PAGES))) return;
    auto scene = eng::Scene::create();
    eng::Layer* layer = PAGES[index].make();
    if (!scene || !layer) return;
    if (index > 0) layer->addChild(gallery::createPageBar(pageNames(), openPage), 20);
    scene->addChild(layer);
    eng::Director::instance().replaceScene(scene);
}

eng::Scene* demoScene() {
    auto scene = eng::Scene::create();
    auto layer = DemoLayer::create(unsigned(lrand48()));
    if (!scene || !layer) return nullptr;
    scene->addChild(layer);
    return scene;
}

} // namespace

DemoApplication::DemoApplication() {
    g_demo = {};
    auto& a = eng::Automation::instance();
    a.setStateVariable("demo_clicks",
                       [] { return eng::AutomationValue(static_cast<long long>(g_demo.clicks)); });
    a.setStateVariable("demo_backKeys",
                       [] { return eng::AutomationValue(static_cast<long long>(g_demo.backKeys)); });
    a.setStateVariable("demo_menuKeys",
                       [] { return eng::AutomationValue(static_cast<long long>(g_demo.menuKeys)); });
    a.setStateVariable("demo_hops", [] { return eng::AutomationValue(static_cast<long long>(g_demo.hops)); });
    a.setStateVariable("demo_maxFingers",
                       [] { return eng::AutomationValue(static_cast<long long>(g_demo.maxFingers)); });
    a.setStateVariable("demo_lastAnswer", [] { return eng::AutomationValue(g_demo.lastAnswer); });
}

DemoApplication::~DemoApplication() {
    auto& a = eng::Automation::instance();
    for (const char* n :
         {"demo_clicks", "demo_backKeys", "demo_menuKeys", "demo_maxFingers", "demo_hops", "demo_lastAnswer"})
        a.removeStateVariable(n);
}

bool DemoApplication::applicationDidFinishLaunching() {
    auto& director = eng::Director::instance();
    director.setAnimationInterval(1.0 / 60.0);
    eng::Scene* scene = demoScene();
    if (!scene) return false;
    director.runWithScene(scene);
    eng::AudioEngine::instance().playBackgroundMusic("sound/bgm_002_common.mp3", true);
    return true;
}

void DemoApplication::applicationDidEnterBackground() {
    eng::Director::instance().stopAnimation();
    eng::AudioEngine::instance().pauseBackgroundMusic();
    eng::AudioEngine::instance().pauseAllEffects();
}

void DemoApplication::applicationWillEnterForeground() {
    eng::Director::instance().startAnimation();
    eng::AudioEngine::instance().resumeBackgroundMusic();
    eng::AudioEngine::instance().resumeAllEffects();
}

void DemoApplication::incoming(JNIEnv* env, jclass, jint tag, jstring value, jint action) {
    const char* chars = env->GetStringUTFChars(value, nullptr);
    g_demo.lastAnswer = std::to_string(tag) + ":" + (chars ? chars : "");
    env->ReleaseStringUTFChars(value, chars);
    ENG_LOG_INFO("demo", "host answered %d with \"%s\" (action %d)", tag, g_demo.lastAnswer.c_str(), action);
}

} // namespace host
