/*
 * Lists the requested fields of an open dataset, one row each, with name, type and size. Type and
 * size come from two separate switches over the field type, so a new type needs a case in both;
 * until then it prints an empty type and size 0.
 */
#include "output/query/structure_listing.h"

#include "common/printing/line_printer.h"
#include "platform/db/dataset.h"

namespace tesela::output::query {

std::string_view fieldTypeText(db::FieldType type) {
    switch (type) {
    case db::FieldType::String:
        return "Alfanumérico";
    case db::FieldType::Float:
        return "Numérico";
    case db::FieldType::Boolean:
        return "Boolean";
    case db::FieldType::Date:
        return "Fecha";
    case db::FieldType::Integer:
        return "Entero";
    case db::FieldType::Time:
        return "Hora";
    case db::FieldType::AutoInc:
        return "Autoincremental";
    }
    return "";
}

// The declared size matters for texts only: a Float passed with size 20 still gives 8.
int fieldDataSize(db::FieldType type, int size) {
    switch (type) {
    case db::FieldType::String:
        return size;
    case db::FieldType::Boolean:
        return 1;
    case db::FieldType::Float:
        return 8;
    case db::FieldType::Integer:
    case db::FieldType::Date:
    case db::FieldType::Time:
    case db::FieldType::AutoInc:
        return 4;
    }
    return 0;
}

PrintOutcome printStructure(common::LinePrinter& printer, db::DataSet& data,
                            const std::string& tableName, const std::vector<std::string>& fields) {
    data.checkBrowseMode();
    if (!data.active() || data.isEmpty())
        return PrintOutcome::NoRows;

    // Created before the listing begins, so its destructor also runs on the early return when the
    // user stops.
    common::ListingGuard guard(printer);
    printer.beginListing(tableName);
    printer.defineColumn(1, 10, "Variable ");
    printer.defineColumn(2, 5, "Tipo");
    printer.defineColumn(3, 2, "Largo");
    for (const auto& name : fields) {
        db::Field field = data.field(name);
        // Asked before the field's first column is written, so a stop does not leave a
        // half-printed row.
        if (!printer.nextRecord())
            return PrintOutcome::Stopped;
        printer.fittedInColumn(1, field.name());
        printer.fittedInColumn(2, fieldTypeText(field.type()));
        printer.fittedInColumn(3, std::to_string(fieldDataSize(field.type(), field.size())));
    }
    printer.nextLine();
    printer.thickRule();
    printer.nextLine();
    printer.endListing();
    return PrintOutcome::Printed;
}

} // namespace tesela::output::query
