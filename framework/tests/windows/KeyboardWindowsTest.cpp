// The form's keyboard on real windows: key messages posted to the window
// with the focus, as the system queues them, and handled by the
// application's message processing. Tab moves the real focus in Tab order
// over nested parents; Enter presses the default button unless another push
// button has the focus; Esc the cancel button; access letters their control.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/testing/UserActions.h"
#include "framework/tests/windows/RealFormFixture.h"
#include "platform/Constants.h"

namespace kelvadin::framework::testing {
namespace {

using namespace platform;

class KeyboardWindowsTest : public RealFormTest {
  protected:
    KeyboardWindowsTest() {
        for (TButton* button : Buttons())
            button->OnClick = [this, button](TComponent*) { pressed.push_back(button); };
    }
    std::vector<TButton*> Buttons() const {
        return {controls->goTo, controls->first, controls->second, controls->cancel,
                controls->close};
    }
    void FocusOn(TWinControl* control) {
        control->SetFocus();
        ProcessMessages();
        ASSERT_EQ(FocusedControl(), control) << control->ClassName();
    }
    // Tab (with Shift: backwards) from the control; the controls the real
    // focus went to, one a key.
    std::vector<TWinControl*> TabFrom(TWinControl* start, std::size_t keys, bool backwards) {
        std::vector<TWinControl*> visited;
        FocusOn(start);
        for (std::size_t i = 0; i < keys; ++i) {
            PressKey(VK_TAB, backwards ? ssShift : 0);
            visited.push_back(FocusedControl());
            EXPECT_EQ(form->ActiveControl(), visited.back()) << "key " << i;
        }
        return visited;
    }

