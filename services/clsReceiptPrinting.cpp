/*
 * Collects a receipt's lines in memory, writes them as rows of the print buffer table tbCashDumpOR
 * under the user's code, and opens the report that prints them. The usual path is AddDetail or
 * AddSavedLines, then either SetConnect with SaveBuffer or the single call WriteBuffer, then
 * PrintReceipt. A copy of the rows can be kept under the receipt number and loaded again for a
 * reprint. PrintPrincipal stands apart: it takes its figures from one procedure and not from the
 * buffer.
 */
#include "clsReceiptPrinting.h"

#include "Module1.h"
#include "ORStyles.h"
#include "ReportRunner.h"
#include "frmReport.h"
#include "shell/ServiceConnections.h"

#include "platform/db/OwnTransaction.h"
#include "platform/db/TextForms.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "shell/RuntimeState.h"

#include <QStringList>
#include <algorithm>

using shell::LoginConnection;
using shell::SignedInEmployeeCode;

namespace {

// The company address as street and town; the server joins the texts, so a missing
// street or town makes the whole value NULL.
const QString CompanyAddressSql
        = QStringLiteral("SELECT c.HouseStreet + ', ' + a.Town AS Address "
                         "FROM BUILD_FILE..tbCoCompany c "
                         "LEFT JOIN BUILD_FILE..tbcoAddress a ON a.ZipCode = c.ZipCode "
                         "WHERE c.AccountNum = ?");

// The comparison is exact, case included: "ma" does not match "MA".
bool isOneOf(const QString &text, std::initializer_list<const char *> values)
{
    return std::any_of(values.begin(), values.end(),
                       [&](const char *v) { return text == QLatin1String(v); });
}

// The pharmacy receipts of client IPU by discount code.
QString pharmacyFile(const QString &discountCode, const QString &cashFile, const QString &other)
{
    // This code has one file whatever the caller passes; the callers choose only the names for the
    // cash group and for the rest.
    if (discountCode == QLatin1String("CF"))
        return QStringLiteral("\\ORSCDiscount.rpt");
    if (isOneOf(discountCode, {"MA", "CZ", "DK", "D2"}))
        return cashFile;
    return other;
}

} // namespace

// The list starts with one blank line, so the lines that AddDetail appends begin at index 1, and
// the index becomes the line number in the buffer. The blank line itself is not written while its
// amount is zero.
clsReceiptPrinting::clsReceiptPrinting()
{
    m_details.append(ReceiptDetailLine());
}

// Creates a connection object on first need, so the other methods can use the reference without
// testing for null.
db::Connection &clsReceiptPrinting::connection()
{
    if (!m_connect)
        m_connect = std::make_shared<db::Connection>();
    return *m_connect;
}

// Also starts a new print job: the delete runs at once on the new connection. Call it before
// SaveBuffer, as a later call would remove the rows just written.
void clsReceiptPrinting::SetConnect(std::shared_ptr<db::Connection> value)
{
    m_connect = std::move(value);
    clearUsersRows(connection());
}

// The rows are found by the signed-in employee's code, while bufferRows writes them under
// m_userID; the two must be the same code for a new job to start with an empty buffer.
void clsReceiptPrinting::clearUsersRows(db::Connection &c)
{
    c.Execute(QStringLiteral("DELETE FROM BILLING..tbCashDumpOR WHERE userid = ?"),
              {SignedInEmployeeCode()});
}

void clsReceiptPrinting::SetPayor(const QString &value)
{
    m_payor = db::Ticked(value);
}

