/*
 * Builds a small modal dialog around a calendar, runs it and hands back the selected day, or
 * nullopt when it is dismissed in any way.
 */
#include "vouchers/windows/month_calendar.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QHBoxLayout>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace tesela::vouchers {

std::optional<QDate> pickDateInCalendar(QWidget* parent, const QDate& start, bool navigation) {
    QDialog dialog(parent);
    dialog.setObjectName("formcalendario");
    dialog.setWindowTitle(QStringLiteral("Calendario"));
    auto* calendar = new QCalendarWidget;
    calendar->setObjectName("calendario");
    calendar->setLocale(QLocale(QLocale::Spanish, QLocale::Chile));
    calendar->setFirstDayOfWeek(Qt::Monday);
    calendar->setSelectedDate(start);
    calendar->setNavigationBarVisible(navigation);
    // Hiding the bar alone would still let the keyboard leave the month, so the range is closed
    // too: a start of 10 February 2024 allows 1 to 29 February. An invalid start sets no limits.
    if (!navigation && start.isValid()) {
        calendar->setMinimumDate(QDate(start.year(), start.month(), 1));
        calendar->setMaximumDate(QDate(start.year(), start.month(), start.daysInMonth()));
    }
    auto* accept = new QPushButton(QStringLiteral("&Acepta"));
    auto* cancel = new QPushButton(QStringLiteral("&Cancela"));
    // Keeps Enter from choosing Cancela by default.
    cancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(accept);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(calendar);
    layout->addLayout(buttons);
    QObject::connect(accept, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    QObject::connect(calendar, &QCalendarWidget::activated, &dialog, &QDialog::accept);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The layout made the calendar a child of the dialog, so the day is read before the dialog is
    // destroyed on return.
    return calendar->selectedDate();
}

} // namespace tesela::vouchers
