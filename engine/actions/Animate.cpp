#include "engine/actions/Animate.h"

#include "engine/scene/Node.h"

#include <cmath>

namespace eng {

float AnimationFrames::totalDelayUnits() const {
    float sum = 0;
    for (std::size_t i = 0; i < frames.size(); ++i)
        sum += unitsOf(i);
    return sum;
}

Animate* Animate::create(const AnimationFrames& animation) {
    auto* a = new Animate;
    a->m_animation = animation;
    if (a->m_animation.loops == 0) a->m_animation.loops = 1;
    float total = a->m_animation.totalDelayUnits();
    float at = 0;
    for (std::size_t i = 0; i < a->m_animation.frames.size(); ++i) {
        a->m_splits.push_back(total > 0 ? at / total : 0);
        at += a->m_animation.unitsOf(i);
    }
    return finishCreate(a, a->initWithDuration(a->m_animation.duration()));
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_display = dynamic_cast<FrameDisplay*>(target);
    m_originalFrame.reset(m_animation.restoreOriginalFrame && m_display ? m_display->getDisplayFrame()
                                                                        : nullptr);
    m_nextFrame = 0;
    m_executedLoops = 0;
}

void Animate::update(float t) {
    if (!m_display || m_animation.frames.empty()) return;
    const std::size_t n = m_animation.frames.size();
    if (t >= 1) {
        // The end is the last frame of the last loop, however coarse the frames were.
        if (m_nextFrame != n || m_executedLoops + 1 < m_animation.loops)
            m_display->setDisplayFrame(m_animation.frames[n - 1].get());
        m_nextFrame = n;
        m_executedLoops = m_animation.loops - 1;
        return;
    }
    float inLoop = t;
    if (m_animation.loops > 1) {
        float loops = t * static_cast<float>(m_animation.loops);
        auto loop = static_cast<unsigned>(loops);
        if (loop > m_executedLoops) {
            m_nextFrame = 0;
            m_executedLoops = loop;
        }
        inLoop = loops - std::floor(loops);
    }
    for (std::size_t i = m_nextFrame; i < n; ++i) {
        if (m_splits[i] > inLoop) break;
        m_nextFrame = i + 1;
        if (i + 1 == n || m_splits[i + 1] > inLoop) m_display->setDisplayFrame(m_animation.frames[i].get());
    }
}

void Animate::stop() {
    if (m_display && m_originalFrame && m_target) m_display->setDisplayFrame(m_originalFrame.get());
    m_originalFrame.reset();
    m_display = nullptr;
    ActionInterval::stop();
}

Animate* Animate::clone() const {
    return create(m_animation);
}

Animate* Animate::reverse() const {
    AnimationFrames r = m_animation;
    r.frames.assign(m_animation.frames.rbegin(), m_animation.frames.rend());
    r.delayUnits.clear();
    for (std::size_t i = m_animation.frames.size(); i-- > 0;)
        r.delayUnits.push_back(m_animation.unitsOf(i));
    return create(r);
}

} // namespace eng
