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

// The first carriage return in [from, end), or null. Lines are short, so a
// plain loop over 16-byte chunks beats a library call per line.
const char* FindCarriageReturn(const char* from, const char* end) {
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8(CarriageReturn);
    for (; end - from >= 16; from += 16) {
        __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        if (int hits = _mm_movemask_epi8(_mm_cmpeq_epi8(chunk, cr))) {
            return from + __builtin_ctz(static_cast<unsigned>(hits));
        }
    }
#endif
    return static_cast<const char*>(
        std::memchr(from, CarriageReturn, static_cast<std::size_t>(end - from)));
}

}  // namespace

bool TextReader::ReadLine(String255& line) {
    std::string_view view;
    if (!ReadLine(view))
        return false;
    line = view;
    return true;
}

bool TextReader::ReadLine(std::string_view& line) {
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
        const char* lineEnd = FindCarriageReturn(pos_, end_);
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

// Nothing behind a Ctrl-Z is text, so the block is cut there once.
void TextReader::TakeBlock(std::string_view block) {
    pos_ = block.data();
    end_ = block.data() + block.size();
    if (auto* ctrlZ = static_cast<const char*>(std::memchr(pos_, CtrlZ, block.size()))) {
        end_ = ctrlZ;
        textEndsInBlock_ = true;
    }
}

std::string_view TextBufferReader::NextBlock() {
    if (given_)
        return {};
    given_ = true;
    return text_;
}

}  // namespace kelvadin::rtl
