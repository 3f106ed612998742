/*
 * Lets a control draw itself: WM_PAINT opens a paint session, lends its device context to the
 * canvas with the control's font and colour, and calls Paint.
 */
#include "framework/CustomControl.h"

#include "platform/Constants.h"

namespace kelvadin::framework {

using namespace platform;

void TCustomControl::CreateParams(platform::CreateParams& params) {
    TWinControl::CreateParams(params);
    // Has the system repaint the whole window when its width or height changes, not just the newly
    // exposed strip.
    params.classStyle |= CS_HREDRAW | CS_VREDRAW;
}

void TCustomControl::WndProc(Message& message) {
    switch (message.msg) {
        case WM_PAINT:
            WMPaint();
            return;
        case WM_ERASEBKGND:
            message.result = 1;  // Paint fills the whole window
            return;
        default:
            TWinControl::WndProc(message);
    }
}

void TCustomControl::WMPaint() {
    Desktop& desktop = CurrentDesktop();
    Rect area;
    DeviceContext dc = desktop.BeginPaint(Handle(), area);
    // Ends the session on every way out, even when Paint throws. The canvas lets go first, because
    // it puts the old font back into a context that must still be valid.
    struct EndPaint {
        TCanvas& canvas;
        WindowHandle window;
        DeviceContext dc;
        ~EndPaint() {
            canvas.SetHandle(0);
            CurrentDesktop().EndPaint(window, dc);
        }
    } end{canvas_, Handle(), dc};
    canvas_.SetHandle(dc);
    canvas_.Font().Assign(Font());
    canvas_.Brush().SetColor(Color());
    Paint();
}

void TCustomControl::Invalidate() {
    if (HandleAllocated())
        CurrentDesktop().InvalidateRect(Handle(), nullptr, true);
}

void DrawBevel(TCanvas& canvas, Rect r, TColor topLeft, TColor bottomRight) {
    TColor fill = canvas.Brush().Color();
    canvas.Brush().SetColor(topLeft);
    canvas.FillRect({r.left, r.top, r.right, r.top + 1});
    canvas.FillRect({r.left, r.top, r.left + 1, r.bottom});
    canvas.Brush().SetColor(bottomRight);
    // Drawn last, so the top right and bottom left corner pixels take the bottomRight colour.
    canvas.FillRect({r.left, r.bottom - 1, r.right, r.bottom});
    canvas.FillRect({r.right - 1, r.top, r.right, r.bottom});
    // The caller's brush colour is put back, so a bevel can be drawn in the middle of other fills.
    canvas.Brush().SetColor(fill);
}

}  // namespace kelvadin::framework
