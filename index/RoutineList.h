#pragma once
// The routine list: a list of references to the entries of the last scan,
// which it owns through AddEntry and FreeEntries only (TList::Clear leaves
// entries alone).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "index/RoutineEntry.h"
#include "rtl/TList.h"

namespace kelvadin::index {

// Negative, zero or positive as item1 orders before, with or after item2.
using SortCompareFunc = int (*)(const RoutineEntry* item1, const RoutineEntry* item2);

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
    // The four texts can be read for 15 bytes past their ends (they lie in
    // a line with room behind it), which makes their copies cheaper.
    bool readableAhead = false;
};

// The memory of a list's entries. A scan makes thousands of them and
// FreeEntries releases them all at once, so each entry is a block carved
// from a few large ones instead of one heap allocation; the large blocks
// stay for the next scan, whose entries so land in memory already in use.
class EntryStore {
  public:
    EntryStore() = default;
    EntryStore(const EntryStore&) = delete;
    EntryStore& operator=(const EntryStore&) = delete;

    // A new entry with its initial values.
    RoutineEntry* New();
    // Every entry handed out is gone; the memory is kept.
    void ReleaseAll();

  private:
    struct Release {
        std::size_t alignment;
        void operator()(std::byte* memory) const;
    };
    struct Block {
        std::unique_ptr<std::byte[], Release> memory;
        std::size_t capacity = 0;  // entries
    };
    static Block NewBlock(bool first);

    std::vector<Block> blocks_;
    std::size_t current_ = 0;  // the block handing out entries
    std::size_t used_ = 0;     // entries handed out from it
};

class TListp : public rtl::TList<RoutineEntry> {
  public:
    // The item array of the sort in progress.
    RoutineEntry** SortItems = nullptr;

    // Orders the list in place with compare, which must be a consistent
    // order. The sort is not stable.
    void Sort(SortCompareFunc compare);

  private:
    friend RoutineEntry& AddEntry(TListp& list, const EntryValues& values);
    friend void FreeEntries(TListp& list);
    EntryStore store_;
};

// The compare operation of the sort in progress (the one slot all sorts
// share); null outside a sort unless a caller put something there.
SortCompareFunc CurrentSortCompare();

// -1, 0 or +1 by StartLine.
int CompareByStartLine(const RoutineEntry* item1, const RoutineEntry* item2);

// Creates the entry and appends it; on failure the list is unchanged.
RoutineEntry& AddEntry(TListp& list, const EntryValues& values);

// Releases every entry and empties the list. Only entries made by AddEntry
// are released (an entry taken out of the list with Delete is released with
// the others); the list keeps their memory for its next entries.
void FreeEntries(TListp& list);
void FreeEntries(TListp* list);

}  // namespace kelvadin::index
