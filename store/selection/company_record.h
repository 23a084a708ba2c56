#pragma once
// The rules of the company data window ("Datos Empresa") over the register row of the data
// module: "&Ingresa", "&Acepta", "&Cancela", "&Elimina", "&Sale" and the check of the RUT
// fields. The window shows and answers; the outcome says what it must do next.
//
// A new company is recorded only once its folder and tables exist: the folder (the first free
// "EMP" + n) and its tables are made first and the register row is posted last; when the row
// cannot be posted, the folder made for it is taken away again. Editing a company never moves
// it to another folder by itself.
//
// Rights: "&Ingresa" needs the insert right and "&Elimina" the delete right of the user acting,
// and a "DIGITADOR" has neither here, whatever the rights say. They are checked where the
// action runs; until a user is given nobody may do either. The first company of an
// installation, recorded at start-up before anyone can log in, is the one exception.

#include "common/access/current_user.h"
#include "platform/db/value.h"
#include "store/catalog/table_maintenance.h"

#include <array>
#include <filesystem>
#include <functional>
#include <string_view>

namespace tesela::store {

class TBD;

inline constexpr std::array<std::string_view, 3> kRutFields = {"Rut", "RutRepresentanteLegal",
                                                               "RutContador"};

// Audit texts of the register, followed by the company's RUT and short name: the log of the
// company in use says who recorded, changed or deleted which company, and a new company's own
// log starts with its recording.
inline constexpr std::string_view kCompanyRecordedAudit = "Ingresa Empresa ";
inline constexpr std::string_view kCompanyChangedAudit = "Modifica Empresa ";
inline constexpr std::string_view kCompanyDeletedAudit = "Elimina Empresa ";

enum class RecordOutcome {
    Stay,            // the window stays as it is
    Close,           // the window closes
    RestartRequired, // "Corra aplicación nuevamente": the program ends and is started again
    AllDeleted,      // "Eliminadas todas las Empresas, ...": the program ends
    ChooseCompany,   // a company was deleted: the selection window is shown
};

class CompanyRecord {
public:
    // An OK/Cancel question; true for OK.
    using Confirm = std::function<bool(std::string_view question)>;
    using Clock = std::function<db::Date()>;

    // `settings` are those the new company's tables are made with (the user table's seed).
    CompanyRecord(TBD& bd, MaintenanceSettings settings, Confirm confirm,
                  Clock today = &db::Date::today);

    // The user whose rights "&Ingresa" and "&Elimina" need.
    void setActingUser(common::CurrentUser user) { user_ = std::move(user); }
    // At start-up with an empty register: "&Ingresa" needs no user.
    void setFirstRecording(bool first) { firstRecording_ = first; }
    bool mayInsert() const;
    bool mayDelete() const;

    // A row of the register is being entered or changed.
    bool rowOpen() const;
    // The folder of the company being entered.
    const std::filesystem::path& newFolder() const { return newFolder_; }

    // "&Ingresa": a new row whose Alias is the first free company folder. UserError
    // "No tiene permiso para ingresar" without the right.
    void startNew();
    // The folder chosen or typed for the company being entered or changed (the row is put into
    // edit when it is not open): relative to the companies root, inside the data root, and no
    // longer than `Alias`; UserError otherwise, with `Alias` left as it was.
    void setFolder(std::string_view typed);
    // Leaving a RUT field with text in it while the row is open: the RUT is checked and stored
    // in its 12-character form (UserError " RUT INVALIDO " otherwise). Leaving `Rut` of a new
    // company also puts the new folder back into Alias.
    void leaveRutField(std::string_view fieldName);
    // "&Acepta". UserErrors: "Ingrese Nombre de la Empresa ", " RUT INVALIDO ",
    // " Empresa Ya existe ", "Carpeta de empresa " + folder + " No existe ",
    // "No puede crear directorio " + folder, and those of setFolder() for the folder typed
    // into `Alias` of a company changed.
    RecordOutcome accept();
    // "&Cancela": an open row is dropped after "Desea Cancelar el Proceso  ".
    RecordOutcome cancel();
    // "&Elimina": only the register row goes; the folder and its tables stay. UserError
    // "No tiene permiso para eliminar" without the right.
    RecordOutcome remove();
    // "&Sale": an open row is accepted first.
    RecordOutcome leave();

private:
    bool userMay(common::Right right) const;
    RecordOutcome acceptNew();
    RecordOutcome acceptChanges();
    std::filesystem::path putFolder(std::string_view typed);
    void checkRut(std::string_view fieldName, bool required);
    bool registered(const std::string& rut);
    std::string storedAlias();
    void post();
    // The audit text of the register row shown: `prefix` + RUT + " " + short name.
    std::string auditText(std::string_view prefix);
    // An entry in the log of the company in use (none while no company is open).
    void writeAuditInUse(const std::string& text);
    void writeCreationAudit(const std::filesystem::path& folder,
                            const std::vector<std::string>& texts);

    TBD& bd_;
    MaintenanceSettings settings_;
    Confirm confirm_;
    Clock today_;
    common::CurrentUser user_;
    bool firstRecording_ = false;
    std::filesystem::path newFolder_;
};

} // namespace tesela::store
