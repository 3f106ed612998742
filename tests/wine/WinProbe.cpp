// winprobe: a small Windows command-line tool for tests that drive programs
// under Wine and check the result through queries.
//
//   winprobe wait CLASS [SECONDS]        wait until a top-level window of CLASS exists
//   winprobe gone CLASS [SECONDS]        wait until no top-level window of CLASS exists
//   winprobe count CLASS                 write the number of top-level windows of CLASS
//   winprobe text CLASS [CHILD]          write the text of the window (its caption) or of
//                                        its first descendant of class CHILD, exactly as
//                                        it is (CR LF kept), nothing added
//   winprobe settext CLASS CHILD TEXT    set that text (WM_SETTEXT)
//   winprobe rows CLASS CHILD            write the number of rows of that list box
//   winprobe selected CLASS CHILD        write the index of the selected row of that
//                                        list box, -1 when no row is selected
//   winprobe rect CLASS [CHILD [TEXT]]   write the window's outer rectangle on the
//                                        screen: left top right bottom; with TEXT, the
//                                        descendant of class CHILD with that text
//   winprobe client CLASS [CHILD]        the same for the window's client area
//   winprobe iconic CLASS                write 1 when the window is minimized, else 0
//   winprobe visible CLASS               write 1 when the window is visible, else 0
//   winprobe close CLASS                 post WM_CLOSE to the window
//   winprobe focus                       write the class of the window that has the
//                                        focus in the foreground window's thread
//   winprobe focustext                   write the class and the text of the focus
//                                        window, tab-separated
//   winprobe focustop                    write the class of the focus window, then the
//                                        class and the caption of the top-level window
//                                        that holds it, tab-separated
//   winprobe foreground                  write the class and the caption of the foreground
//                                        window, tab-separated
//   winprobe waitfocus CLASS [SECONDS]   wait until the focus of the foreground window's
//                                        thread lies in a top-level window of CLASS
//   winprobe threads CLASS...            for the thread of each top-level window of those
//                                        classes, one line: the class, then the classes of
//                                        its thread's active, focus and capture windows
//                                        and menu owner ("-" for none), tab-separated
//   winprobe painted CLASS               exit code 0 when no part of the window or of its
//                                        children waits to be painted, else 1
//   winprobe editsel CLASS CHILD         write the selection of that edit: start end
//   winprobe resources CLASS             write what the program of that window holds:
//                                        user objects, GDI objects, private bytes and
//                                        windows, tab-separated (a count the system
//                                        does not give is 0: Wine gives neither object
//                                        count of another program)
//   winprobe layout CLASS                write the window and each of its descendants,
//                                        one a line, tab-separated: handle, parent
//                                        handle, class, text (tab, CR and LF written
//                                        \t, \r, \n), outer rectangle and client area
//                                        on the screen (left top right bottom), visible
//                                        (1 or 0), and the row height of a list or
//                                        combo box (-1 for other windows)
//   winprobe extent FACE HEIGHT TEXT     write, tab-separated, the face drawn, the text
//                                        height (tmHeight), the characters' height (less
//                                        the internal leading) and the extent (width height)
//                                        of TEXT as DrawText measures it ("&" marks an
//                                        access key) in the font FACE of HEIGHT pixels
//                                        as Kelvadin makes it (a face the system lacks
//                                        drawn in its stand-in)
//   winprobe dpi                         write the screen's pixels per inch
//   winprobe list                        write every top-level window, one a line,
//                                        tab-separated: handle, class, caption,
//                                        visible, process id
//   winprobe handover CLASS UNIT WORD ROW
//                                        once the window of CLASS is disabled (a GoTo of
//                                        it under way) and its program has given the
//                                        foreground away (to the IDE it waits for),
//                                        300 ms later, send it a later copy's hand-over block and
//                                        write what it answered, then "with a box" when
//                                        a box of that program was open within 100 ms
//                                        of the answer, "after the wait" when the
//                                        window was enabled again, else "during the
//                                        wait"
//   winprobe keyscan CHARS               write VkKeyScan of each character, in hex
//   winprobe exit CODE                   end with exit code CODE
//   winprobe crash                       end by an access violation
//
// With --desktop NAME first, every command works on the windows of that
// desktop (a virtual desktop of its own that programs were started in with
// "explorer /desktop=NAME,SIZE"), not on the desktop winprobe starts on.
//
// "The window" is the first top-level window of CLASS; class names compare as
// the system compares them, ignoring case. SECONDS is 10 when not given. Lines
// written end in LF alone. Exit code 0 on success, 1 when the window is not
// there (in time), 2 on bad use.

