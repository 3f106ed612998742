#include "framework/Menus.h"

#include <algorithm>

#include "platform/Desktop.h"

namespace kelvadin::framework {

namespace {
std::uint16_t NextCommand() {
    static std::uint16_t next = 100;
    return next++;
}
}  // namespace

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner), command_(NextCommand()) {}

TMenuItem::~TMenuItem() {
    SetMenu(nullptr);
}

void TMenuItem::SetMenu(TMainMenu* menu) {
    if (menu == menu_)
        return;
    if (menu_ != nullptr)
        menu_->Remove(this);
    if (menu != nullptr)
        menu->Add(this);
}

TComponent* TMenuItem::GetParentComponent() const {
    return menu_;
}

void TMenuItem::SetParentComponent(TComponent* parent) {
    SetMenu(dynamic_cast<TMainMenu*>(parent));
}

void TMenuItem::Click() {
    Fire(OnClick, this);
}

TMainMenu::~TMainMenu() {
    for (TMenuItem* item : std::vector<TMenuItem*>(items_))
        item->SetMenu(nullptr);
    FreeHandle();
}

void TMainMenu::Add(TMenuItem* item) {
    if (std::find(items_.begin(), items_.end(), item) != items_.end())
        return;
    items_.push_back(item);
    item->menu_ = this;
    FreeHandle();
}

void TMainMenu::Remove(TMenuItem* item) {
    std::erase(items_, item);
    item->menu_ = nullptr;
    FreeHandle();
}

platform::MenuHandle TMainMenu::Handle() {
    if (handle_ == 0) {
        platform::Desktop& desktop = platform::CurrentDesktop();
        handle_ = desktop.CreateMenu();
        for (TMenuItem* item : items_)
            desktop.AppendMenu(handle_, item->Command(), item->Caption().view());
    }
    return handle_;
}

bool TMainMenu::DispatchCommand(std::uint16_t command) {
    for (TMenuItem* item : items_) {
        if (item->Command() == command) {
            item->Click();
            return true;
        }
    }
    return false;
}

void TMainMenu::GetChildren(std::vector<TComponent*>& children, TComponent* root) {
    for (TMenuItem* item : items_) {
        if (item->Owner() == root)
            children.push_back(item);
    }
}

void TMainMenu::FreeHandle() {
    if (handle_ != 0)
        platform::CurrentDesktop().DestroyMenu(std::exchange(handle_, 0));
}

}  // namespace kelvadin::framework
