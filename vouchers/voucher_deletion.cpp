// "&Elimina": lines, analysis rows, the release of centralized documents, the header and the
// audit entry in one transaction on the company folder.
#include "vouchers/voucher_deletion.h"

#include "common/access/current_user.h"
#include "common/config/program_state.h"
#include "common/core/date_text.h"
#include "common/core/user_error.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/session.h"
#include "platform/db/sql_text.h"
#include "store/audit/audit_log.h"
#include "store/catalog/table_catalog.h"
#include "store/datamodule/data_module.h"
#include "vouchers/voucher_modification.h"

namespace tesela::vouchers {

using store::TableId;
using store::TBD;

namespace {

// Appended to the table name in the three deletes of deleteVoucher(); the `values` there follow
// the same order: date, folio, type.
constexpr const char* kByKey = " WHERE Fecha = :fecha AND Folio = :folio AND Tipo = :tipo";

// The documents a centralization marks with its voucher number in Procesado.
constexpr TableId kCentralizedDocuments[] = {TableId::BolVentas, TableId::bolhonorarios,
                                             TableId::bolhonventas, TableId::FacVentas,
                                             TableId::facCompras};

std::string numberText(std::int64_t folio) {
    return std::to_string(folio);
}

// The transaction is opened on this connection, so each statement meant to be part of it must run
// here.
db::Connection& companyConnection(TBD& bd) {
    return bd.session().database(store::databases::kContabAnual).connection();
}

// Every table the deletion touches must share the company folder's file, or the transaction
// would not cover them.
db::Connection& documentsConnection(TBD& bd, const store::TableSpec& entry,
                                    db::Connection& company) {
    db::Connection& c = bd.session().database(entry.databaseName).connection();
    // Addresses are compared, not names: two connection objects, even on the same folder, would be
    // two separate units of work, and a rollback on one would not undo the other.
    if (&c != &company)
        throw db::EngineError(db::EngineError::Kind::State,
                              "La tabla " + entry.name +
                                  " debe estar en la carpeta de la empresa para eliminar un "
                                  "comprobante de centralización");
    return c;
}

// Frees the documents for a new centralization by clearing their voucher mark. Folio numbers alone
// would not do, so the process year and month narrow the update: with folio 120 in process month
// 3, documents marked 120 in month 4 keep their mark.
void releaseDocuments(TBD& bd, db::Connection& company, std::int64_t folio) {
    const auto& period = bd.state().process;
    for (TableId id : kCentralizedDocuments) {
        const store::TableSpec& entry = store::tableSpec(id);
        // The connection is checked table by table, so a mismatch can show up after earlier tables
        // were updated. The exception then leaves deleteVoucher() without a commit, and those
        // updates are undone with the rest.
        documentsConnection(bd, entry, company)
            .execute("UPDATE " + db::quoteIdentifier(store::storedTableName(entry)) +
                         " SET Procesado = 0 WHERE AnoProceso = :ano AND MesProceso = :mes AND "
                         "Procesado = :folio",
                     {db::Value{static_cast<double>(period.year())},
                      db::Value{static_cast<double>(period.month())},
                      db::Value{static_cast<double>(folio)}});
    }
}

} // namespace

std::string deleteQuestion(const StoredVoucherHeader& header) {
    const std::string voucher = header.key.tipo + " " + numberText(header.key.folio);
    // A centralization voucher gets a longer question, because deleting it also releases its
    // documents and the centralization has to be run again.
    if (header.centralizacion)
        return voucher + " es Comprobante de Centralización\n\nSi elimina deberá centralizar "
                         "nuevamente \n\n¿ Desea eliminar comprobante ? ";
    return "¿ Desea eliminar comprobante " + voucher + " ? ";
}

// Right and period are checked first, then every change runs inside one transaction, and only
// after the commit are the open tables refreshed and the message built. An exception before the
// commit leaves the stored voucher as it was.
DeleteOutcome deleteVoucher(TBD& bd, const common::CurrentUser& user, const VoucherKey& key) {
    user.requireRight(common::Right::Delete);
    const auto& period = bd.state().process;
    // Both ends of the period are accepted; the day before the first and the day after the last
    // are refused.
    if (key.fecha < period.firstDay() || key.fecha > period.lastDay())
        common::raiseUserError("Comprobante corresponde a otro mes de proceso " +
                               common::dateToText(key.fecha));
    db::Connection& company = companyConnection(bd);
    // The date is bound as ISO text and the folio as a double, in the order of the placeholders in
    // kByKey.
    const std::vector<db::Value> values = {db::Value{key.fecha.toIso()},
                                           db::Value{static_cast<double>(key.folio)},
                                           db::Value{key.tipo}};
    const std::string voucher = key.tipo + " " + numberText(key.folio);
    const std::string date = common::dateToText(key.fecha);
    DeleteOutcome outcome;
    {
        db::TransactionGuard transaction(company);
        // The header is read before anything is deleted, because its centralization flag decides
        // whether documents are released and how the audit entry and the message are worded.
        const auto header = storedVoucherHeader(bd, key);
        if (!header)
            common::raiseUserError("Comprobante no existe");
        outcome.centralization = header->centralizacion;
        for (db::Table* table : {&bd.ItContables(), &bd.Analisis()})
            company.execute("DELETE FROM " + db::quoteIdentifier(table->tableName()) + kByKey,
                            values);
        if (outcome.centralization)
            releaseDocuments(bd, company, key.folio);
        // The header shares its key with the lines and the analysis rows, so the same condition
        // and values serve all three tables.
        company.execute("DELETE FROM " + db::quoteIdentifier(bd.CContables().tableName()) + kByKey,
                        values);
        // Written before the commit, so a failure to record the deletion also prevents the
        // deletion.
        bd.audit().grababitacora(outcome.centralization
                                     ? "Elimina  Comprobante Centralización " + voucher + " " + date
                                     : "Elimina COMPROBANTE  " + voucher + " " + date);
        transaction.commit();
    }
    // The deletes went through SQL, so open datasets may still show the removed rows. Tables that
    // are closed or in the middle of an edit are left alone.
    for (db::Table* table : {&bd.ItContables(), &bd.Analisis(), &bd.CContables(), &bd.Bitacora()})
        if (table->active() && table->state() == db::DataSetState::Browse)
            table->refresh();
    outcome.message = outcome.centralization ? "Comprobante Centralización " + voucher +
                                                   "  ELIMINADO\nDebe Centralizar Nuevamente"
                                             : "Comprobante " + voucher + "  ELIMINADO";
    return outcome;
}

} // namespace tesela::vouchers
