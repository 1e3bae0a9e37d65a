/*
 * Writes a small flag file for each test and checks how the live table is filled from it, changed,
 * and completed when a save lacks a flag. The cached file table and the singletons are dropped
 * before and after each test, so no test starts from another's flags.
 */
#include <gtest/gtest.h>

#include "engine/testing/LogCapture.h"
#include "framework/data/DataManager.h"
#include "framework/data/DataTestSupport.h"
#include "framework/modules/GameManager.h"
#include "story/script/FlagStateManager.h"

namespace game {
namespace {

// Serializes each id and state pair as a record of its own and joins them in the list format of a
// data file.
std::string FlagBytes(std::initializer_list<std::pair<int, int>> flags) {
    std::vector<std::string> records;
    for (auto [id, state] : flags) {
        data::FlagState f;
        f.set_id(id);
        f.set_state(state);
        records.push_back(f.SerializeAsString());
    }
    return testing::ListBytes(records);
}

class FlagStateManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_data.WriteData("FlagState", FlagBytes({{1, 1}, {2, 0}, {10, 7}, {20, 3}}));
        // Dropped after the new file is written, so that the next lookup reads that file and not a
        // table cached earlier.
        DataManager<data::FlagState>::Release();
        ResetGameSingletons();
    }
    void TearDown() override {
        ResetGameSingletons();
        DataManager<data::FlagState>::Release();
    }
    testing::DataFolder m_data;
};

TEST_F(FlagStateManagerTest, OperationsOnTheLiveTable) {
    FlagStateManager& flags = FlagStateManager::Instance();
    flags.LoadFlagState();
    flags.FlagStateAdd(2, 3);
    flags.FlagStateAdd(2, -1);
    EXPECT_EQ(flags.CheckFlagState(2), 2);
    flags.FlagStateInverse(2);
    EXPECT_EQ(flags.CheckFlagState(2), -2);
    flags.FlagStateSet(2, 5);
    EXPECT_EQ(flags.CheckFlagState(2), 5);
    struct Change {
        int from, to;
    };
    // Only 1 turns into 0; any other value, 2 and -1 included, turns into 1.
    for (Change c : {Change{1, 0}, Change{0, 1}, Change{2, 1}, Change{-1, 1}}) {
        flags.FlagStateSet(1, c.from);
        flags.ChangeFlagState(1);
        EXPECT_EQ(flags.CheckFlagState(1), c.to) << c.from;
    }
}

TEST_F(FlagStateManagerTest, ResultsBeyondAFlagsRangeAreHeldAtItsEnds) {
    struct Case {
        int start;
        int64_t add; // 0: inverse instead
        int expected;
    };
    // The negated INT32_MIN is 2147483648, one more than INT32_MAX, so sums and inverses must be
    // worked out in 64 bits before they are clamped.
    const Case cases[] = {
        {0, -int64_t{INT32_MIN}, INT32_MAX}, // FlagSub of INT_MIN
        {INT32_MAX, 1, INT32_MAX},
        {INT32_MIN, -1, INT32_MIN},
        {INT32_MIN, 0, INT32_MAX},
    };
    FlagStateManager& flags = FlagStateManager::Instance();
    flags.LoadFlagState();
    for (const Case& c : cases) {
        flags.FlagStateSet(2, c.start);
        // Capturing starts after the start value is set, so the count covers just the add or the
        // inverse.
        engine::testing::LogCapture log(engine::testing::LogCapture::Warnings);
        if (c.add != 0)
            flags.FlagStateAdd(2, c.add);
        else
            flags.FlagStateInverse(2);
        EXPECT_EQ(flags.CheckFlagState(2), c.expected) << c.start << " + " << c.add;
        EXPECT_EQ(log.Count("beyond a flag's range"), 1);
    }
}

TEST_F(FlagStateManagerTest, ANewPlayStartsFromTheFileValues) {
    FlagStateManager::Instance().LoadFlagState();
    FlagStateManager::Instance().FlagStateSet(10, 5);
    // Drops the manager together with its live table. Loading again would otherwise return early
    // and keep the 5.
    FlagStateManager::Clear();
    FlagStateManager::Instance().LoadFlagState();
    EXPECT_EQ(FlagStateManager::Instance().CheckFlagState(10), 7);
}

TEST_F(FlagStateManagerTest, AFlagMissingFromALoadedSaveIsCopiedFromTheFile) {
    FlagStateManager& flags = FlagStateManager::Instance();
    flags.flagstates = std::make_shared<FlagStateManager::FlagTable>(); // a save older than every flag
    auto old = std::make_shared<data::FlagState>();
    old->set_id(99);
    old->set_state(4);
    flags.flagstates->SetValue(99, old); // gone from the file, kept and used
    EXPECT_EQ(flags.CheckFlagState(99), 4);
    // Reading flag 99 must not have brought in the rest of the file; a flag is copied when it is
    // first used.
    EXPECT_FALSE(flags.flagstates->Contains(20));
    flags.FlagStateAdd(20, 1);
    // The copy starts from the file's 3, and adding 1 gives 4.
    EXPECT_EQ(flags.CheckFlagState(20), 4);
    EXPECT_TRUE(flags.flagstates->Contains(20)) << "a later save stores it";
    EXPECT_EQ(DataManager<data::FlagState>::GetData(20)->state(), 3) << "the file's table is never written";
    EXPECT_EQ(flags.CheckFlagState(12345), 0) << "in neither table: reads 0";
}

} // namespace
} // namespace game
