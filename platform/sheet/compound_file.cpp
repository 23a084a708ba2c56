/*
 * Finds one named stream in a compound file held in memory and returns a copy of its bytes. The
 * header gives the sector sizes, readFat() then builds the table of chain links, and
 * readDirectory() follows chains through it to load the directory and the mini stream, so that
 * order is fixed. stream() may be called only after readHeader() has returned true. Small streams
 * are gathered from the mini stream and the others from whole file sectors. The object keeps a
 * view of the input, which must outlive it.
 */
#include "platform/sheet/compound_file.h"

#include <cstdint>
#include <vector>

namespace tesela::sheet {

namespace {

// A link above kMaxRegular is a marker, not a sector. Only kEndOfChain ends a chain well; any
// other marker makes the walk fail.
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kMaxRegular = 0xFFFFFFFA;

// Little-endian read without a bounds check, so callers must ensure at + 2 <= b.size(). The
// unsigned char casts keep bytes from 0x80 up from being sign-extended into the high bits.
std::uint16_t u16(std::string_view b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      (static_cast<unsigned char>(b[at + 1]) << 8));
}

std::uint32_t u32(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(u16(b, at)) |
           (static_cast<std::uint32_t>(u16(b, at + 2)) << 16);
}

char folded(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

class CompoundFile {
public:
    explicit CompoundFile(std::string_view bytes) : bytes_(bytes) {}

    bool readHeader() {
        if (bytes_.size() < 512 || !bytes_.starts_with("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
            return false;
        const unsigned shift = u16(bytes_, 0x1E);
        const unsigned miniShift = u16(bytes_, 0x20);
        if ((shift != 9 && shift != 12) || miniShift != 6)
            return false;
        sectorSize_ = std::size_t{1} << shift;
        miniSectorSize_ = std::size_t{1} << miniShift;
        sectorCount_ = bytes_.size() / sectorSize_; // sectors after the header, at most
        miniCutoff_ = u32(bytes_, 0x38);
        return readFat() && readDirectory();
    }

    std::optional<std::string> stream(std::initializer_list<std::string_view> names) {
        for (std::size_t at = 0; at + 128 <= directory_.size(); at += 128) {
            const std::string_view entry(directory_.data() + at, 128);
            // Byte 66 is the entry's type, and 2 marks a stream; other entries are passed over.
            if (entry[66] != 2 || !named(entry, names))
                continue;
            const std::uint32_t start = u32(entry, 116);
            const std::uint32_t size = u32(entry, 120);
            // Sizes under the cutoff live in the mini stream: with a cutoff of 4096, 4095 bytes go
            // through miniChain() and 4096 through chain(). A first match that cannot be read ends
            // the search with nullopt.
            auto data = size < miniCutoff_ ? miniChain(start) : chain(start);
            if (!data || data->size() < size)
                return std::nullopt;
            // Chains come in whole sectors, so the padding is cut: 1000 bytes take 16 mini sectors
            // of 64, which is 1024 bytes, and 24 are dropped.
            data->resize(size);
            return data;
        }
        return std::nullopt;
    }

private:
    bool sectorInFile(std::uint32_t sector) const {
        // The header fills the slot before sector 0, hence the + 2: with 512-byte sectors, sector
        // 0 spans bytes 512 to 1023 and needs a file of at least 1024.
        return sector <= kMaxRegular && (std::size_t{sector} + 2) * sectorSize_ <= bytes_.size();
    }

    std::string_view sector(std::uint32_t number) const {
        return bytes_.substr((std::size_t{number} + 1) * sectorSize_, sectorSize_);
    }

    bool readFat() {
        std::vector<std::uint32_t> fatSectors;
        const std::uint32_t fatCount = u32(bytes_, 0x2C);
        for (std::size_t i = 0; i < 109 && fatSectors.size() < fatCount; ++i)
            fatSectors.push_back(u32(bytes_, 0x4C + 4 * i));
        std::uint32_t difat = u32(bytes_, 0x44);
        // Past the 109 numbers in the header, the rest sit in linked sectors whose last word names
        // the next one: 127 numbers and a link in 512 bytes. The step count stops a list that
        // loops.
        for (std::size_t steps = 0; fatSectors.size() < fatCount; ++steps) {
            if (!sectorInFile(difat) || steps > sectorCount_)
                return false;
            const auto data = sector(difat);
            const std::size_t perSector = sectorSize_ / 4 - 1;
            for (std::size_t i = 0; i < perSector && fatSectors.size() < fatCount; ++i)
                fatSectors.push_back(u32(data, 4 * i));
            difat = u32(data, 4 * perSector);
        }
        // Bounds the table by the file's own size, since a list may repeat sector numbers that are
        // each valid.
        if (fatSectors.size() > sectorCount_)
            return false;
        for (std::uint32_t s : fatSectors) {
            if (!sectorInFile(s))
                return false;
            const auto data = sector(s);
            for (std::size_t i = 0; i < sectorSize_ / 4; ++i)
                fat_.push_back(u32(data, 4 * i));
        }
        return true;
    }

    // A chain of regular sectors; each sector is taken at most once, so it ends.
    std::optional<std::string> chain(std::uint32_t start) const {
        std::string data;
        std::vector<bool> seen(fat_.size());
        for (std::uint32_t s = start; s != kEndOfChain; s = fat_[s]) {
            // The range test must come before seen[s], which does not check its index.
            if (s >= fat_.size() || seen[s] || !sectorInFile(s))
                return std::nullopt;
            seen[s] = true;
            data += sector(s);
        }
        return data;
    }

    std::optional<std::string> miniChain(std::uint32_t start) const {
        std::string data;
        std::vector<bool> seen(miniFat_.size());
        // Mini sectors are counted from the start of miniStream_ with no header before them:
        // number 5 is bytes 320 to 383.
        for (std::uint32_t s = start; s != kEndOfChain; s = miniFat_[s]) {
            if (s >= miniFat_.size() || seen[s] ||
                (std::size_t{s} + 1) * miniSectorSize_ > miniStream_.size())
                return std::nullopt;
            seen[s] = true;
            data.append(miniStream_, std::size_t{s} * miniSectorSize_, miniSectorSize_);
        }
        return data;
    }

    bool readDirectory() {
        auto directory = chain(u32(bytes_, 0x30));
        if (!directory || directory->size() < 128 || (*directory)[66] != 5)
            return false;
        directory_ = std::move(*directory);
        // The root entry holds the mini stream; the mini FAT has its own chain.
        if (auto mini = chain(u32(directory_, 116)))
            miniStream_ = std::move(*mini);
        // An unreadable mini stream or mini FAT is not fatal: whichever is missing stays empty,
        // miniChain() then refuses its sectors, and large streams can still be read.
        if (const std::uint32_t first = u32(bytes_, 0x3C); first != kEndOfChain)
            if (auto miniFat = chain(first))
                for (std::size_t i = 0; i + 4 <= miniFat->size(); i += 4)
                    miniFat_.push_back(u32(*miniFat, i));
        return true;
    }

    static bool named(std::string_view entry, std::initializer_list<std::string_view> names) {
        const std::size_t length = u16(entry, 64);
        if (length < 2 || length > 64)
            return false;
        std::string name;
        // The length counts bytes and includes the closing null: "Workbook" gives 18, and the loop
        // reads units at 0 to 14, eight letters. A non-ASCII unit becomes '?'.
        for (std::size_t i = 0; i + 2 < length; i += 2)
            name += folded(u16(entry, i) < 0x80 ? static_cast<char>(u16(entry, i)) : '?');
        for (auto wanted : names) {
            std::string lower;
            for (char c : wanted)
                lower += folded(c);
            if (name == lower)
                return true;
        }
        return false;
    }

    std::string_view bytes_;
    std::size_t sectorSize_ = 512;
    std::size_t miniSectorSize_ = 64;
    std::size_t sectorCount_ = 0;
    std::uint32_t miniCutoff_ = 4096;
    std::vector<std::uint32_t> fat_;
    std::vector<std::uint32_t> miniFat_;
    std::string directory_;
    std::string miniStream_;
};

} // namespace

std::optional<std::string> compoundFileStream(std::string_view file,
                                              std::initializer_list<std::string_view> names) {
    CompoundFile compound(file);
    if (!compound.readHeader())
        return std::nullopt;
    return compound.stream(names);
}

} // namespace tesela::sheet
