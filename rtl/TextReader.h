#pragma once
// Reading text line by line, the way the run-time library reads a text file:
// - a carriage return (0x0D) ends a line, and a line feed (0x0A) right after
//   it belongs to that line end; a line feed anywhere else is an ordinary
//   character of the line;
// - a Ctrl-Z (0x1A) ends the text; the characters before it on its line are
//   the last line;
// - the end of the data ends the text too; a last line without a line end is
//   still read, and a line end right before the end starts no further line;
// - a line keeps its first 255 characters; the rest up to its end is skipped.
// The text comes in blocks from a source: a file, or bytes in memory.

#include <cstddef>
#include <string_view>

#include "rtl/ShortString.h"

namespace kelvadin::rtl {

class TextReader {
  public:
    static constexpr std::size_t MaxLineLength = 255;

    TextReader() = default;
    TextReader(const TextReader&) = delete;
    TextReader& operator=(const TextReader&) = delete;
    virtual ~TextReader() = default;

    // The next line, valid until the next call; false at the end of the text.
    bool ReadLine(std::string_view& line);
    bool ReadLine(String255& line);

  protected:
    // The next block of the data, empty once the data is exhausted. The
    // block must stay valid until the next call.
    virtual std::string_view NextBlock() = 0;

  private:
    bool ReadLineAcrossBlocks(std::string_view& line);
    bool HaveData();
    void TakeBlock(std::string_view block);
    bool FinishLine(const char* lineEnd);
    void Carry(const char* from, const char* to);

    const char* pos_ = nullptr;
    const char* end_ = nullptr;
    bool textEndsInBlock_ = false;  // a Ctrl-Z cut the current block short, or no block is left
    bool ended_ = false;
    bool skipLineFeed_ = false;  // the last line ended at the very end of a block
    std::size_t carried_ = 0;
    char carry_[MaxLineLength];  // a line that spans two blocks
};

// Text held in memory.
class TextBufferReader : public TextReader {
  public:
    explicit TextBufferReader(std::string_view text) : text_(text) {}

  protected:
    std::string_view NextBlock() override;

  private:
    std::string_view text_;
    bool given_ = false;
};

}  // namespace kelvadin::rtl
