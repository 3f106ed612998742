/*
 * Decides which push button Enter presses and turns clicks and dialog keys into Click. Each focus
 * change arrives as CM_FOCUSCHANGED and updates active_, which sets both the drawn border and the
 * answer to Enter. Mouse clicks come through CNCommand, keys through WndProc, and both end in
 * Click.
 */
#include "framework/Button.h"

#include "framework/Accelerators.h"
#include "framework/Form.h"
#include "framework/Messages.h"
#include "platform/Constants.h"

namespace kelvadin::framework {

using namespace platform;

TButton::TButton(TComponent* owner) : TButtonControl(owner) {
    SetBounds(0, 0, 75, 25);
    SetTabStop(true);
    SetControlStyle(csSetCaption | csDoubleClicks);
}

void TButton::CreateParams(platform::CreateParams& params) {
    TButtonControl::CreateParams(params);
    params.baseClassName = "BUTTON";
    // Uses active_, not default_, so a window made later matches the current focus.
    params.style |= active_ ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

void TButton::SetDefault(bool isDefault) {
    if (isDefault == default_)
        return;
    default_ = isDefault;
    TCustomForm* form = ParentForm();
    TWinControl* focused = form != nullptr ? form->ActiveControl() : nullptr;
    // With no form or no focused control this passes null, and default_ alone decides.
    FocusChanged(focused);
}

void TButton::Click() {
    if (modalResult_ != mrNone) {
        // The result is set before the inherited Click, so code run from there finds it in place.
        if (TCustomForm* form = ParentForm())
            form->SetModalResult(modalResult_);
    }
    TButtonControl::Click();
}

void TButton::CNCommand(Message& message) {
    if (CommandCode(message) == BN_CLICKED)
        Click();
}

// The default button is active while no other push button has the focus.
void TButton::FocusChanged(TControl* focused) {
    // With OK as default, focus on Cancel makes Cancel active and OK not; focus on an edit makes
    // OK active again.
    bool active = dynamic_cast<TButton*>(focused) != nullptr ? focused == this : default_;
    if (active != active_) {
        active_ = active;
        SetButtonStyle(active);
    }
}

void TButton::SetButtonStyle(bool isDefault) {
    // Without a window nothing is sent, as CreateParams picks the style later. The final 1 asks
    // for a redraw.
    if (HandleAllocated())
        CurrentDesktop().SendMessage(Handle(), BM_SETSTYLE,
                                     isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, 1);
}

void TButton::WndProc(Message& message) {
    switch (message.msg) {
        case CM_FOCUSCHANGED:
            FocusChanged(reinterpret_cast<TControl*>(message.lParam));
            return;
        case CM_DIALOGKEY:
            if (((message.wParam == VK_RETURN && active_) ||
                 (message.wParam == VK_ESCAPE && cancel_)) &&
                (KeyDataToShiftState(message.lParam) & (ssAlt | ssCtrl | ssShift)) == 0 &&
                CanFocus()) {
                Click();
                // A nonzero result marks the key as handled.
                message.result = 1;
                return;
            }
            break;
        case CM_DIALOGCHAR:
            if (IsAccel(static_cast<char>(message.wParam), Caption().view()) && CanFocus()) {
                Click();
                message.result = 1;
                return;
            }
            break;
        case WM_GETDLGCODE:
            TButtonControl::WndProc(message);
            message.result &= ~DLGC_WANTALLKEYS;
            return;
        default:
            break;
    }
    TButtonControl::WndProc(message);
}

}  // namespace kelvadin::framework
