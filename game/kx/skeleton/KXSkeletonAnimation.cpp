// KXSkeletonAnimation: creation, playback and runtime events, geometry, touch, fades.
// Slot-picture replacement is in KXSkeletonAnimationSlots.cpp.
#include "kx/skeleton/KXSkeletonAnimation.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "kx/skeleton/KXSkeletonDataCache.h"
#include "spine/SkeletonJson.h"

#include <cmath>

// ---- [creation] -----------------------------------------------------------------------------------------

KXSkeletonAnimation* KXSkeletonAnimation::createWithFile(const char* jsonFile, const char* atlasFile,
                                                         float scale) {
    // Tries the data cache first and reads the files only if that fails. The cache is asked only
    // at scale 1, and its entry is found by the skeleton file alone, so the atlas name is compared
    // as well; a skeleton cached with another atlas is not used.
    if (!jsonFile || !atlasFile) return nullptr;
    // A skeleton read ahead of time (the loading screen preloads the next scene's) is shared, not read
    // again.
    if (scale == 1)
        if (KXSkeletonData* cached = KXSkeletonDataCache::getInstance()->getSkeletonData(jsonFile);
            cached && cached->atlasFile() == atlasFile)
            return createWithData(cached);
    std::shared_ptr<spine::Atlas> atlas = spine::Atlas::createFromFile(atlasFile);
    if (!atlas) return nullptr;
    KXSkeletonAnimation* node = createWithFile(jsonFile, atlas, scale);
    // The overload below sees only the atlas object, so the name is added here; clone() needs both
    // names to read the files again.
    if (node) node->m_atlasFile = atlasFile;
    return node;
}

// A node made directly through this overload has no atlas file name, so clone() shares its
// skeleton data instead of reading files.
KXSkeletonAnimation* KXSkeletonAnimation::createWithFile(const char* jsonFile,
                                                         std::shared_ptr<const spine::Atlas> atlas,
                                                         float scale) {
    if (!jsonFile || !atlas) return nullptr;
    spine::SkeletonJson reader(atlas);
    // Set before reading, since the scale applies to the lengths as they are read.
    reader.setScale(scale);
    std::shared_ptr<spine::SkeletonData> data = reader.readFile(jsonFile);
    if (!data) return nullptr;
    auto* node = new KXSkeletonAnimation;
    const bool ok = node->initNode(std::move(data));
    node->m_skeletonDataFile = jsonFile;
    return eng::finishCreate(node, ok);
}

// Keeps a reference to the holder as well as using its data, so clone() can go back to the same
// holder without looking at the file names.
KXSkeletonAnimation* KXSkeletonAnimation::createWithData(KXSkeletonData* data) {
    if (!data) return nullptr;
    auto* node = new KXSkeletonAnimation;
    const bool ok = node->initNode(data->skeletonData());
    node->m_sharedData.reset(data);
    node->m_ownsSkeletonData = false;
    node->m_skeletonDataFile = data->jsonFile();
    node->m_atlasFile = data->atlasFile();
    return eng::finishCreate(node, ok);
}

// Leaves both file names empty and sets no holder; a clone of such a node comes through here
// again.
KXSkeletonAnimation* KXSkeletonAnimation::createWithData(std::shared_ptr<const spine::SkeletonData> data) {
    auto* node = new KXSkeletonAnimation;
    const bool ok = node->initNode(std::move(data));
    node->m_ownsSkeletonData = false;
    return eng::finishCreate(node, ok);
}

// Shared last step of the creators that build a node. The listener captures a bare pointer to this
// node, which is why the destructor has to remove it.
bool KXSkeletonAnimation::initNode(std::shared_ptr<const spine::SkeletonData> data) {
    if (!initWithData(std::move(data), nullptr)) return false;
    // Queries made before the first frame see the setup pose.
    skeleton().updateWorldTransform();
    setListener([this](spine::TrackEntry& entry, spine::EventType type, const spine::Event* event,
                       int loops) { onAnimationStateEvent(entry, type, event, loops); });
    return true;
}

KXSkeletonAnimation::~KXSkeletonAnimation() {
    // The animation state outlives this part of the object; it must not call back into it.
    setListener({});
}

// Takes the first source available: the shared holder, then the two files, then the skeleton data
// itself. Opacity and colour are copied whatever copyProperties says, unlike in
// cloneWithSkeletonData(). Callbacks, running tracks and replaced slot pictures are not carried
// over by this code.
KXSkeletonAnimation* KXSkeletonAnimation::clone(bool copyProperties, bool) {
    KXSkeletonAnimation* copy = nullptr;
    if (m_sharedData)
        copy = createWithData(m_sharedData.get());
    else if (!m_skeletonDataFile.empty() && !m_atlasFile.empty())
        copy = createWithFile(m_skeletonDataFile.c_str(), m_atlasFile.c_str(), 1);
    else
        copy = createWithData(skeletonData());
    if (!copy) return nullptr;
    if (copyProperties) KXBase::copyProperties(this, copy, true);
    copy->setOpacity(getOpacity());
    copy->setColor2(m_color2);
    return copy;
}

