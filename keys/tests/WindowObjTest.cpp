/*
 * Checks how a TWindowObj compares the class name of a window on the current desktop with a wanted
 * name. Only as many characters as the wanted name has take part, so the match is on a prefix, and
 * A to Z compare without regard to case. A wanted name has to be set first; until then no window
 * matches.
 */
#include "keys/WindowObj.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/Desktop.h"
#include "platform/fake/FakeDesktop.h"

namespace kelvadin::keys {
namespace {

class WindowObjTest : public testing::Test {
  protected:
    void SetUp() override { platform::SetCurrentDesktop(&desktop); }
    void TearDown() override { platform::SetCurrentDesktop(nullptr); }
    platform::fake::FakeDesktop desktop;
};

TEST_F(WindowObjTest, NewObjectHasFoundNothingAndMatchesNothing) {
    TWindowObj windowObj;
    EXPECT_EQ(windowObj.GetFoundWindow(), 0u);
    EXPECT_FALSE(windowObj.MatchesClass(desktop.AddWindow("Edit")));
}

TEST_F(WindowObjTest, MatchesClassNamesThatBeginWithTheWantedName) {
    struct Case {
        std::string wanted;
        std::string className;
        bool matches;
    };
    // The characters [ and { are 0x5B and 0x7B, 0x20 apart like the two cases of a letter. The
    // pair "A[" and "a{" therefore catches a fold that is applied to more than letters.
    const Case cases[] = {
        {"Edit", "Edit", true},
        {"Edit", "EDIT", true},
        {"Edit", "editor", true},
        {"Edit", "Edit32", true},
        {"Edit", "Edi", false},
        {"Edit", "TEdit", false},
        {"Edit", "Ed", false},
        {"Edit", "", false},
        {"Edit", "Edjt", false},
        {"TAppBuilder", "tappbuilder", true},
        {"A[", "a[", true},
        {"A[", "a{", false},
        // Only A to Z fold: 0xC9 and 0xE9 are different letters here.
        {"\xC9", "\xE9", false},
        // Nothing wanted: GetClassName reads no character, so no match.
        {"", "Edit", false},
    };
    for (const Case& c : cases) {
        TWindowObj windowObj;
        windowObj.SetWantedClass(c.wanted);
        EXPECT_EQ(windowObj.MatchesClass(desktop.AddWindow(c.className)), c.matches)
            << "'" << c.wanted << "' against '" << c.className << "'";
    }
}

TEST_F(WindowObjTest, UnreadableClassNameDoesNotMatch) {
    TWindowObj windowObj;
    windowObj.SetWantedClass("Edit");
    // No window has been added, so neither handle names one. The failed read counts as no match.
    EXPECT_FALSE(windowObj.MatchesClass(0));
    EXPECT_FALSE(windowObj.MatchesClass(0xDEAD));
}

TEST_F(WindowObjTest, NewWantedClassReplacesTheOldOne) {
    TWindowObj windowObj;
    windowObj.SetWantedClass("Button");
    windowObj.SetWantedClass("Edit");
    EXPECT_TRUE(windowObj.MatchesClass(desktop.AddWindow("EditBox")));
    EXPECT_FALSE(windowObj.MatchesClass(desktop.AddWindow("Button")));
    // A longer name after a shorter one gets a buffer of its own size.
    windowObj.SetWantedClass("TAppBuilder");
    EXPECT_TRUE(windowObj.MatchesClass(desktop.AddWindow("TAppBuilder")));
    // This name has 9 of the 11 wanted letters. With a buffer still sized for "Edit", only "TApp"
    // would be compared and the window would match.
    EXPECT_FALSE(windowObj.MatchesClass(desktop.AddWindow("TAppBuild")));
}

TEST_F(WindowObjTest, KeepsAtMost255CharactersOfTheWantedName) {
    TWindowObj windowObj;
    windowObj.SetWantedClass(std::string(255, 'x') + "yz");
    // The wanted name is 257 characters long and loses its "yz", so 255 times x is a full match,
    // while 254 is one short.
    EXPECT_TRUE(windowObj.MatchesClass(desktop.AddWindow(std::string(255, 'x'))));
    EXPECT_FALSE(windowObj.MatchesClass(desktop.AddWindow(std::string(254, 'x'))));
}

}  // namespace
}  // namespace kelvadin::keys
