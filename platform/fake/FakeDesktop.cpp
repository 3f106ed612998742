/*
 * Keeps a whole desktop in memory: windows, focus, key state, message queue, timers, device
 * contexts, GDI objects, menus, mutexes and published process ids, most of it in containers keyed
 * by handle. Sent messages go through SendMessage straight to the window's procedure, or to
 * CallDefaultProcedure when it has none; posted ones wait in queue_ until PeekMessage takes them
 * and DispatchMessage delivers them. Handlers run inside the call that caused the message and may
 * create or destroy windows, so the code looks handles up again and iterates over copies. Time,
 * pixels and user choices don't exist here: callbacks such as onPump, onSleep, onMessageBox and
 * onPopupMenu supply what a user or another program would do.
 */
#include "platform/fake/FakeDesktop.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace kelvadin::platform::fake {

namespace {

// Packs a size the way WM_SIZE carries it in lParam, height in the upper 16 bits and width in the
// lower: 640 x 480 gives 0x01E00280. The mask keeps the width from spilling into the height half.
// The outer size serves as the client size because windows here have no frame, as in
// GetClientRect.
std::intptr_t MakeSizeParam(const Rect& r) {
    return static_cast<std::intptr_t>((static_cast<std::uint32_t>(r.Height()) << 16) |
                                      (static_cast<std::uint32_t>(r.Width()) & 0xFFFF));
}

// The US English layout: key code and shift state of each printable character.
std::int16_t UsLayoutKey(unsigned char c) {
    // The shift state goes in the high byte, 1 for Shift and 2 for Ctrl, so 'A' gives 0x0141 and
    // 'a' gives 0x0041.
    auto key = [](int vk, int shift) { return static_cast<std::int16_t>(shift << 8 | vk); };
    if (c >= 'a' && c <= 'z')
        return key(c - 'a' + 'A', 0);
    if (c >= 'A' && c <= 'Z')
        return key(c, 1);
    if (c >= '0' && c <= '9')
        return key(c, 0);
    if (c == ' ')
        return key(VK_SPACE, 0);
    // Control characters: those with a key of their own, else Ctrl and a letter.
    if (c == '\b' || c == '\t' || c == '\r' || c == 0x1B)
        return key(c, 0);
    // Must come after the test for keys of their own, since backspace (8), tab (9) and return (13)
    // lie in this range too. Character 3 becomes Ctrl and 'C', 0x0243, and a line feed (10)
    // becomes Ctrl and 'J'.
    if (c >= 1 && c <= 26)
        return key(c - 1 + 'A', 2);
    static const char shiftedDigits[] = ")!@#$%^&*(";
    // The position in the string is the digit whose key types the character: '%' stands at 5, so
    // it is Shift and '5'. strchr also finds the terminating NUL, hence the test that keeps
    // character 0 from passing as a digit.
    if (const char* p = std::strchr(shiftedDigits, c); p != nullptr && c != '\0') {
        return key('0' + static_cast<int>(p - shiftedDigits), 1);
    }
    struct Punctuation {
        char plain, shifted;
        std::uint8_t vk;
    };
    static const Punctuation table[] = {
        {';', ':', VK_OEM_1},     {'=', '+', VK_OEM_PLUS},   {',', '<', VK_OEM_COMMA},
        {'-', '_', VK_OEM_MINUS}, {'.', '>', VK_OEM_PERIOD}, {'/', '?', VK_OEM_2},
        {'`', '~', VK_OEM_3},     {'[', '{', VK_OEM_4},      {'\\', '|', VK_OEM_5},
        {']', '}', VK_OEM_6},     {'\'', '"', VK_OEM_7},
    };
    // The casts matter because c is unsigned and plain char may be signed; both sides are compared
    // as unsigned values.
    for (const Punctuation& p : table) {
        if (c == static_cast<unsigned char>(p.plain))
            return key(p.vk, 0);
        if (c == static_cast<unsigned char>(p.shifted))
            return key(p.vk, 1);
    }
    // Reached by character 0, by 28 to 31 and by everything from 127 up: this layout has no key
    // for them.
    return -1;
}

}  // namespace

FakeDesktop::FakeDesktop() = default;
FakeDesktop::~FakeDesktop() = default;

// --- Set-up ----------------------------------------------------------------

// A code point from U+0100 on, or a byte that starts no sequence, is not
// in Latin-1: one "?" for it, as the system gives its default character.
std::string FakeDesktop::AnsiOfUtf8(std::string_view text) {
    std::string ansi;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at++]);
        // Lead bytes C2 and C3 cover exactly U+0080 to U+00FF, the part of Latin-1 above ASCII.
        // The bounds test comes before text[at] is read, so a lead byte at the very end is not
        // taken for a pair.
        const bool twoBytes = (lead == 0xC2 || lead == 0xC3) && at < text.size() &&
                              (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
        if (lead < 0x80) {
            ansi += static_cast<char>(lead);
        } else if (twoBytes) {
            // The low two bits of the lead byte become the top two of the result: C3 A9 gives 0xC0
            // | 0x29 = 0xE9.
            ansi += static_cast<char>(((lead & 0x03) << 6) |
                                      (static_cast<unsigned char>(text[at++]) & 0x3F));
        } else {
            // Swallows the rest of the sequence so that it yields a single "?": the three bytes E2
            // 82 AC give one, not three. A byte that is no continuation stays for the next round.
            while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
                ++at;
            ansi += '?';
        }
    }
    return ansi;
}

// The inverse for Latin-1 text: a byte from 0x80 up becomes two, 0xE9 turning into C3 A9.
// AnsiOfUtf8 gives the same bytes back.
std::string FakeDesktop::Utf8OfAnsi(std::string_view text) {
    std::string utf8;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            utf8 += c;
        } else {
            utf8 += static_cast<char>(0xC0 | (byte >> 6));
            utf8 += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return utf8;
}

