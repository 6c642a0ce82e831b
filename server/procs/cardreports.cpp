#include "cardreports.h"

#include "platform/db/ProcedureRegistry.h"
#include "platform/db/TextForms.h"
#include "reports.h"

#include <QDate>
#include <functional>

namespace server {

namespace {

// The card payments of receipts not cancelled, with the receipt's cut-off date as the
// collection date and the collector's name.
const QString CardRows = QStringLiteral(
        "SELECT c.RefNum, c.CardName, c.CardDate, o.CutOffDate, ifnull(c.Amount, 0), "
        "ifnull(o.UserID, c.UserID), trim(ifnull(p.LastName, '') || ', ' || "
        "ifnull(p.FirstName, ''), ', '), c.Remarks, c.PaymentFrom "
        "FROM billing.tbCashCardMaster c "
        "JOIN billing.tbCashORMaster o ON o.RefNum = c.RefNum "
        "LEFT JOIN password.tbPasswordMain p ON p.EmployeeID = ifnull(o.UserID, c.UserID) "
        "WHERE ifnull(o.Status, '') <> 'C' ");

void replaceRows(db::ProcedureContext &ctx, const QString &where, const QVariantList &params)
{
    const QString key = SessionKey(ctx);
    ctx.Exec(QStringLiteral("DELETE FROM billing.tbCashCardReport WHERE SessionKey = ?"), {key});
    QVariantList values {key};
    values.append(params);
    ctx.Exec(QStringLiteral("INSERT INTO billing.tbCashCardReport (SessionKey, RefNum, CardName, "
                            "CardDate, CollectionDate, Amount, UserID, Collector, Remarks, "
                            "PaymentFrom) SELECT ?, * FROM (")
                     + CardRows + where + QStringLiteral(")"),
             values);
}

// A procedure's writes as one: a failure part-way leaves none of them, so a batch number is
// never taken without its payments, nor a day's receipts kept without their batch.
void allOrNothing(db::ProcedureContext &ctx, const std::function<void()> &writes)
{
    ctx.Exec(QStringLiteral("SAVEPOINT cardreports"));
    try {
        writes();
    } catch (...) {
        ctx.Exec(QStringLiteral("ROLLBACK TO cardreports"));
        ctx.Exec(QStringLiteral("RELEASE cardreports"));
        throw;
    }
    ctx.Exec(QStringLiteral("RELEASE cardreports"));
}

QString isoDay(db::ProcedureContext &ctx, int i)
{
    const auto date = db::ParseDateText(ctx.Text(i));
    if (!date)
        ctx.Raise(QStringLiteral("The date '%1' is not a date.").arg(ctx.Text(i)));
    return date->date().toString(Qt::ISODate);
}

// BILLING..spCash_ReportCreditCard_Daily (start, end, basis, card code): the card payments
// of the period by collection date (basis 1) or card date (0), of one card when a code is
// given. A start after the end finds nothing.
void daily(db::ProcedureContext &ctx)
{
    const QString start = isoDay(ctx, 0);
    const QString end = isoDay(ctx, 1);
    const QString column
            = ctx.Integer(2) == 1 ? QStringLiteral("o.CutOffDate") : QStringLiteral("c.CardDate");
    QString where = QStringLiteral("AND date(%1) >= ? AND date(%1) <= ? ").arg(column);
    QVariantList params {start, end};
    const QString code = ctx.Text(3).trimmed();
    if (!code.isEmpty()) {
        where += QStringLiteral("AND c.CardName IN (SELECT Card FROM build_file.tbCoCard "
                                "WHERE CAST(CardID AS TEXT) = ?) ");
        params << code;
    }
    replaceRows(ctx, where, params);
}

// BILLING..spCash_ReportCreditCard_Preview: the payments no batch has taken yet.
void preview(db::ProcedureContext &ctx)
{
    replaceRows(ctx, QStringLiteral("AND ifnull(c.Batch, '') = '' "), {});
}

// BILLING..spCash_ReportCreditCard_Batch (batch): the payments of one batch.
void batch(db::ProcedureContext &ctx)
{
    replaceRows(ctx, QStringLiteral("AND c.Batch = ? "), {ctx.Text(0).trimmed()});
}

// BILLING..spCash_ReportCreditCard_Final: as the preview, then the payments go into a new
// batch and the options keep the time of this report.
void finalBatch(db::ProcedureContext &ctx)
{
    allOrNothing(ctx, [&] {
        preview(ctx);
        db::Recordset rs = ctx.Query(
                QStringLiteral("SELECT ifnull(max(CAST(Batch AS INTEGER)), 0) + 1 AS NextBatch "
                               "FROM billing.tbCashCardBatch"));
        const QString next = rs.Text(QStringLiteral("NextBatch"));
        // The server's clock, as the window shows its server date: not the machine's.
        const QString now
                = ctx.Query(QStringLiteral("SELECT getdate() AS Now")).Text(QStringLiteral("Now"));
        ctx.Exec(QStringLiteral(
                         "INSERT INTO billing.tbCashCardBatch (Batch, ReportDate) VALUES (?, ?)"),
                 {next, now});
        ctx.Exec(QStringLiteral("UPDATE billing.tbCashCardMaster SET Batch = ? "
                                "WHERE ifnull(Batch, '') = '' AND RefNum IN (SELECT RefNum FROM "
                                "billing.tbCashCardReport WHERE SessionKey = ?)"),
                 {next, SessionKey(ctx)});
        ctx.Exec(QStringLiteral("UPDATE billing.tbCashOptions SET CardReportDate = ?"), {now});
    });
}

// Billing..spAcctg_CashReceipts (report date): the date's receipts not cancelled into the
// cash receipts book, and its "CR" batch awaiting accounting; a run replaces the date's
// earlier one. A batch accounting has entered stays as it is.
void acctgCashReceipts(db::ProcedureContext &ctx)
{
    const QString day = isoDay(ctx, 0);
    const QString batchDate = day + QStringLiteral(" 00:00:00");
    db::Recordset entered = ctx.Query(
            QStringLiteral("SELECT 1 FROM accounting.tbAcctgLink WHERE date(BatchDate) = ? "
                           "AND BatchType = 'CR' AND Status IS NOT NULL"),
            {day});
    if (!entered.Eof())
        ctx.Raise(QStringLiteral("The report date %1 has already been entered in the books.")
                          .arg(ctx.Text(0)));
    allOrNothing(ctx, [&] {
        ctx.Exec(QStringLiteral(
                         "DELETE FROM accounting.tbAcctgCashReceipts WHERE date(BatchDate) = ?"),
                 {day});
        ctx.Exec(QStringLiteral("DELETE FROM accounting.tbAcctgLink WHERE date(BatchDate) = ? "
                                "AND BatchType = 'CR'"),
                 {day});
        ctx.Exec(QStringLiteral("INSERT INTO accounting.tbAcctgCashReceipts (BatchDate, RefNum, "
                                "PaymentFrom, CashAmount, CheckAmount, CardAmount, Amount, UserID) "
                                "SELECT ?, RefNum, PaymentFrom, ifnull(CashAmount, 0), "
                                "ifnull(CheckAmount, 0), ifnull(CardAmount, 0), ifnull(Amount, 0), "
                                "UserID FROM billing.tbCashORMaster WHERE date(CutOffDate) = ? "
                                "AND ifnull(Status, '') <> 'C' AND RefNum NOT LIKE '@%'"),
                 {batchDate, day});
        ctx.Exec(QStringLiteral("INSERT INTO accounting.tbAcctgLink (BatchDate, BatchType, Status) "
                                "VALUES (?, 'CR', NULL)"),
                 {batchDate});
    });
}

// BILLING..spCash_ForwardedBalance (report date): the net cash last stored before the date
// as the balance, and the series and amount stored for the date itself.
void forwardedBalance(db::ProcedureContext &ctx)
{
    const QString day = isoDay(ctx, 0);
    ctx.AddRecordset(ctx.Query(
            QStringLiteral("SELECT (SELECT NetCash FROM billing.tbCashPosition WHERE "
                           "date(ReportDate) < ? ORDER BY ReportDate DESC LIMIT 1) AS Balance, "
                           "p.ReceiptSeries, p.ReceiptAmount FROM (SELECT 1) LEFT JOIN "
                           "billing.tbCashPosition p ON date(p.ReportDate) = ?"),
            {day, day}));
}

// BILLING..spCash_CashPositionReceiptSeries (report date): the first and last receipt of
// the date and their total, cancelled receipts left out of the total.
void cashPositionReceiptSeries(db::ProcedureContext &ctx)
{
    const QString day = isoDay(ctx, 0);
    ctx.AddRecordset(ctx.Query(
            QStringLiteral("SELECT min(RefNum) || '-' || max(RefNum) AS ReceiptSeries, "
                           "sum(CASE WHEN ifnull(Status, '') <> 'C' THEN ifnull(Amount, 0) "
                           "ELSE 0 END) AS ReceiptAmount FROM billing.tbCashORMaster "
                           "WHERE date(CutOffDate) = ? AND RefNum NOT LIKE '@%' "
                           "HAVING count(*) > 0"),
            {day}));
}

// BILLING..spCash_LoadCashPosition (report date): the notes and checks stored for the date.
void loadCashPosition(db::ProcedureContext &ctx)
{
    ctx.AddRecordset(
            ctx.Query(QStringLiteral("SELECT ReceiptNotes, CheckSeries, CheckAmount, Notes "
                                     "FROM billing.tbCashPosition WHERE date(ReportDate) = ?"),
                      {isoDay(ctx, 0)}));
}

// BILLING..spCash_UpdatePosition (date, balance, series, amount, receipt notes, check
// series, check amount, notes, net cash): the date's one row, inserted or replaced.
void updatePosition(db::ProcedureContext &ctx)
{
    const QString day = isoDay(ctx, 0);
    ctx.Exec(QStringLiteral("DELETE FROM billing.tbCashPosition WHERE date(ReportDate) = ?"),
             {day});
    ctx.Exec(QStringLiteral("INSERT INTO billing.tbCashPosition (ReportDate, Balance, "
                            "ReceiptSeries, ReceiptAmount, ReceiptNotes, CheckSeries, "
                            "CheckAmount, Notes, NetCash) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {day + QStringLiteral(" 00:00:00"), ctx.Number(1), ctx.Text(2), ctx.Number(3),
              ctx.Text(4), ctx.Text(5), ctx.Number(6), ctx.Text(7), ctx.Number(8)});
}

} // namespace

void RegisterCardReportProcedures(db::ProcedureRegistry &registry)
{
    registry.Register(QStringLiteral("BILLING..spCash_ReportCreditCard_Daily"), 4, daily);
    registry.Register(QStringLiteral("BILLING..spCash_ReportCreditCard_Preview"), 0, preview);
    registry.Register(QStringLiteral("BILLING..spCash_ReportCreditCard_Batch"), 1, batch);
    registry.Register(QStringLiteral("BILLING..spCash_ReportCreditCard_Final"), 0, finalBatch);
    registry.Register(QStringLiteral("Billing..spAcctg_CashReceipts"), 1, acctgCashReceipts);
    registry.Register(QStringLiteral("BILLING..spCash_ForwardedBalance"), 1, forwardedBalance);
    registry.Register(QStringLiteral("BILLING..spCash_CashPositionReceiptSeries"), 1,
                      cashPositionReceiptSeries);
    registry.Register(QStringLiteral("BILLING..spCash_LoadCashPosition"), 1, loadCashPosition);
    registry.Register(QStringLiteral("BILLING..spCash_UpdatePosition"), 9, updatePosition);
}

} // namespace server
