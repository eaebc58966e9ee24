// Skeleton animation for the game: KXSkeletonAnimation, the skeletal character node with the KXBase
// behaviour, and the skeleton data cache and slot-picture replacement it uses (KXSkeletonData,
// KXSkeletonDataCache, KXSlotTextures).
//
// Depends on the Spine runtime in spine/ (a SkeletonNode draws and animates the skeleton), the node
// framework (KXBase) and the engine's touch dispatcher, actions and texture cache. Main thread only,
// except the cache, which a loading thread may fill.
//
// A node plays named animations on numbered tracks (from 0), reports each completed pass and every
// key-frame event to one target, remembers the last animation started per track, answers where slots
// and bones are, and can show any picture in a slot at the size of the picture it replaces. It takes
// touches like a KXSprite, but only registers with the dispatcher when it clicks, moves or reports
// touches; its hit area is the box around the current pose unless a touch size is set. Track indices
// beyond the tracks in use and unknown slot or bone names are answered safely (see each query).
#pragma once

#include "engine/input/TouchDelegate.h"
#include "kx/KXBase.h"
#include "kx/skeleton/KXSkeletonData.h"
#include "spine/SkeletonNode.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace eng {
class Texture2D;
}

class KXSkeletonAnimation : public spine::SkeletonNode, public KXBase, public eng::TargetedTouchDelegate {
public:
    // Shapes of the scene callbacks.
    template <class T>
    using CompletedSelector = void (T::*)(eng::Node* node, int trackIndex);
    template <class T>
    using EventSelector = void (T::*)(eng::Node* node, const std::string& eventName, float floatValue,
                                      int intValue, const std::string& stringValue, int trackIndex);

    // ---- Creation (all autoreleased; null when the files or data cannot be used) ----
    // Reads both files (content paths); `scale` multiplies every length. Owns its data; at scale 1 a
    // skeleton the data cache holds for the same two files is shared instead (as createWithData).
    static KXSkeletonAnimation* createWithFile(const char* jsonFile, const char* atlasFile, float scale);
    // From an atlas read already.
    static KXSkeletonAnimation* createWithFile(const char* jsonFile,
                                               std::shared_ptr<const spine::Atlas> atlas, float scale);
    // Shares a cached holder (retained for the node's lifetime).
    static KXSkeletonAnimation* createWithData(KXSkeletonData* data);
    // Shares skeleton data held elsewhere.
    static KXSkeletonAnimation* createWithData(std::shared_ptr<const spine::SkeletonData> data);
    ~KXSkeletonAnimation() override;

    // A new node of the same skeleton (from the same holder, else the same two files at scale 1) with
    // this node's opacity and colour; `copyProperties` also copies the KXBase properties.
    KXSkeletonAnimation* clone(bool copyProperties, bool flag) override;
    // A new node sharing this node's skeleton data, with the file names copied; `copyProperties` also
    // copies the KXBase properties, the opacity and the colour.
    KXSkeletonAnimation* cloneWithSkeletonData(bool copyProperties, bool flag);

    // ---- Playback (tracks from 0; unknown animation names do nothing) ----
    void playAnimation(const char* name, bool loop, int track);
    // Queued after the track's current animation; `delay` seconds as the runtime defines it.
    void addAnimation(const char* name, bool loop, int track, float delay);
    // Clears one track (nothing for a track not in use), or all.
    void stopAnimation(int track);
    void clearAllAnimation();
    // The animation of that name in the skeleton data, or null.
    const spine::Animation* getAnimation(const char* name) const;
    // Cross-fade seconds from `from` to `to`.
    void setAnimationMix(const char* from, const char* to, float duration);
    // The same duration for every ordered pair of two different names of the list.
    void setAnimationMix(const char** names, int count, float duration);
    // True when the track is not in use, is empty, or its entry has played its animation through.
    bool isSkeletonAniCompleted(int track) const;
    // The current entry's loop flag; false for a track not in use or empty.
    bool isAnimationLoop(int track) const;
    // The current entry's animation name; "" when the track is not in use, empty, or completed and not
    // looping.
    std::string getPlayingAnimationName(int track) const;
    // The last animation started on the track, or "".
    std::string getAnimationName(int track) const;

    // Called once per completed pass (looping animations too). The target is not retained.
    template <class T>
    void setOnSkeletonCompleted(std::type_identity_t<T>* target, CompletedSelector<T> sel) {
        m_completedTarget = target;
        m_onCompleted = [sel](eng::Ref* t, eng::Node* n, int track) {
            if (auto* obj = dynamic_cast<T*>(t)) (obj->*sel)(n, track);
        };
    }
    // Called for every key-frame event (string value "" when the event has none).
    template <class T>
    void setOnSkeletonEventsTrigger(std::type_identity_t<T>* target, EventSelector<T> sel) {
        m_eventTarget = target;
        m_onEvent = [sel](eng::Ref* t, eng::Node* n, const std::string& name, float f, int i,
                          const std::string& s, int track) {
            if (auto* obj = dynamic_cast<T*>(t)) (obj->*sel)(n, name, f, i, s, track);
        };
    }

