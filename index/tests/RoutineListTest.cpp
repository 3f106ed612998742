/*
 * Exercises the list of routine entries: sorting with a given compare operation, comparing by
 * start line, adding entries and freeing them. The fixture gives entries short headers, and Order
 * joins them, so an expected order reads as one string. The compare operations are plain
 * functions, so what they count or see goes through variables outside the tests. While it runs,
 * Sort keeps its operation in a slot that CurrentSortCompare reads; the tests check that slot
 * after normal, failed and nested sorts.
 */
#include "index/RoutineList.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace kelvadin::index {
namespace {

// Entries told apart by their header, ordered by StartLine.
class RoutineListTest : public ::testing::Test {
  protected:
    // Frees what a test leaves in the list. FreeEntries may run again on an emptied list, so tests
    // can also call it midway.
    ~RoutineListTest() override { FreeEntries(list_); }

    void Add(int16_t startLine, const std::string& name) {
        AddEntry(list_, {.startLine = startLine, .headerText = name, .routineKind = rkProcedure});
    }
    std::string Order() const {
        std::string order;
        for (int i = 0; i < list_.Count(); ++i)
            order += list_.Get(i)->HeaderText.str();
        return order;
    }
    TListp list_;
};

// Goes on counting across sorts, so set it to 0 before each sort to be counted.
int compareCalls = 0;
int CountingCompare(const RoutineEntry* a, const RoutineEntry* b) {
    ++compareCalls;
    return CompareByStartLine(a, b);
}
int ThrowingCompare(const RoutineEntry*, const RoutineEntry*) {
    throw std::runtime_error("compare failed");
}
int ReverseCompare(const RoutineEntry* a, const RoutineEntry* b) {
    return -CompareByStartLine(a, b);
}

TEST_F(RoutineListTest, SortOnEmptyAndSingleListsDoesNoHarm) {
    compareCalls = 0;
    list_.Sort(CountingCompare);
    EXPECT_EQ(compareCalls, 0);
    // A list that has held nothing has no array, so SortItems stays null; after a sort with one
    // entry it points to the list's array.
    EXPECT_EQ(list_.SortItems, nullptr);
    Add(5, "a");
    list_.Sort(CountingCompare);
    EXPECT_EQ(Order(), "a");
    EXPECT_EQ(list_.SortItems, list_.List());
    FreeEntries(list_);
    compareCalls = 0;
    list_.Sort(CountingCompare);  // the array is still there, Count is 0
    EXPECT_EQ(compareCalls, 0);
}

TEST_F(RoutineListTest, SortKeepsAscendingEntriesInPlace) {
    // The 40 headers are the single characters from '1' to 'X', no two alike, so an exchange shows
    // in Order.
    for (int16_t line = 1; line <= 40; ++line)
        Add(line, std::string(1, static_cast<char>('0' + line)));
    std::string before = Order();
    for (int i = 0; i < 3; ++i)
        list_.Sort(CompareByStartLine);
    EXPECT_EQ(Order(), before);
}

TEST_F(RoutineListTest, SortOrdersByTheCompareOperation) {
    const int16_t lines[] = {9, 3, 7, 1, 8, 2, 6, 4, 5};
    for (int16_t line : lines)
        Add(line, std::to_string(line));
    list_.Sort(CompareByStartLine);
    EXPECT_EQ(Order(), "123456789");
    list_.Sort(ReverseCompare);
    EXPECT_EQ(Order(), "987654321");
}

// The sort is not stable, and its exact result is fixed here: of three equal entries the outer two
// change places and the middle one stays. A stable sort would give "abc" and fail.
TEST_F(RoutineListTest, EqualStartLinesAreExchanged) {
    Add(4, "a");
    Add(4, "b");
    list_.Sort(CompareByStartLine);
    EXPECT_EQ(Order(), "ba");
    FreeEntries(list_);
    Add(4, "a");
    Add(4, "b");
    Add(4, "c");
    list_.Sort(CompareByStartLine);
    EXPECT_EQ(Order(), "cba");
    FreeEntries(list_);
    Add(1, "x");
    Add(4, "a");
    Add(4, "b");
    Add(9, "y");
    list_.Sort(CompareByStartLine);
    EXPECT_EQ(Order(), "xbay");
}

TEST_F(RoutineListTest, TheCompareSlotIsRestoredOnEveryWayOut) {
    // Two entries are needed for Sort to call the compare operation and so to reach the throw.
    Add(2, "a");
    Add(1, "b");
    EXPECT_EQ(CurrentSortCompare(), nullptr);
    EXPECT_THROW(list_.Sort(ThrowingCompare), std::runtime_error);
    EXPECT_EQ(CurrentSortCompare(), nullptr);
    list_.Sort(CompareByStartLine);
    EXPECT_EQ(CurrentSortCompare(), nullptr);
    EXPECT_EQ(Order(), "ba");
}

// A sort started from inside a compare operation puts the outer operation
// back when it ends, so the outer sort goes on with its own.
SortCompareFunc seenAfterInnerSort = nullptr;
TListp* innerList = nullptr;
int SortingCompare(const RoutineEntry* a, const RoutineEntry* b) {
    innerList->Sort(ReverseCompare);
    seenAfterInnerSort = CurrentSortCompare();
    return CompareByStartLine(a, b);
}

TEST_F(RoutineListTest, ANestedSortLeavesTheOuterCompareInTheSlot) {
    TListp inner;
    AddEntry(inner, {.startLine = 1});
    AddEntry(inner, {.startLine = 2});
    innerList = &inner;
    Add(2, "a");
    Add(1, "b");
    list_.Sort(SortingCompare);
    EXPECT_EQ(seenAfterInnerSort, SortingCompare);
    EXPECT_EQ(Order(), "ba");
    EXPECT_EQ(inner.Get(0)->StartLine, 2);
    FreeEntries(inner);
}

TEST(CompareByStartLineTest, GivesMinusOneZeroOrOne) {
    RoutineEntry low, high;
    low.StartLine = -5;
    high.StartLine = 300;
    // The result is -1 and not the difference, which would be -305.
    EXPECT_EQ(CompareByStartLine(&low, &high), -1);
    EXPECT_EQ(CompareByStartLine(&high, &low), 1);
    EXPECT_EQ(CompareByStartLine(&low, &low), 0);
}

TEST(AddEntryTest, StartsTheEntryFromTheScannersValues) {
    TListp list;
    // Header texts are cut at 255 characters and the other three at 30, so the "cut" behind the
    // h's and ten of the forty x's must vanish.
    std::string header(255, 'h');
    std::string forty(40, 'x');
    RoutineEntry& e = AddEntry(list, {.startLine = 12,
                                      .lastEndLine = 7,
                                      .headerText = header + "cut",
                                      .objectName = forty,
                                      .blockType = forty,
                                      .blockName = forty,
                                      .routineKind = rkDestructor});
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Get(0), &e);
    EXPECT_EQ(e.StartLine, 12);
    // An open entry has no end of its own yet and shows lastEndLine.
    EXPECT_EQ(e.EndLine, 7);
    EXPECT_EQ(e.RowIndex, 0);
    EXPECT_EQ(e.BlockDepth, 0);
    EXPECT_TRUE(e.IsOpen);
    EXPECT_EQ(e.RoutineKind, rkDestructor);
    EXPECT_EQ(e.HeaderText, header);
    EXPECT_EQ(e.ObjectName, std::string(30, 'x'));
    EXPECT_EQ(e.BlockType, std::string(30, 'x'));
    EXPECT_EQ(e.BlockName, std::string(30, 'x'));
    FreeEntries(list);
    EXPECT_EQ(list.Count(), 0);
    FreeEntries(list);
    EXPECT_EQ(list.Count(), 0);
    FreeEntries(nullptr);
}

