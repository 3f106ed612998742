#pragma once
// The framework's abstract string list. Lists that keep their strings
// elsewhere (a list box, a combo box) derive from it and supply the storage;
// TStringList keeps them itself.

#include <string_view>

#include "rtl/ShortString.h"

namespace kelvadin::rtl {

class TStrings {
  public:
    TStrings() = default;
    TStrings(const TStrings&) = delete;
    TStrings& operator=(const TStrings&) = delete;
    virtual ~TStrings() = default;

    virtual int Count() const = 0;
    virtual String255 Get(int index) const = 0;
    virtual void Put(int index, std::string_view text);
    // Appends the text and gives its index.
    virtual int Add(std::string_view text);
    virtual void Insert(int index, std::string_view text) = 0;
    virtual void Delete(int index) = 0;
    virtual void Clear() = 0;
    // Index of the first string equal to text when the case of A to Z is
    // ignored, or -1.
    virtual int IndexOf(std::string_view text) const;

    void AddStrings(const TStrings& strings);
    // Replaces the strings with those of source, as one batched change.
    virtual void Assign(const TStrings& source);

    // Batches changes: the list reports them once, when the outermost batch ends.
    void BeginUpdate();
    void EndUpdate();
    bool Updating() const { return updateCount_ > 0; }

  protected:
    // Called as the outermost batch begins (true) and after it ends (false).
    virtual void SetUpdateState(bool updating);

  private:
    int updateCount_ = 0;
};

}  // namespace kelvadin::rtl
