#pragma once
// The item box of a check group. The group makes, places, owns and frees it;
// it is the box's owner and its window parent. A click is handled once at a
// time and only while the group allows the user to change its items, and the
// box's keys go on to the group.

#include <cstdint>

#include "controls/CheckBox.h"

namespace kelvadin::controls {

class TCustomCheckGroup;

class TGroupCheck : public TCheckBox {
  public:
    // Joins the end of the group's boxes, hidden until the group places it.
    explicit TGroupCheck(TCustomCheckGroup* group);
    ~TGroupCheck() override;
    const char* ClassName() const override { return "TGroupCheck"; }

    // True while the box handles a click notification.
    bool InClick() const { return inClick_; }

    // Only the group places its boxes: the framework's scaling leaves them alone.
    void ChangeScale(int multiplier, int divider) override;
    // The box's own key handling, then the group's.
    void KeyDown(std::uint16_t& key, framework::TShiftState shift) override;
    void KeyPress(char& key) override;

  protected:
    void CNCommand(platform::Message& message) override;

  private:
    // The box reaches its group through its owner when it goes, and through
    // its window parent otherwise; either is null once the box was moved.
    TCustomCheckGroup* OwnerGroup() const;
    TCustomCheckGroup* ParentGroup() const;

    bool inClick_ = false;
};

}  // namespace kelvadin::controls
