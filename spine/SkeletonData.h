// The shared, read-only description of a skeleton: bones, slots, skins, events and animations.
// Loaded once (SkeletonJson) and shared by every Skeleton instance made from it.
#pragma once

#include "engine/base/Geometry.h"
#include "spine/Animation.h"
#include "spine/Skin.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace spine {

struct BoneData {
    std::string name;
    int index = 0;
    int parent = -1; // index of the parent bone, -1 for a root
    float length = 0;
    float x = 0, y = 0; // skeleton units, in the parent's space
    float rotation = 0; // degrees counter-clockwise
    float scaleX = 1, scaleY = 1;
    float shearX = 0, shearY = 0; // degrees
    bool inheritRotation = true;
    bool inheritScale = true;
};

enum class BlendMode { Normal, Additive, Multiply, Screen };

struct SlotData {
    std::string name;
    int index = 0;
    int bone = 0;
    eng::Color4F color;
    std::string attachmentName; // setup attachment, "" for none
    BlendMode blendMode = BlendMode::Normal;
};

struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

class SkeletonData {
public:
    std::string name;    // where it was loaded from, for log lines
    std::string version; // the "spine" field of the header
    float width = 0, height = 0;

    std::vector<BoneData> bones; // parents before children
    std::vector<SlotData> slots; // setup draw order
    std::vector<std::unique_ptr<Skin>> skins;
    Skin* defaultSkin = nullptr;
    std::vector<EventData> events;
    std::vector<std::unique_ptr<Animation>> animations;

    const BoneData* findBone(std::string_view name) const;
    int findBoneIndex(std::string_view name) const; // -1 when missing
    const SlotData* findSlot(std::string_view name) const;
    int findSlotIndex(std::string_view name) const;
    Skin* findSkin(std::string_view name) const;
    const EventData* findEvent(std::string_view name) const;
    const Animation* findAnimation(std::string_view name) const;
};

} // namespace spine
