#include "receiptsave.h"

#include "receipts.h"

#include "platform/db/ProcedureRegistry.h"
#include "platform/db/TextForms.h"
#include "values.h"

namespace server {

namespace {

QString marks(qsizetype count)
{
    QStringList m;
    for (qsizetype i = 0; i < count; ++i)
        m << QStringLiteral("?");
    return m.join(QStringLiteral(", "));
}

// billing..spCash_SaveOR_Master_MOD: one receipt header, its values in the columns of
// ORMasterSaveColumns. TransDate is the back-date time, else the server's time; a new
// receipt is open (Status empty). A number already on file is refused by the key.
void saveORMaster(db::ProcedureContext &ctx)
{
    const QStringList columns = ORMasterSaveColumns(ctx.ValueCount());
    if (columns.isEmpty())
        ctx.Raise(QStringLiteral("The receipt header takes 31 or 34 values, not %1.")
                          .arg(ctx.ValueCount()));
    static const QStringList dates {"CutOffDate", "CheckDate", "CardDate"};
    static const QStringList numbers {"Amount",     "CashAmount",   "CheckAmount",  "PMOAmount",
                                      "CardAmount", "CashTendered", "ChangeAmount", "ManualOR"};
    QVariantList values;
    for (int i = 0; i < columns.size(); ++i) {
        const QString &column = columns[i];
        if (column == QLatin1String("TransDate")) {
            const QVariant back = DateOrNull(ctx.Text(i));
            values << (back.isNull() ? ctx.Query(QStringLiteral("SELECT getdate() AS Now"))
                                               .Text(QStringLiteral("Now"))
                                     : back);
        } else if (dates.contains(column)) {
            values << DateOrNull(ctx.Text(i));
        } else if (numbers.contains(column)) {
            values << NumberOrNull(ctx, i);
        } else {
            values << ctx.Text(i);
        }
    }
    ctx.Exec(QStringLiteral("INSERT INTO billing.tbCashORMaster (%1, Status) VALUES (%2, '')")
                     .arg(columns.join(QStringLiteral(", ")), marks(columns.size())),
             values);
}

// BILLING..spCash_SaveChargeSlips4: one paid line of a receipt, numbered after the lines
// the receipt already has.
void saveChargeSlips(db::ProcedureContext &ctx)
{
    QVariantList values;
    for (int i = 0; i < 22; ++i) {
        const bool number = i == 4 || (i >= 6 && i <= 8) || i >= 19;
        values << (number ? NumberOrNull(ctx, i) : QVariant(ctx.Text(i)));
    }
    values << ctx.Text(0);
    ctx.Exec(QStringLiteral(
                     "INSERT INTO billing.tbCashChargeSlips (refnum, Reference, Code, ItemID, "
                     "Amount, DiscountCode, DiscountPercent, DiscountAmount, NetAmount, "
                     "AccountCode, PrincipalOR, UserID, Particulars, MSS, DrCr, LineGroup, "
                     "FromCharge, IDNum, SourceID, CardDiscountAmount, CashPrice, CardDiscount, "
                     "LineNo) VALUES (%1, (SELECT ifnull(max(LineNo), 0) + 1 FROM "
                     "billing.tbCashChargeSlips WHERE refnum = ?))")
                     .arg(marks(22)),
             values);
}

// billing..spCash_SavePayment_Discount_MOD: one row of the payment ledger with every value.
// A payment against the patient's account (the deposit, bill and company records: not
// "CASH", and no slip named in values 17 and 18, which the slip, package and assessment
// records carry) is also credited in the patient's bill, so the bill shows it paid.
// Value 22, the payment code's first letter: only bill payments (I, O, L) carry their
// bill's reference in value 18 and still credit the bill; slip and assessment lines of a
// receipt carry theirs too but are never paid under those codes.
bool isBillPayment(const QString &paymentLetter)
{
    return paymentLetter == QLatin1String("I") || paymentLetter == QLatin1String("O")
            || paymentLetter == QLatin1String("L");
}

bool creditsTheBill(const QString &idNum, const QString &sourceID, const QString &lineRef,
                    const QString &paymentLetter)
{
    return idNum.trimmed().compare(QLatin1String("CASH"), Qt::CaseInsensitive) != 0
            && !idNum.trimmed().isEmpty() && sourceID.isEmpty()
            && (lineRef.isEmpty() || isBillPayment(paymentLetter));
}

QString ledgerOfKind(const QString &patientType)
{
    return patientType == QLatin1String("I") ? QStringLiteral("billing.tbBillDailyBill")
                                             : QStringLiteral("billing.tbBillOPDailyOut");
}

void savePaymentDiscount(db::ProcedureContext &ctx)
{
    QVariantList values;
    for (int i = 0; i < 33; ++i) {
        if (i == 10)
            values << DateOrNull(ctx.Text(i));
        else if (i == 3 || i == 18 || i == 20 || i == 26)
            values << NumberOrNull(ctx, i);
        else if (i == 31)
            values << (ctx.Text(i).compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ? 1
                                                                                            : 0);
        else if (i == 32)
            values << (DateOrNull(ctx.Text(i)).isNull()
                               ? ctx.Query(QStringLiteral("SELECT getdate() AS Now"))
                                         .Text(QStringLiteral("Now"))
                               : DateOrNull(ctx.Text(i)));
        else
            values << ctx.Text(i);
    }
    ctx.Exec(QStringLiteral("INSERT INTO billing.tbCashPaymentDetail (PaymentFrom, Value2, "
                            "Value3, Amount, UserID, DrCr, CheckNum, Value8, Value9, AccountCode, "
                            "CutOffDate, IDNum, RevenueID, ItemID, PatientType, RefNum, SourceID, "
                            "LineRef, Quantity, Value20, Discount, PaymentType, Value23, "
                            "PatientIDNum, Flag25, Flag26, WithholdingTax, AccountNum, Value29, "
                            "Value30, Value31, IsDebitDeposit, TransDate) VALUES (%1)")
                     .arg(marks(33)),
             values);

    const QString idNum = ctx.Text(11);
    if (!creditsTheBill(idNum, ctx.Text(16), ctx.Text(17), ctx.Text(21)))
        return;
    const QString ledger = ledgerOfKind(ctx.Text(14));
    const QString revenue = ctx.Text(7).isEmpty() ? ctx.Text(12) : ctx.Text(7);
    ctx.Exec(
            QStringLiteral("INSERT INTO %1 (IDNum, TransDate, RevenueID, ItemID, Description, "
                           "DRCR, Amount, AccountNum, RefNum) VALUES (?, ?, ?, ?, ?, 'C', ?, ?, ?)")
                    .arg(ledger),
            {idNum, values[32], revenue, ctx.Text(13), ctx.Text(12), values[3], ctx.Text(27),
             ctx.Text(15)});
}

// Billing..spCash_CancelPR (temporary receipt, employee, official receipt): the official
// receipt takes the temporary one over, which is then cancelled and no longer applies.
void cancelPR(db::ProcedureContext &ctx)
{
    const qint64 changed
            = ctx.Exec(QStringLiteral("UPDATE billing.tbCashORMaster SET Status = 'C', "
                                      "CancelDate = getdate(), AppliedORNumber = ? "
                                      "WHERE RefNum = ? AND ifnull(Status, '') <> 'C'"),
                       {ctx.Text(2), ctx.Text(0).trimmed()});
    if (changed == 0)
        ctx.Raise(QStringLiteral("Temporary receipt %1 is not on file or already cancelled.")
                          .arg(ctx.Text(0).trimmed()));
}

} // namespace

void ReversePaymentBillCredits(db::ProcedureContext &ctx, const QString &number,
                               const QString &userID)
{
    db::Recordset rs = ctx.Query(
            QStringLiteral("SELECT ifnull(IDNum, '') AS IDNum, ifnull(SourceID, '') AS SourceID, "
                           "ifnull(LineRef, '') AS LineRef, ifnull(PaymentType, '') AS "
                           "PaymentType, ifnull(PatientType, '') AS PatientType, "
                           "coalesce(nullif(Value8, ''), RevenueID) AS RevenueID, ItemID, "
                           "ifnull(Amount, 0) AS Amount, AccountNum FROM "
                           "billing.tbCashPaymentDetail WHERE RefNum = ? ORDER BY rowid"),
            {number.trimmed()});
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString idNum = rs.Text(QStringLiteral("IDNum"));
        if (!creditsTheBill(idNum, rs.Text(QStringLiteral("SourceID")),
                            rs.Text(QStringLiteral("LineRef")),
                            rs.Text(QStringLiteral("PaymentType"))))
            continue;
        ctx.Exec(QStringLiteral("INSERT INTO %1 (IDNum, TransDate, RevenueID, ItemID, DRCR, "
                                "Amount, AccountNum, RefNum, UserID) VALUES (?, getdate(), ?, ?, "
                                "'C', ?, ?, ?, ?)")
                         .arg(ledgerOfKind(rs.Text(QStringLiteral("PatientType")))),
                 {idNum, rs.Text(QStringLiteral("RevenueID")), rs.Text(QStringLiteral("ItemID")),
                  -rs.Number(QStringLiteral("Amount")), rs.Text(QStringLiteral("AccountNum")),
                  number.trimmed(), userID});
    }
}

void RegisterReceiptSaveProcedures(db::ProcedureRegistry &registry)
{
    registry.Register(QStringLiteral("billing..spCash_SaveOR_Master_MOD"), -1, saveORMaster);
    registry.Register(QStringLiteral("BILLING..spCash_SaveChargeSlips4"), 22, saveChargeSlips);
    registry.Register(QStringLiteral("billing..spCash_SavePayment_Discount_MOD"), 33,
                      savePaymentDiscount);
    registry.Register(QStringLiteral("Billing..spCash_CancelPR"), 3, cancelPR);
}

} // namespace server
