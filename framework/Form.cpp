#include "framework/Form.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "framework/Application.h"
#include "framework/Errors.h"
#include "framework/Menus.h"
#include "framework/Messages.h"
#include "platform/Constants.h"

namespace kelvadin::framework {

using namespace platform;

namespace {

constexpr std::uint32_t FormStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;

// Climbs the parent chain starting with the control itself, so a control counts as within itself.
bool IsWithin(TControl* control, TControl* container) {
    for (TControl* c = control; c != nullptr; c = c->Parent()) {
        if (c == container)
            return true;
    }
    return false;
}
}  // namespace

TCustomForm::TCustomForm(TComponent* owner) : TWinControl(owner) {
    SetVisible(false);
    SetParentFont(false);
    SetColor(clBtnFace);
    SetBounds(0, 0, 320, 240);
}

TCustomForm::~TCustomForm() {
    if (TApplication* application = Application())
        application->FormDestroyed(this);
}

void TCustomForm::AfterConstruction() {
    if (created_)
        return;
    // Set before the event fires, so that neither a second call nor a handler calling back in runs
    // OnCreate twice.
    created_ = true;
    try {
        Fire(OnCreate, this);
    } catch (...) {
        HandleException(this);
    }
}

void TCustomForm::BeforeDestruction() {
    if (!destroyed_) {
        destroyed_ = true;
        try {
            Fire(OnDestroy, this);
        } catch (...) {
            HandleException(this);
        }
    }
    // Only the event is guarded by destroyed_; the base part runs on every call.
    TWinControl::BeforeDestruction();
}

void TCustomForm::CreateParams(platform::CreateParams& params) {
    TWinControl::CreateParams(params);
    params.style = FormStyle;
    params.parent = 0;
    // The application window owns the form, so that restoring it brings
    // the form back.
    if (TApplication* application = Application())
        params.parent = application->Handle();
}

void TCustomForm::CreateWnd() {
    TWinControl::CreateWnd();
    if (menu_ != nullptr)
        CurrentDesktop().SetMenu(Handle(), menu_->Handle());
    // A window made anew takes the place of one that was on the screen; it
    // shows once its controls are there, and its activation gives the
    // active control the focus again.
    if (std::exchange(showAgain_, false)) {
        for (int i = 0; i < ControlCount(); ++i) {
            if (auto* child = dynamic_cast<TWinControl*>(Controls(i)))
                child->HandleNeeded();
        }
        CurrentDesktop().ShowWindow(Handle(), SW_SHOW);
    }
}

// The system would destroy a menu bar with its window; the menu keeps it.
void TCustomForm::DestroyWnd() {
    // Has to be read while the window still exists. CreateWnd clears the flag as it uses it, so
    // one recreation shows the window once.
    showAgain_ = CurrentDesktop().IsWindowVisible(Handle());
    if (menu_ != nullptr)
        CurrentDesktop().SetMenu(Handle(), 0);
    TWinControl::DestroyWnd();
}

void TCustomForm::SetMenu(TMainMenu* menu) {
    // The menu is only remembered while there is no window, and CreateWnd attaches it later. Null
    // takes the menu bar off.
    menu_ = menu;
    if (HandleAllocated())
        CurrentDesktop().SetMenu(Handle(), menu != nullptr ? menu->Handle() : 0);
}

const TClassInfo* TCustomForm::ClassInfo() const {
    const TClassInfo* own = TWinControl::ClassInfo();
    return own != nullptr ? own : FindClass("TForm");
}

// The form writes its controls, then what it owns outside them (its menu).
void TCustomForm::GetChildren(std::vector<TComponent*>& children, TComponent* root) {
    TWinControl::GetChildren(children, root);
    // With another root the form lists just its controls; what it owns besides them is added only
    // when the form itself is being written.
    if (root != this)
        return;
    for (int i = 0; i < ComponentCount(); ++i) {
        TComponent* component = Components(i);
        // The second test also leaves out controls that have no parent.
        if (component->GetParentComponent() == nullptr &&
            dynamic_cast<TControl*>(component) == nullptr)
            children.push_back(component);
    }
}

// --- Scaling -----------------------------------------------------------------

void TCustomForm::Loaded() {
    ScaleToScreen();
    TWinControl::Loaded();
}

// A layout made on a screen of another resolution looks as designed, only
// larger or smaller: the form's font and every control (position, size,
// font) scale by the ratio of the two, and so does the client area, inside
// the frame the screen draws. The window keeps its place.
void TCustomForm::ScaleToScreen() {
    Desktop& desktop = CurrentDesktop();
    const int screen = desktop.ScreenPixelsPerInch();
    const int designed = pixelsPerInch_;
    if (!scaled_ || screen <= 0 || designed <= 0 || screen == designed)
        return;
    const bool hasMenu = menu_ != nullptr;
    const Rect designFrame = desktop.WindowRectForClient({}, FormStyle, hasMenu, designed);
    const Rect screenFrame = desktop.WindowRectForClient({}, FormStyle, hasMenu, screen);
    const std::int32_t clientWidth = MulDiv(Width() - designFrame.Width(), screen, designed);
    const std::int32_t clientHeight = MulDiv(Height() - designFrame.Height(), screen, designed);
    // The controls that follow the form's font take the scaled one.
    Font().SetHeight(MulDiv(Font().Height(), screen, designed));
    for (int i = 0; i < ControlCount(); ++i)
        Controls(i)->ChangeScale(screen, designed);
    SetBounds(Left(), Top(), clientWidth + screenFrame.Width(),
              clientHeight + screenFrame.Height());
    pixelsPerInch_ = screen;
}

// --- Focus -------------------------------------------------------------------

void TCustomForm::SetActiveControl(TWinControl* control) {
    // On a shown form this can throw, through FocusControl. Otherwise the control is stored
    // unchecked, and FocusActiveControl tests it when the focus is really given.
    if (control != nullptr && HandleAllocated() && Visible()) {
        FocusControl(control);
        return;
    }
    activeControl_ = control;
}

void TCustomForm::FocusControl(TWinControl* control) {
    // Thrown before anything is changed, so the previous active control stays. Null passes: it
    // clears activeControl_ and leaves the system focus where it is.
    if (control != nullptr && !control->CanFocus())
        throw EInvalidOperation("Cannot focus a disabled or invisible window");
    activeControl_ = control;
    if (control != nullptr && HandleAllocated() && Visible())
        CurrentDesktop().SetFocus(control->Handle());
}

void TCustomForm::SetFocusedControl(TWinControl* control) {
    if (control == focusedControl_)
        return;
    TWinControl* previous = focusedControl_;
    // Both pointers change before any event fires, so the OnExit handler already sees the new
    // control.
    focusedControl_ = control;
    activeControl_ = control;
    if (previous != nullptr)
        Fire(previous->OnExit, previous);
    Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<std::intptr_t>(control));
    // A handler run by OnExit or CM_FOCUSCHANGED may have moved the focus on. The nested call has
    // then reported its own control, and OnEnter for this one would come too late.
    if (control != nullptr && focusedControl_ == control)
        Fire(control->OnEnter, control);
}

