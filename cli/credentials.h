#pragma once
// The user and password of a command-line login. They never come from the command line
// (which other users of the machine can read): either the first two lines of standard input,
// or the first two lines of a file only its owner can read (mode 0600 or stricter).

#include <filesystem>
#include <istream>
#include <optional>
#include <string>

namespace tesela::cli {

struct Credentials {
    std::string user;
    std::string password;
};

// The first line is the user, the second the password; a trailing "\r" is dropped. Usage
// failure when either is missing or the user is empty.
Credentials readCredentials(std::istream& in);

// Refuses (usage failure) a file that is missing, not a regular file, or that its group or
// others may read or write.
Credentials readCredentialsFile(const std::filesystem::path& file);

} // namespace tesela::cli
