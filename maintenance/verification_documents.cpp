// "Ventas", "Compras", "Boletas Honorarios", "Boletas" and "Tipo boletas": the process year's
// documents against their registers, the chart, their items and the centralization vouchers
// they name.
#include "maintenance/verification.h"
#include "maintenance/verification_run.h"
#include "platform/db/sql_text.h"
#include "store/datamodule/data_module.h"

#include <cmath>
#include <fmt/format.h>

namespace tesela::maintenance {

using namespace detail;
using store::VoucherNumbering;

namespace {

constexpr const char* kCorrected = "  CORREGIDO como documento no centralizado  ";

enum class Book { Sales, Purchases, Fees };

struct BookShape {
    Book book;
    std::string header, items, register_;
    const char* auxiliaryType;
    const char* caption;
    const char* auditName;
    const char* accountMissing;
    const char* unbalanced;
    const char* totalMismatch; // none for fee receipts
    std::vector<std::string> keyFields;
    std::string otherTaxes; // "imp1", "Impuestos" or "0"
    bool centralized;
};

BookShape shapeOf(store::TBD& bd, Book book) {
    auto q = [](db::Table& table) {
        return db::quoteIdentifier(table.tableName());
    };
    switch (book) {
    case Book::Sales:
        return {book,
                q(bd.Ventas()),
                q(bd.ItVentas()),
                q(bd.Clientes()),
                "CLIENTES",
                "Documentos de Ventas Con Problemas",
                "Ventas",
                " Cuenta Por Cobrar No existe",
                "   Encabezado y Cuentas Descuadrados ",
                "   Imp1 + exento + neto + iva <> total  ",
                {"TipoDocumento", "Documento"},
                "imp1",
                true};
    case Book::Purchases:
        return {book,
                q(bd.COMPRAS()),
                q(bd.ITCOMPRAS()),
                q(bd.Proveedores()),
                "PROVEEDORES",
                "Documentos de Compras Con Problemas (Solo año proceso)",
                "Compras",
                " Cuenta Por Pagar No existe",
                " Encabezado y detalle Descuadrados ",
                " Neto + Exento + Impuesto + Iva <> total ",
                {"TipoDocumento", "Rut", "Documento"},
                "Impuestos",
                false};
    default:
        return {book,
                q(bd.BolHonorarios()),
                q(bd.BolHonorariosIt()),
                q(bd.Honorarios()),
                "HONORARIOS",
                "Boletas de Honorarios Con Problemas",
                "Boletas Honorarios",
                " Boletas Por Pagar No existe",
                " Neto y detalle Descuadrados ",
                nullptr,
                {"TipoDocumento", "Rut", "Documento"},
                "0",
                true};
    }
}

std::string joinKey(const std::vector<std::string>& fields, const char* a, const char* b) {
    std::string out;
    for (const std::string& f : fields)
        out += (out.empty() ? "" : " AND ") + std::string(a) + "." + f + " = " + b + "." + f;
    return out;
}

std::string keyWhere(const std::vector<std::string>& fields) {
    std::string out;
    for (const std::string& f : fields)
        out += (out.empty() ? " WHERE " : " AND ") + f + " = ?";
    return out;
}

// Whether a centralization voucher of type "T" with the folio stands where the numbering
// says the document's centralization must be: true when it does; otherwise the words that
// begin the message.
class CentralizationLookup {
public:
    CentralizationLookup(db::Connection& c, const YearTables& t, VoucherNumbering numbering)
        : c_(c), t_(t), numbering_(numbering) {}

