// Registers the one offscreen application of a Qt test program.
#include "tests/support/qt_application.h"

namespace tesela::test_support {
namespace {

const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment); // gtest owns it

} // namespace
} // namespace tesela::test_support
