// Plays animations on tracks, queues them, cross-fades between them and reports what happened.
//
// Tracks are numbered from 0 and grow on demand; higher tracks are applied over lower ones. Each
// track has a current entry and a queue. A finished non-looping entry stays current (holding its
// last pose) until it is replaced or cleared. Listener calls are delivered after the state has been
// changed, so a listener may set, add or clear animations (the calls it makes are delivered after
// the ones already pending). TrackEntry pointers handed out stay valid while the entry is current,
// queued or fading out, and during every listener call about it; keep none past its End event.
#pragma once

#include "spine/Animation.h"
#include "spine/SkeletonData.h"

#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

namespace spine {

class Skeleton;

// Mix (cross-fade) durations between pairs of animations of one skeleton data.
class AnimationStateData {
public:
    explicit AnimationStateData(std::shared_ptr<const SkeletonData> data) : m_data(std::move(data)) {}
    const std::shared_ptr<const SkeletonData>& skeletonData() const { return m_data; }

    // Seconds spent fading from `from` to `to`; false when either animation is unknown.
    bool setMix(std::string_view from, std::string_view to, float duration);
    void setMix(const Animation* from, const Animation* to, float duration);
    // The pair's mix, or the default mix when the pair has none.
    float getMix(const Animation* from, const Animation* to) const;
    float defaultMix = 0; // seconds

private:
    std::shared_ptr<const SkeletonData> m_data;
    std::map<std::pair<const Animation*, const Animation*>, float> m_mixes;
};

struct TrackEntry {
    int trackIndex = 0;
    const Animation* animation = nullptr;
    bool loop = false;
    float time = 0;  // seconds played, not wrapped (compare with duration() for completion)
    float delay = 0; // for a queued entry: the previous entry's time at which this one starts
    float timeScale = 1;
    float mixTime = 0, mixDuration = 0;   // cross-fade from `previous`, seconds
    std::shared_ptr<TrackEntry> previous; // the entry being faded out, while the fade lasts
    std::shared_ptr<TrackEntry> next;     // queued after this one

    float duration() const { return animation ? animation->duration() : 0; }
    bool isComplete() const { return time >= duration(); }

private:
    friend class AnimationState;
    bool m_started = false;   // events at time 0 have been collected
    bool m_completed = false; // a non-looping entry reported its completion
};

enum class EventType { Start, End, Complete, Event };

// `event` is set for EventType::Event only; `loopCount` is the number of completed passes for
// Complete (1 for a non-looping entry). The entry stays valid during the call.
using AnimationStateListener =
    std::function<void(TrackEntry& entry, EventType type, const Event* event, int loopCount)>;

class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const AnimationStateData> data);
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    const std::shared_ptr<const AnimationStateData>& data() const { return m_data; }

    // Advances every track by `dt` seconds (times the state's and the entry's time scale), starts
    // queued entries whose delay has passed and reports events.
    void update(float dt);
    // Poses the skeleton: bones start from the setup pose, then each track is applied in order.
    void apply(Skeleton& skeleton) const;

    // Replaces the track's current entry (and its queue) now; null when the animation is unknown.
    TrackEntry* setAnimation(int track, std::string_view name, bool loop);
    TrackEntry* setAnimation(int track, const Animation* animation, bool loop);
    // Queues after the track's last entry. `delay` seconds after that entry starts; delay <= 0 means
    // at the end of its current pass minus the mix, moved by `delay`. Plays at once on an empty track.
    TrackEntry* addAnimation(int track, std::string_view name, bool loop, float delay);
    TrackEntry* addAnimation(int track, const Animation* animation, bool loop, float delay);
    void clearTrack(int track);
    void clearTracks();

    // The current entry, or null when the track is empty or does not exist.
    TrackEntry* getCurrent(int track) const;
    std::size_t trackCount() const { return m_tracks.size(); }

    void setListener(AnimationStateListener listener) { m_listener = std::move(listener); }
    float timeScale = 1;

private:
    struct Pending {
        std::shared_ptr<TrackEntry> entry;
        EventType type;
        Event event;
        int loopCount;
    };

    std::shared_ptr<TrackEntry> makeEntry(int track, const Animation* animation, bool loop);
    std::shared_ptr<TrackEntry>& trackSlot(int track);
    void setCurrent(int track, std::shared_ptr<TrackEntry> entry);
    void advance(TrackEntry& entry, float from, float to);
    void queue(const std::shared_ptr<TrackEntry>& entry, EventType type, const Event* event = nullptr,
               int loopCount = 0);
    void drain();

    std::shared_ptr<const AnimationStateData> m_data;
    std::vector<std::shared_ptr<TrackEntry>> m_tracks;
    AnimationStateListener m_listener;
    std::vector<Pending> m_pending;
    bool m_draining = false;
    std::vector<Event> m_scratch;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace spine