void clsReceiptPrinting::AddDetail(const QString &strAccountCode, const QString &strChargeSlip,
                                   const QString &strDescription, db::Currency curAmount,
                                   const QString &strReceiptNum, double dblQty,
                                   db::Currency curDiscount, const QString &strDeptCode,
                                   db::Currency curManuDiscount, db::Currency curCashPrice,
                                   db::Currency curDiscPercent, double dblPatientLoyalty,
                                   double dblDoctorLoyalty)
{
    // Decides whether the department is part of the key. Two calls with the same account code and
    // slip, amounts 100 and 50, and different departments stay two lines when it is, and become
    // one line of 150 when it is not.
    const bool byDepartment = !State().IsNotAllowORPrintDetailed;
    for (ReceiptDetailLine &line : m_details) {
        if (line.AccountCode == strAccountCode && line.ChargeSlip == strChargeSlip
            && (!byDepartment || line.DeptCode == strDeptCode)) {
            // Only the amount and the loyalty points add up. Description, receipt number,
            // quantity, discounts and prices stay as the first call for this key gave them.
            line.Amount += curAmount;
            line.PatientLoyalty += dblPatientLoyalty;
            line.DoctorLoyalty += dblDoctorLoyalty;
            return;
        }
    }
    ReceiptDetailLine line;
    line.AccountCode = strAccountCode;
    line.ChargeSlip = strChargeSlip;
    line.Description = strDescription;
    line.Amount = curAmount;
    line.ReceiptNum = strReceiptNum;
    line.Qty = dblQty;
    line.Discount = curDiscount;
    line.DeptCode = strDeptCode;
    line.ManuDiscount = curManuDiscount;
    line.CashPrice = curCashPrice;
    line.DiscPercent = curDiscPercent;
    line.PatientLoyalty = dblPatientLoyalty;
    line.DoctorLoyalty = dblDoctorLoyalty;
    m_details.append(line);
}

// Feeds a saved receipt's lines through AddDetail, so they merge by the same key as new ones and
// join the lines already collected. The lines carry no discounts or prices: those arguments are
// passed as zero.
void clsReceiptPrinting::AddSavedLines(const QString &receiptNumber)
{
    db::Recordset lines = connection()
                                  .Execute(db::ProcedureCall(
                                                   QStringLiteral("BILLING..spCash_InquiryDetail"))
                                                   .Text(receiptNumber))
                                  .First();
    // ItemID takes the place of the department code, and so takes part in the merging when lines
    // are kept by department.
    for (; !lines.Eof(); lines.MoveNext())
        AddDetail(lines.Text(QStringLiteral("Code")), lines.Text(QStringLiteral("Reference")),
                  lines.Text(QStringLiteral("Description")),
                  db::Currency::FromDouble(lines.Number(QStringLiteral("Amount"))), receiptNumber,
                  lines.Number(QStringLiteral("Qty")), db::Currency(),
                  lines.Text(QStringLiteral("ItemID")), db::Currency(), db::Currency(),
                  db::Currency());
}

// Only builds the calls and runs none, so that the callers have every row ready before they open
// their transaction. The count handed back in reprinted covers the receipt's own lines and not the
// extra rows of m_bufferRows.
QList<db::ProcedureCall> clsReceiptPrinting::bufferRows(int &reprinted) const
{
    const RuntimeState &st = State();
    const bool k7we = st.ClientName == QLatin1String("K7WE");
    // Loyalty points are earned on in-patient bill payments only, and a temporary
    // receipt's lines earned theirs when the temporary receipt was issued.
    const bool loyalty = m_paymentCode.left(2) == QLatin1String("IN");

    // The words state the whole receipt's total, and every row carries the same text. They are
    // therefore needed before the first row is built.
    db::Currency total;
    for (const ReceiptDetailLine &line : m_details)
        total += line.Amount;
    const QString words = ORStyles::AmountInWords(total);

    QList<db::ProcedureCall> rows;
    reprinted = 0;
    for (qsizetype i = 0; i < m_details.size(); ++i) {
        const ReceiptDetailLine &line = m_details.at(i);
        // A skipped line still uses up its index. With the blank line at 0 and amounts of 300, 0
        // and 200 after it, the rows get the line numbers 1 and 3, the words are for 500, and
        // reprinted is 2.
        if (line.Amount.IsZero())
            continue;
        // Tested per line, because one receipt can hold lines of a temporary receipt (number
        // starting with PR) next to lines of its own.
        const bool earns = loyalty && line.ReceiptNum.left(2) != QLatin1String("PR");
        rows.append(Module1::BuildSaveDumpTableSql(
                m_userID, qint16(i), k7we ? m_itemID : line.AccountCode, line.Description,
                db::AmountText(line.Qty), db::AmountText(line.Amount), line.ReceiptNum, words,
                m_cashMode, m_checkMode, m_creditCardMode, line.ChargeSlip,
                db::AmountText(line.Discount), line.ManuDiscount, line.CashPrice, line.DiscPercent,
                earns ? line.PatientLoyalty : 0.0, earns ? line.DoctorLoyalty : 0.0,
                st.ReceiptPWDID));
        ++reprinted;
    }
    // Appended last, so the prepared extra rows are executed after the receipt's own lines.
    rows += m_bufferRows;
    return rows;
}

