#include "engine/sprites/Animation.h"

#include "engine/base/Log.h"

namespace eng {

Animation* Animation::create() {
    return finishCreate(new Animation, true);
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops) {
    Animation* a = create();
    for (SpriteFrame* f : frames)
        a->addSpriteFrame(f);
    a->m_delayPerUnit = delayPerUnit;
    a->m_loops = loops;
    return a;
}

void Animation::addSpriteFrame(SpriteFrame* frame, float delayUnits) {
    if (frame) m_frames.emplace_back(frame, delayUnits);
}

bool Animation::addSpriteFrameWithFileName(const std::string& filename) {
    SpriteFrame* f = SpriteFrame::create(filename);
    if (!f) {
        ENG_LOG_WARN("content", "animation frame '%s' cannot be loaded", filename.c_str());
        return false;
    }
    addSpriteFrame(f);
    return true;
}

void Animation::addSpriteFrameWithTexture(Texture2D* texture, const Rect& rect) {
    addSpriteFrame(SpriteFrame::createWithTexture(texture, rect));
}

float Animation::getTotalDelayUnits() const {
    float total = 0;
    for (const AnimationFrame& f : m_frames)
        total += f.getDelayUnits();
    return total;
}

Animation* Animation::reversed() const {
    Animation* a = create();
    for (auto it = m_frames.rbegin(); it != m_frames.rend(); ++it)
        a->addSpriteFrame(it->getSpriteFrame(), it->getDelayUnits());
    a->m_delayPerUnit = m_delayPerUnit;
    a->m_loops = m_loops;
    a->m_restoreOriginalFrame = m_restoreOriginalFrame;
    return a;
}

} // namespace eng
