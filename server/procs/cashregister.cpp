#include "cashregister.h"

#include "values.h"

#include "platform/db/Currency.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/TextForms.h"

namespace server {

namespace {

const char *const RegisterColumns
        = "PrintedAmt, ManualAmt, PrintedReceipt, ManualReceipt, CashAmt, ChecksAmt, CardAmt, "
          "BankAmt, Dollar, DollarRate, BankOtherA, BankOtherAmtA, BankOtherB, BankOtherAmtB, "
          "BankOtherC, BankOtherAmtC, UndepositedAmt, Remarks, CashOnHand, Replenishment, "
          "Unreplenished, Unliquidated";

QVariant reportDate(db::ProcedureContext &ctx, int i)
{
    const QVariant date = DateOrNull(ctx.Text(i));
    if (date.isNull())
        ctx.Raise(QStringLiteral("The report date '%1' is not a date.").arg(ctx.Text(i)));
    return date;
}

// BILLING..spCash_LoadCashRegister (date, collector, shift): the saved register, or no row.
void loadRegister(db::ProcedureContext &ctx)
{
    ctx.AddRecordset(ctx.Query(QStringLiteral("SELECT %1 FROM billing.tbCashDailyRegister "
                                              "WHERE ReportDate = ? AND UserID = ? AND Shift = ?")
                                       .arg(QLatin1String(RegisterColumns)),
                               {reportDate(ctx, 0), ctx.Text(1).trimmed(), ctx.Text(2).trimmed()}));
}

// Receipt numbers of one length sort as text; a shorter number comes first.
bool numberBefore(const QString &a, const QString &b)
{
    return a.size() != b.size() ? a.size() < b.size() : a.compare(b, Qt::CaseInsensitive) < 0;
}

struct Range
{
    QString First, Last;
    db::Currency Amount;

    void add(const QString &refNum, db::Currency amount)
    {
        if (First.isEmpty() || numberBefore(refNum, First))
            First = refNum;
        if (Last.isEmpty() || numberBefore(Last, refNum))
            Last = refNum;
        Amount += amount;
    }
};

// BILLING..spCash_ReportDailyRegisterSummary (from, to, collector, shift; "" for all): the
// receipts of those cut-off dates, printed (ManualOR 0) and manual apart, with their first
// and last numbers, and the cash, check and card sums. Money is counted once: cancelled
// receipts and temporary receipts posted as official receipts are left out (the official
// receipt keeps the temporary one's date and counts its money), and a receipt paid with
// temporary receipts of days before the first counts as cash only the cash beyond them.
// No receipts, no row.
void registerSummary(db::ProcedureContext &ctx)
{
    reportDate(ctx, 0);
    reportDate(ctx, 1);
    const QString from = DayStart(ctx, 0);
    const QString to = DayStart(ctx, 1, 1);
    const QString collector = ctx.Text(2).trimmed();
    const QString shift = ctx.Text(3).trimmed();
    db::Recordset rs = ctx.Query(
            QStringLiteral(
                    "SELECT m.RefNum, ifnull(m.ManualOR, 0) AS ManualOR, "
                    "ifnull(m.Amount, 0) AS Amount, ifnull(m.CashAmount, 0) - (SELECT CASE WHEN "
                    "ifnull(sum(t.Amount), 0) > ifnull(m.CashAmount, 0) THEN "
                    "ifnull(m.CashAmount, 0) ELSE ifnull(sum(t.Amount), 0) END FROM "
                    "billing.tbCashORMaster t WHERE t.AppliedORNumber = m.RefNum AND t.Status = "
                    "'C' AND t.CutOffDate < ?) AS CashAmount, "
                    "ifnull(m.CheckAmount, 0) AS CheckAmount, "
                    "ifnull(m.CardAmount, 0) AS CardAmount FROM billing.tbCashORMaster m "
                    "WHERE m.CutOffDate >= ? AND m.CutOffDate < ? "
                    "AND ifnull(m.Status, '') NOT IN ('C', 'P') "
                    "AND (? = '' OR m.UserID = ?) AND (? = '' OR m.Shift = ?)"),
            {from, from, to, collector, collector, shift, shift});
    Range printed, manual;
    db::Currency cash, check, card;
    int receipts = 0;
    const auto money = [&rs](const char *column) {
        return db::Currency::FromVariant(rs.Fields(QLatin1String(column)).Value());
    };
    for (; !rs.Eof(); rs.MoveNext(), ++receipts) {
        const QString refNum = rs.Text(QStringLiteral("RefNum")).trimmed();
        (rs.Fields(QStringLiteral("ManualOR")).Value().toInt() == 0 ? printed : manual)
                .add(refNum, money("Amount"));
        cash += money("CashAmount");
        check += money("CheckAmount");
        card += money("CardAmount");
    }
    if (receipts == 0)
        return;
    ctx.AddRecordset(ctx.Query(
            QStringLiteral("SELECT ? AS PrintedReceiptB, ? AS PrintedReceipt, ? AS ManualReceiptB, "
                           "? AS ManualReceipt, CAST(? AS REAL) AS Printed, "
                           "CAST(? AS REAL) AS Manual, CAST(? AS REAL) AS CashAmount, "
                           "CAST(? AS REAL) AS CheckAmount, CAST(? AS REAL) AS CardAmount"),
            {printed.First, printed.Last, manual.First, manual.Last, printed.Amount.ToDouble(),
             manual.Amount.ToDouble(), cash.ToDouble(), check.ToDouble(), card.ToDouble()}));
}

// Billing..spCash_SaveDailyCashRegister (26 values): the register of that date, collector
// and shift, replacing the one saved before.
void saveRegister(db::ProcedureContext &ctx)
{
    auto number = [&](int i) { return QVariant(ctx.Number(i)); };
    ctx.Exec(QStringLiteral("INSERT OR REPLACE INTO billing.tbCashDailyRegister (ReportDate, "
                            "UserID, Shift, %1, SavedBy) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                            "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                     .arg(QLatin1String(RegisterColumns)),
             {reportDate(ctx, 0),
              ctx.Text(1).trimmed(),
              ctx.Text(2).trimmed(),
              number(3),
              number(4),
              ctx.Text(5),
              ctx.Text(6),
              number(7),
              number(8),
              number(9),
              number(10),
              number(11),
              number(12),
              ctx.Text(13),
              number(14),
              ctx.Text(15),
              number(16),
              ctx.Text(17),
              number(18),
              number(19),
              ctx.Text(20),
              number(21),
              number(22),
              number(23),
              number(24),
              ctx.Text(25)});
}

} // namespace

void RegisterCashRegisterProcedures(db::ProcedureRegistry &registry)
{
    registry.Register(QStringLiteral("BILLING..spCash_LoadCashRegister"), 3, loadRegister);
    registry.Register(QStringLiteral("BILLING..spCash_ReportDailyRegisterSummary"), 4,
                      registerSummary);
    registry.Register(QStringLiteral("Billing..spCash_SaveDailyCashRegister"), 26, saveRegister);
}

} // namespace server
