#pragma once
// The items of the object box as kelvadin-routines collects them: appended
// by the scan, then printed. A TStringList keeps 256 bytes for each item;
// a large unit names hundreds of objects, and the fresh pages touched while
// such a list grows cost more than scanning the headers that name them.

#include <string>
#include <string_view>
#include <vector>

#include "rtl/Exceptions.h"
#include "rtl/TStrings.h"

namespace kelvadin::tools {

class ObjectItems : public rtl::TStrings {
  public:
    int Count() const override { return static_cast<int>(items_.size()); }
    rtl::String255 Get(int index) const override {
        Check(index, Count() - 1);
        return items_[static_cast<std::size_t>(index)];
    }
    void Insert(int index, std::string_view text) override {
        Check(index, Count());
        items_.insert(items_.begin() + index, std::string(rtl::String255(text).view()));
    }
    void Delete(int index) override {
        Check(index, Count() - 1);
        items_.erase(items_.begin() + index);
    }
    void Clear() override { items_.clear(); }

  private:
    static void Check(int index, int last) {
        if (index < 0 || index > last)
            throw rtl::EListError("List index out of bounds (" + std::to_string(index) + ")");
    }

    std::vector<std::string> items_;
};

}  // namespace kelvadin::tools
