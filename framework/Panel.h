/*
 * Declares a panel that keeps an outer and an inner bevel for its Paint override to read. TPanel
 * inherits the constructor and the behaviour and changes just the class name.
 */
#pragma once
// A raised panel that holds controls, with an optional caption in its middle.

#include <cstdint>

#include "framework/CustomControl.h"

namespace kelvadin::framework {

enum TPanelBevel : std::uint8_t { bvNone, bvLowered, bvRaised };

class TCustomPanel : public TCustomControl {
  public:
    explicit TCustomPanel(TComponent* owner);
    const char* ClassName() const override { return "TCustomPanel"; }

    TPanelBevel BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TPanelBevel bevel);
    TPanelBevel BevelInner() const { return bevelInner_; }
    void SetBevelInner(TPanelBevel bevel);

    void WndProc(platform::Message& message) override;

  protected:
    void Paint() override;

  private:
    // These initial values give a new panel a single raised edge; the constructor does not touch
    // them.
    TPanelBevel bevelOuter_ = bvRaised;
    TPanelBevel bevelInner_ = bvNone;
};

class TPanel : public TCustomPanel {
  public:
    using TCustomPanel::TCustomPanel;
    // TReader compares this text with the class name in a layout.
    const char* ClassName() const override { return "TPanel"; }
};

}  // namespace kelvadin::framework
