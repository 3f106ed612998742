// ide-query: looks at and drives a running stand-in IDE for the tests.
//
//   ide-query FILE caption                   print the caption
//   ide-query FILE focus                     print where the IDE's focus is
//   ide-query FILE wait-caption SUFFIX [MS]  until the caption ends with SUFFIX
//   ide-query FILE wait-focus PREFIX [MS]    until the IDE's focus is an edit field
//                                            in a window whose caption starts with PREFIX
//   ide-query FILE post-goto LINE MODE [MS]  post Alt+S, G, the digits and Enter the way
//                                            Kelvadin's key sender posts them, each key
//                                            once the one before has been taken; with
//                                            MODE burst, G follows Alt+S at once
//   ide-query FILE close [MS]                close the IDE and wait until it is gone
//   ide-query - box CAPTION [MS]             wait until a message box with CAPTION is
//                                            in front and print its text
//
// FILE picks the IDE window whose caption shows that unit's name, so a test
// never drives another test's IDE. Waits poll with a bound (MS, default
// 10000); exit code 0 on success, 1 on failure or timeout, 2 on bad usage.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "../StandinWindows.h"

namespace kelvadin::standin {
namespace {

std::string WindowText(HWND window) {
    char text[512] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

std::string ClassOf(HWND window) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

struct IdeSearch {
    std::string marker;
    HWND found = nullptr;
};

BOOL CALLBACK MatchIde(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<IdeSearch*>(data);
    if (IsWindowVisible(window) && ClassOf(window) == "TAppBuilder" &&
        WindowText(window).find(search->marker) != std::string::npos) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

HWND FindIde(const std::string& file) {
    IdeSearch search{" - " + file + " - "};
    EnumWindows(MatchIde, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool WaitFor(DWORD bound, const std::function<bool()>& condition) {
    DWORD start = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - start > bound) {
            return false;
        }
        Sleep(20);
    }
    return true;
}

HWND FocusOf(HWND ide) {
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(ide, nullptr), &info)) {
        return nullptr;
    }
    return info.hwndFocus;
}

// X key input reaches the foreground window, so the focus counts only there.
// It counts only once it is seen, too: a window gets the focus before it is
// shown, and an unseen window takes no invalidation, so a key posted to it
// would look taken at once.
bool FocusIsEditIn(HWND focus, const std::string& prefix) {
    if (focus == nullptr || !IsWindowVisible(focus) ||
        _stricmp(ClassOf(focus).c_str(), "Edit") != 0) {
        return false;
    }
    HWND root = GetAncestor(focus, GA_ROOT);
    return root == GetForegroundWindow() && WindowText(root).rfind(prefix, 0) == 0;
}

std::string DescribeFocus(HWND focus) {
    std::string foreground = "foreground '" + WindowText(GetForegroundWindow()) + "'";
    if (focus == nullptr) {
        return "no focus, " + foreground;
    }
    return "focus " + ClassOf(focus) + " in '" + WindowText(GetAncestor(focus, GA_ROOT)) + "', " +
           foreground;
}

// One key as Kelvadin posts it: modifiers down, key down, key up, modifiers
// up, each to the window that has the focus, with the key-state table set
// while the modifiers are down.
class KeyPoster {
  public:
    explicit KeyPoster(DWORD bound) : bound_(bound) {}

    // Returns the window that got the key.
    HWND Key(BYTE key, bool shift, bool alt) {
        HWND target = GetFocus();
        LPARAM down = alt ? 0x20000001 : 0x00000001;
        LPARAM up = alt ? static_cast<LPARAM>(0xF0000001) : static_cast<LPARAM>(0xD0000001);
        GetKeyboardState(table_);
        if (alt) {
            PostMessageA(target, WM_SYSKEYDOWN, VK_MENU, down);
            table_[VK_MENU] = 0x81;
        }
        if (shift) {
            PostMessageA(target, WM_KEYDOWN, VK_SHIFT, down);
            table_[VK_SHIFT] = 0x81;
        }
        SetKeyboardState(table_);
        PostMessageA(target, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, key, down);
        PostMessageA(target, alt ? WM_SYSKEYUP : WM_KEYUP, key, up);
        GetKeyboardState(table_);
        if (shift) {
            PostMessageA(target, WM_KEYUP, VK_SHIFT, up);
            table_[VK_SHIFT] = 0;
        }
        if (alt) {
            PostMessageA(target, WM_SYSKEYUP, VK_MENU, static_cast<LPARAM>(0xD0000001));
            table_[VK_MENU] = 0;
        }
        SetKeyboardState(table_);
        return target;
    }

    // Posts the key and waits until the IDE has taken it: a paint of the
    // invalidated window comes only once no posted message waits, and the
    // characters that the keys make are posted messages too.
    void TakenKey(BYTE key, bool shift, bool alt) {
        HWND target = Key(key, shift, alt);
        InvalidateRect(target, nullptr, FALSE);
        if (!WaitFor(bound_, [&] { return !GetUpdateRect(target, nullptr, FALSE); })) {
            std::fprintf(stderr, "ide-query: key 0x%02X not taken\n", key);
        }
    }

