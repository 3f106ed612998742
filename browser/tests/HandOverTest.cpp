#include "browser/HandOver.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace kelvadin::browser {
namespace {

TEST(HandOverTest, TakesThreePiecesAndIgnoresTheRest) {
    const struct {
        const char* text;
        const char* fileName;
        const char* token;
        std::int16_t row;
    } cases[] = {
        {"C:\\U\\MAIN.PAS/TForm1.FormCreate/120", "C:\\U\\MAIN.PAS", "TForm1.FormCreate", 120},
        {"A.PAS//", "A.PAS", "", 0},
        {"X.PAS/a/b/12", "X.PAS", "a", 0},
        {"X.PAS/a/12/13", "X.PAS", "a", 12},
        {"//", "", "", 0},
        {"X.PAS/t/$1A", "X.PAS", "t", 26},
        {"X.PAS/t/  7", "X.PAS", "t", 7},
        {"X.PAS/t/7 ", "X.PAS", "t", 0},
        {"X.PAS/t/65537", "X.PAS", "t", 1},  // low 16 bits
        {"X.PAS/t/40000", "X.PAS", "t", -25536},
    };
    for (const auto& c : cases) {
        HandOverParameters p = ParseHandOver(c.text);
        EXPECT_EQ(p.editorFileName.view(), c.fileName) << c.text;
        EXPECT_EQ(p.currentToken.view(), c.token) << c.text;
        EXPECT_EQ(p.cursorRow, c.row) << c.text;
    }
}

TEST(HandOverTest, FewerThanThreePiecesRaiseBadParameters) {
    for (const char* text : {"X.PAS/tok", "", "X.PAS", "/"}) {
        try {
            ParseHandOver(text);
            ADD_FAILURE() << "no exception for " << text;
        } catch (const EBadParameters& e) {
            EXPECT_EQ(e.Message(),
                      "Incorrect Parameters\r\nShould be:\r\n$SAVE $EDNAME $CURTOKEN $ROW");
            EXPECT_STREQ(e.ClassName(), "EBadParameters");
        }
    }
}

TEST(HandOverTest, ReadsOnlyTheFirst255Characters) {
    // The third slash lies past character 255: only two pieces remain.
    std::string text = std::string(252, 'p') + "/tok/" + "12";
    EXPECT_THROW(ParseHandOver(text), EBadParameters);
    std::string cut = std::string(240, 'p') + "/tok/" + std::string(20, '9');
    HandOverParameters p = ParseHandOver(cut);
    EXPECT_EQ(p.editorFileName.size(), 240u);
    EXPECT_EQ(p.cursorRow, 0);  // 10 nines remain: not a 32-bit value
}

TEST(HandOverTest, BadParametersIsARunTimeLibraryException) {
    EBadParameters e("x");
    const rtl::Exception& base = e;
    EXPECT_EQ(base.Message(), "x");
}

}  // namespace
}  // namespace kelvadin::browser

namespace kelvadin::browser {
namespace {

TEST(HandOverTextOfTest, ReadsNoMoreThanTheBlockAnd255Bytes) {
    // A block of exactly five bytes without a terminator (the sanitizer
    // build would see a read past it).
    auto exact = std::make_unique<char[]>(5);
    std::memcpy(exact.get(), "A.PAS", 5);
    EXPECT_EQ(HandOverTextOf({HandOverTag, exact.get(), 5}).view(), "A.PAS");
    const char text[] = "A.PAS/tok/12";
    EXPECT_EQ(HandOverTextOf({HandOverTag, text, sizeof text}).view(), "A.PAS/tok/12");
    const char inner[] = {'a', '/', 'b', '\0', 'x', '/', 'y'};
    EXPECT_EQ(HandOverTextOf({HandOverTag, inner, sizeof inner}).view(), "a/b");
    std::string big(1000, 'q');  // no NUL among the first 255 bytes
    EXPECT_EQ(HandOverTextOf({HandOverTag, big.data(), 1000}).size(), 255u);
    EXPECT_EQ(HandOverTextOf({HandOverTag, nullptr, 10}).view(), "");
    EXPECT_EQ(HandOverTextOf({HandOverTag, text, 0}).view(), "");
}

}  // namespace
}  // namespace kelvadin::browser
