// The line writers of payments against an account: deposits, hospital bills and company
// payments.
#include "PaymentEntry.h"
#include "PaymentRecord.h"

#include "platform/db/TextForms.h"
#include "services/Module1.h"
#include "services/clsReceiptPrinting.h"
#include "shell/RuntimeState.h"
#include "shell/ServiceConnections.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// Writes one slip line of an account payment to the database and adds the matching detail to the
// receipt. Each writer fills a PaymentRecord from the line and the screen, sends it through
// EntryConnection and calls RaiseFirstError after each send, before the receipt detail is added.
// Bills and company payments prepare a base record that is copied and altered for each posting.
// Discounts and taxes that are posted separately go out as a negative cash side and an equal
// positive side, so each pair sums to zero.
db::Currency MoneyOf(const QString &text)
{
    return db::Currency::FromDouble(Module1::NumberOrZero(text));
}

// Tells the two patient types apart by the form of the number alone: 12345 gives I, while an empty
// or lettered number such as CASH gives O.
QString PatientTypeOf(const QString &IDNum)
{
    return Module1::IsNumeric(IDNum) ? QStringLiteral("I") : QStringLiteral("O");
}

} // namespace

void PaymentEntry::PostDepositLine(int Row, const QString &RefNum)
{
    const RuntimeState &st = State();
    const db::Currency amount = MoneyOf(LineText(Row, slip::Amount));
    // For a debit deposit CASH takes the place of the patient's number in both IDNum and IDNum24,
    // and so also makes the patient type O.
    const QString idNum
            = IsDebitDeposit ? QStringLiteral("CASH") : db::TrimBlanks(txtIDNum->text());

    PaymentRecord r;
    r.Payor = txtPatientName->text();
    r.Amount = amount;
    r.UserID = shell::SignedInEmployeeCode();
    r.Mark = QStringLiteral("C");
    r.CheckNum = txtCheckNum->text();
    r.AccountCode = LineText(Row, slip::AccountCode);
    r.CutOffDate = db::DateText(st.CutOffDate);
    r.IDNum = idNum;
    r.Code = txtTransCode->text();
    r.PatientType = PatientTypeOf(idNum);
    r.RefNum = RefNum;
    r.PaymentType = PaymentCode().left(1);
    r.IDNum24 = idNum;
    r.F25 = r.F26 = QStringLiteral("N");
    r.AccountNum = txtAccountNum->text();
    r.V29 = DepositTypeCode;
    r.BackDateTime = RecordedBackDate();
    EntryConnection->Execute(r.Call());
    EntryConnection->RaiseFirstError();

    // With the rule off, the label is DEPOSIT whatever the code. With it on, only code DE prints
    // that, and other codes print PARTIAL PAYMENT.
    const QString label = !m_policy.Writers.DepositPrintsItsKind
                    || txtTransCode->text() == QLatin1String("DE")
            ? QStringLiteral("DEPOSIT")
            : QStringLiteral("PARTIAL PAYMENT");
    ReceiptJob->AddDetail(QStringLiteral("3"), label, LineText(Row, slip::Description), amount,
                          RefNum, 1, db::Currency(), QString(), db::Currency(), db::Currency(),
                          db::Currency());
}

