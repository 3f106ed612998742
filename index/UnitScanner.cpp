#include "index/UnitScanner.h"

#include <algorithm>

#include "index/TextHelpers.h"
#include "rtl/TextCase.h"
#include "rtl/TextFile.h"

namespace kelvadin::index {

namespace {

constexpr std::string_view Implementation = "implementation";

}  // namespace

void ScanUnit(const rtl::String255& fileName, TListp& routineList, rtl::TStrings& objectItems) {
    if (fileName.empty())
        return;
    FreeEntries(routineList);
    rtl::TextFile file(fileName.view());
    UnitScanner scanner(routineList, objectItems);
    std::string_view line;
    while (file.ReadLine(line))
        scanner.ScanLine(line);
    file.Close();
}

void ScanLines(rtl::TextReader& reader, TListp& routineList, rtl::TStrings& objectItems) {
    FreeEntries(routineList);
    UnitScanner scanner(routineList, objectItems);
    std::string_view line;
    while (reader.ReadLine(line))
        scanner.ScanLine(line);
}

void ScanText(std::string_view text, TListp& routineList, rtl::TStrings& objectItems) {
    rtl::TextBufferReader reader(text);
    ScanLines(reader, routineList, objectItems);
}

UnitScanner::UnitScanner(TListp& routineList, rtl::TStrings& objectItems)
    : routineList_(routineList), objectNames_(objectItems) {}

void UnitScanner::ScanLine(std::string_view line) {
    if (lineNumber_ == MaxLineNumber)
        return;
    ++lineNumber_;
    line_ = line.substr(0, LineText::Capacity);
    text_.Assign(line_);
    if (!implementation_) {
        if (text_.Lower().find(Implementation) == std::string_view::npos)
            return;
        implementation_ = true;
    }
    TakeBraces();
    FindKeywords();
    if (routineList_.Count() > 0)
        CountBlocks();
    uint8_t kind = HeaderKind();
    if (kind != rkNone)
        AddHeader(kind);
}

void UnitScanner::TakeBraces() {
    open1_ = close1_ = open2_ = close2_ = 0;
    if (!text_.HasBrace())
        return;
    std::string_view text = text_.Lower();
    auto position = [&text](char brace, std::size_t from) -> uint16_t {
        std::size_t at = text.find(brace, from);
        return at == std::string_view::npos ? 0 : static_cast<uint16_t>(at + 1);
    };
    open1_ = position('{', 0);
    close1_ = position('}', 0);
    if (close1_ > 0) {
        open2_ = position('{', close1_);
        close2_ = position('}', close1_);
    }
    if (open1_ > 0)
        inComment_ = true;
    if (close1_ > 0)
        inComment_ = false;
}

// On a line where no keyword can count (inside a comment, or a "}" without
// a "{") the search is skipped and every keyword stays absent.
void UnitScanner::FindKeywords() {
    if (inComment_ || (close1_ > 0 && open1_ == 0)) {
        keywords_ = {};
        return;
    }
    text_.FindKeywords(keywords_);
}

bool UnitScanner::IsKeyword(std::string_view keyword) const {
    std::size_t at = text_.Lower().find(keyword);
    return at != std::string_view::npos && PassesKeywordTest(static_cast<uint16_t>(at + 1));
}

bool UnitScanner::PassesKeywordTest(uint16_t p) const {
    if (p == 0 || inComment_)
        return false;
    if (open1_ < p && p < close1_)
        return false;
    if (open2_ < p && p < close2_)
        return false;
    if (close1_ > 0 && open1_ == 0 && p > close1_)
        return false;
    if (close2_ > 0 && open2_ == 0 && p > close2_)
        return false;
    return true;
}

// The begin-like keywords in the order they are tested; the first that
// counts ends the testing.
void UnitScanner::CountBlocks() {
    static constexpr Keyword beginLike[] = {kwBegin, kwCase,   kwRecord, kwObject,
                                            kwAsm,   kwExcept, kwFinally};
    static constexpr uint16_t beginLikeBits =
        KeywordBit(kwBegin) | KeywordBit(kwCase) | KeywordBit(kwRecord) | KeywordBit(kwObject) |
        KeywordBit(kwAsm) | KeywordBit(kwExcept) | KeywordBit(kwFinally);
    if (keywords_.AnyOf(beginLikeBits)) {
        for (Keyword keyword : beginLike) {
            if (Counts(keyword)) {
                ChargeBegin();
                break;
            }
        }
    }
    if (Counts(kwEnd) && !keywords_.hasEndDot)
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
uint8_t UnitScanner::HeaderKind() const {
    static constexpr uint16_t headerBits = KeywordBit(kwProcedure) | KeywordBit(kwFunction) |
                                           KeywordBit(kwConstructor) | KeywordBit(kwDestructor);
    if (!keywords_.AnyOf(headerBits))
        return rkNone;
    if (Counts(kwDestructor))
        return rkDestructor;
    if (Counts(kwConstructor))
        return rkConstructor;
    if (Counts(kwFunction))
        return rkFunction;
    if (Counts(kwProcedure))
        return rkProcedure;
    return rkNone;
}

void UnitScanner::AddHeader(uint8_t kind) {
    std::string_view objectName = TextBetweenView(line_, ' ', '.');
    std::string_view blockName = TextBetweenView(line_, '.', '(');
    if (blockName.empty())
        blockName = TextBetweenView(line_, '.', ';');
    if (blockName.empty())
        blockName = TextBetweenView(line_, ' ', '(');
    if (blockName.empty())
        blockName = TextBetweenView(line_, ' ', ';');
    std::string_view blockType = TrimBlanksView(TextBeforeView(line_, ' ', false));
    AddEntry(routineList_, {.startLine = lineNumber_,
                            .lastEndLine = lastEndLine_,
                            .headerText = line_,
                            .objectName = objectName,
                            .blockType = blockType,
                            .blockName = blockName,
                            .routineKind = kind});
    openEntries_.push_back(routineList_.Count() - 1);
    objectNames_.Offer(TrimBlanksView(objectName));
}

}  // namespace kelvadin::index
