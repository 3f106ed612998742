#include "index/LineText.h"

#include <cstring>

#include "rtl/TextCase.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#define KELVADIN_LINE_SSE2 1
#endif

namespace kelvadin::index {

namespace {

template <std::size_t N>
bool At(const char* text, const char (&keyword)[N]) {
    return std::memcmp(text, keyword, N - 1) == 0;
}

void Note(KeywordPositions& found, Keyword keyword, std::size_t i) {
    if (found.first[keyword] == 0) {
        found.first[keyword] = static_cast<uint16_t>(i + 1);
        found.present = static_cast<uint16_t>(found.present | (1u << keyword));
    }
}

#if KELVADIN_LINE_SSE2

__m128i Equal(__m128i v, char c) {
    return _mm_cmpeq_epi8(v, _mm_set1_epi8(c));
}

// Bytes from 'A' to 'Z' get 0x20 added.
__m128i Lowercase(__m128i v) {
    __m128i shifted = _mm_xor_si128(_mm_sub_epi8(v, _mm_set1_epi8('A')), _mm_set1_epi8(-128));
    __m128i upper = _mm_cmplt_epi8(shifted, _mm_set1_epi8(static_cast<char>(-128 + 26)));
    return _mm_or_si128(v, _mm_and_si128(upper, _mm_set1_epi8(0x20)));
}

// The first count (1 to 15) bytes at p, zeros after them, read without
// touching a byte behind them and without a trip through memory.
__m128i LoadPartial(const char* p, std::size_t count) {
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
        for (std::size_t i = 0; i < count; ++i) {
            low |= static_cast<uint64_t>(static_cast<unsigned char>(p[i])) << (8 * i);
        }
    }
    return _mm_set_epi64x(static_cast<long long>(high), static_cast<long long>(low));
}

// Positions where one of the keywords' first two letters stand: as, be,
// ca, co, de, en, ex, fi, fu, ob, pr, re.
// v holds 16 bytes of the line and w the 16 bytes one further.
int KeywordStarts(__m128i v, __m128i w) {
    __m128i e2 = Equal(w, 'e');
    __m128i m = _mm_and_si128(Equal(v, 'a'), Equal(w, 's'));
    m = _mm_or_si128(m, _mm_and_si128(Equal(v, 'b'), e2));
    m = _mm_or_si128(m, _mm_and_si128(Equal(v, 'c'), _mm_or_si128(Equal(w, 'a'), Equal(w, 'o'))));
    m = _mm_or_si128(m, _mm_and_si128(Equal(v, 'd'), e2));
    m = _mm_or_si128(m, _mm_and_si128(Equal(v, 'e'), _mm_or_si128(Equal(w, 'n'), Equal(w, 'x'))));
    m = _mm_or_si128(m, _mm_and_si128(Equal(v, 'f'), _mm_or_si128(Equal(w, 'i'), Equal(w, 'u'))));
    m = _mm_or_si128(m, _mm_and_si128(Equal(v, 'o'), Equal(w, 'b')));
    m = _mm_or_si128(m, _mm_and_si128(Equal(v, 'p'), Equal(w, 'r')));
    m = _mm_or_si128(m, _mm_and_si128(Equal(v, 'r'), e2));
    return _mm_movemask_epi8(m);
}

#endif

}  // namespace

void LineText::Assign(std::string_view line) {
    length_ = line.size() < Capacity ? line.size() : Capacity;
    const char* source = line.data();
#if KELVADIN_LINE_SSE2
    // Whole chunks straight from the line; the last part through a zeroed
    // chunk, since nothing behind the line may be read.
    __m128i braces = _mm_setzero_si128();
    auto take = [&](std::size_t i, __m128i v) {
        v = Lowercase(v);
        _mm_store_si128(reinterpret_cast<__m128i*>(lower_ + i), v);
        braces = _mm_or_si128(braces, _mm_or_si128(Equal(v, '{'), Equal(v, '}')));
    };
    std::size_t i = 0;
    for (; i + 16 <= length_; i += 16) {
        take(i, _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i)));
    }
    if (i < length_) {
        take(i, LoadPartial(source + i, length_ - i));
        i += 16;
    }
    _mm_store_si128(reinterpret_cast<__m128i*>(lower_ + i), _mm_setzero_si128());
    _mm_store_si128(reinterpret_cast<__m128i*>(lower_ + i + 16), _mm_setzero_si128());
    hasBrace_ = _mm_movemask_epi8(braces) != 0;
#else
    rtl::LowerCaseInto(std::string_view(source, length_), lower_);
    std::memset(lower_ + length_, 0, Padding);
    hasBrace_ = std::memchr(lower_, '{', length_) != nullptr ||
                std::memchr(lower_, '}', length_) != nullptr;
#endif
}

// A keyword may start at i: note the ones that do, unless met before.
void LineText::NoteCandidate(std::size_t i, KeywordPositions& found) const {
    const char* at = lower_ + i;
    switch (*at) {
        case 'a':
            if (At(at, "asm"))
                Note(found, kwAsm, i);
            break;
        case 'b':
            if (At(at, "begin"))
                Note(found, kwBegin, i);
            break;
        case 'c':
            if (At(at, "case"))
                Note(found, kwCase, i);
            if (At(at, "constructor"))
                Note(found, kwConstructor, i);
            break;
        case 'd':
            if (At(at, "destructor"))
                Note(found, kwDestructor, i);
            break;
        case 'e':
            if (At(at, "end")) {
                Note(found, kwEnd, i);
                if (at[3] == '.')
                    found.hasEndDot = true;
            }
            if (At(at, "except"))
                Note(found, kwExcept, i);
            break;
        case 'f':
            if (At(at, "finally"))
                Note(found, kwFinally, i);
            if (At(at, "function"))
                Note(found, kwFunction, i);
            break;
        case 'o':
            if (At(at, "object"))
                Note(found, kwObject, i);
            break;
        case 'p':
            if (At(at, "procedure"))
                Note(found, kwProcedure, i);
            break;
        case 'r':
            if (At(at, "record"))
                Note(found, kwRecord, i);
            break;
        default:
            break;
    }
}

void LineText::FindKeywords(KeywordPositions& found) const {
#if KELVADIN_LINE_SSE2
    // Whole aligned chunks only: each was stored by one store of Assign.
    found = {};
    auto chunk = [this](std::size_t i) {
        return _mm_load_si128(reinterpret_cast<const __m128i*>(lower_ + i));
    };
    __m128i v = chunk(0);
    for (std::size_t i = 0; i < length_; i += 16) {
        __m128i next = chunk(i + 16);
        __m128i w = _mm_or_si128(_mm_srli_si128(v, 1), _mm_slli_si128(next, 15));
        for (unsigned bits = static_cast<unsigned>(KeywordStarts(v, w)); bits != 0;
             bits &= bits - 1) {
            NoteCandidate(i + static_cast<std::size_t>(__builtin_ctz(bits)), found);
        }
        v = next;
    }
#else
    FindKeywordsByteByByte(found);
#endif
}

void LineText::FindKeywordsByteByByte(KeywordPositions& found) const {
    found = {};
    for (std::size_t i = 0; i < length_; ++i)
        NoteCandidate(i, found);
}

}  // namespace kelvadin::index
