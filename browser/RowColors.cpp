/*
 * Starts from the row's parity and lets each later check overwrite the colour, so their order sets
 * the precedence.
 */
#include "browser/RowColors.h"

namespace kelvadin::browser {

framework::TColor RowFillColor(int index, bool focused, bool selected) {
    framework::TColor color = index % 2 == 0 ? framework::clTeal : framework::clMaroon;
    if (focused)
        color = framework::clBtnHighlight;
    if (selected)
        color = framework::clHighlight;
    return color;
}

}  // namespace kelvadin::browser
