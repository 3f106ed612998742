#include "browser/RowColors.h"

#include <gtest/gtest.h>

namespace kelvadin::browser {
namespace {

constexpr platform::Color ButtonHighlight = platform::Rgb(1, 2, 3);
constexpr platform::Color Highlight = platform::Rgb(4, 5, 6);

TEST(RowColorsTest, AlternatesAndLetsSelectionWinOverFocus) {
    const struct {
        int index;
        bool focused, selected;
        platform::Color expected;
    } cases[] = {
        {0, false, false, platform::Rgb(0, 128, 128)},
        {1, false, false, platform::Rgb(128, 0, 0)},
        {2, false, false, clTeal},
        {3, true, false, ButtonHighlight},
        {4, true, false, ButtonHighlight},
        {5, false, true, Highlight},
        {6, false, true, Highlight},
        {7, true, true, Highlight},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RowFillColor(c.index, c.focused, c.selected, ButtonHighlight, Highlight),
                  c.expected)
            << "row " << c.index;
    }
}

}  // namespace
}  // namespace kelvadin::browser