// The copy gets the data and the file names but not the holder. A later clone() of the copy
// therefore goes by the file names when both are set, and shares the data otherwise.
KXSkeletonAnimation* KXSkeletonAnimation::cloneWithSkeletonData(bool copyProperties, bool) {
    KXSkeletonAnimation* copy = createWithData(skeletonData());
    if (!copy) return nullptr;
    copy->m_skeletonDataFile = m_skeletonDataFile;
    copy->m_atlasFile = m_atlasFile;
    if (copyProperties) {
        KXBase::copyProperties(this, copy, true);
        copy->setOpacity(getOpacity());
        copy->setColor2(m_color2);
    }
    return copy;
}

// ---- [playback] -----------------------------------------------------------------------------------------

bool KXSkeletonAnimation::validTrack(int track) const {
    // The runtime node hands out its animation state only non-const.
    auto* self = const_cast<KXSkeletonAnimation*>(this);
    // With two tracks in use, 0 and 1 pass while -1 and 2 fail. A track that passes may still be
    // empty, so callers also test getCurrent() for null.
    return track >= 0 && static_cast<std::size_t>(track) < self->animationState().trackCount();
}

// An unknown name is not an error for the caller: it only leaves a debug log line.
void KXSkeletonAnimation::playAnimation(const char* name, bool loop, int track) {
    if (!name || track < 0) return;
    if (!setAnimation(track, name, loop))
        eng::log(eng::LogLevel::Debug, "KXUtils", "%s: %s", "playAnimation",
                 ("no animation " + std::string(name)).c_str());
}

void KXSkeletonAnimation::addAnimation(const char* name, bool loop, int track, float delay) {
    if (!name || track < 0) return;
    // Qualified because this class's addAnimation hides the base one, which takes the track first.
    // The result is not looked at, so nothing is logged here for an unknown name.
    SkeletonNode::addAnimation(track, name, loop, delay);
}

void KXSkeletonAnimation::stopAnimation(int track) {
    // A track out of range is ignored, so callers may stop a track that was never played.
    if (validTrack(track)) clearTrack(track);
}

void KXSkeletonAnimation::clearAllAnimation() {
    clearTracks();
}

const spine::Animation* KXSkeletonAnimation::getAnimation(const char* name) const {
    return name ? skeletonData()->findAnimation(name) : nullptr;
}

void KXSkeletonAnimation::setAnimationMix(const char* from, const char* to, float duration) {
    if (from && to) setMix(from, to, duration);
}

// Sets both directions of each pair: three names give six mixes. Null entries are skipped by the
// overload above, and a count of 0 or less does nothing.
void KXSkeletonAnimation::setAnimationMix(const char** names, int count, float duration) {
    if (!names) return;
    for (int i = 0; i < count; ++i)
        for (int j = 0; j < count; ++j)
            if (i != j) setAnimationMix(names[i], names[j], duration);
}

bool KXSkeletonAnimation::isSkeletonAniCompleted(int track) const {
    if (!validTrack(track)) return true;
    const spine::TrackEntry* entry = getCurrent(track);
    // With a duration of 1.5 s, a time of 1.4 is not complete and 1.5 is. The loop flag plays no
    // part, so callers that care about looping must test it themselves.
    return !entry || !entry->animation || entry->time >= entry->animation->duration();
}

bool KXSkeletonAnimation::isAnimationLoop(int track) const {
    if (!validTrack(track)) return false;
    const spine::TrackEntry* entry = getCurrent(track);
    return entry && entry->loop;
}

std::string KXSkeletonAnimation::getPlayingAnimationName(int track) const {
    if (!validTrack(track)) return "";
    const spine::TrackEntry* entry = getCurrent(track);
    if (!entry || !entry->animation) return "";
    // The loop flag is tested first, so a looping entry keeps its name even when its time has
    // passed the duration.
    if (!entry->loop && isSkeletonAniCompleted(track)) return "";
    return entry->animation->name();
}

// Reads the record made by the Start event, not the track itself, so the name remains after the
// animation has completed or its track was cleared.
std::string KXSkeletonAnimation::getAnimationName(int track) const {
    auto it = m_lastAnimation.find(track);
    return it == m_lastAnimation.end() ? "" : it->second;
}

