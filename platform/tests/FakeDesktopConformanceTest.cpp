/*
 * Runs the shared conformance cases against FakeDesktop, with FakeBackend making a new one for
 * each case's fixture.
 */
#include <memory>

#include "platform/fake/FakeDesktop.h"
#include "platform/testing/DesktopConformance.h"

namespace kelvadin::platform::testkit {
namespace {

struct FakeBackend {
    static std::unique_ptr<Desktop> Make() { return std::make_unique<fake::FakeDesktop>(); }
};

INSTANTIATE_TYPED_TEST_SUITE_P(Fake, DesktopConformance, FakeBackend);

}  // namespace
}  // namespace kelvadin::platform::testkit
