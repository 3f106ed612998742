/*
 * Checks the check box's rules as plain functions, with no window or component behind them: the
 * next state after a toggle, the two-valued view of the three states, and the steps of a State
 * write. The helper Write passes WriteCheckState two callbacks that log into one string, so the
 * order of the steps and the field's value at each of them can be compared as text.
 */
#include "controls/CheckRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvadin::controls {
namespace {

TEST(CheckRules, ToggleTable) {
    struct Row {
        TCheckBoxState before;
        bool allowGrayed;
        TCheckBoxState after;
    };
    const Row rows[] = {
        {cbUnchecked, false, cbChecked}, {cbUnchecked, true, cbGrayed},
        {cbChecked, false, cbUnchecked}, {cbChecked, true, cbUnchecked},
        {cbGrayed, false, cbChecked},    {cbGrayed, true, cbChecked},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(ToggledState(row.before, row.allowGrayed), row.after)
            << "before " << int{row.before} << " allowGrayed " << row.allowGrayed;
    }
}

TEST(CheckRules, CyclesWithAndWithoutGrayed) {
    TCheckBoxState state = cbUnchecked;
    std::vector<TCheckBoxState> seen;
    for (int i = 0; i < 6; ++i)
        seen.push_back(state = ToggledState(state, true));
    EXPECT_EQ(seen, (std::vector<TCheckBoxState>{cbGrayed, cbChecked, cbUnchecked, cbGrayed,
                                                 cbChecked, cbUnchecked}));
    seen.clear();
    // The first run ends on cbUnchecked after two rounds of three, and this run goes on from
    // there, so its first result is cbChecked.
    for (int i = 0; i < 4; ++i)
        seen.push_back(state = ToggledState(state, false));
    EXPECT_EQ(seen, (std::vector<TCheckBoxState>{cbChecked, cbUnchecked, cbChecked, cbUnchecked}));
}

TEST(CheckRules, CheckedView) {
    EXPECT_FALSE(IsChecked(cbUnchecked));
    EXPECT_TRUE(IsChecked(cbChecked));
    // Grayed counts as not checked, so passing it through IsChecked and StateForChecked gives
    // cbUnchecked, not cbGrayed.
    EXPECT_FALSE(IsChecked(cbGrayed));
    EXPECT_EQ(StateForChecked(true), cbChecked);
    EXPECT_EQ(StateForChecked(false), cbUnchecked);
}

// What a State write does, in order, as one line per action.
std::string Write(TCheckBoxState& field, TCheckBoxState value, bool windowExists) {
    std::string actions;
    WriteCheckState(
        field, value, windowExists,
        [&](TCheckBoxState shown) {
            // The field is read through its reference when the callback runs, so "show 1 (field
            // 1)" proves that the new value was stored before the show step.
            actions += "show " + std::to_string(shown) + " (field " + std::to_string(field) + ");";
        },
        [&] { actions += "click (field " + std::to_string(field) + ");"; });
    return actions;
}

TEST(CheckRules, StateWrite) {
    struct Row {
        TCheckBoxState before;
        TCheckBoxState value;
        bool windowExists;
        const char* actions;
    };
    // Rows one to three write the value already held and expect no action. The last row has no
    // window, so it skips the show step but still clicks, with field 2.
    const Row rows[] = {
        {cbUnchecked, cbUnchecked, true, ""},
        {cbGrayed, cbGrayed, true, ""},
        {cbChecked, cbChecked, false, ""},
        {cbUnchecked, cbChecked, true, "show 1 (field 1);click (field 1);"},
        {cbChecked, cbGrayed, true, "show 2 (field 2);click (field 2);"},
        {cbGrayed, cbUnchecked, true, "show 0 (field 0);click (field 0);"},
        {cbUnchecked, cbGrayed, false, "click (field 2);"},
    };
    for (const Row& row : rows) {
        TCheckBoxState field = row.before;
        EXPECT_EQ(Write(field, row.value, row.windowExists), row.actions)
            << int{row.before} << " -> " << int{row.value};
        EXPECT_EQ(field, row.value);
    }
}

}  // namespace
}  // namespace kelvadin::controls
