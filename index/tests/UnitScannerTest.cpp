/*
 * Feeds small Pascal texts to the unit scanner and compares the resulting routine list and object
 * names with expectations worked out by hand or by a second, plainer scanner. The early tests fix
 * the rules of a single line: how a header is cut, and which keywords count beside braces. The
 * next ones follow begin and end through the list to depth, end line and open state. The later
 * ones vary only how the same text arrives, by block size and by search pass, and demand the same
 * result. ScanFixture owns the list and the object box that most tests fill.
 */
#include "index/UnitScanner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "index/tests/PascalTokens.h"
#include "index/tests/ReferenceScanner.h"
#include "index/tests/ScanFixture.h"

namespace kelvadin::index {
namespace {

using testing::JoinLines;
using testing::ScanInto;
using testing::Scanned;

// The line is scanned as the second of its text, and the other fields are the pieces expected in
// the entry. In these rows kind is 0 for a procedure, 1 for a function, 2 for a constructor and 3
// for a destructor.
struct HeaderCase {
    const char* line;
    const char* objectName;
    const char* blockType;
    const char* blockName;
    uint8_t kind;
};

// The cuts are made by position, not by grammar. The type ends at the first blank, the object name
// lies between that blank and the dot, and the block name runs to the parenthesis or, without one,
// to the semicolon. So "  procedure Inner;" has an empty type, because its first blank is its
// first character, and a tab is no blank, so that row's type is the whole line. "procedure
// RunFunction;" is of kind 1 because "function" is found inside the name.
TEST(UnitScannerTest, CutsHeadersIntoObjectTypeAndName) {
    const HeaderCase cases[] = {
        {"procedure TForm1.FormCreate(Sender: TObject);", "TForm1", "procedure", "FormCreate", 0},
        {"function TFoo.GetX: Integer;", "TFoo", "function", "GetX: Integer", 1},
        {"function Max(A, B: Integer): Integer;", "", "function", "Max", 1},
        {"constructor TFoo.Create(AOwner: TComponent);", "TFoo", "constructor", "Create", 2},
        {"destructor TFoo.Destroy; override;", "TFoo", "destructor", "Destroy", 3},
        {"procedure RunFunction;", "", "procedure", "RunFunction", 1},
        {"  procedure Inner;", "", "", " procedure Inner", 0},
        {"PROCEDURE TForm1.Go;", "TForm1", "PROCEDURE", "Go", 0},
        {"procedure", "", "procedure", "", 0},
        {"Result := MyFunction(X);", "", "Result", ":= MyFunction", 1},
        {"procedure T.X (A: Integer);", "T", "procedure", "X ", 0},
        {"procedure\tTab.X;", "", "procedure\tTab.X;", "X", 0},
    };
    for (const HeaderCase& c : cases) {
        Scanned scanned;
        ScanInto(scanned, {"implementation", c.line});
        ASSERT_EQ(scanned.list.Count(), 1) << c.line;
        const RoutineEntry& e = scanned.Entry(0);
        EXPECT_EQ(e.ObjectName, c.objectName) << c.line;
        EXPECT_EQ(e.BlockType, c.blockType) << c.line;
        EXPECT_EQ(e.BlockName, c.blockName) << c.line;
        EXPECT_EQ(e.RoutineKind, c.kind) << c.line;
        EXPECT_EQ(e.HeaderText, c.line);
        EXPECT_EQ(e.StartLine, 2);
        // A fresh entry has no end line and depth 0, yet it is open: depth 0 closes an entry only
        // when an end brings it there.
        EXPECT_EQ(e.EndLine, 0);
        EXPECT_EQ(e.BlockDepth, 0);
        EXPECT_EQ(e.RowIndex, 0);
        EXPECT_TRUE(e.IsOpen);
    }
}

// The field counts tells whether the keyword, found anywhere in the line and even inside a longer
// word, is taken as code and not as comment.
struct KeywordCase {
    const char* line;
    const char* keyword;
    bool counts;
};

// The rows walk through the places a keyword can have around two pairs of braces. In "{ a } end {
// b }" the first pair closes at character 5 and the second opens at 11, so the end at 7 counts. In
// "{ a } { end }" it stands at 9, between 7 and 13, and does not. In "{ a } b } end" the second
// closing brace has no opening one, so what stands before it is hidden and the end behind it is
// not counted either.
TEST(UnitScannerTest, KeywordTestFollowsTheBracesOfTheLine) {
    const KeywordCase cases[] = {
        {"x end", "end", true},
        {"SendMessage(h, 0, 0, 0);", "end", true},
        {"x := LowerCase(s);", "case", true},
        {"{ end }", "end", false},
        {"{ a } end", "end", true},
        {"end { a }", "end", true},
        {"end }", "end", false},  // a "}" without "{": nothing before it
        {"} end", "end", false},  // ... and nothing after it
        {"end {", "end", false},  // a "{" without "}": nothing at all
        {"x { end", "end", false},
        {"{ a } b } end", "end", false},
        {"{ a } { end }", "end", false},
        {"{ a } { b } end", "end", true},
        {"{ a } end { b }", "end", true},
        {"{ a } x { end", "end", true},  // behind a closed comment, a "{" alone hides nothing
        {"{ end } end", "end", false},   // only the first occurrence is judged
        {"(* end *)", "end", true},      // only braces make comments
        {"s := 'end';", "end", true},
        {"x", "end", false},
    };
    // The scanner is driven directly here, because IsKeyword answers for the line scanned last, a
    // state that a whole scan of a text does not expose.
    for (const KeywordCase& c : cases) {
        TListp list;
        rtl::TStringList objects;
        UnitScanner scanner(list, objects);
        scanner.ScanLine("implementation");
        scanner.ScanLine(c.line);
        EXPECT_EQ(scanner.IsKeyword(c.keyword), c.counts) << c.line;
        // This list is not held by the fixture, so its entries are freed by hand. The check above
        // is an EXPECT, since an ASSERT would leave the test before this call.
        FreeEntries(list);
    }
}

// The comment state is carried from one line to the next. The brace behind "implementation" opens
// the comment, so the whole second line is hidden, and the third line ends it even though it holds
// a new opening brace.
TEST(UnitScannerTest, ACommentOpenOverLinesHidesEveryKeyword) {
    TListp list;
    rtl::TStringList objects;
    UnitScanner scanner(list, objects);
    scanner.ScanLine("implementation { a");
    EXPECT_TRUE(scanner.InComment());
    scanner.ScanLine("begin end procedure");
    EXPECT_FALSE(scanner.IsKeyword("begin"));
    EXPECT_FALSE(scanner.IsKeyword("procedure"));
    scanner.ScanLine("} { b");  // a "}" always leaves the comment, whatever follows
    EXPECT_FALSE(scanner.InComment());
    scanner.ScanLine("end");
    EXPECT_TRUE(scanner.IsKeyword("end"));
    // The hidden "procedure" made no entry, so this list has nothing to free.
    EXPECT_EQ(list.Count(), 0);
}

struct BlockCase {
    const char* name;
    std::vector<std::string> body;  // lines after "implementation" and "procedure P;"
    int16_t depth;
    int16_t endLine;
    bool isOpen;
};

TEST(UnitScannerTest, CountsBlocksOnlyOutsideComments) {
    const BlockCase cases[] = {
        {"begin and end", {"begin", "end;"}, 0, 4, false},
        {"begin opening a comment", {"begin { comment opens here", "end;"}, 0, 0, true},
        {"end inside a comment", {"begin", "{ comment", "end;", "}", "end;"}, 0, 7, false},
        {"} end; counts no end", {"begin", "} end;"}, 1, 0, true},
        {"end. counts no end", {"begin", "end."}, 1, 0, true},
        {"end. anywhere on the line", {"begin", "end; { end. }"}, 1, 0, true},
        {"end in the second comment", {"begin", "x := 1; { a } y := 2; { end }"}, 1, 0, true},
        {"end behind a comment", {"begin", "x := 1; { a } end;"}, 0, 4, false},
        {"first occurrence in a comment", {"{ begin } begin", "end;"}, -1, 0, true},
        {"end before an open comment", {"begin", "end; {"}, 1, 0, true},
        {"parenthesis comments are code", {"begin", "(* end *)"}, 0, 4, false},
        {"strings are code", {"begin", "s := 'end';"}, 0, 4, false},
        {"upper case", {"BEGIN", "END;"}, 0, 4, false},
        {"end inside a longer word", {"begin", "SendMessage(H, 0, 0, 0);"}, 0, 4, false},
        {"one begin-like keyword per line", {"begin case x of", "end;"}, 0, 4, false},
        {"one end per line", {"begin", "begin", "end; end;"}, 1, 0, true},
        {"try and except", {"begin", "try", "except", "end;", "end;"}, 0, 7, false},
        {"comment over lines",
         {"{", "begin", "}", "begin", "case X of", "end;", "end;"},
         0,
         9,
         false},
        {"an end without begin", {"end;"}, -1, 0, true},
    };
    for (const BlockCase& c : cases) {
        std::vector<std::string> lines = {"implementation", "procedure P;"};
        lines.insert(lines.end(), c.body.begin(), c.body.end());
        Scanned scanned;
        ScanInto(scanned, lines);
        ASSERT_EQ(scanned.list.Count(), 1) << c.name;
        const RoutineEntry& p = scanned.Entry(0);
        EXPECT_EQ(p.BlockDepth, c.depth) << c.name;
        EXPECT_EQ(p.EndLine, c.endLine) << c.name;
        EXPECT_EQ(p.IsOpen, c.isOpen) << c.name;
    }
}

TEST(UnitScannerTest, NestedRoutinesCloseOnTheirOwnEnds) {
    Scanned scanned;
    ScanInto(scanned, {
                          "implementation",      // 1
                          "procedure Outer;",    // 2
                          "var",                 // 3
                          "  X: Integer;",       // 4
                          "  procedure Inner;",  // 5
                          "  begin",             // 6
                          "    X := 1;",         // 7
                          "  end;",              // 8
                          "begin",               // 9
                          "  Inner;",            // 10
                          "end;",                // 11
                      });
    ASSERT_EQ(scanned.list.Count(), 2);
    const RoutineEntry& outer = scanned.Entry(0);
    const RoutineEntry& inner = scanned.Entry(1);
    EXPECT_EQ(outer.StartLine, 2);
    EXPECT_EQ(outer.EndLine, 11);
    EXPECT_FALSE(outer.IsOpen);
    EXPECT_EQ(inner.StartLine, 5);
    EXPECT_EQ(inner.EndLine, 8);
    EXPECT_FALSE(inner.IsOpen);
    EXPECT_EQ(inner.BlockName, " procedure Inner");
}

TEST(UnitScannerTest, ARecordInAVarSectionClosesTheRoutineEarly) {
    Scanned scanned;
    ScanInto(scanned, {
                          "implementation",   // 1
                          "procedure F;",     // 2
                          "begin",            // 3
                          "end;",             // 4
                          "procedure P;",     // 5
                          "var",              // 6
                          "  R: record",      // 7
                          "    A: Integer;",  // 8
                          "  end;",           // 9
                          "begin",            // 10: no entry open: goes to F
                          "  R.A := 1;",      // 11
                          "end;",             // 12: F's depth is not 0
                      });
    ASSERT_EQ(scanned.list.Count(), 2);
    const RoutineEntry& f = scanned.Entry(0);
    const RoutineEntry& p = scanned.Entry(1);
    EXPECT_EQ(p.EndLine, 9);
    EXPECT_FALSE(p.IsOpen);
    EXPECT_EQ(p.BlockDepth, 0);
    EXPECT_EQ(f.EndLine, 12);
    EXPECT_FALSE(f.IsOpen);
    EXPECT_EQ(f.BlockDepth, 0);
}

TEST(UnitScannerTest, AOneLineRoutineChargesTheEntriesBeforeIt) {
    {
        Scanned scanned;
        ScanInto(scanned, {"implementation", "procedure P; begin end;"});
        ASSERT_EQ(scanned.list.Count(), 1);
        EXPECT_EQ(scanned.Entry(0).BlockDepth, 0);
        EXPECT_EQ(scanned.Entry(0).EndLine, 0);
        EXPECT_TRUE(scanned.Entry(0).IsOpen);
    }
    {
        Scanned scanned;
        ScanInto(scanned,
                 {"implementation", "procedure Q;", "begin", "end;", "procedure P; begin end;"});
        ASSERT_EQ(scanned.list.Count(), 2);
        const RoutineEntry& q = scanned.Entry(0);
        const RoutineEntry& p = scanned.Entry(1);
        EXPECT_EQ(q.EndLine, 5);  // the first entry takes both keywords again
        EXPECT_FALSE(q.IsOpen);
        EXPECT_EQ(p.StartLine, 5);
        // The end on its header line gives P an end line equal to its start line, although P stays
        // open and no keyword has touched its depth.
        EXPECT_EQ(p.EndLine, 5);
        EXPECT_EQ(p.BlockDepth, 0);
        EXPECT_TRUE(p.IsOpen);
    }
}

// "object" in TObject is a begin-like keyword, and "end" in Sender an end;
// both go to the entries that stand before the header.
TEST(UnitScannerTest, AHeaderMentioningTObjectChargesTheEntriesBefore) {
    // The field depthBefore is the depth of A after the header line has been read, while endLine
    // belongs to the header's own entry. A stands at 1 after its begin. "Item: TObject" raises it
    // to 2, and "Sender: TObject" adds one and takes one away, leaving 1.
    struct {
        const char* header;
        int16_t depthBefore;
        int16_t endLine;
    } cases[] = {
        {"procedure TForm1.Go(Item: TObject);", 2, 0},
        {"procedure TForm1.Button1Click(Sender: TObject);", 1, 4},
    };
    for (const auto& c : cases) {
        Scanned scanned;
        ScanInto(scanned, {"implementation", "procedure A;", "begin", c.header});
        ASSERT_EQ(scanned.list.Count(), 2);
        EXPECT_EQ(scanned.Entry(0).BlockDepth, c.depthBefore) << c.header;
        EXPECT_EQ(scanned.Entry(1).BlockDepth, 0) << c.header;
        EXPECT_EQ(scanned.Entry(1).EndLine, c.endLine) << c.header;
    }
}

// Names are compared without regard to case and without the blanks around them: TFORM1 adds
// nothing to TForm1, and "all" is taken as the "All" that is already there.
TEST(UnitScannerTest, OffersEachObjectNameOnceInItsFirstSpelling) {
    Scanned scanned;
    ScanInto(scanned,
             {"implementation", "procedure TForm1.A;", "procedure TFORM1.B;", "procedure all.C;",
              "procedure   TFoo .D;", "procedure X;", "procedure TForm1.E;"});
    EXPECT_EQ(scanned.Objects(), (std::vector<std::string>{"All", "TForm1", "TFoo"}));
    EXPECT_EQ(scanned.Entry(3).ObjectName, "  TFoo ");  // stored untrimmed
    // A later scan keeps the names and adds only new ones.
    ScanInto(scanned, {"implementation", "procedure tfoo.A;", "procedure TBar.B;"});
    EXPECT_EQ(scanned.Objects(), (std::vector<std::string>{"All", "TForm1", "TFoo", "TBar"}));
    // The six entries of the first scan are gone and only the two new ones remain: a scan replaces
    // the list but adds to the object box.
    EXPECT_EQ(scanned.list.Count(), 2);
}

// The header line has 95 characters, far below the limit of 255, so the cut to 30 comes from the
// entry's fields and not from the line. The object box gets the full 40 characters.
TEST(UnitScannerTest, ObjectNamesLongerThan30AreCutInTheEntryOnly) {
    std::string name(40, 'N');
    Scanned scanned;
    ScanInto(scanned, {"implementation", "procedure " + name + "." + name + "(A);"});
    ASSERT_EQ(scanned.list.Count(), 1);
    EXPECT_EQ(scanned.Entry(0).ObjectName, std::string(30, 'N'));
    EXPECT_EQ(scanned.Entry(0).BlockName, std::string(30, 'N'));
    EXPECT_EQ(scanned.Objects().back(), name);
}

TEST(UnitScannerTest, OnlyTheImplementationPartIsListed) {
    Scanned scanned;
    ScanInto(scanned, {"unit U;",                                  // 1
                       "interface",                                // 2
                       "procedure Hidden;",                        // 3
                       "begin end;",                               // 4
                       "procedure Shown; { see implementation }",  // 5
                       "procedure Also;"});                        // 6
    ASSERT_EQ(scanned.list.Count(), 2);
    EXPECT_EQ(scanned.Entry(0).StartLine, 5);
    EXPECT_EQ(scanned.Entry(1).StartLine, 6);
}

TEST(UnitScannerTest, UnitsWithoutImplementationGiveNothing) {
    for (const char* text : {"", "unit U;\r\ninterface\r\nprocedure A;\r\nend.\r\n", "\x1A"}) {
        Scanned scanned;
        ScanText(text, scanned.list, scanned.objects);
        EXPECT_EQ(scanned.list.Count(), 0);
        EXPECT_EQ(scanned.Objects(), (std::vector<std::string>{"All"}));
    }
}

TEST(UnitScannerTest, LineFeedsAloneMakeOneLine) {
    Scanned scanned;
    std::string text = "implementation\nprocedure A;\nprocedure B;\n" + std::string(300, 'x');
    ScanText(text, scanned.list, scanned.objects);
    ASSERT_EQ(scanned.list.Count(), 1);
    EXPECT_EQ(scanned.Entry(0).StartLine, 1);
    EXPECT_EQ(scanned.Entry(0).HeaderText.size(), 255u);
    EXPECT_EQ(scanned.Entry(0).HeaderText.view().substr(0, 15), "implementation\n");
}

TEST(UnitScannerTest, LongLinesAreCutBeforeAnyRule) {
    Scanned scanned;
    std::string longHeader = "procedure TLong.Name;" + std::string(250, ' ');
    ScanInto(scanned, {"implementation",                                 // 1
                       std::string(250, ' ') + "procedure Cut;",         // 2: keyword cut off
                       longHeader,                                       // 3
                       "procedure X; { " + std::string(240, ' ') + "}",  // 4: its "}" is cut off
                       "procedure Hidden;",                              // 5: in the comment
                       "}",                                              // 6
                       "procedure Seen;"});                              // 7
    ASSERT_EQ(scanned.list.Count(), 2);
    EXPECT_EQ(scanned.Entry(0).StartLine, 3);
    EXPECT_EQ(scanned.Entry(0).HeaderText, longHeader.substr(0, 255));
    EXPECT_EQ(scanned.Entry(1).StartLine, 7);
}

// With an empty name the call returns before the list is emptied, so the entry and the object name
// of the earlier scan both survive.
TEST(UnitScannerTest, AnEmptyFileNameDoesNothingAtAll) {
    Scanned scanned;
    ScanInto(scanned, {"implementation", "procedure TKept.A;"});
    ScanUnit("", scanned.list, scanned.objects);
    EXPECT_EQ(scanned.list.Count(), 1);
    EXPECT_EQ(scanned.Objects().size(), 2u);
}

// The list is emptied before the file is opened, so a failure leaves no entries of the previous
// unit behind, while the object names are kept. The exception is caught by hand because its
// message is checked as well.
TEST(UnitScannerTest, AFileThatCannotBeOpenedRaisesAfterEmptyingTheList) {
    Scanned scanned;
    ScanInto(scanned, {"implementation", "procedure TKept.A;"});
    try {
        ScanUnit("/nonexistent-kelvadin-folder/unit.pas", scanned.list, scanned.objects);
        FAIL() << "no exception";
    } catch (const rtl::EInOutError& e) {
        EXPECT_STREQ(e.what(), "Path not found");
    }
    EXPECT_EQ(scanned.list.Count(), 0);
    EXPECT_EQ(scanned.Objects().size(), 2u);
}

// A reader that fails after some lines, as a file can.
class FailingReader : public rtl::TextReader {
  public:
    explicit FailingReader(std::string text) : text_(std::move(text)) {}

