/*
 * Shows the audit log in a read-only grid and deletes old entries on request. The constructor ties
 * the grid to the caller's table through a DataSource; showFromMenu moves that table to its last
 * row, and showing the window refreshes the header. elimina takes its cut-off date from the
 * table's current row. The table, program state and user are held by reference and must outlive
 * the window.
 */
#include "users/windows/audit_window.h"

#include "common/access/current_user.h"
#include "common/config/program_state.h"
#include "common/core/date_text.h"
#include "common/core/month.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/data_source.h"
#include "platform/ui/eliding_label.h"
#include "platform/ui/engine.h"
#include "platform/ui/error_report.h"
#include "platform/ui/message_boxes.h"
#include "store/audit/audit_purge.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace tesela::users {

namespace {

// The button is made without a parent; it gets one when its layout is installed in the window.
QPushButton* makeButton(const char* name, const QString& caption) {
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

} // namespace

Tformbitacora::Tformbitacora(db::Table& bitacora, const common::ProgramState& state,
                             const common::CurrentUser& user, QWidget* parent)
    : QWidget(parent, Qt::Window), bitacora_(bitacora), state_(state), user_(user) {
    setObjectName("formbitacora");
    setWindowTitle(QStringLiteral("Bitácora"));

    // The company's name may be long: it is cut, never widening the window past the screen.
    lbelempresa = new ui::ElidingLabel;
    lbelempresa->setObjectName("lbelempresa");
    lbelmes = new QLabel;
    lbelmes->setObjectName("lbelmes");
    // The cast gives both entries one pointer type, which the braced list needs. Each font grows
    // by a fifth, so 10 points become 12.
    for (QLabel* label : {static_cast<QLabel*>(lbelempresa), lbelmes}) {
        QFont font = label->font();
        font.setBold(true);
        font.setPointSizeF(font.pointSizeF() * 1.2);
        label->setFont(font);
    }
    auto* header = new QFrame;
    header->setObjectName("pnelcabecera");
    header->setFrameShape(QFrame::StyledPanel);
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->addWidget(lbelempresa, 1);
    headerLayout->addWidget(lbelmes);

    source_ = new ui::DataSource(&bitacora_, this);
    // The source starts no edit by itself and the grid refuses changes, appends and deletions,
    // which leaves elimina as this window's way to remove rows.
    source_->setAutoEdit(false);
    gridbitacora = new ui::DataGrid;
    gridbitacora->setObjectName("gridbitacora");
    gridbitacora->setDataSource(source_);
    gridbitacora->setColumns("Sistema;Usuario;Fecha;Hora;Glosa");
    gridbitacora->setReadOnly(true);
    gridbitacora->setAllowAppend(false);
    gridbitacora->setAllowDelete(false);
    gridbitacora->horizontalHeader()->setStretchLastSection(true); // the text takes the rest

    btonelimina = makeButton("btonelimina", QStringLiteral("&Elimina"));
    btonayuda = makeButton("btonayuda", QStringLiteral("A&yuda"));
    btonayuda->setEnabled(false); // until the program gives its help
    btonsale = makeButton("btonsale", QStringLiteral("&Sale"));
    connect(btonelimina, &QPushButton::clicked, this, &Tformbitacora::elimina);
    connect(btonayuda, &QPushButton::clicked, this, [this] {
        if (help_)
            help_(QString::fromUtf8(kHelpTopic));
    });
    // Leaving through close() makes closeEvent run, which resets the table.
    connect(btonsale, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btonelimina);
    buttons->addWidget(btonayuda);
    buttons->addWidget(btonsale);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(gridbitacora, 1);
    layout->addLayout(buttons);
}

Tformbitacora::~Tformbitacora() = default;

// An empty function disables the button again. The click handler reads help_ when it runs, so a
// later call here replaces the earlier help.
void Tformbitacora::setHelp(HelpRequest help) {
    help_ = std::move(help);
    btonayuda->setEnabled(static_cast<bool>(help_));
}

void Tformbitacora::showFromMenu() {
    try {
        // A closed table is passed over, and a failed move is only reported: the window is shown
        // in either case.
        if (bitacora_.active())
            bitacora_.last();
    } catch (...) {
        ui::reportCurrentException(this);
    }
    showMaximized();
    raise();
    activateWindow();
}

// The window is reused between openings, so the header is read again at each show to follow a
// change of company or process month.
void Tformbitacora::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    showHeader();
}

void Tformbitacora::showHeader() {
    lbelempresa->setFullText(QString::fromStdString(state_.company.Nombre));
    lbelmes->setText(QString::fromStdString(
        common::processMonthText(state_.process.month(), state_.process.year())));
}

void Tformbitacora::closeEvent(QCloseEvent* event) {
    try {
        if (bitacora_.active()) {
            // The table belongs to the caller, so a range or filter must not outlast the window.
            // An error here is reported and the window still closes.
            bitacora_.cancelRange();
            bitacora_.setFiltered(false);
        }
    } catch (...) {
        ui::reportCurrentException(this);
    }
    QWidget::closeEvent(event);
}

void Tformbitacora::keyPressEvent(QKeyEvent* event) {
    // Only a plain Escape counts; with a modifier the key goes on to the base class.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        btonsale->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Read through the reference at each call, so a change of login takes effect without rebuilding
// the window. With nobody logged in the answer is false.
bool Tformbitacora::isSupervisor() const {
    return user_.loggedIn() && user_.userType() == common::UserType::Supervisor;
}

void Tformbitacora::elimina() {
    // The log is the company's trace of who did what: only the supervisor may shorten it.
    if (!isSupervisor()) {
        ui::showWarning(this, QString::fromUtf8(kOnlySupervisorDeletes));
        return;
    }
    try {
        // Tested before the field is read, because an empty table has no current row to give a
        // date.
        if (!bitacora_.active() || bitacora_.isEmpty()) {
            ui::showInformation(this, QString::fromUtf8(kEmptyLog));
            return;
        }
        const std::optional<db::Date> day = bitacora_.field("Fecha").asDate();
        // Without a date there is no limit for the deletion, so nothing is asked or deleted.
        if (!day) {
            ui::showWarning(this, QString::fromUtf8(kEntryWithoutDate));
            return;
        }
        // The date is copied before asking, and the same value bounds the deletion, so what the
        // user confirms is what is applied. With 31 March selected, the entries of that day go
        // too.
        const QString question =
            QStringLiteral("Seguro que desea eliminar los registros hasta fecha %1 inclusive")
                .arg(QString::fromStdString(common::dateToText(*day)));
        if (!ui::confirmOkNo(this, question, {}, ui::MessageKind::Information))
            return;
        store::deleteEntriesThrough(bitacora_, *day);
    } catch (...) {
        ui::reportCurrentException(this);
    }
}

} // namespace tesela::users
