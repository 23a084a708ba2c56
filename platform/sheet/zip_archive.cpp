/*
 * Opens a zip file through libzip and inflates its parts into strings. The constructor refuses
 * archives that can't be opened or have too many entries, and read draws every chunk from one
 * budget shared by all calls on the object. Failures leave as SheetError, with libzip's own text
 * where it has one.
 */
#include "platform/sheet/zip_archive.h"

#include "platform/sheet/sheet_error.h"

#include <zip.h>

namespace tesela::sheet {

namespace {

// The text belongs to the error object, so it is copied before the object is released.
std::string zipErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

// Closes a part even when reading it throws.
struct PartCloser {
    void operator()(zip_file_t* part) const { zip_fclose(part); }
};

// Callers pass the full limit rather than what is left of it, so the message is the same whichever
// part ran over.
std::string tooBig(const std::filesystem::path& file, std::uint64_t limit) {
    return "La planilla " + file.string() + " es demasiado grande para leerla (más de " +
           std::to_string(limit / (1024 * 1024)) + " MB sin comprimir)";
}

} // namespace

ZipArchive::ZipArchive(const std::filesystem::path& file, const SheetLimits& limits)
    : file_(file), limit_(limits.maxBytes), budget_(limits.maxBytes) {
    int code = 0;
    zip_ = zip_open(file.string().c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!zip_) {
        if (code == ZIP_ER_NOENT)
            throw SheetError("No se encontró el archivo " + file.string());
        if (code == ZIP_ER_OPEN || code == ZIP_ER_READ)
            throw SheetError("No se pudo leer el archivo " + file.string());
        damaged(zipErrorText(code));
    }
    const zip_int64_t entries = zip_get_num_entries(zip_, 0);
    // The sign is tested first: cast to unsigned, a negative count would be a huge number.
    if (entries < 0 || static_cast<std::uint64_t>(entries) > limits.maxZipEntries) {
        // The destructor does not run when a constructor throws, so the handle must be released
        // here.
        zip_discard(zip_);
        zip_ = nullptr;
        damaged("tiene " + std::to_string(entries) + " partes");
    }
}

ZipArchive::~ZipArchive() {
    if (zip_)
        zip_discard(zip_);
}

void ZipArchive::damaged(const std::string& detail) const {
    throw SheetError("La planilla " + file_.string() + " está dañada o no es un libro Excel (" +
                     detail + ")");
}

bool ZipArchive::contains(std::string_view name) const {
    return zip_name_locate(zip_, std::string(name).c_str(), ZIP_FL_NOCASE) >= 0;
}

std::optional<std::string> ZipArchive::read(std::string_view name) {
    // libzip needs a null-terminated name, which a string_view does not promise, hence the copy.
    const zip_int64_t index = zip_name_locate(zip_, std::string(name).c_str(), ZIP_FL_NOCASE);
    if (index < 0)
        return std::nullopt;
    zip_stat_t stat;
    zip_stat_init(&stat);
    // Refuses a part by its declared size before inflating anything. A part without a declared
    // size goes on to the count in the loop.
    if (zip_stat_index(zip_, static_cast<zip_uint64_t>(index), 0, &stat) == 0 &&
        (stat.valid & ZIP_STAT_SIZE) && stat.size > budget_)
        throw SheetError(tooBig(file_, limit_));

    std::unique_ptr<zip_file_t, PartCloser> part(
        zip_fopen_index(zip_, static_cast<zip_uint64_t>(index), 0));
    if (!part)
        damaged(zip_strerror(zip_));
    std::string bytes;
    char chunk[64 * 1024];
    for (;;) {
        const zip_int64_t n = zip_fread(part.get(), chunk, sizeof chunk);
        if (n < 0)
            damaged(zip_file_strerror(part.get()));
        if (n == 0)
            break;
        // The declared size may lie; what counts is what actually comes out.
        if (static_cast<std::uint64_t>(n) > budget_)
            throw SheetError(tooBig(file_, limit_));
        // What is spent is not given back, so reading the same part twice costs twice. With 100000
        // bytes left, a chunk of 65536 leaves 34464, and a further chunk of 40000 is refused.
        budget_ -= static_cast<std::uint64_t>(n);
        bytes.append(chunk, static_cast<std::size_t>(n));
    }
    return bytes;
}

} // namespace tesela::sheet