// Chooses between three ways to post. One record carries the full amount when the rule asks for it
// or the number is numeric, one record serves a line without a discount, and four records split a
// discounted line. The receipt gets a single detail in each case.
void PaymentEntry::PostBillLine(int Row, const QString &RefNum)
{
    const RuntimeState &st = State();
    const WriterRules &rules = m_policy.Writers;
    const bool lumpSum = PaymentCode().startsWith(QLatin1Char('L'));
    const QString reference = LineText(Row, slip::Reference);
    QString code = LineText(Row, slip::Code);
    if (code.isEmpty() && rules.AccountLinesTakeDefaultCode)
        code = lumpSum ? QStringLiteral("CP") : QStringLiteral("PY");
    const QString mark = code == QLatin1String("FP") ? QStringLiteral("P") : QStringLiteral("C");
    // A lump sum posts each line's own amount: the header carries their sum.
    const db::Currency amount = MoneyOf(LineText(Row, slip::Amount));
    const db::Currency discount = MoneyOf(LineText(Row, slip::DiscAmount));
    const QString discountCode = LineText(Row, slip::DiscCode);
    const QString idNum = db::TrimBlanks(txtIDNum->text());
    const QString paymentType = PaymentCode().left(1);

    PaymentRecord base;
    base.Payor = txtPatientName->text();
    base.UserID = shell::SignedInEmployeeCode();
    base.Mark = mark;
    base.CheckNum = txtCheckNum->text();
    base.AccountCode = LineText(Row, slip::AccountCode);
    base.CutOffDate = db::DateText(st.CutOffDate);
    base.IDNum = idNum;
    base.Code = code;
    base.ItemID = LineText(Row, slip::ItemID);
    // Holds for the records of the two later branches; the first branch replaces it with the type
    // taken from the number.
    base.PatientType = QStringLiteral("O");
    base.RefNum = RefNum;
    base.PaymentType = paymentType;
    base.IDNum24 = idNum;
    base.F25 = LineText(Row, slip::FeeTaxMark);
    base.F26 = LineText(Row, slip::FeeMark2);
    base.W27 = LineText(Row, slip::WTax);
    base.AccountNum = txtAccountNum->text();
    if (rules.BillRecordsLoyaltyFlag)
        base.V31 = LineText(Row, slip::PxLoyaltyFlag);
    base.DebitDeposit = IsDebitDeposit;
    base.BackDateTime = RecordedBackDate();
    auto send = [this](const PaymentRecord &r) {
        EntryConnection->Execute(r.Call());
        EntryConnection->RaiseFirstError();
    };

    const bool oneRecord = rules.BillPostsOneRecord;
    if (oneRecord || Module1::IsNumeric(idNum)) {
        // An in-patient's bill: the full amount, whatever the discount.
        PaymentRecord r = base;
        r.Amount = amount;
        r.PatientType = PatientTypeOf(idNum);
        if (rules.BillRecordNamesReference)
            r.V18 = reference;
        // Puts the line's own code back, even when empty, so the default code chosen above does
        // not reach this record. The mark and the receipt still follow the default.
        if (oneRecord)
            r.Code = LineText(Row, slip::Code);
        send(r);
    } else if (discount <= db::Currency()) {
        PaymentRecord r = base;
        r.Amount = amount;
        send(r);
    } else {
        // The discount's two sides, then the cash and the receivable left after it.
        PaymentRecord side = base;
        // Both discount records carry the discount's code and move the line's code to V17. The
        // account code and tax are cleared here because they go with the cash and receivable
        // records, which are copied from base.
        side.AccountCode.clear();
        side.Code = discountCode;
        side.V17 = code;
        side.Quantity = 1;
        side.PaymentType = QStringLiteral("O");
        side.F25 = side.F26 = QStringLiteral("N");
        side.W27.clear();

        // An amount of 1000 with a discount of 100 posts -100 as cash, 100 as DS, 1000 as cash and
        // 900 as AR.
        PaymentRecord cashSide = side;
        cashSide.Amount = -discount;
        if (rules.BillDiscountCashSideNamesRoom)
            cashSide.V2 = PatientRoomID;
        cashSide.V9 = QStringLiteral("CASH");
        cashSide.IDNum = QStringLiteral("CASH");
        send(cashSide);

        PaymentRecord ds = side;
        ds.V2 = PatientRoomID;
        ds.Amount = discount;
        ds.V8 = QStringLiteral("DS");
        ds.V9 = PatientHospNum;
        send(ds);

        PaymentRecord cash = base;
        cash.Amount = amount;
        cash.V9 = QStringLiteral("CASH");
        cash.IDNum = QStringLiteral("CASH");
        send(cash);

        PaymentRecord ar = base;
        ar.Amount = amount - discount;
        ar.V8 = QStringLiteral("AR");
        send(ar);
    }

    const bool fee = code == QLatin1String("FP");
    // What is printed is decided apart from what was posted: an in-patient's line of 1000 with a
    // discount of 100 is posted as 1000, yet prints 900 unless one of the two rules asks for the
    // full amount.
    const bool printedInFull = Module1::IsNumeric(idNum) && rules.PrintsInPatientBillInFull;
    // A bill prints HB. A fee prints its code and item when the rule is on, so FP with item 123
    // gives FP123, and otherwise its reference.
    const QString slipPrinted = !fee         ? QStringLiteral("HB")
            : rules.FeeBillPrintsCodeAndItem ? code + LineText(Row, slip::ItemID)
                                             : reference;
    ReceiptJob->AddDetail(fee ? QStringLiteral("8") : QStringLiteral("2"), slipPrinted,
                          LineText(Row, slip::Description),
                          oneRecord || printedInFull ? amount : amount - discount, RefNum, 1,
                          db::Currency(), QString(), db::Currency(), db::Currency(), db::Currency(),
                          Module1::NumberOrZero(LineText(Row, slip::PxLoyaltyAmount)),
                          Module1::NumberOrZero(LineText(Row, slip::DrLoyaltyAmount)));
}

