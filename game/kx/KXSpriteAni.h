// KXSpriteAni: a KXSprite that plays a frame animation made from numbered picture files.
#pragma once

#include "engine/base/Ref.h"
#include "kx/KXSprite.h"

#include <string>

namespace eng {
class Action;
class Animation;
} // namespace eng

class KXSpriteAni : public KXSprite {
public:
    static constexpr int ANIMATION_ACTION_TAG = 1331;

    // Autoreleased; shows `file` until an animation plays.
    static KXSpriteAni* create(const std::string& file);

    // Frames prefix + start, start + 1, ... (zero-padded to `digits`) + ".png"; missing files are skipped
    // (logged), and with none left there is no animation. Seconds per frame; `loops` passes.
    void initAni(const std::string& prefix, int count, float delayPerUnit, unsigned loops,
                 bool restoreOriginalFrame, int start, int digits);
    // The animation (retained by the sprite), or null.
    eng::Animation* getAnimation() const { return m_animation.get(); }
    void playAni(bool forever, bool restore, bool reverse);
    // Runs any action under the animation's tag.
    void playAni(eng::Action* action, bool restore);
    void stopAni(bool restore);
    // Shows the sprite's own file again.
    void restoreToOriginalFrame();

protected:
    KXSpriteAni() = default;

private:
    eng::RefPtr<eng::Animation> m_animation;
};
