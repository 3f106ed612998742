#pragma once
// The keys that open the IDE's go-to-line prompt, type the line and close it.

#include <cstdint>

#include "rtl/ShortString.h"

namespace kelvadin::browser {

// "%SG" + line in decimal + "{ENTER}": Alt+S, G, the digits, Enter.
rtl::String255 GoToKeyString(std::int16_t line);

}  // namespace kelvadin::browser
