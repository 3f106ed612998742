#pragma once
// Letter case as the program knows it: only the letters A to Z have a lower
// case; every other byte stays as it is.

#include <cstddef>
#include <string_view>

#include "rtl/ShortString.h"

namespace kelvadin::rtl {

constexpr char LowerChar(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

// Writes the lowercase form of text to out, which has room for text.size().
inline void LowerCaseInto(std::string_view text, char* out) {
    for (std::size_t i = 0; i < text.size(); ++i)
        out[i] = LowerChar(text[i]);
}

inline String255 LowerCase(std::string_view text) {
    char lowered[255];
    std::size_t count = text.size() < 255 ? text.size() : 255;
    LowerCaseInto(text.substr(0, count), lowered);
    return String255(std::string_view(lowered, count));
}

// Equal when the case of A to Z is ignored.
constexpr bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerChar(a[i]) != LowerChar(b[i]))
            return false;
    }
    return true;
}

}  // namespace kelvadin::rtl
