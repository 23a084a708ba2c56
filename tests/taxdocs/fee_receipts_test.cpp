// Fee receipts received: withholding and adjustment at exact decimal rates rounded half up,
// the entry's checks, whole receipts stored with their audit entry (nothing stored on any
// failure), duplicates by the key, correlatives computed at acceptance and renumbered, the
// whole month deleted with its rights, and the workbook import.
#include "common/core/user_error.h"
#include "store/parameters/company_parameters.h"
#include "taxdocs/fee_workbook.h"
#include "tests/taxdocs/fee_fixture.h"

using namespace tesela;
using namespace tesela::taxdocs;
using namespace tesela::taxdocs::testing;

namespace {

TEST(FeeAmounts, RetentionAndNetPayableRoundHalfUpAtTheTextsRate) {
    struct Case {
        const char* rate;
        double gross, retention, payable;
    };
    // The cases that matter are exact halves: 600 × 10,75 % = 64,5 gives 65 and 200 × 13,75 % =
    // 27,5 gives 28, where a rate held as a binary fraction could fall just short and round down.
    // The payable is the gross less the rounded retention, 600 - 65 = 535. A decimal point and
    // blanks around the rate are accepted too.
    for (const Case& c : {Case{"10,75", 100000, 10750, 89250}, Case{"10,75", 200, 22, 178},
                          Case{"10,75", 600, 65, 535}, Case{"13,75", 200, 28, 172},
                          Case{"10.75", 1000.5, 108, 893}, Case{" 0 ", 5000, 0, 5000}}) {
        FeeReceipt r;
        r.neto = c.gross;
        grossLeft(r, rateOf(c.rate));
        EXPECT_EQ(r.valorIva, c.retention) << c.rate << " of " << c.gross;
        EXPECT_EQ(r.total, c.payable) << c.rate << " of " << c.gross;
    }
    // The other direction: the retention is typed and no rate takes part. 99,5 becomes 100, and
    // the total follows from the rounded figure, 1 000 - 100 = 900.
    FeeReceipt typed;
    typed.neto = 1000;
    typed.valorIva = 99.5;
    retentionLeft(typed);
    EXPECT_EQ(typed.valorIva, 100);
    EXPECT_EQ(typed.total, 900);
}

TEST(FeeAmounts, ARateThatIsNotANumberIsRefusedNotGuessed) {
    // Nothing typed, a word, a percent sign left in and two decimal commas. Each must raise the
    // error instead of being read as zero or as the number it begins with.
    for (const char* text : {"", "diez", "10,75%", "1,2,3"})
        EXPECT_EQ(userErrorOf([&] { FeeRate::fromText(text); }),
                  "Error en Ret. Honorarios, Ver parámetros")
            << text;
    store::CompanyParameters parameters;
    parameters.vouchers.withholdingRateText = "13,75";
    EXPECT_EQ(FeeRate::of(parameters).text, "13,75");
}

TEST(FeeAmounts, FactorsAdjustEachAmountHalfUpAndABadFactorStops) {
    struct Case {
        const char* factor;
        double amount, adjusted;
    };
    // 100 × 1,035 = 103,5 is the exact half and goes up to 104, while 10 750 × 1,035 = 11 126,25
    // goes down to 11 126.
    for (const Case& c : {Case{"1,035", 50000, 51750}, Case{"1,035", 100, 104},
                          Case{"1,035", 10750, 11126}, Case{"1", 333, 333}}) {
        std::array<std::string, 12> texts;
        texts.fill("1");
        texts[2] = c.factor;
        const FeeFactors factors = feeFactorsOf(texts, kCertificateFactorsMessage);
        EXPECT_EQ(adjustedAmount(c.amount, factors[2]), c.adjusted) << c.factor << " " << c.amount;
    }
    for (const char* bad : {"", "uno", "1,0,3"}) {
        std::array<std::string, 12> texts;
        texts.fill("1,01");
        // The bad factor is in the last slot with eleven good ones before it, so the check has to
        // reach December. One bad month refuses the whole set, with the message the caller passed
        // in.
        texts[11] = bad;
        EXPECT_EQ(userErrorOf([&] { feeFactorsOf(texts, kSummaryFactorsMessage); }),
                  kSummaryFactorsMessage)
            << "December " << bad;
    }
}

TEST(FeeEntryChecks, DetailsStopInTheWindowsOrderAndWarnWithoutStopping) {
    const FeeRate rate = rateOf("10,75");
    struct Case {
        std::function<void(FeeReceipt&)> change;
        std::string error;
    };
    // Each change breaks one thing in a receipt that is otherwise valid, so the message can come
    // from that check alone. An account made up of blanks counts as missing, and the due date of
    // the 4th falls one day before receiptOf's default document date.
    const std::vector<Case> cases = {
        {[](FeeReceipt& r) { r.rut.clear(); },
         "Identifique el documento con PROFESIONAL - NUMERO "},
        {[](FeeReceipt& r) { r.documento = 0; }, "Ingrese Número de Documento "},
        {[](FeeReceipt& r) { r.cuenta = "  "; }, "Ingrese cuenta contable"},
        {[](FeeReceipt& r) { r.fecha.reset(); }, "Ingrese fecha de Documento "},
        {[](FeeReceipt& r) { r.vencimiento = TestBook::day(4); },
         "Fecha Vencimiento NO debe ser anterior a Fecha Documento"},
    };
    for (const Case& c : cases) {
        // A fresh receipt for each case, so that one broken field does not carry over into the
        // next.
        FeeReceipt r = receiptOf(10, 100000);
        c.change(r);
        EXPECT_EQ(userErrorOf([&] { checkFeeDetails(r, rate); }), c.error);
    }
    FeeReceipt r = receiptOf(10, 100000);
    EXPECT_TRUE(checkFeeDetails(r, rate).empty());
    // One change causes both warnings: 10 000 is not 10,75 % of 100 000, and 100 000 - 10 000 = 90
    // 000 is not the total of 89 250. They come back as a list and not as an error, so the receipt
    // may still be accepted.
    r.valorIva = 10000;
    EXPECT_EQ(checkFeeDetails(r, rate),
              (std::vector<std::string>{"BRUTO * 10,75 es distinto a Valor del % Retención",
                                        "NETO - VALOR es distinto al valor TOTAL "}));
}

TEST_F(FeeTest, AcceptanceStoresTheWholeReceiptWithItsAuditEntry) {
    FeeReceipt r = receiptOf(501, 100000);
    // The lines add up to exactly 100 000 before rounding, and still do after it: 60 000 + 40 000.
    // The third, empty row stands for an unused row of the entry grid.
    r.items = {{kExpenseAccount, "Asesoría", "ADM", "LUZ", 60000.4},
               {"3.01.001", "Asesoría tributaria", "ADM", "LUZ", 39999.6},
               {}};
    const FeeStoreOutcome outcome = store(r);
    EXPECT_EQ(outcome.auditText, "Ingresa  BOLHONORARIOS  12.345.678-5 501");
    const auto stored = loadFeeReceipt(bd, r.key());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->neto, 100000);
    EXPECT_EQ(stored->valorIva, 10750);
    EXPECT_EQ(stored->total, 89250);
    EXPECT_EQ(stored->procesado, 0);
    ASSERT_EQ(stored->items.size(), 2u) << "the blank row is dropped";
    EXPECT_EQ(stored->items[0].monto, 60000);
    EXPECT_EQ(stored->items[1].monto, 40000) << "each line to whole pesos, a half up";
    EXPECT_EQ(book.auditTexts().back(), outcome.auditText);