// Turns the runtime's events into the two scene callbacks and the record of last started
// animations. A callback runs only if both its function and its target are set, so registering a
// null target switches it off. Targets are bare pointers and must still be alive when an event
// arrives.
void KXSkeletonAnimation::onAnimationStateEvent(const spine::TrackEntry& entry, spine::EventType type,
                                                const spine::Event* event, int) {
    const int trackIndex = entry.trackIndex;
    // A callback may remove this node from its parent.
    eng::RefPtr<KXSkeletonAnimation> self(this);
    switch (type) {
    case spine::EventType::Start:
        if (entry.animation) m_lastAnimation[trackIndex] = entry.animation->name();
        break;
    case spine::EventType::Complete:
        if (m_onCompleted && m_completedTarget) m_onCompleted(m_completedTarget, this, trackIndex);
        break;
    case spine::EventType::Event:
        if (event && m_onEvent && m_eventTarget) {
            // An event without data is still reported, under an empty name.
            const std::string name = event->data ? event->data->name : std::string();
            m_onEvent(m_eventTarget, this, name, event->floatValue, event->intValue, event->stringValue,
                      trackIndex);
        }
        break;
    // The record in m_lastAnimation is kept on purpose of getAnimationName(), which answers for
    // ended animations too.
    case spine::EventType::End:
        break;
    }
}

// ---- [geometry] -----------------------------------------------------------------------------------------

eng::Vec2 KXSkeletonAnimation::getSlotWorldPosition(const char* slotName) {
    return getSlotWorldPosition(slotName ? findSlot(slotName) : nullptr);
}

// A slot has no position of its own here; it takes that of its bone. The name overload passes null
// for an unknown slot, which ends at the node's position.
eng::Vec2 KXSkeletonAnimation::getSlotWorldPosition(const spine::Slot* slot) {
    if (!slot || !slot->bone) return getPosition();
    return getBoneWorldPosition(slot->bone);
}

eng::Vec2 KXSkeletonAnimation::getBoneWorldPosition(const char* boneName) {
    return getBoneWorldPosition(boneName ? findBone(boneName) : nullptr);
}

// Offsets are added unscaled and unrotated: a node at (100, 50), a root at (0, 10) and a bone at
// (20, 30) give (120, 90). Without a root bone that term is left out.
eng::Vec2 KXSkeletonAnimation::getBoneWorldPosition(const spine::Bone* bone) {
    eng::Vec2 p = getPosition();
    if (!bone) return p;
    if (const spine::Bone* root = skeleton().rootBone()) p = p + eng::Vec2{root->worldX, root->worldY};
    return p + eng::Vec2{bone->worldX, bone->worldY};
}

eng::Vec2 KXSkeletonAnimation::getSlotAnchorPoint(const char* slotName) {
    return getSlotAnchorPoint(slotName ? findSlot(slotName) : nullptr);
}

// Expresses the bone's origin in the picture's own axes. The region sits at (x, y) from the bone,
// so seen from the picture's centre the bone is at (-x, -y); turning that back by the region's
// rotation and dividing by the scaled size gives a fraction, and 0.5 moves its zero from centre to
// corner.
eng::Vec2 KXSkeletonAnimation::getSlotAnchorPoint(const spine::Slot* slot) {
    const auto* region =
        slot ? dynamic_cast<const spine::RegionAttachment*>(slot->attachment.get()) : nullptr;
    // Slots that are empty or show another kind of attachment end here.
    if (!region) return {};
    const float w = region->width * region->scaleX, h = region->height * region->scaleY;
    // Guards the divisions below; a picture without area gives (0, 0), the same as no picture.
    if (w == 0 || h == 0) return {};
    // The constant and the single precision are part of the result games position pictures by.
    const float a = region->rotation * 3.1415926f / 180;
    const float c = std::cos(a), s = std::sin(a);
    const float u = (-region->x) * c + (-region->y) * s;
    const float v = (-region->y) * c - (-region->x) * s;
    // Unrotated, 100 x 50, at (20, -10): u = -20 and v = 10, giving (0.3, 0.7). Turned 90 degrees
    // at (20, 0): u is about 0 and v about 20, giving about (0.5, 0.9).
    return {u / w + 0.5f, v / h + 0.5f};
}

bool KXSkeletonAnimation::getSlotInfo(const char* slotName, eng::Vec2* anchor, eng::Vec2* position,
                                      eng::Size* size, float* rotation) {
    return getSlotInfo(slotName ? findSlot(slotName) : nullptr, anchor, position, size, rotation);
}

