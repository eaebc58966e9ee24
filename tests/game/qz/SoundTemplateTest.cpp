#include "qz/SoundTemplate.h"

#include "app/ConfigLanguageSetting.h"
#include "engine/platform/Settings.h"
#include "support/GameTestSetup.h"

#include <gtest/gtest.h>

namespace {

using Table = ConfigDataTemplate<SoundTemplate>;

class SoundTable : public ::testing::Test {
protected:
    void SetUp() override {
        test::useTemporaryWritableFolder();
        eng::Settings::instance().removeKey("LanguageType");
        ConfigLanguageSetting::release();
        Table::Release();
    }
};

TEST_F(SoundTable, PrefixQueriesNeedTheWholeGroupName) {
    std::vector<std::string> withColon, without;
    for (SoundTemplate* t : Table::Lis("general:"))
        withColon.push_back(t->key);
    for (SoundTemplate* t : Table::Lis("general"))
        without.push_back(t->key);
    EXPECT_EQ(withColon.size(), 10u);
    EXPECT_EQ(withColon, without);
    EXPECT_TRUE(std::is_sorted(without.begin(), without.end()));
    EXPECT_TRUE(Table::Lis("gen").empty());
    EXPECT_TRUE(Table::Lis("").empty());
    EXPECT_EQ(Table::Lis("street").size(), 11u);
    EXPECT_EQ(Table::Lis("task").size(), 8u);
}

TEST_F(SoundTable, RecordsCarryTheirFilesAndDefaults) {
    SoundTemplate* camera = Table::Tem("general:camera");
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(Table::mapdata.size(), 53u);
    EXPECT_EQ(camera->files, "sound/camera.wav");
    EXPECT_EQ(camera->mode, "NoRepetitionRandom");
    EXPECT_EQ(camera->duration, 0);
    EXPECT_FALSE(camera->loop);
    SoundTemplate* silent = Table::Tem("general:vantry_button");
    ASSERT_NE(silent, nullptr); // present, so the controller knows the key, but silent
    EXPECT_EQ(silent->files, "");
    EXPECT_EQ(silent->volume, 0);
    EXPECT_EQ(Table::Tem("general:nothing"), nullptr);
}

TEST_F(SoundTable, ALanguageChangeRebuildsTheTableOnTheNextQuery) {
    SoundTemplate* before = Table::Tem("home:greet");
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(Table::lastLoadLanguage, "English");
    ConfigLanguageSetting::instance()->setCurLanguage(2);
    EXPECT_EQ(before->key, "home:greet"); // still valid until the next query
    SoundTemplate* after = Table::Tem("home:greet");
    EXPECT_EQ(Table::lastLoadLanguage, "French");
    EXPECT_EQ(after->key, "home:greet");
    EXPECT_EQ(Table::Tem("home:greet"), after); // no rebuild without a change
}

} // namespace
