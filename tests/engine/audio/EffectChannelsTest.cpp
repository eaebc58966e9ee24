#include "engine/audio/EffectChannels.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using eng::EffectChannels;

// Drives the channel policy the way a backend does: a channel is busy while something plays on it.
struct Mixer {
    explicit Mixer(int count) : channels(count), busy(std::size_t(count), false) {}

    // Starts an effect the way both backends do; returns its channel (-1 when none is free).
    int play(bool loop) {
        bool evicted = false;
        lastEvicted = false;
        const int channel = channels.take([this](int ch) { return bool(busy.at(std::size_t(ch))); },
                                          [this](int count) {
                                              grownTo.push_back(count);
                                              busy.resize(std::size_t(count), false);
                                          },
                                          evicted);
        if (channel < 0) return -1;
        lastEvicted = evicted;
        busy[std::size_t(channel)] = true;
        ids.push_back(channels.assign(channel, loop));
        return channel;
    }

    EffectChannels channels;
    std::vector<bool> busy;
    std::vector<int> grownTo; // what the backend was told to open
    std::vector<unsigned> ids;
    bool lastEvicted = false;
};

TEST(EffectChannels, FreeChannelsAreTakenLowestFirst) {
    Mixer m(4);
    EXPECT_EQ(m.play(false), 0);
    EXPECT_EQ(m.play(true), 1);
    m.busy[0] = false; // the first effect ended
    EXPECT_EQ(m.play(false), 0);
    EXPECT_FALSE(m.lastEvicted);
    EXPECT_TRUE(m.grownTo.empty());
}

TEST(EffectChannels, WhenAllAreBusyTheOldestNonLoopingEffectGivesWay) {
    Mixer m(3);
    m.play(true);  // 0 loops: spared
    m.play(false); // 1
    m.play(false); // 2
    EXPECT_EQ(m.play(false), 1);
    EXPECT_TRUE(m.lastEvicted);
    // Channel 1 now holds the newest effect, so channel 2 is the oldest that may be cut.
    EXPECT_EQ(m.play(false), 2);
    EXPECT_TRUE(m.lastEvicted);
    EXPECT_TRUE(m.grownTo.empty());
    // The effect that lost its channel has a stale id; the new one owns the channel.
    EXPECT_EQ(m.channels.channelOf(m.ids[1]), -1);
    EXPECT_EQ(m.channels.channelOf(m.ids[3]), 1);
    EXPECT_EQ(m.channels.idOf(1), m.ids[3]);
}

TEST(EffectChannels, LoopsOnEveryChannelGrowBy16UpTo256) {
    Mixer m(EffectChannels::kMaxChannels - 2 * EffectChannels::kGrowBy - 8); // 216
    for (int i = 0; i < 216; ++i)
        ASSERT_EQ(m.play(true), i);
    // Each full set of loops opens 16 more channels, told to the backend before they are used; the last
    // step stops at 256.
    EXPECT_EQ(m.play(true), 216);
    EXPECT_FALSE(m.lastEvicted);
    EXPECT_EQ(m.grownTo, (std::vector<int>{232}));
    for (int i = 217; i < 256; ++i)
        ASSERT_EQ(m.play(true), i);
    EXPECT_EQ(m.grownTo, (std::vector<int>{232, 248, 256}));
    EXPECT_EQ(m.channels.count(), EffectChannels::kMaxChannels);
    // 256 loops: nothing more plays, no channel is cut and none is added.
    EXPECT_EQ(m.play(false), -1);
    EXPECT_EQ(m.grownTo.size(), 3u);
    // One loop ending frees its channel again.
    m.busy[100] = false;
    EXPECT_EQ(m.play(false), 100);
}

TEST(EffectChannels, AnEffectBesideTheLoopsIsCutBeforeTheChannelsGrow) {
    Mixer m(2);
    m.play(true);
    m.play(false);
    EXPECT_EQ(m.play(true), 1);
    EXPECT_TRUE(m.lastEvicted);
    EXPECT_TRUE(m.grownTo.empty());
    EXPECT_EQ(m.play(false), 2); // now both loop
    EXPECT_EQ(m.grownTo, (std::vector<int>{18}));
}

} // namespace