  protected:
    // The first call hands out the whole text and the second one throws. The returned view points
    // into the member text_, so it is valid as long as the reader lives.
    std::string_view NextBlock() override {
        if (given_)
            throw rtl::EInOutError(30, "Read fault");
        given_ = true;
        return text_;
    }

  private:
    std::string text_;
    bool given_ = false;
};

// The header of B has no line end, so the reader asks for another block and gets the exception
// before that line is complete. TSeen, scanned before that, stays in the list and in the object
// box.
TEST(UnitScannerTest, AReadFailureKeepsWhatWasAppended) {
    Scanned scanned;
    // No line end at the end of the block: the reader must ask for more.
    FailingReader reader("implementation\r\nprocedure TSeen.A;\r\nprocedure B");
    EXPECT_THROW(ScanLines(reader, scanned.list, scanned.objects), rtl::EInOutError);
    ASSERT_EQ(scanned.list.Count(), 1);
    EXPECT_EQ(scanned.Entry(0).ObjectName, "TSeen");
    EXPECT_EQ(scanned.Objects(), (std::vector<std::string>{"All", "TSeen"}));
}

// Lines past 32,767 cannot be named by a 16-bit line number: they are read
// but neither listed nor counted.
TEST(UnitScannerTest, LinesPast32767AreNotLookedAt) {
    std::vector<std::string> lines(32766, "  X := 1;");
    lines[0] = "implementation";
    lines[32763] = "procedure Last;";       // line 32764
    lines[32764] = "begin";                 // 32765
    lines.push_back("procedure AtLimit;");  // 32767
    lines.push_back("procedure Beyond;");   // 32768
    lines.push_back("end;");                // 32769
    lines.push_back("procedure Far;");
    Scanned scanned;
    ScanInto(scanned, lines);
    ASSERT_EQ(scanned.list.Count(), 2);
    EXPECT_EQ(scanned.Entry(0).StartLine, 32764);
    EXPECT_EQ(scanned.Entry(0).BlockDepth, 1);
    EXPECT_TRUE(scanned.Entry(0).IsOpen);
    EXPECT_EQ(scanned.Entry(1).StartLine, 32767);
    EXPECT_EQ(scanned.Entry(1).HeaderText, "procedure AtLimit;");
    // No line after this header is looked at, so its end line must not lie behind its start.
    EXPECT_LE(scanned.Entry(1).EndLine, scanned.Entry(1).StartLine);
}

// Lines handed out in small blocks: every line that spans two blocks comes
// from the reader's own copy, and the scan must not notice. Each block is
// a heap block of its own size: a read outside it is a fault under the
// address sanitizer.
class SmallBlocks : public rtl::TextReader {
  public:
    // The text is only viewed, not copied, so the caller's string must outlive the reader. The
    // size must be above 0, since a size of 0 would give an empty block at once.
    SmallBlocks(std::string_view text, std::size_t size) : text_(text), size_(size) {}

