#include "engine/sprites/Animation.h"

#include "engine/base/Log.h"

namespace eng {

Animation* Animation::create() {
    return finishCreate(new Animation, true);
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& list, float seconds,
                                             unsigned n) {
    Animation* a = create();
    for (SpriteFrame* f : list)
        a->addSpriteFrame(f);
    a->delayPerUnit = seconds;
    a->loops = n;
    return a;
}

void Animation::addSpriteFrame(SpriteFrame* frame, float units) {
    if (!frame) return;
    // Keep the unit list aligned with the frames (missing entries count as 1).
    delayUnits.resize(frames.size(), 1.0f);
    frames.emplace_back(frame);
    delayUnits.push_back(units);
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

SpriteFrame* Animation::getSpriteFrame(std::size_t index) const {
    return index < frames.size() ? static_cast<SpriteFrame*>(frames[index].get()) : nullptr;
}

} // namespace eng
