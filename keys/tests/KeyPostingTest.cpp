/*
 * Checks how keys and characters are posted by running the key sender against a fake desktop and
 * comparing the recorded calls, in order, with literal lines. The PostKey group gives one window
 * the focus, so only messages, key state and pumping vary. The target group changes focus, active
 * window and children to see where a key goes: to the focus window first, then to an Edit child of
 * the active window, then to the active window itself. Since whole logs are compared, a changed
 * order fails even when the same messages are sent.
 */
#include "keys/KeyPosting.h"

#include "keys/tests/KeySenderFixture.h"

namespace kelvadin::keys {
namespace {

// The edit window is the only window and has the focus, so no child search runs in these tests.
class PostKeyTest : public KeySenderTest {
  protected:
    void SetUp() override {
        // The base call installs the recorder. The focus is then set on the fake itself, past the
        // recorder, so Log() starts empty.
        KeySenderTest::SetUp();
        target = Add("edit", "Edit");
        desktop.SetFocusWindow(target);
    }
    platform::WindowHandle target = 0;
};

TEST_F(PostKeyTest, ShiftAltKeyIsTheWorkedExample) {
    // The arguments are key, count, Shift, Ctrl and Alt. Alt adds 0x20000000 to the lParam, the
    // context bit of Windows key messages: 0x00000001 becomes 0x20000001 on the way down, and
    // 0xD0000001 becomes 0xF0000001 on the way up. Shift goes up while Alt is still held and keeps
    // the bit. The key state is written before the pump, so the processed key finds both modifiers
    // at 0x81, down and toggled.
    PostKey(0x53, 1, true, false, true);
    EXPECT_EQ(Log(), (Lines{
                         "getstate",
                         "edit WM_SYSKEYDOWN 0x12 0x20000001",
                         "edit WM_KEYDOWN 0x10 0x20000001",
                         "setstate 0x10=0x81 0x11=0x00 0x12=0x81",
                         "edit WM_SYSKEYDOWN 0x53 0x20000001",
                         "pump",
                         "edit WM_SYSKEYUP 0x53 0xF0000001",
                         "getstate",
                         "edit WM_KEYUP 0x10 0xF0000001",
                         "edit WM_SYSKEYUP 0x12 0xD0000001",
                         "setstate 0x10=0x00 0x11=0x00 0x12=0x00",
                     }));
}

TEST_F(PostKeyTest, PlainKeyTouchesNoKeyState) {
    // Without modifiers the key state is neither read nor written. 0xD0000001 has bits 31 and 30
    // set, which in Windows mark the release of a key that was down, and a repeat count of 1 in
    // its low word.
    PostKey(0x31, 1, false, false, false);
    EXPECT_EQ(Log(),
              (Lines{"edit WM_KEYDOWN 0x31 0x00000001", "pump", "edit WM_KEYUP 0x31 0xD0000001"}));
}

TEST_F(PostKeyTest, ModifiersArePressedAltShiftCtrlAndReleasedInReverse) {
    // Shift and Ctrl carry the Alt bit although they use the plain WM_KEYDOWN, because Alt went
    // down before them. Alt is also released last, so both of their releases still have the bit.
    PostKey(0x41, 1, true, true, true);
    EXPECT_EQ(Log(), (Lines{
                         "getstate",
                         "edit WM_SYSKEYDOWN 0x12 0x20000001",
                         "edit WM_KEYDOWN 0x10 0x20000001",
                         "edit WM_KEYDOWN 0x11 0x20000001",
                         "setstate 0x10=0x81 0x11=0x81 0x12=0x81",
                         "edit WM_SYSKEYDOWN 0x41 0x20000001",
                         "pump",
                         "edit WM_SYSKEYUP 0x41 0xF0000001",
                         "getstate",
                         "edit WM_KEYUP 0x11 0xF0000001",
                         "edit WM_KEYUP 0x10 0xF0000001",
                         "edit WM_SYSKEYUP 0x12 0xD0000001",
                         "setstate 0x10=0x00 0x11=0x00 0x12=0x00",
                     }));
}

TEST_F(PostKeyTest, CtrlAloneUsesPlainKeyMessages) {
    // The system messages depend on Alt: with Ctrl alone the key keeps WM_KEYDOWN and an lParam of
    // 0x00000001.
    PostKey(0x41, 1, false, true, false);
    EXPECT_EQ(Log(), (Lines{
                         "getstate",
                         "edit WM_KEYDOWN 0x11 0x00000001",
                         "setstate 0x10=0x00 0x11=0x81 0x12=0x00",
                         "edit WM_KEYDOWN 0x41 0x00000001",
                         "pump",
                         "edit WM_KEYUP 0x41 0xD0000001",
                         "getstate",
                         "edit WM_KEYUP 0x11 0xD0000001",
                         "setstate 0x10=0x00 0x11=0x00 0x12=0x00",
                     }));
}

TEST_F(PostKeyTest, AltAloneUsesSystemKeyMessages) {
    // The release of Alt is a WM_SYSKEYUP, yet it has 0xD0000001 and not 0xF0000001: Alt itself is
    // going up, so the bit is no longer set.
    PostKey(0x46, 1, false, false, true);
    EXPECT_EQ(Log(), (Lines{
                         "getstate",
                         "edit WM_SYSKEYDOWN 0x12 0x20000001",
                         "setstate 0x10=0x00 0x11=0x00 0x12=0x81",
                         "edit WM_SYSKEYDOWN 0x46 0x20000001",
                         "pump",
                         "edit WM_SYSKEYUP 0x46 0xF0000001",
                         "getstate",
                         "edit WM_SYSKEYUP 0x12 0xD0000001",
                         "setstate 0x10=0x00 0x11=0x00 0x12=0x00",
                     }));
}

TEST_F(PostKeyTest, RepeatCountRepeatsTheWholeCycle) {
    // The count does not go into the lParam, whose low word stays 1. A count of 3 gives three full
    // cycles, each with its own Shift press and release, key state calls and pump.
    const Lines shiftCycle{
        "getstate",
        "edit WM_KEYDOWN 0x10 0x00000001",
        "setstate 0x10=0x81 0x11=0x00 0x12=0x00",
        "edit WM_KEYDOWN 0x41 0x00000001",
        "pump",
        "edit WM_KEYUP 0x41 0xD0000001",
        "getstate",
        "edit WM_KEYUP 0x10 0xD0000001",
        "setstate 0x10=0x00 0x11=0x00 0x12=0x00",
    };
    PostKey(0x41, 3, true, false, false);
    EXPECT_EQ(Log(), shiftCycle + shiftCycle + shiftCycle);
}

TEST_F(PostKeyTest, ZeroOrNegativeCountPostsNothing) {
    // All three modifiers are asked for and still no getstate is logged, so nothing is pressed for
    // a count below 1. The log is not cleared between rounds and has to stay empty through all of
    // them. -32768 is the lowest value the 16-bit count can hold.
    for (int count : {0, -2, -32768}) {
        PostKey(0x0D, static_cast<std::int16_t>(count), true, true, true);
        EXPECT_EQ(Log(), Lines{}) << count;
    }
}

TEST_F(PostKeyTest, ReleasedModifierReadsZeroWhateverItHeldBefore) {
    // The starting values are down and toggled, down only, and toggled only. All three end at 0,
    // because the release writes zero and does not restore the old value: a Shift that read as
    // down before the call reads as up after it.
    desktop.KeyState()[0x10] = 0x81;
    desktop.KeyState()[0x11] = 0x80;
    desktop.KeyState()[0x12] = 0x01;
    desktop.KeyState()[0x41] = 0x80;
    PostKey(0x41, 1, true, true, true);
    EXPECT_EQ(desktop.KeyState()[0x10], 0);
    EXPECT_EQ(desktop.KeyState()[0x11], 0);
    EXPECT_EQ(desktop.KeyState()[0x12], 0);
    EXPECT_EQ(desktop.KeyState()[0x41], 0x80) << "only the modifier entries are written";
}

TEST_F(PostKeyTest, ModifierNotPartOfTheKeyKeepsItsEntry) {
    // Ctrl reads as held but is not asked for. Its 0x81 has to survive both key state writes, the
    // one for Shift down and the one for Shift up; a table built from zeros would clear it.
    desktop.KeyState()[0x11] = 0x81;
    PostKey(0x41, 1, true, false, false);
    EXPECT_EQ(desktop.KeyState()[0x11], 0x81);
    EXPECT_EQ(desktop.KeyState()[0x10], 0);
}

TEST_F(PostKeyTest, PostCharSendsTheByteUnchanged) {
    // 0xE9 has its top bit set, so a sign extension on the way would change the logged value. A
    // character has no release: one WM_CHAR and one pump are the whole send.
    PostChar(0xE9);
    PostChar('x');
    EXPECT_EQ(Log(), (Lines{"edit WM_CHAR 0xE9 0x00000001", "pump", "edit WM_CHAR 0x78 0x00000001",
                            "pump"}));
}

TEST_F(PostKeyTest, PendingMessagesRunBetweenDownAndUp) {
    // Stays 0 if the processor never runs, so the test also fails when nothing is pumped.
    std::size_t postsWhenPumped = 0;
    // Reads the number of posts at the moment of the pump. The key state calls are entries of
    // other kinds and do not count.
    desktop.SetPendingMessageProcessor(
        [&] { postsWhenPumped = recorder.LogOf(Kind::Post).size(); });
    PostKey(0x41, 1, true, false, false);
    EXPECT_EQ(postsWhenPumped, 2u) << "Shift down and key down, no key up yet";
}

// --- The target window -----------------------------------------------------

TEST_F(KeySenderTest, FocusWindowIsTheTarget) {
    platform::WindowHandle ide = Add("ide", "TAppBuilder");
    Add("edit", "Edit", ide);
    platform::WindowHandle prompt = Add("prompt", "TGotoDialog");
    // The active window has an Edit child, which would be taken if the focus did not come first.
    desktop.SetActiveWindowDirect(ide);
    desktop.SetFocusWindow(prompt);
    desktop.FailProcInstances(true);  // no child search: no error box either
    EXPECT_EQ(TargetWindow(), prompt);
    EXPECT_EQ(Log(), Lines{});
}

TEST_F(KeySenderTest, FirstEditChildOfTheActiveWindowIsTheTarget) {
    platform::WindowHandle ide = Add("ide", "TAppBuilder");
    Add("button", "Button", ide);
    platform::WindowHandle panel = Add("panel", "Panel", ide);
    // Lies one level below the panel, so it is found only because the search goes deeper than
    // direct children. The later window matches too but comes after it.
    platform::WindowHandle nested = Add("nested", "EDIT", panel);
    Add("later", "Edit", ide);
    desktop.SetActiveWindowDirect(ide);
    EXPECT_EQ(TargetWindow(), nested);
}

TEST_F(KeySenderTest, DisabledFirstMatchMakesTheActiveWindowTheTarget) {
    platform::WindowHandle ide = Add("ide", "TAppBuilder");
    platform::WindowHandle first = Add("first", "Edit", ide);
    Add("second", "Edit", ide);
    // A disabled match is not passed over in favour of the next one: second is enabled and has the
    // right class, yet the keys fall back to ide.
    desktop.EnableWindow(first, false);
    desktop.SetActiveWindowDirect(ide);
    EXPECT_EQ(TargetWindow(), ide);
}

TEST_F(KeySenderTest, ChildClassMustBeginWithEditInAnyCase) {
    struct Case {
        const char* className;
        bool found;
    };
    // EditBox and editor match because only the first four letters count. TEdit fails because the
    // name has to stand at the start, and Edi because it is one letter short.
    const Case cases[] = {{"Edit", true},    {"EDIT", true},   {"edit", true},  {"eDiT", true},
                          {"EditBox", true}, {"editor", true}, {"Edi", false},  {"TEdit", false},
                          {"Button", false}, {"", false},      {"E dit", false}};
    for (const Case& c : cases) {
        recorder.ClearLog();
        platform::WindowHandle dialog = Add("dialog", "Dialog");
        platform::WindowHandle child = Add("child", c.className, dialog);
        desktop.SetActiveWindowDirect(dialog);
        EXPECT_EQ(TargetWindow(), c.found ? child : dialog) << "'" << c.className << "'";
        desktop.DestroyWindow(dialog);
    }
}

TEST_F(KeySenderTest, NoFocusAndNoActiveWindowGivesNone) {
    Add("edit", "Edit");  // a top-level window is no child of "no window"
    EXPECT_EQ(TargetWindow(), 0u);
    // The missing target is no error: both messages are posted to window 0, labelled "none" in the
    // log, and the pump runs as usual.
    PostKey(0x41, 1, false, false, false);
    EXPECT_EQ(Log(),
              (Lines{"none WM_KEYDOWN 0x41 0x00000001", "pump", "none WM_KEYUP 0x41 0xD0000001"}));
}

TEST_F(KeySenderTest, TargetIsChosenOnceForAllRepetitions) {
    platform::WindowHandle dialog = Add("dialog", "Dialog");
    Add("edit", "Edit", dialog);
    desktop.SetActiveWindowDirect(dialog);
    // The first key's processing moves the focus; its repetitions stay.
    desktop.SetPendingMessageProcessor([&] { desktop.SetFocusWindow(dialog); });
    // The first pump moves the focus to dialog, but the second cycle still goes to edit, because
    // PostKey looks up its target once per call. PostChar is a new call, looks again and finds
    // dialog.
    PostKey(0x41, 2, false, false, false);
    PostChar('b');
    EXPECT_EQ(Log(),
              (Lines{"edit WM_KEYDOWN 0x41 0x00000001", "pump", "edit WM_KEYUP 0x41 0xD0000001",
                     "edit WM_KEYDOWN 0x41 0x00000001", "pump", "edit WM_KEYUP 0x41 0xD0000001",
                     "dialog WM_CHAR 0x62 0x00000001", "pump"}));
}

TEST_F(KeySenderTest, NoCallbackInstanceShowsTheErrorAndTargetsTheActiveWindow) {
    platform::WindowHandle ide = Add("ide", "TAppBuilder");
    Add("edit", "Edit", ide);
    desktop.SetActiveWindowDirect(ide);
    // Without a callback instance the children cannot be searched, so edit is missed and ide takes
    // the key.
    desktop.FailProcInstances(true);
    PostKey(0x41, 1, false, false, false);
    PostKey(0x42, 0, false, false, false);  // the target is looked for even so
    EXPECT_EQ(Log(),
              (Lines{"box 0x10 MakeprocInstanceFail", "ide WM_KEYDOWN 0x41 0x00000001", "pump",
                     "ide WM_KEYUP 0x41 0xD0000001", "box 0x10 MakeprocInstanceFail"}));
}

// A desktop on which reading a class name fails with an exception.
class ThrowingDesktop : public platform::fake::FakeDesktop {
  public:
    // The child search reads class names through this call, so the exception starts while the
    // callback instance is still in use.
    int GetClassName(platform::WindowHandle, char*, int) override {
        throw std::runtime_error("class name");
    }
};

TEST(TargetWindowErrorTest, ErrorDuringTheSearchFreesTheCallbackInstance) {
    ThrowingDesktop desktop;
    platform::SetCurrentDesktop(&desktop);
    platform::WindowHandle ide = desktop.AddWindow("TAppBuilder");
    desktop.AddWindow("Edit", ide);
    desktop.SetActiveWindowDirect(ide);
    EXPECT_THROW(TargetWindow(), std::runtime_error);
    // The search needs a callback instance, and 0 left after the exception shows that it is
    // released on the way out and not only on a normal return.
    EXPECT_EQ(desktop.LiveProcInstances(), 0u);
    // The desktop is a local object, so the current one must be cleared before the scope ends, or
    // the pointer would dangle. A failed EXPECT does not leave the test, so this line is still
    // reached.
    platform::SetCurrentDesktop(nullptr);
}

TEST(FindEditChildTest, StopsAtAMatchAndStoresIt) {
    platform::fake::FakeDesktop desktop;
    platform::SetCurrentDesktop(&desktop);
    platform::WindowHandle button = desktop.AddWindow("Button");
    platform::WindowHandle edit = desktop.AddWindow("Edit");
    TWindowObj windowObj;
    windowObj.SetWantedClass("Edit");
    // The result steers the enumeration as in a Windows EnumChildWindows callback: true asks for
    // the next window, false stops. The button gives true and leaves the found window at 0.
    EXPECT_TRUE(FindEditChild(button, windowObj));
    EXPECT_EQ(windowObj.GetFoundWindow(), 0u);
    EXPECT_FALSE(FindEditChild(edit, windowObj));
    EXPECT_EQ(windowObj.GetFoundWindow(), edit);
    platform::SetCurrentDesktop(nullptr);
}

}  // namespace
}  // namespace kelvadin::keys
