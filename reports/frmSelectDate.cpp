#include "frmSelectDate.h"

#include "app/state/RuntimeState.h"
#include "platform/login/clsCurrentUser.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Keys.h"
#include "services/CollectorCheck.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace criteria;

frmSelectDate::frmSelectDate()
    : PeriodPicker(QStringLiteral("frmSelectDate"), QStringLiteral("Select Date"))
{
    dtpReportDate = DatePicker(QStringLiteral("dtpReportDate"), this, QStringLiteral("MM/dd/yyyy"));
    Label1 = addField(QStringLiteral("Report Date:"), dtpReportDate, QStringLiteral("Label1"));
    // Enter anywhere presses View.
    ui::SetDefaultButton(this, cmdView);
    finish([this] {
        m_selectedDate = DateText(dtpReportDate);
        done(QDialog::Accepted);
    });
}

int frmSelectDate::Show(QWidget *owner, const std::function<void(frmSelectDate &)> &setUp)
{
    return showFor(owner, [&] {
        if (setUp)
            setUp(*this);
    });
}

void frmSelectDate::Form_Load()
{
    Label1->setText(QStringLiteral("Report Date:"));
    cmdView->setText(QStringLiteral("&View Report"));
    dtpReportDate->setDate(StateDate(State().ServerDate));
}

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
        if (setUp)
            setUp(*this);
    });
}

void frmSelectDateRange::Form_Load()
{
    const QDate cutOff = StateDate(State().CutOffDate);
    dtpStartDate->setDate(cutOff);
    dtpEndDate->setDate(cutOff);
}

frmSelectMonth::frmSelectMonth()
    : PeriodPicker(QStringLiteral("frmSelectMonth"), QStringLiteral("Select Month"))
{
    dtpReportDate = DatePicker(QStringLiteral("dtpReportDate"), this, QStringLiteral("MM/yyyy"));
    addField(QStringLiteral("Report Month:"), dtpReportDate);
    finish([this] {
        m_selectedDate = FirstOfMonthText(dtpReportDate);
        const QDate d = dtpReportDate->date();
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
    txtCollectorID->setText(State().CurrentUser ? State().CurrentUser->EmployeeCode() : QString());
    txtCollectorName->setText(State().CashierName);
}
