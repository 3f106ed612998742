#include "rtl/Utf8.h"

namespace kelvadin::rtl {

namespace {

constexpr char32_t Replacement = 0xFFFD;

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The code point at text[at], and how many bytes it takes (at least 1).
char32_t DecodeAt(std::string_view text, std::size_t at, std::size_t& length) {
    const auto first = static_cast<unsigned char>(text[at]);
    length = 1;
    if (first < 0x80)
        return first;
    std::size_t extra = first >= 0xF0 ? 3 : first >= 0xE0 ? 2 : first >= 0xC2 ? 1 : 0;
    if (extra == 0 || first > 0xF4 || at + extra >= text.size())
        return Replacement;
    char32_t value = first & (0x3F >> extra);
    for (std::size_t i = 1; i <= extra; ++i) {
        const auto byte = static_cast<unsigned char>(text[at + i]);
        if (!IsContinuation(byte))
            return Replacement;
        value = (value << 6) | (byte & 0x3F);
    }
    static constexpr char32_t Least[] = {0, 0x80, 0x800, 0x10000};
    if (value < Least[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return Replacement;
    length = extra + 1;
    return value;
}

void AppendUtf8(std::string& out, char32_t value) {
    if (value < 0x80) {
        out += static_cast<char>(value);
    } else if (value < 0x800) {
        out += static_cast<char>(0xC0 | (value >> 6));
        out += static_cast<char>(0x80 | (value & 0x3F));
    } else if (value < 0x10000) {
        out += static_cast<char>(0xE0 | (value >> 12));
        out += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (value & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (value >> 18));
        out += static_cast<char>(0x80 | ((value >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (value & 0x3F));
    }
}

}  // namespace

std::u16string Utf16OfUtf8(std::string_view text) {
    std::u16string wide;
    wide.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = 1;
        char32_t value = DecodeAt(text, at, length);
        at += length;
        if (value >= 0x10000) {
            value -= 0x10000;
            wide += static_cast<char16_t>(0xD800 + (value >> 10));
            wide += static_cast<char16_t>(0xDC00 + (value & 0x3FF));
        } else {
            wide += static_cast<char16_t>(value);
        }
    }
    return wide;
}

std::string Utf8OfUtf16(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        char32_t value = text[at];
        if (value >= 0xD800 && value <= 0xDBFF && at + 1 < text.size() && text[at + 1] >= 0xDC00 &&
            text[at + 1] <= 0xDFFF) {
            value = 0x10000 + ((value - 0xD800) << 10) + (text[++at] - 0xDC00);
        } else if (value >= 0xD800 && value <= 0xDFFF) {
            value = Replacement;
        }
        AppendUtf8(out, value);
    }
    return out;
}

std::size_t Utf8Length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = 1;
        DecodeAt(text, at, length);
        at += length;
        ++count;
    }
    return count;
}

std::string_view Utf8Prefix(std::string_view text, std::size_t count) {
    std::size_t at = 0;
    for (; at < text.size() && count > 0; --count) {
        std::size_t length = 1;
        DecodeAt(text, at, length);
        at += length;
    }
    return text.substr(0, at);
}

}  // namespace kelvadin::rtl
