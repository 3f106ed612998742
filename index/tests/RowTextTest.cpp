/*
 * Scans a five-line unit and checks the rows that FillRows hands to its callback for different
 * options and filters. The high four bits of the options choose columns, the low four choose
 * routine kinds. Besides giving out rows, a fill sets RowIndex in the entries to the place of
 * their row, or to -1 when they have none; RowIndexes reads this back, so it tells about the
 * latest fill.
 */
#include "index/RowText.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "index/tests/ScanFixture.h"

namespace kelvadin::index {
namespace {

using testing::ScanInto;
using testing::Scanned;

// A unit with one routine of each kind, TForm1's first, and one routine of
// another object that mentions TForm1 in its parameters.
class RowTextTest : public ::testing::Test {
  protected:
    RowTextTest() {
        ScanInto(scanned_, {"implementation",                                   // 1
                            "procedure TForm1.FormCreate(Sender: TObject);",    // 2
                            "function TOther.Find(F: TForm1): Integer;",        // 3
                            "constructor TForm10.Create(AOwner: TComponent);",  // 4
                            "destructor TOther.Destroy;"});                     // 5
    }
    std::vector<std::string> Fill(uint16_t options, std::string_view filter) {
        std::vector<std::string> rows;
        // The returned count must match the number of rows the callback received.
        int count = FillRows(scanned_.list, options, filter,
                             [&](const rtl::String255& row) { rows.push_back(row.str()); });
        EXPECT_EQ(count, static_cast<int>(rows.size()));
        return rows;
    }
    std::vector<int> RowIndexes() const {
        std::vector<int> indexes;
        for (int i = 0; i < scanned_.list.Count(); ++i)
            indexes.push_back(scanned_.Entry(i).RowIndex);
        return indexes;
    }
    Scanned scanned_;
};

TEST_F(RowTextTest, ColumnsStandInFixedOrderWithFiveBlanksBefore) {
    EXPECT_EQ(Fill(0xFF, ""), (std::vector<std::string>{
                                  "2     TForm1     procedure     FormCreate",
                                  "3     TOther     function     Find",
                                  "4     TForm10     constructor     Create",
                                  "5     TOther     destructor     Destroy",
                              }));
    // 0x80 is the start line and 0x40 the name; columns left out between them leave no gap.
    // Without the start line the name still has its five blanks in front.
    EXPECT_EQ(Fill(0x0F | 0x80 | 0x40, "")[0], "2     FormCreate");
    EXPECT_EQ(Fill(0x0F | 0x40, "")[0], "     FormCreate");
    // With no column bits each shown routine still gives a row, though an empty one, and gets a
    // row index.
    EXPECT_EQ(Fill(0x0F, ""), (std::vector<std::string>{"", "", "", ""}));
    EXPECT_EQ(RowIndexes(), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(RowTextTest, KindBitsHideRoutines) {
    EXPECT_EQ(Fill(0xF0, "").size(), 0u);
    EXPECT_EQ(RowIndexes(), (std::vector<int>{-1, -1, -1, -1}));
    EXPECT_EQ(Fill(0x80 | 0x02 | 0x08, ""), (std::vector<std::string>{"3", "5"}));
    EXPECT_EQ(RowIndexes(), (std::vector<int>{-1, 0, -1, 1}));
}

TEST_F(RowTextTest, TheObjectFilterLooksForTextInTheWholeHeader) {
    std::vector<std::string> expected = {"2", "3", "4"};
    EXPECT_EQ(Fill(0x8F, "TForm1"), expected);
    EXPECT_EQ(Fill(0x8F, "TFORM1"), expected);
    EXPECT_EQ(Fill(0x8F, "TOther"), (std::vector<std::string>{"3", "5"}));
    EXPECT_EQ(RowIndexes(), (std::vector<int>{-1, 0, -1, 1}));
    EXPECT_EQ(Fill(0x8F, "nowhere").size(), 0u);
    EXPECT_EQ(Fill(0x8F, "All").size(), 0u);  // taken as it stands
}

TEST_F(RowTextTest, TheStartLineIsWrittenInDecimal) {
    RoutineEntry& entry = *scanned_.list.Get(0);
    entry.StartLine = -12345;
    EXPECT_EQ(RowText(entry, 0x90), "-12345     TForm1");
    entry.StartLine = 32767;
    EXPECT_EQ(RowText(entry, 0x80), "32767");
}

TEST_F(RowTextTest, AFullListBoxEndsTheFillWithoutFalseRows) {
    Fill(0xFF, "");  // every entry holds a row index now
    int taken = 0;
    EXPECT_THROW(FillRows(scanned_.list, 0xFF, "",
                          [&](const rtl::String255&) {
                              if (taken == 2)
                                  throw std::runtime_error("Unable to insert a line");
                              ++taken;
                          }),
                 std::runtime_error);
    // The third row fails, so the last two entries must hold -1 and not the 2 and 3 from the fill
    // before.
    EXPECT_EQ(RowIndexes(), (std::vector<int>{0, 1, -1, -1}));
}

TEST_F(RowTextTest, KindsOutsideTheFourAreAlwaysShown) {
    // 9 is none of the four kinds. The options below carry no kind bit, so the other three
    // routines are hidden and this one remains.
    scanned_.list.Get(0)->RoutineKind = 9;
    EXPECT_EQ(Fill(0x80, ""), (std::vector<std::string>{"2"}));
}

}  // namespace
}  // namespace kelvadin::index
