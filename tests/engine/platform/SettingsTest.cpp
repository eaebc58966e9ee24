#include "engine/platform/Settings.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using eng::Settings;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/frostella-settings-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = tmpl;
        path = dir + "/settings.dat";
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string readFile(const std::string& p) const {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void writeFile(const std::string& p, const std::string& text) const {
        std::ofstream(p, std::ios::binary) << text;
    }

    std::string dir, path;
};

TEST_F(SettingsTest, AbsentKeysGiveTheCallersDefault) {
    Settings s(path, false);
    EXPECT_EQ(s.getIntegerForKey("game001", -1), -1);
    EXPECT_EQ(s.getIntegerForKey("game001", 0), 0);
    EXPECT_TRUE(s.getBoolForKey("isFirstRunAfterInstall", true));
    EXPECT_FALSE(s.getBoolForKey("isFirstRunAfterInstall", false));
    EXPECT_EQ(s.getFloatForKey("volume", 0.25f), 0.25f);
    EXPECT_EQ(s.getStringForKey("lastDay", "none"), "none");
    s.setIntegerForKey("game001", 3);
    EXPECT_EQ(s.getIntegerForKey("game001", -1), 3);
    EXPECT_EQ(s.getIntegerForKey("game002", -1), -1);
    EXPECT_FALSE(fs::exists(path)) << "nothing is written before a flush";
}

TEST_F(SettingsTest, ValuesOfEveryKindSurviveAFlushAndReopen) {
    const std::string tricky[] = {"",       "20261223", "two words",   "line\nbreak",
                                  "100%",   "%41",      "caf\xc3\xa9", std::string("nul\0inside", 10),
                                  "end 0 0"};
    {
        Settings s(path); // flushes when it goes
        s.setBoolForKey("isBGMusicMute", true);
        s.setIntegerForKey("LanguageType", -7);
        s.setIntegerForKey("starCountInt", 2147483647);
        s.setFloatForKey("volume", 0.1f);
        for (std::size_t i = 0; i < std::size(tricky); ++i)
            s.setStringForKey("s" + std::to_string(i), tricky[i]);
        s.setStringForKey("", "empty key");
        s.setStringForKey("key with space\n", "v");
    }
    Settings s(path, false);
    EXPECT_TRUE(s.getBoolForKey("isBGMusicMute", false));
    EXPECT_EQ(s.getIntegerForKey("LanguageType", 0), -7);
    EXPECT_EQ(s.getIntegerForKey("starCountInt", 0), 2147483647);
    EXPECT_EQ(s.getFloatForKey("volume", 0), 0.1f);
    for (std::size_t i = 0; i < std::size(tricky); ++i)
        EXPECT_EQ(s.getStringForKey("s" + std::to_string(i), "?"), tricky[i]) << i;
    EXPECT_EQ(s.getStringForKey("", "?"), "empty key");
    EXPECT_EQ(s.getStringForKey("key with space\n", "?"), "v");
    EXPECT_FALSE(fs::exists(path + ".corrupt"));
}

TEST_F(SettingsTest, KindsConvertWhereTheyCanAndOtherwiseGiveTheDefault) {
    Settings s(path, false);
    s.setBoolForKey("b", true);
    s.setIntegerForKey("i", 5);
    s.setFloatForKey("f", 2.75f);
    s.setStringForKey("s", "hello");
    s.setStringForKey("n", "42");
    struct Case {
        const char* key;
        bool asBool;
        int asInt;
        float asFloat;
        std::string asString;
    };
    const Case cases[] = {
        {"b", true, 1, 1.f, "dflt"},     {"i", true, 5, 5.f, "dflt"},  {"f", true, 2, 2.75f, "dflt"},
        {"s", false, -1, -1.f, "hello"}, {"n", false, 42, 42.f, "42"}, // a numeric string reads as a number,
                                                                       // not as a bool
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(s.getBoolForKey(c.key, false), c.asBool);
        EXPECT_EQ(s.getIntegerForKey(c.key, -1), c.asInt);
        EXPECT_EQ(s.getFloatForKey(c.key, -1.f), c.asFloat);
        EXPECT_EQ(s.getStringForKey(c.key, "dflt"), c.asString);
    }
    s.removeKey("i");
    EXPECT_FALSE(s.hasKey("i"));
    EXPECT_EQ(s.getIntegerForKey("i", -1), -1);
}

TEST_F(SettingsTest, DamagedFileGivesDefaultsAndIsKeptAside) {
    std::map<std::string, Settings::Value> good{{"game001", {Settings::Type::Integer, "3"}},
                                                {"lastDay", {Settings::Type::String, "20261223"}}};
    const std::string valid = Settings::serialise(good);
    std::string wrongHash = valid;
    wrongHash[wrongHash.find("3\n")] = '4';
    std::string badEscape = Settings::serialise({{"k", {Settings::Type::String, "x"}}});
    badEscape.replace(badEscape.find(" x\n"), 3, " %G1\n");
    struct Case {
        const char* name;
        std::string content;
    };
    const Case cases[] = {
        {"empty", ""},
        {"garbage", "\x01\x02 not settings at all"},
        {"cut before the end line", valid.substr(0, valid.find("end "))},
        {"cut inside the end line", valid.substr(0, valid.size() - 3)},
        {"changed value", wrongHash},
        {"trailing data", valid + "i extra 1\n"},
        {"bad escape", badEscape},
        {"unknown kind", "frostella-settings 1\nq k v\nend 1 0\n"},
        {"zeros", std::string(4096, '\0')},
    };
    ASSERT_TRUE(Settings::parse(valid, good));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(path, c.content);
        fs::remove(path + ".corrupt");
        {
            Settings s(path, false);
            EXPECT_EQ(s.getIntegerForKey("game001", -1), -1);
            EXPECT_EQ(readFile(path + ".corrupt"), c.content) << "the damaged file is kept as it was";
            s.setIntegerForKey("game001", 9);
            EXPECT_TRUE(s.flush());
        }
        Settings reopened(path, false);
        EXPECT_EQ(reopened.getIntegerForKey("game001", -1), 9);
    }
}

