/*
 * Keeps one program-wide list of the classes a layout can name and finds classes, properties and
 * handlers by a linear search with rtl::SameText. A missing name gives null.
 */
#include "framework/Properties.h"

#include "rtl/TextCase.h"

namespace kelvadin::framework {

void RegisterStandardClasses();  // StandardClasses.cpp

namespace {

std::vector<TClassInfo>& Registry() {
    static std::vector<TClassInfo> classes;
    return classes;
}

void EnsureStandardClasses() {
    static bool registered = false;
    if (!registered) {
        // Set before the call, so that a RegisterClass made during it does not start the
        // registration again.
        registered = true;
        RegisterStandardClasses();
    }
}

}  // namespace

const std::any* THandlerTable::Find(std::string_view name) const {
    for (const auto& [key, handler] : handlers_) {
        if (rtl::SameText(key, name))
            return &handler;
    }
    return nullptr;
}

const TPropertyInfo* TClassInfo::FindProperty(std::string_view propertyName) const {
    for (const TPropertyInfo& property : properties) {
        if (rtl::SameText(property.name, propertyName))
            return &property;
    }
    return nullptr;
}

void RegisterClass(TClassInfo info) {
    // Comes first, so that a caller's class replaces a standard one of the same name and not the
    // other way round.
    EnsureStandardClasses();
    for (TClassInfo& known : Registry()) {
        if (rtl::SameText(known.name, info.name)) {
            known = std::move(info);
            return;
        }
    }
    Registry().push_back(std::move(info));
}

const TClassInfo* FindClass(std::string_view name) {
    EnsureStandardClasses();
    for (const TClassInfo& known : Registry()) {
        if (rtl::SameText(known.name, name))
            return &known;
    }
    // A found entry lies inside the vector, so its address holds only until a later registration
    // makes the vector grow.
    return nullptr;
}

}  // namespace kelvadin::framework
