/*
 * Checks a list of pointers to items that stay with the caller: positions after adding, inserting,
 * replacing and deleting, access to the item array, and the error for indexes out of range. The
 * tests compare addresses, not the integers behind them, except where Clear must leave one intact.
 */
#include "rtl/TList.h"

#include <gtest/gtest.h>

namespace kelvadin::rtl {
namespace {

TEST(TListTest, AddGivesTheNewIndexAndKeepsOrder) {
    int a = 1, b = 2, c = 3;
    TList<int> list;
    EXPECT_EQ(list.List(), nullptr);
    EXPECT_EQ(list.Add(&a), 0);
    EXPECT_EQ(list.Add(&b), 1);
    // Inserting at 1 moves b up to 2, which gives a, c, b.
    list.Insert(1, &c);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Get(0), &a);
    EXPECT_EQ(list.Get(1), &c);
    EXPECT_EQ(list.Get(2), &b);
    EXPECT_EQ(list.IndexOf(&b), 2);
    list.Put(0, &b);
    // b now stands at both 0 and 2, and the search gives the lower index.
    EXPECT_EQ(list.IndexOf(&b), 0);
    list.Delete(0);
    EXPECT_EQ(list.Get(0), &c);
    EXPECT_EQ(list.IndexOf(&a), -1);
}

TEST(TListTest, TheItemArrayIsTheListItself) {
    int a = 1, b = 2;
    TList<int> list;
    list.Add(&a);
    list.Add(&b);
    int** items = list.List();
    ASSERT_NE(items, nullptr);
    std::swap(items[0], items[1]);
    EXPECT_EQ(list.Get(0), &b);
}

TEST(TListTest, ClearLeavesTheItemsAlone) {
    auto owned = std::make_unique<int>(7);
    TList<int> list;
    list.Add(owned.get());
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(*owned, 7);
}

TEST(TListTest, IndexesOutsideRaiseListError) {
    int a = 0;
    TList<int> list;
    list.Add(&a);
    EXPECT_THROW(list.Get(1), EListError);
    EXPECT_THROW(list.Get(-1), EListError);
    EXPECT_THROW(list.Put(1, &a), EListError);
    EXPECT_THROW(list.Delete(1), EListError);
    EXPECT_THROW(list.Insert(2, &a), EListError);
    EXPECT_EQ(list.Count(), 1);
}

}  // namespace
}  // namespace kelvadin::rtl
