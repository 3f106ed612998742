// kelvadin-keys KEYSTRING: types KEYSTRING with the key sender into a fake
// desktop that has one focused window, and prints every key message, every
// processing of pending messages, every key-state write and every error box,
// one line each, in order. A bad repeat count ends with
// "EXCEPTION EConvertError <message>" and exit code 1.
//
// On Windows, kelvadin-keys --window-class CLASS KEYSTRING activates the first
// top-level window of class CLASS and types KEYSTRING into it for real.

#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include "keys/SendKeys.h"
#include "platform/Desktop.h"
#include "platform/fake/FakeDesktop.h"
#include "platform/recording/LogLines.h"
#include "platform/recording/RecordingDesktop.h"
#include "rtl/Exceptions.h"

#ifdef KELVADIN_KEYS_WIN32
#include "tools/keys/RealDesktopRun.h"
#endif

namespace {

using namespace kelvadin;

constexpr int ExitOk = 0;
constexpr int ExitConvertError = 1;
constexpr int ExitUsage = 2;

int Usage() {
    std::cerr << "usage: kelvadin-keys KEYSTRING\n";
#ifdef KELVADIN_KEYS_WIN32
    std::cerr << "       kelvadin-keys --window-class CLASS KEYSTRING\n";
#endif
    return ExitUsage;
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
    for (const platform::recording::LogEntry& entry : recorder.Log()) {
        if (entry.kind == Kind::Post || entry.kind == Kind::Pump ||
            entry.kind == Kind::SetKeyState || entry.kind == Kind::MessageBox)
            std::cout << platform::recording::LogLine(entry, {}) << '\n';
    }
    if (!failure.empty())
        std::cout << failure << '\n';
    return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) != "--window-class")
        return RunOnFakeDesktop(argv[1]);
#ifdef KELVADIN_KEYS_WIN32
    if (argc == 4 && std::string_view(argv[1]) == "--window-class")
        return tools::RunOnWindowClass(argv[2], argv[3]);
#endif
    return Usage();
}
