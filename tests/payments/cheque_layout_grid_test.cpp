// The cheque layout grid: every position and the font row go to the grid and come back, and a
// value that is not a whole number is refused with the conversion error.
#include "payments/cheque_layout_grid.h"
#include "tests/support/user_error_of.h"

#include <gtest/gtest.h>

using namespace tesela;
using namespace tesela::payments;

TEST(ChequeLayoutGrid, EveryRowGoesToTheGridAndBack) {
    store::ChequeLayout layout;
    layout.corner = {11, 12};
    layout.fontSize = 10;
    layout.fontName = "Courier New";
    layout.amount = {13, 14};
    layout.year = {15, 16};
    layout.toBearer = {17, 18};
    layout.distance = 300;
    layout.count = 3;
    const ChequeLayoutGrid grid = layoutGridOf(layout);
    EXPECT_EQ(grid[0].variable, "Coordenada Cheque");
    EXPECT_EQ(grid[kChequeFontRow].columna, "10");
    EXPECT_EQ(grid[kChequeFontRow].fila, "Courier New");
    EXPECT_EQ(grid[11].variable, "O al portador");
    EXPECT_EQ(layoutFromGrid(grid, layout), layout);
}

TEST(ChequeLayoutGrid, AValueThatIsNotAWholeNumberIsRefused) {
    for (const char* text : {"", "12,5", "abc", "1e3", "99999999999"}) {
        ChequeLayoutGrid grid = layoutGridOf({});
        grid[3].fila = text;
        EXPECT_EQ(test_support::userErrorOf([&] { (void)layoutFromGrid(grid, {}); }),
                  "'" + std::string(text) + "' no es un valor entero válido")
            << text;
    }
    ChequeLayoutGrid grid = layoutGridOf({});
    grid[3].fila = " 42 ";
    EXPECT_EQ(layoutFromGrid(grid, {}).city.row, 42);
}
