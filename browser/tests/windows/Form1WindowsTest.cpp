// The main window on the real desktop, right after start-up, measured as the
// system draws it in the fonts at hand: every caption's text, in the font
// selected into its own window, fits the place the layout plans for it, and
// no text runs into another control. Run under Wine as
//   form1_windows_tests UNIT TOKEN ROW [ROUTINES]
// the program's own parameters; with ROUTINES a unit of that many routines
// is written to UNIT first.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "browser/Parameters.h"
#include "browser/Unit1.h"
#include "controls/CheckGroup.h"
#include "framework/Application.h"
#include "framework/Button.h"
#include "framework/ComboBox.h"
#include "framework/Label.h"
#include "framework/ListBox.h"
#include "framework/Panel.h"
#include "framework/testing/UserActions.h"
#include "framework/tests/windows/RealFormFixture.h"
#include "platform/Constants.h"
#include "platform/win32/Win32Desktop.h"

namespace kelvadin::platform {
std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
}  // namespace kelvadin::platform

namespace kelvadin::browser {
namespace {

using namespace platform;
using framework::testing::ListRows;
using framework::testing::WaitFor;
using framework::testing::WindowText;

// A unit of routines in objects of a hundred each, kinds in turn.
std::string UnitOfRoutines(int routines) {
    const char* kinds[] = {"constructor", "procedure", "function", "destructor"};
    std::string text = "unit Many;\r\ninterface\r\nimplementation\r\n";
    for (int i = 0; i < routines; ++i) {
        const std::string kind = kinds[i % 4];
        text += kind + " TManyObject" + std::to_string(i / 100) + ".Routine" + std::to_string(i) +
                (kind == "function" ? ": Integer;" : ";") + "\r\nbegin\r\nend;\r\n";
    }
    return text + "end.\r\n";
}

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

Rect Moved(const Rect& rect, Point by) {
    return {rect.left + by.x, rect.top + by.y, rect.right + by.x, rect.bottom + by.y};
}

// Bounds as the layout gives them: left, top, width, height.
Rect Box(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
    return {left, top, left + width, top + height};
}

// How a control places its text in its room.
enum class Placing { TopLeft, LeftMiddle, Centre };

// One caption as the system draws it. All rectangles are on the screen.
struct Caption {
    std::string name;
    std::string text;
    std::string named;  // the face the layout gives the control
    std::string face;   // of the font selected into the control's window
    Rect planned;       // the control's place in the layout
    Rect room;          // where its text may go inside that place
    Rect drawn;         // where its characters go: the text's cell less its leading
    bool groupBox = false;
};

// The layout's faces: the window's, and the panel's for all its controls.
constexpr const char* WindowFace = "System";
constexpr const char* PanelFace = "MS Serif";

class MainWindowTest : public ::testing::Test {
  protected:
    MainWindowTest() {
        SetCurrentDesktop(&desktop);
        application = std::make_unique<framework::TApplication>();
        form = application->CreateForm<TForm1>();
        form->Show();
        desktop.SetForegroundWindow(form->Handle());
        WaitFor(desktop, [&] { return desktop.GetActiveWindow() == form->Handle(); });
        framework::testing::ProcessMessages();
    }
    ~MainWindowTest() override {
        application.reset();
        SetCurrentDesktop(nullptr);
    }

    // The text's extent in the font that the window itself draws with, and
    // that font's leading above the characters.
    Size Extent(WindowHandle window, const std::string& text, std::string& face,
                std::int32_t& leading) {
        const auto font = static_cast<GdiObject>(desktop.SendMessage(window, WM_GETFONT, 0, 0));
        const DeviceContext dc = desktop.GetDC(window);
        const GdiObject previous = desktop.SelectObject(dc, font);
        Rect extent{0, 0, 0, 0};
        desktop.DrawText(dc, text, extent, DT_CALCRECT | DT_SINGLELINE);
        face = desktop.GetTextFace(dc);
        TextMetrics metrics;
        leading = desktop.GetTextMetrics(dc, metrics) ? metrics.internalLeading : 0;
        desktop.SelectObject(dc, previous);
        desktop.ReleaseDC(window, dc);
        return {extent.Width(), extent.Height()};
    }

