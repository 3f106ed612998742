#include "StandinIde.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <utility>
#include <vector>

#include "GoToLinePrompt.h"

namespace kelvadin::standin {

namespace {

constexpr char kClassName[] = "TAppBuilder";
// Command numbers start at 1 because CommandWithMnemonic returns 0 for "none".
constexpr WORD kExitCommand = 1;
constexpr WORD kGoToLineCommand = 2;
constexpr WORD kKelvadinCommand = 3;
constexpr long kWidth = 760;
constexpr long kHeight = 560;

std::string ReadWholeFile(const std::string& path) {
    // Binary mode keeps CR LF pairs as they are in the file; DetectLineEnds depends on seeing
    // them.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("Cannot open " + path);
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        throw std::runtime_error("Cannot read " + path);
    }
    return text;
}

bool WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    return static_cast<bool>(out);
}

// Written into the unit itself, so that it keeps its permissions and its
// owner, as an editor keeps them. The text goes beside the unit first: a
// save that fails half-way leaves it there.
void WriteWholeFile(const std::string& path, const std::string& text) {
    std::string part = path + ".saving";
    if (!WriteFile(part, text)) {
        DeleteFileA(part.c_str());
        throw std::runtime_error("Cannot save " + path);
    }
    if (!WriteFile(path, text))
        throw std::runtime_error("Cannot save " + path + "; the text is in " + part);
    DeleteFileA(part.c_str());
}

bool IsReadOnly(const std::string& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

std::string FullPath(const std::string& path) {
    char full[MAX_PATH] = {};
    // When the buffer is too small the call returns the size it needs, which the second test
    // catches. The path need not exist for this call; ReadWholeFile finds that out.
    DWORD length = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
    if (length == 0 || length >= sizeof full) {
        throw std::runtime_error("Cannot resolve " + path);
    }
    return full;
}

std::string NameOnly(const std::string& path) {
    std::size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Kelvadin is expected beside the stand-in unless --tool names another program.
std::string DefaultTool() {
    char self[MAX_PATH] = {};
    DWORD length = GetModuleFileNameA(nullptr, self, sizeof self);
    // A path that fills the buffer was cut, so it is dropped. The result is then plain
    // "kelvadin.exe", which CreateProcessA looks for by its own search.
    std::string path(self, length < sizeof self ? length : 0);
    std::size_t slash = path.find_last_of("\\/");
    return (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) +
           "kelvadin.exe";
}

// Started, not waited for: the IDE goes on while the tool runs.
void StartProgram(const std::string& commandLine) {
    // CreateProcessA takes a non-const pointer for the command line, hence the writable copy with
    // its own NUL. As no program name is passed separately, the first argument on the line names
    // the program, so a path with blanks must arrive quoted.
    std::vector<char> buffer(commandLine.begin(), commandLine.end());
    buffer.push_back('\0');
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        throw std::runtime_error("Cannot start " + commandLine + " (error " +
                                 std::to_string(GetLastError()) + ")");
    }
    // Closing the handles does not end the program; keeping them would leak two for each start.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

// The popups belong to the bar once appended, and the bar to the window it is given to, so they
// are destroyed with it. The letter behind each & is the key that opens the entry: Alt+S, G
// depends on the S and the G here.
HMENU CreateMainMenu() {
    HMENU file = CreatePopupMenu();
    AppendMenuA(file, MF_STRING, kExitCommand, "E&xit");
    HMENU search = CreatePopupMenu();
    AppendMenuA(search, MF_STRING, kGoToLineCommand, "&Go to line number...");
    HMENU tools = CreatePopupMenu();
    AppendMenuA(tools, MF_STRING, kKelvadinCommand, "&Kelvadin");
    HMENU bar = CreateMenu();
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(search), "&Search");
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(tools), "&Tools");
    return bar;
}

