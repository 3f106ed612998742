/*
 * Checks window, message, painting, menu and mutex calls against the running system. Most tests
 * create windows through MakeWindow with a recording procedure, which logs the messages it gets
 * and first offers them to an optional onMessage handler. A handler that returns true has answered
 * the message, with its answer in result; one that returns false leaves it to the default
 * behaviour. The tests then compare the log, the values returned and the state the system reports.
 */
#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "platform/win32/tests/RealWindows.h"

namespace kelvadin::platform::win32 {
namespace {

constexpr std::uint32_t WmNcCreate = 0x0081;
constexpr std::uint32_t BsCheckBox = 0x0002;

using Windows = RealWindowsTest;

// Compares the first occurrence of each number, and gives false when either is missing, so a
// message that never came fails the check instead of passing unnoticed. For 1, 2, 1 the call with
// 1 and 2 is true, since only the first 1 counts.
bool Before(const std::vector<std::uint32_t>& numbers, std::uint32_t first, std::uint32_t second) {
    auto a = std::find(numbers.begin(), numbers.end(), first);
    auto b = std::find(numbers.begin(), numbers.end(), second);
    return a != numbers.end() && b != numbers.end() && a < b;
}

TEST_F(Windows, ProcedureGetsEveryMessageFromCreationToTheEnd) {
    RecordingProcedure& proc = NewProcedure();
    WindowHandle window = MakeWindow(proc);
    ASSERT_NE(window, 0u);
    // Creation messages reached us before CreateWindow returned.
    EXPECT_TRUE(Before(proc.Numbers(), WmNcCreate, WM_CREATE));
    // Emptying the log leaves only the messages of the destruction for the checks below.
    proc.Log().clear();
    EXPECT_TRUE(desktop.DestroyWindow(window));
    ASSERT_FALSE(proc.Log().empty());
    EXPECT_TRUE(Before(proc.Numbers(), WM_DESTROY, WM_NCDESTROY));
    EXPECT_EQ(proc.Log().back().msg, WM_NCDESTROY);
    EXPECT_FALSE(desktop.IsWindow(window));
}

TEST_F(Windows, SentAndPostedMessagesKeepTheirParametersAndOrder) {
    RecordingProcedure& proc = NewProcedure();
    proc.onMessage = [](WindowHandle, Message& m) {
        // Messages below WM_USER belong to the system and must get their default handling, or the
        // window could not even be created properly.
        if (m.msg < WM_USER)
            return false;
        m.result = static_cast<std::intptr_t>(m.wParam) * 10 + m.lParam;
        return true;
    };
    WindowHandle window = MakeWindow(proc);
    // 7 * 10 - 3 = 67, so both parameters arrived, the negative one with its sign, and the result
    // came back to the sender.
    EXPECT_EQ(desktop.SendMessage(window, WM_USER + 1, 7, -3), 67);

    proc.Log().clear();
    ASSERT_TRUE(desktop.PostMessage(window, WM_USER + 2, 1, 0x12345678));
    // The -1 shows that a negative lParam also survives the queue.
    ASSERT_TRUE(desktop.PostMessage(window, WM_USER + 3, 2, -1));
    EXPECT_TRUE(proc.Only(WM_USER + 2).empty()) << "posted messages wait in the queue";
    desktop.ProcessPendingMessages();
    ASSERT_EQ(proc.Only(WM_USER + 2).size(), 1u);
    ASSERT_EQ(proc.Only(WM_USER + 3).size(), 1u);
    EXPECT_EQ(proc.Only(WM_USER + 2)[0].lParam, 0x12345678);
    EXPECT_EQ(proc.Only(WM_USER + 3)[0].lParam, -1);
    EXPECT_TRUE(Before(proc.Numbers(), WM_USER + 2, WM_USER + 3));

    // Taken one by one: the queued message names its window; dispatching gives the answer.
    ASSERT_TRUE(desktop.PostMessage(window, WM_USER + 4, 5, 5));
    QueuedMessage queued;
    // The queue may hold other messages for the window, so those are taken and passed over until
    // ours turns up.
    ASSERT_TRUE(WaitFor(
        desktop, [&] { return desktop.PeekMessage(queued) && queued.message.msg == WM_USER + 4; }));
    EXPECT_EQ(queued.window, window);
    // Dispatching runs the procedure and stores its answer in the queued message itself: 5 * 10 +
    // 5 = 55.
    desktop.DispatchMessage(queued);
    EXPECT_EQ(queued.message.result, 55);
}

TEST_F(Windows, DerivedSystemClassesKeepTheirBehaviourAndTakeOurName) {
    // One system class to derive from, with a message that changes the control and another that
    // reads the change back. The reading shows that the system's own behaviour still runs behind
    // our procedure.
    struct Case {
        const char* base;
        std::uint32_t style;
        std::uint32_t set;      // a message storing something in the control
        std::uintptr_t wParam;  // ... with these parameters
        const char* text;
        std::uint32_t get;  // a message reading it back
        std::intptr_t expected;
    };
    const Case cases[] = {
        {"BUTTON", BsCheckBox, BM_SETCHECK, 1, nullptr, BM_GETCHECK, 1},
        {"EDIT", ES_AUTOHSCROLL, WM_SETTEXT, 0, "abc", WM_GETTEXTLENGTH, 3},
        {"LISTBOX", LBS_HASSTRINGS, LB_ADDSTRING, 0, "row", LB_GETCOUNT, 1},
        {"COMBOBOX", CBS_DROPDOWN | CBS_HASSTRINGS, CB_ADDSTRING, 0, "item", CB_GETCOUNT, 1},
    };
    RecordingProcedure& parentProc = NewProcedure();
    WindowHandle parent = MakeWindow(parentProc);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        RecordingProcedure& proc = NewProcedure();
        WindowHandle control =
            MakeWindow(proc, c.base, c.style | WS_VISIBLE, parent, {}, {10, 10, 150, 100});
        ASSERT_NE(control, 0u);
        EXPECT_EQ(ClassOf(control), std::string("KelvadinTest") + c.base);
        // The text travels as a pointer in lParam; for the button it is null, which gives 0. For
        // the list box, adding "row" to an empty list must make the count 1.
        desktop.SendMessage(control, c.set, c.wParam, reinterpret_cast<std::intptr_t>(c.text));
        EXPECT_EQ(desktop.SendMessage(control, c.get, 0, 0), c.expected);
        EXPECT_EQ(proc.Only(c.set).size(), 1u) << "our procedure saw the message first";
        EXPECT_EQ(desktop.GetParent(control), parent);
    }
}

TEST_F(Windows, TextsRoundTrip) {
    RecordingProcedure& proc = NewProcedure();
    WindowHandle window = MakeWindow(proc);
    RecordingProcedure& editProc = NewProcedure();
    std::vector<std::string> setTexts;
    editProc.onMessage = [&](WindowHandle, Message& m) {
        if (m.msg == WM_SETTEXT)
            setTexts.emplace_back(reinterpret_cast<const char*>(m.lParam));
        // Returning false after noting the text lets the edit control store it, without which
        // reading it back would fail.
        return false;
    };
    WindowHandle edit = MakeWindow(editProc, "EDIT", WS_VISIBLE, window);
    // An empty text, one of 300 characters, bytes above 127 and an ampersand: a fixed short
    // buffer, a character conversion or menu-style handling of & would each spoil one of them.
    const std::string texts[] = {"Hello", "", std::string(300, 'x'), "caf\xE9 cr\xE8me", "a&b"};
    for (WindowHandle w : {window, edit}) {
        for (const std::string& text : texts) {
            desktop.SetWindowText(w, text);
            EXPECT_EQ(desktop.GetWindowText(w), text);
        }
    }
    // Texts set on the edit went through its procedure as WM_SETTEXT.
    EXPECT_EQ(setTexts, std::vector<std::string>(std::begin(texts), std::end(texts)));
    // Handle 0 gives an empty text rather than an error.
    EXPECT_EQ(desktop.GetWindowText(0), "");
}

TEST_F(Windows, ClassNameIsCutToTheBuffer) {
    RecordingProcedure& proc = NewProcedure();
    WindowHandle window = MakeWindow(proc);
    // The dots make it visible that the call writes its own terminator: five bytes hold four
    // characters and the closing NUL. The returned length leaves the NUL out.
    char buffer[5] = "....";
    EXPECT_EQ(desktop.GetClassName(window, buffer, sizeof buffer), 4);
    EXPECT_STREQ(buffer, "Kelv");
    // With no window the length is 0 and the buffer is still made an empty string, so the earlier
    // "Kelv" must be gone.
    EXPECT_EQ(desktop.GetClassName(0, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
}

TEST_F(Windows, EnumeratesChildrenDepthFirstAndStopsWhenAsked) {
    RecordingProcedure& proc = NewProcedure();
    WindowHandle top = MakeWindow(proc);
    WindowHandle a = MakeWindow(NewProcedure(), {}, WS_VISIBLE, top);
    WindowHandle a1 = MakeWindow(NewProcedure(), {}, WS_VISIBLE, a);
    WindowHandle b = MakeWindow(NewProcedure(), {}, WS_VISIBLE, top);
    std::vector<WindowHandle> seen;
    std::size_t limit = 100;
    // The callback asks to go on while fewer than limit windows were seen. With limit 1 the first
    // window makes the size 1, 1 < 1 is false, and the enumeration ends after a. Both variables
    // are captured by reference, so one instance serves all three runs.
    ProcInstance instance = desktop.MakeProcInstance([&](WindowHandle w) {
        seen.push_back(w);
        return seen.size() < limit;
    });
    ASSERT_NE(instance, 0u);
    desktop.EnumChildWindows(top, instance);
    // The tree is top with children a and b, and a1 inside a. A child's own children come before
    // its next sibling.
    EXPECT_EQ(seen, (std::vector<WindowHandle>{a, a1, b}));
    seen.clear();
    limit = 1;
    desktop.EnumChildWindows(top, instance);
    EXPECT_EQ(seen, (std::vector<WindowHandle>{a}));
    desktop.FreeProcInstance(instance);
    seen.clear();
    desktop.EnumChildWindows(top, instance);
    EXPECT_TRUE(seen.empty()) << "a freed instance is never called";
}

TEST_F(Windows, AnExceptionInACallbackStopsTheEnumerationAndComesOutAfterIt) {
    WindowHandle top = MakeWindow(NewProcedure());
    MakeWindow(NewProcedure(), {}, WS_VISIBLE, top);
    MakeWindow(NewProcedure(), {}, WS_VISIBLE, top);
    int calls = 0;
    // The system sits between EnumChildWindows and this callback, so the exception has to be held
    // back there and thrown again once the enumeration is over. Two children exist, and a count of
    // 1 shows that the second was not visited.
    ProcInstance instance = desktop.MakeProcInstance([&](WindowHandle) -> bool {
        ++calls;
        throw std::runtime_error("stop here");
    });
    EXPECT_THROW(desktop.EnumChildWindows(top, instance), std::runtime_error);
    EXPECT_EQ(calls, 1);
    desktop.FreeProcInstance(instance);
    calls = 0;
    // EnumWindows takes the function directly, without an instance to make and free, and must
    // treat an exception the same way.
    EXPECT_THROW(desktop.EnumWindows([&](WindowHandle) -> bool {
        ++calls;
        throw std::runtime_error("stop here");
    }),
                 std::runtime_error);
    EXPECT_EQ(calls, 1);
}

TEST_F(Windows, EnumWindowsSeesOurTopLevelWindowsAsOurs) {
    WindowHandle first = MakeWindow(NewProcedure(), {}, WS_OVERLAPPEDWINDOW, 0, "first");
    WindowHandle second = MakeWindow(NewProcedure(), {}, WS_OVERLAPPEDWINDOW, 0, "second");
    WindowHandle child = MakeWindow(NewProcedure(), {}, WS_VISIBLE, first);
    std::vector<WindowHandle> seen;
    // Windows of other programs turn up here as well, so the test looks for its own handles and
    // does not compare the whole list.
    desktop.EnumWindows([&](WindowHandle w) {
        seen.push_back(w);
        return true;
    });
    EXPECT_NE(std::find(seen.begin(), seen.end(), first), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), second), seen.end());
    EXPECT_EQ(std::find(seen.begin(), seen.end(), child), seen.end())
        << "children are not top level";
    EXPECT_EQ(desktop.GetWindowProcessId(first), desktop.CurrentProcessId());
    // Handle 0 belongs to no process and gives id 0.
    EXPECT_EQ(desktop.GetWindowProcessId(0), 0u);
}

TEST_F(Windows, CopyDataArrivesInThePlatformLayout) {
    RecordingProcedure& proc = NewProcedure();
    std::string received;
    std::uintptr_t tag = 0;
    proc.onMessage = [&](WindowHandle, Message& m) {
        if (m.msg != WM_COPYDATA)
            return false;
        // lParam is read straight as our CopyData, which works only if its fields lie exactly
        // where the system puts them.
        const auto& data = *reinterpret_cast<const CopyData*>(m.lParam);
        tag = data.tag;
        // The bytes are copied out because the receiver may use the block only while it handles
        // the message.
        received.assign(static_cast<const char*>(data.data), data.size);
        m.result = 1;
        return true;
    };
    WindowHandle receiver = MakeWindow(proc);
    WindowHandle sender = MakeWindow(NewProcedure());
    const char block[] = "unit.pas\0tail";  // not NUL-terminated where it ends
    // Size 8 covers just "unit.pas"; if the size were lost or misread, part of the tail would show
    // up or the name would be cut.
    CopyData data{42, block, 8};
    // The returned 1 is the result set by the receiver's handler.
    EXPECT_EQ(desktop.SendCopyData(receiver, sender, data, 1000), 1);
    EXPECT_EQ(tag, 42u);
    EXPECT_EQ(received, "unit.pas");
    ASSERT_EQ(proc.Only(WM_COPYDATA).size(), 1u);
    EXPECT_EQ(proc.Only(WM_COPYDATA)[0].wParam, sender);
}

TEST_F(Windows, AnOwnerDrawnListBoxAsksItsParentToDrawInThePlatformLayout) {
    RecordingProcedure& parentProc = NewProcedure();
    std::vector<DrawItem> drawn;
    parentProc.onMessage = [&](WindowHandle, Message& m) {
        if (m.msg != WM_DRAWITEM)
            return false;
        // The structure is copied because the pointer holds only during the message. As with
        // WM_COPYDATA, reading it directly checks that our DrawItem has the system's field layout.
        drawn.push_back(*reinterpret_cast<const DrawItem*>(m.lParam));
        m.result = 1;
        return true;
    };
    WindowHandle parent = MakeWindow(parentProc, {}, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    WindowHandle list =
        MakeWindow(NewProcedure(), "LISTBOX", LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | WS_VISIBLE,
                   parent, {}, {5, 5, 200, 150});
    desktop.SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<std::intptr_t>("first"));
    desktop.SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<std::intptr_t>("second"));
    desktop.InvalidateRect(list, nullptr, true);
    // UpdateWindow paints at once, without a message loop, so the parent has had its drawing
    // requests by the time drawn is checked.
    desktop.UpdateWindow(list);
    ASSERT_GE(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].controlType, ODT_LISTBOX);
    EXPECT_EQ(drawn[0].window, list);
    EXPECT_NE(drawn[0].dc, 0u);
    EXPECT_EQ(drawn[0].itemId, 0);
    EXPECT_EQ(drawn[1].itemId, 1);
    // The second row lies lower, which shows that the rectangle too is read from the right place.
    EXPECT_GT(drawn[1].rect.top, drawn[0].rect.top);
}

