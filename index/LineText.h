#pragma once
// One line of a unit as the scanner looks at it: the first occurrence of
// each keyword (letter case of A to Z ignored) and the braces, found in one
// pass over the line as read. Lines are short and many, so the work per
// line is kept to a few vector operations where the processor has them
// (SSE2), with a byte-by-byte path elsewhere.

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

constexpr uint16_t KeywordBit(Keyword keyword) {
    return static_cast<uint16_t>(1u << keyword);
}

// What the scanner needs to know of a line. Positions are 1-based, 0 when
// absent.
struct LineMarks {
    uint16_t first[KeywordCount] = {};  // each keyword's first occurrence
    uint16_t present = 0;               // bit k set when keyword k occurs
    bool hasEndDot = false;             // "end." occurs anywhere
    // The first "{" and "}", and the first "{" and "}" behind the first "}".
    uint16_t open1 = 0, close1 = 0, open2 = 0, close2 = 0;

    bool AnyOf(uint16_t keywords) const { return (present & keywords) != 0; }
    bool operator==(const LineMarks&) const = default;
};

class LineText {
  public:
    static constexpr std::size_t Capacity = 255;
    static constexpr std::size_t LongestWord = 16;

    LineText();

    // Takes the first 255 characters of line.
    void Assign(std::string_view line);

    std::string_view Text() const { return {Chars(), length_}; }
    std::size_t Length() const { return length_; }

    void FindMarks(LineMarks& marks) const;
    // The same search byte by byte; the vector search must agree with it.
    void FindMarksByteByByte(LineMarks& marks) const;

    // 1-based position of the first occurrence of word (2 to 16 lowercase
    // letters) with the case of A to Z ignored, 0 when absent.
    std::size_t Find(std::string_view word) const;

  private:
    const char* Chars() const { return buffer_ + Front; }
    void NoteEvent(std::size_t i, LineMarks& marks) const;

    // Zeros stand before and behind the line, so a compare may start up to
    // 16 bytes before it and reach 32 bytes past it; no keyword holds a zero.
    static constexpr std::size_t Front = 16;
    static constexpr std::size_t Back = 32;
    alignas(16) char buffer_[Front + Capacity + Back + 1];
    std::size_t length_ = 0;
};

}  // namespace kelvadin::index
