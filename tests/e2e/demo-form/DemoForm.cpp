// demo-form.exe: a small form with every control of the window framework,
// laid out like the program's main window, for a screenshot under Wine.
// Its title ends in "every control" once everything has been drawn; closing
// the form ends the program with exit code 0.

#include <cstdio>
#include <exception>
#include <string_view>
#include <vector>

#include "framework/Application.h"
#include "framework/Button.h"
#include "framework/ComboBox.h"
#include "framework/Edit.h"
#include "framework/Form.h"
#include "framework/GroupBox.h"
#include "framework/Label.h"
#include "framework/ListBox.h"
#include "framework/Menus.h"
#include "framework/Panel.h"
#include "framework/SpeedButton.h"
#include "platform/Constants.h"
#include "platform/win32/Win32Desktop.h"

namespace kelvadin::demo {
namespace {

using namespace framework;
using platform::Color;
using platform::Rect;
using platform::Rgb;

constexpr std::string_view StartingTitle = "Kelvadin demo - starting";
constexpr std::string_view ReadyTitle = "Kelvadin demo - every control";
// Comes back in wParam of WM_TIMER, which is how the handler tells this timer from others.
constexpr std::uintptr_t ReadyTimer = 1;

// The panel's label states the number of these names, 7, as fixed text, so a change here needs a
// change there.
const char* const Routines[] = {"TForm1.FormCreate",
                                "TForm1.FormDestroy",
                                "TAddressForm.FormCreate",
                                "TAddressForm.ButOkClick",
                                "ScanUnit",
                                "RoutineEntry.Init",
                                "WriteReport"};

// A green arrow pointing right on a fuchsia ground, which the speed button
// shows as transparent (the bottom-left pixel's colour).
void DrawGoGlyph(TBitmap& glyph) {
    constexpr std::size_t size = 16;
    const Color ground = Rgb(255, 0, 255);
    std::vector<Color> pixels(size * size, ground);
    for (std::size_t y = 2; y < size - 2; ++y) {
        const std::size_t reach = y < size / 2 ? y - 1 : size - 2 - y;
        for (std::size_t x = 4; x < 4 + 2 * reach && x < size - 2; ++x)
            pixels[y * size + x] = Rgb(0, 128, 0);
    }
    glyph.SetPixels(static_cast<int>(size), static_cast<int>(size), std::move(pixels));
}

class TDemoForm : public TForm {
  public:
    explicit TDemoForm(TComponent* owner) : TForm(owner) {
        SetBounds(40, 40, 480, 380);
        SetCaption(StartingTitle);
        MakeMenu();
        MakePanel();
        MakeList();
        MakeButtons();
        // edit_ is null until MakePanel has run, so this call has to come after it.
        SetActiveControl(edit_);
        // A timer comes only once nothing is left to paint: then the
        // title tells that every control has been drawn.
        OnShow = [this](TComponent*) {
            platform::CurrentDesktop().SetTimer(Handle(), ReadyTimer, 10);
        };
        SetMessageHandler(platform::WM_TIMER, [this](platform::Message& message) {
            if (message.wParam != ReadyTimer) {
                // Messages of other timers go on to the inherited handling instead of being lost
                // here.
                InheritedWndProc(message);
                return;
            }
            // A window timer repeats until it is killed, and one message is enough to set the
            // title.
            platform::CurrentDesktop().KillTimer(Handle(), ReadyTimer);
            SetCaption(ReadyTitle);
        });
    }
    const char* ClassName() const override { return "TDemoForm"; }

  private:
    // Makes a control and gives it its bounds and caption before it joins its parent. The Rect
    // serves as four plain numbers: right and bottom carry the width and height and go to
    // SetBounds as they are.
    template <typename T>
    T* Make(TWinControl* parent, std::string_view caption, Rect bounds) {
        T* control = Create<T>();
        control->SetBounds(bounds.left, bounds.top, bounds.right, bounds.bottom);
        control->SetCaption(caption);
        control->SetParent(parent);
        return control;
    }

    void MakeMenu() {
        auto* menu = Create<TMainMenu>();
        for (const char* caption : {"&Close", "&About"}) {
            auto* item = Create<TMenuItem>();
            item->SetCaption(caption);
            item->SetMenu(menu);
        }
        // Item 0 is "&Close" because the loop above makes it first; reordering the captions would
        // move this handler to another item.
        menu->Items(0)->OnClick = [this](TComponent*) { Close(); };
        SetMenu(menu);
    }

