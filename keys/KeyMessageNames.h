#pragma once
// The names of the five key messages the key sender posts, for logs and
// tools that show what was posted.

#include <cstdint>

namespace kelvadin::keys {

// "WM_KEYDOWN" and the like; null for any other message.
const char* KeyMessageName(std::uint32_t msg);

}  // namespace kelvadin::keys
