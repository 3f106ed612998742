// The list box and the combo box on real windows: a row picked by a click or
// a key in the system's control reaches the object first and then its event,
// once; the owner-drawn list paints its rows through its handler.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "framework/testing/UserActions.h"
#include "framework/tests/windows/RealFormFixture.h"
#include "platform/Constants.h"

namespace kelvadin::framework::testing {
namespace {

using namespace platform;

constexpr int RowHeight = 18;  // the list's ItemHeight in EveryControl

class ListWindowsTest : public RealFormTest {
  protected:
    ListWindowsTest() : list(controls->list), combo(controls->combo) {
        FillLists(*controls);
        // What the events see: the object already holds the user's choice.
        list->OnClick = [this](TComponent*) { clickedRows.push_back(list->ItemIndex()); };
        combo->OnChange = [this](TComponent*) { comboTexts.push_back(combo->Text().str()); };
    }
    // The middle of a row, in the list's client area.
    static Point RowPoint(int row) { return {20, row * RowHeight + RowHeight / 2}; }

    TListBox* list;
    TComboBox* combo;
    std::vector<int> clickedRows;
    std::vector<std::string> comboTexts;
};

TEST_F(ListWindowsTest, AClickOnARowSelectsItAndClicksOnce) {
    ASSERT_NO_FATAL_FAILURE(ShowForm());
    controls->edit->SetFocus();
    for (int row : {4, 0, 3}) {
        ClickAt(*list, RowPoint(row));
        ProcessMessages();
        EXPECT_EQ(list->ItemIndex(), row);
        EXPECT_EQ(ListSelection(desktop, list->Handle()), row);
    }
    EXPECT_EQ(clickedRows, (std::vector<int>{4, 0, 3}));
    EXPECT_EQ(FocusedControl(), list);

    // The program's own choice shows, and raises nothing.
    list->SetItemIndex(1);
    EXPECT_EQ(ListSelection(desktop, list->Handle()), 1);
    EXPECT_EQ(clickedRows.size(), 3u);
}

TEST_F(ListWindowsTest, ArrowKeysOnTheFocusedListMoveTheSelection) {
    ASSERT_NO_FATAL_FAILURE(ShowForm());
    list->SetFocus();
    ASSERT_EQ(FocusedControl(), list);
    PressKey(VK_DOWN);
    PressKey(VK_UP);
    PressKey(VK_UP);
    PressKey(VK_HOME);
    EXPECT_EQ(clickedRows, (std::vector<int>{3, 2, 1, 0}));
    EXPECT_EQ(ListSelection(desktop, list->Handle()), 0);
    // The arrows stay in the list: it wants them, so they are no dialog keys.
    EXPECT_EQ(FocusedControl(), list);
}

TEST_F(ListWindowsTest, TheOwnerDrawnListPaintsEveryRowThroughItsHandler) {
    struct Drawn {
        Rect rect;
        TOwnerDrawState state;
        int times = 0;
    };
    std::map<int, Drawn> drawn;
    list->OnDrawItem = [&](TWinControl*, int index, Rect rect, TOwnerDrawState state) {
        Drawn& row = drawn[index];
        row.rect = rect;
        row.state = state;
        ++row.times;
        TCanvas& canvas = list->Canvas();
        canvas.FillRect(rect);
        canvas.TextOut(rect.left + 2, rect.top, list->Items().Get(index).view());
    };
    ASSERT_NO_FATAL_FAILURE(ShowForm());
    controls->edit->SetFocus();
    drawn.clear();
    DrawRow(*list, 0);  // on real windows: the whole list is painted again

    ASSERT_EQ(drawn.size(), ListRowTexts.size());
    const std::int32_t width = desktop.GetClientRect(list->Handle()).Width();
    for (const auto& [index, row] : drawn) {
        SCOPED_TRACE(index);
        EXPECT_EQ(row.times, 1);
        EXPECT_EQ(row.rect, (Rect{0, index * RowHeight, width, (index + 1) * RowHeight}));
        EXPECT_EQ((row.state & odSelected) != 0, index == 2);
        EXPECT_EQ(row.state & odFocused, 0u);  // the focus is in the edit
    }

    // A new selection paints the rows that changed.
    drawn.clear();
    ClickAt(*list, RowPoint(4));
    ProcessMessages();
    desktop.UpdateWindow(list->Handle());
    ASSERT_TRUE(drawn.count(4));
    EXPECT_NE(drawn[4].state & odSelected, 0u);
    EXPECT_NE(drawn[4].state & odFocused, 0u);
    ASSERT_TRUE(drawn.count(2));
    EXPECT_EQ(drawn[2].state & odSelected, 0u);
}

TEST_F(ListWindowsTest, ArrowKeysInTheComboPickAnItemAndChangeOnce) {
    ASSERT_NO_FATAL_FAILURE(ShowForm());
    combo->SetFocus();
    // The focus is in the combo box's own edit, which belongs to the combo.
    EXPECT_NE(desktop.GetFocus(), combo->Handle());
    ASSERT_EQ(FocusedControl(), combo);

    PressKey(VK_DOWN);
    EXPECT_EQ(combo->ItemIndex(), 2);
    EXPECT_EQ(combo->Text().str(), "constructor");
    EXPECT_EQ(ComboSelection(desktop, combo->Handle()), 2);
    EXPECT_EQ(WindowText(desktop, combo->Handle()), "constructor");
    PressKey(VK_UP);
    PressKey(VK_UP);
    EXPECT_EQ(comboTexts, (std::vector<std::string>{"constructor", "function", "procedure"}));
    EXPECT_EQ(WindowText(desktop, combo->Handle()), "procedure");

    // The program's own pick shows, and raises nothing.
    combo->SetItemIndex(3);
    EXPECT_EQ(WindowText(desktop, combo->Handle()), "destructor");
    EXPECT_EQ(comboTexts.size(), 3u);
}

TEST_F(ListWindowsTest, TypingIntoTheComboChangesItsTextOnceAKey) {
    ASSERT_NO_FATAL_FAILURE(ShowForm());
    combo->SetFocus();
    ASSERT_EQ(FocusedControl(), combo);
    // The whole text is selected when the combo takes the focus: the first
    // key replaces it.
    TypeKey('u');
    TypeKey('n');
    EXPECT_EQ(comboTexts, (std::vector<std::string>{"u", "un"}));
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(WindowText(desktop, combo->Handle()), "un");
    EXPECT_EQ(ComboRows(desktop, combo->Handle()), ComboItemTexts);
}

}  // namespace
}  // namespace kelvadin::framework::testing