  private:
    DWORD bound_;
    BYTE table_[256] = {};
};

int PostGoTo(HWND ide, const std::string& line, bool paced, DWORD bound) {
    DWORD self = GetCurrentThreadId();
    DWORD target = GetWindowThreadProcessId(ide, nullptr);
    // Focus and key state are per thread; sharing the IDE's input makes them
    // the IDE's, as Kelvadin's key sender does.
    if (!AttachThreadInput(self, target, TRUE)) {
        std::fprintf(stderr, "ide-query: cannot attach to the IDE's input\n");
        return 1;
    }
    SetActiveWindow(ide);
    KeyPoster poster(bound);
    if (paced) {
        poster.TakenKey('S', true, true);
    } else {
        poster.Key('S', true, true);
    }
    poster.TakenKey('G', true, false);
    bool prompt = WaitFor(bound, [] { return FocusIsEditIn(GetFocus(), "Go to Line Number"); });
    if (prompt) {
        for (char digit : line) {
            poster.TakenKey(static_cast<BYTE>(digit), false, false);
        }
        poster.TakenKey(VK_RETURN, false, false);
    } else {
        std::fprintf(stderr, "ide-query: no prompt after Alt+S, G (%s)\n",
                     DescribeFocus(GetFocus()).c_str());
    }
    AttachThreadInput(self, target, FALSE);
    return prompt ? 0 : 1;
}

BOOL CALLBACK PrintStaticText(HWND child, LPARAM) {
    std::string text = WindowText(child);
    if (_stricmp(ClassOf(child).c_str(), "Static") == 0 && !text.empty()) {
        std::printf("%s\n", text.c_str());
    }
    return TRUE;
}

int ShowMessageBox(const std::string& caption, DWORD bound) {
    auto inFront = [&] {
        HWND box = GetForegroundWindow();
        return box != nullptr && ClassOf(box) == "#32770" && IsWindowVisible(box) &&
               WindowText(box) == caption;
    };
    if (!WaitFor(bound, inFront)) {
        std::fprintf(stderr, "ide-query: no message box '%s' in front\n", caption.c_str());
        return 1;
    }
    EnumChildWindows(GetForegroundWindow(), PrintStaticText, 0);
    return 0;
}

int Run(int argc, char** argv) {
    if (argc < 3) {
        return 2;
    }
    std::string file = argv[1];
    std::string command = argv[2];
    std::string argument = argc > 3 ? argv[3] : "";
    int boundIndex = command == "caption" || command == "focus" || command == "close" ? 3
                     : command == "post-goto"                                         ? 5
                                                                                      : 4;
    DWORD bound = argc > boundIndex ? std::strtoul(argv[boundIndex], nullptr, 10) : 10000;
    if (command == "box" && argc > 3) {
        return ShowMessageBox(argument, bound);
    }

    HWND ide = nullptr;
    if (!WaitFor(bound, [&] { return (ide = FindIde(file)) != nullptr; })) {
        std::fprintf(stderr, "ide-query: no stand-in IDE showing %s\n", file.c_str());
        return 1;
    }
    if (command == "caption") {
        std::printf("%s\n", WindowText(ide).c_str());
        return 0;
    }
    if (command == "focus") {
        std::printf("%s\n", DescribeFocus(FocusOf(ide)).c_str());
        return 0;
    }
    if (command == "wait-caption" && argc > 3) {
        auto ends = [&] {
            std::string caption = WindowText(ide);
            return caption.size() >= argument.size() &&
                   caption.compare(caption.size() - argument.size(), argument.size(), argument) ==
                       0;
        };
        bool ok = WaitFor(bound, ends);
        std::printf("%s\n", WindowText(ide).c_str());
        return ok ? 0 : 1;
    }
    if (command == "wait-focus" && argc > 3) {
        bool ok = WaitFor(bound, [&] { return FocusIsEditIn(FocusOf(ide), argument); });
        if (!ok) {
            std::fprintf(stderr, "ide-query: %s\n", DescribeFocus(FocusOf(ide)).c_str());
        }
        return ok ? 0 : 1;
    }
    if (command == "post-goto" && argc > 4) {
        std::string mode = argv[4];
        if (mode != "paced" && mode != "burst") {
            return 2;
        }
        return PostGoTo(ide, argument, mode == "paced", bound);
    }
    if (command == "close") {
        PostMessageA(ide, WM_CLOSE, 0, 0);
        return WaitFor(bound, [&] { return !IsWindow(ide); }) ? 0 : 1;
    }
    return 2;
}

}  // namespace
}  // namespace kelvadin::standin

int main(int argc, char** argv) {
    int status = kelvadin::standin::Run(argc, argv);
    if (status == 2) {
        std::fprintf(stderr,
                     "usage: ide-query FILE "
                     "caption|focus|wait-caption|wait-focus|post-goto|close|box ...\n");
    }
    return status;
}
