#include "spine/AnimationState.h"

#include "engine/base/Log.h"
#include "spine/Skeleton.h"

#include <algorithm>
#include <cmath>

namespace spine {

namespace {
constexpr const char* LOG_TAG = "spine";
// A frame longer than this many passes of a looping animation reports only the last ones.
constexpr long MAX_PASSES_PER_UPDATE = 100;
} // namespace

bool AnimationStateData::setMix(std::string_view from, std::string_view to, float duration) {
    const Animation* a = m_data->findAnimation(from);
    const Animation* b = m_data->findAnimation(to);
    if (!a || !b) {
        ENG_LOG_DEBUG(LOG_TAG, "setMix: unknown animation %.*s or %.*s", static_cast<int>(from.size()),
                      from.data(), static_cast<int>(to.size()), to.data());
        return false;
    }
    setMix(a, b, duration);
    return true;
}

void AnimationStateData::setMix(const Animation* from, const Animation* to, float duration) {
    m_mixes[{from, to}] = std::max(0.0f, duration);
}

float AnimationStateData::getMix(const Animation* from, const Animation* to) const {
    auto it = m_mixes.find({from, to});
    return it != m_mixes.end() ? it->second : defaultMix;
}

AnimationState::AnimationState(std::shared_ptr<const AnimationStateData> data) : m_data(std::move(data)) {}

AnimationState::~AnimationState() {
    *m_alive = false;
}

std::shared_ptr<TrackEntry> AnimationState::makeEntry(int track, const Animation* animation, bool loop) {
    auto e = std::make_shared<TrackEntry>();
    e->trackIndex = track;
    e->animation = animation;
    e->loop = loop;
    return e;
}

std::shared_ptr<TrackEntry>& AnimationState::trackSlot(int track) {
    if (static_cast<std::size_t>(track) >= m_tracks.size()) m_tracks.resize(track + 1);
    return m_tracks[track];
}

void AnimationState::queue(const std::shared_ptr<TrackEntry>& entry, EventType type, const Event* event,
                           int loopCount) {
    m_pending.push_back({entry, type, event ? *event : Event{}, loopCount});
}

void AnimationState::drain() {
    if (m_draining) return; // the outer drain delivers what a listener queued
    m_draining = true;
    // A listener may destroy this state (by freeing its node): then nothing of it may be touched.
    std::shared_ptr<bool> alive = m_alive;
    // By index and by copy: a listener may queue more while this loop runs.
    for (std::size_t i = 0; i < m_pending.size(); ++i) {
        Pending p = m_pending[i];
        AnimationStateListener listener = m_listener;
        if (listener)
            listener(*p.entry, p.type, p.type == EventType::Event ? &p.event : nullptr, p.loopCount);
        if (!*alive) return;
    }
    m_pending.clear();
    m_draining = false;
}

void AnimationState::setCurrent(int track, std::shared_ptr<TrackEntry> entry) {
    std::shared_ptr<TrackEntry>& slot = trackSlot(track);
    std::shared_ptr<TrackEntry> old = std::move(slot);
    if (old) {
        queue(old, EventType::End);
        old->previous.reset();
        old->next.reset();
        entry->mixDuration = m_data->getMix(old->animation, entry->animation);
        entry->mixTime = 0;
        if (entry->mixDuration > 0) entry->previous = old;
    }
    slot = entry;
    queue(entry, EventType::Start);
}

TrackEntry* AnimationState::setAnimation(int track, std::string_view name, bool loop) {
    const Animation* a = m_data->skeletonData()->findAnimation(name);
    if (!a) {
        ENG_LOG_DEBUG(LOG_TAG, "setAnimation: no animation named %.*s", static_cast<int>(name.size()),
                      name.data());
        return nullptr;
    }
    return setAnimation(track, a, loop);
}

TrackEntry* AnimationState::setAnimation(int track, const Animation* animation, bool loop) {
    if (!animation || track < 0) return nullptr;
    auto entry = makeEntry(track, animation, loop);
    setCurrent(track, entry);
    drain();
    return entry.get();
}

TrackEntry* AnimationState::addAnimation(int track, std::string_view name, bool loop, float delay) {
    const Animation* a = m_data->skeletonData()->findAnimation(name);
    if (!a) {
        ENG_LOG_DEBUG(LOG_TAG, "addAnimation: no animation named %.*s", static_cast<int>(name.size()),
                      name.data());
        return nullptr;
    }
    return addAnimation(track, a, loop, delay);
}

TrackEntry* AnimationState::addAnimation(int track, const Animation* animation, bool loop, float delay) {
    if (!animation || track < 0) return nullptr;
    auto entry = makeEntry(track, animation, loop);
    std::shared_ptr<TrackEntry>& slot = trackSlot(track);
    if (!slot) {
        setCurrent(track, entry);
        drain();
        return entry.get();
    }
    TrackEntry* last = slot.get();
    while (last->next)
        last = last->next.get();
    if (delay <= 0) {
        const float d = last->duration();
        float end = d;
        if (last == slot.get()) {
            // The current entry ends at the end of the pass it is playing.
            end = last->loop && d > 0 ? d * (std::floor(last->time / d) + 1) : std::max(d, last->time);
        }
        delay = std::max(0.0f, end - m_data->getMix(last->animation, animation) + delay);
    }
    entry->delay = delay;
    last->next = entry;
    return entry.get();
}

void AnimationState::clearTrack(int track) {
    if (track < 0 || static_cast<std::size_t>(track) >= m_tracks.size() || !m_tracks[track]) return;
    std::shared_ptr<TrackEntry> old = std::move(m_tracks[track]);
    m_tracks[track].reset();
    old->next.reset();
    old->previous.reset();
    queue(old, EventType::End);
    drain();
}

void AnimationState::clearTracks() {
    bool wasDraining = m_draining;
    m_draining = true; // one delivery for all tracks
    for (std::size_t i = 0; i < m_tracks.size(); ++i)
        clearTrack(static_cast<int>(i));
    m_draining = wasDraining;
    drain();
}

TrackEntry* AnimationState::getCurrent(int track) const {
    if (track < 0 || static_cast<std::size_t>(track) >= m_tracks.size()) return nullptr;
    return m_tracks[track].get();
}

void AnimationState::advance(TrackEntry& e, float from, float to) {
    std::shared_ptr<TrackEntry> self = m_tracks[e.trackIndex];
    const EventTimeline* events = e.animation->eventTimeline();
    const bool first = !e.m_started;
    e.m_started = true;
    const double d = e.duration();
    auto report = [&](float lo, float hi, bool inclusive) {
        if (!events) return;
        m_scratch.clear();
        events->collect(lo, hi, inclusive, m_scratch);
        for (const Event& ev : m_scratch)
            queue(self, EventType::Event, &ev);
    };
    if (d <= 0) {
        if (first) report(0, 0, true);
        if (!e.m_completed) {
            e.m_completed = true;
            queue(self, EventType::Complete, nullptr, 1);
        }
        return;
    }
    if (!e.loop) {
        const float hi = static_cast<float>(std::min<double>(to, d));
        if (from < hi || first) report(from, hi, first);
        if (!e.m_completed && to >= d) {
            e.m_completed = true;
            queue(self, EventType::Complete, nullptr, 1);
        }
        return;
    }
    long k0 = static_cast<long>(std::floor(from / d)), k1 = static_cast<long>(std::floor(to / d));
    if (k1 - k0 > MAX_PASSES_PER_UPDATE) k0 = k1 - MAX_PASSES_PER_UPDATE;
    for (long k = k0; k <= k1; ++k) {
        const double base = k * d;
        const float lo = static_cast<float>(std::max(0.0, from - base));
        const float hi = static_cast<float>(std::min(d, to - base));
        report(lo, hi, k > k0 || first);
        if (k < k1)
            queue(self, EventType::Complete, nullptr, static_cast<int>(std::min<long>(k + 1, 1 << 30)));
    }
}

void AnimationState::update(float dt) {
    if (!(dt > 0) || !std::isfinite(dt)) dt = 0;
    dt *= timeScale;
    for (std::size_t i = 0; i < m_tracks.size(); ++i) {
        std::shared_ptr<TrackEntry> current = m_tracks[i];
        if (!current) continue;
        const float d = dt * current->timeScale;
        if (current->previous) {
            current->previous->time += d * current->previous->timeScale;
            current->mixTime += d;
            if (current->mixTime >= current->mixDuration) current->previous.reset();
        }
        const float from = current->time;
        current->time += d;
        advance(*current, from, current->time);
        // Start queued entries whose delay has passed, carrying the overshoot into them.
        for (int guard = 0; current->next && current->time >= current->next->delay && guard < 64; ++guard) {
            std::shared_ptr<TrackEntry> next = current->next;
            const float overshoot = current->time - next->delay;
            current->next.reset();
            std::shared_ptr<TrackEntry> chain = next->next;
            setCurrent(static_cast<int>(i), next);
            next->next = chain;
            next->time = overshoot;
            if (next->previous) next->mixTime = overshoot;
            advance(*next, 0, overshoot);
            current = next;
        }
    }
    drain();
}

void AnimationState::apply(Skeleton& skeleton) const {
    skeleton.setBonesToSetupPose();
    auto& order = skeleton.drawOrder();
    for (std::size_t k = 0; k < order.size() && k < skeleton.slots().size(); ++k)
        order[k] = &skeleton.slots()[k];
    for (const auto& e : m_tracks) {
        if (!e || !e->animation) continue;
        const TrackEntry* prev = e->previous.get();
        if (!prev || e->mixDuration <= 0) {
            e->animation->apply(skeleton, e->time, e->loop, 1);
            continue;
        }
        const float a = std::clamp(e->mixTime / e->mixDuration, 0.0f, 1.0f);
        const float pt = prev->animation->localTime(prev->time, prev->loop);
        for (const auto& tl : prev->animation->timelines()) {
            switch (tl->type()) {
            case TimelineType::Event:
                break;
            case TimelineType::Attachment:
            case TimelineType::DrawOrder:
                if (a < 0.5f) tl->apply(skeleton, pt, 1);
                break;
            default:
                // Properties the new animation keys blend from the old pose; the others fade back to setup.
                tl->apply(skeleton, pt, e->animation->hasProperty(tl->propertyId()) ? 1 : 1 - a);
                break;
            }
        }
        e->animation->apply(skeleton, e->time, e->loop, a);
    }
}

} // namespace spine
