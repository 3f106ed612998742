#pragma once
// What the framework relies on of the window system, as one typed suite that
// runs against every desktop: natively against the fake one, under Wine
// against the Win32 one. A backend is a type with
//     static std::unique_ptr<Desktop> Make();
// Each case lists only the messages the framework relies on; whatever else
// the system sends in between is left out of the comparison, as Wine's own
// message tests treat optional messages. Windows are borderless, so that the
// client area is the window and sizes can be compared with what was asked.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <set>
#include <vector>

#include "platform/Constants.h"
#include "platform/Desktop.h"
#include "platform/testing/MessageRecorder.h"

namespace kelvadin::platform::testkit {

// Packs a client size the way WM_SIZE carries it in lParam, height in the high word and width in
// the low one: 120 by 80 gives 0x500078. The mask keeps a negative or oversized width from
// spilling into the height.
inline std::intptr_t SizeParam(std::int32_t width, std::int32_t height) {
    return static_cast<std::intptr_t>(static_cast<std::uint32_t>(height) << 16 |
                                      (static_cast<std::uint32_t>(width) & 0xFFFF));
}

// Comparing two vectors of records ends up here, so all four fields count and a case must blank a
// field it can't predict. It has to stay in the namespace of Recorded, where argument-dependent
// lookup finds it.
inline bool operator==(const Recorded& a, const Recorded& b) {
    return a.window == b.window && a.msg == b.msg && a.wParam == b.wParam && a.lParam == b.lParam;
}

// gtest finds this by the same lookup and uses it to show records in a failed comparison. The
// stream goes back to decimal at the end, since std::hex would otherwise stay in force for later
// output.
inline void PrintTo(const Recorded& r, std::ostream* out) {
    *out << "{window " << std::hex << r.window << ", msg 0x" << r.msg << ", wParam 0x" << r.wParam
         << ", lParam 0x" << r.lParam << std::dec << "}";
}

template <typename Backend>
class DesktopConformance : public ::testing::Test {
  protected:
    // Members are initialized in declaration order, so owned_ must stay declared ahead of desktop,
    // which is bound to the object owned_ already holds.
    DesktopConformance() : owned_(Backend::Make()), desktop(*owned_) {}
    // Goes from the newest window to the oldest, so children and owned windows go before the
    // window they were made on. The IsWindow test skips those a case has already destroyed,
    // directly or along with a parent.
    ~DesktopConformance() override {
        for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
            if (desktop.IsWindow(*it))
                desktop.DestroyWindow(*it);
        }
        // Messages still queued are handled here, while the procedures and the log are alive; the
        // members are destroyed only after this body.
        desktop.ProcessPendingMessages();
    }

    // A window of ours whose messages go to the shared log. With a parent and
    // without WS_CHILD the window is owned by the parent.
    WindowHandle Make(WindowHandle parent, std::uint32_t style, Rect bounds = {0, 0, 100, 50}) {
        // The procedure must exist before the window, because creation already sends it messages.
        // Holding it by pointer keeps its address fixed while the container grows.
        procedures_.push_back(std::make_unique<RecordingProcedure>(desktop, log));
        CreateParams params;
        params.className = "KelvadinConformance";
        params.style = style;
        params.x = bounds.left;
        params.y = bounds.top;
        params.width = bounds.Width();
        params.height = bounds.Height();
        params.parent = parent;
        // Child ids start from 100 plus the number of windows made so far, so siblings get
        // different ones: a child made as the second window gets 101.
        params.id = (style & WS_CHILD) != 0 ? windows_.size() + 100 : 0;
        WindowHandle window = desktop.CreateWindow(params, procedures_.back().get());
        // A failed creation is handed back as 0 and not remembered, so the cleanup only sees
        // handles that were once real.
        if (window != 0)
            windows_.push_back(window);
        return window;
    }
    // Hidden unless the case passes WS_VISIBLE. The default bounds give a client area of 200 by
    // 150 whose corner is at 20, 20 on the screen.
    WindowHandle TopLevel(Rect bounds = {20, 20, 220, 170}, std::uint32_t style = WS_POPUP) {
        return Make(0, style, bounds);
    }
    // WS_CHILD is added to whatever style is given, so a style of 0 makes a hidden child, not a
    // top-level window.
    WindowHandle Child(WindowHandle parent, Rect bounds = {0, 0, 100, 50},
                       std::uint32_t style = WS_VISIBLE) {
        return Make(parent, WS_CHILD | style, bounds);
    }

