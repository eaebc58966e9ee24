#include "host/gallery/SurveyPage.h"

#include "host/ColorQuad.h"

#include "engine/automation/Automation.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"
#include "kx/layout/KXLayerJson.h"
#include "kx/utils/KXUtils.h"
#include "qz/QZPlayerSurvey.h"

#include <map>
#include <string>
#include <utility>

namespace host::gallery {

namespace {

constexpr int kSurveyZ = 100;

// A labelled quad that runs its action when tapped.
class PageButton : public ColorQuad, public eng::TargetedTouchDelegate {
public:
    static PageButton* create(const std::string& text, eng::Color3B colour, std::function<void()> action,
                              eng::Size size = {420, 96}) {
        auto* b = new PageButton;
        b->setContentSize(size);
        b->setAnchorPoint({0.5f, 0.5f});
        b->setColor(colour);
        b->setBottomColor({uint8_t(colour.r * 3 / 4), uint8_t(colour.g * 3 / 4), uint8_t(colour.b * 3 / 4)});
        b->m_action = std::move(action);
        b = eng::finishCreate(b, b->init());
        if (b)
            if (eng::Label* caption = eng::Label::create(text, "Arial", size.height * 0.42f)) {
                caption->setPosition(size.width / 2, size.height / 2);
                b->addChild(caption);
            }
        return b;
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
        const eng::Vec2 p = convertTouchToNodeSpace(touch);
        const eng::Size s = getContentSize();
        if (!isVisible() || p.x < 0 || p.y < 0 || p.x > s.width || p.y > s.height) return false;
        setScale(0.95f);
        return true;
    }
    void touchEnded(eng::Touch*) override {
        setScale(1);
        if (m_action) m_action();
    }
    void touchCancelled(eng::Touch*) override { setScale(1); }

private:
    std::function<void()> m_action;
};

class SurveyPage : public eng::Layer, public eng::AutomationProvider {
public:
    static SurveyPage* create(std::function<eng::Scene*()> back) {
        auto* p = new SurveyPage;
        p->m_back = std::move(back);
        return eng::finishCreate(p, p->init() && p->build());
    }

    bool build() {
        auto* sky = ColorQuad::create({36, 40, 96}, {768, 1024});
        sky->setBottomColor({150, 170, 225});
        sky->setPosition(384, 512);
        addChild(sky, -10);
        if (eng::Label* title = eng::Label::create("Player survey", "Arial", 64)) {
            title->setPosition(384, 930);
            addChild(title);
        }
        if (eng::Label* note = eng::Label::create("A grown-up answers behind the parents' gate.\n"
                                                  "The answers stay on this device.",
                                                  "Arial", 28)) {
            note->setPosition(384, 850);
            addChild(note);
        }
        add("surveyGender", "Girl or boy?", {230, 90, 150}, 690, [this] { ask(QZPlayerSurvey::kGender); });
        add("surveyAgePink", "How old? (pink)", {240, 120, 170}, 570,
            [this] { ask(QZPlayerSurvey::kAgePink); });
        add("surveyAgeGreen", "How old? (green)", {60, 150, 100}, 450,
            [this] { ask(QZPlayerSurvey::kAgeGreen); });
        add("surveyForget", "Ask again", {120, 120, 150}, 300, [this] {
            eng::Settings& s = eng::Settings::instance();
            s.removeKey(QZPlayerSurvey::GENDER_KEY);
            s.removeKey(QZPlayerSurvey::AGE_KEY);
            s.flush();
            refresh();
        });
        add("surveyBack", "Back", {90, 90, 110}, 180, [this] {
            if (m_back)
                if (eng::Scene* scene = m_back()) eng::Director::instance().replaceScene(scene);
        });
        m_status = eng::Label::create("", "Arial", 28);
        if (m_status) {
            m_status->setPosition(384, 80);
            addChild(m_status);
        }
        refresh();
        return true;
    }