void TCustomForm::ControlRemoved(TControl* control) {
    // Removing a container also clears a focused control nested deeper in it. No OnExit is fired
    // for it.
    if (activeControl_ != nullptr && IsWithin(activeControl_, control))
        activeControl_ = nullptr;
    if (focusedControl_ != nullptr && IsWithin(focusedControl_, control))
        focusedControl_ = nullptr;
}

TWinControl* TCustomForm::FindNextControl(TWinControl* current, bool forward, bool checkTabStop,
                                          TWinControl* withinParent) {
    std::vector<TWinControl*> list;
    GetTabOrderList(list);
    if (list.empty())
        return nullptr;
    if (!forward)
        std::reverse(list.begin(), list.end());
    // The search starts just after current and wraps round. With A, B, C and current C, first is 3
    // and 3 % 3 gives A; backwards from A the list is C, B, A and the result is C. A null or
    // unlisted current starts at index 0, which is the last control when going backwards.
    auto start = std::find(list.begin(), list.end(), current);
    std::size_t first =
        start == list.end() ? 0 : static_cast<std::size_t>(start - list.begin()) + 1;
    for (std::size_t n = 0; n < list.size(); ++n) {
        TWinControl* candidate = list[(first + n) % list.size()];
        if (candidate == current)
            continue;
        // Only direct children of withinParent match, not controls nested further down.
        if (candidate->CanFocus() && (!checkTabStop || candidate->TabStop()) &&
            (withinParent == nullptr || candidate->Parent() == withinParent)) {
            return candidate;
        }
    }
    return nullptr;
}

void TCustomForm::SelectNext(TWinControl* current, bool forward, bool checkTabStop) {
    if (TWinControl* next = FindNextControl(current, forward, checkTabStop))
        FocusControl(next);
}

void TCustomForm::SelectFirst() {
    SelectNext(nullptr, true, true);
}

void TCustomForm::FocusActiveControl() {
    // Sets the system focus directly, so an active control that cannot take it leads to the first
    // tab stop instead of an exception.
    if (activeControl_ != nullptr && activeControl_->CanFocus()) {
        CurrentDesktop().SetFocus(activeControl_->Handle());
    } else if (TWinControl* first = FindNextControl(nullptr, true, true)) {
        CurrentDesktop().SetFocus(first->Handle());
    }
}

