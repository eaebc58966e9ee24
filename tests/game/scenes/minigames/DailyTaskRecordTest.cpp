// The daily task record in the settings store: the new-day refresh, recording a task once, one star per
// task per set even when reopened, one default per key, and the record across a restart and a malformed
// value.
#include "scenes/minigames/DailyTaskRecord.h"

#include "engine/platform/Settings.h"
#include "support/TestPaths.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>

namespace {

class DailyTaskRecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = test::outputDir() + "/task-record/" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".dat";
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::filesystem::remove(path);
        store = std::make_unique<eng::Settings>(path);
    }
    void restart() {
        store->flush();
        store.reset();
        store = std::make_unique<eng::Settings>(path);
    }
    // Draws the variants 1 + (2, 1, 0) for tasks 1..3.
    bool refresh(const std::string& day) {
        int next = 2;
        return DailyTaskRecord::refreshForToday(
            day, [&](int n) { return next-- % n; }, *store);
    }
    std::string path;
    std::unique_ptr<eng::Settings> store;
};

TEST_F(DailyTaskRecordTest, FirstStartDrawsAFreshSetOfOpenTasks) {
    EXPECT_TRUE(DailyTaskRecord::isAllFinished(*store)); // nothing written: nothing open
    EXPECT_TRUE(refresh("20261223"));
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(DailyTaskRecord::state(n, *store), DailyTaskRecord::OPEN) << n;
        EXPECT_FALSE(DailyTaskRecord::bubble(n, *store));
    }
    EXPECT_EQ(DailyTaskRecord::kind(1, *store), 3);
    EXPECT_EQ(DailyTaskRecord::kind(2, *store), 2);
    EXPECT_EQ(DailyTaskRecord::kind(3, *store), 1);
    EXPECT_EQ(store->getStringForKey("lastDay"), "20261223");
}

TEST_F(DailyTaskRecordTest, ASetStaysUntilAllAreDoneAndIsReplacedOnALaterDay) {
    refresh("20261223");
    EXPECT_FALSE(refresh("20261224")); // tasks still open: the same set stays
    for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE(DailyTaskRecord::record(n, DailyTaskRecord::kind(n, *store), *store));
    EXPECT_TRUE(DailyTaskRecord::isAllFinished(*store));
    EXPECT_FALSE(refresh("20261224")); // same day: not before tomorrow
    EXPECT_TRUE(refresh("20261225"));
    EXPECT_EQ(DailyTaskRecord::starCount(*store), 3);
}

TEST_F(DailyTaskRecordTest, RecordingCountsOnlyTodaysVariantAndOnlyOnce) {
    refresh("20261223");
    EXPECT_FALSE(DailyTaskRecord::record(2, 1, *store)); // today's make-up variant is 2
    EXPECT_TRUE(DailyTaskRecord::record(2, 2, *store));
    EXPECT_FALSE(DailyTaskRecord::record(2, 2, *store));
    EXPECT_EQ(DailyTaskRecord::starCount(*store), 1);
    EXPECT_FALSE(DailyTaskRecord::record(4, 1, *store));
    EXPECT_FALSE(DailyTaskRecord::record(0, 1, *store));
}

TEST_F(DailyTaskRecordTest, AReopenedTaskIsNotRewardedTwice) {
    refresh("20261223");
    ASSERT_TRUE(DailyTaskRecord::record(2, 2, *store));
    DailyTaskRecord::reopen(2, *store); // "yes" in the leave-the-task question
    EXPECT_EQ(DailyTaskRecord::state(2, *store), DailyTaskRecord::OPEN);
    EXPECT_TRUE(DailyTaskRecord::record(2, 2, *store));
    EXPECT_EQ(DailyTaskRecord::state(2, *store), DailyTaskRecord::DONE);
    EXPECT_EQ(DailyTaskRecord::starCount(*store), 1);
    // A fresh set rewards again.
    for (int n : {1, 3})
        DailyTaskRecord::record(n, DailyTaskRecord::kind(n, *store), *store);
    ASSERT_TRUE(refresh("20261224"));
    DailyTaskRecord::record(2, DailyTaskRecord::kind(2, *store), *store);
    EXPECT_EQ(DailyTaskRecord::starCount(*store), 4);
}

TEST_F(DailyTaskRecordTest, OneDefaultPerKeyWhenPartOfTheStoreIsMissing) {
    refresh("20261223");
    store->removeKey("gameKinds002");
    EXPECT_EQ(DailyTaskRecord::kind(2, *store), 1);     // list, explanation and make-up agree
    EXPECT_TRUE(DailyTaskRecord::record(2, 1, *store)); // so lifting the lipstick records it
    store->removeKey("game001");
    EXPECT_EQ(DailyTaskRecord::state(1, *store), DailyTaskRecord::NOT_SET);
    EXPECT_FALSE(DailyTaskRecord::isAllFinished(*store)); // task 3 is still open
}

TEST_F(DailyTaskRecordTest, SurvivesARestartAndIgnoresMalformedValues) {
    refresh("20261223");
    DailyTaskRecord::record(1, 3, *store);
    restart();
    EXPECT_EQ(DailyTaskRecord::state(1, *store), DailyTaskRecord::DONE);
    EXPECT_EQ(DailyTaskRecord::state(2, *store), DailyTaskRecord::OPEN);
    EXPECT_EQ(DailyTaskRecord::starCount(*store), 1);
    EXPECT_EQ(store->getStringForKey("lastDay"), "20261223");

    struct Case {
        const char* key;
        const char* text; // stored as a string
        int number;       // or as a number when text is null
    } cases[] = {{"gameKinds002", "lipstick", 0},
                 {"gameKinds003", nullptr, 7},
                 {"game002", nullptr, 5},
                 {"starCountInt", nullptr, -4},
                 {"bubble001", "x", 0}};
    for (const Case& c : cases) {
        if (c.text)
            store->setStringForKey(c.key, c.text);
        else
            store->setIntegerForKey(c.key, c.number);
    }
    restart();
    EXPECT_EQ(DailyTaskRecord::kind(2, *store), 1);
    EXPECT_EQ(DailyTaskRecord::kind(3, *store), 1);
    EXPECT_EQ(DailyTaskRecord::state(2, *store), DailyTaskRecord::NOT_SET);
    EXPECT_EQ(DailyTaskRecord::starCount(*store), 0);
    EXPECT_FALSE(DailyTaskRecord::bubble(1, *store));
    // The rest of the record is untouched.
    EXPECT_EQ(DailyTaskRecord::state(1, *store), DailyTaskRecord::DONE);
    EXPECT_EQ(DailyTaskRecord::state(3, *store), DailyTaskRecord::OPEN);
}

TEST_F(DailyTaskRecordTest, ACorruptFileGivesAnEmptyRecordAndIsKeptAside) {
    refresh("20261223");
    restart();
    store.reset();
    {
        std::ofstream damage(path, std::ios::binary | std::ios::trunc);
        damage << "not a settings file";
    }
    store = std::make_unique<eng::Settings>(path);
    EXPECT_TRUE(DailyTaskRecord::isAllFinished(*store));
    EXPECT_TRUE(std::filesystem::exists(path + ".corrupt"));
    EXPECT_TRUE(refresh("20261223")); // a fresh set, not a crash
}

} // namespace
