/*
 * Reads form layouts from text into live controls, writes controls back to text, and checks both
 * directions on an in-memory desktop. A test makes a form, hands it to ReadComponentText with a
 * layout, then looks at the tree, the bound events, the sizes or the text that WriteComponentText
 * gives back. Event names in a layout are looked up among the handlers the form's constructor
 * adds, so these must be in place before reading starts. Probe controls note their reading and
 * loading states in a journal that outlives a single test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Button.h"
#include "framework/ComboBox.h"
#include "framework/Edit.h"
#include "framework/Errors.h"
#include "framework/Form.h"
#include "framework/Label.h"
#include "framework/ListBox.h"
#include "framework/Menus.h"
#include "framework/Panel.h"
#include "framework/PropertyBuilders.h"
#include "framework/Reader.h"
#include "framework/SpeedButton.h"
#include "framework/StandardProperties.h"
#include "framework/testing/UserActions.h"
#include "framework/testing/Writer.h"
#include "framework/tests/DesktopFixture.h"

namespace kelvadin::framework {
namespace {

using namespace platform;

// The root the layouts are read into. Its go and create handlers add a word to clicks as they run,
// so a test can tell which events fired and in what order.
class TTestForm : public TForm {
  public:
    explicit TTestForm(TComponent* owner) : TForm(owner) {
        Handlers().Add<TNotifyEvent>("GoClick", [this](TComponent*) { clicks.push_back("go"); });
        Handlers().Add<TNotifyEvent>("FormCreate",
                                     [this](TComponent*) { clicks.push_back("create"); });
        // Does nothing when called; its type is what matters. It fits a list's OnDrawItem but not
        // a form's OnCreate, which one of the bad layouts relies on.
        Handlers().Add<TDrawItemEvent>("ListDrawItem",
                                       [](TWinControl*, int, Rect, TOwnerDrawState) {});
    }
    // The reader compares this with the class in the layout's first line and refuses another name,
    // as the TOther row below shows.
    const char* ClassName() const override { return "TTestForm"; }
    std::vector<std::string> clicks;
};

// A component that notes the state it is in when a property is read and
// when its loaded step runs.
std::vector<std::string> journal;
class TProbe : public TWinControl {
  public:
    using TWinControl::TWinControl;
    const char* ClassName() const override { return "TProbe"; }
    // Appends the level and the states held at this moment, so a value stored by the reader gives
    // "A level 1 reading loading" and one set by plain code gives "A level 1".
    void SetLevel(int level) {
        level_ = level;
        journal.push_back(Name() + " level " + std::to_string(level) +
                          (InState(csReading) ? " reading" : "") +
                          (InState(csLoading) ? " loading" : ""));
    }
    int Level() const { return level_; }
    // The state is looked at after the inherited step, so " still loading" would appear only if
    // csLoading outlasted that step.
    void Loaded() override {
        TWinControl::Loaded();
        journal.push_back(Name() + " loaded" + (InState(csLoading) ? " still loading" : ""));
    }

  private:
    int level_ = 0;
};

// Makes TProbe known under the name layouts use. A property has to be listed here to be readable,
// so Level and TabOrder must stay for the tests that store them.
void RegisterProbe() {
    using C = ControlProps<TProbe>;
    RegisterClass(ClassOf<TProbe>(
        "TProbe",
        C::Common() +
            std::vector<TPropertyInfo>{
                Props<TProbe>::Integer(
                    "Level", [](TProbe& p) { return p.Level(); },
                    [](TProbe& p, std::int64_t v) { p.SetLevel(static_cast<int>(v)); }, 0),
                C::Align(), C::TabOrder(), C::TabStop(false)}));
}

class LayoutTest : public testing::DesktopTest {
  protected:
    // Runs for each test, so the same class is registered many times in one run.
    LayoutTest() { RegisterProbe(); }
    TTestForm* NewForm() { return application->CreateForm<TTestForm>(); }
};

// Compared character for character after a round trip, so the order of properties, the indentation
// and the absence of default values all matter. ActiveControl and Menu name components that come
// further down. Panel1 comes after ListBox3 although it lies above it, and Edit1 comes before
// Combo1 although its tab order is higher.
constexpr const char* mainLayout = R"(object Form1: TTestForm
  Left = 84
  Top = 2
  Width = 488
  Height = 477
  Caption = 'Kelvadin'
  Font.Color = clWindowText
  Font.Height = -13
  Font.Name = 'System'
  Font.Style = []
  KeyPreview = True
  ActiveControl = Edit1
  Menu = MainMenu1
  PixelsPerInch = 96
  OnCreate = FormCreate
  object ListBox3: TListBox
    Left = 0
    Top = 105
    Width = 480
    Height = 288
    Align = alTop
    Items.Strings = (
      'one'
      'it''s two')
    Style = lbOwnerDrawFixed
    TabOrder = 0
    OnDrawItem = ListDrawItem
  end
  object Go: TButton
    Left = 86
    Top = 399
    Width = 89
    Height = 28
    Caption = '&GoTo'
    Default = True
    TabOrder = 1
    OnClick = GoClick
  end
  object Panel1: TPanel
    Left = 0
    Top = 0
    Width = 480
    Height = 105
    Align = alTop
    Font.Color = clBlack
    Font.Height = -13
    Font.Name = 'MS Serif'
    Font.Style = [fsBold]
    ParentFont = False
    TabOrder = 2
    object Label2: TLabel
      Left = 8
      Top = 88
      Width = 176
      Height = 16
      Hint = 'Object Name: eg : TForm1'#13#10'Block Type: eg: Procedure'
      AutoSize = False
      Caption = 'Number of procedure/functions:'
      ParentShowHint = False
      ShowHint = True
    end
    object Edit1: TEdit
      Left = 97
      Top = 32
      Width = 153
      Height = 24
      TabOrder = 1
    end
    object Combo1: TComboBox
      Left = 97
      Top = 5
      Width = 177
      Height = 24
      Items.Strings = (
        'All')
      TabOrder = 0
      Text = 'All'
    end
  end
  object MainMenu1: TMainMenu
    object Close1: TMenuItem
      Caption = '&Close'
    end
  end
end
)";

TEST_F(LayoutTest, AStoredLayoutBuildsTheTreeAndBindsItsEventsAndReferences) {
    TTestForm* form = NewForm();
    ReadComponentText(*form, mainLayout);
    auto* list = As<TListBox>(form->FindComponent("ListBox3"));
    auto* go = As<TButton>(form->FindComponent("Go"));
    auto* panel = As<TPanel>(form->FindComponent("Panel1"));
    auto* edit = As<TEdit>(form->FindComponent("Edit1"));
    auto* combo = As<TComboBox>(form->FindComponent("Combo1"));
    ASSERT_TRUE(list && go && panel && edit && combo);
    EXPECT_EQ(form->Caption(), "Kelvadin");
    EXPECT_EQ(list->Parent(), form);
    EXPECT_EQ(edit->Parent(), panel);
    // The doubled quote inside the stored string stands for a single one.
    EXPECT_EQ(list->Items().Get(1), "it's two");
    EXPECT_EQ(list->Style(), lbOwnerDrawFixed);
    EXPECT_TRUE(static_cast<bool>(list->OnDrawItem));
    EXPECT_TRUE(go->Default());
    EXPECT_EQ(edit->Font().Name(), "MS Serif");  // from its parent
    EXPECT_EQ(edit->Font().Style(), fsBold);
    EXPECT_EQ(combo->Text(), "All");
    // Edit1 did not exist yet when the reader met this reference, so it can only be resolved after
    // the panel's children are made.
    EXPECT_EQ(form->ActiveControl(), edit);
    ASSERT_NE(form->Menu(), nullptr);
    EXPECT_EQ(form->Menu()->Items(0)->Caption(), "&Close");
    auto* label = As<TLabel>(form->FindComponent("Label2"));
    // #13#10 are character codes between two quoted pieces; the pieces and the line break join
    // into one string.
    EXPECT_EQ(label->Hint(), "Object Name: eg : TForm1\r\nBlock Type: eg: Procedure");
    EXPECT_TRUE(label->ShowHint());
    // Aligned controls take their places in the window's client area once
    // the window exists (the in-memory desktop's windows have no frames).
    EXPECT_EQ(list->BoundsRect(), (Rect{0, 105, 480, 393}));
    form->Show();
    // Both widths grow from the stored 480 to the form's 488. The panel keeps its height of 105
    // and the list follows from 105 to 105 + 288 = 393, so the stacking goes by position and not
    // by order in the layout.
    EXPECT_EQ(panel->BoundsRect(), (Rect{0, 0, 488, 105}));
    EXPECT_EQ(list->BoundsRect(), (Rect{0, 105, 488, 393}));
    testing::ClickButton(*go);
    // No "create" here: OnCreate was bound, but neither reading nor showing the form ran it.
    EXPECT_EQ(form->clicks, std::vector<std::string>{"go"});
}

TEST_F(LayoutTest, WideningTheFormWidensWhatIsAlignedToItsTop) {
    TTestForm* form = NewForm();
    ReadComponentText(*form, mainLayout);
    form->Show();
    auto* panel = As<TPanel>(form->FindComponent("Panel1"));
    auto* go = As<TButton>(form->FindComponent("Go"));
    // Taken after Show, when the panel already fills the client area, so the later difference is
    // exactly the 100 pixels added.
    int width = panel->Width();
    Rect button = go->BoundsRect();
    form->SetWidth(form->Width() + 100);
    EXPECT_EQ(panel->Width(), width + 100);
    EXPECT_EQ(As<TListBox>(form->FindComponent("ListBox3"))->Width(), width + 100);
    // The button has no Align, so it must neither move nor stretch.
    EXPECT_EQ(go->BoundsRect(), button);
}

TEST_F(LayoutTest, WritingGivesBackTheLayoutWithOnlyWhatDiffersFromDefaults) {
    TTestForm* form = NewForm();
    ReadComponentText(*form, mainLayout);
    // The form is not shown first, since that would widen the aligned controls from 480 to 488 and
    // change the text.
    EXPECT_EQ(WriteComponentText(*form), mainLayout);
}

TEST_F(LayoutTest, DefaultsAreNotWrittenAndChangesAre) {
    TTestForm* form = NewForm();
    auto* button = form->Create<TButton>();
    button->SetName("Button1");
    button->SetParent(form);
    std::string text = WriteComponentText(*form);
    EXPECT_EQ(text.find("Enabled"), std::string::npos);
    EXPECT_EQ(text.find("Visible"), std::string::npos);
    EXPECT_EQ(text.find("TabStop"), std::string::npos);
    // The search starts at the button, because a font written for the form itself would come
    // earlier in the text.
    EXPECT_EQ(text.find("Font.", text.find("object Button1")), std::string::npos);
    button->SetEnabled(false);
    button->SetTabStop(false);
    button->Font().SetHeight(-20);
    text = WriteComponentText(*form);
    std::string buttonPart = text.substr(text.find("object Button1"));
    EXPECT_NE(buttonPart.find("Enabled = False"), std::string::npos);
    EXPECT_NE(buttonPart.find("TabStop = False"), std::string::npos);
    EXPECT_NE(buttonPart.find("Font.Height = -20"), std::string::npos);
    // Nothing here sets ParentFont; changing the button's font is what turns it off. Without this
    // line in the text, the stored height could give way to the parent's font on reading.
    EXPECT_NE(buttonPart.find("ParentFont = False"), std::string::npos);
}

TEST_F(LayoutTest, ReadingSetsTheReadingStateAndRunsEveryLoadedStepAtTheEnd) {
    // The journal is a global that probes in other tests write to as well.
    journal.clear();
    TTestForm* form = NewForm();
    ReadComponentText(*form, R"(object Form1: TTestForm
  object A: TProbe
    Level = 1
    object B: TProbe
      Level = 2
    end
  end
end)");
    // Levels are set in the order of the text, and no loaded step runs until B, the innermost
    // object, has been read too. The owner of the outer block comes first in both halves.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"A level 1 reading loading", "B level 2 reading loading",
                                        "A loaded", "B loaded"}));
    EXPECT_FALSE(form->FindComponent("B")->InState(csReading));
    EXPECT_FALSE(form->FindComponent("B")->InState(csLoading));
}

TEST_F(LayoutTest, AMemberOfTheRootIsFilledInsteadOfMade) {
    // Inherits the class name TTestForm, so a layout for that class is accepted. The member is
    // built before the constructor's body runs and gets the name the layout uses, which is how the
    // reader finds it.
    struct WithMember : TTestForm {
        explicit WithMember(TComponent* owner) : TTestForm(owner) { member.SetName("A"); }
        TProbe member{this};
    };
    auto* form = application->CreateForm<WithMember>();
    ReadComponentText(*form, "object F: TTestForm\n object A: TProbe\n  Level = 7\n end\nend\n");
    EXPECT_EQ(form->member.Level(), 7);
    EXPECT_EQ(form->member.Parent(), form);
    // A count of 1 shows that no second A was made beside the member.
    EXPECT_EQ(form->ComponentCount(), 1);
}

TEST_F(LayoutTest, ChildrenTakeTheTabOrderTheLayoutGivesWhateverTheirOrder) {
    TTestForm* form = NewForm();
    ReadComponentText(*form, R"(object F: TTestForm
  object A: TProbe
    TabOrder = 2
  end
  object B: TProbe
    TabOrder = 1
  end
  object C: TProbe
    TabOrder = 0
  end
end)");
    // A asks for place 2 while it is still the only child. The stored numbers must survive until
    // all three exist, rather than being cut down to the children present at that time.
    EXPECT_EQ(As<TProbe>(form->FindComponent("A"))->TabOrder(), 2);
    EXPECT_EQ(As<TProbe>(form->FindComponent("B"))->TabOrder(), 1);
    EXPECT_EQ(As<TProbe>(form->FindComponent("C"))->TabOrder(), 0);
}

// A layout and the complete text of the error it must raise, line number included.
struct BadLayout {
    const char* text;
    const char* message;
};

class BadLayoutTest : public LayoutTest, public ::testing::WithParamInterface<BadLayout> {};

TEST_P(BadLayoutTest, ABadLayoutRaisesAReadErrorThatNamesTheLine) {
    TTestForm* form = NewForm();
    try {
        ReadComponentText(*form, GetParam().text);
        // Reached only if reading succeeds. An exception of another type passes the handler below
        // and fails the test as well.
        ADD_FAILURE() << "no error";
    } catch (const EReadError& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().message);
    }
    // A failed read must leave neither state behind on the root.
    EXPECT_FALSE(form->InState(csReading));
    EXPECT_FALSE(form->InState(csLoading));
}

INSTANTIATE_TEST_SUITE_P(
    Errors, BadLayoutTest,
    ::testing::Values(
        BadLayout{"object F: TTestForm\n  Colour = 5\nend",
                  "Line 2: Error reading F.Colour: Property does not exist"},
        BadLayout{"object F: TTestForm\n  object X: TNothing\n  end\nend",
                  "Line 2: Class TNothing not found"},
        BadLayout{"object F: TTestForm\n  KeyPreview = 'yes'\nend",
                  "Line 2: Error reading F.KeyPreview: Invalid property value"},
        BadLayout{"object F: TTestForm\n  Caption = 'open\nend", "Line 2: Unterminated string"},
        BadLayout{"object F: TTestForm\n  OnCreate = Missing\nend",
                  "Line 2: Error reading F.OnCreate: Handler Missing not found"},
        BadLayout{"object F: TTestForm\n  OnCreate = ListDrawItem\nend",
                  "Line 2: Error reading F.OnCreate: Handler ListDrawItem does not fit the event"},
        BadLayout{"object F: TTestForm\n  ActiveControl = Nobody\nend",
                  "Line 2: Error reading F.ActiveControl: Component Nobody not found"},
        BadLayout{"object F: TOther\nend",
                  "Line 1: Class TOther is not the class of the root TTestForm"},
        BadLayout{"object F: TTestForm\n  Left = 12x\nend", "Line 2: Invalid number"},
        BadLayout{"object F: TTestForm\n  Font.Style = [fsHeavy]\nend",
                  "Line 2: Error reading F.Font.Style: Invalid property value"},
        BadLayout{"object F: TTestForm\n  Left = 1\n", "Line 3: 'end' expected"}));

TEST_F(LayoutTest, ASpeedButtonPictureRoundTripsAndKeepsItsTransparentCorner) {
    TTestForm* form = NewForm();
    auto* button = form->Create<TSpeedButton>();
    button->SetName("Search");
    button->SetParent(form);
    std::vector<Color> pixels(std::size_t{20} * 20, Rgb(0, 0, 255));
    // Rows run from the top, so index 19 * 20 = 380 is the first pixel of the last of 20 rows.
    pixels[std::size_t{19} * 20] = Rgb(255, 0, 255);  // bottom left: the background
    button->Glyph().SetPixels(20, 20, pixels);
    std::string text = WriteComponentText(*form);

    // A fresh form, so whatever is found in it can only come from the text.
    TTestForm* copy = application->CreateForm<TTestForm>();
    ReadComponentText(*copy, text);
    auto* read = As<TSpeedButton>(copy->FindComponent("Search"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Glyph().Pixels(), pixels);
    // The test never sets this colour; it follows from the corner pixel, both before and after the
    // round trip.
    EXPECT_EQ(read->Glyph().TransparentColor(), Rgb(255, 0, 255));
}

}  // namespace
}  // namespace kelvadin::framework
