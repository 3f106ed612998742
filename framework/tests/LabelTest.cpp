#include "framework/Label.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "framework/Application.h"
#include "framework/Edit.h"
#include "framework/Form.h"
#include "framework/Reader.h"
#include "framework/testing/Writer.h"
#include "platform/Constants.h"
#include "platform/fake/FakeDesktop.h"

namespace kelvadin::framework {
namespace {

using namespace platform;

// Notes every measurement: the device context it was made in, the font
// selected there, the text and the flags; and whether each context went
// back with the font it came with. The in-memory desktop's characters of
// height h take h + h / 4 pixels down and (h + 1) / 2 across.
class MeasuringDesktop : public fake::FakeDesktop {
  public:
    struct Measure {
        WindowHandle window;
        GdiObject font;
        std::string text;
        std::uint32_t flags;
    };

    DeviceContext GetDC(WindowHandle window) override {
        DeviceContext dc = FakeDesktop::GetDC(window);
        open[dc] = {window, 0};
        return dc;
    }
    void ReleaseDC(WindowHandle window, DeviceContext dc) override {
        if (open.at(dc).font != 0)
            releasedWithOurFont = true;
        open.erase(dc);
        FakeDesktop::ReleaseDC(window, dc);
    }
    GdiObject SelectObject(DeviceContext dc, GdiObject object) override {
        if (open.count(dc) != 0)
            open[dc].font = object;
        return FakeDesktop::SelectObject(dc, object);
    }
    int DrawText(DeviceContext dc, std::string_view text, Rect& rect,
                 std::uint32_t flags) override {
        measures.push_back({open.at(dc).window, open.at(dc).font, std::string(text), flags});
        return FakeDesktop::DrawText(dc, text, rect, flags);
    }

    struct OpenDc {
        WindowHandle window;
        GdiObject font;
    };
    std::map<DeviceContext, OpenDc> open;
    bool releasedWithOurFont = false;
    std::vector<Measure> measures;
};

class LabelTest : public ::testing::Test {
  protected:
    LabelTest() {
        SetCurrentDesktop(&desktop);
        application = std::make_unique<TApplication>();
        form = application->CreateForm<TForm>();  // font: 13 pixels, 7 x 16 a character
        label = form->Create<TLabel>();
        label->SetParent(form);
        label->SetBounds(8, 10, 44, 17);
    }
    ~LabelTest() override {
        application.reset();
        SetCurrentDesktop(nullptr);
    }

    // Left, top, width, height.
    static Rect Box(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
        return {left, top, left + width, top + height};
    }

