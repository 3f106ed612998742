#pragma once
// What the scanner looks for in a block of text, found once for every
// window of 64 bytes, one bit per byte: line ends, braces, the places where
// a keyword may stand and where "implementation" may begin. Most lines hold
// none of these, and the scanner steps over them without looking at their
// bytes again.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kelvadin::index {

class BlockEvents {
  public:
    // The most text one Find looks at, and its windows.
    static constexpr std::size_t MaxBytes = std::size_t{32} * 1024;
    static constexpr std::size_t WindowBytes = 64;
    static constexpr std::size_t MaxWindows = MaxBytes / WindowBytes;

    // Bit i of a window stands for byte i of its 64.
    struct Window {
        uint64_t lineEnds;  // carriage returns
        uint64_t braces;    // "{" and "}"
        // Where LineText::NoteEvents is to look for a keyword: every place
        // a keyword's letters put an event of the line search, and maybe
        // some more.
        uint64_t words;
        uint64_t starts;  // "im", whatever the case: where "implementation" may start
    };

    // One way of finding the events of size bytes into their windows (and
    // the window behind, all zeros): 16 bytes at a time, which any x86-64
    // processor can do, or 64 at a time where the processor has AVX-512
    // with byte permutes. Gives the position of the first Ctrl-Z, or size.
    using Pass = std::size_t (*)(const char* text, std::size_t size, Window* windows);
    // Every pass this processor can run, the plainest first; none where
    // the program was built for a processor without SSE2.
    static std::vector<Pass> Passes();
    // The fastest of them, or null when there is none.
    static Pass Fastest();
    // The pass runs on every x86-64 processor: one that does not tells
    // that the processor has the bit instructions of its generation
    // (POPCNT, BMI1 and BMI2) too.
    static bool RunsOnAnyProcessor(Pass pass);

    // Finds the events of the first MaxBytes of text; reads nothing
    // outside it.
    void Find(std::string_view text, Pass pass);

    std::size_t Size() const { return size_; }
    // The position of the first Ctrl-Z, or Size() when there is none.
    std::size_t CtrlZ() const { return ctrlZ_; }
    // The window that holds byte i; one window of zeros follows the last.
    const Window& At(std::size_t i) const { return windows_[i / WindowBytes]; }
    const Window* Windows() const { return windows_; }

  private:
    std::size_t size_ = 0;
    std::size_t ctrlZ_ = 0;
    Window windows_[MaxWindows + 1] = {};
};

}  // namespace kelvadin::index
