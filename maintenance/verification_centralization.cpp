// "Verifica análisis": the counterpart analysis rows of each centralization voucher against its
// lines on the documents' accounts, and their rebuild from the documents the voucher took. The
// rows are those centralization writes: the builder of the centralization voucher makes them.
#include "common/core/date_text.h"
#include "maintenance/verification.h"
#include "maintenance/verification_run.h"
#include "platform/db/sql_text.h"
#include "store/datamodule/data_module.h"
#include "taxdocs/centralization_voucher.h"

#include <algorithm>
#include <set>

namespace tesela::maintenance {

using namespace detail;
using taxdocs::CentralizedBook;

namespace {

struct BookOfGlosa {
    const char* glosa;
    CentralizedBook book;
    const char* accountType;
    const char* message;
    const char* rebuilding;
};

constexpr BookOfGlosa kBooks[] = {
    {"Centralización Ventas", CentralizedBook::Sales, "CLIENTES",
     "Comprobante Ventas  : ", " Reconstruyendo Ventas"},
    {"Centralización Compras", CentralizedBook::Purchases, "PROVEEDORES",
     "Comprobante Compras : ", " Reconstruyendo Compras"},
    {"Centralización Honorarios", CentralizedBook::FeeReceipts, "HONORARIOS",
     "Comprobante Honora. : ", " Reconstruyendo Honorarios"}};

const BookOfGlosa* bookOf(const std::string& glosa) {
    for (const BookOfGlosa& b : kBooks)
        if (glosa.rfind(b.glosa, 0) == 0)
            return &b;
    return nullptr;
}

std::string documentTable(store::TBD& bd, CentralizedBook book) {
    switch (book) {
    case CentralizedBook::Sales:
        return db::quoteIdentifier(bd.Ventas().tableName());
    case CentralizedBook::Purchases:
        return db::quoteIdentifier(bd.COMPRAS().tableName());
    default:
        return db::quoteIdentifier(bd.BolHonorarios().tableName());
    }
}

// The documents the voucher took: `Procesado` its folio, in its month.
std::vector<taxdocs::CentralizationDocument> documentsOf(store::TBD& bd, db::Connection& c,
                                                         CentralizedBook book,
                                                         const db::Date& fecha, double folio) {
    const bool sales = book == CentralizedBook::Sales;
    const std::string correlativo = sales ? "0" : "Correlativo";
    std::vector<taxdocs::CentralizationDocument> documents;
    forEachRow(c,
               "SELECT TipoDocumento, Documento, Rut, Fecha, FechaVencimiento, Cuenta, Total, " +
                   correlativo + ", ValorIva FROM " + documentTable(bd, book) +
                   " WHERE AnoProceso = ? AND MesProceso = ? AND Procesado = ? ORDER BY "
                   "TipoDocumento, Documento, Rut",
               {db::Value{static_cast<double>(fecha.year)},
                db::Value{static_cast<double>(fecha.month)}, db::Value{folio}},
               [&](const db::Statement& st) {
                   taxdocs::CentralizationDocument d;
                   d.tipo = text(st, 0);
                   d.numero = number(st, 1);
                   d.rut = text(st, 2);
                   d.fecha = date(st, 3);
                   d.vencimiento = date(st, 4);
                   d.cuenta = text(st, 5);
                   d.total = number(st, 6);
                   d.correlativo = number(st, 7);
                   d.valorIva = number(st, 8);
                   documents.push_back(std::move(d));
               });
    return documents;
}

} // namespace

CheckResult Verification::checkCentralizationAnalysis(bool rebuild) {
    const YearTables t = yearTablesOf(bd_);
    db::Connection& c = companyConnection(bd_);
    const db::Value transfer{std::string("T")};
    struct Voucher {
        db::Value fechaValue, folioValue;
        db::Date fecha;
        double folio = 0;
        std::string glosa;
    };
    std::vector<Voucher> vouchers;
    forEachRow(
        c,
        "SELECT Fecha, Folio, Glosa FROM " + t.headers +
            " WHERE Tipo = ? AND Centralizacion <> 0 ORDER BY Fecha, Folio",
        {transfer}, [&](const db::Statement& st) {
            if (const auto d = date(st, 0))
                vouchers.push_back({st.column(0), st.column(1), *d, number(st, 1), text(st, 2)});
        });
    CheckRun run(bd_, panel_, confirm_, "Verificando Análisis", static_cast<int>(vouchers.size()),
                 rebuild ? "Reconstruye análisis" : "Verifica análisis");
    if (rebuild) {
        const db::Value removed = c.scalar(
            "SELECT count(*) FROM " + t.analysis +
                " WHERE Tipo = ? AND Fecha >= ? AND Fecha <= ? AND substr(Descripcion, 1, 12) = ?",
            {transfer, t.first, t.last, db::Value{std::string("Centralizaci")}});
        run.deleted(static_cast<int>(db::numberOf(removed)));
        c.execute("DELETE FROM " + t.analysis +
                      " WHERE Tipo = ? AND Fecha >= ? AND Fecha <= ? AND substr(Descripcion, 1, "
                      "12) = ?",
                  {transfer, t.first, t.last, db::Value{std::string("Centralizaci")}});
    }
    const std::string sameVoucher = " WHERE x.Fecha = ? AND x.Folio = ? AND x.Tipo = ?";
    const std::string onAccountType =
        " JOIN " + t.chart + " k ON k.Cuenta = x.Cuenta AND k.TipoCuenta = ?";
    for (const Voucher& v : vouchers) {
        run.step();
        const BookOfGlosa* book = bookOf(v.glosa);
        if (book == nullptr)
            continue;
        const std::vector<db::Value> key{v.fechaValue, v.folioValue, transfer};
        std::vector<db::Value> typed{db::Value{std::string(book->accountType)}};
        typed.insert(typed.end(), key.begin(), key.end());
        const double e = db::numberOf(c.scalar("SELECT sum(coalesce(x.Debe, 0) - coalesce(x.Haber, "
                                               "0)) FROM " +
                                                   t.lines + " x" + onAccountType + sameVoucher,
                                               typed));
        const std::string name = common::dateToText(v.fecha) + " " + amountText(v.folio) + " T";
        if (!rebuild) {
            const double a = db::numberOf(
                c.scalar("SELECT sum(coalesce(x.Debe, 0) - coalesce(x.Haber, 0)) FROM " +
                             t.analysis + " x" + onAccountType + sameVoucher,
                         typed));
            if (a != e)
                run.say(book->message + name + "  " + amountText(e) +
                        "   Analisis : " + amountText(a));
            continue;
        }
        run.say(name + book->rebuilding);
        const auto documents = documentsOf(bd_, c, book->book, v.fecha, v.folio);
        // Settled against the bank: no line on the documents' own accounts, and so no
        // counterpart analysis either.
        std::set<std::string> lineAccounts;
        forEachRow(c, "SELECT DISTINCT x.Cuenta FROM " + t.lines + " x" + sameVoucher, key,
                   [&](const db::Statement& st) { lineAccounts.insert(text(st, 0)); });
        taxdocs::CentralizationLayout layout;
        layout.book = book->book;
        layout.folio = static_cast<std::int64_t>(v.folio);
        layout.fecha = v.fecha;
        layout.toBank = std::none_of(documents.begin(), documents.end(), [&](const auto& d) {
            return lineAccounts.contains(d.cuenta);
        });
        const auto built =
            taxdocs::buildCentralizationVoucher(layout, documents, [](const std::string&) {
                return std::optional<store::AccountFacts>();
            });
        double linea = std::max(
            db::numberOf(c.scalar("SELECT max(x.Linea) FROM " + t.lines + " x" + sameVoucher, key)),
            db::numberOf(
                c.scalar("SELECT max(x.Linea) FROM " + t.analysis + " x" + sameVoucher, key)));
        db::Statement& insert = c.cached(
            "INSERT INTO " + t.analysis +
            " (Fecha, Folio, Tipo, Linea, Cuenta, Descripcion, TipoAuxiliar, Auxiliar, "
            "TipoReferencia, Referencia, FechaReferencia, FechaVencimiento, Debe, Haber) VALUES "
            "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        auto dateValue = [](const std::optional<db::Date>& d) {
            return d ? db::Value{d->toIso()} : db::Value{};
        };
        double rebuilt = 0;
        for (const taxdocs::CentralizationAnalysis& a : built.analysis) {
            if (a.descripcion.rfind("Centralizaci", 0) != 0)
                continue; // not a counterpart row: the delete above kept it
            insert.reset();
            insert.bindAll(
                {v.fechaValue, v.folioValue, transfer, db::Value{++linea}, db::Value{a.cuenta},
                 db::Value{a.descripcion}, db::Value{a.tipoAuxiliar}, db::Value{a.auxiliar},
                 db::Value{a.tipoReferencia}, db::Value{a.referencia}, dateValue(a.fechaReferencia),
                 dateValue(a.fechaVencimiento), db::Value{a.debe}, db::Value{a.haber}});
            insert.step();
            run.repaired();
            rebuilt += a.debe - a.haber;
        }
        if (rebuilt != e) {
            run.say("Comprobante : " + amountText(e) + "   Analisis : " + amountText(rebuilt));
            run.say("Comprobante con diferencia. Se recomienda centralizar nuevamente ");
        }
    }
    return run.finish();
}

} // namespace tesela::maintenance