    // Empty when the document's voucher is where it should be.
    std::optional<std::string> fault(double folio, int year, int month) {
        const auto first = db::Date::make(year, month, 1);
        if (!first)
            return "Mes proceso : ";
        const db::Date last = db::Date::fromDays(
            (month == 12 ? *db::Date::make(year + 1, 1, 1) : *db::Date::make(year, month + 1, 1))
                .toDays() -
            1);
        const bool inMonth = count(folio, first->toIso(), last.toIso()) > 0;
        if (inMonth)
            return std::nullopt;
        if (numbering_ == VoucherNumbering::MonthlyPerType)
            return "Mes proceso : ";
        return count(folio, std::nullopt, std::nullopt) > 0 ? "Mes proceso : "
                                                            : "Mes : Mes proceso : ";
    }

private:
    double count(double folio, std::optional<std::string> from, std::optional<std::string> to) {
        const std::string sql =
            "SELECT count(*) FROM " + t_.headers + " WHERE Folio = ? AND Tipo = 'T'";
        db::Statement& st = c_.cached(from ? sql + " AND Fecha >= ? AND Fecha <= ?" : sql);
        st.reset();
        if (from)
            st.bindAll({db::Value{folio}, db::Value{*from}, db::Value{to.value_or(*from)}});
        else
            st.bindAll({db::Value{folio}});
        st.step();
        return db::numberOf(st.column(0));
    }

