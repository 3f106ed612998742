#include "rtl/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace kelvadin::rtl {
namespace {

// The compiler's own encodings of the same literal are the reference.
struct Sample {
    std::string utf8;
    std::u16string utf16;
    std::size_t characters;
};

std::string Bytes(const char8_t* text) {
    return std::string(reinterpret_cast<const char*>(text));
}

TEST(Utf8Test, ConvertsBothWaysAndCountsCharacters) {
    const Sample samples[] = {
        {Bytes(u8"Unit1.pas"), u"Unit1.pas", 9},
        {Bytes(u8"C:\\Users\\Пользователь\\Модуль.pas"), u"C:\\Users\\Пользователь\\Модуль.pas",
         32},
        {Bytes(u8"Ελληνικά\\μονάδα.pas"), u"Ελληνικά\\μονάδα.pas", 19},
        {Bytes(u8"café€"), u"café€", 5},
        {Bytes(u8"a😀b"), u"a😀b", 3},
        {"", u"", 0},
    };
    for (const Sample& sample : samples) {
        EXPECT_EQ(Utf16OfUtf8(sample.utf8), sample.utf16) << sample.utf8;
        EXPECT_EQ(Utf8OfUtf16(sample.utf16), sample.utf8) << sample.utf8;
        EXPECT_EQ(Utf8Length(sample.utf8), sample.characters) << sample.utf8;
    }
}

TEST(Utf8Test, BytesThatStartNoSequenceBecomeReplacementCharacters) {
    EXPECT_EQ(Utf16OfUtf8("a\xE9z"), u"a\uFFFDz");                  // Latin-1 byte
    EXPECT_EQ(Utf16OfUtf8("\xC0\xAF"), u"\uFFFD\uFFFD");            // overlong "/"
    EXPECT_EQ(Utf16OfUtf8("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD");  // surrogate
    EXPECT_EQ(Utf16OfUtf8("\xD0"), u"\uFFFD");                      // cut at the end
    EXPECT_EQ(Utf8OfUtf16(u"x\xD800y"), Bytes(u8"x\uFFFDy"));
}

TEST(Utf8Test, APrefixNeverCutsACharacter) {
    const std::string text = Bytes(u8"Дa😀");
    EXPECT_EQ(Utf8Prefix(text, 0), "");
    EXPECT_EQ(Utf8Prefix(text, 1), Bytes(u8"Д"));
    EXPECT_EQ(Utf8Prefix(text, 2), Bytes(u8"Дa"));
    EXPECT_EQ(Utf8Prefix(text, 3), text);
    EXPECT_EQ(Utf8Prefix(text, 9), text);
}

}  // namespace
}  // namespace kelvadin::rtl