#include <fcntl.h>
#include <io.h>

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "framework/Graphics.h"
#include "platform/Constants.h"
#include "platform/win32/Win32Desktop.h"

namespace kelvadin::platform {
namespace {

constexpr int ExitOk = 0;
constexpr int ExitNotThere = 1;
constexpr int ExitUsage = 2;
constexpr double DefaultWaitSeconds = 10;
constexpr double MaxWaitSeconds = 3600;
constexpr std::uint32_t PollMs = 20;

// --- Windows -----------------------------------------------------------------

std::string ClassOf(Desktop& desktop, WindowHandle window) {
    char name[256] = {};
    desktop.GetClassName(window, name, sizeof name);
    return name;
}

bool SameClass(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

std::vector<WindowHandle> TopLevelWindows(Desktop& desktop) {
    std::vector<WindowHandle> windows;
    desktop.EnumWindows([&](WindowHandle w) {
        windows.push_back(w);
        return true;
    });
    return windows;
}

std::vector<WindowHandle> TopLevelOfClass(Desktop& desktop, const std::string& className) {
    std::vector<WindowHandle> matching;
    for (WindowHandle w : TopLevelWindows(desktop)) {
        if (SameClass(ClassOf(desktop, w), className))
            matching.push_back(w);
    }
    return matching;
}

WindowHandle FindTopLevel(Desktop& desktop, const std::string& className) {
    std::vector<WindowHandle> matching = TopLevelOfClass(desktop, className);
    return matching.empty() ? 0 : matching.front();
}

// Every descendant, not only the direct children, each before its own.
std::vector<WindowHandle> Descendants(Desktop& desktop, WindowHandle parent) {
    std::vector<WindowHandle> found;
    ProcInstance instance = desktop.MakeProcInstance([&](WindowHandle w) {
        found.push_back(w);
        return true;
    });
    desktop.EnumChildWindows(parent, instance);
    desktop.FreeProcInstance(instance);
    return found;
}

WindowHandle FindDescendant(Desktop& desktop, WindowHandle parent, const std::string& className) {
    for (WindowHandle w : Descendants(desktop, parent)) {
        if (SameClass(ClassOf(desktop, w), className))
            return w;
    }
    return 0;
}

// The first descendant of class className whose text is text.
WindowHandle FindDescendantWithText(Desktop& desktop, WindowHandle parent,
                                    const std::string& className, const std::string& text) {
    for (WindowHandle w : Descendants(desktop, parent)) {
        if (SameClass(ClassOf(desktop, w), className) && desktop.GetWindowText(w) == text)
            return w;
    }
    return 0;
}

bool WaitUntil(Desktop& desktop, double seconds, const std::function<bool()>& condition) {
    auto deadline = std::chrono::steady_clock::now() +
                    std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        desktop.Sleep(PollMs);
    }
    return true;
}

// --- Output ------------------------------------------------------------------

int NotThere(const std::string& what) {
    std::fprintf(stderr, "winprobe: no window %s\n", what.c_str());
    return ExitNotThere;
}

void WriteLine(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
}

// --- Commands ----------------------------------------------------------------

using Args = std::vector<std::string>;  // after the command's name

int Usage();

bool ParseSeconds(const Args& args, double& seconds) {
    if (args.size() < 2) {
        seconds = DefaultWaitSeconds;
        return true;
    }
    char* end = nullptr;
    seconds = std::strtod(args[1].c_str(), &end);
    return !args[1].empty() && *end == '\0' && std::isfinite(seconds) && seconds >= 0 &&
           seconds <= MaxWaitSeconds;
}

int Wait(Desktop& desktop, const Args& args) {
    double seconds = 0;
    if (!ParseSeconds(args, seconds))
        return Usage();
    bool found = WaitUntil(desktop, seconds, [&] { return FindTopLevel(desktop, args[0]) != 0; });
    return found ? ExitOk : NotThere(args[0] + " in time");
}

int Gone(Desktop& desktop, const Args& args) {
    double seconds = 0;
    if (!ParseSeconds(args, seconds))
        return Usage();
    bool gone = WaitUntil(desktop, seconds, [&] { return FindTopLevel(desktop, args[0]) == 0; });
    return gone ? ExitOk : NotThere("of " + args[0] + " going away in time");
}

int Count(Desktop& desktop, const Args& args) {
    WriteLine(std::to_string(TopLevelOfClass(desktop, args[0]).size()));
    return ExitOk;
}

// The window a query names: the top-level window, or its descendant of class args[1].
WindowHandle Target(Desktop& desktop, const Args& args) {
    WindowHandle top = FindTopLevel(desktop, args[0]);
    if (top == 0 || args.size() < 2)
        return top;
    return FindDescendant(desktop, top, args[1]);
}

std::string TargetName(const Args& args) {
    return args.size() < 2 ? args[0] : args[0] + " > " + args[1];
}

// WM_GETTEXT, not GetWindowText: only the message reads another program's edit.
int Text(Desktop& desktop, const Args& args) {
    WindowHandle window = Target(desktop, args);
    if (window == 0)
        return NotThere(TargetName(args));
    auto length = desktop.SendMessage(window, WM_GETTEXTLENGTH, 0, 0);
    std::size_t size = static_cast<std::size_t>(length > 0 ? length : 0);
    std::vector<char> buffer(size + 1, '\0');
    auto copied = desktop.SendMessage(window, WM_GETTEXT, buffer.size(),
                                      reinterpret_cast<std::intptr_t>(buffer.data()));
    std::size_t written = static_cast<std::size_t>(copied > 0 ? copied : 0);
    std::fwrite(buffer.data(), 1, written < size ? written : size, stdout);
    return ExitOk;
}

int SetText(Desktop& desktop, const Args& args) {
    WindowHandle window = Target(desktop, args);
    if (window == 0)
        return NotThere(TargetName(args));
    desktop.SendMessage(window, WM_SETTEXT, 0, reinterpret_cast<std::intptr_t>(args[2].c_str()));
    return ExitOk;
}

// The rows of a list box, read with its own messages: they work across programs.
int Rows(Desktop& desktop, const Args& args) {
    WindowHandle listBox = Target(desktop, args);
    if (listBox == 0)
        return NotThere(TargetName(args));
    WriteLine(std::to_string(desktop.SendMessage(listBox, LB_GETCOUNT, 0, 0)));
    return ExitOk;
}

// The index only: Wine hands a derived list box's LB_GETTEXT back to another
// program in UTF-16 whatever was asked, more bytes than LB_GETTEXTLEN counts.
int Selected(Desktop& desktop, const Args& args) {
    WindowHandle listBox = Target(desktop, args);
    if (listBox == 0)
        return NotThere(TargetName(args));
    auto row = desktop.SendMessage(listBox, LB_GETCURSEL, 0, 0);
    WriteLine(std::to_string(row < 0 ? -1 : row));
    return ExitOk;
}

void WriteRect(const Rect& r) {
    WriteLine(std::to_string(r.left) + ' ' + std::to_string(r.top) + ' ' + std::to_string(r.right) +
              ' ' + std::to_string(r.bottom));
}

int WindowRect(Desktop& desktop, const Args& args) {
    WindowHandle window = 0;
    if (args.size() == 3) {
        WindowHandle top = FindTopLevel(desktop, args[0]);
        window = top == 0 ? 0 : FindDescendantWithText(desktop, top, args[1], args[2]);
    } else {
        window = Target(desktop, args);
    }
    if (window == 0)
        return NotThere(args.size() == 3 ? TargetName(args) + " \"" + args[2] + "\""
                                         : TargetName(args));
    WriteRect(desktop.GetWindowRect(window));
    return ExitOk;
}

int ClientRect(Desktop& desktop, const Args& args) {
    WindowHandle window = Target(desktop, args);
    if (window == 0)
        return NotThere(TargetName(args));
    Rect client = desktop.GetClientRect(window);
    Point topLeft = desktop.ClientToScreen(window, {client.left, client.top});
    WriteRect({topLeft.x, topLeft.y, topLeft.x + client.Width(), topLeft.y + client.Height()});
    return ExitOk;
}

// Runs a query that needs the top-level window of class args[0].
int OnTopLevel(Desktop& desktop, const Args& args, const std::function<int(WindowHandle)>& query) {
    WindowHandle window = FindTopLevel(desktop, args[0]);
    return window != 0 ? query(window) : NotThere(args[0]);
}

int Iconic(Desktop& desktop, const Args& args) {
    return OnTopLevel(desktop, args, [&](WindowHandle window) {
        WriteLine(desktop.IsIconic(window) ? "1" : "0");
        return ExitOk;
    });
}

int Visible(Desktop& desktop, const Args& args) {
    return OnTopLevel(desktop, args, [&](WindowHandle window) {
        WriteLine(desktop.IsWindowVisible(window) ? "1" : "0");
        return ExitOk;
    });
}

win32::Win32Desktop& Real(Desktop& desktop);

// A box (a dialog) of the program that made window, shown or still being
// made: a box disables its owner before it shows.
bool BoxOfProgramOpen(Desktop& desktop, WindowHandle window) {
    const std::uint32_t program = desktop.GetWindowProcessId(window);
    for (WindowHandle box : TopLevelOfClass(desktop, "#32770")) {
        if (desktop.GetWindowProcessId(box) == program)
            return true;
    }
    return false;
}

int HandOver(Desktop& desktop, const Args& args) {
    const WindowHandle window = FindTopLevel(desktop, args[0]);
    if (window == 0)
        return NotThere(args[0]);
    if (!WaitUntil(desktop, 20, [&] { return !desktop.IsWindowEnabled(window); }))
        return NotThere(args[0] + " disabled in time");
    const std::uint32_t program = desktop.GetWindowProcessId(window);
    auto foregroundElsewhere = [&] {
        const WindowHandle front = Real(desktop).GetForegroundWindow();
        return front != 0 && desktop.GetWindowProcessId(front) != program;
    };
    if (!WaitUntil(desktop, 20, foregroundElsewhere))
        return NotThere("a foreground window of another program in time");
    // The activation messages of that change are over by then; the wait for
    // the IDE to take the input that follows lasts far longer.
    desktop.Sleep(300);
    std::string block;
    for (std::size_t i = 1; i < 4; ++i)
        block += args[i] + '\0';
    CopyData data{0x0434, block.data(), static_cast<std::uint32_t>(block.size())};
    const std::intptr_t answer = desktop.SendCopyData(window, 0, data, 20000);
    // Answered when the wait ended, the window is enabled or a box of the
    // program comes up (with its owner disabled first) within a few
    // milliseconds; the wait lasts far longer than the look.
    std::string when = " during the wait";
    WaitUntil(desktop, 0.1, [&] {
        if (BoxOfProgramOpen(desktop, window))
            when = " with a box";
        else if (desktop.IsWindowEnabled(window))
            when = " after the wait";
        return when != " during the wait";
    });
    WriteLine(std::to_string(answer) + when);
    return ExitOk;
}

int Close(Desktop& desktop, const Args& args) {
    return OnTopLevel(desktop, args, [&](WindowHandle window) {
        if (!desktop.PostMessage(window, WM_CLOSE, 0, 0))
            return NotThere(args[0] + " taking a posted message");
        return ExitOk;
    });
}

// The top-level window that holds a window: a popup's parent is its owner,
// so the walk stops at the first window that is not a child.
WindowHandle TopLevelOf(Desktop& desktop, WindowHandle window) {
    WindowHandle top = window;
    while ((desktop.GetStyle(top) & WS_CHILD) != 0 && desktop.GetParent(top) != 0)
        top = desktop.GetParent(top);
    return top;
}

// Read without attaching to the other program's input: attaching would
// reset the key-state table that program types with.
int Focus(Desktop& desktop, const Args&) {
    WindowHandle focus = desktop.GetForegroundFocus();
    if (focus == 0)
        return NotThere("with the focus in the foreground");
    WriteLine(ClassOf(desktop, focus));
    return ExitOk;
}

// Two buttons of one window share their class: the text tells them apart.
int FocusText(Desktop& desktop, const Args&) {
    WindowHandle focus = desktop.GetForegroundFocus();
    if (focus == 0)
        return NotThere("with the focus in the foreground");
    WriteLine(ClassOf(desktop, focus) + '\t' + desktop.GetWindowText(focus));
    return ExitOk;
}

// A dialog's edit and the main window's editor both are "Edit": the window
// that holds the focus tells them apart.
int FocusTop(Desktop& desktop, const Args&) {
    WindowHandle focus = desktop.GetForegroundFocus();
    if (focus == 0)
        return NotThere("with the focus in the foreground");
    WindowHandle top = TopLevelOf(desktop, focus);
    WriteLine(ClassOf(desktop, focus) + '\t' + ClassOf(desktop, top) + '\t' +
              desktop.GetWindowText(top));
    return ExitOk;
}

win32::Win32Desktop& Real(Desktop& desktop) {
    return static_cast<win32::Win32Desktop&>(desktop);
}

int Foreground(Desktop& desktop, const Args&) {
    WindowHandle window = Real(desktop).GetForegroundWindow();
    if (window == 0)
        return NotThere("in the foreground");
    WriteLine(ClassOf(desktop, window) + '\t' + desktop.GetWindowText(window));
    return ExitOk;
}

int WaitFocus(Desktop& desktop, const Args& args) {
    double seconds = 0;
    if (!ParseSeconds(args, seconds))
        return Usage();
    bool there = WaitUntil(desktop, seconds, [&] {
        WindowHandle focus = desktop.GetForegroundFocus();
        return focus != 0 && SameClass(ClassOf(desktop, TopLevelOf(desktop, focus)), args[0]);
    });
    return there ? ExitOk : NotThere(args[0] + " with the focus in time");
}

std::string ClassOrNone(Desktop& desktop, WindowHandle window) {
    return window == 0 ? "-" : ClassOf(desktop, window);
}

int Threads(Desktop& desktop, const Args& args) {
    for (const std::string& className : args) {
        WindowHandle window = FindTopLevel(desktop, className);
        if (window == 0) {
            WriteLine(className + "\t(none)");
            continue;
        }
        win32::Win32Desktop::ThreadWindows input = Real(desktop).GetThreadWindows(window);
        WriteLine(className + "\tactive " + ClassOrNone(desktop, input.active) + "\tfocus " +
                  ClassOrNone(desktop, input.focus) + "\tcapture " +
                  ClassOrNone(desktop, input.capture) + "\tmenu " +
                  ClassOrNone(desktop, input.menuOwner));
    }
    return ExitOk;
}

int Painted(Desktop& desktop, const Args& args) {
    return OnTopLevel(desktop, args, [&](WindowHandle window) {
        return Real(desktop).IsPainted(window) ? ExitOk : NotThere(args[0] + " painted");
    });
}

// EM_GETSEL with no pointers: the answer alone, which works across programs.
int EditSelection(Desktop& desktop, const Args& args) {
    WindowHandle edit = Target(desktop, args);
    if (edit == 0)
        return NotThere(TargetName(args));
    auto packed = static_cast<std::uint32_t>(desktop.SendMessage(edit, EM_GETSEL, 0, 0));
    WriteLine(std::to_string(packed & 0xFFFF) + ' ' + std::to_string(packed >> 16));
    return ExitOk;
}

std::string Handle(WindowHandle window) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(window));
    return text;
}

