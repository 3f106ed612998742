/*
 * Pins down how a command line becomes the values the browser starts with. SplitCommandLine cuts
 * the text into words of at most 255 characters, and ParametersOf gives those after the program
 * name. The remaining tests take single parameters further: RowParameter turns text into a 16-bit
 * row, SearchTextOf reduces a token to what is searched for, and ObjectFilterOf maps the choice in
 * the object box to a filter.
 */
#include "browser/Parameters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvadin::browser {
namespace {

std::vector<std::string> Words(std::string_view commandLine) {
    std::vector<std::string> words;
    for (const rtl::String255& word : SplitCommandLine(commandLine))
        words.push_back(word.str());
    return words;
}

using W = std::vector<std::string>;

TEST(ParametersTest, SplitsAtBlanksAndControlCharacters) {
    EXPECT_EQ(Words("kelvadin.exe C:\\U\\MAIN.PAS TForm1.FormCreate 120"),
              (W{"kelvadin.exe", "C:\\U\\MAIN.PAS", "TForm1.FormCreate", "120"}));
    EXPECT_EQ(Words("  k.exe\t a.pas\r\n\x01tok  "), (W{"k.exe", "a.pas", "tok"}));
    EXPECT_EQ(Words(""), W{});
    EXPECT_EQ(Words(" \t "), W{});
}

TEST(ParametersTest, KeepsBlanksInsideDoubleQuotesAndDropsTheQuotes) {
    EXPECT_EQ(Words("\"C:\\Program Files\\k.exe\" \"C:\\My Units\\A.PAS\" tok 7"),
              (W{"C:\\Program Files\\k.exe", "C:\\My Units\\A.PAS", "tok", "7"}));
    // A quote may open and close in the middle of a word: it only switches whether blanks
    // separate, so a"b c"d stays one word.
    EXPECT_EQ(Words("k a\"b c\"d e"), (W{"k", "ab cd", "e"}));
    // An empty pair of quotes still counts as a word, so later parameters keep their positions.
    EXPECT_EQ(Words("k \"\" x"), (W{"k", "", "x"}));
    EXPECT_EQ(Words("k \"open to the end"), (W{"k", "open to the end"}));
}

TEST(ParametersTest, CutsEachWordTo255Characters) {
    std::string longWord(300, 'a');
    std::vector<rtl::String255> words = SplitCommandLine("k " + longWord + " b");
    ASSERT_EQ(words.size(), 3u);
    // The 45 characters beyond 255 are dropped and do not start a word of their own, hence three
    // words.
    EXPECT_EQ(words[1].size(), 255u);
    EXPECT_EQ(words[2].view(), "b");
}

TEST(ParametersTest, ParametersFollowTheProgramName) {
    std::vector<rtl::String255> p = ParametersOf("k.exe A.PAS");
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].view(), "A.PAS");
    EXPECT_TRUE(ParametersOf("k.exe").empty());
    EXPECT_TRUE(ParametersOf("").empty());
}

// Text that does not convert as a whole gives 0. A converted number keeps its low 16 bits: 32768
// becomes -32768 and 65536 becomes 0. 99999999999 gives 0 because the conversion itself fails; its
// low 16 bits would give -6145.
TEST(ParametersTest, ConvertsTheRowLikeTheFrameworkAndKeepsSixteenBits) {
    const struct {
        const char* text;
        std::int16_t row;
    } cases[] = {
        {"120", 120},  {"12x", 0},         {"  7", 7}, {"7 ", 0},    {"$1A", 26},
        {"", 0},       {"-3", -3},         {"+5", 5},  {"65536", 0}, {"32768", -32768},
        {"$FFFF", -1}, {"99999999999", 0}, {"$", 0},   {"- 1", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RowParameter(c.text), c.row) << "'" << c.text << "'";
}

TEST(ParametersTest, SearchTextIsThePartAfterTheFirstDot) {
    EXPECT_EQ(SearchTextOf("TForm1.FormCreate").view(), "FormCreate");
    EXPECT_EQ(SearchTextOf("FormCreate").view(), "FormCreate");
    EXPECT_EQ(SearchTextOf("a.b.c").view(), "b.c");
    EXPECT_EQ(SearchTextOf("Tok.").view(), "");
    EXPECT_EQ(SearchTextOf("").view(), "");
}

TEST(ParametersTest, OnlyExactlyAllMeansNoRestriction) {
    EXPECT_EQ(ObjectFilterOf("All").view(), "");
    EXPECT_EQ(ObjectFilterOf("all").view(), "all");
    EXPECT_EQ(ObjectFilterOf("ALL").view(), "ALL");
    EXPECT_EQ(ObjectFilterOf("All ").view(), "All ");
    EXPECT_EQ(ObjectFilterOf("TForm1").view(), "TForm1");
    // An empty filter means no restriction, so "" and "All" end up the same.
    EXPECT_EQ(ObjectFilterOf("").view(), "");
    EXPECT_EQ(ObjectFilterOf(std::string(300, 'x')).size(), 255u);
}

}  // namespace
}  // namespace kelvadin::browser
