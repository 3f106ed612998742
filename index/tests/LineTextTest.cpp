#include "index/LineText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "rtl/TextCase.h"

namespace kelvadin::index {
namespace {

const LineText::Word implementation("implementation");

// The order must be that of the kw constants, because the tests use one index k for both this
// table and LineMarks::first. A text too few would leave a null pointer, from which the tests
// would build a std::string.
const char* const keywordTexts[KeywordCount] = {
    "begin",   "case", "record",    "object",   "asm",         "except",
    "finally", "end",  "procedure", "function", "constructor", "destructor",
};

// The line stands at the start of a heap block that ends right behind its
// slack, and the slack holds the given bytes, keyword letters by default:
// a read outside the block is a fault under the address sanitizer, and a
// look past the line's end finds words that are not in it.
class Placed {
  public:
    // The slack bytes are copied here, so a temporary such as keyword.substr(cut) + "." may be
    // passed. Bytes beyond the given ones become 'e', the first letter of end and except.
    explicit Placed(const std::string& line, std::string_view slack = "end.{}procedure}{begin.")
        : block_(std::make_unique<char[]>(line.size() + LineText::Slack)) {
        std::copy(line.begin(), line.end(), block_.get());
        for (std::size_t i = 0; i < LineText::Slack; ++i)
            block_[line.size() + i] = i < slack.size() ? slack[i] : 'e';
        view_ = std::string_view(block_.get(), line.size());
    }
    std::string_view View() const { return view_; }

