#include "index/LineText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "rtl/TextCase.h"

namespace kelvadin::index {
namespace {

const char* const keywordTexts[KeywordCount] = {
    "begin",   "case", "record",    "object",   "asm",         "except",
    "finally", "end",  "procedure", "function", "constructor", "destructor",
};

// The line sits at the very end of its own heap block, so a read past it is
// a fault under the address sanitizer.
void AssignExactly(LineText& text, const std::string& line) {
    auto block = std::make_unique<char[]>(line.size() + 1);
    char* start = block.get() + 1;
    std::copy(line.begin(), line.end(), start);
    text.Assign(std::string_view(start, line.size()));
}

void ExpectSameAsByteByByte(const LineText& text, const std::string& what) {
    KeywordPositions fast, plain;
    text.FindKeywords(fast);
    text.FindKeywordsByteByByte(plain);
    for (int k = 0; k < KeywordCount; ++k) {
        EXPECT_EQ(fast.first[k], plain.first[k]) << what << ", keyword " << keywordTexts[k];
    }
    EXPECT_EQ(fast.present, plain.present) << what;
    EXPECT_EQ(fast.hasEndDot, plain.hasEndDot) << what;
}

TEST(LineTextTest, FindsEveryKeywordAtEveryPositionAndLength) {
    LineText text;
    for (int k = 0; k < KeywordCount; ++k) {
        std::string keyword = keywordTexts[k];
        for (std::size_t at = 0; at + keyword.size() <= 255; at += 7) {
            std::string line = std::string(at, 'x') + keyword;
            AssignExactly(text, line);
            KeywordPositions found;
            text.FindKeywords(found);
            EXPECT_EQ(found.first[k], at + 1) << keyword << " at " << at;
            ExpectSameAsByteByByte(text, keyword + " at " + std::to_string(at));
        }
    }
}

TEST(LineTextTest, JudgesFirstOccurrencesAcrossChunkBorders) {
    LineText text;
    for (std::size_t at = 10; at < 40; ++at) {
        std::string line = std::string(at, '.') + "END.Begin" + std::string(20, ' ') + "end";
        AssignExactly(text, line);
        KeywordPositions found;
        text.FindKeywords(found);
        EXPECT_EQ(found.first[kwEnd], at + 1);
        EXPECT_EQ(found.first[kwBegin], at + 5);
        EXPECT_TRUE(found.hasEndDot);
        ExpectSameAsByteByByte(text, "at " + std::to_string(at));
    }
}

TEST(LineTextTest, LowercasesOnlyAToZAtEveryLength) {
    std::string bytes;
    for (int i = 0; i < 300; ++i)
        bytes += static_cast<char>((i * 37 + 11) % 256);
    LineText text;
    for (std::size_t length = 0; length <= 300; ++length) {
        std::string line = bytes.substr(0, length);
        AssignExactly(text, line);
        std::size_t kept = std::min<std::size_t>(length, 255);
        EXPECT_EQ(text.Lower(), rtl::LowerCase(line).view()) << "length " << length;
        EXPECT_EQ(text.Length(), kept);
        bool brace = line.substr(0, kept).find_first_of("{}") != std::string::npos;
        EXPECT_EQ(text.HasBrace(), brace) << "length " << length;
        ExpectSameAsByteByByte(text, "length " + std::to_string(length));
    }
}

TEST(LineTextTest, AShorterLineLeavesNothingOfTheLongerOne) {
    LineText text;
    text.Assign(std::string(100, 'x') + "procedure");
    text.Assign("pro");
    KeywordPositions found;
    text.FindKeywords(found);
    EXPECT_EQ(found.present, 0);
    EXPECT_EQ(text.Lower(), "pro");
}

}  // namespace
}  // namespace kelvadin::index
