#pragma once
// The date and time printed in page headings, from a clock that tests can fix.

#include "platform/db/value.h"

#include <functional>

namespace tesela::common {

struct PrintStamp {
    db::Date date;
    db::Time time;
};

using PrintClock = std::function<PrintStamp()>;

// Today and now, from the local clock.
PrintStamp printStampNow();

} // namespace tesela::common