// Logs one entry for each written line, not one for the receipt. Both callers run it after the
// buffer transaction, so an error raised there leaves no log entry for lines that were not stored.
void clsReceiptPrinting::logReprints(int reprinted)
{
    if (State().ClientName != QLatin1String("K7WE"))
        return;
    for (int i = 0; i < reprinted; ++i)
        LoginConnection().Execute(
                db::ProcedureCall(QStringLiteral("Billing..spCash_SaveChargeSlipReprinting"))
                        .Text(m_receiptNum)
                        .Text(SignedInEmployeeCode()));
}

// Adds to whatever the buffer holds and clears nothing itself; the clearing is done by SetConnect
// beforehand.
void clsReceiptPrinting::SaveBuffer()
{
    int reprinted = 0;
    const QList<db::ProcedureCall> rows = bufferRows(reprinted);
    // Without rows there is nothing to commit, so no transaction is opened.
    if (!rows.isEmpty()) {
        // One transaction for the receipt's rows: auto-committed, each would be a synced
        // write of its own while the cashier waits. It locks only the file it writes.
        db::RunInTransaction(
                connection(),
                [&](db::Connection &c) {
                    for (const db::ProcedureCall &row : rows)
                        c.Execute(row);
                },
                db::Connection::Locks::AsWritten);
    }
    logReprints(reprinted);
}

// Does the work of SetConnect, SaveBuffer and KeepPrintedLines in one transaction. It stores the
// connection directly, since SetConnect would run its delete outside that transaction. An empty
// keptAs means that no copy is kept for a reprint.
void clsReceiptPrinting::WriteBuffer(std::shared_ptr<db::Connection> value,
                                     const QString &keptAs)
{
    m_connect = std::move(value);
    int reprinted = 0;
    const QList<db::ProcedureCall> rows = bufferRows(reprinted);
    // In the order of the three steps, committed once and locking only the file written:
    // each commit is a synced write while the cashier waits.
    db::RunInTransaction(
            connection(),
            [&](db::Connection &c) {
                // The order matters: clearing after the inserts would delete the new rows, and
                // keepRows copies what the inserts have just stored. The transaction is opened
                // even when there are no rows, because the old ones must still go.
                clearUsersRows(c);
                for (const db::ProcedureCall &row : rows)
                    c.Execute(row);
                if (!keptAs.isEmpty())
                    keepRows(c, keptAs);
            },
            db::Connection::Locks::AsWritten);
    logReprints(reprinted);
}

namespace {

// The print-buffer columns the receipt files read, kept with a receipt for its reprint.
const QString PrintedColumns
        = QStringLiteral("LineNumber, AccountCode, Description, Qty, Amount, RefNum, "
                         "AmountInWords, CashMode, CheckMode, CreditCardMode, ChargeSlip, "
                         "Discount, ManualDiscount, CashPrice, DiscountPercent");

} // namespace

// Call it after SaveBuffer and before the next job clears the user's rows, since it copies from
// the buffer and not from the lines in memory.
void clsReceiptPrinting::KeepPrintedLines()
{
    keepRows(connection(), m_receiptNum);
}

// The delete comes first so that keeping the same receipt again replaces its copy and does not
// double the lines.
void clsReceiptPrinting::keepRows(db::Connection &c, const QString &receiptNumber)
{
    // The rows are kept in the print buffer itself, under the receipt's number where the
    // user's code goes: a user's rows are cleared by each new job, these stay.
    c.Execute(QStringLiteral("DELETE FROM BILLING..tbCashDumpOR WHERE userid = ?"),
              {receiptNumber});
    // Both places marked %1 receive the same column list, which keeps the target and source
    // columns in step. Only userid changes, from m_userID to the receipt number.
    c.Execute(QStringLiteral("INSERT INTO BILLING..tbCashDumpOR (userid, %1) "
                             "SELECT ?, %1 FROM BILLING..tbCashDumpOR "
                             "WHERE userid = ?")
                      .arg(PrintedColumns),
              {receiptNumber, m_userID});
}

