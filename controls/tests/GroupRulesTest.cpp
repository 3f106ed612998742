/*
 * Checks the arithmetic behind the check group as plain functions, with no desktop, window or
 * control involved. The first tests cover the limits on columns and ItemIndex and the order of box
 * writes when the index changes. The next two turn box states into a 32-bit set and back. The rest
 * follow the layout in its two steps: ComputeArrangeMetrics derives the sizes shared by the boxes,
 * or nothing when a divisor would be 0, and PlaceBox turns them into the bounds of one box. Most
 * tests are tables, so a new case is a new row.
 */
#include "controls/GroupRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvadin::controls {
namespace {

// The result stays within 1 to 16, so a later division by the column count never meets 0.
TEST(GroupRules, ColumnsClamp) {
    const std::pair<int, int> rows[] = {{0, 1},   {-7, 1},  {1, 1},     {2, 2},
                                        {16, 16}, {17, 16}, {40000, 16}};
    for (auto [value, expected] : rows)
        EXPECT_EQ(ClampColumns(value), expected) << value;
}

// The result lies between -1, meaning no box, and the last box. It is also held to 32767, the
// largest 16-bit index, as the row with 40000 boxes shows. With no boxes the last index is itself
// -1, so 3 of 0 gives -1.
TEST(GroupRules, ItemIndexClamp) {
    struct Row {
        int value, boxCount, expected;
    };
    const Row rows[] = {{-5, 8, -1}, {-1, 8, -1}, {0, 8, 0},       {7, 8, 7},
                        {8, 8, 7},   {99, 8, 7},  {3, 0, -1},      {-3, 0, -1},
                        {0, 1, 0},   {1, 1, 0},   {-40000, 8, -1}, {40000, 40000, 32767}};
    for (const Row& row : rows) {
        EXPECT_EQ(ClampItemIndex(row.value, row.boxCount), row.expected)
            << row.value << " of " << row.boxCount;
    }
}

// An index that still has a line is kept; one past the end moves to the last line. Index 7 with 7
// lines becomes 6, and with no lines the result is -1. An index of -1 stays -1 even when there are
// lines.
TEST(GroupRules, IndexAfterItemsChanged) {
    struct Row {
        std::int16_t index;
        int lines;
        std::int16_t expected;
    };
    const Row rows[] = {{7, 7, 6},  {7, 8, 7},   {3, 8, 3},   {5, 2, 1},
                        {0, 0, -1}, {-1, 0, -1}, {-1, 5, -1}, {2, 0, -1}};
    for (const Row& row : rows) {
        EXPECT_EQ(IndexAfterItemsChanged(row.index, row.lines), row.expected)
            << row.index << " with " << row.lines << " lines";
    }
}

// Records the box writes an ItemIndex write makes, with the index each sees.
struct IndexWrite {
    std::int16_t field;
    std::string log;
    void operator()(int value, bool reading, int boxCount) {
        // The callback reads field at the moment of each write, so the log shows when the index
        // changes as well as which boxes are touched.
        WriteItemIndex(field, value, reading, boxCount, [this](int box, bool checked) {
            log += (checked ? "check " : "uncheck ") + std::to_string(box) + " at " +
                   std::to_string(field) + ";";
        });
    }
};

TEST(GroupRules, ItemIndexWrite) {
    struct Row {
        std::int16_t before;
        int value;
        bool reading;
        int boxCount;
        std::int16_t after;
        const char* log;
    };
    // In the first row the old box is unchecked while the index is still 2, and the new one is
    // checked once it is already 5. Values are clamped before they are compared: 99 with 8 boxes
    // is 7, so an index of 7 sees no change and writes nothing.
    const Row rows[] = {
        {2, 5, false, 8, 5, "uncheck 2 at 2;check 5 at 5;"},
        {-1, 3, false, 8, 3, "check 3 at 3;"},
        {4, -1, false, 8, -1, "uncheck 4 at 4;"},
        {4, -5, false, 8, -1, "uncheck 4 at 4;"},
        {4, 4, false, 8, 4, ""},
        {7, 99, false, 8, 7, ""},
        {3, 99, false, 8, 7, "uncheck 3 at 3;check 7 at 7;"},
        {-1, 5, false, 0, -1, ""},
        // While reading the lines are not there yet: kept as stored, no box touched.
        {-1, 5, true, 0, 5, ""},
        {2, 99, true, 8, 99, ""},
        {2, -5, true, 8, -5, ""},
    };
    for (const Row& row : rows) {
        IndexWrite write{row.before, {}};
        write(row.value, row.reading, row.boxCount);
        EXPECT_EQ(write.field, row.after) << row.before << " <- " << row.value;
        EXPECT_EQ(write.log, row.log) << row.before << " <- " << row.value;
    }
}

// Box i gives bit i, and only cbChecked counts. Checked, grayed, checked is 1 + 4 = 5.
TEST(GroupRules, GatherCheckedSet) {
    struct Row {
        std::vector<TCheckBoxState> states;
        std::uint32_t expected;
    };
    std::vector<TCheckBoxState> forty(40, cbChecked);
    const Row rows[] = {
        {{}, 0},
        {{cbChecked, cbGrayed, cbChecked}, 5},
        {{cbGrayed, cbGrayed}, 0},
        {std::vector<TCheckBoxState>(8, cbChecked), 0xFF},
        {{cbUnchecked, cbUnchecked, cbUnchecked, cbChecked}, 8},
        {forty, 0xFFFFFFFF},
    };
    for (const Row& row : rows) {
        // at() throws on an index outside the row's states, so asking for a box that does not
        // exist fails the test.
        auto stateOf = [&](int i) { return row.states.at(static_cast<std::size_t>(i)); };
        EXPECT_EQ(GatherCheckedSet(static_cast<int>(row.states.size()), stateOf), row.expected);
    }
    // A box past the 32nd must not land on bit 0 again.
    std::vector<TCheckBoxState> onlyBox32(33, cbUnchecked);
    // A 32-bit shift by 32 is undefined in C++, and x86 processors use only the low five bits of
    // the count, which would turn 32 into 0.
    onlyBox32[32] = cbChecked;
    EXPECT_EQ(GatherCheckedSet(33, [&](int i) { return onlyBox32.at(i); }), 0u);
}

TEST(GroupRules, SpreadCheckedSet) {
    std::vector<std::pair<int, bool>> writes;
    auto record = [&](int i, bool checked) { writes.emplace_back(i, checked); };
    // 0x105 has bits 0, 2 and 8 set. Boxes whose bit is clear are written too, as false, so the
    // whole set replaces the old one.
    SpreadCheckedSet(0x105, 4, record);  // bit 8 is past the boxes
    EXPECT_EQ(writes,
              (std::vector<std::pair<int, bool>>{{0, true}, {1, false}, {2, true}, {3, false}}));
    writes.clear();
    // Boxes 32 and 33 have no bit and get no write at all, rather than being unchecked.
    SpreadCheckedSet(0xFFFFFFFF, 34, record);
    ASSERT_EQ(writes.size(), 32u);
    EXPECT_EQ(writes.back(), (std::pair<int, bool>{31, true}));
    writes.clear();
    SpreadCheckedSet(0xFF, 0, record);
    EXPECT_TRUE(writes.empty());
}

// The first row by hand: 8 boxes in 2 columns make 4 per column, rounded up. Column width is (191
// - 10) div 2 = 90 and spare is 84 - 16 - 5 = 63. Row height is 63 div 4 = 15 with remainder 3,
// and the top margin is 16 + 1 + 3 div 2 = 18.
TEST(GroupRules, ArrangeMetrics) {
    struct Row {
        int width, height, columns, boxes, textHeight;
        ArrangeMetrics expected;
    };
    // Expected values are in the order per column, column width, spare, row height, top margin. In
    // the last row the spare is 32767 + 10 - 5 = 32772, which wraps to 32772 - 65536 = -32764.
    const Row rows[] = {
        // The main window's group.
        {191, 84, 2, 8, 16, {4, 90, 63, 15, 18}},
        {191, 84, 2, 5, 16, {3, 90, 63, 21, 17}},
        {191, 84, 5, 3, 16, {1, 36, 63, 63, 17}},
        {185, 105, 1, 1, 16, {1, 175, 84, 84, 17}},
        // Too low a group: Spare below 0. Truncation toward zero gives 0, not
        // -1, and the remainder keeps the minus sign.
        {191, 20, 2, 8, 16, {4, 90, -1, 0, 17}},
        {191, 10, 2, 8, 16, {4, 90, -11, -2, 16}},
        {191, 4, 2, 7, 16, {4, 90, -17, -4, 17}},
        // Too narrow: the column width goes below 0 and truncates toward zero.
        {5, 84, 2, 8, 16, {4, -2, 63, 15, 18}},
        {7, 84, 2, 8, 16, {4, -1, 63, 15, 18}},
        // Sizes wrap as 16-bit values do.
        {65536 + 191, 84, 2, 8, 16, {4, 90, 63, 15, 18}},
        {191, 32767, 1, 1, -10, {1, 181, -32764, -32764, -9}},
    };
    for (const Row& row : rows) {
        auto m =
            ComputeArrangeMetrics(row.width, row.height, row.columns, row.boxes, row.textHeight);
        // ASSERT leaves the test here, because reading through an empty optional below would be
        // undefined.
        ASSERT_TRUE(m.has_value()) << row.width << "x" << row.height;
        EXPECT_EQ(*m, row.expected)
            << row.width << "x" << row.height << " C" << row.columns << " N" << row.boxes << ": "
            << m->perColumn << " " << m->columnWidth << " " << m->spare << " " << m->rowHeight
            << " " << m->topMargin;
    }
}

TEST(GroupRules, NoArrangementWithoutADivisor) {
    EXPECT_FALSE(ComputeArrangeMetrics(191, 84, 2, 0, 16));
    EXPECT_FALSE(ComputeArrangeMetrics(191, 84, 0, 8, 16));
    // 65536 columns wrap to 0 in 16 bits, the same zero divisor as the case above.
    EXPECT_FALSE(ComputeArrangeMetrics(191, 84, 65536, 8, 16));
    // 65536 boxes wrap to 0 in 16 bits, so PerColumn would be 0.
    EXPECT_FALSE(ComputeArrangeMetrics(191, 84, 1, 65536, 16));
}

// Leaves out the caption height, so the row height serves as both the step between boxes and the
// height of each.
std::vector<BoxBounds> Arrange(const ArrangeMetrics& m, int boxes) {
    std::vector<BoxBounds> placed;
    for (int i = 0; i < boxes; ++i)
        placed.push_back(PlaceBox(m, i));
    return placed;
}

// Boxes fill a column from top to bottom before the next one starts. Box 4 is column 4 div 4 = 1,
// row 0, so its left is 8 + 90 = 98 and its top is back at 18.
TEST(GroupRules, MainWindowGroupPositions) {
    auto m = ComputeArrangeMetrics(191, 84, 2, 8, 16);
    ASSERT_TRUE(m);
    EXPECT_EQ(Arrange(*m, 8), (std::vector<BoxBounds>{
                                  {8, 18, 90, 15},
                                  {8, 33, 90, 15},
                                  {8, 48, 90, 15},
                                  {8, 63, 90, 15},
                                  {98, 18, 90, 15},
                                  {98, 33, 90, 15},
                                  {98, 48, 90, 15},
                                  {98, 63, 90, 15},
                              }));
}

// Five boxes round up to 3 per column, so the last column is one short and its boxes keep the
// height of 21.
TEST(GroupRules, FiveBoxesInTwoColumns) {
    auto m = ComputeArrangeMetrics(191, 84, 2, 5, 16);
    ASSERT_TRUE(m);
    EXPECT_EQ(Arrange(*m, 5), (std::vector<BoxBounds>{
                                  {8, 17, 90, 21},
                                  {8, 38, 90, 21},
                                  {8, 59, 90, 21},
                                  {98, 17, 90, 21},
                                  {98, 38, 90, 21},
                              }));
}

// With one box per column the boxes stand side by side, each (191 - 10) div 5 = 36 wide, and the
// last two columns stay empty.
TEST(GroupRules, ThreeBoxesInFiveColumns) {
    auto m = ComputeArrangeMetrics(191, 84, 5, 3, 16);
    ASSERT_TRUE(m);
    EXPECT_EQ(Arrange(*m, 3), (std::vector<BoxBounds>{
                                  {8, 17, 36, 63},
                                  {44, 17, 36, 63},
                                  {80, 17, 36, 63},
                              }));
}

TEST(GroupRules, NegativeRowHeightStacksUpward) {
    auto m = ComputeArrangeMetrics(191, 10, 1, 3, 16);  // Spare -11, PerColumn 3
    ASSERT_TRUE(m);
    // -11 div 3 truncates to -3 and leaves -2. The step and the height are both -3, so the tops
    // run 16, 13, 10.
    EXPECT_EQ(m->rowHeight, -3);
    EXPECT_EQ(m->topMargin, 16);  // 17 + (-2 div 2)
    EXPECT_EQ(Arrange(*m, 3), (std::vector<BoxBounds>{
                                  {8, 16, 181, -3},
                                  {8, 13, 181, -3},
                                  {8, 10, 181, -3},
                              }));
}

// A caption fits while its width plus 10 is no more than the present width: 87 + 10 = 97 fits in
// 97, 88 does not. The rows with negative widths follow the same sum.
TEST(GroupRules, CaptionWidthTest) {
    struct Row {
        int presentWidth, captionWidth;
        bool ownHeight;
    };
    const Row rows[] = {
        {97, 86, false}, {97, 87, false}, {97, 88, true}, {90, 80, false}, {90, 81, true},
        {0, 0, true},    {5, -6, false},  {5, -5, false}, {5, -4, true},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(CaptionNeedsOwnHeight(row.presentWidth, row.captionWidth), row.ownHeight)
            << row.presentWidth << " / " << row.captionWidth;
    }
}

// A given caption height replaces the row height of 15 as both step and height, while the top
// margin and column width still come from the metrics. Box 3 therefore starts at 3 * 16 + 18 = 66.
TEST(GroupRules, OwnCaptionHeightSetsStepAndHeight) {
    auto m = ComputeArrangeMetrics(191, 84, 2, 8, 16);
    ASSERT_TRUE(m);
    // A two-line caption of 32 pixels in row 2 of column 1.
    EXPECT_EQ(PlaceBox(*m, 6, 32), (BoxBounds{98, 2 * 32 + 18, 90, 32}));
    EXPECT_EQ(PlaceBox(*m, 0, 16), (BoxBounds{8, 18, 90, 16}));
    EXPECT_EQ(PlaceBox(*m, 3, 16), (BoxBounds{8, 66, 90, 16}));
}

}  // namespace
}  // namespace kelvadin::controls
