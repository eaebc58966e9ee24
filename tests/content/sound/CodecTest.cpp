// The WAV container, the MP3 frame walk, and running the encoder without a shell.
#include "content/sound/Lame.h"
#include "content/sound/Mp3Scan.h"
#include "content/sound/Process.h"
#include "content/sound/Synth.h"
#include "content/sound/Wav.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

using namespace content::sound;

Pcm tone(int channels, double seconds) {
    Buffer b(toFrames(seconds));
    for (size_t i = 0; i < b.frames(); ++i) {
        b.left[i] = float(0.3 * std::sin(i * 0.05));
        b.right[i] = float(0.2 * std::sin(i * 0.031));
    }
    return toPcm(b, channels);
}

TEST(SoundWav, RoundTripsAndReadsStreamedHeaders) {
    Pcm pcm = tone(2, 0.1);
    std::vector<uint8_t> bytes = encodeWav(pcm);
    ASSERT_EQ(bytes.size(), 44 + pcm.samples.size() * 2);
    std::optional<Pcm> back = parseWav(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->channels, 2);
    EXPECT_EQ(back->sampleRate, 44100);
    EXPECT_EQ(back->samples, pcm.samples);

    // A tool writing to a pipe cannot seek back: its sizes say "very large". The samples present count.
    std::vector<uint8_t> streamed = bytes;
    for (size_t at : {size_t(4), size_t(40)})
        std::memcpy(streamed.data() + at, "\x00\xf0\xff\x7f", 4);
    back = parseWav(streamed);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->samples, pcm.samples);
}

TEST(SoundWav, RefusesWhatIsNotSixteenBitPcm) {
    std::vector<uint8_t> good = encodeWav(tone(1, 0.01));
    auto broken = [&](size_t at, uint8_t value) {
        std::vector<uint8_t> b = good;
        b[at] = value;
        return b;
    };
    EXPECT_FALSE(parseWav({}));
    EXPECT_FALSE(parseWav(std::vector<uint8_t>(good.begin(), good.begin() + 30))); // cut inside the format
    EXPECT_FALSE(parseWav(broken(0, 'X')));                                        // not RIFF
    EXPECT_FALSE(parseWav(broken(20, 3)));                                         // float samples
    EXPECT_FALSE(parseWav(broken(34, 8)));                                         // 8-bit samples
    EXPECT_FALSE(parseWav(broken(22, 0)));                                         // no channels
    EXPECT_FALSE(parseWav(broken(36, 'x')));                                       // no data chunk
}

TEST(SoundMp3, EncodesDeterministicallyAndScansToTheRightLength) {
    for (int channels : {1, 2}) {
        SCOPED_TRACE(channels);
        Pcm pcm = tone(channels, 1.25);
        std::vector<uint8_t> a = encodeMp3(pcm, 96), b = encodeMp3(pcm, 96);
        EXPECT_EQ(a, b);
        std::optional<Mp3Info> info = scanMp3(a);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->channels, channels);
        EXPECT_EQ(info->sampleRate, 44100);
        EXPECT_TRUE(info->hasInfoFrame);
        // The encoder's gapless data gives back the exact sample count.
        EXPECT_NEAR(info->seconds, 1.25, 1.0 / 44100);
        EXPECT_NEAR(double(info->frames), std::ceil((1.25 * 44100 + 576 + 1152) / 1152.0), 2.0);
    }
}

TEST(SoundMp3, FindsNoFramesInOtherBytes) {
    EXPECT_FALSE(scanMp3({}));
    EXPECT_FALSE(scanMp3(encodeWav(tone(2, 0.2))));
    EXPECT_FALSE(scanMp3(std::vector<uint8_t>(4096, 0xFF))); // sync bits alone are not a frame
    std::vector<uint8_t> one = encodeMp3(tone(2, 0.2), 128);
    one.resize(600); // the info frame and a bit: no run of two frames
    EXPECT_FALSE(scanMp3(one));
}

TEST(SoundMp3, SurvivesEveryTruncationAndCorruption) {
    // The readers see files from disk: cut or damaged bytes give "no" or a shorter answer, never a
    // read past the end (the sanitizer build checks that).
    std::vector<uint8_t> mp3 = encodeMp3(tone(2, 0.3), 128);
    std::vector<uint8_t> wav = encodeWav(tone(1, 0.02));
    for (size_t cut = 0; cut < 700; cut += 7) {
        std::vector<uint8_t> a(mp3.begin(), mp3.begin() + long(std::min(cut, mp3.size())));
        if (std::optional<Mp3Info> info = scanMp3(a)) {
            EXPECT_LE(info->seconds, 0.31);
        }
        std::vector<uint8_t> w(wav.begin(), wav.begin() + long(std::min(cut, wav.size())));
        if (std::optional<Pcm> pcm = parseWav(w)) {
            EXPECT_LE(pcm->samples.size() * 2, w.size());
        }
    }
    for (size_t at = 0; at < 300; ++at) {
        std::vector<uint8_t> a = mp3;
        a[at] ^= 0xA5;
        scanMp3(a);
        std::vector<uint8_t> w = wav;
        w[at % w.size()] = 0xFF;
        parseWav(w);
    }
}

TEST(SoundProcess, PipesLargeDataBothWaysWithoutAShell) {
    // More than a pipe buffer in each direction: a naive write-then-read would block forever.
    std::vector<uint8_t> input(3 << 20);
    for (size_t i = 0; i < input.size(); ++i)
        input[i] = uint8_t(i * 7);
    ProcessResult r = runProcess({"cat"}, input);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.out == input);

    // Arguments reach the program as they are; nothing is interpreted by a shell.
    r = runProcess({"echo", "a; echo b", "$(id)"}, {});
    EXPECT_EQ(std::string(r.out.begin(), r.out.end()), "a; echo b $(id)\n");

    r = runProcess({"frostella-no-such-tool"}, {});
    EXPECT_EQ(r.exitCode, -1);
    EXPECT_FALSE(r.err.empty());

    r = runProcess({"sh", "-c", "exit 3"}, {1, 2, 3});
    EXPECT_EQ(r.exitCode, 3);
}

} // namespace
