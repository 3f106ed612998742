// kelvadin-routines: lists the routines of a Pascal unit as the browser's
// scanner sees them, for scripts and editor integration.
//
//   kelvadin-routines UNIT
//   kelvadin-routines --rows HEX [FILTER] UNIT
//   kelvadin-routines -h | --help | --version

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "index/RowText.h"
#include "index/UnitScanner.h"
#include "rtl/DiskFile.h"
#include "rtl/Exceptions.h"
#include "rtl/TextFile.h"
#include "rtl/Utf8.h"
#include "tools/common/ToolOutput.h"
#include "tools/routines/ObjectItems.h"
#include "tools/routines/Output.h"

namespace kelvadin::tools {
namespace {

constexpr int ExitFailure = 2;
constexpr std::string_view Tool = "kelvadin-routines";

constexpr const char* Usage =
    "usage: kelvadin-routines UNIT\n"
    "       kelvadin-routines --rows HEX [FILTER] UNIT\n"
    "       kelvadin-routines -h | --help | --version\n"
    "Lists the routines of the implementation part of the Pascal unit UNIT as the\n"
    "browser's scanner finds them, one per line: StartLine, EndLine, BlockDepth,\n"
    "IsOpen, RoutineKind, ObjectName, BlockType, BlockName, HeaderText, separated\n"
    "by tabs; then #objects and the names offered to the object box.\n"
    "\n"
    "  --rows HEX [FILTER]  print the rows the list shows instead (row index, tab,\n"
    "                       row text) for the show options HEX (1 to 4 hexadecimal\n"
    "                       digits, FF shows everything) and the object filter\n"
    "                       FILTER\n"
    "  -h, --help           print this text and end\n"
    "  --version            print the version and end\n"
    "\n"
    "Exit codes: 0 listed; 2 bad use, a unit that is not a regular file or cannot\n"
    "be read (what was found before the failure is printed), or output that could\n"
    "not be written. The output format is described in README.md, section\n"
    "\"Routine lists from the command line: kelvadin-routines\".\n";

enum class Action { List, Rows, Help, Version };

struct Arguments {
    Action action = Action::List;
    std::string unit;
    uint16_t showOptions = 0;
    std::string filter;
};

std::optional<uint16_t> ParseHex(std::string_view text) {
    if (text.empty() || text.size() > 4)
        return std::nullopt;
    unsigned value = 0;
    for (char c : text) {
        unsigned digit;
        if (c >= '0' && c <= '9') {
            digit = static_cast<unsigned>(c - '0');
        } else if (c >= 'A' && c <= 'F') {
            digit = static_cast<unsigned>(c - 'A' + 10);
        } else if (c >= 'a' && c <= 'f') {
            digit = static_cast<unsigned>(c - 'a' + 10);
        } else {
            return std::nullopt;
        }
        value = value * 16 + digit;
    }
    return static_cast<uint16_t>(value);
}

// Bad use: what was wrong, told before the usage; empty when the usage
// says it all (no arguments, or too many).
struct BadUse {
    std::string what;
};

// The first argument that reads as an option and is none of ours.
std::optional<BadUse> UnknownOption(const std::vector<std::string>& args) {
    for (const std::string& arg : args) {
        if (arg.size() > 1 && arg.starts_with('-') && arg != "-h" && arg != "--help" &&
            arg != "--version" && arg != "--rows")
            return BadUse{"unknown option '" + arg + "'"};
    }
    return std::nullopt;
}

// A unit whose name begins with "-" is given as ./-name, as with other
// tools: every such argument in the unit's place is an option.
std::optional<Arguments> ParseArguments(const std::vector<std::string>& args, BadUse& bad) {
    Arguments parsed;
    if (std::optional<BadUse> unknown = UnknownOption(args)) {
        bad = *unknown;
        return std::nullopt;
    }
    if (args.size() == 1) {
        if (args[0] == "-h" || args[0] == "--help") {
            parsed.action = Action::Help;
        } else if (args[0] == "--version") {
            parsed.action = Action::Version;
        } else if (args[0] == "--rows") {
            bad.what = "--rows takes HEX and UNIT";
            return std::nullopt;
        }
        parsed.unit = args[0];
        return parsed;
    }
    if ((args.size() == 3 || args.size() == 4) && args[0] == "--rows") {
        std::optional<uint16_t> options = ParseHex(args[1]);
        if (!options) {
            bad.what = "--rows takes 1 to 4 hexadecimal digits, not '" + args[1] + "'";
            return std::nullopt;
        }
        parsed.action = Action::Rows;
        parsed.showOptions = *options;
        if (args.size() == 4)
            parsed.filter = args[2];
        parsed.unit = args.back();
        return parsed;
    }
    return std::nullopt;
}

void WriteEntries(Output& out, index::TListp& list, const rtl::TStrings& objects) {
    for (int i = 0; i < list.Count(); ++i)
        out.Done(AppendEntryLine(out.Room(EntryLineRoom), *list.Get(i)));
    constexpr std::string_view objectsMark = "#objects\n";
    char* at = out.Room(objectsMark.size());
    out.Done(std::copy(objectsMark.begin(), objectsMark.end(), at));
    for (int i = 0; i < objects.Count(); ++i) {
        at = AppendEscaped(out.Room(LineRoom), objects.Get(i));
        *at++ = '\n';
        out.Done(at);
    }
}

void WriteRows(Output& out, index::TListp& list, const Arguments& args) {
    list.Sort(index::CompareByStartLine);
    int row = 0;
    index::FillRows(list, args.showOptions, rtl::String255(args.filter),
                    [&](const rtl::String255& text) {
                        char* at = AppendNumber(out.Room(LineRoom), row++);
                        *at++ = '\t';
                        at = AppendEscaped(at, text);
                        *at++ = '\n';
                        out.Done(at);
                    });
}

// The name as the file system takes it: UTF-8 (see rtl::DiskFile).
std::filesystem::path PathOf(const std::string& unit) {
    return std::filesystem::path(std::u8string(unit.begin(), unit.end()));
}

// Only a regular file is read: a FIFO or a device such as /dev/zero would be
// read for ever, and a directory holds no text. A name that cannot be looked
// at is left to the scan, which names the failure.
bool IsOtherThanRegularFile(const std::string& unit) {
    try {
        std::error_code error;
        std::filesystem::file_status status = std::filesystem::status(PathOf(unit), error);
        return !error && status.type() != std::filesystem::file_type::regular;
    } catch (const std::exception&) {
        return false;
    }
}

// The text up to its end or its Ctrl-Z holds a line feed and no carriage
// return: every line ends with LF alone, and the scanner, which ends lines
// at CR, reads it all as one line. The unit was read already: a failure
// now only leaves the note out.
bool LinesEndWithLineFeedAlone(const std::string& unit) {
    try {
        rtl::DiskFile file(unit);
        bool lineFeed = false;
        std::vector<char> block(rtl::TextFile::BlockSize);
        while (std::size_t count = file.Read(block.data(), block.size())) {
            std::string_view text(block.data(), count);
            text = text.substr(0, text.find('\x1A'));
            if (text.find('\r') != std::string_view::npos)
                return false;
            lineFeed = lineFeed || text.find('\n') != std::string_view::npos;
            if (text.size() < count)
                break;
        }
        return lineFeed;
    } catch (const rtl::Exception&) {
        return false;
    }
}

// A message about the unit: the tool, the unit's path, what is wrong.
void SayAboutUnit(const std::string& unit, std::string_view what) {
    std::fprintf(stderr, "%s: %s: %s\n", std::string(Tool).c_str(), unit.c_str(),
                 std::string(what).c_str());
}

// Such a text is one line, so at most one routine is found in it.
void NoteLineFeedsAlone(const std::string& unit, int entries) {
    SayAboutUnit(unit, std::string("its lines end with LF alone; Kelvadin splits lines at CR LF "
                                   "only, so it reads this unit as one line and ") +
                           (entries == 0 ? "lists no routines."
                                         : "lists only the routine in its first 255 characters."));
}

int Run(const Arguments& args) {
    if (args.unit.empty()) {
        std::fputs("kelvadin-routines: the unit's name is empty\n", stderr);
        return ExitFailure;
    }
    if (rtl::Utf8Length(args.unit) > rtl::String255::Capacity) {
        SayAboutUnit(args.unit, "the unit's name is longer than 255 characters");
        return ExitFailure;
    }
    if (IsOtherThanRegularFile(args.unit)) {
        SayAboutUnit(args.unit,
                     "not a regular file (a directory, a pipe or a device); give the "
                     "path of a unit file");
        return ExitFailure;
    }
    index::TListp list;
    ObjectItems objects;
    objects.Add("All");
    std::optional<std::string> failure;
    try {
        index::ScanUnit(args.unit, list, objects);
    } catch (const rtl::Exception& e) {
        failure = e.Message();
    }
    Output out;
    if (args.action == Action::Rows) {
        WriteRows(out, list, args);
    } else {
        WriteEntries(out, list, objects);
    }
    const int entries = list.Count();
    index::FreeEntries(list);
    int exitCode = 0;
    if (!out.Flush()) {
        ReportWriteError(Tool, out.WriteError());
        exitCode = ExitFailure;
    }
    if (failure) {
        SayAboutUnit(args.unit, *failure);
        return ExitFailure;
    }
    if (entries <= 1 && LinesEndWithLineFeedAlone(args.unit))
        NoteLineFeedsAlone(args.unit, entries);
    return exitCode;
}

std::string VersionText() {
    return std::string("kelvadin-routines ") + KELVADIN_VERSION + "\n";
}

// Tells what was wrong, then the usage.
int BadUsage(const BadUse& bad) {
    if (!bad.what.empty())
        std::fprintf(stderr, "%s: %s\n", std::string(Tool).c_str(), bad.what.c_str());
    std::fputs(Usage, stderr);
    return ExitFailure;
}

int Main(const std::vector<std::string>& args) {
    // The output goes out in large blocks of its own: through the stream's
    // buffer each would take two or three writes.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    BadUse bad;
    std::optional<Arguments> parsed = ParseArguments(args, bad);
    if (!parsed)
        return BadUsage(bad);
    if (parsed->action == Action::Help)
        return WriteOutput(Tool, Usage);
    if (parsed->action == Action::Version)
        return WriteOutput(Tool, VersionText());
    try {
        return Run(*parsed);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", std::string(Tool).c_str(), e.what());
        return ExitFailure;
    }
}

}  // namespace
}  // namespace kelvadin::tools

#ifdef _WIN32
// The arguments as the system holds them, in UTF-8: a unit named outside
// the ANSI code page is found too.
int wmain(int argc, wchar_t** argv) {
    // The output is bytes; no line end may turn into CR LF on the way.
    _setmode(_fileno(stdout), _O_BINARY);
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.push_back(kelvadin::rtl::Utf8OfUtf16(reinterpret_cast<const char16_t*>(argv[i])));
    return kelvadin::tools::Main(args);
}
#else
int main(int argc, char** argv) {
    return kelvadin::tools::Main(std::vector<std::string>(argv + 1, argv + argc));
}
#endif
