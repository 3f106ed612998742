/*
 * Keeps the ownership tree of components in two lists. components_ holds plain links to everything
 * that names this one as owner, joined in the constructor and left in the destructor; owned_ holds
 * those that this one must free. Freeing through the owner takes the entry out of owned_, runs
 * BeforeDestruction while the object is whole, and then runs its destructor.
 */
#include "framework/Component.h"

#include <algorithm>
#include <cassert>

#include "framework/Properties.h"
#include "framework/Reader.h"
#include "rtl/TextCase.h"

namespace kelvadin::framework {

TComponent::TComponent(TComponent* owner) : owner_(owner) {
    if (owner_ != nullptr)
        owner_->InsertComponent(this);
}

TComponent::~TComponent() {
    // Set here too, because a component that is not freed through owned_ does not get the owner's
    // BeforeDestruction call.
    state_ |= csDestroying;
    // Done while components_ is still alive, since each child's destructor calls back into
    // RemoveComponent.
    DestroyComponents();
    // Components that are members of a derived class are gone already; any
    // left here belong to someone else and only lose their owner.
    for (TComponent* component : components_)
        component->owner_ = nullptr;
    if (owner_ != nullptr)
        owner_->RemoveComponent(this);
}

void TComponent::SetName(std::string_view name) {
    name_ = std::string(name);
}

void TComponent::SetState(TComponentStateFlag flag, bool on) {
    state_ = on ? (state_ | flag) : (state_ & ~static_cast<TComponentState>(flag));
}

TComponent* TComponent::FindComponent(std::string_view name) const {
    // Unnamed components have an empty name, so an empty search could otherwise hit one of them.
    if (name.empty())
        return nullptr;
    for (TComponent* component : components_) {
        if (rtl::SameText(component->Name(), name))
            return component;
    }
    return nullptr;
}

TComponent* TComponent::Adopt(std::unique_ptr<TComponent> component) {
    assert(component && component->owner_ == this);
    owned_.push_back(std::move(component));
    return owned_.back().get();
}

void TComponent::FreeComponent(TComponent* component) {
    auto found = std::find_if(owned_.begin(), owned_.end(),
                              [component](const auto& p) { return p.get() == component; });
    assert(found != owned_.end() && "freeing a component this owner did not make");
    if (found == owned_.end())
        return;
    // Out of the list before BeforeDestruction runs, so code called from there no longer finds it
    // in owned_. The object dies at the end of this function.
    std::unique_ptr<TComponent> doomed = std::move(*found);
    owned_.erase(found);
    doomed->BeforeDestruction();
}

void TComponent::DestroyComponents() {
    // The list is looked at afresh on each pass, so it may change while a component is being
    // destroyed.
    while (!owned_.empty()) {
        std::unique_ptr<TComponent> doomed = std::move(owned_.back());
        owned_.pop_back();
        doomed->BeforeDestruction();
    }
}

const TClassInfo* TComponent::ClassInfo() const {
    // ClassName is virtual, so a derived class is looked up under its own name.
    return FindClass(ClassName());
}

void TComponent::ReadState(TReader& reader) {
    reader.ReadData(*this);
}

void TComponent::GetChildren(std::vector<TComponent*>&, TComponent*) {}

std::string TComponent::BoundHandlerName(const std::string& event) const {
    auto found = boundHandlers_.find(event);
    return found == boundHandlers_.end() ? std::string() : found->second;
}

void TComponent::SetBoundHandlerName(const std::string& event, std::string handler) {
    boundHandlers_[event] = std::move(handler);
}

void TComponent::Loaded() {
    SetState(csLoading, false);
}

void TComponent::BeforeDestruction() {
    state_ |= csDestroying;
}

void TComponent::InsertComponent(TComponent* component) {
    components_.push_back(component);
}

void TComponent::RemoveComponent(TComponent* component) {
    std::erase(components_, component);
}

}  // namespace kelvadin::framework
