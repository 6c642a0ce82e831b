/*
 * Asks for a month and a collector's ID, with the collector's name shown beside it. Form_Load
 * starts from the server date and the signed-in employee, and the collector check is attached to
 * the ID box together with the name box. On acceptance the first-of-month text and the trimmed ID
 * become the results.
 */
#include "frmSelectMonthCollector.h"

#include "platform/ui/Focus.h"
#include "services/CollectorCheck.h"
#include "shell/RuntimeState.h"
#include "shell/ServiceConnections.h"

#include <QDateEdit>
#include <QLineEdit>

using namespace criteria;

frmSelectMonthCollector::frmSelectMonthCollector()
    : PeriodPicker(QStringLiteral("frmSelectMonthCollector"), QStringLiteral("Select Month"))
{
    dtpReportDate = DatePicker(QStringLiteral("dtpReportDate"), this, QStringLiteral("MMMM yyyy"));
    txtCollectorID = new QLineEdit(this);
    txtCollectorID->setObjectName(QStringLiteral("txtCollectorID"));
    txtCollectorID->setMaxLength(20);
    txtCollectorID->setFixedWidth(90);
    txtCollectorName = new QLineEdit(this);
    txtCollectorName->setObjectName(QStringLiteral("txtCollectorName"));
    // The name is for display: it can't be typed into or reached by Tab, and it is not among the
    // results.
    txtCollectorName->setReadOnly(true);
    txtCollectorName->setFocusPolicy(Qt::NoFocus);
    addField(QStringLiteral("Report Date:"), dtpReportDate);
    addField(QStringLiteral("Collector:"), {txtCollectorID, txtCollectorName});
    ui::UseFocusColor(txtCollectorID);
    SetUpCollectorCheck(txtCollectorID, txtCollectorName, CollectorCheckKind::LookUpEmpty);
    finish([this] {
        m_selectedDate = FirstOfMonthText(dtpReportDate);
        m_selectedCollector = txtCollectorID->text().trimmed();
        done(QDialog::Accepted);
    });
}

int frmSelectMonthCollector::Show(QWidget *owner,
                                  const std::function<void(frmSelectMonthCollector &)> &setUp)
{
    return showFor(owner, [&] {
        if (setUp)
            setUp(*this);
    });
}

void frmSelectMonthCollector::Form_Load()
{
    dtpReportDate->setDate(StateDate(State().ServerDate));
    // The ID and the name are filled from two separate sources here, so they agree only while both
    // describe the same employee.
    txtCollectorID->setText(shell::SignedInEmployeeCode());
    txtCollectorName->setText(State().CashierName);
}
