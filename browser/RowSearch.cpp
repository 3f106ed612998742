/*
 * Finds a substring in the rows by lower-casing both sides, and keeps the place to resume in the
 * caller's counter, so repeated calls step from match to match.
 */
#include "browser/RowSearch.h"

#include <cstdint>

#include "rtl/TextCase.h"

namespace kelvadin::browser {

namespace {

int FindRow(const rtl::TStrings& rows, std::string_view lowerText, int from) {
    if (lowerText.empty())
        return -1;
    // Rows past the 16-bit range could not be held in searchFrom.
    for (int row = from < 0 ? 0 : from; row < rows.Count() && row <= INT16_MAX; ++row) {
        if (rtl::LowerCase(rows.Get(row)).view().find(lowerText) != std::string_view::npos)
            return row;
    }
    return -1;
}

}  // namespace

int FindInRows(const rtl::TStrings& rows, std::string_view searchText, std::int16_t& searchFrom) {
    const rtl::String255 lowerText = rtl::LowerCase(searchText);
    const int found = FindRow(rows, lowerText, searchFrom);
    if (found >= 0)
        searchFrom = static_cast<std::int16_t>(found);
    // After a find in row 4 the next search starts at 5; a miss from 5 moves it to 6.
    if (searchFrom < INT16_MAX)
        ++searchFrom;
    return found;
}

}  // namespace kelvadin::browser
