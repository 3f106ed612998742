/*
 * Checks how push buttons and speed buttons handle presses, clicks and focus, and how a speed
 * button paints its picture. The focus tests run on the fixture's in-memory desktop, sending mouse
 * messages to a button's window and counting what comes of them. The paint test needs no fixture:
 * it installs a desktop of its own that records the transparent colour of each drawing call.
 */
#include "framework/Button.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/Edit.h"
#include "framework/Form.h"
#include "framework/SpeedButton.h"
#include "framework/testing/UserActions.h"
#include "framework/tests/DesktopFixture.h"

namespace kelvadin::framework {
namespace {

using namespace platform;

// Notes the presses that reach the system button.
class PressedButton : public TButton {
  public:
    using TButton::TButton;
    int presses = 0;
    // A press that TButton drops earlier does not get here, so presses tells a swallowed press
    // from one passed on.
    void DefaultHandler(Message& message) override {
        if (message.msg == WM_LBUTTONDOWN)
            ++presses;
        TButton::DefaultHandler(message);
    }
};

class ButtonTest : public testing::DesktopTest {
  protected:
    ButtonTest() {
        form = application->CreateForm<TForm>();
        button = form->Create<PressedButton>();
        button->SetParent(form);
        button->OnClick = [this](TComponent*) { ++clicks; };
        edit = form->Create<TEdit>();
        edit->SetParent(form);
        form->SetActiveControl(edit);
        // The edit holds the focus from here on, so a press on the button has a focus change to
        // cause.
        form->Show();
    }
    // The low word of the last argument is x and the high word y: both 5, inside the button.
    void Press() { desktop.SendMessage(button->Handle(), WM_LBUTTONDOWN, 1, 0x00050005); }

    TForm* form;
    PressedButton* button;
    TEdit* edit;
    int clicks = 0;
};

TEST_F(ButtonTest, APressFirstGivesTheButtonTheFocus) {
    Press();
    EXPECT_TRUE(button->Focused());
    EXPECT_EQ(button->presses, 1);
}

TEST_F(ButtonTest, AClickNotificationDuringTheFocusChangeIsDropped) {
    // The system reports a click while the focus moves to the button.
    button->OnEnter = [this](TComponent*) { testing::ClickButton(*button); };
    Press();
    EXPECT_EQ(clicks, 0);
    button->OnEnter = nullptr;
    testing::ClickButton(*button);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, APressIsDroppedWhenTheButtonDoesNotGetTheFocus) {
    // Taking the focus back while it is leaving makes the button's attempt to get it fail.
    edit->OnExit = [this](TComponent*) { desktop.SetFocus(edit->Handle()); };
    Press();
    EXPECT_FALSE(button->Focused());
    EXPECT_EQ(button->presses, 0);
}

TEST_F(ButtonTest, ASpeedButtonClicksWithoutTakingTheFocus) {
    auto* speed = form->Create<TSpeedButton>();
    speed->SetParent(form);
    int speedClicks = 0;
    speed->OnClick = [&](TComponent*) { ++speedClicks; };
    testing::ClickAt(*speed, {5, 5});
    EXPECT_EQ(speedClicks, 1);
    EXPECT_EQ(TWinControl::FindControl(desktop.GetFocus()), edit);
    // Released outside the button: no click.
    desktop.SendMessage(speed->Handle(), WM_LBUTTONDOWN, 1, 0x00050005);
    // 0x00C8 is 200, so the pointer is at 200, 200 when the mouse button goes up.
    desktop.SendMessage(speed->Handle(), WM_MOUSEMOVE, 1, 0x00C800C8);
    desktop.SendMessage(speed->Handle(), WM_LBUTTONUP, 0, 0x00C800C8);
    EXPECT_EQ(speedClicks, 1);
    EXPECT_FALSE(speed->CanFocus());
}

// Notes the transparent colour each picture is drawn with.
class PictureDesktop : public fake::FakeDesktop {
  public:
    std::vector<Color> transparentColors;
    void DrawTransparentBitmap(DeviceContext, GdiObject, std::int32_t, std::int32_t,
                               Color transparent) override {
        transparentColors.push_back(transparent);
    }
};

TEST(SpeedButtonPaintTest, ThePictureIsDrawnWithItsBottomLeftColourTransparent) {
    PictureDesktop desktop;
    SetCurrentDesktop(&desktop);
    {
        // The block destroys the form and button while their desktop is still installed.
        TForm form(nullptr);
        TSpeedButton speed(&form);
        speed.SetParent(&form);
        std::vector<Color> pixels(std::size_t{4} * 3, Rgb(0, 0, 255));
        // Index 8 starts the third of three rows of 4 pixels, the bottom left corner; the other
        // pixels stay blue.
        pixels[std::size_t{2} * 4] = Rgb(255, 0, 255);
        speed.Glyph().SetPixels(4, 3, pixels);
        desktop.SendMessage(speed.Handle(), WM_PAINT, 0, 0);
        EXPECT_EQ(desktop.transparentColors, std::vector<Color>{Rgb(255, 0, 255)});
    }
    SetCurrentDesktop(nullptr);
}

}  // namespace
}  // namespace kelvadin::framework