// Only these can move the caret; the caption is checked after each of them.
bool MayMoveCaret(UINT message, WPARAM wParam) {
    switch (message) {
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_CHAR:
        case WM_SYSKEYDOWN:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
        case WM_SETTEXT:
        case WM_PASTE:
        case WM_CUT:
        case WM_CLEAR:
        case WM_UNDO:
        case EM_UNDO:
        case EM_SETSEL:
        case EM_REPLACESEL:
            return true;
        // A move with the left button held drags the selection, and the caret with it.
        case WM_MOUSEMOVE:
            return (wParam & MK_LBUTTON) != 0;
        default:
            return false;
    }
}

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The command of the item of `menu` whose mnemonic is `key`, or 0.
UINT CommandWithMnemonic(HMENU menu, char key) {
    int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        char text[128] = {};
        GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        const char* amp = std::strchr(text, '&');
        // `key` must be lower case already, as only the menu's letter is lowered here. In the
        // Search menu 'g' matches "&Go to line number..." and gives command 2.
        if (amp != nullptr && LowerAscii(amp[1]) == key) {
            return GetMenuItemID(menu, i);
        }
    }
    return 0;
}

// The highlighted entry of the bar is the one whose menu is being dropped down; without one the
// result is null.
HMENU HilitedSubMenu(HMENU bar) {
    int count = GetMenuItemCount(bar);
    for (int i = 0; i < count; ++i) {
        if (GetMenuState(bar, static_cast<UINT>(i), MF_BYPOSITION) & MF_HILITE) {
            return GetSubMenu(bar, i);
        }
    }
    return nullptr;
}

// The place of the main window: the system's choice, or one beside `keep`.
Box MainWindowBox(const std::optional<Box>& keep) {
    RECT work = {};
    // Without a rectangle to keep clear, or when the work area cannot be read, the system chooses
    // the corner and the size stays the default.
    if (!keep || !SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0)) {
        return {CW_USEDEFAULT, CW_USEDEFAULT, kWidth, kHeight};
    }
    // The work area comes as edges and is turned into sizes: with a 40 pixel bar at the top of a
    // 1080 pixel screen, top 40 and bottom 1080 give a height of 1040.
    return PlaceBeside(*keep, {work.left, work.top, work.right - work.left, work.bottom - work.top},
                       kWidth, kHeight);
}

void ShowError(HWND owner, const char* text) {
    MessageBoxA(owner, text, "Stand-in IDE", MB_OK | MB_ICONERROR);
}

}  // namespace

// Members are initialized in the order the class declares them, and each step here uses earlier
// ones: the name and the text need path_, the line ends need fileText_. Reordering the
// declarations would read members not yet set.
StandinIde::StandinIde(const std::string& unitPath, std::string tool)
    : path_(FullPath(unitPath)),
      fileName_(NameOnly(path_)),
      tool_(tool.empty() ? DefaultTool() : std::move(tool)),
      fileText_(ReadWholeFile(path_)),
      lineEnds_(DetectLineEnds(fileText_)) {
    // The edit control ends its text at a NUL; saving would cut the unit there.
    if (fileText_.find('\0') != std::string::npos) {
        throw std::runtime_error(path_ + " holds a NUL byte, which the editor cannot show");
    }
}

void StandinIde::Show(int showCommand, POINT position) {
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = MainProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = kClassName;
    if (!RegisterClassExA(&windowClass)) {
        throw std::runtime_error("Cannot register the window class");
    }
    Box box = MainWindowBox(keep_);
    // An explicit position replaces the corner alone; the size still comes from the placement. The
    // test looks at x, so x and y must be given together.
    if (position.x != CW_USEDEFAULT) {
        box.left = position.x;
        box.top = position.y;
    }
    // `this` travels to MainProc as the creation parameter. WM_NCCREATE and WM_CREATE are handled
    // before this call returns, so main_ and editor_ are already set afterwards. A false from
    // CreateEditor makes the result null.
    HWND created = CreateWindowExA(0, kClassName, "Stand-in IDE", WS_OVERLAPPEDWINDOW, box.left,
                                   box.top, box.width, box.height, nullptr, CreateMainMenu(),
                                   windowClass.hInstance, this);
    if (created == nullptr) {
        throw std::runtime_error("Cannot create the main window, or the editor cannot hold " +
                                 path_);
    }
    ShowWindow(main_, showCommand);
    UpdateWindow(main_);
    if (startTool_) {
        // Posted rather than called, so the tool starts from the message loop, after Show has
        // returned, on the same path as a menu choice.
        PostMessageA(main_, WM_COMMAND, kKelvadinCommand, 0);
    }
}

