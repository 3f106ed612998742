#include "rtl/TextReader.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kelvadin::rtl {

namespace {

constexpr char CarriageReturn = '\r';
constexpr char LineFeed = '\n';
constexpr char CtrlZ = '\x1A';

// One bit for each carriage return or Ctrl-Z among the count (at most 64)
// bytes at from. A window of 64 bytes holds two lines or so, so most lines
// cost one bit scan, and one search finds both: the text's end needs no
// pass of its own.
uint64_t LineEnds(const char* from, std::size_t count) {
    uint64_t hits = 0;
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8(CarriageReturn);
    const __m128i ctrlZ = _mm_set1_epi8(CtrlZ);
    for (; i + 16 <= count; i += 16) {
        __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        __m128i hit = _mm_or_si128(_mm_cmpeq_epi8(chunk, cr), _mm_cmpeq_epi8(chunk, ctrlZ));
        hits |= static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(hit))) << i;
    }
#endif
    for (; i < count; ++i) {
        if (from[i] == CarriageReturn || from[i] == CtrlZ)
            hits |= uint64_t{1} << i;
    }
    return hits;
}

}  // namespace

bool TextReader::ReadLine(String255& line) {
    std::string_view view;
    if (!ReadLine(view))
        return false;
    line = view;
    return true;
}

bool TextReader::ReadLineSlowly(std::string_view& line) {
    if (pos_ != end_) {
        const char* lineEnd = NextLineEnd();
        if (lineEnd != nullptr && *lineEnd == CarriageReturn) {
            line = LineAt(lineEnd);
            return FinishLine(lineEnd);
        }
    }
    return ReadLineAcrossBlocks(line);
}

// The line from pos_ to lineEnd, where it stands when its slack lies in the
// block, else copied.
std::string_view TextReader::LineAt(const char* lineEnd) {
    std::size_t length = static_cast<std::size_t>(lineEnd - pos_);
    if (length > MaxLineLength)
        length = MaxLineLength;
    if (blockEnd_ - (pos_ + length) >= Slack)
        return {pos_, length};
    std::memcpy(carry_, pos_, length);
    return {carry_, length};
}

// The line reaches the end of the block or of the text, or the block is used
// up; the part of the line in each block goes to the carry.
bool TextReader::ReadLineAcrossBlocks(std::string_view& line) {
    if (ended_)
        return false;
    if (skipLineFeed_) {
        skipLineFeed_ = false;
        if (HaveData() && *pos_ == LineFeed)
            ++pos_;
    }
    if (!HaveData()) {
        ended_ = true;
        return false;
    }
    carried_ = 0;
    bool spansBlocks = false;
    for (;;) {
        const char* lineEnd = NextLineEnd();
        if (lineEnd != nullptr && *lineEnd == CtrlZ) {
            // Nothing behind a Ctrl-Z is text: the block ends there.
            end_ = lineEnd;
            hits_ = 0;
            textEndsInBlock_ = true;
            lineEnd = nullptr;
            if (!spansBlocks && pos_ == end_) {
                ended_ = true;
                return false;
            }
        }
        if (lineEnd != nullptr && !spansBlocks) {
            line = LineAt(lineEnd);
            return FinishLine(lineEnd);
        }
        Carry(pos_, lineEnd != nullptr ? lineEnd : end_);
        if (lineEnd != nullptr) {
            line = std::string_view(carry_, carried_);
            return FinishLine(lineEnd);
        }
        // The line goes on in the next block: keep what fits of it.
        spansBlocks = true;
        pos_ = end_;
        if (!HaveData()) {
            ended_ = true;
            line = std::string_view(carry_, carried_);
            return true;
        }
    }
}

std::string_view TextReader::Unread() {
    if (ended_)
        return {};
    if (skipLineFeed_) {
        skipLineFeed_ = false;
        if (HaveData() && *pos_ == LineFeed)
            ++pos_;
    }
    // The windows of a line reader start at pos_ again after Consumed.
    window_ = windowEnd_ = pos_;
    hits_ = 0;
    if (!HaveData())
        return {};
    return {pos_, static_cast<std::size_t>(end_ - pos_)};
}

void TextReader::Consumed(std::size_t count) {
    if (count == 0)
        return;
    FinishLine(pos_ + count - 1);
    window_ = windowEnd_ = pos_;
    hits_ = 0;
}

// The whole 64 bytes behind the window searched last.
void TextReader::NextWindow() {
    window_ = windowEnd_;
    windowEnd_ += Window;
    hits_ = LineEnds(window_, Window);
}

// The first carriage return or Ctrl-Z from pos_ on in the block, or null.
const char* TextReader::NextLineEnd() {
    while (hits_ == 0) {
        if (windowEnd_ >= end_)
            return nullptr;
        window_ = windowEnd_;
        std::size_t count = std::min<std::size_t>(64, static_cast<std::size_t>(end_ - window_));
        hits_ = LineEnds(window_, count);
        windowEnd_ = window_ + count;
    }
    return window_ + std::countr_zero(hits_);
}

void TextReader::Carry(const char* from, const char* to) {
    std::size_t room = MaxLineLength - carried_;
    std::size_t count = static_cast<std::size_t>(to - from);
    if (count > room)
        count = room;
    if (count > 0)
        std::memcpy(carry_ + carried_, from, count);
    carried_ += count;
}

bool TextReader::HaveData() {
    while (pos_ == end_) {
        if (textEndsInBlock_)
            return false;
        std::string_view block = NextBlock();
        if (block.empty()) {
            textEndsInBlock_ = true;
            return false;
        }
        TakeBlock(block);
    }
    return true;
}

// Every byte before pos_ was searched for a Ctrl-Z on the way, so a block
// is cut at its Ctrl-Z before any line reaches past it.
void TextReader::TakeBlock(std::string_view block) {
    pos_ = block.data();
    end_ = blockEnd_ = block.data() + block.size();
    window_ = windowEnd_ = pos_;
    hits_ = 0;
}

std::string_view TextBufferReader::NextBlock() {
    if (given_)
        return {};
    given_ = true;
    return text_;
}

}  // namespace kelvadin::rtl
