#pragma once
// The text kelvadin-routines prints: plain ASCII, one record per line, fields
// separated by tabs. A large unit gives thousands of lines, so they are
// written straight into one buffer that goes out in large blocks.

#include <cstddef>
#include <memory>
#include <string_view>

#include "index/RoutineEntry.h"
#include "rtl/TextFile.h"

namespace kelvadin::tools {

// Room one escaped text of size bytes may take: four bytes for each byte,
// and 16 more, since plain runs are stored 16 bytes at a time.
constexpr std::size_t EscapedRoom(std::size_t size) {
    return 4 * size + 16;
}

// Room for one line with a number and a text of up to 255 characters.
constexpr std::size_t LineRoom = 16 + EscapedRoom(255);

// Room for one entry line: five numbers, three names of 30 characters and
// the header, each with its tab or line end.
constexpr std::size_t EntryLineRoom = std::size_t{5} * 8 + 3 * EscapedRoom(30) + EscapedRoom(255);

// Writes text with tab, backslash, CR and LF written \t, \\, \r, \n and
// every other byte below 0x20 or from 0x7F up as \xHH; out has
// EscapedRoom(text.size()) bytes. Gives the end of what was written.
char* AppendEscaped(char* out, std::string_view text);

// Writes a number in decimal; out has 8 bytes.
char* AppendNumber(char* out, int value);

// StartLine, EndLine, BlockDepth, IsOpen, RoutineKind, ObjectName,
// BlockType, BlockName, HeaderText, and a line end; out has EntryLineRoom
// bytes.
char* AppendEntryLine(char* out, const index::RoutineEntry& entry);

// Standard output in blocks. The buffer is as large as the unit file's
// read buffer: allocated after the scan, it takes up the memory the reader
// has just given back, whose pages are already in place.
class Output {
  public:
    Output();

    // Where the next count bytes (at most LineRoom or EntryLineRoom) go;
    // Done tells where they ended.
    char* Room(std::size_t count);
    void Done(char* end) { used_ = static_cast<std::size_t>(end - buffer_.get()); }

    // Writes what is held; false when writing failed now or earlier.
    bool Flush();
    // The errno value of the first failed write, 0 when none failed.
    int WriteError() const { return writeError_; }

  private:
    static constexpr std::size_t Size = rtl::TextFile::BlockSize;
    static_assert(Size > 2 * EntryLineRoom);
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
    int writeError_ = 0;
};

}  // namespace kelvadin::tools
