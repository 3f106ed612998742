#pragma once
// The rows of the routine list box: which entries a fill shows and what each
// row says. The main window's fill and the command-line tool both use this.

#include <cstdint>
#include <functional>
#include <string_view>

#include "index/RoutineList.h"
#include "rtl/ShortString.h"

namespace kelvadin::index {

// Bits of the show options: kinds 0 to 3 (bit k shows kind k), then the columns.
constexpr int ShowObjectNameBit = 4;
constexpr int ShowBlockTypeBit = 5;
constexpr int ShowBlockNameBit = 6;
constexpr int ShowStartLineBit = 7;

// Every column but the start line is preceded by this.
constexpr std::string_view ColumnSeparator = "     ";

// Hidden when lowerFilter (already lowercased) is not empty and does not
// occur in the lowercased header, or when the entry's kind is turned off.
bool IsShown(const RoutineEntry& entry, uint16_t showOptions, std::string_view lowerFilter);

// The row: start line, object name, block type, block name, as the options
// choose, cut to 255 characters.
rtl::String255 RowText(const RoutineEntry& entry, uint16_t showOptions);

// Takes one row; may raise when the list box cannot take it.
using AddRowFunc = std::function<void(const rtl::String255& rowText)>;

// Sets every entry's RowIndex, in list order: the row that shows it, or -1.
// Gives each shown row to addRow and returns how many it took. When addRow
// raises, the fill ends there and every entry not shown by a row taken holds
// -1. The list is not sorted here: the caller sorts it first.
int FillRows(TListp& list, uint16_t showOptions, std::string_view objectFilter,
             const AddRowFunc& addRow);

}  // namespace kelvadin::index
