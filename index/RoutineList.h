#pragma once
// The routine list: a list of references to the entries of the last scan,
// which it owns through AddEntry and FreeEntries only (TList::Clear leaves
// entries alone).

#include <cstdint>
#include <string_view>

#include "index/RoutineEntry.h"
#include "rtl/TList.h"

namespace kelvadin::index {

// Negative, zero or positive as item1 orders before, with or after item2.
using SortCompareFunc = int (*)(const RoutineEntry* item1, const RoutineEntry* item2);

class TListp : public rtl::TList<RoutineEntry> {
  public:
    // The item array of the sort in progress.
    RoutineEntry** SortItems = nullptr;

    // Orders the list in place with compare, which must be a consistent
    // order. The sort is not stable.
    void Sort(SortCompareFunc compare);
};

// The compare operation of the sort in progress (the one slot all sorts
// share); null outside a sort unless a caller put something there.
SortCompareFunc CurrentSortCompare();

// -1, 0 or +1 by StartLine.
int CompareByStartLine(const RoutineEntry* item1, const RoutineEntry* item2);

// What the scanner knows of a new entry; the three names are cut to 30
// characters and the header to 255.
struct EntryValues {
    int16_t startLine = 0;
    int16_t lastEndLine = 0;
    std::string_view headerText = {};
    std::string_view objectName = {};
    std::string_view blockType = {};
    std::string_view blockName = {};
    uint8_t routineKind = rkNone;
};

// Creates the entry and appends it; on failure the list is unchanged.
RoutineEntry& AddEntry(TListp& list, const EntryValues& values);

// Releases every entry and empties the list.
void FreeEntries(TListp& list);
void FreeEntries(TListp* list);

}  // namespace kelvadin::index
