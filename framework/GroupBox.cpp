#include "framework/GroupBox.h"

#include "framework/Accelerators.h"
#include "framework/Form.h"
#include "framework/Messages.h"
#include "platform/Constants.h"

namespace kelvadin::framework {

using namespace platform;

TCustomGroupBox::TCustomGroupBox(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 185, 105);
    SetControlStyle(csAcceptsControls | csCaptureMouse | csClickEvents | csSetCaption |
                    csDoubleClicks);
}

void TCustomGroupBox::CreateParams(platform::CreateParams& params) {
    TWinControl::CreateParams(params);
    params.baseClassName = "BUTTON";
    params.style |= BS_GROUPBOX | WS_CLIPCHILDREN;
}

void TCustomGroupBox::WndProc(Message& message) {
    // The system's group box lets the pointer through to what lies beneath;
    // ours is a control of its own there, with its own hint and clicks.
    if (message.msg == WM_NCHITTEST) {
        DefaultHandler(message);
        if (message.result == HTTRANSPARENT)
            message.result = HTCLIENT;
        return;
    }
    if (message.msg == CM_DIALOGCHAR &&
        IsAccel(static_cast<char>(message.wParam), Caption().view()) && CanFocus()) {
        if (TCustomForm* form = ParentForm()) {
            if (TWinControl* first = form->FindNextControl(nullptr, true, true, this))
                first->SetFocus();
        }
        message.result = 1;
        return;
    }
    TWinControl::WndProc(message);
}

}  // namespace kelvadin::framework
