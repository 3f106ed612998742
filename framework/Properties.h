#pragma once
// The stored properties of a class: for each one its name as a layout spells
// it ("Left", "Font.Name", "Items.Strings", "OnClick"), its type, its default
// and whether it is stored, with the getter and the setter. A layout holds
// only the properties that are stored and differ from their default.

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kelvadin::framework {

class TComponent;

enum class TPropertyType {
    Integer,    // 84, -13
    Boolean,    // True, False
    Enum,       // alTop: the names give the values 0, 1, ...
    Color,      // clWindowText or a number
    Set,        // [fsBold]: the names give the bits 0, 1, ...
    String,     // 'Kelvadin'#13#10'next line'
    Strings,    // ('All' 'TForm1')
    Binary,     // {424D...}
    Event,      // ButGoToClick: a handler of the root's table
    Component,  // EditToSearch: a component of the root
};

// A value as the getters give it and the setters take it: numbers for
// integers, Booleans, enumerations, colours and sets; text for strings,
// events and component names; a list of texts; bytes.
using TValue =
    std::variant<std::int64_t, std::string, std::vector<std::string>, std::vector<std::uint8_t>>;

// The handlers a layout's events may name, each with its event type
// (TNotifyEvent, TDrawItemEvent, ...).
class THandlerTable {
  public:
    template <typename Event>
    void Add(std::string name, Event handler) {
        handlers_[std::move(name)] = std::any(std::move(handler));
    }
    const std::any* Find(std::string_view name) const;

  private:
    std::map<std::string, std::any, std::less<>> handlers_;
};

struct TPropertyInfo {
    std::string name;
    TPropertyType type = TPropertyType::Integer;
    std::vector<std::string> names;  // of an enumeration's values or a set's bits
    std::function<TValue(TComponent&)> get;
    std::function<void(TComponent&, const TValue&)> set;
    // Events: binds a handler of the root's table; false when its type does
    // not fit. Components: sets the referenced component.
    std::function<bool(TComponent&, const std::any& handler)> bind;
    std::function<void(TComponent&, TComponent* target)> setComponent;
    std::optional<TValue> defaultValue;       // none: stored whatever the value
    std::function<bool(TComponent&)> stored;  // empty: stored
};

// A class a layout can name: how to make one and what it stores.
struct TClassInfo {
    std::string name;
    std::function<TComponent*(TComponent* owner)> create;  // made owned by owner
    std::vector<TPropertyInfo> properties;

    const TPropertyInfo* FindProperty(std::string_view propertyName) const;
};

// Classes are registered by name; a later registration of the same name
// replaces the earlier one. The framework's own classes are registered on
// first use of the registry; other layers register theirs before reading.
void RegisterClass(TClassInfo info);
const TClassInfo* FindClass(std::string_view name);

}  // namespace kelvadin::framework
