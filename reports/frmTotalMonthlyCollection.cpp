/*
 * Collects a month and the receipts used in it, then opens and shows the total monthly collection
 * report. Leaving the date box stores the month and asks the database for the receipts text, which
 * can still be edited. View reads the boxes again and opens the report with them; if that works
 * the dialog closes and the report is shown. Both paths write m_selectedDate.
 */
#include "frmTotalMonthlyCollection.h"

#include "platform/ui/Focus.h"
#include "platform/ui/Hourglass.h"
#include "services/CommandGuard.h"
#include "services/Module1.h"
#include "services/ReportRunner.h"
#include "shell/RuntimeState.h"
#include "shell/ServiceConnections.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

using namespace criteria;

frmTotalMonthlyCollection::frmTotalMonthlyCollection()
    : PeriodPicker(QStringLiteral("frmTotalMonthlyCollection"),
                   QStringLiteral("Total Monthly Collection"))
{
    dtpReportDate = DatePicker(QStringLiteral("dtpReportDate"), this, QStringLiteral("MMMM yyyy"));
    txtCollectorName = new QLineEdit(this);
    txtCollectorName->setObjectName(QStringLiteral("txtCollectorName"));
    txtCollectorName->setReadOnly(true);
    txtCollectorName->setFocusPolicy(Qt::NoFocus);
    txtReceipt = new QLineEdit(this);
    txtReceipt->setObjectName(QStringLiteral("txtReceipt"));
    txtReceipt->setMinimumWidth(320);
    addField(QStringLiteral("Report Date:"), dtpReportDate);
    addField(QStringLiteral("Head Cashier:"), txtCollectorName);
    addField(QStringLiteral("Receipts Used:"), txtReceipt);
    EnterAsTab(dtpReportDate);
    EnterAsTab(txtReceipt);
    // The receipts are fetched when the date box is left, not at each change of the date, so
    // stepping through months runs no queries.
    ui::OnLostFocus(dtpReportDate, [this] { dtpReportDate_LostFocus(); });
    finish([this] { cmdView_Click(); });
}

int frmTotalMonthlyCollection::Show(QWidget *owner,
                                    const std::function<void(frmTotalMonthlyCollection &)> &setUp)
{
    return showFor(owner, [&] {
        if (setUp)
            setUp(*this);
    });
}

void frmTotalMonthlyCollection::Form_Load()
{
    // Stays empty after loading until the date box loses focus, as setting the date in code does
    // not fetch the receipts.
    txtReceipt->clear();
    txtCollectorName->clear();
    dtpReportDate->setDate(StateDate(State().ServerDate));
    txtCollectorName->setText(Module1::GetEmployeeName(State().HeadCashierID));
}

void frmTotalMonthlyCollection::dtpReportDate_LostFocus()
{
    m_selectedDate = FirstOfMonthText(dtpReportDate);
    CommandGuard::Run([this] {
        ui::Hourglass hourglass;
        db::Connection &connection = shell::CommonConnection();
        // This call carries the month and the next one does not, so this one has to run first, on
        // the same connection.
        connection.Execute(
                db::ProcedureCall(
                        QStringLiteral("BILLING..spCash_ReportTotalMonthlyCollection_Receipts"))
                        .Text(m_selectedDate));
        const db::Recordset rs
                = connection
                          .Execute(db::ProcedureCall(QStringLiteral("BILLING..spCash_GetReceipts")))
                          .First();
        // With no row returned the box keeps the text it had.
        if (rs.IsOpen() && !rs.Eof())
            txtReceipt->setText(rs.Text(QStringLiteral("Receipts")));
    });
}

void frmTotalMonthlyCollection::cmdView_Click()
{
    // Read again from the box, so the result does not depend on the lost-focus handler having run.
    m_selectedDate = FirstOfMonthText(dtpReportDate);
    const RuntimeState &st = State();
    // The receipts text is cut to its first 254 characters here; the box itself sets no such
    // limit.
    const QVariantList values {st.HospitalName.toUpper(), st.HospitalAddress, m_selectedDate,
                               txtCollectorName->text(), txtReceipt->text().left(ReceiptsLength)};
    const bool opened = CommandGuard::Run([&] {
        ui::Hourglass hourglass;
        ReportRunner::OpenReport(
                QStringLiteral("Billing"),
                st.ReportPath + QStringLiteral("\\ReportTotalMonthlyCollection.rpt"), values);
    });
    // If the report did not open, the dialog stays up with its entries.
    if (!opened)
        return;
    // The dialog is closed before the report is shown. Showing has a guard of its own, so a
    // failure there leaves the dialog accepted.
    done(QDialog::Accepted);
    CommandGuard::Run([] {
        ReportRunner::ShowReport(false, QStringLiteral("Total Monthly Collection"), false, false);
    });
}
