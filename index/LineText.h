#pragma once
// One line of a unit as the scanner looks at it: the first occurrence of
// each keyword (letter case of A to Z ignored) and the braces, found in one
// pass over the line as read. Lines are short and many, so the work per
// line is kept to a few vector operations where the processor has them
// (AVX-512, AVX2 or SSE2), with a byte-by-byte path elsewhere.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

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

// The line is looked at 16, 32 or 64 bytes at a time and may be read up to
// 32 bytes past its end (what stands there is no part of it): lines from a
// TextReader are taken where they stand, other lines are copied first.
class LineText {
  public:
    static constexpr std::size_t Capacity = 255;
    static constexpr std::size_t LongestWord = 16;
    static constexpr std::size_t Slack = 32;

    LineText();

    // The first 255 characters of a line as a TextReader hands it out,
    // looked at where it stands; valid as long as the reader's line.
    void Take(std::string_view line) { text_ = line.substr(0, Capacity); }
    // A copy of the first 255 characters of any line.
    void Assign(std::string_view line);

    std::string_view Text() const { return text_; }
    std::size_t Length() const { return text_.size(); }

    // The marks, found with the widest vectors the processor has.
    void FindMarks(LineMarks& marks) const { (this->*findMarks_)(marks); }
    // The same 16 bytes at a time (byte by byte without SSE2), as FindMarks
    // does where AVX2 is missing.
    void FindMarksSse2(LineMarks& marks) const;
    // The plain reading: a lowercased copy and one search per keyword. The
    // vector searches must agree with it.
    void FindMarksByteByByte(LineMarks& marks) const;

    // Adds to marks what the events of a 64-byte piece show, found for
    // the whole block (see BlockEvents): bit i stands for position at + i
    // of the line, inside it. Built without SSE2, the program finds no
    // such events.
    void NoteEvents(uint64_t events, std::size_t at, LineMarks& marks) const;

    // Every vector search this processor can run, the narrowest first: 16
    // bytes at a time, then 32 where it has AVX2 and 64 where it has
    // AVX-512. FindMarks runs the last.
    using Search = void (LineText::*)(LineMarks& marks) const;
    static std::vector<Search> Searches();

    // A word of 2 to 16 lowercase letters as the compares take it: made
    // once for a word looked for on many lines.
    struct alignas(16) Word {
        char text[16] = {};  // zeros after the word
        std::size_t length = 0;
        unsigned mask = 0;  // one bit for each letter

        constexpr Word(std::string_view word)  // NOLINT: a word is its text
            : length(word.size()), mask((1u << word.size()) - 1) {
            for (std::size_t i = 0; i < word.size(); ++i)
                text[i] = word[i];
        }
    };

    // 1-based position of the first occurrence of word with the case of A
    // to Z ignored, 0 when absent.
    std::size_t Find(const Word& word) const;

    // Where a header is cut into its names: the first blank, dot, opening
    // parenthesis and semicolon of the line (0-based, npos when absent),
    // found in one pass.
    struct Cuts {
        std::size_t blank, dot, parenthesis, semicolon;
    };
    Cuts FindCuts() const;
    // The same 16 bytes at a time (one search each without SSE2), as
    // FindCuts does where AVX-512 is missing.
    Cuts FindCutsSse2() const;

  private:
    void FindMarksAvx2(LineMarks& marks) const;
    void FindMarksAvx512(LineMarks& marks) const;
    void NoteEvent(std::size_t i, LineMarks& marks) const;

    void (LineText::*findMarks_)(LineMarks& marks) const;
    std::string_view text_;
    char copy_[Capacity + Slack];
};

}  // namespace kelvadin::index