// The caption as the system keeps it: no message, so a busy window cannot stall the list.
int List(Desktop& desktop, const Args&) {
    for (WindowHandle window : TopLevelWindows(desktop)) {
        WriteLine(Handle(window) + '\t' + ClassOf(desktop, window) + '\t' +
                  desktop.GetWindowText(window) + '\t' +
                  (desktop.IsWindowVisible(window) ? "1" : "0") + '\t' +
                  std::to_string(desktop.GetWindowProcessId(window)));
    }
    return ExitOk;
}

std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\n':
                out += "\\n";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string RectText(const Rect& r) {
    return std::to_string(r.left) + ' ' + std::to_string(r.top) + ' ' + std::to_string(r.right) +
           ' ' + std::to_string(r.bottom);
}

std::string ScreenClient(Desktop& desktop, WindowHandle window) {
    Rect client = desktop.GetClientRect(window);
    Point topLeft = desktop.ClientToScreen(window, {client.left, client.top});
    return RectText(
        {topLeft.x, topLeft.y, topLeft.x + client.Width(), topLeft.y + client.Height()});
}

std::intptr_t RowHeight(Desktop& desktop, WindowHandle window) {
    const std::string className = ClassOf(desktop, window);
    if (SameClass(className, "TListBox") || SameClass(className, "ListBox"))
        return desktop.SendMessage(window, LB_GETITEMHEIGHT, 0, 0);
    if (SameClass(className, "TComboBox") || SameClass(className, "ComboBox"))
        return desktop.SendMessage(window, CB_GETITEMHEIGHT, 0, 0);
    return -1;
}

