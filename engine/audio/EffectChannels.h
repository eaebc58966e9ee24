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
    static constexpr int kGrowBy = 16; // channels added at a time when every channel holds a loop

    explicit EffectChannels(int count);

    int count() const { return int(m_slots.size()); }
    // Adds channels up to kMaxChannels.
    void grow(int count);

    // The channel a new effect should use: a free one (lowest first), otherwise the channel of the
    // oldest non-looping effect (`evicted` is set; the caller stops it), otherwise -1 (every channel loops).
    int choose(const std::function<bool(int channel)>& busy, bool& evicted) const;
    // The channel policy both backends follow: choose()'s channel, or when every channel holds a loop,
    // kGrowBy more channels (up to kMaxChannels) and the first free one among them. `grown` is told the new
    // count before the new channels are asked about, so the backend can open them. -1 when every one of
    // kMaxChannels channels loops.
    int take(const std::function<bool(int channel)>& busy, const std::function<void(int count)>& grown,
             bool& evicted);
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
