// The offscreen application of the window tests, ended when they are over.
#include "tests/output/windows/window_fixture.h"

namespace tesela::output::testing {
namespace {

const auto* const environment =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment); // gtest owns it

} // namespace
} // namespace tesela::output::testing
