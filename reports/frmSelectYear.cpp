/*
 * Asks for a year and gives it back as text, along with its first and last days.
 */
#include "frmSelectYear.h"

#include "shell/RuntimeState.h"

#include <QDateEdit>

using namespace criteria;

frmSelectYear::frmSelectYear()
    : PeriodPicker(QStringLiteral("frmSelectYear"), QStringLiteral("Select Month"))
{
    dtpReportDate = DatePicker(QStringLiteral("dtpReportDate"), this, QStringLiteral("yyyy"));
    addField(QStringLiteral("Report Month:"), dtpReportDate);
    finish([this] {
        // Set first because the other two results are built from it: 2024 gives 01/01/2024 and
        // 12/31/2024.
        m_selectedDate = dtpReportDate->date().toString(QStringLiteral("yyyy"));
        m_startDate = QStringLiteral("01/01/") + m_selectedDate;
        m_endDate = QStringLiteral("12/31/") + m_selectedDate;
        done(QDialog::Accepted);
    });
}

int frmSelectYear::Show(QWidget *owner, const std::function<void(frmSelectYear &)> &setUp)
{
    return showFor(owner, [&] {
        if (setUp)
            setUp(*this);
    });
}

void frmSelectYear::Form_Load()
{
    // The server date's month and day come along unseen, as the box shows just the year.
    dtpReportDate->setDate(StateDate(State().ServerDate));
}
