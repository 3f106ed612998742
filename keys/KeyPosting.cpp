/*
 * Picks a target window and posts keyboard messages to it, changing the key-state table alongside.
 * PostKey looks up the target once and runs PostKeyCycle for each repeat: modifiers down, key
 * down, pending messages processed, key up, modifiers up. The table is written directly while the
 * messages wait in a queue, so the presses must be in it before the processing step and the
 * releases must come after. All state lives in the current Desktop; nothing is kept here between
 * calls.
 */
#include "keys/KeyPosting.h"

#include "platform/Constants.h"
#include "platform/Desktop.h"

namespace kelvadin::keys {

namespace {

using platform::Desktop;
using platform::WindowHandle;

constexpr std::uint32_t KeyDownParam = 0x00000001;
constexpr std::uint32_t AltHeldBit = 0x20000000;
// Bit 29 is left out, so or-ing this in keeps the Alt bit as it was: 0x00000001 becomes 0xD0000001
// and 0x20000001 becomes 0xF0000001.
constexpr std::uint32_t KeyUpBits = 0xD0000000;
constexpr std::uint8_t Pressed = 0x81;
constexpr std::uint8_t Released = 0x00;

// The callback instance of one enumeration, freed on every way out.
class CallbackInstance {
  public:
    CallbackInstance(Desktop& desktop, platform::EnumProc proc)
        : desktop_(desktop), instance_(desktop.MakeProcInstance(std::move(proc))) {}
    ~CallbackInstance() {
        if (instance_ != 0)
            desktop_.FreeProcInstance(instance_);
    }
    // A copy would free the same instance a second time.
    CallbackInstance(const CallbackInstance&) = delete;
    CallbackInstance& operator=(const CallbackInstance&) = delete;
    platform::ProcInstance Get() const { return instance_; }

  private:
    Desktop& desktop_;
    platform::ProcInstance instance_;
};

// The first child of parent whose class begins with "Edit", or 0.
WindowHandle FirstEditChild(Desktop& desktop, WindowHandle parent) {
    // Declared before the callback that refers to it, so it outlives the instance.
    TWindowObj windowObj;
    windowObj.SetWantedClass("Edit");
    CallbackInstance callback(
        desktop, [&windowObj](WindowHandle child) { return FindEditChild(child, windowObj); });
    if (callback.Get() == 0) {
        ShowKeyError("MakeprocInstanceFail");
    } else if (parent != 0) {
        // Win32 would enumerate the top-level windows for parent 0.
        desktop.EnumChildWindows(parent, callback.Get());
    }
    return windowObj.GetFoundWindow();
}

// lParam is widened from an unsigned type, so with a 64-bit intptr_t 0xD0000001 keeps its upper
// half zero.
void Post(Desktop& desktop, WindowHandle target, std::uint32_t msg, std::uintptr_t wParam,
          std::uint32_t lParam) {
    desktop.PostMessage(target, msg, wParam, static_cast<std::intptr_t>(lParam));
}

void PressModifiers(Desktop& desktop, WindowHandle target, bool shift, bool ctrl, bool alt,
                    std::uint32_t lParam) {
    platform::KeyboardState state{};
    desktop.GetKeyboardState(state);
    if (alt) {
        Post(desktop, target, platform::WM_SYSKEYDOWN, platform::VK_MENU, lParam);
        state[platform::VK_MENU] = Pressed;
    }
    if (shift) {
        Post(desktop, target, platform::WM_KEYDOWN, platform::VK_SHIFT, lParam);
        state[platform::VK_SHIFT] = Pressed;
    }
    if (ctrl) {
        Post(desktop, target, platform::WM_KEYDOWN, platform::VK_CONTROL, lParam);
        state[platform::VK_CONTROL] = Pressed;
    }
    // Writes back the whole table as read, with just the pressed modifiers changed.
    desktop.SetKeyboardState(state);
}

// In the reverse order of the presses; the Alt release clears its own Alt bit.
void ReleaseModifiers(Desktop& desktop, WindowHandle target, bool shift, bool ctrl, bool alt,
                      std::uint32_t lParam) {
    platform::KeyboardState state{};
    // Read afresh, since the messages processed after the press may have changed other entries.
    desktop.GetKeyboardState(state);
    if (ctrl) {
        Post(desktop, target, platform::WM_KEYUP, platform::VK_CONTROL, lParam);
        state[platform::VK_CONTROL] = Released;
    }
    if (shift) {
        Post(desktop, target, platform::WM_KEYUP, platform::VK_SHIFT, lParam);
        state[platform::VK_SHIFT] = Released;
    }
    if (alt) {
        // With Alt held lParam arrives as 0xF0000001 and goes out here as 0xD0000001.
        Post(desktop, target, platform::WM_SYSKEYUP, platform::VK_MENU, lParam & ~AltHeldBit);
        state[platform::VK_MENU] = Released;
    }
    desktop.SetKeyboardState(state);
}

void PostKeyCycle(Desktop& desktop, WindowHandle target, std::uint16_t key, bool shift, bool ctrl,
                  bool alt) {
    const bool modified = shift || ctrl || alt;
    std::uint32_t lParam = alt ? KeyDownParam | AltHeldBit : KeyDownParam;
    if (modified)
        PressModifiers(desktop, target, shift, ctrl, alt, lParam);
    Post(desktop, target, alt ? platform::WM_SYSKEYDOWN : platform::WM_KEYDOWN, key, lParam);
    // Lets the program handle the key down while the table still shows the modifiers pressed.
    // Nothing below waits for the up messages to be handled.
    desktop.ProcessPendingMessages();
    lParam |= KeyUpBits;
    Post(desktop, target, alt ? platform::WM_SYSKEYUP : platform::WM_KEYUP, key, lParam);
    if (modified)
        ReleaseModifiers(desktop, target, shift, ctrl, alt, lParam);
}

}  // namespace

bool FindEditChild(WindowHandle child, TWindowObj& windowObj) {
    if (!windowObj.MatchesClass(child))
        return true;
    windowObj.SetFoundWindow(child);
    return false;
}

// A focus window wins whatever its class or enabled state; the child search runs only without one.
WindowHandle TargetWindow() {
    Desktop& desktop = platform::CurrentDesktop();
    if (WindowHandle focus = desktop.GetFocus(); focus != 0)
        return focus;
    WindowHandle active = desktop.GetActiveWindow();
    // Only the first match counts: a disabled one is not passed over.
    WindowHandle child = FirstEditChild(desktop, active);
    if (child != 0 && desktop.IsWindowEnabled(child))
        return child;
    return active;
}

// The target is fixed before the loop, so the repeats stay together even if handling one of them
// moves the focus.
void PostKey(std::uint16_t key, std::int16_t count, bool shift, bool ctrl, bool alt) {
    WindowHandle target = TargetWindow();
    Desktop& desktop = platform::CurrentDesktop();
    for (int i = 0; i < count; ++i)
        PostKeyCycle(desktop, target, key, shift, ctrl, alt);
}

// Sends a lone WM_CHAR: no down or up message, no modifiers, and the key-state table is left
// alone.
void PostChar(std::uint8_t character) {
    WindowHandle target = TargetWindow();
    Desktop& desktop = platform::CurrentDesktop();
    Post(desktop, target, platform::WM_CHAR, character, KeyDownParam);
    desktop.ProcessPendingMessages();
}

void ShowKeyError(std::string_view text) {
    platform::CurrentDesktop().MessageBox(0, text, "Error",
                                          platform::MB_OK | platform::MB_ICONERROR);
}

}  // namespace kelvadin::keys
