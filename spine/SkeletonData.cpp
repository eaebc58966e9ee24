#include "spine/SkeletonData.h"

namespace spine {

namespace {
template <class T>
int indexByName(const std::vector<T>& list, std::string_view name) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name) return static_cast<int>(i);
    return -1;
}
} // namespace

const BoneData* SkeletonData::findBone(std::string_view n) const {
    int i = findBoneIndex(n);
    return i < 0 ? nullptr : &bones[i];
}
int SkeletonData::findBoneIndex(std::string_view n) const {
    return indexByName(bones, n);
}
const SlotData* SkeletonData::findSlot(std::string_view n) const {
    int i = findSlotIndex(n);
    return i < 0 ? nullptr : &slots[i];
}
int SkeletonData::findSlotIndex(std::string_view n) const {
    return indexByName(slots, n);
}
Skin* SkeletonData::findSkin(std::string_view n) const {
    for (const auto& s : skins)
        if (s->name() == n) return s.get();
    return nullptr;
}
const EventData* SkeletonData::findEvent(std::string_view n) const {
    int i = indexByName(events, n);
    return i < 0 ? nullptr : &events[i];
}
const Animation* SkeletonData::findAnimation(std::string_view n) const {
    for (const auto& a : animations)
        if (a->name() == n) return a.get();
    return nullptr;
}

} // namespace spine
