#pragma once
// The check box's state rules, apart from any window: the toggle cycle, the
// Checked view of the state and the order of what a State write does. The
// control classes run these and add the window and the event.

#include <cstdint>

namespace kelvadin::controls {

// The check state; the numbers are what BM_SETCHECK takes.
enum TCheckBoxState : std::uint8_t { cbUnchecked = 0, cbChecked = 1, cbGrayed = 2 };

// On which side of the box the caption stands.
enum TLeftRight : std::uint8_t { taLeftJustify = 0, taRightJustify = 1 };

// One step of the cycle a click makes: unchecked, (grayed,) checked, unchecked.
// A box the program set to grayed goes to checked even without AllowGrayed.
TCheckBoxState ToggledState(TCheckBoxState state, bool allowGrayed);

// Checked reads true only for a checked box; a grayed one reads false.
constexpr bool IsChecked(TCheckBoxState state) {
    return state == cbChecked;
}
constexpr TCheckBoxState StateForChecked(bool checked) {
    return checked ? cbChecked : cbUnchecked;
}

// Writing State: the same value does nothing; otherwise the value is stored,
// then shown in the window when there is one, then the click event fires, so
// that a handler sees both the new field and the window already showing it.
template <typename ShowInWindow, typename FireClick>
void WriteCheckState(TCheckBoxState& field, TCheckBoxState value, bool windowExists,
                     ShowInWindow&& showInWindow, FireClick&& fireClick) {
    if (value == field)
        return;
    field = value;
    if (windowExists)
        showInWindow(value);
    fireClick();
}

}  // namespace kelvadin::controls
