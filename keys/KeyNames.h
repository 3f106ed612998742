#pragma once
// The names a brace group may give a key by ('{ENTER}', '{F5}').

#include <cstdint>
#include <string_view>

namespace kelvadin::keys {

// The virtual-key code of a key name (A to Z in any case), 0 when the name is
// not one of the 49 known names.
std::uint16_t LookupKeyName(std::string_view name);

}  // namespace kelvadin::keys
