#pragma once
// The colours of the routine list box's rows: teal and maroon by turns, the
// button highlight for the focused row, the selection colour for the
// selected one (which wins when a row is both).

#include "framework/Graphics.h"

namespace kelvadin::browser {

framework::TColor RowFillColor(int index, bool focused, bool selected);

}  // namespace kelvadin::browser
