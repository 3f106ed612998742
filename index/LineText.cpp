#include "index/LineText.h"

#include <bit>
#include <cassert>
#include <cstring>

#include "rtl/TextCase.h"
#include "rtl/TextReader.h"

#include "index/EventGroups.h"
#include "index/Processor.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#define KELVADIN_LINE_SSE2 1
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#define KELVADIN_LINE_AVX2 1
#define KELVADIN_LINE_AVX512 1
#endif
#endif

namespace kelvadin::index {

// Lines from a reader are read as far past their end as copies are.
static_assert(rtl::TextReader::SlackAfter >= LineText::Slack);

namespace {

constexpr std::string_view keywordTexts[KeywordCount] = {
    "begin",   "case", "record",    "object",   "asm",         "except",
    "finally", "end",  "procedure", "function", "constructor", "destructor",
};

// b | 0x20 is a lowercase letter exactly when b is that letter in either
// case, so letters are compared without lowercasing the line first.
constexpr char Fold = 0x20;

void Note(LineMarks& marks, Keyword keyword, std::size_t i) {
    if (marks.first[keyword] == 0) {
        marks.first[keyword] = static_cast<uint16_t>(i + 1);
        marks.present = static_cast<uint16_t>(marks.present | (1u << keyword));
    }
}

void NoteBrace(LineMarks& marks, char brace, std::size_t i) {
    auto position = static_cast<uint16_t>(i + 1);
    if (brace == '{') {
        if (marks.open1 == 0)
            marks.open1 = position;
        if (marks.close1 != 0 && marks.open2 == 0)
            marks.open2 = position;
    } else if (marks.close1 == 0) {
        marks.close1 = position;
    } else if (marks.close2 == 0) {
        marks.close2 = position;
    }
}

#if KELVADIN_LINE_SSE2

__m128i Equal(__m128i v, char c) {
    return _mm_cmpeq_epi8(v, _mm_set1_epi8(c));
}

__m128i Load(const char* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

using Pattern = LineText::Word;

constexpr Pattern keywordPatterns[KeywordCount] = {
    Pattern(keywordTexts[0]), Pattern(keywordTexts[1]),  Pattern(keywordTexts[2]),
    Pattern(keywordTexts[3]), Pattern(keywordTexts[4]),  Pattern(keywordTexts[5]),
    Pattern(keywordTexts[6]), Pattern(keywordTexts[7]),  Pattern(keywordTexts[8]),
    Pattern(keywordTexts[9]), Pattern(keywordTexts[10]), Pattern(keywordTexts[11]),
};

// The word stands at start, wholly inside the line of the given length.
bool Matches(const char* text, std::size_t length, std::size_t start, const Pattern& pattern) {
    if (start + pattern.length > length)
        return false;
    __m128i folded = _mm_or_si128(Load(text + start), _mm_set1_epi8(Fold));
    __m128i word = _mm_load_si128(reinterpret_cast<const __m128i*>(pattern.text));
    auto equal = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(folded, word)));
    return (equal & pattern.mask) == pattern.mask;
}

// Each keyword is found through one letter pair inside it: "as" (case,
// asm), "ec" (record), "ct" (object, function, constructor, destructor),
// "ce" (except, procedure), "gi" (begin), "ly" (finally), "en" (end). These
// seven pairs, from five first and seven second letters, take fewer
// compares per chunk than the keywords' twelve first pairs would, and are
// rare in code outside the keywords ("in", common in identifiers, would
// find begin and finally with a third more events). Braces are events of
// the same pass. The chunk is the 16 bytes at "at".
unsigned Events(const char* at) {
    const __m128i fold = _mm_set1_epi8(Fold);
    __m128i raw = Load(at);
    __m128i v = _mm_or_si128(raw, fold);
    __m128i w = _mm_or_si128(Load(at + 1), fold);
    __m128i m = _mm_or_si128(Equal(raw, '{'), Equal(raw, '}'));
    m = _mm_or_si128(m, _mm_and_si128(Equal(v, 'a'), Equal(w, 's')));
    m = _mm_or_si128(m, _mm_and_si128(Equal(v, 'c'), _mm_or_si128(Equal(w, 't'), Equal(w, 'e'))));
    m = _mm_or_si128(m, _mm_and_si128(Equal(v, 'e'), _mm_or_si128(Equal(w, 'c'), Equal(w, 'n'))));
    m = _mm_or_si128(m, _mm_and_si128(Equal(v, 'g'), Equal(w, 'i')));
    m = _mm_or_si128(m, _mm_and_si128(Equal(v, 'l'), Equal(w, 'y')));
    return static_cast<unsigned>(_mm_movemask_epi8(m));
}

// The bits of the chunk at i that stand inside a line of the given length.
unsigned Inside(unsigned bits, std::size_t i, std::size_t length) {
    return length - i < 16 ? bits & ((1u << (length - i)) - 1) : bits;
}

#if KELVADIN_LINE_AVX2

// The bytes the 32-byte search compares with, 32 copies of each.
struct alignas(32) Splat {
    char bytes[32] = {};
    constexpr explicit Splat(char c) {
        for (char& b : bytes)
            b = c;
    }
};

enum SplatIndex { sFold, sOpen, sClose, sA, sC, sE, sG, sI, sL, sN, sS, sT, sY, SplatCount };

constexpr Splat splats[SplatCount] = {Splat(Fold), Splat('{'), Splat('}'), Splat('a'), Splat('c'),
                                      Splat('e'),  Splat('g'), Splat('i'), Splat('l'), Splat('n'),
                                      Splat('s'),  Splat('t'), Splat('y')};

// The 64-byte search finds three letters in a row, of one of eight
// groups (one bit each), through tables of the low and of the high half of
// each byte: a byte is the group's letter at that place when both its
// halves' entries hold the group's bit. Each letter is taken in both cases
// (high halves 4 and 6, 5 and 7); a group with two letters at one place may
// also let through other letters, which the compare of the whole keyword
// then turns down. No group takes a byte from 0x80 up, nor the 0 that a
// masked load puts behind the line's end.
struct alignas(64) HalfTables {
    // Four copies of each table, one for each 16-byte lane of a shuffle.
    uint8_t low[3][64] = {};
    uint8_t high[3][64] = {};

