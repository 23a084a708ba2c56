/*
 * Writes audit rows: grababitacora() takes one stamp from the clock given at construction, fills
 * an appended row with it and the current system and user, then posts and flushes.
 */
#include "store/audit/audit_log.h"

#include "platform/db/table.h"

#include <chrono>
#include <ctime>

namespace tesela::store {

namespace {

constexpr int kSistemaSize = 15;
constexpr int kUsuarioSize = 10;
constexpr int kGlosaSize = 100;

} // namespace

AuditStamp readLocalClock() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
#ifdef _WIN32
    // The two platform functions take their arguments in opposite order.
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
    return {db::Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday},
            db::Time{local.tm_hour, local.tm_min, local.tm_sec}};
}

AuditLog::AuditLog(Clock clock) : clock_(std::move(clock)) {}

void AuditLog::grababitacora(std::string_view text) {
    if (table_ == nullptr || !table_->active())
        return;
    const AuditStamp stamp = clock_();
    db::Table& log = *table_;
    log.append();
    try {
        log.field("Fecha").setAsDate(stamp.date);
        log.field("Hora").setAsTime(stamp.time);
        // Texts are cut to these sizes, so a long one is shortened rather than refused.
        log.field("Sistema").setAsString(db::cutToCharacters(system_, kSistemaSize));
        log.field("Usuario").setAsString(db::cutToCharacters(user_, kUsuarioSize));
        log.field("Glosa").setAsString(db::cutToCharacters(text, kGlosaSize));
        log.post();
    } catch (...) {
        // Drops the half-filled row before the failure goes on to the caller.
        log.cancel();
        throw;
    }
    log.flushBuffers();
}

} // namespace tesela::store
