// The main window's life: creation with the command line's parameters, the
// hand-over of a later copy's parameters, destruction.

#include "browser/Unit1.h"

#include <string>
#include <vector>

#include "browser/HandOver.h"
#include "browser/InProgress.h"
#include "browser/Parameters.h"
#include "controls/CheckGroup.h"
#include "framework/Application.h"
#include "framework/Edit.h"
#include "platform/Constants.h"
#include "platform/Desktop.h"
#include "rtl/Sets.h"

namespace kelvadin::browser {

namespace {

constexpr std::string_view NoParameterMessage =
    "No parameter.\r\n$SAVE $EDNAME $CURTOKEN $ROW\r\nThis Application will be closed.";

std::uint32_t AllShowItems() {
    std::uint32_t set = 0;
    for (int i = 0; i < TForm1::ShowItemCount; ++i)
        set = rtl::SetBit(set, i);
    return set;
}

}  // namespace

TForm1::TForm1(framework::TComponent* owner) : framework::TForm(owner) {
    BindHandlers();
    ReadLayout();
}

TForm1::~TForm1() {
    if (framework::TApplication* application = framework::Application())
        application->OnBoxClosed = nullptr;
}

void TForm1::FormCreate(framework::TComponent*) {
    ObjectFilter = "";
    SearchFrom = 0;
    ProgramParameters program = ProgramParametersOf(platform::CurrentDesktop());
    const std::vector<rtl::String255>& parameters = program.words;
    if (parameters.empty()) {
        framework::ShowMessage(NoParameterMessage);
        platform::CurrentDesktop().ExitProcess(0);
    }
    EditorFileName = parameters[0];
    UnitPath = std::move(program.unitPath);
    SetUnitCaption();
    if (parameters.size() >= 2)
        CurrentToken = parameters[1];
    if (parameters.size() >= 3)
        CursorRow = RowParameter(parameters[2]);
    RoutineList = std::make_unique<index::TListp>();
    SortCompare = index::CompareByStartLine;
    // Each check that changes fills the still empty list box.
    CheckGroup1->SetCheckedSet(AllShowItems());
    ShowOptions = static_cast<std::uint16_t>(AllShowItems());
    ScanAndFill();
    ShowSearchText();
}

void TForm1::FormDestroy(framework::TComponent*) {
    index::FreeEntries(RoutineList.get());
    RoutineList.reset();
}

// The block of a later copy; any other WM_COPYDATA is not ours. The block
// lives only while it is sent: its bytes are kept, and the hand-over runs
// once the later copy has its answer.
void TForm1::WMHandOver(platform::Message& message) {
    const auto* data = reinterpret_cast<const platform::CopyData*>(message.lParam);
    if (data == nullptr || data->tag != HandOverTag) {
        InheritedWndProc(message);
        return;
    }
    message.result = 1;
    handOvers_.push_back(HandOverBytesOf(*data));
    ResumeHandOvers();
}

void TForm1::CreateWnd() {
    framework::TForm::CreateWnd();
    ResumeHandOvers();
}

void TForm1::ResumeHandOvers() {
    if (!handOvers_.empty() && HandleAllocated())
        platform::CurrentDesktop().PostMessage(Handle(), RunHandOversMessage, 0, 0);
}

// A box of ours is open (the box of an earlier hand-over among them): the
// hand-overs wait until it closes, and the box comes forward, for the user
// who asked for this window to see why nothing else does.
void TForm1::RunHandOvers() {
    if (goingTo_ || !RoutineList || handOvers_.empty())
        return;  // resumed when the GoTo ends
    framework::TApplication* application = framework::Application();
    if (handingOver_ || (application != nullptr && application->BoxOpen())) {
        if (application != nullptr)
            application->BringToFront();
        return;  // resumed when the box closes
    }
    InProgress inProgress(handingOver_);
    while (!handOvers_.empty()) {
        HandOverFailures failures;
        TakeHandOvers(failures);
        // The box is brought forward from its own loop, as an activation
        // of the program: the keys then go to it, not to the window that
        // had them when the hand-over came.
        if (!failures.Empty() && application != nullptr)
            application->BringToFront();
        failures.Show(this);  // hand-overs that come meanwhile are taken next
    }
}

// Takes every hand-over kept, each with the window brought forward first.
void TForm1::TakeHandOvers(HandOverFailures& failures) {
    while (!handOvers_.empty()) {
        const std::string block = std::move(handOvers_.front());
        handOvers_.pop_front();
        BringForwardForHandOver();
        if (block.empty())
            continue;  // a later copy without parameters: only come forward
        try {
            HandOver(block);
        } catch (...) {
            failures.Add(UnitOfBlock(block), std::current_exception());
        }
    }
}

// The later copy no longer brings this copy forward: it would do so in the
// middle of a GoTo.
void TForm1::BringForwardForHandOver() {
    if (framework::TApplication* application = framework::Application())
        application->Restore();
    platform::CurrentDesktop().SetForegroundWindow(Handle());
}

void TForm1::HandOver(std::string_view block) {
    const HandOverParameters parameters = ReadHandOver(block);
    EditorFileName = parameters.editorFileName;
    UnitPath = UnitPathOf(parameters, platform::CurrentDesktop());
    SetUnitCaption();
    CurrentToken = parameters.currentToken;
    CursorRow = 0;
    CursorRow = parameters.cursorRow;
    ScanAndFill();
    ShowSearchText();
    // The user comes from the IDE to type a routine's name, unless a click
    // on this window is under way: it gives the focus itself.
    if (EditToSearch->CanFocus() && !framework::LeftButtonHeld())
        FocusControl(EditToSearch);
    if (framework::TApplication* application = framework::Application())
        application->BringToFront();
}

// A scan that fails has already replaced the entries: the rows are rebuilt
// from what it read, so that no row leads GoTo to an entry it does not show.
void TForm1::ScanAndFill() {
    try {
        ScanUnit();
    } catch (...) {
        try {
            FillListBox();
        } catch (...) {
            // The scan's failure is the one to report.
        }
        throw;
    }
    FillListBox();
}

void TForm1::ShowSearchText() {
    EditToSearch->SetText(SearchTextOf(CurrentToken));
}

void TForm1::SetUnitCaption() {
    std::string caption = "Kelvadin [";
    caption += EditorFileName.view();
    caption += "]";
    SetCaption(caption);
}

}  // namespace kelvadin::browser