// Puts another program's window on the desktop. It has no procedure, so CreateWindow sends it
// nothing and its messages get the default handling. The parent must be 0 or an existing window:
// for an unknown one CreateWindow gives 0, which the lookup below cannot resolve.
WindowHandle FakeDesktop::AddWindow(std::string className, WindowHandle parent, std::string text) {
    CreateParams params;
    params.className = std::move(className);
    params.caption = std::move(text);
    params.parent = parent;
    params.style = WS_VISIBLE | (parent != 0 ? WS_CHILD : 0);
    WindowHandle handle = CreateWindow(params, nullptr);
    // CreateWindow marks every window as this program's own, so the process id is replaced
    // afterwards.
    Window(handle).processId = OtherProcessId;
    return handle;
}

// Throws std::out_of_range for a handle that is not in the map, so code that may meet a destroyed
// window asks Exists first. The reference ends with the window; don't hold it across a call that
// can run a handler.
FakeWindow& FakeDesktop::Window(WindowHandle window) {
    return windows_.at(window);
}

bool FakeDesktop::Exists(WindowHandle window) const {
    return windows_.count(window) != 0;
}

// Scripts the result CallDefaultProcedure gives for this message, in place of its own handling: a
// scripted WM_SETTEXT no longer changes the text. A window with a procedure sees the effect only
// for messages that procedure passes on. A later call for the same pair replaces the answer, and
// UnlinkWindow drops it with the window.
void FakeDesktop::SetDefaultAnswer(WindowHandle window, std::uint32_t msg, std::intptr_t result) {
    defaultAnswers_[{window, msg}] = result;
}

// Stands in for elapsed time by sending WM_TIMER at once. Nothing happens when the timer isn't
// set, and the timer stays set afterwards until KillTimer or the end of the window.
void FakeDesktop::FireTimer(WindowHandle window, std::uintptr_t id) {
    if (HasTimer(window, id))
        SendMessage(window, WM_TIMER, id, 0);
}

bool FakeDesktop::HasTimer(WindowHandle window, std::uintptr_t id) const {
    return timers_.count({window, id}) != 0;
}

const std::vector<std::pair<std::uintptr_t, std::string>>& FakeDesktop::MenuItems(MenuHandle menu) {
    return menus_.at(menu);
}

// --- Windows -----------------------------------------------------------------

WindowHandle FakeDesktop::CreateWindow(const CreateParams& params, WindowProcedure* proc) {
    if (params.parent != 0 && !Exists(params.parent))
        return 0;
    FakeWindow w;
    w.handle = NewHandle();
    w.className = params.className;
    w.baseClassName = params.baseClassName;
    w.text = params.caption;
    w.style = params.style;
    w.exStyle = params.exStyle;
    w.bounds = {params.x, params.y, params.x + params.width, params.y + params.height};
    // A parent without WS_CHILD means ownership, as in Win32: the window is top-level, its
    // coordinates are the screen's, and DestroyTree finds it through owner rather than through a
    // list of children.
    bool owned = params.parent != 0 && (params.style & WS_CHILD) == 0;
    w.parent = owned ? 0 : params.parent;
    w.owner = owned ? params.parent : 0;
    w.enabled = (params.style & WS_DISABLED) == 0;
    w.visible = (params.style & WS_VISIBLE) != 0;
    w.id = params.id;
    w.processId = OwnProcessId;
    w.proc = proc;
    WindowHandle handle = w.handle;
    windows_.emplace(handle, std::move(w));
    // A new child goes behind its earlier siblings, a new top-level window in front of the others.
    // WindowFromPoint and the enumerations rely on both lists running from front to back.
    if (params.parent != 0 && !owned) {
        Window(params.parent).children.push_back(handle);
    } else {
        topLevelOrder_.insert(topLevelOrder_.begin(), handle);
    }
    // The window is fully registered before its procedure first runs, so a WM_CREATE handler can
    // use the handle in any call. It runs before the caller has received that handle. If the
    // handler destroys the window, the handle returned below is already dead.
    if (proc != nullptr) {
        SendMessage(handle, WM_CREATE, 0, 0);
        // The system tells a new window its size right after WM_CREATE.
        if (Exists(handle))
            SendMessage(handle, WM_SIZE, SIZE_RESTORED, MakeSizeParam(Window(handle).bounds));
    }
    return handle;
}

bool FakeDesktop::DestroyWindow(WindowHandle window) {
    if (!Exists(window))
        return false;
    DestroyTree(window);
    return true;
}

// Order matters to the handlers: owned windows go first, then this window gets WM_DESTROY while
// its children still exist, then the children go, and WM_NCDESTROY comes last, just before the
// entry disappears.
void FakeDesktop::DestroyTree(WindowHandle window) {
    // Owned windows go first, as in Win32.
    std::vector<WindowHandle> owned;
    // Handles are collected first, because destroying a window erases from the map this loop
    // walks.
    for (const auto& [handle, w] : windows_) {
        if (w.owner == window)
            owned.push_back(handle);
    }
    // Destroying one owned window may have taken another with it, so each is checked again.
    for (WindowHandle o : owned) {
        if (Exists(o))
            DestroyTree(o);
    }
    SendMessage(window, WM_DESTROY, 0, 0);
    // A child may already be gone when its parent's handler destroyed it.
    std::vector<WindowHandle> children = Window(window).children;
    // Works on a copy, since UnlinkWindow removes each child from the parent's own list.
    for (WindowHandle child : children) {
        if (Exists(child))
            DestroyTree(child);
    }
    SendMessage(window, WM_NCDESTROY, 0, 0);
    UnlinkWindow(window);
}

// Removes every trace of the window, so that no later lookup, queued message or timer leads to a
// dead handle. Focus, activation and capture fall to 0 without a message to anyone and without
// passing to another window.
void FakeDesktop::UnlinkWindow(WindowHandle window) {
    FakeWindow& w = Window(window);
    if (w.parent != 0 && Exists(w.parent)) {
        std::erase(Window(w.parent).children, window);
    }
    std::erase(topLevelOrder_, window);
    if (focus_ == window)
        focus_ = 0;
    if (active_ == window)
        active_ = 0;
    if (capture_ == window)
        capture_ = 0;
    std::erase_if(queue_, [window](const QueuedMessage& m) { return m.window == window; });
    std::erase_if(timers_, [window](const auto& t) { return t.first == window; });
    std::erase_if(defaultAnswers_, [window](const auto& a) { return a.first.first == window; });
    // Must stay last: w refers into this entry, and the steps above still read it.
    windows_.erase(window);
}

