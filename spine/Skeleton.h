// A posable instance of skeleton data: bones with world transforms, slots with attachments and
// colours, the current skin and draw order.
//
// Skeleton space is the space of the root bone's parent: x right, y up, in skeleton units (the node
// maps one unit to one point). Bone transforms use the x' = a·x + b·y + worldX,
// y' = c·x + d·y + worldY convention.
#pragma once

#include "engine/base/Geometry.h"
#include "spine/SkeletonData.h"

#include <memory>
#include <string_view>
#include <vector>

namespace spine {

class Skeleton;

struct Bone {
    const BoneData* data = nullptr;
    Bone* parent = nullptr;
    // Local pose, relative to the parent.
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    // World transform, valid after Skeleton::updateWorldTransform().
    float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;

    void setToSetupPose();
    // Degrees counter-clockwise of the bone's x axis in skeleton space.
    float worldRotationX() const;
    float worldScaleX() const;
    float worldScaleY() const;
    // Skeleton-space position of a point given in the bone's space.
    eng::Vec2 localToWorld(eng::Vec2 local) const;
};

struct Slot {
    const SlotData* data = nullptr;
    Bone* bone = nullptr;
    // Tint multiplied with the attachment's colour; kept until code or an animation changes it.
    eng::Color4F color;
    std::shared_ptr<Attachment> attachment; // null shows nothing
    std::string attachmentName;             // the name it was found under ("" when none)

    void setToSetupPose(const Skeleton& skeleton);
};

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    const std::shared_ptr<const SkeletonData>& data() const { return m_data; }
    std::vector<Bone>& bones() { return m_bones; }
    const std::vector<Bone>& bones() const { return m_bones; }
    std::vector<Slot>& slots() { return m_slots; }
    const std::vector<Slot>& slots() const { return m_slots; }
    std::vector<Slot*>& drawOrder() { return m_drawOrder; }
    const std::vector<Slot*>& drawOrder() const { return m_drawOrder; }
    Bone* rootBone() { return m_bones.empty() ? nullptr : &m_bones[0]; }

    // Computes every bone's world transform from the local poses, parents first.
    void updateWorldTransform();

    void setToSetupPose(); // bones and slots
    void setBonesToSetupPose();
    // Setup colour and setup attachment (resolved through the current skin) of every slot, setup
    // draw order.
    void setSlotsToSetupPose();

    Bone* findBone(std::string_view name);
    Slot* findSlot(std::string_view name);
    int findSlotIndex(std::string_view name) const;

    // Switches skin. Slots showing an attachment of the old skin show the new skin's attachment of
    // the same name; with no old skin, slots show their setup attachment from the new skin.
    void setSkin(const Skin* skin);
    // False (and nothing changes) when there is no skin of that name; "" removes the skin.
    bool setSkinByName(std::string_view name);
    const Skin* skin() const { return m_skin; }

    // The attachment named `name` for a slot in the current skin, then in the default skin.
    std::shared_ptr<Attachment> getAttachment(int slotIndex, std::string_view name) const;
    // Shows the named attachment in the named slot ("" shows nothing). False when either is unknown.
    bool setAttachment(std::string_view slotName, std::string_view attachmentName);

    // Axis-aligned box around the corners of every visible region attachment, in skeleton space;
    // false (and an empty box) when nothing is visible.
    bool getBounds(eng::Rect& out) const;

    eng::Color4F color; // multiplies every slot colour
    float x = 0, y = 0; // position of the root bone's parent space, skeleton units

private:
    std::shared_ptr<const SkeletonData> m_data;
    std::vector<Bone> m_bones;
    std::vector<Slot> m_slots;
    std::vector<Slot*> m_drawOrder;
    const Skin* m_skin = nullptr;
};

} // namespace spine
