// kelvadin-keys KEYSTRING: types KEYSTRING with the key sender into a fake
// desktop that has one focused window, and prints every key message, every
// processing of pending messages, every key-state write and every error box,
// one line each, in order. A bad repeat count ends with
// "EXCEPTION EConvertError <message>" and exit code 1.
//
// On Windows, kelvadin-keys --window-class CLASS KEYSTRING activates the first
// top-level window of class CLASS and types KEYSTRING into it for real.
// "--" before KEYSTRING makes it a key string even when it reads as an
// option ("--help", "-h").

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "keys/SendKeys.h"
#include "platform/Desktop.h"
#include "platform/fake/FakeDesktop.h"
#include "platform/recording/LogLines.h"
#include "platform/recording/RecordingDesktop.h"
#include "rtl/Exceptions.h"
#include "tools/common/ToolOutput.h"

#ifdef KELVADIN_KEYS_WIN32
#include "tools/keys/RealDesktopRun.h"
#endif

namespace {

using namespace kelvadin;

constexpr int ExitOk = 0;
constexpr int ExitConvertError = 1;
constexpr int ExitUsage = 2;
constexpr std::string_view Tool = "kelvadin-keys";

constexpr const char* UsageText =
    "usage: kelvadin-keys KEYSTRING\n"
    "       kelvadin-keys -- KEYSTRING\n"
    "       kelvadin-keys --window-class CLASS KEYSTRING   (Windows builds only)\n"
    "       kelvadin-keys -h | --help | --version\n"
    "Types KEYSTRING with Kelvadin's key sender into a fake desktop with one\n"
    "focused window and prints, one per line and in order, every key message,\n"
    "processing of pending messages, key-state write and error box.\n"
    "\n"
    "  --                    the next argument is the key string, also when it\n"
    "                        begins with \"-\"\n"
    "  --window-class CLASS  type KEYSTRING for real into the first top-level\n"
    "                        window of class CLASS (Windows builds only)\n"
    "  -h, --help            print this text and end\n"
    "  --version             print the version and end\n"
    "\n"
    "Exit codes: 0 typed (also when an unclosed brace showed the \"Illegal string\"\n"
    "box); 1 bad repeat count, the last line being\n"
    "\"EXCEPTION EConvertError <message>\"; 2 bad use, or output that could not\n"
    "be written (told on standard error; a closed pipe quietly); 3 no window of\n"
    "class CLASS.\n"
    "The key strings and the printed lines are described in README.md, section\n"
    "\"Key strings from the command line: kelvadin-keys\".\n";

// Tells what was wrong (when something was), then the usage.
int Usage(const std::string& what = {}) {
    if (!what.empty())
        std::fprintf(stderr, "kelvadin-keys: %s\n", what.c_str());
    std::fputs(UsageText, stderr);
    return ExitUsage;
}

// A failed write of the output ends the tool with exit code 2, whatever the
// run gave.
int PrintText(std::string_view text, int exitCode = ExitOk) {
    const int written = tools::WriteOutput(Tool, text);
    return written != 0 ? written : exitCode;
}

bool IsOption(std::string_view arg) {
    return arg.size() > 1 && arg.starts_with('-');
}

int RunOnFakeDesktop(std::string_view keyString) {
    platform::fake::FakeDesktop desktop;
    desktop.SetFocusWindow(desktop.AddWindow("Edit"));
    platform::recording::RecordingDesktop recorder(desktop);
    platform::SetCurrentDesktop(&recorder);
    int exitCode = ExitOk;
    std::string failure;
    try {
        keys::SendKeys(0, keyString);
    } catch (const rtl::EConvertError& e) {
        failure = std::string("EXCEPTION ") + e.ClassName() + " " + e.Message();
        exitCode = ExitConvertError;
    }
    platform::SetCurrentDesktop(nullptr);
    // Shown: what the key sender posts and writes, and its error boxes.
    using Kind = platform::recording::LogEntry::Kind;
    std::string lines;
    for (const platform::recording::LogEntry& entry : recorder.Log()) {
        if (entry.kind == Kind::Post || entry.kind == Kind::Pump ||
            entry.kind == Kind::SetKeyState || entry.kind == Kind::MessageBox)
            lines += platform::recording::LogLine(entry, {}) + '\n';
    }
    if (!failure.empty())
        lines += failure + '\n';
    return PrintText(lines, exitCode);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "-h" || args[0] == "--help"))
        return PrintText(UsageText);
    if (args.size() == 1 && args[0] == "--version")
        return PrintText(std::string("kelvadin-keys ") + KELVADIN_VERSION + "\n");
    if (args.size() == 2 && args[0] == "--")
        return RunOnFakeDesktop(args[1]);
    if (args.size() == 1 && !IsOption(args[0]))
        return RunOnFakeDesktop(args[0]);
#ifdef KELVADIN_KEYS_WIN32
    if (args.size() == 3 && args[0] == "--window-class")
        return tools::RunOnWindowClass(argv[2], argv[3]);
#endif
    // A key string that reads as an option is given after "--".
    for (std::string_view arg : args) {
        if (arg == "--")
            break;
        if (IsOption(arg) && arg != "--window-class")
            return Usage("unknown option '" + std::string(arg) + "'");
    }
    return Usage();
}
