// The rows of the routine list box under the object restriction and the
// "Show:" options, and how a row is painted.

#include "browser/tests/Form1Fixture.h"
#include "rtl/Sets.h"

namespace kelvadin::browser::testing {
namespace {

using Strings = std::vector<std::string>;
using Indexes = std::vector<std::int16_t>;
using platform::recording::LogEntry;

class Form1ListTest : public Form1Test {
  protected:
    void SetUp() override { Start(WriteUnit("MAIN.PAS", MainUnit)); }
    // Items 0 to 3 choose the kinds of routine and 4 to 7 the columns. Items left out are
    // unchecked, so a call replaces the whole choice: {1, 3, 7} gives 0x02 + 0x08 + 0x80 = 0x8A.
    void Show(std::initializer_list<int> items) {
        std::uint32_t set = 0;
        for (int item : items)
            set = rtl::SetBit(set, item);
        form->CheckGroup1->SetCheckedSet(set);
    }
    void Restrict(const char* text) { framework::testing::TypeInto(*form->ComboBoObjects, text); }
};

TEST_F(Form1ListTest, ColumnsStandInTheirFixedOrderWithFiveBlanks) {
    Show({0, 1, 2, 3, 6});  // only "Block Name"
    // The five blanks belong in front of a column, so a row without its start line begins with
    // them. A function's result type is part of the name column.
    EXPECT_EQ(Rows(), (Strings{"     Helper", "     FormCreate", "     GetCount: Integer",
                               "     Create", "     Destroy"}));
    Show({0, 1, 2, 3, 6, 7});  // "Start Line" and "Block Name"
    EXPECT_EQ(Rows()[1], "7     FormCreate");
    Show({0, 1, 2, 3, 4, 5});
    EXPECT_EQ(Rows()[3], "     TFoo     constructor");
}

TEST_F(Form1ListTest, NoColumnsGivesOneEmptyRowPerEntry) {
    Show({0, 1, 2, 3});
    EXPECT_EQ(Rows(), Strings(5, ""));
    EXPECT_EQ(form->Label1->Caption().str(), "5");
    EXPECT_EQ(RowIndexes(), (Indexes{0, 1, 2, 3, 4}));
}

TEST_F(Form1ListTest, KindItemsHideTheirRoutines) {
    Show({1, 3, 7});  // functions and destructors
    EXPECT_EQ(Rows(), (Strings{"10", "16"}));
    // The position is the entry and the value its row, with -1 for a hidden entry: GetCount, entry
    // 2, is in row 0 and Destroy, entry 4, in row 1.
    EXPECT_EQ(RowIndexes(), (Indexes{-1, -1, 0, -1, 1}));
    EXPECT_EQ(form->ShowOptions, 0x8A);
    Show({4, 5, 6, 7});  // no kinds at all
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(form->Label1->Caption().str(), "0");
    EXPECT_EQ(RowIndexes(), (Indexes{-1, -1, -1, -1, -1}));
}

TEST_F(Form1ListTest, TheUsersClickOnACheckRefills) {
    // The user unchecks "Procedures" (item 0).
    form->CheckGroup1->Handle();
    framework::testing::ClickButton(*form->CheckGroup1->ItemBoxes().Get(0));
    // All eight items start checked, so clearing bit 0 turns 0xFF into 0xFE. Helper and FormCreate
    // then drop out of the five rows.
    EXPECT_EQ(form->ShowOptions, 0xFE);
    EXPECT_EQ(Rows().size(), 3u);
}

TEST_F(Form1ListTest, RestrictionIsASubstringOfTheHeaderOnlyExactlyAllLiftsIt) {
    Restrict("TForm1");
    EXPECT_EQ(Rows().size(), 2u);
    EXPECT_EQ(RowIndexes(), (Indexes{-1, 0, 1, -1, -1}));
    Restrict("TFORM1");
    EXPECT_EQ(Rows().size(), 2u);
    // The word that lifts the restriction is compared with case, unlike the substring match just
    // above.
    Restrict("All");
    EXPECT_EQ(form->ObjectFilter.str(), "");
    EXPECT_EQ(Rows().size(), 5u);
    Restrict("all");  // restricts: no header holds those letters
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(form->Label1->Caption().str(), "0");
    Restrict("Sender");  // a parameter counts too
    EXPECT_EQ(Rows(), (Strings{"7     TForm1     procedure     FormCreate"}));
}

TEST_F(Form1ListTest, PickingAnObjectFromTheListRestricts) {
    // Item 0 is "All", so picking it further down lifts the restriction again.
    framework::testing::PickItem(*form->ComboBoObjects, 2);  // TFoo
    EXPECT_EQ(form->ObjectFilter.str(), "TFoo");
    EXPECT_EQ(Rows().size(), 2u);
    framework::testing::PickItem(*form->ComboBoObjects, 0);
    EXPECT_EQ(Rows().size(), 5u);
}

TEST_F(Form1ListTest, AFullListBoxEndsTheFillWithEveryRowLeadingToItsEntry) {
    // Starting from two rows gives the count a text that is neither 3 nor 5, so the check at the
    // end can tell that the broken-off fill left it alone.
    Restrict("TForm1");
    EXPECT_EQ(form->Label1->Caption().str(), "2");
    desktop.limitedList = form->ListBox3->Handle();
    desktop.rowLimit = 3;
    Restrict("All");
    // Two entries do not fit, yet there is one error: the fill stops at the first row refused.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Unable to insert a line");
    EXPECT_EQ(Rows().size(), 3u);  // the rows added so far stay
    EXPECT_EQ(RowIndexes(), (Indexes{0, 1, 2, -1, -1}));
    EXPECT_EQ(form->Label1->Caption().str(), "2");  // the count keeps its text
    // Under the earlier restriction no entry led to row 2, so this choice shows that the index map
    // belongs to the new rows.
    form->ListBox3->SetItemIndex(2);
    form->CursorRow = 10;
    EXPECT_EQ(form->TargetLine(), 10);  // GetCount, shown in row 2
}

TEST_F(Form1ListTest, AnEmptyUnitGivesNoRowsAndTheCountZero) {
    // This replaces the five entries that SetUp loaded, so rows left over from them would show
    // here.
    HandOver({WriteUnit("EMPTY.PAS", "unit Empty;\r\ninterface\r\nend.\r\n"), "", ""});
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(form->Label1->Caption().str(), "0");
}

TEST_F(Form1ListTest, RowsArePaintedTealAndMaroonWithWhiteTextTwoPixelsIn) {
    form->ListBox3->Handle();
    const platform::Color teal = platform::Rgb(0, 128, 128);
    const platform::Color maroon = platform::Rgb(128, 0, 0);
    const platform::Color highlight = desktop.GetSysColor(platform::COLOR_HIGHLIGHT);
    const platform::Color buttonHighlight = desktop.GetSysColor(platform::COLOR_BTNHIGHLIGHT);
    // Unselected rows alternate, even ones teal and odd ones maroon. The focus alone changes the
    // fill to the button highlight, and selection outranks both, as the last case with both bits
    // shows.
    const struct {
        int row;
        std::uint32_t state;
        platform::Color fill;
    } cases[] = {
        {0, 0, teal},
        {1, 0, maroon},
        {2, 0, teal},
        {3, platform::ODS_FOCUS, buttonHighlight},
        {1, platform::ODS_SELECTED, highlight},
        {2, platform::ODS_SELECTED | platform::ODS_FOCUS, highlight},
    };
    for (const auto& c : cases) {
        // Each case reads the first entries of the log, so those of the row drawn before must be
        // gone.
        recorder.ClearLog();
        framework::testing::DrawRow(*form->ListBox3, c.row, c.state);
        auto fills = recorder.LogOf(LogEntry::Kind::FillRect);
        auto texts = recorder.LogOf(LogEntry::Kind::TextOut);
        auto moves = recorder.LogOf(LogEntry::Kind::MoveTo);
        ASSERT_FALSE(fills.empty());
        EXPECT_EQ(fills[0].color, c.fill) << "row " << c.row;
        ASSERT_EQ(texts.size(), 1u);
        ASSERT_EQ(moves.size(), 1u);
        EXPECT_EQ(texts[0].text, form->ListBox3->Items().Get(c.row).str());
        EXPECT_EQ(texts[0].color, platform::Rgb(255, 255, 255));
        EXPECT_EQ(texts[0].wParam, c.fill);  // opaque, on the row's colour
        // Drawn where MoveTo put the current position: 2 in, at the top.
        EXPECT_EQ(texts[0].point.x, fills[0].rect.left + 2);
        EXPECT_EQ(texts[0].point.y, fills[0].rect.top);
        auto aligns = recorder.LogOf(LogEntry::Kind::SetTextAlign);
        ASSERT_FALSE(aligns.empty());
        // With TA_UPDATECP the system draws text at the current position and ignores the
        // coordinates passed to it, so the 2-pixel indent comes from MoveTo.
        EXPECT_EQ(aligns[0].wParam, platform::TA_UPDATECP);
    }
}

TEST_F(Form1ListTest, AnEmptyRowIsStillPaintedInItsColour) {
    Show({0, 1, 2, 3});
    form->ListBox3->Handle();
    recorder.ClearLog();
    framework::testing::DrawRow(*form->ListBox3, 1);
    auto fills = recorder.LogOf(LogEntry::Kind::FillRect);
    ASSERT_FALSE(fills.empty());
    // Row 1 is odd, hence maroon: the fill must not depend on there being text to draw.
    EXPECT_EQ(fills[0].color, platform::Rgb(128, 0, 0));
}

}  // namespace
}  // namespace kelvadin::browser::testing