void WriteLayoutLine(Desktop& desktop, WindowHandle window) {
    const std::string text = desktop.GetWindowText(window);
    WriteLine(Handle(window) + '\t' + Handle(desktop.GetParent(window)) + '\t' +
              ClassOf(desktop, window) + '\t' + Escaped(text) + '\t' +
              RectText(desktop.GetWindowRect(window)) + '\t' + ScreenClient(desktop, window) +
              '\t' + (desktop.IsWindowVisible(window) ? "1" : "0") + '\t' +
              std::to_string(RowHeight(desktop, window)));
}

int Layout(Desktop& desktop, const Args& args) {
    return OnTopLevel(desktop, args, [&](WindowHandle top) {
        WriteLayoutLine(desktop, top);
        for (WindowHandle window : Descendants(desktop, top))
            WriteLayoutLine(desktop, window);
        return ExitOk;
    });
}

int Extent(Desktop& desktop, const Args& args) {
    char* end = nullptr;
    const long height = std::strtol(args[1].c_str(), &end, 10);
    if (args[1].empty() || *end != '\0' || height < -1000 || height > 1000)
        return Usage();
    SetCurrentDesktop(&desktop);  // the font is made on it
    {
        framework::TFont font;
        font.SetName(args[0]);
        font.SetHeight(static_cast<std::int32_t>(height));
        DeviceContext dc = desktop.GetDC(0);
        GdiObject previous = desktop.SelectObject(dc, font.Handle());
        TextMetrics metrics;
        desktop.GetTextMetrics(dc, metrics);
        Rect extent{0, 0, 0, 0};
        desktop.DrawText(dc, args[2], extent, DT_CALCRECT | DT_EXPANDTABS);
        WriteLine(desktop.GetTextFace(dc) + '\t' + std::to_string(metrics.height) + '\t' +
                  std::to_string(metrics.height - metrics.internalLeading) + '\t' +
                  std::to_string(extent.Width()) + ' ' + std::to_string(extent.Height()));
        desktop.SelectObject(dc, previous);
        desktop.ReleaseDC(0, dc);
    }
    SetCurrentDesktop(nullptr);
    return ExitOk;
}

