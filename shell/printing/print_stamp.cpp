/*
 * Bundles today's date and the current time into one PrintStamp.
 */
#include "shell/printing/print_stamp.h"

namespace tesela::shell {

PrintStamp printStampNow() {
    return PrintStamp{db::Date::today(), db::Time::now()};
}

} // namespace tesela::shell
