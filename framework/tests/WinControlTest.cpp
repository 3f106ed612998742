/*
 * Tests how a control object and its window stay in step on a simulated desktop. State set before
 * the window exists goes in when Handle() makes it, later changes are pushed to it, and a
 * recreated window gets everything again. Probe adds a property of its own to that cycle and
 * records the messages that reach it, so routing, reflection and the containment of exceptions can
 * be checked as well. Further tests cover settings taken from the parent, alignment and scaling.
 * The mouse tests send raw messages to an edit on a shown form and compare the events that come
 * out.
 */
#include "framework/WinControl.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/Edit.h"
#include "framework/Form.h"
#include "framework/Menus.h"
#include "framework/Messages.h"
#include "framework/tests/DesktopFixture.h"
#include "rtl/Exceptions.h"

namespace kelvadin::framework {
namespace {

using namespace platform;
using testing::DesktopTest;

constexpr std::uint32_t WM_SHOWLEVEL = WM_USER + 1;  // our probe shows its level with this
constexpr std::uint32_t WM_PING = WM_USER + 2;

// A control with one property of its own that it mirrors to its window.
class Probe : public TWinControl {
  public:
    using TWinControl::TWinControl;
    int level = 0;
    // Counts the windows made for this object, so a recreation shows as 2.
    int created = 0;
    std::vector<std::uint32_t> commands;
    // Every message number that got as far as the default handling, including any sent while the
    // window is made. A test interested in one message clears it first.
    std::vector<std::uint32_t> defaults;
    bool throwOnPing = false;

    // The value is kept in either case but sent only to an existing window. Without the check,
    // Handle() would make the window as a side effect of setting a property. A level set earlier
    // is sent by CreateWnd.
    void SetLevel(int value) {
        level = value;
        if (HandleAllocated())
            CurrentDesktop().SendMessage(Handle(), WM_SHOWLEVEL, level, 0);
    }
    // The two cases that return never reach the inherited procedure, so their messages do not show
    // up in defaults. Everything else must be passed on, or the control would lose its ordinary
    // behaviour.
    void WndProc(Message& message) override {
        switch (message.msg) {
            case WM_PING:
                if (throwOnPing)
                    throw rtl::Exception("ping failed");
                message.result = 42;
                return;
            case CN_COMMAND:
                commands.push_back(CommandCode(message));
                return;
            default:
                TWinControl::WndProc(message);
        }
    }
    // Only records, then passes the message on. The inherited handler is what gets a text from
    // WM_SETTEXT stored in the window.
    void DefaultHandler(Message& message) override {
        defaults.push_back(message.msg);
        TWinControl::DefaultHandler(message);
    }
    using TWinControl::RecreateWnd;

