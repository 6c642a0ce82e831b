/*
 * Packs receipt data into stored-procedure calls and answers small database and text questions.
 * The builders append values to a ProcedureCall one after another, so the order of the chain is
 * the order of the parameters. Two of them also take values from the shared State(), which must
 * therefore be set before they are called. The look-ups open a recordset on the common or the
 * login connection and test Eof before they read a field. The number helpers all rest on one
 * parser, so they agree on what counts as a number.
 */
#include "Module1.h"

#include "platform/db/TextForms.h"
#include "platform/ui/MsgBox.h"
#include "shell/RuntimeState.h"
#include "shell/ServiceConnections.h"

#include <cmath>
#include <optional>

using namespace db;
using shell::CommonConnection;
using shell::LoginConnection;
using shell::SignedInEmployeeCode;

namespace Module1 {

// Values are matched by position alone, so a value added, dropped or moved shifts all that follow
// it. The employeeCode argument goes out tenth, while the signed-in user's code goes out
// twentieth; the two may differ and are not interchangeable. Shift, PrincipalOR and Batch come
// from State() and fill places 17 to 19.
ProcedureCall BuildSaveORMasterSql(
        const QString &receiptNumber, const QString &receiptDate, double receiptTotal,
        double cashAmount, const QString &checkNumber, const QString &draweeBank,
        double checkAmount, const QString &text8, double double9, const QString &employeeCode,
        const QString &idNumber, const QString &text12, const QString &payorName,
        const QString &patientKind, const QString &paymentType, const QString &paymentFor,
        const QString &particulars, const QString &code, const QString &checkDate,
        const QString &cardName, const QString &cardApproval, const QString &cardDate,
        double cardAmount, double cashTendered, double change, const QString &depositToBank,
        qint16 manualReceipt, const QString &customerTIN, const QString &customerBusiness,
        const QString &seniorOrPwdID, const QString &backDateTime)
{
    const RuntimeState &s = State();
    ProcedureCall call(QStringLiteral("billing..spCash_SaveOR_Master_MOD"));
    // Amounts are sent as text values here, made by PlainText, unlike the later builders that use
    // Number for theirs. These 29 values are common to every client; the tail below depends on the
    // client.
    call.Text(receiptNumber)
            .Text(receiptDate)
            .Text(PlainText(receiptTotal))
            .Text(PlainText(cashAmount))
            .Text(checkNumber)
            .Text(draweeBank)
            .Text(PlainText(checkAmount))
            .Text(text8)
            .Text(PlainText(double9))
            .Text(employeeCode)
            .Text(idNumber)
            .Text(text12)
            .Text(Ticked(payorName))
            .Text(patientKind)
            .Text(paymentType)
            .Text(Ticked(paymentFor))
            .Text(s.Shift)
            .Text(s.PrincipalOR)
            .Text(s.Batch)
            .Text(SignedInEmployeeCode())
            .Text(particulars)
            .Text(code)
            .Text(checkDate)
            .Text(cardName)
            .Text(cardApproval)
            .Text(cardDate)
            .Text(PlainText(cardAmount))
            .Text(PlainText(cashTendered))
            .Text(PlainText(change));
    // This client's procedure has the bank code in place of the customer details.
    if (s.ClientName == QLatin1String("LOPX")) {
        // The bank takes place 30 and backDateTime place 31. For this client manualReceipt and the
        // customer and senior arguments are not sent.
        call.Text(depositToBank).Text(backDateTime);
    } else {
        // Here backDateTime is value 34, after four others, and depositToBank is ignored.
        call.Text(IntegerText(manualReceipt))
                .Text(customerTIN)
                .Text(customerBusiness)
                .Text(seniorOrPwdID)
                .Text(backDateTime);
    }
    return call;
}

// Everything sent comes from the arguments; State() is not read. Quantity and amount arrive as
// text already and pass through as given, so the caller decides their format.
ProcedureCall
BuildSaveDumpTableSql(const QString &userID, qint16 lineNumber, const QString &accountCode,
                      const QString &description, const QString &quantity, const QString &amount,
                      const QString &receiptNumber, const QString &amountInWords,
                      const QString &cashMark, const QString &checkMark, const QString &cardMark,
                      const QString &chargeSlip, const QString &discount, Currency manualDiscount,
                      Currency cashPrice, Currency discountPercent, double patientLoyalty,
                      double doctorLoyalty, const QString &seniorOrPwdID)
{
    ProcedureCall call(QStringLiteral("billing..spCash_SaveDumpTableWEPO"));
    // The constant 0 fills the fourteenth place, between discount and manualDiscount. It has no
    // argument behind it but must stay, or the six values after it would each land one place
    // early.
    call.Text(userID)
            .Text(IntegerText(lineNumber))
            .Text(Ticked(accountCode))
            .Text(Ticked(description))
            .Text(quantity)
            .Text(amount)
            .Text(Ticked(receiptNumber))
            .Text(amountInWords)
            .Text(cashMark)
            .Text(checkMark)
            .Text(cardMark)
            .Text(chargeSlip)
            .Text(discount)
            .Number(QStringLiteral("0"))
            .Number(PlainText(manualDiscount))
            .Number(PlainText(cashPrice))
            .Number(PlainText(discountPercent))
            .Number(PlainText(patientLoyalty))
            .Number(PlainText(doctorLoyalty))
            .Text(seniorOrPwdID);
    return call;
}

// The shift is taken from the argument here, whereas BuildSaveORMasterSql takes it from State().
// PrincipalOR, Batch, CashierName and ReceiptType do come from State(). The series numbers are
// doubles, which hold whole numbers exactly up to 2^53, and go out through CounterText.
ProcedureCall BuildUpdateReceiptSeriesSql(double orFrom, double orTo, double nextORNumber,
                                          const QString &employeeCode, const QString &orSuffix,
                                          const QString &nextPRNumber,
                                          const QString &nextDiagnosticNumber,
                                          double nextManualORNumber, const QString &manualSuffix,
                                          double nextORNumberV, const QString &suffixV,
                                          const QString &shift)
{
    Q_UNUSED(employeeCode);
    const RuntimeState &s = State();
    ProcedureCall call(QStringLiteral("billing..spCash_UpdateReceipt3"));
    call.Text(SignedInEmployeeCode())
            .Text(CounterText(orFrom))
            .Text(CounterText(orTo))
            .Text(CounterText(nextORNumber))
            .Text(orSuffix)
            .Text(s.PrincipalOR)
            .Text(s.Batch)
            .Text(Ticked(s.CashierName))
            .Text(s.ReceiptType)
            .Text(nextPRNumber)
            .Text(nextDiagnosticNumber)
            .Text(CounterText(nextManualORNumber))
            .Text(manualSuffix)
            .Text(CounterText(nextORNumberV))
            .Text(suffixV)
            .Text(shift);
    return call;
}

// Principal and employee are the caller's arguments here, not the values of State() or the
// signed-in user, so the caller must pass the right ones.
ProcedureCall BuildSaveChargeSlipSql(const QString &receiptNumber, const QString &reference,
                                     const QString &code, const QString &itemID, Currency amount,
                                     const QString &discountCode, qint16 discountPercent,
                                     Currency discountAmount, Currency netAmount,
                                     const QString &accountCode, const QString &principalOR,
                                     const QString &employeeCode, const QString &particulars,
                                     const QString &mss, const QString &drcr, const QString &group,
                                     const QString &fromCharge, const QString &idNumber,
                                     const QString &sourceID, Currency amount20, Currency amount21,
                                     Currency amount22)
{
    ProcedureCall call(QStringLiteral("BILLING..spCash_SaveChargeSlips4"));
    // The amount, discount and net amount use AmountText, but the last three amounts use
    // PlainText. Keep each value with its own formatter when the chain is edited.
    call.Text(receiptNumber)
            .Text(reference)
            .Text(code)
            .Text(itemID)
            .Number(AmountText(amount))
            .Text(discountCode)
            .Number(IntegerText(discountPercent))
            .Number(AmountText(discountAmount))
            .Number(AmountText(netAmount))
            .Text(accountCode)
            .Text(principalOR)
            .Text(employeeCode)
            .Text(Ticked(particulars))
            .Text(mss)
            .Text(drcr)
            .Text(group)
            .Text(fromCharge)
            .Text(idNumber)
            .Text(sourceID)
            .Number(PlainText(amount20))
            .Number(PlainText(amount21))
            .Number(PlainText(amount22));
    return call;
}

namespace {

// First letter of every word in upper case, the rest in lower case.
QString properCase(const QString &text)
{
    // Lower-casing first means stored capitals don't survive inside a word: "DELA" becomes "Dela".
    // Only a blank or a null character starts a new word, so the letter after a hyphen stays
    // small, as in "Anne-marie".
    QString s = text.toLower();
    bool wordStart = true;
    for (QChar &c : s) {
        if (c.isSpace() || c.isNull()) {
            wordStart = true;
        } else {
            if (wordStart)
                c = c.toUpper();
            wordStart = false;
        }
    }
    return s;
}

// Shared by the name and the initials, so both read the same row. The ID is bound to the
// placeholder, not joined into the SQL. The recordset comes back open and may have no row, so
// callers test Eof before reading.
Recordset employeeRow(const QString &employeeID)
{
    return CommonConnection().OpenRecordset(
            QStringLiteral("SELECT FirstName, MiddleName, LastName FROM PASSWORD..tbPasswordMain "
                           "WHERE EmployeeID = ?"),
            {employeeID});
}

} // namespace

// Builds first name, middle initial and last name. A middle name "lee" adds "L. "; an empty one
// adds nothing, which leaves a single blank between the first and last names.
QString GetEmployeeName(const QString &employeeID)
{
    Recordset rs = employeeRow(employeeID);
    if (rs.Eof())
        return QString();
    QString name = properCase(rs.Text(QStringLiteral("FirstName"))) + QLatin1Char(' ');
    const QString middle = rs.Text(QStringLiteral("MiddleName"));
    if (!middle.isEmpty())
        name += middle.left(1).toUpper() + QStringLiteral(". ");
    name += properCase(rs.Text(QStringLiteral("LastName")));
    rs.Close();
    return name;
}

// Unlike GetEmployeeName this doesn't change the case: the letters come out as stored. A missing
// middle name gives two letters, since left(1) of an empty text is empty.
QString GetEmployeeInitials(const QString &employeeID)
{
    Recordset rs = employeeRow(employeeID);
    if (rs.Eof())
        return QString();
    const QString initials = rs.Text(QStringLiteral("FirstName")).left(1)
            + rs.Text(QStringLiteral("MiddleName")).left(1)
            + rs.Text(QStringLiteral("LastName")).left(1);
    rs.Close();
    return initials;
}

// The parser returns an optional; only its presence matters here, so "0" is numeric although its
// value is zero.
bool IsNumeric(const QString &text)
{
    return db::ParseNumberText(text).has_value();
}

// Unreadable text and a typed zero both give 0.0. A caller that must tell them apart has to ask
// IsNumeric first.
double NumberOrZero(const QString &text)
{
    return db::ParseNumberText(text).value_or(0.0);
}

double TrimmedNumberOrZero(const QString &text)
{
    return NumberOrZero(db::TrimBlanks(text));
}

QString GetRevenueLocation(const QString &revenueID)
{
    Recordset rs = CommonConnection().OpenRecordset(
            QStringLiteral(
                    "SELECT LocationID FROM BUILD_FILE..tbCoRevenueCode WHERE RevenueID = ?"),
            {revenueID});
    // Eof is tested before the field is read, so an unknown revenue code gives an empty text and
    // not a read past the end.
    return rs.Eof() ? QString() : rs.Text(QStringLiteral("LocationID"));
}

QString GetDoctorDefaultWithheld(const QString &itemCode)
{
    // The fee dialog only pre-fills a rate from this; a failed look-up leaves it blank.
    try {
        const ProcedureCall call
                = ProcedureCall(QStringLiteral("billing..spCash_GetDoctorsDefaultWithheld"))
                          .Text(itemCode);
        // The procedure's rows are taken from its first result.
        Recordset rs = CommonConnection().Execute(call).First();
        if (rs.Eof())
            return QString();
        const QString rate = CounterText(rs.Number(QStringLiteral("Withheld")));
        // The comparison is made on the formatted text, so a rate that CounterText writes as "0"
        // is dropped too. The caller can't tell a zero rate from a failed look-up.
        return rate == QLatin1String("0") ? QString() : rate;
    } catch (const std::exception &) {
        return QString();
    }
}

// No row for the patient means refusal without a question. Equal accounts pass silently; the texts
// must match exactly, including case and blanks. Only a difference brings up the question, and
// then the cashier's answer is the result.
bool ConfirmCompanyAccount(const QString &idNumber, const QString &accountNumber)
{
    Recordset rs = CommonConnection()
                           .Execute(ProcedureCall(QStringLiteral("Billing..spCash_GetOtherInfo"))
                                            .Text(idNumber))
                           .First();
    if (rs.Eof())
        return false;
    const QString account = rs.Text(QStringLiteral("AccountNum"));
    const QString company = rs.Text(QStringLiteral("Company"));
    // Both fields are already copied out, so the recordset can be closed before the message box
    // waits for an answer.
    rs.Close();
    if (account == accountNumber)
        return true;
    // The second button, No, is the default, so pressing Enter by habit doesn't accept the
    // mismatch.
    return ui::MsgBox(QStringLiteral("Patient account is different from company payment. Do you "
                                     "wish to continue?\n (")
                              + company + QLatin1Char(')'),
                      ui::YesNo | ui::Question | ui::DefaultButton2, QStringLiteral("Message"))
            == ui::Answer::Yes;
}

// The existence of a row is the answer; no field is read. A notice whose date is null or empty
// doesn't count, because the LEN condition is not true for it.
bool HasDischargeNotice(const QString &idNumber)
{
    Recordset rs = LoginConnection().OpenRecordset(
            QStringLiteral("SELECT IDNum FROM Station..tbnursedischargenotice "
                           "WHERE IDNum = ? AND LEN(NoticeDate) > 0"),
            {idNumber});
    return !rs.Eof();
}

bool IsCardHolder(const QString &hospitalNumber)
{
    Q_UNUSED(hospitalNumber);
    return true;
}

bool IsBatchOrTransRef(const QString &text)
{
    // front() and back() need at least one character, so empty text leaves first.
    if (text.isEmpty())
        return false;
    const QChar first = text.front();
    // Only the first and last characters are looked at, so "12B" is accepted here. The digit test
    // is by range and takes just 0 to 9, not digits of other scripts.
    if (text.back() == QLatin1Char('B') && first >= QLatin1Char('0') && first <= QLatin1Char('9'))
        return true;
    // For "T123" the part after the T, "123", goes to IsNumeric, so all the number forms it
    // accepts count. The T must be a capital.
    return first == QLatin1Char('T') && IsNumeric(text.mid(1));
}

} // namespace Module1
