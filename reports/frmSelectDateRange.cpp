/*
 * Asks for a start and an end date and keeps both as text when the dialog is accepted.
 */
#include "frmSelectDateRange.h"

#include "shell/RuntimeState.h"

#include <QDateEdit>

using namespace criteria;

frmSelectDateRange::frmSelectDateRange()
    : PeriodPicker(QStringLiteral("frmSelectDateRange"), QStringLiteral("Select Date Range"))
{
    dtpStartDate = DatePicker(QStringLiteral("dtpStartDate"), this, QStringLiteral("MM/dd/yyyy"));
    dtpEndDate = DatePicker(QStringLiteral("dtpEndDate"), this, QStringLiteral("MM/dd/yyyy"));
    addField(QStringLiteral("Start Date:"), dtpStartDate);
    addField(QStringLiteral("End Date:"), dtpEndDate);
    finish([this] {
        m_startDate = DateText(dtpStartDate);
        m_endDate = DateText(dtpEndDate);
        done(QDialog::Accepted);
    });
}

int frmSelectDateRange::Show(QWidget *owner, const std::function<void(frmSelectDateRange &)> &setUp)
{
    return showFor(owner, [&] {
        // The set-up is empty by default, and calling an empty std::function throws, so it is
        // tested first.
        if (setUp)
            setUp(*this);
    });
}

void frmSelectDateRange::Form_Load()
{
    // Read once and used for both boxes, so the range starts as the single cut-off day.
    const QDate cutOff = StateDate(State().CutOffDate);
    dtpStartDate->setDate(cutOff);
    dtpEndDate->setDate(cutOff);
}