    db::Connection& c_;
    const YearTables& t_;
    VoucherNumbering numbering_;
};

CheckResult checkBook(store::TBD& bd, store::ProgressPanel* panel, const ChangePolicy& confirm,
                      Book book, VoucherNumbering numbering) {
    const YearTables t = yearTablesOf(bd);
    db::Connection& c = companyConnection(bd);
    const BookShape s = shapeOf(bd, book);
    const db::Value year{static_cast<double>(t.year)};
    const bool sales = book != Book::Fees;
    // Items are keyed by their document's key and their own `Corr`.
    std::vector<std::string> itemKey = s.keyFields;
    itemKey.emplace_back("Corr");
    std::string itemKeyList;        // unqualified
    std::string aliasedItemKeyList; // of the items aliased "i"
    for (const std::string& field : itemKey) {
        itemKeyList += (itemKeyList.empty() ? "" : ", ") + field;
        aliasedItemKeyList += (aliasedItemKeyList.empty() ? "i." : ", i.") + field;
    }
    auto itemKeyOf = [&itemKey](const db::Statement& st, int first) {
        std::vector<db::Value> key;
        for (std::size_t i = 0; i < itemKey.size(); ++i)
            key.push_back(st.column(first + static_cast<int>(i)));
        return key;
    };
    CheckRun run(bd, panel, confirm, s.caption,
                 static_cast<int>(db::numberOf(c.scalar(
                     "SELECT count(*) FROM " + s.header + " WHERE AnoProceso = ?", {year}))),
                 s.auditName);

    // Items given only by their amount: one unit at that price, or the price from the amount.
    if (sales) {
        std::string inYear = " AND EXISTS (SELECT 1 FROM " + s.header + " d WHERE " +
                             joinKey(s.keyFields, "d", s.items.c_str()) + " AND d.AnoProceso = ?)";
        c.execute("UPDATE " + s.items +
                      " SET Cantidad = 1, PrecioUnitario = Monto WHERE coalesce(Cantidad, 0) = 0 "
                      "AND coalesce(PrecioUnitario, 0) = 0 AND coalesce(Monto, 0) <> 0" +
                      inYear,
                  {year});
        run.repaired(static_cast<int>(c.changesOfLastStatement()));
        std::vector<std::pair<std::vector<db::Value>, double>> prices;
        forEachRow(c,
                   "SELECT Monto, Cantidad, " + itemKeyList + " FROM " + s.items +
                       " WHERE coalesce(Cantidad, 0) <> 0 AND coalesce(PrecioUnitario, 0) = 0 "
                       "AND coalesce(Monto, 0) <> 0" +
                       inYear,
                   {year}, [&](const db::Statement& st) {
                       prices.emplace_back(itemKeyOf(st, 2),
                                           wholePesos(number(st, 0) / number(st, 1)));
                   });
        for (const auto& [key, price] : prices) {
            std::vector<db::Value> params{db::Value{price}};
            params.insert(params.end(), key.begin(), key.end());
            c.execute("UPDATE " + s.items + " SET PrecioUnitario = ?" + keyWhere(itemKey), params);
            run.repaired();
        }
    }
    const std::string itemTotal =
        sales ? "round(coalesce(i.Cantidad, 0) * coalesce(i.PrecioUnitario, 0))"
              : "coalesce(i.Monto, 0)";

    CentralizationLookup lookup(c, t, numbering);
    struct Reset {
        std::vector<db::Value> key;
    };
    std::vector<std::vector<db::Value>> resets, missingAuxiliaries, roundings;
    const std::string keys = fmt::format("d.{}", fmt::join(s.keyFields, ", d."));
    const std::size_t keyCount = s.keyFields.size();
    forEachRow(
        c,
        "SELECT d.TipoDocumento, d.Documento, d.Rut, d.MesProceso, d.Procesado, d.Neto, "
        "d.Exento, " +
            (s.otherTaxes == "0" ? std::string("0") : "d." + s.otherTaxes) +
            ", d.ValorIva, d.Total, r.Rut, x.Rut, k.Cuenta, (SELECT sum(" + itemTotal + ") FROM " +
            s.items + " i WHERE " + joinKey(s.keyFields, "i", "d") + "), (SELECT count(*) FROM " +
            s.items + " i WHERE " + joinKey(s.keyFields, "i", "d") + " AND " + itemTotal +
            " <> 0 AND NOT EXISTS (SELECT 1 FROM " + t.chart +
            " kk WHERE kk.Cuenta = i.Cuenta)), r." + (book == Book::Fees ? "Nombre" : "Nombre") +
            ", " + keys + " FROM " + s.header + " d LEFT JOIN " + s.register_ +
            " r ON r.Rut = d.Rut LEFT JOIN " + t.auxiliaries +
            " x ON x.Tipo = ? AND x.Rut = d.Rut LEFT JOIN " + t.chart +
            " k ON k.Cuenta = d.Cuenta WHERE d.AnoProceso = ? ORDER BY d.MesProceso, " + keys,
        {db::Value{std::string(s.auxiliaryType)}, year}, [&](const db::Statement& st) {
            run.step();
            std::vector<db::Value> key;
            for (std::size_t i = 0; i < keyCount; ++i)
                key.push_back(st.column(16 + static_cast<int>(i)));
            const std::string type = text(st, 0);
            const std::string numberText = amountText(number(st, 1));
            const std::string rut = text(st, 2);
            const int month = static_cast<int>(number(st, 3));
            if (db::isNull(st.column(10))) {
                run.say("RUT " + rut + "  No existe en " + type + " " + numberText + " mes " +
                        std::to_string(month) + " año " + std::to_string(t.year));
            } else if (db::isNull(st.column(11))) {
                missingAuxiliaries.push_back({st.column(2), st.column(15)});
            }
            if (db::isNull(st.column(12)))
                run.say(type + "  " + numberText + s.accountMissing);
            double neto = number(st, 5), exento = number(st, 6), taxes = number(st, 7),
                   iva = number(st, 8), total = number(st, 9);
            if (neto != wholePesos(neto) || exento != wholePesos(exento) ||
                taxes != wholePesos(taxes) || iva != wholePesos(iva) ||
                total != wholePesos(total)) {
                neto = wholePesos(neto), exento = wholePesos(exento), taxes = wholePesos(taxes);
                iva = wholePesos(iva), total = wholePesos(total);
                std::vector<db::Value> row{db::Value{neto}, db::Value{exento}, db::Value{iva},
                                           db::Value{total}};
                if (s.otherTaxes != "0")
                    row.push_back(db::Value{taxes});
                row.insert(row.end(), key.begin(), key.end());
                roundings.push_back(std::move(row));
            }
            if (s.centralized && number(st, 4) > 0) {
                if (const auto fault = lookup.fault(number(st, 4), t.year, month)) {
                    run.say(*fault + std::to_string(month) + " Documento " + numberText + " RUT " +
                            rut + kCorrected);
                    resets.push_back(key);
                }
            }
            for (double i = 0; i < number(st, 14); ++i)
                run.say(type + "  " + numberText + " Cuenta en Detalle No existe");
            const double detail = number(st, 13);
            const std::string prefix = "Año " + std::to_string(t.year) + " Mes " +
                                       std::to_string(month) + " " + rut + "  " + type + "  " +
                                       numberText;
            const double header = book == Book::Fees ? neto : neto + exento + taxes;
            if (header != detail)
                run.say(prefix + s.unbalanced +
                        (book == Book::Sales ? amountText(neto + exento) + "  " + amountText(detail)
                                             : std::string()));
            if (s.totalMismatch != nullptr && total != taxes + exento + neto + iva)
                run.say(prefix + s.totalMismatch);
        });
    for (const auto& row : missingAuxiliaries) {
        c.execute("INSERT INTO " + t.auxiliaries + " (Tipo, Rut, Nombre) VALUES (?, ?, ?)",
                  {db::Value{std::string(s.auxiliaryType)}, row[0],
                   db::Value{db::textOf(row[1]).substr(0, 50)}});
        run.repaired();
    }
    const std::string setRounded =
        "UPDATE " + s.header + " SET Neto = ?, Exento = ?, ValorIva = ?, Total = ?" +
        (s.otherTaxes != "0" ? ", " + s.otherTaxes + " = ?" : "") + keyWhere(s.keyFields);
    for (const auto& row : roundings) {
        c.execute(setRounded, row);
        run.repaired();
    }
    for (const auto& key : resets) {
        c.execute("UPDATE " + s.header + " SET Procesado = 0" + keyWhere(s.keyFields), key);
        run.repaired();
    }
    // Items whose document is gone.
    const std::string orphan = " WHERE NOT EXISTS (SELECT 1 FROM " + s.header + " d WHERE " +
                               joinKey(s.keyFields, "d", s.items.c_str()) + ")";
    forEachRow(c,
               "SELECT TipoDocumento, Documento FROM " + s.items + orphan +
                   " ORDER BY TipoDocumento, Documento",
               {}, [&](const db::Statement& st) {
                   run.deletedUnasked("Eliminado Detalle : " + text(st, 0) + " " +
                                      amountText(number(st, 1)));
               });
    // The same rows, in the same transaction.
    c.execute("DELETE FROM " + s.items + orphan);
    return run.finish();
}

} // namespace

CheckResult Verification::checkSales(VoucherNumbering numbering) {
    return checkBook(bd_, panel_, confirm_, Book::Sales, numbering);
}

CheckResult Verification::checkPurchases() {
    return checkBook(bd_, panel_, confirm_, Book::Purchases, VoucherNumbering::PerTypeAndYear);
}

CheckResult Verification::checkFeeReceipts(VoucherNumbering numbering) {
    return checkBook(bd_, panel_, confirm_, Book::Fees, numbering);
}

CheckResult Verification::checkDailyReceipts(VoucherNumbering numbering) {
    const YearTables t = yearTablesOf(bd_);
    db::Connection& c = companyConnection(bd_);
    const std::string header = db::quoteIdentifier(bd_.BolVentas().tableName());
    const std::string items = db::quoteIdentifier(bd_.BolVentasIt().tableName());
    const db::Value year{static_cast<double>(t.year)};
    CheckRun run(bd_, panel_, confirm_, "Boletas de Ventas Con Problemas",
                 static_cast<int>(db::numberOf(
                     c.scalar("SELECT count(*) FROM " + header + " WHERE AnoProceso = ?", {year}))),
                 "Boletas");
    CentralizationLookup lookup(c, t, numbering);
    std::vector<std::vector<db::Value>> resets;
    forEachRow(
        c,
        "SELECT d.Fecha, d.tipodocumento, d.Sucursal, d.Desde, d.MesProceso, d.Procesado, "
        "coalesce(d.Monto, 0) + coalesce(d.Valor2, 0) + coalesce(d.Valor3, 0) - coalesce(d.Iva, "
        "0), (SELECT sum(coalesce(i.Monto, 0)) FROM " +
            items +
            " i WHERE i.Fecha = d.Fecha AND i.tipodocumento = d.tipodocumento AND i.Sucursal = "
            "d.Sucursal AND i.Desde = d.Desde) FROM " +
            header +
            " d WHERE d.AnoProceso = ? ORDER BY d.Fecha, d.tipodocumento, d.Sucursal, "
            "d.Desde",
        {year}, [&](const db::Statement& st) {
            run.step();
            const int month = static_cast<int>(number(st, 4));
            if (number(st, 5) > 0 && lookup.fault(number(st, 5), t.year, month)) {
                run.say("Mes proceso : " + std::to_string(month) + " Sucursal " + text(st, 2) +
                        " Desde " + amountText(number(st, 3)) + kCorrected);
                resets.push_back({st.column(0), st.column(1), st.column(2), st.column(3)});
            }
            if (wholePesos(number(st, 6)) != wholePesos(number(st, 7)))
                run.say(dateText(st, 0) + "  " + "Sucursal " + text(st, 2) + "  " + "Bol. Desde " +
                        amountText(number(st, 3)) + "   Descuadrada");
        });
    for (const auto& key : resets) {
        c.execute("UPDATE " + header +
                      " SET Procesado = 0 WHERE Fecha = ? AND tipodocumento = ? AND Sucursal = ? "
                      "AND Desde = ?",
                  key);
        run.repaired();
    }
    return run.finish();
}

int Verification::feeReceiptsToRetype() {
    const YearTables t = yearTablesOf(bd_);
    db::Connection& c = companyConnection(bd_);
    return static_cast<int>(db::numberOf(
        c.scalar("SELECT count(*) FROM " + db::quoteIdentifier(bd_.BolHonorarios().tableName()) +
                     " WHERE AnoProceso = ? AND tipodocumento <> 'BOLETAS'",
                 {db::Value{static_cast<double>(t.year)}})));
}

CheckResult Verification::retypeFeeReceipts() {
    const YearTables t = yearTablesOf(bd_);
    db::Connection& c = companyConnection(bd_);
    const std::string header = db::quoteIdentifier(bd_.BolHonorarios().tableName());
    const std::string items = db::quoteIdentifier(bd_.BolHonorariosIt().tableName());
    const db::Value year{static_cast<double>(t.year)};
    const int count = feeReceiptsToRetype();
    CheckRun run(bd_, panel_, confirm_, "Boletas de Honorarios Con Problemas", 3, "Tipo boletas");
    const std::string pending =
        " FROM " + header + " d WHERE d.AnoProceso = ? AND d.tipodocumento <> 'BOLETAS'";
    // Their analysis rows name them by type, RUT and number.
    c.execute("UPDATE " + t.analysis +
                  " SET TipoReferencia = 'BOLETAS' WHERE TipoAuxiliar = 'HONORARIOS' AND "
                  "TipoReferencia <> 'BOLETAS' AND EXISTS (SELECT 1" +
                  pending + " AND d.tipodocumento = " + t.analysis +
                  ".TipoReferencia AND d.Rut = " + t.analysis +
                  ".Auxiliar AND d.Documento = " + t.analysis + ".Referencia)",
              {year});
    run.step();
    c.execute("UPDATE " + items + " SET tipodocumento = 'BOLETAS' WHERE EXISTS (SELECT 1" +
                  pending + " AND d.tipodocumento = " + items + ".tipodocumento AND d.Rut = " +
                  items + ".Rut AND d.Documento = " + items + ".Documento)",
              {year});
    run.step();
    c.execute("UPDATE " + header +
                  " SET tipodocumento = 'BOLETAS' WHERE AnoProceso = ? AND tipodocumento <> "
                  "'BOLETAS'",
              {year});
    run.step();
    run.repaired(count);
    run.say("LISTO ");
    return run.finish(false);
}

} // namespace tesela::maintenance
