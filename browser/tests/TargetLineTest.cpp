#include "browser/TargetLine.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kelvadin::browser {
namespace {

struct JumpCase {
    std::int16_t start, end, cursor, expected;
};

TEST(TargetLineTest, ChoosesTheEndOnlyForAShortRoutineBelowTheCursor) {
    const JumpCase cases[] = {
        {100, 118, 50, 118},   // below the cursor, 19 lines: the end
        {100, 118, 100, 100},  // cursor on the header
        {100, 118, 110, 100},  // cursor inside
        {100, 118, 150, 100},  // cursor below the routine
        {100, 119, 50, 100},   // E - S = 19: too long
        {100, 117, 99, 117},   // one row above
        {20, 30, 0, 30},       // no cursor row received
        {100, 100, 50, 100},   // one line: S = E
        {100, 0, 50, 100},     // still open, no end counted yet
        {100, 90, 50, 100},    // still open, last end before the header
        {100, 118, -5, 118},   // a negative row from the hand-over
        {32767, 32767, 0, 32767}, {1, 19, 0, 19}, {1, 20, 0, 1},
    };
    for (const JumpCase& c : cases) {
        EXPECT_EQ(JumpLine(c.start, c.end, c.cursor), c.expected)
            << "S=" << c.start << " E=" << c.end << " C=" << c.cursor;
    }
}

class RowsFixture : public ::testing::Test {
  protected:
    index::RoutineEntry& Add(std::int16_t start, std::int16_t end, std::int16_t row) {
        auto entry = std::make_unique<index::RoutineEntry>();
        entry->StartLine = start;
        entry->EndLine = end;
        entry->RowIndex = row;
        list.Add(entry.get());
        entries.push_back(std::move(entry));
        return *entries.back();
    }

    index::TListp list;
    std::vector<std::unique_ptr<index::RoutineEntry>> entries;
};

TEST_F(RowsFixture, FindsTheEntryShownInTheRowNeverAHiddenOne) {
    Add(10, 12, -1);  // hidden before the first shown row
    Add(40, 45, 0);
    Add(60, 90, 1);
    EXPECT_EQ(TargetLineOf(list, 0, 0), 45);
    EXPECT_EQ(TargetLineOf(list, 1, 0), 60);
    EXPECT_EQ(TargetLineOf(list, 0, 41), 40);
}

TEST_F(RowsFixture, TakesTheFirstEntryInListOrderWithThatRow) {
    Add(10, 15, 0);
    Add(20, 25, 0);
    EXPECT_EQ(EntryOfRow(list, 0), entries[0].get());
}

TEST_F(RowsFixture, GivesLineOneWhenNoEntryShowsTheRow) {
    EXPECT_EQ(TargetLineOf(list, 0, 0), 1);
    Add(10, 15, -1);
    EXPECT_EQ(TargetLineOf(list, 0, 0), 1);
    EXPECT_EQ(TargetLineOf(list, -1, 0), 1);  // -1 is "hidden", never a row
    EXPECT_EQ(EntryOfRow(list, 3), nullptr);
}

}  // namespace
}  // namespace kelvadin::browser
