#pragma once

// One official-receipt print job. The saves use it this way:
//
//   clsReceiptPrinting job;
//   job.SetConnect(State().DbConnection);     // clears the user's print-buffer rows
//   job.SetUserID(State().CurrentUser->EmployeeCode());
//   job.SetPaymentCode(paymentCode);          // e.g. "IN": the lines carry loyalty amounts
//   ... job.AddDetail(...) for every posted line, inside the save transaction ...
//   job.SaveBuffer();                         // after the commit
//   (or, after the commit, job.WriteBuffer(connection, number): the clear, the rows and
//   the rows kept for the reprint in one transaction)
//   ... the header setters ...
//   job.PrintReceipt();
//
// The reprint screen and the temporary-receipt posting set the connection, the user and
// the header and call PrintReceipt only. Nothing here shows a message or catches an
// error: a database error (db::DbError) or a report error (report::ReportError) goes to
// the caller.

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <memory>

// One line of the receipt. Its place in the job is its line number in the print buffer.
struct ReceiptDetailLine
{
    QString AccountCode;
    QString ChargeSlip;
    QString Description;
    db::Currency Amount;
    QString ReceiptNum;
    double Qty = 0;
    db::Currency Discount;
    QString DeptCode;
    db::Currency ManuDiscount;
    db::Currency CashPrice;
    db::Currency DiscPercent;
    // The parts of the amount that earn the patient's and the doctor's loyalty points.
    double PatientLoyalty = 0;
    double DoctorLoyalty = 0;
};

// The temporary receipts a payment took over (cancelled by its save): their numbers,
// ", " between, and their total.
struct AppliedTemporaryReceipts
{
    QString Numbers;
    db::Currency Amount;
};

class clsReceiptPrinting
{
public:
    clsReceiptPrinting();

    // The connection the buffer is cleared and written on and the principal-receipt
    // procedure runs on. Setting it deletes the signed-in user's print-buffer rows. A job
    // used without one has a connection that is not open: its first command fails.
    void SetConnect(std::shared_ptr<db::Connection> value);
    std::shared_ptr<db::Connection> Connect() const { return m_connect; }

