/*
 * Keeps repeated names out of the items with an open-addressing hash table. A slot holds a hash
 * and an item's index, not its text, so items must keep their places once the table is built. A
 * name unlike the last one is looked up, added when missing, and remembered either way.
 */
#include "index/ObjectNames.h"

#include "rtl/TextCase.h"

namespace kelvadin::index {

void ObjectNames::OfferAnother(std::string_view name) {
    if (rtl::SameText(name, last_))
        return;
    if (!built_) {
        // Items already in the box before the first offer count as known names.
        for (int i = 0; i < items_.Count(); ++i)
            Insert(Hash(items_.Get(i)), i);
        built_ = true;
    }
    uint64_t hash = Hash(name);
    if (!Contains(name, hash))
        Insert(hash, items_.Add(name));
    last_ = name;
}

// FNV-1a over the lowercased bytes.
uint64_t ObjectNames::Hash(std::string_view text) {
    uint64_t hash = 14695981039346656037ull;
    for (char c : text) {
        hash ^= static_cast<unsigned char>(rtl::LowerChar(c));
        hash *= 1099511628211ull;
    }
    return hash;
}

bool ObjectNames::Contains(std::string_view name, uint64_t hash) const {
    if (slots_.empty())
        return false;
    std::size_t mask = slots_.size() - 1;
    // The probe ends at an empty slot, and Insert keeps at least half of them empty.
    for (std::size_t i = hash & mask; slots_[i].item >= 0; i = (i + 1) & mask) {
        if (slots_[i].hash == hash && rtl::SameText(items_.Get(slots_[i].item), name)) {
            return true;
        }
    }
    return false;
}

void ObjectNames::Insert(uint64_t hash, int item) {
    // With 64 slots the 33rd insert gives 66 > 64 and doubles the table.
    if (2 * (used_ + 1) > static_cast<int>(slots_.size()))
        Grow();
    std::size_t mask = slots_.size() - 1;
    std::size_t i = hash & mask;
    while (slots_[i].item >= 0)
        i = (i + 1) & mask;
    slots_[i] = {hash, item};
    ++used_;
}

void ObjectNames::Grow() {
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.resize(old.empty() ? 64 : old.size() * 2);
    std::size_t mask = slots_.size() - 1;
    // The wider mask moves home slots, so entries are placed anew by their stored hashes.
    for (const Slot& slot : old) {
        if (slot.item < 0)
            continue;
        std::size_t i = slot.hash & mask;
        while (slots_[i].item >= 0)
            i = (i + 1) & mask;
        slots_[i] = slot;
    }
}

}  // namespace kelvadin::index
