#include "browser/RowColors.h"

namespace kelvadin::browser {

platform::Color RowFillColor(int index, bool focused, bool selected,
                             platform::Color buttonHighlight, platform::Color highlight) {
    platform::Color color = index % 2 == 0 ? clTeal : clMaroon;
    if (focused)
        color = buttonHighlight;
    if (selected)
        color = highlight;
    return color;
}

}  // namespace kelvadin::browser
