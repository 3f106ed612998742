#include "platform/win32/WindowProcedures.h"

#include <map>
#include <string>
#include <vector>

#include "platform/win32/Win32Api.h"

namespace kelvadin::platform::win32 {

namespace {

struct ClassRecord {
    WNDPROC defaultProc = nullptr;
    int slot = 0;  // offset of our object's pointer in each window's extra bytes
};

// Our classes. Windows are made and served on the program's one UI thread.
std::map<ATOM, ClassRecord>& ClassesByAtom() {
    static std::map<ATOM, ClassRecord> classes;
    return classes;
}

std::map<std::string, ATOM, std::less<>>& AtomsByName() {
    static std::map<std::string, ATOM, std::less<>> atoms;
    return atoms;
}

// The object of the window being made: the first message of a window comes
// before CreateWindowExA returns, and for a top-level window even before
// WM_NCCREATE (WM_GETMINMAXINFO).
thread_local WindowProcedure* creating = nullptr;

// While a translated message is handled, the lParam the system sent with it,
// so that the default procedure gets the system's own block.
struct Translation {
    std::intptr_t ours;
    LPARAM original;
};
thread_local std::vector<Translation> translations;

class TranslationScope {
  public:
    TranslationScope(std::intptr_t ours, LPARAM original) : active_(ours != original) {
        if (active_)
            translations.push_back({ours, original});
    }
    ~TranslationScope() {
        if (active_)
            translations.pop_back();
    }
    TranslationScope(const TranslationScope&) = delete;
    TranslationScope& operator=(const TranslationScope&) = delete;

  private:
    bool active_;
};

LPARAM SystemLParam(std::intptr_t lParam) {
    for (auto it = translations.rbegin(); it != translations.rend(); ++it) {
        if (it->ours == lParam)
            return it->original;
    }
    return lParam;
}

const ClassRecord* RecordOf(HWND hwnd) {
    auto atom = static_cast<ATOM>(GetClassLongPtrA(hwnd, GCW_ATOM));
    auto found = ClassesByAtom().find(atom);
    return found != ClassesByAtom().end() ? &found->second : nullptr;
}

WindowProcedure* ProcedureOf(HWND hwnd, const ClassRecord& record) {
    auto* proc = reinterpret_cast<WindowProcedure*>(GetWindowLongPtrA(hwnd, record.slot));
    if (proc == nullptr && creating != nullptr) {
        proc = creating;
        creating = nullptr;
        SetWindowLongPtrA(hwnd, record.slot, reinterpret_cast<LONG_PTR>(proc));
    }
    return proc;
}

CopyData FromSystem(const COPYDATASTRUCT& block) {
    return CopyData{block.dwData, block.lpData, static_cast<std::uint32_t>(block.cbData)};
}

DrawItem FromSystem(const DRAWITEMSTRUCT& item) {
    return DrawItem{item.CtlType,      item.CtlID,           static_cast<std::int32_t>(item.itemID),
                    item.itemAction,   item.itemState,       FromHwnd(item.hwndItem),
                    FromHdc(item.hDC), FromRect(item.rcItem)};
}

LRESULT Deliver(WindowProcedure& proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Message message{msg, wParam, lParam, 0};
    // The system's blocks arrive in the platform's own layout.
    CopyData copyData;
    DrawItem drawItem;
    if (msg == WM_COPYDATA && lParam != 0) {
        copyData = FromSystem(*reinterpret_cast<const COPYDATASTRUCT*>(lParam));
        message.lParam = reinterpret_cast<std::intptr_t>(&copyData);
    } else if (msg == WM_DRAWITEM && lParam != 0) {
        drawItem = FromSystem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        message.lParam = reinterpret_cast<std::intptr_t>(&drawItem);
    }
    TranslationScope scope(message.lParam, lParam);
    try {
        proc.HandleMessage(FromHwnd(hwnd), message);
    } catch (...) {
        // Handlers must not throw; even so nothing unwinds into the system.
        OutputDebugStringA("kelvadin: an exception reached the window procedure\n");
        return 0;
    }
    return message.result;
}

LRESULT CALLBACK SharedWindowProcedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    const ClassRecord* record = RecordOf(hwnd);
    if (record == nullptr)
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    WindowProcedure* proc = ProcedureOf(hwnd, *record);
    if (proc == nullptr)
        return CallWindowProcA(record->defaultProc, hwnd, msg, wParam, lParam);
    LRESULT result = Deliver(*proc, hwnd, msg, wParam, lParam);
    if (msg == WM_NCDESTROY)
        SetWindowLongPtrA(hwnd, record->slot, 0);  // no message reaches a freed object
    return result;
}

// The program's own icon, its icon resource 1; none (the system's) in a
// program without one.
HICON ProgramIcon() {
    constexpr WORD ProgramIconId = 1;
    return LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(ProgramIconId));
}

// The class to register: a copy of the system class, or a plain one.
bool DescribeClass(const CreateParams& params, WNDCLASSEXA& wc) {
    wc = WNDCLASSEXA{};
    wc.cbSize = sizeof wc;
    if (!params.baseClassName.empty()) {
        if (!GetClassInfoExA(nullptr, params.baseClassName.c_str(), &wc))
            return false;
        wc.cbSize = sizeof wc;
        wc.style &= ~static_cast<UINT>(CS_GLOBALCLASS);
    } else {
        wc.lpfnWndProc = DefWindowProcA;
        wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.hIcon = ProgramIcon();
    }
    wc.style |= params.classStyle;
    return true;
}

ATOM ClassFor(const CreateParams& params) {
    auto known = AtomsByName().find(params.className);
    if (known != AtomsByName().end())
        return known->second;
    WNDCLASSEXA wc;
    if (params.className.empty() || !DescribeClass(params, wc))
        return 0;
    ClassRecord record{wc.lpfnWndProc, wc.cbWndExtra};
    wc.cbWndExtra += static_cast<int>(sizeof(LONG_PTR));
    wc.lpfnWndProc = SharedWindowProcedure;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = params.className.c_str();
    ATOM atom = RegisterClassExA(&wc);
    if (atom == 0)
        return 0;
    ClassesByAtom()[atom] = record;
    AtomsByName()[params.className] = atom;
    return atom;
}

}  // namespace

WindowHandle CreateProcedureWindow(const CreateParams& params, WindowProcedure* proc) {
    ATOM atom = ClassFor(params);
    if (atom == 0)
        return 0;
    creating = proc;
    HWND hwnd =
        CreateWindowExA(params.exStyle, MAKEINTATOM(atom), params.caption.c_str(), params.style,
                        params.x, params.y, params.width, params.height, ToHwnd(params.parent),
                        reinterpret_cast<HMENU>(params.id), GetModuleHandleA(nullptr), nullptr);
    creating = nullptr;
    return FromHwnd(hwnd);
}

void CallDefaultWindowProcedure(WindowHandle window, Message& message) {
    HWND hwnd = ToHwnd(window);
    LPARAM lParam = SystemLParam(message.lParam);
    const ClassRecord* record = RecordOf(hwnd);
    message.result = record != nullptr ? CallWindowProcA(record->defaultProc, hwnd, message.msg,
                                                         message.wParam, lParam)
                                       : DefWindowProcA(hwnd, message.msg, message.wParam, lParam);
}

}  // namespace kelvadin::platform::win32
