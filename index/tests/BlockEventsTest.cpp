/*
 * Checks the event windows that each pass of BlockEvents::Passes() fills against bits worked out
 * one byte at a time. The first two tests put each text in a heap block, run Find on it and let
 * ExpectExact compare window by window, while the last looks at the size limit. Within a test one
 * BlockEvents serves every pass and text, so events left over from an earlier, longer text would
 * show up as a mismatch.
 */
#include "index/BlockEvents.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kelvadin::index {
namespace {

// The text at the end of a heap block of its own size: a read past it is
// a fault under the address sanitizer.
class Held {
  public:
    explicit Held(const std::string& text) : block_(std::make_unique<char[]>(text.size() + 1)) {
        std::copy(text.begin(), text.end(), block_.get());
        view_ = std::string_view(block_.get(), text.size());
    }
    std::string_view View() const { return view_; }

  private:
    std::unique_ptr<char[]> block_;
    std::string_view view_;
};

// Setting bit 0x20 turns 'I' (0x49) into 'i' (0x69); only the two cases of a letter match it.
bool Folds(char c, char lower) {
    return (c | 0x20) == lower;
}

// The events a plain look at each byte finds: line ends, braces and the
// places of "im" are exact, and behind the text there are none.
void ExpectExact(const BlockEvents& events, std::string_view text, const std::string& what) {
    // Rounded up, and the loop runs one window further: that one lies wholly behind the text and
    // must be empty. For an empty text it is window 0.
    std::size_t windows = (text.size() + BlockEvents::WindowBytes - 1) / BlockEvents::WindowBytes;
    for (std::size_t w = 0; w <= windows; ++w) {
        uint64_t ends = 0, braces = 0, starts = 0;
        for (std::size_t bit = 0; bit < BlockEvents::WindowBytes; ++bit) {
            std::size_t i = w * BlockEvents::WindowBytes + bit;
            if (i >= text.size())
                break;
            uint64_t one = uint64_t{1} << bit;
            ends |= text[i] == '\r' ? one : 0;
            braces |= text[i] == '{' || text[i] == '}' ? one : 0;
            // The second letter is read from the text, not the window, so a pair split across two
            // windows counts where its "i" stands; an "i" as the last byte doesn't count.
            starts |=
                i + 1 < text.size() && Folds(text[i], 'i') && Folds(text[i + 1], 'm') ? one : 0;
        }
        const BlockEvents::Window& window = events.Windows()[w];
        ASSERT_EQ(window.lineEnds, ends) << what << ", window " << w;
        ASSERT_EQ(window.braces, braces) << what << ", window " << w;
        ASSERT_EQ(window.starts, starts) << what << ", window " << w;
        // Within the text the word bits are not compared.
        if (w == windows) {
            ASSERT_EQ(window.words, 0u) << what;
        }
    }
    // Without a Ctrl-Z, find gives npos and the minimum turns that into the text's length.
    ASSERT_EQ(events.CtrlZ(), std::min(text.find('\x1A'), text.size())) << what;
}

TEST(BlockEventsTest, EveryPassFindsLineEndsBracesAndStartsAtEveryLength) {
    std::string bytes;
    const char pieces[] = {'\r', '\n', '{', '}', 'i', 'M', 'I', 'm', 'x', 'e', 'n', 'd', 0};
    for (int i = 0; i < 400; ++i)
        bytes += pieces[(i * 7 + i / 13) % std::size(pieces)];
    bytes += "\x1A";
    auto events = std::make_unique<BlockEvents>();
    // With no passes the loops would check nothing and still succeed.
    ASSERT_FALSE(BlockEvents::Passes().empty());
    for (BlockEvents::Pass pass : BlockEvents::Passes()) {
        for (std::size_t length = 0; length <= bytes.size(); ++length) {
            Held held(bytes.substr(0, length));
            events->Find(held.View(), pass);
            ExpectExact(*events, held.View(), "length " + std::to_string(length));
            // A failed ASSERT leaves only ExpectExact, so the test has to stop itself.
            if (HasFatalFailure())
                return;
        }
    }
}

// Every byte value in every place; the first Ctrl-Z among several.
TEST(BlockEventsTest, EveryPassTellsEveryByteApart) {
    auto events = std::make_unique<BlockEvents>();
    for (BlockEvents::Pass pass : BlockEvents::Passes()) {
        for (int byte = 0; byte < 256; ++byte) {
            std::string text;
            // Windows 0, 1 and 2 start at 0, 64 and 128, which leave 0, 1 and 2 when divided by 3,
            // so together they put the byte at every bit position. For byte 0x1A, CtrlZ() is 0,
            // yet the events behind it are still expected.
            for (int i = 0; i < 200; ++i)
                text += static_cast<char>(i % 3 == 0 ? byte : "imIM{}\r"[i % 7]);
            Held held(text);
            events->Find(held.View(), pass);
            ExpectExact(*events, held.View(), "byte " + std::to_string(byte));
        }
        std::string twice = std::string(100, 'x') + "\x1A" + std::string(100, 'y') + "\x1A";
        Held held(twice);
        events->Find(held.View(), pass);
        EXPECT_EQ(events->CtrlZ(), 100u);
    }
}

// Only the first MaxBytes are looked at.
TEST(BlockEventsTest, LooksAtNoMoreThanItsMost) {
    std::string text(BlockEvents::MaxBytes + 100, '\r');
    auto events = std::make_unique<BlockEvents>();
    for (BlockEvents::Pass pass : BlockEvents::Passes()) {
        events->Find(text, pass);
        EXPECT_EQ(events->Size(), BlockEvents::MaxBytes);
        EXPECT_EQ(events->CtrlZ(), BlockEvents::MaxBytes);
        EXPECT_EQ(events->Windows()[BlockEvents::MaxWindows - 1].lineEnds, ~uint64_t{0});
        // The text goes on with carriage returns here, but the window behind the last full one
        // must stay empty.
        EXPECT_EQ(events->Windows()[BlockEvents::MaxWindows].lineEnds, 0u);
    }
}

}  // namespace
}  // namespace kelvadin::index