int PixelsPerInch(Desktop& desktop, const Args&) {
    WriteLine(std::to_string(desktop.ScreenPixelsPerInch()));
    return ExitOk;
}

int Resources(Desktop& desktop, const Args& args) {
    return OnTopLevel(desktop, args, [&](WindowHandle window) {
        ProcessResources held = desktop.GetProcessResources(desktop.GetWindowProcessId(window));
        WriteLine(std::to_string(held.userObjects) + '\t' + std::to_string(held.gdiObjects) + '\t' +
                  std::to_string(held.privateBytes) + '\t' + std::to_string(held.windows));
        return ExitOk;
    });
}

int KeyScan(Desktop& desktop, const Args& args) {
    for (char c : args[0])
        std::printf("%04x ",
                    static_cast<unsigned>(static_cast<std::uint16_t>(desktop.VkKeyScan(c))));
    std::printf("\n");
    return ExitOk;
}

int Exit(Desktop&, const Args& args) {
    char* end = nullptr;
    long code = std::strtol(args[0].c_str(), &end, 10);
    return !args[0].empty() && *end == '\0' ? static_cast<int>(code) : Usage();
}

int Crash(Desktop&, const Args&) {
    volatile int* nowhere = nullptr;
    *nowhere = 1;
    return ExitOk;
}

