#pragma once
// The main menu of a form: a bar of items, each with a caption and a click
// event. Items without sub-items are commands; the form hands the menu the
// command number of WM_COMMAND.

#include <cstdint>
#include <string_view>
#include <vector>

#include "framework/Component.h"
#include "framework/Events.h"
#include "platform/Types.h"
#include "rtl/ShortString.h"

namespace kelvadin::framework {

class TMainMenu;

class TMenuItem : public TComponent {
  public:
    explicit TMenuItem(TComponent* owner);
    ~TMenuItem() override;
    const char* ClassName() const override { return "TMenuItem"; }

    const rtl::String255& Caption() const { return caption_; }
    void SetCaption(std::string_view caption) { caption_ = caption; }
    std::uint16_t Command() const { return command_; }
    TMainMenu* Menu() const { return menu_; }
    void SetMenu(TMainMenu* menu);

    TNotifyEvent OnClick;
    virtual void Click();

    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* parent) override;

  private:
    friend class TMainMenu;
    rtl::String255 caption_;
    std::uint16_t command_;
    TMainMenu* menu_ = nullptr;
};

class TMainMenu : public TComponent {
  public:
    explicit TMainMenu(TComponent* owner) : TComponent(owner) {}
    ~TMainMenu() override;
    const char* ClassName() const override { return "TMainMenu"; }

    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int index) const { return items_.at(static_cast<std::size_t>(index)); }
    void Add(TMenuItem* item);
    void Remove(TMenuItem* item);

    // The window system's menu bar, made on first use.
    platform::MenuHandle Handle();
    // Clicks the item with that command number; false when none has it.
    bool DispatchCommand(std::uint16_t command);
    void GetChildren(std::vector<TComponent*>& children, TComponent* root) override;

  private:
    void FreeHandle();

    std::vector<TMenuItem*> items_;
    platform::MenuHandle handle_ = 0;
};

}  // namespace kelvadin::framework
