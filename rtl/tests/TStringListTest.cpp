/*
 * Checks a string list that reports its changes through a callback before and a callback after,
 * and nested update batches that fold several edits into one such pair. ChangeLog records the
 * callbacks as '<' and '>', and Items copies the contents out for comparison. The last test
 * derives a list from TStrings with storage of its own, to check the operations that the base
 * class builds on it.
 */
#include "rtl/TStringList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rtl/Exceptions.h"

namespace kelvadin::rtl {
namespace {

// Counts the notifications of a list, in the order they came.
struct ChangeLog {
    // The callbacks hold a pointer to this log, so it must stay in place while the list is being
    // changed.
    explicit ChangeLog(TStringList& list) {
        list.OnChanging = [this] { events += '<'; };
        list.OnChange = [this] { events += '>'; };
    }
    std::string events;
};

std::vector<std::string> Items(const TStrings& list) {
    std::vector<std::string> items;
    for (int i = 0; i < list.Count(); ++i)
        items.push_back(list.Get(i).str());
    return items;
}

TEST(TStringListTest, EveryChangeNotifiesBeforeAndAfter) {
    TStringList list;
    ChangeLog log(list);
    EXPECT_EQ(list.Add("a"), 0);
    EXPECT_EQ(list.Add("b"), 1);
    list.Insert(0, "c");
    list.Put(1, "d");
    list.Delete(2);
    EXPECT_EQ(Items(list), (std::vector<std::string>{"c", "d"}));
    EXPECT_EQ(log.events, "<><><><><>");
    list.Clear();
    list.Clear();  // an empty list does not change
    EXPECT_EQ(log.events, "<><><><><><>");
}

TEST(TStringListTest, ABatchNotifiesOnceAtItsEnd) {
    TStringList list;
    ChangeLog log(list);
    list.BeginUpdate();
    list.Add("a");
    list.BeginUpdate();
    list.Add("b");
    list.EndUpdate();
    list.Delete(0);
    // The inner EndUpdate only undoes one level of nesting, so the closing '>' waits for the outer
    // one.
    EXPECT_EQ(log.events, "<");
    list.EndUpdate();
    EXPECT_EQ(log.events, "<>");
    EXPECT_EQ(Items(list), (std::vector<std::string>{"b"}));
    list.EndUpdate();  // unbalanced: ignored
    EXPECT_EQ(log.events, "<>");
}

TEST(TStringListTest, AssignReplacesAsOneBatch) {
    TStringList source;
    source.Add("x");
    source.Add("y");
    TStringList list;
    list.Add("old");
    // Attached after the first Add, so the events seen are those of Assign alone.
    ChangeLog log(list);
    list.Assign(source);
    EXPECT_EQ(Items(list), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(log.events, "<>");
    // Assigning a list to itself must not clear it before its strings have been read.
    list.Assign(list);
    EXPECT_EQ(Items(list), (std::vector<std::string>{"x", "y"}));
}

TEST(TStringListTest, IndexOfIgnoresOnlyAToZCase) {
    TStringList list;
    list.Add("All");
    list.Add("TForm1");
    // C4 and E4 are the two cases of one letter in Latin-1, yet the search takes them for
    // different bytes.
    list.Add("\xC4rger");
    EXPECT_EQ(list.IndexOf("TFORM1"), 1);
    EXPECT_EQ(list.IndexOf("all"), 0);
    EXPECT_EQ(list.IndexOf("\xE4rger"), -1);
    EXPECT_EQ(list.IndexOf("TForm"), -1);
}

TEST(TStringListTest, StringsKeepTheirFirst255Characters) {
    TStringList list;
    list.Add(std::string(300, 'z'));
    EXPECT_EQ(list.Get(0).size(), 255u);
}

TEST(TStringListTest, IndexesOutsideRaiseAndChangeNothing) {
    TStringList list;
    ChangeLog log(list);
    list.Add("a");
    EXPECT_THROW(list.Get(1), EStringListError);
    EXPECT_THROW(list.Put(-1, "x"), EStringListError);
    EXPECT_THROW(list.Delete(1), EStringListError);
    EXPECT_THROW(list.Insert(2, "x"), EStringListError);
    EXPECT_EQ(Items(list), (std::vector<std::string>{"a"}));
    // The one pair comes from the Add: a bad index is refused before any callback runs.
    EXPECT_EQ(log.events, "<>");
}

// A list that keeps its strings elsewhere, as a list box does: only the
// storage is its own, the rest comes from TStrings.
class VectorStrings : public TStrings {
  public:
    int Count() const override { return static_cast<int>(items.size()); }
    String255 Get(int index) const override { return items.at(static_cast<std::size_t>(index)); }
    void Insert(int index, std::string_view text) override {
        items.insert(items.begin() + index, std::string(text));
    }
    void Delete(int index) override { items.erase(items.begin() + index); }
    void Clear() override { items.clear(); }
    // Leaves a B for each batch opened and an E for each one closed.
    void SetUpdateState(bool updating) override { states += updating ? 'B' : 'E'; }

    std::vector<std::string> items;
    std::string states;
};

TEST(TStringsTest, DerivedListsGetTheCommonOperations) {
    VectorStrings list;
    // Add, Put, IndexOf and Assign are not overridden above, so the base class has to reach the
    // items through the virtual functions that are. The two Add calls leave no mark in states.
    EXPECT_EQ(list.Add("one"), 0);
    EXPECT_EQ(list.Add("two"), 1);
    list.Put(0, "ONE");
    EXPECT_EQ(list.items, (std::vector<std::string>{"ONE", "two"}));
    EXPECT_EQ(list.IndexOf("one"), 0);
    TStringList source;
    source.Add("s");
    list.Assign(source);
    EXPECT_EQ(list.items, (std::vector<std::string>{"s"}));
    EXPECT_EQ(list.states, "BEBE");  // Put and Assign each as one batch
}

}  // namespace
}  // namespace kelvadin::rtl
