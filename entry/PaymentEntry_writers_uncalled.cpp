// An assessment-slip line writer, a charge check and a receipt-print command the screen
// keeps, though no road of the program reaches them.
#include "PaymentEntry.h"
#include "SlipPaymentRecord.h"

#include "controls/FlexGrid.h"
#include "platform/db/DbError.h"
#include "platform/login/clsCurrentUser.h"
#include "services/clsReceiptPrinting.h"

#include <QRegularExpression>
#include <array>
#include <cmath>

// Gathers the entry rows that share this line's slip reference, marks each as paid under RefNum
// and adds up their gross amounts. The total then goes out as a payment record, preceded by a pair
// of discount records when the line has a discount. All writes use EntryConnection.
void PaymentEntry::PostAssessmentSlipLine(int Row, const QString &RefNum)
{
    const QString slipRef = LineText(Row, slip::Reference);
    const QString account = LineText(Row, slip::AccountCode);
    db::Currency slipAmount;
    QString departmentID, idNum;
    db::Connection &c = *EntryConnection;
    // Several entry rows may belong to one slip. When none matches, the total stays 0 and the
    // department and ID stay empty, yet the payment record below is still sent.
    for (int r = 1; r < grdPentry->Rows(); ++r) {
        if (grdPentry->GetText(r, pentry::SlipRef) != slipRef)
            continue;
        c.Execute(db::ProcedureCall(QStringLiteral("billing..spCash_MarkAssessment"))
                          .Text(grdPentry->GetText(r, pentry::AssessID))
                          .Text(RefNum));
        // Checked for each row, so a failed mark stops the method before any payment record is
        // sent.
        c.RaiseFirstError();
        slipAmount += db::Currency::FromDouble(
                Module1::NumberOrZero(grdPentry->GetText(r, pentry::GrossAmount)));
        // Overwritten on every match: the last matching row decides the department and ID used for
        // the whole slip.
        departmentID = grdPentry->GetText(r, pentry::DepartmentID);
        idNum = grdPentry->GetText(r, pentry::IDNum);
    }

    // The common values are set once here, and each record below starts from its own copy. Set a
    // value on base only if the discount, its counter record and the payment should all carry it.
    PaymentRecord base = SlipPaymentRecord(*this, RefNum);
    base.CheckNum = txtCheckNum->text();
    base.V17 = departmentID;
    base.V18 = LineText(Row, slip::OriginalSlip);
    base.IDNum24 = idNum;
    base.W27 = LineText(Row, slip::WTax);
    const QString patientType = PatientTypeOf(idNum);
    // Used by the two discount records only; the payment record keeps the line's own account even
    // for department DI.
    const QString flag = departmentID == QLatin1String("DI") ? QStringLiteral("0") : account;

    const db::Currency discount
            = db::Currency::FromDouble(Module1::NumberOrZero(LineText(Row, slip::DiscAmount)));
    // The two records cancel each other, and the payment is reduced instead. Rows of 600 and 400
    // with a discount of 100 send -100, +100 and a payment of 900.
    if (discount != db::Currency()) {
        PaymentRecord d = base;
        d.Amount = -discount;
        d.Mark = QStringLiteral("D");
        d.AccountCode = flag;
        d.IDNum = idNum;
        d.Code = LineText(Row, slip::DiscCode);
        d.PatientType = patientType;
        SendRecord(c, d);
        // Copied from base, not from d, so that the discount code and the patient's ID do not
        // carry over to the counter record.
        PaymentRecord counter = base;
        counter.Amount = discount;
        counter.Mark = QStringLiteral("D");
        counter.AccountCode = flag;
        counter.IDNum = QStringLiteral("CASH");
        counter.Code = QStringLiteral("IN");
        counter.PatientType = QStringLiteral("O");
        SendRecord(c, counter);
        // Must come before the payment record and the printed detail, as both take the reduced
        // amount.
        slipAmount -= discount;
    }
    PaymentRecord payment = base;
    payment.Amount = slipAmount;
    payment.Mark = QStringLiteral("C");
    payment.AccountCode = account;
    payment.IDNum = QStringLiteral("CASH");
    payment.Code = QStringLiteral("PY");
    payment.PatientType = patientType;
    SendRecord(c, payment);

    // Prints the amount after discount as a single detail, unlike PostManualLine, which prints the
    // full amount and the discount separately.
    ReceiptJob->AddDetail(QString(), slipRef, LineText(Row, slip::Description), slipAmount, RefNum,
                          1, {}, QString(), {}, {}, {});
}

