#include "host/QuestionDialog.h"

#include "engine/automation/Automation.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"
#include "host/ColorQuad.h"

#include <climits>
#include <functional>

namespace host {

namespace {
// Asked before every handler of the game (the lowest priority the game uses is -200001).
constexpr int kPriority = INT_MIN / 2;
constexpr int kZ = INT_MAX / 2;
} // namespace

class DialogNode : public eng::Node, public eng::TargetedTouchDelegate, public eng::AutomationProvider {
public:
    static DialogNode* create(const std::string& title, const std::string& message, bool question,
                              std::function<void(bool)> done) {
        auto* d = new DialogNode;
        d->m_done = std::move(done);
        return eng::finishCreate(d, d->init() && d->build(title, message, question));
    }

    bool build(const std::string& title, const std::string& message, bool question) {
        auto& director = eng::Director::instance();
        eng::Vec2 o = director.getVisibleOrigin();
        eng::Size v = director.getVisibleSize();
        auto shade = ColorQuad::create({0, 0, 0}, v);
        shade->setOpacity(140);
        shade->setPosition(o.x + v.width / 2, o.y + v.height / 2);
        addChild(shade);

        float width = std::min(600.0f, v.width - 40);
        auto text = eng::Label::create(message, "Arial", 34, {width - 60, 0}, eng::TextHAlignment::Center);
        float textHeight = text ? text->getContentSize().height : 40;
        float height = textHeight + (title.empty() ? 0 : 60) + 170;
        eng::Vec2 centre{o.x + v.width / 2, o.y + v.height / 2};
        auto panel = ColorQuad::create({250, 252, 255}, {width, height});
        panel->setBottomColor({215, 228, 250});
        panel->setPosition(centre);
        addChild(panel);
        float top = centre.y + height / 2;
        if (!title.empty()) {
            if (auto t = eng::Label::create(title, "Arial", 40)) {
                t->setColor({30, 40, 90});
                t->setAnchorPoint({0.5f, 1});
                t->setPosition(centre.x, top - 20);
                addChild(t);
            }
            top -= 60;
        }
        if (text) {
            text->setColor({40, 40, 60});
            text->setAnchorPoint({0.5f, 1});
            text->setPosition(centre.x, top - 25);
            addChild(text);
        }
        float buttonY = centre.y - height / 2 + 60;
        if (question) {
            m_yes = button("Yes", {40, 160, 80}, {centre.x - 120, buttonY});
            m_no = button("No", {200, 60, 70}, {centre.x + 120, buttonY});
        } else {
            m_yes = button("OK", {60, 110, 200}, {centre.x, buttonY});
        }
        return true;
    }

    void onEnter() override {
        eng::Director::instance().touchDispatcher()->addTargetedDelegate(this, kPriority, true);
        eng::Automation::instance().addProvider(this);
        eng::Node::onEnter();
    }
    void onExit() override {
        eng::Director::instance().touchDispatcher()->removeDelegate(this);
        eng::Automation::instance().removeProvider(this);
        eng::Node::onExit();
    }

    // Scripts and tests reach the buttons as "dialogYes" and "dialogNo" ("dialogYes" is OK for messages).
    eng::Node* findNode(eng::Node*, const std::string& name) override {
        return name == "dialogYes" ? m_yes : name == "dialogNo" ? m_no : nullptr;
    }
    std::string nameOf(eng::Node* node) override {
        return node == this ? "dialog" : node == m_yes ? "dialogYes" : node == m_no && m_no ? "dialogNo" : "";
    }

    // Every touch is ours while the dialog is up.
    bool touchBegan(eng::Touch*) override { return true; }
    void touchEnded(eng::Touch* touch) override {
        if (hits(m_yes, touch))
            finish(true);
        else if (hits(m_no, touch))
            finish(false);
    }

    void finish(bool yes) {
        if (!m_done) return;
        auto done = std::move(m_done);
        m_done = nullptr;
        done(yes);
    }

private:
    ColorQuad* button(const char* caption, eng::Color3B colour, eng::Vec2 at) {
        auto b = ColorQuad::create(colour, {200, 80});
        b->setPosition(at);
        addChild(b);
        if (auto l = eng::Label::create(caption, "Arial", 36)) {
            l->setPosition(100, 40);
            b->addChild(l);
        }
        return b;
    }
    static bool hits(eng::Node* node, eng::Touch* touch) {
        if (!node) return false;
        eng::Vec2 p = node->convertTouchToNodeSpace(touch);
        return p.x >= 0 && p.y >= 0 && p.x <= node->getContentSize().width &&
               p.y <= node->getContentSize().height;
    }

    ColorQuad* m_yes = nullptr;
    ColorQuad* m_no = nullptr;
    std::function<void(bool)> m_done;
};

QuestionDialog::QuestionDialog(HostBridge& bridge) : m_bridge(bridge) {}

QuestionDialog::~QuestionDialog() {
    if (m_node) m_node->removeFromParent();
    m_node.reset();
    m_closed.reset();
}

void QuestionDialog::ask(const Question& q) {
    open(q.title, q.message, true);
}

void QuestionDialog::showMessage(const std::string& title, const std::string& message) {
    open(title, message, false);
}

void QuestionDialog::open(const std::string& title, const std::string& message, bool question) {
    if (m_node) m_node->removeFromParent();
    m_question = question;
    m_node.reset(DialogNode::create(title, message, question, [this](bool yes) { answer(yes); }));
    update();
}

void QuestionDialog::update() {
    m_closed.reset();
    if (!m_node) return;
    eng::Scene* scene = eng::Director::instance().getRunningScene();
    if (!scene || m_node->getParent() == scene) return;
    // The game switched scenes: the question is still open, so it moves along.
    m_node->removeFromParentAndCleanup(false);
    scene->addChild(m_node.get(), kZ);
}

bool QuestionDialog::key(bool yes) {
    if (!m_node) return false;
    answer(yes);
    return true;
}

void QuestionDialog::answer(bool yes) {
    if (!m_node) return;
    m_closed = std::move(m_node);
    m_closed->removeFromParent();
    if (m_question) m_bridge.answerQuestion(yes);
}

} // namespace host
