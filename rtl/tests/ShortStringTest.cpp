#include "rtl/ShortString.h"

#include <gtest/gtest.h>

namespace kelvadin::rtl {
namespace {

TEST(ShortStringTest, KeepsTheFirstNCharacters) {
    ShortString<30> field(std::string(40, 'x') + "tail");
    EXPECT_EQ(field.size(), 30u);
    EXPECT_EQ(field.view(), std::string(30, 'x'));
    EXPECT_EQ(field.c_str()[30], '\0');

    String255 line(std::string(300, 'a'));
    EXPECT_EQ(line.size(), 255u);
}

TEST(ShortStringTest, AppendingStopsAtCapacity) {
    ShortString<5> s("abc");
    s += "defg";
    EXPECT_EQ(s.view(), "abcde");
    s += "z";
    EXPECT_EQ(s.view(), "abcde");
    ShortString<5> fromLonger(String255("0123456789"));
    EXPECT_EQ(fromLonger.view(), "01234");
}

TEST(ShortStringTest, AssignsFromEveryKindOfText) {
    ShortString<3> s;
    s = "abcd";
    EXPECT_EQ(s.view(), "abc");
    s = std::string("wxyz");
    EXPECT_EQ(s.view(), "wxy");
    s = std::string_view("pq");
    EXPECT_EQ(s.view(), "pq");
    s = String255("long text");
    EXPECT_EQ(s.view(), "lon");
}

TEST(ShortStringTest, KeepsEmbeddedBytes) {
    ShortString<10> s(std::string_view("a\0b", 3));
    EXPECT_EQ(s.size(), 3u);
    EXPECT_EQ(s[1], '\0');
}

}  // namespace
}  // namespace kelvadin::rtl