    // Header --------------------------------------------------------------------------
    QString ReceiptNum() const { return m_receiptNum; }
    void SetReceiptNum(const QString &value) { m_receiptNum = value; }
    QString Payor() const { return m_payor; }
    void SetPayor(const QString &value); // apostrophes become backticks
    QString ItemID() const { return m_itemID; }
    void SetItemID(const QString &value) { m_itemID = value; }
    QString Hospnum() const { return m_hospnum; }
    void SetHospnum(const QString &value) { m_hospnum = value; }
    QString PayMode() const { return m_payMode; }
    void SetPayMode(const QString &value) { m_payMode = value; }
    QString CheckNo() const { return m_checkNo; }
    void SetCheckNo(const QString &value) { m_checkNo = value; }
    QString CheckDate() const { return m_checkDate; }
    void SetCheckDate(const QString &value) { m_checkDate = value; }
    QString Bank() const { return m_bank; }
    void SetBank(const QString &value) { m_bank = value; }
    QString Cashier() const { return m_cashier; }
    void SetCashier(const QString &value) { m_cashier = value; }
    QString UserID() const { return m_userID; }
    void SetUserID(const QString &value) { m_userID = value; }
    bool DirectPrint() const { return m_directPrint; }
    void SetDirectPrint(bool value) { m_directPrint = value; }
    QString CashMode() const { return m_cashMode; }
    void SetCashMode(const QString &value) { m_cashMode = value; }
    QString CheckMode() const { return m_checkMode; }
    void SetCheckMode(const QString &value) { m_checkMode = value; }
    QString CreditCardMode() const { return m_creditCardMode; }
    void SetCreditCardMode(const QString &value) { m_creditCardMode = value; }
    QString RoomID() const { return m_roomID; }
    void SetRoomID(const QString &value) { m_roomID = value; }
    QString Address() const { return m_address; }
    void SetAddress(const QString &value) { m_address = value; }
    double TotalAmount() const { return m_totalAmount; }
    void SetTotalAmount(double value) { m_totalAmount = value; }
    QString Company() const { return m_company; }
    void SetCompany(const QString &value) { m_company = value; }
    QString DcrDate() const { return m_dcrDate; }
    void SetDcrDate(const QString &value) { m_dcrDate = value; }
    QString ApprovalNumber() const { return m_approvalNumber; }
    void SetApprovalNumber(const QString &value) { m_approvalNumber = value; }
    QString Card() const { return m_card; }
    void SetCard(const QString &value) { m_card = value; }
    double CashAmount() const { return m_cashAmount; }
    void SetCashAmount(double value) { m_cashAmount = value; }
    double CheckAmount() const { return m_checkAmount; }
    void SetCheckAmount(double value) { m_checkAmount = value; }
    double CardAmount() const { return m_cardAmount; }
    void SetCardAmount(double value) { m_cardAmount = value; }
    QString PaymentOf() const { return m_paymentOf; }
    void SetPaymentOf(const QString &value) { m_paymentOf = value; }
    QString Particulars() const { return m_particulars; }
    void SetParticulars(const QString &value) { m_particulars = value; }
    QString CheckerID() const { return m_checkerID; }
    void SetCheckerID(const QString &value) { m_checkerID = value; }
    QString AssessUserID() const { return m_assessUserID; }
    void SetAssessUserID(const QString &value) { m_assessUserID = value; }
    QString AssessNum() const { return m_assessNum; }
    void SetAssessNum(const QString &value) { m_assessNum = value; }
    QString DiscountCode() const { return m_discountCode; }
    void SetDiscountCode(const QString &value) { m_discountCode = value; }
    QString RevenueID() const { return m_revenueID; }
    void SetRevenueID(const QString &value) { m_revenueID = value; }
    // Client IPU: the code of the receipt's payment line ("CP" company payment); the
    // others: "V" (VAT series), "NV" or "MIRVANE" (the sponsor's series).
    QString PaymentType() const { return m_paymentType; }
    void SetPaymentType(const QString &value) { m_paymentType = value; }
    bool isPharma() const { return m_isPharma; }
    void SetisPharma(bool value) { m_isPharma = value; }
    bool Reprint() const { return m_reprint; }
    void SetReprint(bool value) { m_reprint = value; }
    QString TransDate() const { return m_transDate; }
    void SetTransDate(const QString &value) { m_transDate = value; }
    double CashTendered() const { return m_cashTendered; }
    void SetCashTendered(double value) { m_cashTendered = value; }
    double ChangeAmount() const { return m_changeAmount; }
    void SetChangeAmount(double value) { m_changeAmount = value; }
    // "" official receipt, "TR" temporary receipt, "MANUAL" manual receipt.
    QString ORType() const { return m_orType; }
    void SetORType(const QString &value) { m_orType = value; }
    QString Remarks() const { return m_remarks; }
    void SetRemarks(const QString &value) { m_remarks = value; }
    QString PrinterName() const { return m_printerName; }
    void SetPrinterName(const QString &value) { m_printerName = value; }
    // The payment code of the receipt ("CA", "IN", ...): only an in-patient bill
    // payment ("IN...") writes the lines' loyalty amounts.
    QString PaymentCode() const { return m_paymentCode; }
    void SetPaymentCode(const QString &value) { m_paymentCode = value; }

    // Lines ---------------------------------------------------------------------------
    // Adds a line, or adds the amount (and the loyalty amounts) to the first line of the
    // same account code and charge slip, and department unless IsNotAllowORPrintDetailed;
    // the merged line keeps its other values. A new job holds an empty line 0.
    void AddDetail(const QString &strAccountCode, const QString &strChargeSlip,
                   const QString &strDescription, db::Currency curAmount,
                   const QString &strReceiptNum, double dblQty, db::Currency curDiscount,
                   const QString &strDeptCode, db::Currency curManuDiscount,
                   db::Currency curCashPrice, db::Currency curDiscPercent,
                   double dblPatientLoyalty = 0, double dblDoctorLoyalty = 0);
    const QList<ReceiptDetailLine> &Details() const { return m_details; }
    // The saved lines of a receipt (BILLING..spCash_InquiryDetail, on the job's connection)
    // added as its printed lines, each of quantity 1 and no discount.
    void AddSavedLines(const QString &receiptNumber);
    // A print-buffer row a line writer builds itself (the withholding-tax row 99): kept
    // with the job and written by SaveBuffer after the job's lines.
    void AddBufferRow(const db::ProcedureCall &row) { m_bufferRows.append(row); }
    const QList<db::ProcedureCall> &BufferRows() const { return m_bufferRows; }

