#include "framework/ListBox.h"

#include "framework/Messages.h"
#include "platform/Constants.h"

namespace kelvadin::framework {

using namespace platform;

TCustomListBox::TCustomListBox(TComponent* owner)
    : TWinControl(owner),
      items_(*this,
             {LB_ADDSTRING, LB_INSERTSTRING, LB_DELETESTRING, LB_RESETCONTENT, LB_INITSTORAGE}) {
    SetBounds(0, 0, 121, 97);
    SetTabStop(true);
    SetColor(clWindow);
    SetControlStyle(csSetCaption | csDoubleClicks | csOpaque);
    items_.OnChange = [this](RowChange change, int index) { RowsChanged(change, index); };
}

TCustomListBox::~TCustomListBox() {
    // The members are destroyed after this body, itemIndex_ before items_. With the callback
    // cleared, a late row change cannot reach a half-destroyed object.
    items_.OnChange = nullptr;
}

void TCustomListBox::CreateParams(platform::CreateParams& params) {
    TWinControl::CreateParams(params);
    params.baseClassName = "LISTBOX";
    params.style |= WS_VSCROLL | LBS_NOTIFY | LBS_HASSTRINGS;
    if (style_ == lbOwnerDrawFixed)
        params.style |= LBS_OWNERDRAWFIXED;
    if (!integralHeight_)
        params.style |= LBS_NOINTEGRALHEIGHT;
    if (Ctl3D()) {
        params.exStyle |= WS_EX_CLIENTEDGE;
    } else {
        params.style |= WS_BORDER;
    }
}

void TCustomListBox::CreateWnd() {
    TWinControl::CreateWnd();
    Desktop& desktop = CurrentDesktop();
    if (style_ == lbOwnerDrawFixed)
        desktop.SendMessage(Handle(), LB_SETITEMHEIGHT, 0, itemHeight_);
    // The rows go in before the selection, because the window refuses to select a row it does not
    // have yet.
    items_.ShowInWindow();
    if (itemIndex_ >= 0)
        desktop.SendMessage(Handle(), LB_SETCURSEL, static_cast<std::uintptr_t>(itemIndex_), 0);
}

void TCustomListBox::SetItemIndex(int index) {
    index = RowOrNone(index, items_.Count());
    itemIndex_ = index;
    if (HandleAllocated())
        CurrentDesktop().SendMessage(Handle(), LB_SETCURSEL, static_cast<std::uintptr_t>(index), 0);
}

void TCustomListBox::SetStyle(TListBoxStyle style) {
    StoreAndRecreate(style_, style);
}

void TCustomListBox::SetItemHeight(int height) {
    // In the standard style the height is only stored; CreateWnd sends it once the style is
    // owner-drawn.
    if (StoreRowHeight(itemHeight_, height) && HandleAllocated() && style_ == lbOwnerDrawFixed)
        CurrentDesktop().SendMessage(Handle(), LB_SETITEMHEIGHT, 0, height);
}

void TCustomListBox::ChangeScale(int multiplier, int divider) {
    TWinControl::ChangeScale(multiplier, divider);
    if (multiplier != divider && divider != 0)
        SetItemHeight(MulDiv(itemHeight_, multiplier, divider));
}

void TCustomListBox::SetIntegralHeight(bool integral) {
    StoreAndRecreate(integralHeight_, integral);
}

// The selection follows its row as rows come and go, as the window's does.
void TCustomListBox::RowsChanged(RowChange change, int index) {
    itemIndex_ = FollowRowChange(itemIndex_, change, index);
}

void TCustomListBox::WndProc(Message& message) {
    switch (message.msg) {
        case CN_COMMAND:
            CNCommand(message);
            return;
        case CN_DRAWITEM:
            CNDrawItem(message);
            return;
        case WM_GETDLGCODE:
            // The default handler runs first because it sets the result that the flags are added
            // to. They keep arrow keys and typed characters in the list instead of letting dialog
            // navigation use them.
            DefaultHandler(message);
            message.result |= DLGC_WANTARROWS | DLGC_WANTCHARS;
            return;
        default:
            TWinControl::WndProc(message);
    }
}

// The user chose a row: the object learns it from the window, then tells.
void TCustomListBox::CNCommand(Message& message) {
    switch (CommandCode(message)) {
        case LBN_SELCHANGE: {
            auto selected =
                static_cast<int>(CurrentDesktop().SendMessage(Handle(), LB_GETCURSEL, 0, 0));
            // The window answers with a negative number when nothing is selected. Checking against
            // items_ as well keeps the index within the rows the object knows.
            itemIndex_ = selected >= 0 && selected < items_.Count() ? selected : -1;
            Click();
            break;
        }
        case LBN_DBLCLK:
            Fire(OnDblClick, this);
            break;
        default:
            break;
    }
}

void TCustomListBox::CNDrawItem(Message& message) {
    const platform::DrawItem* item = DrawItemOf(message);
    if (item == nullptr)
        return;
    // Detaches the canvas on every way out, even when an OnDrawItem handler throws, as the device
    // context is only lent for this message.
    struct Release {
        TCanvas& canvas;
        ~Release() { canvas.SetHandle(0); }
    } release{canvas_};
    canvas_.SetHandle(item->dc);
    // The canvas serves row after row, so font and brush are set afresh; otherwise the highlight
    // colours of a selected row would carry over to the next.
    canvas_.Font().Assign(Font());
    canvas_.Brush().SetColor(Color());
    TOwnerDrawState state = item->itemState;
    // An empty list with the focus is drawn with row -1: it gets just its background and the focus
    // frame.
    bool isRow = item->itemId >= 0 && item->itemId < items_.Count();
    if (isRow && (state & odSelected) != 0) {
        canvas_.Brush().SetColor(clHighlight);
        canvas_.Font().SetColor(clHighlightText);
    }
    if (isRow) {
        DrawItem(item->itemId, item->rect, state);
    } else {
        canvas_.FillRect(item->rect);
    }
    // Drawn last, or the row's background would cover it.
    if ((state & odFocused) != 0)
        CurrentDesktop().DrawFocusRect(item->dc, item->rect);
    message.result = 1;
}

void TCustomListBox::DrawItem(int index, const Rect& rect, TOwnerDrawState state) {
    // A handler replaces the default drawing entirely, background included, but finds the canvas
    // colours already set for the row's state.
    if (OnDrawItem) {
        OnDrawItem(this, index, rect, state);
        return;
    }
    canvas_.FillRect(rect);
    canvas_.TextOut(rect.left + 2, rect.top, items_.Get(index).view());
}

}  // namespace kelvadin::framework