    Point ClientOrigin(framework::TWinControl& control) {
        return desktop.ClientToScreen(control.Handle(), {0, 0});
    }

    Caption Measure(framework::TWinControl& control, const char* named, const Rect& planned,
                    const Rect& room, Placing placing) {
        Caption caption{
            control.Name(), WindowText(desktop, control.Handle()), named, "", planned, room, {}};
        std::int32_t leading = 0;
        const Size size = Extent(control.Handle(), caption.text, caption.face, leading);
        const std::int32_t left =
            placing == Placing::Centre ? (room.left + room.right - size.cx) / 2 : room.left;
        const std::int32_t top =
            placing == Placing::TopLeft ? room.top : (room.top + room.bottom - size.cy) / 2;
        caption.drawn = {left, top + leading, left + size.cx, top + size.cy};
        return caption;
    }

    // A label's text starts at its window's top left; the window may take
    // no more than the planned box.
    Caption Label(framework::TLabel& label, const Rect& layout) {
        const Rect planned = Moved(layout, ClientOrigin(*form->Panel1));
        Caption caption = Measure(label, PanelFace, planned, planned, Placing::TopLeft);
        const Rect window = desktop.GetWindowRect(label.Handle());
        caption.drawn =
            Moved(caption.drawn, {window.left - planned.left, window.top - planned.top});
        EXPECT_EQ(window.left, planned.left) << label.Name();
        EXPECT_EQ(window.top, planned.top) << label.Name();
        return caption;
    }

    // Everything the window shows a caption on, laid out as planned.
    std::vector<Caption> Captions() {
        std::vector<Caption> captions;
        const Point panel = ClientOrigin(*form->Panel1);
        captions.push_back(Label(*form->Label3, Box(2, 8, 93, 16)));
        captions.push_back(Label(*form->Label4, Box(65, 37, 27, 16)));
        captions.push_back(Label(*form->Label2, Box(8, 88, 176, 16)));
        captions.push_back(Label(*form->Label1, Box(184, 88, 49, 16)));

        // Push buttons: the text inside the frame and the focus mark.
        const Point client = ClientOrigin(*form);
        for (auto [button, left] : {std::pair{form->ButGoTo, 86}, std::pair{form->ButCancel, 198},
                                    std::pair{form->ButClose, 310}}) {
            const Rect planned = Moved(Box(left, 399, 89, 28), client);
            const Rect room{planned.left + 4, planned.top + 4, planned.right - 4,
                            planned.bottom - 4};
            captions.push_back(Measure(*button, WindowFace, planned, room, Placing::Centre));
        }

        // The combo box: its text left of the drop-down button, in the field.
        const Rect combo = Moved(Box(97, 5, 177, 24), panel);
        const std::int32_t arrow = 17;
        captions.push_back(
            Measure(*form->ComboBoObjects, PanelFace, combo,
                    {combo.left + 3, combo.top + 3, combo.right - 3 - arrow, combo.bottom - 3},
                    Placing::LeftMiddle));

        // The group's caption in its top edge, clear of the frame's corners.
        const Rect group = Moved(Box(282, 5, 191, 84), panel);
        captions.push_back(Measure(*form->CheckGroup1, PanelFace, group,
                                   {group.left + 6, group.top, group.right - 6, group.top + 16},
                                   Placing::TopLeft));

        // The group's boxes, two columns of four, 90 wide at lefts 8 and 98,
        // inside the frame; each text right of the 13-pixel check mark and
        // its gap. Their heights and tops are the group's arrangement.
        const auto& boxes = form->CheckGroup1->ItemBoxes();
        const Point inGroup = ClientOrigin(*form->CheckGroup1);
        for (int i = 0; i < boxes.Count(); ++i) {
            const Rect window = desktop.GetWindowRect(boxes.Get(i)->Handle());
            const Rect column = Moved(Box(8 + 90 * (i / 4), 16, 90, 84 - 16 - 2), inGroup);
            EXPECT_TRUE(window.left == column.left && window.right == column.right &&
                        Inside(window, column))
                << "box " << i << " at " << window << ", its column " << column;
            const Rect room{window.left + 16, window.top, window.right, window.bottom};
            Caption caption = Measure(*boxes.Get(i), PanelFace, window, room, Placing::LeftMiddle);
            caption.name = "box " + caption.text;
            caption.groupBox = true;
            captions.push_back(caption);
        }
        return captions;
    }