    MeasuringDesktop desktop;
    std::unique_ptr<TApplication> application;
    TForm* form;
    TLabel* label;
};

TEST_F(LabelTest, AnAutoSizedLabelFollowsItsCaptionAndFontAndGrowsToTheRight) {
    EXPECT_TRUE(label->AutoSize());
    label->SetCaption("Find:");
    EXPECT_EQ(label->BoundsRect(), Box(8, 10, 5 * 7, 16));
    form->Show();
    WindowHandle window = label->Handle();
    label->SetCaption("Restrict to object:");
    EXPECT_EQ(label->BoundsRect(), Box(8, 10, 19 * 7, 16));
    EXPECT_EQ(desktop.Window(window).bounds, label->BoundsRect());
    form->Font().SetHeight(-20);  // the label takes its parent's font
    EXPECT_EQ(label->BoundsRect(), Box(8, 10, 19 * 10, 25));
    label->Font().SetHeight(-8);  // a font of its own
    EXPECT_EQ(label->BoundsRect(), Box(8, 10, 19 * 4, 10));
    EXPECT_EQ(desktop.Window(window).bounds, label->BoundsRect());
    label->SetCaption("");  // still a line high
    EXPECT_EQ(label->BoundsRect(), Box(8, 10, 4, 10));
}

// A caption wider in the fonts at hand than where the layout was made
// reaches under the next control, which keeps its place on top.
TEST_F(LabelTest, ALabelReachingUnderItsNeighbourStaysBeneathIt) {
    label->SetCaption("Restrict to object:");  // 133 pixels wide here
    auto* edit = form->Create<TEdit>();
    edit->SetParent(form);
    edit->SetBounds(100, 8, 80, 21);
    form->Show();
    const Point overlap = desktop.ClientToScreen(form->Handle(), {110, 15});
    EXPECT_EQ(desktop.WindowFromPoint(overlap), edit->Handle());
    label->SetShowAccelChar(false);  // a new window goes beneath again
    EXPECT_EQ(desktop.WindowFromPoint(overlap), edit->Handle());
    EXPECT_EQ(desktop.WindowFromPoint(desktop.ClientToScreen(form->Handle(), {20, 15})),
              label->Handle());
}

TEST_F(LabelTest, WithoutAutoSizeTheLabelKeepsTheSizeItWasGiven) {
    label->SetAutoSize(false);
    label->SetBounds(8, 10, 44, 17);
    label->SetCaption("Number of procedure/functions:");
    label->Font().SetHeight(-20);
    form->Show();
    EXPECT_EQ(label->BoundsRect(), Box(8, 10, 44, 17));
    EXPECT_EQ(desktop.Window(label->Handle()).bounds, Box(8, 10, 44, 17));
    label->SetAutoSize(true);  // takes the caption's size at once
    EXPECT_EQ(label->BoundsRect(), Box(8, 10, 30 * 10, 25));
}

TEST_F(LabelTest, TheWindowIsMadeWithTheSizeTheCaptionTakesHere) {
    label->SetCaption("Find:");
    label->SetBounds(8, 10, 27, 16);  // measured in other fonts
    form->Show();
    EXPECT_EQ(label->BoundsRect(), Box(8, 10, 35, 16));
    EXPECT_EQ(desktop.Window(label->Handle()).bounds, Box(8, 10, 35, 16));
}

TEST_F(LabelTest, TheCaptionIsMeasuredOnTheScreenInTheLabelsFont) {
    desktop.measures.clear();
    label->SetCaption("Fi&nd:\tall");
    label->SetShowAccelChar(false);
    label->Font().SetName("MS Serif");
    ASSERT_GE(desktop.measures.size(), 3u);
    const auto& withAccel = desktop.measures[0];
    EXPECT_EQ(withAccel.text, "Fi&nd:\tall");
    EXPECT_EQ(withAccel.flags, DT_CALCRECT | DT_EXPANDTABS);
    const auto& last = desktop.measures.back();
    EXPECT_EQ(last.window, WindowHandle{0});
    EXPECT_EQ(last.font, label->Font().Handle());
    EXPECT_EQ(last.flags, DT_CALCRECT | DT_EXPANDTABS | DT_NOPREFIX);
    EXPECT_TRUE(desktop.open.empty());
    EXPECT_FALSE(desktop.releasedWithOurFont);
}

// A label of the main window's panel; the panel's font differs from the
// form's, so the label's is not the one the form was made with.
std::string PanelLayout(const std::string& labelLines) {
    return "object Form1: TForm\n"
           "  Left = 0\n  Top = 0\n  Width = 300\n  Height = 200\n"
           "  Font.Color = clWindowText\n  Font.Height = -13\n  Font.Name = 'System'\n"
           "  Font.Style = []\n  PixelsPerInch = 96\n"
           "  object Panel1: TPanel\n"
           "    Left = 0\n    Top = 0\n    Width = 300\n    Height = 105\n"
           "    Font.Color = clBlack\n    Font.Height = -12\n    Font.Name = 'MS Serif'\n"
           "    Font.Style = [fsBold]\n    ParentFont = False\n    TabOrder = 0\n"
           "    object Label3: TLabel\n"
           "      Left = 2\n      Top = 8\n      Width = 93\n      Height = 16\n" +
           labelLines + "    end\n  end\nend\n";
}

struct StoredLabel {
    const char* what;
    std::string labelLines;
    Rect bounds;  // once read
};

void PrintTo(const StoredLabel& label, std::ostream* out) {
    *out << label.what;
}

class StoredLabelTest : public LabelTest, public ::testing::WithParamInterface<StoredLabel> {};

TEST_P(StoredLabelTest, AStoredLabelIsSizedOnceTheWholeLayoutIsRead) {
    TForm* read = application->CreateForm<TForm>();
    ReadComponentText(*read, PanelLayout(GetParam().labelLines));
    auto* stored = dynamic_cast<TLabel*>(read->FindComponent("Label3"));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->BoundsRect(), GetParam().bounds);
    read->Show();
    EXPECT_EQ(desktop.Window(stored->Handle()).bounds, GetParam().bounds);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, StoredLabelTest,
    ::testing::Values(
        // 12 pixels: 6 x 15 a character.
        StoredLabel{"AutoSized", "      Caption = 'Restrict to object:'\n", Rect{2, 8, 116, 23}},
        // Measured with the font it has at the end, not the panel's.
        StoredLabel{"OwnFontAfterTheCaption",
                    "      Caption = 'Restrict to object:'\n      Font.Color = clBlack\n"
                    "      Font.Height = -20\n      Font.Name = 'System'\n      Font.Style = []\n"
                    "      ParentFont = False\n",
                    Rect{2, 8, 192, 33}},
        StoredLabel{"Fixed", "      AutoSize = False\n      Caption = 'Restrict to object:'\n",
                    Rect{2, 8, 95, 24}},
        // Nothing is measured while the layout is read.
        StoredLabel{"FixedAfterTheCaption",
                    "      Caption = 'Restrict to object:'\n      AutoSize = False\n",
                    Rect{2, 8, 95, 24}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(LabelTest, ALayoutWithAFixedLabelWritesBackTheSame) {
    std::string layout =
        PanelLayout("      AutoSize = False\n      Caption = 'Restrict to object:'\n");
    TForm* read = application->CreateForm<TForm>();
    ReadComponentText(*read, layout);
    EXPECT_EQ(WriteComponentText(*read), layout);
}

TEST_F(LabelTest, AnAutoSizedLabelIsWrittenWithoutAutoSizeAndWithItsMeasuredSize) {
    TForm* read = application->CreateForm<TForm>();
    ReadComponentText(*read, PanelLayout("      Caption = 'Restrict to object:'\n"));
    std::string text = WriteComponentText(*read);
    EXPECT_EQ(text.find("AutoSize"), std::string::npos);
    EXPECT_NE(text.find("Width = 114\n      Height = 15\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace kelvadin::framework