TEST_F(Windows, AnExceptionInAProcedureNeverUnwindsIntoTheSystem) {
    RecordingProcedure& proc = NewProcedure();
    proc.onMessage = [](WindowHandle, Message& m) -> bool {
        if (m.msg == WM_USER + 9)
            throw std::runtime_error("handler failed");
        return false;
    };
    WindowHandle window = MakeWindow(proc);
    // The sender gets 0 in place of an answer, and the calls after it show that the window still
    // handles messages normally.
    EXPECT_EQ(desktop.SendMessage(window, WM_USER + 9, 0, 0), 0);
    desktop.SetWindowText(window, "still works");
    EXPECT_EQ(desktop.GetWindowText(window), "still works");
}

TEST_F(Windows, StateCallsAgreeWithTheWindow) {
    RecordingProcedure& proc = NewProcedure();
    // The rectangle gives edges, not sizes: this window is 300 wide and 200 high, and the one it
    // is moved to is 400 by 300.
    WindowHandle window = MakeWindow(proc, {}, WS_OVERLAPPEDWINDOW, 0, {}, {50, 60, 350, 260});
    EXPECT_FALSE(desktop.IsWindowVisible(window));
    // ShowWindow returns whether the window was visible before the call, not whether the call
    // succeeded.
    EXPECT_FALSE(desktop.ShowWindow(window, SW_SHOW)) << "was hidden";
    EXPECT_TRUE(desktop.IsWindowVisible(window));
    EXPECT_EQ(desktop.GetWindowRect(window), (Rect{50, 60, 350, 260}));
    desktop.MoveWindow(window, {10, 20, 410, 320}, true);
    EXPECT_EQ(desktop.GetWindowRect(window), (Rect{10, 20, 410, 320}));
    EXPECT_FALSE(proc.Only(WM_SIZE).empty());
    Rect client = desktop.GetClientRect(window);
    EXPECT_EQ(client.left, 0);
    EXPECT_LT(client.Width(), 400) << "the frame takes room";
    // Client position (0, 0) in screen coordinates must lie below 20, the window's new top edge,
    // by at least the frame and caption.
    Point origin = desktop.ClientToScreen(window, {0, 0});
    EXPECT_GT(origin.y, 20) << "below the caption";

    EXPECT_TRUE(desktop.IsWindowEnabled(window));
    // EnableWindow returns whether the window was disabled before, so false is the right answer
    // for one that was enabled.
    EXPECT_FALSE(desktop.EnableWindow(window, false)) << "was enabled";
    EXPECT_FALSE(desktop.IsWindowEnabled(window));
    ASSERT_EQ(proc.Only(WM_ENABLE).size(), 1u);
    EXPECT_EQ(proc.Only(WM_ENABLE)[0].wParam, 0u);
    desktop.EnableWindow(window, true);

    EXPECT_NE(desktop.GetStyle(window) & WS_CAPTION, 0u);
    desktop.ShowWindow(window, SW_MINIMIZE);
    EXPECT_TRUE(desktop.IsIconic(window));
    desktop.ShowWindow(window, SW_RESTORE);
    EXPECT_FALSE(desktop.IsIconic(window));
}

