/*
 * Turns the 18 values of one call into a row of billing.tbCashOPDTrans, converting each by its
 * position before a single INSERT stores them.
 */
#include "opdtrans.h"

#include "platform/db/ProcedureRegistry.h"
#include "platform/db/TextForms.h"
#include "values.h"

namespace server {

namespace {

// billing..spCash_SaveOPDTrans_Slip: one out-patient transaction line of a receipt, numbered
// after the lines the receipt already has.
void saveOPDTransSlip(db::ProcedureContext &ctx)
{
    QVariantList values;
    // The positions follow the INSERT's column list, so both must change together: 8 is
    // CutOffDate, 3, 6, 10, 15 and 16 are the numeric columns, and 17 is Flag18, 1 for "True" in
    // any letter case and otherwise 0.
    for (int i = 0; i < 18; ++i) {
        if (i == 8)
            values << DateOrNull(ctx.Text(i));
        else if (i == 3 || i == 6 || i == 10 || i == 15 || i == 16)
            values << NumberOrNull(ctx, i);
        else if (i == 17)
            values << (ctx.Text(i).compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ? 1
                                                                                            : 0);
        else
            values << ctx.Text(i);
    }
    // The receipt number is bound a second time, last, for the line-number subquery.
    values << ctx.Text(1);
    ctx.Exec(QStringLiteral("INSERT INTO billing.tbCashOPDTrans (TransCode, RefNum, ItemID, "
                            "Quantity, DrCr, PaymentFrom, Amount, UserID, CutOffDate, "
                            "AccountCode, Value11, Reference, PaymentType, TaxWithheld, "
                            "FeeMark2, NetAmount, Value17, Flag18, LineNo) VALUES (?, ?, ?, ?, "
                            "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, (SELECT ifnull(max(LineNo), "
                            "0) + 1 FROM billing.tbCashOPDTrans WHERE RefNum = ?))"),
             values);
}

} // namespace

void RegisterOPDTransProcedures(db::ProcedureRegistry &registry)
{
    registry.Register(QStringLiteral("billing..spCash_SaveOPDTrans_Slip"), 18, saveOPDTransSlip);
}

} // namespace server