void FakeDesktop::CallDefaultProcedure(WindowHandle window, Message& message) {
    if (!Exists(window))
        return;
    FakeWindow& w = Window(window);
    // Scripted answers from SetDefaultAnswer come before the built-in text handling.
    if (auto answer = defaultAnswers_.find({window, message.msg});
        answer != defaultAnswers_.end()) {
        message.result = answer->second;
        return;
    }
    switch (message.msg) {
        case WM_SETTEXT:
            w.text = message.lParam != 0 ? reinterpret_cast<const char*>(message.lParam) : "";
            message.result = 1;
            break;
        case WM_GETTEXTLENGTH:
            message.result = static_cast<std::intptr_t>(w.text.size());
            break;
        case WM_GETTEXT: {
            auto* buffer = reinterpret_cast<char*>(message.lParam);
            // wParam counts the terminating NUL, the result does not: with the text "Hello" and
            // room for 4, the buffer gets "Hel" and the result is 3. A null buffer or no room
            // leaves the result as it came in.
            std::size_t room = message.wParam;
            if (buffer == nullptr || room == 0)
                break;
            std::size_t count = std::min(room - 1, w.text.size());
            std::memcpy(buffer, w.text.data(), count);
            buffer[count] = '\0';
            message.result = static_cast<std::intptr_t>(count);
            break;
        }
        default:
            message.result = 0;
    }
}

// Runs the handler before returning, without touching the queue. The message is a local copy, so
// its result can still be read when the handler has destroyed the window. An unknown window gives
// 0.
std::intptr_t FakeDesktop::SendMessage(WindowHandle window, std::uint32_t msg,
                                       std::uintptr_t wParam, std::intptr_t lParam) {
    if (!Exists(window))
        return 0;
    Message message{msg, wParam, lParam, 0};
    if (WindowProcedure* proc = Window(window).proc) {
        proc->HandleMessage(window, message);
    } else {
        CallDefaultProcedure(window, message);
    }
    return message.result;
}

bool FakeDesktop::PostMessage(WindowHandle window, std::uint32_t msg, std::uintptr_t wParam,
                              std::intptr_t lParam) {
    // A window without a procedure still answers true, but the message is dropped.
    if (!Exists(window))
        return false;
    // Only our own windows' messages come back through our queue.
    if (Window(window).proc != nullptr)
        queue_.push_back({window, {msg, wParam, lParam, 0}});
    return true;
}

// Our own handlers answer at once: the bound never runs out.
std::intptr_t FakeDesktop::SendCopyData(WindowHandle target, WindowHandle sender,
                                        const CopyData& data, std::uint32_t) {
    // The handler gets the sender in wParam and a pointer to the caller's CopyData in lParam, good
    // for the length of this call.
    return SendMessage(target, WM_COPYDATA, sender, reinterpret_cast<std::intptr_t>(&data));
}

void FakeDesktop::SetWindowText(WindowHandle window, std::string_view text) {
    // WM_SETTEXT takes a NUL-terminated string, which a string_view need not be.
    std::string copy(text);
    SendMessage(window, WM_SETTEXT, 0, reinterpret_cast<std::intptr_t>(copy.c_str()));
}

// Reads the stored text directly, whereas SetWindowText goes through the window's procedure: a
// handler for WM_GETTEXT has no say here.
std::string FakeDesktop::GetWindowText(WindowHandle window) {
    return Exists(window) ? Window(window).text : std::string();
}

int FakeDesktop::GetClassName(WindowHandle window, char* buffer, int bufferSize) {
    if (!Exists(window) || buffer == nullptr || bufferSize <= 0)
        return 0;
    const std::string& name = Window(window).className;
    // The test above guarantees bufferSize is at least 1, so the subtraction cannot go below zero
    // and wrap in the cast. A longer name is cut to leave room for the NUL.
    std::size_t count = std::min(static_cast<std::size_t>(bufferSize - 1), name.size());
    std::memcpy(buffer, name.data(), count);
    buffer[count] = '\0';
    return static_cast<int>(count);
}

WindowHandle FakeDesktop::GetParent(WindowHandle window) {
    return Exists(window) ? Window(window).parent : 0;
}

void FakeDesktop::MoveWindow(WindowHandle window, const Rect& bounds, bool) {
    if (!Exists(window))
        return;
    Rect old = Window(window).bounds;
    // Stored before the message goes out, so a WM_SIZE handler that asks for the rectangle sees
    // the new one. A move that keeps the size sends nothing.
    Window(window).bounds = bounds;
    if (old.Width() != bounds.Width() || old.Height() != bounds.Height()) {
        SendMessage(window, WM_SIZE, SIZE_RESTORED, MakeSizeParam(bounds));
    }
}

// Bounds are kept relative to the parent, so the parent's screen position is added: a child at
// (10, 20, 60, 40) in a top-level window at (100, 50) gives (110, 70, 160, 90).
Rect FakeDesktop::GetWindowRect(WindowHandle window) {
    if (!Exists(window))
        return {};
    Rect r = Window(window).bounds;
    Point origin = ClientToScreen(Window(window).parent, {0, 0});
    if (Window(window).parent == 0)
        origin = {0, 0};
    return {r.left + origin.x, r.top + origin.y, r.right + origin.x, r.bottom + origin.y};
}

Rect FakeDesktop::GetClientRect(WindowHandle window) {
    if (!Exists(window))
        return {};
    const Rect& r = Window(window).bounds;
    return {0, 0, r.Width(), r.Height()};
}

