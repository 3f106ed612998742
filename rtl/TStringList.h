#pragma once
// A string list that keeps its strings itself and reports every change
// through OnChanging (before) and OnChange (after). Inside a batch
// (BeginUpdate .. EndUpdate) nothing is reported until the outermost
// EndUpdate, which reports once.

#include <functional>
#include <string_view>
#include <vector>

#include "rtl/TStrings.h"

namespace kelvadin::rtl {

class TStringList : public TStrings {
  public:
    std::function<void()> OnChanging;
    std::function<void()> OnChange;

    int Count() const override { return static_cast<int>(items_.size()); }
    String255 Get(int index) const override { return Strings(index); }
    // The stored string itself, without a copy.
    const String255& Strings(int index) const;
    void Put(int index, std::string_view text) override;
    void Insert(int index, std::string_view text) override;
    void Delete(int index) override;
    void Clear() override;

  protected:
    void SetUpdateState(bool updating) override;
    void Changing();
    void Changed();

  private:
    void CheckIndex(int index, int limit) const;

    std::vector<String255> items_;
};

}  // namespace kelvadin::rtl