    // The log's entries of these message numbers, in order.
    std::vector<Recorded> Of(const std::set<std::uint32_t>& numbers) const {
        std::vector<Recorded> kept;
        for (const Recorded& r : log) {
            if (numbers.count(r.msg) != 0)
                kept.push_back(r);
        }
        return kept;
    }
    // Collects all descendants, not just the direct children, in the order the desktop reports
    // them. Returning true keeps the enumeration going, and the instance may be freed only after
    // the enumeration has returned.
    std::vector<WindowHandle> Children(WindowHandle parent) {
        std::vector<WindowHandle> found;
        ProcInstance instance = desktop.MakeProcInstance([&](WindowHandle w) {
            found.push_back(w);
            return true;
        });
        desktop.EnumChildWindows(parent, instance);
        desktop.FreeProcInstance(instance);
        return found;
    }
    // Our own windows among the top-level ones, in the system's order.
    std::vector<WindowHandle> OurTopLevel() {
        std::vector<WindowHandle> found;
        // A real desktop has top-level windows of other programs too, so only handles this fixture
        // made are kept.
        desktop.EnumWindows([&](WindowHandle w) {
            if (std::find(windows_.begin(), windows_.end(), w) != windows_.end())
                found.push_back(w);
            return true;
        });
        return found;
    }

    std::vector<Recorded> log;

  private:
    std::unique_ptr<Desktop> owned_;

  protected:
    Desktop& desktop;

  private:
    std::deque<std::unique_ptr<RecordingProcedure>> procedures_;
    // Holds the handles in creation order. Destroyed windows stay listed, so a handle from here
    // needs an IsWindow test before it is used.
    std::vector<WindowHandle> windows_;
};

// The cases are templates over the backend, so the fixture is a dependent base class and its
// members have to be reached through this->.
TYPED_TEST_SUITE_P(DesktopConformance);

// No message loop runs between the calls and the check, so all four messages must have been sent
// from inside CreateWindow. The bounds are edges, not sizes: {10, 10, 130, 90} is 120 by 80.
TYPED_TEST_P(DesktopConformance, CreationSendsCreateThenTheSizeBeforeItReturns) {
    WindowHandle top = this->TopLevel({10, 10, 130, 90});
    ASSERT_NE(top, 0u);
    WindowHandle child = this->Child(top, {5, 5, 45, 25});
    ASSERT_NE(child, 0u);
    std::vector<Recorded> expected = {
        {top, WM_CREATE, 0, 0},
        {top, WM_SIZE, SIZE_RESTORED, SizeParam(120, 80)},
        {child, WM_CREATE, 0, 0},
        {child, WM_SIZE, SIZE_RESTORED, SizeParam(40, 20)},
    };
    std::vector<Recorded> got = this->Of({WM_CREATE, WM_SIZE});
    // The lParam of WM_CREATE is an address that can't be known beforehand, and whole records are
    // compared below, so it is blanked first.
    for (Recorded& r : got) {
        if (r.msg == WM_CREATE)
            r.lParam = 0;  // the system's creation block
    }
    EXPECT_EQ(got, expected);
}

