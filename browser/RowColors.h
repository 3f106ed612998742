#pragma once
// The colours of the routine list box's rows: teal and maroon by turns, the
// button highlight for the focused row, the selection colour for the
// selected one (which wins when a row is both).

#include "platform/Types.h"

namespace kelvadin::browser {

constexpr platform::Color clTeal = platform::Rgb(0, 128, 128);
constexpr platform::Color clMaroon = platform::Rgb(128, 0, 0);
constexpr platform::Color clWhite = platform::Rgb(255, 255, 255);

// The fill of row index; buttonHighlight and highlight are the system's
// button-highlight and selection colours.
platform::Color RowFillColor(int index, bool focused, bool selected,
                             platform::Color buttonHighlight, platform::Color highlight);

}  // namespace kelvadin::browser
