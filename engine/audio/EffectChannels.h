// Mixing-channel bookkeeping shared by the audio backends: which channel a new effect gets and the
// effect ids that name a channel and its generation, so an id that stopped playing stays harmless.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace eng {

class EffectChannels {
public:
    static constexpr unsigned kNoEffect = 0xFFFFFFFFu;
    static constexpr int kMaxChannels = 256;

    explicit EffectChannels(int count);

    int count() const { return int(m_slots.size()); }
    // Adds channels up to kMaxChannels.
    void grow(int count);

    // The channel a new effect should use: a free one (lowest first), otherwise the channel of the
    // oldest non-looping effect (`evicted` is set; the caller stops it), otherwise -1 (every channel loops).
    int choose(const std::function<bool(int channel)>& busy, bool& evicted) const;
    // Records a new effect on `channel` and returns its id (never kNoEffect).
    unsigned assign(int channel, bool loop);
    // The channel an id plays on, or -1 when the id is unknown or its channel has moved on to another effect.
    int channelOf(unsigned id) const;
    // The id of the effect last started on `channel` (kNoEffect if none).
    unsigned idOf(int channel) const;
    bool looping(int channel) const { return m_slots[std::size_t(channel)].loop; }

private:
    struct Slot {
        unsigned generation = 0; // 0: never used
        std::uint64_t order = 0; // start order, for "oldest"
        bool loop = false;
    };
    std::vector<Slot> m_slots;
    std::uint64_t m_started = 0;
};

} // namespace eng
