#include "rtl/TextReader.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kelvadin::rtl {

namespace {

constexpr char CarriageReturn = '\r';
constexpr char LineFeed = '\n';
constexpr char CtrlZ = '\x1A';

// The first carriage return or Ctrl-Z in [from, end), or null. Lines are
// short, so a plain loop over 16-byte chunks beats library calls per line,
// and one search finds both: the text's end needs no pass of its own.
const char* FindLineEnd(const char* from, const char* end) {
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8(CarriageReturn);
    const __m128i ctrlZ = _mm_set1_epi8(CtrlZ);
    for (; end - from >= 16; from += 16) {
        __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        __m128i hit = _mm_or_si128(_mm_cmpeq_epi8(chunk, cr), _mm_cmpeq_epi8(chunk, ctrlZ));
        if (int hits = _mm_movemask_epi8(hit))
            return from + __builtin_ctz(static_cast<unsigned>(hits));
    }
#endif
    for (; from != end; ++from) {
        if (*from == CarriageReturn || *from == CtrlZ)
            return from;
    }
    return nullptr;
}

}  // namespace

bool TextReader::ReadLine(String255& line) {
    std::string_view view;
    if (!ReadLine(view))
        return false;
    line = view;
    return true;
}

// Most lines end inside the current block: those take the short way.
bool TextReader::ReadLine(std::string_view& line) {
    if (pos_ != end_) {
        const char* lineEnd = FindLineEnd(pos_, end_);
        if (lineEnd != nullptr && *lineEnd == CarriageReturn) {
            std::size_t length = static_cast<std::size_t>(lineEnd - pos_);
            line = std::string_view(pos_, length < MaxLineLength ? length : MaxLineLength);
            return FinishLine(lineEnd);
        }
    }
    return ReadLineAcrossBlocks(line);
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
        const char* lineEnd = FindLineEnd(pos_, end_);
        if (lineEnd != nullptr && *lineEnd == CtrlZ) {
            // Nothing behind a Ctrl-Z is text: the block ends there.
            end_ = lineEnd;
            textEndsInBlock_ = true;
            lineEnd = nullptr;
            if (!spansBlocks && pos_ == end_) {
                ended_ = true;
                return false;
            }
        }
        if (lineEnd != nullptr && !spansBlocks) {
            std::size_t length = static_cast<std::size_t>(lineEnd - pos_);
            line = std::string_view(pos_, length < MaxLineLength ? length : MaxLineLength);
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

// Steps over the carriage return and a line feed behind it. A line feed that
// would be in the next block is looked for at the next call, so the line just
// read stays valid.
bool TextReader::FinishLine(const char* lineEnd) {
    pos_ = lineEnd + 1;
    if (pos_ == end_) {
        skipLineFeed_ = true;
    } else if (*pos_ == LineFeed) {
        ++pos_;
    }
    return true;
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
    end_ = block.data() + block.size();
}

std::string_view TextBufferReader::NextBlock() {
    if (given_)
        return {};
    given_ = true;
    return text_;
}

}  // namespace kelvadin::rtl
