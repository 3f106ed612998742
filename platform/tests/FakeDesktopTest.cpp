/*
 * Tests FakeDesktop directly, including the counters and failure switch that tests of other code
 * can use to find leaks or force errors. Each test builds its own desktop, so its windows and
 * counts start fresh. Windows come either from AddWindow, which takes no procedure, or from
 * CreateWindow with a RecordingProc that notes each message and passes it on to the desktop's
 * default handling.
 */
#include "platform/fake/FakeDesktop.h"

#include <gtest/gtest.h>

namespace kelvadin::platform::fake {
namespace {

TEST(FakeDesktopTest, EnumeratesChildrenInOrderDepthFirst) {
    FakeDesktop desktop;
    WindowHandle top = desktop.AddWindow("TAppBuilder");
    WindowHandle a = desktop.AddWindow("Panel", top);
    WindowHandle a1 = desktop.AddWindow("Edit", a);
    WindowHandle b = desktop.AddWindow("EDIT", top);
    std::vector<WindowHandle> seen;
    ProcInstance instance = desktop.MakeProcInstance([&](WindowHandle w) {
        seen.push_back(w);
        return true;
    });
    desktop.EnumChildWindows(top, instance);
    desktop.FreeProcInstance(instance);
    EXPECT_EQ(seen, (std::vector<WindowHandle>{a, a1, b}));
    // Freeing the instance must bring the count back to zero. With failures switched on,
    // MakeProcInstance then returns 0 in place of an instance.
    EXPECT_EQ(desktop.LiveProcInstances(), 0u);
    desktop.FailProcInstances(true);
    EXPECT_EQ(desktop.MakeProcInstance([](WindowHandle) { return true; }), 0u);
}

// The size passed includes the terminator: a buffer of 5 holds "TApp" and a zero, and the result
// counts the 4 characters. Window 0 gives 0.
TEST(FakeDesktopTest, ClassNameIsCutToTheBuffer) {
    FakeDesktop desktop;
    WindowHandle w = desktop.AddWindow("TAppBuilder");
    char buffer[5];
    EXPECT_EQ(desktop.GetClassName(w, buffer, sizeof buffer), 4);
    EXPECT_STREQ(buffer, "TApp");
    EXPECT_EQ(desktop.GetClassName(0, buffer, sizeof buffer), 0);
}

// The desktop pointer must be set before a window is created with this, since WM_CREATE already
// arrives during creation and is forwarded through it.
struct RecordingProc : WindowProcedure {
    std::vector<std::uint32_t> messages;
    FakeDesktop* desktop = nullptr;
    void HandleMessage(WindowHandle window, Message& message) override {
        messages.push_back(message.msg);
        desktop->CallDefaultProcedure(window, message);
    }
};

TEST(FakeDesktopTest, OurWindowsGetTheirMessages) {
    FakeDesktop desktop;
    RecordingProc proc;
    proc.desktop = &desktop;
    CreateParams params;
    params.className = "TForm1";
    WindowHandle w = desktop.CreateWindow(params, &proc);
    desktop.SetWindowText(w, "Kelvadin");
    EXPECT_EQ(desktop.GetWindowText(w), "Kelvadin");
    // A posted message waits in the queue until ProcessPendingMessages delivers it, which is why
    // the count goes from 1 to 0.
    desktop.PostMessage(w, WM_USER, 1, 2);
    EXPECT_EQ(desktop.PendingCount(), 1u);
    desktop.ProcessPendingMessages();
    EXPECT_EQ(desktop.PendingCount(), 0u);
    desktop.DestroyWindow(w);
    // The whole list is compared, so a single extra message would fail the test.
    EXPECT_EQ(proc.messages, (std::vector<std::uint32_t>{WM_CREATE, WM_SIZE, WM_SETTEXT, WM_USER,
                                                         WM_DESTROY, WM_NCDESTROY}));
    EXPECT_FALSE(desktop.IsWindow(w));
}

TEST(FakeDesktopTest, FontMetricsFollowTheSelectedFont) {
    FakeDesktop desktop;
    DeviceContext dc = desktop.GetDC(0);
    TextMetrics m;
    ASSERT_TRUE(desktop.GetTextMetrics(dc, m));
    EXPECT_EQ(m.height, 16);
    GdiObject font = desktop.CreateFont({.name = "Big", .height = -20});
    GdiObject old = desktop.SelectObject(dc, font);
    desktop.GetTextMetrics(dc, m);
    // A negative height asks for a character height, so 20 gives a cell of 25, leading included.
    EXPECT_EQ(m.height, 25);
    desktop.SelectObject(dc, old);
    desktop.ReleaseDC(0, dc);
    desktop.DeleteObject(font);
    EXPECT_EQ(desktop.LiveDeviceContexts(), 0u);
    EXPECT_EQ(desktop.LiveGdiObjects(), 0u);
}

// What a leak measurement reads: the windows and GDI objects still alive.
TEST(FakeDesktopTest, ResourcesCountWhatIsStillAliveInThisProcessOnly) {
    FakeDesktop desktop;
    // Taken as a baseline, so the checks below compare differences and not absolute counts.
    const ProcessResources empty = desktop.GetProcessResources(0);
    WindowHandle top = desktop.AddWindow("TForm1");
    desktop.AddWindow("TListBox", top);
    GdiObject font = desktop.CreateFont(FontSpec{});
    DeviceContext dc = desktop.GetDC(top);
    ProcessResources held = desktop.GetProcessResources(0);
    EXPECT_EQ(held.windows, empty.windows + 2);
    // The two are the font and the device context.
    EXPECT_EQ(held.gdiObjects, empty.gdiObjects + 2);
    EXPECT_EQ(desktop.GetProcessResources(desktop.CurrentProcessId()).windows, held.windows);
    // Any process id but the desktop's own, or 0 for it, must not report these windows; the next
    // id up stands for another process.
    EXPECT_EQ(desktop.GetProcessResources(desktop.CurrentProcessId() + 1).windows, 0u);
    desktop.ReleaseDC(top, dc);
    desktop.DeleteObject(font);
    // Destroying the parent must take the list box along, as the window count has to drop by two.
    desktop.DestroyWindow(top);
    held = desktop.GetProcessResources(0);
    EXPECT_EQ(held.gdiObjects, empty.gdiObjects);
    EXPECT_EQ(held.windows, empty.windows);
}

}  // namespace
}  // namespace kelvadin::platform::fake
