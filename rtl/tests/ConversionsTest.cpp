/*
 * Checks how text becomes a 32-bit integer, in decimal or in hexadecimal after a $. A table pairs
 * texts with the value TryStrToInt should give, or with nullopt for a refusal, and a second test
 * covers the variants that raise or fall back to a default.
 */
#include "rtl/Conversions.h"

#include <gtest/gtest.h>

#include "rtl/Exceptions.h"

namespace kelvadin::rtl {
namespace {

struct ConversionCase {
    const char* text;
    std::optional<int32_t> value;
};

TEST(ConversionsTest, ReadsTheIntegerForms) {
    // Leading spaces are skipped but trailing ones are refused. Hexadecimal digits may fill all 32
    // bits, so $FFFFFFFF is -1, while decimal 2147483648 is out of range.
    const ConversionCase cases[] = {
        {"120", 120},
        {"  7", 7},
        {"7 ", std::nullopt},
        {"12x", std::nullopt},
        {"$1A", 26},
        {"$1a", 26},
        {"-2", -2},
        {"+3", 3},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"$", std::nullopt},
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"-2147483648", INT32_MIN},
        {"$FFFFFFFF", -1},
        {"$100000000", std::nullopt},
        {"-$A", -10},
        {"\t1", std::nullopt},
        {"1 2", std::nullopt},
    };
    for (const ConversionCase& c : cases) {
        EXPECT_EQ(TryStrToInt(c.text), c.value) << "text '" << c.text << "'";
    }
}

TEST(ConversionsTest, StrToIntRaisesWithTheTextAsWritten) {
    try {
        StrToInt(" 3 ");
        FAIL() << "no exception";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "' 3 ' is not a valid integer value");
        EXPECT_STREQ(e.ClassName(), "EConvertError");
    }
    EXPECT_EQ(StrToIntDef("x", 0), 0);
    EXPECT_EQ(StrToIntDef("$10", 0), 16);
}

}  // namespace
}  // namespace kelvadin::rtl