// The frameEdges callback gives the thickness on each side, which widens the rectangle outwards:
// edges of 8, 31, 8, 8 around (0, 0, 200, 100) give (-8, -31, 208, 108). Without the callback
// there is no frame.
Rect FakeDesktop::WindowRectForClient(const Rect& client, std::uint32_t style, bool hasMenu,
                                      int pixelsPerInch) {
    if (!frameEdges)
        return client;
    Rect edges = frameEdges(style, hasMenu, pixelsPerInch);
    return {client.left - edges.left, client.top - edges.top, client.right + edges.right,
            client.bottom + edges.bottom};
}

Point FakeDesktop::ClientToScreen(WindowHandle window, Point point) {
    // Climbs to the top-level window, adding each level's offset. An owner is not a parent, so it
    // adds nothing; window 0 returns the point unchanged.
    while (window != 0 && Exists(window)) {
        point.x += Window(window).bounds.left;
        point.y += Window(window).bounds.top;
        window = Window(window).parent;
    }
    return point;
}

// Gives the earlier visibility, not success. Hiding leaves the iconic state alone, so a minimized
// window that is hidden is still minimized.
bool FakeDesktop::ShowWindow(WindowHandle window, int command) {
    if (!Exists(window))
        return false;
    FakeWindow& w = Window(window);
    bool wasVisible = w.visible;
    bool wasIconic = w.iconic;
    switch (command) {
        case SW_HIDE:
            w.visible = false;
            break;
        case SW_MINIMIZE:
        case SW_SHOWMINIMIZED:
            w.visible = true;
            w.iconic = true;
            break;
        case SW_RESTORE:
        case SW_SHOWNORMAL:
            w.visible = true;
            w.iconic = false;
            break;
        default:
            w.visible = true;
    }
    // Minimizing and restoring size the window, as the system does.
    if (w.iconic != wasIconic && w.proc != nullptr) {
        SendMessage(window, WM_SIZE, w.iconic ? SIZE_MINIMIZED : SIZE_RESTORED,
                    w.iconic ? 0 : MakeSizeParam(w.bounds));
    }
    // Uses the saved value rather than w, as the WM_SIZE handler may have destroyed the window.
    return wasVisible;
}

bool FakeDesktop::IsWindowVisible(WindowHandle window) {
    // A window counts as visible only when all its ancestors are visible too, so hiding a parent
    // hides the children without changing their own flags.
    for (WindowHandle w = window; w != 0; w = Window(w).parent) {
        if (!Exists(w) || !Window(w).visible)
            return false;
    }
    return window != 0;
}

bool FakeDesktop::IsIconic(WindowHandle window) {
    return Exists(window) && Window(window).iconic;
}

bool FakeDesktop::BringWindowToTop(WindowHandle window) {
    if (!Exists(window))
        return false;
    // The order of child windows is not changed here, though the answer is still true.
    if (Window(window).parent == 0) {
        std::erase(topLevelOrder_, window);
        topLevelOrder_.insert(topLevelOrder_.begin(), window);
    }
    return true;
}

// Another program given the foreground has its window focused: the fake
// keeps no focus of its own for another program's windows.
bool FakeDesktop::SetForegroundWindow(WindowHandle window) {
    if (!Exists(window))
        return false;
    BringWindowToTop(window);
    SetActiveWindow(window);
    if (Window(window).proc == nullptr && Window(window).enabled)
        SetFocus(window);
    return true;
}

bool FakeDesktop::AllowSetForegroundWindow(std::uint32_t) {
    return true;
}

// Children are kept from the top of the order down, as Win32 keeps them.
void FakeDesktop::SendToBack(WindowHandle window) {
    if (!Exists(window) || Window(window).parent == 0)
        return;
    std::vector<WindowHandle>& siblings = Window(Window(window).parent).children;
    // The end of the list is the back: WindowFromPoint now meets the other siblings first.
    std::erase(siblings, window);
    siblings.push_back(window);
}

bool FakeDesktop::EnableWindow(WindowHandle window, bool enable) {
    if (!Exists(window))
        return false;
    // The result tells whether the window was disabled before the call, as in Win32, and not
    // whether the call worked. A call that changes nothing sends no WM_ENABLE.
    bool wasDisabled = !Window(window).enabled;
    if (Window(window).enabled != enable) {
        Window(window).enabled = enable;
        // A disabled window cannot keep the focus, nor can its children.
        if (!enable && (focus_ == window || IsDescendant(focus_, window)))
            SetFocus(0);
        SendMessage(window, WM_ENABLE, enable ? 1 : 0, 0);
    }
    return wasDisabled;
}

// Follows parents, not owners, and starts one level up, so a window is not its own descendant;
// EnableWindow tests for that case separately.
bool FakeDesktop::IsDescendant(WindowHandle window, WindowHandle ancestor) {
    while (window != 0 && Exists(window)) {
        window = Window(window).parent;
        if (window == ancestor)
            return true;
    }
    return false;
}

bool FakeDesktop::IsWindowEnabled(WindowHandle window) {
    return Exists(window) && Window(window).enabled;
}

// Marks the whole window, whatever the rectangle, and queues no WM_PAINT. BeginPaint clears the
// mark, and so does Sleep for a window without a procedure that isn't busy.
void FakeDesktop::InvalidateRect(WindowHandle window, const Rect*, bool) {
    if (Exists(window))
        Window(window).updatePending = true;
}

bool FakeDesktop::GetUpdateRect(WindowHandle window) {
    return Exists(window) && Window(window).updatePending;
}

void FakeDesktop::UpdateWindow(WindowHandle) {}

// Changes the stored bits alone: the visible and enabled flags were derived from the style in
// CreateWindow and don't follow it afterwards.
void FakeDesktop::SetStyle(WindowHandle window, std::uint32_t style) {
    if (Exists(window))
        Window(window).style = style;
}

std::uint32_t FakeDesktop::GetStyle(WindowHandle window) {
    return Exists(window) ? Window(window).style : 0;
}

std::uint32_t FakeDesktop::GetExStyle(WindowHandle window) {
    return Exists(window) ? Window(window).exStyle : 0;
}

