#pragma once
// The audit log ("Bitácora"): one row per event of the company, with date, time, system,
// user and text. Callers compose the text; this writes it.

#include "platform/db/value.h"

#include <functional>
#include <string>
#include <string_view>

namespace tesela::db {
class Table;
}

namespace tesela::store {

// Date and time of an entry, taken from one clock reading so that an entry written at
// midnight cannot get the new day with the old day's time.
struct AuditStamp {
    db::Date date;
    db::Time time;
};

// The local date and time, read once.
AuditStamp readLocalClock();

class AuditLog {
public:
    using Clock = std::function<AuditStamp()>;

    explicit AuditLog(Clock clock = readLocalClock);

    // The company's open `bitacora` table, or nullptr while no company is open.
    void setTable(db::Table* bitacora) { table_ = bitacora; }
    db::Table* table() const { return table_; }
    void setSystem(std::string name) { system_ = std::move(name); }
    void setUser(std::string name) { user_ = std::move(name); }

    // Appends one entry and posts it (on disk before returning). Does nothing while the
    // table is not open; an engine failure propagates with the table left as it was.
    void grababitacora(std::string_view text);

private:
    Clock clock_;
    db::Table* table_ = nullptr;
    std::string system_;
    std::string user_;
};

} // namespace tesela::store
