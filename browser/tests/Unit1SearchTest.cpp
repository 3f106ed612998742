// The incremental search, search-again and the user's row choice.

#include "browser/tests/Form1Fixture.h"

namespace kelvadin::browser::testing {
namespace {

class Form1SearchTest : public Form1Test {
  protected:
    void SetUp() override { Start(WriteUnit("MAIN.PAS", MainUnit)); }
    // Typing replaces the edit's text and searches from the top row; SearchAgain goes on from
    // SearchFrom.
    void Type(const char* text) { framework::testing::TypeInto(*form->EditToSearch, text); }
    void SearchAgain() { form->SpeedButSearchFrom->Click(); }
    int Selected() const { return form->ListBox3->ItemIndex(); }
};

TEST_F(Form1SearchTest, TypingSelectsTheFirstRowAndSearchAgainGoesOnBelow) {
    Type("tfoo");
    EXPECT_EQ(Selected(), 3);
    // The find's own selection raises no click, which would start at the top.
    EXPECT_EQ(form->SearchFrom, 4);
    SearchAgain();
    EXPECT_EQ(Selected(), 4);
    EXPECT_EQ(form->SearchFrom, 5);
    SearchAgain();  // nothing below: the selection stays, no wrap
    EXPECT_EQ(Selected(), 4);
    // A search without a hit also moves on, to one past where it began: 5 becomes 6.
    EXPECT_EQ(form->SearchFrom, 6);
}

TEST_F(Form1SearchTest, SearchIsCaseBlindAndFindsTheWholeText) {
    Type("FORMC");
    EXPECT_EQ(Selected(), 1);
    Type("getcount: INT");
    EXPECT_EQ(Selected(), 2);
}

TEST_F(Form1SearchTest, EmptyingTheEditSelectsNothingAndKeepsTheSelection) {
    Type("Destroy");
    EXPECT_EQ(Selected(), 4);
    Type("");
    EXPECT_EQ(Selected(), 4);
    // The emptied edit starts from 0 and finds nothing, which leaves 1.
    EXPECT_EQ(form->SearchFrom, 1);
}

TEST_F(Form1SearchTest, FindsDigitsOfTheStartLineToo) {
    Type("16");
    EXPECT_EQ(Selected(), 4);
}

TEST_F(Form1SearchTest, TheUsersRowChoiceStartsTheNextSearchAtTheTop) {
    Type("TForm1");
    SearchAgain();
    EXPECT_EQ(Selected(), 2);
    form->ListBox3->Handle();
    framework::testing::PickRow(*form->ListBox3, 4);
    EXPECT_EQ(form->SearchFrom, 0);
    SearchAgain();
    // The search finds row 1, above the picked row 4. Going on below the choice would have found
    // nothing.
    EXPECT_EQ(Selected(), 1);
}

TEST_F(Form1SearchTest, ATextLongerThanEveryRowFindsNothing) {
    Type(std::string(200, 'x').c_str());
    EXPECT_EQ(Selected(), -1);
}

TEST_F(Form1SearchTest, AnEmptyListFindsNothing) {
    HandOver({WriteUnit("EMPTY.PAS", "unit Empty;\r\nend.\r\n"), "", ""});
    Type("a");
    EXPECT_EQ(Selected(), -1);
    EXPECT_EQ(form->SearchFrom, 1);
}

TEST_F(Form1SearchTest, AFillKeepsSearchFrom) {
    Type("TFoo");
    // 0x7F clears bit 7, "Start Line", which fills the list anew.
    form->CheckGroup1->SetCheckedSet(0x7F);
    EXPECT_EQ(form->SearchFrom, 4);
    EXPECT_EQ(Selected(), -1);  // the fill cleared the rows and their selection
}

}  // namespace
}  // namespace kelvadin::browser::testing
