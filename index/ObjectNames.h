#pragma once
// The object names of an object box, looked up whatever the case of the
// letters A to Z, for the offers of one scan. A unit may name thousands of
// objects, so the lookup is a hash table over the box's items, built at
// the first offer, with no allocation per name.

#include <cstdint>
#include <string_view>
#include <vector>

#include "rtl/ShortString.h"
#include "rtl/TStrings.h"

namespace kelvadin::index {

class ObjectNames {
  public:
    explicit ObjectNames(rtl::TStrings& items) : items_(items) {}

    // Appends name unless an item equals it when the case of A to Z is
    // ignored. Only this object appends to the items meanwhile. Methods of
    // one object mostly follow each other, spelled alike: the name offered
    // last is looked at first, here.
    void Offer(std::string_view name) {
        if (name.empty() || name == last_.view())
            return;
        OfferAnother(name);
    }

  private:
    struct Slot {
        uint64_t hash = 0;
        int item = -1;  // -1: empty
    };

    void OfferAnother(std::string_view name);
    static uint64_t Hash(std::string_view text);
    bool Contains(std::string_view name, uint64_t hash) const;
    void Insert(uint64_t hash, int item);
    void Grow();

    rtl::TStrings& items_;
    std::vector<Slot> slots_;
    int used_ = 0;
    bool built_ = false;
    // The name offered last.
    rtl::String255 last_;
};

}  // namespace kelvadin::index
