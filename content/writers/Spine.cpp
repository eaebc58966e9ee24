#include "content/writers/Spine.h"

#include "content/core/Registry.h"

namespace content::spine {

Json& Animation::boneTimeline(const std::string& bone, const std::string& kind) {
    if (!m_json.find("bones")) m_json.set("bones", Json::object());
    Json& bones = *m_json.find("bones");
    if (!bones.find(bone)) bones.set(bone, Json::object());
    Json& b = *bones.find(bone);
    if (!b.find(kind)) b.set(kind, Json::array());
    return *b.find(kind);
}

Animation& Animation::rotate(const std::string& bone, std::vector<std::pair<double, double>> keys) {
    Json& tl = boneTimeline(bone, "rotate");
    for (auto& [t, a] : keys) {
        Json k = Json::object();
        k.set("time", t);
        k.set("angle", a);
        tl.push(std::move(k));
    }
    return *this;
}

Animation& Animation::translate(const std::string& bone,
                                std::vector<std::pair<double, std::pair<double, double>>> keys) {
    Json& tl = boneTimeline(bone, "translate");
    for (auto& [t, v] : keys) {
        Json k = Json::object();
        k.set("time", t);
        k.set("x", v.first);
        k.set("y", v.second);
        tl.push(std::move(k));
    }
    return *this;
}

Animation& Animation::scale(const std::string& bone,
                            std::vector<std::pair<double, std::pair<double, double>>> keys) {
    Json& tl = boneTimeline(bone, "scale");
    for (auto& [t, v] : keys) {
        Json k = Json::object();
        k.set("time", t);
        k.set("x", v.first);
        k.set("y", v.second);
        tl.push(std::move(k));
    }
    return *this;
}

Animation& Animation::attachment(const std::string& slot, std::vector<std::pair<double, std::string>> keys) {
    if (!m_json.find("slots")) m_json.set("slots", Json::object());
    Json& slots = *m_json.find("slots");
    if (!slots.find(slot)) slots.set(slot, Json::object());
    Json& s = *slots.find(slot);
    if (!s.find("attachment")) s.set("attachment", Json::array());
    Json& tl = *s.find("attachment");
    for (auto& [t, name] : keys) {
        Json k = Json::object();
        k.set("time", t);
        k.set("name", name.empty() ? Json() : Json(name));
        tl.push(std::move(k));
    }
    return *this;
}

bool Animation::hasSlotColour(const std::string& slot) const {
    const Json* slots = m_json.find("slots");
    if (!slots) return false;
    const Json* s = slots->find(slot);
    return s && s->find("color");
}

void Skeleton::addRegion(const std::string& skin, Region r) {
    for (auto& [name, regions] : m_skins)
        if (name == skin) {
            regions.push_back(std::move(r));
            return;
        }
    m_skins.emplace_back(skin, std::vector<Region>{std::move(r)});
}

Animation& Skeleton::animation(const std::string& name) {
    for (auto& [n, a] : m_animations)
        if (n == name) return a;
    m_animations.emplace_back(name, Animation());
    return m_animations.back().second;
}

Json Skeleton::toJson() const {
    Json doc = Json::object();
    Json info = Json::object();
    info.set("hash", m_hash);
    info.set("spine", "2.1.27");
    info.set("width", m_width);
    info.set("height", m_height);
    info.set("images", "");
    doc.set("skeleton", std::move(info));

    Json bones = Json::array();
    for (const Bone& b : m_bones) {
        Json j = Json::object();
        j.set("name", b.name);
        if (!b.parent.empty()) j.set("parent", b.parent);
        if (b.length != 0) j.set("length", b.length);
        if (b.x != 0) j.set("x", b.x);
        if (b.y != 0) j.set("y", b.y);
        if (b.rotation != 0) j.set("rotation", b.rotation);
        bones.push(std::move(j));
    }
    doc.set("bones", std::move(bones));

    Json slots = Json::array();
    for (const Slot& s : m_slots) {
        Json j = Json::object();
        j.set("name", s.name);
        j.set("bone", s.bone);
        if (!s.attachment.empty()) j.set("attachment", s.attachment);
        slots.push(std::move(j));
    }
    doc.set("slots", std::move(slots));

    Json skins = Json::object();
    for (const auto& [skinName, regions] : m_skins) {
        Json skin = Json::object();
        for (const Region& r : regions) {
            if (!skin.find(r.slot)) skin.set(r.slot, Json::object());
            Json a = Json::object();
            if (!r.path.empty() && r.path != r.name) a.set("path", r.path);
            a.set("x", r.x);
            a.set("y", r.y);
            if (r.rotation != 0) a.set("rotation", r.rotation);
            a.set("width", r.width);
            a.set("height", r.height);
            skin.find(r.slot)->set(r.name, std::move(a));
        }
        skins.set(skinName, std::move(skin));
    }
    doc.set("skins", std::move(skins));

    Json anims = Json::object();
    for (const auto& [name, a] : m_animations)
        anims.set(name, a.toJson());
    doc.set("animations", std::move(anims));
    return doc;
}

void write(Output& out, const std::string& path, const Skeleton& s) {
    out.write(path, s.toJson().dump(), "json");
}

} // namespace content::spine