    // Writes one print-buffer row per line with an amount, numbered by the line's place,
    // every row carrying the lines' total in words, then the rows added with AddBufferRow. Client
    // K7WE writes ItemID as every row's account code and logs the charge-slip reprint once per row.
    void SaveBuffer();

    // Keeps the print-buffer rows SaveBuffer wrote with ReceiptNum, for its reprint.
    void KeepPrintedLines();
    // A saved receipt's buffer: connects the job to `value`, then in one transaction on it
    // clears the user's rows (as SetConnect), writes the job's rows (as SaveBuffer) and,
    // unless `keptAs` is empty, keeps them under that receipt number (as KeepPrintedLines).
    void WriteBuffer(std::shared_ptr<db::Connection> value, const QString &keptAs);
    // The user's print-buffer rows become those kept with the receipt; false when none
    // were kept (a receipt printed before they were).
    bool LoadPrintedLines(const QString &strRefNum);

    // The discount type recorded for a receipt; empty when none.
    QString GetDiscountType(const QString &strRefNum);
    // A company's street and town ("street, town"); empty when either is missing.
    QString GetCAddress(const QString &sAddress);

    // Printing ------------------------------------------------------------------------
    // The receipt report file for the header as it stands, as appended to ReportPath
    // ("\OR.rpt", "\TR.rpt", ...).
    QString ReceiptReportFile() const;
    // The report's 30 values, in order, for the given discount type and payor ID number.
    QVariantList ReceiptParameters(const QString &discountType, const QString &idNumber) const;
    // Prints the receipt at once (DirectPrint) or shows it in the modal viewer. A job
    // without a date prints the receipt's own; the temporary receipts applied to the
    // receipt print as such, not as cash; the references print as one text.
    void PrintReceipt();
    // The references of the user's print-buffer rows, in the order of their first line.
    QString ReferencesText();
    // The temporary receipts applied to ReceiptNum.
    AppliedTemporaryReceipts GetAppliedTemporaryReceipts();
    // Shows the summary of the principal receipt ReceiptNum in the report window.
    void PrintPrincipal(const QString &strCollectionDate, const QString &strRemittanceDate);

private:
    db::Connection &connection();
    void clearUsersRows(db::Connection &c);
    // The rows SaveBuffer writes; `reprinted` counts the job's own lines among them.
    QList<db::ProcedureCall> bufferRows(int &reprinted) const;
    void logReprints(int reprinted);
    void keepRows(db::Connection &c, const QString &receiptNumber);

    std::shared_ptr<db::Connection> m_connect;
    QList<ReceiptDetailLine> m_details;
    QList<db::ProcedureCall> m_bufferRows;

    QString m_receiptNum, m_payor, m_itemID, m_hospnum, m_payMode, m_checkNo, m_checkDate, m_bank,
            m_cashier, m_userID, m_cashMode, m_checkMode, m_creditCardMode, m_roomID, m_address,
            m_company, m_dcrDate, m_approvalNumber, m_card, m_paymentOf, m_particulars, m_checkerID,
            m_assessUserID, m_assessNum, m_discountCode, m_revenueID, m_paymentType, m_transDate,
            m_orType, m_remarks, m_printerName, m_paymentCode;
    double m_totalAmount = 0, m_cashAmount = 0, m_checkAmount = 0, m_cardAmount = 0,
           m_cashTendered = 0, m_changeAmount = 0;
    bool m_directPrint = false, m_isPharma = false, m_reprint = false;
};
