// The writer of a payment line loaded from an assessment with a package, and the package's
// name for the receipt's particulars.
#include "PaymentEntry.h"
#include "SlipPaymentRecord.h"

#include "controls/FlexGrid.h"
#include "services/StockCard.h"
#include "services/clsReceiptPrinting.h"

QString PaymentEntry::GetPackageDescription(const QString &PackageCode)
{
    // Reads through the shared connection, not the entry's own, with the code bound as a
    // parameter.
    db::Recordset rs = shell::CommonConnection().OpenRecordset(
            QStringLiteral("SELECT Package FROM BUILD_FILE..tbCoAdmPackage WHERE PackageID = ?"),
            {PackageCode});
    // An unknown package code gives an empty name, not an error.
    return rs.Eof() ? QString() : rs.Text(QStringLiteral("Package"));
}

void PaymentEntry::PostPackageLine(int Row, const QString &RefNum)
{
    // Replaces totals left by an earlier line with a single zero CB entry. Nothing below adds to
    // it.
    ChargeSlipTotals = {{QStringLiteral("CB"), QString(), db::Currency()}};
    const QString slipRef = LineText(Row, slip::Reference);
    const db::Currency amount
            = db::Currency::FromDouble(Module1::NumberOrZero(LineText(Row, slip::Amount)));
    const QString discountCode = LineText(Row, slip::DiscCode);
    const db::Currency discount
            = db::Currency::FromDouble(Module1::NumberOrZero(LineText(Row, slip::DiscAmount)));
    const bool discounted = discount != db::Currency();
    const QString idNum = LineText(Row, slip::IDNum);
    const QString source = LineText(Row, slip::SourceID);
    const QString package = LineText(Row, slip::PackageCode);
    // Needs both the rule and the client name. It drops the payment record for the line as a whole
    // and stamps the package on the items' stock cards instead.
    const bool narof = m_policy.Writers.NarofPackageRule
            && State().ClientName == QLatin1String("NAROF");
    clsReceiptPrinting &job = *ReceiptJob;
    db::Connection &c = *EntryConnection;

    // The line, discount and item records start as copies of this one, so the package code and
    // slip reference set here reach them all.
    PaymentRecord base = SlipPaymentRecord(*this, RefNum);
    base.Mark = QStringLiteral("D");
    base.IDNum = QStringLiteral("CASH");
    base.PatientType = PatientTypeOf(idNum);
    base.V18 = slipRef;
    base.V20 = discountCode;
    base.V23 = package;
    base.IDNum24 = idNum;
    base.W27 = LineText(Row, slip::WTax);

    // The package price goes out as one record of quantity 1 under the source department. The
    // items' own records follow in the loop whether or not this one is sent.
    if (!narof) {
        PaymentRecord line = base;
        line.Amount = amount;
        line.Code = source;
        line.Quantity = 1;
        SendRecord(c, line);
    }
    // Starts from the base but belongs to the patient's own number instead of CASH. The discount
    // code moves into Code and is cleared from V20, and a discount of 20 is sent as -20.
    if (discounted) {
        PaymentRecord d = base;
        d.Amount = -discount;
        d.AccountCode = source == QLatin1String("DI") ? QStringLiteral("0")
                                                      : LineText(Row, slip::AccountCode);
        d.IDNum = idNum;
        d.Code = discountCode;
        d.V20.clear();
        SendRecord(c, d);
        job.AddDetail(QStringLiteral("D"), slipRef, LineText(Row, slip::MSS).mid(3), -discount,
                      RefNum, 1, {}, QString(), {}, {}, {});
    }

    const int rows = grdPentry->Rows();
    for (int r = 1; r < rows; ++r) {
        auto cell = [this, r](int col) { return grdPentry->GetText(r, col); };
        if (cell(pentry::SlipRef) != slipRef)
            continue;
        const QString dept = cell(pentry::DeptCode);
        const QString itemCode = cell(pentry::ItemCode);
        const QString assessID = cell(pentry::AssessID);
        double quantity = Module1::NumberOrZero(cell(pentry::Quantity));
        if (quantity == 0)
            quantity = 1;
        const db::Currency gross
                = db::Currency::FromDouble(Module1::NumberOrZero(cell(pentry::GrossAmount)));
        // A row's discount amount is ignored unless the line itself is discounted, so net then
        // equals gross.
        const db::Currency itemDiscount = discounted
                ? db::Currency::FromDouble(Module1::NumberOrZero(cell(pentry::DiscountAmount)))
                : db::Currency();
        const db::Currency net = gross - itemDiscount;

        c.Execute(StoredProcs::BuildSaveToCommunicationSql(
                dept, RefNum, txtPatientName->text(), gross, float(quantity),
                cell(pentry::AssessUser), itemCode, source, cell(pentry::RequestDocID), assessID,
                cell(pentry::HospNum), discountCode, net, RecordedBackDate()));
        c.RaiseFirstError();
        // An item priced at zero, as part of a package may be, gets no payment record. It still
        // goes through the communication, master, stock and marking steps.
        if (gross != db::Currency()) {
            PaymentRecord item = base;
            item.Amount = gross;
            item.Mark = cell(pentry::Group) == QLatin1String("F") ? QStringLiteral("P")
                                                                  : QStringLiteral("D");
            item.Code = dept;
            item.ItemID = itemCode;
            item.Quantity = quantity;
            // Carries the net, so an item of 100 with 20 off has an Amount of 100 and 80 here.
            item.Discount = net;
            SendRecord(c, item);
        }
        // The source department is used only when the rule asks for it and the line names one;
        // otherwise the item's own department is used.
        const QString masterCode
                = m_policy.Writers.PackageMasterFromSource && !source.isEmpty() ? source : dept;
        const db::ProcedureCall master
                = StoredProcs::BuildSaveDepartmentMasterSql(masterCode, assessID);
        if (!master.IsEmpty()) {
            c.Execute(master);
            c.RaiseFirstError();
        }
        // Only rows flagged "1" reach the stock card. The line's discounted state is passed along,
        // and the amount is net or gross by the rule.
        if (cell(pentry::HasLocation) == QLatin1String("1"))
            c.Execute(StockCard::BuildSaveToStockCardSql(
                    dept, itemCode, RefNum, quantity,
                    m_policy.Writers.StockCardTakesNet ? net.ToDouble() : gross.ToDouble(),
                    cell(pentry::AssessUser), cell(pentry::LocationID), discountCode,
                    QStringLiteral("CASH"), discounted, slipRef, 0, RecordedBackDate()));
        // The stock card carries the stock-card revenue while this filters by the item's
        // department, so it may match no row.
        if (narof)
            c.Execute(QStringLiteral("UPDATE INVENTORY..TBINVSTOCKCARD SET PACKAGEID = ? "
                                     "WHERE REFNUM = ? AND ITEMID = ? AND REVENUEID = ?"),
                      {package, RefNum, itemCode, dept});
        c.RaiseFirstError();
        // Marking comes last for the item, after the error check that follows its stock steps.
        c.Execute(db::ProcedureCall(QStringLiteral("billing..spCash_MarkAssessment"))
                          .Text(assessID)
                          .Text(RefNum));
        c.RaiseFirstError();
    }

    // The receipt shows the package as one line at its full price, placed after any discount
    // detail. The items inside it are not printed one by one.
    job.AddDetail(QString(), slipRef, LineText(Row, slip::Description), amount, RefNum, 1, {},
                  QString(), {}, {}, {});
}
