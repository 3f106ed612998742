/*
 * Runs a list box against a recorded desktop and compares three things: the object's items and
 * selection, the rows its window was sent, and the messages in the log. RecordingList sits in the
 * message path and copies each row message before passing it on. The first call of Handle() makes
 * the window, so where a test places that call decides whether it covers the filling of a new
 * window or the mirroring of later changes. The drawing tests send a row to OnDrawItem through
 * DrawRow and read back what was painted.
 */
#include "framework/ListBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Errors.h"
#include "framework/Form.h"
#include "framework/testing/UserActions.h"
#include "framework/tests/DesktopFixture.h"

namespace kelvadin::framework {
namespace {

using namespace platform;
using recording::LogEntry;

// Keeps the rows its window was given, as the system list box would.
class RecordingList : public TListBox {
  public:
    using TListBox::TListBox;
    // Belongs to the object, so it outlives a window. Rows sent again to a recreated window
    // without LB_RESETCONTENT or deletions first would appear here twice.
    std::vector<std::string> rows;

    // The copy is updated before the inherited handler runs and without regard to its answer. A
    // row the window refuses is therefore recorded too, and a test of refusals has to look at
    // Items() instead.
    void DefaultHandler(Message& message) override {
        // Both helpers are lambdas so that the message is read only in the cases that call them:
        // lParam is a text pointer for the two messages that carry a row, and wParam an index only
        // for insertion and deletion.
        auto text = [&] { return std::string(reinterpret_cast<const char*>(message.lParam)); };
        auto at = [&] { return rows.begin() + static_cast<long>(message.wParam); };
        switch (message.msg) {
            case LB_RESETCONTENT:
                rows.clear();
                break;
            case LB_ADDSTRING:
                rows.push_back(text());
                break;
            case LB_INSERTSTRING:
                rows.insert(at(), text());
                break;
            case LB_DELETESTRING:
                rows.erase(at());
                break;
            default:
                break;
        }
        TListBox::DefaultHandler(message);
    }
};

class ListBoxTest : public testing::DesktopTest {
  protected:
    ListBoxTest() { list.SetParent(&form); }

    std::vector<std::string> RowsInWindow() { return list.rows; }
    // Asks for the list's current handle, so after a recreation it reports what the new window was
    // told. The -99 means nothing was sent, which keeps that apart from -1, the index for no
    // selection.
    std::intptr_t LastSelectionSent() {
        auto sends = SendsOf(list.Handle(), LB_SETCURSEL);
        return sends.empty() ? -99 : static_cast<std::intptr_t>(sends.back().wParam);
    }

