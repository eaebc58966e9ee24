#include "host/ColorQuad.h"
#include "host/gallery/GalleryPages.h"

#include "engine/automation/Automation.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"

#include <map>

namespace host::gallery {

namespace {

// One page button: a rounded-looking quad with its caption; taps go to the bar's callback.
class PageButton : public ColorQuad, public eng::TargetedTouchDelegate {
public:
    static PageButton* create(const std::string& caption, std::function<void()> onTap) {
        auto* b = new PageButton;
        b->m_onTap = std::move(onTap);
        b->setContentSize({176, 56});
        b->setAnchorPoint({0.5f, 0.5f});
        b->setColor({70, 110, 190});
        b->setBottomColor({40, 70, 140});
        if (!b->init()) return eng::finishCreate(b, false);
        if (auto* label = eng::Label::create(caption, "Arial", 26)) {
            label->setPosition(88, 28);
            b->addChild(label);
        }
        return eng::finishCreate(b, true);
    }
    void onEnter() override {
        // Before the pages' own handlers (the pond claims every touch on it).
        eng::Director::instance().touchDispatcher()->addTargetedDelegate(this, -10, true);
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
        return p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height;
    }
    void touchEnded(eng::Touch*) override {
        // The callback replaces the scene; keep this button alive until it returns.
        eng::RefPtr<eng::Node> keep(this);
        if (m_onTap) m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

class PageBar : public eng::Node, public eng::AutomationProvider {
public:
    static PageBar* create(const std::vector<std::string>& names, const std::function<void(int)>& open) {
        auto* bar = new PageBar;
        if (!bar->init()) return eng::finishCreate(bar, false);
        const float step = 768.0f / float(names.size() ? names.size() : 1);
        for (size_t i = 0; i < names.size(); ++i) {
            auto* b = PageButton::create(names[i], [open, i] { open(int(i)); });
            if (!b) continue;
            b->setPosition(step * (float(i) + 0.5f), 990);
            bar->addChild(b, 100);
            bar->m_names["page_" + names[i]] = b;
        }
        return eng::finishCreate(bar, true);
    }
    void onEnter() override {
        eng::Node::onEnter();
        eng::Automation::instance().addProvider(this);
    }
    void onExit() override {
        eng::Automation::instance().removeProvider(this);
        eng::Node::onExit();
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
    std::map<std::string, eng::Node*> m_names; // children, owned by the bar
};

} // namespace

eng::Node* createPageBar(const std::vector<std::string>& names, const std::function<void(int)>& open) {
    return PageBar::create(names, open);
}

} // namespace host::gallery
