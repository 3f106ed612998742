/*
 * Runs the shared desktop conformance suite against the real Win32 desktop, which the backend's
 * factory makes anew per call.
 */
#include <memory>

#include "platform/testing/DesktopConformance.h"
#include "platform/win32/Win32Desktop.h"

namespace kelvadin::platform::testkit {
namespace {

struct Win32Backend {
    static std::unique_ptr<Desktop> Make() { return std::make_unique<win32::Win32Desktop>(); }
};

INSTANTIATE_TYPED_TEST_SUITE_P(Win32, DesktopConformance, Win32Backend);

}  // namespace
}  // namespace kelvadin::platform::testkit
