#include "browser/TargetLine.h"

namespace kelvadin::browser {

const index::RoutineEntry* EntryOfRow(const index::TListp& list, int row) {
    if (row < 0)
        return nullptr;  // -1 marks the hidden entries, never a row
    for (int i = 0; i < list.Count(); ++i) {
        const index::RoutineEntry* entry = list.Get(i);
        if (entry->RowIndex == row)
            return entry;
    }
    return nullptr;
}

std::int16_t JumpLine(std::int16_t startLine, std::int16_t endLine, std::int16_t cursorRow) {
    // The difference is taken in full integers: line numbers are at least 0,
    // so it never needs the 16-bit wrap.
    const int span = static_cast<int>(endLine) - static_cast<int>(startLine);
    if (cursorRow < startLine && startLine <= endLine && span <= ShortRoutineSpan)
        return endLine;
    return startLine;
}

std::int16_t TargetLineOf(const index::TListp& list, int selectedRow, std::int16_t cursorRow) {
    const index::RoutineEntry* entry = EntryOfRow(list, selectedRow);
    if (entry == nullptr)
        return 1;
    return JumpLine(entry->StartLine, entry->EndLine, cursorRow);
}

}  // namespace kelvadin::browser
