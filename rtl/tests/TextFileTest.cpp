#include "rtl/TextFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "rtl/Exceptions.h"

namespace kelvadin::rtl {
namespace {

namespace fs = std::filesystem;

// A folder of its own for each test, removed afterwards.
class TextFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ =
            fs::temp_directory_path() / ("kelvadin-textfile-" + std::string(info->name()) + "-" +
                                         std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        fs::create_directories(folder_);
    }
    void TearDown() override {
        // With an error_code, remove_all reports file system errors there instead of throwing, so
        // a folder left behind does not fail the test.
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    std::string Write(const std::string& name, const std::string& bytes) {
        fs::path path = folder_ / name;
        // Binary mode keeps CR and LF as given. The temporary stream closes at the end of the
        // statement, so the file is complete before its path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    fs::path folder_;
};

void ExpectInOutError(const std::string& fileName, int code, const char* message) {
    try {
        // Opening, reading and closing share one try block, so the error may come from any of
        // them.
        TextFile file(fileName);
        std::string_view line;
        while (file.ReadLine(line)) {
        }
        file.Close();
        FAIL() << fileName << " was read";
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.ErrorCode(), code) << fileName;
        EXPECT_STREQ(e.what(), message) << fileName;
        EXPECT_STREQ(e.ClassName(), "EInOutError");
    }
}

TEST_F(TextFileTest, ReadsLinesAcrossManyBlocks) {
    // Lines of varying length so that line ends fall on the block borders.
    std::string text;
    std::vector<std::string> expected;
    for (int i = 0; text.size() < 3 * TextFile::BlockSize; ++i) {
        // A line numbered 253 has 3 digits and 253 letters, 256 characters, of which the reader
        // keeps 255.
        std::string line = std::to_string(i) + std::string(static_cast<std::size_t>(i % 300), 'p');
        expected.push_back(line.substr(0, 255));
        text += line + (i % 2 ? "\r\n" : "\r");
    }
    TextFile file(Write("unit.pas", text));
    std::vector<std::string> lines;
    std::string_view line;
    while (file.ReadLine(line))
        lines.emplace_back(line);
    file.Close();
    EXPECT_EQ(lines, expected);
}

TEST_F(TextFileTest, ANameThatIsNoFileRaisesTheMatchingError) {
    ExpectInOutError((folder_ / "missing.pas").string(), 2, "File not found");
    ExpectInOutError((folder_ / "no-folder" / "missing.pas").string(), 3, "Path not found");
    ExpectInOutError(folder_.string(), 5, "File access denied");
    ExpectInOutError("", 2, "File not found");
}

// Each is refused before anything is read: a device or a FIFO would be
// read for ever or block. Natively the device names exist as ordinary
// files, which Windows would never open: the name alone is refused.
TEST_F(TextFileTest, OnlyADiskFileIsRead) {
    const std::string devices[] = {"CON",  "nul",    "Aux.pas",   "PRN.txt", "COM1",    "com9.pas",
                                   "LPT1", "lpt9.x", "COM1 .pas", "CONIN$",  "conout$", "nul.a.b"};
    for (const std::string& device : devices) {
#ifdef _WIN32
        ExpectInOutError((folder_ / device).string(), 5, "Not a disk file");
        ExpectInOutError(device, 5, "Not a disk file");
#else
        ExpectInOutError(Write(device, "unit U;\r\n"), 5, "Not a disk file");
#endif
    }
#ifndef _WIN32
    const std::string fifo = (folder_ / "unit.fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    ExpectInOutError(fifo, 5, "Not a disk file");
    ExpectInOutError("/dev/zero", 5, "Not a disk file");
    ExpectInOutError("/dev/null", 5, "Not a disk file");
#endif
    ExpectInOutError(folder_.string(), 5, "File access denied");
    // Names that only begin like a device are files.
    for (const std::string name :
         {"CONFIG.pas", "COM10.pas", "LPT0.pas", "nullify.pas", "COM.pas"}) {
        TextFile file(Write(name, "a\r\n"));
        String255 line;
        EXPECT_TRUE(file.ReadLine(line)) << name;
    }
}

// A file that grows while it is read is read as it was when opened.
TEST_F(TextFileTest, ReadsNoMoreThanTheFileHeldWhenOpened) {
    const std::string name = Write("growing.pas", "first\r\n");
    TextFile file(name);
    std::ofstream(name, std::ios::binary | std::ios::app)
        << std::string(3 * TextFile::BlockSize, 'x');
    std::vector<std::string> lines;
    std::string_view line;
    while (file.ReadLine(line))
        lines.emplace_back(line);
    EXPECT_EQ(lines, std::vector<std::string>{"first"});
}

TEST_F(TextFileTest, CloseTwiceAndDestroyUnclosedAreQuiet) {
    std::string name = Write("u.pas", "a\r\nb");
    {
        TextFile file(name);
        file.Close();
        file.Close();
    }
    {
        // Destroyed while still open, with the line "b" unread.
        TextFile file(name);
        String255 line;
        ASSERT_TRUE(file.ReadLine(line));
        EXPECT_EQ(line, "a");
    }
}

}  // namespace
}  // namespace kelvadin::rtl