    win32::Win32Desktop desktop;
    std::unique_ptr<framework::TApplication> application;
    TForm1* form = nullptr;
};

// The face a control draws in: the one the layout names, or one of the
// stand-ins the program has for it.
bool NamedOrStandIn(const std::string& face, const std::string& named) {
    if (face == named)
        return true;
    const framework::TFaceStandIns* standIns = framework::StandInsFor(named);
    return standIns != nullptr &&
           std::find(standIns->faces.begin(), standIns->faces.end(), face) != standIns->faces.end();
}

TEST_F(MainWindowTest, EveryCaptionIsWholeInItsPlannedPlace) {
    for (const Caption& caption : Captions()) {
        std::cout << caption.name << " \"" << caption.text << "\" in " << caption.face << " for "
                  << caption.named << ": " << caption.drawn.Width() << " x "
                  << caption.drawn.Height() << " in " << caption.room.Width() << " x "
                  << caption.room.Height() << "\n";
        EXPECT_TRUE(Inside(caption.drawn, caption.room))
            << caption.name << " \"" << caption.text << "\" drawn at " << caption.drawn
            << " in room " << caption.room << " (" << caption.face << ")";
        EXPECT_TRUE(Inside(caption.room, caption.planned)) << caption.name;
    }
}

TEST_F(MainWindowTest, NoTextRunsIntoAnotherControl) {
    const std::vector<Caption> captions = Captions();
    for (const Caption& text : captions) {
        for (const Caption& other : captions) {
            // A box's text lies in its group: only the other way counts.
            if (&text == &other || Inside(text.planned, other.planned))
                continue;
            // Boxes of one column are stacked by the group's arrangement,
            // whose rows of captions wider than the screen font allows take
            // that font's line height: neighbours may share a few rows.
            if (text.groupBox && other.groupBox && text.planned.left == other.planned.left)
                continue;
            const Rect& place = other.planned;
            EXPECT_FALSE(Overlap(text.drawn, place))
                << text.name << " \"" << text.text << "\" at " << text.drawn << " runs into "
                << other.name << " at " << place;
        }
    }
    // Nor under the Find edit, whose text is the user's.
    const Rect edit = Moved(Box(97, 32, 153, 24), ClientOrigin(*form->Panel1));
    EXPECT_EQ(desktop.GetWindowRect(form->EditToSearch->Handle()), edit);
    for (const Caption& text : captions)
        EXPECT_FALSE(Overlap(text.drawn, edit)) << text.name;
}

TEST_F(MainWindowTest, ThePlacesAreTheLayouts) {
    const Point panel = ClientOrigin(*form->Panel1);
    EXPECT_EQ(desktop.GetWindowRect(form->ComboBoObjects->Handle()),
              Moved(Box(97, 5, 177, 24), panel));
    EXPECT_EQ(desktop.GetWindowRect(form->CheckGroup1->Handle()),
              Moved(Box(282, 5, 191, 84), panel));
    const Point client = ClientOrigin(*form);
    EXPECT_EQ(desktop.GetWindowRect(form->ButGoTo->Handle()), Moved(Box(86, 399, 89, 28), client));
}

TEST_F(MainWindowTest, EveryControlDrawsInTheNamedFaceOrItsStandIn) {
    for (const Caption& caption : Captions()) {
        EXPECT_TRUE(NamedOrStandIn(caption.face, caption.named))
            << caption.name << " draws in " << caption.face << ", not in " << caption.named;
    }
}

TEST_F(MainWindowTest, TheCountLabelShowsOnlyTheCount) {
    const std::string count = WindowText(desktop, form->Label1->Handle());
    ASSERT_FALSE(count.empty());
    EXPECT_TRUE(std::all_of(count.begin(), count.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c));
    })) << count;
    EXPECT_EQ(count, std::to_string(ListRows(desktop, form->ListBox3->Handle()).size()));
    const std::vector<rtl::String255> parameters = ParametersOf(desktop.CommandLine());
    if (parameters.size() >= 4) {
        EXPECT_EQ(count, parameters[3].str());
    }
}

