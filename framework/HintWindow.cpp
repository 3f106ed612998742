/*
 * Shows a short text in a small borderless-caption popup above other windows. ActivateHint
 * measures the text, sizes the window around it and shows it; the system's WM_PAINT then reaches
 * Paint, which draws the stored caption with the same font. ReleaseHint only hides the window, so
 * the next hint can reuse it.
 */
#include "framework/HintWindow.h"

#include "platform/Constants.h"

namespace kelvadin::framework {

using namespace platform;

namespace {
// Hints look on every screen as on one of 96 pixels per inch, only larger.
std::int32_t ForScreen(std::int32_t pixelsAt96) {
    // At 144 pixels per inch, 6 becomes 9.
    return MulDiv(pixelsAt96, CurrentDesktop().ScreenPixelsPerInch(), 96);
}
}  // namespace

THintWindow::THintWindow(TComponent* owner) : TWinControl(owner) {
    SetVisible(false);
    SetColor(clInfoBk);
    Font().SetColor(clInfoText);
    Font().SetHeight(ForScreen(Font().Height()));
}

void THintWindow::CreateParams(platform::CreateParams& params) {
    TWinControl::CreateParams(params);
    params.style = WS_POPUP | WS_BORDER;
    params.exStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
    params.parent = 0;
}

void THintWindow::ActivateHint(Point at, std::string_view text) {
    SetCaption(text);
    Desktop& desktop = CurrentDesktop();
    DeviceContext dc = desktop.GetDC(0);
    GdiObject old = desktop.SelectObject(dc, Font().Handle());
    Rect extent{0, 0, 0, 0};
    // DT_CALCRECT only measures, growing extent to fit the text; nothing is drawn on the screen.
    desktop.DrawText(dc, text, extent, DT_CALCRECT | DT_NOPREFIX);
    desktop.SelectObject(dc, old);
    desktop.ReleaseDC(0, dc);
    // At 96 pixels per inch, 6 is Paint's inset of 2 on both sides plus the one-pixel borders; 4
    // is likewise twice 1 plus 2.
    SetBounds(at.x, at.y, extent.Width() + ForScreen(6), extent.Height() + ForScreen(4));
    WindowHandle window = Handle();
    // SW_SHOWNA leaves the activation, and so the focus, where it is.
    desktop.ShowWindow(window, SW_SHOWNA);
    // A hint already showing at the same size would otherwise keep its old text.
    desktop.InvalidateRect(window, nullptr, true);
}

void THintWindow::ReleaseHint() {
    if (HandleAllocated())
        CurrentDesktop().ShowWindow(Handle(), SW_HIDE);
}

void THintWindow::WndProc(Message& message) {
    if (message.msg == WM_PAINT) {
        Paint();
        return;
    }
    TWinControl::WndProc(message);
}

void THintWindow::Paint() {
    Desktop& desktop = CurrentDesktop();
    Rect area;
    DeviceContext dc = desktop.BeginPaint(Handle(), area);
    Rect client = desktop.GetClientRect(Handle());
    desktop.FillRect(dc, client, ColorToRGB(Color()));
    GdiObject old = desktop.SelectObject(dc, Font().Handle());
    desktop.SetTextColor(dc, ColorToRGB(Font().Color()));
    desktop.SetBkMode(dc, TRANSPARENT_MODE);
    Rect text{client.left + ForScreen(2), client.top + ForScreen(1), client.right - ForScreen(2),
              client.bottom - ForScreen(1)};
    desktop.DrawText(dc, Caption().view(), text, DT_LEFT | DT_NOPREFIX);
    desktop.SelectObject(dc, old);
    desktop.EndPaint(Handle(), dc);
}

}  // namespace kelvadin::framework
