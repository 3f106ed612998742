#pragma once
// The line GoTo takes the editor to: the start of the routine shown in the
// selected row, or its end when a short routine begins below the cursor
// (the editor then shows the whole routine once it scrolls down to it).

#include <cstdint>

#include "index/RoutineList.h"

namespace kelvadin::browser {

// The longest routine, counted as end line minus start line, for which the
// jump goes to its end line.
constexpr int ShortRoutineSpan = 18;

// The first entry, in list order, shown in row; null when none is (and for
// a negative row).
const index::RoutineEntry* EntryOfRow(const index::TListp& list, int row);

// E when the cursor row C is above S, S <= E and E - S <= 18; else S.
std::int16_t JumpLine(std::int16_t startLine, std::int16_t endLine, std::int16_t cursorRow);

// The line for the entry shown in selectedRow; 1 when no entry shows it.
std::int16_t TargetLineOf(const index::TListp& list, int selectedRow, std::int16_t cursorRow);

}  // namespace kelvadin::browser
