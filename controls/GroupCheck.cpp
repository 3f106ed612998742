#include "controls/GroupCheck.h"

#include <cassert>

#include "controls/CheckGroup.h"
#include "framework/Application.h"
#include "framework/Messages.h"
#include "platform/Constants.h"

namespace kelvadin::controls {

TGroupCheck::TGroupCheck(TCustomCheckGroup* group) : TCheckBox(group) {
    group->itemBoxes_.Add(this);
    SetVisible(false);
    SetEnabled(group->Enabled());
    SetParentShowHint(false);
    OnClick = [group](framework::TComponent* sender) { group->ItemClicked(sender); };
    SetParent(group);
}

// Nothing may leave a destructor: the box was just found in the list, so
// taking it out cannot fail, and the list's range error is never raised.
TGroupCheck::~TGroupCheck() {
    try {
        if (TCustomCheckGroup* group = OwnerGroup()) {
            int index = group->itemBoxes_.IndexOf(this);
            if (index >= 0)
                group->itemBoxes_.Delete(index);
        }
    } catch (...) {
        assert(false);  // a box found in the list could not be taken out
    }
}

TCustomCheckGroup* TGroupCheck::OwnerGroup() const {
    return dynamic_cast<TCustomCheckGroup*>(Owner());
}

TCustomCheckGroup* TGroupCheck::ParentGroup() const {
    return dynamic_cast<TCustomCheckGroup*>(Parent());
}

void TGroupCheck::ChangeScale(int, int) {}

namespace {

// Clears the flag on every way out, so the next click finds the box ready.
struct ClearOnExit {
    bool& flag;
    ~ClearOnExit() { flag = false; }
};

}  // namespace

void TGroupCheck::CNCommand(platform::Message& message) {
    if (inClick_)
        return;
    inClick_ = true;
    ClearOnExit clear{inClick_};
    try {
        std::uint16_t code = framework::CommandCode(message);
        TCustomCheckGroup* group = ParentGroup();
        if ((code == platform::BN_CLICKED || code == platform::BN_DOUBLECLICKED) &&
            group != nullptr && group->AllowItemChange()) {
            TCheckBox::CNCommand(message);
        }
    } catch (...) {
        // The error is shown and this click is over; the state reached stays.
        framework::HandleException(this);
    }
}

void TGroupCheck::KeyDown(std::uint16_t& key, framework::TShiftState shift) {
    TCheckBox::KeyDown(key, shift);
    if (TCustomCheckGroup* group = ParentGroup())
        group->KeyDown(key, shift);
}

void TGroupCheck::KeyPress(char& key) {
    TCheckBox::KeyPress(key);
    TCustomCheckGroup* group = ParentGroup();
    if (group == nullptr)
        return;
    group->KeyPress(key);
    if ((key == '\b' || key == ' ') && !group->AllowItemChange())
        key = '\0';
}

}  // namespace kelvadin::controls
