#pragma once
// A text file opened for reading, read line by line (see TextReader) in
// blocks of 32 KB: enough to make the reads few, small enough to stay in the
// processor's cache and to touch few pages. Only a regular disk file is read,
// at most as much of it as it held when opened (see DiskFile). Failures to
// open, read or close raise EInOutError with a message naming the failure
// ("File not found", "File access denied", "Not a disk file", ...).

#include <memory>
#include <string_view>

#include "rtl/DiskFile.h"
#include "rtl/TextReader.h"

namespace kelvadin::rtl {

class TextFile : public TextReader {
  public:
    static constexpr std::size_t BlockSize = std::size_t{32} * 1024;

    // Opens the file (a name of the file system, see DiskFile); raises
    // EInOutError when it cannot be opened or is no disk file.
    explicit TextFile(std::string_view fileName);
    ~TextFile() override;

    // Closes the file; raises EInOutError when closing fails.
    void Close();

  protected:
    // Raises EInOutError when reading fails.
    std::string_view NextBlock() override;

  private:
    DiskFile file_;
    std::unique_ptr<char[]> buffer_;
};

}  // namespace kelvadin::rtl
