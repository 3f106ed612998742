/*
 * Checks both ends of a hand-over: the sender's block of NUL-ended fields, and the reader that
 * turns it back into file name, token and row. The raw bytes of a received message are first cut
 * to the length given and to the block's bound; the reader then takes three fields or throws.
 * Blocks are built with the s suffix because they contain NULs.
 */
#include "browser/HandOver.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace kelvadin::browser {
namespace {

using namespace std::string_literals;

// The row is the third field, whatever follows: with "b" there and "12" fourth, the row is 0.
// Leading blanks and $ for hexadecimal are accepted, a trailing blank gives 0, and larger numbers
// wrap to 16 bits: 40000 - 65536 = -25536. Literals are split after \0 so that digits following it
// do not join the escape.
TEST(HandOverTest, TakesThreeFieldsAndIgnoresTheRest) {
    const struct {
        std::string block;
        const char* fileName;
        const char* token;
        std::int16_t row;
    } cases[] = {
        {"C:\\U\\MAIN.PAS\0TForm1.FormCreate\0"
         "120\0"s,
         "C:\\U\\MAIN.PAS", "TForm1.FormCreate", 120},
        {"A.PAS\0\0\0"s, "A.PAS", "", 0},
        {"X.PAS\0a\0b\0"
         "12\0"s,
         "X.PAS", "a", 0},
        {"X.PAS\0a\0"
         "12\0"
         "13\0"s,
         "X.PAS", "a", 12},
        {"\0\0\0"s, "", "", 0},
        {"X.PAS\0t\0$1A\0"s, "X.PAS", "t", 26},
        {"X.PAS\0t\0  7\0"s, "X.PAS", "t", 7},
        {"X.PAS\0t\0"
         "7 \0"s,
         "X.PAS", "t", 0},
        {"X.PAS\0t\0"
         "65537\0"s,
         "X.PAS", "t", 1},  // low 16 bits
        {"X.PAS\0t\0"
         "40000\0"s,
         "X.PAS", "t", -25536},
        // A "/" belongs to its field: a path with forward slashes, a word.
        {"C:/units/Two.pas\0Foo/Bar\0"
         "1\0"s,
         "C:/units/Two.pas", "Foo/Bar", 1},
        {"a/b/c\0\0\0"s, "a/b/c", "", 0},
    };
    for (const auto& c : cases) {
        HandOverParameters p = ReadHandOver(c.block);
        EXPECT_EQ(p.editorFileName.view(), c.fileName) << c.fileName;
        EXPECT_EQ(p.currentToken.view(), c.token) << c.fileName;
        EXPECT_EQ(p.cursorRow, c.row) << c.fileName;
    }
}

// A field counts only once its NUL is there, so the "12" left open at the end is no third field,
// while "\0\0" is two empty ones.
TEST(HandOverTest, FewerThanThreeFieldsRaiseBadParameters) {
    // The old text form among them: one field, slashes and all.
    for (const std::string& block : {"X.PAS\0tok\0"s, ""s, "X.PAS"s,
                                     "X.PAS\0tok\0"
                                     "12"s,
                                     "A.PAS/t/1\0"s, "\0\0"s}) {
        try {
            ReadHandOver(block);
            ADD_FAILURE() << "no exception for a block of " << block.size() << " bytes";
        } catch (const EBadParameters& e) {
            EXPECT_EQ(e.Message(),
                      "Incorrect Parameters\r\nShould be:\r\n$SAVE $EDNAME $CURTOKEN $ROW");
            EXPECT_STREQ(e.ClassName(), "EBadParameters");
        }
    }
}

// The path is cut to 255 characters, yet the token is still found after all 300. In the second
// block the first two fields take 501 + 261 = 762 bytes, so the NUL after the eight digits lies at
// offset 770, beyond the bound.
TEST(HandOverTest, AFieldKeeps255CharactersAndNothingPastTheBoundIsRead) {
    const std::string longPath(300, 'p');
    HandOverParameters p = ReadHandOver(longPath + '\0' +
                                        "tok\0"
                                        "12\0"s);
    EXPECT_EQ(p.editorFileName.view(), longPath.substr(0, 255));
    EXPECT_EQ(p.currentToken.view(), "tok");
    EXPECT_EQ(p.cursorRow, 12);
    // The third field ends past 768 bytes: only two fields are read.
    EXPECT_THROW(
        ReadHandOver(std::string(500, 'a') + '\0' + std::string(260, 'b') + '\0' + "12345678\0"s),
        EBadParameters);
}

// Missing fields are filled up as empty ones and a fourth is dropped, so the reader finds three in
// each block. The longest case here takes 256 + 256 + 6 = 518 bytes.
TEST(HandOverTest, BlocksOfTheSenderReadBackWhole) {
    using P = std::vector<rtl::String255>;
    EXPECT_EQ(HandOverBlock(P{"a", "b", "c"}), "a\0b\0c\0"s);
    EXPECT_EQ(HandOverBlock(P{"a"}), "a\0\0\0"s);
    EXPECT_EQ(HandOverBlock(P{"a", "b", "c", "d"}), "a\0b\0c\0"s);
    EXPECT_EQ(HandOverBlock(P{}), "\0\0\0"s);
    const rtl::String255 longest(std::string(255, 'x'));
    const std::string block = HandOverBlock(P{longest, longest, "32767"});
    EXPECT_LE(block.size(), HandOverBlockRoom);
    HandOverParameters p = ReadHandOver(block);
    EXPECT_EQ(p.editorFileName.view(), longest.view());
    EXPECT_EQ(p.currentToken.view(), longest.view());
    EXPECT_EQ(p.cursorRow, 32767);
}

// Binding to the base reference compiles only while the class derives publicly from it.
TEST(HandOverTest, BadParametersIsARunTimeLibraryException) {
    EBadParameters e("x");
    const rtl::Exception& base = e;
    EXPECT_EQ(base.Message(), "x");
}

TEST(HandOverBytesOfTest, KeepsNoMoreThanTheBlockAndTheBound) {
    // A block of exactly five bytes without a terminator (the sanitizer
    // build would see a read past it).
    auto exact = std::make_unique<char[]>(5);
    std::memcpy(exact.get(), "A.PAS", 5);
    EXPECT_EQ(HandOverBytesOf({HandOverTag, exact.get(), 5}), "A.PAS");
    const std::string block =
        "A.PAS\0tok\0"
        "12\0"s;
    // 13 is the whole block, its last NUL included: 6 + 4 + 3.
    EXPECT_EQ(HandOverBytesOf({HandOverTag, block.data(), 13}), block);
    std::string big(1000, 'q');
    EXPECT_EQ(HandOverBytesOf({HandOverTag, big.data(), 1000}).size(), HandOverBlockRoom);
    // A null pointer gives an empty block even though a length of 10 is claimed.
    EXPECT_EQ(HandOverBytesOf({HandOverTag, nullptr, 10}), "");
    EXPECT_EQ(HandOverBytesOf({HandOverTag, block.data(), 0}), "");
}

}  // namespace
}  // namespace kelvadin::browser
