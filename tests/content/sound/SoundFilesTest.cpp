// The generated resource folder holds every sound the game plays, and each one is a real, sensibly
// long file. The names below are written out independently of the generator's own lists, so a
// misspelt file on either side shows up here.
#include "content/sound/Mp3Scan.h"
#include "content/sound/Wav.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace content::sound;

enum class Kind { Music, Voice, Short, Effect, Loop };

struct Expected {
    std::string file;
    Kind kind;
};

std::vector<Expected> expectedSounds() {
    std::vector<Expected> all;
    auto add = [&](Kind kind, std::initializer_list<const char*> names) {
        for (const char* n : names)
            all.push_back({std::string("sound/") + n, kind});
    };
    add(Kind::Music,
        {"background1.mp3", "background2.mp3", "background3.mp3", "background4.mp3", "background5.mp3",
         "background6.mp3", "background7.mp3", "bgm_002_common.mp3", "bgm_003_street.mp3"});
    // The sound table's 67 effect files.
    add(Kind::Voice, {"welcome_girl_01.mp3", "welcome_girl_01_1.mp3", "welcome_girl_02_1.mp3",
                      "welcome_girl_02_2.mp3", "welcome_girl_03_1.mp3", "welcome_girl_03_2.mp3",
                      "dub_girl_a_01.mp3", "dub_girl_a_02.mp3", "dub_girl_a_03.mp3", "dub_girl_a_04.mp3"});
    for (int i = 1; i <= 6; ++i)
        all.push_back({"sound/street_girl_0" + std::to_string(i) + ".mp3", Kind::Voice});
    for (int i = 1; i <= 5; ++i)
        all.push_back({"sound/street_boy_0" + std::to_string(i) + ".mp3", Kind::Voice});
    for (int i = 1; i <= 8; ++i)
        all.push_back({"sound/task_common_0" + std::to_string(i) + ".mp3", Kind::Voice});
    for (int i = 1; i <= 3; ++i)
        all.push_back({"sound/show_common_0" + std::to_string(i) + ".mp3", Kind::Voice});
    for (int i = 1; i <= 8; ++i)
        all.push_back({"sound/show_boy_0" + std::to_string(i) + ".mp3", Kind::Voice});
    for (int i = 2; i <= 10; ++i)
        all.push_back({std::string("sound/Choose_common_") + (i < 10 ? "0" : "") + std::to_string(i) + ".mp3",
                       Kind::Voice});
    add(Kind::Voice, {"makeup_common_01.mp3", "makeup_common_02.mp3", "dressup_common_01.mp3",
                      "dressup_common_02.mp3", "house_common_01.mp3", "house_common_02.mp3",
                      "tree_common_01.mp3", "tree_common_02.mp3", "sound_date_02.mp3"});
    add(Kind::Loop, {"spa_facial_cleanser.mp3", "spa_essence.mp3"});
    add(Kind::Short,
        {"button.mp3", "sound_date_01.mp3", "close.mp3", "click.mp3", "selected.mp3", "camera.wav"});
    add(Kind::Effect, {"taskComplete.mp3"});
    // Effect keys the scenes play directly, each under its own base name.
    add(Kind::Voice, {"dub_common_01.mp3",
                      "dub_common_02.mp3",
                      "dub_common_03.mp3",
                      "dub_common_04.mp3",
                      "dub_common_05.mp3",
                      "dub_spa_01.mp3",
                      "dub_spa_02.mp3",
                      "makeUp_ohcanyoumake.mp3",
                      "makeUp_hahaplesasedesign.mp3",
                      "dressUp_ohhurryup.mp3",
                      "dressUp_what_a_nice_dress.mp3",
                      "course_game004_1.mp3",
                      "course_game004_2.mp3",
                      "course_game004_5.mp3",
                      "dub_scene_02.mp3",
                      "dub_scene_03.mp3",
                      "dub_game_prompt.mp3",
                      "dub_game_right_001.mp3",
                      "dub_game_right_002.mp3",
                      "dub_game_wrong_001.mp3",
                      "dub_game_wrong_002.mp3",
                      "dub_game_03.mp3"});
    add(Kind::Loop, {"spa_shower.mp3", "spa_steam.mp3", "spa_massage.mp3", "dryer.mp3"});
    add(Kind::Effect, {"spa_glitter.mp3", "spa_flower.mp3", "spa_forceps.mp3", "forParentBird.mp3", "ok.mp3",
                       "sound_game_common_001.mp3", "sound_game_common_002.mp3", "sound_game_common_003.mp3",
                       "sound_game_common_004.mp3", "sound_game_001_001.mp3", "sound_game_001_002.mp3",
                       "sound_game_002_001.mp3", "sound_game_002_001_1.mp3", "sound_game_002_002.mp3",
                       "sound_game_002_003.mp3", "sound_g3_01.mp3", "sound_g3_02.mp3"});
    return all;
}

std::vector<uint8_t> readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SoundFiles, CountsMatchTheSoundTable) {
    std::vector<Expected> all = expectedSounds();
    size_t music = 0;
    for (const Expected& e : all)
        music += e.kind == Kind::Music;
    EXPECT_EQ(music, 9u);
    EXPECT_EQ(all.size() - music, 67u + 43u); // table files + one per effect key with no named file
}

TEST(SoundFiles, EveryFileExistsDecodesAndHasASensibleLength) {
    const std::string root = test::resourceDir();
    if (!std::filesystem::exists(root + "/sound")) GTEST_SKIP() << "no generated sounds in " << root;
    for (const Expected& e : expectedSounds()) {
        SCOPED_TRACE(e.file);
        std::vector<uint8_t> bytes = readAll(root + "/" + e.file);
        ASSERT_FALSE(bytes.empty()) << "missing or empty";
        double seconds = 0;
        if (e.file.ends_with(".wav")) {
            std::optional<Pcm> pcm = parseWav(bytes);
            ASSERT_TRUE(pcm);
            EXPECT_EQ(pcm->sampleRate, 44100);
            seconds = pcm->seconds();
        } else {
            std::optional<Mp3Info> mp3 = scanMp3(bytes);
            ASSERT_TRUE(mp3) << "no MP3 frames";
            EXPECT_EQ(mp3->sampleRate, 44100);
            EXPECT_TRUE(mp3->hasInfoFrame); // carries the gapless data the loops rely on
            EXPECT_EQ(mp3->channels, e.kind == Kind::Voice ? 1 : 2);
            seconds = mp3->seconds;
        }
        switch (e.kind) {
        case Kind::Music:
            EXPECT_GE(seconds, 15.0);
            EXPECT_LE(seconds, 60.0);
            break;
        case Kind::Voice:
            EXPECT_GE(seconds, 0.5);
            EXPECT_LE(seconds, 6.0);
            break;
        case Kind::Short:
            EXPECT_GT(seconds, 0.02);
            EXPECT_LT(seconds, 1.0);
            break;
        case Kind::Effect:
            EXPECT_GT(seconds, 0.1);
            EXPECT_LT(seconds, 4.0);
            break;
        case Kind::Loop:
            EXPECT_GE(seconds, 1.0);
            EXPECT_LE(seconds, 3.0);
            break;
        }
    }
}

} // namespace
