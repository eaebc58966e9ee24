// The sound jobs: the same sources give the same bytes, an unchanged file is not encoded again, and
// the levels keep music under effects under voices.
#include "content/core/Registry.h"
#include "content/sound/Lame.h"
#include "content/sound/SoundJobs.h"
#include "content/sound/Voice.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace {

namespace fs = std::filesystem;
using namespace content::sound;

// A few jobs of every kind: voices (espeak-ng + lame), effects, a loop, the one WAV.
const std::vector<std::string> kSample = {"sound/click.mp3", "sound/camera.wav", "sound/spa_shower.mp3",
                                          "sound/welcome_girl_01.mp3", "sound/show_boy_01.mp3"};

std::map<std::string, std::vector<uint8_t>> generate(const std::string& root,
                                                     const std::vector<std::string>& sample = kSample) {
    content::Registry all;
    content::addSoundJobs(all);
    content::Registry some;
    for (const auto& e : all.entries())
        if (std::find(sample.begin(), sample.end(), e.name) != sample.end()) some.add(e.name, e.job);
    EXPECT_EQ(some.entries().size(), sample.size());
    content::Output out(root);
    EXPECT_TRUE(some.run(out, 2));
    std::map<std::string, std::vector<uint8_t>> files;
    for (const std::string& f : sample) {
        std::ifstream in(out.fullPath(f), std::ios::binary);
        files[f] = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_FALSE(files[f].empty()) << f;
    }
    return files;
}

class SoundGenerator : public ::testing::Test {
protected:
    void SetUp() override {
        m_root = test::outputDir() + "/sound-generator";
        fs::remove_all(m_root);
    }
    void TearDown() override { fs::remove_all(m_root); }
    std::string m_root;
};

TEST_F(SoundGenerator, TwoFreshRunsGiveIdenticalBytes) {
    auto first = generate(m_root + "/a");
    auto second = generate(m_root + "/b");
    for (const std::string& f : kSample)
        EXPECT_TRUE(first[f] == second[f]) << f << " differs between runs";
}

TEST_F(SoundGenerator, UnchangedFilesAreNotEncodedAgain) {
    std::vector<std::string> withMusic = kSample;
    withMusic.push_back("sound/bgm_003_street.mp3"); // music is cached by its description
    auto first = generate(m_root, withMusic);
    size_t encodes = mp3EncodeCount();
    auto second = generate(m_root, withMusic);
    EXPECT_EQ(mp3EncodeCount(), encodes) << "a fresh file was encoded again";
    EXPECT_TRUE(first == second);

    // A stale fingerprint (as after a change of its inputs) makes exactly that file again.
    std::ofstream(m_root + "/.fingerprints/sound/click.mp3.fp", std::ios::trunc) << "older inputs";
    generate(m_root, withMusic);
    EXPECT_EQ(mp3EncodeCount(), encodes + 1);
    // And so does a file that went missing.
    fs::remove(m_root + "/sound/welcome_girl_01.mp3");
    auto third = generate(m_root, withMusic);
    EXPECT_EQ(mp3EncodeCount(), encodes + 2);
    EXPECT_TRUE(third == first);
}

TEST(SoundLevels, MusicSitsUnderEffectsAndEffectsUnderVoices) {
    auto rms = [](const Pcm& pcm) {
        double sum = 0;
        for (int16_t s : pcm.samples)
            sum += double(s) * s;
        return std::sqrt(sum / double(pcm.samples.size()));
    };
    auto peak = [](const Pcm& pcm) {
        int p = 0;
        for (int16_t s : pcm.samples)
            p = std::max(p, std::abs(int(s)));
        return p;
    };
    Tune tune;
    tune.file = "sound/test-tune.mp3";
    tune.melody = "C5 E5 G5 E5 | C5:4";
    tune.chords = "C:4 G7:4";
    tune.sleighBells = true;
    Pcm music = renderMusic(tune);
    const Effect* jingle = nullptr;
    for (const Effect& e : gameEffects())
        if (e.file == "sound/taskComplete.mp3") jingle = &e;
    ASSERT_TRUE(jingle);
    Pcm effect = renderEffect(*jingle);
    Pcm voice = renderVoice(voiceLines().front());
    EXPECT_LT(rms(music) * 1.4, rms(effect));  // at least 3 dB apart
    EXPECT_LT(rms(effect) * 1.25, rms(voice)); // at least 2 dB apart
    EXPECT_LT(peak(music), peak(voice));
    EXPECT_LT(peak(voice), 32767) << "voices must not clip";
}

TEST(SoundVoices, EveryLineHasItsOwnFileAndWords) {
    std::map<std::string, int> files;
    for (const VoiceLine& line : voiceLines()) {
        EXPECT_FALSE(line.text.empty()) << line.file;
        EXPECT_FALSE(line.key.empty()) << line.file;
        ++files[line.file];
    }
    for (const auto& [file, count] : files)
        EXPECT_EQ(count, 1) << file << " is spoken twice";
    EXPECT_EQ(files.size(), 80u);
    // Each speaker sounds different from the others.
    std::map<std::string, Speaker> settings;
    for (Speaker s : {Speaker::Lucy, Speaker::Sophie, Speaker::Angela, Speaker::Vivian, Speaker::Girl,
                      Speaker::Boy1, Speaker::Boy2, Speaker::Boy3, Speaker::Boy4}) {
        VoiceSettings v = voiceSettings(s);
        std::string id = std::string(v.voice) + "/" + std::to_string(v.pitch);
        EXPECT_EQ(settings.count(id), 0u) << id << " is used twice";
        settings[id] = s;
    }
}

TEST(SoundVoices, EveryFileIsWrittenByExactlyOneJob) {
    std::vector<std::string> files = soundFiles();
    std::sort(files.begin(), files.end());
    EXPECT_EQ(std::adjacent_find(files.begin(), files.end()), files.end());
    EXPECT_EQ(files.size(), 9u + 67u + 43u);
}

} // namespace
