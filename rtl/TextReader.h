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
//
// Behind each line handed out, SlackAfter more bytes can be read (they hold
// anything and are no part of the line), so whoever looks at the line can
// compare 16 bytes at a time without a path of its own for the line's end.
// A line is handed out where it stands in its block; only one that ends too
// near the block's end is copied.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "rtl/ShortString.h"

namespace kelvadin::rtl {

class TextReader {
  public:
    static constexpr std::size_t MaxLineLength = 255;
    static constexpr std::size_t SlackAfter = 32;

    TextReader() = default;
    TextReader(const TextReader&) = delete;
    TextReader& operator=(const TextReader&) = delete;
    virtual ~TextReader() = default;

    // The next line, valid until the next call; false at the end of the text.
    bool ReadLine(std::string_view& line) {
        // Most lines end inside the window searched last, or the next one,
        // with their slack in the block: those take the short way, here.
        if (hits_ == 0 && end_ - windowEnd_ >= Window)
            NextWindow();
        if (hits_ != 0) {
            const char* lineEnd = window_ + std::countr_zero(hits_);
            auto length = static_cast<std::size_t>(lineEnd - pos_);
            if (length > MaxLineLength)
                length = MaxLineLength;
            if (*lineEnd == '\r' && blockEnd_ - (pos_ + length) >= Slack) {
                line = std::string_view(pos_, length);
                return FinishLine(lineEnd);
            }
        }
        return ReadLineSlowly(line);
    }
    bool ReadLine(String255& line);

    // For a reader that takes many lines at once: the unread text of the
    // current block (a new block once it is used up), empty at the end of
    // the text. A Ctrl-Z in it has not been looked for.
    std::string_view Unread();
    // The first count bytes of Unread() have been read: whole lines, with
    // no Ctrl-Z among them, the last ending with its carriage return.
    void Consumed(std::size_t count);

  protected:
    // The next block of the data, empty once the data is exhausted. The
    // block must stay valid until the next call.
    virtual std::string_view NextBlock() = 0;

  private:
    static constexpr std::ptrdiff_t Slack = SlackAfter;
    static constexpr std::ptrdiff_t Window = 64;

    bool ReadLineSlowly(std::string_view& line);
    bool ReadLineAcrossBlocks(std::string_view& line);
    bool HaveData();
    void TakeBlock(std::string_view block);
    void NextWindow();
    const char* NextLineEnd();
    std::string_view LineAt(const char* lineEnd);
    // Steps over the carriage return and a line feed behind it. A line feed
    // that would be in the next block is looked for at the next call, so
    // the line just read stays valid.
    bool FinishLine(const char* lineEnd) {
        hits_ &= hits_ - 1;  // the carriage return is passed
        pos_ = lineEnd + 1;
        if (pos_ == end_) {
            skipLineFeed_ = true;
        } else if (*pos_ == '\n') {
            ++pos_;
        }
        return true;
    }
    void Carry(const char* from, const char* to);

    const char* pos_ = nullptr;
    const char* end_ = nullptr;  // the text's end in the block
    const char* blockEnd_ = nullptr;
    const char* window_ = nullptr;  // the 64 bytes searched last
    const char* windowEnd_ = nullptr;
    uint64_t hits_ = 0;             // the window's line ends and Ctrl-Z from pos_ on
    bool textEndsInBlock_ = false;  // a Ctrl-Z cut the current block short, or no block is left
    bool ended_ = false;
    bool skipLineFeed_ = false;  // the last line ended at the very end of a block
    std::size_t carried_ = 0;
    // A line that spans two blocks, or ends too near a block's end.
    char carry_[MaxLineLength + SlackAfter] = {};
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
