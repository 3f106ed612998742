/*
 * Turns mouse messages into clicks and paints the button. A press captures the mouse and starts
 * tracking, moves then switch the pressed look as the pointer leaves and returns, and a release
 * inside fires Click. tracking_ tells that a press is under way, pressed_ that the button looks
 * pushed in; Paint uses just the latter.
 */
#include "framework/SpeedButton.h"

#include "platform/Constants.h"
#include "platform/Desktop.h"

namespace kelvadin::framework {

using namespace platform;

namespace {
constexpr TColor clBtnShadow = SystemColor(16);  // COLOR_BTNSHADOW

Point MousePoint(const Message& message) {
    // The 16-bit casts keep the sign: under capture the pointer may be left of or above the
    // button, and 0xFFFF must read as -1, not 65535.
    return {static_cast<std::int16_t>(message.lParam & 0xFFFF),
            static_cast<std::int16_t>((message.lParam >> 16) & 0xFFFF)};
}
}  // namespace

TSpeedButton::TSpeedButton(TComponent* owner) : TCustomControl(owner) {
    SetBounds(0, 0, 25, 25);
    SetColor(clBtnFace);
    SetControlStyle(csCaptureMouse | csDoubleClicks);
}

void TSpeedButton::WndProc(Message& message) {
    switch (message.msg) {
        case WM_LBUTTONDOWN:
        // The second press of a double click arrives as this message, so it has to count as a
        // press too.
        case WM_LBUTTONDBLCLK:
            MouseDown();
            return;
        case WM_MOUSEMOVE:
            MouseMove(MousePoint(message));
            return;
        case WM_LBUTTONUP:
            MouseUp(MousePoint(message));
            return;
        default:
            TCustomControl::WndProc(message);
    }
}

void TSpeedButton::MouseDown() {
    if (!Enabled())
        return;
    CurrentDesktop().SetCapture(Handle());
    tracking_ = true;
    pressed_ = true;
    Invalidate();
}

void TSpeedButton::MouseMove(Point at) {
    // Repaints only when the pointer crosses the edge, not on each move.
    if (!tracking_ || Inside(at) == pressed_)
        return;
    pressed_ = !pressed_;
    Invalidate();
}

void TSpeedButton::MouseUp(Point at) {
    if (!tracking_)
        return;
    tracking_ = false;
    CurrentDesktop().ReleaseCapture();
    // Worked out before pressed_ is cleared, since it depends on it.
    bool clicked = pressed_ && Inside(at);
    pressed_ = false;
    Invalidate();
    // Comes last, so that the click handler finds the button already released.
    if (clicked)
        Click();
}

bool TSpeedButton::Inside(Point at) const {
    // The right and bottom edges are outside: a width of 25 accepts x from 0 to 24.
    return at.x >= 0 && at.y >= 0 && at.x < Width() && at.y < Height();
}

void TSpeedButton::Paint() {
    TCanvas& canvas = Canvas();
    Rect r{0, 0, Width(), Height()};
    canvas.FillRect(r);
    DrawBevel(canvas, r, pressed_ ? clBtnShadow : clBtnHighlight,
              pressed_ ? clBtnHighlight : clBtnShadow);
    if (glyph_.Empty())
        return;
    std::int32_t offset = pressed_ ? 1 : 0;
    // A 16-pixel glyph on a 25-pixel button starts at 9 / 2 = 4, or at 5 while pressed.
    std::int32_t x = (Width() - glyph_.Width()) / 2 + offset;
    std::int32_t y = (Height() - glyph_.Height()) / 2 + offset;
    CurrentDesktop().DrawTransparentBitmap(canvas.Handle(), glyph_.Handle(), x, y,
                                           glyph_.TransparentColor());
}

}  // namespace kelvadin::framework