// --- Showing and closing -------------------------------------------------------

void TCustomForm::ShowingChanged() {
    Desktop& desktop = CurrentDesktop();
    if (!Visible()) {
        if (HandleAllocated())
            desktop.ShowWindow(Handle(), SW_HIDE);
        return;
    }
    WindowHandle window = Handle();
    desktop.ShowWindow(window, SW_SHOW);
    desktop.SetActiveWindow(window);
    // The focus is given after the window is shown and active, and OnShow comes last, so its
    // handler finds the form in that state.
    FocusActiveControl();
    Fire(OnShow, this);
}

void TCustomForm::Close() {
    TApplication* application = Application();
    if (application != nullptr && application->MainForm() == this) {
        application->Terminate();
    } else {
        // The form is hidden, not destroyed, and can be shown again.
        Hide();
    }
}

// --- Messages --------------------------------------------------------------------

void TCustomForm::SetMessageHandler(std::uint32_t msg, TMessageHandler handler) {
    if (handler) {
        messageHandlers_[msg] = std::move(handler);
    } else {
        messageHandlers_.erase(msg);
    }
}

void TCustomForm::WndProc(Message& message) {
    // A handler that wants the form's own handling must call InheritedWndProc; calling WndProc
    // would find the same handler again and recurse.
    auto found = messageHandlers_.find(message.msg);
    if (found != messageHandlers_.end()) {
        TMessageHandler handler = found->second;  // may unbind itself
        handler(message);
        return;
    }
    InheritedWndProc(message);
}

void TCustomForm::InheritedWndProc(Message& message) {
    switch (message.msg) {
        case CM_VISIBLECHANGED:
            ShowingChanged();
            break;
        case CM_DIALOGKEY:
            DialogKey(message);
            break;
        case WM_SETFOCUS:
            FocusActiveControl();
            break;
        case WM_CLOSE:
            Close();
            break;
        case WM_COMMAND:
            if (CommandWindow(message) == 0 && menu_ != nullptr &&
                menu_->DispatchCommand(CommandId(message))) {
                break;
            }
            TWinControl::WndProc(message);
            break;
        case WM_SETCURSOR:
            TWinControl::WndProc(message);
            BringBoxForwardOnClick(message);
            break;
        case WM_SYSCOMMAND:
            if ((message.wParam & 0xFFF0) == SC_MINIMIZE && Application() != nullptr &&
                Application()->MainForm() == this) {
                Application()->Minimize();
                break;
            }
            TWinControl::WndProc(message);
            break;
        default:
            TWinControl::WndProc(message);
    }
}

// A click on the main form while its box is open (the system tells it as a
// cursor over a disabled window) brings the box forward: the box may have
// gone behind another program's window, out of the user's reach.
void TCustomForm::BringBoxForwardOnClick(const Message& message) {
    const auto hit = static_cast<std::int16_t>(message.lParam & 0xFFFF);
    const auto mouse = static_cast<std::uint32_t>((message.lParam >> 16) & 0xFFFF);
    const bool press =
        mouse == WM_LBUTTONDOWN || mouse == WM_RBUTTONDOWN || mouse == WM_MBUTTONDOWN;
    TApplication* application = Application();
    // Disabled for another reason (a GoTo under way), the form stays back.
    if (hit == HTERROR && press && application != nullptr && application->MainForm() == this &&
        application->BoxOpen()) {
        application->BringToFront();
    }
}

// Tab moves through the whole form; the arrows among the focused control's
// siblings; everything else is offered to the controls (the default button).
void TCustomForm::DialogKey(Message& message) {
    TShiftState shift = CurrentShiftState();
    // With Alt or Ctrl held, Tab and the arrows are not navigation and go to the base.
    if ((shift & (ssAlt | ssCtrl)) == 0) {
        switch (message.wParam) {
            case VK_TAB:
                SelectNext(activeControl_, (shift & ssShift) == 0, true);
                message.result = 1;
                return;
            case VK_LEFT:
            case VK_UP:
            case VK_RIGHT:
            case VK_DOWN:
                if (activeControl_ != nullptr) {
                    bool forward = message.wParam == VK_RIGHT || message.wParam == VK_DOWN;
                    // Tab stops are ignored here, so the arrows also reach siblings that Tab
                    // passes over.
                    if (TWinControl* next = FindNextControl(activeControl_, forward, false,
                                                            activeControl_->Parent())) {
                        FocusControl(next);
                    }
                    // The arrow is used up even when no sibling could take the focus.
                    message.result = 1;
                }
                return;
            default:
                break;
        }
    }
    TWinControl::WndProc(message);
}

}  // namespace kelvadin::framework
