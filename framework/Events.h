#pragma once
// Event types of the framework. Events are std::function members, empty by
// default, and fired through Fire, which does nothing when they are empty.

#include <cstdint>
#include <functional>
#include <utility>

namespace kelvadin::framework {

class TComponent;

// The keys held down with a key or a click.
enum TShiftFlag : std::uint8_t { ssShift = 1, ssAlt = 2, ssCtrl = 4 };
using TShiftState = std::uint8_t;

using TNotifyEvent = std::function<void(TComponent* sender)>;
// The key code may be changed; 0 means the key was used up.
using TKeyEvent = std::function<void(TComponent* sender, std::uint16_t& key, TShiftState shift)>;
// The character may be changed; '\0' means it was used up.
using TKeyPressEvent = std::function<void(TComponent* sender, char& key)>;

template <typename Event, typename... Args>
void Fire(const Event& event, Args&&... args) {
    if (event)
        event(std::forward<Args>(args)...);
}

}  // namespace kelvadin::framework