    std::vector<TButton*> pressed;
};

TEST_F(KeyboardWindowsTest, TabGoesThroughEveryControlInTabOrderAndBack) {
    ASSERT_NO_FATAL_FAILURE(ShowForm());
    EveryControl& c = *controls;
    const std::vector<TWinControl*> forward = {c.goTo,   c.combo,  c.edit,  c.first,
                                               c.second, c.cancel, c.close, c.list};
    EXPECT_EQ(TabFrom(c.list, forward.size(), false), forward);
    const std::vector<TWinControl*> backward = {c.close, c.cancel, c.second, c.first,
                                                c.edit,  c.combo,  c.goTo,   c.list};
    EXPECT_EQ(TabFrom(c.list, backward.size(), true), backward);
    EXPECT_TRUE(pressed.empty());
}

TEST_F(KeyboardWindowsTest, TabPassesOverControlsThatCannotTakeTheFocus) {
    EveryControl& c = *controls;
    c.edit->SetTabStop(false);
    c.second->SetEnabled(false);
    ASSERT_NO_FATAL_FAILURE(ShowForm());
    EXPECT_EQ(TabFrom(c.combo, 3, false), (std::vector<TWinControl*>{c.first, c.cancel, c.close}));
    c.panel->Hide();
    EXPECT_EQ(TabFrom(c.goTo, 2, false), (std::vector<TWinControl*>{c.cancel, c.close}));
}

TEST_F(KeyboardWindowsTest, EnterPressesTheDefaultButtonUnlessAnotherPushButtonHasTheFocus) {
    ASSERT_NO_FATAL_FAILURE(ShowForm());
    EveryControl& c = *controls;
    c.edit->SetText("begin");
    struct Case {
        TWinControl* focus;
        TButton* pressed;
    };
    const std::vector<Case> cases = {{c.edit, c.goTo}, {c.list, c.goTo},     {c.combo, c.goTo},
                                     {c.goTo, c.goTo}, {c.cancel, c.cancel}, {c.first, c.first},
                                     {c.edit, c.goTo}};
    for (const Case& row : cases) {
        SCOPED_TRACE(std::string("focus on ") + row.focus->Caption().str());
        ASSERT_NO_FATAL_FAILURE(FocusOn(row.focus));
        pressed.clear();
        PressKey(VK_RETURN);
        EXPECT_EQ(pressed, std::vector<TButton*>{row.pressed});
        EXPECT_EQ(FocusedControl(), row.focus);
    }
    // Enter went to the buttons, never into the edit's text.
    EXPECT_EQ(WindowText(desktop, c.edit->Handle()), "begin");
}

TEST_F(KeyboardWindowsTest, EscPressesTheCancelButtonWhichEndsTheFormModally) {
    ASSERT_NO_FATAL_FAILURE(ShowForm());
    ASSERT_NO_FATAL_FAILURE(FocusOn(controls->edit));
    PressKey(VK_ESCAPE);
    EXPECT_EQ(pressed, std::vector<TButton*>{controls->cancel});
    EXPECT_EQ(form->ModalResult(), mrCancel);
}

// The system's box takes the item chosen in its open list on Enter and
// closes the list on Esc; no button of the form acts while it is open.
TEST_F(KeyboardWindowsTest, AnOpenDropDownListTakesEnterAndEscOnlyAClosedOneLeavesThemToButtons) {
    FillLists(*controls);  // the combo box shows item 1
    ASSERT_NO_FATAL_FAILURE(ShowForm());
    TComboBox& combo = *controls->combo;
    ASSERT_NO_FATAL_FAILURE(FocusOn(&combo));
    auto drop = [&] {
        desktop.SendMessage(combo.Handle(), CB_SHOWDROPDOWN, 1, 0);
        ProcessMessages();
        ASSERT_TRUE(combo.DroppedDown());
    };
    ASSERT_NO_FATAL_FAILURE(drop());
    PressKey(VK_DOWN);
    PressKey(VK_RETURN);
    EXPECT_FALSE(combo.DroppedDown()) << "Enter left the list open";
    EXPECT_EQ(WindowText(desktop, combo.Handle()), ComboItemTexts[2]);
    EXPECT_EQ(combo.Text(), ComboItemTexts[2]);
    EXPECT_EQ(combo.ItemIndex(), 2);

    ASSERT_NO_FATAL_FAILURE(drop());
    PressKey(VK_ESCAPE);
    EXPECT_FALSE(combo.DroppedDown()) << "Esc left the list open";
    EXPECT_TRUE(pressed.empty()) << "a button acted while the list was open";
    EXPECT_EQ(form->ModalResult(), mrNone);
    EXPECT_EQ(FocusedControl(), &combo);

    PressKey(VK_RETURN);
    PressKey(VK_ESCAPE);
    EXPECT_EQ(pressed, (std::vector<TButton*>{controls->goTo, controls->cancel}));
}

// Each arrival by Tab or Shift+Tab selects the whole text, also after the
// user put the caret elsewhere; the system's combo box selects only on its
// first arrival.
TEST_F(KeyboardWindowsTest, TabAndShiftTabSelectTheWholeTextOfEditAndComboBoxEveryTime) {
    FillLists(*controls);
    EveryControl& c = *controls;
    c.edit->SetText("TBandList");
    ASSERT_NO_FATAL_FAILURE(ShowForm());
    auto selection = [&](TWinControl* control) {
        const bool isCombo = control == c.combo;
        std::uint32_t sel = 0;
        if (isCombo) {
            sel = static_cast<std::uint32_t>(
                desktop.SendMessage(control->Handle(), CB_GETEDITSEL, 0, 0));
        } else {
            sel =
                static_cast<std::uint32_t>(desktop.SendMessage(control->Handle(), EM_GETSEL, 0, 0));
        }
        return std::pair<int, int>{static_cast<int>(sel & 0xFFFF), static_cast<int>(sel >> 16)};
    };
    auto caretToEnd = [&](TWinControl* control) {
        const auto end = static_cast<std::intptr_t>(WindowText(desktop, control->Handle()).size());
        if (control == c.combo) {
            desktop.SendMessage(control->Handle(), CB_SETEDITSEL, 0, end << 16 | end);
        } else {
            desktop.SendMessage(control->Handle(), EM_SETSEL, static_cast<std::uintptr_t>(end),
                                end);
        }
    };
    ASSERT_NO_FATAL_FAILURE(FocusOn(c.goTo));
    struct Step {
        TShiftState shift;
        TWinControl* arrives;
    };
    const std::vector<Step> steps = {{0, c.combo},       {0, c.edit},  {ssShift, c.combo},
                                     {ssShift, c.goTo},  {0, c.combo}, {0, c.edit},
                                     {ssShift, c.combo}, {0, c.edit}};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "step " << i);
        PressKey(VK_TAB, steps[i].shift);
        ASSERT_EQ(FocusedControl(), steps[i].arrives);
        if (steps[i].arrives == c.goTo)
            continue;
        const int length = static_cast<int>(WindowText(desktop, steps[i].arrives->Handle()).size());
        EXPECT_EQ(selection(steps[i].arrives), (std::pair<int, int>{0, length}));
        caretToEnd(steps[i].arrives);  // the user moves the caret before leaving
    }
}

TEST_F(KeyboardWindowsTest, AccessLettersFocusOrPressTheirControl) {
    ASSERT_NO_FATAL_FAILURE(ShowForm());
    EveryControl& c = *controls;
    ASSERT_NO_FATAL_FAILURE(FocusOn(c.list));
    PressKey('N', ssAlt);  // the label "Fi&nd:" focuses the edit
    EXPECT_EQ(FocusedControl(), c.edit);
    PressKey('S', ssAlt);  // the group "&Show:" focuses its first control
    EXPECT_EQ(FocusedControl(), c.first);
    PressKey('L', ssAlt);  // the button "C&lose" is pressed
    EXPECT_EQ(pressed, std::vector<TButton*>{c.close});
}

}  // namespace
}  // namespace kelvadin::framework::testing