  private:
    std::unique_ptr<char[]> block_;
    std::string_view view_;
};

// The text takes the line where it stands; placed keeps it alive.
void TakePlaced(LineText& text, std::unique_ptr<Placed>& placed, const std::string& line) {
    // The assignment frees the block of the previous line, which text may still refer to, so Take
    // has to follow before anything reads text.
    placed = std::make_unique<Placed>(line);
    text.Take(placed->View());
}

LineMarks Marks(const LineText& text) {
    LineMarks marks;
    text.FindMarks(marks);
    return marks;
}

// Every vector search the processor can run (16 bytes at a time, 32 with
// AVX2, 64 with AVX-512) gives what the plain reading gives.
void ExpectSameAsByteByByte(const LineText& text, const std::string& what) {
    LineMarks plain;
    text.FindMarksByteByByte(plain);
    for (LineText::Search search : LineText::Searches()) {
        // Fresh marks for each search, so that a field it fails to set can't show the value of the
        // search before.
        LineMarks marks;
        (text.*search)(marks);
        for (int k = 0; k < KeywordCount; ++k) {
            EXPECT_EQ(marks.first[k], plain.first[k]) << what << ", keyword " << keywordTexts[k];
        }
        EXPECT_EQ(marks.present, plain.present) << what;
        EXPECT_EQ(marks.hasEndDot, plain.hasEndDot) << what;
        EXPECT_EQ(marks.open1, plain.open1) << what;
        EXPECT_EQ(marks.close1, plain.close1) << what;
        EXPECT_EQ(marks.open2, plain.open2) << what;
        EXPECT_EQ(marks.close2, plain.close2) << what;
    }
}

TEST(LineTextTest, FindsEveryKeywordAtEveryPositionAndLength) {
    LineText text;
    std::unique_ptr<Placed> held;
    for (int k = 0; k < KeywordCount; ++k) {
        std::string keyword = keywordTexts[k];
        // 7 shares no factor with 32, and even the longest keyword gets 35 places (0 to 238), so
        // each keyword starts at every offset within a 16-byte or 32-byte chunk.
        for (std::size_t at = 0; at + keyword.size() <= 255; at += 7) {
            std::string line = std::string(at, 'x') + keyword;
            TakePlaced(text, held, line);
            EXPECT_EQ(Marks(text).first[k], at + 1) << keyword << " at " << at;
            ExpectSameAsByteByByte(text, keyword + " at " + std::to_string(at));
        }
        // Cut by the 255-character limit: gone.
        TakePlaced(text, held, std::string(252, 'x') + keyword);
        // asm and end fill characters 253 to 255 exactly and are still found; the longer words
        // lose their last letters.
        EXPECT_EQ(Marks(text).first[k], keyword.size() <= 3 ? 253 : 0) << keyword;
    }
}

TEST(LineTextTest, JudgesFirstOccurrencesAcrossChunkBorders) {
    LineText text;
    std::unique_ptr<Placed> held;
    for (std::size_t at = 10; at < 40; ++at) {
        // With at = 14 the E and N lie in the first 16 bytes and the D in the next; the marks must
        // be 15 for end and 19 for begin. The second end, without a dot, must change neither the
        // position nor hasEndDot.
        std::string line = std::string(at, '.') + "END.Begin" + std::string(20, ' ') + "end";
        TakePlaced(text, held, line);
        LineMarks marks = Marks(text);
        EXPECT_EQ(marks.first[kwEnd], at + 1);
        EXPECT_EQ(marks.first[kwBegin], at + 5);
        EXPECT_TRUE(marks.hasEndDot);
        ExpectSameAsByteByByte(text, "at " + std::to_string(at));
    }
}

// Only A to Z have a lower case: every other byte in place of a letter
// spoils the keyword, and only "." makes an "end.".
TEST(LineTextTest, IgnoresTheCaseOfAToZAndNothingElse) {
    LineText text;
    std::unique_ptr<Placed> held;
    for (int k = 0; k < KeywordCount; ++k) {
        const std::string keyword = keywordTexts[k];
        for (std::size_t letter = 0; letter < keyword.size(); ++letter) {
            for (int byte = 1; byte < 256; ++byte) {
                std::string word = keyword;
                word[letter] = static_cast<char>(byte);
                // The word starts at position 4, right behind an x, as a keyword counts even
                // inside a longer word. For the b of begin only the bytes 'b' and 'B' may give 4.
                TakePlaced(text, held, "  x" + word + " ");
                bool same = rtl::LowerChar(static_cast<char>(byte)) == keyword[letter];
                ASSERT_EQ(Marks(text).first[k] == 4, same) << word;
            }
        }
    }
    for (int byte = 1; byte < 256; ++byte) {
        TakePlaced(text, held, "eNd" + std::string(1, static_cast<char>(byte)));
        ASSERT_EQ(Marks(text).hasEndDot, byte == '.') << byte;
        ExpectSameAsByteByByte(text, "end and byte " + std::to_string(byte));
    }
}

TEST(LineTextTest, AgreesWithTheByteByByteSearchOnAnyBytes) {
    std::string bytes;
    // As 37 is odd, 256 steps in a row give each byte value once, the zero byte included.
    for (int i = 0; i < 300; ++i)
        bytes += static_cast<char>((i * 37 + 11) % 256);
    LineText text;
    std::unique_ptr<Placed> held;
    for (std::size_t length = 0; length <= 300; ++length) {
        TakePlaced(text, held, bytes.substr(0, length));
        EXPECT_EQ(text.Length(), std::min<std::size_t>(length, 255));
        ExpectSameAsByteByByte(text, "length " + std::to_string(length));
    }
}

// Keywords in any case, braces, dots and blanks in every order.
TEST(LineTextTest, AgreesWithTheByteByByteSearchOnTangledLines) {
    const char* pieces[] = {"BEGIN",      "case", "Record", "obJect",    "asm",      "except",
                            "finally",    "eND",  "end.",   "procedure", "Function", "constructor",
                            "destructor", "{",    "}",      " ",         ".",        "x",
                            "ndx",        "ctor", "in"};
    uint32_t state = 4711;
    LineText text;
    std::unique_ptr<Placed> held;
    for (int n = 0; n < 20000; ++n) {
        std::string line;
        // The wanted length is drawn anew from state after each piece, and the line ends as soon
        // as a draw is not above its size; 309 characters are the most it can reach. Neighbouring
        // pieces can form keywords too: case and ndx make casendx, with an end that overlaps case.
        for (state = state * 1103515245u + 12345u; line.size() < (state >> 16) % 300;) {
            state = state * 1103515245u + 12345u;
            line += pieces[(state >> 16) % std::size(pieces)];
        }
        TakePlaced(text, held, line);
        ExpectSameAsByteByByte(text, line);
        LineText copied;
        copied.Assign(line);
        EXPECT_EQ(Marks(copied), Marks(text)) << line;
        if (HasFailure())
            break;
    }
}

// What stands behind the line is no part of it, even where it would
// complete a word the line ends with.
TEST(LineTextTest, NeverLooksPastTheEndOfTheLine) {
    LineText text;
    for (int k = 0; k < KeywordCount; ++k) {
        const std::string keyword = keywordTexts[k];
        for (std::size_t cut = 1; cut < keyword.size(); ++cut) {
            // For end and cut = 2 the line is "x en" with "d." behind it: a search that reads too
            // far would report end and its dot.
            Placed placed("x " + keyword.substr(0, cut), keyword.substr(cut) + ".");
            text.Take(placed.View());
            for (LineText::Search search : LineText::Searches()) {
                LineMarks marks;
                (text.*search)(marks);
                EXPECT_EQ(marks, LineMarks{}) << keyword << " cut at " << cut;
            }
        }
    }
    Placed end("x end", ".");
    text.Take(end.View());
    EXPECT_EQ(Marks(text).first[kwEnd], 3);
    EXPECT_FALSE(Marks(text).hasEndDot);
    Placed cut("unit x; implement", "ation");
    text.Take(cut.View());
    EXPECT_EQ(text.Find(implementation), 0u);
}

// Expected positions. open1 and close1 are the first braces of the line; open2 and close2 are
// looked for behind close1 and are 0 without one. In "} {" the only opening brace is therefore
// both open1 and open2.
struct BraceCase {
    const char* line;
    uint16_t open1, close1, open2, close2;
};

TEST(LineTextTest, FindsTheBracesTheKeywordTestNeeds) {
    const BraceCase cases[] = {
        {"no braces", 0, 0, 0, 0}, {"{ a", 1, 0, 0, 0},       {"a }", 0, 3, 0, 0},
        {"{a} {b}", 1, 3, 5, 7},   {"} {", 3, 1, 3, 0},       {"}}{{", 3, 1, 3, 2},
        {"{{ }", 1, 4, 0, 0},      {"[a] (*b*)", 0, 0, 0, 0}, {"x{y}z}", 2, 4, 0, 6},
    };
    LineText text;
    std::unique_ptr<Placed> held;
    for (const BraceCase& c : cases) {
        TakePlaced(text, held, c.line);
        LineMarks marks = Marks(text);
        EXPECT_EQ(marks.open1, c.open1) << c.line;
        EXPECT_EQ(marks.close1, c.close1) << c.line;
        EXPECT_EQ(marks.open2, c.open2) << c.line;
        EXPECT_EQ(marks.close2, c.close2) << c.line;
        ExpectSameAsByteByByte(text, c.line);
    }
}

TEST(LineTextTest, FindsAWordInAnyCaseAtEveryPosition) {
    LineText text;
    std::unique_ptr<Placed> held;
    // The filler i is also the first letter of the word, so each position before the word is a
    // false start. At 241 the word ends on character 255 and is found at 242; from 242 on it is
    // cut and gives 0.
    for (std::size_t at = 0; at + 14 <= 260; ++at) {
        TakePlaced(text, held, std::string(at, 'i') + "ImplemenTATION");
        EXPECT_EQ(text.Find(implementation), at + 14 <= 255 ? at + 1 : 0) << at;
    }
    TakePlaced(text, held, "implementatio");
    EXPECT_EQ(text.Find(implementation), 0u);
    TakePlaced(text, held, "Implementation@implementation");
    EXPECT_EQ(text.Find(implementation), 1u);
    TakePlaced(text, held, "implementati0n IMPLEMENTATION");
    EXPECT_EQ(text.Find(implementation), 16u);
}

// Each cut at every place of a line up to 255 characters, alone, with the
// other cuts before and behind it, and missing; the slack behind the line
// holds all four, which must not be found. The widest search and the one
// of 16 bytes give the same.
TEST(LineTextTest, FindsTheFirstOfEachHeaderCut) {
    LineText text;
    const std::string cutChars = " .(;";
    auto expectSameAsFind = [&](const std::string& line) {
        Placed placed(line, " .(; .(;");
        text.Take(placed.View());
        std::string_view cut = text.Text();
        for (LineText::Cuts cuts : {text.FindCuts(), text.FindCutsSse2()}) {
            EXPECT_EQ(cuts.blank, cut.find(' ')) << line;
            EXPECT_EQ(cuts.dot, cut.find('.')) << line;
            EXPECT_EQ(cuts.parenthesis, cut.find('(')) << line;
            EXPECT_EQ(cuts.semicolon, cut.find(';')) << line;
        }
    };
    for (std::size_t length = 0; length <= 260; ++length) {
        expectSameAsFind(std::string(length, 'x'));
        for (char c : cutChars) {
            for (std::size_t at = 0; at < length; at += 3) {
                std::string line(length, 'x');
                line[at] = c;
                expectSameAsFind(line);
                for (std::size_t other = 0; other < length; other += 11)
                    line[other] = cutChars[(other / 11) % 4];
                expectSameAsFind(line);
            }
        }
        if (HasFailure())
            break;
    }
    expectSameAsFind("function TForm1.Button1Click(Sender: TObject);");
}

TEST(LineTextTest, AShorterLineLeavesNothingOfTheLongerOne) {
    LineText text;
    std::unique_ptr<Placed> held;
    text.Assign(std::string(100, 'x') + "procedure");
    text.Assign("pro");
    EXPECT_EQ(Marks(text).present, 0);
    EXPECT_EQ(text.Text(), "pro");
    // If the old "nd" stayed behind the new "e", a search that ignores the new length would find
    // end again.
    text.Assign("end");
    text.Assign("e");
    EXPECT_EQ(Marks(text).present, 0);
}

}  // namespace
}  // namespace kelvadin::index
