// Animations: timelines of key frames that pose bones and slots at a time in seconds.
//
// Bone values are relative to the setup pose (rotation and translation add to it, scale multiplies
// it), as in the skeleton file. Applying with alpha < 1 moves the current pose that fraction of the
// way toward the keyed pose, which is how animation state cross-fades.
#pragma once

#include "engine/base/Geometry.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace spine {

class Skeleton;
struct EventData;

// How a key frame eases toward the next one.
struct Curve {
    enum Kind : uint8_t { Linear, Stepped, Bezier };
    Kind kind = Linear;
    // Bézier handles, x as a fraction of the time between the keys, y of the value change.
    float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;

    // Eased fraction for `percent` (0..1) of the time between this key and the next.
    float apply(float percent) const;
};

// A key-frame event fired by an animation.
struct Event {
    const EventData* data = nullptr;
    float time = 0; // seconds into the animation
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

enum class TimelineType : uint8_t { Rotate, Translate, Scale, Shear, Attachment, Color, Event, DrawOrder };

class Timeline {
public:
    virtual ~Timeline() = default;
    virtual TimelineType type() const = 0;
    // Poses the skeleton at `time` (seconds, already wrapped into the animation).
    virtual void apply(Skeleton& skeleton, float time, float alpha) const = 0;
    virtual float duration() const = 0;
    // Identifies the property the timeline drives (type and bone or slot), for cross-fades.
    uint32_t propertyId() const {
        return (static_cast<uint32_t>(type()) << 24) | static_cast<uint32_t>(target);
    }

    int target = 0; // bone or slot index
};

// Key frames with N interpolated values each.
template <int N>
struct KeyFrames {
    std::vector<float> times;
    std::vector<std::array<float, N>> values;
    std::vector<Curve> curves; // curve from key i to key i + 1

    // Interpolated values at `time`; false before the first key.
    bool sample(float time, std::array<float, N>& out, bool shortestAngle = false) const;
    float duration() const { return times.empty() ? 0 : times.back(); }
};

class BoneTimeline : public Timeline {
public:
    explicit BoneTimeline(TimelineType t) : m_type(t) {}
    TimelineType type() const override { return m_type; }
    void apply(Skeleton& skeleton, float time, float alpha) const override;
    float duration() const override { return keys.duration(); }

    KeyFrames<2> keys;            // rotate uses the first value only
    bool shortestRotation = true; // interpolate angles the short way round (older files)

private:
    TimelineType m_type;
};

class ColorTimeline : public Timeline {
public:
    TimelineType type() const override { return TimelineType::Color; }
    void apply(Skeleton& skeleton, float time, float alpha) const override;
    float duration() const override { return keys.duration(); }
    KeyFrames<4> keys;
};

class AttachmentTimeline : public Timeline {
public:
    TimelineType type() const override { return TimelineType::Attachment; }
    void apply(Skeleton& skeleton, float time, float alpha) const override;
    float duration() const override { return times.empty() ? 0 : times.back(); }
    std::vector<float> times;
    std::vector<std::string> names; // "" shows nothing
    std::vector<bool> hasName;
};

class DrawOrderTimeline : public Timeline {
public:
    TimelineType type() const override { return TimelineType::DrawOrder; }
    void apply(Skeleton& skeleton, float time, float alpha) const override;
    float duration() const override { return times.empty() ? 0 : times.back(); }
    std::vector<float> times;
    std::vector<std::vector<int>> orders; // slot indices in draw order; empty = setup order
};

class EventTimeline : public Timeline {
public:
    TimelineType type() const override { return TimelineType::Event; }
    void apply(Skeleton&, float, float) const override {}
    float duration() const override { return events.empty() ? 0 : events.back().time; }
    // Appends the events with from < time <= to (from <= time when `includeFrom`).
    void collect(float from, float to, bool includeFrom, std::vector<Event>& out) const;
    std::vector<Event> events; // sorted by time
};

class Animation {
public:
    Animation(std::string name, std::vector<std::unique_ptr<Timeline>> timelines, float duration);
    const std::string& name() const { return m_name; }
    float duration() const { return m_duration; } // seconds
    const std::vector<std::unique_ptr<Timeline>>& timelines() const { return m_timelines; }
    const EventTimeline* eventTimeline() const { return m_events; }
    bool hasProperty(uint32_t propertyId) const;

    // Poses the skeleton at `time` seconds; a looping animation wraps the time into its duration,
    // another one holds its last pose past its end.
    void apply(Skeleton& skeleton, float time, bool loop, float alpha = 1) const;
    // The time actually sampled for a track time.
    float localTime(float time, bool loop) const;

private:
    std::string m_name;
    std::vector<std::unique_ptr<Timeline>> m_timelines;
    std::vector<uint32_t> m_properties; // sorted
    const EventTimeline* m_events = nullptr;
    float m_duration;
};

} // namespace spine