struct Command {
    const char* name;
    const char* arguments;
    std::size_t leastArgs;
    std::size_t mostArgs;
    int (*run)(Desktop& desktop, const Args& args);
};

constexpr Command Commands[] = {
    {"wait", "CLASS [SECONDS]", 1, 2, Wait},
    {"gone", "CLASS [SECONDS]", 1, 2, Gone},
    {"count", "CLASS", 1, 1, Count},
    {"text", "CLASS [CHILD]", 1, 2, Text},
    {"settext", "CLASS CHILD TEXT", 3, 3, SetText},
    {"rows", "CLASS CHILD", 2, 2, Rows},
    {"selected", "CLASS CHILD", 2, 2, Selected},
    {"rect", "CLASS [CHILD [TEXT]]", 1, 3, WindowRect},
    {"client", "CLASS [CHILD]", 1, 2, ClientRect},
    {"iconic", "CLASS", 1, 1, Iconic},
    {"visible", "CLASS", 1, 1, Visible},
    {"close", "CLASS", 1, 1, Close},
    {"focus", "", 0, 0, Focus},
    {"focustext", "", 0, 0, FocusText},
    {"focustop", "", 0, 0, FocusTop},
    {"foreground", "", 0, 0, Foreground},
    {"waitfocus", "CLASS [SECONDS]", 1, 2, WaitFocus},
    {"threads", "CLASS...", 1, 8, Threads},
    {"painted", "CLASS", 1, 1, Painted},
    {"editsel", "CLASS CHILD", 2, 2, EditSelection},
    {"resources", "CLASS", 1, 1, Resources},
    {"layout", "CLASS", 1, 1, Layout},
    {"extent", "FACE HEIGHT TEXT", 3, 3, Extent},
    {"dpi", "", 0, 0, PixelsPerInch},
    {"list", "", 0, 0, List},
    {"handover", "CLASS UNIT WORD ROW", 4, 4, HandOver},
    {"keyscan", "CHARS", 1, 1, KeyScan},
    {"exit", "CODE", 1, 1, Exit},
    {"crash", "", 0, 0, Crash},
};

