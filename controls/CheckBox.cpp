/*
 * Turns clicks, the caption's accelerator key and property writes into state changes, and mirrors
 * each result in the system's button window. They all end in SetState, which leaves the order of
 * storing, showing and firing to WriteCheckState. The object's state outlives any window:
 * CreateWnd sends it again to each new one.
 */
#include "controls/CheckBox.h"

#include "framework/Accelerators.h"
#include "framework/Messages.h"
#include "platform/Constants.h"
#include "platform/Desktop.h"

namespace kelvadin::controls {

using framework::TComponent;
using platform::CurrentDesktop;
using platform::Message;

TCustomCheckBox::TCustomCheckBox(TComponent* owner) : framework::TButtonControl(owner) {
    SetBounds(Left(), Top(), 97, 17);
    SetTabStop(true);
    SetControlStyle(framework::csSetCaption | framework::csDoubleClicks);
}

void TCustomCheckBox::ToggleState() {
    // With allowGrayed_ set, repeated calls run 0, 2, 1, 0; without it, 0, 1, 0.
    SetState(ToggledState(state_, allowGrayed_));
}

void TCustomCheckBox::SetState(TCheckBoxState state) {
    // Before a handle exists only the push to the window is skipped; the value is still stored and
    // Click still runs.
    WriteCheckState(
        state_, state, HandleAllocated(), [this](TCheckBoxState) { ShowState(); },
        [this] { Click(); });
}

void TCustomCheckBox::SetAlignment(TLeftRight alignment) {
    if (alignment == alignment_)
        return;
    alignment_ = alignment;
    RecreateWnd();
}

void TCustomCheckBox::ShowState() {
    CurrentDesktop().SendMessage(Handle(), platform::BM_SETCHECK, state_, 0);
}

void TCustomCheckBox::CreateParams(platform::CreateParams& params) {
    // The base call comes first because the style bits below are added to what it filled in.
    TButtonControl::CreateParams(params);
    params.baseClassName = "BUTTON";
    params.style |= platform::BS_3STATE;
    if (alignment_ == taLeftJustify)
        params.style |= platform::BS_LEFTTEXT;
}

void TCustomCheckBox::CreateWnd() {
    TButtonControl::CreateWnd();
    ShowState();
}

void TCustomCheckBox::CNCommand(Message& message) {
    if (framework::CommandCode(message) == platform::BN_CLICKED)
        ToggleState();
}

void TCustomCheckBox::CMDialogChar(Message& message) {
    if (framework::IsAccel(static_cast<char>(message.wParam), Caption().view()) && CanFocus()) {
        SetFocus();
        // SetFocus may not leave the focus here, so it is checked again before toggling; the key
        // counts as handled either way.
        if (Focused())
            ToggleState();
        message.result = 1;
        return;
    }
    TButtonControl::WndProc(message);
}

void TCustomCheckBox::WndProc(Message& message) {
    switch (message.msg) {
        case framework::CM_DIALOGCHAR:
            CMDialogChar(message);
            return;
        case framework::CM_CTL3DCHANGED:
            RecreateWnd();
            return;
        default:
            // WM_SETFOCUS, and the window creation, would need the 3-D
            // library's extra steps only on systems before 3.95, which the
            // program never meets; the framework's handling is all they take.
            TButtonControl::WndProc(message);
    }
}

}  // namespace kelvadin::controls
