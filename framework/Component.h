#pragma once
// The root of every component: a name, an owner that frees what it owns, and
// the state flags that tell a component it is being read from a stored layout
// or destroyed.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kelvadin::framework {

class TReader;
class THandlerTable;
struct TClassInfo;

enum TComponentStateFlag : std::uint32_t {
    csLoading = 1u << 0,     // the layout that holds it is being read; Loaded ends it
    csReading = 1u << 1,     // its own properties are being read
    csWriting = 1u << 2,     // its properties are being written
    csDestroying = 1u << 3,  // it is on its way out
    csDesigning = 1u << 4,   // never set at run time; kept for the rules that name it
};
using TComponentState = std::uint32_t;

class TComponent {
  public:
    explicit TComponent(TComponent* owner);
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;
    virtual ~TComponent();

    // The class name a stored layout names ("TListBox").
    virtual const char* ClassName() const { return "TComponent"; }
    // The stored properties of the class; null when it has none registered.
    virtual const TClassInfo* ClassInfo() const;

    TComponent* Owner() const { return owner_; }
    const std::string& Name() const { return name_; }
    virtual void SetName(std::string_view name);
    std::int32_t Tag() const { return tag_; }
    void SetTag(std::int32_t tag) { tag_ = tag; }

    TComponentState ComponentState() const { return state_; }
    bool InState(TComponentStateFlag flag) const { return (state_ & flag) != 0; }
    void SetState(TComponentStateFlag flag, bool on);

    // Every component whose owner this is, in the order they joined.
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int index) const { return components_.at(static_cast<size_t>(index)); }
    // The owned component of that name (case ignored for A to Z), or null.
    TComponent* FindComponent(std::string_view name) const;

    // Makes a component that this one owns and frees.
    template <typename T, typename... Args>
    T* Create(Args&&... args) {
        auto made = std::make_unique<T>(this, std::forward<Args>(args)...);
        T* component = made.get();
        owned_.push_back(std::move(made));
        return component;
    }
    // Takes over a component made for this owner.
    TComponent* Adopt(std::unique_ptr<TComponent> component);
    // Frees a component this one owns, at once.
    void FreeComponent(TComponent* component);
    // Frees every owned component, the last made first.
    void DestroyComponents();

    // Reads the component's stored properties, then its children, from a
    // layout; the reader has set csReading for the time of the call.
    virtual void ReadState(TReader& reader);
    // Runs once the whole stored layout has been read; clears csLoading.
    virtual void Loaded();

    // The component a layout nests this one in (a control's parent, a menu
    // item's menu), and the components nested in this one that root owns.
    virtual TComponent* GetParentComponent() const { return nullptr; }
    virtual void SetParentComponent(TComponent*) {}
    virtual void GetChildren(std::vector<TComponent*>& children, TComponent* root);
    // The handlers the events of a layout read into this root may name.
    virtual const THandlerTable* HandlerTable() const { return nullptr; }
    // The name of the handler bound to an event property by a layout.
    std::string BoundHandlerName(const std::string& event) const;
    void SetBoundHandlerName(const std::string& event, std::string handler);
    // Runs before the destructors, while every part of the object is alive.
    virtual void BeforeDestruction();

  private:
    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);

    TComponent* owner_;
    std::string name_;
    std::int32_t tag_ = 0;
    TComponentState state_ = 0;
    std::vector<TComponent*> components_;
    std::vector<std::unique_ptr<TComponent>> owned_;
    std::map<std::string, std::string> boundHandlers_;
};

// The component as T, or null when it is another class.
template <typename T>
T* As(TComponent* component) {
    return dynamic_cast<T*>(component);
}

}  // namespace kelvadin::framework
