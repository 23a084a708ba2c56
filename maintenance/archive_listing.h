#pragma once
// "&Imprime" of the archive window: the result grid as a listing, titled with the date the
// backup name carries ("Respaldo 15/03/2024", "Recupera Respaldo 15/03/2024").

#include "maintenance/archive_backup.h"

#include <string>
#include <vector>

namespace tesela::common {
class LinePrinter;
}

namespace tesela::maintenance {

// "Respaldo " + characters 7-8, 5-6 and 1-4 of the name joined by "/"; with `restored`,
// "Recupera Respaldo " + the same of the archive's file name.
std::string archiveListingTitle(const std::string& name, bool restored);

// Columns "Archivo ", "Año " and "Cantidad de registros".
void printArchiveResult(common::LinePrinter& printer, const std::string& title,
                        const std::vector<ArchiveLine>& lines);

} // namespace tesela::maintenance
