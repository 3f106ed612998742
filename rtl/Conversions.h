#pragma once
// Text-to-integer conversion: leading blanks, an optional sign, then decimal
// digits or "$" and hexadecimal digits; nothing may follow the digits.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvadin::rtl {

// The value, or nothing when the text is not a valid integer.
std::optional<int32_t> TryStrToInt(std::string_view text);

// Raises EConvertError "'<text>' is not a valid integer value".
int32_t StrToInt(std::string_view text);

// The value, or fallback when the text is not a valid integer.
int32_t StrToIntDef(std::string_view text, int32_t fallback);

std::string IntToStr(int64_t value);

// The value of a hexadecimal digit in either case, -1 for any other character.
int HexDigitValue(char c);

}  // namespace kelvadin::rtl
