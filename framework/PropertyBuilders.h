/*
 * Builds property entries whose callbacks take a plain TComponent and cast it to T, so that the
 * accessors passed in can work with T and ordinary value types. Number is the common base of the
 * integer, Boolean, enumeration, colour and set entries; texts, lists, events and references fill
 * in their own callbacks. ClassOf joins a list of entries with a factory for T. The casts to T are
 * static, so an entry may be used only on components that really are a T.
 */
#pragma once
// Short ways to describe the stored properties of a class T.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/Component.h"
#include "framework/Properties.h"
#include "rtl/TStrings.h"

namespace kelvadin::framework {

template <typename T>
struct Props {
    using Getter = std::function<std::int64_t(T&)>;
    using Setter = std::function<void(T&, std::int64_t)>;

    static TPropertyInfo Number(std::string name, TPropertyType type, Getter get, Setter set,
                                std::optional<std::int64_t> fallback,
                                std::vector<std::string> names = {}) {
        TPropertyInfo info;
        info.name = std::move(name);
        info.type = type;
        info.names = std::move(names);
        info.get = [get](TComponent& c) -> TValue { return get(static_cast<T&>(c)); };
        // std::get throws when the value holds another alternative, so the caller must pass an
        // integer; TReader does so by converting with NumberFor first.
        info.set = [set](TComponent& c, const TValue& v) {
            set(static_cast<T&>(c), std::get<std::int64_t>(v));
        };
        // Tests whether a fallback was given, not its value: a fallback of 0 becomes the default
        // 0, while std::nullopt leaves the property without a default.
        if (fallback)
            info.defaultValue = TValue(*fallback);
        return info;
    }
    static TPropertyInfo Integer(std::string name, Getter get, Setter set,
                                 std::optional<std::int64_t> fallback) {
        return Number(std::move(name), TPropertyType::Integer, get, set, fallback);
    }
    static TPropertyInfo Boolean(std::string name, std::function<bool(T&)> get,
                                 std::function<void(T&, bool)> set, std::optional<bool> fallback) {
        // The value travels as 0 or 1, and any nonzero number sets true. A fallback of false must
        // become an optional holding 0; as an empty optional it would mean no default at all.
        return Number(
            std::move(name), TPropertyType::Boolean, [get](T& c) { return get(c) ? 1 : 0; },
            [set](T& c, std::int64_t v) { set(c, v != 0); },
            fallback ? std::optional<std::int64_t>(*fallback ? 1 : 0) : std::nullopt);
    }
    // The position in names is the value, so names must follow the order of the enumeration: with
    // bvNone, bvLowered, bvRaised the last one reads as 2.
    static TPropertyInfo Enum(std::string name, std::vector<std::string> names, Getter get,
                              Setter set, std::optional<std::int64_t> fallback) {
        return Number(std::move(name), TPropertyType::Enum, get, set, fallback, std::move(names));
    }
    static TPropertyInfo Color(std::string name, Getter get, Setter set,
                               std::optional<std::int64_t> fallback) {
        return Number(std::move(name), TPropertyType::Color, get, set, fallback);
    }
    // The position in names is the bit number, so the third name stands for 1 << 2 = 4.
    static TPropertyInfo Set(std::string name, std::vector<std::string> names, Getter get,
                             Setter set, std::optional<std::int64_t> fallback) {
        return Number(std::move(name), TPropertyType::Set, get, set, fallback, std::move(names));
    }
    // Leaving out the fallback gives an empty text as the default. Pass std::nullopt for a text
    // with no default.
    static TPropertyInfo String(std::string name, std::function<std::string(T&)> get,
                                std::function<void(T&, const std::string&)> set,
                                std::optional<std::string> fallback = std::string()) {
        TPropertyInfo info;
        info.name = std::move(name);
        info.type = TPropertyType::String;
        info.get = [get](TComponent& c) -> TValue { return get(static_cast<T&>(c)); };
        info.set = [set](TComponent& c, const TValue& v) {
            set(static_cast<T&>(c), std::get<std::string>(v));
        };
        if (fallback)
            info.defaultValue = TValue(*fallback);
        return info;
    }
    // A string list property: written whole, read into the list in one batch.
    static TPropertyInfo Strings(std::string name, std::function<rtl::TStrings&(T&)> list) {
        TPropertyInfo info;
        info.name = std::move(name);
        info.type = TPropertyType::Strings;
        // Copies the lines out, so the value does not change when the list does later.
        info.get = [list](TComponent& c) -> TValue {
            rtl::TStrings& strings = list(static_cast<T&>(c));
            std::vector<std::string> lines;
            lines.reserve(static_cast<std::size_t>(strings.Count()));
            for (int i = 0; i < strings.Count(); ++i)
                lines.push_back(strings.Get(i).str());
            return lines;
        };
        info.set = [list](TComponent& c, const TValue& v) {
            rtl::TStrings& strings = list(static_cast<T&>(c));
            // Clear and the additions run inside one update, and each BeginUpdate needs its
            // EndUpdate. The catch block closes the update before passing the exception on;
            // without it a failing Add would leave the list in its updating state.
            strings.BeginUpdate();
            try {
                strings.Clear();
                for (const std::string& line : std::get<std::vector<std::string>>(v))
                    strings.Add(line);
            } catch (...) {
                strings.EndUpdate();
                throw;
            }
            strings.EndUpdate();
        };
        info.defaultValue = TValue(std::vector<std::string>{});
        return info;
    }
    // Base is deduced apart from T, because a pointer to a member that T inherits has the type of
    // the class that declares it.
    template <typename Event, typename Base>
    static TPropertyInfo EventOf(const std::string& name, Event Base::*event) {
        TPropertyInfo info;
        info.name = name;
        info.type = TPropertyType::Event;
        // The event member holds a callable, which cannot tell its name, so the getter asks the
        // component for the name recorded under this property. TReader records it after a
        // successful bind.
        info.get = [name](TComponent& c) -> TValue { return c.BoundHandlerName(name); };
        info.bind = [event](TComponent& c, const std::any& handler) {
            // The pointer form of any_cast gives null instead of throwing when the stored type is
            // not exactly Event. No conversion is tried, so a handler must be added to the table
            // as the event type itself. On a misfit the component's event stays unchanged.
            const Event* fitting = std::any_cast<Event>(&handler);
            if (fitting == nullptr)
                return false;
            static_cast<T&>(c).*event = *fitting;
            return true;
        };
        info.defaultValue = TValue(std::string());
        return info;
    }
    template <typename Target>
    static TPropertyInfo Reference(std::string name, std::function<Target*(T&)> get,
                                   std::function<void(T&, Target*)> set) {
        TPropertyInfo info;
        info.name = std::move(name);
        info.type = TPropertyType::Component;
        info.get = [get](TComponent& c) -> TValue {
            Target* target = get(static_cast<T&>(c));
            // No target reads as an empty name, which equals the default below.
            return target != nullptr ? target->Name() : std::string();
        };
        // The cast gives null when the target is not a Target, so the setter must accept null.
        info.setComponent = [set](TComponent& c, TComponent* target) {
            set(static_cast<T&>(c), dynamic_cast<Target*>(target));
        };
        info.defaultValue = TValue(std::string());
        return info;
    }
};

// Makes the property stored only while condition holds.
template <typename T>
TPropertyInfo StoredWhen(TPropertyInfo info, std::function<bool(T&)> condition) {
    // Replaces a condition set earlier; two calls do not combine their conditions.
    info.stored = [condition](TComponent& c) { return condition(static_cast<T&>(c)); };
    return info;
}

// Appends the second list of properties to the first.
inline std::vector<TPropertyInfo> operator+(std::vector<TPropertyInfo> a,
                                            std::vector<TPropertyInfo> b) {
    // The order is kept, and FindProperty returns the first match, so for a name in both lists the
    // entry of a wins.
    a.insert(a.end(), std::make_move_iterator(b.begin()), std::make_move_iterator(b.end()));
    return a;
}

// The class entry of T, made owned by the owner it is given.
template <typename T>
TClassInfo ClassOf(std::string name, std::vector<TPropertyInfo> properties) {
    // The factory calls a method of owner, so owner must not be null; TReader passes the root.
    return TClassInfo{std::move(name),
                      [](TComponent* owner) -> TComponent* { return owner->Create<T>(); },
                      std::move(properties)};
}

}  // namespace kelvadin::framework
