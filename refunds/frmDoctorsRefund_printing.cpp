// The print commands of the refund-to-doctors screen and its bank copy.
#include "frmDoctorsRefund.h"
#include "frmReportDateRefundSummary.h"
#include "frmReportRefundByVoucherNo.h"

#include "controls/FlexGrid.h"
#include "platform/db/Connection.h"
#include "platform/db/OwnTransaction.h"
#include "platform/db/TextForms.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "reports/frmSelectDateRange.h"
#include "services/CommandGuard.h"
#include "services/Module2.h"
#include "services/ReportRunner.h"
#include "shell/RuntimeState.h"
#include "shell/ServiceConnections.h"

#include <QDate>
#include <QDateEdit>
#include <QLineEdit>

namespace {

// The backslash is added here, so callers pass a bare file name such as
// DoctorsRefundHouseCase2.rpt.
QString reportFile(const QString &name)
{
    return State().ReportPath + QStringLiteral("\\") + name;
}

QString formTitle(const QString &caseType)
{
    return QStringLiteral("Doctors Refund Report")
            + (caseType == QLatin1String("H") ? QStringLiteral("House Case")
                                              : QStringLiteral("Private Case"));
}

// The eight digits of a voucher number written "RF" and eight digits; -1 for another form.
qint64 voucherCounter(const QString &number)
{
    // The length is checked first, so the loop below can read positions 2 to 9 without running
    // past the end. The prefix must be in capitals.
    if (number.size() != 10 || !number.startsWith(QLatin1String("RF")))
        return -1;
    // RF00000000 is a valid form and gives 0, which is why a refusal is -1. Eight digits reach
    // 99999999 at most, well inside a qint64.
    qint64 value = 0;
    for (int k = 2; k < 10; ++k) {
        const QChar ch = number.at(k);
        // Compared with the plain digits 0 to 9, because QChar::isDigit would also accept digits
        // of other scripts and the subtraction below would then give wrong values.
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return -1;
        // For RF00000123 the value stays 0 over the leading zeros, then runs 1, 12, 123.
        value = value * 10 + (ch.unicode() - '0');
    }
    return value;
}

// Shared by the direct printing and the viewer, so both report a failure with the same words.
void showPrintError(const std::exception &e)
{
    ui::MsgBox(CommandGuard::ErrorText(QStringLiteral("The doctors' refund forms cannot be "
                                                      "printed."),
                                       e),
               ui::OKOnly | ui::Critical);
}

} // namespace

// The criteria dialog supplies the dates and the case; the caller supplies the report file and the
// kind, which goes to the report as its last value.
void frmDoctorsRefund::PrintRefundSummary(const QString &ReportFile, const QString &SummaryKind)
{
    frmReportDateRefundSummary &criteria = frmReportDateRefundSummary::Instance();
    criteria.Show(this);
    // The dates are read as soon as Show returns, and if either one is empty the command ends
    // without a message.
    if (criteria.StartDate().isEmpty() || criteria.EndDate().isEmpty())
        return;
    const QString path = reportFile(ReportFile);
    // Tested before the report is opened, so a missing file is named with its full path and not
    // reported as a general failure.
    if (!Module2::FileExists(path)) {
        ui::MsgBox(path + QStringLiteral(" does not exists!"), ui::OKOnly | ui::Critical);
        return;
    }
    try {
        {
            // The inner block ends the hourglass before the report window is shown; without it the
            // wait cursor would last as long as ShowReport runs.
            ui::Hourglass hourglass;
            ReportRunner::OpenReport(QStringLiteral("Billing"), path,
                                     {criteria.StartDate(), criteria.EndDate(), QString(),
                                      criteria.CaseType(), SummaryKind});
        }
        ReportRunner::ShowReport(false, QStringLiteral("Doctors Refund Summary"), false, false);
    } catch (const std::exception &e) {
        ui::MsgBox(
                CommandGuard::ErrorText(QStringLiteral("The refund summary cannot be shown."), e),
                ui::OKOnly | ui::Critical);
    }
}

// Nothing is caught here: the direct printing and the viewer each catch what this throws and show
// the message.
void frmDoctorsRefund::OpenRefundFormReport(const QString &StartNumber, const QString &EndNumber,
                                            const QString &DoctorCode, const QString &CaseType)
{
    // Just the exact text "H" picks the house form. Any other value, an empty one included, gets
    // the private form, and the case is still passed on to the report as its fourth value.
    const QString file = CaseType == QLatin1String("H")
            ? QStringLiteral("DoctorsRefundHouseCase2.rpt")
            : QStringLiteral("DoctorsRefundPrivateCase2.rpt");
    ReportRunner::OpenReport(QStringLiteral("Billing"), reportFile(file),
                             {StartNumber, EndNumber, DoctorCode, CaseType});
}

