#include "framework/WinControl.h"

#include <algorithm>
#include <map>

#include "framework/Application.h"
#include "framework/Errors.h"
#include "framework/Form.h"
#include "framework/Messages.h"
#include "platform/Constants.h"

namespace kelvadin::framework {

namespace {

using namespace platform;

// Made at first use, so it does not depend on the order in which static objects are initialised.
// The map does not own the controls; each entry must go when its window does.
std::map<WindowHandle, TWinControl*>& Windows() {
    static std::map<WindowHandle, TWinControl*> windows;
    return windows;
}

}  // namespace

TShiftState CurrentShiftState() {
    Desktop& desktop = CurrentDesktop();
    TShiftState shift = 0;
    // GetKeyState sets the top bit of its signed result while a key is down, so a held key reads
    // as negative. The low bit is the toggle state and must not count.
    if (desktop.GetKeyState(VK_SHIFT) < 0)
        shift |= ssShift;
    if (desktop.GetKeyState(VK_CONTROL) < 0)
        shift |= ssCtrl;
    if (desktop.GetKeyState(VK_MENU) < 0)
        shift |= ssAlt;
    return shift;
}

bool LeftButtonHeld() {
    return CurrentDesktop().GetKeyState(VK_LBUTTON) < 0;
}

// For key messages, Alt is taken from the message itself: bit 29 of the key data says whether Alt
// was down when the key was pressed. The current Alt state is removed first, so a key handled late
// still reports the Alt state it was sent with. Shift and Ctrl come from the key state.
TShiftState KeyDataToShiftState(std::intptr_t keyData) {
    constexpr std::intptr_t AltContext = std::intptr_t{1} << 29;
    auto shift = static_cast<TShiftState>(CurrentShiftState() & ~ssAlt);
    if ((keyData & AltContext) != 0)
        shift |= ssAlt;
    return shift;
}

// Mouse messages carry Shift, Ctrl and the buttons in their flags but not Alt, so Alt alone is
// taken from the key state. MK_SHIFT with MK_LBUTTON while Alt is held gives ssShift, ssLeft and
// ssAlt.
TShiftState MouseFlagsToShiftState(std::uintptr_t flags) {
    TShiftState shift = CurrentShiftState() & ssAlt;
    const std::pair<std::uintptr_t, TShiftFlag> flagStates[] = {
        {MK_SHIFT, ssShift},   {MK_CONTROL, ssCtrl},   {MK_LBUTTON, ssLeft},
        {MK_RBUTTON, ssRight}, {MK_MBUTTON, ssMiddle},
    };
    for (auto [flag, state] : flagStates) {
        if ((flags & flag) != 0)
            shift |= state;
    }
    return shift;
}

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

// The order matters: the form hears of the removal while the parent chain is still there, then
// owned components go, then the window. Children still listed after that belong to other owners;
// they are not deleted, only detached, so that their parent_ does not point at a dead object. The
// loop uses a copy because RemoveControl erases from controls_.
TWinControl::~TWinControl() {
    SetState(csDestroying, true);
    if (TCustomForm* form = ParentForm(); form != nullptr && form != static_cast<TControl*>(this))
        form->ControlRemoved(this);
    // Owned components go while this object is still whole; their windows
    // are children of ours and go before it.
    DestroyComponents();
    DestroyHandle();
    for (TControl* control : std::vector<TControl*>(controls_))
        RemoveControl(control);
    FreeBrush();
}

// --- Window life cycle ---------------------------------------------------

WindowHandle TWinControl::Handle() {
    HandleNeeded();
    return handle_;
}

// If the parent had no window, making it also makes this one through CreateChildHandles. If the
// parent already had one, its HandleNeeded returns at once and handle_ is still 0, which is why it
// is tested again.
void TWinControl::HandleNeeded() {
    if (handle_ != 0)
        return;
    if (parent_ != nullptr)
        parent_->HandleNeeded();  // makes ours too, with the other children
    if (handle_ == 0)
        CreateHandle();
}

// May be called again for a control that has its window: only missing windows are made, and the
// children are visited and aligned anew.
void TWinControl::CreateHandle() {
    if (handle_ == 0) {
        CreateWnd();
        if (LiesBeneathSiblings())
            CurrentDesktop().SendToBack(handle_);
    }
    CreateChildHandles();
    AlignControls();
}

// Siblings made after one that lies beneath may come below it: once all
// are there, those that lie beneath go to the bottom again.
void TWinControl::CreateChildHandles() {
    std::vector<TWinControl*> beneath;
    // Goes through a copy, so the list may change while windows are being made. Controls without a
    // window of their own are passed over.
    for (TControl* control : std::vector<TControl*>(controls_)) {
        if (auto* child = dynamic_cast<TWinControl*>(control); child != nullptr) {
            child->CreateHandle();
            if (child->LiesBeneathSiblings())
                beneath.push_back(child);
        }
    }
    for (TWinControl* child : beneath)
        CurrentDesktop().SendToBack(child->Handle());
}

void TWinControl::CreateParams(platform::CreateParams& params) {
    params.className = ClassName();
    params.caption = Caption().str();
    params.style = WS_CHILD | WS_CLIPSIBLINGS;
    if (Visible())
        params.style |= WS_VISIBLE;
    if (!Enabled())
        params.style |= WS_DISABLED;
    if (tabStop_)
        params.style |= WS_TABSTOP;
    params.x = Left();
    params.y = Top();
    params.width = Width();
    params.height = Height();
    // Reads the parent's handle_ as it is and does not create it, so the parent's window has to
    // exist by now; otherwise CreateWnd finds 0 here and throws.
    params.parent = parent_ != nullptr ? parent_->handle_ : 0;
}

void TWinControl::CreateWindowHandle(const platform::CreateParams& params) {
    WindowHandle window = CurrentDesktop().CreateWindow(params, this);
    // Messages sent during creation may already have bound the window through HandleMessage.
    // Binding here covers the case where none arrived.
    if (window != 0 && handle_ == 0)
        Bind(window);
}

void TWinControl::CreateWnd() {
    platform::CreateParams params;
    CreateParams(params);
    // Checked after CreateParams has filled in the style, so only a control that is still WS_CHILD
    // needs a parent window.
    if ((params.style & WS_CHILD) != 0 && params.parent == 0)
        throw EInvalidOperation("Control '" + Name() + "' has no parent window");
    CreateWindowHandle(params);
    if (handle_ == 0)
        throw EOutOfResources("Error creating window");
    // A new window does not know the control's font, so it is sent once the handle is valid. The
    // last argument, 0, asks for no immediate redraw.
    CurrentDesktop().SendMessage(handle_, WM_SETFONT, Font().Handle(), 0);
}

void TWinControl::DestroyWnd() {
    CurrentDesktop().DestroyWindow(handle_);
}

void TWinControl::DestroyHandle() {
    if (handle_ == 0)
        return;
    DestroyWnd();
    // WM_NCDESTROY normally unbinds during DestroyWnd. If it did not arrive, the map entry is
    // removed here, so that it cannot outlive the window.
    if (handle_ != 0)
        Unbind();
}

void TWinControl::RecreateWnd() {
    if (handle_ == 0)
        return;
    // Must be asked before the window goes, since Focused() is false without a handle. Focus on a
    // child control does not count and is not restored here.
    bool hadFocus = Focused();
    DestroyHandle();
    CreateHandle();
    if (hadFocus)
        CurrentDesktop().SetFocus(handle_);
}

void TWinControl::Bind(WindowHandle window) {
    handle_ = window;
    Windows()[window] = this;
}

void TWinControl::Unbind() {
    Windows().erase(handle_);
    handle_ = 0;
}

// Climbs from the given window to the nearest one that belongs to a control, so an inner window
// made by the platform, such as the edit field of a combo box, leads to its control. It gives up
// with null after 64 levels or at a window without a parent.
TWinControl* TWinControl::FindControl(WindowHandle window) {
    Desktop& desktop = CurrentDesktop();
    for (int depth = 0; window != 0 && depth < 64; ++depth) {
        auto found = Windows().find(window);
        if (found != Windows().end())
            return found->second;
        window = desktop.GetParent(window);
    }
    return nullptr;
}

void TWinControl::HandleMessage(WindowHandle window, Message& message) {
    // The first messages arrive before CreateWindow has returned. Binding here lets their handlers
    // already use handle_.
    if (handle_ == 0)
        Bind(window);
    // Exceptions end here and go to HandleException, so that none passes through the platform code
    // that called in.
    try {
        WndProc(message);
    } catch (...) {
        HandleException(this);
    }
    // WM_NCDESTROY is the last message a window gets, so the binding is kept until it has been
    // handled. The comparison keeps a different window's end from clearing the current handle.
    if (message.msg == WM_NCDESTROY && handle_ == window)
        Unbind();
}

void TWinControl::BoundsChanged() {
    if (handle_ != 0)
        CurrentDesktop().MoveWindow(handle_, bounds_, true);
}

Rect TWinControl::ClientRect() {
    // Without a window there is no frame to subtract, so the full size at origin 0, 0 is used.
    if (handle_ != 0)
        return CurrentDesktop().GetClientRect(handle_);
    return {0, 0, Width(), Height()};
}

// --- Children --------------------------------------------------------------

void TWinControl::SetParent(TWinControl* parent) {
    if (parent == parent_)
        return;
    // The window was created under the old parent's window, so it goes before the parent changes.
    // InsertControl makes a new one if the parent taking the control has a window.
    DestroyHandle();
    TControl::SetParent(parent);
}

void TWinControl::InsertControl(TControl* control) {
    controls_.push_back(control);
    // The parent link must be set before the four messages, as their handlers read the parent's
    // values. The window follows them, so it is created with the inherited font and other settings
    // already in place.
    control->parent_ = this;
    auto* child = dynamic_cast<TWinControl*>(control);
    if (child != nullptr && child->InTabList())
        tabList_.push_back(child);
    control->Perform(CM_PARENTFONTCHANGED);
    control->Perform(CM_PARENTCOLORCHANGED);
    control->Perform(CM_PARENTSHOWHINTCHANGED);
    control->Perform(CM_PARENTCTL3DCHANGED);
    if (child != nullptr && handle_ != 0)
        child->CreateHandle();
    AlignControls();
}

void TWinControl::RemoveControl(TControl* control) {
    // The form is told first, while the control can still be reached through its parent. The
    // control is neither deleted nor stripped of its window here.
    if (TCustomForm* form = ParentForm())
        form->ControlRemoved(control);
    std::erase(controls_, control);
    std::erase(tabList_, control);
    control->parent_ = nullptr;
}

void TWinControl::AlignControls() {
    // Controls are aligned in the window's client area, so only once the
    // window exists; while a layout is read the positions are not all there.
    if (aligning_ || handle_ == 0 || InState(csLoading))
        return;
    // SetBounds on a child can lead back into this function; the flag makes such a nested call
    // return at once.
    aligning_ = true;
    Rect area = ClientRect();
    std::vector<TControl*> aligned;
    for (TControl* control : controls_) {
        if (control->Align() != alNone && control->Visible())
            aligned.push_back(control);
    }
    // Controls on the same edge stack in the order of their positions.
    std::stable_sort(aligned.begin(), aligned.end(), [](TControl* a, TControl* b) {
        return a->Align() == b->Align() && a->Align() == alBottom ? a->Top() > b->Top()
               : a->Align() == alTop                              ? a->Top() < b->Top()
                                                                  : false;
    });
    // Each edge takes its strip from what is left, and alClient gets the rest. In an area of 200
    // by 100, a top control 20 high gets 0, 0, 200, 20; a left one 50 wide then gets 0, 20, 50,
    // 80; the client control gets 50, 20, 150, 80.
    for (TAlign edge : {alTop, alBottom, alLeft, alRight, alClient}) {
        for (TControl* c : aligned) {
            if (c->Align() != edge)
                continue;
            switch (edge) {
                case alTop:
                    c->SetBounds(area.left, area.top, area.Width(), c->Height());
                    // The height is read again after SetBounds, so the strip taken is the height
                    // the control really has.
                    area.top += c->Height();
                    break;
                case alBottom:
                    area.bottom -= c->Height();
                    c->SetBounds(area.left, area.bottom, area.Width(), c->Height());
                    break;
                case alLeft:
                    c->SetBounds(area.left, area.top, c->Width(), area.Height());
                    area.left += c->Width();
                    break;
                case alRight:
                    area.right -= c->Width();
                    c->SetBounds(area.right, area.top, c->Width(), area.Height());
                    break;
                // Only alClient comes here. The area is not reduced, so several such controls get
                // the same rectangle.
                default:
                    c->SetBounds(area.left, area.top, area.Width(), area.Height());
            }
        }
    }
    aligning_ = false;
}

// Read one by one, the children cannot all take their places in the Tab
// order at once; once they are all there, each goes where the layout said.
void TWinControl::ReadState(TReader& reader) {
    TControl::ReadState(reader);
    std::stable_sort(tabList_.begin(), tabList_.end(), [](TWinControl* a, TWinControl* b) {
        // A child without a stored position gets a key above any real one and goes last. Stored
        // orders 2, none, 0 become 0, 2, none; children with equal keys stay in the order they
        // were inserted.
        auto key = [](TWinControl* c) { return c->readTabOrder_ < 0 ? 1 << 30 : c->readTabOrder_; };
        return key(a) < key(b);
    });
}

void TWinControl::GetChildren(std::vector<TComponent*>& children, TComponent* root) {
    for (TControl* control : controls_) {
        // Only children owned by root are reported; a child that belongs to another owner is left
        // out.
        if (control->Owner() == root)
            children.push_back(control);
    }
}

void TWinControl::Loaded() {
    TControl::Loaded();
    // AlignControls does nothing while csLoading is set, so the positions read from the layout
    // need this pass at the end.
    AlignControls();
}

// --- Tab order and focus -----------------------------------------------------

int TWinControl::TabOrder() const {
    if (parent_ == nullptr)
        return -1;
    // The position is looked up in the parent's list each time and not kept in the control, so
    // moving one control renumbers the others by itself.
    const auto& list = parent_->tabList_;
    auto found = std::find(list.begin(), list.end(), this);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

void TWinControl::SetTabOrder(int order) {
    // Remembers the number as given, even if the control is in no list yet or the list is still
    // too short, because ReadState sorts by it later.
    readTabOrder_ = order;
    int current = TabOrder();
    if (current < 0)
        return;
    auto& list = parent_->tabList_;
    // The result is the final index, counted after removal. In A, B, C, D, moving B to 9 is
    // limited to 3: erasing leaves A, C, D, and inserting at 3 gives A, C, D, B.
    order = std::clamp(order, 0, static_cast<int>(list.size()) - 1);
    if (order == current)
        return;
    list.erase(list.begin() + current);
    list.insert(list.begin() + order, this);
}

void TWinControl::SetTabStop(bool tabStop) {
    if (tabStop == tabStop_)
        return;
    tabStop_ = tabStop;
    // A window that exists has its style changed in place. Without one, CreateParams picks up
    // tabStop_ later. Membership in the parent's tab list is not touched.
    if (handle_ != 0) {
        Desktop& desktop = CurrentDesktop();
        std::uint32_t style = desktop.GetStyle(handle_);
        desktop.SetStyle(handle_, tabStop ? style | WS_TABSTOP : style & ~WS_TABSTOP);
    }
}

// Lists each control directly before its own children, to any depth. Controls are not filtered by
// TabStop, visibility or enabled state, so a caller must test those itself.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) {
    for (TWinControl* control : tabList_) {
        list.push_back(control);
        control->GetTabOrderList(list);
    }
}

bool TWinControl::CanFocus() {
    TCustomForm* form = ParentForm();
    if (form == nullptr)
        return false;
    // Tests this control and every parent below the form, since one hidden or disabled parent is
    // enough to rule out focus. The form's own state is not tested.
    for (TControl* c = this; c != static_cast<TControl*>(form); c = c->Parent()) {
        if (!c->Visible() || !c->Enabled())
            return false;
    }
    return true;
}

void TWinControl::SetFocus() {
    if (TCustomForm* form = ParentForm()) {
        // Within a form the request goes through the form; only a control without one sets the
        // platform focus itself, creating its window if needed.
        form->FocusControl(this);
    } else {
        CurrentDesktop().SetFocus(Handle());
    }
}

bool TWinControl::ClickedNow() {
    Desktop& desktop = CurrentDesktop();
    return LeftButtonHeld() && FindControl(desktop.WindowFromPoint(desktop.GetCursorPos())) == this;
}

bool TWinControl::Focused() {
    if (handle_ == 0)
        return false;
    WindowHandle focus = CurrentDesktop().GetFocus();
    // Compares through FindControl, so focus in an inner window of this control counts as its own,
    // while focus in a child control does not.
    return focus != 0 && FindControl(focus) == this;
}

void TWinControl::SetCtl3D(bool ctl3D) {
    // A value set directly ends following the parent, so later changes there no longer replace it.
    // Loading a stored Ctl3D row has the same effect.
    parentCtl3D_ = false;
    Store(ctl3D_, ctl3D, CM_CTL3DCHANGED);
}

void TWinControl::SetParentCtl3D(bool parentCtl3D) {
    // Switching this on takes the parent's current value through the callback, without waiting for
    // the parent to change.
    Follow(parentCtl3D_, parentCtl3D, [this] { ParentCtl3DChanged(); });
}

void TWinControl::ParentCtl3DChanged() {
    if (parentCtl3D_ && parent_ != nullptr)
        Store(ctl3D_, parent_->ctl3D_, CM_CTL3DCHANGED);
}

// The children first: when the control's own font then changes, those that
// follow it (a check group arranging its boxes) already have their new sizes.
void TWinControl::ChangeScale(int multiplier, int divider) {
    for (TControl* control : std::vector<TControl*>(controls_))
        control->ChangeScale(multiplier, divider);
    TControl::ChangeScale(multiplier, divider);
}

}  // namespace kelvadin::framework