    // ---- Geometry (the parent's space; the node's own scale and rotation are not applied) ----
    // Node position + root bone + the slot's bone world position; the node position for an unknown slot.
    eng::Vec2 getSlotWorldPosition(const char* slotName);
    eng::Vec2 getSlotWorldPosition(const spine::Slot* slot);
    // Node position + root bone + the bone's world position; the node position for an unknown bone.
    eng::Vec2 getBoneWorldPosition(const char* boneName);
    eng::Vec2 getBoneWorldPosition(const spine::Bone* bone);
    // Where the slot's bone origin lies in its region picture, normalised (0.5, 0.5 = centre); (0, 0)
    // for an unknown slot or one that shows no region.
    eng::Vec2 getSlotAnchorPoint(const char* slotName);
    eng::Vec2 getSlotAnchorPoint(const spine::Slot* slot);
    // Anchor and position as above, the region's unscaled size, the bone's local rotation (degrees).
    // False (outputs untouched) for an unknown slot.
    bool getSlotInfo(const char* slotName, eng::Vec2* anchor, eng::Vec2* position, eng::Size* size,
                     float* rotation);
    bool getSlotInfo(const spine::Slot* slot, eng::Vec2* anchor, eng::Vec2* position, eng::Size* size,
                     float* rotation);
    const std::string& getSkeletonDataFile() const { return m_skeletonDataFile; }
    const std::string& getAtlasFile() const { return m_atlasFile; }
    bool isOwnsSkeletonData() const { return m_ownsSkeletonData; }
    KXSkeletonData* getSharedData() const { return m_sharedData.get(); }

    // ---- Slot pictures ----
    // Shows the whole picture `image` (a texture registered under that name, else a picture file) in
    // the slot, filling the box of the slot's setup picture. `format` is the atlas pixel-format name.
    // Nothing changes when the slot, its setup picture or the image is missing, or the names are too
    // long for the atlas text (logged).
    void setSlotTexture(const char* slotName, const char* image, const char* format);
    // The same with a texture in memory (retained by the replacement).
    void setSlotTexture(const char* slotName, eng::Texture2D* texture);
    // Removes this node's replacement of the slot and shows nothing in it.
    void clearSlotTexture(const char* slotName);
    // Replacement pictures this node holds (one per replaced slot).
    std::size_t slotReplacementCount() const { return m_slotAttachments.size(); }

    // ---- Touch ----
    // The touch area becomes (-w * anchorX, -h * anchorY, w, h) in the node's space.
    void setTouchAbleSize(const eng::Size& size);
    bool containsTouchLocation(eng::Touch* touch) override;
    void addTouchDelegate() override;
    void removeTouchDelegate() override;

    // ---- KXBase ----
    eng::Node* nodeInstance() override { return this; }
    int getKXInstanceType() const override { return 3; }
    void loadSpriteTexture(bool) override {}
    void unloadSpriteTexture() override {}
    void loadSpriteTextureAddSuffix(const std::string&, const std::string&, bool) override {}
    void loadSpriteTextureRemoveSuffix(const std::string&, bool) override {}
    // The pose's box: scaled size, in world space, in the node's own space.
    eng::Size getContentScaleSize() override;
    eng::Rect getContentRectInWorld() override;
    eng::Rect getContentRectNotTransform() override;
    void setOpacity2(uint8_t) override {}
    void setColor2(const eng::Color3B& color) override;
    eng::Color3B getColor2() override { return m_color2; }
    // Seconds. The int argument of the fades is ignored for skeletons.
    void runActionFadeIn(float duration, float delay, bool show, int, bool stopOthers) override;
    void runActionFadeOut(float duration, float delay, bool hide, int, bool stopOthers) override;
    void runActionFadeTo(float duration, uint8_t opacity, float delay, bool stopOthers) override;

    // ---- Engine hooks ----
    void onEnter() override;
    void onExit() override;
    bool touchBegan(eng::Touch* touch) override { return KXBase::touchBegan(touch); }
    void touchMoved(eng::Touch* touch) override { KXBase::touchMoved(touch); }
    void touchEnded(eng::Touch* touch) override { KXBase::touchEnded(touch); }
    void touchCancelled(eng::Touch* touch) override { KXBase::touchCancelled(touch); }

protected:
    KXSkeletonAnimation() = default;
    bool initNode(std::shared_ptr<const spine::SkeletonData> data);
    // The runtime's report of a start, end, completion or key-frame event on a track.
    virtual void onAnimationStateEvent(const spine::TrackEntry& entry, spine::EventType type,
                                       const spine::Event* event, int loopCount);
    // Forgets this node's replacement `attachment` of a slot, if it is one.
    void disposeSlotAttachment(const spine::Attachment* attachment);
    bool validTrack(int track) const;

private:
    std::string m_skeletonDataFile, m_atlasFile;
    eng::Color3B m_color2 = eng::Color3B::white();
    bool m_ownsSkeletonData = true;
    eng::RefPtr<KXSkeletonData> m_sharedData;
    std::vector<std::shared_ptr<const spine::Atlas>> m_slotAtlases;
    std::vector<std::shared_ptr<spine::RegionAttachment>> m_slotAttachments;
    eng::Ref* m_completedTarget = nullptr;
    std::function<void(eng::Ref*, eng::Node*, int)> m_onCompleted;
    eng::Ref* m_eventTarget = nullptr;
    std::function<void(eng::Ref*, eng::Node*, const std::string&, float, int, const std::string&, int)>
        m_onEvent;
    std::map<int, std::string> m_lastAnimation;
};