    FeeReceipt changed = *stored;
    // Modifying replaces the stored lines instead of adding to them: two lines before, one after.
    changed.items = {{kExpenseAccount, "Asesoría", "ADM", "LUZ", 100000}};
    EXPECT_EQ(storeFeeReceipt(bd, supervisor, changed, {FeeStoreMode::Modify, {}, {}}).auditText,
              "Modifica  BOLHONORARIOS12.345.678-5  501");
    EXPECT_EQ(loadFeeReceipt(bd, r.key())->items.size(), 1u);
}

TEST_F(FeeTest, AFailedAcceptanceStoresNothing) {
    struct Case {
        std::function<void(FeeReceipt&)> change;
        std::string error;
    };
    const std::vector<Case> cases = {
        {[](FeeReceipt& r) { r.items.front().monto = 99999; },
         "SUMA DE MONTOS es distinto al NETO "},
        {[](FeeReceipt& r) { r.items.front().cuenta = "9.99.999"; }, "Cuenta Contable No Definida"},
        {[](FeeReceipt& r) { r.items.front().centroCosto = "XXX"; }, "Centro Costo No Definido"},
        {[](FeeReceipt& r) { r.items.front().item = "XXX"; }, "Item Gasto No Definido"},
        {[](FeeReceipt& r) {
             // The payable account takes auxiliaries, so the line's description has to name a
             // registered one. This RUT is not among the two that the fixture registers.
             r.items.front().cuenta = kPayableAccount;
             r.items.front().descripcion = "11.111.111-1 NADIE";
         },
         "Auxiliar No Definido"},
    };
    // Counted before the failures and compared afterwards, so that entries already in the log do
    // not matter and a rejected receipt that left an audit entry would show.
    const auto auditRows = rows("bitacora");
    for (const Case& c : cases) {
        FeeReceipt r = receiptOf(7, 50000);
        c.change(r);
        EXPECT_EQ(userErrorOf([&] { store(r); }), c.error);
    }
    // Checked once after all the cases, so a header or line left behind by any of them would be
    // found.
    EXPECT_EQ(rows("bolhonorarios"), 0);
    EXPECT_EQ(rows("bolhonorariosit"), 0);
    EXPECT_EQ(rows("bitacora"), auditRows);
}

