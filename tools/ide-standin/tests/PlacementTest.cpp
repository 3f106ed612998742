/*
 * Checks where a box of a wanted size is put beside Kelvadin's window within a work area, and how
 * a box is read from text. A table pairs work areas with expected boxes, and its test also demands
 * that the result leaves Kelvadin uncovered. The case without room stands apart because its box
 * does cover Kelvadin.
 */
#include "Placement.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace kelvadin::standin {

// GoogleTest finds this by argument-dependent lookup, which would miss it in the unnamed
// namespace; a failure then shows a box as 580,2 760x560.
void PrintTo(const Box& box, std::ostream* out) {
    *out << box.left << ',' << box.top << ' ' << box.width << 'x' << box.height;
}

namespace {

// Kelvadin's main window: 488 x 477 at 84, 2.
constexpr Box kKelvadin{84, 2, 488, 477};
constexpr long kWantedWidth = 760;
constexpr long kWantedHeight = 560;

// Strict comparisons: boxes that only share an edge do not overlap.
bool Overlap(const Box& a, const Box& b) {
    return a.left < b.Right() && b.left < a.Right() && a.top < b.Bottom() && b.top < a.Bottom();
}

bool Inside(const Box& inner, const Box& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.Right() <= outer.Right() &&
           inner.Bottom() <= outer.Bottom();
}

struct PlaceCase {
    Box workArea;
    Box expected;
};

class PlaceBesideTest : public testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceBesideTest, LeavesKelvadinUncoveredInsideTheWorkArea) {
    const PlaceCase& c = GetParam();
    Box placed = PlaceBeside(kKelvadin, c.workArea, kWantedWidth, kWantedHeight);
    EXPECT_EQ(placed, c.expected);
    EXPECT_FALSE(Overlap(placed, kKelvadin));
    EXPECT_TRUE(Inside(placed, c.workArea));
}

// Kelvadin ends at 84 + 488 = 572, so the box starts at 580 and a width of 1280 leaves it 700. A
// width of 900 leaves 320; 899 leaves 319, which sends the box below, to 2 + 477 + 8 = 487.
INSTANTIATE_TEST_SUITE_P(
    Screens, PlaceBesideTest,
    testing::Values(
        // Right of it, 8 pixels apart, as wide as the screen leaves.
        PlaceCase{{0, 0, 1920, 1080}, {580, 2, 760, 560}},
        PlaceCase{{0, 0, 1280, 1024}, {580, 2, 700, 560}},
        PlaceCase{{0, 0, 1024, 768}, {580, 2, 444, 560}},
        PlaceCase{{0, 0, 900, 768}, {580, 2, 320, 560}},  // the least width
        PlaceCase{{0, 0, 1280, 400}, {580, 2, 700, 398}},
        // A work area that starts below the top of the screen (a bar above it).
        PlaceCase{{0, 30, 1280, 994}, {580, 30, 700, 560}},
        // Too narrow on the right: below it.
        PlaceCase{{0, 0, 899, 768}, {84, 487, 760, 281}},
        PlaceCase{{0, 0, 640, 900}, {84, 487, 556, 413}}));

// Here 800 - 580 leaves 220 on the right and 600 - 487 leaves 113 below, both too little.
TEST(PlaceBesideTest, WithRoomNeitherRightNorBelowTakesTheWantedSizeAtTheTopLeft) {
    EXPECT_EQ(PlaceBeside(kKelvadin, {0, 0, 800, 600}, kWantedWidth, kWantedHeight),
              (Box{0, 0, 760, 560}));
}

TEST(ParseBoxTest, ReadsFourNumbersAndRefusesEverythingElse) {
    EXPECT_EQ(ParseBox("84,2,488,477"), (Box{84, 2, 488, 477}));
    EXPECT_EQ(ParseBox("-8,-8,100,50"), (Box{-8, -8, 100, 50}));
    // Left and top may be negative, but a zero width or negative height is refused, as are blanks,
    // a trailing comma and a number too large to hold.
    for (const std::string bad :
         {"", "1,2,3", "1,2,3,4,", "1,2,3,4,5", "1,2,0,4", "1,2,3,-4", "a,2,3,4", " 1,2,3,4",
          "1, 2,3,4", "1,2,3,4 ", "99999999999999999999,2,3,4"}) {
        EXPECT_EQ(ParseBox(bad), std::nullopt) << bad;
    }
}

}  // namespace
}  // namespace kelvadin::standin
