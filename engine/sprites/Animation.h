// Frame animations: a list of sprite frames, each lasting a number of delay units.
//
// The duration of one pass is the sum of the frames' units times `delayPerUnit` (seconds); `loops`
// passes make one run of the Animate action. With `restoreOriginalFrame` the sprite shows its
// original frame again when the action ends.
#pragma once

#include "engine/base/Ref.h"
#include "engine/sprites/SpriteFrame.h"

#include <string>
#include <vector>

namespace eng {

class AnimationFrame {
public:
    AnimationFrame(SpriteFrame* frame, float delayUnits) : m_frame(frame), m_delayUnits(delayUnits) {}
    SpriteFrame* getSpriteFrame() const { return m_frame.get(); }
    float getDelayUnits() const { return m_delayUnits; }

private:
    RefPtr<SpriteFrame> m_frame;
    float m_delayUnits = 1;
};

class Animation : public Ref {
public:
    // Autoreleased. Null entries of `frames` are skipped.
    static Animation* create();
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops = 1);

    // Appends a frame lasting one unit; null is ignored.
    void addSpriteFrame(SpriteFrame* frame, float delayUnits = 1);
    // Appends a frame showing a whole picture; false (logged) when it cannot be loaded.
    bool addSpriteFrameWithFileName(const std::string& filename);
    void addSpriteFrameWithTexture(Texture2D* texture, const Rect& rect);

    const std::vector<AnimationFrame>& getFrames() const { return m_frames; }
    // Seconds per delay unit.
    float getDelayPerUnit() const { return m_delayPerUnit; }
    void setDelayPerUnit(float seconds) { m_delayPerUnit = seconds; }
    unsigned getLoops() const { return m_loops; }
    void setLoops(unsigned loops) { m_loops = loops; }
    bool getRestoreOriginalFrame() const { return m_restoreOriginalFrame; }
    void setRestoreOriginalFrame(bool restore) { m_restoreOriginalFrame = restore; }
    float getTotalDelayUnits() const;
    // Seconds of one pass.
    float getDuration() const { return getTotalDelayUnits() * m_delayPerUnit; }
    // The same frames in reverse order, same timing and flags (autoreleased).
    Animation* reversed() const;

protected:
    Animation() = default;

private:
    std::vector<AnimationFrame> m_frames;
    float m_delayPerUnit = 0;
    unsigned m_loops = 1;
    bool m_restoreOriginalFrame = false;
};

} // namespace eng