// Asks on the common connection, not on EntryConnection. The error check comes before the count is
// read, so a failed call raises an error and is not taken for a missing charge.
bool PaymentEntry::ChargeExists(const QString &ChargeSlip)
{
    db::Connection &c = shell::CommonConnection();
    const db::ProcedureResult result = c.Execute(
            db::ProcedureCall(QStringLiteral("BILLING..spCash_CheckCharge")).Text(ChargeSlip));
    c.RaiseFirstError();
    return result.First().Number(QStringLiteral("RecCount")) > 0;
}

namespace {

// The number a text begins with, 0 when it begins with none.
double LeadingNumber(const QString &text)
{
    // Accepts leading blanks, a sign, and digits with or without a decimal point, and ignores what
    // follows: "12.50 CR" gives 12.5, ".5" gives 0.5 and "CR 12" gives 0.
    static const QRegularExpression number(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch m = number.match(text);
    return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0;
}

} // namespace

// Collects up to ten descriptions and amounts with two subtotals, then runs the print procedure as
// well as building its call. The values are passed by position, so their order below must not
// change.
void PaymentEntry::BuildReceiptPrintSql(const QString &Text1, const QString &Text2)
{
    constexpr int Slots = 10;
    std::array<QString, Slots> descriptions;
    std::array<double, Slots> amounts {};
    double first = 0, second = 0;
    // Advances the caller's slot after filling it. A line beyond the last slot throws, and as the
    // call is built only later, nothing has been sent by then.
    auto fill = [&](int &slot, const QString &description, double amount) {
        if (slot >= Slots)
            throw db::DbError(9, m_policy.ScreenName,
                              QStringLiteral("The receipt print holds ten lines at most."));
        descriptions[std::size_t(slot)] = description;
        amounts[std::size_t(slot)] = amount;
        ++slot;
    };
    // A payment code starting with a capital C prints the entry grid's rows; any other prints the
    // payment lines of grdSlips.
    if (cboPaymentCode->currentText().startsWith(QLatin1Char('C'))) {
        int slot = 0;
        for (int r = 1; r < grdPentry->Rows(); ++r) {
            if (grdPentry->GetText(r, pentry::ItemCode).isEmpty())
                continue;
            // Rows of department FP or MD add to the second subtotal, the rest to the first: 500
            // for MD and 300 for another department give 300 and 500, and a total of 800.
            const double gross = LeadingNumber(grdPentry->GetText(r, pentry::GrossAmount));
            fill(slot, grdPentry->GetText(r, pentry::Description), gross);
            const QString dept = grdPentry->GetText(r, pentry::DeptCode);
            (dept == QLatin1String("FP") || dept == QLatin1String("MD") ? second : first) += gross;
        }
    } else {
        // Starts at 1, so the first description stays blank with amount 0 and nine lines fit here.
        int slot = 1;
        for (int r = 1; r < grdSlips->Rows(); ++r) {
            const QString code = LineText(r, slip::Code);
            if (code.isEmpty())
                continue;
            // Rounded to cents before it is added, so the subtotals agree with the printed
            // amounts: 12.346 counts as 12.35. Lines coded PY go to the first subtotal, the others
            // to the second.
            const double amount
                    = std::round(Module1::NumberOrZero(LineText(r, slip::Amount)) * 100) / 100;
            fill(slot, LineText(r, slip::Description), amount);
            (code == QLatin1String("PY") ? first : second) += amount;
        }
    }

    auto orNA = [](const QString &text) { return text == QLatin1String("N/A") ? QString() : text; };
    const RuntimeState &st = State();
    db::ProcedureCall call(QStringLiteral("spCash_ReceiptPrint"));
    call.Text(shell::SignedInEmployeeCode())
            .Text(txtRefNum->text())
            .Text(Text1)
            .Text(QStringLiteral("ACCOUNT RE: ADMISSION #") + txtIDNum->text())
            .Text(db::AmountText(first + second))
            .Text(Text2)
            .Text(db::AmountText(first))
            .Text(db::AmountText(second));
    // All ten descriptions go first, then all ten amounts. Unused slots are sent too, as blanks
    // and zeros, to keep the later values in their positions.
    for (const QString &d : descriptions)
        call.Text(d);
    for (double a : amounts)
        call.Text(db::AmountText(a));
    // The bank and check number turn blank only when they read exactly N/A. With no current user
    // the name is sent blank.
    call.Text(QString())
            .Text(orNA(txtDraweeBank->text()))
            .Text(orNA(txtCheckNum->text()))
            .Text(st.CurrentUser ? st.CurrentUser->EmployeeName() : QString());
    db::Connection &c = shell::CommonConnection();
    c.Execute(call);
    c.RaiseFirstError();
}
