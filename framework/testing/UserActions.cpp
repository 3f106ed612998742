/*
 * Plays the part of a user by sending or posting the messages that typing, clicking and picking
 * would cause, so controls react through their normal message handling. Most helpers take a
 * control and use its Handle(), which makes the window if needed; key presses go to whichever
 * window has the focus. Where a fake desktop cannot act like a real window, the helpers script its
 * answers or build the message themselves.
 */
#include "framework/testing/UserActions.h"

#include <string>

#include "framework/Application.h"
#include "framework/Messages.h"
#include "platform/Constants.h"
#include "platform/fake/FakeDesktop.h"
#include "platform/recording/RecordingDesktop.h"

namespace kelvadin::framework::testing {

using namespace platform;

namespace {

// The fake desktop in use, also when it is recorded; null on another one.
fake::FakeDesktop* Fake() {
    Desktop* desktop = &CurrentDesktop();
    // A recorder wraps another desktop, so the cast to the fake has to look at the inner one.
    if (auto* recorder = dynamic_cast<recording::RecordingDesktop*>(desktop))
        desktop = &recorder->Inner();
    return dynamic_cast<fake::FakeDesktop*>(desktop);
}

std::intptr_t MousePosition(Point at) {
    // The masks keep a negative coordinate inside its own 16 bits: (-1, 5) becomes 0x0005FFFF,
    // which MouseMessage reads back as -1 and 5.
    return static_cast<std::intptr_t>((static_cast<std::uint32_t>(at.y) & 0xFFFF) << 16 |
                                      (static_cast<std::uint32_t>(at.x) & 0xFFFF));
}

void HoldShiftKeys(TShiftState shift, bool down) {
    Desktop& desktop = CurrentDesktop();
    KeyboardState state{};
    desktop.GetKeyboardState(state);
    // The high bit marks a key as held. Modifiers not in shift are cleared as well, and with down
    // false all three are released; the other keys keep the state just read.
    auto put = [&](std::uint8_t key, bool held) { state[key] = held && down ? 0x80 : 0; };
    put(VK_SHIFT, (shift & ssShift) != 0);
    put(VK_CONTROL, (shift & ssCtrl) != 0);
    put(VK_MENU, (shift & ssAlt) != 0);
    desktop.SetKeyboardState(state);
}

}  // namespace

void ProcessMessages() {
    if (TApplication* application = Application()) {
        application->ProcessMessages();
        return;
    }
    // Without an application a plain loop empties the queue, including messages posted while it
    // runs.
    Desktop& desktop = CurrentDesktop();
    QueuedMessage message;
    while (desktop.PeekMessage(message))
        desktop.DispatchMessage(message);
}

// The notification goes to the parent, as a system control would send it; WMCommand there finds
// the child by its window and reflects it as CN_COMMAND.
void Notify(TWinControl& control, std::uint16_t code) {
    WindowHandle window = control.Handle();
    Desktop& desktop = CurrentDesktop();
    Message command = MakeCommand(0, code, window);
    desktop.SendMessage(desktop.GetParent(window), WM_COMMAND, command.wParam, command.lParam);
}

void TypeInto(TCustomEdit& edit, std::string_view text) {
    // The text is set before the notification, so a handler that reads the window finds the new
    // text.
    CurrentDesktop().SetWindowText(edit.Handle(), text);
    Notify(edit, static_cast<std::uint16_t>(EN_CHANGE));
}

void TypeInto(TCustomComboBox& combo, std::string_view text) {
    CurrentDesktop().SetWindowText(combo.Handle(), text);
    Notify(combo, static_cast<std::uint16_t>(CBN_EDITCHANGE));
}

void PickRow(TCustomListBox& list, int index) {
    WindowHandle window = list.Handle();
    if (fake::FakeDesktop* fake = Fake()) {
        // The fake is told which row to report when asked. A real list is given the selection, but
        // LB_SETCURSEL sends no notification of its own, so both ways need the one below.
        fake->SetDefaultAnswer(window, LB_GETCURSEL, index);
    } else {
        CurrentDesktop().SendMessage(window, LB_SETCURSEL, static_cast<std::uintptr_t>(index), 0);
    }
    Notify(list, static_cast<std::uint16_t>(LBN_SELCHANGE));
}

void PickItem(TCustomComboBox& combo, int index) {
    WindowHandle window = combo.Handle();
    if (fake::FakeDesktop* fake = Fake()) {
        fake->SetDefaultAnswer(window, CB_GETCURSEL, index);
    } else {
        CurrentDesktop().SendMessage(window, CB_SETCURSEL, static_cast<std::uintptr_t>(index), 0);
    }
    Notify(combo, static_cast<std::uint16_t>(CBN_SELCHANGE));
}

// Only the click notification is sent, so no mouse messages reach the button; ClickAt is the one
// that produces those.
void ClickButton(TWinControl& button) {
    Notify(button, static_cast<std::uint16_t>(BN_CLICKED));
}

void ClickAt(TWinControl& control, Point at) {
    Desktop& desktop = CurrentDesktop();
    WindowHandle window = control.Handle();
    desktop.SendMessage(window, WM_LBUTTONDOWN, 1, MousePosition(at));
    desktop.SendMessage(window, WM_LBUTTONUP, 0, MousePosition(at));
}

void MoveMouseOver(TWinControl& control) {
    Desktop& desktop = CurrentDesktop();
    WindowHandle window = control.Handle();
    Point inside{control.Width() / 2, control.Height() / 2};
    // The fake's pointer is moved too, so code that asks for the cursor position agrees with the
    // message.
    if (fake::FakeDesktop* fake = Fake())
        fake->SetCursorPos(desktop.ClientToScreen(window, inside));
    desktop.PostMessage(window, WM_MOUSEMOVE, 0, MousePosition(inside));
    ProcessMessages();
}

void PressKey(std::uint16_t virtualKey, TShiftState shift, char character) {
    Desktop& desktop = CurrentDesktop();
    WindowHandle target = desktop.GetFocus();
    bool alt = (shift & ssAlt) != 0;
    // Bit 29 has to be set for Alt, because KeyDataToShiftState reads Alt from the key data and
    // not from the key-state table.
    std::intptr_t keyData = 1 | (alt ? 1 << 29 : 0);
    // Shift and Ctrl are looked up in the table when the message is handled, so they must be held
    // before the queue runs and until the release has been processed.
    HoldShiftKeys(shift, true);
    desktop.PostMessage(target, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, virtualKey, keyData);
    // The real message loop makes the character from the key itself.
    if (character != '\0' && Fake() != nullptr) {
        desktop.PostMessage(target, alt ? WM_SYSCHAR : WM_CHAR,
                            static_cast<unsigned char>(character), keyData);
    }
    ProcessMessages();
    // The key may have moved the focus, as Tab does; the release then belongs to the newly focused
    // window.
    target = desktop.GetFocus();
    desktop.PostMessage(target, alt ? WM_SYSKEYUP : WM_KEYUP, virtualKey,
                        keyData | static_cast<std::intptr_t>(3u << 30));
    ProcessMessages();
    HoldShiftKeys(shift, false);
}

void TypeKey(char character) {
    std::int16_t scan = CurrentDesktop().VkKeyScan(character);
    // -1 means no key of the layout gives this character, so nothing is typed. Otherwise the low
    // byte is the key and 0x100 means Shift: on a US layout 'A' gives 0x141, which is key 0x41
    // with Shift.
    if (scan == -1)
        return;
    TShiftState shift = (scan & 0x100) != 0 ? ssShift : 0;
    PressKey(static_cast<std::uint16_t>(scan & 0xFF), shift, character);
}

void DrawRow(TCustomListBox& list, int index, std::uint32_t itemState) {
    Desktop& desktop = CurrentDesktop();
    WindowHandle window = list.Handle();
    // A real window paints at once and asks for its rows itself, so index and itemState matter
    // only on the fake.
    if (Fake() == nullptr) {
        desktop.InvalidateRect(window, nullptr, true);
        desktop.UpdateWindow(window);
        return;
    }
    DrawItem item;
    item.controlType = ODT_LISTBOX;
    item.itemId = index;
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = itemState;
    item.window = window;
    item.dc = desktop.GetDC(window);
    std::int32_t top = (index < 0 ? 0 : index) * list.ItemHeight();  // an empty list: its first row
    // Rows are counted from the top of the client area: index 2 at a height of 16 covers 32 to 48.
    item.rect = {0, top, desktop.GetClientRect(window).Width(), top + list.ItemHeight()};
    // The message carries a pointer to the local item, so it must be sent, not posted: the handler
    // has to finish before the item and its device context go.
    desktop.SendMessage(desktop.GetParent(window), WM_DRAWITEM, 0,
                        reinterpret_cast<std::intptr_t>(&item));
    desktop.ReleaseDC(window, item.dc);
}

}  // namespace kelvadin::framework::testing
