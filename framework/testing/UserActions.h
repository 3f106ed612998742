#pragma once
// Acting as the user on the program's windows, for tests of the layers above:
// each action changes what the window shows as the system control would,
// then sends the notification the system control would send. On the
// in-memory desktop, which has no system controls, the window's answers are
// scripted instead; on real windows the system control does the work.

#include <cstdint>
#include <string_view>

#include "framework/ComboBox.h"
#include "framework/Edit.h"
#include "framework/Events.h"
#include "framework/ListBox.h"
#include "framework/WinControl.h"

namespace kelvadin::framework::testing {

// Sends a command notification from the control to its parent.
void Notify(TWinControl& control, std::uint16_t code);

// The user typed: the edit shows text, then reports EN_CHANGE.
void TypeInto(TCustomEdit& edit, std::string_view text);
// The user edited the combo box's text: CBN_EDITCHANGE.
void TypeInto(TCustomComboBox& combo, std::string_view text);
// The user chose row index: LBN_SELCHANGE.
void PickRow(TCustomListBox& list, int index);
// The user picked item index from the drop-down list: CBN_SELCHANGE.
void PickItem(TCustomComboBox& combo, int index);
// The user clicked a push button or check box: BN_CLICKED.
void ClickButton(TWinControl& button);
// The user pressed and released the left mouse button over the control's
// window at a point of its client area.
void ClickAt(TWinControl& control, platform::Point at);
// The pointer moved over the control's window.
void MoveMouseOver(TWinControl& control);

// A key pressed and released on the window with the focus, with the shift
// keys held; character is what the key types ('\0' for none). The key goes
// through the application's key handling, as from the message loop.
void PressKey(std::uint16_t virtualKey, TShiftState shift = 0, char character = '\0');
// Types one printable character (with Shift where the layout needs it).
void TypeKey(char character);

// The list box paints row index: the window system asks for it with
// WM_DRAWITEM (on real windows the rows are repainted instead).
void DrawRow(TCustomListBox& list, int index, std::uint32_t itemState = 0);

// Handles what waits in the queue, as the message loop would.
void ProcessMessages();

}  // namespace kelvadin::framework::testing
