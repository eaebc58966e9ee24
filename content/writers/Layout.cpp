#include "content/writers/Layout.h"

#include "content/core/Registry.h"

#include <stdexcept>

namespace content::layout {

Widget::Widget(std::string classname, std::string name)
    : m_class(std::move(classname)), m_name(std::move(name)) {
    if (m_name.empty()) throw std::invalid_argument("every layout widget needs a name");
}

Widget Widget::panel(std::string name, double w, double h) {
    Widget wd("Panel", std::move(name));
    wd.m_w = w;
    wd.m_h = h;
    wd.m_ax = 0;
    wd.m_ay = 0;
    return wd;
}

Widget Widget::image(std::string name, const art::Pic& pic) {
    Widget wd("ImageView", std::move(name));
    wd.m_file = pic.path;
    wd.m_w = pic.w;
    wd.m_h = pic.h;
    return wd;
}

Widget Widget::button(std::string name, const art::Pic& normal, const art::Pic& pressed) {
    Widget wd("Button", std::move(name));
    wd.m_file = normal.path;
    wd.m_pressed = pressed.path;
    wd.m_w = normal.w;
    wd.m_h = normal.h;
    return wd;
}

Widget Widget::label(std::string name, std::string text, std::string font, double size) {
    Widget wd("Label", std::move(name));
    wd.m_text = std::move(text);
    wd.m_font = std::move(font);
    wd.m_fontSize = size;
    return wd;
}

Widget Widget::spine(std::string name, std::string jsonFile, std::string atlasFile, std::string skin,
                     std::string animation, bool loop) {
    Widget wd("QZSpineView", std::move(name));
    wd.m_spineJson = std::move(jsonFile);
    wd.m_spineAtlas = std::move(atlasFile);
    wd.m_skin = std::move(skin);
    wd.m_animation = std::move(animation);
    wd.m_loop = loop;
    return wd;
}

Widget& Widget::at(double x, double y) {
    m_x = x;
    m_y = y;
    return *this;
}
Widget& Widget::anchor(double ax, double ay) {
    m_ax = ax;
    m_ay = ay;
    return *this;
}
Widget& Widget::scale(double sx, double sy) {
    m_sx = sx;
    m_sy = sy;
    return *this;
}
Widget& Widget::z(int order) {
    m_z = order;
    return *this;
}
Widget& Widget::tag(int t) {
    m_tag = t;
    return *this;
}
Widget& Widget::hidden() {
    m_visible = false;
    return *this;
}
Widget& Widget::rotation(double degrees) {
    m_rotation = degrees;
    return *this;
}
Widget& Widget::flipX() {
    m_flipX = true;
    return *this;
}
Widget& Widget::opacity(int o) {
    m_opacity = o;
    return *this;
}
Widget& Widget::colour(int r, int g, int b) {
    m_r = r;
    m_g = g;
    m_b = b;
    return *this;
}
Widget& Widget::textColour(int r, int g, int b) {
    m_tr = r;
    m_tg = g;
    m_tb = b;
    return *this;
}
Widget& Widget::area(double w, double h) {
    m_areaW = w;
    m_areaH = h;
    return *this;
}
Widget& Widget::align(int h, int v) {
    m_hAlign = h;
    m_vAlign = v;
    return *this;
}
Widget& Widget::clip() {
    m_clip = true;
    return *this;
}

Widget& Widget::add(Widget child) {
    m_children.push_back(std::move(child));
    return m_children.back();
}

Widget* Widget::find(const std::string& name) {
    if (m_name == name) return this;
    for (Widget& c : m_children)
        if (Widget* f = c.find(name)) return f;
    return nullptr;
}

namespace {
Json fileRef(const std::string& path) {
    Json ref = Json::object();
    if (!path.empty()) ref.set("path", path);
    ref.set("plistFile", "");
    ref.set("resourceType", 0);
    return ref;
}
} // namespace

Json Widget::toJson(const Widget* parent) const {
    Json opt = Json::object();
    opt.set("classname", m_class);
    opt.set("name", m_name);
    // The document counts positions from the parent's anchor point, not its corner.
    double pax = parent ? parent->m_ax : 0, pay = parent ? parent->m_ay : 0;
    opt.set("x", parent ? m_x - parent->m_w * pax : m_x);
    opt.set("y", parent ? m_y - parent->m_h * pay : m_y);
    opt.set("width", m_w);
    opt.set("height", m_h);
    opt.set("anchorPointX", m_ax);
    opt.set("anchorPointY", m_ay);
    opt.set("scaleX", m_sx);
    opt.set("scaleY", m_sy);
    opt.set("rotation", m_rotation);
    opt.set("ZOrder", m_z);
    opt.set("tag", m_tag);
    opt.set("visible", m_visible);
    opt.set("ignoreSize", true);
    if (m_class == "ImageView" || m_class == "Button" || m_class == "Label") opt.set("flipX", m_flipX);
    if (m_class == "ImageView" || m_class == "Button" || m_class == "Label") {
        opt.set("colorR", m_r);
        opt.set("colorG", m_g);
        opt.set("colorB", m_b);
        opt.set("opacity", m_opacity);
    }
    if (m_class == "Panel") {
        opt.set("clipAble", m_clip);
        opt.set("backGroundColorType", 0);
    } else if (m_class == "ImageView") {
        opt.set("fileNameData", fileRef(m_file));
    } else if (m_class == "Button") {
        opt.set("normalData", fileRef(m_file));
        if (!m_pressed.empty()) opt.set("pressedData", fileRef(m_pressed));
        opt.set("textColorR", m_tr);
        opt.set("textColorG", m_tg);
        opt.set("textColorB", m_tb);
    } else if (m_class == "Label") {
        opt.set("text", m_text);
        opt.set("fontName", m_font);
        opt.set("fontSize", m_fontSize);
        opt.set("areaWidth", m_areaW);
        opt.set("areaHeight", m_areaH);
        opt.set("hAlignment", m_hAlign);
        opt.set("vAlignment", m_vAlign);
        opt.set("colorR", m_tr);
        opt.set("colorG", m_tg);
        opt.set("colorB", m_tb);
    } else if (m_class == "QZSpineView") {
        Json custom = Json::object();
        custom.set("JsonFile", m_spineJson);
        custom.set("AtlasFile", m_spineAtlas);
        if (!m_skin.empty()) custom.set("Skin", m_skin);
        if (!m_animation.empty()) custom.set("Animation", m_animation);
        custom.set("AniLoop", m_loop);
        opt.set("customProperty", custom.dump(-1));
    }
    Json w = Json::object();
    w.set("classname", m_class);
    w.set("name", m_name);
    w.set("options", std::move(opt));
    Json kids = Json::array();
    for (const Widget& c : m_children)
        kids.push(c.toJson(this));
    w.set("children", std::move(kids));
    return w;
}

Document::Document(Widget root) : m_root(std::move(root)) {
    if (m_root.classname() != "Panel") throw std::invalid_argument("a layout's root must be a Panel");
    m_root.anchor(0, 0).at(0, 0);
}

Animation& Document::animation(std::string name, bool loop, double unitTime) {
    m_animations.push_back({std::move(name), loop, unitTime, {}});
    return m_animations.back();
}

namespace {
const Widget* parentOf(const Widget& tree, const std::string& name) {
    for (const Widget& c : tree.children()) {
        if (c.name() == name) return &tree;
        if (const Widget* p = parentOf(c, name)) return p;
    }
    return nullptr;
}

void collect(const Widget& w, std::vector<std::string>& out) {
    for (const Widget& c : w.children()) {
        out.push_back(c.name());
        collect(c, out);
    }
}
} // namespace

Json Document::toJson() const {
    Json doc = Json::object();
    doc.set("classname", Json());
    doc.set("name", Json());
    doc.set("textures", Json::array());
    doc.set("texturesPng", Json::array());
    doc.set("designWidth", m_root.width());
    doc.set("designHeight", m_root.height());
    doc.set("widgetTree", m_root.toJson(nullptr));
    Json list = Json::array();
    for (const Animation& a : m_animations) {
        Json anim = Json::object();
        anim.set("name", a.name);
        anim.set("loop", a.loop);
        anim.set("unittime", a.unitTime);
        Json nodes = Json::array();
        for (const Animation::Track& t : a.tracks) {
            const Widget* parent = parentOf(m_root, t.node);
            if (!parent) throw std::invalid_argument("animation " + a.name + " names unknown node " + t.node);
            Json node = Json::object();
            node.set("name", t.node);
            node.set("ActionTag", t.actionTag);
            Json frames = Json::array();
            for (const KeyFrame& k : t.frames) {
                Json f = Json::object();
                f.set("frameid", k.frame);
                f.set("positionx", k.x - parent->width() * parent->anchorX());
                f.set("positiony", k.y - parent->height() * parent->anchorY());
                f.set("rotation", k.rotation);
                f.set("scalex", k.scaleX);
                f.set("scaley", k.scaleY);
                f.set("opacity", k.opacity);
                f.set("tweenType", k.tween);
                frames.push(std::move(f));
            }
            node.set("actionframelist", std::move(frames));
            nodes.push(std::move(node));
        }
        anim.set("actionnodelist", std::move(nodes));
        list.push(std::move(anim));
    }
    Json animation = Json::object();
    animation.set("actionlist", std::move(list));
    doc.set("animation", std::move(animation));
    return doc;
}

std::vector<std::string> Document::names() const {
    std::vector<std::string> out;
    collect(m_root, out);
    return out;
}

void write(Output& out, const std::string& path, const Document& doc) {
    out.write(path, doc.text(), "json");
}

} // namespace content::layout