  protected:
    // The last block is shorter when the text does not divide evenly, and once the text is used up
    // each call gives an empty block. Replacing storage_ frees the block of the call before, so a
    // view kept across two calls would dangle.
    std::string_view NextBlock() override {
        std::string_view block = text_.substr(0, size_);
        text_.remove_prefix(block.size());
        storage_ = std::make_unique<char[]>(block.size());
        std::copy(block.begin(), block.end(), storage_.get());
        return {storage_.get(), block.size()};
    }

  private:
    std::string_view text_;
    std::size_t size_;
    std::unique_ptr<char[]> storage_;
};

// The text puts the delicate spots on block borders: a comment over two lines, line ends that size
// 1 splits between carriage return and line feed, and a line of 327 characters that is longer than
// the largest block and must still be cut to 255.
TEST(UnitScannerTest, BlockBordersChangeNothing) {
    std::string text = JoinLines(
        {"unit U;", "implementation", "{ a comment", "  over lines } procedure TA.Hidden;",
         "procedure TForm1.FormCreate(Sender: TObject);", "var", "  R: record X: Integer; end;",
         "begin", "  case R.X of 0: ; end;", "end;",
         "function TB.Long: Integer; " + std::string(300, 'x'), "constructor TB.Create; begin end;",
         "end."});
    Scanned whole;
    ScanText(text, whole.list, whole.objects);
    // TA.Hidden is not among the three: its line begins inside the comment, and nothing on such a
    // line counts, even behind the closing brace.
    ASSERT_EQ(whole.list.Count(), 3);
    for (std::size_t size : {1u, 2u, 7u, 16u, 31u, 64u, 255u}) {
        Scanned pieces;
        SmallBlocks reader(text, size);
        ScanLines(reader, pieces.list, pieces.objects);
        EXPECT_EQ(testing::ToPlain(pieces.list), testing::ToPlain(whole.list)) << size;
        EXPECT_EQ(pieces.Objects(), whole.Objects()) << size;
    }
}

// The scanner keeps shortcuts for its walks back through the list; the
// plain reading of the rules must agree with it on tangled block structure.
TEST(UnitScannerTest, AgreesWithThePlainReadingOnTangledBlocks) {
    std::vector<std::string> lines = {"implementation"};
    const char* pieces[] = {"procedure A;", "begin",  "end;",         "  function B: Integer;",
                            "record",       "case",   "end.",         "{ x",
                            "} end;",       "end;",   "asm end;",     "constructor TX.Create;",
                            "try",          "except", "finally end;", "end; end;"};
    uint32_t state = 12345;
    for (int i = 0; i < 3000; ++i) {
        // The unsigned product wraps around, which is well defined, and the fixed seed gives the
        // same lines in each run. The upper half of the state is used because the low bits of such
        // a generator repeat quickly: with 16 pieces, the low four bits would cycle after at most
        // 16 lines.
        state = state * 1103515245u + 12345u;
        lines.push_back(pieces[(state >> 16) % std::size(pieces)]);
    }
    Scanned scanned;
    ScanInto(scanned, lines);
    // The reference starts with "All" just as the fixture does, otherwise the object lists could
    // not be equal.
    testing::ReferenceScanner reference({"All"});
    for (const std::string& line : lines)
        reference.Line(line);
    EXPECT_EQ(testing::ToPlain(scanned.list), reference.Result().entries);
    EXPECT_EQ(scanned.Objects(), reference.Result().objects);
}

// The whole lines of a block are scanned together, from the events found
// for the block; every way of finding them, and the scan line by line
// (no pass), must give what the plain reading of the rules gives.
std::vector<BlockEvents::Pass> EveryWay() {
    std::vector<BlockEvents::Pass> ways = BlockEvents::Passes();
    ways.push_back(nullptr);
    return ways;
}

// The text is split by rtl::TextBufferReader, so the reference gives a second opinion on what the
// lines mean, not on where they end.
testing::PlainScan Reference(std::string_view text) {
    testing::ReferenceScanner reference({"All"});
    rtl::TextBufferReader reader(text);
    std::string_view line;
    while (reader.ReadLine(line))
        reference.Line(line);
    return reference.Result();
}

// The expected result is passed in because it depends on the text alone: callers work it out once
// and reuse it for each pass and block size. A new fixture per call keeps one way's entries and
// names out of the next.
void ExpectAsTheReference(std::string_view text, const testing::PlainScan& expected,
                          BlockEvents::Pass pass, std::size_t blockSize, const std::string& what) {
    Scanned scanned;
    SmallBlocks reader(text, blockSize);
    ScanLines(reader, scanned.list, scanned.objects, pass);
    EXPECT_EQ(testing::ToPlain(scanned.list), expected.entries) << what;
    EXPECT_EQ(scanned.Objects(), expected.objects) << what;
}

// Each keyword at every place of a line, the line at every place of the
// events' 64-byte windows: counted, or taken as a header, exactly where
// the plain reading counts it.
TEST(UnitScannerTest, EveryWayFindsEachKeywordAtEveryPlace) {
    const char* keywords[] = {"Begin",       "case",       "RECORD", "object",        "asm",
                              "except",      "finally",    "end",    "procedure",     "function",
                              "constructor", "destructor", "end.",   "implementation"};
    for (const char* keyword : keywords) {
        for (std::size_t shift : {0u, 1u, 30u, 62u, 63u}) {
            for (std::size_t at = 0; at < 140; ++at) {
                // The keyword stands once behind x's, as the tail of a longer word, and once
                // behind blanks. The longest of these lines has 139 + 14 = 153 characters, so none
                // is cut at 255. The text ends in a carriage return alone, so the block's last
                // line end has no line feed behind it.
                std::string text = "implementation\r\n" + std::string(shift, 'x') +
                                   "\r\nprocedure TA.A;\r\n" + std::string(at, 'x') + keyword +
                                   "\r\nprocedure TB.B;\r\n" + std::string(at, ' ') + keyword +
                                   "\r";
                const testing::PlainScan expected = Reference(text);
                for (BlockEvents::Pass pass : EveryWay()) {
                    ExpectAsTheReference(text, expected, pass, text.size(),
                                         std::string(keyword) + " at " + std::to_string(at) +
                                             ", shift " + std::to_string(shift));
                }
            }
        }
        // One failing keyword would fail at many places and shifts, so the loop stops after the
        // first one.
        if (HasFailure())
            break;
    }
}

// Keywords, braces, line ends of every kind, Ctrl-Z and long lines in
// every order, in blocks of many sizes.
TEST(UnitScannerTest, EveryWayAgreesWithThePlainReadingOnTangledText) {
    std::vector<std::string> pieces(std::begin(testing::pascalTokens),
                                    std::end(testing::pascalTokens));
    for (const char* more : {"procedure TA.", "Case", "OBJECT", "Implementation"})
        pieces.emplace_back(more);
    // A run of 70 is longer than a 64-byte window, and the 200 blanks make lines beyond 255
    // characters likely.
    pieces.emplace_back(70, 'x');
    pieces.emplace_back(200, ' ');
    uint32_t state = 2027;
    // Gives a number from 0 to range - 1 and advances the shared state, so the order of the calls
    // decides the texts. The range must not be 0, and because 16 bits are used, no result exceeds
    // 65535.
    auto next = [&state](uint32_t range) {
        state = state * 1103515245u + 12345u;
        return (state >> 16) % range;
    };
    for (int n = 0; n < 400; ++n) {
        std::string text;
        const uint32_t ctrlZ = next(4) == 0 ? 1 : 0;  // a Ctrl-Z in one text of four
        for (std::size_t size = next(3000); text.size() < size;) {
            std::size_t piece = next(static_cast<uint32_t>(pieces.size()));
            // The piece is drawn again instead of added. With 38 pieces to choose from, most of
            // the longer texts would otherwise hold a Ctrl-Z.
            if (pieces[piece] == "\x1A" && ctrlZ == 0)
                continue;
            text += pieces[piece];
        }
        const testing::PlainScan expected = Reference(text);
        for (BlockEvents::Pass pass : EveryWay()) {
            // One more than the text's size puts it all into one block and stays above 0 for an
            // empty text. The sizes 100 and 1000 leave lines broken across blocks.
            for (std::size_t blockSize : {text.size() + 1, std::size_t{100}, std::size_t{1000}})
                ExpectAsTheReference(text, expected, pass, blockSize, "text " + std::to_string(n));
        }
        if (HasFailure())
            break;
    }
}

// A text of more than the most one pass of the events looks at.
TEST(UnitScannerTest, EveryWayAgreesOnTextLongerThanOneLookAtTheBlock) {
    std::string text = "implementation\r\n";
    // The text grows past three times MaxBytes, so even when it comes as a single block it takes
    // more than three looks, and lines and open routines have to carry over from one to the next.
    // The 400 y's added at every fiftieth routine are a line that must be cut.
    for (int i = 0; text.size() < 3 * BlockEvents::MaxBytes + 100; ++i) {
        text += "procedure TA" + std::to_string(i % 7) + ".P" + std::to_string(i) +
                ";\r\nbegin { x }\r\n  X := 1;\r\nend;\r\n";
        if (i % 50 == 0)
            text += std::string(400, 'y') + "\r\n";
    }
    const testing::PlainScan expected = Reference(text);
    for (BlockEvents::Pass pass : EveryWay()) {
        for (std::size_t blockSize : {text.size(), std::size_t{32768}, std::size_t{40000}})
            ExpectAsTheReference(text, expected, pass, blockSize, std::to_string(blockSize));
    }
}
}  // namespace
}  // namespace kelvadin::index
