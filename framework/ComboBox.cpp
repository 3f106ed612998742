#include "framework/ComboBox.h"

#include "framework/Form.h"
#include "framework/Messages.h"
#include "platform/Constants.h"

namespace kelvadin::framework {

using namespace platform;

namespace {
constexpr std::uint32_t CBS_DROPDOWNLIST = 0x0003;
// CB_SETEDITSEL's start -1 (low word): no text selected; start 0 and end -1
// (high word): the whole text.
constexpr std::intptr_t NoEditSelection = 0xFFFF;
constexpr std::intptr_t WholeEditSelection = static_cast<std::intptr_t>(0xFFFF0000u);
}  // namespace

TCustomComboBox::TCustomComboBox(TComponent* owner)
    : TWinControl(owner),
      items_(*this,
             {CB_ADDSTRING, CB_INSERTSTRING, CB_DELETESTRING, CB_RESETCONTENT, CB_INITSTORAGE}) {
    SetBounds(0, 0, 145, 24);
    SetTabStop(true);
    SetColor(clWindow);
    SetControlStyle(csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks | csFixedHeight);
    items_.OnChange = [this](RowChange change, int index) { RowsChanged(change, index); };
}

TCustomComboBox::~TCustomComboBox() {
    // The callback captures this, and items_ is destroyed only after this body, so the link is cut
    // first.
    items_.OnChange = nullptr;
}

void TCustomComboBox::CreateParams(platform::CreateParams& params) {
    TWinControl::CreateParams(params);
    params.baseClassName = "COMBOBOX";
    params.style |=
        WS_VSCROLL | CBS_AUTOHSCROLL | (style_ == csDropDownList ? CBS_DROPDOWNLIST : CBS_DROPDOWN);
    // The system takes a drop-down box's creation height to include the open list. With the
    // defaults this is 24 + 8 * 16 + 2 = 154.
    params.height = WindowHeight();
}

void TCustomComboBox::CreateWnd() {
    TWinControl::CreateWnd();
    Desktop& desktop = CurrentDesktop();
    WindowHandle window = Handle();
    desktop.SendMessage(window, CB_SETITEMHEIGHT, 0, itemHeight_);
    FitSelectionField();
    // The rows have to be in the window before CB_SETCURSEL can select one of them.
    items_.ShowInWindow();
    if (itemIndex_ >= 0) {
        desktop.SendMessage(window, CB_SETCURSEL, static_cast<std::uintptr_t>(itemIndex_), 0);
    } else {
        // With no row picked, the stored text is free text and has to be put back by itself.
        desktop.SetWindowText(window, Text().view());
    }
}

void TCustomComboBox::BoundsChanged() {
    if (HandleAllocated()) {
        CurrentDesktop().MoveWindow(
            Handle(), {Left(), Top(), Left() + Width(), Top() + WindowHeight()}, true);
    }
}

void TCustomComboBox::FitSelectionField() {
    Desktop& desktop = CurrentDesktop();
    constexpr auto selectionField = static_cast<std::uintptr_t>(-1);
    const std::intptr_t field = desktop.SendMessage(Handle(), CB_GETITEMHEIGHT, selectionField, 0);
    const std::int32_t closed = desktop.GetWindowRect(Handle()).Height();
    // The frame around the field stays the same, so the field grows by what the closed box lacks:
    // a field of 16 in a box of 22 with a planned height of 24 gives 16 + 24 - 22 = 18. A failed
    // query (-1) or a result of zero or less changes nothing.
    const std::intptr_t wanted = field + Height() - closed;
    if (field > 0 && closed != Height() && wanted > 0)
        desktop.SendMessage(Handle(), CB_SETITEMHEIGHT, selectionField, wanted);
}

void TCustomComboBox::SetItemIndex(int index) {
    index = RowOrNone(index, items_.Count());
    itemIndex_ = index;
    // SetText would send CM_TEXTCHANGED, whose handler resets itemIndex_ to -1, so the text is
    // stored without that message. With index -1 the stored text stays as it was.
    if (index >= 0)
        TakeTextFromWindow(items_.Get(index).view());
    if (HandleAllocated())
        CurrentDesktop().SendMessage(Handle(), CB_SETCURSEL, static_cast<std::uintptr_t>(index), 0);
}

void TCustomComboBox::SetStyle(TComboBoxStyle style) {
    // The style becomes window style bits only in CreateParams, so a change needs a new window.
    StoreAndRecreate(style_, style);
}

void TCustomComboBox::SetItemHeight(int height) {
    // Item 0 stands for the rows of the list; the closed box's field is item -1 and is left to
    // FitSelectionField.
    if (StoreRowHeight(itemHeight_, height) && HandleAllocated())
        CurrentDesktop().SendMessage(Handle(), CB_SETITEMHEIGHT, 0, height);
}

void TCustomComboBox::ChangeScale(int multiplier, int divider) {
    TWinControl::ChangeScale(multiplier, divider);
    if (multiplier != divider && divider != 0)
        SetItemHeight(MulDiv(itemHeight_, multiplier, divider));
}

bool TCustomComboBox::DroppedDown() {
    return HandleAllocated() &&
           CurrentDesktop().SendMessage(Handle(), CB_GETDROPPEDSTATE, 0, 0) != 0;
}

void TCustomComboBox::RowsChanged(RowChange change, int index) {
    // The pick is a position, so a row inserted or deleted above it would leave it pointing at
    // another item.
    itemIndex_ = FollowRowChange(itemIndex_, change, index);
}

void TCustomComboBox::Change() {
    Fire(OnChange, this);
}

void TCustomComboBox::WndProc(Message& message) {
    switch (message.msg) {
        case CM_TEXTCHANGED:
            itemIndex_ = -1;
            TWinControl::WndProc(message);
            return;
        case CN_COMMAND:
            CNCommand(message);
            return;
        case CN_SYSKEYDOWN:
            if ((message.wParam == VK_DOWN || message.wParam == VK_UP) && AltDown(message)) {
                FlipList(message);
                return;
            }
            TWinControl::WndProc(message);
            return;
        case CM_FONTCHANGED:
            TWinControl::WndProc(message);
            if (HandleAllocated())
                FitSelectionField();
            return;
        case WM_SIZE: {
            // The box keeps its own height; the window's counts the list too.
            std::int32_t height = Height();
            TWinControl::WndProc(message);
            bounds_.bottom = bounds_.top + height;
            return;
        }
        case WM_SETFOCUS:
            // The system's box selects its text on the first arrival only;
            // every arrival but a click on the box selects all, as in an edit.
            TWinControl::WndProc(message);
            if (style_ != csDropDownList && !ClickedNow())
                CurrentDesktop().SendMessage(Handle(), CB_SETEDITSEL, 0, WholeEditSelection);
            return;
        case WM_GETDLGCODE:
            // An open list takes Enter and Esc itself: the box takes the
            // item and closes the list, and no button of the form acts.
            DefaultHandler(message);
            message.result |= DLGC_WANTARROWS | DLGC_WANTCHARS;
            if (DroppedDown())
                message.result |= DLGC_WANTALLKEYS;
            return;
        default:
            TWinControl::WndProc(message);
    }
}

// Alt+Down and Alt+Up open and close the list. The system's edit would take
// them without the window's default handling seeing a key after the Alt, so
// that the Alt's release opened the menu bar (under Wine) and the arrows
// went there: the box flips the list itself and the form's default
// handling sees the key.
void TCustomComboBox::FlipList(Message& message) {
    CurrentDesktop().SendMessage(Handle(), CB_SHOWDROPDOWN, DroppedDown() ? 0 : 1, 0);
    if (TCustomForm* form = ParentForm()) {
        Message key{WM_SYSKEYDOWN, message.wParam, message.lParam, 0};
        form->DefaultHandler(key);
    }
    message.result = 1;
}

// The window tells of a pick before its edit shows the item, so the text is
// taken from the item itself.
void TCustomComboBox::CNCommand(Message& message) {
    Desktop& desktop = CurrentDesktop();
    switch (CommandCode(message)) {
        case CBN_SELCHANGE: {
            auto picked = static_cast<int>(desktop.SendMessage(Handle(), CB_GETCURSEL, 0, 0));
            if (picked < 0 || picked >= items_.Count())
                return;
            itemIndex_ = picked;
            TakeTextFromWindow(items_.Get(picked).view());
            Change();
            break;
        }
        case CBN_SETFOCUS:
            // A click gives the box's edit the focus without the box's own
            // window hearing of it: the form learns here where Tab goes on.
            if (TCustomForm* form = ParentForm())
                form->SetFocusedControl(this);
            break;
        case CBN_KILLFOCUS:
            // The system's edit inside keeps its selection shown without
            // the focus; Wine's box does not take it away, so the text
            // would stay highlighted beside the control that has the focus.
            if (style_ != csDropDownList)
                desktop.SendMessage(Handle(), CB_SETEDITSEL, 0, NoEditSelection);
            break;
        case CBN_EDITCHANGE:
            itemIndex_ = -1;
            TakeTextFromWindow(desktop.GetWindowText(Handle()));
            Change();
            break;
        default:
            break;
    }
}

}  // namespace kelvadin::framework
