#include "index/UnitScanner.h"

#include <algorithm>
#include <bit>

#include "index/TextHelpers.h"
#include "rtl/TextFile.h"

namespace kelvadin::index {

namespace {

constexpr LineText::Word Implementation("implementation");

}  // namespace

void ScanUnit(std::string_view fileName, TListp& routineList, rtl::TStrings& objectItems) {
    if (fileName.empty())
        return;
    FreeEntries(routineList);  // also when the file cannot be opened
    rtl::TextFile file(fileName);
    ScanLines(file, routineList, objectItems);
    file.Close();
}

// The whole lines of each block at once; a line that spans two blocks,
// and the last line, one by one.
void ScanLines(rtl::TextReader& reader, TListp& routineList, rtl::TStrings& objectItems,
               BlockEvents::Pass pass) {
    FreeEntries(routineList);
    UnitScanner scanner(routineList, objectItems, pass);
    std::string_view line;
    for (;;) {
        if (pass != nullptr)
            reader.Consumed(scanner.ScanWholeLines(reader.Unread()));
        if (!reader.ReadLine(line))
            return;
        scanner.ScanReaderLine(line);
    }
}

void ScanText(std::string_view text, TListp& routineList, rtl::TStrings& objectItems,
              BlockEvents::Pass pass) {
    rtl::TextBufferReader reader(text);
    ScanLines(reader, routineList, objectItems, pass);
}

UnitScanner::UnitScanner(TListp& routineList, rtl::TStrings& objectItems, BlockEvents::Pass pass)
    : routineList_(routineList),
      objectNames_(objectItems),
      pass_(pass),
      bitInstructions_(pass != nullptr && !BlockEvents::RunsOnAnyProcessor(pass)) {}

void UnitScanner::ScanReaderLine(std::string_view line) {
    if (lineNumber_ == MaxLineNumber)
        return;
    text_.Take(line);
    ScanCurrentLine();
}

void UnitScanner::ScanLine(std::string_view line) {
    if (lineNumber_ == MaxLineNumber)
        return;
    text_.Assign(line);
    ScanCurrentLine();
}

// Taken into the line loops: the call and its set-up at every line cost
// more than the scanning of most lines.
[[gnu::always_inline]] inline void UnitScanner::ScanCurrentLine() {
    ++lineNumber_;
    if (!implementation_) {
        if (text_.Find(Implementation) == 0)
            return;
        implementation_ = true;
    }
    text_.FindMarks(marks_);
    ScanMarkedLine();
}

// The rest of a line's scan, once its marks are known.
[[gnu::always_inline]] inline void UnitScanner::ScanMarkedLine() {
    FollowBraces();
    // Inside a comment, or behind a "}" without a "{", no keyword counts.
    if (inComment_ || (marks_.close1 > 0 && marks_.open1 == 0))
        return;
    uint16_t counting = CountingKeywords();
    if (counting == 0)
        return;
    if (routineList_.Count() > 0)
        CountBlocks(counting);
    uint8_t kind = HeaderKind(counting);
    if (kind != rkNone)
        AddHeader(kind);
}

namespace {

constexpr std::size_t W = BlockEvents::WindowBytes;

// The bits of a window from position from of the block on.
uint64_t BitsFrom(uint64_t bits, std::size_t from) {
    return bits & (~uint64_t{0} << (from % W));
}

// The bits of a window before position to of the block.
uint64_t BitsBefore(uint64_t bits, std::size_t windowStart, std::size_t to) {
    return to - windowStart >= W ? bits : bits & ((uint64_t{1} << (to - windowStart)) - 1);
}

bool IsImplementation(const char* at) {
    constexpr std::string_view word = "implementation";
    for (std::size_t i = 0; i < word.size(); ++i) {
        if ((at[i] | 0x20) != word[i])
            return false;
    }
    return true;
}

}  // namespace

std::size_t UnitScanner::ScanWholeLines(std::string_view text) {
    if (pass_ == nullptr || text.empty())
        return 0;
    events_.Find(text, pass_);
    return bitInstructions_ ? WalkWithBitInstructions(text) : WalkPlainly(text);
}

// The walk over the lines is built twice: with the processor's bit
// instructions, where the pass shows they are there, and without, for any
// x86-64. The counts of line ends take a call each without them.
std::size_t UnitScanner::WalkPlainly(std::string_view text) {
    return Walk(text);
}

__attribute__((target("popcnt,bmi,bmi2"))) std::size_t UnitScanner::WalkWithBitInstructions(
    std::string_view text) {
    return Walk(text);
}

// From event to event: the lines between two are counted, not looked at.
[[gnu::always_inline]] inline std::size_t UnitScanner::Walk(std::string_view text) {
    const std::size_t end = WholeLinesEnd();
    if (end == 0)
        return 0;
    std::size_t start = 0;
    if (!implementation_)
        start = FindImplementation(text.data(), start, end);
    while (lineNumber_ < MaxLineNumber) {
        std::size_t event = NextEvent(start, end);
        SkipLines(text.data(), start, event, end);
        if (event == end || lineNumber_ == MaxLineNumber)
            break;
        std::size_t lineEnd = NextLineEnd(event);
        ScanEventLine(text, start, lineEnd);
        start = lineEnd + 1;
        if (start < end && text[start] == '\n')
            ++start;
    }
    return end;
}

// Behind the last carriage return before the first Ctrl-Z, or 0.
std::size_t UnitScanner::WholeLinesEnd() const {
    const std::size_t ctrlZ = events_.CtrlZ();
    for (std::size_t w = (ctrlZ + W - 1) / W; w-- > 0;) {
        uint64_t ends = BitsBefore(events_.Windows()[w].lineEnds, w * W, ctrlZ);
        if (ends != 0)
            return w * W + (W - 1 - static_cast<std::size_t>(std::countl_zero(ends))) + 1;
    }
    return 0;
}

// Counts the lines from start on that end before position to (each one
// with no event, or none within its first 255 characters) and moves start
// to the line behind them.
[[gnu::always_inline]] inline void UnitScanner::SkipLines(const char* text, std::size_t& start,
                                                          std::size_t to, std::size_t end) {
    if (to <= start)
        return;
    const BlockEvents::Window* windows = events_.Windows();
    std::size_t w = start / W;
    uint64_t ends = BitsFrom(windows[w].lineEnds, start);
    int count = 0;
    std::size_t last = 0;
    for (;;) {
        ends = BitsBefore(ends, w * W, to);
        if (ends != 0) {
            count += std::popcount(ends);
            last = w * W + (W - 1 - static_cast<std::size_t>(std::countl_zero(ends)));
        }
        if ((w + 1) * W >= to)
            break;
        ends = windows[++w].lineEnds;
    }
    if (count == 0)
        return;
    lineNumber_ = static_cast<int16_t>(std::min<int>(MaxLineNumber, lineNumber_ + count));
    start = last + 1;
    if (start < end && text[start] == '\n')
        ++start;
}

// The first brace or keyword place from position from on, or end.
[[gnu::always_inline]] inline std::size_t UnitScanner::NextEvent(std::size_t from,
                                                                 std::size_t end) const {
    const BlockEvents::Window* windows = events_.Windows();
    std::size_t w = from / W;
    uint64_t bits = BitsFrom(windows[w].braces | windows[w].words, from);
    while (bits == 0) {
        if (++w * W >= end)
            return end;
        bits = windows[w].braces | windows[w].words;
    }
    return std::min(end, w * W + static_cast<std::size_t>(std::countr_zero(bits)));
}

// The first carriage return from position from on; there is one before
// the end of the whole lines.
[[gnu::always_inline]] inline std::size_t UnitScanner::NextLineEnd(std::size_t from) const {
    const BlockEvents::Window* windows = events_.Windows();
    std::size_t w = from / W;
    uint64_t bits = BitsFrom(windows[w].lineEnds, from);
    while (bits == 0)
        bits = windows[++w].lineEnds;
    return w * W + static_cast<std::size_t>(std::countr_zero(bits));
}

// The line on which "implementation" first stands within the first 255
// characters, from start on: the lines before it are counted, and start
// is moved to it. Without one, every line is counted and end is given.
std::size_t UnitScanner::FindImplementation(const char* text, std::size_t start, std::size_t end) {
    constexpr std::size_t length = 14;
    const BlockEvents::Window* windows = events_.Windows();
    const std::size_t first = start / W;
    for (std::size_t w = first; w * W < end; ++w) {
        uint64_t bits = w == first ? BitsFrom(windows[w].starts, start) : windows[w].starts;
        for (; bits != 0; bits &= bits - 1) {
            std::size_t at = w * W + static_cast<std::size_t>(std::countr_zero(bits));
            if (at + length > end || !IsImplementation(text + at))
                continue;
            SkipLines(text, start, at, end);
            if (lineNumber_ == MaxLineNumber)
                return end;
            if (at - start + length <= LineText::Capacity) {
                implementation_ = true;
                return start;
            }
        }
    }
    SkipLines(text, start, end, end);
    return end;
}

// A line with an event in it. Its events within its first 255 characters
// are taken from the windows, 64 at a time; inside a comment, a line
// without braces leaves everything as it is.
[[gnu::always_inline]] inline void UnitScanner::ScanEventLine(std::string_view text,
                                                              std::size_t start,
                                                              std::size_t lineEnd) {
    ++lineNumber_;
    const std::size_t length = std::min(lineEnd - start, LineText::Capacity);
    const BlockEvents::Window* windows = events_.Windows();
    auto piece = [&](std::size_t at, auto field) {
        std::size_t w = at / W;
        std::size_t shift = at % W;
        uint64_t bits = field(windows[w]) >> shift;
        if (shift != 0)
            bits |= field(windows[w + 1]) << (W - shift);
        std::size_t rest = start + length - at;
        return rest >= W ? bits : bits & ((uint64_t{1} << rest) - 1);
    };
    auto braces = [](const BlockEvents::Window& w) { return w.braces; };
    auto words = [](const BlockEvents::Window& w) { return w.words; };
    auto events = [](const BlockEvents::Window& w) { return w.braces | w.words; };
    uint64_t anyBrace = 0;
    uint64_t anyWord = 0;
    for (std::size_t at = start; at < start + length; at += W) {
        anyBrace |= piece(at, braces);
        anyWord |= piece(at, words);
    }
    if (anyWord == 0) {
        FollowBracesOnly(text, start, length, piece, braces);
        return;
    }
    if (inComment_ && anyBrace == 0)
        return;
    std::string_view line = text.substr(start, length);
    if (text.size() - (start + length) >= LineText::Slack) {
        text_.Take(line);
    } else {
        text_.Assign(line);
    }
    marks_ = {};
    for (std::size_t at = start; at < start + length; at += W)
        text_.NoteEvents(piece(at, events), at - start, marks_);
    ScanMarkedLine();
}

// A line with braces and no keyword: only the comment state can change.
template <typename Piece, typename Field>
[[gnu::always_inline]] inline void UnitScanner::FollowBracesOnly(std::string_view text,
                                                                 std::size_t start,
                                                                 std::size_t length, Piece piece,
                                                                 Field braces) {
    bool open = false;
    for (std::size_t at = start; at < start + length; at += W) {
        for (uint64_t bits = piece(at, braces); bits != 0; bits &= bits - 1) {
            if (text[at + static_cast<std::size_t>(std::countr_zero(bits))] == '}') {
                inComment_ = false;
                return;
            }
            open = true;
        }
    }
    if (open)
        inComment_ = true;
}

void UnitScanner::FollowBraces() {
    if (marks_.open1 > 0)
        inComment_ = true;
    if (marks_.close1 > 0)
        inComment_ = false;
}

bool UnitScanner::IsKeyword(std::string_view keyword) const {
    return PassesKeywordTest(static_cast<uint16_t>(text_.Find(keyword)));
}

bool UnitScanner::PassesKeywordTest(uint16_t p) const {
    const LineMarks& m = marks_;
    if (p == 0 || inComment_)
        return false;
    if (m.open1 < p && p < m.close1)
        return false;
    if (m.open2 < p && p < m.close2)
        return false;
    if (m.close1 > 0 && m.open1 == 0 && p > m.close1)
        return false;
    if (m.close2 > 0 && m.open2 == 0 && p > m.close2)
        return false;
    return true;
}

// On a line without braces (most lines) every keyword that occurs counts.
uint16_t UnitScanner::CountingKeywords() const {
    if (marks_.open1 == 0 && marks_.close1 == 0)
        return marks_.present;
    uint16_t counting = 0;
    for (unsigned present = marks_.present; present != 0; present &= present - 1) {
        int k = std::countr_zero(present);
        if (PassesKeywordTest(marks_.first[k]))
            counting = static_cast<uint16_t>(counting | KeywordBit(static_cast<Keyword>(k)));
    }
    return counting;
}

// The begin-like keywords are tested in turn and the first that counts ends
// the testing: one charge when any of them counts.
void UnitScanner::CountBlocks(uint16_t counting) {
    static constexpr uint16_t beginLikeBits =
        KeywordBit(kwBegin) | KeywordBit(kwCase) | KeywordBit(kwRecord) | KeywordBit(kwObject) |
        KeywordBit(kwAsm) | KeywordBit(kwExcept) | KeywordBit(kwFinally);
    if ((counting & beginLikeBits) != 0)
        ChargeBegin();
    if ((counting & KeywordBit(kwEnd)) != 0 && !marks_.hasEndDot)
        ChargeEnd();
}

// The entry changed is nearly always the last one in the list: that is
// the short way, taken into the charges.
[[gnu::always_inline]] inline void UnitScanner::TrackDepthChange(int index, int16_t before,
                                                                 int16_t after) {
    if ((before == 0) == (after == 0))
        return;
    if (after != 0 && (nonZeroEntries_.empty() || nonZeroEntries_.back() < index)) {
        nonZeroEntries_.push_back(index);
        return;
    }
    if (after == 0 && nonZeroEntries_.back() == index) {
        nonZeroEntries_.pop_back();
        return;
    }
    TrackDepthChangeInside(index, after);
}

void UnitScanner::TrackDepthChangeInside(int index, int16_t after) {
    auto place = std::upper_bound(nonZeroEntries_.begin(), nonZeroEntries_.end(), index);
    if (after != 0) {
        nonZeroEntries_.insert(place, index);
    } else {
        nonZeroEntries_.erase(place - 1);
    }
}

// A begin-like keyword goes to the last open entry, or to the first entry
// when none is open.
void UnitScanner::ChargeBegin() {
    int index = LastOpenEntry();
    RoutineEntry& entry = *routineList_.Get(index);
    int16_t before = entry.BlockDepth;
    entry.BlockDepth = static_cast<int16_t>(before + 1);
    TrackDepthChange(index, before, entry.BlockDepth);
}

// An "end" goes to the last entry whose depth is not 0, or to the first
// entry; bringing the depth to 0 closes the entry on this line.
void UnitScanner::ChargeEnd() {
    lastEndLine_ = lineNumber_;
    int index = nonZeroEntries_.empty() ? 0 : nonZeroEntries_.back();
    RoutineEntry& entry = *routineList_.Get(index);
    int16_t before = entry.BlockDepth;
    entry.BlockDepth = static_cast<int16_t>(before - 1);
    TrackDepthChange(index, before, entry.BlockDepth);
    if (entry.BlockDepth == 0) {
        entry.EndLine = lineNumber_;
        entry.IsOpen = false;
    }
}

int UnitScanner::LastOpenEntry() {
    while (!openEntries_.empty() && !routineList_.Get(openEntries_.back())->IsOpen) {
        openEntries_.pop_back();
    }
    return openEntries_.empty() ? 0 : openEntries_.back();
}

// When several header keywords count, the last of procedure, function,
// constructor, destructor gives the kind.
uint8_t UnitScanner::HeaderKind(uint16_t counting) {
    if ((counting & KeywordBit(kwDestructor)) != 0)
        return rkDestructor;
    if ((counting & KeywordBit(kwConstructor)) != 0)
        return rkConstructor;
    if ((counting & KeywordBit(kwFunction)) != 0)
        return rkFunction;
    if ((counting & KeywordBit(kwProcedure)) != 0)
        return rkProcedure;
    return rkNone;
}

// The cut texts follow TextBetween and TextBefore, with the first blank,
// dot, parenthesis and semicolon found once each. They all lie in the
// current line, behind which its slack can be read.
static_assert(LineText::Slack >= 15);
void UnitScanner::AddHeader(uint8_t kind) {
    std::string_view line = text_.Text();
    constexpr std::size_t none = std::string_view::npos;
    const auto [blank, dot, parenthesis, semicolon] = text_.FindCuts();
    auto between = [line](std::size_t a, std::size_t b) {
        return a == none || b == none || b <= a ? std::string_view()
                                                : line.substr(a + 1, b - a - 1);
    };
    std::string_view objectName = between(blank, dot);
    std::string_view blockName = between(dot, parenthesis);
    if (blockName.empty())
        blockName = between(dot, semicolon);
    if (blockName.empty())
        blockName = between(blank, parenthesis);
    if (blockName.empty())
        blockName = between(blank, semicolon);
    std::string_view blockType = TrimBlanksView(line.substr(0, blank));
    AddEntry(routineList_, {.startLine = lineNumber_,
                            .lastEndLine = lastEndLine_,
                            .headerText = line,
                            .objectName = objectName,
                            .blockType = blockType,
                            .blockName = blockName,
                            .routineKind = kind,
                            .readableAhead = true});
    openEntries_.push_back(routineList_.Count() - 1);
    objectNames_.Offer(TrimBlanksView(objectName));
}

}  // namespace kelvadin::index
