#pragma once
// The hand-overs that failed while the main window took the kept ones: one
// box says them all, so that a storm of later copies with bad parameters
// leaves one box to close, not one for each.

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace kelvadin::framework {
class TComponent;
}

namespace kelvadin::browser {

// A failure as the merged box lists it: the unit handed over (empty when
// the block named none) and the message of its failure.
struct HandOverFailure {
    std::string unit;
    std::string message;
};

// At most this many failures are listed one by one; the rest are counted.
inline constexpr std::size_t ListedFailures = 10;

// The text of the box for several failures: a line that counts them, then
// one line for each (the unit, unless its message names it already, and the
// message on one line), then how many more there were.
std::string MergedFailureText(const std::vector<HandOverFailure>& failures);

class HandOverFailures {
  public:
    void Add(std::string_view unit, std::exception_ptr error);
    bool Empty() const { return errors_.empty(); }
    // One failure: its own error box, as any event's failure; several: one
    // box that lists them. Nothing when there was none.
    void Show(framework::TComponent* sender);

  private:
    std::vector<std::string> units_;
    std::vector<std::exception_ptr> errors_;
};

}  // namespace kelvadin::browser