// The reverse of keepRows: copies the rows kept under the receipt number back under the user's
// code, and the kept ones stay for further reprints. Blank numbers are refused before any query.
// The user's rows should be cleared beforehand, because the copies are added to those present.
bool clsReceiptPrinting::LoadPrintedLines(const QString &strRefNum)
{
    const QString number = db::TrimBlanks(strRefNum);
    if (number.isEmpty())
        return false;
    // The rows take this job's modes of payment, as the rows it writes itself would.
    connection().Execute(
            QStringLiteral("INSERT INTO BILLING..tbCashDumpOR (userid, %1) "
                           "SELECT ?, LineNumber, AccountCode, Description, Qty, Amount, RefNum, "
                           "AmountInWords, ?, ?, ?, ChargeSlip, Discount, ManualDiscount, "
                           "CashPrice, DiscountPercent FROM BILLING..tbCashDumpOR "
                           "WHERE userid = ?")
                    .arg(PrintedColumns),
            {m_userID, m_cashMode, m_checkMode, m_creditCardMode, number});
    // Counts all rows under the user's code, which tells the caller whether there is anything to
    // print. False means that no lines were kept for this number and the buffer is empty.
    db::Recordset rs = connection().OpenRecordset(
            QStringLiteral("SELECT count(*) AS n FROM BILLING..tbCashDumpOR WHERE userid = ?"),
            {m_userID});
    return !rs.Eof() && rs.Number(QStringLiteral("n")) > 0;
}

// Reads the first row only, and gives empty text when the receipt has none.
QString clsReceiptPrinting::GetDiscountType(const QString &strRefNum)
{
    db::Recordset rs = LoginConnection().OpenRecordset(
            QStringLiteral(
                    "SELECT Discounttype FROM Billing..tbcashcommunication WHERE refnum = ?"),
            {strRefNum});
    return rs.Eof() ? QString() : rs.Text(QStringLiteral("Discounttype"));
}

// The argument is compared with the company's AccountNum, so it must be an account number in spite
// of its name.
QString clsReceiptPrinting::GetCAddress(const QString &sAddress)
{
    db::Recordset rs = LoginConnection().OpenRecordset(CompanyAddressSql, {sAddress});
    return rs.Eof() ? QString() : rs.Text(QStringLiteral("Address"));
}

// The first matching rule decides, so the order of the tests is the precedence. Each name starts
// with a backslash because the caller appends it directly to the report path.
QString clsReceiptPrinting::ReceiptReportFile() const
{
    const RuntimeState &st = State();
    const bool version2 = st.ActivateORVersion2 == 1;
    const QString ordinary = version2 ? QStringLiteral("\\ORVer2.rpt") : QStringLiteral("\\OR.rpt");
    const QString reprint
            = version2 ? QStringLiteral("\\ORReprintVer2.rpt") : QStringLiteral("\\ORReprint.rpt");

    // Every path in this block returns, so the receipt type and VAT rules further down do not
    // apply to this client. A company payment wins over pharmacy revenue: CP with PH gives
    // ORCompany.rpt.
    if (st.ClientName == QLatin1String("IPU")) {
        if (m_paymentType == QLatin1String("CP"))
            return QStringLiteral("\\ORCompany.rpt");
        if (m_revenueID == QLatin1String("PH"))
            return pharmacyFile(m_discountCode, QStringLiteral("\\ORCash.RPT"),
                                QStringLiteral("\\ORPharma.rpt"));
        if (m_reprint)
            return reprint;
        // Reached only when the receipt is neither pharmacy revenue nor a reprint. With m_isPharma
        // set, code MA then gives ORCash.rpt and a code outside the lists gives
        // ORPharmaReprint.rpt.
        if (!m_isPharma)
            return ordinary;
        return pharmacyFile(m_discountCode, QStringLiteral("\\ORCash.rpt"),
                            QStringLiteral("\\ORPharmaReprint.rpt"));
    }

    if (m_orType == QLatin1String("MANUAL"))
        return QStringLiteral("\\ManualOR.rpt");
    if (m_orType == QLatin1String("TR"))
        return QStringLiteral("\\TR.rpt");
    // Applies only while no receipt type is set. It comes before the reprint test, so a reprint of
    // payment type V still uses OR_VAT.RPT.
    if (m_orType.isEmpty() && st.IsSepORVAT) {
        if (m_paymentType == QLatin1String("MIRVANE"))
            return QStringLiteral("\\OR_Mirvane.rpt");
        if (m_paymentType == QLatin1String("V"))
            return QStringLiteral("\\OR_VAT.RPT");
    }
    return m_reprint ? reprint : ordinary;
}