// WM_DESTROY travels down from the parent and WM_NCDESTROY comes back up, so a window gets its
// last message only after all its descendants have had theirs.
TYPED_TEST_P(DesktopConformance, DestructionGoesParentFirstAndEndsWithTheParent) {
    WindowHandle top = this->TopLevel();
    WindowHandle child = this->Child(top);
    WindowHandle grandchild = this->Child(child);
    this->log.clear();
    ASSERT_TRUE(this->desktop.DestroyWindow(top));
    std::vector<Recorded> expected = {
        {top, WM_DESTROY, 0, 0},        {child, WM_DESTROY, 0, 0},
        {grandchild, WM_DESTROY, 0, 0}, {grandchild, WM_NCDESTROY, 0, 0},
        {child, WM_NCDESTROY, 0, 0},    {top, WM_NCDESTROY, 0, 0},
    };
    EXPECT_EQ(this->Of({WM_DESTROY, WM_NCDESTROY}), expected);
    EXPECT_FALSE(this->desktop.IsWindow(top));
    EXPECT_FALSE(this->desktop.IsWindow(grandchild));
}

// An owned window gets both of its messages before the owner gets its first, while a child's pair
// falls between the owner's two.
TYPED_TEST_P(DesktopConformance, OwnedWindowsStayTopLevelAndGoBeforeTheirOwner) {
    WindowHandle owner = this->TopLevel();
    WindowHandle owned = this->Make(owner, WS_POPUP);
    WindowHandle child = this->Child(owner);
    ASSERT_NE(owned, 0u);
    EXPECT_EQ(this->Children(owner), std::vector<WindowHandle>{child});
    std::vector<WindowHandle> top = this->OurTopLevel();
    EXPECT_NE(std::find(top.begin(), top.end(), owned), top.end());

    this->log.clear();
    ASSERT_TRUE(this->desktop.DestroyWindow(owner));
    std::vector<Recorded> expected = {
        {owned, WM_DESTROY, 0, 0}, {owned, WM_NCDESTROY, 0, 0}, {owner, WM_DESTROY, 0, 0},
        {child, WM_DESTROY, 0, 0}, {child, WM_NCDESTROY, 0, 0}, {owner, WM_NCDESTROY, 0, 0},
    };
    EXPECT_EQ(this->Of({WM_DESTROY, WM_NCDESTROY}), expected);
    EXPECT_FALSE(this->desktop.IsWindow(owned));
}

TYPED_TEST_P(DesktopConformance, FocusMovesWithBothWindowsToldAndLeavesAWindowThatGoes) {
    WindowHandle top = this->TopLevel({20, 20, 220, 170}, WS_POPUP | WS_VISIBLE);
    WindowHandle first = this->Child(top, {0, 0, 50, 20});
    WindowHandle second = this->Child(top, {0, 30, 50, 50});
    this->desktop.SetActiveWindow(top);
    EXPECT_EQ(this->desktop.GetActiveWindow(), top);

    // The first focus change happens before the log is cleared, so that only the move from first
    // to second is compared.
    this->desktop.SetFocus(first);
    this->log.clear();
    EXPECT_EQ(this->desktop.SetFocus(second), first);
    EXPECT_EQ(this->desktop.GetFocus(), second);
    // The window losing the focus is told first. In each message wParam names the other window:
    // the one gaining the focus for WM_KILLFOCUS, the one losing it for WM_SETFOCUS.
    std::vector<Recorded> expected = {
        {first, WM_KILLFOCUS, second, 0},
        {second, WM_SETFOCUS, first, 0},
    };
    EXPECT_EQ(this->Of({WM_KILLFOCUS, WM_SETFOCUS}), expected);

    this->log.clear();
    this->desktop.SetFocus(second);
    EXPECT_TRUE(this->Of({WM_KILLFOCUS, WM_SETFOCUS}).empty()) << "focus stays where it is";

    // Where the focus goes after this is left open; it just may not stay with the destroyed
    // window.
    this->desktop.DestroyWindow(second);
    EXPECT_NE(this->desktop.GetFocus(), second);
}