void FakeDesktop::EnumWindows(const EnumProc& proc) {
    // A copy, because proc may create or destroy windows. One destroyed meanwhile is skipped, one
    // created meanwhile isn't visited.
    std::vector<WindowHandle> order = topLevelOrder_;
    for (WindowHandle window : order) {
        if (Exists(window) && !proc(window))
            return;
    }
}

// The instance keeps its function until FreeProcInstance. Setting failProcInstances_ lets callers
// meet the failure answer 0.
ProcInstance FakeDesktop::MakeProcInstance(EnumProc proc) {
    if (failProcInstances_)
        return 0;
    ProcInstance instance = ++nextProcInstance_;
    procInstances_.emplace(instance, std::move(proc));
    return instance;
}

void FakeDesktop::FreeProcInstance(ProcInstance instance) {
    procInstances_.erase(instance);
}

void FakeDesktop::EnumChildWindows(WindowHandle parent, ProcInstance instance) {
    auto found = procInstances_.find(instance);
    if (found == procInstances_.end() || !Exists(parent))
        return;
    // Copied so that the callback can free its own instance while it is running.
    EnumProc proc = found->second;
    bool goOn = true;
    EnumDescendants(parent, proc, goOn);
}

// Depth first: each child is reported before its own children. goOn is shared by all levels, so an
// answer of false deep in the tree ends the outer loops as well.
void FakeDesktop::EnumDescendants(WindowHandle parent, const EnumProc& proc, bool& goOn) {
    std::vector<WindowHandle> children = Window(parent).children;
    for (WindowHandle child : children) {
        if (!goOn)
            return;
        if (!Exists(child))
            continue;
        goOn = proc(child);
        if (goOn && Exists(child))
            EnumDescendants(child, proc, goOn);
    }
}

std::uint32_t FakeDesktop::GetWindowProcessId(WindowHandle window) {
    return Exists(window) ? Window(window).processId : 0;
}

// --- Focus, activation, keyboard ---------------------------------------------

WindowHandle FakeDesktop::SetFocus(WindowHandle window) {
    WindowHandle old = focus_;
    if (window != 0 && !Exists(window))
        return 0;
    if (old == window)
        return old;
    // Changed before any message is sent, so a WM_KILLFOCUS handler already sees the new focus.
    focus_ = window;
    if (old != 0 && Exists(old))
        SendMessage(old, WM_KILLFOCUS, window, 0);
    // The WM_KILLFOCUS handler may have moved the focus elsewhere or destroyed the new window,
    // which resets focus_; then WM_SETFOCUS would be untrue and isn't sent.
    if (window != 0 && focus_ == window)
        SendMessage(window, WM_SETFOCUS, old, 0);
    return old;
}

WindowHandle FakeDesktop::SetActiveWindow(WindowHandle window) {
    WindowHandle old = active_;
    // An unknown handle leaves the active window as it was. Activation sends no messages here.
    if (window == 0 || Exists(window))
        active_ = window;
    return old;
}

bool FakeDesktop::GetKeyboardState(KeyboardState& state) {
    state = keyState_;
    return true;
}

bool FakeDesktop::SetKeyboardState(const KeyboardState& state) {
    keyState_ = state;
    return true;
}

std::int16_t FakeDesktop::GetKeyState(int virtualKey) {
    std::uint8_t entry = keyState_[static_cast<std::size_t>(virtualKey & 0xFF)];
    // Bit 7 of the entry moves to the sign bit, so a key held down reads as negative: an entry of
    // 0x81 gives 0x8001, down and toggled.
    return static_cast<std::int16_t>(((entry & 0x80) != 0 ? 0x8000 : 0) | (entry & 1));
}

std::int16_t FakeDesktop::VkKeyScan(char character) {
    return UsLayoutKey(static_cast<unsigned char>(character));
}

// One focus and one key table serve the whole desktop, so there is no other input state to switch
// to.
bool FakeDesktop::AttachInput(WindowHandle) {
    return true;
}

void FakeDesktop::DetachInput() {}

WindowHandle FakeDesktop::SetCapture(WindowHandle window) {
    WindowHandle old = capture_;
    capture_ = window;
    return old;
}

// As in Win32: the topmost visible top-level window under the point, then
// down through its visible, enabled children to the deepest one there.
WindowHandle FakeDesktop::WindowFromPoint(Point screenPoint) {
    // The right and bottom edges lie outside, so windows side by side don't both claim a point. A
    // disabled child is passed over and the point falls to what lies behind it or to the parent; a
    // disabled top-level window still counts.
    auto contains = [&](WindowHandle window) {
        Rect r = GetWindowRect(window);
        const FakeWindow& w = Window(window);
        return w.visible && (w.enabled || w.parent == 0) && screenPoint.x >= r.left &&
               screenPoint.x < r.right && screenPoint.y >= r.top && screenPoint.y < r.bottom;
    };
    WindowHandle found = 0;
    for (WindowHandle window : topLevelOrder_) {  // the front one first
        if (contains(window)) {
            found = window;
            break;
        }
    }
    // Each round goes down one level and stops at the first match, the child in front. The search
    // ends when no child contains the point.
    for (bool deeper = found != 0; deeper;) {
        deeper = false;
        for (WindowHandle child : Window(found).children) {
            if (contains(child)) {
                found = child;
                deeper = true;
                break;
            }
        }
    }
    return found;
}

// --- Message queue -------------------------------------------------------------

bool FakeDesktop::GetMessage(QueuedMessage& message) {
    // The fake never waits: with nothing queued the loop ends as if quit.
    if (quitCode_ || queue_.empty())
        return false;
    return PeekMessage(message);
}

bool FakeDesktop::PeekMessage(QueuedMessage& message) {
    if (queue_.empty())
        return false;
    message = queue_.front();
    queue_.pop_front();
    return true;
}

void FakeDesktop::TranslateMessage(const QueuedMessage&) {}

void FakeDesktop::DispatchMessage(QueuedMessage& queued) {
    // The window may have been destroyed by an earlier handler after the caller took this message
    // off the queue.
    if (!Exists(queued.window))
        return;
    if (WindowProcedure* proc = Window(queued.window).proc) {
        proc->HandleMessage(queued.window, queued.message);
    }
}

