// A scene-graph node that owns a skeleton instance and its animation state and draws it.
//
// The node's space is the skeleton's space: the root bone's parent sits at the node's position, one
// skeleton unit is one point. Children are drawn after the skeleton (z >= 0) in that space, so a
// child at (350, 750) sits at those skeleton coordinates. The node updates every frame while on stage
// (advance the state, pose the skeleton, compute world transforms) and draws each visible region as
// a textured quad through the renderer, honouring slot blend modes and premultiplied pages; drawing
// between a render texture's begin and end lands in the texture like any node. Colour and opacity
// tint the whole skeleton and do not cascade to children.
//
// Skeleton data is shared (several nodes may show one SkeletonData); the node keeps its own
// reference, so the data lives as long as any node using it.
#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/RGBAProtocol.h"
#include "spine/AnimationState.h"
#include "spine/Atlas.h"
#include "spine/Skeleton.h"

#include <memory>
#include <string>

namespace spine {

class SkeletonNode : public eng::Node, public eng::RGBAProtocol {
public:
    // Loads the atlas and the skeleton file (content paths); autoreleased, null when either fails.
    static SkeletonNode* createWithFile(const std::string& skeletonJson, const std::string& atlasFile,
                                        float scale = 1);
    // Shows shared data; `stateData` (mixes) may be shared too, a fresh one is made when null.
    static SkeletonNode* createWithData(std::shared_ptr<const SkeletonData> data,
                                        std::shared_ptr<AnimationStateData> stateData = nullptr);
    ~SkeletonNode() override;

    bool initWithFile(const std::string& skeletonJson, const std::string& atlasFile, float scale = 1);
    bool initWithData(std::shared_ptr<const SkeletonData> data,
                      std::shared_ptr<AnimationStateData> stateData);

    Skeleton& skeleton() { return *m_skeleton; }
    const Skeleton& skeleton() const { return *m_skeleton; }
    AnimationState& animationState() { return *m_state; }
    AnimationStateData& animationStateData() { return *m_stateData; }
    const std::shared_ptr<const SkeletonData>& skeletonData() const { return m_skeleton->data(); }
    const std::shared_ptr<AnimationStateData>& sharedAnimationStateData() const { return m_stateData; }

    // Shorthands for the animation state and the skeleton.
    TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    bool setMix(const std::string& from, const std::string& to, float duration);
    void clearTrack(int track = 0) { m_state->clearTrack(track); }
    void clearTracks() { m_state->clearTracks(); }
    TrackEntry* getCurrent(int track = 0) const { return m_state->getCurrent(track); }
    bool setSkin(const std::string& name) { return m_skeleton->setSkinByName(name); }
    void setToSetupPose() { m_skeleton->setToSetupPose(); }
    void setBonesToSetupPose() { m_skeleton->setBonesToSetupPose(); }
    void setSlotsToSetupPose() { m_skeleton->setSlotsToSetupPose(); }
    Bone* findBone(const std::string& name) { return m_skeleton->findBone(name); }
    Slot* findSlot(const std::string& name) { return m_skeleton->findSlot(name); }
    // "" shows nothing in the slot; false when the slot or the attachment is unknown.
    bool setAttachment(const std::string& slot, const std::string& attachment) {
        return m_skeleton->setAttachment(slot, attachment);
    }
    void setListener(AnimationStateListener listener) { m_state->setListener(std::move(listener)); }

    // Multiplies the dt of every update.
    void setTimeScale(float scale) { m_timeScale = scale; }
    float getTimeScale() const { return m_timeScale; }

    // Poses the skeleton from the animation state now (update(0) without advancing time).
    void updatePose();

    // The box around the visible regions of the current pose: in the node's space, and through
    // nodeToParentTransform in the parent's space. Empty at the origin when nothing is visible.
    eng::Rect poseBoundingBoxInNodeSpace() const;
    eng::Rect poseBoundingBox() const;

    // Advances the animation state by dt seconds (× time scale) and poses the skeleton.
    // Animates only on stage: the update is scheduled on entering and dropped on leaving, so a node that
    // never reaches the stage holds no scheduler reference and is freed with its last owner.
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw() override;
    // The box of the current pose's visible regions; nothing when no region shows.
    bool drawBounds(eng::Rect& box, int& quads) const override;

    void setColor(const eng::Color3B& color) override { m_color = color; }
    const eng::Color3B& getColor() const override { return m_color; }
    void setOpacity(uint8_t opacity) override { m_opacity = opacity; }
    uint8_t getOpacity() const override { return m_opacity; }

protected:
    SkeletonNode() = default;

private:
    std::unique_ptr<Skeleton> m_skeleton;
    std::shared_ptr<AnimationStateData> m_stateData;
    std::unique_ptr<AnimationState> m_state;
    float m_timeScale = 1;
    eng::Color3B m_color;
    uint8_t m_opacity = 255;
};

} // namespace spine
