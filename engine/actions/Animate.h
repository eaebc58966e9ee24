// Frame animation: shows a list of frames on a node, one after another.
//
// The frames are opaque objects (sprite frames) handed to the node through FrameDisplay, which sprites
// implement; on a node without it the action only passes the time. The frame data is plain, so the
// sprite module's Animation can derive from AnimationFrames and be passed directly.
#pragma once

#include "engine/actions/ActionInterval.h"

#include <vector>

namespace eng {

// What a node offers to have its displayed frame swapped.
class FrameDisplay {
public:
    virtual ~FrameDisplay() = default;
    // Shows `frame` (a sprite frame), keeping the node's position, scale and the rest.
    virtual void setDisplayFrame(Ref* frame) = 0;
    // The frame shown now (so it can be restored), or null.
    virtual Ref* getDisplayFrame() const = 0;
};

struct AnimationFrames {
    std::vector<RefPtr<Ref>> frames;
    // Per frame, in units of delayPerUnit; missing entries count as 1.
    std::vector<float> delayUnits;
    float delayPerUnit = 0.1f; // seconds
    unsigned loops = 1;
    // Go back to the frame shown before the animation when it ends or is stopped.
    bool restoreOriginalFrame = false;

    float unitsOf(std::size_t i) const { return i < delayUnits.size() ? delayUnits[i] : 1.0f; }
    float totalDelayUnits() const;
    // Seconds for all loops.
    float duration() const { return totalDelayUnits() * delayPerUnit * static_cast<float>(loops); }
};

class Animate : public ActionInterval {
public:
    // Autoreleased; the frames are retained.
    static Animate* create(const AnimationFrames& animation);
    static Animate* create(const AnimationFrames* animation) {
        return animation ? create(*animation) : nullptr;
    }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Animate* clone() const override;
    // The frames in reverse order.
    Animate* reverse() const override;
    const AnimationFrames& getAnimation() const { return m_animation; }

private:
    AnimationFrames m_animation;
    std::vector<float> m_splits; // the start of each frame within one loop, 0..1
    FrameDisplay* m_display = nullptr;
    RefPtr<Ref> m_originalFrame;
    std::size_t m_nextFrame = 0;
    unsigned m_executedLoops = 0;
};

} // namespace eng
