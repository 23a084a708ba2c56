#pragma once
// A job as plain text, one line per drawn item, for reference-text tests of reports and for
// looking at a job without rendering it.

#include "platform/report/job.h"

#include <string>

namespace tesela::report {

// "page 1 portrait 810x1010" then, per item, "  text 18 18 Arial 9 bold \"...\"" or
// "  line 18 40 792 40 width 2 gray". Numbers are printed in their shortest form.
std::string jobToText(const Job& job);

} // namespace tesela::report
