// kelvadin-routines: lists the routines of a Pascal unit as the browser's
// scanner sees them, for scripts and editor integration.
//
//   kelvadin-routines UNIT
//   kelvadin-routines --rows HEX [FILTER] UNIT

#include <algorithm>
#include <cstdio>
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
#include "tools/routines/ObjectItems.h"
#include "tools/routines/Output.h"

namespace kelvadin::tools {
namespace {

constexpr int ExitFailure = 2;

constexpr const char* Usage =
    "usage: kelvadin-routines UNIT\n"
    "       kelvadin-routines --rows HEX [FILTER] UNIT\n"
    "Lists the routines of the implementation part of UNIT, one per line:\n"
    "StartLine, EndLine, BlockDepth, IsOpen, RoutineKind, ObjectName, BlockType,\n"
    "BlockName, HeaderText, separated by tabs; then #objects and the object names.\n"
    "With --rows, prints the list rows instead (row index, tab, row text) for the\n"
    "show options HEX (1 to 4 hexadecimal digits, FF shows everything) and the\n"
    "object filter FILTER.\n";

struct Arguments {
    std::string unit;
    bool rows = false;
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

std::optional<Arguments> ParseArguments(const std::vector<std::string>& args) {
    Arguments parsed;
    if (args.size() == 1 && args[0] != "--rows") {
        parsed.unit = args[0];
        return parsed;
    }
    if ((args.size() == 3 || args.size() == 4) && args[0] == "--rows") {
        std::optional<uint16_t> options = ParseHex(args[1]);
        if (!options)
            return std::nullopt;
        parsed.rows = true;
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

int Run(const Arguments& args) {
    if (args.unit.size() > rtl::String255::Capacity) {
        std::fprintf(stderr, "kelvadin-routines: the unit's name is longer than 255 characters\n");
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
    if (args.rows) {
        WriteRows(out, list, args);
    } else {
        WriteEntries(out, list, objects);
    }
    index::FreeEntries(list);
    if (!out.Flush())
        return ExitFailure;
    if (failure) {
        std::fprintf(stderr, "%s\n", failure->c_str());
        return ExitFailure;
    }
    return 0;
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
    try {
        return kelvadin::tools::Run(*parsed);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kelvadin-routines: %s\n", e.what());
        return kelvadin::tools::ExitFailure;
    }
}
