#include "tools/routines/Output.h"

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kelvadin::tools {

namespace {

bool Plain(char c) {
    auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte < 0x7F && c != '\\';
}

char* AppendEscape(char* out, char c) {
    static constexpr char hex[] = "0123456789ABCDEF";
    out[0] = '\\';
    switch (c) {
        case '\t':
            out[1] = 't';
            return out + 2;
        case '\\':
            out[1] = '\\';
            return out + 2;
        case '\r':
            out[1] = 'r';
            return out + 2;
        case '\n':
            out[1] = 'n';
            return out + 2;
        default: {
            auto byte = static_cast<unsigned char>(c);
            out[1] = 'x';
            out[2] = hex[byte >> 4];
            out[3] = hex[byte & 15];
            return out + 4;
        }
    }
}

char* AppendField(char* out, std::string_view text, char end) {
    out = AppendEscaped(out, text);
    *out = end;
    return out + 1;
}

#if defined(__SSE2__)

// The bytes of v that need an escape: below 0x20 or from 0x80 up (negative
// as signed bytes), 0x7F, and the backslash.
unsigned Specials(__m128i v) {
    __m128i special = _mm_or_si128(_mm_cmplt_epi8(v, _mm_set1_epi8(0x20)),
                                   _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(0x7F)),
                                                _mm_cmpeq_epi8(v, _mm_set1_epi8('\\'))));
    return static_cast<unsigned>(_mm_movemask_epi8(special));
}

// The first count (1 to 15) bytes at p, zeros after them, read without
// touching a byte behind them.
__m128i LoadTail(const char* p, std::size_t count) {
    uint64_t low = 0;
    uint64_t high = 0;
    if (count >= 8) {
        std::memcpy(&low, p, 8);
        if (count > 8) {
            std::memcpy(&high, p + count - 8, 8);
            high >>= 8 * (16 - count);
        }
    } else if (count >= 4) {
        uint32_t first, last;
        std::memcpy(&first, p, 4);
        std::memcpy(&last, p + count - 4, 4);
        low = first | (static_cast<uint64_t>(last) << (8 * (count - 4)));
    } else {
        for (std::size_t i = 0; i < count; ++i)
            low |= static_cast<uint64_t>(static_cast<unsigned char>(p[i])) << (8 * i);
    }
    return _mm_set_epi64x(static_cast<long long>(high), static_cast<long long>(low));
}

#endif

}  // namespace

// Sixteen bytes at a time: a chunk is stored whole, and where a byte in it
// needs an escape, writing goes on from there. The last bytes (fewer than
// 16) are gathered without reading behind the text.
char* AppendEscaped(char* out, std::string_view text) {
    const char* from = text.data();
    const char* end = from + text.size();
#if defined(__SSE2__)
    while (end - from >= 16) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), v);
        unsigned bits = Specials(v);
        if (bits == 0) {
            from += 16;
            out += 16;
            continue;
        }
        unsigned plain = static_cast<unsigned>(__builtin_ctz(bits));
        from += plain;
        out = AppendEscape(out + plain, *from++);
    }
    if (from != end) {
        auto rest = static_cast<std::size_t>(end - from);
        __m128i v = LoadTail(from, rest);
        if ((Specials(v) & ((1u << rest) - 1)) == 0) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), v);
            return out + rest;
        }
    }
#endif
    for (; from != end; ++from) {
        if (Plain(*from)) {
            *out++ = *from;
        } else {
            out = AppendEscape(out, *from);
        }
    }
    return out;
}

char* AppendNumber(char* out, int value) {
    if (value >= 0 && value < 10) {
        *out = static_cast<char>('0' + value);
        return out + 1;
    }
    return std::to_chars(out, out + 8, value).ptr;
}

char* AppendEntryLine(char* out, const index::RoutineEntry& entry) {
    for (int value : {static_cast<int>(entry.StartLine), static_cast<int>(entry.EndLine),
                      static_cast<int>(entry.BlockDepth), entry.IsOpen ? 1 : 0,
                      static_cast<int>(entry.RoutineKind)}) {
        out = AppendNumber(out, value);
        *out++ = '\t';
    }
    out = AppendField(out, entry.ObjectName, '\t');
    out = AppendField(out, entry.BlockType, '\t');
    out = AppendField(out, entry.BlockName, '\t');
    return AppendField(out, entry.HeaderText, '\n');
}

Output::Output() : buffer_(std::make_unique_for_overwrite<char[]>(Size)) {}

char* Output::Room(std::size_t count) {
    if (used_ + count > Size)
        Flush();
    return buffer_.get() + used_;
}

// After a failed write nothing more is tried: a full disk or a closed pipe
// stays so, and the first failure is the one to report.
bool Output::Flush() {
    if (writeError_ == 0 && used_ > 0) {
        errno = 0;
        if (std::fwrite(buffer_.get(), 1, used_, stdout) != used_ || std::fflush(stdout) != 0)
            writeError_ = errno != 0 ? errno : EIO;
    }
    used_ = 0;
    return writeError_ == 0;
}

}  // namespace kelvadin::tools
