/*
 * Links menu items to system menus through command numbers. Handle builds the system menu from the
 * items when first asked, and a chosen number returns through DispatchCommand to the item's Click.
 * An item's menu_ and the menu's items_ are two ends of one link, so Add and Remove change both
 * and drop the system menu, which the next Handle call rebuilds.
 */
#include "framework/Menus.h"

#include <algorithm>

#include "framework/Control.h"
#include "platform/Desktop.h"

namespace kelvadin::framework {

namespace {
std::uint16_t NextCommand() {
    // One counter serves all menus: the first item made gets 100, the next 101, whichever menu
    // they join.
    static std::uint16_t next = 100;
    return next++;
}
}  // namespace

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner), command_(NextCommand()) {}

TMenuItem::~TMenuItem() {
    SetMenu(nullptr);
}

void TMenuItem::SetMenu(TMenu* menu) {
    if (menu == menu_)
        return;
    // The old menu must let go first, since Add does not take the item out of another menu's list.
    if (menu_ != nullptr)
        menu_->Remove(this);
    if (menu != nullptr)
        menu->Add(this);
}

TComponent* TMenuItem::GetParentComponent() const {
    return menu_;
}

void TMenuItem::SetParentComponent(TComponent* parent) {
    // A parent that is not a menu casts to null, which detaches the item.
    SetMenu(dynamic_cast<TMenu*>(parent));
}

void TMenuItem::Click() {
    Fire(OnClick, this);
}

TMenu::~TMenu() {
    // Walks a copy, because SetMenu removes the item from items_ during the loop.
    for (TMenuItem* item : std::vector<TMenuItem*>(items_))
        item->SetMenu(nullptr);
    FreeHandle();
}

void TMenu::Add(TMenuItem* item) {
    if (std::find(items_.begin(), items_.end(), item) != items_.end())
        return;
    items_.push_back(item);
    item->menu_ = this;
    FreeHandle();
}

void TMenu::Remove(TMenuItem* item) {
    std::erase(items_, item);
    item->menu_ = nullptr;
    FreeHandle();
}

platform::MenuHandle TMenu::Handle() {
    if (handle_ == 0) {
        platform::Desktop& desktop = platform::CurrentDesktop();
        handle_ = CreateHandle();
        for (TMenuItem* item : items_)
            desktop.AppendMenu(handle_, item->Command(), item->Caption().view());
    }
    return handle_;
}

bool TMenu::DispatchCommand(std::uint16_t command) {
    for (TMenuItem* item : items_) {
        if (item->Command() == command) {
            item->Click();
            // Returns right after the click, as its handler may have changed items_ and the loop
            // could not go on.
            return true;
        }
    }
    return false;
}

void TMenu::GetChildren(std::vector<TComponent*>& children, TComponent* root) {
    for (TMenuItem* item : items_) {
        if (item->Owner() == root)
            children.push_back(item);
    }
}

void TMenu::FreeHandle() {
    // Zeroing the handle is what makes Handle build a new menu next time.
    if (handle_ != 0)
        platform::CurrentDesktop().DestroyMenu(std::exchange(handle_, 0));
}

platform::MenuHandle TMainMenu::CreateHandle() {
    return platform::CurrentDesktop().CreateMenu();
}

TPopupMenu::~TPopupMenu() {
    for (TControl* user : std::vector<TControl*>(users_))
        user->SetPopupMenu(nullptr);
}

platform::MenuHandle TPopupMenu::CreateHandle() {
    return platform::CurrentDesktop().CreatePopupMenu();
}

void TPopupMenu::Popup(platform::Point at, platform::WindowHandle owner) {
    const std::uintptr_t chosen = platform::CurrentDesktop().TrackPopupMenu(Handle(), at, owner);
    // Zero means the menu was closed without a choice.
    if (chosen != 0)
        DispatchCommand(static_cast<std::uint16_t>(chosen));
}

}  // namespace kelvadin::framework