// The report takes these 30 values by position. PrintReceipt overwrites index 22 (cash tendered)
// and index 24 (cash amount), so a value inserted or moved before them means changing those
// indexes too.
QVariantList clsReceiptPrinting::ReceiptParameters(const QString &discountType,
                                                   const QString &idNumber) const
{
    const RuntimeState &st = State();
    return {m_receiptNum,  m_roomID,       m_hospnum,          m_payor,         m_address,
            m_totalAmount, m_cashier,      m_company,          m_dcrDate,       m_paymentOf,
            m_checkerID,   m_assessUserID, m_userID,           m_assessNum,     m_particulars,
            m_bank,        m_checkNo,      m_checkAmount,      m_card,          m_approvalNumber,
            m_cardAmount,  m_transDate,    m_cashTendered,     m_changeAmount,  m_cashAmount,
            discountType,  st.ReceiptTIN,  st.ReceiptBusiness, st.ReceiptPWDID, idNumber};
}

// Lists each charge slip once, in the order of its first line: lines with slips B, A, B give "B,
// A". It reads the buffer table, so the rows must be written or loaded before. Lines without a
// slip and those marked WT are left out.
QString clsReceiptPrinting::ReferencesText()
{
    QStringList references;
    db::Recordset rs = connection().OpenRecordset(
            QStringLiteral("SELECT ChargeSlip, min(LineNumber) AS FirstLine "
                           "FROM BILLING..tbCashDumpOR WHERE userid = ? "
                           "AND isnull(ChargeSlip, '') <> '' AND ChargeSlip <> 'WT' "
                           "GROUP BY ChargeSlip ORDER BY min(LineNumber)"),
            {m_userID});
    for (; !rs.Eof(); rs.MoveNext())
        references << rs.Text(QStringLiteral("ChargeSlip")).trimmed();
    return references.join(QStringLiteral(", "));
}

// Finds the receipts whose AppliedORNumber is this receipt's number, and returns their numbers as
// one text with the sum of their amounts.
AppliedTemporaryReceipts clsReceiptPrinting::GetAppliedTemporaryReceipts()
{
    AppliedTemporaryReceipts applied;
    // An empty number would match every header whose AppliedORNumber is blank and add up unrelated
    // receipts.
    if (m_receiptNum.isEmpty())
        return applied;
    QStringList numbers;
    db::Recordset rs = LoginConnection().OpenRecordset(
            QStringLiteral("SELECT RefNum, isnull(Amount, 0) AS Amount "
                           "FROM Billing..tbCashORMaster WHERE AppliedORNumber = ? "
                           "ORDER BY RefNum"),
            {m_receiptNum});
    for (; !rs.Eof(); rs.MoveNext()) {
        numbers << rs.Text(QStringLiteral("RefNum"));
        applied.Amount += db::Currency::FromDouble(rs.Number(QStringLiteral("Amount")));
    }
    applied.Numbers = numbers.join(QStringLiteral(", "));
    return applied;
}