    // Declared before the list, which takes its address on construction. Members are destroyed in
    // reverse, so the list goes while its form still exists.
    TForm form{nullptr};
    RecordingList list{&form};
    int clicks = 0;
};

TEST_F(ListBoxTest, RowsAndSelectionSetBeforeTheWindowAreShownWhenItIsMade) {
    list.SetStyle(lbOwnerDrawFixed);
    list.Items().Add("one");
    list.Items().Add("two");
    list.SetItemIndex(1);
    WindowHandle window = list.Handle();
    EXPECT_EQ(RowsInWindow(), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(LastSelectionSent(), 1);
    EXPECT_NE(desktop.Window(window).style & LBS_OWNERDRAWFIXED, 0u);
    EXPECT_EQ(SendsOf(window, LB_SETITEMHEIGHT).at(0).lParam, 16);
}

// A new window takes its rows unseen, with room for all made at once: row by
// row, the system list box repaints and regrows its table for every row.
TEST_F(ListBoxTest, ANewWindowTakesItsRowsWithRedrawingSuspended) {
    for (const char* row : {"one", "two", "three"})
        list.Items().Add(row);
    WindowHandle window = list.Handle();
    std::vector<std::string> sends;
    for (const auto& e : recorder.LogOf(LogEntry::Kind::Send)) {
        if (e.window != window)
            continue;
        if (e.msg == WM_SETREDRAW)
            sends.push_back("redraw " + std::to_string(e.wParam));
        if (e.msg == LB_INITSTORAGE)
            sends.push_back("room " + std::to_string(e.wParam) + " " + std::to_string(e.lParam));
        if (e.msg == LB_ADDSTRING)
            sends.push_back("add");
    }
    // The 14 is the space for the texts: 3 + 3 + 5 characters plus a terminating zero for each of
    // the three rows.
    EXPECT_EQ(sends,
              (std::vector<std::string>{"redraw 0", "room 3 14", "add", "add", "add", "redraw 1"}));
    EXPECT_EQ(RowsInWindow(), (std::vector<std::string>{"one", "two", "three"}));
}

TEST_F(ListBoxTest, ChangesAfterTheWindowExistsAreMirroredAndSurviveRecreation) {
    list.Handle();
    list.Items().Add("a");
    list.Items().Add("c");
    // From a, c this gives a, b, c. Deleting row 0 then leaves b, c, and index 1 selects c.
    list.Items().Insert(1, "b");
    list.Items().Delete(0);
    list.SetItemIndex(1);
    EXPECT_EQ(RowsInWindow(), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(LastSelectionSent(), 1);

    list.SetStyle(lbOwnerDrawFixed);  // a new style means a new window
    EXPECT_EQ(RowsInWindow(), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(LastSelectionSent(), 1);
    EXPECT_EQ(list.ItemIndex(), 1);
}

TEST_F(ListBoxTest, TheSelectionFollowsItsRowAndGoesWithIt) {
    for (const char* row : {"a", "b", "c"})
        list.Items().Add(row);
    list.SetItemIndex(1);
    // The selected "b" moves from 1 to 2. Deleting row 2 removes it and leaves no selection, and 7
    // is beyond the three rows left, so it selects nothing either.
    list.Items().Insert(0, "first");
    EXPECT_EQ(list.ItemIndex(), 2);
    list.Items().Delete(2);
    EXPECT_EQ(list.ItemIndex(), -1);
    list.SetItemIndex(7);
    EXPECT_EQ(list.ItemIndex(), -1);
}

TEST_F(ListBoxTest, TheUsersChoiceUpdatesTheObjectThenFiresOnClickOnce) {
    for (const char* row : {"a", "b", "c"})
        list.Items().Add(row);
    // Neither a row nor -1, so a handler that never ran would show. A handler called before the
    // object was updated would see 0, the row chosen by the program.
    int indexSeen = -5;
    list.OnClick = [&](TComponent*) {
        ++clicks;
        indexSeen = list.ItemIndex();
    };
    list.SetItemIndex(0);  // the program's choice
    EXPECT_EQ(clicks, 0);
    testing::PickRow(list, 2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(indexSeen, 2);
}

TEST_F(ListBoxTest, ARowTheWindowRefusesRaisesAndIsNotKept) {
    list.Items().Add("kept");
    WindowHandle window = list.Handle();
    // The list box's two failure answers: -1 is a general error, -2 a lack of space. After each,
    // only "kept" may remain in the items.
    for (std::intptr_t refusal : {static_cast<std::intptr_t>(-1), static_cast<std::intptr_t>(-2)}) {
        desktop.SetDefaultAnswer(window, LB_ADDSTRING, refusal);
        try {
            list.Items().Add("refused");
            ADD_FAILURE() << "no exception for " << refusal;
        } catch (const EOutOfResources& error) {
            EXPECT_STREQ(error.what(), "Unable to insert a line");
        }
        EXPECT_EQ(list.Items().Count(), 1);
    }
}

TEST_F(ListBoxTest, ABatchOfChangesSuspendsRedrawingOnce) {
    WindowHandle window = list.Handle();
    list.BeginUpdate();
    list.Items().BeginUpdate();
    list.Items().Add("x");
    list.Items().EndUpdate();
    // Added after the inner EndUpdate but still inside the outer batch, so redrawing must stay off
    // here. The log is not cleared after Handle(), so the two expected messages also rule out any
    // sent while the empty window was made.
    list.Items().Add("y");
    list.EndUpdate();
    auto redraws = SendsOf(window, WM_SETREDRAW);
    ASSERT_EQ(redraws.size(), 2u);
    EXPECT_EQ(redraws[0].wParam, 0u);
    EXPECT_EQ(redraws[1].wParam, 1u);
}

TEST_F(ListBoxTest, AnOwnerDrawnRowIsPaintedByTheHandlerOnTheCanvas) {
    list.SetStyle(lbOwnerDrawFixed);
    list.Items().Add("row zero");
    list.Items().Add("row one");
    std::vector<int> drawn;
    list.OnDrawItem = [&](TWinControl* control, int index, Rect rect, TOwnerDrawState state) {
        EXPECT_EQ(control, &list);
        drawn.push_back(index);
        TCanvas& canvas = list.Canvas();
        canvas.Brush().SetColor((state & odSelected) != 0 ? clHighlight : clTeal);
        canvas.FillRect(rect);
        canvas.Font().SetColor(clWhite);
        canvas.MoveTo(rect.left + 2, rect.top);
        // With TA_UPDATECP text starts at the current position and the coordinates given to
        // TextOut are ignored. MoveTo put that position at (0 + 2, 16), hence the point expected
        // below.
        CurrentDesktop().SetTextAlign(canvas.Handle(), TA_UPDATECP);
        canvas.TextOut(0, 0, list.Items().Get(index).view());
    };
    recorder.ClearLog();
    testing::DrawRow(list, 1, ODS_SELECTED | ODS_FOCUS);
    EXPECT_EQ(drawn, std::vector<int>{1});
    auto fills = recorder.LogOf(LogEntry::Kind::FillRect);
    ASSERT_EQ(fills.size(), 1u);
    // Rows are 16 high, so row 1 spans 16 to 32.
    EXPECT_EQ(fills[0].rect, (Rect{0, 16, 121, 32}));
    EXPECT_EQ(fills[0].color, desktop.GetSysColor(COLOR_HIGHLIGHT));
    auto texts = recorder.LogOf(LogEntry::Kind::TextOut);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "row one");
    EXPECT_EQ(texts[0].point, (Point{2, 16}));
    EXPECT_EQ(texts[0].color, Rgb(255, 255, 255));
    EXPECT_EQ(recorder.LogOf(LogEntry::Kind::DrawFocusRect).size(), 1u);  // the framework's mark
}

// Every row starts from the list's font and turns it white: a change of
// colour alone must not cost a new system font per row.
TEST_F(ListBoxTest, RowsPaintedInOtherColoursShareOneSystemFont) {
    list.SetStyle(lbOwnerDrawFixed);
    for (const char* row : {"a", "b", "c", "d"})
        list.Items().Add(row);
    list.OnDrawItem = [&](TWinControl*, int index, Rect, TOwnerDrawState) {
        list.Canvas().Font().SetColor(clWhite);
        list.Canvas().TextOut(0, 0, list.Items().Get(index).view());
    };
    testing::DrawRow(list, 0);
    // Taken after the first row, since painting that one may itself make fonts. The later rows
    // must add none.
    const std::size_t fontsForTheFirstRow = desktop.FontsMade();
    for (int row = 1; row < 4; ++row)
        testing::DrawRow(list, row, row == 2 ? ODS_SELECTED : 0);
    EXPECT_EQ(desktop.FontsMade(), fontsForTheFirstRow);
    auto texts = recorder.LogOf(LogEntry::Kind::TextOut);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[3].color, Rgb(255, 255, 255));

    list.Canvas().Font().SetHeight(-20);  // a new shape needs a new font
    list.Canvas().Font().Handle();
    EXPECT_EQ(desktop.FontsMade(), fontsForTheFirstRow + 1);
}

TEST_F(ListBoxTest, AnEmptyListPaintsOnlyTheFocusRowWithoutTheHandler) {
    list.SetStyle(lbOwnerDrawFixed);
    bool called = false;
    list.OnDrawItem = [&](TWinControl*, int, Rect, TOwnerDrawState) { called = true; };
    recorder.ClearLog();
    // The system asks for item -1 when an empty list box has the focus. There is no such row, so a
    // handler that looked up its text would have nothing to find.
    testing::DrawRow(list, -1, ODS_FOCUS);
    EXPECT_FALSE(called);
    EXPECT_EQ(recorder.LogOf(LogEntry::Kind::DrawFocusRect).size(), 1u);
}

}  // namespace
}  // namespace kelvadin::framework
