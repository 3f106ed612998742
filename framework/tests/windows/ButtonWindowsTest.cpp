// Buttons on real windows: the system button's click reaches OnClick once;
// the speed button clicks on a press and release over it and never takes
// the focus; the default button's frame follows the focus.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "framework/testing/UserActions.h"
#include "framework/tests/windows/RealFormFixture.h"
#include "platform/Constants.h"

namespace kelvadin::framework::testing {
namespace {

using namespace platform;

std::intptr_t MousePosition(Point at) {
    return static_cast<std::intptr_t>((static_cast<std::uint32_t>(at.y) & 0xFFFF) << 16 |
                                      (static_cast<std::uint32_t>(at.x) & 0xFFFF));
}

class ButtonWindowsTest : public RealFormTest {
  protected:
    std::uint32_t ButtonType(TButton* button) { return desktop.GetStyle(button->Handle()) & 0xF; }
};

TEST_F(ButtonWindowsTest, TheSystemButtonsClickReachesOnClickOnce) {
    EveryControl& c = *controls;
    const std::vector<TButton*> buttons = {c.goTo, c.first, c.second, c.cancel, c.close};
    std::vector<TButton*> pressed;
    for (TButton* button : buttons)
        button->OnClick = [&pressed, button](TComponent*) { pressed.push_back(button); };
    ASSERT_NO_FATAL_FAILURE(ShowForm());
    c.edit->SetFocus();
    for (TButton* button : buttons) {
        SCOPED_TRACE(button->Caption().str());
        pressed.clear();
        desktop.SendMessage(button->Handle(), BM_CLICK, 0, 0);
        ProcessMessages();
        EXPECT_EQ(pressed, std::vector<TButton*>{button});
        EXPECT_EQ(FocusedControl(), button);  // a press gives the button the focus
    }
    EXPECT_EQ(form->ModalResult(), mrCancel);  // handed over by the cancel button
}

TEST_F(ButtonWindowsTest, TheSpeedButtonClicksWithoutTakingTheFocus) {
    TSpeedButton* speed = controls->speed;
    int clicks = 0;
    speed->OnClick = [&](TComponent*) { ++clicks; };
    ASSERT_NO_FATAL_FAILURE(ShowForm());
    controls->edit->SetFocus();
    ClickAt(*speed, {12, 12});
    ProcessMessages();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(speed->Pressed());
    EXPECT_EQ(FocusedControl(), controls->edit);

    // Pressed, then released away from it: no click.
    WindowHandle window = speed->Handle();
    desktop.SendMessage(window, WM_LBUTTONDOWN, 1, MousePosition({12, 12}));
    EXPECT_TRUE(speed->Pressed());
    desktop.SendMessage(window, WM_MOUSEMOVE, 1, MousePosition({60, 12}));
    EXPECT_FALSE(speed->Pressed());
    desktop.SendMessage(window, WM_LBUTTONUP, 0, MousePosition({60, 12}));
    ProcessMessages();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(FocusedControl(), controls->edit);
}

TEST_F(ButtonWindowsTest, TheDefaultButtonsFrameFollowsTheFocus) {
    EveryControl& c = *controls;
    ASSERT_NO_FATAL_FAILURE(ShowForm());
    c.edit->SetFocus();
    EXPECT_EQ(ButtonType(c.goTo), BS_DEFPUSHBUTTON);
    c.cancel->SetFocus();
    EXPECT_EQ(ButtonType(c.cancel), BS_DEFPUSHBUTTON);
    EXPECT_EQ(ButtonType(c.goTo), BS_PUSHBUTTON);
    c.list->SetFocus();
    EXPECT_EQ(ButtonType(c.goTo), BS_DEFPUSHBUTTON);
    EXPECT_EQ(ButtonType(c.cancel), BS_PUSHBUTTON);
    // A button made the default one while the window exists shows it.
    c.goTo->SetDefault(false);
    EXPECT_EQ(ButtonType(c.goTo), BS_PUSHBUTTON);
    c.close->SetDefault(true);
    EXPECT_EQ(ButtonType(c.close), BS_DEFPUSHBUTTON);
}

}  // namespace
}  // namespace kelvadin::framework::testing
