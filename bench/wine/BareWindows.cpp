// wine-bare-windows: the main window's set of windows, made straight on the
// platform with none of the window framework and no unit: the application
// window, the form with its menu bar, the owner-drawn list box with ROWS
// rows, the three buttons, and the panel with its four labels, speed button,
// check group of eight checks, combo box and edit, in the layout's fonts.
// Started by wine-start-bench in place of kelvadin.exe, it shows how long
// Wine itself takes to bring that many windows to the screen: the floor
// under the start-up figure.
//
//   wine-bare-windows ROWS
//
// WM_CLOSE ends it with exit code 0.

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Constants.h"
#include "platform/Desktop.h"
#include "platform/win32/Win32Desktop.h"

namespace kelvadin::bench {
namespace {

using namespace platform;

// Builds a fixed tree of windows directly on the platform layer, then handles messages until the
// form is closed. Run prepares the row texts, the two window procedures and the fonts, then
// creates each parent before its children through BareWindows, fills the list, shows the form and
// focuses the edit. The form's procedure draws the list's rows on request and ends the message
// loop. The row texts and procedures are locals of Run, held by reference, and have to last as
// long as the windows use them.
constexpr Color Teal = Rgb(0, 128, 128);
constexpr Color Maroon = Rgb(128, 0, 0);
constexpr int RowHeight = 16;
constexpr int ObjectNames = 31;  // what the 3,000-routine unit offers the combo box

// Draws the list's rows as the main window does: teal and maroon in turn,
// white text two pixels in; ends the program when the form closes.
class FormProcedure : public WindowProcedure {
  public:
    FormProcedure(Desktop& desktop, const std::vector<std::string>& rows)
        : desktop_(desktop), rows_(rows) {}

    // An owner-drawn control sends WM_DRAWITEM to its parent, so the list's rows are drawn here.
    // The speed button is owner-drawn too, but its parent is the panel, so its requests go to the
    // plain procedure.
    void HandleMessage(WindowHandle window, Message& message) override {
        if (message.msg == WM_DRAWITEM) {
            DrawRow(*reinterpret_cast<const DrawItem*>(message.lParam));
            message.result = 1;
        } else if (message.msg == WM_DESTROY) {
            // Default handling of WM_CLOSE destroys the form; the WM_DESTROY that follows posts
            // the quit message on which the loop in Run ends.
            desktop_.PostQuitMessage(0);
        } else {
            desktop_.CallDefaultProcedure(window, message);
        }
    }

  private:
    void DrawRow(const DrawItem& item) {
        // An empty list box can ask for item -1 to show its focus; an id with no text behind it
        // must not index rows_.
        if (item.itemId < 0 || static_cast<std::size_t>(item.itemId) >= rows_.size())
            return;
        desktop_.FillRect(item.dc, item.rect, item.itemId % 2 == 0 ? Teal : Maroon);
        // In opaque mode the text would paint its own background over the row's fill.
        desktop_.SetBkMode(item.dc, TRANSPARENT_MODE);
        desktop_.SetTextColor(item.dc, Rgb(255, 255, 255));
        desktop_.TextOut(item.dc, item.rect.left + 2, item.rect.top, rows_[item.itemId]);
    }

    Desktop& desktop_;
    const std::vector<std::string>& rows_;
};

class BareWindows {
  public:
    BareWindows(Desktop& desktop, WindowProcedure& form, WindowProcedure& plain)
        : desktop_(desktop), form_(form), plain_(plain) {}

    // Only the class name "TForm1" gets the form's procedure. The bounds are relative to the
    // parent for child windows, and a font of 0 sends no WM_SETFONT.
    WindowHandle Make(std::string className, std::string baseClass, std::string caption,
                      std::uint32_t style, Rect bounds, WindowHandle parent, GdiObject font,
                      std::uint32_t exStyle = 0) {
        CreateParams params;
        params.className = std::move(className);
        params.baseClassName = std::move(baseClass);
        params.caption = std::move(caption);
        params.style = style;
        params.exStyle = exStyle;
        params.x = bounds.left;
        params.y = bounds.top;
        params.width = bounds.Width();
        params.height = bounds.Height();
        params.parent = parent;
        // Reads params.className, as the className argument has been moved from.
        WindowProcedure* proc = params.className == "TForm1" ? &form_ : &plain_;
        const WindowHandle window = desktop_.CreateWindow(params, proc);
        if (font != 0)
            desktop_.SendMessage(window, WM_SETFONT, font, 0);
        return window;
    }