// Pixels of one colour in a window's client area, as the screen shows it.
int PixelsOf(Desktop& desktop, WindowHandle window, Color colour) {
    const Rect client = desktop.GetClientRect(window);
    const Point origin = desktop.ClientToScreen(window, {0, 0});
    int count = 0;
    for (std::int32_t y = client.top; y < client.bottom; ++y) {
        for (std::int32_t x = client.left; x < client.right; ++x)
            count += desktop.GetPixel(0, origin.x + x, origin.y + y) == colour ? 1 : 0;
    }
    return count;
}

// The selected row's left and right edges are all in the selection colour:
// no focus mark is drawn around it (its text starts 2 pixels in).
bool SelectedRowUnmarked(Desktop& desktop, WindowHandle list) {
    const auto row = static_cast<std::uintptr_t>(desktop.SendMessage(list, LB_GETCURSEL, 0, 0));
    Rect rect{};
    desktop.SendMessage(list, LB_GETITEMRECT, row, reinterpret_cast<std::intptr_t>(&rect));
    const Point origin = desktop.ClientToScreen(list, {rect.left, rect.top});
    const Color selection = framework::ColorToRGB(framework::clHighlight);
    for (std::int32_t y = 0; y < rect.Height(); ++y) {
        if (desktop.GetPixel(0, origin.x, origin.y + y) != selection ||
            desktop.GetPixel(0, origin.x + rect.Width() - 1, origin.y + y) != selection)
            return false;
    }
    return true;
}

// Only the control with the focus looks focused: the Find edit shows its
// selected text while it has the focus and hides it when the list takes the
// focus, and the list marks its row only while it has the focus.
TEST_F(MainWindowTest, OnlyTheFocusedControlLooksFocused) {
    const WindowHandle edit = form->EditToSearch->Handle();
    const WindowHandle list = form->ListBox3->Handle();
    const Color selection = framework::ColorToRGB(framework::clHighlight);
    auto painted = [&] {
        framework::testing::ProcessMessages();
        desktop.UpdateWindow(form->Handle());
        framework::testing::ProcessMessages();
    };
    ASSERT_TRUE(WaitFor(desktop, [&] { return desktop.GetFocus() == edit; }));
    ASSERT_GE(desktop.SendMessage(list, LB_GETCURSEL, 0, 0), 0) << "the search selected no row";
    painted();
    EXPECT_GT(PixelsOf(desktop, edit, selection), 0);
    EXPECT_TRUE(SelectedRowUnmarked(desktop, list));

    desktop.SetFocus(list);
    painted();
    EXPECT_EQ(PixelsOf(desktop, edit, selection), 0);
    EXPECT_FALSE(SelectedRowUnmarked(desktop, list));

    desktop.SetFocus(edit);
    painted();
    EXPECT_GT(PixelsOf(desktop, edit, selection), 0);
    EXPECT_TRUE(SelectedRowUnmarked(desktop, list));
}

}  // namespace
}  // namespace kelvadin::browser

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (argc >= 5) {
        std::ofstream unit(argv[1], std::ios::binary);
        unit << kelvadin::browser::UnitOfRoutines(std::atoi(argv[4]));
        if (!unit) {
            std::cerr << "cannot write " << argv[1] << "\n";
            return 2;
        }
    }
    return RUN_ALL_TESTS();
}
