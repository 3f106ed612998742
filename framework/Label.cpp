#include "framework/Label.h"

#include "framework/Accelerators.h"
#include "framework/Messages.h"
#include "platform/Constants.h"

namespace kelvadin::framework {

using namespace platform;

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

void TCustomLabel::SetShowAccelChar(bool show) {
    if (show == showAccelChar_)
        return;
    showAccelChar_ = show;
    RecreateWnd();
}

void TCustomLabel::WndProc(Message& message) {
    if (message.msg == CM_DIALOGCHAR && showAccelChar_ && focusControl_ != nullptr &&
        IsAccel(static_cast<char>(message.wParam), Caption().view()) && focusControl_->CanFocus()) {
        focusControl_->SetFocus();
        message.result = 1;
        return;
    }
    TWinControl::WndProc(message);
}

}  // namespace kelvadin::framework