TEST_F(FeeTest, DuplicatesGoByTypeRutAndNumber) {
    store(receiptOf(88, 10000));
    EXPECT_TRUE(feeReceiptExists(bd, {"BELECTRON", kEarnerRut, 88}));
    EXPECT_EQ(userErrorOf([&] { store(receiptOf(88, 20000)); }), kFeeDuplicate);
    // Had the second attempt overwritten the first, 20 000 would be read here.
    EXPECT_EQ(loadFeeReceipt(bd, {"BELECTRON", kEarnerRut, 88})->neto, 10000)
        << "the first one stays as it was";
    store(receiptOf(88, 20000, 5, kOtherEarnerRut));       // another professional
    store(receiptOf(88, 20000, 5, kEarnerRut, "BOLETAS")); // another type
    EXPECT_EQ(rows("bolhonorarios"), 3);
}

TEST_F(FeeTest, ACorrelativeLeftAsProposedIsComputedAtAcceptance) {
    const double proposed = nextFeeCorrelative(bd, 2024, 3);
    EXPECT_EQ(proposed, 1);
    // The options carry the number that the window proposed. Where the receipt still has that same
    // number, acceptance works out the next free one; where it differs, the number counts as typed
    // by the user and is kept.
    FeeStoreOptions options{FeeStoreMode::New, proposed, {}};
    // Two entries opened at once both saw 1: the second to accept gets 2.
    FeeReceipt first = receiptOf(1, 1000);
    first.correlativo = proposed;
    FeeReceipt second = receiptOf(2, 1000);
    second.correlativo = proposed;
    EXPECT_EQ(store(first, options).stored.correlativo, 1);
    EXPECT_EQ(store(second, options).stored.correlativo, 2);
    FeeReceipt typed = receiptOf(3, 1000);
    typed.correlativo = 40; // changed with the spin button
    // The proposal was 3 and the receipt says 40, so 40 is stored. The next number then follows
    // the highest one in use, 41, and not the count of three receipts. April has its own series
    // and starts at 1.
    EXPECT_EQ(store(typed, {FeeStoreMode::New, 3, {}}).stored.correlativo, 40);
    EXPECT_EQ(nextFeeCorrelative(bd, 2024, 3), 41);
    EXPECT_EQ(nextFeeCorrelative(bd, 2024, 4), 1);
}

TEST_F(FeeTest, ACentralizedReceiptCannotBeChangedNorDeleted) {
    const FeeReceipt r = receiptOf(9, 1000);
    store(r);
    centralize(r.key());
    EXPECT_EQ(userErrorOf([&] {
                  storeFeeReceipt(bd, supervisor, r, {FeeStoreMode::Modify, {}, {}});
              }),
              kFeeCentralized);
    EXPECT_EQ(userErrorOf([&] { deleteFeeReceipt(bd, supervisor, r.key()); }), kFeeCentralized);
    // The expense line is still there, so the refused deletion did not stop halfway with the lines
    // gone.
    EXPECT_EQ(rows("bolhonorariosit"), 1);
}

TEST_F(FeeTest, DeletionTakesLinesAndHeaderWithItsAuditEntry) {
    const FeeReceipt r = receiptOf(12, 1000);
    store(r);
    // The refusal is tried first, while the receipt is still there for the supervisor to delete.
    EXPECT_FALSE(
        userErrorOf([&] { deleteFeeReceipt(bd, feeUser("CONTADOR", "1011"), r.key()); }).empty())
        << "no delete right";
    deleteFeeReceipt(bd, supervisor, r.key());
    EXPECT_EQ(rows("bolhonorarios"), 0);
    EXPECT_EQ(rows("bolhonorariosit"), 0);
    EXPECT_EQ(book.auditTexts().back(), "Elimina  BOLHONORARIOS12.345.678-5  12");
}

