// wquery: questions about other programs' windows, for tests that drive real
// programs under Wine and check the result.
//
//   wquery count CLASS              number of top-level windows of CLASS
//   wquery caption CLASS            caption of the first one
//   wquery edit-text CLASS          text of its first descendant Edit window,
//                                   byte for byte (CR LF kept, nothing added)
//   wquery iconic CLASS             1 when the first one is minimized, else 0
//   wquery visible CLASS            1 when the first one is visible, else 0
//   wquery wait CLASS SECONDS       wait until a top-level window of CLASS exists
//   wquery wait-gone CLASS SECONDS  wait until none exists
//   wquery close CLASS              post WM_CLOSE to the first one
//   wquery focus-class              class of the focus window of the foreground thread
//   wquery list                     every top-level window, one a line, tab-separated:
//                                   handle, class, caption, visible, process id
//
// Class names compare as the system compares them, ignoring case. Exit code 0
// on success, 1 when the window is not there (in time) or does not answer, 2
// on bad use.

#include <fcntl.h>
#include <io.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "platform/win32/Win32Api.h"

namespace kelvadin::platform::win32 {
namespace {

constexpr int ExitOk = 0;
constexpr int ExitNotFound = 1;
constexpr int ExitUsage = 2;
constexpr DWORD PollMs = 20;
constexpr UINT AnswerMs = 5000;  // a window busier than this counts as not answering
constexpr double MaxWaitSeconds = 3600;

// --- Windows -----------------------------------------------------------------

// No exception may leave a system callback: a failed append ends the walk.
BOOL CALLBACK Collect(HWND window, LPARAM list) {
    try {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        return TRUE;
    } catch (...) {
        return FALSE;
    }
}

std::vector<HWND> TopLevelWindows() {
    std::vector<HWND> windows;
    EnumWindows(Collect, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

// Every descendant, not only the direct children.
std::vector<HWND> Descendants(HWND parent) {
    std::vector<HWND> windows;
    EnumChildWindows(parent, Collect, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

std::string ClassOf(HWND window) {
    char name[256];
    int length = GetClassNameA(window, name, sizeof name);
    return std::string(name, length > 0 ? static_cast<std::size_t>(length) : 0);
}

std::string CaptionOf(HWND window) {
    std::vector<char> buffer(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1, '\0');
    int length = GetWindowTextA(window, buffer.data(), static_cast<int>(buffer.size()));
    return std::string(buffer.data(), length > 0 ? static_cast<std::size_t>(length) : 0);
}

bool IsOfClass(HWND window, const std::string& className) {
    return lstrcmpiA(ClassOf(window).c_str(), className.c_str()) == 0;
}

std::vector<HWND> OfClass(const std::vector<HWND>& windows, const std::string& className) {
    std::vector<HWND> matching;
    for (HWND window : windows) {
        if (IsOfClass(window, className))
            matching.push_back(window);
    }
    return matching;
}

HWND FirstOfClass(const std::vector<HWND>& windows, const std::string& className) {
    std::vector<HWND> matching = OfClass(windows, className);
    return matching.empty() ? nullptr : matching.front();
}

// WM_GETTEXT is carried across processes for every window, Edit controls too.
bool ReadText(HWND window, std::string& text) {
    DWORD_PTR length = 0;
    if (SendMessageTimeoutA(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, AnswerMs, &length) ==
        0)
        return false;
    std::vector<char> buffer(length + 1, '\0');
    DWORD_PTR copied = 0;
    if (SendMessageTimeoutA(window, WM_GETTEXT, buffer.size(),
                            reinterpret_cast<LPARAM>(buffer.data()), SMTO_ABORTIFHUNG, AnswerMs,
                            &copied) == 0)
        return false;
    text.assign(buffer.data(), copied < length ? copied : length);
    return true;
}

bool WaitUntil(double seconds, bool (*condition)(const std::string&), const std::string& arg) {
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(seconds * 1000);
    while (!condition(arg)) {
        if (GetTickCount64() >= deadline)
            return false;
        Sleep(PollMs);
    }
    return true;
}

bool Exists(const std::string& className) {
    return FirstOfClass(TopLevelWindows(), className) != nullptr;
}

bool Gone(const std::string& className) {
    return !Exists(className);
}

// --- Output --------------------------------------------------------------------

int NotFound(const std::string& what) {
    std::fprintf(stderr, "wquery: %s\n", what.c_str());
    return ExitNotFound;
}

void PrintLine(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
}

// --- Commands ------------------------------------------------------------------

using Args = std::vector<std::string>;

// Runs what needs the first top-level window of the class args[0].
template <typename Action>
int OnFirst(const Args& args, Action action) {
    HWND window = FirstOfClass(TopLevelWindows(), args[0]);
    if (window == nullptr)
        return NotFound("no top-level window of class " + args[0]);
    return action(window);
}

int Count(const Args& args) {
    PrintLine(std::to_string(OfClass(TopLevelWindows(), args[0]).size()));
    return ExitOk;
}

int Caption(const Args& args) {
    return OnFirst(args, [](HWND window) {
        PrintLine(CaptionOf(window));
        return ExitOk;
    });
}

int EditText(const Args& args) {
    return OnFirst(args, [&](HWND window) {
        HWND edit = FirstOfClass(Descendants(window), "Edit");
        if (edit == nullptr)
            return NotFound("no Edit window in the " + args[0] + " window");
        std::string text;
        if (!ReadText(edit, text))
            return NotFound("the Edit window of " + args[0] + " does not answer");
        std::fwrite(text.data(), 1, text.size(), stdout);
        return ExitOk;
    });
}

int Iconic(const Args& args) {
    return OnFirst(args, [](HWND window) {
        PrintLine(IsIconic(window) ? "1" : "0");
        return ExitOk;
    });
}

int Visible(const Args& args) {
    return OnFirst(args, [](HWND window) {
        PrintLine(IsWindowVisible(window) ? "1" : "0");
        return ExitOk;
    });
}

int Close(const Args& args) {
    return OnFirst(args, [&](HWND window) {
        if (PostMessageA(window, WM_CLOSE, 0, 0) == 0)
            return NotFound("could not post to the " + args[0] + " window");
        return ExitOk;
    });
}

bool ParseSeconds(const std::string& text, double& seconds) {
    char* end = nullptr;
    seconds = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0' && std::isfinite(seconds) && seconds >= 0 &&
           seconds <= MaxWaitSeconds;
}

int Usage();

int WaitFor(const Args& args, bool (*condition)(const std::string&), const char* failure) {
    double seconds = 0;
    if (!ParseSeconds(args[1], seconds))
        return Usage();
    if (!WaitUntil(seconds, condition, args[0]))
        return NotFound(std::string(failure) + " " + args[0] + " within " + args[1] + " s");
    return ExitOk;
}

int Wait(const Args& args) {
    return WaitFor(args, Exists, "no top-level window of class");
}

int WaitGone(const Args& args) {
    return WaitFor(args, Gone, "still a top-level window of class");
}

int FocusClass(const Args&) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (GetGUIThreadInfo(0, &info) == 0 || info.hwndFocus == nullptr)
        return NotFound("no focus window in the foreground thread");
    PrintLine(ClassOf(info.hwndFocus));
    return ExitOk;
}

int List(const Args&) {
    for (HWND window : TopLevelWindows()) {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        char handle[32];
        std::snprintf(handle, sizeof handle, "0x%llx",
                      static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(window)));
        PrintLine(std::string(handle) + '\t' + ClassOf(window) + '\t' + CaptionOf(window) + '\t' +
                  (IsWindowVisible(window) ? "1" : "0") + '\t' + std::to_string(process));
    }
    return ExitOk;
}

struct Command {
    const char* name;
    const char* arguments;
    std::size_t argumentCount;
    int (*run)(const Args&);
};

constexpr Command Commands[] = {
    {"count", "CLASS", 1, Count},
    {"caption", "CLASS", 1, Caption},
    {"edit-text", "CLASS", 1, EditText},
    {"iconic", "CLASS", 1, Iconic},
    {"visible", "CLASS", 1, Visible},
    {"wait", "CLASS SECONDS", 2, Wait},
    {"wait-gone", "CLASS SECONDS", 2, WaitGone},
    {"close", "CLASS", 1, Close},
    {"focus-class", "", 0, FocusClass},
    {"list", "", 0, List},
};

int Usage() {
    std::fprintf(stderr, "usage:\n");
    for (const Command& command : Commands)
        std::fprintf(stderr, "  wquery %s%s%s\n", command.name, *command.arguments ? " " : "",
                     command.arguments);
    return ExitUsage;
}

int Run(int argc, char** argv) {
    if (argc < 2)
        return Usage();
    const std::string name = argv[1];
    const Args args(argv + 2, argv + argc);
    for (const Command& command : Commands) {
        if (name == command.name)
            return args.size() == command.argumentCount ? command.run(args) : Usage();
    }
    return Usage();
}

}  // namespace
}  // namespace kelvadin::platform::win32

int main(int argc, char** argv) {
    _setmode(_fileno(stdout), _O_BINARY);  // texts exactly as they are, no CR added
    try {
        return kelvadin::platform::win32::Run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "wquery: %s\n", e.what());
        return kelvadin::platform::win32::ExitNotFound;
    }
}