// Entries come from large blocks that a new scan reuses: each entry must
// still be an object of its own, and a reused one must start afresh.
TEST(AddEntryTest, ThousandsOfEntriesKeepTheirOwnValuesAndReusedOnesStartAfresh) {
    TListp list;
    for (int round = 0; round < 2; ++round) {
        // The second round is smaller, so its entries can all come from storage the first one
        // used. Both counts stay below 32767, since i becomes an int16_t start line.
        const int count = round == 0 ? 10000 : 5000;
        for (int i = 0; i < count; ++i) {
            std::string text = std::to_string(i);
            RoutineEntry& e = AddEntry(list, {.startLine = static_cast<int16_t>(i),
                                              .headerText = text,
                                              .objectName = text,
                                              .routineKind = rkFunction});
            // In the second round these checks would meet 7, -1, false and "changed" if a reused
            // entry kept its old values.
            EXPECT_EQ(e.BlockDepth, 0);
            EXPECT_EQ(e.RowIndex, 0);
            EXPECT_TRUE(e.IsOpen);
            EXPECT_EQ(e.BlockName, "");
            // What a scan and the list box change later.
            e.BlockDepth = 7;
            e.RowIndex = -1;
            e.IsOpen = false;
            e.BlockName = "changed";
        }
        ASSERT_EQ(list.Count(), count);
        // Read back only after the last entry is added: if two entries shared storage, the later
        // one would have overwritten the earlier.
        for (int i = 0; i < count; ++i) {
            const RoutineEntry& e = *list.Get(i);
            ASSERT_EQ(e.StartLine, i);
            ASSERT_EQ(e.HeaderText, std::to_string(i));
            ASSERT_EQ(e.ObjectName, std::to_string(i));
            ASSERT_EQ(e.BlockDepth, 7);
            ASSERT_EQ(e.RoutineKind, rkFunction);
        }
        FreeEntries(list);
        EXPECT_EQ(list.Count(), 0);
    }
}

}  // namespace
}  // namespace kelvadin::index
