#pragma once
// A text file opened for reading, read line by line (see TextReader) in
// blocks of 32 KB: enough to make the reads few, small enough to stay in the
// processor's cache and to touch few pages. Failures to open, read or close
// raise EInOutError with a message naming the failure ("File not found",
// "File access denied", ...).

#include <cstdio>
#include <memory>
#include <string_view>

#include "rtl/TextReader.h"

namespace kelvadin::rtl {

class TextFile : public TextReader {
  public:
    static constexpr std::size_t BlockSize = std::size_t{32} * 1024;

    // Opens the file; raises EInOutError when it cannot be opened.
    explicit TextFile(std::string_view fileName);
    ~TextFile() override;

    // Closes the file; raises EInOutError when closing fails.
    void Close();

  protected:
    // Raises EInOutError when reading fails.
    std::string_view NextBlock() override;

  private:
    std::FILE* file_ = nullptr;
    std::unique_ptr<char[]> buffer_;
};

// Raises the input/output error that matches an errno value.
[[noreturn]] void RaiseInOutError(int errnoValue, std::string_view fileName);

}  // namespace kelvadin::rtl
