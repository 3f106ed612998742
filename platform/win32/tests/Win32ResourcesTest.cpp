#include <functional>
#include <vector>

#include "platform/win32/tests/RealWindows.h"

namespace kelvadin::platform::win32 {
namespace {

class Resources : public RealWindowsTest {
  protected:
    // A window on the screen whose client area shows background, then what
    // draw paints over it.
    WindowHandle ShownPainting(Color background,
                               const std::function<void(DeviceContext)>& draw = nullptr) {
        RecordingProcedure& proc = NewProcedure();
        proc.onMessage = [this, background, draw](WindowHandle window, Message& message) {
            if (message.msg != WM_PAINT)
                return false;
            Rect area;
            DeviceContext dc = desktop.BeginPaint(window, area);
            desktop.FillRect(dc, desktop.GetClientRect(window), background);
            if (draw)
                draw(dc);
            desktop.EndPaint(window, dc);
            return true;
        };
        WindowHandle window = MakeWindow(proc);
        if (window != 0) {
            desktop.ShowWindow(window, SW_SHOW);
            desktop.UpdateWindow(window);
        }
        return window;
    }
};

TEST_F(Resources, GetPixelReadsWhatAWindowPaintedOnTheScreen) {
    constexpr Color Painted = Rgb(10, 200, 30);
    WindowHandle window = ShownPainting(Painted);
    ASSERT_NE(window, 0u);
    const Rect client = desktop.GetClientRect(window);
    const Point middle = desktop.ClientToScreen(window, {client.Width() / 2, client.Height() / 2});
    // Device context 0 means the screen itself. The pixel is polled because what a window paints
    // may reach the screen a little later.
    EXPECT_TRUE(
        WaitFor(desktop, [&] { return desktop.GetPixel(0, middle.x, middle.y) == Painted; }))
        << std::hex << desktop.GetPixel(0, middle.x, middle.y);
    desktop.DestroyWindow(window);
    EXPECT_TRUE(
        WaitFor(desktop, [&] { return desktop.GetPixel(0, middle.x, middle.y) != Painted; }));
}

TEST_F(Resources, ATransparentBitmapShowsWhatWasBelowItsTransparentColour) {
    constexpr Color Below = Rgb(10, 200, 30);
    constexpr Color Fuchsia = Rgb(255, 0, 255);
    const std::vector<Color> pixels = {Fuchsia, Rgb(128, 0, 0), Rgb(0, 0, 255), Fuchsia};
    const GdiObject bitmap = desktop.CreateBitmap(4, 1, pixels);
    ASSERT_NE(bitmap, 0u);
    WindowHandle window = ShownPainting(
        Below, [&](DeviceContext dc) { desktop.DrawTransparentBitmap(dc, bitmap, 4, 4, Fuchsia); });
    ASSERT_NE(window, 0u);
    const Point origin = desktop.ClientToScreen(window, {4, 4});
    // The bitmap is 4 pixels wide and drawn at client position (4, 4). Its first and last pixels
    // are fuchsia and so show Below; the fifth value lies just past its right edge and must be
    // untouched background.
    const std::vector<Color> expected = {Below, Rgb(128, 0, 0), Rgb(0, 0, 255), Below, Below};
    auto shown = [&] {
        std::vector<Color> row;
        for (int x = 0; x < 5; ++x)
            row.push_back(desktop.GetPixel(0, origin.x + x, origin.y));
        return row;
    };
    EXPECT_TRUE(WaitFor(desktop, [&] { return shown() == expected; }));
    // The window goes first, since its paint handler still draws with the bitmap.
    desktop.DestroyWindow(window);
    desktop.DeleteObject(bitmap);
}

TEST_F(Resources, OwnProcessCountsItsWindowsAndGdiObjects) {
    // The system adds windows of its own (the input method's) with a
    // thread's first window.
    ASSERT_NE(MakeWindow(NewProcedure()), 0u);
    const ProcessResources before = desktop.GetProcessResources(0);
    EXPECT_GT(before.privateBytes, 0u);
    RecordingProcedure& proc = NewProcedure();
    WindowHandle window = MakeWindow(proc);
    WindowHandle child = MakeWindow(proc, "BUTTON", WS_VISIBLE, window);
    ASSERT_NE(child, 0u);
    FontSpec request;
    request.name = "Arial";
    request.height = -13;
    GdiObject font = desktop.CreateFont(request);
    ASSERT_NE(font, 0u);
    // The real process id is used here and 0 elsewhere; the comparisons hold only if both name
    // this process.
    const ProcessResources held = desktop.GetProcessResources(desktop.CurrentProcessId());
    // One for the top-level window and one for the button inside it.
    EXPECT_EQ(held.windows, before.windows + 2);
    EXPECT_GE(held.gdiObjects, before.gdiObjects + 1);
    desktop.DeleteObject(font);
    EXPECT_EQ(desktop.GetProcessResources(0).gdiObjects, held.gdiObjects - 1);
    desktop.DestroyWindow(window);
    // Destroying the parent takes the button with it, so both windows leave the count.
    EXPECT_EQ(desktop.GetProcessResources(0).windows, before.windows);
}

TEST_F(Resources, AProcessThatIsNotThereHoldsNothing) {
    const ProcessResources none = desktop.GetProcessResources(0xFFFFFFF0u);
    EXPECT_EQ(none.windows, 0u);
    EXPECT_EQ(none.privateBytes, 0u);
    EXPECT_EQ(none.gdiObjects, 0u);
}

}  // namespace
}  // namespace kelvadin::platform::win32
