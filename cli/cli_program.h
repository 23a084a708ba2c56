#pragma once
// tesela-cli: the commands of the program without its windows, for scripts. Plain text on the
// output, messages on the error output, and the exit codes of cli_failure.h.

#include <iosfwd>

namespace tesela::cli {

// `in` gives the user and password when no credentials file is named.
int runProgram(int argc, char** argv, std::istream& in, std::ostream& out, std::ostream& err);

} // namespace tesela::cli
