#pragma once
// Starting another program, or opening a document with the program the desktop assigns to it.
// The file and every parameter go to the new process as separate arguments; no shell reads
// them, so blanks, ";" or "$(...)" in a name arrive as they are.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tesela::common {

struct ProgramRun {
    std::filesystem::path file;          // a program, or a document to open
    std::vector<std::string> parameters; // for programs; a document is opened alone
    std::filesystem::path folder;        // working folder; empty keeps the current one
};

// Starts the program and returns at once; the program goes on after tesela ends.
// A file that is not executable is opened with "xdg-open". A file without a folder in its name
// is looked up in the current folder, then on the PATH. False when the file does not exist or
// the process could not be started; the program's own outcome is not awaited.
bool runProgram(const ProgramRun& run);

// Starts the program and waits for it: its exit code, or nullopt when it could not be started
// or did not exit normally.
std::optional<int> runProgramAndWait(const ProgramRun& run);

} // namespace tesela::common