// Posts up to three pairs in order: discount, tax, then the payment itself. An amount of 1000 with
// a discount of 100 and a tax of 20 sends -100 and 100, -20 and 20, then 1000 as cash and 880 as
// receivable when the tax has no line of its own.
void PaymentEntry::PostCompanyLine(int Row, const QString &RefNum)
{
    const RuntimeState &st = State();
    const WriterRules &rules = m_policy.Writers;
    const QString reference = LineText(Row, slip::Reference);
    QString code = LineText(Row, slip::Code);
    if (code.isEmpty() && rules.AccountLinesTakeDefaultCode)
        code = QStringLiteral("CP");
    const QString mark = code == QLatin1String("FP") ? QStringLiteral("P") : QStringLiteral("C");
    // Only the record code depends on the mark; the patient's side of the tax has WT in V8 either
    // way.
    const QString taxCode
            = mark == QLatin1String("P") ? QStringLiteral("66") : QStringLiteral("WT");
    const QString itemID = LineText(Row, slip::ItemID);
    const QString discountCode = LineText(Row, slip::DiscCode);
    db::Currency amount = MoneyOf(LineText(Row, slip::Amount));
    db::Currency discount = MoneyOf(LineText(Row, slip::DiscAmount));
    QString taxText = LineText(Row, slip::WTax);
    const double tax = Module1::NumberOrZero(taxText);
    // A screen without the tax column has no tax line to keep the receivable gross for.
    const bool taxLine = rules.CompanyTaxPrintsAsItsOwnLine && st.ActivateShowCompanyWT == 1
            && m_policy.Columns->Has(slip::WTax);
    const QString employee = shell::SignedInEmployeeCode();

    PaymentRecord base;
    base.Payor = txtPatientName->text();
    base.V2 = PatientRoomID;
    base.UserID = employee;
    base.Mark = mark;
    base.CheckNum = txtCheckNum->text();
    base.CutOffDate = db::DateText(st.CutOffDate);
    base.ItemID = itemID;
    base.RefNum = RefNum;
    base.Quantity = 1;
    base.PaymentType = QStringLiteral("V");
    base.IDNum24 = reference;
    base.F25 = QStringLiteral("Y");
    base.F26 = QStringLiteral("N");
    // The screen's number goes to AccountNum here, because the patient of a company line is named
    // by the line's reference, which patientSide uses for IDNum and the patient type.
    base.AccountNum = txtIDNum->text();
    base.BackDateTime = RecordedBackDate();
    // The cash side of a pair, and the patient's side under its own mark.
    auto cashSide = [&](db::Currency value, const QString &recordCode) {
        PaymentRecord r = base;
        r.Amount = value;
        r.V9 = QStringLiteral("CASH");
        r.IDNum = QStringLiteral("CASH");
        r.Code = recordCode;
        r.PatientType = QStringLiteral("O");
        return r;
    };
    auto patientSide = [&](db::Currency value, const QString &kind, const QString &recordCode) {
        PaymentRecord r = base;
        r.Amount = value;
        r.V8 = kind;
        r.V9 = PatientHospNum;
        r.IDNum = reference;
        r.Code = recordCode;
        r.PatientType = PatientTypeOf(reference);
        return r;
    };
    auto send = [this](const PaymentRecord &r) {
        EntryConnection->Execute(r.Call());
        EntryConnection->RaiseFirstError();
    };

    if (discount > db::Currency()) {
        send(cashSide(-discount, discountCode));
        send(patientSide(discount, QStringLiteral("DS"), discountCode));
    } else {
        // A negative discount is set to zero, since subtracting it further down would raise the
        // receivable.
        discount = db::Currency();
    }
    if (tax > 0) {
        const db::Currency y = db::Currency::FromDouble(tax);
        send(cashSide(-y, taxCode));
        if (taxLine)
            ReceiptJob->AddBufferRow(WithholdingTaxBufferRow(employee, tax, RefNum));
        send(patientSide(y, QStringLiteral("WT"), taxCode));
    } else {
        // Reset for the same reason: the text is converted again when the receivable is worked
        // out.
        taxText = QStringLiteral("0");
    }
    // The discount and tax pairs have been sent by now. A line without a positive amount ends
    // here, with no cash or receivable record and no receipt detail.
    if (amount <= db::Currency())
        return;
    PaymentRecord cash = cashSide(amount, code);
    cash.V20 = discountCode;
    send(cash);
    // With the tax shown as a line of its own the receivable stays gross.
    if (!taxLine)
        amount -= discount + MoneyOf(taxText);
    // In the example above amount is now 880, or still 1000 when the tax has its own line. The
    // receipt detail below prints this same figure.
    PaymentRecord ar = patientSide(amount, QStringLiteral("AR"), code);
    ar.V20 = discountCode;
    send(ar);

    ReceiptJob->AddDetail(reference, code + itemID, LineText(Row, slip::Description), amount,
                          RefNum, 1, db::Currency(), QString(), db::Currency(), db::Currency(),
                          db::Currency());
}
