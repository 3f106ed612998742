#include <process.h>
#include <stdlib.h>

#include <string>

#include "platform/win32/tests/RealWindows.h"

namespace kelvadin::platform::win32 {
namespace {

using Input = RealWindowsTest;

TEST_F(Input, FocusMovesBetweenChildrenAndBothHearOfIt) {
    WindowHandle top = MakeWindow(NewProcedure(), {}, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    RecordingProcedure& aProc = NewProcedure();
    RecordingProcedure& bProc = NewProcedure();
    WindowHandle a = MakeWindow(aProc, "EDIT", WS_VISIBLE | WS_TABSTOP, top, {}, {5, 5, 100, 25});
    WindowHandle b = MakeWindow(bProc, "EDIT", WS_VISIBLE | WS_TABSTOP, top, {}, {5, 35, 100, 55});
    desktop.SetActiveWindow(top);
    EXPECT_EQ(desktop.GetActiveWindow(), top);
    desktop.SetFocus(a);
    ASSERT_EQ(desktop.GetFocus(), a);
    EXPECT_EQ(desktop.SetFocus(b), a);
    EXPECT_EQ(desktop.GetFocus(), b);
    ASSERT_FALSE(aProc.Only(WM_KILLFOCUS).empty());
    EXPECT_EQ(aProc.Only(WM_KILLFOCUS).back().wParam, b);
    ASSERT_FALSE(bProc.Only(WM_SETFOCUS).empty());
    EXPECT_EQ(bProc.Only(WM_SETFOCUS).back().wParam, a);
}

TEST_F(Input, AttachingToOurOwnWindowKeepsOurInputState) {
    WindowHandle top = MakeWindow(NewProcedure(), {}, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    WindowHandle edit = MakeWindow(NewProcedure(), "EDIT", WS_VISIBLE, top);
    desktop.SetFocus(edit);
    ASSERT_TRUE(desktop.AttachInput(top));
    EXPECT_EQ(desktop.GetFocus(), edit);
    desktop.DetachInput();
    EXPECT_EQ(desktop.GetFocus(), edit);
    EXPECT_FALSE(desktop.AttachInput(0x7FFF0000)) << "no such window";
}

// A send presses and releases Shift and Ctrl in the table, and a stale Alt
// entry was down when it began (a key its window had not taken yet); no key
// of the keyboard is held. Afterwards all three read up, and a left or right
// entry the send did not touch is as it was.
TEST_F(Input, DetachLeavesTheModifiersAsTheKeyboardHoldsThem) {
    constexpr int LeftControl = 0xA2;  // the left Ctrl key's own entry
    WindowHandle top = MakeWindow(NewProcedure(), {}, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    KeyboardState state{};
    desktop.GetKeyboardState(state);
    const KeyboardState before = state;
    state[VK_MENU] = 0x80;
    state[LeftControl] = 0x80;
    desktop.SetKeyboardState(state);

    ASSERT_TRUE(desktop.AttachInput(top));
    desktop.GetKeyboardState(state);
    state[VK_SHIFT] = 0x81;  // the sender's presses
    state[VK_CONTROL] = 0x81;
    desktop.SetKeyboardState(state);
    state[VK_SHIFT] = 0;  // the sender's Ctrl is left down, as an error would leave it
    desktop.SetKeyboardState(state);
    desktop.DetachInput();

    EXPECT_GE(desktop.GetKeyState(VK_CONTROL), 0) << "the sender's Ctrl stayed down";
    EXPECT_GE(desktop.GetKeyState(VK_SHIFT), 0) << "the sender's Shift stayed down";
    EXPECT_GE(desktop.GetKeyState(VK_MENU), 0) << "a stale Alt stayed down";
    EXPECT_LT(desktop.GetKeyState(LeftControl), 0) << "an entry the send did not touch changed";
    desktop.SetKeyboardState(before);
}

// The typing target, a program of its own, started beside this test program.
class TypingTarget {
  public:
    explicit TypingTarget(Desktop& desktop, const char* option = nullptr) : desktop_(desktop) {
        std::string path = _pgmptr;
        path.erase(path.find_last_of("\\/") + 1);
        path += "platform_win32_typing_target.exe";
        process_ = _spawnl(_P_NOWAIT, path.c_str(), path.c_str(), option, nullptr);
    }
    ~TypingTarget() {
        if (window_ == 0)
            return;  // never came up; the test run's end takes the program down
        desktop_.PostMessage(window_, WM_CLOSE, 0, 0);
        if (WaitFor(desktop_, [&] { return !desktop_.IsWindow(window_); })) {
            int status = 0;
            _cwait(&status, process_, 0);
        }
    }
    TypingTarget(const TypingTarget&) = delete;
    TypingTarget& operator=(const TypingTarget&) = delete;

    bool Started() const { return process_ != -1; }

    // The target's window once it exists.
    WindowHandle Window() {
        WaitFor(desktop_, [&] {
            desktop_.EnumWindows([&](WindowHandle w) {
                char name[64];
                desktop_.GetClassName(w, name, sizeof name);
                if (std::string(name) == "KelvadinTypingTarget" &&
                    desktop_.GetWindowProcessId(w) != desktop_.CurrentProcessId()) {
                    window_ = w;
                }
                return window_ == 0;
            });
            return window_ != 0;
        });
        return window_;
    }

  private:
    Desktop& desktop_;
    intptr_t process_ = -1;
    WindowHandle window_ = 0;
};

class Typist {
  public:
    explicit Typist(Desktop& desktop) : desktop_(desktop) {}

    // One character as a key, its shift state in the key-state table; the
    // focus window is read again before every key.
    void Type(char c) {
        std::int16_t key = desktop_.VkKeyScan(c);
        ASSERT_NE(key, -1) << "no key types '" << c << "'";
        auto vk = static_cast<std::uintptr_t>(key & 0xFF);
        WindowHandle focus = desktop_.GetFocus();
        ASSERT_NE(focus, 0u);
        KeyboardState state{};
        desktop_.GetKeyboardState(state);
        state[VK_SHIFT] = (key & 0x100) != 0 ? 0x80 : 0;
        desktop_.SetKeyboardState(state);
        desktop_.PostMessage(focus, WM_KEYDOWN, vk, 1);
        desktop_.ProcessPendingMessages();
        desktop_.PostMessage(focus, WM_KEYUP, vk, 0xC0000001);
        desktop_.ProcessPendingMessages();
    }

  private:
    Desktop& desktop_;
};

std::string TextOf(Desktop& desktop, WindowHandle window) {
    char buffer[256] = {};
    desktop.SendMessage(window, WM_GETTEXT, sizeof buffer, reinterpret_cast<std::intptr_t>(buffer));
    return buffer;
}

std::string ClassName(Desktop& desktop, WindowHandle window) {
    char name[64] = {};
    desktop.GetClassName(window, name, sizeof name);
    return name;
}

// The target's edit, once the target's input says it has the focus.
WindowHandle FocusedEdit(Desktop& desktop, WindowHandle window) {
    WindowHandle edit = 0;
    WaitFor(desktop, [&] {
        if (!desktop.AttachInput(window))
            return false;
        edit = desktop.GetFocus();
        desktop.DetachInput();
        return edit != 0 && ClassName(desktop, edit) == "KelvadinTypingTargetEdit";
    });
    return edit;
}

// The target's window and its focused edit once it is up; 0 for both when
// it did not come up.
struct StartedTarget {
    WindowHandle window = 0;
    WindowHandle edit = 0;
};

StartedTarget WaitForTarget(Desktop& desktop, TypingTarget& target) {
    if (!target.Started())
        return {};
    WindowHandle window = target.Window();
    return window == 0 ? StartedTarget{} : StartedTarget{window, FocusedEdit(desktop, window)};
}

TEST_F(Input, KeysPostedIntoAnotherProgramArriveInOrderWithTheirShiftState) {
    TypingTarget target(desktop);
    const auto [window, edit] = WaitForTarget(desktop, target);
    ASSERT_NE(edit, 0u) << "the typing target did not come up with the focus in its edit";

    const std::string text = "Hi There, aBc (x+y)=5 {ok}!";
    ASSERT_TRUE(desktop.AttachInput(window));
    EXPECT_EQ(desktop.GetFocus(), edit) << "focus is read from the target's input state";
    Typist typist(desktop);
    for (char c : text)
        typist.Type(c);
    desktop.DetachInput();
    EXPECT_EQ(TextOf(desktop, edit), text);

    // The last key was shifted: detaching released shift, so a key posted
    // now, without the table, types a small letter.
    desktop.PostMessage(edit, WM_KEYDOWN, 'Q', 1);
    desktop.ProcessPendingMessages();
    desktop.PostMessage(edit, WM_KEYUP, 'Q', 0xC0000001);
    desktop.ProcessPendingMessages();
    EXPECT_EQ(TextOf(desktop, edit), text + "q");
}

// A send nested in another one (run while the outer one processes its
// messages) keeps the outer attachment: only the outer detach ends it.
TEST_F(Input, ANestedAttachKeepsTheOuterOne) {
    TypingTarget target(desktop);
    const auto [window, edit] = WaitForTarget(desktop, target);
    ASSERT_NE(edit, 0u) << "the typing target did not come up with the focus in its edit";

    ASSERT_TRUE(desktop.AttachInput(window));
    ASSERT_TRUE(desktop.AttachInput(window));
    EXPECT_EQ(desktop.GetFocus(), edit) << "the nested attach left the target's input";
    desktop.DetachInput();
    EXPECT_EQ(desktop.GetFocus(), edit) << "the nested detach ended the outer attachment";
    desktop.DetachInput();
    EXPECT_NE(desktop.GetFocus(), edit) << "still attached after the outer detach";
}

// A window with the focus that is not yet on the screen cannot prove by a
// paint that it took its keys: its turn lasts until it shows, so every key
// still meets the shift state it was posted with.
TEST_F(Input, KeysForAWindowNotYetShownKeepTheirShiftState) {
    TypingTarget target(desktop, "--show-late");
    const auto [window, edit] = WaitForTarget(desktop, target);
    ASSERT_NE(edit, 0u) << "the typing target did not come up with the focus in its edit";
    ASSERT_FALSE(desktop.IsWindowVisible(window)) << "the target showed too early";

    const std::string text = "HiThere";
    ASSERT_TRUE(desktop.AttachInput(window));
    Typist typist(desktop);
    for (char c : text)
        typist.Type(c);
    desktop.DetachInput();
    EXPECT_TRUE(desktop.IsWindowVisible(window));
    EXPECT_EQ(TextOf(desktop, edit), text);
}

// The target made itself the foreground window and focused its edit; the
// focus of its thread reads without attaching our input to it.
TEST_F(Input, ForegroundFocusIsReadFromAnotherProgramWithoutAttaching) {
    TypingTarget target(desktop);
    ASSERT_TRUE(target.Started());
    ASSERT_NE(target.Window(), 0u) << "the typing target did not come up";
    WindowHandle focus = 0;
    EXPECT_TRUE(WaitFor(desktop,
                        [&] {
                            focus = desktop.GetForegroundFocus();
                            return focus != 0 &&
                                   ClassName(desktop, focus) == "KelvadinTypingTargetEdit";
                        }))
        << "focus " << focus << " of class '" << ClassName(desktop, focus) << "'";
    EXPECT_NE(desktop.GetWindowProcessId(focus), desktop.CurrentProcessId());
}

}  // namespace
}  // namespace kelvadin::platform::win32