// EnableWindow returns whether the window was disabled before the call. The first call gives
// WM_KILLFOCUS and then WM_ENABLE with 0, the second nothing, the third WM_ENABLE with 1.
TYPED_TEST_P(DesktopConformance, DisablingTheFocusWindowTakesTheFocusAndTellsItOnce) {
    WindowHandle top = this->TopLevel({20, 20, 220, 170}, WS_POPUP | WS_VISIBLE);
    WindowHandle edit = this->Child(top);
    this->desktop.SetActiveWindow(top);
    this->desktop.SetFocus(edit);
    this->log.clear();
    EXPECT_FALSE(this->desktop.EnableWindow(edit, false)) << "it was enabled";
    EXPECT_TRUE(this->desktop.EnableWindow(edit, false)) << "it was disabled";
    EXPECT_FALSE(this->desktop.IsWindowEnabled(edit));
    EXPECT_NE(this->desktop.GetFocus(), edit);
    EXPECT_TRUE(this->desktop.EnableWindow(edit, true));
    std::vector<Recorded> expected = {
        {edit, WM_KILLFOCUS, 0, 0},
        {edit, WM_ENABLE, 0, 0},
        {edit, WM_ENABLE, 1, 0},
    };
    EXPECT_EQ(this->Of({WM_ENABLE, WM_KILLFOCUS}), expected);
}

TYPED_TEST_P(DesktopConformance, SizeMessagesComeOnlyWhenTheSizeChanges) {
    WindowHandle top = this->TopLevel();
    WindowHandle child = this->Child(top, {0, 0, 100, 50});
    this->log.clear();
    // From {0, 0, 100, 50} to {10, 10, 110, 60} the size stays 100 by 50; the second move shrinks
    // it to 60 by 30.
    this->desktop.MoveWindow(child, {10, 10, 110, 60}, true);
    EXPECT_TRUE(this->Of({WM_SIZE}).empty()) << "moved, same size";
    this->desktop.MoveWindow(child, {10, 10, 70, 40}, true);
    std::vector<Recorded> expected = {{child, WM_SIZE, SIZE_RESTORED, SizeParam(60, 30)}};
    EXPECT_EQ(this->Of({WM_SIZE}), expected);
    // The Rect needs its parentheses: the preprocessor would take the commas inside the braces as
    // separating macro arguments.
    EXPECT_EQ(this->desktop.GetClientRect(child), (Rect{0, 0, 60, 30}));
    // The parent starts at 20, 20 on the screen and the child at 10, 10 inside it, so the child
    // spans 30 to 90 across and 30 to 60 down.
    Rect onScreen = this->desktop.GetWindowRect(child);
    EXPECT_EQ(onScreen, (Rect{30, 30, 90, 60}));
    EXPECT_EQ(this->desktop.ClientToScreen(child, {1, 2}), (Point{31, 32}));
}

// A form sizes its window from the client area it wants: the frame given
// for the screen's resolution is the one the window gets.
TYPED_TEST_P(DesktopConformance, AWindowSizedForAClientAreaGetsThatClientArea) {
    Desktop& desktop = this->desktop;
    const int pixelsPerInch = desktop.ScreenPixelsPerInch();
    EXPECT_GE(pixelsPerInch, 72);
    const std::uint32_t style = WS_OVERLAPPEDWINDOW;
    WindowHandle top = this->TopLevel({20, 20, 220, 170}, style);
    MenuHandle menu = desktop.CreateMenu();
    desktop.AppendMenu(menu, 1, "&Close");
    desktop.SetMenu(top, menu);
    const Rect client{0, 0, 300, 200};
    const Rect outer = desktop.WindowRectForClient(client, style, true, pixelsPerInch);
    EXPECT_LE(outer.left, 0);
    EXPECT_LE(outer.top, 0);
    desktop.MoveWindow(top, {20, 20, 20 + outer.Width(), 20 + outer.Height()}, true);
    EXPECT_EQ(desktop.GetClientRect(top), client);
    desktop.SetMenu(top, 0);
    desktop.DestroyMenu(menu);
}