// onPump runs first and even during a hold, because it plays the other program, whose turn a hold
// doesn't stop. An installed processor replaces the loop below entirely.
void FakeDesktop::ProcessPendingMessages() {
    if (onPump)
        onPump();
    if (holdOwnMessages_)
        return;
    if (processor_) {
        processor_();
        return;
    }
    QueuedMessage message;
    // Also takes messages that handlers post while it runs, so it ends only when the queue is
    // empty.
    while (PeekMessage(message))
        DispatchMessage(message);
}

bool FakeDesktop::DiscardQueuedInput() {
    bool pressed = false;
    // The test for a press shares the pass that removes. Key-up and mouse-move messages are
    // dropped as well but don't count as a press; messages outside both ranges keep their order.
    std::erase_if(queue_, [&](const QueuedMessage& queued) {
        const std::uint32_t msg = queued.message.msg;
        const bool input = (msg >= WM_KEYFIRST && msg <= WM_KEYLAST) ||
                           (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST);
        if (input && (msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN || msg == WM_LBUTTONDOWN))
            pressed = true;
        return input;
    });
    return pressed;
}

// The interval isn't kept, as timers fire only through FireTimer.
bool FakeDesktop::SetTimer(WindowHandle window, std::uintptr_t id, std::uint32_t) {
    timers_.insert({window, id});
    return true;
}

void FakeDesktop::KillTimer(WindowHandle window, std::uintptr_t id) {
    timers_.erase({window, id});
}

namespace {

// The box window of one MessageBox call and its owner disabled, undone on
// every way out (a test may end the box by throwing).
class OpenBox {
  public:
    // The style lacks WS_CHILD, so CreateWindow records the owner as owner and not as parent. An
    // owner of 0 or one that no longer exists gives a box without an owner.
    OpenBox(FakeDesktop& desktop, WindowHandle owner, std::string_view caption)
        : desktop_(desktop), owner_(owner) {
        CreateParams params;
        params.className = "#32770";
        params.caption = std::string(caption);
        params.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
        params.parent = owner != 0 && desktop.Exists(owner) ? owner : 0;
        box_ = desktop.CreateWindow(params, nullptr);
        // Remembers whether this box is the one that disables the owner. A second box over the
        // same owner finds it disabled already and must not enable it on closing while the first
        // is open.
        disabled_ = params.parent != 0 && desktop.IsWindowEnabled(owner);
        if (disabled_)
            desktop.EnableWindow(owner, false);
    }
    // The owner is enabled before the box goes, the order Win32 asks of modal windows. If the
    // owner was destroyed meanwhile, the box went with it and DestroyWindow merely answers false.
    ~OpenBox() {
        if (disabled_ && desktop_.Exists(owner_))
            desktop_.EnableWindow(owner_, true);
        desktop_.DestroyWindow(box_);
    }
    // A copy would undo the same box twice.
    OpenBox(const OpenBox&) = delete;
    OpenBox& operator=(const OpenBox&) = delete;

  private:
    FakeDesktop& desktop_;
    WindowHandle owner_;
    WindowHandle box_ = 0;
    bool disabled_ = false;
};

}  // namespace

int FakeDesktop::MessageBox(WindowHandle owner, std::string_view text, std::string_view caption,
                            std::uint32_t flags) {
    // Opened before the callback runs, so the callback finds the desktop as it is under a modal
    // box: owner disabled, and GetLastActivePopup giving the box. Without a callback the answer is
    // IDOK at once.
    OpenBox box(*this, owner, caption);
    return onMessageBox ? onMessageBox(text, caption, flags) : IDOK;
}

// The box opened last over owner.
WindowHandle FakeDesktop::GetLastActivePopup(WindowHandle owner) {
    // New top-level windows enter at the front, so the first match is the newest box unless the
    // order was changed since. Other owned windows are passed over by class name.
    for (WindowHandle window : topLevelOrder_) {
        const FakeWindow& w = Window(window);
        if (w.owner == owner && w.className == "#32770")
            return window;
    }
    return owner;
}

// --- Painting ------------------------------------------------------------------

DeviceContext FakeDesktop::GetDC(WindowHandle window) {
    // Every call makes a separate context with default state, even for the same window. It lives
    // until ReleaseDC, and one not released stays in the count of GetProcessResources.
    DeviceContext dc = ++nextDc_;
    deviceContexts_[dc] = DcState{.window = window};
    return dc;
}

void FakeDesktop::ReleaseDC(WindowHandle, DeviceContext dc) {
    deviceContexts_.erase(dc);
}

// The window must exist, since its entry is looked up without a check. The rectangle is the whole
// client area, as no smaller invalid part is recorded.
DeviceContext FakeDesktop::BeginPaint(WindowHandle window, Rect& paintRect) {
    paintRect = GetClientRect(window);
    Window(window).updatePending = false;
    return GetDC(window);
}

void FakeDesktop::EndPaint(WindowHandle window, DeviceContext dc) {
    ReleaseDC(window, dc);
}

GdiObject FakeDesktop::CreateFont(const FontSpec& font) {
    GdiObject object = ++nextGdi_;
    ++fontsMade_;
    GdiRecord record{.type = GdiRecord::Type::Font, .font = font};
    // Copies the characters, because FontSpec holds a bare pointer that may not outlive the call.
    // DcMetrics and GetTextFace read this copy.
    record.fontName = font.name != nullptr ? font.name : "";
    gdiObjects_[object] = record;
    return object;
}

GdiObject FakeDesktop::CreateSolidBrush(Color color) {
    GdiObject object = ++nextGdi_;
    gdiObjects_[object] = GdiRecord{.type = GdiRecord::Type::Brush, .color = color};
    return object;
}

std::optional<Color> FakeDesktop::BrushColor(GdiObject brush) const {
    auto found = gdiObjects_.find(brush);
    if (found == gdiObjects_.end() || found->second.type != GdiRecord::Type::Brush)
        return std::nullopt;
    return found->second.color;
}

