/*
 * Asks for a month and turns it into a first-of-month text and the month's first and last days.
 */
#include "frmSelectMonth.h"

#include "shell/RuntimeState.h"

#include <QDateEdit>

using namespace criteria;

frmSelectMonth::frmSelectMonth()
    : PeriodPicker(QStringLiteral("frmSelectMonth"), QStringLiteral("Select Month"))
{
    dtpReportDate = DatePicker(QStringLiteral("dtpReportDate"), this, QStringLiteral("MM/yyyy"));
    addField(QStringLiteral("Report Month:"), dtpReportDate);
    finish([this] {
        m_selectedDate = FirstOfMonthText(dtpReportDate);
        const QDate d = dtpReportDate->date();
        // The box shows no day but its date still has one, so it is stepped back to the 1st: 15
        // February 2024 less 14 days is 1 February. The next month starts on 1 March, and one day
        // less gives 02/29/2024.
        const QDate start = d.addDays(-(d.day() - 1));
        const QDate next = start.addMonths(1);
        m_startDate = start.toString(QStringLiteral("MM/dd/yyyy"));
        m_endDate = next.addDays(-next.day()).toString(QStringLiteral("MM/dd/yyyy"));
        done(QDialog::Accepted);
    });
}

int frmSelectMonth::Show(QWidget *owner, const std::function<void(frmSelectMonth &)> &setUp)
{
    return showFor(owner, [&] {
        if (setUp)
            setUp(*this);
    });
}

void frmSelectMonth::Form_Load()
{
    dtpReportDate->setDate(StateDate(State().ServerDate));
}