// Expects the buffer rows to be in place already, since the Particulars subreport gets only the
// user's code and the reference list.
void clsReceiptPrinting::PrintReceipt()
{
    const RuntimeState &st = State();
    QString idNumber;
    // For these clients, or with the setting on, the date is read from the saved header even if
    // the caller gave one, and the ID number is taken along. Otherwise the query serves only to
    // fill a missing date, and the ID number stays empty.
    const bool reread = isOneOf(st.ClientName, {"ZUVO", "PENUX", "JEB"})
            || db::Field(QString(), st.IsAllowedDefaultProcess).AsBool();
    // A receipt prints its own date: the save hands over none.
    if (reread || m_transDate.isEmpty()) {
        db::Recordset rs = LoginConnection().OpenRecordset(
                QStringLiteral("SELECT transdate, IDNum FROM Billing..tbCashORMaster "
                               "WHERE refnum = ?"),
                {m_receiptNum});
        // A receipt not on file keeps the caller's date and has no ID number.
        if (!rs.Eof()) {
            m_transDate = rs.Text(QStringLiteral("transdate"));
            if (reread)
                idNumber = rs.Text(QStringLiteral("IDNum"));
        }
    }
    // The money of the temporary receipts the payment took over was taken, and counted,
    // when they were issued: the receipt names them and prints the rest as cash.
    const AppliedTemporaryReceipts applied = GetAppliedTemporaryReceipts();
    const double temporary = applied.Amount.ToDouble();
    // Never goes below zero: cash of 500 with 200 in temporary receipts prints 300, and cash of
    // 100 prints 0. The members keep the full amounts, so printing the same object again does not
    // subtract twice.
    const double cashAmount = qMax(0.0, m_cashAmount - temporary);
    const double cashTendered = qMax(0.0, m_cashTendered - temporary);

    {
        // The block ends the wait cursor before the report is shown, so it does not stay on while
        // the user reads the receipt.
        ui::Hourglass hourglass;
        const QString file = ReceiptReportFile();
        const QString discountType = GetDiscountType(m_receiptNum);
        // Must come before ReceiptParameters, which copies m_address into the values. An address
        // set by the caller is kept.
        if (m_address.isEmpty())
            m_address = GetCAddress(idNumber);

        QVariantList values = ReceiptParameters(discountType, idNumber);
        values[22] = cashTendered;
        values[24] = cashAmount;
        ReportRunner::OpenReportNoExport(QStringLiteral("Billing"), st.ReportPath + file, values);
        // Uses the reduced cash amount as the main report does, and names the temporary receipts
        // with their sum, so that the two parts agree. These values also go by position.
        ReportRunner::OpenSubreportWithLogOn(
                QStringLiteral("PaymentSummary"),
                {cashAmount, m_checkAmount, m_checkNo, m_totalAmount, m_card, m_approvalNumber,
                 m_cardAmount, m_bank, applied.Numbers, temporary});
        ReportRunner::OpenSubreportWithLogOn(QStringLiteral("Particulars"),
                                             {m_userID, ReferencesText()});
        if (st.ActivateCashierUserNameSubreport == 1)
            ReportRunner::OpenSubreportWithLogOn(QStringLiteral("GetEmployeeName"), {m_userID});
    }

    ReportRunner::ShowReport(false, QStringLiteral("Receipt Viewing"), m_directPrint, true);
}

