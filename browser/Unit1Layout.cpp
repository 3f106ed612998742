// The main window's components and the binding of their events.
// (Built in code until the stored layout can be read.)

#include "browser/SearchPicture.h"
#include "browser/Unit1.h"
#include "controls/CheckGroup.h"
#include "framework/Button.h"
#include "framework/ComboBox.h"
#include "framework/Edit.h"
#include "framework/Label.h"
#include "framework/ListBox.h"
#include "framework/Menus.h"
#include "framework/Panel.h"
#include "framework/SpeedButton.h"
#include "platform/Constants.h"

namespace kelvadin::browser {

namespace {

template <typename T>
T* Make(framework::TComponent* owner, framework::TWinControl* parent, const char* name,
        platform::Rect bounds) {
    T* control = owner->Create<T>();
    control->SetName(name);
    control->SetParent(parent);
    control->SetBounds(bounds.left, bounds.top, bounds.right, bounds.bottom);
    return control;
}

}  // namespace

void TForm1::ReadLayout() {
    SetBounds(84, 2, 488, 477);
    SetCaption("Kelvadin");
    SetKeyPreview(true);
    ListBox3 = Make<framework::TListBox>(this, this, "ListBox3", {0, 105, 480, 288});
    ListBox3->SetStyle(framework::lbOwnerDrawFixed);
    ButGoTo = Make<framework::TButton>(this, this, "ButGoTo", {86, 399, 89, 28});
    ButGoTo->SetCaption("&GoTo");
    ButGoTo->SetDefault(true);
    Panel1 = Make<framework::TPanel>(this, this, "Panel1", {0, 0, 480, 105});
    ButCancel = Make<framework::TButton>(this, this, "ButCancel", {198, 399, 89, 28});
    ButCancel->SetCaption("&Cancel");
    ButClose = Make<framework::TButton>(this, this, "ButClose", {310, 399, 89, 28});
    ButClose->SetCaption("&Close");
    Label1 = Make<framework::TLabel>(this, Panel1, "Label1", {184, 88, 49, 16});
    Label1->SetCaption("Label1");
    Label2 = Make<framework::TLabel>(this, Panel1, "Label2", {8, 88, 176, 16});
    Label3 = Make<framework::TLabel>(this, Panel1, "Label3", {2, 8, 93, 16});
    Label4 = Make<framework::TLabel>(this, Panel1, "Label4", {65, 37, 27, 16});
    SpeedButSearchFrom =
        Make<framework::TSpeedButton>(this, Panel1, "SpeedButSearchFrom", {251, 31, 25, 25});
    SpeedButSearchFrom->Glyph().SetPixels(SearchPictureWidth, SearchPictureHeight,
                                          SearchPicturePixels());
    CheckGroup1 = Make<controls::TCheckGroup>(this, Panel1, "CheckGroup1", {282, 5, 191, 84});
    CheckGroup1->SetColumns(2);
    for (const char* item : {"Procedures", "Functions", "Constructors", "Destructors",
                             "Object Name", "Block Type", "Block Name", "Start Line"}) {
        CheckGroup1->Items().Add(item);
    }
    ComboBoObjects = Make<framework::TComboBox>(this, Panel1, "ComboBoObjects", {97, 5, 177, 24});
    ComboBoObjects->Items().Add("All");
    ComboBoObjects->SetText("All");
    EditToSearch = Make<framework::TEdit>(this, Panel1, "EditToSearch", {97, 32, 153, 24});
    MainMenu1 = Create<framework::TMainMenu>();
    Close1 = Create<framework::TMenuItem>();
    Close1->SetCaption("&Close");
    Close1->SetMenu(MainMenu1);
    About1 = Create<framework::TMenuItem>();
    About1->SetCaption("&About");
    About1->SetMenu(MainMenu1);
    SetMenu(MainMenu1);
    SetActiveControl(EditToSearch);
}

void TForm1::BindHandlers() {
    OnCreate = [this](framework::TComponent* s) { FormCreate(s); };
    OnDestroy = [this](framework::TComponent* s) { FormDestroy(s); };
    SetMessageHandler(platform::WM_COPYDATA, [this](platform::Message& m) { WMHandOver(m); });
    ListBox3->OnClick = [this](framework::TComponent* s) { ListBox3Click(s); };
    ListBox3->OnDrawItem = [this](framework::TWinControl* c, int i, platform::Rect r,
                                  std::uint32_t st) { ListBox3DrawItem(c, i, r, st); };
    ButGoTo->OnClick = [this](framework::TComponent* s) { ButGoToClick(s); };
    ButCancel->OnClick = [this](framework::TComponent* s) { ButCancelClick(s); };
    ButClose->OnClick = [this](framework::TComponent* s) { ButCloseClick(s); };
    SpeedButSearchFrom->OnClick = [this](framework::TComponent* s) { SpeedButSearchFromClick(s); };
    CheckGroup1->OnClick = [this](framework::TComponent* s) { CheckGroup1Click(s); };
    ComboBoObjects->OnChange = [this](framework::TComponent* s) { ComboBoObjectsChange(s); };
    EditToSearch->OnChange = [this](framework::TComponent* s) { EditToSearchChange(s); };
    Close1->OnClick = [this](framework::TComponent* s) { Close1Click(s); };
    About1->OnClick = [this](framework::TComponent* s) { About1Click(s); };
}

}  // namespace kelvadin::browser
