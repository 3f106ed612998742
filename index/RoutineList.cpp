#include "index/RoutineList.h"

#include <memory>
#include <utility>

namespace kelvadin::index {

namespace {

// The slot that the recursive sort reads its compare operation from.
SortCompareFunc sortCompareSlot = nullptr;

// Puts a compare operation into the slot for one sort and the earlier one
// back on every way out.
class SortCompareScope {
  public:
    explicit SortCompareScope(SortCompareFunc compare) : saved_(sortCompareSlot) {
        sortCompareSlot = compare;
    }
    ~SortCompareScope() { sortCompareSlot = saved_; }
    SortCompareScope(const SortCompareScope&) = delete;
    SortCompareScope& operator=(const SortCompareScope&) = delete;

  private:
    SortCompareFunc saved_;
};

void QuickSort(RoutineEntry** items, int left, int right) {
    int i;
    do {
        i = left;
        int j = right;
        const RoutineEntry* pivot = items[(left + right) / 2];
        do {
            while (sortCompareSlot(items[i], pivot) < 0)
                ++i;
            while (sortCompareSlot(items[j], pivot) > 0)
                --j;
            if (i <= j) {
                std::swap(items[i], items[j]);
                ++i;
                --j;
            }
        } while (i <= j);
        if (left < j)
            QuickSort(items, left, j);
        left = i;
    } while (i < right);
}

}  // namespace

void TListp::Sort(SortCompareFunc compare) {
    SortItems = List();
    if (SortItems == nullptr || Count() == 0)
        return;
    SortCompareScope scope(compare);
    QuickSort(SortItems, 0, Count() - 1);
}

SortCompareFunc CurrentSortCompare() {
    return sortCompareSlot;
}

int CompareByStartLine(const RoutineEntry* item1, const RoutineEntry* item2) {
    if (item1->StartLine < item2->StartLine)
        return -1;
    if (item1->StartLine > item2->StartLine)
        return 1;
    return 0;
}

RoutineEntry& AddEntry(TListp& list, const EntryValues& values) {
    auto entry = std::make_unique_for_overwrite<RoutineEntry>();
    entry->StartLine = values.startLine;
    entry->EndLine = values.lastEndLine;
    entry->HeaderText = values.headerText;
    entry->ObjectName = values.objectName;
    entry->BlockType = values.blockType;
    entry->BlockName = values.blockName;
    entry->RoutineKind = values.routineKind;
    list.Add(entry.get());
    return *entry.release();
}

void FreeEntries(TListp& list) {
    for (int i = 0; i < list.Count(); ++i) {
        std::unique_ptr<RoutineEntry> released(list.Get(i));
    }
    list.Clear();
}

void FreeEntries(TListp* list) {
    if (list != nullptr)
        FreeEntries(*list);
}

}  // namespace kelvadin::index
