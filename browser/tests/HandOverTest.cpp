#include "browser/HandOver.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/fake/FakeDesktop.h"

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

TEST(HandOverTest, AFieldKeeps255CharactersAndNothingPastTheBoundIsRead) {
    const std::string longPath(300, 'p');
    HandOverParameters p = ReadHandOver(longPath + '\0' +
                                        "tok\0"
                                        "12\0"s);
    EXPECT_EQ(p.editorFileName.view(), longPath.substr(0, 255));
    EXPECT_EQ(p.currentToken.view(), "tok");
    EXPECT_EQ(p.cursorRow, 12);
    // 1793 bytes are read (three fields of 255 characters, and a UTF-8 path
    // of 256 characters of up to 4 bytes): a third field that ends past
    // them is not read, nor is a UTF-8 path.
    const std::string a(1000, 'a'), b(780, 'b');
    EXPECT_THROW(ReadHandOver(a + '\0' + b + '\0' + "12345678901234\0"s), EBadParameters);
    EXPECT_FALSE(ReadHandOver(a + '\0' + b + '\0' + "1\0"s + std::string(10, 'p') + '\0').unitPath);
    EXPECT_EQ(ReadHandOver(a + '\0' + b + '\0' + "1\0ppppp\0"s).unitPath, "ppppp");
}

TEST(HandOverTest, BlocksOfTheSenderReadBackWhole) {
    using P = std::vector<rtl::String255>;
    EXPECT_EQ(HandOverBlock(P{"a", "b", "c"}, "a"), "a\0b\0c\0a\0"s);
    EXPECT_EQ(HandOverBlock(P{"a"}, "a"), "a\0\0\0a\0"s);
    EXPECT_EQ(HandOverBlock(P{"a", "b", "c", "d"}, "a"), "a\0b\0c\0a\0"s);
    EXPECT_EQ(HandOverBlock(P{}, ""), "\0\0\0\0"s);
    // The path outside the ANSI code page travels in UTF-8 behind "?".
    EXPECT_EQ(HandOverBlock(P{"?.pas", "t", "1"}, "\xD0\x96.pas"),
              "?.pas\0t\0001\0\xD0\x96.pas\0"s);
    // The longest block: 4-byte characters in the path, cut after 256.
    const rtl::String255 longest(std::string(255, 'x'));
    std::string longestPath;
    for (int i = 0; i < 300; ++i)
        longestPath += "\xF0\x9F\x98\x80";
    const std::string block = HandOverBlock(P{longest, longest, "32767"}, longestPath);
    EXPECT_LE(block.size(), HandOverBlockRoom);
    HandOverParameters p = ReadHandOver(block);
    EXPECT_EQ(p.editorFileName.view(), longest.view());
    EXPECT_EQ(p.currentToken.view(), longest.view());
    EXPECT_EQ(p.cursorRow, 32767);
    EXPECT_EQ(p.unitPath, longestPath.substr(0, std::size_t{4} * 256));
}

// The fake desktop's ANSI code page is Latin-1.
TEST(HandOverTest, TheUnitPathIsTheBlocksOwnOnlyWhenTheCaptionNamesIt) {
    platform::fake::FakeDesktop desktop;
    const std::string cyrillic = "C:\\\xD0\x9C\xD0\xBE\xD0\xB4.pas";  // C:\Мод.pas
    const std::string latin = "C:\\caf\xC3\xA9.pas";                  // C:\café.pas
    const std::string longPath(256, 'p');
    const struct {
        std::string block;
        std::string unitPath;
    } cases[] = {
        {"C:\\???.pas\0t\0001\0"s + cyrillic + '\0', cyrillic},
        {"C:\\caf\xE9.pas\0t\0001\0"s + latin + '\0', latin},
        // Three fields, as a hand-over typed by hand: the path field as ANSI.
        {"C:\\caf\xE9.pas\0t\0001\0"s, latin},
        // A UTF-8 path that is not the one the caption names is not taken.
        {"C:\\caf\xE9.pas\0t\0001\0C:\\other.pas\0"s, latin},
        {"C:\\???.pas\0t\0001\0C:\\abc.pas\0"s, "C:\\???.pas"},
        // A path longer than 255 characters arrives with 256 of them.
        {longPath.substr(0, 255) + "\0t\0001\0"s + longPath + '\0', longPath},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UnitPathOf(ReadHandOver(c.block), desktop), c.unitPath) << c.unitPath;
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
    EXPECT_EQ(HandOverBytesOf({HandOverTag, block.data(), 13}), block);
    std::string big(2000, 'q');
    EXPECT_EQ(HandOverBytesOf({HandOverTag, big.data(), 2000}).size(), HandOverBlockRoom);
    EXPECT_EQ(HandOverBytesOf({HandOverTag, nullptr, 10}), "");
    EXPECT_EQ(HandOverBytesOf({HandOverTag, block.data(), 0}), "");
}

}  // namespace
}  // namespace kelvadin::browser
