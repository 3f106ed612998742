/*
 * Checks the search for the next row that contains a text. FindInRows starts at searchFrom,
 * returns the row found or -1, and moves searchFrom on for the next call, so repeated calls walk
 * down the list. The fixture starts each test with an empty list and searchFrom at 0.
 */
#include "browser/RowSearch.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "rtl/TStringList.h"

namespace kelvadin::browser {
namespace {

class RowSearchTest : public ::testing::Test {
  protected:
    void Rows(std::initializer_list<const char*> texts) {
        for (const char* text : texts)
            rows.Add(text);
    }

    rtl::TStringList rows;
    std::int16_t searchFrom = 0;
};

TEST_F(RowSearchTest, SearchesOnBelowTheLastFindAndNeverWraps) {
    Rows({"10     TForm1     procedure     FormCreate",
          "20     TForm1     procedure     FormDestroy"});
    EXPECT_EQ(FindInRows(rows, "form", searchFrom), 0);
    EXPECT_EQ(searchFrom, 1);
    EXPECT_EQ(FindInRows(rows, "form", searchFrom), 1);
    EXPECT_EQ(searchFrom, 2);
    // A miss moves searchFrom on by just one, from 2 to 3 and then to 4, and does not set it back
    // to the top.
    EXPECT_EQ(FindInRows(rows, "form", searchFrom), -1);
    EXPECT_EQ(searchFrom, 3);
    EXPECT_EQ(FindInRows(rows, "form", searchFrom), -1);
    EXPECT_EQ(searchFrom, 4);
}

TEST_F(RowSearchTest, IgnoresTheCaseOfAToZOnly) {
    Rows({"procedure FormCreate", "procedure FormDestroy", "procedure \xC4rger", "x"});
    EXPECT_EQ(FindInRows(rows, "FORMD", searchFrom), 1);
    // The hit in row 1 left searchFrom at 2; the reset makes the next search cover every row
    // again.
    searchFrom = 0;
    // Bytes above 127 have no other case.
    EXPECT_EQ(FindInRows(rows, "\xE4rger", searchFrom), -1);
    searchFrom = 0;
    EXPECT_EQ(FindInRows(rows, "\xC4RGER", searchFrom), 2);
}

TEST_F(RowSearchTest, FindsTheTextAnywhereInTheRow) {
    Rows({"10     Alpha", "42     Beta20", "20     Gamma"});
    // Row 1 wins with the 20 at its end, although row 2 begins with 20: list order decides, not
    // the position within the row.
    EXPECT_EQ(FindInRows(rows, "20", searchFrom), 1);
}

TEST_F(RowSearchTest, EmptyTextFindsNothingButStillCounts) {
    Rows({"a", "b"});
    EXPECT_EQ(FindInRows(rows, "", searchFrom), -1);
    EXPECT_EQ(searchFrom, 1);
}

TEST_F(RowSearchTest, TextLongerThanEveryRowFindsNothing) {
    Rows({"abc", "abcd"});
    EXPECT_EQ(FindInRows(rows, "abcde", searchFrom), -1);
    EXPECT_EQ(searchFrom, 1);
}

TEST_F(RowSearchTest, EmptyListAndStartBeyondTheLastRowFindNothing) {
    EXPECT_EQ(FindInRows(rows, "a", searchFrom), -1);
    EXPECT_EQ(searchFrom, 1);
    Rows({"a"});
    searchFrom = 5;
    EXPECT_EQ(FindInRows(rows, "a", searchFrom), -1);
    EXPECT_EQ(searchFrom, 6);
}

TEST_F(RowSearchTest, SearchFromNeverTurnsNegative) {
    Rows({"a"});
    // One more step would overflow 16 bits to -32768, so the position stays at its maximum.
    searchFrom = INT16_MAX;
    EXPECT_EQ(FindInRows(rows, "a", searchFrom), -1);
    EXPECT_EQ(searchFrom, INT16_MAX);
}

TEST_F(RowSearchTest, MatchesAWholeRowOf255Characters) {
    // 255 characters is the longest text a String255 holds. Only the last character is a Y, so the
    // comparison has to reach the very end of the row.
    std::string row(254, 'x');
    row += 'Y';
    rows.Add(row);
    EXPECT_EQ(FindInRows(rows, std::string(254, 'X') + "y", searchFrom), 0);
}

}  // namespace
}  // namespace kelvadin::browser
