// The child process that reads binary workbooks: what comes back when it ends well, fails,
// dies, says too much or never ends; and the bytes it sends, which carry every kind of cell.

#include "platform/sheet/isolated_run.h"
#include "platform/sheet/sheet_error.h"
#include "platform/sheet/sheet_wire.h"

#include <csignal>
#include <gtest/gtest.h>
#include <thread>

namespace tesela::sheet {
namespace {

using namespace std::chrono_literals;

// The arguments are the work, the most bytes accepted and the time allowed. The first run returns
// 200000 bytes under a cap of 1048576 and must give them back complete.
TEST(IsolatedRun, HandsBackTheChildsBytesOnlyWhenItEndsWell) {
    const auto well = runIsolated([] { return std::string(200000, 'x'); }, 1u << 20, 30s);
    ASSERT_TRUE(well.output);
    EXPECT_EQ(*well.output, std::string(200000, 'x'));

    // SIGKILL cannot be caught, so the child has no chance to report anything and the return below
    // it is not reached.
    const auto died = runIsolated(
        [] {
            std::raise(SIGKILL); // as the system ends a child that faults
            return std::string("never");
        },
        1u << 20, 30s);
    EXPECT_FALSE(died.output);
    EXPECT_EQ(died.failure, IsolatedFailure::Died);

    // The output is 3 MiB against a cap of 1 MiB; it is refused whole, not cut to fit.
    const auto chatty = runIsolated([] { return std::string(3u << 20, 'x'); }, 1u << 20, 30s);
    EXPECT_FALSE(chatty.output);
    EXPECT_EQ(chatty.failure, IsolatedFailure::TooMuchOutput);

    // The child would sleep for 60 seconds against a limit of 1, so the parent has to give up
    // without waiting for it.
    const auto stuck = runIsolated(
        [] {
            std::this_thread::sleep_for(60s);
            return std::string();
        },
        1u << 20, 1s);
    EXPECT_FALSE(stuck.output);
    EXPECT_EQ(stuck.failure, IsolatedFailure::TimedOut);
}

// Columns 255 and 256 lie on both sides of what one byte can hold. The fraction .25 is exact in
// binary, so the number can be compared for equality.
TEST(SheetWire, CarriesNamesAndEveryKindOfCell) {
    WorkbookReply reply{{"Datos", "Año 2024", ""},
                        SheetData({{0, 0, std::string("Ñuñoa")},
                                   {0, 3, -1234567.25},
                                   {2, 1, SheetDate{2024, 12, 31, 23, 59, 58}},
                                   {7, 255, true},
                                   {7, 256, false}})};
    const auto back = decodeReply(encodeReply(reply), {});
    EXPECT_EQ(back.names, reply.names);
    ASSERT_TRUE(back.sheet);
    ASSERT_EQ(back.sheet->storedCells().size(), 5u);
    for (const auto& cell : reply.sheet->storedCells())
        EXPECT_EQ(back.sheet->cell(cell.row, cell.column), cell.value);

    // A reply without a sheet must stay distinct from one whose sheet is empty.
    const auto namesOnly = decodeReply(encodeReply({{"Hoja1"}, std::nullopt}), {});
    EXPECT_FALSE(namesOnly.sheet);

    // An error uses the same channel as the cells: decodeReply throws it again as a SheetError
    // with its text unchanged.
    try {
        decodeReply(encodeError("La planilla no tiene la hoja \"X\""), {});
        FAIL() << "an error reply was taken for cells";
    } catch (const SheetError& e) {
        EXPECT_STREQ(e.what(), "La planilla no tiene la hoja \"X\"");
    }
    // Cuts at nothing, near the start and one byte short of the end: a reply missing even its last
    // byte must throw, not yield fewer cells.
    const std::string whole = encodeReply(reply);
    for (std::size_t cut : {std::size_t{0}, std::size_t{5}, whole.size() - 1})
        EXPECT_THROW(decodeReply(whole.substr(0, cut), {}), SheetError) << cut;
}

} // namespace
} // namespace tesela::sheet
