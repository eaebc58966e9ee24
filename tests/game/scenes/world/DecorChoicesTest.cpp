// The house and tree choices kept in the settings store: a pick is written (and flushed) under its own
// key, and the values read back at launch become choices only when they name an item of their category.
#include "scenes/world/DecorChoices.h"

#include "content/names/DecorNames.h"
#include "engine/platform/Settings.h"
#include "support/GameTestSetup.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class DecorChoicesStore : public ::testing::Test {
protected:
    void SetUp() override {
        test::useTemporaryWritableFolder();
        decor::resetHouseChoices();
        decor::resetTreeChoices();
        file = test::outputDir() + "/decor-choices/settings.dat";
        std::filesystem::remove_all(std::filesystem::path(file).parent_path());
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    }
    void TearDown() override {
        eng::Settings& store = eng::Settings::instance();
        for (int c = 0; c < decor::kHouseCategories; ++c)
            store.removeKey(decor::houseChoiceKey(c));
        for (int c = 0; c < decor::kTreeCategories; ++c)
            if (!decor::treeChoiceKey(c).empty()) store.removeKey(decor::treeChoiceKey(c));
        decor::resetHouseChoices();
        decor::resetTreeChoices();
    }
    std::string file;
};

TEST_F(DecorChoicesStore, APickIsWrittenUnderItsKeyAndReachesTheFile) {
    decor::setHouseChoice(0, 4); // roof
    decor::setTreeChoice(1, 7);  // top
    decor::setTreeChoice(4, 3);  // big ornaments: kept for the run only
    EXPECT_EQ(g_flagHouseRoof, 4);
    EXPECT_EQ(g_flagTreeTop, 7);
    eng::Settings onDisk(eng::Settings::instance().path(), false);
    EXPECT_EQ(onDisk.getIntegerForKey("decorHouseRoof"), 4);
    EXPECT_EQ(onDisk.getIntegerForKey("decorTreeTop"), 7);
    EXPECT_EQ(decor::treeChoiceKey(4), "");
    EXPECT_EQ(decor::treeChoiceKey(5), "");
    EXPECT_EQ(decor::houseChoiceKey(8), "");
}

TEST_F(DecorChoicesStore, OnlyValuesThatNameAnItemComeBack) {
    namespace hn = content::names::house;
    namespace tn = content::names::tree;
    ASSERT_EQ(hn::category(0).items, 6);
    ASSERT_EQ(tn::category(1).items, 8);
    struct Case {
        const char* key;
        const char* text; // nullptr: stored as the integer `number`
        int number;
        const int* choice;
        int expected;
    } cases[] = {
        {"decorHouseRoof", nullptr, 6, &g_flagHouseRoof, 6},
        {"decorHouseRoof", nullptr, 7, &g_flagHouseRoof, 0},
        {"decorHouseRoof", nullptr, 0, &g_flagHouseRoof, 0},
        {"decorHouseRoof", nullptr, -3, &g_flagHouseRoof, 0},
        {"decorHouseRoof", "roof", 0, &g_flagHouseRoof, 0},
        {"decorHouseOutdoors", nullptr, 7, &g_flagHouseOutdoors, 7},
        {"decorTreeTop", nullptr, 8, &g_flagTreeTop, 8},
        {"decorTreeTop", nullptr, 9, &g_flagTreeTop, 0},
        {"decorTreeAround", "", 0, &g_flagTreeAround, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + (c.text ? c.text : std::to_string(c.number)));
        std::filesystem::remove(file);
        {
            eng::Settings store(file);
            if (c.text)
                store.setStringForKey(c.key, c.text);
            else
                store.setIntegerForKey(c.key, c.number);
            store.setIntegerForKey("decorHouseWall", 2); // a good neighbour stays good
        }
        g_flagHouseRoof = g_flagHouseOutdoors = g_flagTreeTop = g_flagTreeAround = 5;
        eng::Settings store(file, false);
        decor::loadChoices(store);
        EXPECT_EQ(*c.choice, c.expected);
        EXPECT_EQ(g_flagHouseWall, 2);
    }
    // Nothing kept: a fresh start.
    std::filesystem::remove(file);
    eng::Settings empty(file, false);
    g_flagHouseDoor = 3;
    decor::loadChoices(empty);
    EXPECT_EQ(g_flagHouseDoor, 0);
}

} // namespace
