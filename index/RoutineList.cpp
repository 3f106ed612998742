#include "index/RoutineList.h"

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#endif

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

RoutineEntry* EntryStore::New() {
    if (current_ < blocks_.size() && used_ == blocks_[current_].capacity) {
        ++current_;
        used_ = 0;
    }
    if (current_ == blocks_.size())
        blocks_.push_back(NewBlock(blocks_.empty()));
    auto* entry = reinterpret_cast<RoutineEntry*>(blocks_[current_].memory.get() +
                                                  used_ * sizeof(RoutineEntry));
    ++used_;
    // Default-initialized, as a new heap entry is: the header's unused room
    // is left as it is rather than cleared.
    std::uninitialized_default_construct_n(entry, 1);
    return std::launder(entry);
}

// Most units have a few dozen routines: the first block is small. Every
// further block is one huge page (2 MiB, some 5,700 entries), asked for as
// such where the system offers them: filled 4 KB page by 4 KB page, the
// entries of a large unit cost hundreds of page faults, more time than
// scanning the unit. Without huge pages the block fills page by page.
EntryStore::Block EntryStore::NewBlock(bool first) {
    constexpr std::size_t firstBytes = 64 * sizeof(RoutineEntry);
    constexpr std::size_t hugePage = std::size_t{2} << 20;
    const std::size_t bytes = first ? firstBytes : hugePage;
    const std::size_t alignment = first ? alignof(std::max_align_t) : hugePage;
    auto* memory = static_cast<std::byte*>(::operator new (bytes, std::align_val_t{alignment}));
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (!first)
        madvise(memory, bytes, MADV_HUGEPAGE);
#endif
    return {std::unique_ptr<std::byte[], Release>(memory, Release{alignment}),
            bytes / sizeof(RoutineEntry)};
}

void EntryStore::Release::operator()(std::byte* memory) const {
    ::operator delete (memory, std::align_val_t{alignment});
}

void EntryStore::ReleaseAll() {
    // An entry holds nothing that needs releasing of its own.
    static_assert(std::is_trivially_destructible_v<RoutineEntry>);
    current_ = 0;
    used_ = 0;
}

RoutineEntry& AddEntry(TListp& list, const EntryValues& values) {
    RoutineEntry& entry = *list.store_.New();
    entry.StartLine = values.startLine;
    entry.EndLine = values.lastEndLine;
    if (values.readableAhead) {
        entry.HeaderText.AssignReadingAhead(values.headerText);
        entry.ObjectName.AssignReadingAhead(values.objectName);
        entry.BlockType.AssignReadingAhead(values.blockType);
        entry.BlockName.AssignReadingAhead(values.blockName);
    } else {
        entry.HeaderText = values.headerText;
        entry.ObjectName = values.objectName;
        entry.BlockType = values.blockType;
        entry.BlockName = values.blockName;
    }
    entry.RoutineKind = values.routineKind;
    list.Add(&entry);
    return entry;
}

void FreeEntries(TListp& list) {
    list.Clear();
    list.store_.ReleaseAll();
}

void FreeEntries(TListp* list) {
    if (list != nullptr)
        FreeEntries(*list);
}

}  // namespace kelvadin::index