TYPED_TEST_P(DesktopConformance, MinimizeAndRestoreSizeTheWindow) {
    WindowHandle top = this->TopLevel({20, 20, 220, 170}, WS_POPUP | WS_VISIBLE);
    this->log.clear();
    this->desktop.ShowWindow(top, SW_MINIMIZE);
    EXPECT_TRUE(this->desktop.IsIconic(top));
    std::vector<Recorded> sizes = this->Of({WM_SIZE});
    // An assertion rather than an expectation, since the next line reads the first entry. The
    // lParam of the minimized size is not compared.
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0].wParam, SIZE_MINIMIZED);

    this->log.clear();
    this->desktop.ShowWindow(top, SW_RESTORE);
    EXPECT_FALSE(this->desktop.IsIconic(top));
    std::vector<Recorded> expected = {{top, WM_SIZE, SIZE_RESTORED, SizeParam(200, 150)}};
    EXPECT_EQ(this->Of({WM_SIZE}), expected);
    EXPECT_TRUE(this->desktop.IsWindowVisible(top));
}

// A new child goes behind its siblings, and each child's own children follow directly after it.
// Sending a to the back therefore moves a1 along with it.
TYPED_TEST_P(DesktopConformance, ChildrenAreEnumeratedInCreationOrderEachBeforeItsOwn) {
    WindowHandle top = this->TopLevel();
    WindowHandle a = this->Child(top);
    WindowHandle a1 = this->Child(a);
    WindowHandle b = this->Child(top);
    WindowHandle c = this->Child(top);
    EXPECT_EQ(this->Children(top), (std::vector<WindowHandle>{a, a1, b, c}));
    this->desktop.SendToBack(a);
    EXPECT_EQ(this->Children(top), (std::vector<WindowHandle>{b, c, a, a1}));
    EXPECT_EQ(this->desktop.GetParent(a1), a);
    EXPECT_EQ(this->desktop.GetParent(a), top);
}

// Unlike a new child, a new top-level window comes in front of the older ones, so second is listed
// before first until the order is changed.
TYPED_TEST_P(DesktopConformance, ATopLevelWindowBroughtToTheTopComesFirst) {
    WindowHandle first = this->TopLevel({20, 20, 120, 70}, WS_POPUP | WS_VISIBLE);
    WindowHandle second = this->TopLevel({40, 40, 140, 90}, WS_POPUP | WS_VISIBLE);
    EXPECT_EQ(this->OurTopLevel(), (std::vector<WindowHandle>{second, first}));
    this->desktop.BringWindowToTop(first);
    EXPECT_EQ(this->OurTopLevel(), (std::vector<WindowHandle>{first, second}));
}

