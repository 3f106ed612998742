#pragma once
// The main window: the routines of the unit being edited, filtered and
// searched, and GoTo, which takes the IDE's editor to the one selected. Its
// components come from the stored layout (Unit1.layout), whose events name
// the handlers of the form's table; the hand-over of a later copy arrives as
// WM_COPYDATA and is taken over once no GoTo is under way.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "browser/HandOverFailures.h"
#include "framework/Form.h"
#include "index/RoutineList.h"
#include "platform/Types.h"
#include "rtl/ShortString.h"

namespace kelvadin::framework {
class TButton;
class TComboBox;
class TEdit;
class TLabel;
class TListBox;
class TMainMenu;
class TMenuItem;
class TPanel;
class TSpeedButton;
}  // namespace kelvadin::framework

namespace kelvadin::controls {
class TCheckGroup;
}

namespace kelvadin::browser {

class TForm1 : public framework::TForm {
  public:
    explicit TForm1(framework::TComponent* owner);
    ~TForm1() override;
    const char* ClassName() const override { return "TForm1"; }

    // Components, in the order of the layout.
    framework::TListBox* ListBox3 = nullptr;
    framework::TButton* ButGoTo = nullptr;
    framework::TPanel* Panel1 = nullptr;
    framework::TLabel* Label1 = nullptr;
    framework::TLabel* Label2 = nullptr;
    framework::TLabel* Label3 = nullptr;
    framework::TLabel* Label4 = nullptr;
    framework::TSpeedButton* SpeedButSearchFrom = nullptr;
    controls::TCheckGroup* CheckGroup1 = nullptr;
    framework::TComboBox* ComboBoObjects = nullptr;
    framework::TEdit* EditToSearch = nullptr;
    framework::TButton* ButCancel = nullptr;
    framework::TButton* ButClose = nullptr;
    framework::TMainMenu* MainMenu1 = nullptr;
    framework::TMenuItem* Close1 = nullptr;
    framework::TMenuItem* About1 = nullptr;

    // Items 0 to 7 of the "Show:" group: the four kinds and the four columns.
    static constexpr int ShowItemCount = 8;

    // State.
    std::int16_t SearchFrom = 0;  // the row the next search starts at
    std::int16_t CursorRow = 0;   // the editor's cursor row
    rtl::String255 EditorFileName;
    // The unit as the file system names it, whole and in UTF-8: the file
    // that is scanned. EditorFileName is its ANSI form, at most 255
    // characters, for the caption.
    std::string UnitPath;
    rtl::String255 CurrentToken;
    rtl::String255 ObjectFilter;  // empty: every object
    std::unique_ptr<index::TListp> RoutineList;
    std::uint16_t ShowOptions = 0;
    index::SortCompareFunc SortCompare = nullptr;

    // Handlers.
    void FormCreate(framework::TComponent* sender);
    void FormDestroy(framework::TComponent* sender);
    // Keeps a later copy's block and answers at once; RunHandOvers takes it
    // over afterwards, from the message loop.
    void WMHandOver(platform::Message& message);
    void ListBox3Click(framework::TComponent* sender);
    void ListBox3DrawItem(framework::TWinControl* control, int index, platform::Rect rect,
                          std::uint32_t state);
    void ButGoToClick(framework::TComponent* sender);
    void ButCancelClick(framework::TComponent* sender);
    void ButCloseClick(framework::TComponent* sender);
    void SpeedButSearchFromClick(framework::TComponent* sender);
    void CheckGroup1Click(framework::TComponent* sender);
    void ComboBoObjectsChange(framework::TComponent* sender);
    void EditToSearchChange(framework::TComponent* sender);
    void Close1Click(framework::TComponent* sender);
    void About1Click(framework::TComponent* sender);

    // Operations.
    // Takes over the hand-overs kept, in the order they came, each with the
    // window brought forward first; they wait while a GoTo is posting keys
    // and while the box of an earlier hand-over is open.
    void RunHandOvers();
    // The new unit, token and row of one hand-over block's bytes.
    void HandOver(std::string_view block);
    void ScanUnit();
    void FillListBox();
    void SearchRows();
    std::int16_t TargetLine();
    enum class JumpResult {
        Jumped,
        NoIDEWindow,  // nothing was sent
        NotForward,   // the IDE did not take the input: nothing was sent
    };
    JumpResult JumpToLine(std::int16_t line);
    // Stores the window and stops at the first window of class
    // "TAppBuilder" that is not one of ours.
    static bool FindIDEProc(platform::WindowHandle window, platform::WindowHandle* ideWindow);

  protected:
    // A hand-over kept before the window existed is taken once it does.
    void CreateWnd() override;

  private:
    void ReadLayout();
    void BindHandlers();
    void ScanAndFill();
    void ShowSearchText();
    void SetUnitCaption();
    void BringForwardForHandOver();
    void ResumeHandOvers();
    void TakeHandOvers(HandOverFailures& failures);

    bool goingTo_ = false;               // a GoTo is in progress
    bool handingOver_ = false;           // RunHandOvers is under way (its box may be open)
    std::deque<std::string> handOvers_;  // blocks not yet taken over
};

}  // namespace kelvadin::browser
