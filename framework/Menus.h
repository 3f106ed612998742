#pragma once
// Menus of items, each with a caption and a click event: the main menu of a
// form, a bar whose commands the form hands over by the command number of
// WM_COMMAND, and pop-up menus that a right click on a control opens.

#include <cstdint>
#include <string_view>
#include <vector>

#include "framework/Component.h"
#include "framework/Events.h"
#include "platform/Types.h"
#include "rtl/ShortString.h"

namespace kelvadin::framework {

class TControl;
class TMenu;

class TMenuItem : public TComponent {
  public:
    explicit TMenuItem(TComponent* owner);
    ~TMenuItem() override;
    const char* ClassName() const override { return "TMenuItem"; }

    const rtl::String255& Caption() const { return caption_; }
    void SetCaption(std::string_view caption) { caption_ = caption; }
    std::uint16_t Command() const { return command_; }
    TMenu* Menu() const { return menu_; }
    void SetMenu(TMenu* menu);

    TNotifyEvent OnClick;
    virtual void Click();

    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* parent) override;

  private:
    friend class TMenu;
    rtl::String255 caption_;
    std::uint16_t command_;
    TMenu* menu_ = nullptr;
};

class TMenu : public TComponent {
  public:
    explicit TMenu(TComponent* owner) : TComponent(owner) {}
    ~TMenu() override;

    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int index) const { return items_.at(static_cast<std::size_t>(index)); }
    void Add(TMenuItem* item);
    void Remove(TMenuItem* item);

    // The window system's menu, made on first use.
    platform::MenuHandle Handle();
    // Clicks the item with that command number; false when none has it.
    bool DispatchCommand(std::uint16_t command);
    void GetChildren(std::vector<TComponent*>& children, TComponent* root) override;

  protected:
    virtual platform::MenuHandle CreateHandle() = 0;

  private:
    void FreeHandle();

    std::vector<TMenuItem*> items_;
    platform::MenuHandle handle_ = 0;
};

class TMainMenu : public TMenu {
  public:
    using TMenu::TMenu;
    const char* ClassName() const override { return "TMainMenu"; }

  protected:
    platform::MenuHandle CreateHandle() override;
};

class TPopupMenu : public TMenu {
  public:
    using TMenu::TMenu;
    ~TPopupMenu() override;
    const char* ClassName() const override { return "TPopupMenu"; }

    // Opens the menu at a point of the screen for the window owner and
    // clicks the item chosen, if any.
    void Popup(platform::Point at, platform::WindowHandle owner);

  protected:
    platform::MenuHandle CreateHandle() override;

  private:
    friend class TControl;
    std::vector<TControl*> users_;  // the controls whose PopupMenu this is
};

}  // namespace kelvadin::framework
