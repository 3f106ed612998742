// Start-up with the command line's parameters and the hand-over of a later
// copy's parameters.

#include "browser/tests/Form1Fixture.h"

namespace kelvadin::browser::testing {
namespace {

using Strings = std::vector<std::string>;

TEST_F(Form1Test, StartsWithThePathTheTokenAndTheRow) {
    const std::string path = WriteUnit("MAIN.PAS", MainUnit);
    Start(path + " TForm1.FormCreate 120");
    EXPECT_EQ(form->Caption().str(), "Kelvadin [" + path + "]");
    EXPECT_EQ(form->EditorFileName.str(), path);
    EXPECT_EQ(form->CurrentToken.str(), "TForm1.FormCreate");
    EXPECT_EQ(form->CursorRow, 120);
    // All eight options are on at the start, matching the eight ticked boxes of CheckGroup1.
    EXPECT_EQ(form->ShowOptions, 0x00FF);
    EXPECT_EQ(form->CheckGroup1->GetCheckedSet(), 0xFFu);
    EXPECT_EQ(form->ObjectFilter.str(), "");
    EXPECT_EQ(form->SortCompare, &index::CompareByStartLine);
    // Each row holds the start line, the object, the kind and the name. Helper belongs to no
    // object, so its second column stays blank.
    EXPECT_EQ(Rows(), (Strings{"4          procedure     Helper",
                               "7     TForm1     procedure     FormCreate",
                               "10     TForm1     function     GetCount: Integer",
                               "13     TFoo     constructor     Create",
                               "16     TFoo     destructor     Destroy"}));
    EXPECT_EQ(form->Label1->Caption().str(), "5");
    // All comes first, then each object once, in the order in which its routines appear in the
    // unit.
    EXPECT_EQ(ObjectItems(), (Strings{"All", "TForm1", "TFoo"}));
    // The search text: the token after its first dot, found case-blind.
    EXPECT_EQ(form->EditToSearch->Text().str(), "FormCreate");
    EXPECT_EQ(form->ListBox3->ItemIndex(), 1);
    // The hit in row 1 leaves the next search to begin at row 2.
    EXPECT_EQ(form->SearchFrom, 2);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(exitCode, -1);
}

// Even a search that finds nothing moves SearchFrom on by one, so the 0 here shows that no search
// ran at all, rather than one that missed.
TEST_F(Form1Test, ASingleParameterLeavesTokenRowAndSearchEmpty) {
    Start(WriteUnit("MAIN.PAS", MainUnit));
    EXPECT_EQ(form->CurrentToken.str(), "");
    EXPECT_EQ(form->CursorRow, 0);
    EXPECT_EQ(form->EditToSearch->Text().str(), "");
    EXPECT_EQ(form->ListBox3->ItemIndex(), -1);
    EXPECT_EQ(form->SearchFrom, 0);
    EXPECT_EQ(Rows().size(), 5u);
}

TEST_F(Form1Test, ConvertsTheRowParameter) {
    const std::string path = WriteUnit("MAIN.PAS", MainUnit);
    const struct {
        const char* row;
        std::int16_t expected;
    } cases[] = {{"12x", 0}, {"$1A", 26}, {"-4", -4}, {"70000", 4464}, {"x", 0}};
    for (const auto& c : cases) {
        Start(path + " tok " + c.row);
        EXPECT_EQ(form->CursorRow, c.expected) << c.row;
        // Each round starts a form of its own, so the one just checked is freed first.
        application->FreeComponent(form);
    }
}

TEST_F(Form1Test, TakesAQuotedPathWithBlanksAsOneParameter) {
    const std::string path = WriteUnit("MY UNIT.PAS", MainUnit);
    Start("\"" + path + "\" Helper 3");
    EXPECT_EQ(form->EditorFileName.str(), path);
    EXPECT_EQ(Rows().size(), 5u);
    // Helper has no dot, so the whole token is the search text, and it stands in row 0.
    EXPECT_EQ(form->ListBox3->ItemIndex(), 0);
}

// The form is still constructed, but its start-up stops at the box: the caption gets no path, no
// window handle is made, and the exit code is 0.
TEST_F(Form1Test, WithoutAParameterTellsTheUserAndEndsWithCodeZero) {
    desktop.SetCommandLine("kelvadin.exe");
    form = application->CreateForm<TForm1>();
    ASSERT_EQ(MessageBoxes().size(), 1u);
    EXPECT_EQ(MessageBoxes()[0].text,
              "No parameter.\r\n$SAVE $EDNAME $CURTOKEN $ROW\r\nThis Application will be closed.");
    EXPECT_EQ(MessageBoxes()[0].wParam, platform::MB_OK);  // no icon
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(form->Caption().str(), "Kelvadin");  // nothing after the box ran
    EXPECT_FALSE(form->HandleAllocated());
}

// Shows the order of the start-up steps. Caption and cursor row are set before the scan and so
// keep the new values; the search text is set after it and stays empty when the scan fails.
TEST_F(Form1Test, AnUnreadableUnitIsReportedAndTheWindowStillOpens) {
    Start(MissingUnit() + " TForm1.FormCreate 7");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("File not found"), std::string::npos) << errors[0];
    EXPECT_EQ(form->Caption().str(), "Kelvadin [" + MissingUnit() + "]");
    EXPECT_EQ(form->CursorRow, 7);
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(form->Label1->Caption().str(), "0");
    EXPECT_EQ(form->EditToSearch->Text().str(), "");  // the step after the scan is not done
}

TEST_F(Form1Test, HandOverShowsTheNewUnitAndKeepsTheUsersChoices) {
    Start(WriteUnit("MAIN.PAS", MainUnit) + " TForm1.FormCreate 120");
    // MAIN.PAS has no TBar, so this filter hides all five rows. It has to survive the hand-over
    // and then match the routines of OTHER.PAS.
    framework::testing::TypeInto(*form->ComboBoObjects, "TBar");
    EXPECT_TRUE(Rows().empty());
    // Clearing bit 4 turns 0xFF into 0xEF, the value ShowOptions must still have after the
    // hand-over.
    form->CheckGroup1->SetCheckedSet(0xFF & ~(1u << 4));  // no object column
    const std::string other = WriteUnit("OTHER.PAS", OtherUnit);

    HandOver({other, "TBar.Paint", "4"});

    EXPECT_EQ(form->Caption().str(), "Kelvadin [" + other + "]");
    EXPECT_EQ(form->CurrentToken.str(), "TBar.Paint");
    EXPECT_EQ(form->CursorRow, 4);
    EXPECT_EQ(form->ObjectFilter.str(), "TBar");
    EXPECT_EQ(form->ComboBoObjects->Text().str(), "TBar");
    EXPECT_EQ(form->ShowOptions, 0xEF);
    EXPECT_EQ(Rows(),
              (Strings{"3     procedure     Paint", "6     procedure     FormCreateLater"}));
    // The object box is added to, not rebuilt: TForm1 and TFoo stay from the first unit and TBar
    // goes at the end.
    EXPECT_EQ(ObjectItems(), (Strings{"All", "TForm1", "TFoo", "TBar"}));
    EXPECT_EQ(form->EditToSearch->Text().str(), "Paint");
    EXPECT_EQ(form->ListBox3->ItemIndex(), 0);
}

TEST_F(Form1Test, HandOverPiecesFollowTheRules) {
    const std::string path = WriteUnit("MAIN.PAS", MainUnit);
    Start(path + " TForm1.FormCreate 120");
    // Empty pieces still count, so this is a complete hand-over. They replace the old token and
    // the row 120 with an empty text and 0.
    HandOver({path, "", ""});
    EXPECT_EQ(form->CurrentToken.str(), "");
    EXPECT_EQ(form->CursorRow, 0);
    // The row is always the third piece: "b" does not convert and gives 0, and the 12 behind it is
    // ignored.
    HandOver({path, "a", "b", "12"});
    EXPECT_EQ(form->CurrentToken.str(), "a");
    EXPECT_EQ(form->CursorRow, 0);
    HandOver({path, "a", "  7"});
    EXPECT_EQ(form->CursorRow, 7);
    EXPECT_TRUE(errors.empty());
}

// The number of pieces is checked before anything is taken over. The selection in row 1 is still
// there as well, which a refill of the list would have cleared.
TEST_F(Form1Test, HandOverWithTwoPiecesChangesNothing) {
    const std::string path = WriteUnit("MAIN.PAS", MainUnit);
    Start(path + " TForm1.FormCreate 120");
    HandOver({"X.PAS", "tok"});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Incorrect Parameters\r\nShould be:\r\n$SAVE $EDNAME $CURTOKEN $ROW");
    EXPECT_EQ(form->EditorFileName.str(), path);
    EXPECT_EQ(form->CurrentToken.str(), "TForm1.FormCreate");
    EXPECT_EQ(form->CursorRow, 120);
    EXPECT_EQ(Rows().size(), 5u);
    EXPECT_EQ(form->ListBox3->ItemIndex(), 1);
}

TEST_F(Form1Test, HandOverWithTheSameSearchTextRunsNoSearch) {
    const std::string path = WriteUnit("MAIN.PAS", MainUnit);
    Start(path + " TForm1.FormCreate 120");
    // Only the part after the dot becomes search text, so Other.FormCreate leaves the Find edit as
    // it was, and it is a changed text that brings a search. The new fill clears the selection,
    // though.
    HandOver({path, "Other.FormCreate", "1"});
    EXPECT_EQ(form->EditToSearch->Text().str(), "FormCreate");
    EXPECT_EQ(form->ListBox3->ItemIndex(), -1);  // refilled, nothing selected
    EXPECT_EQ(form->SearchFrom, 2);              // left as it was
}

// The old entries and rows are both gone although the new unit could not be read, while the
// caption already names the new unit. Old rows left standing would point to entries that no longer
// exist.
TEST_F(Form1Test, AFailedScanLeavesNoRowThatLeadsToAnEntryItDoesNotShow) {
    Start(WriteUnit("MAIN.PAS", MainUnit) + " TForm1.FormCreate 120");
    HandOver({MissingUnit(), "Helper", "1"});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(form->Caption().str(), "Kelvadin [" + MissingUnit() + "]");
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(form->Label1->Caption().str(), "0");
    EXPECT_EQ(form->ListBox3->ItemIndex(), -1);
    EXPECT_EQ(form->RoutineList->Count(), 0);
}

// The scan stops after it has read some entries: here the object box takes
// no new name, so the scan ends at TBar, after Loose and TBar.Paint.
TEST_F(Form1Test, AScanThatFailsAfterSomeEntriesLeavesNoRowThatLeadsToAnEntryItDoesNotShow) {
    Start(WriteUnit("MAIN.PAS", MainUnit) + " TForm1.FormCreate 120");
    // A limit of 0 makes the object box refuse its next new name. Loose has no object and gets
    // through; TBar is the first name that has to be added.
    desktop.limitedList = form->ComboBoObjects->Handle();
    desktop.rowLimit = 0;
    const std::string unit = WriteUnit("PART.PAS",
                                       "unit Part;\r\nimplementation\r\n"
                                       "procedure Loose;\r\nbegin\r\nend;\r\n"
                                       "procedure TBar.Paint;\r\nbegin\r\nend;\r\n"
                                       "procedure TBar.Draw;\r\nbegin\r\nend;\r\nend.\r\n");
    HandOver({unit, "Loose", "4"});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Unable to insert a line");
    ASSERT_GE(form->RoutineList->Count(), 1) << "the entries read before the failure stay";
    EXPECT_LT(form->RoutineList->Count(), 3) << "TBar.Draw comes after the failure";
    const std::vector<std::string> rows = Rows();
    // What matters is not how many entries survive, but that each one is either hidden or points
    // to a row showing its own name. Otherwise a jump from that row would go to the wrong routine.
    for (int i = 0; i < form->RoutineList->Count(); ++i) {
        const index::RoutineEntry& entry = *form->RoutineList->Get(i);
        if (entry.RowIndex == -1)
            continue;
        // Checked before rows is indexed. The cast turns any negative index into a huge number, so
        // this stops on those too.
        ASSERT_LT(static_cast<std::size_t>(entry.RowIndex), rows.size()) << i;
        EXPECT_NE(rows[static_cast<std::size_t>(entry.RowIndex)].find(entry.BlockName.str()),
                  std::string::npos)
            << "row " << entry.RowIndex << " does not show entry " << i;
    }
}

// The later copy has its answer before anything is done with the block:
// it never waits for a scan, nor for a box the scan may bring.
TEST_F(Form1Test, AHandOverIsAnsweredAtOnceAndTakenOverFromTheLoop) {
    const std::string path = WriteUnit("MAIN.PAS", MainUnit);
    Start(path + " TForm1.FormCreate 120");
    form->Show();
    application->Minimize();
    const std::string other = WriteUnit("OTHER.PAS", OtherUnit);
    // Each piece ends in a zero character. It is added as a char because a "\0" literal would
    // count as an empty C string and add nothing.
    EXPECT_EQ(SendBlock(other + '\0' + "TBar.Paint" + '\0' + "4" + '\0'), 1);
    // The block has been answered with 1 but not yet acted on; the new unit appears only when
    // ProcessMessages runs.
    EXPECT_EQ(form->EditorFileName.str(), path);
    application->ProcessMessages();
    EXPECT_EQ(form->EditorFileName.str(), other);
    EXPECT_FALSE(desktop.IsIconic(application->Handle()));
    EXPECT_TRUE(desktop.IsWindowVisible(form->Handle()));
    EXPECT_EQ(desktop.GetActiveWindow(), form->Handle());
}

// A hand-over that comes while the box of an earlier one is open waits
// until that box is closed; both are taken, in the order they came.
TEST_F(Form1Test, AHandOverDuringTheBoxOfAnEarlierOneWaitsForIt) {
    Start(WriteUnit("MAIN.PAS", MainUnit) + " TForm1.FormCreate 120");
    const std::string other = WriteUnit("OTHER.PAS", OtherUnit);
    std::string unitDuringTheBox;
    // This handler stands in for the error box of the first hand-over. It sends a second one and
    // runs the message loop while the first is still in progress, then notes which unit the form
    // holds at that moment.
    application->OnException = [&](framework::TComponent*, const std::exception& error) {
        errors.push_back(error.what());
        SendBlock(other + '\0' + "Paint" + '\0' + "1" + '\0');
        application->ProcessMessages();  // as the box's own loop does
        unitDuringTheBox = form->EditorFileName.str();
    };
    HandOver({MissingUnit(), "Helper", "1"});
    ASSERT_EQ(errors.size(), 1u);
    // Had the second hand-over been taken inside the handler, this would already be the path of
    // OTHER.PAS.
    EXPECT_EQ(unitDuringTheBox, MissingUnit());
    EXPECT_EQ(form->EditorFileName.str(), other);
    EXPECT_EQ(Rows().size(), 2u);
}

// A later copy without parameters sends an empty block: the program comes
// forward, restored, with its unit and the control that had the focus.
TEST_F(Form1Test, AnEmptyHandOverOnlyBringsTheProgramForward) {
    const std::string path = WriteUnit("MAIN.PAS", MainUnit);
    Start(path + " TForm1.FormCreate 120");
    form->Show();
    // The list gets the focus, not the Find edit, so that the check below can tell a focus that
    // was kept from one that was newly set.
    form->ListBox3->SetFocus();
    application->Minimize();
    EXPECT_EQ(SendBlock(""), 1);
    application->ProcessMessages();
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(desktop.IsIconic(application->Handle()));
    EXPECT_TRUE(desktop.IsWindowVisible(form->Handle()));
    EXPECT_EQ(desktop.GetActiveWindow(), form->Handle());
    EXPECT_EQ(desktop.GetFocus(), form->ListBox3->Handle());
    EXPECT_EQ(form->EditorFileName.str(), path);
    EXPECT_EQ(form->Caption().str(), "Kelvadin [" + path + "]");
    // The selection is still there, so the list was not refilled; even a hand-over of the same
    // unit would clear it.
    EXPECT_EQ(form->ListBox3->ItemIndex(), 1);
}

TEST_F(Form1Test, IgnoresCopyDataThatIsNoHandOver) {
    const std::string path = WriteUnit("MAIN.PAS", MainUnit);
    Start(path);
    // The length is given because a plain C string would end at the first zero: X.PAS, a and 1
    // with a zero after each make 10. The literal is split so that \0 and the digit 1 are not read
    // as one octal escape.
    EXPECT_EQ(SendBlock(std::string("X.PAS\0a\0"
                                    "1\0",
                                    10),
                        0x1234),
              0);
    // The answer 0 means refused. Running the loop also shows that nothing was put aside for
    // later.
    application->ProcessMessages();
    EXPECT_EQ(form->EditorFileName.str(), path);
    EXPECT_TRUE(errors.empty());
}

TEST_F(Form1Test, DestroyReleasesTheRoutineList) {
    Start(WriteUnit("MAIN.PAS", MainUnit));
    ASSERT_EQ(form->RoutineList->Count(), 5);
    // Called by hand first, so that the null pointer can be checked while the form still exists.
    // The handler sets RoutineList to null after freeing it, which is what lets it run again.
    form->FormDestroy(form);
    EXPECT_EQ(form->RoutineList, nullptr);
    form->FormDestroy(form);  // the destruction event runs it once more: nothing left to free
    application->FreeComponent(form);
    EXPECT_EQ(application->MainForm(), nullptr);
}

}  // namespace
}  // namespace kelvadin::browser::testing