TEST_F(Windows, PaintingEndsWithTheWindowValid) {
    RecordingProcedure& proc = NewProcedure();
    int paints = 0;
    Rect painted;
    proc.onMessage = [&](WindowHandle w, Message& m) {
        if (m.msg != WM_PAINT)
            return false;
        ++paints;
        // BeginPaint writes the area that needs painting into painted, which the checks further
        // down read.
        DeviceContext dc = desktop.BeginPaint(w, painted);
        desktop.FillRect(dc, painted, Rgb(0, 128, 128));
        desktop.EndPaint(w, dc);
        return true;
    };
    WindowHandle window = MakeWindow(proc, {}, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    desktop.UpdateWindow(window);
    // The first painting after creation is out of the way, so the count now covers only the
    // invalidated part.
    paints = 0;
    Rect part{0, 0, 20, 10};
    desktop.InvalidateRect(window, &part, false);
    desktop.UpdateWindow(window);
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(painted, part);
    // With nothing left to paint, UpdateWindow sends no WM_PAINT and the count stays at 1.
    desktop.UpdateWindow(window);
    EXPECT_EQ(paints, 1) << "EndPaint left nothing to paint";
}

TEST_F(Windows, TextMeasuresGrowWithTheText) {
    WindowHandle window = MakeWindow(NewProcedure(), {}, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    DeviceContext dc = desktop.GetDC(window);
    ASSERT_NE(dc, 0u);
    GdiObject font = desktop.CreateFont({"Tahoma", 16, true});
    ASSERT_NE(font, 0u);
    // The font selected before is kept so that it can be put back at the end; a font should not be
    // deleted while a device context still has it selected.
    GdiObject previous = desktop.SelectObject(dc, font);
    TextMetrics metrics;
    ASSERT_TRUE(desktop.GetTextMetrics(dc, metrics));
    EXPECT_EQ(metrics.height, 16) << "a positive height is the cell height";
    EXPECT_EQ(metrics.ascent + metrics.descent, metrics.height);
    Size one, two;
    ASSERT_TRUE(desktop.GetTextExtentPoint(dc, "Wi", one));
    ASSERT_TRUE(desktop.GetTextExtentPoint(dc, "WiWi", two));
    // Repeating the text must double its width exactly, with no extra space or rounding between
    // the copies.
    EXPECT_EQ(two.cx, 2 * one.cx);
    EXPECT_EQ(one.cy, metrics.height);
    Rect box{0, 0, 1000, 0};
    // DT_CALCRECT only measures: nothing is drawn, and the bottom of box moves from 0 to the
    // height of both lines, 2 * 16 = 32.
    int height = desktop.DrawText(dc, "two\nlines", box, DT_CALCRECT);
    EXPECT_EQ(height, 2 * metrics.height);
    EXPECT_EQ(box.bottom, 2 * metrics.height);
    desktop.SelectObject(dc, previous);
    desktop.DeleteObject(font);
    desktop.ReleaseDC(window, dc);
}

TEST_F(Windows, AMainMenuTakesRoomFromTheClientArea) {
    WindowHandle window = MakeWindow(NewProcedure(), {}, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    Rect before = desktop.GetClientRect(window);
    MenuHandle bar = desktop.CreateMenu();
    MenuHandle search = desktop.CreateMenu();
    ASSERT_NE(bar, 0u);
    EXPECT_TRUE(desktop.AppendMenu(search, 101, "&Go to line number..."));
    EXPECT_TRUE(desktop.AppendMenu(search, 0, "-"));
    // A menu handle passed in place of a command number makes the entry open that menu as a
    // drop-down.
    EXPECT_TRUE(desktop.AppendMenu(bar, search, "&Search"));
    ASSERT_TRUE(desktop.SetMenu(window, bar));
    EXPECT_LT(desktop.GetClientRect(window).Height(), before.Height());
    // Taking the menu off the window does not destroy it, so bar has to be destroyed separately
    // below.
    desktop.SetMenu(window, 0);
    EXPECT_EQ(desktop.GetClientRect(window).Height(), before.Height());
    desktop.DestroyMenu(bar);  // and the drop-down in it
    // Adding to a destroyed menu must report failure.
    EXPECT_FALSE(desktop.AppendMenu(bar, 102, "gone"));
}

TEST_F(Windows, NamedMutexTellsAboutAnEarlierCopy) {
    // Starting from true shows that the first call really writes false.
    bool existed = true;
    MutexHandle first = desktop.CreateMutex("KelvadinTestMutex", existed);
    ASSERT_NE(first, 0u);
    EXPECT_FALSE(existed);
    MutexHandle second = desktop.CreateMutex("KelvadinTestMutex", existed);
    EXPECT_TRUE(existed);
    // The name lives as long as one handle to it is open, so both are closed before it is created
    // again.
    desktop.CloseMutex(second);
    desktop.CloseMutex(first);
    MutexHandle again = desktop.CreateMutex("KelvadinTestMutex", existed);
    EXPECT_FALSE(existed) << "gone with its last handle";
    desktop.CloseMutex(again);
}

}  // namespace
}  // namespace kelvadin::platform::win32
