#include "framework/Edit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ComboBox.h"
#include "framework/Form.h"
#include "framework/testing/UserActions.h"
#include "framework/tests/DesktopFixture.h"

namespace kelvadin::framework {
namespace {

using namespace platform;

class EditTest : public testing::DesktopTest {
  protected:
    EditTest() {
        edit.SetParent(&form);
        combo.SetParent(&form);
        edit.OnChange = [this](TComponent*) { editChanges.push_back(edit.Text().str()); };
        combo.OnChange = [this](TComponent*) { comboChanges.push_back(combo.Text().str()); };
    }
    // Members are destroyed in reverse order, so the combo box and edit leave the form's list
    // before the form goes.
    TForm form{nullptr};
    TEdit edit{&form};
    TComboBox combo{&form};
    std::vector<std::string> editChanges;
    std::vector<std::string> comboChanges;
};

TEST_F(EditTest, TheProgramsTextShowsAndFiresOnlyWhenItDiffers) {
    edit.SetText("FormCreate");  // before the window exists
    EXPECT_EQ(desktop.GetWindowText(edit.Handle()), "FormCreate");
    // The same text again adds no entry to editChanges.
    edit.SetText("FormCreate");
    edit.SetText("Other");
    EXPECT_EQ(desktop.GetWindowText(edit.Handle()), "Other");
    EXPECT_EQ(editChanges, (std::vector<std::string>{"FormCreate", "Other"}));
}

TEST_F(EditTest, TypingUpdatesTheTextThenFiresOncePerRealChange) {
    // Called for its effect: the window must exist before the user can type into it.
    edit.Handle();
    testing::TypeInto(edit, "fo");
    testing::TypeInto(edit, "form");
    // The system edit also reports a text it was given; nothing changed.
    testing::Notify(edit, static_cast<std::uint16_t>(EN_CHANGE));
    EXPECT_EQ(editChanges, (std::vector<std::string>{"fo", "form"}));
    EXPECT_EQ(edit.Text(), "form");
}

TEST_F(EditTest, ATypedTextIsNotPushedBackToTheWindow) {
    edit.Handle();
    recorder.ClearLog();
    testing::TypeInto(edit, "abc");
    EXPECT_EQ(SendsOf(edit.Handle(), WM_SETTEXT).size(), 1u);  // the user's own typing only
}

TEST_F(EditTest, FocusArrivingSelectsTheWholeTextUnlessByAClick) {
    edit.SetText("FormCreate");
    form.Show();
    combo.SetFocus();
    recorder.ClearLog();
    edit.SetFocus();
    auto selections = SendsOf(edit.Handle(), EM_SETSEL);
    ASSERT_EQ(selections.size(), 1u);
    // Start 0 with end -1 selects the whole text.
    EXPECT_EQ(selections[0].wParam, 0u);
    EXPECT_EQ(selections[0].lParam, -1);

    combo.SetFocus();
    desktop.KeyState()[VK_LBUTTON] = 0x80;  // the user clicks into the edit
    Rect bounds = desktop.GetWindowRect(edit.Handle());
    // Two pixels in from the corner puts the pointer over the edit, which with the mouse button
    // down counts as a click into it.
    desktop.SetCursorPos({bounds.left + 2, bounds.top + 2});
    recorder.ClearLog();
    edit.SetFocus();
    EXPECT_TRUE(SendsOf(edit.Handle(), EM_SETSEL).empty());

    // A click elsewhere that brings the focus back (on the program's icon)
    // selects all.
    combo.SetFocus();
    desktop.SetCursorPos({bounds.right + 50, bounds.bottom + 50});
    recorder.ClearLog();
    edit.SetFocus();
    EXPECT_EQ(SendsOf(edit.Handle(), EM_SETSEL).size(), 1u);

    // With the mouse button up again, only AutoSelect being off can explain the missing selection.
    desktop.KeyState()[VK_LBUTTON] = 0;
    edit.SetAutoSelect(false);
    combo.SetFocus();
    recorder.ClearLog();
    edit.SetFocus();
    EXPECT_TRUE(SendsOf(edit.Handle(), EM_SETSEL).empty());
}

TEST_F(EditTest, TheComboBoxShowsItsItemsAndTextAndFiresOnPickingAndTyping) {
    combo.Items().Add("All");
    combo.Items().Add("TForm1");
    combo.SetText("All");
    WindowHandle window = combo.Handle();
    EXPECT_EQ(desktop.GetWindowText(window), "All");
    EXPECT_EQ(SendsOf(window, CB_ADDSTRING).size(), 2u);
    // Unlike the edit, the combo box fires nothing for a text the program sets.
    EXPECT_TRUE(comboChanges.empty());

    testing::PickItem(combo, 1);
    EXPECT_EQ(combo.Text(), "TForm1");
    EXPECT_EQ(combo.ItemIndex(), 1);
    // Typing gives up the picked item: the index goes from 1 to -1.
    testing::TypeInto(combo, "TFo");
    EXPECT_EQ(combo.ItemIndex(), -1);
    EXPECT_EQ(comboChanges, (std::vector<std::string>{"TForm1", "TFo"}));
}

// The combo box's edit as the Find edit: the focus arriving selects all, a
// click on the box keeps the caret where the system put it.
TEST_F(EditTest, FocusArrivingInTheComboBoxSelectsItsWholeTextUnlessByAClick) {
    combo.SetText("TFPReportLayouter");
    combo.SetBounds(130, 0, 145, 24);  // beside the edit
    form.Show();
    edit.SetFocus();
    recorder.ClearLog();
    combo.SetFocus();
    auto selections = SendsOf(combo.Handle(), CB_SETEDITSEL);
    ASSERT_EQ(selections.size(), 1u);
    EXPECT_EQ(selections[0].lParam, static_cast<std::intptr_t>(0xFFFF0000u));  // 0 to -1

    edit.SetFocus();
    desktop.KeyState()[VK_LBUTTON] = 0x80;
    Rect bounds = desktop.GetWindowRect(combo.Handle());
    desktop.SetCursorPos({bounds.left + 2, bounds.top + 2});
    recorder.ClearLog();
    combo.SetFocus();
    EXPECT_TRUE(SendsOf(combo.Handle(), CB_SETEDITSEL).empty());
    desktop.KeyState()[VK_LBUTTON] = 0;

    // A drop-down list has no text of its own to select.
    combo.SetStyle(csDropDownList);
    edit.SetFocus();
    recorder.ClearLog();
    combo.SetFocus();
    EXPECT_TRUE(SendsOf(combo.Handle(), CB_SETEDITSEL).empty());
}

// Leaving the box, its text shows no selection (CB_SETEDITSEL with the
// start -1 removes it); a drop-down list has no text of its own to select.
TEST_F(EditTest, TheComboBoxTakesAwayItsTextsSelectionWhenItLosesTheFocus) {
    combo.SetText("All");
    WindowHandle window = combo.Handle();
    recorder.ClearLog();
    testing::Notify(combo, static_cast<std::uint16_t>(CBN_KILLFOCUS));
    auto selections = SendsOf(window, CB_SETEDITSEL);
    ASSERT_EQ(selections.size(), 1u);
    // The low word holds the start, and -1 in 16 bits is 0xFFFF.
    EXPECT_EQ(selections[0].lParam & 0xFFFF, 0xFFFF);

    combo.SetStyle(csDropDownList);
    recorder.ClearLog();
    testing::Notify(combo, static_cast<std::uint16_t>(CBN_KILLFOCUS));
    EXPECT_TRUE(SendsOf(combo.Handle(), CB_SETEDITSEL).empty());
}

TEST_F(EditTest, TheComboBoxItemHeightAndStyleReachTheWindow) {
    combo.SetItemHeight(16);
    WindowHandle window = combo.Handle();
    EXPECT_EQ(SendsOf(window, CB_SETITEMHEIGHT).at(0).lParam, 16);
    // The two lowest style bits hold the combo box kind, so the other bits are masked off.
    EXPECT_EQ(desktop.Window(window).style & 0x3u, CBS_DROPDOWN);
    EXPECT_EQ(desktop.Window(window).baseClassName, "COMBOBOX");
}

TEST_F(EditTest, TheComboBoxWindowHoldsItsListButTheBoxKeepsItsHeight) {
    combo.SetBounds(97, 5, 177, 24);
    WindowHandle window = combo.Handle();
    combo.SetBounds(97, 5, 200, 24);  // the window is moved and sized
    // 5 + 24 + 8 * 16 + 2 is 159: the window reaches 130 pixels below the box for the list, while
    // the box itself still ends at 29.
    EXPECT_EQ(desktop.Window(window).bounds, (Rect{97, 5, 297, 5 + 24 + 8 * 16 + 2}));
    EXPECT_EQ(combo.BoundsRect(), (Rect{97, 5, 297, 29}));
}

}  // namespace
}  // namespace kelvadin::framework
