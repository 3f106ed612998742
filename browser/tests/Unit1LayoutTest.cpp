// The main window's stored layout: what it sets, that it holds only what
// differs from the defaults, and how the window behaves with it.

#include <regex>

#include "browser/Unit1LayoutText.h"
#include "browser/tests/Form1Fixture.h"
#include "browser/tests/SearchPicture.h"
#include "framework/Panel.h"
#include "framework/testing/Writer.h"

namespace kelvadin::browser::testing {
namespace {

using framework::TWinControl;

// The glyph is stored with 4 bits a pixel, the writer gives 24; the two
// controls aligned to the top take the client width, which depends on the
// desktop's window frames; the labels take the width of their caption in the
// font at hand. The comparison leaves those values out.
std::string Comparable(const std::string& text) {
    // White space belongs to the class as well as hex digits, so picture data spread over several
    // lines collapses into one pair of empty braces.
    std::string out = std::regex_replace(text, std::regex("Glyph\\.Data = \\{[0-9A-F\\s]*\\}"),
                                         "Glyph.Data = {}");
    // Only a width directly followed by a height of 288 or 105 at four blanks of indentation is
    // masked. The captured rest goes back through $1, so the height itself is still compared.
    out = std::regex_replace(out, std::regex("Width = [0-9]+(\\n    Height = (288|105)\\n)"),
                             "Width = client$1");
    // Six blanks and a Caption line right after the height limit this to captioned components 16
    // high, one level deeper. Other widths in the text still have to match.
    return std::regex_replace(out,
                              std::regex("Width = [0-9]+(\\n      Height = 16\\n      Caption)"),
                              "Width = caption$1");
}

platform::Rect Bounds(const framework::TControl& c) {
    return c.BoundsRect();
}

TEST_F(Form1Test, TheLayoutHoldsOnlyWhatDiffersFromTheDefaults) {
    TForm1 fresh(nullptr);  // read, not yet created: no start-up has run
    // Both texts go through the same replacements, so everything outside the masked values must
    // agree character for character. An extra property on either side, or another order, fails.
    EXPECT_EQ(Comparable(framework::WriteComponentText(fresh)),
              Comparable(std::string(Unit1LayoutText())));
}

// The window's components where the main window's description puts them:
// parent, left, top, width and height. Controls aligned to the top take the
// client width and labels the width of their caption, so their widths are
// not compared (0).
TEST_F(Form1Test, EveryControlStandsWhereTheWindowsDescriptionPutsIt) {
    struct Place {
        const char* name;
        const char* parent;
        platform::Rect bounds;  // right 0: the width is not compared
    };
    // A Rect holds edges, not sizes, so each entry adds width to left and height to top: ButGoTo,
    // 89 by 28 at (86, 399), ends at right 175 and bottom 427. Positions count from the parent's
    // client area, not from the window's for controls on the panel.
    const Place places[] = {
        {"ListBox3", "Form1", {0, 105, 0, 105 + 288}},
        {"ButGoTo", "Form1", {86, 399, 86 + 89, 399 + 28}},
        {"Panel1", "Form1", {0, 0, 0, 105}},
        {"ButCancel", "Form1", {198, 399, 198 + 89, 399 + 28}},
        {"ButClose", "Form1", {310, 399, 310 + 89, 399 + 28}},
        {"Label1", "Panel1", {184, 88, 0, 88 + 16}},
        {"Label2", "Panel1", {8, 88, 0, 88 + 16}},
        {"Label3", "Panel1", {2, 8, 0, 8 + 16}},
        {"Label4", "Panel1", {65, 37, 0, 37 + 16}},
        {"SpeedButSearchFrom", "Panel1", {251, 31, 251 + 25, 31 + 25}},
        {"CheckGroup1", "Panel1", {282, 5, 282 + 191, 5 + 84}},
        {"ComboBoObjects", "Panel1", {97, 5, 97 + 177, 5 + 24}},
        {"EditToSearch", "Panel1", {97, 32, 97 + 153, 32 + 24}},
    };
    TForm1 f(nullptr);
    for (const Place& place : places) {
        // The checks are the same for each place, so the trace puts the control's name into a
        // failure message.
        SCOPED_TRACE(place.name);
        auto* control = dynamic_cast<framework::TControl*>(f.FindComponent(place.name));
        // The cast gives null both for a missing name and for a component that is no control.
        // ASSERT leaves the test here because the next lines dereference the pointer.
        ASSERT_NE(control, nullptr);
        ASSERT_NE(control->Parent(), nullptr);
        EXPECT_EQ(control->Parent()->Name(), place.parent);
        platform::Rect bounds = Bounds(*control);
        // Clearing the right edge in the copy as well lets one comparison of whole rectangles
        // still check left, top and bottom.
        if (place.bounds.right == 0)
            bounds.right = 0;
        EXPECT_EQ(bounds, place.bounds);
    }
}

TEST_F(Form1Test, TheLayoutSetsTheWindowAndItsControls) {
    TForm1 f(nullptr);
    // The outer parentheses keep the preprocessor from splitting the braced rectangle at its
    // commas into further macro arguments.
    EXPECT_EQ(Bounds(f), (platform::Rect{84, 2, 84 + 488, 2 + 477}));
    EXPECT_EQ(f.Caption().str(), "Kelvadin");
    EXPECT_EQ(f.Font().Name(), "System");
    // In Windows a negative font height is the height of the characters without the internal
    // leading; a positive one would be that of the whole cell.
    EXPECT_EQ(f.Font().Height(), -13);
    EXPECT_TRUE(f.KeyPreview());
    EXPECT_EQ(f.ActiveControl(), f.EditToSearch);
    EXPECT_TRUE(f.ButGoTo->Default());
    EXPECT_EQ(f.ButCancel->ModalResult(), framework::mrCancel);
    // Close gives the same modal result as Cancel, so the result alone does not tell which button
    // was pressed.
    EXPECT_EQ(f.ButClose->ModalResult(), framework::mrCancel);
    EXPECT_FALSE(f.ButCancel->Cancel());  // no button answers Esc
    EXPECT_EQ(f.ListBox3->Style(), framework::lbOwnerDrawFixed);
    EXPECT_EQ(f.ListBox3->ItemHeight(), 16);
    EXPECT_EQ(f.Panel1->Font().Name(), "MS Serif");
    EXPECT_EQ(f.EditToSearch->Font().Name(), "MS Serif");  // the panel's, for its controls
    // The list stands on the window itself, not on the panel, so it keeps the window's face.
    EXPECT_EQ(f.ListBox3->Font().Name(), "System");
    EXPECT_EQ(f.Panel1->Caption().str(), "");
    // This is the text before any unit is loaded. Once the list has been filled, the same label
    // carries the number of rows.
    EXPECT_EQ(f.Label1->Caption().str(), "Label1");
    EXPECT_EQ(f.Label2->Caption().str(), "Number of procedure/functions:");
    EXPECT_EQ(f.Label3->Caption().str(), "Restrict to object:");
    EXPECT_EQ(f.Label4->Caption().str(), "Find:");
    EXPECT_EQ(f.CheckGroup1->Caption().str(), "Show:");
    EXPECT_EQ(f.CheckGroup1->Columns(), 2);
    // Asserted because the lines below index up to item 7. Positions matter too: the list tests
    // address the items by number, and item n is bit n of ShowOptions.
    ASSERT_EQ(f.CheckGroup1->Items().Count(), 8);
    EXPECT_EQ(f.CheckGroup1->Items().Get(4).str(), "Object Name");
    EXPECT_EQ(f.CheckGroup1->Items().Get(7).str(), "Start Line");
    EXPECT_EQ(f.ComboBoObjects->Text().str(), "All");
    EXPECT_EQ(f.ComboBoObjects->Items().Count(), 1);
    EXPECT_EQ(f.ComboBoObjects->Style(), framework::csDropDown);
    EXPECT_EQ(f.EditToSearch->Text().str(), "");
    ASSERT_EQ(f.MainMenu1->Count(), 2);
    EXPECT_EQ(f.MainMenu1->Items(0), f.Close1);
    EXPECT_EQ(f.Close1->Caption().str(), "&Close");
    EXPECT_EQ(f.About1->Caption().str(), "&About");
    EXPECT_EQ(f.Menu(), f.MainMenu1);
}

TEST_F(Form1Test, OnlyThreeControlsShowTheirHints) {
    TForm1 f(nullptr);
    EXPECT_EQ(f.CheckGroup1->Hint(),
              "Object Name: eg : TForm1\r\nBlock Type: eg: Procedure\r\nBlockName: eg OnClick");
    EXPECT_EQ(f.SpeedButSearchFrom->Hint(), "Keep searching from last found");
    EXPECT_EQ(f.EditToSearch->Hint(), "Type charaters to find");
    EXPECT_TRUE(f.CheckGroup1->ShowHint());
    EXPECT_TRUE(f.SpeedButSearchFrom->ShowHint());
    EXPECT_TRUE(f.EditToSearch->ShowHint());
    // The members point to different classes, and a braced list in a range-for needs one element
    // type, hence the casts to the common base.
    for (framework::TControl* c : {static_cast<framework::TControl*>(f.ListBox3),
                                   static_cast<framework::TControl*>(f.ButGoTo),
                                   static_cast<framework::TControl*>(f.ComboBoObjects),
                                   static_cast<framework::TControl*>(f.Label1)}) {
        EXPECT_FALSE(c->ShowHint()) << c->Name();
    }
}

TEST_F(Form1Test, TheSpeedButtonShowsTheDrawnPicture) {
    TForm1 f(nullptr);
    const framework::TBitmap& glyph = f.SpeedButSearchFrom->Glyph();
    EXPECT_EQ(glyph.Width(), 20);
    EXPECT_EQ(glyph.Height(), 20);
    EXPECT_EQ(glyph.Pixels(), SearchPicturePixels());
    EXPECT_EQ(glyph.TransparentColor(), platform::Rgb(255, 0, 255));
    // The layout holds the picture as a 16-colour bitmap file.
    std::string layout(Unit1LayoutText());
    // The match results point into the searched string, so the layout is held in a variable that
    // lives as long as they do.
    std::smatch data;
    ASSERT_TRUE(std::regex_search(layout, data, std::regex("Glyph\\.Data = \\{([0-9A-F\\s]*)\\}")));
    // The captured data still has its line breaks and indentation; without them it is one run of
    // digit pairs.
    std::string hex = std::regex_replace(data[1].str(), std::regex("\\s"), "");
    std::string expected;
    for (std::uint8_t byte : SearchPictureBitmapFile()) {
        const char* digits = "0123456789ABCDEF";
        // High half first, in capitals, as the layout writes it: a byte 0xA7 becomes "A7".
        expected += digits[byte >> 4];
        expected += digits[byte & 15];
    }
    EXPECT_EQ(hex, expected);
}

TEST_F(Form1Test, TabGoesFromTheListToGoToIntoThePanelThenToCancelAndClose) {
    Start(WriteUnit("MAIN.PAS", MainUnit));
    application->MainForm()->Show();
    std::vector<std::string> order;
    TWinControl* control = form->ListBox3;
    // Fourteen stops are expected. The limit ends the walk even if the order never leads back to
    // the list.
    for (int i = 0; i < 14; ++i) {
        // The group's check boxes have no name, so their caption identifies them.
        order.push_back(control->Name().empty() ? control->Caption().str() : control->Name());
        control = form->FindNextControl(control, true, true);
        if (control == form->ListBox3)
            break;
    }
    // The panel and the check group are no stops themselves; the controls inside them are, between
    // ButGoTo and ButCancel.
    EXPECT_EQ(order, (std::vector<std::string>{
                         "ListBox3", "ButGoTo", "ComboBoObjects", "EditToSearch", "Procedures",
                         "Functions", "Constructors", "Destructors", "Object Name", "Block Type",
                         "Block Name", "Start Line", "ButCancel", "ButClose"}));
}

TEST_F(Form1Test, StartsWithTheFocusInTheFindEdit) {
    Start(WriteUnit("MAIN.PAS", MainUnit));
    application->MainForm()->Show();
    // The layout names this edit as ActiveControl. Here the desktop itself must report the focus
    // there once the window is shown.
    EXPECT_EQ(desktop.GetFocus(), form->EditToSearch->Handle());
}

TEST_F(Form1Test, EnterInTheFindEditRunsGoTo) {
    // The window that is to receive the message must exist before Enter is pressed; its handle
    // picks out its posts in the log below.
    platform::WindowHandle ide = desktop.AddWindow("TAppBuilder");
    Start(WriteUnit("MAIN.PAS", MainUnit) + " TForm1.GetCount 50");
    application->MainForm()->Show();
    // Row 2 is GetCount, the routine named in the second parameter. Without a selected row, Go To
    // would have no routine to lead to.
    ASSERT_EQ(form->ListBox3->ItemIndex(), 2);
    // The focus is in the find edit; Enter reaches Go To because that button is the window's
    // Default one.
    framework::testing::PressKey(platform::VK_RETURN);
    bool posted = false;
    // One post to that window is enough; posts to other windows and their order do not matter.
    for (const auto& e : recorder.LogOf(platform::recording::LogEntry::Kind::Post))
        posted = posted || e.window == ide;
    EXPECT_TRUE(posted);
    EXPECT_TRUE(desktop.IsIconic(application->Handle()));
}

TEST_F(Form1Test, WideningTheWindowWidensThePanelAndTheListOnly) {
    Start(WriteUnit("MAIN.PAS", MainUnit));
    application->MainForm()->Show();
    // The starting widths are read at run time because they depend on the desktop's frames; only
    // the growth of 100 is fixed.
    const int panel = form->Panel1->Width();
    const int list = form->ListBox3->Width();
    const platform::Rect goTo = Bounds(*form->ButGoTo);
    form->SetWidth(form->Width() + 100);
    EXPECT_EQ(form->Panel1->Width(), panel + 100);
    EXPECT_EQ(form->ListBox3->Width(), list + 100);
    EXPECT_EQ(Bounds(*form->ButGoTo), goTo);
}

}  // namespace
}  // namespace kelvadin::browser::testing