// Each output pointer may be null when that value is not wanted. Only a null slot returns false; a
// slot without a region still succeeds, with size and anchor zero.
bool KXSkeletonAnimation::getSlotInfo(const spine::Slot* slot, eng::Vec2* anchor, eng::Vec2* position,
                                      eng::Size* size, float* rotation) {
    if (!slot) return false;
    if (anchor) *anchor = getSlotAnchorPoint(slot);
    if (position) *position = getSlotWorldPosition(slot);
    if (size) {
        const auto* region = dynamic_cast<const spine::RegionAttachment*>(slot->attachment.get());
        *size = region ? eng::Size{region->width, region->height} : eng::Size{};
    }
    if (rotation) *rotation = slot->bone ? slot->bone->rotation : 0;
    return true;
}

// Applies only the node's own scale: a box of 80 x 120 at scale 0.5 gives 40 x 60. Rotation and
// the parents' scales are left out, unlike in getContentRectInWorld().
eng::Size KXSkeletonAnimation::getContentScaleSize() {
    const eng::Rect box = poseBoundingBoxInNodeSpace();
    return {box.size.width * getScaleX(), box.size.height * getScaleY()};
}

eng::Rect KXSkeletonAnimation::getContentRectInWorld() {
    return nodeToWorldTransform().apply(poseBoundingBoxInNodeSpace());
}

eng::Rect KXSkeletonAnimation::getContentRectNotTransform() {
    return poseBoundingBoxInNodeSpace();
}

// ---- [touch] --------------------------------------------------------------------------------------------

void KXSkeletonAnimation::setTouchAbleSize(const eng::Size& size) {
    // The anchor is read now, so a later anchor change needs another call. A size of 200 x 100
    // with anchor (0.5, 0) gives the rectangle (-100, 0, 200, 100).
    const eng::Vec2 anchor = getAnchorPoint();
    setCustomizeTouchRect(eng::Rect(-size.width * anchor.x, -size.height * anchor.y, size.width, size.height),
                          true);
}

// A rectangle set through setTouchAbleSize() takes precedence over the pose. Otherwise the touch
// is brought into the parent's space, where poseBoundingBox() is tested; without a parent the
// world point is used as it is.
bool KXSkeletonAnimation::containsTouchLocation(eng::Touch* touch) {
    if (isCustomizeTouchRectEnabled()) return KXBase::containsTouchLocation(touch);
    const eng::Vec2 world = touch->getLocation();
    const eng::Vec2 local = getParent() ? getParent()->convertToNodeSpace(world) : world;
    return poseBoundingBox().containsPoint(local);
}

void KXSkeletonAnimation::addTouchDelegate() {
    registerTouchDelegates(this, nullptr); // no pinch or twist on skeletons
}

void KXSkeletonAnimation::removeTouchDelegate() {
    unregisterTouchDelegates(this, nullptr);
}

void KXSkeletonAnimation::onEnter() {
    doOnEnter();
    SkeletonNode::onEnter();
}

void KXSkeletonAnimation::onExit() {
    doOnExit();
    // Undoes only automatic registration. With m_autoRegisterTouchDelegate off, this line leaves
    // the delegate in place for whoever added it.
    if (m_autoRegisterTouchDelegate && m_touchDelegateRegistered) removeTouchDelegate();
    SkeletonNode::onExit();
}

// ---- [colour and fades] ---------------------------------------------------------------------------------

void KXSkeletonAnimation::setColor2(const eng::Color3B& color) {
    // Kept separately because getColor2() and the clones read this copy; a colour given straight
    // to setColor() does not reach it.
    m_color2 = color;
    setColor(color);
}

void KXSkeletonAnimation::runActionFadeTo(float duration, uint8_t opacity, float delay, bool stopOthers) {
    // Stops every action on the node, not just earlier fades, so movements started with
    // runAction() end as well.
    if (stopOthers) stopAllActions();
    runAction(eng::Sequence::create({eng::DelayTime::create(delay), eng::FadeTo::create(duration, opacity)}));
}

// Show comes after the delay and before the fade: a hidden node stays hidden while waiting, then
// is visible for the whole fade.
void KXSkeletonAnimation::runActionFadeIn(float duration, float delay, bool show, int, bool stopOthers) {
    if (stopOthers) stopAllActions();
    runAction(eng::Sequence::create({eng::DelayTime::create(delay), show ? eng::Show::create() : nullptr,
                                     eng::FadeIn::create(duration)}));
}

// Hide comes last, so the fade can be seen: with a delay of 0.5 s and a duration of 1 s the node
// is hidden after 1.5 s.
void KXSkeletonAnimation::runActionFadeOut(float duration, float delay, bool hide, int, bool stopOthers) {
    if (stopOthers) stopAllActions();
    runAction(eng::Sequence::create({eng::DelayTime::create(delay), eng::FadeOut::create(duration),
                                     hide ? eng::Hide::create() : nullptr}));
}
