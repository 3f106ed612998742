/*
 * Paints a panel as a filled rectangle with up to two nested bevels and a centred single-line
 * caption. The bevel setters and the text and font messages ask for a repaint; Paint then reads
 * the current bevels, caption and font afresh.
 */
#include "framework/Panel.h"

#include "framework/Messages.h"
#include "platform/Constants.h"
#include "platform/Desktop.h"

namespace kelvadin::framework {

using namespace platform;

namespace {
constexpr TColor clBtnShadow = SystemColor(16);  // COLOR_BTNSHADOW
constexpr std::uint32_t DT_CENTER = 0x0001;

// Takes r in and out: each drawn bevel shrinks it by one pixel a side, so {0, 0, 185, 41} becomes
// {1, 1, 184, 40} for whatever is drawn next. bvNone leaves r as it is.
void DrawEdge(TCanvas& canvas, Rect& r, TPanelBevel bevel) {
    if (bevel == bvNone)
        return;
    bool raised = bevel == bvRaised;
    DrawBevel(canvas, r, raised ? clBtnHighlight : clBtnShadow,
              raised ? clBtnShadow : clBtnHighlight);
    r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
}
}  // namespace

TCustomPanel::TCustomPanel(TComponent* owner) : TCustomControl(owner) {
    SetBounds(0, 0, 185, 41);
    SetColor(clBtnFace);
    SetControlStyle(csAcceptsControls | csCaptureMouse | csClickEvents | csSetCaption | csOpaque |
                    csDoubleClicks);
}

void TCustomPanel::SetBevelOuter(TPanelBevel bevel) {
    bevelOuter_ = bevel;
    Invalidate();
}

void TCustomPanel::SetBevelInner(TPanelBevel bevel) {
    bevelInner_ = bevel;
    Invalidate();
}

void TCustomPanel::Paint() {
    TCanvas& canvas = Canvas();
    Rect r = CurrentDesktop().GetClientRect(Handle());
    canvas.FillRect(r);
    DrawEdge(canvas, r, bevelOuter_);
    DrawEdge(canvas, r, bevelInner_);
    if (Caption().empty())
        return;
    Desktop& desktop = CurrentDesktop();
    // The earlier font is kept and selected again after the text, so the canvas does not stay tied
    // to this panel's font.
    GdiObject old = desktop.SelectObject(canvas.Handle(), Font().Handle());
    desktop.SetTextColor(canvas.Handle(), ColorToRGB(Font().Color()));
    desktop.SetBkMode(canvas.Handle(), TRANSPARENT_MODE);
    desktop.DrawText(canvas.Handle(), Caption().view(), r, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    desktop.SelectObject(canvas.Handle(), old);
}

void TCustomPanel::WndProc(Message& message) {
    if (message.msg == CM_TEXTCHANGED || message.msg == CM_FONTCHANGED)
        Invalidate();
    // Both messages still go on to the base class.
    TCustomControl::WndProc(message);
}

}  // namespace kelvadin::framework
