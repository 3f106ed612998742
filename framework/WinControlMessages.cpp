// The messages every windowed control handles: reflection of notifications
// to the child they are about, key handling, focus, size and the CM_
// announcements of TControl's setters.
#include <utility>
#include <vector>

#include "framework/Form.h"
#include "framework/Menus.h"
#include "framework/Messages.h"
#include "framework/WinControl.h"
#include "platform/Constants.h"

namespace kelvadin::framework {

using namespace platform;

// Whether a case calls DefaultHandler decides if the window's own procedure sees the message at
// all; a case without that call ends the message here. Numbers not listed fall through to
// TControl::WndProc.
void TWinControl::WndProc(Message& message) {
    Desktop& desktop = CurrentDesktop();
    switch (message.msg) {
        case WM_COMMAND:
            WMCommand(message);
            break;
        case WM_DRAWITEM:
            WMDrawItem(message);
            break;
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORSTATIC:
            // The system asks the parent for a child's colours, so the question goes back to the
            // child under its CN_ number. The child's answer, a brush, becomes the result the
            // system reads. A window that is not one of our controls gets the default colours.
            if (TWinControl* child = ChildWithHandle(static_cast<WindowHandle>(message.lParam))) {
                message.result = child->Perform(CN_BASE + message.msg, message.wParam, 0);
            } else {
                DefaultHandler(message);
            }
            break;
        case CN_CTLCOLOREDIT:
        case CN_CTLCOLORLISTBOX:
        case CN_CTLCOLORBTN:
        case CN_CTLCOLORSTATIC:
            CNCtlColor(message);
            break;
        case WM_SIZE:
            WMSize(message);
            break;
        case WM_SETFOCUS:
            WMSetFocus(message);
            break;
        case WM_KILLFOCUS:
            WMKillFocus(message);
            break;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: {
            // Handlers take this copy by reference. Zero means the key was used up and the window
            // never sees it; another value is written back to wParam, so the window acts on the
            // replaced key.
            auto key = static_cast<std::uint16_t>(message.wParam);
            if (!DoKeyDown(key, KeyDataToShiftState(message.lParam))) {
                message.wParam = key;
                DefaultHandler(message);
            }
            break;
        }
        case WM_KEYUP:
        case WM_SYSKEYUP: {
            auto key = static_cast<std::uint16_t>(message.wParam);
            // A release goes straight to the control: unlike DoKeyDown, this path does not offer
            // the key to a previewing form.
            KeyUp(key, KeyDataToShiftState(message.lParam));
            if (key != 0) {
                message.wParam = key;
                DefaultHandler(message);
            }
            break;
        }
        case WM_CHAR: {
            auto key = static_cast<char>(message.wParam);
            if (!DoKeyPress(key)) {
                // The cast through unsigned char prevents sign extension. Where char is signed,
                // 0xE9 is -23 and would otherwise fill the upper bits of wParam; this way it
                // arrives as 233.
                message.wParam = static_cast<unsigned char>(key);
                DefaultHandler(message);
            }
            break;
        }
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK:
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP:
        case WM_MOUSEMOVE:
            // The window acts first, so event handlers find the state that the click or move has
            // left behind.
            DefaultHandler(message);
            MouseMessage(message);
            break;
        case CN_KEYDOWN:
        case CN_SYSKEYDOWN:
            CNKeyDown(message);
            break;
        case CN_CHAR:
            CNChar(message);
            break;
        case CN_SYSCHAR:
            // Alt+Space is not offered as an accelerator, because the system uses it to open the
            // window menu.
            if (TCustomForm* form = ParentForm(); form != nullptr && message.wParam != VK_SPACE)
                message.result = form->Perform(CM_DIALOGCHAR, message.wParam, message.lParam);
            break;
        case CM_ENABLEDCHANGED:
            if (handle_ != 0)
                desktop.EnableWindow(handle_, Enabled());
            break;
        case CM_VISIBLECHANGED:
            if (handle_ != 0)
                desktop.ShowWindow(handle_, Visible() ? SW_SHOW : SW_HIDE);
            break;
        case CM_TEXTCHANGED:
            if (handle_ != 0)
                desktop.SetWindowText(handle_, Caption().view());
            break;
        case CM_FONTCHANGED:
            CMFontChanged(message);
            break;
        case CM_COLORCHANGED:
            // The cached brush still has the old colour. It must go before the repaint, whose
            // colour question makes CNCtlColor create a new one.
            FreeBrush();
            if (handle_ != 0)
                desktop.InvalidateRect(handle_, nullptr, true);
            // The loop walks a copy of the list, since a handler that inserts or removes a child
            // would invalidate iterators into controls_.
            for (TControl* control : std::vector<TControl*>(controls_))
                control->Perform(CM_PARENTCOLORCHANGED);
            break;
        case CM_SHOWHINTCHANGED:
            for (TControl* control : std::vector<TControl*>(controls_))
                control->Perform(CM_PARENTSHOWHINTCHANGED);
            break;
        case CM_CTL3DCHANGED:
            for (TControl* control : std::vector<TControl*>(controls_))
                control->Perform(CM_PARENTCTL3DCHANGED);
            break;
        case CM_PARENTCTL3DCHANGED:
            ParentCtl3DChanged();
            break;
        case CM_DIALOGKEY:
        case CM_DIALOGCHAR:
        case CM_FOCUSCHANGED:
            Broadcast(message);
            break;
        default:
            TControl::WndProc(message);
    }
}

// The system control paints its ground in the control's colour and its
// text in the font's.
void TWinControl::CNCtlColor(Message& message) {
    Desktop& desktop = CurrentDesktop();
    const auto dc = static_cast<DeviceContext>(message.wParam);
    desktop.SetTextColor(dc, ColorToRGB(Font().Color()));
    desktop.SetBkColor(dc, ColorToRGB(Color()));
    // The brush is made at the first question and kept for later ones. The system only borrows a
    // brush returned this way, so the control remains its owner and releases it in FreeBrush.
    if (brush_ == 0)
        brush_ = desktop.CreateSolidBrush(ColorToRGB(Color()));
    message.result = static_cast<std::intptr_t>(brush_);
}

// The field is zeroed as the brush is handed over for deletion, so a second call does nothing and
// the next colour question makes a fresh brush.
void TWinControl::FreeBrush() {
    if (brush_ != 0)
        CurrentDesktop().DeleteObject(std::exchange(brush_, 0));
}

// After the window's own handling: the mouse events, and on a right click
// the control's pop-up menu at the pointer.
void TWinControl::MouseMessage(const Message& message) {
    // The halves are signed, because a captured pointer can be left of or above the window. An
    // lParam of 0x0005FFFF gives x = -1 and y = 5.
    const auto x = static_cast<std::int16_t>(message.lParam & 0xFFFF);
    const auto y = static_cast<std::int16_t>((message.lParam >> 16) & 0xFFFF);
    TShiftState shift = MouseFlagsToShiftState(message.wParam);
    switch (message.msg) {
        case WM_MOUSEMOVE:
            Fire(OnMouseMove, this, shift, x, y);
            return;
        case WM_LBUTTONUP:
            Fire(OnMouseUp, this, mbLeft, shift, x, y);
            return;
        case WM_MBUTTONUP:
            Fire(OnMouseUp, this, mbMiddle, shift, x, y);
            return;
        case WM_RBUTTONUP:
            Fire(OnMouseUp, this, mbRight, shift, x, y);
            // Tested after OnMouseUp has run, since that handler may have changed the menu or
            // destroyed the window. The menu wants screen coordinates, the message carries client
            // ones.
            if (PopupMenu() != nullptr && handle_ != 0)
                PopupMenu()->Popup(CurrentDesktop().ClientToScreen(handle_, {x, y}), handle_);
            return;
        default:
            break;
    }
    const bool twice = message.msg == WM_LBUTTONDBLCLK || message.msg == WM_RBUTTONDBLCLK ||
                       message.msg == WM_MBUTTONDBLCLK;
    if (twice)
        shift |= ssDouble;
    // This relies on the numeric order of the messages: left, right, then middle, each as down,
    // up, double click. WM_RBUTTONDOWN (0x204) lies above WM_LBUTTONDBLCLK (0x203) and not above
    // WM_RBUTTONDBLCLK (0x206), so it gives mbRight. Moves and releases have returned already.
    const TMouseButton button = message.msg <= WM_LBUTTONDBLCLK   ? mbLeft
                                : message.msg <= WM_RBUTTONDBLCLK ? mbRight
                                                                  : mbMiddle;
    Fire(OnMouseDown, this, button, shift, x, y);
}

void TWinControl::DefaultHandler(Message& message) {
    if (handle_ != 0)
        CurrentDesktop().CallDefaultProcedure(handle_, message);
}

// All children get the same message object, so a result set by one is seen here and ends the
// round. A windowed child that handles a dialog message in the base WndProc broadcasts it in turn,
// which carries it down the tree depth first.
void TWinControl::Broadcast(Message& message) {
    for (TControl* control : std::vector<TControl*>(controls_)) {
        control->WndProc(message);
        if (message.result != 0)
            return;
    }
}

TWinControl* TWinControl::ChildWithHandle(WindowHandle window) {
    if (window == 0 || window == handle_)
        return nullptr;
    TWinControl* control = FindControl(window);
    // FindControl walks up to the nearest control of ours, so a foreign window inside a control
    // would yield its container. Comparing handles rejects that and keeps its notifications from
    // being taken for the container's own.
    return control != nullptr && control->handle_ == window ? control : nullptr;
}

// A command from a menu carries no window, so ChildWithHandle gives null and the message takes the
// default path.
void TWinControl::WMCommand(Message& message) {
    if (TWinControl* child = ChildWithHandle(CommandWindow(message))) {
        message.result = child->Perform(CN_COMMAND, message.wParam, message.lParam);
        return;
    }
    DefaultHandler(message);
}

void TWinControl::WMDrawItem(Message& message) {
    const DrawItem* item = DrawItemOf(message);
    if (TWinControl* child = item != nullptr ? ChildWithHandle(item->window) : nullptr) {
        message.result = child->Perform(CN_DRAWITEM, message.wParam, message.lParam);
        return;
    }
    DefaultHandler(message);
}

void TWinControl::WMSize(Message& message) {
    DefaultHandler(message);
    if (message.wParam != SIZE_MINIMIZED && handle_ != 0) {
        // The window was sized by the user or the system: the object follows.
        Desktop& desktop = CurrentDesktop();
        // The window rectangle is in screen coordinates, while a child's bounds count from its
        // parent's client area. With the parent's origin at (100, 200), a window at (110, 220,
        // 210, 250) is stored as (10, 20, 110, 50). The field is set directly, as the window
        // already has this size. A minimized window is skipped, so the bounds from before remain.
        Rect outer = desktop.GetWindowRect(handle_);
        if (parent_ != nullptr && parent_->handle_ != 0) {
            Point origin = desktop.ClientToScreen(parent_->handle_, {0, 0});
            outer = {outer.left - origin.x, outer.top - origin.y, outer.right - origin.x,
                     outer.bottom - origin.y};
        }
        bounds_ = outer;
    }
    AlignControls();
}

void TWinControl::WMSetFocus(Message& message) {
    // The form learns of the new focus before the window's own handling. A form that receives the
    // focus itself is not recorded as its own focused control.
    if (TCustomForm* form = ParentForm(); form != nullptr && form != static_cast<TControl*>(this))
        form->SetFocusedControl(this);
    DefaultHandler(message);
}

void TWinControl::WMKillFocus(Message& message) {
    DefaultHandler(message);
}

void TWinControl::CMFontChanged(Message&) {
    // The last argument, 1, asks the window to redraw at once. Children are told even without a
    // window, as the font also matters to their objects.
    if (handle_ != 0)
        CurrentDesktop().SendMessage(handle_, WM_SETFONT, Font().Handle(), 1);
    for (TControl* control : std::vector<TControl*>(controls_))
        control->Perform(CM_PARENTFONTCHANGED);
}

// A key on its way to the control: the form takes Tab, Enter, Esc and the
// arrows as dialog keys unless the control wants them itself.
void TWinControl::CNKeyDown(Message& message) {
    // A result of 1 means the key is used up. It is set in advance and taken back at the end if
    // the form did not want the key.
    message.result = 1;
    std::intptr_t mask = 0;
    switch (message.wParam) {
        case VK_TAB:
            mask = DLGC_WANTTAB;
            break;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
            mask = DLGC_WANTARROWS;
            break;
        case VK_RETURN:
        case VK_ESCAPE:
            mask = DLGC_WANTALLKEYS;
            break;
        default:
            break;
    }
    TCustomForm* form = ParentForm();
    // The control is asked first, and only for the flag that belongs to this key: one that answers
    // just DLGC_WANTALLKEYS keeps Enter and Esc but still gives up Tab. Keys with a zero mask skip
    // the form altogether.
    if (mask != 0 && form != nullptr && (Perform(WM_GETDLGCODE) & mask) == 0 &&
        form->Perform(CM_DIALOGKEY, message.wParam, message.lParam) != 0) {
        return;
    }
    message.result = 0;
}

// A character that the control does not take is offered as an accelerator.
void TWinControl::CNChar(Message& message) {
    message.result = 1;
    TCustomForm* form = ParentForm();
    // A control that answers DLGC_WANTCHARS keeps its characters as input, so typing a letter
    // there cannot trigger another control's accelerator.
    if (form != nullptr && (Perform(WM_GETDLGCODE) & DLGC_WANTCHARS) == 0 &&
        form->Perform(CM_DIALOGCHAR, message.wParam, message.lParam) != 0) {
        return;
    }
    message.result = 0;
}

bool TWinControl::DoKeyDown(std::uint16_t& key, TShiftState shift) {
    TCustomForm* form = ParentForm();
    // A form is not its own previewer, or its key event would run twice for one key. The form
    // works on the same key variable, so a key it changes reaches the control changed, and a zero
    // stops it here.
    if (form != nullptr && form != static_cast<TControl*>(this) && form->KeyPreview()) {
        form->KeyDown(key, shift);
        if (key == 0)
            return true;
    }
    KeyDown(key, shift);
    return key == 0;
}

// Follows the same order as DoKeyDown, with the null character as the sign that the key was used
// up.
bool TWinControl::DoKeyPress(char& key) {
    TCustomForm* form = ParentForm();
    if (form != nullptr && form != static_cast<TControl*>(this) && form->KeyPreview()) {
        form->KeyPress(key);
        if (key == '\0')
            return true;
    }
    KeyPress(key);
    return key == '\0';
}

void TWinControl::KeyDown(std::uint16_t& key, TShiftState shift) {
    Fire(OnKeyDown, this, key, shift);
}

void TWinControl::KeyUp(std::uint16_t& key, TShiftState shift) {
    Fire(OnKeyUp, this, key, shift);
}

void TWinControl::KeyPress(char& key) {
    Fire(OnKeyPress, this, key);
}

}  // namespace kelvadin::framework
