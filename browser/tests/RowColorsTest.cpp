/*
 * Checks the fill colour of a list row: even rows are teal and odd rows maroon, unless the row is
 * focused or selected.
 */
#include "browser/RowColors.h"

#include <gtest/gtest.h>

namespace kelvadin::browser {
namespace {

using namespace framework;

TEST(RowColorsTest, AlternatesAndLetsSelectionWinOverFocus) {
    const struct {
        int index;
        bool focused, selected;
        TColor expected;
    } cases[] = {
        {0, false, false, clTeal},        {1, false, false, clMaroon},
        {2, false, false, clTeal},        {3, true, false, clBtnHighlight},
        {4, true, false, clBtnHighlight}, {5, false, true, clHighlight},
        {6, false, true, clHighlight},    {7, true, true, clHighlight},
    };
    // Row 7 is both focused and selected and expects clHighlight; testing focus first would give
    // clBtnHighlight.
    for (const auto& c : cases) {
        EXPECT_EQ(RowFillColor(c.index, c.focused, c.selected), c.expected) << "row " << c.index;
    }
}

}  // namespace
}  // namespace kelvadin::browser
