// Hints: when the pointer rests over a control that shows a hint, the hint
// window appears after HintPause and goes after HintHidePause, or at once
// on a key or a click.
#include "framework/Application.h"
#include "framework/HintWindow.h"
#include "framework/WinControl.h"
#include "platform/Constants.h"

namespace kelvadin::framework {

using namespace platform;

// The control under the window. A window that is part of a control (the
// edit inside a combo box) counts as that control.
TControl* TApplication::ControlWithHint(WindowHandle window) {
    Desktop& desktop = CurrentDesktop();
    TControl* control = nullptr;
    for (; control == nullptr && window != 0; window = desktop.GetParent(window))
        control = TWinControl::FindControl(window);
    return control;
}

// The control under the pointer decides whether a hint shows; the text is
// its own, or else the nearest parent's that has one.
const std::string& TApplication::HintTextOf(const TControl& control) {
    const TControl* holder = &control;
    while (holder->Parent() != nullptr && holder->Hint().empty())
        holder = holder->Parent();
    return holder->Hint();
}

bool TApplication::ShowsHint(const TControl* control) {
    return control != nullptr && control->ShowHint() && !HintTextOf(*control).empty();
}

TControl* TApplication::HintControl() const {
    return hintTarget_ != 0 ? ControlWithHint(hintTarget_) : nullptr;
}

void TApplication::TrackHint(const QueuedMessage& message) {
    switch (message.message.msg) {
        case WM_MOUSEMOVE:
            break;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            CancelHint();
            return;
        default:
            return;
    }
    TControl* control = ControlWithHint(message.window);
    if (control == HintControl() && hintTarget_ != 0)
        return;
    CancelHint();
    hintTarget_ = message.window;
    if (ShowsHint(control)) {
        Desktop& desktop = CurrentDesktop();
        desktop.SetTimer(Handle(), HintTimer, static_cast<std::uint32_t>(hintPause_));
        desktop.SetTimer(Handle(), HintLeaveTimer, HintLeaveInterval);
    }
}

// Once the pointer is over no window of the hint's control, the hint goes
// and the control counts as left: coming back shows the hint again.
void TApplication::HideHintOnLeave() {
    Desktop& desktop = CurrentDesktop();
    if (ControlWithHint(desktop.WindowFromPoint(desktop.GetCursorPos())) != HintControl())
        CancelHint();
}

void TApplication::ShowHint() {
    Desktop& desktop = CurrentDesktop();
    desktop.KillTimer(Handle(), HintTimer);
    TControl* control = HintControl();
    if (!ShowsHint(control))
        return;
    if (!hintWindow_)
        hintWindow_ = std::make_unique<THintWindow>(nullptr);
    Point cursor = desktop.GetCursorPos();
    hintWindow_->ActivateHint({cursor.x, cursor.y + 20}, HintTextOf(*control));
    desktop.SetTimer(Handle(), HintHideTimer, static_cast<std::uint32_t>(hintHidePause_));
}

void TApplication::CancelHint() {
    if (handle_ != 0) {
        Desktop& desktop = CurrentDesktop();
        desktop.KillTimer(handle_, HintTimer);
        desktop.KillTimer(handle_, HintHideTimer);
        desktop.KillTimer(handle_, HintLeaveTimer);
    }
    if (hintWindow_)
        hintWindow_->ReleaseHint();
    hintTarget_ = 0;
}

}  // namespace kelvadin::framework
