// The main window's components come from its stored layout; its events are
// bound there by the names of this table.

#include <stdexcept>
#include <string>

#include "browser/Unit1.h"
#include "framework/Application.h"

#include "browser/HandOver.h"
#include "browser/Unit1LayoutText.h"
#include "controls/CheckGroup.h"
#include "controls/CheckpClasses.h"
#include "framework/Button.h"
#include "framework/ComboBox.h"
#include "framework/Edit.h"
#include "framework/Label.h"
#include "framework/ListBox.h"
#include "framework/Menus.h"
#include "framework/Panel.h"
#include "framework/Reader.h"
#include "framework/SpeedButton.h"
#include "platform/Constants.h"

namespace kelvadin::browser {

namespace {

// Ties the main window to its stored layout in two steps. One builds the components from the
// layout text and points the form's fields at them by name; the other fills the form's handler
// table with the names the layout's events use, and sets the handlers for two window messages and
// for a closed box. Both rest on plain strings that the compiler can't check against the layout,
// so a renamed component or handler must change in both places.
template <typename T>
void Find(framework::TComponent& root, const char* name, T*& field) {
    field = framework::As<T>(root.FindComponent(name));
    // The field has already been overwritten here, so a failed lookup leaves it null.
    if (field == nullptr)
        throw std::logic_error(std::string("the layout has no ") + name);
}

}  // namespace

void TForm1::ReadLayout() {
    // Comes before the read because the layout holds a TCheckGroup, a class of controls and not of
    // framework.
    controls::RegisterCheckpClasses();
    framework::ReadComponentText(*this, Unit1LayoutText());
    // T is deduced from the field: ListBox3 is looked up as a TListBox. The first name not found
    // throws, and the fields after it are not set.
    Find(*this, "ListBox3", ListBox3);
    Find(*this, "ButGoTo", ButGoTo);
    Find(*this, "Panel1", Panel1);
    Find(*this, "Label1", Label1);
    Find(*this, "Label2", Label2);
    Find(*this, "Label3", Label3);
    Find(*this, "Label4", Label4);
    Find(*this, "SpeedButSearchFrom", SpeedButSearchFrom);
    Find(*this, "CheckGroup1", CheckGroup1);
    Find(*this, "ComboBoObjects", ComboBoObjects);
    Find(*this, "EditToSearch", EditToSearch);
    Find(*this, "ButCancel", ButCancel);
    Find(*this, "ButClose", ButClose);
    Find(*this, "MainMenu1", MainMenu1);
    Find(*this, "Close1", Close1);
    Find(*this, "About1", About1);
}

// In the order of the layout's event table.
void TForm1::BindHandlers() {
    using framework::TComponent;
    using framework::TNotifyEvent;
    // The inner lambda copies the member pointer, since notify's parameter is gone once it
    // returns. It also keeps this, so an entry may be called only while the form lives.
    auto notify = [this](void (TForm1::*handler)(TComponent*)) -> TNotifyEvent {
        return [this, handler](TComponent* sender) { (this->*handler)(sender); };
    };
    framework::THandlerTable& table = Handlers();
    table.Add<TNotifyEvent>("FormCreate", notify(&TForm1::FormCreate));
    table.Add<TNotifyEvent>("FormDestroy", notify(&TForm1::FormDestroy));
    SetMessageHandler(platform::WM_COPYDATA, [this](platform::Message& m) { WMHandOver(m); });
    // Taking over on a message of its own lets WMHandOver answer the sending copy first.
    SetMessageHandler(RunHandOversMessage, [this](platform::Message&) { RunHandOvers(); });
    // Hand-overs wait while a box is open, so its closing has to start them again.
    if (framework::TApplication* application = framework::Application())
        application->OnBoxClosed = [this](TComponent*) { ResumeHandOvers(); };
    table.Add<TNotifyEvent>("ListBox3Click", notify(&TForm1::ListBox3Click));
    // Drawing passes four arguments, so notify can't wrap it.
    table.Add<framework::TDrawItemEvent>(
        "ListBox3DrawItem", [this](framework::TWinControl* control, int index, platform::Rect rect,
                                   framework::TOwnerDrawState state) {
            ListBox3DrawItem(control, index, rect, state);
        });
    table.Add<TNotifyEvent>("ButGoToClick", notify(&TForm1::ButGoToClick));
    table.Add<TNotifyEvent>("ButCancelClick", notify(&TForm1::ButCancelClick));
    table.Add<TNotifyEvent>("ButCloseClick", notify(&TForm1::ButCloseClick));
    table.Add<TNotifyEvent>("SpeedButSearchFromClick", notify(&TForm1::SpeedButSearchFromClick));
    table.Add<TNotifyEvent>("CheckGroup1Click", notify(&TForm1::CheckGroup1Click));
    table.Add<TNotifyEvent>("ComboBoObjectsChange", notify(&TForm1::ComboBoObjectsChange));
    table.Add<TNotifyEvent>("EditToSearchChange", notify(&TForm1::EditToSearchChange));
    table.Add<TNotifyEvent>("Close1Click", notify(&TForm1::Close1Click));
    table.Add<TNotifyEvent>("About1Click", notify(&TForm1::About1Click));
}

}  // namespace kelvadin::browser