    constexpr HalfTables(const std::string_view (&groups)[8][3]) {
        for (int g = 0; g < 8; ++g) {
            for (int place = 0; place < 3; ++place) {
                for (char c : groups[g][place]) {
                    auto byte = static_cast<unsigned char>(c);
                    for (unsigned lane = 0; lane < 64; lane += 16) {
                        Add(low[place][lane + (byte & 15u)], g);
                        Add(high[place][lane + (byte >> 4)], g);
                        Add(high[place][lane + ((byte >> 4) ^ 2u)], g);
                    }
                }
            }
        }
    }
    static constexpr void Add(uint8_t& entry, int group) {
        entry = static_cast<uint8_t>(entry | (1u << group));
    }
};

constexpr HalfTables eventTables(eventGroups);

#define KELVADIN_AVX512 __attribute__((target("avx512f,avx512bw,avx512vl,bmi2")))

// The count bytes at p (none when count is 0 or less, all 64 from 64 up),
// zeros after them.
KELVADIN_AVX512 inline __m512i LoadInside(const char* p, int count) {
    __mmask64 inside = count <= 0 ? 0 : _bzhi_u64(~uint64_t{0}, static_cast<unsigned>(count));
    return _mm512_maskz_loadu_epi8(inside, p);
}

// The groups whose letter at this place each byte of v is.
KELVADIN_AVX512 inline __m512i GroupsAt(__m512i v, int place) {
    __m512i high = _mm512_and_si512(_mm512_srli_epi16(v, 4), _mm512_set1_epi8(0x0F));
    return _mm512_and_si512(_mm512_shuffle_epi8(_mm512_load_si512(eventTables.low[place]), v),
                            _mm512_shuffle_epi8(_mm512_load_si512(eventTables.high[place]), high));
}

// The same for the 32 bytes of a short line, in halves of the vectors.
KELVADIN_AVX512 inline __m256i GroupsAt32(__m256i v, int place) {
    const auto* low = reinterpret_cast<const __m256i*>(eventTables.low[place]);
    const auto* high = reinterpret_cast<const __m256i*>(eventTables.high[place]);
    __m256i halves = _mm256_and_si256(_mm256_srli_epi16(v, 4), _mm256_set1_epi8(0x0F));
    return _mm256_and_si256(_mm256_shuffle_epi8(_mm256_load_si256(low), v),
                            _mm256_shuffle_epi8(_mm256_load_si256(high), halves));
}

#endif

#endif

}  // namespace

