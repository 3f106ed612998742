#include "framework/Application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Button.h"
#include "framework/Edit.h"
#include "framework/Form.h"
#include "framework/HintWindow.h"
#include "framework/testing/UserActions.h"
#include "framework/tests/DesktopFixture.h"
#include "rtl/Exceptions.h"

namespace kelvadin::framework {
namespace {

using namespace platform;
using recording::LogEntry;

class ApplicationTest : public testing::DesktopTest {
  protected:
    ApplicationTest() {
        desktop.SetCommandLine("C:\\TOOLS\\KELVADIN.EXE C:\\U\\MAIN.PAS");
        application.reset();  // one application at a time
        application = std::make_unique<TApplication>();
        form = application->CreateForm<TForm>();
        button = form->Create<TButton>();
        button->SetParent(form);
        button->SetCaption("&GoTo");
        edit = form->Create<TEdit>();
        edit->SetParent(form);
        form->SetActiveControl(edit);
    }
    std::vector<LogEntry> Boxes() { return recorder.LogOf(LogEntry::Kind::MessageBox); }

    TForm* form;
    TButton* button;
    TEdit* edit;
};

TEST_F(ApplicationTest, TheApplicationWindowOwnsTheMainForm) {
    form->Show();
    WindowHandle window = application->Handle();
    char name[32];
    desktop.GetClassName(window, name, sizeof name);
    EXPECT_STREQ(name, "TApplication");
    EXPECT_EQ(desktop.Window(form->Handle()).owner, window);
    EXPECT_EQ(application->Title(), "KELVADIN");
}

TEST_F(ApplicationTest, TheLoopHandlesWhatWasPostedAndEndsWhenTheMainFormCloses) {
    std::vector<std::uint32_t> handled;
    form->SetMessageHandler(WM_USER + 9, [&](Message& m) { handled.push_back(m.msg); });
    form->Show();
    desktop.PostMessage(form->Handle(), WM_USER + 9, 0, 0);
    desktop.PostMessage(form->Handle(), WM_CLOSE, 0, 0);
    desktop.PostMessage(form->Handle(), WM_USER + 9, 0, 0);  // after the end: not handled
    application->Run();
    EXPECT_EQ(handled, std::vector<std::uint32_t>{WM_USER + 9});
    EXPECT_TRUE(application->Terminated());
    EXPECT_TRUE(desktop.QuitPosted());
}

TEST_F(ApplicationTest, ProcessingPendingMessagesRunsTheKeyHandlingOfTheForms) {
    form->Show();
    desktop.PostMessage(edit->Handle(), WM_KEYDOWN, VK_TAB, 1);
    desktop.ProcessPendingMessages();  // as the key sender calls it
    EXPECT_EQ(TWinControl::FindControl(desktop.GetFocus()), button);
    EXPECT_EQ(desktop.PendingCount(), 0u);
}

TEST_F(ApplicationTest, MinimizeHidesTheFormAndARestoreFromOutsideBringsItBack) {
    form->Show();
    application->Minimize();
    EXPECT_TRUE(desktop.IsIconic(application->Handle()));
    EXPECT_FALSE(desktop.IsWindowVisible(form->Handle()));
    EXPECT_TRUE(form->Visible());  // the form still counts as shown
    // A later copy of the program restores the application window.
    desktop.ShowWindow(application->Handle(), SW_RESTORE);
    EXPECT_FALSE(desktop.IsIconic(application->Handle()));
    EXPECT_TRUE(desktop.IsWindowVisible(form->Handle()));
    EXPECT_EQ(TWinControl::FindControl(desktop.GetFocus()), edit);
}

// Only a change of focus moves the system's input focus (under Wine, the X
// input focus): bringing the program forward moves it to the form and on to
// its active control even when that control has it already; and it is done
// when the program takes the message it posts, not inside the caller.
TEST_F(ApplicationTest, BringToFrontActivatesTheMainFormOnItsOwnMessageAndMovesTheFocusAnew) {
    form->Show();
    application->ProcessMessages();
    WindowHandle other = desktop.AddWindow("TAppBuilder", 0, "IDE");
    desktop.SetActiveWindow(other);
    recorder.ClearLog();

    application->BringToFront();
    EXPECT_EQ(desktop.GetActiveWindow(), other);  // nothing yet
    application->ProcessMessages();

    EXPECT_EQ(desktop.GetActiveWindow(), form->Handle());
    EXPECT_EQ(desktop.GetFocus(), edit->Handle());
    std::vector<WindowHandle> focused;
    for (const LogEntry& e : recorder.LogOf(LogEntry::Kind::Focus))
        focused.push_back(e.window);
    EXPECT_EQ(focused, (std::vector<WindowHandle>{form->Handle(), edit->Handle()}));
}

// The user presses the mouse on a button as the program comes forward: the
// focus is not moved, not even to the form and back, since a button that
// loses the focus between its press and release does not click.
TEST_F(ApplicationTest, BringToFrontLeavesTheFocusOfAClickUnderWay) {
    form->Show();
    application->ProcessMessages();
    WindowHandle other = desktop.AddWindow("TAppBuilder", 0, "IDE");
    desktop.SetActiveWindow(other);
    button->SetFocus();
    desktop.KeyState()[VK_LBUTTON] = 0x80;
    recorder.ClearLog();
    application->BringToFront();
    application->ProcessMessages();
    EXPECT_EQ(desktop.GetActiveWindow(), form->Handle());
    EXPECT_EQ(desktop.GetFocus(), button->Handle());
    EXPECT_TRUE(recorder.LogOf(LogEntry::Kind::Focus).empty());
}

TEST_F(ApplicationTest, BringToFrontRestoresAMinimizedProgram) {
    form->Show();
    application->Minimize();
    application->BringToFront();
    application->ProcessMessages();
    EXPECT_FALSE(desktop.IsIconic(application->Handle()));
    EXPECT_TRUE(desktop.IsWindowVisible(form->Handle()));
    EXPECT_EQ(desktop.GetActiveWindow(), form->Handle());
    EXPECT_EQ(desktop.GetFocus(), edit->Handle());
}

// A modal box disables the form; it keeps the keyboard.
TEST_F(ApplicationTest, BringToFrontLeavesAFormThatABoxDisabledAlone) {
    form->Show();
    application->ProcessMessages();
    desktop.EnableWindow(form->Handle(), false);
    recorder.ClearLog();
    application->BringToFront();
    application->ProcessMessages();
    EXPECT_TRUE(recorder.LogOf(LogEntry::Kind::Focus).empty());
}

// Restored from its icon, the system activates the application window after
// the size message; the user then gets the main form and its last control.
TEST_F(ApplicationTest, ARestoreThatEndsOnTheApplicationWindowGivesTheLastControlTheFocus) {
    form->Show();
    button->SetFocus();
    application->Minimize();
    desktop.ShowWindow(application->Handle(), SW_RESTORE);
    desktop.SetActiveWindow(application->Handle());
    desktop.SetFocus(application->Handle());
    application->ProcessMessages();
    EXPECT_EQ(desktop.GetActiveWindow(), form->Handle());
    EXPECT_EQ(desktop.GetFocus(), button->Handle());
}

// The task list or Alt+Tab may activate the application window itself.
TEST_F(ApplicationTest, TheApplicationWindowPassesTheFocusOnToTheMainForm) {
    form->Show();
    application->ProcessMessages();
    desktop.SetActiveWindow(application->Handle());
    desktop.SetFocus(application->Handle());
    application->ProcessMessages();
    EXPECT_EQ(desktop.GetActiveWindow(), form->Handle());
    EXPECT_EQ(desktop.GetFocus(), edit->Handle());
}

// As on Windows, where minimizing the active window activates the next one
// in the order on the screen: the next window of another program that can
// take the keyboard (shown, not minimized, not disabled) is in front, by a
// minimize of the program and by one from the form's title bar alike. Tool
// windows (the task bar) and windows that take no activation are passed
// over, as the system passes them over.
TEST_F(ApplicationTest, MinimizingTheProgramInFrontActivatesTheNextWindowThatTakesTheKeyboard) {
    // Made bottom first: each new top-level window comes on top.
    WindowHandle below = desktop.AddWindow("Notepad", 0, "Untitled - Notepad");
    WindowHandle ide = desktop.AddWindow("TAppBuilder", 0, "IDE");
    WindowHandle minimized = desktop.AddWindow("Notepad", 0, "Minimized");
    desktop.ShowWindow(minimized, SW_MINIMIZE);
    WindowHandle disabled = desktop.AddWindow("TAppBuilder", 0, "Behind a box of its own");
    desktop.EnableWindow(disabled, false);
    WindowHandle hidden = desktop.AddWindow("Hidden");
    desktop.ShowWindow(hidden, SW_HIDE);
    WindowHandle taskBar = desktop.AddWindow("Shell_TrayWnd");
    desktop.Window(taskBar).exStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
    WindowHandle noActivate = desktop.AddWindow("Notification");
    desktop.Window(noActivate).exStyle = WS_EX_NOACTIVATE;
    form->Show();
    for (bool byTitleBar : {false, true}) {
        SCOPED_TRACE(byTitleBar ? "minimized from the title bar" : "minimized by the program");
        application->BringToFront();
        application->ProcessMessages();
        ASSERT_EQ(desktop.GetForegroundWindow(), form->Handle());
        if (byTitleBar) {
            desktop.SendMessage(form->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
        } else {
            application->Minimize();
        }
        EXPECT_TRUE(desktop.IsIconic(application->Handle()));
        EXPECT_EQ(desktop.GetForegroundWindow(), ide);
        EXPECT_EQ(desktop.GetForegroundFocus(), ide);
    }
    EXPECT_NE(desktop.GetForegroundWindow(), below);
}

TEST_F(ApplicationTest, ClosingTheProgramInFrontActivatesTheNextWindowBeforeItsWindowsGo) {
    WindowHandle ide = desktop.AddWindow("TAppBuilder", 0, "IDE");
    WindowHandle frontAtTheEnd = 0;
    form->OnDestroy = [&](TComponent*) { frontAtTheEnd = desktop.GetForegroundWindow(); };
    desktop.PostMessage(form->Handle(), WM_CLOSE, 0, 0);
    application->Run();
    ASSERT_EQ(desktop.GetForegroundWindow(), ide);
    application.reset();  // the form and the application window go
    EXPECT_EQ(frontAtTheEnd, ide);
    EXPECT_EQ(desktop.GetForegroundFocus(), ide);
}

// After a GoTo the IDE is in front already: it stays there, although a
// window shown without activation (one that stays on top, say) lies above.
TEST_F(ApplicationTest, MinimizingTheProgramBehindAnotherOneLeavesTheForegroundAlone) {
    WindowHandle ide = desktop.AddWindow("TAppBuilder", 0, "IDE");
    form->Show();
    desktop.SetForegroundWindow(ide);
    desktop.AddWindow("Notepad", 0, "Untitled - Notepad");
    application->Minimize();
    EXPECT_EQ(desktop.GetForegroundWindow(), ide);
    EXPECT_TRUE(desktop.IsIconic(application->Handle()));
}

TEST_F(ApplicationTest, MinimizingTheMainFormMinimizesTheApplication) {
    form->Show();
    desktop.SendMessage(form->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(desktop.IsIconic(application->Handle()));
}

TEST_F(ApplicationTest, AnExceptionThatLeavesAHandlerIsShownAndTheEventEnds) {
    int steps = 0;
    button->OnClick = [&](TComponent*) {
        ++steps;
        if (steps == 1)
            throw rtl::EConvertError("'x' is not a valid integer value");
    };
    form->Show();
    testing::ClickButton(*button);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "'x' is not a valid integer value");
    EXPECT_EQ(Boxes()[0].caption, "KELVADIN");
    EXPECT_EQ(Boxes()[0].wParam, MB_OK | MB_ICONERROR);
    EXPECT_EQ(Boxes()[0].window, form->Handle());
    testing::ClickButton(*button);  // the program goes on
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(Boxes().size(), 1u);
}

TEST_F(ApplicationTest, AnExceptionInKeyHandlingIsShownToo) {
    edit->OnKeyDown = [](TComponent*, std::uint16_t&, TShiftState) {
        throw rtl::Exception("key failed");
    };
    form->Show();
    testing::PressKey('A');
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "key failed");
}

TEST_F(ApplicationTest, APlainMessageBoxHasOneButtonAndNoIcon) {
    ShowMessage("No Selection.");
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "No Selection.");
    EXPECT_EQ(Boxes()[0].wParam, MB_OK);
}

TEST_F(ApplicationTest, AHintAppearsAfterThePauseAndGoesAfterItsTime) {
    button->SetHint("Keep searching from last found");
    button->SetShowHint(true);
    edit->SetHint("Not shown");  // ShowHint off
    form->Show();
    WindowHandle app = application->Handle();

    testing::MoveMouseOver(*edit);
    EXPECT_FALSE(desktop.HasTimer(app, TApplication::HintTimer));
    testing::MoveMouseOver(*button);
    ASSERT_TRUE(desktop.HasTimer(app, TApplication::HintTimer));
    EXPECT_EQ(application->HintWindow(), nullptr);  // nothing before the pause

    desktop.FireTimer(app, TApplication::HintTimer);
    THintWindow* hint = application->HintWindow();
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(desktop.IsWindowVisible(hint->Handle()));
    EXPECT_EQ(desktop.GetWindowText(hint->Handle()), "Keep searching from last found");
    EXPECT_FALSE(desktop.HasTimer(app, TApplication::HintTimer));

    desktop.FireTimer(app, TApplication::HintHideTimer);
    EXPECT_FALSE(desktop.IsWindowVisible(hint->Handle()));
    testing::MoveMouseOver(*button);  // still over the same control: not again
    EXPECT_FALSE(desktop.HasTimer(app, TApplication::HintTimer));
}

// A hint looks as on a screen of 96 pixels per inch, only larger: its font
// 13 pixels high there, its frame and margins 6 by 4 around the text. The
// fake measures a character height h in cells h + h / 4 high and
// (h + 1) / 2 wide.
TEST_F(ApplicationTest, AHintIsAsLargeAsTheScreensResolutionMakesIt) {
    struct Row {
        int pixelsPerInch;
        std::int32_t fontHeight;
        Rect bounds;
    };
    const Row rows[] = {{96, -13, {5, 7, 5 + 4 * 7 + 6, 7 + 16 + 4}},
                        {144, -20, {5, 7, 5 + 4 * 10 + 9, 7 + 25 + 6}},
                        {192, -26, {5, 7, 5 + 4 * 13 + 12, 7 + 32 + 8}}};
    for (const Row& row : rows) {
        desktop.screenPixelsPerInch = row.pixelsPerInch;
        THintWindow hint(nullptr);
        EXPECT_EQ(hint.Font().Height(), row.fontHeight) << row.pixelsPerInch;
        hint.ActivateHint({5, 7}, "Find");
        EXPECT_EQ(hint.BoundsRect(), row.bounds) << row.pixelsPerInch;
    }
}

TEST_F(ApplicationTest, AHintComesBackAfterThePointerLeftTheWindow) {
    button->SetHint("Keep searching from last found");
    button->SetShowHint(true);
    form->Show();
    WindowHandle app = application->Handle();
    const Point outside{-500, -500};

    testing::MoveMouseOver(*button);
    ASSERT_TRUE(desktop.HasTimer(app, TApplication::HintLeaveTimer));
    desktop.FireTimer(app, TApplication::HintLeaveTimer);  // still over it
    EXPECT_EQ(application->HintControl(), button);
    desktop.FireTimer(app, TApplication::HintTimer);
    desktop.FireTimer(app, TApplication::HintHideTimer);

    desktop.SetCursorPos(outside);
    desktop.FireTimer(app, TApplication::HintLeaveTimer);
    EXPECT_EQ(application->HintControl(), nullptr);
    EXPECT_FALSE(desktop.HasTimer(app, TApplication::HintLeaveTimer));

    testing::MoveMouseOver(*button);  // back: the hint comes again
    ASSERT_TRUE(desktop.HasTimer(app, TApplication::HintTimer));
    desktop.FireTimer(app, TApplication::HintTimer);
    EXPECT_TRUE(desktop.IsWindowVisible(application->HintWindow()->Handle()));

    desktop.SetCursorPos(outside);  // leaving while shown takes it away
    desktop.FireTimer(app, TApplication::HintLeaveTimer);
    EXPECT_FALSE(desktop.IsWindowVisible(application->HintWindow()->Handle()));
}

TEST_F(ApplicationTest, APointerGoneBeforeThePauseShowsNoHint) {
    button->SetHint("Hint");
    button->SetShowHint(true);
    form->Show();
    WindowHandle app = application->Handle();
    testing::MoveMouseOver(*button);
    desktop.SetCursorPos({-500, -500});
    desktop.FireTimer(app, TApplication::HintLeaveTimer);
    EXPECT_FALSE(desktop.HasTimer(app, TApplication::HintTimer));
}

TEST_F(ApplicationTest, AKeyHidesAHintAtOnce) {
    button->SetHint("Hint");
    button->SetShowHint(true);
    form->Show();
    testing::MoveMouseOver(*button);
    desktop.FireTimer(application->Handle(), TApplication::HintTimer);
    testing::PressKey('A');
    EXPECT_FALSE(desktop.IsWindowVisible(application->HintWindow()->Handle()));
}

}  // namespace
}  // namespace kelvadin::framework
