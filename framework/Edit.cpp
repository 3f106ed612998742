#include "framework/Edit.h"

#include "framework/Messages.h"
#include "platform/Constants.h"

namespace kelvadin::framework {

using namespace platform;

TCustomEdit::TCustomEdit(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 121, 24);
    SetTabStop(true);
    SetColor(clWindow);
    SetControlStyle(csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks | csFixedHeight);
}

void TCustomEdit::CreateParams(platform::CreateParams& params) {
    TWinControl::CreateParams(params);
    params.baseClassName = "EDIT";
    params.style |= ES_LEFT | ES_AUTOHSCROLL;
    if (Ctl3D()) {
        params.exStyle |= WS_EX_CLIENTEDGE;
    } else {
        params.style |= WS_BORDER;
    }
}

void TCustomEdit::CreateWnd() {
    TWinControl::CreateWnd();
    if (maxLength_ > 0)
        CurrentDesktop().SendMessage(Handle(), EM_LIMITTEXT,
                                     static_cast<std::uintptr_t>(maxLength_), 0);
}

void TCustomEdit::SetMaxLength(int length) {
    if (length < 0 || length == maxLength_)
        return;
    maxLength_ = length;
    if (HandleAllocated())
        CurrentDesktop().SendMessage(Handle(), EM_LIMITTEXT, static_cast<std::uintptr_t>(length),
                                     0);
}

void TCustomEdit::Change() {
    Fire(OnChange, this);
}

void TCustomEdit::WndProc(Message& message) {
    switch (message.msg) {
        case CM_TEXTCHANGED:
            // The program set a new text: the window shows it, then we tell.
            TWinControl::WndProc(message);
            Change();
            return;
        case CN_COMMAND:
            // The system edit also reports the program's own text, which is
            // then no change any more.
            if (CommandCode(message) == EN_CHANGE &&
                TakeTextFromWindow(CurrentDesktop().GetWindowText(Handle()))) {
                Change();
            }
            return;
        case WM_SETFOCUS:
            TWinControl::WndProc(message);
            // A click on the edit places the caret itself; any other arrival
            // selects all, also one by a click elsewhere (on the program's
            // icon, which restores it).
            if (autoSelect_ && !ClickedNow())
                CurrentDesktop().SendMessage(Handle(), EM_SETSEL, 0, -1);
            return;
        case WM_GETDLGCODE:
            DefaultHandler(message);
            message.result |= DLGC_WANTARROWS | DLGC_WANTCHARS;
            return;
        default:
            TWinControl::WndProc(message);
    }
}

}  // namespace kelvadin::framework
