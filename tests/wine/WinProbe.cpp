// winprobe: a small Windows command-line tool for tests that drive programs
// under Wine and check the result through queries.
//
//   winprobe wait CLASS [SECONDS]        wait until a top-level window of CLASS exists
//   winprobe gone CLASS [SECONDS]        wait until no top-level window of CLASS exists
//   winprobe text CLASS [CHILD]          write the text of the window (or of its first
//                                        descendant of class CHILD) exactly, no newline
//   winprobe settext CLASS CHILD TEXT    set that text (WM_SETTEXT)
//   winprobe close CLASS                 post WM_CLOSE to the window
//   winprobe keyscan CHARS               write VkKeyScan of each character, in hex
//   winprobe focus                       write the class of the window that has the
//                                        focus in the foreground window's program
//   winprobe exit CODE                   end with exit code CODE
//   winprobe crash                       end by an access violation
//
// Exit code 0 on success, 1 when the window is not there (in time), 2 on bad use.

#include <fcntl.h>
#include <io.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/Constants.h"
#include "platform/win32/Win32Desktop.h"

namespace kelvadin::platform {
namespace {

std::string ClassOf(Desktop& desktop, WindowHandle window) {
    char name[256] = {};
    desktop.GetClassName(window, name, sizeof name);
    return name;
}

WindowHandle FindTopLevel(Desktop& desktop, const std::string& className) {
    WindowHandle found = 0;
    desktop.EnumWindows([&](WindowHandle w) {
        if (ClassOf(desktop, w) == className)
            found = w;
        return found == 0;
    });
    return found;
}

WindowHandle FindDescendant(Desktop& desktop, WindowHandle parent, const std::string& className) {
    WindowHandle found = 0;
    ProcInstance instance = desktop.MakeProcInstance([&](WindowHandle w) {
        if (ClassOf(desktop, w) == className)
            found = w;
        return found == 0;
    });
    desktop.EnumChildWindows(parent, instance);
    desktop.FreeProcInstance(instance);
    return found;
}

bool WaitUntil(double seconds, const std::function<bool()>& condition) {
    auto deadline = std::chrono::steady_clock::now() +
                    std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// The window a query names: the top-level window, or its descendant of a class.
WindowHandle Target(Desktop& desktop, const std::string& className, const char* child) {
    WindowHandle top = FindTopLevel(desktop, className);
    if (top == 0 || child == nullptr)
        return top;
    return FindDescendant(desktop, top, child);
}

int NotThere(const std::string& what) {
    std::fprintf(stderr, "winprobe: no window %s\n", what.c_str());
    return 1;
}

int Text(Desktop& desktop, const std::string& className, const char* child) {
    WindowHandle window = Target(desktop, className, child);
    if (window == 0)
        return NotThere(className + (child != nullptr ? std::string(" > ") + child : ""));
    auto length = desktop.SendMessage(window, WM_GETTEXTLENGTH, 0, 0);
    std::vector<char> buffer(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
    auto copied = desktop.SendMessage(window, WM_GETTEXT, buffer.size(),
                                      reinterpret_cast<std::intptr_t>(buffer.data()));
    _setmode(_fileno(stdout), _O_BINARY);  // the text exactly, CR LF as they are
    std::fwrite(buffer.data(), 1, static_cast<std::size_t>(copied > 0 ? copied : 0), stdout);
    return 0;
}

int SetText(Desktop& desktop, const std::string& className, const char* child, const char* text) {
    WindowHandle window = Target(desktop, className, child);
    if (window == 0)
        return NotThere(className + " > " + child);
    desktop.SendMessage(window, WM_SETTEXT, 0, reinterpret_cast<std::intptr_t>(text));
    return 0;
}

int KeyScan(Desktop& desktop, const std::string& characters) {
    for (char c : characters)
        std::printf("%04x ",
                    static_cast<unsigned>(static_cast<std::uint16_t>(desktop.VkKeyScan(c))));
    std::printf("\n");
    return 0;
}

int Focus(Desktop& desktop) {
    if (!desktop.AttachInput(0))
        return NotThere("in the foreground");
    WindowHandle focus = desktop.GetFocus();
    desktop.DetachInput();
    if (focus == 0)
        return NotThere("with the focus");
    std::printf("%s\n", ClassOf(desktop, focus).c_str());
    return 0;
}

int Crash() {
    volatile int* nowhere = nullptr;
    *nowhere = 1;
    return 0;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: winprobe wait|gone CLASS [SECONDS] | text CLASS [CHILD] |\n"
                 "       settext CLASS CHILD TEXT | close CLASS | keyscan CHARS | focus |\n"
                 "       exit CODE | crash\n");
    return 2;
}

int Run(int argc, char** argv) {
    if (argc < 2)
        return Usage();
    std::string command = argv[1];
    if (command == "crash")
        return Crash();
    if (command == "focus") {
        win32::Win32Desktop desktop;
        return Focus(desktop);
    }
    if (argc < 3)
        return Usage();
    if (command == "exit")
        return std::atoi(argv[2]);
    win32::Win32Desktop desktop;
    std::string className = argv[2];
    double seconds = argc > 3 ? std::atof(argv[3]) : 10.0;
    if (command == "wait") {
        bool found = WaitUntil(seconds, [&] { return FindTopLevel(desktop, className) != 0; });
        return found ? 0 : NotThere(className + " in time");
    }
    if (command == "gone") {
        bool gone = WaitUntil(seconds, [&] { return FindTopLevel(desktop, className) == 0; });
        return gone ? 0 : NotThere("of " + className + " going away in time");
    }
    if (command == "keyscan")
        return KeyScan(desktop, argv[2]);
    if (command == "text")
        return Text(desktop, className, argc > 3 ? argv[3] : nullptr);
    if (command == "settext" && argc == 5)
        return SetText(desktop, className, argv[3], argv[4]);
    if (command == "close") {
        WindowHandle window = FindTopLevel(desktop, className);
        if (window == 0)
            return NotThere(className);
        desktop.PostMessage(window, WM_CLOSE, 0, 0);
        return 0;
    }
    return Usage();
}

}  // namespace
}  // namespace kelvadin::platform

int main(int argc, char** argv) {
    return kelvadin::platform::Run(argc, argv);
}
