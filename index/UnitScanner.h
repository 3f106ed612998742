#pragma once
// The unit scanner: reads a unit line by line and lists the procedure,
// function, constructor and destructor headers of its implementation part.
// It works on text alone: keywords are plain substrings of the lowercased
// line, only the first occurrence of each is judged, and only comments in
// braces are followed.
//
// Line numbers are 16-bit. Lines past 32,767 are still read but not looked
// at: no header there is listed and no keyword there is counted, so every
// line number the list holds names the right line.

#include <cstdint>
#include <string_view>
#include <vector>

#include "index/BlockEvents.h"
#include "index/LineText.h"
#include "index/ObjectNames.h"
#include "index/RoutineList.h"
#include "rtl/ShortString.h"
#include "rtl/TStrings.h"
#include "rtl/TextReader.h"

namespace kelvadin::index {

constexpr int16_t MaxLineNumber = INT16_MAX;

// Rebuilds routineList from the unit file (a name of the file system, see
// rtl::DiskFile) and appends the object names it has not yet seen to
// objectItems. An empty file name does nothing at all. Raises EInOutError
// when the file cannot be opened, read or closed, or is no disk file; what
// was appended until then stays.
void ScanUnit(std::string_view fileName, TListp& routineList, rtl::TStrings& objectItems);

// The same scan over the lines of a reader, or over text in memory. The
// events of the reader's blocks are found by the given pass (none: every
// line is looked at on its own).
void ScanLines(rtl::TextReader& reader, TListp& routineList, rtl::TStrings& objectItems,
               BlockEvents::Pass pass = BlockEvents::Fastest());
void ScanText(std::string_view text, TListp& routineList, rtl::TStrings& objectItems,
              BlockEvents::Pass pass = BlockEvents::Fastest());

// The state of one scan; each line is handed to ScanLine (or ScanReaderLine)
// in file order, or many at once to ScanWholeLines.
class UnitScanner {
  public:
    UnitScanner(TListp& routineList, rtl::TStrings& objectItems,
                BlockEvents::Pass pass = BlockEvents::Fastest());

    // Scans the next line, from a copy of its first 255 characters.
    void ScanLine(std::string_view line);
    // The same for a line as a TextReader hands it out, looked at where it
    // stands (see the reader's slack): it must stay valid as long as the
    // scanner's questions about the current line are asked.
    void ScanReaderLine(std::string_view line);
    // Scans the whole lines at the start of text (at most its first
    // BlockEvents::MaxBytes), as a TextReader hands them out with
    // Unread(): each ending with a carriage return, up to the last one
    // before a Ctrl-Z. Gives how many bytes they take, their last carriage
    // return included, for the reader's Consumed(); 0 when there is no
    // such line or no pass. Lines that stand within LineText::Slack of the
    // end of text are looked at in a copy.
    std::size_t ScanWholeLines(std::string_view text);

    // The keyword test on the current line: keyword (lowercase) occurs in
    // the lowercased line and its first occurrence stands outside comments.
    bool IsKeyword(std::string_view keyword) const;

    int16_t LineNumber() const { return lineNumber_; }
    bool InImplementation() const { return implementation_; }
    bool InComment() const { return inComment_; }

  private:
    inline void ScanCurrentLine();  // taken into the line loops
    inline void ScanMarkedLine();
    std::size_t WalkPlainly(std::string_view text);
    std::size_t WalkWithBitInstructions(std::string_view text);
    inline std::size_t Walk(std::string_view text);
    std::size_t WholeLinesEnd() const;
    std::size_t FindImplementation(const char* text, std::size_t start, std::size_t end);
    inline void SkipLines(const char* text, std::size_t& start, std::size_t to, std::size_t end);
    inline std::size_t NextEvent(std::size_t from, std::size_t end) const;
    inline std::size_t NextLineEnd(std::size_t from) const;
    inline void ScanEventLine(std::string_view text, std::size_t start, std::size_t lineEnd);
    void FollowBraces();
    template <typename Piece, typename Field>
    inline void FollowBracesOnly(std::string_view text, std::size_t start, std::size_t length,
                                 Piece piece, Field braces);
    bool PassesKeywordTest(uint16_t position) const;
    uint16_t CountingKeywords() const;
    void CountBlocks(uint16_t counting);
    void ChargeBegin();
    void ChargeEnd();
    inline void TrackDepthChange(int index, int16_t before, int16_t after);
    void TrackDepthChangeInside(int index, int16_t after);
    int LastOpenEntry();
    static uint8_t HeaderKind(uint16_t counting);
    void AddHeader(uint8_t kind);

    TListp& routineList_;

    int16_t lineNumber_ = 0;
    int16_t lastEndLine_ = 0;
    bool implementation_ = false;
    bool inComment_ = false;

    // The current line, and its keywords and braces.
    LineText text_;
    LineMarks marks_;

    // Speed-ups of the walks back through the list: open entries (closed
    // ones are dropped when met at the back) and entries whose depth is not
    // 0, both in list order.
    std::vector<int> openEntries_;
    std::vector<int> nonZeroEntries_;

    ObjectNames objectNames_;

    BlockEvents::Pass pass_;
    bool bitInstructions_;
    BlockEvents events_;
};

}  // namespace kelvadin::index
