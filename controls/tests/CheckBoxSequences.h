#pragma once
// The check box's tables of states and of the BM_SETCHECK it sends: one
// table each, run on the fake desktop (CheckBoxTest) and on real windows
// under Wine (CheckpWindowsTest), both recorded.

#include <functional>
#include <vector>

#include "controls/CheckBox.h"

namespace kelvadin::controls {

// From a start state, the states that clicks by the user go through.
struct ClickCycle {
    bool allowGrayed;
    TCheckBoxState start;
    std::vector<TCheckBoxState> states;
};

inline const std::vector<ClickCycle>& ClickCycles() {
    static const std::vector<ClickCycle> rows = {
        {false, cbUnchecked, {cbChecked, cbUnchecked, cbChecked, cbUnchecked}},
        {true, cbUnchecked, {cbGrayed, cbChecked, cbUnchecked}},
        {false, cbGrayed, {cbChecked, cbUnchecked}},
        {true, cbGrayed, {cbChecked, cbUnchecked, cbGrayed}},
    };
    return rows;
}

// A write by the program: a change sends one BM_SETCHECK and fires one click;
// writing the state the box has sends and fires nothing.
struct StateWrite {
    const char* what;
    TCheckBoxState before;
    std::function<void(TCheckBox&)> write;
    TCheckBoxState after;
    bool changes;
};

inline const std::vector<StateWrite>& StateWrites() {
    static const std::vector<StateWrite> rows = {
        {"State same", cbChecked, [](TCheckBox& b) { b.SetState(cbChecked); }, cbChecked, false},
        {"State grayed", cbChecked, [](TCheckBox& b) { b.SetState(cbGrayed); }, cbGrayed, true},
        {"Checked same", cbUnchecked, [](TCheckBox& b) { b.SetChecked(false); }, cbUnchecked,
         false},
        {"Checked true", cbUnchecked, [](TCheckBox& b) { b.SetChecked(true); }, cbChecked, true},
        {"Checked true on grayed", cbGrayed, [](TCheckBox& b) { b.SetChecked(true); }, cbChecked,
         true},
        {"Checked false on grayed", cbGrayed, [](TCheckBox& b) { b.SetChecked(false); },
         cbUnchecked, true},
        {"Checked same on checked", cbChecked, [](TCheckBox& b) { b.SetChecked(true); }, cbChecked,
         false},
    };
    return rows;
}

}  // namespace kelvadin::controls
