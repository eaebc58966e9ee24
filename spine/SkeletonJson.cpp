// Sections: [attachment loader] [reader: helpers, bones, slots, skins, events, animations] [entry points]
#include "spine/SkeletonJson.h"

#include "engine/base/Log.h"
#include "spine/FileData.h"
#include "spine/Json.h"

#include <algorithm>
#include <cmath>

namespace spine {

namespace {
constexpr const char* LOG_TAG = "spine";
}

// [attachment loader]

std::shared_ptr<RegionAttachment>
AtlasAttachmentLoader::newRegionAttachment(const Skin&, const std::string& name, const std::string& path) {
    const AtlasRegion* region = m_atlas ? m_atlas->findRegion(path) : nullptr;
    if (!region) return nullptr;
    auto attachment = std::make_shared<RegionAttachment>(name, path);
    attachment->setRegion(m_atlas, *region);
    return attachment;
}

// [reader]

namespace {

bool parseColor(const JsonValue* v, eng::Color4F& out) {
    if (!v || !v->isString()) return false;
    const std::string& s = v->string();
    if (s.size() != 8 && s.size() != 6) return false;
    float c[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < s.size() / 2; ++i) {
        int value = 0;
        for (int k = 0; k < 2; ++k) {
            char ch = s[i * 2 + k];
            int digit = ch >= '0' && ch <= '9'   ? ch - '0'
                        : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                        : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                                 : -1;
            if (digit < 0) return false;
            value = value * 16 + digit;
        }
        c[i] = value / 255.0f;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

BlendMode parseBlend(const std::string& s) {
    if (s == "additive") return BlendMode::Additive;
    if (s == "multiply") return BlendMode::Multiply;
    if (s == "screen") return BlendMode::Screen;
    return BlendMode::Normal;
}

// One key read from a timeline array, before it is sorted and turned into key frames.
struct RawKey {
    float time;
    std::array<float, 4> values;
    const JsonValue* json;
};

class Reader {
public:
    Reader(const std::string& name, AttachmentLoader& loader, float scale)
        : m_name(name), m_loader(loader), m_scale(scale) {}

    std::shared_ptr<SkeletonData> read(const JsonValue& root, std::string& error) {
        if (!root.isObject()) return fail(error, "the document is not an object");
        auto data = std::make_shared<SkeletonData>();
        data->name = m_name;
        if (const JsonValue* header = root.get("skeleton")) {
            data->version = header->getString("spine", "");
            data->width = header->getFloat("width", 0);
            data->height = header->getFloat("height", 0);
        }
        m_newCurves = !data->version.empty() && data->version[0] >= '4' && data->version[0] <= '9';
        m_data = data.get();
        if (!readBones(root.get("bones"), error)) return nullptr;
        readSlots(root.get("slots"));
        for (const char* constraint : {"ik", "transform", "path"})
            if (const JsonValue* c = root.get(constraint); c && c->size() > 0)
                skipped(std::string(constraint) + " constraints");
        readSkins(root.get("skins"));
        readEvents(root.get("events"));
        if (const JsonValue* animations = root.get("animations"); animations && animations->isObject()) {
            for (std::size_t i = 0; i < animations->keys().size(); ++i)
                readAnimation(animations->keys()[i], animations->items()[i]);
        }
        return data;
    }

private:
    std::shared_ptr<SkeletonData> fail(std::string& error, const std::string& why) {
        error = why;
        eng::warnContent(LOG_TAG, m_name, why);
        return nullptr;
    }
    void note(const std::string& what) {
        ENG_LOG_DEBUG(LOG_TAG, "skeleton %s: %s", m_name.c_str(), what.c_str());
    }
    void skipped(const std::string& what) { note(what + " not supported, skipped"); }

    bool readBones(const JsonValue* bones, std::string& error) {
        if (!bones || !bones->isArray()) return true; // a skeleton without bones draws nothing but loads
        for (const JsonValue& b : bones->items()) {
            BoneData bone;
            bone.name = b.getString("name", "");
            if (bone.name.empty()) return fail(error, "a bone has no name"), false;
            if (m_data->findBone(bone.name)) {
                note("duplicate bone " + bone.name + " skipped");
                continue;
            }
            if (const JsonValue* parent = b.get("parent"); parent && parent->isString()) {
                bone.parent = m_data->findBoneIndex(parent->string());
                if (bone.parent < 0)
                    return fail(error, "bone " + bone.name + ": parent " + parent->string() + " not found"),
                           false;
            }
            bone.index = static_cast<int>(m_data->bones.size());
            bone.length = b.getFloat("length", 0) * m_scale;
            bone.x = b.getFloat("x", 0) * m_scale;
            bone.y = b.getFloat("y", 0) * m_scale;
            bone.rotation = b.getFloat("rotation", 0);
            bone.scaleX = b.getFloat("scaleX", 1);
            bone.scaleY = b.getFloat("scaleY", 1);
            bone.shearX = b.getFloat("shearX", 0);
            bone.shearY = b.getFloat("shearY", 0);
            bone.inheritRotation = b.getBool("inheritRotation", true);
            bone.inheritScale = b.getBool("inheritScale", true);
            // "transform" in 3.5 to 4.1 files, "inherit" in newer ones.
            const std::string transform = b.getString("transform", b.getString("inherit", "normal"));
            if (transform == "onlyTranslation")
                bone.inheritRotation = bone.inheritScale = false;
            else if (transform == "noRotationOrReflection")
                bone.inheritRotation = false;
            else if (transform == "noScale" || transform == "noScaleOrReflection")
                bone.inheritScale = false;
            m_data->bones.push_back(std::move(bone));
        }
        return true;
    }

    void readSlots(const JsonValue* slots) {
        if (!slots || !slots->isArray()) return;
        for (const JsonValue& s : slots->items()) {
            SlotData slot;
            slot.name = s.getString("name", "");
            const std::string boneName = s.getString("bone", "");
            slot.bone = m_data->findBoneIndex(boneName);
            if (slot.name.empty() || slot.bone < 0) {
                note("slot " + slot.name + ": unknown bone \"" + boneName + "\", slot skipped");
                continue;
            }
            if (m_data->findSlot(slot.name)) {
                note("duplicate slot " + slot.name + " skipped");
                continue;
            }
            slot.index = static_cast<int>(m_data->slots.size());
            parseColor(s.get("color"), slot.color);
            if (const JsonValue* a = s.get("attachment"); a && a->isString())
                slot.attachmentName = a->string();
            slot.blendMode =
                parseBlend(s.getString("blend", s.getBool("additive", false) ? "additive" : "normal"));
            m_data->slots.push_back(std::move(slot));
        }
    }

    void readSkins(const JsonValue* skins) {
        if (!skins) return;
        if (skins->isObject()) {
            for (std::size_t i = 0; i < skins->keys().size(); ++i)
                readSkin(skins->keys()[i], &skins->items()[i]);
        } else if (skins->isArray()) {
            for (const JsonValue& s : skins->items()) {
                const std::string name = s.getString("name", "");
                if (name.empty()) {
                    note("a skin without a name skipped");
                    continue;
                }
                readSkin(name, s.get("attachments"));
                if (const JsonValue* extra = s.get("bones"); extra && extra->size() > 0)
                    skipped("skin " + name + " bones");
            }
        }
    }

    void readSkin(const std::string& name, const JsonValue* slots) {
        if (m_data->findSkin(name)) {
            note("duplicate skin " + name + " skipped");
            return;
        }
        auto skin = std::make_unique<Skin>(name);
        if (slots && slots->isObject()) {
            for (std::size_t i = 0; i < slots->keys().size(); ++i) {
                const std::string& slotName = slots->keys()[i];
                int slotIndex = m_data->findSlotIndex(slotName);
                if (slotIndex < 0) {
                    note("skin " + name + ": unknown slot " + slotName + " skipped");
                    continue;
                }
                const JsonValue& attachments = slots->items()[i];
                for (std::size_t k = 0; k < attachments.keys().size(); ++k)
                    readAttachment(*skin, slotIndex, attachments.keys()[k], attachments.items()[k]);
            }
        }
        if (name == "default") m_data->defaultSkin = skin.get();
        m_data->skins.push_back(std::move(skin));
    }

    void readAttachment(Skin& skin, int slotIndex, const std::string& name, const JsonValue& a) {
        if (!a.isObject()) return;
        const std::string type = a.getString("type", "region");
        if (type != "region") {
            skipped("attachment " + name + " of type " + type);
            return;
        }
        const std::string path = a.getString("path", a.getString("name", name));
        auto region = m_loader.newRegionAttachment(skin, name, path);
        if (!region) {
            note("attachment " + name + ": region " + path + " not found, skipped");
            return;
        }
        region->x = a.getFloat("x", 0) * m_scale;
        region->y = a.getFloat("y", 0) * m_scale;
        region->scaleX = a.getFloat("scaleX", 1);
        region->scaleY = a.getFloat("scaleY", 1);
        region->rotation = a.getFloat("rotation", 0);
        region->width = a.getFloat("width", 32) * m_scale;
        region->height = a.getFloat("height", 32) * m_scale;
        parseColor(a.get("color"), region->color);
        region->updateOffset();
        skin.setAttachment(slotIndex, name, std::move(region));
    }

    void readEvents(const JsonValue* events) {
        if (!events || !events->isObject()) return;
        for (std::size_t i = 0; i < events->keys().size(); ++i) {
            const JsonValue& e = events->items()[i];
            EventData data;
            data.name = events->keys()[i];
            data.intValue = e.getInt("int", 0);
            data.floatValue = e.getFloat("float", 0);
            data.stringValue = e.getString("string", "");
            m_data->events.push_back(std::move(data));
        }
    }

    // Reads, validates and sorts the keys of one timeline; `read` fills the values of one key.
    template <class F>
    std::vector<RawKey> readKeys(const JsonValue& keys, F read) {
        std::vector<RawKey> out;
        if (!keys.isArray()) return out;
        for (const JsonValue& k : keys.items()) {
            if (!k.isObject()) continue;
            float time = k.getFloat("time", 0);
            if (!(time >= 0) || !std::isfinite(time)) continue;
            RawKey raw{time, {0, 0, 0, 0}, &k};
            if (!read(k, raw.values)) continue;
            out.push_back(raw);
        }
        std::stable_sort(out.begin(), out.end(),
                         [](const RawKey& a, const RawKey& b) { return a.time < b.time; });
        return out;
    }

    Curve readCurve(const RawKey& key, const RawKey* next) {
        Curve curve;
        const JsonValue* c = key.json->get("curve");
        if (!c) return curve;
        if (c->isString()) {
            if (c->string() == "stepped") curve.kind = Curve::Stepped;
            return curve;
        }
        float h[4];
        if (c->isNumber()) {
            h[0] = c->asFloat();
            h[1] = key.json->getFloat("c2", 0);
            h[2] = key.json->getFloat("c3", 1);
            h[3] = key.json->getFloat("c4", 1);
        } else if (c->isArray() && c->size() >= 4) {
            for (int i = 0; i < 4; ++i)
                h[i] = c->items()[i].asFloat();
            if (m_newCurves) {
                // Newer files give the handles in (time, value) space; only the first value's curve is kept.
                if (!next) return curve;
                const float dt = next->time - key.time, dv = next->values[0] - key.values[0];
                h[0] = dt > 0 ? (h[0] - key.time) / dt : 0;
                h[2] = dt > 0 ? (h[2] - key.time) / dt : 1;
                h[1] = dv != 0 ? (h[1] - key.values[0]) / dv : 0;
                h[3] = dv != 0 ? (h[3] - key.values[0]) / dv : 1;
            }
        } else {
            return curve;
        }
        curve.kind = Curve::Bezier;
        curve.cx1 = std::clamp(h[0], 0.0f, 1.0f);
        curve.cy1 = h[1];
        curve.cx2 = std::clamp(h[2], 0.0f, 1.0f);
        curve.cy2 = h[3];
        return curve;
    }

    template <int N>
    KeyFrames<N> toKeyFrames(const std::vector<RawKey>& raw) {
        KeyFrames<N> keys;
        for (std::size_t i = 0; i < raw.size(); ++i) {
            keys.times.push_back(raw[i].time);
            std::array<float, N> v;
            std::copy(raw[i].values.begin(), raw[i].values.begin() + N, v.begin());
            keys.values.push_back(v);
            keys.curves.push_back(readCurve(raw[i], i + 1 < raw.size() ? &raw[i + 1] : nullptr));
        }
        return keys;
    }

    void readAnimation(const std::string& name, const JsonValue& anim) {
        if (!anim.isObject()) return;
        std::vector<std::unique_ptr<Timeline>> timelines;
        float duration = 0;
        const std::string where = "animation " + name + ": ";

        if (const JsonValue* bones = anim.get("bones"); bones && bones->isObject()) {
            for (std::size_t i = 0; i < bones->keys().size(); ++i) {
                const std::string& boneName = bones->keys()[i];
                int bone = m_data->findBoneIndex(boneName);
                if (bone < 0) {
                    note(where + "unknown bone " + boneName + ", its timelines skipped");
                    continue;
                }
                const JsonValue& tls = bones->items()[i];
                for (std::size_t k = 0; k < tls.keys().size(); ++k) {
                    const std::string& tname = tls.keys()[k];
                    TimelineType type;
                    float def = 0, scale = 1;
                    if (tname == "rotate")
                        type = TimelineType::Rotate;
                    else if (tname == "translate")
                        type = TimelineType::Translate, scale = m_scale;
                    else if (tname == "scale")
                        type = TimelineType::Scale, def = 1;
                    else if (tname == "shear")
                        type = TimelineType::Shear;
                    else {
                        skipped(where + "bone timeline " + tname);
                        continue;
                    }
                    auto raw = readKeys(tls.items()[k], [&](const JsonValue& key, std::array<float, 4>& v) {
                        if (type == TimelineType::Rotate) {
                            v[0] = key.getFloat("angle", key.getFloat("value", 0));
                        } else {
                            v[0] = key.getFloat("x", def) * scale;
                            v[1] = key.getFloat("y", def) * scale;
                        }
                        return true;
                    });
                    if (raw.empty()) continue;
                    auto t = std::make_unique<BoneTimeline>(type);
                    t->target = bone;
                    t->shortestRotation = !m_newCurves;
                    t->keys = toKeyFrames<2>(raw);
                    duration = std::max(duration, t->duration());
                    timelines.push_back(std::move(t));
                }
            }
        }

        if (const JsonValue* slots = anim.get("slots"); slots && slots->isObject()) {
            for (std::size_t i = 0; i < slots->keys().size(); ++i) {
                const std::string& slotName = slots->keys()[i];
                int slot = m_data->findSlotIndex(slotName);
                if (slot < 0) {
                    note(where + "unknown slot " + slotName + ", its timelines skipped");
                    continue;
                }
                const JsonValue& tls = slots->items()[i];
                for (std::size_t k = 0; k < tls.keys().size(); ++k) {
                    const std::string& tname = tls.keys()[k];
                    const JsonValue& keys = tls.items()[k];
                    if (tname == "attachment") {
                        auto raw =
                            readKeys(keys, [](const JsonValue&, std::array<float, 4>&) { return true; });
                        if (raw.empty()) continue;
                        auto t = std::make_unique<AttachmentTimeline>();
                        t->target = slot;
                        for (const RawKey& r : raw) {
                            t->times.push_back(r.time);
                            const JsonValue* n = r.json->get("name");
                            t->names.push_back(n && n->isString() ? n->string() : std::string());
                            t->hasName.push_back(n && n->isString());
                        }
                        duration = std::max(duration, t->duration());
                        timelines.push_back(std::move(t));
                    } else if (tname == "color" || tname == "rgba") {
                        auto raw = readKeys(keys, [](const JsonValue& key, std::array<float, 4>& v) {
                            eng::Color4F c;
                            if (!parseColor(key.get("color"), c)) return false;
                            v = {c.r, c.g, c.b, c.a};
                            return true;
                        });
                        if (raw.empty()) continue;
                        auto t = std::make_unique<ColorTimeline>();
                        t->target = slot;
                        t->keys = toKeyFrames<4>(raw);
                        duration = std::max(duration, t->duration());
                        timelines.push_back(std::move(t));
                    } else {
                        skipped(where + "slot timeline " + tname);
                    }
                }
            }
        }

        if (const JsonValue* events = anim.get("events"); events && events->isArray()) {
            auto t = std::make_unique<EventTimeline>();
            auto raw = readKeys(*events, [](const JsonValue&, std::array<float, 4>&) { return true; });
            for (const RawKey& r : raw) {
                const EventData* data = m_data->findEvent(r.json->getString("name", ""));
                if (!data) {
                    note(where + "unknown event " + r.json->getString("name", "") + " skipped");
                    continue;
                }
                Event e;
                e.data = data;
                e.time = r.time;
                e.intValue = r.json->getInt("int", data->intValue);
                e.floatValue = r.json->getFloat("float", data->floatValue);
                e.stringValue = r.json->getString("string", data->stringValue);
                t->events.push_back(std::move(e));
            }
            if (!t->events.empty()) {
                duration = std::max(duration, t->duration());
                timelines.push_back(std::move(t));
            }
        }

        const JsonValue* drawOrder = anim.get("drawOrder");
        if (!drawOrder) drawOrder = anim.get("draworder");
        if (drawOrder && drawOrder->isArray()) {
            auto t = std::make_unique<DrawOrderTimeline>();
            auto raw = readKeys(*drawOrder, [](const JsonValue&, std::array<float, 4>&) { return true; });
            for (const RawKey& r : raw) {
                std::vector<int> order;
                if (!readDrawOrder(r.json->get("offsets"), order)) {
                    note(where + "a malformed draw-order key skipped");
                    continue;
                }
                t->times.push_back(r.time);
                t->orders.push_back(std::move(order));
            }
            if (!t->times.empty()) {
                duration = std::max(duration, t->duration());
                timelines.push_back(std::move(t));
            }
        }

        for (const char* other : {"ik", "transform", "paths", "path", "deform", "ffd"})
            if (anim.get(other)) skipped(where + other + " timelines");

        m_data->animations.push_back(std::make_unique<Animation>(name, std::move(timelines), duration));
    }

    // Slot indices in draw order for a key's offsets (empty = setup order); false when malformed.
    bool readDrawOrder(const JsonValue* offsets, std::vector<int>& order) {
        order.clear();
        if (!offsets || !offsets->isArray() || offsets->size() == 0) return true;
        const int n = static_cast<int>(m_data->slots.size());
        order.assign(n, -1);
        std::vector<int> unchanged;
        int original = 0;
        for (const JsonValue& o : offsets->items()) {
            int slot = m_data->findSlotIndex(o.getString("slot", ""));
            if (slot < original) return false; // unknown, or not in slot order
            while (original != slot)
                unchanged.push_back(original++);
            const int offset = o.getInt("offset", 0);
            const long target = static_cast<long>(original) + offset;
            if (target < 0 || target >= n || order[target] != -1) return false;
            order[target] = original++;
        }
        while (original < n)
            unchanged.push_back(original++);
        for (int i = n - 1; i >= 0; --i) {
            if (order[i] != -1) continue;
            if (unchanged.empty()) return false;
            order[i] = unchanged.back();
            unchanged.pop_back();
        }
        return true;
    }

    const std::string& m_name;
    AttachmentLoader& m_loader;
    float m_scale;
    bool m_newCurves = false;
    SkeletonData* m_data = nullptr;
};

} // namespace

// [entry points]

SkeletonJson::SkeletonJson(std::shared_ptr<const Atlas> atlas)
    : m_loader(std::make_shared<AtlasAttachmentLoader>(std::move(atlas))) {}

SkeletonJson::SkeletonJson(std::shared_ptr<AttachmentLoader> loader) : m_loader(std::move(loader)) {}

std::shared_ptr<SkeletonData> SkeletonJson::readFile(const std::string& path) {
    auto text = readFileText(path);
    if (!text) {
        m_error = "cannot read the file";
        eng::warnContent(LOG_TAG, path, m_error);
        return nullptr;
    }
    return readData(*text, path);
}

std::shared_ptr<SkeletonData> SkeletonJson::readData(std::string_view json, const std::string& name) {
    m_error.clear();
    JsonError parseError;
    JsonValue root = parseJson(json, parseError);
    if (!parseError.message.empty()) {
        m_error = "malformed JSON at line " + std::to_string(parseError.line) + ": " + parseError.message;
        eng::warnContent(LOG_TAG, name, m_error);
        return nullptr;
    }
    if (!m_loader) {
        m_error = "no attachment loader";
        return nullptr;
    }
    Reader reader(name, *m_loader, m_scale);
    return reader.read(root, m_error);
}

} // namespace spine
