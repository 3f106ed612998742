#include "index/UnitScanner.h"

#include <algorithm>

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

void ScanLines(rtl::TextReader& reader, TListp& routineList, rtl::TStrings& objectItems) {
    FreeEntries(routineList);
    UnitScanner scanner(routineList, objectItems);
    std::string_view line;
    while (reader.ReadLine(line))
        scanner.ScanReaderLine(line);
}

void ScanText(std::string_view text, TListp& routineList, rtl::TStrings& objectItems) {
    rtl::TextBufferReader reader(text);
    ScanLines(reader, routineList, objectItems);
}

UnitScanner::UnitScanner(TListp& routineList, rtl::TStrings& objectItems)
    : routineList_(routineList), objectNames_(objectItems) {}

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
    for (int k = 0; k < KeywordCount; ++k) {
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

void UnitScanner::TrackDepthChange(int index, int16_t before, int16_t after) {
    if ((before == 0) == (after == 0))
        return;
    // The entry changed is nearly always the last one in the list.
    if (after != 0 && (nonZeroEntries_.empty() || nonZeroEntries_.back() < index)) {
        nonZeroEntries_.push_back(index);
        return;
    }
    if (after == 0 && nonZeroEntries_.back() == index) {
        nonZeroEntries_.pop_back();
        return;
    }
    auto place = std::upper_bound(nonZeroEntries_.begin(), nonZeroEntries_.end(), index);
    if (after != 0) {
        nonZeroEntries_.insert(place, index);
    } else {
        nonZeroEntries_.erase(place - 1);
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
