#include "index/BlockEvents.h"

#include <cstring>

#include "index/EventGroups.h"
#include "index/Processor.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#define KELVADIN_EVENTS_SSE2 1
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#define KELVADIN_EVENTS_AVX512 1
#endif
#endif

namespace kelvadin::index {

namespace {

constexpr std::size_t W = BlockEvents::WindowBytes;
// A window looks at two bytes behind its own: the last letters of a group
// of three.
constexpr std::size_t Behind = 2;
constexpr char Fold = 0x20;  // b | Fold is the lowercase letter b is in either case

// The windows of size bytes: those whose bytes and the two behind lie in
// the text are found where they stand, the rest in a copy with zeros
// behind it, so that nothing outside the text is read. Zeros are no event.
template <typename FindWindow>
[[gnu::always_inline]] inline std::size_t FindAll(const char* text, std::size_t size,
                                                  BlockEvents::Window* windows,
                                                  FindWindow findWindow) {
    std::size_t ctrlZ = size;
    std::size_t at = 0;
    BlockEvents::Window* window = windows;
    for (; at + W + Behind <= size; at += W, ++window) {
        if (findWindow(text + at, *window) && ctrlZ == size)
            ctrlZ = at;
    }
    alignas(64) char tail[2 * W + Behind] = {};
    std::memcpy(tail, text + at, size - at);
    for (std::size_t t = 0; at < size; at += W, t += W, ++window) {
        if (findWindow(tail + t, *window) && ctrlZ == size)
            ctrlZ = at;
    }
    *window = {};
    // The first Ctrl-Z of its window.
    for (std::size_t i = ctrlZ; i < size && i < ctrlZ + W; ++i) {
        if (text[i] == '\x1A')
            return i;
    }
    return ctrlZ;
}

#if KELVADIN_EVENTS_SSE2

__m128i Equal(__m128i v, char c) {
    return _mm_cmpeq_epi8(v, _mm_set1_epi8(c));
}

uint64_t Bits(__m128i hits, std::size_t piece) {
    return static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(hits))) << (16 * piece);
}

// The 64 bytes at p, 16 at a time. A keyword is marked by a pair of
// letters inside it: "as" (case, asm), "ec" (record), "ct" (object,
// function, constructor, destructor), "ce" (except, procedure), "gi"
// (begin), "ly" (finally), "en" (end), as the line search of 16 bytes
// marks them. True when the window holds a Ctrl-Z.
[[gnu::always_inline]] inline bool FindWindowSse2(const char* p, BlockEvents::Window& window) {
    const __m128i fold = _mm_set1_epi8(Fold);
    window = {};
    __m128i ctrlZ = _mm_setzero_si128();
    for (std::size_t piece = 0; piece < 4; ++piece) {
        __m128i raw = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * piece));
        __m128i v = _mm_or_si128(raw, fold);
        __m128i w = _mm_or_si128(
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * piece + 1)), fold);
        window.lineEnds |= Bits(Equal(raw, '\r'), piece);
        window.braces |= Bits(_mm_or_si128(Equal(raw, '{'), Equal(raw, '}')), piece);
        __m128i m = _mm_and_si128(Equal(v, 'a'), Equal(w, 's'));
        m = _mm_or_si128(m,
                         _mm_and_si128(Equal(v, 'c'), _mm_or_si128(Equal(w, 't'), Equal(w, 'e'))));
        m = _mm_or_si128(m,
                         _mm_and_si128(Equal(v, 'e'), _mm_or_si128(Equal(w, 'c'), Equal(w, 'n'))));
        m = _mm_or_si128(m, _mm_and_si128(Equal(v, 'g'), Equal(w, 'i')));
        m = _mm_or_si128(m, _mm_and_si128(Equal(v, 'l'), Equal(w, 'y')));
        window.words |= Bits(m, piece);
        window.starts |= Bits(_mm_and_si128(Equal(v, 'i'), Equal(w, 'm')), piece);
        ctrlZ = _mm_or_si128(ctrlZ, Equal(raw, '\x1A'));
    }
    return _mm_movemask_epi8(ctrlZ) != 0;
}

std::size_t FindSse2(const char* text, std::size_t size, BlockEvents::Window* windows) {
    return FindAll(text, size, windows, [](const char* p, BlockEvents::Window& window) {
        return FindWindowSse2(p, window);
    });
}

#endif

#if KELVADIN_EVENTS_AVX512