// Prints the principal receipt for m_receiptNum. One procedure call returns the batch series,
// counts and amounts, which are then matched to the report's parameters by name.
void clsReceiptPrinting::PrintPrincipal(const QString &strCollectionDate,
                                        const QString &strRemittanceDate)
{
    using db::Direction;
    // PrincipalOR is the only input; the other ten are outputs, read back below under the same
    // names.
    db::ProcedureCall call(QStringLiteral("BILLING..spCash_PrincipalOR"));
    call.Named(QStringLiteral("PrincipalOR"), m_receiptNum)
            .Named(QStringLiteral("UserID"), QString(), Direction::Output)
            .Named(QStringLiteral("CashAmount"), 0.0, Direction::Output)
            .Named(QStringLiteral("CheckAmount"), 0.0, Direction::Output)
            .Named(QStringLiteral("BatchSeries1"), QString(), Direction::Output)
            .Named(QStringLiteral("BatchSeries2"), QString(), Direction::Output)
            .Named(QStringLiteral("BatchAmount1"), 0.0, Direction::Output)
            .Named(QStringLiteral("BatchAmount2"), 0.0, Direction::Output)
            .Named(QStringLiteral("Amount"), 0.0, Direction::Output)
            .Named(QStringLiteral("BatchCount1"), 0, Direction::Output)
            .Named(QStringLiteral("BatchCount2"), 0, Direction::Output);
    const db::ProcedureResult result = connection().Execute(call);

    auto text = [&](const char *name) { return result.Output(QLatin1String(name)).toString(); };
    auto money = [&](const char *name) {
        return db::Currency::FromVariant(result.Output(QLatin1String(name)));
    };
    // The counts are small integers; a larger count stops at the largest one.
    auto count = [&](const char *name) {
        // A count of 40000 becomes 32767, and an output that does not convert to a number reads 0.
        const qint64 n = result.Output(QLatin1String(name)).toLongLong();
        return int(std::clamp<qint64>(n, -32768, 32767));
    };
    // The employee the procedure returns, used only for the payor's name. The report's own USERID
    // parameter gets m_userID instead.
    const QString userId = text("UserID");
    const db::Currency amount = money("Amount");

    const RuntimeState &st = State();
    std::shared_ptr<report::Report> rpt
            = report::Report::Open(st.ReportPath + QStringLiteral("\\OR_SERIES.rpt"));
    if (m_connect)
        rpt->SetConnection(m_connect);
    rpt->SetTitle(st.HospitalName);
    rpt->SetSubject(st.HospitalAddress);
    for (report::ReportTable *table : rpt->Tables())
        ReportRunner::SetReportTableLogOn(*table);

    // Goes through the parameters the report has, so one that lacks some of them still works.
    // Names are compared in upper case, whatever their spelling in the report file.
    for (report::ParameterField *field : rpt->ParameterFields()) {
        const QString name = field->Name().toUpper();
        QVariant value;
        if (name == QLatin1String("@PRINCIPALOR") || name == QLatin1String("RECEIPTNUM"))
            value = m_receiptNum;
        else if (name == QLatin1String("PAYOR"))
            value = Module1::GetEmployeeName(userId).toUpper();
        else if (name == QLatin1String("HOSPNUM"))
            value = m_hospnum;
        else if (name == QLatin1String("AMOUNTINWORDS"))
            value = ORStyles::AmountInWords(amount);
        else if (name == QLatin1String("PAYMODE"))
            value = m_payMode;
        else if (name == QLatin1String("CHECKNO"))
            value = m_checkNo;
        else if (name == QLatin1String("CHECKDATE"))
            value = m_checkDate;
        else if (name == QLatin1String("BANK"))
            value = m_bank;
        else if (name == QLatin1String("CASHIER"))
            value = m_cashier;
        else if (name == QLatin1String("USERID"))
            value = m_userID;
        else if (name == QLatin1String("CASHAMOUNT"))
            value = money("CashAmount").ToDouble();
        else if (name == QLatin1String("CHECKAMOUNT"))
            value = money("CheckAmount").ToDouble();
        else if (name == QLatin1String("BATCHSERIES1"))
            value = text("BatchSeries1");
        else if (name == QLatin1String("BATCHSERIES2"))
            value = text("BatchSeries2");
        else if (name == QLatin1String("BATCHAMOUNT1"))
            value = money("BatchAmount1").ToDouble();
        else if (name == QLatin1String("BATCHAMOUNT2"))
            value = money("BatchAmount2").ToDouble();
        else if (name == QLatin1String("REMITTANCEDATE"))
            value = strRemittanceDate;
        else if (name == QLatin1String("COLLECTIONDATE"))
            value = strCollectionDate;
        else if (name == QLatin1String("BATCHCOUNT1"))
            value = count("BatchCount1");
        else if (name == QLatin1String("BATCHCOUNT2"))
            value = count("BatchCount2");
        else
            continue;
        // Reached only for a recognised name; any other parameter is passed over above and gets no
        // value here.
        field->AddCurrentValue(value);
    }

    // The report goes into the viewer after all parameters are filled and before the window opens
    // as modal.
    frmReport *window = frmReport::Instance();
    window->setWindowTitle(QStringLiteral("Receipt Viewing"));
    window->crvReport()->SetReportSource(rpt);
    window->crvReport()->ViewReport();
    ui::ShowModal(window);
}
