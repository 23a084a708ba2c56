// Ends the offscreen application when the tests are over.
#include "tests/platform/ui/ui_fixture.h"

namespace tesela::ui::testing {
namespace {

class ApplicationEnvironment : public ::testing::Environment {
public:
    void TearDown() override { applicationSlot().reset(); }
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

} // namespace
} // namespace tesela::ui::testing
