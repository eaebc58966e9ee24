// Frame animations: a list of sprite frames, each lasting a number of delay units.
//
// The duration of one pass is the sum of the frames' units times `delayPerUnit` (seconds); `loops`
// passes make one run of the Animate action (engine/actions/Animate.h), which takes an Animation
// directly: `Animate::create(animation)`. With `restoreOriginalFrame` the sprite shows its original
// frame again when the action ends or is stopped.
#pragma once

#include "engine/actions/Animate.h"
#include "engine/base/Ref.h"
#include "engine/sprites/SpriteFrame.h"

#include <string>
#include <vector>

namespace eng {

class Animation : public Ref, public AnimationFrames {
public:
    // Autoreleased. Null entries of `frames` are skipped.
    static Animation* create();
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops = 1);

    // Appends a frame lasting `delayUnits` units; null is ignored. Retained.
    void addSpriteFrame(SpriteFrame* frame, float delayUnits = 1);
    // Appends a frame showing a whole picture; false (logged) when it cannot be loaded.
    bool addSpriteFrameWithFileName(const std::string& filename);
    void addSpriteFrameWithTexture(Texture2D* texture, const Rect& rect);

    std::size_t getFrameCount() const { return frames.size(); }
    SpriteFrame* getSpriteFrame(std::size_t index) const;
    float getDelayUnits(std::size_t index) const { return unitsOf(index); }
    // Seconds per delay unit.
    float getDelayPerUnit() const { return delayPerUnit; }
    void setDelayPerUnit(float seconds) { delayPerUnit = seconds; }
    unsigned getLoops() const { return loops; }
    void setLoops(unsigned n) { loops = n; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame; }
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame = restore; }
    float getTotalDelayUnits() const { return totalDelayUnits(); }
    // Seconds of one pass.
    float getDuration() const { return totalDelayUnits() * delayPerUnit; }

protected:
    Animation() = default;
};

} // namespace eng
