#include "app/ConfigLanguageSetting.h"

#include "engine/platform/Settings.h"
#include "support/GameTestSetup.h"

#include <gtest/gtest.h>

namespace {

class LanguageSetting : public ::testing::Test {
protected:
    void SetUp() override {
        test::useTemporaryWritableFolder();
        eng::Settings::instance().removeKey("LanguageType");
        ConfigLanguageSetting::release();
    }
    void TearDown() override {
        ConfigLanguageSetting::setDeviceLanguageSource({});
        ConfigLanguageSetting::release();
    }
};

TEST_F(LanguageSetting, TheDeviceLanguageIsUsedUntilAChoiceIsStored) {
    ConfigLanguageSetting::setDeviceLanguageSource([] { return 4; });
    EXPECT_EQ(ConfigLanguageSetting::instance()->getCurLanguageName(), "German");
    ConfigLanguageSetting::instance()->setCurLanguage(2);
    EXPECT_EQ(ConfigLanguageSetting::instance()->getCurLanguageName(), "French");
    // A later start reads the stored choice, whatever the device says.
    ConfigLanguageSetting::release();
    EXPECT_EQ(ConfigLanguageSetting::instance()->getCurLanguage(), 2);
    EXPECT_EQ(ConfigLanguageSetting::instance()->getCurLanguageName(), "French");
    EXPECT_EQ(eng::Settings::instance().getIntegerForKey("LanguageType", -1), 2);
}

TEST_F(LanguageSetting, NamesFollowTheLanguageNumbers) {
    const std::pair<int, const char*> cases[] = {{0, "English"},   {1, "Chinese"},  {9, "Japanese"},
                                                 {12, "Arabic"},   {13, "Default"}, {-1, "Default"},
                                                 {1000, "Default"}};
    for (auto [number, name] : cases)
        EXPECT_EQ(ConfigLanguageSetting::calcLanguageName(number), name) << number;
}

} // namespace
