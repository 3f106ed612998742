/*
 * Builds a list of routine entries and object names while Line is fed the lines of one unit in
 * order. The line number, the last end line and the flags for implementation and open comments
 * carry over from line to line, so each unit needs a scanner of its own. Within a line the brace
 * positions come first, because Keyword reads them; then depth changes go to entries already in
 * the list, and only then may Header append a new one. ToPlain turns the scanner's own entries
 * into PlainEntry values that compare with ==.
 */
#pragma once
// A second, deliberately plain reading of the scan rules for the tests and
// the fuzzer to hold the scanner against: every keyword found with a search
// of its own, every walk back through the list taken step by step, the
// object box searched item by item. Slow, and easy to check by eye.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "index/RoutineList.h"
#include "index/TextHelpers.h"
#include "rtl/TextCase.h"

namespace kelvadin::index::testing {

// RowIndex of RoutineEntry has no counterpart here, so it takes no part in the comparison. Header
// relies on the defaults of blockDepth and isOpen.
struct PlainEntry {
    int16_t startLine = 0;
    int16_t endLine = 0;
    int16_t blockDepth = 0;
    bool isOpen = true;
    uint8_t kind = rkNone;
    std::string headerText, objectName, blockType, blockName;

    bool operator==(const PlainEntry&) const = default;
};

struct PlainScan {
    std::vector<PlainEntry> entries;
    std::vector<std::string> objects;
};

inline PlainEntry ToPlain(const RoutineEntry& e) {
    // The values must follow the order of the members: the first three share one type, so a swap
    // would still compile.
    return {e.StartLine,        e.EndLine,         e.BlockDepth,
            e.IsOpen,           e.RoutineKind,     e.HeaderText.str(),
            e.ObjectName.str(), e.BlockType.str(), e.BlockName.str()};
}

inline std::vector<PlainEntry> ToPlain(TListp& list) {
    std::vector<PlainEntry> entries;
    for (int i = 0; i < list.Count(); ++i)
        entries.push_back(ToPlain(*list.Get(i)));
    return entries;
}

class ReferenceScanner {
  public:
    explicit ReferenceScanner(std::vector<std::string> objects) {
        scan_.objects = std::move(objects);
    }

    void Line(std::string_view text) {
        // Lines beyond 32767 are ignored, which also keeps the int16_t counter from overflowing.
        if (lineNumber_ == INT16_MAX)
            return;
        ++lineNumber_;
        line_ = std::string(text.substr(0, 255));
        lower_ = line_;
        for (char& c : lower_)
            c = rtl::LowerChar(c);
        if (lower_.find("implementation") != std::string::npos)
            implementation_ = true;
        if (!implementation_)
            return;
        o1_ = Pos('{', 0);
        c1_ = Pos('}', 0);
        // A position counted from 1 is also the index of the character behind it, so the search
        // starts just after the brace: in "{a} {b}" c1_ is 3 and o2_ becomes 5.
        o2_ = c1_ > 0 ? Pos('{', c1_) : 0;
        c2_ = c1_ > 0 ? Pos('}', c1_) : 0;
        if (o1_ > 0)
            inside_ = true;
        if (c1_ > 0)
            inside_ = false;
        std::vector<PlainEntry>& list = scan_.entries;
        if (!list.empty()) {
            for (const char* k :
                 {"begin", "case", "record", "object", "asm", "except", "finally"}) {
                if (!Keyword(k))
                    continue;
                // The depth belongs to the last open entry, or to the first entry when none is
                // open. The break below keeps it to one step per line, even with both case and
                // record.
                std::size_t i = list.size() - 1;
                while (i > 0 && !list[i].isOpen)
                    --i;
                list[i].blockDepth = static_cast<int16_t>(list[i].blockDepth + 1);
                break;
            }
            if (Keyword("end") && lower_.find("end.") == std::string::npos) {
                lastEndLine_ = lineNumber_;
                // Goes back to the nearest entry with a depth other than 0; the first entry is
                // taken whatever its depth. With "begin end;" the depth goes from 0 to 1 and back,
                // and the entry closes on that line.
                std::size_t i = list.size() - 1;
                while (i > 0 && list[i].blockDepth == 0)
                    --i;
                list[i].blockDepth = static_cast<int16_t>(list[i].blockDepth - 1);
                if (list[i].blockDepth == 0) {
                    list[i].endLine = lineNumber_;
                    list[i].isOpen = false;
                }
            }
        }
        uint8_t kind = rkNone;
        // A later match replaces an earlier one, so a line with both procedure and constructor
        // counts as a constructor.
        if (Keyword("procedure"))
            kind = rkProcedure;
        if (Keyword("function"))
            kind = rkFunction;
        if (Keyword("constructor"))
            kind = rkConstructor;
        if (Keyword("destructor"))
            kind = rkDestructor;
        if (kind != rkNone)
            Header(kind);
    }

    const PlainScan& Result() const { return scan_; }

  private:
    int Pos(char c, int after) const {
        std::size_t at = lower_.find(c, static_cast<std::size_t>(after));
        return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
    }

    bool Keyword(const char* k) const {
        // Only the first occurrence is judged: in "{begin} begin" it lies at 2, between the braces
        // at 1 and 7, so the line has no begin.
        std::size_t at = lower_.find(k);
        int p = at == std::string::npos ? 0 : static_cast<int>(at) + 1;
        return p > 0 && !inside_ && !(o1_ < p && p < c1_) && !(o2_ < p && p < c2_) &&
               !(c1_ > 0 && o1_ == 0 && p > c1_) && !(c2_ > 0 && o2_ == 0 && p > c2_);
    }

    void Header(uint8_t kind) {
        PlainEntry e;
        e.startLine = lineNumber_;
        // Until its own end is met, the entry shows the line of the last end counted before it, or
        // 0.
        e.endLine = lastEndLine_;
        e.kind = kind;
        e.headerText = line_;
        std::string objectName = TextBetween(line_, ' ', '.').str();
        std::string blockName = TextBetween(line_, '.', '(').str();
        if (blockName.empty())
            blockName = TextBetween(line_, '.', ';').str();
        if (blockName.empty())
            blockName = TextBetween(line_, ' ', '(').str();
        if (blockName.empty())
            blockName = TextBetween(line_, ' ', ';').str();
        e.objectName = objectName.substr(0, 30);
        e.blockName = blockName.substr(0, 30);
        e.blockType = TrimBlanks(TextBefore(line_, ' ', false)).str().substr(0, 30);
        scan_.entries.push_back(e);
        // The object list gets the whole trimmed name, while the entry keeps 30 characters. A name
        // that differs only in case is not added again, so the first spelling stays.
        std::string trimmed = TrimBlanks(objectName).str();
        if (trimmed.empty())
            return;
        for (const std::string& item : scan_.objects) {
            if (rtl::SameText(item, trimmed))
                return;
        }
        scan_.objects.push_back(trimmed);
    }

    PlainScan scan_;
    int16_t lineNumber_ = 0;
    int16_t lastEndLine_ = 0;
    bool implementation_ = false;
    bool inside_ = false;
    std::string line_, lower_;
    int o1_ = 0, c1_ = 0, o2_ = 0, c2_ = 0;
};

}  // namespace kelvadin::index::testing
