#pragma once
// One line of a unit as the scanner looks at it: lowercased (A to Z only),
// with the first occurrence of each keyword found in one pass. Lines are
// short and many, so the work per line is kept to a few vector operations
// where the processor has them (SSE2), with a byte-by-byte path elsewhere.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kelvadin::index {

enum Keyword : uint8_t {
    kwBegin,
    kwCase,
    kwRecord,
    kwObject,
    kwAsm,
    kwExcept,
    kwFinally,
    kwEnd,
    kwProcedure,
    kwFunction,
    kwConstructor,
    kwDestructor,
    KeywordCount
};

// 1-based position of each keyword's first occurrence, 0 when absent, and
// whether "end." occurs anywhere.
struct KeywordPositions {
    uint16_t first[KeywordCount] = {};
    uint16_t present = 0;  // bit k set when keyword k occurs
    bool hasEndDot = false;

    bool AnyOf(uint16_t keywords) const { return (present & keywords) != 0; }
};

constexpr uint16_t KeywordBit(Keyword keyword) {
    return static_cast<uint16_t>(1u << keyword);
}

class LineText {
  public:
    static constexpr std::size_t Capacity = 255;

    // Takes the first 255 characters of line and lowercases them.
    void Assign(std::string_view line);

    std::string_view Lower() const { return {lower_, length_}; }
    std::size_t Length() const { return length_; }
    bool HasBrace() const { return hasBrace_; }

    void FindKeywords(KeywordPositions& found) const;
    // The same search byte by byte; the vector search must agree with it.
    void FindKeywordsByteByByte(KeywordPositions& found) const;

  private:
    void NoteCandidate(std::size_t i, KeywordPositions& found) const;

    // Zeros follow the line, so a compare may look up to 32 bytes past it;
    // no keyword holds a zero.
    static constexpr std::size_t Padding = 48;
    alignas(16) char lower_[Capacity + Padding + 1] = {};
    std::size_t length_ = 0;
    bool hasBrace_ = false;
};

}  // namespace kelvadin::index
