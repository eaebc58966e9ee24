#include "engine/audio/EffectChannels.h"

#include <algorithm>
#include <cassert>

namespace eng {

namespace {
// An id is generation << 8 | channel; generations use 24 bits and wrap to 1, skipping the all-ones id.
constexpr unsigned kChannelBits = 8;
constexpr unsigned kMaxGeneration = 0xFFFFFFu;
} // namespace

EffectChannels::EffectChannels(int count) {
    grow(count);
}

void EffectChannels::grow(int count) {
    m_slots.resize(std::size_t(std::clamp(count, int(m_slots.size()), kMaxChannels)));
}

int EffectChannels::choose(const std::function<bool(int)>& busy, bool& evicted) const {
    evicted = false;
    int oldest = -1;
    for (int ch = 0; ch < count(); ++ch) {
        if (!busy(ch)) return ch;
        const Slot& s = m_slots[std::size_t(ch)];
        if (!s.loop && (oldest < 0 || s.order < m_slots[std::size_t(oldest)].order)) oldest = ch;
    }
    evicted = oldest >= 0;
    return oldest;
}

int EffectChannels::take(const std::function<bool(int)>& busy, const std::function<void(int)>& grown,
                         bool& evicted) {
    int channel = choose(busy, evicted);
    if (channel >= 0 || count() >= kMaxChannels) return channel;
    // Every channel holds a loop: open more rather than cut one the game expects to keep running.
    grow(count() + kGrowBy);
    grown(count());
    return choose(busy, evicted);
}

unsigned EffectChannels::assign(int channel, bool loop) {
    assert(channel >= 0 && channel < count() && "assign() needs a channel from choose()");
    Slot& s = m_slots[std::size_t(channel)];
    s.generation = s.generation >= kMaxGeneration - 1 ? 1 : s.generation + 1;
    s.order = ++m_started;
    s.loop = loop;
    return s.generation << kChannelBits | unsigned(channel);
}

int EffectChannels::channelOf(unsigned id) const {
    if (id == kNoEffect) return -1;
    unsigned channel = id & ((1u << kChannelBits) - 1);
    if (channel >= m_slots.size()) return -1;
    unsigned generation = id >> kChannelBits;
    return generation != 0 && m_slots[channel].generation == generation ? int(channel) : -1;
}

unsigned EffectChannels::idOf(int channel) const {
    const Slot& s = m_slots[std::size_t(channel)];
    return s.generation == 0 ? kNoEffect : s.generation << kChannelBits | unsigned(channel);
}

} // namespace eng
