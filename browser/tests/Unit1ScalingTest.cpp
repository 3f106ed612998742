// The main window read on screens of 96, 120, 144 and 192 pixels per inch:
// its layout, made for 96, scales by the screen's resolution over 96. The
// expected places are worked out by hand from the layout's figures, each
// rounded to the nearest pixel (halves up); the frame is the one Wine draws
// around a resizable window with a menu bar at each resolution.

#include "browser/tests/Form1Fixture.h"
#include "framework/Panel.h"
#include "framework/Reader.h"

namespace kelvadin::browser::testing {
namespace {

using platform::Rect;

struct Screen {
    int pixelsPerInch;
    Rect frameEdges;  // left, top (caption and menu bar), right, bottom
    Rect form;
    Rect goTo, cancel, close;
    Rect group, combo, edit, searchButton;
    int panelHeight, listHeight, rowHeight, comboRowHeight;
    int fontHeight;  // the window's and the panel's
    Rect label2;     // left and top; its size follows its caption
};

void PrintTo(const Screen& screen, std::ostream* out) {
    *out << screen.pixelsPerInch << " pixels per inch";
}

Rect Box(int left, int top, int width, int height) {
    return {left, top, left + width, top + height};
}

// At 96 the window is 488 x 477 with a frame of 4, 42, 4, 4: a client area
// of 480 x 431, which scales; the frame is the screen's own.
const Screen screens[] = {
    {96,
     {4, 42, 4, 4},
     Box(84, 2, 488, 477),
     Box(86, 399, 89, 28),
     Box(198, 399, 89, 28),
     Box(310, 399, 89, 28),
     Box(282, 5, 191, 84),
     Box(97, 5, 177, 24),
     Box(97, 32, 153, 24),
     Box(251, 31, 25, 25),
     105,
     288,
     16,
     16,
     -13,
     Box(8, 88, 0, 0)},
    // 600 x 538.75 inside a frame of 8 x 56.
    {120,
     {4, 52, 4, 4},
     Box(84, 2, 608, 595),
     Box(108, 499, 111, 35),
     Box(248, 499, 111, 35),
     Box(388, 499, 111, 35),
     Box(353, 6, 239, 105),
     Box(121, 6, 221, 30),
     Box(121, 40, 191, 30),
     Box(314, 39, 31, 31),
     131,
     360,
     20,
     20,
     -16,
     Box(10, 110, 0, 0)},
    // 720 x 646.5 inside a frame of 10 x 66.
    {144,
     {5, 61, 5, 5},
     Box(84, 2, 730, 713),
     Box(129, 599, 134, 42),
     Box(297, 599, 134, 42),
     Box(465, 599, 134, 42),
     Box(423, 8, 287, 126),
     Box(146, 8, 266, 36),
     Box(146, 48, 230, 36),
     Box(377, 47, 38, 38),
     158,
     432,
     24,
     24,
     -20,
     Box(12, 132, 0, 0)},
    // 960 x 862 inside a frame of 10 x 84.
    {192,
     {5, 79, 5, 5},
     Box(84, 2, 970, 946),
     Box(172, 798, 178, 56),
     Box(396, 798, 178, 56),
     Box(620, 798, 178, 56),
     Box(564, 10, 382, 168),
     Box(194, 10, 354, 48),
     Box(194, 64, 306, 48),
     Box(502, 62, 50, 50),
     210,
     576,
     32,
     32,
     -26,
     Box(16, 176, 0, 0)},
};

class Form1ScalingTest : public Form1Test, public ::testing::WithParamInterface<Screen> {
  protected:
    Form1ScalingTest() {
        desktop.screenPixelsPerInch = GetParam().pixelsPerInch;
        desktop.frameEdges = [](std::uint32_t style, bool hasMenu, int pixelsPerInch) {
            EXPECT_NE(style & platform::WS_CAPTION, 0u);
            EXPECT_TRUE(hasMenu);
            for (const Screen& screen : screens) {
                if (screen.pixelsPerInch == pixelsPerInch)
                    return screen.frameEdges;
            }
            ADD_FAILURE() << "a frame at " << pixelsPerInch << " pixels per inch";
            return Rect{};
        };
    }
};

TEST_P(Form1ScalingTest, TheWindowAndItsControlsScaleWithTheScreen) {
    const Screen& s = GetParam();
    TForm1 f(nullptr);
    EXPECT_EQ(f.BoundsRect(), s.form);
    EXPECT_EQ(f.PixelsPerInch(), s.pixelsPerInch);
    EXPECT_EQ(f.ButGoTo->BoundsRect(), s.goTo);
    EXPECT_EQ(f.ButCancel->BoundsRect(), s.cancel);
    EXPECT_EQ(f.ButClose->BoundsRect(), s.close);
    EXPECT_EQ(f.CheckGroup1->BoundsRect(), s.group);
    EXPECT_EQ(f.ComboBoObjects->BoundsRect(), s.combo);
    EXPECT_EQ(f.EditToSearch->BoundsRect(), s.edit);
    EXPECT_EQ(f.SpeedButSearchFrom->BoundsRect(), s.searchButton);
    EXPECT_EQ(f.Panel1->Height(), s.panelHeight);
    EXPECT_EQ(f.ListBox3->Height(), s.listHeight);
    EXPECT_EQ(f.ListBox3->ItemHeight(), s.rowHeight);
    EXPECT_EQ(f.ComboBoObjects->ItemHeight(), s.comboRowHeight);
    EXPECT_EQ(f.Font().Height(), s.fontHeight);
    EXPECT_EQ(f.Panel1->Font().Height(), s.fontHeight);
    // Controls that follow a parent's font take the scaled one.
    EXPECT_EQ(f.ListBox3->Font().Height(), s.fontHeight);
    EXPECT_EQ(f.EditToSearch->Font().Height(), s.fontHeight);
    EXPECT_EQ(f.Label2->Left(), s.label2.left);
    EXPECT_EQ(f.Label2->Top(), s.label2.top);
}

// Shown, the list stands below the panel across the client area, and the
// group's boxes fill its two columns of (width - 10) div 2 inside it, each
// showing at least three quarters of its height above the next: a caption
// wider than its box in the screen's font takes its own line height, which
// may reach a little into the next row.
TEST_P(Form1ScalingTest, TheShownWindowPlacesTheListAndTheGroupsBoxesByTheScaledSizes) {
    const Screen& s = GetParam();
    Start(WriteUnit("MAIN.PAS", MainUnit));
    application->MainForm()->Show();
    const Rect client = desktop.GetClientRect(form->Handle());
    EXPECT_EQ(form->ListBox3->BoundsRect(), Box(0, s.panelHeight, client.Width(), s.listHeight));
    const int columnWidth = (s.group.Width() - 10) / 2;
    for (int i = 0; i < form->CheckGroup1->ControlCount(); ++i) {
        SCOPED_TRACE(i);
        const Rect box = form->CheckGroup1->Controls(i)->BoundsRect();
        EXPECT_EQ(box.left, 8 + (i / 4) * columnWidth);
        EXPECT_EQ(box.Width(), columnWidth);
        EXPECT_LE(box.bottom, s.group.Height());
        if (i % 4 != 0) {
            const Rect above = form->CheckGroup1->Controls(i - 1)->BoundsRect();
            EXPECT_GE(4 * (box.top - above.top), 3 * above.Height());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, Form1ScalingTest, ::testing::ValuesIn(screens),
                         [](const auto& info) {
                             return std::to_string(info.param.pixelsPerInch) + "PixelsPerInch";
                         });

// A layout that says Scaled = False stays as it was made.
TEST_F(Form1Test, AFormThatIsNotScaledKeepsItsLayout) {
    desktop.screenPixelsPerInch = 144;
    framework::TForm f(nullptr);
    framework::TButton button(&f);
    button.SetName("Button1");
    framework::ReadComponentText(f,
                                 "object Form1: TForm\n  Width = 300\n  Height = 200\n"
                                 "  PixelsPerInch = 96\n  Scaled = False\n"
                                 "  object Button1: TButton\n    Left = 10\n    Top = 11\n"
                                 "    Width = 75\n    Height = 25\n  end\nend\n");
    EXPECT_EQ(f.BoundsRect(), Box(0, 0, 300, 200));
    EXPECT_EQ(button.BoundsRect(), Box(10, 11, 75, 25));
    EXPECT_EQ(f.PixelsPerInch(), 96);
}

}  // namespace
}  // namespace kelvadin::browser::testing