    void onEnter() override {
        eng::Layer::onEnter();
        auto& a = eng::Automation::instance();
        a.addProvider(this);
        a.setStateVariable("survey_continued",
                           [this] { return eng::AutomationValue(static_cast<long long>(m_continued)); });
        a.setStateVariable("survey_gender", [] {
            return eng::AutomationValue(QZPlayerSurvey::isAnswered(QZPlayerSurvey::kGender));
        });
        a.setStateVariable("survey_age", [] {
            return eng::AutomationValue(QZPlayerSurvey::isAnswered(QZPlayerSurvey::kAgePink));
        });
        a.setStateVariable("survey_ageText", [] {
            return eng::AutomationValue(QZPlayerSurvey::s_open ? QZPlayerSurvey::s_open->getAgeText()
                                                               : std::string());
        });
    }
    void onExit() override {
        auto& a = eng::Automation::instance();
        a.removeProvider(this);
        for (const char* n : {"survey_continued", "survey_gender", "survey_age", "survey_ageText"})
            a.removeStateVariable(n);
        eng::Layer::onExit();
    }

    eng::Node* findNode(eng::Node* root, const std::string& name) override {
        auto it = m_names.find(name);
        if (it != m_names.end()) return it->second;
        return findInLayouts(root, name);
    }
    std::string nameOf(eng::Node* node) override {
        for (const auto& [name, n] : m_names)
            if (n == node) return name;
        for (eng::Node* p = node ? node->getParent() : nullptr; p; p = p->getParent())
            if (auto* layout = dynamic_cast<KXLayerJson*>(p))
                if (const char* key = layout->getSubKeyByNode(node)) return key;
        return {};
    }

private:
    void add(const std::string& name, const std::string& text, eng::Color3B colour, float y,
             std::function<void()> action) {
        PageButton* b = PageButton::create(text, colour, std::move(action));
        if (!b) return;
        b->setPosition(384, y);
        addChild(b, 1);
        m_names[name] = b;
    }
    void ask(int type) {
        QZPlayerSurvey::showDialog(type, this, kSurveyZ, [this] {
            ++m_continued;
            refresh();
        });
    }
    void refresh() {
        if (!m_status) return;
        auto yesNo = [](bool b) { return b ? "yes" : "no"; };
        m_status->setString(
            "went on " + std::to_string(m_continued) +
            " times\ngender answered: " + yesNo(QZPlayerSurvey::isAnswered(QZPlayerSurvey::kGender)) +
            "    age answered: " + yesNo(QZPlayerSurvey::isAnswered(QZPlayerSurvey::kAgePink)));
    }
    static eng::Node* findInLayouts(eng::Node* root, const std::string& name) {
        if (!root) return nullptr;
        if (auto* layout = dynamic_cast<KXLayerJson*>(root))
            if (eng::Node* n = layout->getSubNodeByKey(name.c_str()); n && KXUtils::isVisibleInParent(n))
                return n;
        for (eng::Node* child : root->getChildren())
            if (eng::Node* n = findInLayouts(child, name)) return n;
        return nullptr;
    }

    std::function<eng::Scene*()> m_back;
    std::map<std::string, eng::Node*> m_names; // children, owned by this layer
    eng::Label* m_status = nullptr;
    int m_continued = 0;
};

} // namespace

eng::Node* createSurveyPageButton(std::function<eng::Scene*()> back) {
    return PageButton::create("Survey", {230, 90, 150},
                              [back = std::move(back)] {
                                  if (eng::Scene* page = createSurveyPage(back))
                                      eng::Director::instance().replaceScene(page);
                              },
                              {200, 70});
}

eng::Scene* createSurveyPage(std::function<eng::Scene*()> back) {
    eng::Scene* scene = eng::Scene::create();
    SurveyPage* page = SurveyPage::create(std::move(back));
    if (!scene || !page) return nullptr;
    scene->addChild(page);
    return scene;
}

} // namespace host::gallery
