#pragma once
// The program's parameters: the command line's words and what the main
// window makes of them.

#include <cstdint>
#include <string_view>
#include <vector>

#include "rtl/ShortString.h"

namespace kelvadin::browser {

// The words of a command line, program name first. Words are separated by
// blanks and control characters. A double quote starts or ends a quoted part
// in which blanks belong to the word; the quotes themselves are dropped, so
// a path with blanks can be one parameter. Each word keeps at most 255
// characters.
std::vector<rtl::String255> SplitCommandLine(std::string_view commandLine);

// The parameters after the program name.
std::vector<rtl::String255> ParametersOf(std::string_view commandLine);

// The cursor row of a row parameter: the low 16 bits of its integer value,
// 0 when it is not a number.
std::int16_t RowParameter(std::string_view text);

// The text for the Find edit: the part of the token after its first ".",
// or the whole token when it has none.
rtl::String255 SearchTextOf(std::string_view currentToken);

// The object restriction of the combo box text: none for exactly "All".
rtl::String255 ObjectFilterOf(std::string_view comboText);

}  // namespace kelvadin::browser