TEST_F(SettingsTest, EachDamagedFileIsKeptAsideUpToFiveCopies) {
    // Seven damaged files in a row: the five most recent stay, newest first, none overwritten by the next.
    for (int i = 1; i <= 7; ++i) {
        writeFile(path, "damage " + std::to_string(i));
        Settings s(path, false);
        EXPECT_EQ(s.getIntegerForKey("game001", -1), -1);
        if (i == 2) {
            EXPECT_EQ(readFile(path + ".corrupt"), "damage 2");
            EXPECT_EQ(readFile(path + ".corrupt.1"), "damage 1") << "the first copy survives the second";
        }
    }
    EXPECT_EQ(readFile(path + ".corrupt"), "damage 7");
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(readFile(path + ".corrupt." + std::to_string(n)), "damage " + std::to_string(7 - n));
    EXPECT_FALSE(fs::exists(path + ".corrupt.5"));
}

TEST_F(SettingsTest, UnreadableFileIsKeptAsideAndNotOverwritten) {
    fs::create_directory(path); // a folder where the file should be: unreadable as a file
    Settings s(path, false);
    EXPECT_EQ(s.getIntegerForKey("game001", -1), -1);
    EXPECT_TRUE(fs::is_directory(path + ".corrupt"));
    s.setIntegerForKey("game001", 1);
    EXPECT_TRUE(s.flush());
}

TEST_F(SettingsTest, FailedFlushKeepsTheValuesForTheNextTry) {
    const std::string blocked = dir + "/missing-folder/settings.dat";
    Settings s(blocked, false);
    s.setIntegerForKey("game001", 2);
    EXPECT_FALSE(s.flush());
    fs::create_directory(dir + "/missing-folder");
    EXPECT_TRUE(s.flush());
    EXPECT_EQ(Settings(blocked, false).getIntegerForKey("game001", -1), 2);
}

// Makes sure a forked child never outlives a failed assertion.
struct KillOnExit {
    pid_t pid;
    ~KillOnExit() {
        if (pid <= 0) return;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
};

// A child process flushes new generations of values in a loop and is killed at random moments; the
// file must always read back as one complete generation, never a mix, a cut file or nothing.
TEST_F(SettingsTest, KillDuringFlushLeavesTheOldOrTheNewValues) {
    constexpr int kKeys = 40;
    auto setGeneration = [](Settings& s, int generation) {
        s.setIntegerForKey("generation", generation);
        s.setFloatForKey("ratio", generation * 0.5f);
        for (int k = 0; k < kKeys; ++k)
            s.setStringForKey("key" + std::to_string(k),
                              std::string(200, char('a' + k % 26)) + " of " + std::to_string(generation));
    };
    {
        Settings s(path, false);
        setGeneration(s, 0);
        ASSERT_TRUE(s.flush());
    }
    eng::setLogLevel(eng::LogLevel::Error); // the children's open lines would flood the output
    std::mt19937 random(2024);
    int lastGeneration = 0;
    const int kRounds = 40;
    for (int round = 0; round < kRounds; ++round) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            Settings s(path, false);
            int generation = s.getIntegerForKey("generation", -1000000);
            for (int i = 0; i < 1000000; ++i) {
                setGeneration(s, ++generation);
                s.flush();
                if (i == 0) {
                    // Tell the parent one flush is done, so every round makes progress however slow the
                    // machine is; the kill then lands at a random point of the later flushes.
                    char byte = 1;
                    if (::write(ready[1], &byte, 1) != 1) ::_exit(4);
                }
            }
            ::_exit(3); // only reached if the parent never kills it
        }
        ::close(ready[1]);
        KillOnExit guard{child};
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        ::usleep(std::uniform_int_distribution<int>(0, 8000)(random));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        guard.pid = 0;
        ASSERT_TRUE(WIFSIGNALED(status));

        Settings s(path, false);
        ASSERT_FALSE(fs::exists(path + ".corrupt")) << "round " << round;
        const int generation = s.getIntegerForKey("generation", -1);
        // The child had completed a flush of a newer generation before the kill, so that one must be there.
        ASSERT_GT(generation, lastGeneration) << "round " << round << ": a flushed generation was lost";
        EXPECT_EQ(s.getFloatForKey("ratio", -1), generation * 0.5f);
        for (int k = 0; k < kKeys; ++k)
            ASSERT_EQ(s.getStringForKey("key" + std::to_string(k), "?"),
                      std::string(200, char('a' + k % 26)) + " of " + std::to_string(generation))
                << "round " << round << " key " << k;
        lastGeneration = generation;
    }
    eng::setLogLevel(eng::LogLevel::Debug);
    for (const auto& name : eng::FileUtils::listDirectory(dir))
        EXPECT_TRUE(name == "settings.dat" || name.starts_with("settings.dat.tmp")) << name;
    Settings cleaner(path, false); // opening removes what the killed writers left
    EXPECT_EQ(eng::FileUtils::listDirectory(dir), std::vector<std::string>{"settings.dat"});
}

} // namespace
