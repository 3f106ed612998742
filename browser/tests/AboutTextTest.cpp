/*
 * Checks the about text by its fixed parts: the program's name opens it, and the version follows
 * further down.
 */
#include "browser/AboutText.h"

#include <gtest/gtest.h>

namespace kelvadin::browser {
namespace {

TEST(AboutTextTest, NamesTheProgramWhatItDoesAndItsVersion) {
    std::string text = AboutText();
    EXPECT_EQ(text.rfind("Kelvadin\r\n", 0), 0u);
    EXPECT_NE(text.find("routines"), std::string::npos);
    EXPECT_NE(text.find(std::string("Version ") + KELVADIN_VERSION), std::string::npos);
    // The character after the second line feed must start "Version", so it opens the third line.
    EXPECT_EQ(text.find('\n', text.find('\n') + 1) + 1, text.find("Version"));
}

}  // namespace
}  // namespace kelvadin::browser
