#pragma once
// The framework's list of references: it holds pointers it does not own, so
// Clear and Delete never touch the items themselves.

#include <cstddef>
#include <string>
#include <vector>

#include "rtl/Exceptions.h"

namespace kelvadin::rtl {

template <typename T>
class TList {
  public:
    TList() = default;
    TList(const TList&) = delete;
    TList& operator=(const TList&) = delete;
    virtual ~TList() = default;

    // Appends the item and gives its index.
    int Add(T* item) {
        items_.push_back(item);
        return Count() - 1;
    }
    void Insert(int index, T* item) {
        if (index < 0 || index > Count())
            ThrowIndexError(index);
        items_.insert(items_.begin() + index, item);
    }
    int Count() const { return static_cast<int>(items_.size()); }
    T* Get(int index) const {
        CheckIndex(index);
        return items_[static_cast<std::size_t>(index)];
    }
    void Put(int index, T* item) {
        CheckIndex(index);
        items_[static_cast<std::size_t>(index)] = item;
    }
    void Delete(int index) {
        CheckIndex(index);
        items_.erase(items_.begin() + index);
    }
    // Index of the first slot holding item, or -1.
    int IndexOf(const T* item) const {
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (items_[i] == item)
                return static_cast<int>(i);
        }
        return -1;
    }
    void Clear() { items_.clear(); }

    // The item array itself, for code that orders the items in place; null
    // when the list never held an item.
    T** List() { return items_.empty() && items_.capacity() == 0 ? nullptr : items_.data(); }
    void Reserve(int count) { items_.reserve(static_cast<std::size_t>(count)); }

  private:
    void CheckIndex(int index) const {
        if (index < 0 || index >= Count())
            ThrowIndexError(index);
    }
    [[noreturn]] static void ThrowIndexError(int index) {
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    }

    std::vector<T*> items_;
};

}  // namespace kelvadin::rtl