  private:
    Desktop& desktop_;
    WindowProcedure& form_;
    WindowProcedure& plain_;
};

// Takes a size where Rect holds edges: At(8, 88, 176, 16) gives right 184 and bottom 104.
Rect At(int left, int top, int width, int height) {
    return {left, top, left + width, top + height};
}

// Row 250, for example, starts with 10 + 5 * 250 = 1260 and names TBench2 and Method250.
std::vector<std::string> RowTexts(int count) {
    std::vector<std::string> rows;
    rows.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        rows.push_back(std::to_string(10 + 5 * i) + "     TBench" + std::to_string(i / 100) +
                       "     procedure     Method" + std::to_string(i));
    return rows;
}

void FillList(Desktop& desktop, WindowHandle list, const std::vector<std::string>& rows) {
    // Index 0 sets the height of all rows, since the list box is LBS_OWNERDRAWFIXED.
    desktop.SendMessage(list, LB_SETITEMHEIGHT, 0, RowHeight);
    // Keeps the list from redrawing for each added row; without the matching call after the loop
    // its changes would not show.
    desktop.SendMessage(list, WM_SETREDRAW, 0, 0);
    // Reserves memory before the loop, at 64 bytes of text a row: 3,000 rows ask for 192,000
    // bytes. It is an estimate, not a limit on the texts.
    desktop.SendMessage(list, LB_INITSTORAGE, rows.size(),
                        static_cast<std::intptr_t>(64 * rows.size()));
    for (const std::string& row : rows)
        desktop.SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<std::intptr_t>(row.c_str()));
    desktop.SendMessage(list, WM_SETREDRAW, 1, 0);
}

// Returns the edit, which Run focuses. The eight checks are children of the group, so their
// positions count from its corner; the other controls count from the panel's.
WindowHandle MakePanel(Desktop& desktop, BareWindows& make, WindowHandle form, GdiObject serif) {
    const WindowHandle panel = make.Make("TPanel", "", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                         At(0, 0, 480, 105), form, serif);
    const char* labels[] = {"Label1", "Number of procedure/functions", "Restrict to objects",
                            "Find:"};
    const Rect labelBounds[] = {At(184, 88, 49, 16), At(8, 88, 176, 16), At(0, 8, 97, 16),
                                At(56, 36, 33, 16)};
    for (int i = 0; i < 4; ++i)
        make.Make("TLabel", "STATIC", labels[i], WS_CHILD | WS_VISIBLE | SS_LEFT, labelBounds[i],
                  panel, serif);
    make.Make("TSpeedButton", "BUTTON", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW,
              At(251, 31, 25, 25), panel, serif);
    const WindowHandle group = make.Make(
        "TCheckGroup", "BUTTON", "Show:", WS_CHILD | WS_VISIBLE | BS_GROUPBOX | WS_CLIPCHILDREN,
        At(282, 5, 191, 84), panel, serif);
    // Two columns of four, 90 pixels apart, with rows 16 apart: i = 5 gives column 1, row 1, at
    // (98, 34).
    for (int i = 0; i < 8; ++i)
        make.Make("TGroupCheck", "BUTTON", "Procedures",
                  WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_3STATE,
                  At(8 + (i / 4) * 90, 18 + (i % 4) * 16, 88, 16), group, serif);
    const WindowHandle combo = make.Make(
        "TComboBox", "COMBOBOX", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWN,
        At(97, 5, 177, 24), panel, serif);
    desktop.SendMessage(combo, CB_INITSTORAGE, ObjectNames, std::intptr_t{16} * ObjectNames);
    // Gives "All" and then TBench0 to TBench29, 31 names in all.
    for (int i = 0; i < ObjectNames; ++i) {
        const std::string name = i == 0 ? "All" : "TBench" + std::to_string(i - 1);
        desktop.SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<std::intptr_t>(name.c_str()));
    }
    return make.Make("TEdit", "EDIT", "Reset", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL,
                     At(97, 32, 153, 24), panel, serif, WS_EX_CLIENTEDGE);
}

int Run(int rowCount) {
    win32::Win32Desktop desktop;
    const std::vector<std::string> rows = RowTexts(rowCount);
    FormProcedure formProc(desktop, rows);
    DefaultWindowProcedure plain(desktop);  // every other window
    BareWindows make(desktop, formProc, plain);
    FontSpec system;
    // By the Win32 convention a negative height is that of the characters, here 13 pixels, without
    // the internal leading.
    system.height = -13;
    FontSpec serifSpec = system;
    serifSpec.name = "MS Serif";
    const GdiObject font = desktop.CreateFont(system);
    const GdiObject serif = desktop.CreateFont(serifSpec);

    // Visible but of no size. The form below names it as parent, and as the form is not a WS_CHILD
    // window, that makes it the form's owner.
    const WindowHandle application = make.Make(
        "TApplication", "", "Kelvadin",
        WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX | WS_VISIBLE,
        At(0, 0, 0, 0), 0, 0);
    const WindowHandle form =
        make.Make("TForm1", "", "Kelvadin", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                  At(84, 2, 488, 477), application, font);
    const MenuHandle menu = desktop.CreateMenu();
    desktop.AppendMenu(menu, 1, "&Close");
    desktop.AppendMenu(menu, 2, "&About");
    // From here the menu belongs to the form and is destroyed with it, so it is not freed at the
    // end as the fonts are.
    desktop.SetMenu(form, menu);
    const WindowHandle list =
        make.Make("TListBox", "LISTBOX", "",
                  WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | LBS_OWNERDRAWFIXED |
                      LBS_HASSTRINGS | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                  At(0, 105, 480, 288), form, font, WS_EX_CLIENTEDGE);
    FillList(desktop, list, rows);
    const char* buttons[] = {"&GoTo", "&Cancel", "&Close"};
    for (int i = 0; i < 3; ++i)
        make.Make("TButton", "BUTTON", buttons[i],
                  WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == 0 ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON),
                  At(86 + 112 * i, 399, 89, 28), form, font);
    const WindowHandle edit = MakePanel(desktop, make, form, serif);

    // The form was made without WS_VISIBLE, so its children, visible by style, reach the screen
    // only now, with the list already filled.
    desktop.ShowWindow(form, SW_SHOW);
    desktop.SetFocus(edit);
    QueuedMessage message;
    while (desktop.GetMessage(message)) {
        desktop.TranslateMessage(message);
        desktop.DispatchMessage(message);
    }
    // WM_SETFONT does not pass on ownership, so the fonts are deleted here, once the loop has
    // ended and the form that used them is gone.
    desktop.DeleteObject(serif);
    desktop.DeleteObject(font);
    return 0;
}

}  // namespace
}  // namespace kelvadin::bench

int main(int argc, char** argv) {
    // A wrong number of arguments counts as 0, and atoi gives 0 for text that is no number; both
    // end with exit code 2 before a window is made.
    const int rows = argc == 2 ? std::atoi(argv[1]) : 0;
    if (rows <= 0)
        return 2;
    return kelvadin::bench::Run(rows);
}
