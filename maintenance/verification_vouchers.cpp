// "Comprobante", "Sus Análisis" and "Ver sus Comprobantes": vouchers, their lines and their
// analysis rows read against each other with one joined query each, in key order.
#include "maintenance/verification.h"
#include "maintenance/verification_run.h"
#include "store/datamodule/data_module.h"

#include <map>

namespace tesela::maintenance {

using namespace detail;

namespace {

constexpr const char* kSep = "  ";

// The separator keeps the parts distinct: without it, folio 1 with type "1I" would read like folio
// 11 with type "I". Both queries that meet in the map must build their key here.
std::string voucherKey(const db::Statement& st, int fecha, int folio, int tipo) {
    return text(st, fecha) + "\x1f" + amountText(number(st, folio)) + "\x1f" + text(st, tipo);
}

int countRows(db::Connection& c, const std::string& sql, const std::vector<db::Value>& params) {
    return static_cast<int>(db::numberOf(c.scalar(sql, params)));
}

// A missing date counts as outside the year.
bool inYear(const db::Statement& st, int column, int year) {
    const auto d = date(st, column);
    return d && d->year == year;
}

} // namespace

// The callback and the report-only flag travel together in confirm_, which each check hands to its
// run.
Verification::Verification(store::TBD& bd, store::ProgressPanel* panel, ConfirmDeletions confirm,
                           bool reportOnly)
    : bd_(bd), panel_(panel), confirm_{std::move(confirm), reportOnly} {}

// Works in four passes inside one transaction: round the lines, collect unknown accounts, go
// through the headers for empty or unbalanced vouchers, then delete lines without a header.
// Rounding has to come first, as the totals are read back from the table. Only the last pass is
// limited by date to the process year.
CheckResult Verification::checkVouchers() {
    const YearTables t = yearTablesOf(bd_);
    db::Connection& c = companyConnection(bd_);
    // Expects the aliases l for lines and h for headers in each query that uses it.
    const std::string sameVoucher = "l.Fecha = h.Fecha AND l.Folio = h.Folio AND l.Tipo = h.Tipo";
    CheckRun run(bd_, panel_, confirm_, "Comprobantes Descuadrados",
                 countRows(c, "SELECT count(*) FROM " + t.headers, {}), "Comprobante");

    // Amounts to whole pesos first, so the sums below are those of the rounded lines.
    struct Rounding {
        std::vector<db::Value> key;
        double debe, haber;
    };
    // Rows are collected first and updated afterwards, so the query does not walk a table that is
    // changing under it. The other passes and checks that write follow the same pattern.
    std::vector<Rounding> roundings;
    forEachRow(c,
               "SELECT l.Fecha, l.Folio, l.Tipo, l.Linea, l.Debe, l.Haber FROM " + t.lines +
                   " l WHERE (l.Debe <> round(l.Debe) OR l.Haber <> round(l.Haber)) AND EXISTS "
                   "(SELECT 1 FROM " +
                   t.headers + " h WHERE " + sameVoucher + ")",
               {}, [&](const db::Statement& st) {
                   roundings.push_back({{st.column(0), st.column(1), st.column(2), st.column(3)},
                                        wholePesos(number(st, 4)),
                                        wholePesos(number(st, 5))});
               });
    db::Statement& round = c.cached("UPDATE " + t.lines +
                                    " SET Debe = ?, Haber = ? WHERE Fecha = ? AND Folio = ? AND "
                                    "Tipo = ? AND Linea = ?");
    for (const Rounding& r : roundings) {
        // The statement is reused for each row, so it is reset before new values are bound.
        round.reset();
        round.bindAll({db::Value{r.debe}, db::Value{r.haber}});
        // Positions count from 0: the amounts take 0 and 1, the four key values 2 to 5.
        round.bindAll(r.key, 2);
        round.step();
        run.repaired();
    }

    // Messages wait here by voucher, so that the header pass can print them next to that voucher's
    // balance message.
    std::map<std::string, std::vector<std::string>> missingAccounts;
    forEachRow(c,
               "SELECT l.Fecha, l.Folio, l.Tipo, l.Cuenta FROM " + t.lines + " l JOIN " +
                   t.headers + " h ON " + sameVoucher + " WHERE NOT EXISTS (SELECT 1 FROM " +
                   t.chart +
                   " c WHERE c.Cuenta = l.Cuenta) ORDER BY l.Fecha, l.Folio, l.Tipo, "
                   "l.Linea",
               {}, [&](const db::Statement& st) {
                   missingAccounts[voucherKey(st, 0, 1, 2)].push_back(
                       dateText(st, 0) + kSep + amountText(number(st, 1)) + kSep + text(st, 2) +
                       kSep + "Cuenta : " + text(st, 3) + "  NO EXISTE ");
               });

    // The left join keeps headers without lines, which then show a line count of 0; an empty
    // amount adds 0 to its sum.
    forEachRow(c,
               "SELECT h.Fecha, h.Folio, h.Tipo, count(l.Linea), sum(coalesce(l.Debe, 0)), "
               "sum(coalesce(l.Haber, 0)) FROM " +
                   t.headers + " h LEFT JOIN " + t.lines + " l ON " + sameVoucher +
                   " GROUP BY h.Fecha, h.Folio, h.Tipo ORDER BY h.Fecha, h.Folio, h.Tipo",
               {}, [&](const db::Statement& st) {
                   run.step();
                   const std::string name =
                       text(st, 2) + amountText(number(st, 1)) + kSep + dateText(st, 0);
                   if (number(st, 3) == 0) {
                       run.say(name + "  Comprobante Sin Líneas ");
                       return;
                   }
                   if (const auto at = missingAccounts.find(voucherKey(st, 0, 1, 2));
                       at != missingAccounts.end())
                       for (const std::string& line : at->second)
                           run.say(line);
                   // Exact comparison is enough because both sums add whole pesos. Rounding can
                   // itself tip a voucher: 10.4 + 10.4 against 20.8 becomes 20 against 21 and is
                   // listed.
                   if (number(st, 4) != number(st, 5))
                       run.say(name + "  Comprobante descuadrado ");
               });

    // Lines of the process year left without their header.
    std::vector<std::vector<db::Value>> orphans;
    // Headerless lines dated outside the process year are neither listed nor deleted here.
    forEachRow(c,
               "SELECT l.Fecha, l.Folio, l.Tipo, l.Linea FROM " + t.lines +
                   " l WHERE l.Fecha >= ? AND l.Fecha <= ? AND NOT EXISTS (SELECT 1 FROM " +
                   t.headers + " h WHERE " + sameVoucher +
                   ") ORDER BY l.Fecha, l.Folio, l.Tipo, l.Linea",
               {t.first, t.last}, [&](const db::Statement& st) {
                   orphans.push_back({st.column(0), st.column(1), st.column(2), st.column(3)});
                   // The message is also kept for the question in finish. The deletions below run
                   // before that question, and a refusal undoes them together with the roundings.
                   run.deletedUnasked(dateText(st, 0) + kSep + amountText(number(st, 1)) + kSep +
                                      text(st, 2) + kSep + "  Linea eliminada ");
               });
    db::Statement& remove = c.cached("DELETE FROM " + t.lines +
                                     " WHERE Fecha = ? AND Folio = ? AND Tipo = ? AND Linea = ?");
    for (const auto& key : orphans) {
        remove.reset();
        remove.bindAll(key);
        remove.step();
    }
    return run.finish();
}

// Reads each line beside its account, analysis row and header, all by left join, so a missing
// partner shows as null columns instead of dropping the line. Differences in amounts or auxiliary
// type are only listed; the account of the analysis row is corrected from the line, and the year's
// lines without a header are deleted.
CheckResult Verification::checkLinesAgainstAnalysis() {
    const YearTables t = yearTablesOf(bd_);
    db::Connection& c = companyConnection(bd_);
    CheckRun run(bd_, panel_, confirm_, "Comprobantes Contables sin análisis",
                 countRows(c, "SELECT count(*) FROM " + t.lines, {}), "Sus Análisis");
    struct AccountFix {
        std::vector<db::Value> key;
        db::Value cuenta;
    };
    std::vector<AccountFix> accountFixes;
    std::vector<std::vector<db::Value>> orphans;
    // The callback reads columns by position: 0 to 6 come from the line, 7 to 9 from the chart, 10
    // to 14 from the analysis, 15 and 16 from the header. A change to the select list must be
    // carried into the indexes below.
    forEachRow(
        c,
        "SELECT l.Fecha, l.Folio, l.Tipo, l.Linea, l.Cuenta, l.Debe, l.Haber, c.Cuenta, "
        "c.Auxiliar, c.TipoAuxiliar, a.Linea, a.Debe, a.Haber, a.Cuenta, a.TipoAuxiliar, h.Folio, "
        "h.Centralizacion FROM " +
            t.lines + " l LEFT JOIN " + t.chart + " c ON c.Cuenta = l.Cuenta LEFT JOIN " +
            t.analysis +
            " a ON a.Fecha = l.Fecha AND a.Folio = l.Folio AND a.Tipo = l.Tipo AND a.Linea = "
            "l.Linea LEFT JOIN " +
            t.headers +
            " h ON h.Fecha = l.Fecha AND h.Folio = l.Folio AND h.Tipo = l.Tipo ORDER BY l.Fecha, "
            "l.Folio, l.Tipo, l.Linea",
        {}, [&](const db::Statement& st) {
            run.step();
            const std::string fecha = dateText(st, 0);
            const std::string folio = amountText(number(st, 1));
            const std::string tipo = text(st, 2);
            const std::string linea = amountText(number(st, 3));
            const std::string cuenta = text(st, 4);
            // An unknown account ends the row: there is no chart flag to go by, and the header
            // test further down is not reached either.
            if (db::isNull(st.column(7))) {
                run.say(fecha + kSep + folio + kSep + tipo + kSep + "Cuenta : " + cuenta +
                        "  NO EXISTE ");
                return;
            }
            const bool hasHeader = !db::isNull(st.column(15));
            // A non-zero flag on the account is what makes an analysis row expected; for other
            // accounts none is looked at here.
            if (number(st, 8) != 0) {
                if (!db::isNull(st.column(10))) {
                    const std::string head = fecha + kSep + tipo + kSep + folio;
                    if (number(st, 11) != number(st, 5))
                        run.say(head + "   Debe Com " + amountText(number(st, 5)) + "   Debe Ana " +
                                amountText(number(st, 11)));
                    if (number(st, 12) != number(st, 6))
                        run.say(head + "   Haber Com " + amountText(number(st, 6)) +
                                "   Haber Ana " + amountText(number(st, 12)));
                    // The join matched all four key columns, so the line's key also finds the
                    // analysis row. The line's account is taken as the right one.
                    if (text(st, 13) != cuenta)
                        accountFixes.push_back(
                            {{st.column(0), st.column(1), st.column(2), st.column(3)},
                             st.column(4)});
                    if (text(st, 9) != text(st, 14))
                        run.say(head + " TipoAuxiliar distinto : " + text(st, 9) + "   " +
                                text(st, 14));
                } else if (hasHeader && number(st, 16) == 0) {
                    // Listed only when the header exists and its Centralizacion is 0; other
                    // vouchers may lack analysis without a message.
                    run.say(fecha + kSep + folio + kSep + tipo + kSep + linea + kSep + cuenta +
                            "   Sin Analisis ");
                }
            }
            if (!hasHeader) {
                const std::string head =
                    fecha + kSep + folio + kSep + tipo + kSep + linea + kSep + cuenta;
                // With 2024 as process year, a headerless line of 02/01/2024 is queued for
                // deletion and put to the user, while one of 31/12/2023 is only listed.
                if (inYear(st, 0, t.year)) {
                    orphans.push_back({st.column(0), st.column(1), st.column(2), st.column(3)});
                    run.deletedUnasked(head + "   Sin Comprobante. Eliminado ");
                } else {
                    run.say(head + "   Sin Comprobante. ");
                }
            }
        });
    db::Statement& setAccount =
        c.cached("UPDATE " + t.analysis +
                 " SET Cuenta = ? WHERE Fecha = ? AND Folio = ? AND Tipo = ? AND Linea = ?");
    for (const AccountFix& fix : accountFixes) {
        setAccount.reset();
        // The new account takes position 0 and the key positions 1 to 4.
        setAccount.bind(0, fix.cuenta);
        setAccount.bindAll(fix.key, 1);
        setAccount.step();
        run.repaired();
    }
    db::Statement& remove = c.cached("DELETE FROM " + t.lines +
                                     " WHERE Fecha = ? AND Folio = ? AND Tipo = ? AND Linea = ?");
    for (const auto& key : orphans) {
        remove.reset();
        remove.bindAll(key);
        remove.step();
    }
    return run.finish();
}

// Goes the other way, from the year's analysis rows to their account, line, header and auxiliary.
// `deleteOrphans` is consent given beforehand, so removals are counted through deleted and finish
// has nothing to ask. With it off, a faulty row is listed and usually goes on to the later tests,
// so one row can give several messages.
CheckResult Verification::checkAnalysisAgainstVouchers(bool deleteOrphans) {
    const YearTables t = yearTablesOf(bd_);
    db::Connection& c = companyConnection(bd_);
    CheckRun run(bd_, panel_, confirm_, "Análisis sin Comprobante Contable",
                 countRows(c,
                           "SELECT count(*) FROM " + t.analysis +
                               " WHERE Fecha >= ? AND "
                               "Fecha <= ?",
                           {t.first, t.last}),
                 "Ver sus Comprobantes");
    // Holds either a removal, for which only the key matters, or the full set of values the row
    // should end up with.
    struct Change {
        std::vector<db::Value> key;
        bool remove = false;
        db::Value cuenta, fechaReferencia, fechaVencimiento, tipoAuxiliar;
        double debe = 0, haber = 0;
    };
    std::vector<Change> changes;
    // Columns 0 to 11 come from the analysis, 12 and 13 from the chart, 14 to 17 from the line, 18
    // from the header and 19 from the auxiliaries. The CASE looks up an "EXISTENCIA" row under
    // "CONTROL", the type it is about to receive and the one checkAuxiliaries gives the
    // auxiliaries.
    forEachRow(
        c,
        "SELECT a.Fecha, a.Folio, a.Tipo, a.Linea, a.Cuenta, a.Debe, a.Haber, a.Descripcion, "
        "a.FechaReferencia, a.FechaVencimiento, a.TipoAuxiliar, a.Auxiliar, c.Cuenta, c.Auxiliar, "
        "l.Linea, l.Debe, l.Haber, l.Cuenta, h.Folio, x.Rut FROM " +
            t.analysis + " a LEFT JOIN " + t.chart + " c ON c.Cuenta = a.Cuenta LEFT JOIN " +
            t.lines +
            " l ON l.Fecha = a.Fecha AND l.Folio = a.Folio AND l.Tipo = a.Tipo AND l.Linea = "
            "a.Linea LEFT JOIN " +
            t.headers +
            " h ON h.Fecha = a.Fecha AND h.Folio = a.Folio AND h.Tipo = a.Tipo LEFT JOIN " +
            t.auxiliaries +
            " x ON x.Tipo = (CASE WHEN a.TipoAuxiliar = 'EXISTENCIA' THEN 'CONTROL' ELSE "
            "a.TipoAuxiliar END) AND x.Rut = a.Auxiliar WHERE a.Fecha >= ? AND a.Fecha <= ? "
            "ORDER BY a.Fecha, a.Folio, a.Tipo, a.Linea",
        {t.first, t.last}, [&](const db::Statement& st) {
            run.step();
            const std::string fecha = dateText(st, 0);
            const std::string folio = amountText(number(st, 1));
            const std::string tipo = text(st, 2);
            const std::string fields = fecha + kSep + tipo + kSep + folio + kSep +
                                       amountText(number(st, 3)) + kSep + text(st, 4);
            Change change;
            change.key = {st.column(0), st.column(1), st.column(2), st.column(3)};
            // Each call is followed by leaving the callback, so a row is queued at most once, as a
            // removal or as a repair.
            auto removeRow = [&] {
                change.remove = true;
                changes.push_back(change);
                run.deleted();
            };
            // An account missing from the chart is not caught here; the test needs a known account
            // whose flag is 0.
            if (!db::isNull(st.column(12)) && number(st, 13) == 0) {
                run.say(fields + "   Análisis con Cuenta definida sin Análisis.");
                if (deleteOrphans)
                    return removeRow();
            }
            // Both sides must be zero or less: 0 and 500 pass, 0 and 0 do not.
            if (number(st, 5) <= 0 && number(st, 6) <= 0) {
                if (deleteOrphans) {
                    run.say(fields + "   Análisis con Debe y Haber en cero. Eliminado");
                    return removeRow();
                }
                run.say(fields + "   Análisis con Debe y Haber en cero.");
            }
            // From here `change` gathers the wanted values. An empty reference or due date falls
            // back to the row's own Fecha.
            change.debe = wholePesos(number(st, 5));
            change.haber = wholePesos(number(st, 6));
            change.cuenta = st.column(4);
            change.fechaReferencia = text(st, 8).empty() ? st.column(0) : st.column(8);
            change.fechaVencimiento = text(st, 9).empty() ? st.column(0) : st.column(9);
            change.tipoAuxiliar =
                text(st, 10) == "EXISTENCIA" ? db::Value{std::string("CONTROL")} : st.column(10);
            // The repairs stay even when the row is listed and kept.
            auto keepRepairs = [&] {
                // Compares wanted with stored values at the moment of the call, so a row that is
                // already right is neither rewritten nor counted as repaired.
                const bool same = change.debe == number(st, 5) && change.haber == number(st, 6) &&
                                  db::textOf(change.cuenta) == text(st, 4) &&
                                  db::textOf(change.fechaReferencia) == text(st, 8) &&
                                  db::textOf(change.fechaVencimiento) == text(st, 9) &&
                                  db::textOf(change.tipoAuxiliar) == text(st, 10);
                if (!same)
                    changes.push_back(change);
            };
            // Tests only the start of the description, and the text stops before the accent, so
            // "Centralización" and "Centralizacion" both match.
            const bool centralization = text(st, 7).rfind("Centralizaci", 0) == 0;
            if (!db::isNull(st.column(14))) {
                const std::string head = fecha + kSep + tipo + kSep + folio;
                // The message compares the rounded amount: 1500.4 against a line of 1500 gives
                // none, yet the row is still rewritten as 1500.
                if (number(st, 15) != change.debe)
                    run.say(head + "   Debe Com " + amountText(number(st, 15)) + "   Debe Ana " +
                            amountText(change.debe) + "Distintos ");
                if (number(st, 16) != change.haber)
                    run.say(head + "   Haber Com " + amountText(number(st, 16)) + "   Haber Ana " +
                            amountText(change.haber) + " Distintos ");
                // The line wins: with 1500 there and 1400 here, the difference is listed and 1500
                // is written.
                change.debe = number(st, 15);
                change.haber = number(st, 16);
                change.cuenta = st.column(17);
            } else if (!centralization) {
                if (deleteOrphans) {
                    run.say(fields + "   Análisis Sin Comprobante. Eliminado");
                    return removeRow();
                }
                run.say(fields + "   Análisis Sin Comprobante. ");
                // Leaves before the auxiliary test, with the rounding, dates and type still saved.
                return keepRepairs();
            }
            // A centralization row may lack its line but not its header. When kept, it still goes
            // through the auxiliary test.
            if (centralization && db::isNull(st.column(18))) {
                if (deleteOrphans) {
                    run.say(fields + "   Análisis Sin Comprobante de centralizacion. Eliminado ");
                    return removeRow();
                }
                run.say(fields + "   Análisis Sin Comprobante de centralizacion. ");
            }
            if (db::isNull(st.column(19)))
                run.say("Auxiliar : " + db::textOf(change.tipoAuxiliar) + "  " + text(st, 11) +
                        " NO EXISTE ");
            keepRepairs();
        });
    db::Statement& remove = c.cached("DELETE FROM " + t.analysis +
                                     " WHERE Fecha = ? AND Folio = ? AND Tipo = ? AND Linea = ?");
    db::Statement& repair =
        c.cached("UPDATE " + t.analysis +
                 " SET Debe = ?, Haber = ?, Cuenta = ?, FechaReferencia = ?, FechaVencimiento = ?, "
                 "TipoAuxiliar = ? WHERE Fecha = ? AND Folio = ? AND Tipo = ? AND Linea = ?");
    for (const Change& change : changes) {
        if (change.remove) {
            remove.reset();
            remove.bindAll(change.key);
            remove.step();
            continue;
        }
        repair.reset();
        repair.bindAll({db::Value{change.debe}, db::Value{change.haber}, change.cuenta,
                        change.fechaReferencia, change.fechaVencimiento, change.tipoAuxiliar});
        // The six new values take positions 0 to 5, so the key starts at 6.
        repair.bindAll(change.key, 6);
        repair.step();
        run.repaired();
    }
    return run.finish();
}

} // namespace tesela::maintenance
