/*
 * Checks the key string GoTo sends, from single-digit lines to the widest.
 */
#include "browser/GoToKeys.h"

#include <gtest/gtest.h>

namespace kelvadin::browser {
namespace {

// 32767 is the largest 16-bit row; its five digits must arrive uncut.
TEST(GoToKeysTest, WritesTheLineInDecimalBetweenTheMenuKeysAndEnter) {
    const struct {
        std::int16_t line;
        const char* keys;
    } cases[] = {
        {7, "%SG7{ENTER}"},
        {1234, "%SG1234{ENTER}"},
        {1, "%SG1{ENTER}"},
        {32767, "%SG32767{ENTER}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GoToKeyString(c.line).view(), c.keys);
}

}  // namespace
}  // namespace kelvadin::browser
