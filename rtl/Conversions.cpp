/*
 * Turns text into 32-bit integers and integers into text. TryStrToInt does the parsing: it skips
 * leading spaces, takes one optional sign and has ReadMagnitude read decimal digits or, after a $,
 * hex digits. StrToInt and StrToIntDef differ only in what they do when it yields nothing: one
 * throws EConvertError, the other returns the fallback.
 */
#include "rtl/Conversions.h"

#include "rtl/Exceptions.h"

namespace kelvadin::rtl {

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

namespace {

// Digits after the sign; the magnitude must fit 32 bits (hex) or the signed
// range (decimal, checked by the caller against the sign).
std::optional<uint64_t> ReadMagnitude(std::string_view digits, bool& hex) {
    hex = !digits.empty() && digits.front() == '$';
    if (hex)
        digits.remove_prefix(1);
    // Empty text, a lone sign and a lone $ all end here.
    if (digits.empty())
        return std::nullopt;
    const uint64_t base = hex ? 16 : 10;
    uint64_t value = 0;
    for (char c : digits) {
        int digit = hex ? HexDigitValue(c) : (c >= '0' && c <= '9' ? c - '0' : -1);
        if (digit < 0)
            return std::nullopt;
        value = value * base + static_cast<uint64_t>(digit);
        // Checking after each digit keeps value within 32 bits before the next multiplication, so
        // the 64-bit sum cannot overflow however long the text is.
        if (value > 0xFFFFFFFFull)
            return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<int32_t> TryStrToInt(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    bool hex = false;
    std::optional<uint64_t> magnitude = ReadMagnitude(text.substr(pos), hex);
    if (!magnitude)
        return std::nullopt;
    if (hex) {
        // Any 32-bit pattern; with the top bit set it reads as negative.
        uint32_t bits = static_cast<uint32_t>(*magnitude);
        // Negation wraps within 32 bits: -$1 becomes FFFFFFFF and reads as -1, as does $FFFFFFFF
        // without a sign.
        if (negative)
            bits = 0u - bits;
        return static_cast<int32_t>(bits);
    }
    // The negative side reaches one further: -2147483648 is accepted and 2147483648 is not.
    const uint64_t limit = negative ? 0x80000000ull : 0x7FFFFFFFull;
    if (*magnitude > limit)
        return std::nullopt;
    int64_t value = negative ? -static_cast<int64_t>(*magnitude) : static_cast<int64_t>(*magnitude);
    return static_cast<int32_t>(value);
}

int32_t StrToInt(std::string_view text) {
    if (std::optional<int32_t> value = TryStrToInt(text))
        return *value;
    throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
}

int32_t StrToIntDef(std::string_view text, int32_t fallback) {
    return TryStrToInt(text).value_or(fallback);
}

std::string IntToStr(int64_t value) {
    return std::to_string(value);
}

}  // namespace kelvadin::rtl
