#include "app/ShellLayout.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/text/Label.h"
#include "kx/utils/Json.h"

#include <cstring>
#include <memory>

namespace {

struct Options {
    const qz::Json* o;
    float f(const char* name, float fallback) const { return qz::Json_getFloat(o, name, fallback); }
    int i(const char* name, int fallback) const { return qz::Json_getInt(o, name, fallback); }
    const char* s(const char* name) const { return qz::Json_getString(o, name, ""); }
    bool b(const char* name, bool fallback) const {
        const qz::Json* item = qz::Json_getItem(o, name);
        if (!item) return fallback;
        return item->type == qz::Json_True || (item->type == qz::Json_Number && item->valueInt != 0);
    }
    std::string picture(const char* member) const {
        const qz::Json* data = qz::Json_getItem(o, member);
        return data ? qz::Json_getString(data, "path", "") : "";
    }
};

void applyCommon(eng::Node* node, const Options& op) {
    node->setZOrder(op.i("ZOrder", 0));
    node->setPosition(op.f("x", 0), op.f("y", 0));
    node->setScaleX(op.f("scaleX", 1));
    node->setScaleY(op.f("scaleY", 1));
    node->setAnchorPoint({op.f("anchorPointX", 0.5f), op.f("anchorPointY", 0.5f)});
    node->setRotation(op.f("rotation", 0));
    node->setTag(op.i("tag", 0));
    node->setVisible(op.b("visible", true));
}

void applyTint(eng::Sprite* sprite, const Options& op) {
    sprite->setColor(eng::Color3B{static_cast<uint8_t>(op.i("colorR", 255)),
                                  static_cast<uint8_t>(op.i("colorG", 255)),
                                  static_cast<uint8_t>(op.i("colorB", 255))});
    sprite->setOpacity(static_cast<uint8_t>(op.i("opacity", 255)));
}

} // namespace

ShellLayout* ShellLayout::create(const char* file) {
    auto* layout = new ShellLayout;
    if (!layout->KXLayer::init()) {
        layout->release();
        return nullptr;
    }
    layout->load(file ? file : "");
    return eng::finishCreate(layout, true);
}

void ShellLayout::honourAnchor(const eng::Vec2& anchor) {
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(anchor);
}

bool ShellLayout::load(const char* file) {
    m_file = file;
    auto text = eng::FileUtils::instance().getString(file);
    if (!text) {
        ENG_LOG_DEBUG("KXUtils", "%s: %s %s", "ShellLayout", "cannot read", file);
        return false;
    }
    std::unique_ptr<qz::Json, void (*)(qz::Json*)> doc(qz::Json_create(text->c_str(), text->size()),
                                                       &qz::Json_dispose);
    const qz::Json* tree = doc ? qz::Json_getItem(doc.get(), "widgetTree") : nullptr;
    if (!tree) {
        ENG_LOG_DEBUG("KXUtils", "%s: %s %s", "ShellLayout", "not a layout document:", file);
        return false;
    }
    // The root panel is the layer itself: its size, nothing else.
    if (const qz::Json* o = qz::Json_getItem(tree, "options")) {
        Options op{o};
        setContentSize({op.f("width", 0), op.f("height", 0)});
    }
    // Children in the document's order; each one is placed relative to its parent's anchor point.
    struct Walker {
        ShellLayout* self;
        void children(const qz::Json* widget, eng::Node* parent) {
            const qz::Json* list = qz::Json_getItem(widget, "children");
            for (int i = 0; list && i < list->size; ++i) {
                const qz::Json* child = qz::Json_getItemAt(list, i);
                eng::Node* node = build(child);
                if (!node) continue;
                eng::Size ps = parent->getContentSize();
                eng::Vec2 pa = parent == self ? eng::Vec2{0, 0} : parent->getAnchorPoint();
                eng::Vec2 p = node->getPosition();
                node->setPosition(p.x + ps.width * pa.x, p.y + ps.height * pa.y);
                if (KXBase* base = KXBase::convertToKXBase(node)) {
                    base->saveCurrentPosition();
                    base->saveCurrentScale();
                    base->saveCurrentRotate();
                    base->saveCurrentZOrder();
                }
                parent->addChild(node, node->getZOrder(), node->getTag());
                children(child, node);
            }
        }
        eng::Node* build(const qz::Json* widget) {
            const qz::Json* o = qz::Json_getItem(widget, "options");
            if (!o) return nullptr;
            Options op{o};
            const std::string cls = qz::Json_getString(widget, "classname", "");
            eng::Node* node = nullptr;
            if (cls == "Panel") {
                KXLayer* layer = KXLayer::create();
                if (!layer) return nullptr;
                layer->setContentSize({op.f("width", 0), op.f("height", 0)});
                layer->noClickMoveEffect();
                layer->setSwallowsTouches(true);
                node = layer;
            } else if (cls == "ImageView" || cls == "Button") {
                std::string file = op.picture(cls == "Button" ? "normalData" : "fileNameData");
                KXSprite* sprite = KXSprite::create(file);
                if (!sprite) return nullptr;
                if (cls == "Button") sprite->setNormalFileName(file);
                applyTint(sprite, op);
                node = sprite;
            } else if (cls == "Label") {
                eng::Label* label = eng::Label::create(
                    op.s("text"), *op.s("fontName") ? op.s("fontName") : "Arial", op.f("fontSize", 20));
                if (!label) return nullptr;
                label->setColor(eng::Color3B{static_cast<uint8_t>(op.i("colorR", 255)),
                                             static_cast<uint8_t>(op.i("colorG", 255)),
                                             static_cast<uint8_t>(op.i("colorB", 255))});
                node = label;
            } else {
                ENG_LOG_DEBUG("KXUtils", "%s: %s %s", "ShellLayout", "skipping a widget of class",
                              cls.c_str());
                return nullptr;
            }
            applyCommon(node, op);
            self->m_registry.emplace_back(op.s("name"), node);
            return node;
        }
    };
    Walker{this}.children(tree, this);
    m_loaded = true;
    return true;
}

eng::Node* ShellLayout::getSubNodeByKey(const char* name) const {
    if (!name) return nullptr;
    for (const auto& [key, node] : m_registry)
        if (key == name) return node;
    return nullptr;
}

KXSprite* ShellLayout::getSubSpriteByKey(const char* name) const {
    return dynamic_cast<KXSprite*>(getSubNodeByKey(name));
}

KXLayer* ShellLayout::getSubLayerByKey(const char* name) const {
    return dynamic_cast<KXLayer*>(getSubNodeByKey(name));
}

eng::Label* ShellLayout::getSubLabelByKey(const char* name) const {
    return dynamic_cast<eng::Label*>(getSubNodeByKey(name));
}

const char* ShellLayout::getSubKeyByNode(const eng::Node* node) const {
    for (const auto& [key, n] : m_registry)
        if (n == node) return key.c_str();
    return nullptr;
}

void ShellLayout::applyClickOptions(KXBase* base, int clickEffect, int touchPriority, bool swallowTouches) {
    if (clickEffect == 0)
        base->noClickMoveEffect();
    else if (clickEffect == 1)
        base->defaultClickMoveEffect();
    base->setTouchPriority(touchPriority);
    base->setSwallowsTouches(swallowTouches);
}
