#include "UnitText.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace kelvadin::standin {
namespace {

struct LineEndCase {
    std::string file;
    LineEnds style;
    std::string editor;
};

class LineEndTest : public testing::TestWithParam<LineEndCase> {};

// The editor text is converted back in the detected style and must give the file byte for byte.
// That holds only for files with one kind of line end, so a mixed file has its own test below.
TEST_P(LineEndTest, ShowsCrLfAndSavesInTheFilesOwnStyle) {
    const LineEndCase& c = GetParam();
    EXPECT_EQ(DetectLineEnds(c.file), c.style);
    EXPECT_EQ(ToEditorText(c.file), c.editor);
    EXPECT_EQ(ToFileText(c.editor, c.style), c.file);
}

// A text without any LF counts as CR LF, which covers both the empty file and one unended line.
INSTANTIATE_TEST_SUITE_P(Files, LineEndTest,
                         testing::Values(LineEndCase{"a\nb\n", LineEnds::Lf, "a\r\nb\r\n"},
                                         LineEndCase{"a\r\nb\r\n", LineEnds::CrLf, "a\r\nb\r\n"},
                                         LineEndCase{"\n\n", LineEnds::Lf, "\r\n\r\n"},
                                         LineEndCase{"no end", LineEnds::CrLf, "no end"},
                                         LineEndCase{"", LineEnds::CrLf, ""},
                                         // A lone CR is text, not a line end.
                                         LineEndCase{"a\rb\n", LineEnds::Lf, "a\rb\r\n"}));

TEST(LineEndTest, LinesTypedIntoAnLfFileAreSavedWithLf) {
    EXPECT_EQ(ToFileText("a\r\nnew\r\nb\r\n", LineEnds::Lf), "a\nnew\nb\n");
}

// One CR LF among bare LFs decides the style, so saving such a file changes its other line ends
// too.
TEST(LineEndTest, AFileWithAnyCrLfIsSavedWithCrLf) {
    EXPECT_EQ(DetectLineEnds("a\nb\r\nc\n"), LineEnds::CrLf);
    EXPECT_EQ(ToEditorText("a\nb\r\nc\n"), "a\r\nb\r\nc\r\n");
}

// A caret is an offset between characters: 19 has the word on its left and '(' on its right, 20
// has '(' on its left and "Sender" on its right. A word on either side is enough.
TEST(TokenAtTest, TakesTheRunAroundTheCaret) {
    const std::string text = "  TForm1.FormCreate(Sender);\r\nx := a_b1;";
    struct {
        std::size_t caret;
        const char* token;
    } cases[] = {
        {0, ""},                    // blanks on both sides
        {2, "TForm1.FormCreate"},   // at the word's start
        {9, "TForm1.FormCreate"},   // inside, right of the dot
        {19, "TForm1.FormCreate"},  // at the word's end, before '('
        {20, "Sender"},             // after '('
        {27, ""},                   // between ';' and CR
        {30, "x"},                  // start of the next line
        {35, "a_b1"},               // underscore and digit belong to the word
        {text.size(), ""},          // end of text after ';'
        {text.size() + 10, ""},     // beyond the end
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TokenAt(text, c.caret), c.token) << "caret " << c.caret;
    }
    // At the end of the text there is no character on the right, so the word is found from its
    // left side alone.
    EXPECT_EQ(TokenAt("abc", 3), "abc");
}

TEST(ParseLineNumberTest, AcceptsDigitsWithBlanksOnly) {
    EXPECT_EQ(ParseLineNumber("27"), 27);
    EXPECT_EQ(ParseLineNumber("  8 "), 8);
    // Zero is accepted as a number here; parsing sets no lower bound of one for a line.
    EXPECT_EQ(ParseLineNumber("0"), 0);
    EXPECT_EQ(ParseLineNumber("99999999999999999999999"), LONG_MAX);
    // Signs are refused even before valid digits, and "1 2" shows that blanks may surround the
    // digits but not split them.
    for (const char* input : {"", "   ", "abc", "12x", "-5", "+5", "1 2", "$1A"}) {
        EXPECT_FALSE(ParseLineNumber(input).has_value()) << "'" << input << "'";
    }
}

TEST(ToolCommandLineTest, QuotesWhatHasBlanksAndKeepsAnEmptyWord) {
    EXPECT_EQ(ToolCommandLine("C:\\k\\kelvadin.exe", "C:\\u\\Main.pas", "TForm1.FormCreate", 120),
              "C:\\k\\kelvadin.exe C:\\u\\Main.pas TForm1.FormCreate 120");
    // Without the quoted empty word the row, 1, would move up into the token's place.
    EXPECT_EQ(ToolCommandLine("C:\\Program Files\\k.exe", "C:\\my units\\A.pas", "", 1),
              "\"C:\\Program Files\\k.exe\" \"C:\\my units\\A.pas\" \"\" 1");
}

}  // namespace
}  // namespace kelvadin::standin
