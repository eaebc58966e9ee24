#include "engine/audio/SoundFileLength.h"

#include "AudioTestFiles.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

std::vector<std::uint8_t> readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SoundFileLength, WavLengthComesFromTheDataChunk) {
    struct Case {
        double seconds;
        int rate, channels;
        bool extraChunk;
    } cases[] = {{1.0, 8000, 1, false}, {0.25, 44100, 2, false}, {0.5, 22050, 1, true}};
    for (const auto& c : cases) {
        auto wav = audiotest::makeWav(c.seconds, c.rate, c.channels, c.extraChunk);
        auto length = eng::soundFileLength(wav.data(), wav.size());
        ASSERT_TRUE(length) << c.seconds << " s at " << c.rate;
        EXPECT_NEAR(*length, c.seconds, 1e-4);
    }
}

TEST(SoundFileLength, Mp3LengthExcludesTheInfoFrameAndEncoderPadding) {
    // Made with sox (0.5 s mono 22.05 kHz, 0.3 s stereo 44.1 kHz) and lame; MPEG 2 and MPEG 1 layer III.
    struct Case {
        const char* file;
        double seconds;
    } cases[] = {{"tone-22k-mono.mp3", 0.5}, {"tone-44k-stereo.mp3", 0.3}};
    for (const auto& c : cases) {
        auto bytes = readAll(audiotest::fixture(c.file));
        ASSERT_FALSE(bytes.empty()) << c.file;
        auto length = eng::soundFileLength(bytes.data(), bytes.size());
        ASSERT_TRUE(length) << c.file;
        EXPECT_NEAR(*length, c.seconds, 1e-3) << c.file;
    }
}

TEST(SoundFileLength, RejectsWhatIsNeitherWavNorMp3) {
    std::vector<std::vector<std::uint8_t>> cases = {
        {},
        {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}, // no chunks
        {'R', 'I', 'F', 'F', 4,   0,   0, 0, 'W', 'A',
         'V', 'E', 'd', 'a', 't', 'a', 8, 0, 0,   0}, // data before fmt
        {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'},
        {0xFF, 0xFB, 0x90, 0x00}, // one frame header and nothing behind it
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_FALSE(eng::soundFileLength(cases[i].data(), cases[i].size())) << "case " << i;
}

TEST(SoundFileLength, TruncatedMp3CountsTheWholeFramesLeft) {
    auto bytes = readAll(audiotest::fixture("tone-44k-stereo.mp3"));
    auto full = eng::soundFileLength(bytes.data(), bytes.size());
    bytes.resize(bytes.size() / 2);
    auto half = eng::soundFileLength(bytes.data(), bytes.size());
    ASSERT_TRUE(full && half);
    EXPECT_LT(*half, *full);
    EXPECT_GT(*half, 0.0);
}

} // namespace
