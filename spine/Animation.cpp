#include "spine/Animation.h"

#include "spine/Skeleton.h"

#include <algorithm>
#include <cmath>

namespace spine {

namespace {

// The signed difference a - b folded into [-180, 180).
float wrapDegrees(float d) {
    d = std::fmod(d + 180, 360);
    if (d < 0) d += 360;
    return d - 180;
}

// Index of the last key at or before `time`, -1 before the first.
int keyBefore(const std::vector<float>& times, float time) {
    auto it = std::upper_bound(times.begin(), times.end(), time);
    return static_cast<int>(it - times.begin()) - 1;
}

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

} // namespace

float Curve::apply(float p) const {
    switch (kind) {
    case Linear:
        return p;
    case Stepped:
        return p >= 1 ? 1 : 0;
    case Bezier:
        break;
    }
    if (p <= 0) return 0;
    if (p >= 1) return 1;
    // x(s) is monotonic for handles inside [0, 1], so bisection finds the curve parameter.
    auto bez = [](float s, float h1, float h2) {
        const float t = 1 - s;
        return 3 * t * t * s * h1 + 3 * t * s * s * h2 + s * s * s;
    };
    float lo = 0, hi = 1, s = p;
    for (int i = 0; i < 24; ++i) {
        s = (lo + hi) / 2;
        if (bez(s, cx1, cx2) < p)
            lo = s;
        else
            hi = s;
    }
    return bez((lo + hi) / 2, cy1, cy2);
}

template <int N>
bool KeyFrames<N>::sample(float time, std::array<float, N>& out, bool shortestAngle) const {
    int i = keyBefore(times, time);
    if (i < 0) return false;
    if (static_cast<std::size_t>(i) + 1 >= times.size()) {
        out = values[i];
        return true;
    }
    const float t0 = times[i], t1 = times[i + 1];
    const float p = curves[i].apply(t1 > t0 ? (time - t0) / (t1 - t0) : 1);
    for (int k = 0; k < N; ++k) {
        float delta = values[i + 1][k] - values[i][k];
        if (shortestAngle && k == 0) delta = wrapDegrees(delta);
        out[k] = values[i][k] + delta * p;
    }
    return true;
}
template struct KeyFrames<2>;
template struct KeyFrames<4>;

void BoneTimeline::apply(Skeleton& skeleton, float time, float alpha) const {
    if (target < 0 || static_cast<std::size_t>(target) >= skeleton.bones().size()) return;
    std::array<float, 2> v;
    if (!keys.sample(time, v, m_type == TimelineType::Rotate && shortestRotation)) return;
    Bone& bone = skeleton.bones()[target];
    const BoneData& setup = *bone.data;
    switch (m_type) {
    case TimelineType::Rotate: {
        const float r = setup.rotation + v[0];
        if (alpha >= 1)
            bone.rotation = r;
        else
            bone.rotation += wrapDegrees(r - bone.rotation) * alpha;
        break;
    }
    case TimelineType::Translate:
        bone.x = lerp(bone.x, setup.x + v[0], alpha);
        bone.y = lerp(bone.y, setup.y + v[1], alpha);
        break;
    case TimelineType::Scale:
        bone.scaleX = lerp(bone.scaleX, setup.scaleX * v[0], alpha);
        bone.scaleY = lerp(bone.scaleY, setup.scaleY * v[1], alpha);
        break;
    case TimelineType::Shear:
        bone.shearX = lerp(bone.shearX, setup.shearX + v[0], alpha);
        bone.shearY = lerp(bone.shearY, setup.shearY + v[1], alpha);
        break;
    default:
        break;
    }
}

void ColorTimeline::apply(Skeleton& skeleton, float time, float alpha) const {
    if (target < 0 || static_cast<std::size_t>(target) >= skeleton.slots().size()) return;
    std::array<float, 4> v;
    if (!keys.sample(time, v)) return;
    eng::Color4F& c = skeleton.slots()[target].color;
    c = {lerp(c.r, v[0], alpha), lerp(c.g, v[1], alpha), lerp(c.b, v[2], alpha), lerp(c.a, v[3], alpha)};
}

void AttachmentTimeline::apply(Skeleton& skeleton, float time, float) const {
    if (target < 0 || static_cast<std::size_t>(target) >= skeleton.slots().size()) return;
    int i = keyBefore(times, time);
    if (i < 0) return;
    Slot& slot = skeleton.slots()[target];
    const std::string& name = names[i];
    if (slot.attachmentName == name && (name.empty() || slot.attachment)) return;
    if (name.empty()) {
        slot.attachment.reset();
        slot.attachmentName.clear();
        return;
    }
    slot.attachment = skeleton.getAttachment(target, name);
    slot.attachmentName = slot.attachment ? name : std::string();
}

void DrawOrderTimeline::apply(Skeleton& skeleton, float time, float) const {
    int i = keyBefore(times, time);
    if (i < 0) return;
    auto& order = skeleton.drawOrder();
    auto& slots = skeleton.slots();
    const auto& keyed = orders[i];
    if (keyed.size() != slots.size()) {
        for (std::size_t k = 0; k < slots.size() && k < order.size(); ++k)
            order[k] = &slots[k];
        return;
    }
    order.resize(slots.size());
    for (std::size_t k = 0; k < keyed.size(); ++k)
        order[k] = &slots[keyed[k]];
}

void EventTimeline::collect(float from, float to, bool includeFrom, std::vector<Event>& out) const {
    for (const Event& e : events) {
        if (e.time > to) break;
        if (e.time > from || (includeFrom && e.time == from)) out.push_back(e);
    }
}

Animation::Animation(std::string name, std::vector<std::unique_ptr<Timeline>> timelines, float duration)
    : m_name(std::move(name)), m_timelines(std::move(timelines)), m_duration(duration) {
    for (const auto& t : m_timelines) {
        if (t->type() == TimelineType::Event)
            m_events = static_cast<const EventTimeline*>(t.get());
        else
            m_properties.push_back(t->propertyId());
    }
    std::sort(m_properties.begin(), m_properties.end());
}

bool Animation::hasProperty(uint32_t id) const {
    return std::binary_search(m_properties.begin(), m_properties.end(), id);
}

float Animation::localTime(float time, bool loop) const {
    if (m_duration <= 0) return 0;
    if (loop) return std::fmod(std::max(time, 0.0f), m_duration);
    return std::min(time, m_duration);
}

void Animation::apply(Skeleton& skeleton, float time, bool loop, float alpha) const {
    const float t = localTime(time, loop);
    for (const auto& timeline : m_timelines)
        timeline->apply(skeleton, t, alpha);
}

} // namespace spine