    // Bounds below are left, top, width, height.
    void MakePanel() {
        auto* panel = Make<TPanel>(this, "", {0, 0, 472, 105});
        panel->SetAlign(alTop);
        Make<TLabel>(panel, "Restrict to object:", {4, 8, 133, 16});
        auto* combo = Make<TComboBox>(panel, "", {142, 5, 150, 24});
        for (const char* item : {"All", "TForm1", "TAddressForm"})
            combo->Items().Add(item);
        // Selects "All", which must already be in the list.
        combo->SetItemIndex(0);
        auto* find = Make<TLabel>(panel, "Fi&nd:", {100, 37, 38, 16});
        edit_ = Make<TEdit>(panel, "Form", {142, 32, 125, 24});
        // The label is made before the edit it belongs to, so the two are linked once both exist.
        find->SetFocusControl(edit_);
        auto* speed = Make<TSpeedButton>(panel, "", {268, 31, 25, 25});
        DrawGoGlyph(speed->Glyph());
        Make<TLabel>(panel, "Number of procedure/functions: 7", {8, 80, 230, 16});
        auto* group = Make<TGroupBox>(panel, "&Show:", {300, 5, 168, 84});
        // The group is the parent here, so these positions count from its corner and not from the
        // panel's.
        Make<TButton>(group, "&Order", {6, 20, 76, 25});
        Make<TButton>(group, "F&ilter", {86, 20, 76, 25});
        Make<TLabel>(group, "Start Line", {10, 56, 90, 16});
    }

    void MakeList() {
        // The list starts at 105, where the panel ends, and reaches down to 291, which leaves 8
        // pixels above the buttons at 299.
        auto* list = Make<TListBox>(this, "", {0, 105, 472, 186});
        list->SetAlign(alTop);
        list->SetStyle(lbOwnerDrawFixed);
        list->SetItemHeight(18);
        for (const char* routine : Routines)
            list->Items().Add(routine);
        list->SetItemIndex(2);
        // Teal and maroon rows by turns, white text; the selected row in
        // the selection colour.
        list->OnDrawItem = [list](TWinControl*, int index, Rect rect, TOwnerDrawState state) {
            TCanvas& canvas = list->Canvas();
            bool selected = (state & odSelected) != 0;
            // With row 2 selected, rows 0 to 3 come out teal, maroon, highlighted and maroon.
            canvas.Brush().SetColor(selected ? clHighlight : index % 2 == 0 ? clTeal : clMaroon);
            // The ground covers the whole row and must come before the text, or it would paint
            // over it.
            canvas.FillRect(rect);
            canvas.Font().SetColor(clWhite);
            canvas.TextOut(rect.left + 2, rect.top, list->Items().Get(index).view());
        };
    }

    void MakeButtons() {
        auto* goTo = Make<TButton>(this, "&GoTo", {86, 299, 89, 28});
        goTo->SetDefault(true);
        auto* cancel = Make<TButton>(this, "&Cancel", {198, 299, 89, 28});
        cancel->SetCancel(true);
        auto* close = Make<TButton>(this, "C&lose", {310, 299, 89, 28});
        close->OnClick = [this](TComponent*) { Close(); };
    }

    // Kept as a member because the constructor needs it after MakePanel has returned; the other
    // controls are held in locals.
    TEdit* edit_ = nullptr;
};

// The application is a local of this function, so it is destroyed before main takes the current
// desktop away, also when an exception leaves here.
int Run() {
    TApplication application;
    application.SetTitle("Kelvadin demo");
    application.CreateForm<TDemoForm>();
    application.Run();
    return 0;
}

}  // namespace
}  // namespace kelvadin::demo

int main() {
    kelvadin::platform::win32::Win32Desktop desktop;
    // The form reaches the desktop through CurrentDesktop, so it has to be set before Run builds
    // anything.
    kelvadin::platform::SetCurrentDesktop(&desktop);
    // Stays 1 when an exception cuts Run short, so the caller sees the failure in the exit code.
    int exitCode = 1;
    try {
        exitCode = kelvadin::demo::Run();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "demo-form: %s\n", error.what());
    }
    // Clears the global pointer while the desktop, a local of main, still exists, so it never
    // points at a destroyed object.
    kelvadin::platform::SetCurrentDesktop(nullptr);
    return exitCode;
}
