#include "host/SceneInspector.h"

#include "engine/automation/Automation.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/RGBAProtocol.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/Sprite.h"
#include "engine/text/Label.h"
#include "engine/text/LabelBMFont.h"
#include "spine/SkeletonNode.h"

#include <algorithm>
#include <cxxabi.h>
#include <functional>
#include <memory>
#include <typeinfo>

namespace host {

namespace {

Json toJson(const eng::AutomationValue& v) {
    struct Visit {
        Json operator()(std::monostate) const { return Json(); }
        Json operator()(bool b) const { return Json(b); }
        Json operator()(long long i) const { return Json(i); }
        Json operator()(double d) const { return Json(d); }
        Json operator()(const std::string& s) const { return Json(s); }
        Json operator()(const eng::RawJson& r) const {
            auto parsed = Json::parse(r.text);
            return parsed ? *parsed : Json(r.text);
        }
    };
    return std::visit(Visit{}, v);
}

std::vector<std::pair<std::string, eng::AutomationValue>> describe(eng::Node* node) {
    std::vector<std::pair<std::string, eng::AutomationValue>> fields;
    for (auto* p : eng::Automation::instance().providers())
        p->describe(node, fields);
    return fields;
}

std::string registryName(eng::Node* node) {
    for (auto* p : eng::Automation::instance().providers()) {
        std::string n = p->nameOf(node);
        if (!n.empty()) return n;
    }
    return {};
}

// Rounded to 1/1000 point, so float noise cannot make equal runs print differently.
double round3(double v) {
    return std::round(v * 1000.0) / 1000.0;
}

Json point(eng::Vec2 p) {
    return Json(Json::Array{round3(p.x), round3(p.y)});
}

NodeHit hitFor(eng::Node* node, const std::string& what) {
    NodeHit hit;
    if (!node) {
        hit.error = what + " not found in the running scene";
        return hit;
    }
    if (!SceneInspector::isShown(node)) {
        hit.error = what + " is not visible";
        return hit;
    }
    auto& d = eng::Director::instance();
    eng::Rect box = SceneInspector::worldBox(node);
    eng::Vec2 o = d.getVisibleOrigin();
    eng::Size v = d.getVisibleSize();
    float x0 = std::max(box.getMinX(), o.x), x1 = std::min(box.getMaxX(), o.x + v.width);
    float y0 = std::max(box.getMinY(), o.y), y1 = std::min(box.getMaxY(), o.y + v.height);
    if (x0 > x1 || y0 > y1) {
        hit.error = what + " is outside the visible area";
        return hit;
    }
    hit.node = node;
    hit.point = {(x0 + x1) / 2, (y0 + y1) / 2};
    return hit;
}

// Depth first in drawing order; stops when `found` says so.
eng::Node* search(eng::Node* node, const std::function<bool(eng::Node*)>& found) {
    if (!node) return nullptr;
    if (found(node)) return node;
    for (eng::Node* child : node->getChildren())
        if (eng::Node* n = search(child, found)) return n;
    return nullptr;
}

} // namespace

std::string SceneInspector::className(const eng::Node* node) {
    const char* mangled = typeid(*node).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    auto colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

bool SceneInspector::isShown(const eng::Node* node) {
    eng::Node* scene = eng::Director::instance().getRunningScene();
    for (const eng::Node* n = node; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
        if (n == scene) return true;
    }
    return false;
}

eng::Rect SceneInspector::worldBox(const eng::Node* node) {
    eng::Size s = node->getContentSize();
    return node->nodeToWorldTransform().apply(eng::Rect{0, 0, s.width, s.height});
}

// A sprite's picture as the content path it was loaded by: its texture's cache key (a full path) with
// the search folder taken off.
static std::string spritePicture(eng::Node* node) {
    auto* sprite = dynamic_cast<eng::Sprite*>(node);
    if (!sprite || !sprite->getTexture()) return {};
    std::string key = eng::TextureCache::instance().keyForTexture(sprite->getTexture());
    for (const std::string& folder : eng::FileUtils::instance().searchPaths())
        if (key.size() > folder.size() && key.compare(0, folder.size(), folder) == 0)
            return key.substr(folder.size());
    return key;
}

std::string SceneInspector::pictureOf(eng::Node* node) {
    for (const auto& [key, value] : describe(node))
        if ((key == "picture" || key == "frame") && std::holds_alternative<std::string>(value))
            return std::get<std::string>(value);
    return spritePicture(node);
}

Json SceneInspector::dumpNode(eng::Node* node) {
    Json j = Json::object();
    j.set("class", className(node));
    std::string name = registryName(node);
    if (!name.empty()) j.set("name", name);
    j.set("tag", node->getTag());
    j.set("z", node->getZOrder());
    j.set("position", point(node->getPosition()));
    eng::Rect box = worldBox(node);
    j.set("box", Json(Json::Array{round3(box.getMinX()), round3(box.getMinY()), round3(box.size.width),
                                  round3(box.size.height)}));
    if (node->getRotation() != 0) j.set("rotation", round3(node->getRotation()));
    if (node->getScaleX() != 1 || node->getScaleY() != 1)
        j.set("scale", Json(Json::Array{round3(node->getScaleX()), round3(node->getScaleY())}));
    j.set("visible", node->isVisible());
    if (auto* rgba = dynamic_cast<eng::RGBAProtocol*>(node)) {
        j.set("opacity", int(rgba->getOpacity()));
        const eng::Color3B& c = rgba->getColor();
        j.set("color", Json(Json::Array{int(c.r), int(c.g), int(c.b)}));
    }
    if (auto* layer = dynamic_cast<eng::Layer*>(node); layer && layer->isTouchEnabled()) {
        Json touch = Json::object();
        touch.set("priority", layer->getTouchPriority());
        touch.set("mode", layer->getTouchMode() == eng::Layer::TouchMode::OneByOne ? "targeted" : "standard");
        touch.set("swallows", layer->isSwallowsTouches());
        j.set("touch", touch);
    }
    if (auto* layer = dynamic_cast<eng::Layer*>(node); layer && layer->isKeypadEnabled())
        j.set("keypad", true);
    if (std::string picture = spritePicture(node); !picture.empty()) j.set("picture", picture);
    if (auto* label = dynamic_cast<eng::Label*>(node))
        j.set("text", label->getString()).set("font", label->getFontName());
    if (auto* label = dynamic_cast<eng::LabelBMFont*>(node))
        j.set("text", label->getString()).set("font", label->getFntFile());
    if (auto* skeleton = dynamic_cast<spine::SkeletonNode*>(node)) {
        // The game uses a handful of tracks; the node has no track count, so look at the first few.
        Json tracks = Json::array();
        for (int t = 0; t < 8; ++t) {
            const spine::TrackEntry* e = skeleton->getCurrent(t);
            if (!e || !e->animation) continue;
            tracks.push(Json::object()
                            .set("track", t)
                            .set("animation", e->animation->name())
                            .set("loop", e->loop)
                            .set("time", round3(e->time)));
        }
        j.set("animations", tracks);
    }
    // The game's providers know more (layout names of pictures, skeleton tracks) and have the last word.
    for (const auto& [key, value] : describe(node))
        j.set(key, toJson(value));
    j.set("actions", int(node->numberOfRunningActions()));
    if (!node->getChildren().empty()) {
        Json children = Json::array();
        for (eng::Node* child : node->getChildren())
            children.push(dumpNode(child));
        j.set("children", children);
    }
    return j;
}

Json SceneInspector::dumpTouchDelegates() {
    Json list = Json::array();
    auto infos = eng::Director::instance().touchDispatcher()->delegates();
    // The dispatcher's counter runs for the whole process; a rank among the live delegates (1 = the
    // oldest) keeps dumps of equal runs equal.
    std::vector<uint64_t> order;
    for (const auto& info : infos)
        order.push_back(info.registration);
    std::sort(order.begin(), order.end());
    for (const auto& info : infos) {
        Json j = Json::object();
        j.set("kind", info.targeted ? "targeted" : "standard");
        j.set("priority", info.priority);
        j.set("swallows", info.swallows);
        auto rank = std::lower_bound(order.begin(), order.end(), info.registration) - order.begin();
        j.set("registration", static_cast<long long>(rank + 1));
        // Cross casts: a delegate that is also a node says which one it is.
        eng::Node* node =
            info.targeted ? dynamic_cast<eng::Node*>(info.targeted) : dynamic_cast<eng::Node*>(info.standard);
        if (node) {
            j.set("class", className(node));
            std::string name = registryName(node);
            if (!name.empty()) j.set("name", name);
            j.set("tag", node->getTag());
            j.set("shown", isShown(node));
        }
        list.push(j);
    }
    return list;
}

Json SceneInspector::dumpScene() {
    eng::Node* scene = eng::Director::instance().getRunningScene();
    return scene ? dumpNode(scene) : Json();
}

NodeHit SceneInspector::findByName(const std::string& name) {
    eng::Node* scene = eng::Director::instance().getRunningScene();
    eng::Node* found = nullptr;
    if (scene)
        for (auto* p : eng::Automation::instance().providers())
            if ((found = p->findNode(scene, name))) break;
    return hitFor(found, "node \"" + name + "\"");
}

NodeHit SceneInspector::findByTag(int tag) {
    eng::Node* found = search(eng::Director::instance().getRunningScene(),
                              [&](eng::Node* n) { return n->getTag() == tag && isShown(n); });
    return hitFor(found, "a visible node with tag " + std::to_string(tag));
}

NodeHit SceneInspector::findByPicture(const std::string& picture) {
    eng::Node* found = search(eng::Director::instance().getRunningScene(),
                              [&](eng::Node* n) { return isShown(n) && pictureOf(n) == picture; });
    return hitFor(found, "a visible node showing \"" + picture + "\"");
}

NodeHit SceneInspector::findListItem(const std::string& list, int index) {
    eng::Node* scene = eng::Director::instance().getRunningScene();
    std::string what = "item " + std::to_string(index) + " of list \"" + list + "\"";
    if (!scene) return hitFor(nullptr, what);
    for (auto* p : eng::Automation::instance().providers()) {
        int size = p->listSize(scene, list);
        if (size < 0) continue;
        if (index < 1 || index > size) {
            NodeHit hit;
            hit.error = what + ": the list has " + std::to_string(size) + " items";
            return hit;
        }
        return hitFor(p->showListItem(scene, list, index - 1), what);
    }
    NodeHit hit;
    hit.error = "no list \"" + list + "\" is registered in the running scene";
    return hit;
}

} // namespace host