bool frmDoctorsRefund::PrintRefundFormsDirect(const QString &StartNumber, const QString &EndNumber,
                                              const QString &DoctorCode, const QString &CaseType,
                                              qint16 Copies)
{
    // Stepping needs both ends in the voucher form: any other text would never reach the end.
    const qint64 first = voucherCounter(StartNumber);
    // Both ends are converted before either is judged, so one warning covers a wrong start, a
    // wrong end or both.
    const qint64 last = voucherCounter(EndNumber);
    if (first < 0 || last < 0) {
        ui::MsgBox(QStringLiteral("Voucher numbers are written RF followed by eight digits."),
                   ui::OKOnly | ui::Exclamation, QStringLiteral("Warning"));
        return false;
    }
    // With RF00000009 to RF00000011 and two copies, three reports are opened and each is printed
    // twice. A start above the end prints nothing and shows no warning. The first exception ends
    // the run, and the numbers after it are not tried.
    try {
        // Every number gets its run, whether a voucher carries it or not.
        for (qint64 n = first; n <= last; ++n) {
            // The counter is padded back to eight digits, so 10 becomes RF00000010. The same
            // number serves as start and end, which limits each report to one voucher number.
            const QString number = QStringLiteral("RF%1").arg(n, 8, 10, QLatin1Char('0'));
            OpenRefundFormReport(number, number, DoctorCode, CaseType);
            ReportRunner::PrintReportCopies(false, Copies);
        }
    } catch (const std::exception &e) {
        // The report that failed is dropped from the shared state before the message, so it is not
        // left there as the current one.
        State().CurrentReport.reset();
        showPrintError(e);
    }
    return true;
}

// Both the Reports menu and "Print All" end here. The proposed number is only a suggestion; what
// is printed is the range read back from the dialog.
void frmDoctorsRefund::printRefundFormRange(const QString &proposed, const QString &DoctorCode)
{
    // Both members are set before the dialog is shown, so StartNumber() and EndNumber() already
    // give the new proposal while it is open. The start member is shared with the release, recall
    // and date-change dialog, which overwrites it.
    m_startNumber = proposed;
    m_endNumber = proposed;
    frmReportRefundByVoucherNo &range = frmReportRefundByVoucherNo::Instance();
    range.Show(this, m_endNumber);
    const QString start = range.StartNumber();
    const QString end = range.EndNumber();
    // Without both ends there is no range, so the command ends without a message.
    if (start.isEmpty() || end.isEmpty())
        return;
    // Direct printing opens one report for each number, while the viewer below gets the whole
    // range in a single report. The result is not needed here, because the method has already
    // shown its own warning.
    if (range.PrintDirect()) {
        PrintRefundFormsDirect(start, end, DoctorCode, range.CaseType(), range.NoOfCopies());
        return;
    }
    showRefundForms(start, end, DoctorCode, range.CaseType());
}

// The viewer's own print command prints.
void frmDoctorsRefund::showRefundForms(const QString &StartNumber, const QString &EndNumber,
                                       const QString &DoctorCode, const QString &CaseType)
{
    try {
        // Opening must come first, as ShowReport is given no report of its own, just the title and
        // its switches.
        OpenRefundFormReport(StartNumber, EndNumber, DoctorCode, CaseType);
        ReportRunner::ShowReport(false, formTitle(CaseType), false, true);
    } catch (const std::exception &e) {
        State().CurrentReport.reset();
        showPrintError(e);
    }
}

void frmDoctorsRefund::PrintProcessedRefundForms(bool PrintAll)
{
    const FlexGrid *grid = flexProcessedTrans;
    const int row = grid->RowSel();
    if (PrintAll) {
        // The selected row's voucher is proposed, or an empty text when the header is selected.
        // The doctor comes from the tab's filter field as it reads now, not from the row.
        printRefundFormRange(row >= 1 ? grid->GetText(row, ppVoucherNo) : QString(),
                             TxtDoctorID2->text());
        return;
    }
    if (row < 1) // the header row is no voucher
        return;
    // An empty list still has one blank data row, so a selected row need not hold a voucher.
    const QString number = grid->GetText(row, ppVoucherNo);
    if (number.isEmpty())
        return;
    // The row holds the whole case text, but the form wants its first letter: "Private Case"
    // becomes "P", and a text that begins with H picks the house form.
    showRefundForms(number, number, grid->GetText(row, ppItemID),
                    grid->GetText(row, ppCase).left(1));
}