// Keeps the size but not the pixels.
GdiObject FakeDesktop::CreateBitmap(std::int32_t width, std::int32_t height,
                                    const std::vector<Color>&) {
    GdiObject object = ++nextGdi_;
    gdiObjects_[object] =
        GdiRecord{.type = GdiRecord::Type::Bitmap, .width = width, .height = height};
    return object;
}

void FakeDesktop::DeleteObject(GdiObject object) {
    // A font still selected in a context is not unselected: its handle no longer resolves, and the
    // context measures as if no font had been chosen.
    gdiObjects_.erase(object);
}

// An unknown context gets a scratch state, reset on each such lookup, so setters can write without
// a check and nothing carries over to the next call.
FakeDesktop::DcState& FakeDesktop::Dc(DeviceContext dc) {
    static DcState nowhere;
    auto found = deviceContexts_.find(dc);
    if (found == deviceContexts_.end()) {
        nowhere = DcState{};
        return nowhere;
    }
    return found->second;
}

GdiObject FakeDesktop::SelectObject(DeviceContext dc, GdiObject object) {
    DcState& state = Dc(dc);
    GdiObject old = state.font;
    auto found = gdiObjects_.find(object);
    // Fonts are the one kind of object a context remembers. Selecting a brush, a bitmap or an
    // unknown handle changes nothing but still gives the current font; 0 goes back to no chosen
    // font.
    if (object == 0 ||
        (found != gdiObjects_.end() && found->second.type == GdiRecord::Type::Font)) {
        state.font = object;
    }
    return old;
}

// Derives all measures from the character height with integer division: 13 gives a height of 16,
// ascent 12, descent 4, average width 7 and internal leading 3. Descent is the remainder, so
// ascent and descent add up to the height.
TextMetrics FakeDesktop::MetricsFor(std::int32_t characterHeight) {
    TextMetrics m;
    m.height = characterHeight + characterHeight / 4;
    m.ascent = m.height * 4 / 5;
    m.descent = m.height - m.ascent;
    m.averageCharWidth = (characterHeight + 1) / 2;
    m.internalLeading = m.height - characterHeight;
    return m;
}

TextMetrics FakeDesktop::DcMetrics(DeviceContext dc) {
    GdiObject font = Dc(dc).font;
    auto found = gdiObjects_.find(font);
    // As in Win32, a negative height asks for the character height, a
    // positive one for the cell height (character height + height / 4).
    std::int32_t height = found != gdiObjects_.end() ? found->second.font.height : -13;
    if (found != gdiObjects_.end()) {
        // A face listed here has one size of its own: the height the font asked for is ignored and
        // the face reports itself as not scalable.
        auto fixed = fixedFaceHeights_.find(found->second.fontName);
        if (fixed != fixedFaceHeights_.end()) {
            TextMetrics bitmap = MetricsFor(fixed->second);
            bitmap.scalable = false;
            return bitmap;
        }
    }
    // A height of -13 is the character height 13, giving a cell of 16; a height of 16 is reduced
    // by 16 / 5 = 3 to the same 13. With no font chosen, -13 applies.
    return MetricsFor(height < 0 ? -height : height - height / 5);
}

bool FakeDesktop::GetTextMetrics(DeviceContext dc, TextMetrics& metrics) {
    if (deviceContexts_.count(dc) == 0)
        return false;
    metrics = DcMetrics(dc);
    return true;
}

bool FakeDesktop::GetTextExtentPoint(DeviceContext dc, std::string_view text, Size& size) {
    if (deviceContexts_.count(dc) == 0)
        return false;
    TextMetrics m = DcMetrics(dc);
    // Every character has the average width, so "Hello" in the default font measures 35 x 16.
    size = {static_cast<std::int32_t>(text.size()) * m.averageCharWidth, m.height};
    return true;
}

std::string FakeDesktop::GetTextFace(DeviceContext dc) {
    if (deviceContexts_.count(dc) == 0)
        return {};
    auto found = gdiObjects_.find(Dc(dc).font);
    const std::string face = found != gdiObjects_.end() ? found->second.fontName : "System";
    // Faces listed in missingFaces_ play fonts that aren't installed. Measuring doesn't consult
    // that list, so such a font keeps the metrics of the height it asked for.
    return missingFaces_.count(face) != 0 ? StandInFace : face;
}

// Measures without wrapping, breaking lines at '\n' alone and leaving '\r' out of the width. In
// the default font "ab\r\ncde" has 2 lines and a widest run of 3, so the size is 21 x 32. Empty
// text counts as one line. The rectangle changes only with DT_CALCRECT.
int FakeDesktop::DrawText(DeviceContext dc, std::string_view text, Rect& rect,
                          std::uint32_t flags) {
    if (deviceContexts_.count(dc) == 0)
        return 0;
    TextMetrics m = DcMetrics(dc);
    std::int32_t lines = 1;
    std::size_t widest = 0;
    std::size_t current = 0;
    for (char c : text) {
        if (c == '\n') {
            ++lines;
            current = 0;
        } else if (c != '\r') {
            widest = std::max(widest, ++current);
        }
    }
    if ((flags & DT_CALCRECT) != 0) {
        rect.right = rect.left + static_cast<std::int32_t>(widest) * m.averageCharWidth;
        rect.bottom = rect.top + lines * m.height;
    }
    return lines * m.height;
}

void FakeDesktop::FillRect(DeviceContext, const Rect&, Color) {}

void FakeDesktop::DrawFocusRect(DeviceContext, const Rect&) {}

Color FakeDesktop::SetTextColor(DeviceContext dc, Color color) {
    return std::exchange(Dc(dc).textColor, color);
}

Color FakeDesktop::SetBkColor(DeviceContext dc, Color color) {
    return std::exchange(Dc(dc).bkColor, color);
}

int FakeDesktop::SetBkMode(DeviceContext dc, int mode) {
    return std::exchange(Dc(dc).bkMode, mode);
}

Point FakeDesktop::MoveToEx(DeviceContext dc, std::int32_t x, std::int32_t y) {
    return std::exchange(Dc(dc).position, Point{x, y});
}

