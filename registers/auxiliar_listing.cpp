/*
 * Prints the RUT and name of the auxiliaries of one type from a query of its own. The entries are
 * read whole and the query closed before the printer is touched, so an empty type can be refused
 * without starting a listing.
 */
#include "registers/auxiliar_listing.h"

#include "common/core/user_error.h"
#include "output/listing/tlistadofacil.h"
#include "platform/db/query.h"
#include "platform/db/sql_text.h"
#include "store/audit/audit_log.h"
#include "store/datamodule/data_module.h"

#include <string>
#include <utility>
#include <vector>

namespace tesela::registers {

namespace {

using Entry = std::pair<std::string, std::string>; // RUT, name

std::vector<Entry> auxiliariesOfType(store::TBD& bd, std::string_view type) {
    db::Table& auxiliaries = bd.Auxiliares();
    db::Query query(bd.session(), auxiliaries.databaseName());
    // The table name cannot be a parameter, so it is quoted into the text, while the type is
    // bound. Rut in the order settles entries of equal name.
    query.setSql("SELECT Rut, Nombre FROM " + db::quoteIdentifier(auxiliaries.tableName()) +
                 " WHERE Tipo = :tipo ORDER BY Nombre, Rut");
    query.setParam("tipo", db::Value{std::string(type)});
    query.open();
    std::vector<Entry> entries;
    for (query.first(); !query.eof(); query.next())
        entries.emplace_back(query.field("Rut").asString(), query.field("Nombre").asString());
    query.close();
    return entries;
}

} // namespace

bool printAuxiliaries(store::TBD& bd, output::Tlistadofacil& listing, std::string_view type) {
    const std::vector<Entry> entries = auxiliariesOfType(bd, type);
    if (entries.empty())
        common::raiseUserError(" Sin Auxiliares de Tipo " + std::string(type));
    // Written before the first line is printed, so a listing the user stops halfway is in the
    // audit log as well.
    bd.audit().grababitacora("Imprime  " + std::string(type));

    common::ListingGuard guard(listing.printer());
    listing.reset();
    listing.setTitle(1, std::string(type));
    listing.defineColumn(1, "Rut", 4);
    listing.defineColumn(2, "Nombre ", 8);
    for (const auto& [rut, name] : entries) {
        // False from nextLine() means the listing was stopped; end() is called on this way out as
        // on the normal one.
        if (!listing.nextLine()) {
            listing.end();
            return false;
        }
        listing.text(1, rut);
        listing.text(2, name);
    }
    listing.end();
    return true;
}

} // namespace tesela::registers
