#include "index/LineText.h"

#include <cassert>
#include <cstring>

#include "rtl/TextCase.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#define KELVADIN_LINE_SSE2 1
#endif

namespace kelvadin::index {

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

// A word of up to 16 letters, zeros after it, and one bit for each letter.
struct alignas(16) Pattern {
    char text[16] = {};
    unsigned mask = 0;

    constexpr explicit Pattern(std::string_view word) : mask((1u << word.size()) - 1) {
        for (std::size_t i = 0; i < word.size(); ++i)
            text[i] = word[i];
    }
};

constexpr Pattern keywordPatterns[KeywordCount] = {
    Pattern(keywordTexts[0]), Pattern(keywordTexts[1]),  Pattern(keywordTexts[2]),
    Pattern(keywordTexts[3]), Pattern(keywordTexts[4]),  Pattern(keywordTexts[5]),
    Pattern(keywordTexts[6]), Pattern(keywordTexts[7]),  Pattern(keywordTexts[8]),
    Pattern(keywordTexts[9]), Pattern(keywordTexts[10]), Pattern(keywordTexts[11]),
};

bool Matches(const char* at, const Pattern& pattern) {
    __m128i folded = _mm_or_si128(Load(at), _mm_set1_epi8(Fold));
    __m128i text = _mm_load_si128(reinterpret_cast<const __m128i*>(pattern.text));
    unsigned equal = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(folded, text)));
    return (equal & pattern.mask) == pattern.mask;
}

// Each keyword is found through one letter pair inside it: "as" (case,
// asm), "ec" (record), "ct" (object, function, constructor, destructor),
// "ce" (except, procedure), "in" (begin, finally), "nd" (end). Six pairs
// take half the compares per chunk that the keywords' twelve first pairs
// would, and are rarer in code. Braces are events of the same pass.
int Events(__m128i raw, __m128i v, __m128i w) {
    __m128i m = _mm_or_si128(Equal(raw, '{'), Equal(raw, '}'));
    m = _mm_or_si128(m, _mm_and_si128(Equal(v, 'a'), Equal(w, 's')));
    m = _mm_or_si128(m, _mm_and_si128(Equal(v, 'c'), _mm_or_si128(Equal(w, 't'), Equal(w, 'e'))));
    m = _mm_or_si128(m, _mm_and_si128(Equal(v, 'e'), Equal(w, 'c')));
    m = _mm_or_si128(m, _mm_and_si128(Equal(v, 'i'), Equal(w, 'n')));
    m = _mm_or_si128(m, _mm_and_si128(Equal(v, 'n'), Equal(w, 'd')));
    return _mm_movemask_epi8(m);
}

#endif

}  // namespace

LineText::LineText() {
    std::memset(buffer_, 0, sizeof buffer_);
}

void LineText::Assign(std::string_view line) {
    length_ = line.size() < Capacity ? line.size() : Capacity;
    char* text = buffer_ + Front;
    std::memcpy(text, line.data(), length_);
    std::memset(text + length_, 0, Back);
}

#if KELVADIN_LINE_SSE2

// An event at i: a brace, or a pair inside some keywords; each keyword is
// compared where it would start, unless an earlier occurrence was met.
void LineText::NoteEvent(std::size_t i, LineMarks& marks) const {
    const char* at = Chars() + i;
    auto probe = [&](Keyword keyword, std::size_t before) {
        if (marks.first[keyword] == 0 && Matches(at - before, keywordPatterns[keyword]))
            Note(marks, keyword, i - before);
    };
    switch (static_cast<char>(at[0] | Fold)) {
        case '{':
        case '}':
            NoteBrace(marks, at[0], i);
            break;
        case 'a':
            probe(kwCase, 1);
            probe(kwAsm, 0);
            break;
        case 'e':
            probe(kwRecord, 1);
            break;
        case 'c':
            if ((at[1] | Fold) == 't') {
                probe(kwObject, 4);
                probe(kwFunction, 3);
                probe(kwDestructor, 6);
                probe(kwConstructor, 7);
            } else {
                probe(kwExcept, 2);
                probe(kwProcedure, 3);
            }
            break;
        case 'i':
            probe(kwBegin, 3);
            probe(kwFinally, 1);
            break;
        case 'n':
            // Every "end" is looked at: any of them may be an "end.".
            if (Matches(at - 1, keywordPatterns[kwEnd])) {
                Note(marks, kwEnd, i - 1);
                if (at[2] == '.')
                    marks.hasEndDot = true;
            }
            break;
        default:
            break;
    }
}

void LineText::FindMarks(LineMarks& marks) const {
    marks = {};
    const char* text = Chars();
    const __m128i fold = _mm_set1_epi8(Fold);
    for (std::size_t i = 0; i < length_; i += 16) {
        __m128i raw = _mm_load_si128(reinterpret_cast<const __m128i*>(text + i));
        __m128i next = Load(text + i + 1);
        int events = Events(raw, _mm_or_si128(raw, fold), _mm_or_si128(next, fold));
        for (unsigned bits = static_cast<unsigned>(events); bits != 0; bits &= bits - 1)
            NoteEvent(i + static_cast<std::size_t>(__builtin_ctz(bits)), marks);
    }
}

std::size_t LineText::Find(std::string_view word) const {
    assert(word.size() >= 2 && word.size() <= LongestWord);
    const Pattern pattern(word);
    const char* text = Chars();
    const __m128i fold = _mm_set1_epi8(Fold);
    for (std::size_t i = 0; i < length_; i += 16) {
        __m128i v = _mm_or_si128(_mm_load_si128(reinterpret_cast<const __m128i*>(text + i)), fold);
        __m128i w = _mm_or_si128(Load(text + i + 1), fold);
        int starts = _mm_movemask_epi8(_mm_and_si128(Equal(v, word[0]), Equal(w, word[1])));
        for (unsigned bits = static_cast<unsigned>(starts); bits != 0; bits &= bits - 1) {
            std::size_t at = i + static_cast<std::size_t>(__builtin_ctz(bits));
            if (Matches(text + at, pattern))
                return at + 1;
        }
    }
    return 0;
}

#else

void LineText::FindMarks(LineMarks& marks) const {
    FindMarksByteByByte(marks);
}

std::size_t LineText::Find(std::string_view word) const {
    assert(word.size() >= 2 && word.size() <= LongestWord);
    std::size_t at = rtl::LowerCase(Text()).view().find(word);
    return at == std::string_view::npos ? 0 : at + 1;
}

#endif

// The plain reading: a lowercased copy and one search per keyword.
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
