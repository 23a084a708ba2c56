#pragma once
// The selected company as page headings print it.

#include <string>

namespace tesela::common {

struct CompanyHeading {
    std::string name;                   // Nombre
    std::string rut;                    // Rut, as stored ("12.345.678-5")
    std::string activity;               // Giro
    std::string address;                // Direccion
    std::string district;               // Comuna
    std::string legalRepresentative;    // RepresentanteLegal
    std::string legalRepresentativeRut; // RutRepresentanteLegal
};

} // namespace tesela::common
