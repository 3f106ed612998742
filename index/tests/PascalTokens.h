#pragma once
// Pieces of Pascal text that the scanner's rules care about: keywords in
// several cases, braces, line ends of every kind, Ctrl-Z and the characters
// a header is cut at. Random texts made of them meet the rules in every
// order.

#include <string_view>

namespace kelvadin::index::testing {

inline constexpr std::string_view pascalTokens[] = {
    "implementation",
    "procedure ",
    "function ",
    "constructor ",
    "destructor ",
    "begin",
    "case",
    "record",
    "object",
    "asm",
    "except",
    "finally",
    "end",
    "end.",
    "{",
    "}",
    "\r\n",
    "\r",
    "\n",
    "\x1A",
    " ",
    ".",
    "(",
    ";",
    "TForm1",
    "tform1",
    "X",
    "BEGIN",
    "End",
    "\t",
    "Sender",
    "All",
};

}  // namespace kelvadin::index::testing