std::vector<LineText::Search> LineText::Searches() {
    std::vector<Search> searches = {&LineText::FindMarksSse2};
#if KELVADIN_LINE_AVX2
    if (HaveAvx2())
        searches.push_back(&LineText::FindMarksAvx2);
#endif
#if KELVADIN_LINE_AVX512
    if (HaveAvx512())
        searches.push_back(&LineText::FindMarksAvx512);
#endif
    return searches;
}

LineText::LineText() {
    static const Search widest = Searches().back();
    findMarks_ = widest;
    std::memset(copy_, 0, sizeof copy_);
}

void LineText::Assign(std::string_view line) {
    std::size_t length = line.size() < Capacity ? line.size() : Capacity;
    std::memcpy(copy_, line.data(), length);
    text_ = std::string_view(copy_, length);
}

#if KELVADIN_LINE_SSE2

// An event at i: a brace, or a pair inside some keywords; each keyword is
// compared where it would start, unless an earlier occurrence was met.
// Made part of both searches' loops.
[[gnu::always_inline]] inline void LineText::NoteEvent(std::size_t i, LineMarks& marks) const {
    const char* text = text_.data();
    const std::size_t length = text_.size();
    auto probe = [&](Keyword keyword, std::size_t before) {
        if (marks.first[keyword] == 0 && i >= before &&
            Matches(text, length, i - before, keywordPatterns[keyword])) {
            Note(marks, keyword, i - before);
        }
    };
    const char second = static_cast<char>(text[i + 1] | Fold);
    switch (static_cast<char>(text[i] | Fold)) {
        case '{':
        case '}':
            NoteBrace(marks, text[i], i);
            break;
        case 'a':
            probe(kwCase, 1);
            probe(kwAsm, 0);
            break;
        case 'b':
            probe(kwObject, 1);
            break;
        case 'c':
            if (second == 't') {
                probe(kwObject, 4);
                probe(kwFunction, 3);
                probe(kwDestructor, 6);
                probe(kwConstructor, 7);
            } else {
                probe(kwExcept, 2);
                probe(kwProcedure, 3);
            }
            break;
        case 'e':
            if (second == 'c') {
                probe(kwRecord, 1);
            } else if (Matches(text, length, i, keywordPatterns[kwEnd])) {
                // Every "end" is looked at: any of them may be an "end.".
                Note(marks, kwEnd, i);
                if (i + 3 < length && text[i + 3] == '.')
                    marks.hasEndDot = true;
            }
            break;
        case 'g':
            probe(kwBegin, 2);
            break;
        case 'l':
            probe(kwFinally, 5);  // "ly"
            probe(kwFinally, 4);  // "lly"
            break;
        default:
            break;
    }
}

void LineText::NoteEvents(uint64_t events, std::size_t at, LineMarks& marks) const {
    for (; events != 0; events &= events - 1)
        NoteEvent(at + static_cast<std::size_t>(std::countr_zero(events)), marks);
}

void LineText::FindMarksSse2(LineMarks& marks) const {
    marks = {};
    const char* text = text_.data();
    const std::size_t length = text_.size();
    for (std::size_t i = 0; i < length; i += 16) {
        for (unsigned bits = Inside(Events(text + i), i, length); bits != 0; bits &= bits - 1)
            NoteEvent(i + static_cast<std::size_t>(std::countr_zero(bits)), marks);
    }
}

#if KELVADIN_LINE_AVX2

