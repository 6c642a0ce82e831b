/*
 * Carries out the side writes of a cash receipt: rows for departments and the stock card,
 * department requests, paid marks and the printed form, plus a count of a charge slip's items.
 * Registration ties each procedure name to a handler, which picks its values by zero-based
 * position and binds them to one fixed statement. Dates and amounts pass through two shared rules,
 * WriterTransDate() and WriterAmount(), which are public so that other procedures store blanks the
 * same way.
 */
#include "slipwriters.h"

#include "platform/db/ProcedureRegistry.h"
#include "platform/db/TextForms.h"
#include "values.h"

#include <array>
#include <utility>

namespace server {

namespace {

QVariant transDate(db::ProcedureContext &ctx, int i)
{
    return WriterTransDate(ctx, i);
}

QVariant amount(db::ProcedureContext &ctx, int i)
{
    return WriterAmount(ctx, i);
}

// BILLING..spCash_SaveToCommunication2_MOD: one item of a receipt for its department.
void saveToCommunication(db::ProcedureContext &ctx)
{
    QVariantList values;
    // The first 13 values arrive in the order of the columns, so position alone decides the
    // binding. Positions 3, 4 and 12 are Amount, Qty and NetAmount and go in as numbers, 0 when
    // blank; the rest stay text.
    for (int i = 0; i < 13; ++i)
        values << (i == 3 || i == 4 || i == 12 ? amount(ctx, i) : QVariant(ctx.Text(i)));
    values << transDate(ctx, 13);
    ctx.Exec(QStringLiteral("INSERT INTO billing.tbcashcommunication (DepartmentCode, RefNum, "
                            "PaymentFrom, Amount, Qty, UserID, ItemID, DepartmentID, RequestDocID, "
                            "AssessID, Hospnum, DiscountType, NetAmount, TransDate) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             values);
}

// BILLING..spCash_SaveToStockCard_MOD: one stock-card row of a receipt's item, the
// quantity signed as the stock leaves.
void saveToStockCard(db::ProcedureContext &ctx)
{
    // Only ten of the call's 28 values are used, so the positions skip. Quantity and amount keep
    // the sign they arrive with; nothing here negates them.
    ctx.Exec(QStringLiteral("INSERT INTO inventory.TBINVSTOCKCARD (REVENUEID, IDNUM, ITEMID, "
                            "TRANSDATE, REFNUM, QUANTITY, AMOUNT, USERID, LOCATIONID, SLIPREF, "
                            "PACKAGEID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '')"),
             {ctx.Text(0), ctx.Text(2), ctx.Text(3), transDate(ctx, 27), ctx.Text(6),
              amount(ctx, 7), amount(ctx, 9), ctx.Text(10), ctx.Text(15), ctx.Text(19)});
}

// The department master procedures: each records the assessment as a request of its
// department.
void registerDepartmentMasters(db::ProcedureRegistry &registry)
{
    // Each pair is a procedure name and the department code its requests are stored under: a call
    // of spCash_SaveRadioMaster with "123" adds a row with XR and 123.
    static const std::array<std::pair<const char *, const char *>, 12> masters {{
            {"BILLING..sp_Cash_SaveLabMaster", "LB"},
            {"BILLING..spCash_SaveRadioMaster", "XR"},
            {"BILLING..sp_Cash_SavePulmoMaster", "PA"},
            {"BILLING..sp_Cash_SaveNuclearMaster", "NU"},
            {"BILLING..spCash_SaveCardioMaster", "HS"},
            {"BILLING..spCash_SavePTLogbook", "PT"},
            {"BILLING..sp_Cash_SaveNeuroMaster", "NE"},
            {"BILLING..spCash_SaveECGMaster", "EL"},
            {"BILLING..spCash_SaveEndoMaster", "EY"},
            {"BILLING..spCash_SaveMammoMaster", "MM"},
            {"BILLING..spCash_SaveCenterForWomenMaster", "WC"},
            {"BILLING..spCash_SaveMRI", "MI"},
    }};
    for (const auto &[procedure, department] : masters) {
        const QString code = QLatin1String(department);
        // The code is captured by value because the handler runs long after this loop's variable
        // is gone.
        registry.Register(QLatin1String(procedure), 1, [code](db::ProcedureContext &ctx) {
            ctx.Exec(QStringLiteral("INSERT INTO billing.tbCashDepartmentRequest "
                                    "(DepartmentCode, AssessID, TransDate) "
                                    "VALUES (?, ?, getdate())"),
                     {code, ctx.Text(0)});
        });
    }
}

// (ID, receipt): the rows of the ID become paid by the receipt; an empty ID marks nothing.
void markPaid(db::ProcedureContext &ctx, const QString &table, const QString &key)
{
    // Without this test a blank ID would go on to the update and could mark rows whose key is
    // blank too.
    if (ctx.Text(0).trimmed().isEmpty())
        return;
    // Table and key names cannot be bound, so they are put into the text; they come from the
    // literals at registration, never from the call. The row's present status is not tested, so a
    // row already paid takes the new receipt number, and an ID that matches nothing changes
    // nothing without an error.
    ctx.Exec(QStringLiteral("UPDATE %1 SET Recordstatus = 'P', PaidORNumber = ? WHERE %2 = ?")
                     .arg(table, key),
             {ctx.Text(1), ctx.Text(0)});
}

// BILLING..spCash_CheckCharge: the charge slip's items, as RecCount.
void checkCharge(db::ProcedureContext &ctx)
{
    // A count gives a row even for an unknown slip, so the caller reads RecCount 0 rather than an
    // empty recordset.
    ctx.AddRecordset(ctx.Query(QStringLiteral("SELECT count(*) AS RecCount "
                                              "FROM billing.tbChargeSlipItem WHERE RefNum = ?"),
                               {ctx.Text(0)}));
}

// spCash_ReceiptPrint: a receipt's printed form as its 32 values.
void receiptPrint(db::ProcedureContext &ctx)
{
    QStringList columns;
    QStringList marks;
    QVariantList values;
    // Position 0 goes to Value1 and position 31 to Value32. The 32 has to agree with the count at
    // registration and with the table's columns.
    for (int i = 0; i < 32; ++i) {
        columns << QStringLiteral("Value%1").arg(i + 1);
        marks << QStringLiteral("?");
        values << ctx.Text(i);
    }
    ctx.Exec(QStringLiteral("INSERT INTO billing.tbCashReceiptPrint (%1) VALUES (%2)")
                     .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
             values);
}

} // namespace

QVariant WriterTransDate(db::ProcedureContext &ctx, int i)
{
    // Text that is no date is treated like a blank one: it raises no error and the row gets the
    // current time.
    if (const QVariant date = DateOrNull(ctx.Text(i)); !date.isNull())
        return date;
    return ctx.Query(QStringLiteral("SELECT getdate() AS Now")).Text(QStringLiteral("Now"));
}

QVariant WriterAmount(db::ProcedureContext &ctx, int i)
{
    // A blank becomes 0 and not NULL, unlike in NumberOrNull(), so columns written through here
    // hold a number.
    return ctx.Text(i).trimmed().isEmpty() ? QVariant(0) : QVariant(ctx.Number(i));
}

// The count given with each name is one more than the highest position its handler reads, such as
// 28 for the stock card's date at position 27. Raise the two together.
void RegisterSlipWriterProcedures(db::ProcedureRegistry &registry)
{
    registry.Register(QStringLiteral("BILLING..spCash_SaveToCommunication2_MOD"), 14,
                      saveToCommunication);
    registry.Register(QStringLiteral("BILLING..spCash_SaveToStockCard_MOD"), 28, saveToStockCard);
    registerDepartmentMasters(registry);
    registry.Register(QStringLiteral("billing..spCash_MarkAssessment"), 2,
                      [](db::ProcedureContext &ctx) {
                          markPaid(ctx, QStringLiteral("billing.tbCashAssessment"),
                                   QStringLiteral("AssessID"));
                      });
    // The key is the slip's RefNum, so one call marks all items of the slip, the same rows
    // checkCharge() counts.
    registry.Register(
            QStringLiteral("billing..spCash_MarkChargeSlip"), 2, [](db::ProcedureContext &ctx) {
                markPaid(ctx, QStringLiteral("billing.tbChargeSlipItem"), QStringLiteral("RefNum"));
            });
    registry.Register(QStringLiteral("BILLING..spCash_CheckCharge"), 1, checkCharge);
    registry.Register(QStringLiteral("spCash_ReceiptPrint"), 32, receiptPrint);
}

} // namespace server
