#pragma once
// A regular disk file opened for reading, at the level of the file
// descriptor. Only a disk file is read: a device (CON, COM1, /dev/zero), a
// pipe or a FIFO would be read for ever or block, so such a name or handle
// is refused before anything is read. The size is taken at opening and no
// more than that is read: a file that grows meanwhile, or one on a slow
// share, cannot keep the reader longer than the file it was.
//
// The name is the file system's own: bytes as they are, except on Windows,
// where it is UTF-8 and opened with the wide call, so that a name outside
// the ANSI code page reaches the file system intact.
//
// Failures raise EInOutError with a message naming the failure ("File not
// found", "File access denied", "Not a disk file", ...).

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kelvadin::rtl {

// The message of a name or handle that is no disk file.
inline constexpr std::string_view NotDiskFileMessage = "Not a disk file";

class DiskFile {
  public:
    // Opens the file; raises EInOutError when it cannot be opened or is no
    // regular disk file.
    explicit DiskFile(std::string_view fileName);
    ~DiskFile();
    DiskFile(const DiskFile&) = delete;
    DiskFile& operator=(const DiskFile&) = delete;

    // Reads up to room bytes; 0 at the end, which is at the latest where the
    // file ended when it was opened. Raises EInOutError when reading fails.
    std::size_t Read(char* into, std::size_t room);

    // Closes the file; raises EInOutError when closing fails.
    void Close();

  private:
    int descriptor_ = -1;
    std::uint64_t left_ = 0;
};

// Whether the last part of a name is one of Windows' device names (CON,
// PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9, CONIN$, CONOUT$), in any case,
// with or without a folder, an extension or blanks before the extension:
// Windows opens the device for any such name.
bool IsDeviceName(std::string_view fileName);

// Raises the input/output error that matches an errno value.
[[noreturn]] void RaiseInOutError(int errnoValue, std::string_view fileName);

}  // namespace kelvadin::rtl