#define KELVADIN_VBMI __attribute__((target("avx512f,avx512bw,avx512vbmi,popcnt,bmi,bmi2")))

// For each of the three places of the groups, the groups (one bit each)
// whose letter at that place each byte below 0x80 is, in either case. A
// byte from 0x80 up is looked up as the byte 0x80 below it: a keyword is
// then compared whole, which turns such a place down.
struct alignas(64) PlaceTables {
    uint8_t place[3][128] = {};

    constexpr explicit PlaceTables(const std::string_view (&groups)[8][3]) {
        for (int g = 0; g < 8; ++g) {
            for (int at = 0; at < 3; ++at) {
                for (char c : groups[g][at]) {
                    auto lower = static_cast<unsigned char>(c);
                    auto upper = static_cast<unsigned char>(lower & ~static_cast<unsigned>(Fold));
                    place[at][lower] = static_cast<uint8_t>(place[at][lower] | (1u << g));
                    place[at][upper] = static_cast<uint8_t>(place[at][upper] | (1u << g));
                }
            }
        }
    }
};

constexpr PlaceTables placeTables(eventGroups);

struct Tables {
    __m512i low[3], high[3];
};

[[gnu::always_inline]] KELVADIN_VBMI inline __m512i GroupsAt(__m512i v, const Tables& t,
                                                             int place) {
    return _mm512_permutex2var_epi8(t.low[place], v, t.high[place]);
}

[[gnu::always_inline]] KELVADIN_VBMI inline bool FindWindowAvx512(const char* p,
                                                                  BlockEvents::Window& window,
                                                                  const Tables& t) {
    __m512i raw = _mm512_loadu_si512(p);
    __m512i next = _mm512_loadu_si512(p + 1);
    __m512i groups = _mm512_and_si512(_mm512_and_si512(GroupsAt(raw, t, 0), GroupsAt(next, t, 1)),
                                      GroupsAt(_mm512_loadu_si512(p + 2), t, 2));
    const __m512i fold = _mm512_set1_epi8(Fold);
    __m512i v = _mm512_or_si512(raw, fold);
    __m512i w = _mm512_or_si512(next, fold);
    window.lineEnds = _mm512_cmpeq_epi8_mask(raw, _mm512_set1_epi8('\r'));
    window.braces = _mm512_cmpeq_epi8_mask(raw, _mm512_set1_epi8('{')) |
                    _mm512_cmpeq_epi8_mask(raw, _mm512_set1_epi8('}'));
    window.words = _mm512_test_epi8_mask(groups, groups);
    window.starts = _mm512_cmpeq_epi8_mask(v, _mm512_set1_epi8('i')) &
                    _mm512_cmpeq_epi8_mask(w, _mm512_set1_epi8('m'));
    return _mm512_cmpeq_epi8_mask(raw, _mm512_set1_epi8('\x1A')) != 0;
}

KELVADIN_VBMI std::size_t FindAvx512(const char* text, std::size_t size,
                                     BlockEvents::Window* windows) {
    Tables t;
    for (int place = 0; place < 3; ++place) {
        t.low[place] = _mm512_load_si512(placeTables.place[place]);
        t.high[place] = _mm512_load_si512(placeTables.place[place] + 64);
    }
    return FindAll(text, size, windows,
                   [&t](const char* p, BlockEvents::Window& window)
                       KELVADIN_VBMI { return FindWindowAvx512(p, window, t); });
}

#endif

}  // namespace

std::vector<BlockEvents::Pass> BlockEvents::Passes() {
    std::vector<Pass> passes;
#if KELVADIN_EVENTS_SSE2
    passes.push_back(&FindSse2);
#endif
#if KELVADIN_EVENTS_AVX512
    if (HaveAvx512Vbmi())
        passes.push_back(&FindAvx512);
#endif
    return passes;
}

BlockEvents::Pass BlockEvents::Fastest() {
    static const Pass fastest = [] {
        std::vector<Pass> passes = Passes();
        return passes.empty() ? nullptr : passes.back();
    }();
    return fastest;
}

bool BlockEvents::RunsOnAnyProcessor(Pass pass) {
#if KELVADIN_EVENTS_AVX512
    return pass != &FindAvx512;
#else
    return pass != nullptr;
#endif
}

void BlockEvents::Find(std::string_view text, Pass pass) {
    size_ = text.size() < MaxBytes ? text.size() : MaxBytes;
    ctrlZ_ = pass(text.data(), size_, windows_);
}

}  // namespace kelvadin::index
