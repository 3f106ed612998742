#include "index/UnitScanner.h"

#include <algorithm>
#include <cstring>

#include "index/TextHelpers.h"
#include "rtl/TextCase.h"
#include "rtl/TextFile.h"

namespace kelvadin::index {

namespace {

constexpr std::string_view Implementation = "implementation";

uint16_t Position(const char* start, const void* found) {
    return found == nullptr ? 0
                            : static_cast<uint16_t>(static_cast<const char*>(found) - start + 1);
}

// Compares a keyword at text; the text is followed by zeros, which no
// keyword holds, so the compare never needs the line's length.
template <std::size_t N>
bool At(const char* text, const char (&keyword)[N]) {
    return std::memcmp(text, keyword, N - 1) == 0;
}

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
    : routineList_(routineList), objectItems_(objectItems) {}

void UnitScanner::ScanLine(std::string_view line) {
    if (lineNumber_ == MaxLineNumber)
        return;
    ++lineNumber_;
    line_ = line.substr(0, rtl::TextReader::MaxLineLength);
    // Zeros behind the new line, over whatever the last one left.
    std::size_t previous = length_;
    length_ = line_.size();
    rtl::LowerCaseInto(line_, lower_);
    if (previous > length_)
        std::memset(lower_ + length_, 0, previous - length_);

    if (!implementation_) {
        if (std::string_view(lower_, length_).find(Implementation) == std::string_view::npos)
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
    const char* text = lower_;
    open1_ = Position(text, std::memchr(text, '{', length_));
    close1_ = Position(text, std::memchr(text, '}', length_));
    open2_ = close2_ = 0;
    if (close1_ > 0) {
        std::size_t rest = length_ - close1_;
        open2_ = Position(text, std::memchr(text + close1_, '{', rest));
        close2_ = Position(text, std::memchr(text + close1_, '}', rest));
    }
    if (open1_ > 0)
        inComment_ = true;
    if (close1_ > 0)
        inComment_ = false;
}

// Finds the first occurrence of every keyword in one pass over the line.
// On a line where no keyword can count (inside a comment, or a "}" without
// a "{") the pass is skipped and every keyword stays absent.
void UnitScanner::FindKeywords() {
    std::fill(std::begin(positions_), std::end(positions_), uint16_t{0});
    hasEndDot_ = false;
    if (inComment_ || (close1_ > 0 && open1_ == 0))
        return;
    auto note = [this](Keyword keyword, std::size_t i) {
        if (positions_[keyword] == 0)
            positions_[keyword] = static_cast<uint16_t>(i + 1);
    };
    const char* text = lower_;
    for (std::size_t i = 0; i < length_; ++i) {
        const char* at = text + i;
        switch (*at) {
            case 'a':
                if (At(at, "asm"))
                    note(kwAsm, i);
                break;
            case 'b':
                if (At(at, "begin"))
                    note(kwBegin, i);
                break;
            case 'c':
                if (At(at, "case"))
                    note(kwCase, i);
                if (At(at, "constructor"))
                    note(kwConstructor, i);
                break;
            case 'd':
                if (At(at, "destructor"))
                    note(kwDestructor, i);
                break;
            case 'e':
                if (At(at, "end")) {
                    note(kwEnd, i);
                    if (at[3] == '.')
                        hasEndDot_ = true;
                }
                if (At(at, "except"))
                    note(kwExcept, i);
                break;
            case 'f':
                if (At(at, "finally"))
                    note(kwFinally, i);
                if (At(at, "function"))
                    note(kwFunction, i);
                break;
            case 'o':
                if (At(at, "object"))
                    note(kwObject, i);
                break;
            case 'p':
                if (At(at, "procedure"))
                    note(kwProcedure, i);
                break;
            case 'r':
                if (At(at, "record"))
                    note(kwRecord, i);
                break;
            default:
                break;
        }
    }
}

bool UnitScanner::IsKeyword(std::string_view keyword) const {
    std::size_t at = std::string_view(lower_, length_).find(keyword);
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
    for (Keyword keyword : beginLike) {
        if (Counts(keyword)) {
            ChargeBegin();
            break;
        }
    }
    if (Counts(kwEnd) && !hasEndDot_)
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
    rtl::String255 objectName = TextBetween(line_, ' ', '.');
    rtl::String255 blockName = TextBetween(line_, '.', '(');
    if (blockName.empty())
        blockName = TextBetween(line_, '.', ';');
    if (blockName.empty())
        blockName = TextBetween(line_, ' ', '(');
    if (blockName.empty())
        blockName = TextBetween(line_, ' ', ';');
    rtl::String255 blockType = TrimBlanks(TextBefore(line_, ' ', false));
    AddEntry(routineList_, {.startLine = lineNumber_,
                            .lastEndLine = lastEndLine_,
                            .headerText = line_,
                            .objectName = objectName,
                            .blockType = blockType,
                            .blockName = blockName,
                            .routineKind = kind});
    openEntries_.push_back(routineList_.Count() - 1);
    OfferObjectName(TrimBlanks(objectName));
}

// Appends a name that the box does not hold in any letter case. Methods of
// one object mostly follow each other, so the last name is checked first.
void UnitScanner::OfferObjectName(std::string_view name) {
    if (name.empty() || rtl::SameText(name, lastObject_))
        return;
    auto lowered = [this](std::string_view text) -> const std::string& {
        lookupKey_.resize(text.size());
        rtl::LowerCaseInto(text, lookupKey_.data());
        return lookupKey_;
    };
    if (!knownObjectsFilled_) {
        for (int i = 0; i < objectItems_.Count(); ++i) {
            knownObjects_.insert(lowered(objectItems_.Get(i).view()));
        }
        knownObjectsFilled_ = true;
    }
    if (!knownObjects_.contains(lowered(name))) {
        objectItems_.Add(name);
        knownObjects_.insert(lookupKey_);
    }
    lastObject_ = name;
}

}  // namespace kelvadin::index