// The same events 32 bytes at a time, so that a line of usual length is
// one chunk. The compares read their constants from memory: constants it
// can see, gcc builds anew from a register at each use (three instructions
// each, per chunk), so the table goes in as an address it does not know.
__attribute__((target("avx2"))) void LineText::FindMarksAvx2(LineMarks& marks) const {
    marks = {};
    const char* text = text_.data();
    const std::size_t length = text_.size();
    const Splat* splat = splats;
    asm("" : "+r"(splat));
    auto equal = [splat](__m256i v, SplatIndex k) __attribute__((target("avx2"))) {
        return _mm256_cmpeq_epi8(v, _mm256_load_si256(reinterpret_cast<const __m256i*>(&splat[k])));
    };
    for (std::size_t i = 0; i < length; i += 32) {
        __m256i raw = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + i));
        __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + i + 1));
        __m256i fold = _mm256_load_si256(reinterpret_cast<const __m256i*>(&splat[sFold]));
        __m256i v = _mm256_or_si256(raw, fold);
        __m256i w = _mm256_or_si256(next, fold);
        __m256i m = _mm256_or_si256(equal(raw, sOpen), equal(raw, sClose));
        m = _mm256_or_si256(m, _mm256_and_si256(equal(v, sA), equal(w, sS)));
        m = _mm256_or_si256(
            m, _mm256_and_si256(equal(v, sC), _mm256_or_si256(equal(w, sT), equal(w, sE))));
        m = _mm256_or_si256(
            m, _mm256_and_si256(equal(v, sE), _mm256_or_si256(equal(w, sC), equal(w, sN))));
        m = _mm256_or_si256(m, _mm256_and_si256(equal(v, sG), equal(w, sI)));
        m = _mm256_or_si256(m, _mm256_and_si256(equal(v, sL), equal(w, sY)));
        auto events = static_cast<unsigned>(_mm256_movemask_epi8(m));
        if (length - i < 32)
            events &= (1u << (length - i)) - 1;
        for (; events != 0; events &= events - 1)
            NoteEvent(i + static_cast<std::size_t>(std::countr_zero(events)), marks);
    }
}

#endif

#if KELVADIN_LINE_AVX512

// The same events 64 bytes at a time: nearly every line is one chunk, so
// the loop over chunks is taken once and its branch is well predicted. The
// loads of a line past 32 characters are masked to the line, so that they
// read nothing behind its slack. Three letters in a row leave out most pairs that are no keyword's
// ("en" only as "end", "ec" only as "eco"), so most events of a real unit are a keyword's, and the
// tables take fewer operations than a compare for each letter would.
KELVADIN_AVX512 void LineText::FindMarksAvx512(LineMarks& marks) const {
    marks = {};
    const char* text = text_.data();
    const std::size_t length = text_.size();
    // Most lines are short: half the vector does, at half the work. The
    // slack behind the line holds what the loads read past its end, and
    // what they find there is dropped: loads without a mask cost less.
    if (length >= 2 && length <= 32) {
        auto load = [text](std::size_t at) KELVADIN_AVX512 {
            return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + at));
        };
        __m256i raw = load(0);
        __m256i groups = _mm256_and_si256(
            _mm256_and_si256(GroupsAt32(raw, 0), GroupsAt32(load(1), 1)), GroupsAt32(load(2), 2));
        // A group's last letter must stand in the line too.
        __mmask32 starts = _bzhi_u32(~0u, static_cast<unsigned>(length - 2));
        __mmask32 events = (_mm256_test_epi8_mask(groups, groups) & starts) |
                           ((_mm256_cmpeq_epi8_mask(raw, _mm256_set1_epi8('{')) |
                             _mm256_cmpeq_epi8_mask(raw, _mm256_set1_epi8('}'))) &
                            _bzhi_u32(~0u, static_cast<unsigned>(length)));
        for (; events != 0; events &= events - 1)
            NoteEvent(static_cast<std::size_t>(std::countr_zero(events)), marks);
        return;
    }
    for (std::size_t i = 0; i < length; i += 64) {
        const auto rest = static_cast<int>(length - i);
        __m512i raw = LoadInside(text + i, rest);
        __m512i groups = _mm512_and_si512(
            _mm512_and_si512(GroupsAt(raw, 0), GroupsAt(LoadInside(text + i + 1, rest - 1), 1)),
            GroupsAt(LoadInside(text + i + 2, rest - 2), 2));
        __mmask64 events = _mm512_test_epi8_mask(groups, groups) |
                           _mm512_cmpeq_epi8_mask(raw, _mm512_set1_epi8('{')) |
                           _mm512_cmpeq_epi8_mask(raw, _mm512_set1_epi8('}'));
        for (; events != 0; events &= events - 1)
            NoteEvent(i + static_cast<std::size_t>(std::countr_zero(events)), marks);
    }
}

#endif

std::size_t LineText::Find(const Word& word) const {
    assert(word.length >= 2 && word.length <= LongestWord);
    const char* text = text_.data();
    const std::size_t length = text_.size();
    const __m128i fold = _mm_set1_epi8(Fold);
    for (std::size_t i = 0; i < length; i += 16) {
        __m128i v = _mm_or_si128(Load(text + i), fold);
        __m128i w = _mm_or_si128(Load(text + i + 1), fold);
        auto starts = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_and_si128(Equal(v, word.text[0]), Equal(w, word.text[1]))));
        for (unsigned bits = Inside(starts, i, length); bits != 0; bits &= bits - 1) {
            std::size_t at = i + static_cast<std::size_t>(std::countr_zero(bits));
            if (Matches(text, length, at, word))
                return at + 1;
        }
    }
    return 0;
}