LRESULT CALLBACK StandinIde::MainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* ide =
            static_cast<StandinIde*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        // CreateWindowExA has not returned yet, but the messages of the creation already need
        // main_.
        ide->main_ = window;
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(ide));
    }
    auto* ide = reinterpret_cast<StandinIde*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    // Some messages arrive before WM_NCCREATE, when no object is attached to the window yet.
    if (ide == nullptr) {
        return DefWindowProcA(window, message, wParam, lParam);
    }
    // Nothing may unwind into the system's code.
    try {
        return ide->HandleMain(message, wParam, lParam);
    } catch (const std::exception& error) {
        ShowError(window, error.what());
    } catch (...) {
        ShowError(window, "Unexpected error");
    }
    // After the error box the message counts as handled and the loop goes on, so a failed save or
    // start leaves the editor open with its text.
    return 0;
}

LRESULT CALLBACK StandinIde::EditorProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The object hangs on the parent window's user data, so the editor must stay a direct child of
    // the main window.
    auto* ide = reinterpret_cast<StandinIde*>(GetWindowLongPtrA(GetParent(window), GWLP_USERDATA));
    // The control acts first, so the caret is at its new place when the caption is worked out.
    LRESULT result = CallWindowProcA(ide->editorBaseProc_, window, message, wParam, lParam);
    if (MayMoveCaret(message, wParam)) {
        ide->ShowCaretLine();
    }
    return result;
}

LRESULT StandinIde::HandleMain(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            // Answering WM_CREATE with -1 makes the system destroy the window and CreateWindowExA
            // return null, which Show turns into an exception.
            return CreateEditor() ? 0 : -1;
        case WM_SIZE:
            // The editor is created with no size and gets it here, filling the client area.
            MoveWindow(editor_, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
            return 0;
        case WM_SETFOCUS:
            // Activation gives the focus to the main window; the editor is
            // where the IDE's keys belong.
            SetFocus(editor_);
            return 0;
        case WM_COMMAND:
            // Menu choices and the commands posted by this class have a zero lParam. Notifications
            // from the editor carry its handle there and go to the default handling.
            if (lParam == 0) {
                HandleCommand(LOWORD(wParam));
                return 0;
            }
            break;
        case WM_MENUCHAR:
            return HandleMenuChar(wParam, lParam);
        case WM_DESTROY:
            // Makes GetMessageA return 0, which ends the program's message loop.
            PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    return DefWindowProcA(main_, message, wParam, lParam);
}

bool StandinIde::CreateEditor() {
    // ES_AUTOHSCROLL keeps long lines from wrapping, so the control's lines are the file's lines
    // and the line numbers agree. ES_NOHIDESEL keeps the selection visible while the prompt has
    // the focus.
    DWORD style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_AUTOVSCROLL |
                  ES_AUTOHSCROLL | ES_NOHIDESEL;
    editor_ = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "", style, 0, 0, 0, 0, main_, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
    if (editor_ == nullptr) {
        return false;
    }
    SendMessageA(editor_, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(ANSI_FIXED_FONT)),
                 FALSE);
    SendMessageA(editor_, EM_SETLIMITTEXT, 0, 0);  // the largest the control holds
    // The control's own procedure must be kept: EditorProc passes every message on to it.
    editorBaseProc_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(editor_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(EditorProc)));
    std::string text = ToEditorText(fileText_);
    SetWindowTextA(editor_, text.c_str());
    // The control holds the text now. Clearing comes first because shrink_to_fit frees only what
    // the string no longer uses.
    fileText_.clear();
    fileText_.shrink_to_fit();
    ShowCaretLine();
    // A unit the editor holds only in part would be cut by the next save.
    return static_cast<std::size_t>(GetWindowTextLengthA(editor_)) == text.size();
}

