// The writer of cash and pharmacy assessment lines, and of a walk-in payor's first typed
// line, whose items become the patient's assessments inside the save.
#include "PaymentEntry.h"
#include "SlipPaymentRecord.h"

#include "controls/FlexGrid.h"
#include "services/StockCard.h"
#include "services/clsReceiptPrinting.h"

namespace {

// Quantity and amount of a new assessment: decimal text, a blank before a non-negative one.
QString SignedText(double value)
{
    const QString text = db::PlainText(value);
    return value < 0 ? text : QLatin1Char(' ') + text;
}

bool IsTrueText(const QString &text)
{
    // Accepts the word in any letter case or a non-zero number, so "TRUE" and "-1" both count as
    // true, and "0" does not.
    return text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0
            || Module1::NumberOrZero(text) != 0;
}

} // namespace

// Discount and VAT-exempt slips go out first, once for the line; then the grid rows with the same
// slip reference are posted one at a time. Within a row the order matters: a walk-in item must
// have its assessment created and its number read back before the later calls that pass assessID.
// ReceiptJob and EntryConnection must already be set.
void PaymentEntry::PostCashChargeLine(int Row, const QString &RefNum)
{
    const RuntimeState &st = State();
    const WriterRules &rules = m_policy.Writers;
    // A screen without the hospitals' rules takes none of them.
    const QString client = rules.CashChargeClientRules ? st.ClientName : QString();
    const QString slipRef = LineText(Row, slip::Reference);
    const QString account = LineText(Row, slip::AccountCode);
    const QString description = LineText(Row, slip::Description);
    const QString discountCode = LineText(Row, slip::DiscCode);
    const db::Currency discount
            = db::Currency::FromDouble(Module1::NumberOrZero(LineText(Row, slip::DiscAmount)));
    const QString wtax = LineText(Row, slip::WTax);
    // Three states: empty when the rule is off, "1" for a numeric patient number, "0" for another.
    // The discount slip turns the empty state into "0", while the cash transaction passes it on as
    // empty.
    const QString idFlag = !rules.CashChargeMarksPatientKind ? QString()
            : Module1::IsNumeric(LineText(Row, slip::IDNum)) ? QStringLiteral("1")
                                                             : QStringLiteral("0");
    const QString discountClass = LineText(Row, slip::MSS);
    const QString itemID = LineText(Row, slip::ItemID);
    const bool oskev = client == QLatin1String("OSKEV");
    // Zero for other clients, which also keeps the separate VAT-exempt posting below from running
    // for them.
    const db::Currency vatExempt = oskev
            ? db::Currency::FromDouble(Module1::NumberOrZero(LineText(Row, slip::VatExempt)))
            : db::Currency();
    // In this case the row's VAT exemption is added to the gross amount, then taken off again in
    // the net of a located row.
    const bool oskevCF = oskev && discountCode == QLatin1String("CF")
            && slipRef.startsWith(QLatin1String("PH"));
    const QString payor = txtPatientName->text();
    const QString employee = shell::SignedInEmployeeCode();
    const QString paymentType = cboPaymentCode->currentText().left(1);
    // A cut-off text that can't be parsed becomes a null date instead of stopping the save.
    const QDateTime cutOff = db::ParseDateText(st.CutOffDate).value_or(QDateTime());
    // The prefix comes from the CurrentSlipRef member, not from this line's own reference, so that
    // member must be up to date before the line is posted.
    const QString slipPrefix = CurrentSlipRef.left(2);
    const bool assessedSlip = slipPrefix == QLatin1String("CS") || slipPrefix == QLatin1String("PH")
            || slipPrefix == QLatin1String("OP");
    clsReceiptPrinting &job = *ReceiptJob;
    db::Connection &c = *EntryConnection;

    if (discount != db::Currency()) {
        // Only the code stored on the discount slip can be replaced, and only by a type that reads
        // as a non-zero number. The item rows below still post under discountCode.
        QString postingCode = discountCode;
        if (client == QLatin1String("PENUX")
            || (client == QLatin1String("JEB") && slipPrefix == QLatin1String("OP"))) {
            if (Module1::NumberOrZero(AssessmentDiscountType) != 0)
                postingCode = AssessmentDiscountType;
        }
        const bool fd = discountCode == QLatin1String("FD");
        // The discount is sent as a negative amount, so 20 off goes out as -20. The item is named
        // only for an FD discount under the matching rule; otherwise that argument is empty.
        c.Execute(StockCard::BuildSaveOPDTransSlipSql(
                postingCode, RefNum, fd && rules.FDDiscountNamesItem ? itemID : QString(), 0,
                QStringLiteral("D"), payor, -discount.ToDouble(), employee, cutOff, account, 0,
                slipRef, paymentType, rules.DiscountSlipTaxMark, QStringLiteral("N"), 0,
                idFlag.isEmpty() ? QStringLiteral("0") : idFlag, IsDebitDeposit));
        c.RaiseFirstError();

        // The usual label is the discount class without its first three characters. On an assessed
        // slip the assessment's discount name can take its place, and if that name is empty the
        // full class text is used, with its first three characters kept.
        QString text = discountClass.mid(3);
        if ((client == QLatin1String("ZUVO") || client == QLatin1String("PENUX")
             || client == QLatin1String("JEB")
             || (rules.CashChargeClientRules && IsTrueText(st.IsAllowedDefaultProcess)))
            && assessedSlip)
            text = AssessmentDiscountName.isEmpty() ? discountClass : AssessmentDiscountName;
        // An FD discount may print under "FD" joined to the item code instead of the slip
        // reference, so its detail is keyed to the item.
        job.AddDetail(QStringLiteral("D"),
                      fd && rules.FDDiscountPrintsUnderItsItem ? QStringLiteral("FD") + itemID
                                                               : slipRef,
                      text, -discount, RefNum, 1, {}, QString(), {}, {}, {});
    }
    // The exempt amount is posted as its own negative slip under code VE. It adds no receipt
    // detail of its own.
    if (vatExempt != db::Currency()) {
        c.Execute(StockCard::BuildSaveOPDTransSlipSql(
                QStringLiteral("VE"), RefNum, QString(), 0, QString(), payor, -vatExempt.ToDouble(),
                employee, cutOff, account, 0, slipRef, paymentType, QString(), QStringLiteral("N"),
                0, QStringLiteral("0"), false));
        c.RaiseFirstError();
    }

    const int rows = grdPentry->Rows();
    const bool asSlip = rules.SlipItemsPrintAsTheirSlip;
    // Three conditions must hold for item-level printing: items don't print as their slip, the
    // setting doesn't forbid detail, and the whole grid holds at most ten items below row 0.
    PrintDetailLines = !asSlip
            && !(rules.CashChargePrintFollowsDetailSetting && st.IsNotAllowORPrintDetailed)
            && rows - 1 <= 10;
    const bool cards = rules.CashChargeCardDiscounts;
    for (int r = 1; r < rows; ++r) {
        auto cell = [this, r](int col) { return grdPentry->GetText(r, col); };
        if (cell(pentry::SlipRef) != slipRef)
            continue;
        QString dept = cell(pentry::DeptCode);
        const QString itemCode = cell(pentry::ItemCode);
        const QString item
                = cell(pentry::Description).replace(QLatin1Char('\''), QLatin1Char('`')).trimmed();
        double quantity = Module1::NumberOrZero(cell(pentry::Quantity));
        // Besides posting a blank quantity as one unit, this keeps the division for the cash price
        // below from dividing by zero.
        if (quantity == 0)
            quantity = 1;
        const double rowVatExempt = Module1::NumberOrZero(cell(pentry::VatExempt));
        // For a row of 100 with 12 exempt, the amount becomes 112 in the CF case. That figure then
        // feeds the gross, the derived cash price and the receipt detail.
        double amount = Module1::NumberOrZero(cell(pentry::GrossAmount));
        if (oskevCF)
            amount += rowVatExempt;
        QString assessID = cell(pentry::AssessID);
        const QString deptID = cell(pentry::DepartmentID);
        const QString requestDoc = cell(pentry::RequestDocID);
        bool located = cell(pentry::HasLocation) == QLatin1String("1");
        const QString location = cell(pentry::LocationID);
        const QString hospNum = cell(pentry::HospNum);
        const QString cardNum = cell(pentry::CardNum);
        const QString percentText = cell(pentry::CardDiscount);
        const double percent = Module1::NumberOrZero(percentText);
        // IPU rows bring their own cash price. Elsewhere it is the unit price worked back from the
        // amount, so 100 for 4 units gives 25.
        const db::Currency cashPrice = client == QLatin1String("IPU")
                ? db::Currency::FromDouble(Module1::NumberOrZero(cell(pentry::CashPrice)))
                : db::Currency::FromDouble(amount / quantity);
        const db::Currency itemDiscount = discount != db::Currency()
                ? db::Currency::FromDouble(Module1::NumberOrZero(cell(pentry::DiscountAmount)))
                : db::Currency();
        // A row without an item is not stock, whatever its location says.
        if (itemCode.isEmpty() && located) {
            // Besides switching off the stock card, the two known locations replace the
            // department. This has to precede the calls below, which use dept for the
            // communication, cash and master postings.
            located = false;
            if (location == QLatin1String("21"))
                dept = QStringLiteral("SC");
            else if (location == QLatin1String("20"))
                dept = QStringLiteral("15");
        }
        const db::Currency gross = db::Currency::FromDouble(amount);

        // Creates the assessment from the typed item, then looks it up by receipt, hospital
        // number, patient number, department and item code. The lookup repeats the values just
        // saved, so the two calls must stay in step.
        if (IsWalkInItems && rules.WalkInItemsAreCashCharges) {
            const QString idText = txtIDNum->text();
            c.Execute(db::ProcedureCall(QStringLiteral("Patient_Data..spPatient_data_Assessment"))
                              .Text(RefNum)
                              .Text(payor)
                              .Text(itemCode)
                              .Text(dept)
                              .Text(SignedText(quantity))
                              .Text(SignedText(amount))
                              .Text(deptID)
                              .Text(employee)
                              .Text(idText)
                              .Text(hospNum)
                              .Text(QString())
                              .Text(QString()));
            c.RaiseFirstError();
            const db::Recordset rs
                    = c.Execute(db::ProcedureCall(
                                        QStringLiteral("BILLING..spCash_LoadCashAssessmentID"))
                                        .Text(RefNum)
                                        .Text(hospNum)
                                        .Text(idText)
                                        .Text(dept)
                                        .Text(itemCode))
                              .First();
            // If the lookup finds no row, the number already in the grid is kept.
            if (!rs.Eof())
                assessID = rs.Text(QStringLiteral("AssessID"));
        }

        // A located row in the CF case takes the exemption back out: 112 gross, less 5 discount,
        // less 12 exempt, leaves 95. For ZENT with code CO, a located row takes the net of the
        // slip line as a whole, not one worked out from the row.
        db::Currency net = gross - itemDiscount;
        if (located && oskevCF)
            net = gross - itemDiscount - db::Currency::FromDouble(rowVatExempt);
        else if (located && client == QLatin1String("ZENT") && discountCode == QLatin1String("CO"))
            net = db::Currency::FromDouble(Module1::NumberOrZero(LineText(Row, slip::Net)));

        // The payor's apostrophes are turned into backticks for this call only; the discount slips
        // and the walk-in assessment get the name as typed.
        c.Execute(StoredProcs::BuildSaveToCommunicationSql(
                dept, RefNum, QString(payor).replace(QLatin1Char('\''), QLatin1Char('`')), gross,
                float(quantity), employee, itemCode, deptID, requestDoc, assessID, hospNum,
                discountCode, net, RecordedBackDate()));
        c.RaiseFirstError();
        // The patient-kind flag and the debit-deposit mark go along only for located rows; other
        // rows send an empty flag and false.
        c.Execute(StoredProcs::BuildSaveToCashTransSql(
                dept, RefNum, gross, float(quantity), employee, itemCode, deptID, requestDoc,
                assessID, account, discountCode, net, cell(pentry::IDNum), wtax,
                located ? idFlag : QString(), located && IsDebitDeposit, RecordedBackDate()));
        c.RaiseFirstError();
        // The stock card takes the net here, with the item discount passed separately, and its
        // discounted flag is a fixed false. This differs from the assessment writer, where a rule
        // picks net or gross.
        if (located) {
            c.Execute(StockCard::BuildSaveToStockCardSql(
                    dept, itemCode, RefNum, quantity, net.ToDouble(), employee, location,
                    discountCode, QStringLiteral("CASH"), false, slipRef, itemDiscount.ToDouble(),
                    RecordedBackDate()));
            if (cards && !cardNum.isEmpty()) {
                // The percentage is held as a whole number, so 10 means a tenth of the cash price
                // per unit.
                const db::Currency unit = cashPrice * (percent / 100);
                // The discount is rounded per unit before multiplying, the remaining amount only
                // at the end. With a price of 10.04, 10 percent and 3 units, the discount sent is
                // 1.00 times 3, or 3.00, and the remainder is 30.12 less 3.012, rounded to 27.11.
                const double unitRounded = unit.RoundedToCents().ToDouble();
                const db::Currency whole = cashPrice * quantity;
                c.Execute(
                        db::ProcedureCall(
                                QStringLiteral("Billing..spCash_SaveTotbPharmaCardStockcard"))
                                .Text(cardNum)
                                .Text(itemCode)
                                .Text(RefNum)
                                .Number(db::PlainText(quantity))
                                .Text(cell(pentry::CardType))
                                .Number(db::PlainText(whole))
                                .Number(db::PlainText(unitRounded * quantity))
                                .Number(db::AmountText((whole - unit * quantity).RoundedToCents()))
                                .Text(percentText)
                                .Text(QString())
                                .Text(QString())
                                .Text(db::PlainText(cashPrice)));
            }
            c.RaiseFirstError();
        }
        const QStringList &excluded = rules.CashChargeMasterFromItemFor;
        // The requesting department is preferred. The item's department, possibly replaced above,
        // is used when there is none or when the rule excludes it.
        const QString masterCode = deptID.isEmpty() || excluded.contains(deptID) ? dept : deptID;
        const db::ProcedureCall master
                = StoredProcs::BuildSaveDepartmentMasterSql(masterCode, assessID);
        if (!master.IsEmpty()) {
            c.Execute(master);
            c.RaiseFirstError();
        }
        // Uses the number read back for a walk-in item, so this can't move ahead of the lookup.
        c.Execute(db::ProcedureCall(QStringLiteral("Billing..spCash_MarkAssessment"))
                          .Text(assessID)
                          .Text(RefNum));
        c.RaiseFirstError();

        // Fee items keep their own description and code in any print mode; only their quantity
        // follows the slip rule.
        if (cell(pentry::Group) == QLatin1String("F")) {
            job.AddDetail(QStringLiteral("8-84-900"), dept + itemCode, item, gross, RefNum,
                          asSlip ? 1 : quantity, {}, QString(), {}, {}, {});
        } else if (asSlip) {
            // Runs per matching row, so a slip with three non-fee items adds three details with
            // the same reference and description, each with its own gross.
            job.AddDetail(QString(), slipRef, description, gross, RefNum, 1, {}, QString(), {}, {},
                          {});
        } else if (!cards) {
            // Without card discounts one call serves both modes: the item's code and name in
            // detail, or an empty code and the slip's description.
            job.AddDetail(PrintDetailLines ? itemCode : QString(), slipRef,
                          PrintDetailLines ? item : description, gross, RefNum, quantity, {},
                          QString(), {}, {}, {});
        } else if (PrintDetailLines) {
            // This is the card discount for the full quantity, not for one unit: 25 at 10 percent
            // is 2.50, times 4 gives 10.00. Rounding before multiplying matches the discount sent
            // with the card's stock record.
            const db::Currency unitCard = (cashPrice * (percent / 100)).RoundedToCents() * quantity;
            job.AddDetail(itemCode, slipRef, item, gross, RefNum, quantity, itemDiscount, dept,
                          unitCard, cashPrice, db::Currency::FromDouble(percent));
        } else {
            // With more than ten items the item discount and department still reach the receipt
            // job, but the card discount, cash price and percentage are left at their defaults.
            job.AddDetail(QString(), slipRef, description, gross, RefNum, quantity, itemDiscount,
                          dept, {}, {}, {});
        }
    }
}
