// A scene transition that fades to a colour (black by default) and back.
//
// The outgoing scene is drawn under a colour veil whose opacity rises from 0 to 255 over the first
// half of the duration; the incoming scene is drawn under a veil falling back to 0 over the second
// half. Lifecycle and touch blocking come from TransitionScene. Drawn with the render module.
#pragma once

#include "engine/scene/TransitionScene.h"

namespace eng {

class TransitionFade : public TransitionScene {
public:
    // Autoreleased; null when `incoming` is null. `seconds` for the whole fade out and in.
    static TransitionFade* create(float seconds, Scene* incoming, const Color3B& color = Color3B::black());

    void visit() override;
    // The veil's opacity at the current progress, 0..255.
    uint8_t veilOpacity() const;

protected:
    TransitionFade() = default;

private:
    Color3B m_color = Color3B::black();
};

} // namespace eng
