#include "rtl/ShortString.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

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

// Every length up to past the capacity, from text at the end of a heap
// block with just 15 bytes behind it (a read past them is a fault under the
// address sanitizer), into strings that held longer text: the same as an
// assignment.
template <std::size_t N>
void ExpectReadingAheadAssigns() {
    for (std::size_t length = 0; length <= N + 20; ++length) {
        std::string text;
        for (std::size_t i = 0; i < length; ++i)
            text += static_cast<char>('a' + i % 26);
        auto block = std::make_unique<char[]>(length + 15);
        std::copy(text.begin(), text.end(), block.get());
        std::fill(block.get() + length, block.get() + length + 15, '#');
        ShortString<N> ahead(std::string(N, 'z'));
        ahead.AssignReadingAhead(std::string_view(block.get(), length));
        const ShortString<N> assigned(text);
        EXPECT_EQ(ahead.view(), assigned.view()) << "capacity " << N << ", length " << length;
        EXPECT_EQ(ahead.c_str()[ahead.size()], '\0') << length;
    }
}

TEST(ShortStringTest, AssignsReadingAheadAsAnAssignmentDoes) {
    ExpectReadingAheadAssigns<30>();
    ExpectReadingAheadAssigns<255>();
    ExpectReadingAheadAssigns<15>();
    ExpectReadingAheadAssigns<16>();
}

TEST(ShortStringTest, KeepsEmbeddedBytes) {
    ShortString<10> s(std::string_view("a\0b", 3));
    EXPECT_EQ(s.size(), 3u);
    EXPECT_EQ(s[1], '\0');
}

}  // namespace
}  // namespace kelvadin::rtl