TEST_F(FeeTest, ReassignedCorrelativesCountFromOneWithinEachTypeInDateOrder) {
    // Stored out of date order on purpose. BELECTRON sorts by day as 3, 11 and 20, so receipts 2,
    // 4 and 1 get 1, 2 and 3; the BOLETAS receipt of the 9th falls between them but starts its own
    // count.
    store(receiptOf(1, 1000, 20));
    store(receiptOf(2, 1000, 3));
    store(receiptOf(3, 1000, 9, kOtherEarnerRut, "BOLETAS"));
    store(receiptOf(4, 1000, 11));
    EXPECT_EQ(reassignFeeCorrelatives(bd, supervisor, 2024, 3), 4);
    // Reads the receipt from the database again, since renumbering does not touch the copies built
    // here. The result is dereferenced unchecked, so the key must exist.
    auto correlative = [&](const char* tipo, const char* rut, double numero) {
        return loadFeeReceipt(bd, {tipo, rut, numero})->correlativo;
    };
    EXPECT_EQ(correlative("BELECTRON", kEarnerRut, 2), 1);
    EXPECT_EQ(correlative("BELECTRON", kEarnerRut, 4), 2);
    EXPECT_EQ(correlative("BELECTRON", kEarnerRut, 1), 3);
    EXPECT_EQ(correlative("BOLETAS", kOtherEarnerRut, 3), 1);
    EXPECT_EQ(book.auditTexts().back(), "Reasigna Correlativo Honorarios Marzo 2024");
}

TEST_F(FeeTest, TheWholeMonthGoesButCentralizedReceiptsAndOtherMonths) {
    store(receiptOf(1, 1000));
    store(receiptOf(2, 1000));
    // Only the process month changes and the document date stays as receiptOf set it, so this
    // receipt survives because of its process month and not its date.
    FeeReceipt april = receiptOf(3, 1000);
    april.mesProceso = 4;
    store(april);
    centralize({"BELECTRON", kEarnerRut, 2});
    // Two separate reasons to refuse: the first user has full rights but the wrong type, the
    // second lacks one of the rights.
    for (const auto& [user, refused] :
         {std::pair{feeUser("DIGITADOR"), true}, std::pair{feeUser("CONTADOR", "1011"), true}})
        EXPECT_EQ(!userErrorOf([&] { deleteFeeMonth(bd, user, 2024, 3); }).empty(), refused);
    EXPECT_EQ(rows("bolhonorarios"), 3) << "a refused deletion deletes nothing";
    // Counts without deleting, so that the question can give the figures beforehand: 1 to delete
    // and 1 kept because it is centralized. The deletion below must report the same two figures.
    const FeeMonthDeletion planned = countFeeMonthDeletion(bd, 2024, 3);
    EXPECT_EQ(feeMonthDeletionQuestion(planned),
              "Desea Eliminar las 1 Boletas de Honorarios del mes ?\n(1 boletas centralizadas no "
              "se eliminan)");
    const FeeMonthDeletion done = deleteFeeMonth(bd, supervisor, 2024, 3);
    EXPECT_EQ(done.deleted, 1);
    EXPECT_EQ(done.keptCentralized, 1);
    EXPECT_FALSE(feeReceiptExists(bd, {"BELECTRON", kEarnerRut, 1}));
    EXPECT_TRUE(feeReceiptExists(bd, {"BELECTRON", kEarnerRut, 2}));
    EXPECT_TRUE(feeReceiptExists(bd, {"BELECTRON", kEarnerRut, 3}));
    // Three receipts brought one line each; the centralized one and April's remain.
    EXPECT_EQ(rows("bolhonorariosit"), 2) << "the deleted receipt's line went with it";
    EXPECT_EQ(book.auditTexts().back(), "Elimina Mes Completo BOLHONORARIOS Marzo 2024");
}

// Gives each value its row and column, both counted from zero. Rows may be shorter than the
// heading; the cells they lack are simply not placed, as in a sheet where they were left blank.
sheet::SheetData sheetOf(const std::vector<std::vector<sheet::SheetCell>>& rows) {
    std::vector<sheet::PlacedCell> cells;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < static_cast<int>(rows[r].size()); ++c)
            cells.push_back({r, c, rows[r][c]});
    return sheet::SheetData(std::move(cells));
}

