#include "spine/Skeleton.h"

#include <cmath>
#include <limits>

namespace spine {

namespace {
constexpr float DEG = eng::PI / 180;
}

void Bone::setToSetupPose() {
    x = data->x;
    y = data->y;
    rotation = data->rotation;
    scaleX = data->scaleX;
    scaleY = data->scaleY;
    shearX = data->shearX;
    shearY = data->shearY;
}

float Bone::worldRotationX() const {
    return std::atan2(c, a) / DEG;
}
float Bone::worldScaleX() const {
    return std::sqrt(a * a + c * c);
}
float Bone::worldScaleY() const {
    return std::sqrt(b * b + d * d);
}
eng::Vec2 Bone::localToWorld(eng::Vec2 p) const {
    return {p.x * a + p.y * b + worldX, p.x * c + p.y * d + worldY};
}

void Slot::setToSetupPose(const Skeleton& skeleton) {
    color = data->color;
    if (data->attachmentName.empty()) {
        attachment.reset();
        attachmentName.clear();
    } else {
        attachment = skeleton.getAttachment(data->index, data->attachmentName);
        attachmentName = attachment ? data->attachmentName : std::string();
    }
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : m_data(std::move(data)) {
    m_bones.resize(m_data->bones.size());
    for (std::size_t i = 0; i < m_bones.size(); ++i) {
        Bone& bone = m_bones[i];
        bone.data = &m_data->bones[i];
        int parent = bone.data->parent;
        // The loader guarantees parents come first; anything else is treated as a root.
        bone.parent = parent >= 0 && static_cast<std::size_t>(parent) < i ? &m_bones[parent] : nullptr;
    }
    m_slots.resize(m_data->slots.size());
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        Slot& slot = m_slots[i];
        slot.data = &m_data->slots[i];
        int bone = slot.data->bone;
        slot.bone = bone >= 0 && static_cast<std::size_t>(bone) < m_bones.size() ? &m_bones[bone] : nullptr;
    }
    setToSetupPose();
    updateWorldTransform();
}

void Skeleton::updateWorldTransform() {
    for (Bone& bone : m_bones) {
        const float rx = (bone.rotation + bone.shearX) * DEG, ry = (bone.rotation + 90 + bone.shearY) * DEG;
        const float la = std::cos(rx) * bone.scaleX, lb = std::cos(ry) * bone.scaleY;
        const float lc = std::sin(rx) * bone.scaleX, ld = std::sin(ry) * bone.scaleY;
        const Bone* p = bone.parent;
        if (!p) {
            bone.a = la, bone.b = lb, bone.c = lc, bone.d = ld;
            bone.worldX = bone.x + x;
            bone.worldY = bone.y + y;
            continue;
        }
        bone.worldX = p->a * bone.x + p->b * bone.y + p->worldX;
        bone.worldY = p->c * bone.x + p->d * bone.y + p->worldY;
        const bool rot = bone.data->inheritRotation, scale = bone.data->inheritScale;
        if (rot && scale) {
            bone.a = p->a * la + p->b * lc;
            bone.b = p->a * lb + p->b * ld;
            bone.c = p->c * la + p->d * lc;
            bone.d = p->c * lb + p->d * ld;
            continue;
        }
        // Without full inheritance the parent's world matrix is split into a rotation and axis
        // scales, and only the inherited part is applied.
        float pa = 1, pb = 0, pc = 0, pd = 1;
        if (rot) {
            const float r = std::atan2(p->c, p->a);
            pa = std::cos(r), pb = -std::sin(r), pc = std::sin(r), pd = std::cos(r);
        } else if (scale) {
            pa = p->worldScaleX(), pd = p->worldScaleY();
        }
        bone.a = pa * la + pb * lc;
        bone.b = pa * lb + pb * ld;
        bone.c = pc * la + pd * lc;
        bone.d = pc * lb + pd * ld;
    }
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
    for (Bone& bone : m_bones)
        bone.setToSetupPose();
}

void Skeleton::setSlotsToSetupPose() {
    m_drawOrder.clear();
    for (Slot& slot : m_slots) {
        m_drawOrder.push_back(&slot);
        slot.setToSetupPose(*this);
    }
}

Bone* Skeleton::findBone(std::string_view name) {
    for (Bone& b : m_bones)
        if (b.data->name == name) return &b;
    return nullptr;
}

Slot* Skeleton::findSlot(std::string_view name) {
    int i = findSlotIndex(name);
    return i < 0 ? nullptr : &m_slots[i];
}

int Skeleton::findSlotIndex(std::string_view name) const {
    return m_data->findSlotIndex(name);
}

void Skeleton::setSkin(const Skin* skin) {
    if (skin == m_skin) return;
    if (skin) {
        for (std::size_t i = 0; i < m_slots.size(); ++i) {
            Slot& slot = m_slots[i];
            const std::string& name = m_skin ? slot.attachmentName : slot.data->attachmentName;
            if (name.empty()) continue;
            if (m_skin && slot.attachment != m_skin->getAttachment(static_cast<int>(i), name)) continue;
            if (const auto& a = skin->getAttachment(static_cast<int>(i), name)) {
                slot.attachment = a;
                slot.attachmentName = name;
            }
        }
    }
    m_skin = skin;
}

bool Skeleton::setSkinByName(std::string_view name) {
    if (name.empty()) {
        setSkin(nullptr);
        return true;
    }
    const Skin* skin = m_data->findSkin(name);
    if (!skin) return false;
    setSkin(skin);
    return true;
}

std::shared_ptr<Attachment> Skeleton::getAttachment(int slotIndex, std::string_view name) const {
    if (name.empty()) return nullptr;
    if (m_skin)
        if (const auto& a = m_skin->getAttachment(slotIndex, name)) return a;
    if (m_data->defaultSkin) return m_data->defaultSkin->getAttachment(slotIndex, name);
    return nullptr;
}

bool Skeleton::setAttachment(std::string_view slotName, std::string_view attachmentName) {
    int index = findSlotIndex(slotName);
    if (index < 0) return false;
    Slot& slot = m_slots[index];
    if (attachmentName.empty()) {
        slot.attachment.reset();
        slot.attachmentName.clear();
        return true;
    }
    auto a = getAttachment(index, attachmentName);
    if (!a) return false;
    slot.attachment = std::move(a);
    slot.attachmentName = std::string(attachmentName);
    return true;
}

bool Skeleton::getBounds(eng::Rect& out) const {
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    bool any = false;
    for (const Slot* slot : m_drawOrder) {
        if (!slot->attachment || slot->attachment->type() != AttachmentType::Region || !slot->bone) continue;
        const auto& region = static_cast<const RegionAttachment&>(*slot->attachment);
        if (slot->color.a * region.color.a * color.a <= 0) continue;
        float v[8];
        region.computeWorldVertices(*slot->bone, v);
        for (int i = 0; i < 8; i += 2) {
            minX = std::min(minX, v[i]), maxX = std::max(maxX, v[i]);
            minY = std::min(minY, v[i + 1]), maxY = std::max(maxY, v[i + 1]);
        }
        any = true;
    }
    out = any ? eng::Rect(minX, minY, maxX - minX, maxY - minY) : eng::Rect();
    return any;
}

} // namespace spine
