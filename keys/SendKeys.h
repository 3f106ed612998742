#pragma once
// The key sender's entry: activates a window and types a key string into
// whatever window has the keyboard input while each key is posted.

#include <string_view>

#include "platform/Types.h"

namespace kelvadin::keys {

// Activates window (none for 0), then parses keyString (at most 255
// characters are read) and posts its keys. An unclosed brace shows
// "Illegal string " and returns normally; a bad repeat count leaves as
// rtl::EConvertError with the keys before it posted.
void SendKeys(platform::WindowHandle window, std::string_view keyString);

}  // namespace kelvadin::keys
