#pragma once
// What the data module needs of the windows that edit its datasets. The windows implement
// these when they are built; tests fake them.

#include <string>
#include <string_view>

namespace tesela::store {

// The company data window: while an `Empresas` row is open "&Acepta" and "&Cancela" are
// enabled and "&Ingresa" and "&Elimina" disabled, the reverse otherwise.
class CompanyWindowHooks {
public:
    virtual ~CompanyWindowHooks() = default;
    virtual void rowOpen(bool open) = 0;
};

// A progress panel with a gauge, placed on the window that runs a long operation.
class ProgressPanel {
public:
    virtual ~ProgressPanel() = default;
    virtual void begin(std::string_view caption, int steps) = 0;
    virtual void step() = 0;
    virtual void end() = 0;
};

} // namespace tesela::store
