#pragma once
// Posting single keys to the window that should get keyboard input now: the
// focus window, else the first "Edit" child of the active window, else the
// active window. Each key looks like a real keystroke: the modifiers are
// pressed before it and released after it in the key-state table too, and
// the program processes its pending messages between its down and its up.

#include <cstdint>
#include <string_view>

#include "keys/WindowObj.h"
#include "platform/Types.h"

namespace kelvadin::keys {

// The window to receive the next key; 0 when none has the focus and none is active.
platform::WindowHandle TargetWindow();

// The child-window enumeration's callback: stores the first child whose class
// matches and stops (false), else goes on (true).
bool FindEditChild(platform::WindowHandle child, TWindowObj& windowObj);

// Posts the key count times to one target; nothing for count <= 0.
void PostKey(std::uint16_t key, std::int16_t count, bool shift, bool ctrl, bool alt);

// Posts one byte as WM_CHAR.
void PostChar(std::uint8_t character);

// The key sender's error box: text, error icon, one OK button.
void ShowKeyError(std::string_view text);

}  // namespace kelvadin::keys
