/*
 * Checks that lowering and comparing text fold the letters A to Z and leave other bytes alone.
 */
#include "rtl/TextCase.h"

#include <gtest/gtest.h>

namespace kelvadin::rtl {
namespace {

TEST(TextCaseTest, FoldsOnlyTheLettersAToZ) {
    // '@' and '[' border 'A' and 'Z'; bytes from 0x80 up have no case here.
    std::string all;
    for (int c = 0; c < 256; ++c)
        all += static_cast<char>(c);
    String255 lowered = LowerCase(all);
    // All 256 byte values go in, but the result holds 255 characters, so byte 255 is cut off and
    // the loop ends at 254.
    ASSERT_EQ(lowered.size(), 255u);
    for (int c = 0; c < 255; ++c) {
        char expected = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : static_cast<char>(c);
        EXPECT_EQ(lowered[static_cast<std::size_t>(c)], expected) << "byte " << c;
    }
}

TEST(TextCaseTest, SameTextIgnoresOnlyAToZCase) {
    EXPECT_TRUE(SameText("TForm1", "TFORM1"));
    EXPECT_TRUE(SameText("", ""));
    EXPECT_FALSE(SameText("TForm1", "TForm"));
    // '[' and '{' lie 32 apart, just as 'A' and 'a' do.
    EXPECT_FALSE(SameText("[", "{"));
    EXPECT_FALSE(SameText("\xC4", "\xE4"));
}

}  // namespace
}  // namespace kelvadin::rtl
