// The writer of a payment line loaded from a registered patient's cash assessment.
#include "PaymentEntry.h"
#include "SlipPaymentRecord.h"

#include "controls/FlexGrid.h"
#include "services/StockCard.h"
#include "services/clsReceiptPrinting.h"

namespace {

// The department whose master record a stocked item's first pass sends: the source, unless
// it is one of the departments that keep no request of their own.
QString FirstMasterCode(const QStringList &excluded, const QString &source, const QString &dept)
{
    // With source A and dept B, this gives A, or B when A is in the excluded list. An empty source
    // also falls back to dept, so the result is empty only when dept is.
    return source.isEmpty() || excluded.contains(source) ? dept : source;
}

void SendMaster(db::Connection &c, const QString &dept, const QString &assessID)
{
    // The builder may return an empty call. That means there is nothing to send, so this pass ends
    // without touching the connection.
    const db::ProcedureCall master = StoredProcs::BuildSaveDepartmentMasterSql(dept, assessID);
    if (master.IsEmpty())
        return;
    c.Execute(master);
    c.RaiseFirstError();
}

} // namespace

// Posts the line's discount first, then walks the item grid for rows that carry the line's slip
// reference. A matching row goes through communication, payment record, department master, stock
// card and assessment mark in that order, and then adds its receipt detail. ReceiptJob and
// EntryConnection are dereferenced unchecked, so both must be set before the call.
void PaymentEntry::PostChargeLine(int Row, const QString &RefNum)
{
    const QString slipRef = LineText(Row, slip::Reference);
    const QString description = LineText(Row, slip::Description);
    const QString discountCode = LineText(Row, slip::DiscCode);
    const db::Currency discount
            = db::Currency::FromDouble(Module1::NumberOrZero(LineText(Row, slip::DiscAmount)));
    const QString account = LineText(Row, slip::AccountCode);
    const QString idNum = LineText(Row, slip::IDNum);
    const QString source = LineText(Row, slip::SourceID);
    const WriterRules &rules = m_policy.Writers;
    // For this client and discount code the discount is posted item by item inside the loop, so
    // the line-level discount record below is skipped. Posting both would deduct it twice.
    const bool zentFD = rules.FDDiscountByItemAtZent && State().ClientName == QLatin1String("ZENT")
            && discountCode == QLatin1String("FD");
    // Discounts on lines whose source is DI post to account "0"; other sources use the line's own
    // account.
    const QString discountAccount = source == QLatin1String("DI") ? QStringLiteral("0") : account;
    clsReceiptPrinting &job = *ReceiptJob;
    db::Connection &c = *EntryConnection;

    // Fields shared by this line's payment records are set once here. The records below start as
    // copies, so a change to base reaches the discount, item and per-item discount records alike.
    PaymentRecord base = SlipPaymentRecord(*this, RefNum);
    base.IDNum = QStringLiteral("CASH");
    base.PatientType = PatientTypeOf(idNum);
    base.V18 = slipRef;
    base.IDNum24 = idNum;

    // Stays false when the discount goes out per item, and the stock card and package calls below
    // receive it as their discount flag.
    bool lineDiscounted = false;
    // A discount of 20 is sent as an amount of -20, both in the record and on the receipt.
    if (discount != db::Currency() && !zentFD) {
        PaymentRecord d = base;
        d.Amount = -discount;
        d.Mark = QStringLiteral("D");
        d.CheckNum = txtCheckNum->text();
        d.AccountCode = discountAccount;
        d.Code = discountCode;
        if (rules.ChargeRecordsNameTheirOrigin)
            d.V17 = source;
        SendRecord(c, d);
        // The first three characters of the MSS text are dropped for the printed label; a text of
        // three characters or fewer prints as empty.
        job.AddDetail(QStringLiteral("D"), slipRef, LineText(Row, slip::MSS).mid(3), -discount,
                      RefNum, 1, {}, QString(), {}, {}, {});
        lineDiscounted = true;
    }

    const int rows = grdPentry->Rows();
    // Row 0 is skipped throughout, so rows - 1 is the item count over the whole grid, not just
    // this slip. Ten items print in detail, while eleven switch to the slip's description.
    PrintDetailLines = !rules.SlipItemsPrintAsTheirSlip && rows - 1 <= 10;
    for (int r = 1; r < rows; ++r) {
        auto cell = [this, r](int col) { return grdPentry->GetText(r, col); };
        if (cell(pentry::SlipRef) != slipRef)
            continue;
        const QString dept = cell(pentry::DeptCode);
        const QString itemCode = cell(pentry::ItemCode);
        const QString item
                = cell(pentry::Description).replace(QLatin1Char('\''), QLatin1Char('`')).trimmed();
        const QString assessID = cell(pentry::AssessID);
        const QString user = cell(pentry::AssessUser);
        const QString location = cell(pentry::LocationID);
        double quantity = Module1::NumberOrZero(cell(pentry::Quantity));
        // A quantity that reads as zero is posted as one unit.
        if (quantity == 0)
            quantity = 1;
        const db::Currency gross
                = db::Currency::FromDouble(Module1::NumberOrZero(cell(pentry::GrossAmount)));
        // An item's own discount counts only on a discounted line.
        const db::Currency itemDiscount = discount != db::Currency()
                ? db::Currency::FromDouble(Module1::NumberOrZero(cell(pentry::DiscountAmount)))
                : db::Currency();
        // An item of 100 with a discount of 20 gives a net of 80. On an undiscounted line net
        // equals gross, even if the row holds a discount amount.
        const db::Currency net = gross - itemDiscount;
        const bool fee = cell(pentry::Group) == QLatin1String("F");

        c.Execute(StoredProcs::BuildSaveToCommunicationSql(
                dept, RefNum, txtPatientName->text(), gross, float(quantity), user, itemCode,
                source, cell(pentry::RequestDocID), assessID, cell(pentry::HospNum), discountCode,
                net, RecordedBackDate()));
        c.RaiseFirstError();

        PaymentRecord rec = base;
        rec.Amount = gross;
        rec.Mark = fee ? QStringLiteral("P") : QStringLiteral("D");
        if (rules.ChargeRecordsNameTheirOrigin)
            rec.V9 = cell(pentry::HospNum);
        rec.Code = dept;
        rec.ItemID = itemCode;
        rec.Quantity = quantity;
        rec.V20 = discountCode;
        // This field receives the net after the item discount, 80 in a case of 100 less 20, while
        // Amount keeps the gross of 100.
        rec.Discount = net;
        rec.W27 = LineText(Row, slip::WTax);
        c.Execute(rec.Call());
        // Replaces the skipped line discount: an item discounted by 20 adds a record of -20 tied
        // to its item code. Unlike the item's own record, this one has its back date cleared.
        if (zentFD && itemDiscount != db::Currency()) {
            PaymentRecord d = base;
            d.Amount = -itemDiscount;
            d.Mark = QStringLiteral("D");
            d.CheckNum = txtCheckNum->text();
            d.AccountCode = discountAccount;
            d.Code = discountCode;
            d.ItemID = itemCode;
            d.BackDateTime.clear();
            c.Execute(d.Call());
        }
        c.RaiseFirstError();

        SendMaster(c, FirstMasterCode(rules.MasterFromItemFor, source, dept), assessID);
        if (cell(pentry::HasLocation) == QLatin1String("1")) {
            // The amount on the stock card is net or gross depending on the rule, so for 100 less
            // 20 it is 80 or 100.
            c.Execute(StockCard::BuildSaveToStockCardSql(
                    dept, itemCode, RefNum, quantity,
                    rules.StockCardTakesNet ? net.ToDouble() : gross.ToDouble(), user, location,
                    discountCode,
                    QStringLiteral("CASH"), lineDiscounted, slipRef, 0, RecordedBackDate()));
            c.RaiseFirstError();
            // The package's stock is added only for item codes ending in a capital P, and only
            // inside the located branch.
            if (itemCode.endsWith(QLatin1Char('P'))) {
                c.Execute(StockCard::BuildAddPackageToStockCardSql(
                        itemCode, RefNum, idNum, dept, location, account, user, lineDiscounted));
                c.RaiseFirstError();
            }
            // The master again, now with no exclusions: a source that has one gets it twice.
            SendMaster(c, source.isEmpty() ? dept : source, assessID);
        }
        // The assessment is tied to the receipt number only after its postings have passed their
        // error checks.
        c.Execute(db::ProcedureCall(QStringLiteral("billing..spCash_MarkAssessment"))
                          .Text(assessID)
                          .Text(RefNum));
        c.RaiseFirstError();

        // When items print as their slip, the quantity shown is 1, though the records above keep
        // the real one. The detailed branch below can use the real quantity directly because
        // PrintDetailLines is false under that rule.
        const double printedQuantity = rules.SlipItemsPrintAsTheirSlip ? 1 : quantity;
        if (fee)
            job.AddDetail(QStringLiteral("8-84-900"), dept + itemCode, item, gross, RefNum,
                          printedQuantity, {}, QString(), {}, {}, {});
        else if (PrintDetailLines)
            job.AddDetail(itemCode, slipRef, item, gross, RefNum, quantity, {}, QString(), {}, {},
                          {});
        else
            job.AddDetail(QString(), slipRef, description, gross, RefNum, printedQuantity, {},
                          QString(), {}, {}, {});
    }
}
