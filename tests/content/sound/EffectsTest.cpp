// Every effect starts at once, stays clear of clipping, and a looping one joins up without a click.
#include "content/sound/SoundJobs.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace content::sound;

TEST(SoundEffects, StartPromptlyStayUnderFullScaleAndLoopWithoutAClick) {
    for (const Effect& e : gameEffects()) {
        SCOPED_TRACE(e.file);
        Pcm pcm = renderEffect(e);
        ASSERT_EQ(pcm.channels, 2);
        ASSERT_GT(pcm.frames(), 100u);
        int peak = 0;
        size_t firstLoud = pcm.frames();
        int largestStep = 0;
        for (size_t i = 0; i < pcm.samples.size(); ++i) {
            int v = std::abs(int(pcm.samples[i]));
            peak = std::max(peak, v);
            if (v > 330 && firstLoud == pcm.frames()) firstLoud = i / 2; // -40 dBFS
            if (i >= 2) largestStep = std::max(largestStep, std::abs(pcm.samples[i] - pcm.samples[i - 2]));
        }
        EXPECT_LT(peak, 32000) << "clips";
        EXPECT_GT(peak, 3000) << "too quiet to hear";
        EXPECT_LT(firstLoud, 44100u / 50) << "starts late";
        if (e.loops) {
            for (size_t c = 0; c < 2; ++c) {
                int seam = std::abs(pcm.samples[c] - pcm.samples[pcm.samples.size() - 2 + c]);
                EXPECT_LE(seam, largestStep) << "the loop point jumps";
            }
            EXPECT_GE(pcm.seconds(), 1.0);
        } else if (e.maxSeconds > 0) {
            EXPECT_LE(pcm.seconds(), e.maxSeconds + 1e-3);
        }
    }
}

} // namespace