std::uint32_t FakeDesktop::SetTextAlign(DeviceContext dc, std::uint32_t flags) {
    return std::exchange(Dc(dc).textAlign, flags);
}

bool FakeDesktop::TextOut(DeviceContext dc, std::int32_t, std::int32_t, std::string_view text) {
    DcState& state = Dc(dc);
    // With TA_UPDATECP the current position moves on by the width of the text, so successive calls
    // continue one line; MoveToEx gives the starting point.
    if ((state.textAlign & TA_UPDATECP) != 0) {
        Size extent;
        GetTextExtentPoint(dc, text, extent);
        state.position.x += extent.cx;
    }
    return true;
}

void FakeDesktop::DrawTransparentBitmap(DeviceContext, GdiObject, std::int32_t, std::int32_t,
                                        Color) {}

// Fixed colours, independent of the machine's theme; an index not listed gives mid grey.
Color FakeDesktop::GetSysColor(int index) {
    switch (index) {
        case COLOR_WINDOW:
            return Rgb(255, 255, 255);
        case COLOR_WINDOWTEXT:
        case COLOR_BTNTEXT:
        case COLOR_INFOTEXT:
            return Rgb(0, 0, 0);
        case COLOR_HIGHLIGHT:
            return Rgb(0, 0, 128);
        case COLOR_HIGHLIGHTTEXT:
        case COLOR_BTNHIGHLIGHT:
            return Rgb(255, 255, 255);
        case COLOR_BTNFACE:
            return Rgb(192, 192, 192);
        case COLOR_INFOBK:
            return Rgb(255, 255, 225);
        default:
            return Rgb(128, 128, 128);
    }
}

// --- Menus ---------------------------------------------------------------------

MenuHandle FakeDesktop::CreateMenu() {
    MenuHandle menu = ++nextMenu_;
    // Creates the empty item list, by which AppendMenu and TrackPopupMenu recognise the menu.
    menus_[menu];
    return menu;
}

bool FakeDesktop::AppendMenu(MenuHandle menu, std::uintptr_t id, std::string_view text) {
    auto found = menus_.find(menu);
    if (found == menus_.end())
        return false;
    found->second.emplace_back(id, std::string(text));
    return true;
}

bool FakeDesktop::SetMenu(WindowHandle window, MenuHandle menu) {
    if (!Exists(window))
        return false;
    // Records the handle only: the bounds stay as they are, and the menu remains until DestroyMenu
    // even after the window is gone.
    Window(window).menu = menu;
    return true;
}

// The callback makes the user's choice; without one the menu counts as left without a choice.
std::uintptr_t FakeDesktop::TrackPopupMenu(MenuHandle menu, Point at, WindowHandle) {
    if (menus_.count(menu) == 0)
        return 0;
    return onPopupMenu ? onPopupMenu(menu, at) : 0;
}

void FakeDesktop::DestroyMenu(MenuHandle menu) {
    menus_.erase(menu);
}

// --- Process -------------------------------------------------------------------

MutexHandle FakeDesktop::CreateMutex(std::string_view name, bool& existed) {
    // Each name carries a count of open handles. The first call finds no entry and reports existed
    // as false; a second before any close reports true and raises the count to 2.
    auto [it, inserted] = mutexes_.try_emplace(std::string(name), 0);
    existed = !inserted && it->second > 0;
    ++it->second;
    MutexHandle handle = ++nextMutex_;
    mutexHandles_[handle] = it->first;
    return handle;
}

void FakeDesktop::CloseMutex(MutexHandle mutex) {
    auto found = mutexHandles_.find(mutex);
    if (found == mutexHandles_.end())
        return;
    // The name is forgotten with its last handle, so the next CreateMutex reports it as new.
    // Closing a handle twice does no harm to the count, because the handle itself is erased below.
    if (--mutexes_[found->second] <= 0)
        mutexes_.erase(found->second);
    mutexHandles_.erase(found);
}

bool FakeDesktop::PublishProcessId(std::string_view name) {
    // Takes the desktop name as it is now: a later change to desktopName shows only after
    // publishing again.
    published_[std::string(name)] = {CurrentProcessId(), desktopName};
    return true;
}

std::uint32_t FakeDesktop::PublishedProcessId(std::string_view name) {
    auto found = published_.find(name);
    return found != published_.end() ? found->second.processId : 0;
}

std::string FakeDesktop::PublishedDesktopName(std::string_view name) {
    auto found = published_.find(name);
    return found != published_.end() ? found->second.desktop : std::string();
}

ProcessResources FakeDesktop::GetProcessResources(std::uint32_t processId) {
    ProcessResources resources;
    // Only this program, by 0 or by its own id, has counts; any other id gives zeros. Device
    // contexts count as GDI objects, so a missing ReleaseDC shows up as growth. privateBytes stays
    // 0.
    if (processId != 0 && processId != OwnProcessId)
        return resources;
    resources.windows = static_cast<std::uint32_t>(windows_.size());
    resources.userObjects = resources.windows;
    resources.gdiObjects = static_cast<std::uint32_t>(gdiObjects_.size() + deviceContexts_.size());
    return resources;
}

void FakeDesktop::Sleep(std::uint32_t milliseconds) {
    // Runs before the loop, so the callback can change which windows are busy and have it count
    // for this very wait. No real time passes.
    if (onSleep)
        onSleep(milliseconds);
    for (auto& [handle, window] : windows_) {
        // A window without a procedure that isn't busy is taken to have painted during the wait,
        // which is how GetUpdateRect tells that its program has caught up. A busy one keeps its
        // pending mark.
        if (window.proc == nullptr && !window.busy)
            window.updatePending = false;
    }
}

void FakeDesktop::ExitProcess(int exitCode) {
    // Throwing satisfies [[noreturn]] while keeping the test process alive; the stack unwinds, so
    // destructors run, and the catcher gets the exit code.
    throw ProcessExit{exitCode};
}

}  // namespace kelvadin::platform::fake
