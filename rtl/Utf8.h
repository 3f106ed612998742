#pragma once
// UTF-8, the form in which the program keeps a name of the file system that
// Windows gives in UTF-16: every name it can give survives the round trip.

#include <cstddef>
#include <string>
#include <string_view>

namespace kelvadin::rtl {

// The UTF-16 form of UTF-8 text. A byte that starts no valid sequence
// becomes U+FFFD.
std::u16string Utf16OfUtf8(std::string_view text);

// The UTF-8 form of UTF-16 text. A lone surrogate becomes U+FFFD.
std::string Utf8OfUtf16(std::u16string_view text);

// The number of characters (code points) of UTF-8 text.
std::size_t Utf8Length(std::string_view text);

// The first count characters of UTF-8 text, never cutting one.
std::string_view Utf8Prefix(std::string_view text, std::size_t count);

#ifdef _WIN32
inline std::wstring WideOfUtf8(std::string_view text) {
    std::u16string wide = Utf16OfUtf8(text);
    return std::wstring(wide.begin(), wide.end());
}
#endif

}  // namespace kelvadin::rtl
