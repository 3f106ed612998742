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
#include "rtl/Exceptions.h"
#include "rtl/TextFile.h"
#include "tools/routines/ObjectItems.h"
#include "tools/routines/Output.h"

namespace kelvadin::tools {
namespace {

constexpr int ExitFailure = 2;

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

// A unit whose name begins with "-" is given as ./-name, as with other
// tools: every such argument in the unit's place is an option.
std::optional<Arguments> ParseArguments(const std::vector<std::string>& args) {
    Arguments parsed;
    if (args.size() == 1) {
        if (args[0] == "-h" || args[0] == "--help") {
            parsed.action = Action::Help;
        } else if (args[0] == "--version") {
            parsed.action = Action::Version;
        } else if (args[0].starts_with('-')) {
            return std::nullopt;
        }
        parsed.unit = args[0];
        return parsed;
    }
    if ((args.size() == 3 || args.size() == 4) && args[0] == "--rows") {
        std::optional<uint16_t> options = ParseHex(args[1]);
        if (!options)
            return std::nullopt;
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

// A closed pipe (the reader has what it wanted, as with | head) ends the
// output quietly; every other failed write is told.
void ReportWriteError(int error) {
    if (error != EPIPE)
        std::fprintf(stderr, "kelvadin-routines: cannot write the output: %s\n",
                     std::strerror(error));
}

int PrintText(std::string_view text) {
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0)
        return 0;
    ReportWriteError(errno != 0 ? errno : EIO);
    return ExitFailure;
}

// Only a regular file is read: a FIFO or a device such as /dev/zero would be
// read for ever, and a directory holds no text. A name that cannot be looked
// at is left to the scan, which names the failure.
bool IsOtherThanRegularFile(const std::string& unit) {
    try {
        std::error_code error;
        std::filesystem::file_status status = std::filesystem::status(unit, error);
        return !error && status.type() != std::filesystem::file_type::regular;
    } catch (const std::exception&) {
        return false;
    }
}

// The text up to its end or its Ctrl-Z holds a line feed and no carriage
// return: every line ends with LF alone, and the scanner, which ends lines
// at CR, reads it all as one line.
bool LinesEndWithLineFeedAlone(const std::string& unit) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(unit.c_str(), "rb"),
                                                         &std::fclose);
    if (!file)
        return false;
    bool lineFeed = false;
    std::vector<char> block(rtl::TextFile::BlockSize);
    while (std::size_t count = std::fread(block.data(), 1, block.size(), file.get())) {
        std::string_view text(block.data(), count);
        text = text.substr(0, text.find('\x1A'));
        if (text.find('\r') != std::string_view::npos)
            return false;
        lineFeed = lineFeed || text.find('\n') != std::string_view::npos;
        if (text.size() < count)
            break;
    }
    return lineFeed;
}

// Such a text is one line, so at most one routine is found in it.
void NoteLineFeedsAlone(const std::string& unit, int entries) {
    std::fprintf(stderr,
                 "%s: its lines end with LF alone; Kelvadin splits lines at CR LF only, so it "
                 "reads this unit as one line and %s\n",
                 unit.c_str(),
                 entries == 0 ? "lists no routines."
                              : "lists only the routine in its first 255 characters.");
}

int Run(const Arguments& args) {
    if (args.unit.empty()) {
        std::fputs("kelvadin-routines: the unit's name is empty\n", stderr);
        return ExitFailure;
    }
    if (args.unit.size() > rtl::String255::Capacity) {
        std::fprintf(stderr, "kelvadin-routines: the unit's name is longer than 255 characters\n");
        return ExitFailure;
    }
    if (IsOtherThanRegularFile(args.unit)) {
        std::fprintf(stderr,
                     "kelvadin-routines: %s is not a regular file (a directory, a pipe or a "
                     "device); give the path of a unit file\n",
                     args.unit.c_str());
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
        ReportWriteError(out.WriteError());
        exitCode = ExitFailure;
    }
    if (failure) {
        std::fprintf(stderr, "%s\n", failure->c_str());
        return ExitFailure;
    }
    if (entries <= 1 && LinesEndWithLineFeedAlone(args.unit))
        NoteLineFeedsAlone(args.unit, entries);
    return exitCode;
}

std::string VersionText() {
    return std::string("kelvadin-routines ") + KELVADIN_VERSION + "\n";
}

}  // namespace
}  // namespace kelvadin::tools

int main(int argc, char** argv) {
#ifdef _WIN32
    // The output is bytes; no line end may turn into CR LF on the way.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    // The output goes out in large blocks of its own: through the stream's
    // buffer each would take two or three writes.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    std::vector<std::string> args(argv + 1, argv + argc);
    std::optional<kelvadin::tools::Arguments> parsed = kelvadin::tools::ParseArguments(args);
    if (!parsed) {
        std::fputs(kelvadin::tools::Usage, stderr);
        return kelvadin::tools::ExitFailure;
    }
    using kelvadin::tools::Action;
    if (parsed->action == Action::Help)
        return kelvadin::tools::PrintText(kelvadin::tools::Usage);
    if (parsed->action == Action::Version)
        return kelvadin::tools::PrintText(kelvadin::tools::VersionText());
    try {
        return kelvadin::tools::Run(*parsed);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kelvadin-routines: %s\n", e.what());
        return kelvadin::tools::ExitFailure;
    }
}