void frmDoctorsRefund::PrintDoctorsRefundForms()
{
    QString last;
    // The number is read from the database, so a failure is reported here and no dialog opens.
    try {
        last = GetLastVoucherNumber();
    } catch (const std::exception &e) {
        ui::MsgBox(CommandGuard::ErrorText(
                           QStringLiteral("The last refund voucher number cannot be read."), e),
                   ui::OKOnly | ui::Critical);
        return;
    }
    // The stored number comes back as its last eight characters, so the prefix is put in front
    // again: 00000123 is proposed as RF00000123. No doctor is given.
    printRefundFormRange(QStringLiteral("RF") + last, QString());
}

// Works in two stages: the doctors' rows are saved in one transaction, then the bank list is
// opened as a report. Each stage has its own message, so the user can tell whether the data was
// saved.
void frmDoctorsRefund::cmBankCopy_Click()
{
    // Both pickers on today for this showing only; the cashier's cut-off date stays.
    frmSelectDateRange &range = frmSelectDateRange::Instance();
    range.Show(this, [](frmSelectDateRange &dialog) {
        const QDate today = QDate::currentDate();
        dialog.dtpStartDate->setDate(today);
        dialog.dtpEndDate->setDate(today);
    });
    const QString start = range.StartDate();
    const QString end = range.EndDate();
    if (start.isEmpty() || end.isEmpty())
        return;
    // Taken once, so that the saved rows, the numbering and the report carry the same date even
    // when the run passes midnight.
    const QString runDate = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
    try {
        ui::Hourglass hourglass;
        // All doctors' rows and the run date's numbering, or none of them.
        db::RunInOwnTransaction(shell::CommonConnection(), [&](db::Connection &bank) {
            // The processed list uses the same procedure with "V" and the doctor of its filter.
            // Here the doctor is left empty and the kind is "D".
            db::Recordset rs
                    = bank.Execute(db::ProcedureCall(
                                           QStringLiteral("billing..sp_Bill_DoctorsRefundByOrder"))
                                           .Text(start)
                                           .Text(end)
                                           .Text(QString())
                                           .Text(QString())
                                           .Text(QStringLiteral("D")))
                              .First();
            while (!rs.Eof()) {
                // The total must restart for each doctor. ComputeVoucherAmounts only adds to it,
                // and loading the processed list adds to the same member.
                RefundNetTotal = 0;
                // A NULL goes to the bank as empty text.
                const QString doctor = rs.Text(QStringLiteral("ItemID"));
                // The names and the account are kept now, because the loop below leaves the
                // recordset on the next doctor's first row or at its end.
                const QString doctorName = rs.Text(QStringLiteral("DoctorName"));
                const QString lastName = rs.Text(QStringLiteral("LastName"));
                const QString firstName = rs.Text(QStringLiteral("FirstName"));
                const QString account = rs.Text(QStringLiteral("BankAccount"));
                // Relies on a doctor's rows standing together; separated groups would each be
                // saved as a row of their own. The end is tested before the field is read. Two
                // vouchers with net amounts of 800 and 200 give one bank row of 1000.
                while (!rs.Eof() && rs.Text(QStringLiteral("ItemID")) == doctor) {
                    ComputeVoucherAmounts(rs, CaseTextOf(rs));
                    rs.MoveNext();
                }
                bank.Execute(
                        db::ProcedureCall(QStringLiteral("Billing..spCash_SaveDocRefundtoBank"))
                                .Text(runDate)
                                .Text(doctor)
                                .Text(doctorName)
                                .Text(lastName)
                                .Text(firstName)
                                .Text(account)
                                .Text(db::PlainText(RefundNetTotal))
                                .Text(start)
                                .Text(end));
            }
            // Runs after the last doctor's row and inside the same transaction, so a failure here
            // also undoes the rows saved above.
            bank.Execute(
                    db::ProcedureCall(QStringLiteral("Billing..sp_Report_BankDoctorRefunds_Disk"))
                            .Text(runDate));
        });
    } catch (const std::exception &e) {
        ui::MsgBox(
                CommandGuard::ErrorText(
                        QStringLiteral("The bank copy of the doctors' refunds was not saved."), e),
                ui::OKOnly | ui::Critical);
        return;
    }
    // The transaction has ended by now, so a report failure does not undo the bank rows, and the
    // message says that they were saved.
    try {
        {
            ui::Hourglass hourglass;
            ReportRunner::OpenReport(
                    QStringLiteral("Billing"),
                    reportFile(QStringLiteral("DoctorsRefundSummaryBankFormat.rpt")), {runDate});
        }
        ReportRunner::ShowReport(false, QStringLiteral("Payroll for Doctors Report"), false, false);
    } catch (const std::exception &e) {
        State().CurrentReport.reset();
        ui::MsgBox(CommandGuard::ErrorText(QStringLiteral("The bank copy was saved; its report "
                                                          "cannot be shown."),
                                           e),
                   ui::OKOnly | ui::Critical);
    }
}
