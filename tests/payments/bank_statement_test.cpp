// The bank statement file: heading lines skipped, amounts written the Chilean way, the account
// as the rest of the line; lines that cannot be read told by their number and left out;
// hostile files refused with a message.
#include "payments/bank_statement.h"
#include "tests/support/temp_folder.h"
#include "tests/support/user_error_of.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace tesela;
using namespace tesela::payments;

namespace {

// Reads a bank statement in two steps, each tested by itself: readTextLines turns a file into
// lines of text, and readStatementLines turns lines into movements. The four heading lines are
// skipped but still counted, so the first line of data is number 5. A data line that cannot be
// read becomes a problem text in the result, next to the movements, while a file that cannot be
// read at all raises a user error.
const std::vector<std::string> kHeadings = {"BANCO DE CHILE", "Cartola 7", "",
                                            "Fecha;Detalle;Cargo;Abono;Saldo;Docto;;;Cuenta"};

std::vector<std::string> withHeadings(std::vector<std::string> lines) {
    std::vector<std::string> all = kHeadings;
    all.insert(all.end(), lines.begin(), lines.end());
    return all;
}

} // namespace

TEST(BankStatement, MovementsAfterTheFourHeadingLines) {
    const StatementReading reading = readStatementLines(withHeadings({
        "05/03/2024;Cheque 100;300;0;9.700;100;x;y;00-123-45",
        "06/03/2024;Deposito;;1.500;-2.300;;;;",
        "07/03/2024;Extra;1;2;3;4;5;6;cuenta;con;mas",
    }));
    EXPECT_TRUE(reading.problems.empty());
    ASSERT_EQ(reading.movements.size(), 3u);
    const StatementMovement& first = reading.movements[0];
    EXPECT_EQ(first.lineNumber, 5);
    EXPECT_EQ(first.fecha, (db::Date{2024, 3, 5}));
    EXPECT_EQ(first.cargo, 300);
    EXPECT_EQ(first.saldo, 9700);
    EXPECT_EQ(first.docto, 100);
    EXPECT_EQ(first.cuenta, "00-123-45");
    // A dot separates thousands and a sign may stand in front: "1.500" is 1500 and "-2.300" is
    // -2300.
    EXPECT_EQ(reading.movements[1].abono, 1500);
    EXPECT_EQ(reading.movements[1].saldo, -2300);
    EXPECT_EQ(reading.movements[1].cargo, 0) << "an empty amount is 0";
    EXPECT_EQ(reading.movements[2].cuenta, "cuenta") << "up to the next \";\"";
    // Amounts are written without the dots of the file, "9.700" as 9700, the two unnamed fields
    // are left out, and an empty line closes the text.
    EXPECT_EQ(movementText(first),
              (std::vector<std::string>{"Fecha   : 05/03/2024", "Detalle : Cheque 100",
                                        "Cargo   : 300", "Abono   : 0", "Saldo   : 9700",
                                        "Docto   : 100", "Cuenta  : 00-123-45", ""}));
    // A statement without movements is valid: it gives no problem either.
    const StatementReading headingsOnly = readStatementLines(kHeadings);
    EXPECT_TRUE(headingsOnly.movements.empty());
    EXPECT_TRUE(headingsOnly.problems.empty());
}

TEST(BankStatement, LinesThatCannotBeReadAreToldNeverReadAsZeros) {
    // Each line breaks one rule: too few fields, a day the calendar does not have, letters, a
    // decimal comma, and a dot not followed by three digits. "12.34" is therefore refused and not
    // read as 1234.
    const std::pair<const char*, const char*> cases[] = {
        {"05/03/2024;corta;1", "Línea 5: faltan campos (3 de 9)"},
        {"31/02/2024;fecha;1;2;3;4;;;c", "Línea 5: fecha inválida '31/02/2024'"},
        {"05/03/2024;monto;abc;0;0;0;;;c", "Línea 5: Cargo no numérico 'abc'"},
        {"05/03/2024;decimales;12,5;0;0;0;;;c", "Línea 5: Cargo no numérico '12,5'"},
        {"05/03/2024;miles;0;12.34;0;0;;;c", "Línea 5: Abono no numérico '12.34'"},
    };
    for (const auto& [line, problem] : cases) {
        // Each line is read by itself, so its number is 5 and exactly one problem is expected.
        const StatementReading reading = readStatementLines(withHeadings({line}));
        EXPECT_TRUE(reading.movements.empty()) << line;
        ASSERT_EQ(reading.problems.size(), 1u) << line;
        EXPECT_EQ(reading.problems[0], problem);
    }
}

TEST(BankStatement, FilesOfEitherEncodingAndHostileOnes) {
    test_support::TempFolder folder;
    const auto file = folder.path() / "cartola.txt";
    // The byte f3 is "ó" in Latin-1 and is not valid UTF-8 in this place, so the reader has to
    // convert it. The carriage return is dropped, and the last line counts without a line end. The
    // unnamed stream closes at the end of the statement, so the file is complete before it is
    // read.
    std::ofstream(file, std::ios::binary) << "Dep\xf3sito\r\nsegunda";
    EXPECT_EQ(readTextLines(file.string()), (std::vector<std::string>{"Depósito", "segunda"}));

    const auto missing = folder.path() / "no.txt";
    EXPECT_EQ(test_support::userErrorOf([&] { (void)readTextLines(missing.string()); }),
              "No se puede leer el archivo " + missing.string());
    const auto binary = folder.path() / "binario.txt";
    // The length 9 is given because the text contains zero bytes; built from the literal alone,
    // the string would end after the first four bytes and the file would hold no zeros.
    std::ofstream(binary, std::ios::binary) << std::string("PK\x03\x04\0\0abc", 9);
    EXPECT_EQ(test_support::userErrorOf([&] { (void)readTextLines(binary.string()); }),
              "El archivo " + binary.string() + " no es un archivo de texto");
    const auto endless = folder.path() / "linea.txt";
    std::ofstream(endless, std::ios::binary) << "a\n" << std::string(100000, 'x');
    EXPECT_EQ(test_support::userErrorOf([&] { (void)readTextLines(endless.string()); }),
              "El archivo " + endless.string() + " tiene una línea demasiado larga (2)");
}