// The minimize of the program reads who is in front and, when that is
// itself, puts the next window there. (Wine leaves the order on the screen
// as it was; the program does not rely on the order changing.)
TYPED_TEST_P(DesktopConformance, TheWindowMadeTheForegroundWindowIsReadBackAsActive) {
    WindowHandle first = this->TopLevel({20, 20, 120, 70}, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    WindowHandle second = this->TopLevel({40, 40, 140, 90}, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    for (WindowHandle front : {first, second, first}) {
        ASSERT_TRUE(this->desktop.SetForegroundWindow(front));
        EXPECT_EQ(this->desktop.GetForegroundWindow(), front);
        EXPECT_EQ(this->desktop.GetActiveWindow(), front);
    }
}

TYPED_TEST_P(DesktopConformance, WindowFromPointFindsTheDeepestVisibleEnabledChild) {
    WindowHandle top = this->TopLevel({20, 20, 220, 170}, WS_POPUP | WS_VISIBLE);
    WindowHandle panel = this->Child(top, {10, 10, 110, 110});
    WindowHandle button = this->Child(panel, {10, 10, 50, 30});
    WindowHandle hidden = this->Child(panel, {10, 40, 50, 60}, 0);
    WindowHandle disabled = this->Child(panel, {10, 70, 50, 90}, WS_VISIBLE | WS_DISABLED);
    // Another window lying over this one would otherwise answer for the points below.
    this->desktop.BringWindowToTop(top);
    // Takes a point in the window's own client area. For hidden, {1, 1} is 20 + 10 + 10 + 1 = 41
    // across and 20 + 10 + 40 + 1 = 71 down on the screen, where panel lies underneath.
    auto at = [&](WindowHandle w, Point p) {
        return this->desktop.WindowFromPoint(this->desktop.ClientToScreen(w, p));
    };
    EXPECT_EQ(at(top, {5, 5}), top);
    EXPECT_EQ(at(panel, {80, 5}), panel);
    EXPECT_EQ(at(button, {1, 1}), button);
    EXPECT_EQ(at(hidden, {1, 1}), panel) << "a hidden child is passed over";
    EXPECT_EQ(at(disabled, {1, 1}), panel) << "a disabled child is passed over";
    // The right and bottom edges are exclusive: a 200 by 150 window at 20, 20 ends with pixel 219,
    // 169.
    EXPECT_EQ(at(top, {199, 149}), top) << "the last pixel inside";
    EXPECT_NE(at(top, {200, 150}), top) << "the first pixel outside";
}

TYPED_TEST_P(DesktopConformance, TextMetricsStayWithinTheFontsBounds) {
    // A font asked for by its character height (negative) or its cell height.
    struct Case {
        std::int32_t asked;
        std::int32_t lowest, highest;  // bounds of the cell height
    };
    // Ranges instead of exact values, since the font chosen can differ between systems. A
    // character height of 13 leaves out the internal leading, so the cell may be 13 to 26; a cell
    // height of 16 is an upper limit and may come out as low as 12.
    const Case cases[] = {{-13, 13, 26}, {-8, 8, 16}, {-24, 24, 48}, {16, 12, 16}, {30, 24, 30}};
    WindowHandle top = this->TopLevel();
    DeviceContext dc = this->desktop.GetDC(top);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        GdiObject font = this->desktop.CreateFont(FontSpec{.name = "Arial", .height = c.asked});
        GdiObject old = this->desktop.SelectObject(dc, font);
        TextMetrics m;
        ASSERT_TRUE(this->desktop.GetTextMetrics(dc, m));
        EXPECT_GE(m.height, c.lowest);
        EXPECT_LE(m.height, c.highest);
        EXPECT_EQ(m.ascent + m.descent, m.height);
        EXPECT_GT(m.descent, 0);
        EXPECT_GT(m.averageCharWidth, 0);
        EXPECT_LE(m.averageCharWidth, m.height);
        Size one, twice, none;
        ASSERT_TRUE(this->desktop.GetTextExtentPoint(dc, "Kel", one));
        ASSERT_TRUE(this->desktop.GetTextExtentPoint(dc, "KelKel", twice));
        ASSERT_TRUE(this->desktop.GetTextExtentPoint(dc, "", none));
        EXPECT_EQ(one.cy, m.height);
        // Widths must add up exactly, with nothing gained or lost where the two halves join.
        EXPECT_EQ(twice.cx, 2 * one.cx);
        EXPECT_EQ(none.cx, 0);
        // With DT_CALCRECT the text is measured into the rectangle and not drawn, so it can start
        // out empty. Two equal lines make it two cells high and one word wide.
        Rect r{0, 0, 0, 0};
        this->desktop.DrawText(dc, "Kel\nKel", r, DT_CALCRECT | DT_LEFT | DT_NOPREFIX);
        EXPECT_EQ(r.Height(), 2 * m.height);
        EXPECT_EQ(r.Width(), one.cx);
        // The old font goes back in first, because a GDI object should not be deleted while a
        // device context still has it selected.
        this->desktop.SelectObject(dc, old);
        this->desktop.DeleteObject(font);
    }
    this->desktop.ReleaseDC(top, dc);
}

TYPED_TEST_P(DesktopConformance, TheKeyStateTableReadsBackWhatWasWritten) {
    KeyboardState saved{};
    ASSERT_TRUE(this->desktop.GetKeyboardState(saved));
    KeyboardState state = saved;
    state[0x10] = 0x81;  // Shift down and toggled
    state[0x11] = 0x80;  // Ctrl down
    state[0x12] = 0x00;  // Alt up
    state[0x14] = 0x01;  // Caps Lock up and toggled
    ASSERT_TRUE(this->desktop.SetKeyboardState(state));
    KeyboardState read{};
    ASSERT_TRUE(this->desktop.GetKeyboardState(read));
    EXPECT_EQ(read[0x10], 0x81);
    EXPECT_EQ(read[0x11], 0x80);
    EXPECT_EQ(read[0x12], 0x00);
    // GetKeyState carries the same two bits in a signed value: down makes it negative, toggled
    // sets the lowest bit. So 0x81 reads as negative and odd, 0x80 as negative and even, 0x01 as
    // 1.
    EXPECT_LT(this->desktop.GetKeyState(0x10), 0);
    EXPECT_EQ(this->desktop.GetKeyState(0x10) & 1, 1);
    EXPECT_LT(this->desktop.GetKeyState(0x11), 0);
    EXPECT_EQ(this->desktop.GetKeyState(0x11) & 1, 0);
    EXPECT_EQ(this->desktop.GetKeyState(0x12), 0);
    EXPECT_EQ(this->desktop.GetKeyState(0x14), 1);
    // Puts the earlier table back, so that the keys pressed here don't stay down after the case.
    this->desktop.SetKeyboardState(saved);
    EXPECT_EQ(this->desktop.GetKeyState(0x10) < 0, (saved[0x10] & 0x80) != 0);
}

TYPED_TEST_P(DesktopConformance, KeysOfTheUsLayoutTypeTheirCharacters) {
    // The high byte can also be 2, for Ctrl: '\x01' gives 0x241, which is key 0x41 with Ctrl. A
    // result of -1 means that no key types the character, as with '\xe9' on a US layout.
    struct Case {
        char character;
        std::int16_t key;  // low byte the key, high byte 1 with Shift
    };
    // The Wine runs' display has a US keymap; without it '(' and ')' have no key.
    const Case cases[] = {{'a', 0x41},
                          {'A', 0x141},
                          {'0', 0x30},
                          {'7', 0x37},
                          {'&', 0x137},
                          {'(', 0x139},
                          {')', 0x130},
                          {'!', 0x131},
                          {' ', 0x20},
                          {'+', 0x1BB},
                          {'=', 0xBB},
                          {',', 0xBC},
                          {';', 0xBA},
                          {':', 0x1BA},
                          {'{', 0x1DB},
                          {'}', 0x1DD},
                          {'~', 0x1C0},
                          {'\\', 0xDC},
                          {'"', 0x1DE},
                          {'?', 0x1BF},
                          {'\xe9', -1},
                          // control characters: their own keys, else Ctrl with a letter
                          {'\r', 0x0D},
                          {'\t', 0x09},
                          {'\b', 0x08},
                          {'\x1b', 0x1B},
                          {'\x01', 0x241},
                          {'\x1a', 0x25A},
                          {'\x1c', -1}};
    for (const Case& c : cases) {
        // Printed as a number, because several of the characters are control characters.
        EXPECT_EQ(this->desktop.VkKeyScan(c.character), c.key) << "character " << int(c.character);
    }
}

REGISTER_TYPED_TEST_SUITE_P(
    DesktopConformance, CreationSendsCreateThenTheSizeBeforeItReturns,
    DestructionGoesParentFirstAndEndsWithTheParent, OwnedWindowsStayTopLevelAndGoBeforeTheirOwner,
    FocusMovesWithBothWindowsToldAndLeavesAWindowThatGoes,
    DisablingTheFocusWindowTakesTheFocusAndTellsItOnce, SizeMessagesComeOnlyWhenTheSizeChanges,
    AWindowSizedForAClientAreaGetsThatClientArea, MinimizeAndRestoreSizeTheWindow,
    ChildrenAreEnumeratedInCreationOrderEachBeforeItsOwn, ATopLevelWindowBroughtToTheTopComesFirst,
    TheWindowMadeTheForegroundWindowIsReadBackAsActive,
    WindowFromPointFindsTheDeepestVisibleEnabledChild, TextMetricsStayWithinTheFontsBounds,
    TheKeyStateTableReadsBackWhatWasWritten, KeysOfTheUsLayoutTypeTheirCharacters);

}  // namespace kelvadin::platform::testkit
