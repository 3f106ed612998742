/*
 * Draws on a device context that the caller supplies through SetHandle and that the canvas does
 * not free. Drawing and measuring do nothing, or give 0, while there is no context. The context's
 * own font is remembered at the first selection and put back when the handle changes or the canvas
 * goes.
 */
#include "framework/Canvas.h"

#include "platform/Constants.h"
#include "platform/Desktop.h"

namespace kelvadin::framework {

using namespace platform;

TCanvas::~TCanvas() {
    SetHandle(0);
}

void TCanvas::SetHandle(DeviceContext dc) {
    // This must come before handle_ changes, since the saved font belongs to the old context.
    if (handle_ != 0 && fontSelected_)
        CurrentDesktop().SelectObject(handle_, previousFont_);
    handle_ = dc;
    fontSelected_ = false;
    previousFont_ = 0;
}

void TCanvas::SelectFont() {
    // The font is selected anew for each drawing: it may have changed.
    GdiObject old = CurrentDesktop().SelectObject(handle_, font_.Handle());
    // Only the first selection returns the context's own font; later ones return the canvas's.
    if (!fontSelected_) {
        previousFont_ = old;
        fontSelected_ = true;
    }
}

void TCanvas::FillRect(const Rect& rect) {
    if (handle_ != 0)
        CurrentDesktop().FillRect(handle_, rect, ColorToRGB(brush_.Color()));
}

void TCanvas::TextOut(std::int32_t x, std::int32_t y, std::string_view text) {
    if (handle_ == 0)
        return;
    Desktop& desktop = CurrentDesktop();
    SelectFont();
    desktop.SetTextColor(handle_, ColorToRGB(font_.Color()));
    desktop.SetBkColor(handle_, ColorToRGB(brush_.Color()));
    // Opaque mode fills the background of the text with the brush colour set above.
    desktop.SetBkMode(handle_, OPAQUE_MODE);
    desktop.TextOut(handle_, x, y, text);
}

void TCanvas::MoveTo(std::int32_t x, std::int32_t y) {
    if (handle_ != 0)
        CurrentDesktop().MoveToEx(handle_, x, y);
}

std::int32_t TCanvas::TextWidth(std::string_view text) {
    if (handle_ == 0)
        return 0;
    SelectFont();
    Size size;
    return CurrentDesktop().GetTextExtentPoint(handle_, text, size) ? size.cx : 0;
}

std::int32_t TCanvas::TextHeight(std::string_view text) {
    if (handle_ == 0)
        return 0;
    SelectFont();
    Size size;
    return CurrentDesktop().GetTextExtentPoint(handle_, text, size) ? size.cy : 0;
}

}  // namespace kelvadin::framework
