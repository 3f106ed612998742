// What the program makes of a unit that is no disk file, whose name lies
// outside the ANSI code page, or whose path is too long: at start-up and by
// hand-over, and the program still takes the next hand-over.

#include <sys/stat.h>

#include <fstream>

#include "browser/tests/Form1Fixture.h"

namespace kelvadin::browser::testing {
namespace {

// Пример.pas and Μονάδα.pas in UTF-8; the fake desktop's ANSI code page
// (Latin-1) holds neither, so its ANSI command line has "?" in their place.
const std::string Cyrillic = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xBC\xD0\xB5\xD1\x80.pas";
const std::string Greek = "\xCE\x9C\xCE\xBF\xCE\xBD\xCE\xAC\xCE\xB4\xCE\xB1.pas";

struct UnitCase {
    std::string label;
    std::string utf8Path;  // as the file system names it
    std::string ansiPath;  // as the ANSI command line and the caption show it
    std::string error;     // the box's text; empty: the unit's rows are shown
};

class UnitFileTest : public Form1Test {
  protected:
    // A path of 260 characters that exists: folders of 50 characters.
    std::string LongPath() {
        std::string path;
        for (char c : std::string("abcde")) {
            path += std::string(50, c);
            std::filesystem::create_directory(folder / path);
            path += '/';
        }
        path += "u.pas";
        EXPECT_EQ(path.size(), 260u);
        WriteUnit(path, MainUnit);
        return path;
    }

    // Named in UTF-8 on every build, as the file system names it.
    void WriteUtf8Unit(const std::string& name) {
        const std::u8string utf8(name.begin(), name.end());
        std::ofstream(folder / std::filesystem::path(utf8), std::ios::binary) << MainUnit;
    }

    std::vector<UnitCase> Cases() {
        std::vector<UnitCase> cases;
        const std::string notDisk = "Not a disk file";
        for (const char* device : {"CON", "nul", "Aux.pas", "PRN", "COM1", "com9.pas", "LPT1",
                                   "lpt9.pas", "C:\\U\\COM1.pas", "sub/nul.txt"}) {
            // Here they may be files: the name alone is refused.
            cases.push_back({device, device, device, notDisk});
        }
#ifndef _WIN32
        EXPECT_EQ(mkfifo((folder / "unit.fifo").c_str(), 0600), 0);
        cases.push_back({"a FIFO", "unit.fifo", "unit.fifo", notDisk});
        cases.push_back({"a device", "/dev/zero", "/dev/zero", notDisk});
#endif
        std::filesystem::create_directory(folder / "Units.pas");
        cases.push_back({"a folder", "Units.pas", "Units.pas", "File access denied"});
        WriteUtf8Unit(Cyrillic);
        cases.push_back({"a Cyrillic path", Cyrillic, "??????.pas", ""});
        WriteUtf8Unit(Greek);
        cases.push_back({"a Greek path", Greek, "??????.pas", ""});
        const std::string latin = "caf\xC3\xA9.pas";
        WriteUtf8Unit(latin);
        cases.push_back({"a Latin-1 path", latin, "caf\xE9.pas", ""});
        const std::string longPath = LongPath();
        cases.push_back(
            {"a path of 260 characters", longPath, longPath,
             "The unit's path is longer than 255 characters: " + longPath.substr(0, 255) + "..."});
        return cases;
    }

    void StartWith(const UnitCase& c) {
        desktop.SetCommandLineUtf8("kelvadin.exe \"" + c.utf8Path + "\" Helper 3");
        Start("\"" + c.ansiPath + "\" Helper 3");
    }

    // The block a later copy started with the case's path sends.
    void HandOverOf(const UnitCase& c) {
        SendBlock(c.ansiPath.substr(0, 255) + '\0' + "Helper" + '\0' + "3" + '\0' +
                  c.utf8Path.substr(0, 256) + '\0');
        application->ProcessMessages();
    }

    void ExpectShown(const UnitCase& c) {
        // The caption is a short string too.
        EXPECT_EQ(form->Caption().str(),
                  rtl::String255("Kelvadin [" + c.ansiPath.substr(0, 255) + "]").str())
            << c.label;
        if (c.error.empty()) {
            EXPECT_TRUE(errors.empty()) << c.label << ": " << errors[0];
            EXPECT_EQ(Rows().size(), 5u) << c.label;
            EXPECT_EQ(form->EditToSearch->Text().str(), "Helper") << c.label;
        } else {
            EXPECT_EQ(errors, std::vector<std::string>{c.error}) << c.label;
            EXPECT_TRUE(Rows().empty()) << c.label;
        }
        errors.clear();
    }

    void ExpectTakesTheNextHandOver(const std::string& label) {
        HandOver({WriteUnit("OTHER.PAS", OtherUnit), "Paint", "1"});
        EXPECT_TRUE(errors.empty()) << label;
        EXPECT_EQ(form->Caption().str(), "Kelvadin [OTHER.PAS]") << label;
        EXPECT_EQ(Rows().size(), 2u) << label;
        errors.clear();
    }
};

TEST_F(UnitFileTest, AtStartUp) {
    for (const UnitCase& c : Cases()) {
        StartWith(c);
        ExpectShown(c);
        ExpectTakesTheNextHandOver(c.label);
        application->FreeComponent(form);
    }
}

TEST_F(UnitFileTest, ByHandOver) {
    Start(WriteUnit("MAIN.PAS", MainUnit));
    for (const UnitCase& c : Cases()) {
        HandOverOf(c);
        ExpectShown(c);
        ExpectTakesTheNextHandOver(c.label);
    }
}

}  // namespace
}  // namespace kelvadin::browser::testing
