/*
 * Filters mouse presses and click notifications before derived buttons see them, with
 * clicksDisabled_ linking the two cases of WndProc.
 */
#include "framework/ButtonControl.h"

#include "framework/Messages.h"
#include "platform/Constants.h"

namespace kelvadin::framework {

using namespace platform;

TButtonControl::TButtonControl(TComponent* owner) : TWinControl(owner) {}

void TButtonControl::WndProc(Message& message) {
    switch (message.msg) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            if (!InState(csDesigning) && !Focused()) {
                // SetFocus sends messages before it returns, so a CN_COMMAND can re-enter WndProc
                // here; the flag must be set before the call and cleared after.
                clicksDisabled_ = true;
                CurrentDesktop().SetFocus(Handle());
                clicksDisabled_ = false;
                if (!Focused())
                    return;
            }
            break;
        case CN_COMMAND:
            if (!clicksDisabled_)
                CNCommand(message);
            return;
        default:
            break;
    }
    TWinControl::WndProc(message);
}

void TButtonControl::CNCommand(Message&) {}

}  // namespace kelvadin::framework
