// Scans every Pascal unit and include file of the installed Free Pascal
// sources: real code of every shape, from every decade.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "index/UnitScanner.h"
#include "index/tests/FpcSources.h"
#include "index/tests/ReferenceScanner.h"
#include "rtl/TStringList.h"

namespace kelvadin::index {
namespace {

using testing::PascalFiles;

// What must hold for the list of any unit.
void ExpectSoundList(TListp& list, const std::string& file) {
    for (int i = 0; i < list.Count(); ++i) {
        const RoutineEntry& e = *list.Get(i);
        ASSERT_GE(e.StartLine, 1) << file;
        if (i > 0) {
            ASSERT_LT(list.Get(i - 1)->StartLine, e.StartLine) << file << " entry " << i;
        }
        if (e.IsOpen) {
            ASSERT_LE(e.EndLine, e.StartLine) << file << " line " << e.StartLine;
        } else {
            ASSERT_GT(e.EndLine, e.StartLine) << file << " line " << e.StartLine;
        }
        ASSERT_GE(e.EndLine, 0) << file;
        ASSERT_LE(e.RoutineKind, rkDestructor) << file;
    }
}

std::vector<std::string> Items(const rtl::TStrings& list) {
    std::vector<std::string> items;
    for (int i = 0; i < list.Count(); ++i)
        items.push_back(list.Get(i).str());
    return items;
}

// The files as they are, with their line feeds: each is one long line to
// the scanner, and reading them must not fail.
TEST(FpcSourceTest, EveryFileAsStoredScansWithoutFailure) {
    std::vector<std::string> files = PascalFiles();
    if (files.empty())
        GTEST_SKIP() << testing::FpcSourceRoot() << " is missing (fpc-source)";
    EXPECT_GT(files.size(), 1000u);
    TListp list;
    rtl::TStringList objects;
    objects.Add("All");
    for (const std::string& file : files) {
        ASSERT_NO_THROW(ScanUnit(file, list, objects)) << file;
        ExpectSoundList(list, file);
        if (HasFatalFailure())
            break;
    }
    FreeEntries(list);
}

// The files as the IDE would save them: a sound list for each, and the
// scanner's shortcuts agree exactly with the plain reading of the rules,
// whichever way the events of the text are found, and line by line.
TEST(FpcSourceTest, EveryUnitWithCrLfGivesASoundAndExactList) {
    std::vector<std::string> files = PascalFiles();
    if (files.empty())
        GTEST_SKIP() << testing::FpcSourceRoot() << " is missing (fpc-source)";
    std::vector<BlockEvents::Pass> ways = BlockEvents::Passes();
    ways.push_back(nullptr);
    TListp list;
    std::size_t entries = 0;
    for (const std::string& file : files) {
        std::string text = testing::WithCrLf(testing::ReadBytes(file));
        testing::ReferenceScanner reference({"All"});
        rtl::TextBufferReader reader(text);
        std::string_view line;
        while (reader.ReadLine(line))
            reference.Line(line);
        for (BlockEvents::Pass pass : ways) {
            rtl::TStringList objects;
            objects.Add("All");
            ScanText(text, list, objects, pass);
            ExpectSoundList(list, file);
            if (HasFatalFailure())
                break;
            ASSERT_EQ(testing::ToPlain(list), reference.Result().entries) << file;
            ASSERT_EQ(Items(objects), reference.Result().objects) << file;
        }
        entries += static_cast<std::size_t>(list.Count());
    }
    FreeEntries(list);
    EXPECT_GT(entries, 50000u) << "the sources hold many routines";
}

}  // namespace
}  // namespace kelvadin::index
