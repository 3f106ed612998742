#pragma once
// The incremental search over the rows of the routine list box.

#include <cstdint>
#include <string_view>

#include "rtl/TStrings.h"

namespace kelvadin::browser {

// Looks for searchText, ignoring the case of A to Z, in the rows from
// searchFrom on, without going back to the top. On a find searchFrom becomes
// that row. Either way searchFrom then grows by one (it stops at the largest
// 16-bit value rather than turning negative). An empty text occurs nowhere.
// Gives the row found, or -1.
int FindInRows(const rtl::TStrings& rows, std::string_view searchText, std::int16_t& searchFrom);

}  // namespace kelvadin::browser