void StandinIde::HandleCommand(WORD command) {
    switch (command) {
        case kExitCommand:
            // Exit writes nothing to the unit; saving happens in SaveAndStartTool.
            DestroyWindow(main_);
            break;
        case kGoToLineCommand:
            RunGoToLinePrompt(main_, editor_);
            SetFocus(editor_);
            break;
        case kKelvadinCommand:
            SaveAndStartTool();
            break;
        default:
            break;
    }
}

// Wine drops a menu down by posting itself a key, which queues behind keys
// already posted: the G posted right after Alt+S is then looked up in the menu
// bar, before the Search menu is open. Windows drops the menu down at once and
// finds G in it; the stand-in does the same for a mnemonic that the bar lacks.
LRESULT StandinIde::HandleMenuChar(WPARAM wParam, LPARAM lParam) {
    HMENU bar = GetMenu(main_);
    if (reinterpret_cast<HMENU>(lParam) == bar) {
        HMENU dropping = HilitedSubMenu(bar);
        UINT command =
            dropping == nullptr
                ? 0
                : CommandWithMnemonic(dropping, LowerAscii(static_cast<char>(LOWORD(wParam))));
        if (command != 0) {
            // Posted, so that the command runs after the menu has closed. For Alt+S, G the bar has
            // no G, Search is highlighted, and command 2 goes out to open the prompt.
            PostMessageA(main_, WM_COMMAND, command, 0);
            return MAKELRESULT(0, MNC_CLOSE);
        }
    }
    return DefWindowProcA(main_, WM_MENUCHAR, wParam, lParam);
}

// Runs inside the editor's window procedure, so it allocates nothing that
// could throw.
void StandinIde::ShowCaretLine() {
    long line = CaretLine(editor_);
    // Called after every key and click, so an unchanged line leaves the caption alone. shownLine_
    // starts at 0 and lines count from 1, so the first call does set it.
    if (line == shownLine_) {
        return;
    }
    shownLine_ = line;
    // FullPath keeps the name below MAX_PATH, and the 64 more hold the fixed words and the number.
    char caption[MAX_PATH + 64];
    std::snprintf(caption, sizeof caption, "Stand-in IDE - %s - Line %ld", fileName_.c_str(), line);
    SetWindowTextA(main_, caption);
}

std::string StandinIde::EditorText() const {
    int length = GetWindowTextLengthA(editor_);
    // GetWindowTextA also writes a NUL, so the buffer has one character more than the text; the
    // resize below takes it off again.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    int copied = GetWindowTextA(editor_, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return text;
}

void StandinIde::SaveAndStartTool() {
    std::string text = EditorText();
    DWORD selectionStart = 0;
    SendMessageA(editor_, EM_GETSEL, reinterpret_cast<WPARAM>(&selectionStart), 0);
    long row = CaretLine(editor_);
    // An unchanged unit is not saved; a read-only one is not made writable.
    if (SendMessageA(editor_, EM_GETMODIFY, 0, 0) != 0) {
        if (IsReadOnly(path_)) {
            const std::string said = "Cannot save " + path_ +
                                     ": the file is read-only. The tool reads the file as it is.";
            MessageBoxA(main_, said.c_str(), "Stand-in IDE", MB_OK | MB_ICONWARNING);
        } else {
            WriteWholeFile(path_, ToFileText(text, lineEnds_));
            SendMessageA(editor_, EM_SETMODIFY, FALSE, 0);
        }
    }
    StartProgram(ToolCommandLine(tool_, path_, TokenAt(text, selectionStart), row));
}

}  // namespace kelvadin::standin
