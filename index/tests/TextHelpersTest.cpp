/*
 * Checks the text helpers against small tables of inputs and expected results. Each test calls the
 * functions directly and shares no state with the others. Failures in the tables print the input
 * text, so a bad row can be told from its neighbours.
 */
#include "index/TextHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rtl/TStringList.h"

namespace kelvadin::index {
namespace {

struct SplitCase {
    const char* text;
    const char* delimiter;
    std::vector<std::string> pieces;
};

// Pieces are cut from left to right without overlap: "a--b---c" with "--" gives "a", "b" and "-c",
// the third dash staying with the last piece. An empty delimiter matches nothing, so the whole
// text is one piece.
TEST(TextHelpersTest, SplitTextKeepsEmptyPieces) {
    const SplitCase cases[] = {
        {"a//b", "/", {"a", "", "b"}},
        {"a/b/", "/", {"a", "b", ""}},
        {"/", "/", {"", ""}},
        {"", "/", {""}},
        {"abc", "/", {"abc"}},
        {"abc", "", {"abc"}},
        {"", "", {""}},
        {"C:\\U.PAS/Token/12", "/", {"C:\\U.PAS", "Token", "12"}},
        {"a--b---c", "--", {"a", "b", "-c"}},
    };
    for (const SplitCase& c : cases) {
        rtl::TStringList list;
        // An entry placed first shows that the pieces are appended and the list is not cleared;
        // the pieces are therefore read from index 1.
        list.Add("kept");
        rtl::TStrings& result = SplitText(c.text, c.delimiter, list);
        EXPECT_EQ(&result, &list);
        std::vector<std::string> pieces;
        for (int i = 1; i < list.Count(); ++i)
            pieces.push_back(list.Get(i).str());
        EXPECT_EQ(pieces, c.pieces) << c.text;
        EXPECT_EQ(list.Get(0), "kept");
    }
}

TEST(TextHelpersTest, TrimsBlanksOnly) {
    EXPECT_EQ(TrimBlanks("  a b  "), "a b");
    EXPECT_EQ(TrimBlanks("   "), "");
    EXPECT_EQ(TrimBlanks(""), "");
    EXPECT_EQ(TrimBlanks("\ta\t"), "\ta\t");
    EXPECT_EQ(TrimBlanksLeft("  a  "), "a  ");
    EXPECT_EQ(TrimBlanksRight("  a  "), "  a");
    EXPECT_EQ(TrimBlanksLeft("   "), "");
    EXPECT_EQ(TrimBlanksRight("   "), "");
}

struct BetweenCase {
    const char* text;
    char a, b;
    const char* between;
};

// Both positions are looked up from the start of the text, independently of each other. In "b a b"
// they are 2 for a and 0 for b, so nothing lies between them.
TEST(TextHelpersTest, TextBetweenTakesTheFirstOccurrences) {
    const BetweenCase cases[] = {
        {"procedure TForm1.Go(", ' ', '.', "TForm1"},
        {"a.b(c.d(", '.', '(', "b"},
        {"ab", 'a', 'b', ""},     // b directly follows a
        {"b a b", 'a', 'b', ""},  // the first b comes before the first a
        {"a only", 'a', 'z', ""},
        {"z only", 'a', 'z', ""},
        {"x.y", '.', '.', ""},  // the same character is never after itself
        {"[inner]", '[', ']', "inner"},
    };
    for (const BetweenCase& c : cases) {
        EXPECT_EQ(TextBetween(c.text, c.a, c.b), c.between) << c.text;
    }
}

TEST(TextHelpersTest, TextBeforeAndAfterTakeTheFirstOccurrence) {
    EXPECT_EQ(TextBefore("a.b.c", '.', false), "a");
    EXPECT_EQ(TextBefore("a.b.c", '.', true), "a.");
    EXPECT_EQ(TextBefore("abc", '.', true), "abc");
    EXPECT_EQ(TextAfter("Unit1.TForm1", '.', false), "TForm1");
    EXPECT_EQ(TextAfter("a.b.c", '.', true), ".b.c");
    EXPECT_EQ(TextAfter("abc", '.', false), "abc");
    EXPECT_EQ(TextAfter("abc.", '.', false), "");
}

TEST(TextHelpersTest, ResultsKeepTheFirst255Characters) {
    std::string text(300, 'x');
    EXPECT_EQ(TrimBlanks(text).size(), 255u);
    EXPECT_EQ(TextBefore(text, '.', false).size(), 255u);
    // The closing ">" is character 302 and is still found, so the cut to 255 applies to the result
    // and not to the input.
    EXPECT_EQ(TextBetween("<" + text + ">", '<', '>').size(), 255u);
}

}  // namespace
}  // namespace kelvadin::index
