#include "rtl/TextReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace kelvadin::rtl {
namespace {

using Lines = std::vector<std::string>;

// Hands the text out in blocks of a fixed size, so every line end and Ctrl-Z
// also falls on a block border somewhere. Each block is in a heap block of
// exactly its size, made anew: a line kept past its block shows, and a read
// outside the block is a fault under the address sanitizer.
class ChunkedReader : public TextReader {
  public:
    ChunkedReader(std::string_view text, std::size_t blockSize)
        : text_(text), blockSize_(blockSize) {}

  protected:
    std::string_view NextBlock() override {
        std::string_view block = text_.substr(0, blockSize_);
        text_.remove_prefix(block.size());
        storage_ = std::make_unique<char[]>(block.size());
        std::copy(block.begin(), block.end(), storage_.get());
        return {storage_.get(), block.size()};
    }

  private:
    std::string_view text_;
    std::size_t blockSize_;
    std::unique_ptr<char[]> storage_;
};

Lines ReadAll(TextReader& reader) {
    Lines lines;
    std::string_view line;
    while (reader.ReadLine(line))
        lines.emplace_back(line);
    EXPECT_FALSE(reader.ReadLine(line)) << "the end of the text stays the end";
    return lines;
}

struct LineCase {
    std::string text;
    Lines lines;
};

const std::string x300(300, 'x');
const std::string x255(255, 'x');

const LineCase lineCases[] = {
    {"", {}},
    {"abc", {"abc"}},
    {"abc\r\n", {"abc"}},
    {"abc\r\ndef", {"abc", "def"}},
    {"a\r\rb", {"a", "", "b"}},
    {"a\r", {"a"}},
    {"a\r\r", {"a", ""}},
    {"\r\n", {""}},
    {"\r\n\r\n", {"", ""}},
    // A line feed is a line end only right behind a carriage return.
    {"a\nb\r\n", {"a\nb"}},
    {"\n", {"\n"}},
    {"a\r\n\nb", {"a", "\nb"}},
    {"a\n\r\n", {"a\n"}},
    {"a\n\rb", {"a\n", "b"}},
    // Ctrl-Z ends the text.
    {"\x1A", {}},
    {"a\x1A"
     "b\r\nc",
     {"a"}},
    {"a\r\n\x1A", {"a"}},
    {"a\r\n\x1A\r\nb", {"a"}},
    {"a\r\x1A\nb", {"a"}},
    {"\r\n\x1A", {""}},
    // Other bytes, NUL among them, are characters.
    {std::string("a\0b\tc", 5), {std::string("a\0b\tc", 5)}},
    // Long lines keep their first 255 characters.
    {x255 + "\r\nz", {x255, "z"}},
    {x255 + "y\r\nz", {x255, "z"}},
    {x300 + "\r\nz", {x255, "z"}},
    {x300, {x255}},
    {x300 + "\r", {x255}},
    {x300 + "\x1A"
            "z",
     {x255}},
    {x300 + "\r\n\x1A", {x255}},
    {std::string(200, 'a') + "\n" + std::string(100, 'b') + "\r\nc",
     {std::string(200, 'a') + "\n" + std::string(54, 'b'), "c"}},
};

TEST(TextReaderTest, SplitsLinesAsTheRunTimeLibraryReadsThem) {
    for (const LineCase& c : lineCases) {
        TextBufferReader reader(c.text);
        EXPECT_EQ(ReadAll(reader), c.lines) << "text of " << c.text.size() << " bytes";
    }
}

TEST(TextReaderTest, BlockBordersChangeNothing) {
    for (const LineCase& c : lineCases) {
        for (std::size_t blockSize : {1u, 2u, 3u, 5u, 254u, 255u, 256u}) {
            ChunkedReader reader(c.text, blockSize);
            EXPECT_EQ(ReadAll(reader), c.lines)
                << "text of " << c.text.size() << " bytes in blocks of " << blockSize;
        }
    }
}

// Line ends and Ctrl-Z at every place of a chunk the search looks at.
TEST(TextReaderTest, FindsLineEndsAndTheTextEndAnywhere) {
    for (std::size_t at = 0; at < 70; ++at) {
        const std::string head(at, 'x');
        const std::string tail(40, 'y');
        const std::string texts[] = {head + "\r" + tail, head + "\x1A" + tail + "\r\n" + tail,
                                     tail + "\r\n" + head + "\x1A\r" + tail};
        TextBufferReader lines(texts[0]);
        EXPECT_EQ(ReadAll(lines), (Lines{head, tail})) << at;
        TextBufferReader cut(texts[1]);
        EXPECT_EQ(ReadAll(cut), at > 0 ? Lines{head} : Lines{}) << at;
        TextBufferReader cutAfterLine(texts[2]);
        EXPECT_EQ(ReadAll(cutAfterLine), at > 0 ? (Lines{tail, head}) : Lines{tail}) << at;
    }
}

TEST(TextReaderTest, TheSlackAroundEveryLineCanBeRead) {
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += std::string(static_cast<std::size_t>(i * 7 % 60), 'x') + (i % 3 ? "\r\n" : "\r");
    for (const std::string& t : {text, x300 + "\r\n" + x300, std::string("a\x1A")}) {
        for (std::size_t blockSize : {1u, 17u, 64u, 100u, 4096u}) {
            ChunkedReader reader(t, blockSize);
            Lines lines;
            std::string_view line;
            volatile unsigned char seen = 0;
            while (reader.ReadLine(line)) {
                lines.emplace_back(line);
                const char* from = line.data();
                const char* to = line.data() + line.size() + TextReader::SlackAfter;
                for (const char* p = from; p != to; ++p)
                    seen = static_cast<unsigned char>(seen ^ static_cast<unsigned char>(*p));
            }
            TextBufferReader whole(t);
            EXPECT_EQ(lines, ReadAll(whole)) << "blocks of " << blockSize;
        }
    }
}

// A reader that takes the whole lines of each block at once and then reads
// one line on its own, over and over, reads what ReadLine alone reads.
TEST(TextReaderTest, WholeLinesTakenAtOnceLeaveTheRestInPlace) {
    for (const LineCase& c : lineCases) {
        for (std::size_t blockSize : {1u, 2u, 3u, 5u, 64u, 255u, 256u, 4096u}) {
            ChunkedReader reader(c.text, blockSize);
            Lines lines;
            for (;;) {
                std::string_view rest = reader.Unread();
                std::string_view text = rest.substr(0, rest.find('\x1A'));
                std::size_t lastEnd = text.rfind('\r');
                if (lastEnd != std::string_view::npos) {
                    std::string_view whole = text.substr(0, lastEnd);
                    for (std::size_t from = 0;;) {
                        if (from > 0 && from < whole.size() && whole[from] == '\n')
                            ++from;
                        std::size_t cr = std::min(whole.find('\r', from), whole.size());
                        lines.emplace_back(
                            whole.substr(from, std::min<std::size_t>(cr - from, 255)));
                        if (cr == whole.size())
                            break;
                        from = cr + 1;
                    }
                    reader.Consumed(lastEnd + 1);
                }
                std::string_view line;
                if (!reader.ReadLine(line))
                    break;
                lines.emplace_back(line);
            }
            EXPECT_EQ(lines, c.lines)
                << "text of " << c.text.size() << " bytes in blocks of " << blockSize;
        }
    }
}

TEST(TextReaderTest, ReadsIntoAShortString) {
    TextBufferReader reader("first\r\nsecond");
    String255 line;
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(line, "first");
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(line, "second");
    EXPECT_FALSE(reader.ReadLine(line));
}

}  // namespace
}  // namespace kelvadin::rtl
