// The bank statement file: heading lines skipped, fields read by position with figures that are
// not whole numbers as 0, the account as the rest of the line, windows-1252 text decoded.
#include "payments/bank_statement.h"
#include "tests/support/temp_folder.h"
#include "tests/support/user_error_of.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace tesela;
using namespace tesela::payments;

TEST(BankStatement, MovementsAfterTheFourHeadingLines) {
    const std::vector<std::string> lines = {
        "BANCO DE CHILE",
        "Cartola 7",
        "",
        "Fecha;Detalle;Cargo;Abono;Saldo;Docto;;;Cuenta",
        "05/03/2024;Cheque 100;300;0;9700;100;x;y;00-123-45",
        "06/03/2024;Deposito;;1.500;abc;;;;",
        "31/02/2024;Fecha mala;1;2;3;4;5;6;cuenta;con;mas",
    };
    const std::vector<StatementMovement> movements = readStatementLines(lines);
    ASSERT_EQ(movements.size(), 3u);
    EXPECT_EQ(movements[0].fecha, (db::Date{2024, 3, 5}));
    EXPECT_EQ(movements[0].cargo, 300);
    EXPECT_EQ(movements[0].saldo, 9700);
    EXPECT_EQ(movements[0].docto, 100);
    EXPECT_EQ(movements[0].cuenta, "00-123-45");
    EXPECT_EQ(movements[1].abono, 0) << "\"1.500\" is not a whole number";
    EXPECT_EQ(movements[1].saldo, 0);
    EXPECT_EQ(movements[1].cuenta, "");
    EXPECT_EQ(movements[2].fecha, std::nullopt);
    EXPECT_EQ(movements[2].cuenta, "cuenta") << "up to the next \";\"";
    EXPECT_EQ(movementText(movements[0]),
              (std::vector<std::string>{"Fecha   : 05/03/2024", "Detalle : Cheque 100",
                                        "Cargo   : 300", "Abono   : 0", "Saldo   : 9700",
                                        "Docto   : 100", "Cuenta  : 00-123-45", ""}));
    EXPECT_EQ(movementText(movements[2]).front(), "Fecha   : 31/02/2024");
    EXPECT_TRUE(readStatementLines({"a", "b", "c", "d"}).empty());
}

TEST(BankStatement, FilesOfEitherEncodingAndUnreadableOnes) {
    test_support::TempFolder folder;
    const auto file = folder.path() / "cartola.txt";
    std::ofstream(file, std::ios::binary) << "Dep\xf3sito\r\nsegunda";
    EXPECT_EQ(readTextLines(file.string()), (std::vector<std::string>{"Depósito", "segunda"}));
    EXPECT_EQ(test_support::userErrorOf(
                  [&] { (void)readTextLines((folder.path() / "no.txt").string()); }),
              "No se puede leer el archivo " + (folder.path() / "no.txt").string());
}
