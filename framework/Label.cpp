#include "framework/Label.h"

#include "framework/Accelerators.h"
#include "framework/Messages.h"
#include "platform/Constants.h"

namespace kelvadin::framework {

using namespace platform;

namespace {

// The screen's device context with a font selected, put back and released
// on every way out.
class ScreenText {
  public:
    ScreenText(Desktop& desktop, GdiObject font)
        : desktop_(desktop), dc_(desktop.GetDC(0)), old_(desktop.SelectObject(dc_, font)) {}
    ScreenText(const ScreenText&) = delete;
    ScreenText& operator=(const ScreenText&) = delete;
    ~ScreenText() {
        desktop_.SelectObject(dc_, old_);
        desktop_.ReleaseDC(0, dc_);
    }
    DeviceContext Get() const { return dc_; }

  private:
    Desktop& desktop_;
    DeviceContext dc_;
    GdiObject old_;
};

}  // namespace

TCustomLabel::TCustomLabel(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 65, 17);
    SetControlStyle(csSetCaption | csOpaque);
}

void TCustomLabel::CreateParams(platform::CreateParams& params) {
    TWinControl::CreateParams(params);
    params.baseClassName = "STATIC";
    params.style |= SS_LEFT | (showAccelChar_ ? 0 : SS_NOPREFIX);
    params.style &= ~WS_TABSTOP;
}

// A layout's widths were measured in the fonts of the machine it was made
// on; the window gets the size the caption takes here.
void TCustomLabel::CreateWnd() {
    AdjustBounds();
    TWinControl::CreateWnd();
}

void TCustomLabel::SetShowAccelChar(bool show) {
    if (show == showAccelChar_)
        return;
    showAccelChar_ = show;
    RecreateWnd();
    AdjustBounds();  // the "&" now shows or hides
}

void TCustomLabel::SetAutoSize(bool autoSize) {
    if (autoSize == autoSize_)
        return;
    autoSize_ = autoSize;
    AdjustBounds();
}

void TCustomLabel::AdjustBounds() {
    if (!autoSize_ || InState(csReading) || InState(csLoading) || InState(csDestroying))
        return;
    // An empty caption still takes a line's height.
    std::string_view text = Caption().view();
    if (text.empty() || (showAccelChar_ && text == "&"))
        text = " ";
    Desktop& desktop = CurrentDesktop();
    GdiObject font = Font().Handle();
    Rect extent{0, 0, 0, 0};
    {
        ScreenText screen(desktop, font);
        desktop.DrawText(screen.Get(), text, extent,
                         DT_CALCRECT | DT_EXPANDTABS | (showAccelChar_ ? 0 : DT_NOPREFIX));
    }
    SetBounds(Left(), Top(), extent.Width(), extent.Height());
}

void TCustomLabel::Loaded() {
    TWinControl::Loaded();
    AdjustBounds();
}

void TCustomLabel::WndProc(Message& message) {
    if (message.msg == CM_DIALOGCHAR && showAccelChar_ && focusControl_ != nullptr &&
        IsAccel(static_cast<char>(message.wParam), Caption().view()) && focusControl_->CanFocus()) {
        focusControl_->SetFocus();
        message.result = 1;
        return;
    }
    TWinControl::WndProc(message);
    if (message.msg == CM_TEXTCHANGED || message.msg == CM_FONTCHANGED)
        AdjustBounds();
}

}  // namespace kelvadin::framework
