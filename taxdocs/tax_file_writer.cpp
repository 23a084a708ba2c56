/*
 * Turns lines of text into windows-1252 bytes and stores them on disk in two passes. taxFilePath
 * and smallBusinessPaths derive the target names, and writeTaxFiles puts each content in a
 * temporary file beside its target before it renames the first one. The helpers report failure as
 * a bool, so writeTaxFiles can remove its temporaries before cannotWrite raises the error.
 */
#include "taxdocs/tax_file_writer.h"

#include "common/core/user_error.h"
#include "platform/text/windows1252.h"

#include <cstdio>
#include <system_error>
#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace tesela::taxdocs {

namespace {

namespace fs = std::filesystem;

[[noreturn]] void cannotWrite(const fs::path& file) {
    common::raiseUserError("No se pudo grabar el archivo " + file.string());
}

fs::path temporaryOf(const fs::path& file) {
    return file.parent_path() / ("." + file.filename().string() + ".tmp");
}

// Writes the bytes and waits for the disk; false on any failure (the file may be partial).
bool writeAndSync(const fs::path& file, const std::string& bytes) {
    // Binary mode keeps Windows from turning the CR LF already in the bytes into CR CR LF.
    std::FILE* f = std::fopen(file.string().c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // The call stands left of &&, here and below, so an earlier failure still flushes, syncs and
    // closes the file.
    ok = std::fflush(f) == 0 && ok;
#if defined(_WIN32)
    ok = _commit(_fileno(f)) == 0 && ok;
#else
    ok = fsync(fileno(f)) == 0 && ok;
#endif
    ok = std::fclose(f) == 0 && ok;
    return ok;
}

void removeQuietly(const fs::path& file) {
    std::error_code ignored;
    fs::remove(file, ignored);
}

} // namespace

std::string taxFileBytes(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += text::utf8ToWindows1252(line);
        bytes += "\r\n";
    }
    return bytes;
}

// Only the last extension goes: ventas.2.txt gives ventas.2.csv.
fs::path taxFilePath(const fs::path& chosen) {
    return chosen.parent_path() / (chosen.stem().string() + ".csv");
}

std::vector<fs::path> smallBusinessPaths(const fs::path& chosen, std::size_t parts) {
    std::vector<fs::path> paths;
    for (std::size_t i = 1; i <= parts; ++i)
        paths.push_back(chosen.parent_path() /
                        (chosen.stem().string() + "-" + std::to_string(i) + ".csv"));
    return paths;
}

void writeTaxFile(const fs::path& file, const std::vector<std::string>& lines) {
    writeTaxFiles({file}, {lines});
}

void writeTaxFiles(const std::vector<fs::path>& files,
                   const std::vector<std::vector<std::string>>& contents) {
    std::vector<fs::path> temporaries;
    auto removeTemporaries = [&] {
        for (const fs::path& t : temporaries)
            removeQuietly(t);
    };
    for (std::size_t i = 0; i < files.size(); ++i) {
        // Listed before the write, so a partly written temporary is removed too.
        temporaries.push_back(temporaryOf(files[i]));
        if (!writeAndSync(temporaries.back(), taxFileBytes(contents.at(i)))) {
            removeTemporaries();
            cannotWrite(files[i]);
        }
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::error_code error;
        fs::rename(temporaries[i], files[i], error);
        if (error) {
            // The parts renamed already go too: the set is written whole or not at all.
            for (std::size_t done = 0; done < i; ++done)
                removeQuietly(files[done]);
            removeTemporaries();
            cannotWrite(files[i]);
        }
    }
}

} // namespace tesela::taxdocs