#if KELVADIN_LINE_AVX512

namespace {

const bool haveAvx512 = HaveAvx512();

// The cuts 64 characters at a time: a header's first blank, dot and
// parenthesis mostly stand in its first chunk, its semicolon in the next.
KELVADIN_AVX512 LineText::Cuts Cuts512(const char* text, std::size_t length) {
    constexpr std::size_t none = std::string_view::npos;
    LineText::Cuts cuts{none, none, none, none};
    for (std::size_t i = 0; i < length; i += 64) {
        __m512i v = LoadInside(text + i, static_cast<int>(length - i));
        bool missing = false;
        auto first = [&](char c, std::size_t& cut) KELVADIN_AVX512 {
            if (cut != none)
                return;
            uint64_t hits = _mm512_cmpeq_epi8_mask(v, _mm512_set1_epi8(c));
            if (hits != 0) {
                cut = i + static_cast<std::size_t>(std::countr_zero(hits));
            } else {
                missing = true;
            }
        };
        first(' ', cuts.blank);
        first('.', cuts.dot);
        first('(', cuts.parenthesis);
        first(';', cuts.semicolon);
        if (!missing)
            break;
    }
    return cuts;
}

}  // namespace

#endif

LineText::Cuts LineText::FindCuts() const {
#if KELVADIN_LINE_AVX512
    if (haveAvx512)
        return Cuts512(text_.data(), text_.size());
#endif
    return FindCutsSse2();
}

LineText::Cuts LineText::FindCutsSse2() const {
    constexpr std::size_t none = std::string_view::npos;
    Cuts cuts{none, none, none, none};
    const char* text = text_.data();
    const std::size_t length = text_.size();
    unsigned missing = 0xF;  // one bit for each cut not yet found
    for (std::size_t i = 0; i < length && missing != 0; i += 16) {
        __m128i v = Load(text + i);
        auto first = [&](char c, unsigned bit, std::size_t& cut) {
            if ((missing & bit) == 0)
                return;
            unsigned hits =
                Inside(static_cast<unsigned>(_mm_movemask_epi8(Equal(v, c))), i, length);
            if (hits != 0) {
                cut = i + static_cast<std::size_t>(std::countr_zero(hits));
                missing &= ~bit;
            }
        };
        first(' ', 1, cuts.blank);
        first('.', 2, cuts.dot);
        first('(', 4, cuts.parenthesis);
        first(';', 8, cuts.semicolon);
    }
    return cuts;
}

#else

void LineText::NoteEvents(uint64_t, std::size_t, LineMarks& marks) const {
    FindMarksByteByByte(marks);
}

LineText::Cuts LineText::FindCuts() const {
    return FindCutsSse2();
}

LineText::Cuts LineText::FindCutsSse2() const {
    std::string_view line = Text();
    return {line.find(' '), line.find('.'), line.find('('), line.find(';')};
}

void LineText::FindMarksSse2(LineMarks& marks) const {
    FindMarksByteByByte(marks);
}

std::size_t LineText::Find(const Word& word) const {
    assert(word.length >= 2 && word.length <= LongestWord);
    std::size_t at = rtl::LowerCase(Text()).view().find(std::string_view(word.text, word.length));
    return at == std::string_view::npos ? 0 : at + 1;
}

#endif

void LineText::FindMarksByteByByte(LineMarks& marks) const {
    marks = {};
    rtl::String255 lowered = rtl::LowerCase(Text());
    std::string_view lower = lowered.view();
    for (int k = 0; k < KeywordCount; ++k) {
        std::size_t at = lower.find(keywordTexts[k]);
        if (at != std::string_view::npos)
            Note(marks, static_cast<Keyword>(k), at);
    }
    marks.hasEndDot = lower.find("end.") != std::string_view::npos;
    for (std::size_t i = 0; i < lower.size(); ++i) {
        if (lower[i] == '{' || lower[i] == '}')
            NoteBrace(marks, lower[i], i);
    }
}

}  // namespace kelvadin::index
