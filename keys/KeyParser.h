#pragma once
// The key-string language: '+', '^' and '%' hold Shift, Ctrl and Alt for the
// next key (or for a group in parentheses), '{NAME count}' names a key, '~'
// is the Break key, a byte from 0x80 up starts a two-byte character, and any
// other character is the key that types it. Each key is handed to the sink as
// soon as it is read, so a fault later in the text leaves the keys before it
// posted.

#include <cstdint>
#include <string_view>

#include "keys/KeySink.h"

namespace kelvadin::keys {

// Modifiers waiting for the next key.
struct PendingModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

struct BraceKey {
    std::uint16_t key = 0;
    std::int16_t count = 1;
};

// Parses the whole text (up to its end or a NUL byte) and posts its keys.
// An unclosed brace shows "Illegal string " and stops parsing; a bad repeat
// count raises rtl::EConvertError out of here.
void ParseKeyString(std::string_view text, KeySink& sink);

// The key and repeat count of a brace group's content (what stands between
// the braces); may set, never clears, pending modifiers.
BraceKey ReadBraceGroup(std::string_view content, KeySink& sink, PendingModifiers& pending);

// The key that types character; sets, never clears, the modifiers its shift
// state calls for. 0xFF when no key types it.
std::uint16_t CharToKey(char character, KeySink& sink, PendingModifiers& pending);

void ClearModifiers(PendingModifiers& pending);

}  // namespace kelvadin::keys