  protected:
    void CreateParams(platform::CreateParams& params) override {
        // The inherited call comes first because it fills in the parameters. The bit is then added
        // with OR, which keeps the style chosen there.
        TWinControl::CreateParams(params);
        params.style |= 0x0004;  // a style bit of the probe's own
    }
    void CreateWnd() override {
        // Must come first, as there is no window to send the level to before it. Since this method
        // runs for each new window, the send below is also what restores the level after a
        // recreation.
        TWinControl::CreateWnd();
        ++created;
        CurrentDesktop().SendMessage(Handle(), WM_SHOWLEVEL, level, 0);
    }
};

class WinControlTest : public DesktopTest {
  protected:
    WinControlTest() {
        form.SetBounds(10, 10, 300, 200);
        probe.SetParent(&form);
    }
    // Declared before the probe, which takes it as owner, and so destroyed after it.
    TForm form{nullptr};
    Probe probe{&form};
};

TEST_F(WinControlTest, StateSetBeforeTheWindowExistsIsInTheCreationParameters) {
    probe.SetBounds(5, 6, 70, 20);
    probe.SetCaption("Before");
    probe.SetEnabled(false);
    probe.SetTabStop(true);
    probe.SetLevel(3);
    EXPECT_FALSE(probe.HandleAllocated());

    WindowHandle window = probe.Handle();
    const fake::FakeWindow& w = desktop.Window(window);
    EXPECT_EQ(w.className, "TWinControl");
    EXPECT_EQ(w.text, "Before");
    // Bounds are set as position and size but stored as edges: 5 + 70 = 75 and 6 + 20 = 26.
    EXPECT_EQ(w.bounds, (Rect{5, 6, 75, 26}));
    // The form's handle was not asked for before this, so making the child's window must have made
    // the parent's first.
    EXPECT_EQ(w.parent, form.Handle());
    EXPECT_FALSE(w.enabled);
    EXPECT_EQ(w.style & (WS_CHILD | WS_TABSTOP | 0x0004), WS_CHILD | WS_TABSTOP | 0x0004u);
    // One message, the one from CreateWnd: SetLevel(3) had no window to send to.
    ASSERT_EQ(SendsOf(window, WM_SHOWLEVEL).size(), 1u);
    EXPECT_EQ(SendsOf(window, WM_SHOWLEVEL)[0].wParam, 3u);
    EXPECT_EQ(SendsOf(window, WM_SETFONT).size(), 1u);
}

TEST_F(WinControlTest, StateSetAfterTheWindowExistsIsPushedToIt) {
    WindowHandle window = probe.Handle();
    probe.SetCaption("After");
    probe.SetBounds(1, 2, 30, 40);
    probe.SetEnabled(false);
    probe.SetVisible(false);
    probe.SetLevel(7);
    probe.Font().SetHeight(-20);
    const fake::FakeWindow& w = desktop.Window(window);
    EXPECT_EQ(w.text, "After");
    EXPECT_EQ(w.bounds, (Rect{1, 2, 31, 42}));
    EXPECT_FALSE(w.enabled);
    EXPECT_FALSE(w.visible);
    EXPECT_EQ(SendsOf(window, WM_SHOWLEVEL).back().wParam, 7u);
    // One font message from the creation of the window and one for the new height.
    EXPECT_EQ(SendsOf(window, WM_SETFONT).size(), 2u);
}

TEST_F(WinControlTest, RecreatingTheWindowReplaysTheObjectsState) {
    probe.SetCaption("Kept");
    WindowHandle first = probe.Handle();
    probe.SetLevel(9);
    probe.SetEnabled(false);
    probe.RecreateWnd();
    WindowHandle second = probe.Handle();
    EXPECT_NE(first, second);
    EXPECT_FALSE(desktop.Exists(first));
    EXPECT_EQ(probe.created, 2);
    EXPECT_EQ(desktop.Window(second).text, "Kept");
    EXPECT_FALSE(desktop.Window(second).enabled);
    // SendsOf is asked about the second window only, so this 9 comes from CreateWnd and not from
    // SetLevel, which told the first one.
    EXPECT_EQ(SendsOf(second, WM_SHOWLEVEL).back().wParam, 9u);
}

TEST_F(WinControlTest, DestroyingTheHandleKeepsTheObjectAndItsChildrenReady) {
    TWinControl child(&form);
    child.SetParent(&probe);
    child.SetCaption("Child");
    probe.Handle();
    WindowHandle childWindow = child.Handle();
    probe.DestroyHandle();
    EXPECT_FALSE(probe.HandleAllocated());
    EXPECT_FALSE(child.HandleAllocated());  // the system took the child's window with it
    EXPECT_FALSE(desktop.Exists(childWindow));
    probe.Handle();
    // Checked before child.Handle() is called, because that call would make the window itself and
    // hide a parent that failed to bring its children back.
    EXPECT_TRUE(child.HandleAllocated());
    EXPECT_EQ(desktop.Window(child.Handle()).parent, probe.Handle());
    EXPECT_EQ(desktop.Window(child.Handle()).text, "Child");
}

TEST_F(WinControlTest, AChildWithoutParentCannotMakeAWindow) {
    Probe orphan(nullptr);
    orphan.SetName("Orphan");
    EXPECT_THROW(orphan.Handle(), rtl::Exception);
}

TEST_F(WinControlTest, MessagesReachTheHandlerOfTheirNumberOrFallBackToTheDefault) {
    WindowHandle window = probe.Handle();
    // Drops the messages recorded while the window was made, so that the checks below see only
    // their own.
    probe.defaults.clear();
    EXPECT_EQ(desktop.SendMessage(window, WM_PING, 0, 0), 42);
    EXPECT_TRUE(probe.defaults.empty());
    std::string text = "set by the system";
    desktop.SendMessage(window, WM_SETTEXT, 0, reinterpret_cast<std::intptr_t>(text.c_str()));
    EXPECT_EQ(probe.defaults, std::vector<std::uint32_t>{WM_SETTEXT});
    EXPECT_EQ(desktop.GetWindowText(window), text);  // the default procedure stored it
}

TEST_F(WinControlTest, TheParentReflectsACommandToTheChildItNames) {
    WindowHandle window = probe.Handle();
    // The child is found by the window handle the command carries. The 7 is an id that no control
    // here was given, and 0x0300 is the notification code the probe records.
    Message command = MakeCommand(7, 0x0300, window);
    desktop.SendMessage(form.Handle(), WM_COMMAND, command.wParam, command.lParam);
    EXPECT_EQ(probe.commands, std::vector<std::uint32_t>{0x0300});

    // A command from a window that is not ours goes to the default handling.
    WindowHandle foreign = desktop.AddWindow("Other", form.Handle());
    command = MakeCommand(8, 1, foreign);
    desktop.SendMessage(form.Handle(), WM_COMMAND, command.wParam, command.lParam);
    EXPECT_EQ(probe.commands.size(), 1u);
}

TEST_F(WinControlTest, AnExceptionInAHandlerGoesToTheErrorBoxAndStopsThere) {
    WindowHandle window = probe.Handle();
    probe.throwOnPing = true;
    // The exception has to be caught inside the window procedure, since it must not travel through
    // the system's message dispatch to the sender.
    EXPECT_NO_THROW(desktop.SendMessage(window, WM_PING, 0, 0));
    auto boxes = recorder.LogOf(recording::LogEntry::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "ping failed");
    EXPECT_EQ(boxes[0].wParam & MB_ICONERROR, MB_ICONERROR);
    probe.throwOnPing = false;
    EXPECT_EQ(desktop.SendMessage(window, WM_PING, 0, 0), 42);  // the program goes on
}

TEST_F(WinControlTest, AChildFollowsItsParentsFontUntilItGetsOneOfItsOwn) {
    form.Font().SetName("MS Serif");
    EXPECT_EQ(probe.Font().Name(), "MS Serif");
    EXPECT_TRUE(probe.ParentFont());
    // Changing any part of the font ends the following of the parent. The name taken over so far
    // stays, which is why the form's later change to "System" does not arrive.
    probe.Font().SetHeight(-20);
    EXPECT_FALSE(probe.ParentFont());
    form.Font().SetName("System");
    EXPECT_EQ(probe.Font().Name(), "MS Serif");
    // Takes over the parent's whole font again, so the control's own height of -20 is lost along
    // with the old name.
    probe.SetParentFont(true);
    EXPECT_EQ(probe.Font().Name(), "System");
    EXPECT_EQ(probe.Font().Height(), form.Font().Height());
}

TEST_F(WinControlTest, ShowHintFollowsTheParentUnlessSetOnTheControl) {
    form.SetShowHint(true);
    EXPECT_TRUE(probe.ShowHint());
    // Stops the following but keeps the value in force at that moment, true, so the form's later
    // false does not reach the probe.
    probe.SetParentShowHint(false);
    form.SetShowHint(false);
    EXPECT_TRUE(probe.ShowHint());
}

TEST_F(WinControlTest, ControlsAlignedToTheTopStackAndFollowTheParentsWidth) {
    TWinControl upper(&form), lower(&form);
    // The lower control is given its parent first yet must end up below, so the order of parenting
    // alone must not decide the stacking. Its top of 105 is the upper one's height.
    lower.SetBounds(0, 105, 480, 288);
    upper.SetBounds(0, 0, 480, 105);
    lower.SetParent(&form);
    upper.SetParent(&form);
    upper.SetAlign(alTop);
    lower.SetAlign(alTop);
    form.Handle();
    desktop.MoveWindow(form.Handle(), {10, 10, 610, 510}, true);  // the user widens the form
    EXPECT_EQ(form.Width(), 600);
    // The width is 610 - 10 = 600. Heights stay as they were, so the lower control ends at 105 +
    // 288 = 393.
    EXPECT_EQ(upper.BoundsRect(), (Rect{0, 0, 600, 105}));
    EXPECT_EQ(lower.BoundsRect(), (Rect{0, 105, 600, 393}));
    EXPECT_EQ(desktop.Window(lower.Handle()).bounds, (Rect{0, 105, 600, 393}));
}

TEST_F(WinControlTest, ScalingMovesAndSizesTheControlAndItsChildren) {
    TWinControl child(&form);
    child.SetParent(&probe);
    probe.SetBounds(10, 20, 100, 50);
    child.SetBounds(4, 4, 20, 10);
    probe.ChangeScale(3, 2);
    // Position and size are each multiplied by 3/2: the left edge 10 becomes 15 and the width 100
    // becomes 150, so the right edge is 165. The child, scaled along with its parent, goes from 4
    // and 20 to 6 and 30, ending at 36.
    EXPECT_EQ(probe.BoundsRect(), (Rect{15, 30, 165, 105}));
    EXPECT_EQ(child.BoundsRect(), (Rect{6, 6, 36, 21}));
}

}  // namespace
}  // namespace kelvadin::framework