TEST_F(FeeTest, WorkbookRowsBecomeReceiptsAndTheRestIsNamed) {
    using S = std::string;
    // Messages number the rows as a spreadsheet does, with the headings as row 1, so the first
    // receipt is row 2 and the repeated 1001 is row 7. The first RUT comes without dots and must
    // still match the registered professional, and dates come both as text and as date cells.
    const auto sheet = sheetOf({
        {S("Documento"), S("Rut"), S("Nombre"), S("Fecha"), S("Neto"), S("CuentaGasto"),
         S("CentroCosto"), S("Item"), S("ValorIva")},
        {1001.0, S("12345678-5"), S(""), S("04/03/2024"), 100000.0, S(kExpenseAccount), S("ADM"),
         S("LUZ")},
        {1002.0, S("11.111.111-1"), S("ANA NUEVA"), sheet::SheetDate{2024, 3, 6}, 600.0,
         S(kExpenseAccount), S("ADM"), S("LUZ")},
        {1003.0, S("11.111.111-2"), S("MAL RUT"), S("06/03/2024"), 600.0, S(kExpenseAccount)},
        {1004.0, S("12.345.678-5"), S(""), S("06/04/2024"), 600.0, S(kExpenseAccount)},
        {1005.0, S("12.345.678-5"), S(""), S("07/03/2024"), 600.0, S("9.99.999")},
        {1001.0, S("12.345.678-5"), S(""), S("08/03/2024"), 600.0, S(kExpenseAccount), S("ADM"),
         S("LUZ")},
        {1006.0, S("22.222.222-2"), S(""), S("08/03/2024"), 600.0, S(kExpenseAccount), S("ADM"),
         S("LUZ")},
        {1007.0, S("12.345.678-5"), S(""), S("09/03/2024"), 1000.0, S(kExpenseAccount), S("ADM"),
         S("LUZ"), 200.0},
    });
    FeeImportContext context{2024, 3, rateOf("10,75")};
    // One bad row does not stop the import: of the eight rows, 1001, 1002 and 1007 are stored and
    // the other five are reported with the reason for each.
    const ImportResult result = importFeeSheet(bd, supervisor, context, sheet);
    EXPECT_EQ(result.stored, 3);
    EXPECT_EQ(result.skipped,
              (std::vector<std::string>{"Fila 4 : RUT INVALIDO 11.111.111-2",
                                        "Fila 5 : fecha fuera del mes de proceso (06/04/2024)",
                                        "Fila 6 : Cuenta Contable No Definida",
                                        "Fila 7 : Boleta de Honorarios YA existe",
                                        "Fila 8 : profesional sin registrar y sin Nombre"}));
    const auto first = loadFeeReceipt(bd, {"BELECTRON", kEarnerRut, 1001});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->valorIva, 10750);
    EXPECT_EQ(first->total, 89250);
    EXPECT_EQ(first->cuenta, kPayableAccount) << "the chart's one payable account";
    // The sheet has no correlative column, so the numbers are given as the rows are stored: 1 here
    // and 2 for the next receipt.
    EXPECT_EQ(first->correlativo, 1);
    const auto second = loadFeeReceipt(bd, {"BELECTRON", "11.111.111-1", 1002});
    ASSERT_TRUE(second);
    // No retention was typed for this row, so it is worked out at the context's rate: 600 × 10,75
    // % = 64,5, rounded up to 65.
    EXPECT_EQ(second->valorIva, 65);
    EXPECT_EQ(second->correlativo, 2);
    EXPECT_EQ(feeEarnerName(bd, "11.111.111-1"), "ANA NUEVA") << "registered with its receipt";
    // Without a name there is nothing to register, so the skipped row must not leave a
    // professional behind.
    EXPECT_FALSE(feeEarnerName(bd, "22.222.222-2"));
    // At 10,75 % the retention on 1 000 would have been 108; the 200 in the ValorIva column takes
    // precedence.
    EXPECT_EQ(loadFeeReceipt(bd, {"BELECTRON", kEarnerRut, 1007})->valorIva, 200)
        << "a typed retention stays";
    EXPECT_EQ(feeImportReportLines(result)[1], "Boletas ingresadas : 3");
}

TEST_F(FeeTest, AWorkbookWithoutTheNeededColumnsIsRefusedWhole) {
    // Nombre, CentroCosto, Item and ValorIva are missing from these headings as well, but the
    // error names CuentaGasto.
    EXPECT_EQ(userErrorOf([&] {
                  importFeeSheet(bd, supervisor, {2024, 3, rateOf("10,75")},
                                 sheetOf({{std::string("Documento"), std::string("Rut"),
                                           std::string("Fecha"), std::string("Neto")}}));
              }),
              "Falta la columna CuentaGasto en la primera fila de la planilla");
}

} // namespace
