#pragma once
// The three letters in a row that mark where a keyword may stand, for the
// searches that take 64 bytes at a time: eight groups, each a set of
// lowercase letters for each of its three places. Each group stands where
// LineText's event notes expect it: "lly" at the first "l" of finally,
// "bje" of object, "ase" of case and "asm", "cti" of function and "cto" of
// constructor and destructor, "cep" of except and "ced" of procedure,
// "eco" of record, "end", "gin" of begin.

#include <string_view>

namespace kelvadin::index {

inline constexpr std::string_view eventGroups[8][3] = {
    {"l", "l", "y"},  {"a", "s", "em"}, {"b", "j", "e"}, {"c", "t", "io"},
    {"c", "e", "pd"}, {"e", "c", "o"},  {"e", "n", "d"}, {"g", "i", "n"},
};

}  // namespace kelvadin::index