namespace kelvadin::framework {
namespace {

using namespace platform;

// What the mouse events of a control saw.
struct MouseSeen {
    std::string event;
    TMouseButton button;
    TShiftState shift;
    int x;
    int y;
    // Compares all fields, which lets a test check a whole sequence of events in one step.
    bool operator==(const MouseSeen&) const = default;
};

class MouseTest : public testing::DesktopTest {
  protected:
    MouseTest() {
        form = application->CreateForm<TForm>();
        edit = form->Create<TEdit>();
        edit->SetBounds(10, 10, 100, 24);
        edit->SetParent(form);
        form->Show();
        edit->OnMouseDown = [this](TComponent*, TMouseButton b, TShiftState s, int x, int y) {
            seen.push_back({"down", b, s, x, y});
        };
        edit->OnMouseUp = [this](TComponent*, TMouseButton b, TShiftState s, int x, int y) {
            seen.push_back({"up", b, s, x, y});
        };
        edit->OnMouseMove = [this](TComponent*, TShiftState s, int x, int y) {
            // A move event has no button, so mbLeft merely fills the field and the expected values
            // must repeat it.
            seen.push_back({"move", mbLeft, s, x, y});
        };
    }
    // Packs the position as mouse messages carry it, x in the low 16 bits and y above. The masks
    // matter for negative values: (-3, 9) becomes 0x0009FFFD, while an unmasked -3 would overwrite
    // y with ones. The receiver has to extend the sign to get -3 back.
    void Send(std::uint32_t msg, std::uintptr_t flags, int x, int y) {
        desktop.SendMessage(edit->Handle(), msg, flags,
                            static_cast<std::intptr_t>((y & 0xFFFF) << 16 | (x & 0xFFFF)));
    }
    TForm* form = nullptr;
    TEdit* edit = nullptr;
    std::vector<MouseSeen> seen;
};

TEST_F(MouseTest, MouseMessagesFireTheMouseEvents) {
    Send(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, 5, 7);
    Send(WM_MOUSEMOVE, MK_LBUTTON, -3, 9);  // captured beyond the left edge
    Send(WM_LBUTTONUP, MK_CONTROL, 6, 8);
    Send(WM_RBUTTONDBLCLK, MK_RBUTTON, 1, 2);
    Send(WM_MBUTTONDOWN, MK_MBUTTON, 3, 4);
    Send(WM_MBUTTONUP, 0, 3, 4);
    // A double click arrives as "down" with ssDouble added. On a release the shift state comes
    // from the flags sent, which no longer include the button let go, so the last entry has 0.
    const std::vector<MouseSeen> expected{
        {"down", mbLeft, ssLeft | ssShift, 5, 7},
        {"move", mbLeft, ssLeft, -3, 9},
        {"up", mbLeft, ssCtrl, 6, 8},
        {"down", mbRight, ssRight | ssDouble, 1, 2},
        {"down", mbMiddle, ssMiddle, 3, 4},
        {"up", mbMiddle, 0, 3, 4},
    };
    EXPECT_EQ(seen, expected);
}

TEST_F(MouseTest, ARightClickPopsUpTheControlsMenuAndClicksTheItemChosen) {
    auto* menu = form->Create<TPopupMenu>();
    auto* copy = form->Create<TMenuItem>();
    copy->SetCaption("&Copy");
    copy->SetMenu(menu);
    auto* paste = form->Create<TMenuItem>();
    paste->SetCaption("&Paste");
    paste->SetMenu(menu);
    int pasted = 0;
    paste->OnClick = [&](TComponent*) { ++pasted; };
    std::vector<Point> openedAt;
    // Stands in for the user: it notes where the menu opened and returns the command of the chosen
    // item, from which the framework has to find paste and fire its OnClick.
    desktop.onPopupMenu = [&](MenuHandle handle, Point at) -> std::uintptr_t {
        EXPECT_EQ(desktop.MenuItems(handle).size(), 2u);
        openedAt.push_back(at);
        return paste->Command();
    };

    Send(WM_RBUTTONUP, 0, 4, 5);  // no menu: nothing opens
    EXPECT_TRUE(openedAt.empty());
    edit->SetPopupMenu(menu);
    Send(WM_RBUTTONDOWN, MK_RBUTTON, 4, 5);
    EXPECT_TRUE(openedAt.empty());  // on the release, not the press
    Send(WM_RBUTTONUP, 0, 4, 5);
    ASSERT_EQ(openedAt.size(), 1u);
    // The message holds a position within the edit, but a menu opens at screen coordinates, so the
    // point must be converted on the way.
    EXPECT_EQ(openedAt[0], desktop.ClientToScreen(edit->Handle(), {4, 5}));
    EXPECT_EQ(pasted, 1);
    EXPECT_EQ(seen.back(), (MouseSeen{"up", mbRight, 0, 4, 5}));  // before the menu

    // A menu freed before the control leaves it without one.
    form->FreeComponent(menu);
    // Freeing the menu has to clear the edit's pointer to it, otherwise the next right click would
    // use a destroyed object. The count of one opening below confirms that nothing popped up.
    EXPECT_EQ(edit->PopupMenu(), nullptr);
    Send(WM_RBUTTONUP, 0, 4, 5);
    EXPECT_EQ(openedAt.size(), 1u);
}

}  // namespace
}  // namespace kelvadin::framework
