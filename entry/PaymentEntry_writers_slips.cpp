// The writer of a payment line loaded from a charge slip, and the running totals it posts.
#include "PaymentEntry.h"
#include "SlipPaymentRecord.h"

#include "controls/FlexGrid.h"
#include "services/clsReceiptPrinting.h"

void PaymentEntry::AddToRunningTotal(const QString &Code, const QString &SubCode,
                                     db::Currency Amount)
{
    // Amounts merge only when both codes match: 50 and then 30 under FP with the same item code
    // make 80. A new pair is appended, so entries keep the order in which they first appeared.
    for (RunningTotal &t : ChargeSlipTotals) {
        if (t.Code == Code && t.SubCode == SubCode) {
            t.Amount += Amount;
            return;
        }
    }
    ChargeSlipTotals.append({Code, SubCode, Amount});
}

// Works in three stages: the matching rows add receipt details and build totals, the discount
// lowers the PY total, and the remaining totals are posted. The items get no payment record one by
// one, so a total left out of the list would never be sent.
void PaymentEntry::PostChargeSlipLine(int Row, const QString &RefNum)
{
    // Starting afresh keeps amounts from a previously posted line out of this slip's records.
    ChargeSlipTotals = {{QStringLiteral("PY"), QString(), db::Currency()}};
    const QString slipRef = LineText(Row, slip::Reference);
    const QString description = LineText(Row, slip::Description);
    const QString account = LineText(Row, slip::AccountCode);
    const QString idNum = LineText(Row, slip::IDNum);
    const QString source = LineText(Row, slip::SourceID);
    const QString wtax = LineText(Row, slip::WTax);
    const QString discountType = LineText(Row, slip::MSS);
    clsReceiptPrinting &job = *ReceiptJob;

    // Counted over every slip of the receipt, not this one's items.
    const int rows = grdPentry->Rows();
    const bool asSlip = m_policy.Writers.SlipItemsPrintAsTheirSlip;
    PrintDetailLines = !asSlip && rows - 1 <= 10;
    for (int r = 1; r < rows; ++r) {
        if (grdPentry->GetText(r, pentry::SlipRef) != slipRef)
            continue;
        double quantity = Module1::NumberOrZero(grdPentry->GetText(r, pentry::Quantity));
        // When items print as their slip the quantity is forced to 1. Only the receipt detail uses
        // it, so the posted totals are unaffected.
        if (quantity == 0 || asSlip)
            quantity = 1;
        const db::Currency gross = db::Currency::FromDouble(
                Module1::NumberOrZero(grdPentry->GetText(r, pentry::GrossAmount)));
        const QString item = grdPentry->GetText(r, pentry::Description)
                                     .replace(QLatin1Char('\''), QLatin1Char('`'))
                                     .trimmed();
        const QString itemCode = grdPentry->GetText(r, pentry::ItemCode);
        const bool fee = grdPentry->GetText(r, pentry::Group) == QLatin1String("F");
        if (fee)
            job.AddDetail(QStringLiteral("8-84-900"),
                          grdPentry->GetText(r, pentry::DeptCode) + itemCode, item, gross, RefNum,
                          quantity, {}, QString(), {}, {}, {});
        else if (PrintDetailLines)
            job.AddDetail(itemCode, slipRef, item, gross, RefNum, quantity, {}, QString(), {}, {},
                          {});
        else
            job.AddDetail(QString(), slipRef, description, gross, RefNum, quantity, {}, QString(),
                          {}, {}, {});
        // Fees are totalled per item code, other items together. Items of 100 and 50 plus a fee of
        // 30 give PY 150 and FP 30.
        if (fee)
            AddToRunningTotal(QStringLiteral("FP"), itemCode, gross);
        else
            AddToRunningTotal(QStringLiteral("PY"), QString(), gross);
    }

    // Common to the discount pair and the totals. Amount, mark, account and patient are filled in
    // on the copies.
    PaymentRecord base = SlipPaymentRecord(*this, RefNum);
    base.CheckNum = txtCheckNum->text();
    base.V17 = source;
    base.V18 = slipRef;
    base.W27 = wtax;
    db::Connection &c = *EntryConnection;

    const QString discountCode = LineText(Row, slip::DiscCode);
    const db::Currency discount
            = db::Currency::FromDouble(Module1::NumberOrZero(LineText(Row, slip::DiscAmount)));
    // A discount is posted as two opposite records: -20 under CASH and +20 under the patient's
    // number. The second is copied from the first, so both share the same account, discount code
    // and mark.
    if (discount != db::Currency()) {
        PaymentRecord cash = base;
        cash.Mark = QStringLiteral("D");
        cash.AccountCode = source == QLatin1String("DI") ? QStringLiteral("0") : account;
        cash.Code = discountCode;
        cash.Amount = -discount;
        cash.IDNum = QStringLiteral("CASH");
        cash.PatientType = PatientTypeOf(idNum);
        cash.IDNum24 = idNum;
        SendRecord(c, cash);
        PaymentRecord patient = cash;
        patient.Amount = discount;
        patient.IDNum = idNum;
        patient.PatientType = QStringLiteral("O");
        patient.IDNum24.clear();
        SendRecord(c, patient);
        // Has to happen before the totals are sent: PY 150 less a discount of 20 is posted as 130.
        // Fee totals are not reduced.
        AddToRunningTotal(QStringLiteral("PY"), QString(), -discount);
        job.AddDetail(QStringLiteral("D"), slipRef, discountType.mid(3), -discount, RefNum, 1, {},
                      QString(), {}, {}, {});
    }

    for (const RunningTotal &t : std::as_const(ChargeSlipTotals)) {
        // Skips the opening PY entry when the slip holds only fees and no discount, and also a PY
        // total that the discount brings to exactly zero.
        if (t.Amount == db::Currency())
            continue;
        PaymentRecord total = base;
        total.Amount = t.Amount;
        // Fee totals carry mark P and the item code as SubCode; the PY total carries C and an
        // empty item.
        total.Mark = t.Code == QLatin1String("FP") ? QStringLiteral("P") : QStringLiteral("C");
        total.AccountCode = account;
        total.IDNum = idNum;
        total.Code = t.Code;
        total.ItemID = t.SubCode;
        total.PatientType = PatientTypeOf(idNum);
        total.IDNum24 = idNum;
        SendRecord(c, total);
    }

    // The slip is tied to the receipt number once, after its discount and totals have been sent.
    c.Execute(db::ProcedureCall(QStringLiteral("billing..spCash_MarkChargeSlip"))
                      .Text(slipRef)
                      .Text(RefNum));
    c.RaiseFirstError();
}
