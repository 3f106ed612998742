/*
 * Checks the bit helpers for 32-bit words, which return the changed word, including bit numbers
 * outside 0 to 31.
 */
#include "rtl/Sets.h"

#include <gtest/gtest.h>

namespace kelvadin::rtl {
namespace {

TEST(SetsTest, WorksOnSingleBits) {
    EXPECT_TRUE(BitIsSet(0x80000000u, 31));
    EXPECT_FALSE(BitIsSet(0x7FFFFFFFu, 31));
    EXPECT_EQ(SetBit(0, 16), 65536u);
    EXPECT_EQ(ClearBit(0xFFFFFFFFu, 15), 0xFFFF7FFFu);
    EXPECT_EQ(PutBit(0x10u, 4, false), 0u);
    EXPECT_EQ(PutBit(0x10u, 0, true), 0x11u);
    EXPECT_EQ(PutBit(0x10u, 4, true), 0x10u);
}

TEST(SetsTest, TakesBitNumbersModulo32) {
    // 33 modulo 32 is 1, the bit that 2 holds; below, 64 wraps to bit 0 and -1 to bit 31.
    EXPECT_TRUE(BitIsSet(2u, 33));
    EXPECT_EQ(SetBit(0, 33), 2u);
    EXPECT_EQ(ClearBit(3u, 64), 2u);
    EXPECT_EQ(SetBit(0, -1), 0x80000000u);
}

TEST(SetsTest, BuildsTheFirstEightMembers) {
    uint32_t set = 0;
    for (int i = 0; i <= 7; ++i)
        set = SetBit(set, i);
    EXPECT_EQ(set, 0xFFu);
}

}  // namespace
}  // namespace kelvadin::rtl
