// The line writer of typed payment lines: the out-patient transaction line, its
// withholding tax and its discount.
#include "PaymentEntry.h"
#include "PaymentRecord.h"

#include "platform/db/TextForms.h"
#include "services/Module1.h"
#include "services/StockCard.h"
#include "services/clsReceiptPrinting.h"
#include "shell/RuntimeState.h"
#include "shell/ServiceConnections.h"

#include <QComboBox>
#include <QLineEdit>
#include <stdexcept>

// Gives an empty text unless the loyalty card setting is on. With it on, a line coded DL is
// identified by its loyalty card number and a line with another code by its item ID.
QString CashTypedLineItem(const PaymentEntry &screen, int Row)
{
    if (!State().IsLoyaltyCard)
        return QString();
    return screen.LineText(Row, slip::Code) == QLatin1String("DL")
            ? screen.LineText(Row, slip::LoyaltyCardNo)
            : screen.LineText(Row, slip::ItemID);
}

// Reads the whole grid row first, then writes in a fixed order: the transaction line, its tax
// record, its discount lines. Every database call is checked before the next step, so the first
// error leaves the method and the later records are not sent. It relies on the caller's open
// transaction to undo what was already written.
void PaymentEntry::PostManualLine(int Row, const QString &RefNum)
{
    const RuntimeState &st = State();
    const WriterRules &rules = m_policy.Writers;
    const QString employee = shell::SignedInEmployeeCode();
    const QString slipRef = LineText(Row, slip::Reference);
    const QString code = LineText(Row, slip::Code);
    const QString discountCode = LineText(Row, slip::DiscCode);
    const QString accountCode = LineText(Row, slip::AccountCode);
    const bool di = LineText(Row, slip::SourceID) == QLatin1String("DI");
    const QString netText = LineText(Row, slip::Net);
    // With the TypedLineNet rule off the text is not read at all and the net is 0. With it on, a
    // text that does not parse leaves net empty, and the throw below comes before the first write.
    const std::optional<double> net
            = rules.TypedLineNet ? db::ParseNumberText(netText) : std::optional(0.0);
    if (!net)
        throw std::runtime_error(QStringLiteral("The net amount \"%1\" of line %2 is not a number.")
                                         .arg(netText)
                                         .arg(Row)
                                         .toStdString());
    const db::Currency amount
            = db::Currency::FromDouble(Module1::NumberOrZero(LineText(Row, slip::Amount)));
    const db::Currency discount
            = db::Currency::FromDouble(Module1::NumberOrZero(LineText(Row, slip::DiscAmount)));
    // Only a DI line is written less its discount. Take amount 1000 and discount 100: a DI line
    // writes 900 here, then +100 and -100 in the discount block; another line writes 1000, then
    // -100. Both come to 900.
    const db::Currency pay = di ? amount - discount : amount;
    const QString itemRef = m_policy.Writers.TypedLineItem(*this, Row);
    const double tax = Module1::NumberOrZero(LineText(Row, slip::WTax));
    const QString paymentType = PaymentCode().left(1);
    const QString payor = txtPatientName->text();
    // A cut-off text that cannot be read as a date goes on as a null QDateTime; it does not stop
    // the line.
    const QDateTime cutOff = db::ParseDateText(st.CutOffDate).value_or(QDateTime());

    // Sends one transaction line. Payor, employee, cut-off, slip reference and payment type are
    // the same for all lines of this row and are captured; what differs between them is passed in.
    // The error check sits inside, so callers need none of their own.
    auto opdLine = [&](const QString &transCode, const QString &itemID, const QString &drcr,
                       db::Currency value, const QString &account, const QString &flag14,
                       const QString &flag15, double netAmount) {
        EntryConnection->Execute(StockCard::BuildSaveOPDTransSlipSql(
                transCode, RefNum, itemID, 0, drcr, payor, value.ToDouble(), employee, cutOff,
                account, 0, slipRef, paymentType, flag14, flag15, netAmount, QStringLiteral("0"),
                false));
        EntryConnection->RaiseFirstError();
    };
    // Call this only after the matching write has been checked, so that a refused record adds no
    // printed detail.
    auto print = [&](const QString &account, const QString &chargeSlip, const QString &description,
                     db::Currency value) {
        ReceiptJob->AddDetail(account, chargeSlip, description, value, RefNum, 1, db::Currency(),
                              QString(), db::Currency(), db::Currency(), db::Currency());
    };

    // The database gets pay, which for DI is already reduced. On the print below, a group F line
    // shows its code joined to itemRef in place of the slip reference: code AB with item 12 prints
    // AB12.
    opdLine(code, LineText(Row, slip::ItemID), LineText(Row, slip::DrCr), pay, accountCode,
            LineText(Row, slip::FeeTaxMark), LineText(Row, slip::FeeMark2), *net);
    // The line prints its full amount; its discount prints as a line of its own.
    print(QString(), LineText(Row, slip::Group) == QLatin1String("F") ? code + itemRef : slipRef,
          LineText(Row, slip::Description), amount);

    // A zero or negative tax writes nothing. The tax is kept positive in the variable and negated
    // where it is stored and printed: amount 1000, tax 50 and discount 100 print as 1000, -50 and
    // -100.
    if (tax > 0 && rules.TypedLineTax) {
        PaymentRecord r;
        r.Payor = payor;
        r.V2 = QStringLiteral("OPD");
        r.Amount = db::Currency::FromDouble(-tax);
        r.UserID = employee;
        r.Mark = RevenueAccountCode;
        r.CheckNum = txtCheckNum->text();
        r.V9 = QStringLiteral("CASH");
        r.CutOffDate = db::DateText(st.CutOffDate);
        r.IDNum = QStringLiteral("CASH");
        // The stored code depends on the revenue account, while the printed line and the buffer
        // row carry WT in both cases.
        r.Code = RevenueAccountCode == QLatin1String("P") ? QStringLiteral("66")
                                                          : QStringLiteral("WT");
        r.ItemID = itemRef;
        r.PatientType = QStringLiteral("O");
        r.RefNum = RefNum;
        r.Quantity = 1;
        r.PaymentType = QStringLiteral("C");
        r.F25 = QStringLiteral("Y");
        r.F26 = QStringLiteral("N");
        r.AccountNum = slipRef;
        r.BackDateTime = RecordedBackDate();
        EntryConnection->Execute(r.Call());
        // The buffer row negates the tax itself, so it is given the positive figure.
        if (st.ActivateShowCompanyWT == 1)
            ReceiptJob->AddBufferRow(WithholdingTaxBufferRow(employee, tax, RefNum));
        EntryConnection->RaiseFirstError();
        print(QStringLiteral("WT"), slipRef, QStringLiteral("WITHHOLDING TAX"),
              db::Currency::FromDouble(-tax));
    }

    if (!discount.IsZero()) {
        // This positive line balances the negative discount line that follows, because pay has
        // already had the discount taken off. Without it a DI discount would count twice.
        if (di)
            opdLine(QStringLiteral("DI"), QString(), QStringLiteral("D"), discount,
                    QStringLiteral("0"), QStringLiteral("Y"), QStringLiteral("N"), 0);
        // The discount names an item only for code FD under the FDDiscountNamesItem rule. Its tax
        // mark is the typed-line one when that is set, otherwise the general discount mark.
        opdLine(discountCode,
                discountCode == QLatin1String("FD") && rules.FDDiscountNamesItem
                        ? db::TrimBlanks(itemRef)
                        : QString(),
                QStringLiteral("D"), -discount, di ? QStringLiteral("0") : accountCode,
                rules.TypedDiscountTaxMark.value_or(rules.DiscountSlipTaxMark),
                QStringLiteral("N"), 0);
        // The first three characters of the MSS text are dropped for the description, so ABCDE
        // prints as DE and a text of three characters or fewer prints blank.
        print(QStringLiteral("D"), slipRef, LineText(Row, slip::MSS).mid(3), -discount);
    }
}