int Usage() {
    std::fprintf(stderr, "usage (each may start with --desktop NAME):\n");
    for (const Command& command : Commands)
        std::fprintf(stderr, "  winprobe %s%s%s\n", command.name, *command.arguments ? " " : "",
                     command.arguments);
    return ExitUsage;
}

int Run(int argc, char** argv) {
    int first = 1;
    if (argc > 2 && std::string(argv[1]) == "--desktop") {
        if (!win32::JoinDesktop(argv[2])) {
            std::fprintf(stderr, "winprobe: no desktop %s\n", argv[2]);
            return ExitNotThere;
        }
        first = 3;
    }
    if (argc < first + 1)
        return Usage();
    const std::string name = argv[first];
    const Args args(argv + first + 1, argv + argc);
    for (const Command& command : Commands) {
        if (name != command.name)
            continue;
        if (args.size() < command.leastArgs || args.size() > command.mostArgs)
            return Usage();
        win32::Win32Desktop desktop;
        return command.run(desktop, args);
    }
    return Usage();
}

}  // namespace
}  // namespace kelvadin::platform

int main(int argc, char** argv) {
    _setmode(_fileno(stdout), _O_BINARY);  // texts exactly as they are, no CR added
    try {
        return kelvadin::platform::Run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "winprobe: %s\n", e.what());
        return kelvadin::platform::ExitNotThere;
    }
}
