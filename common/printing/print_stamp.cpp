/*
 * Builds a heading stamp from two clock readings, date first.
 */
#include "common/printing/print_stamp.h"

namespace tesela::common {

PrintStamp printStampNow() {
    return PrintStamp{db::Date::today(), db::Time::now()};
}

} // namespace tesela::common
