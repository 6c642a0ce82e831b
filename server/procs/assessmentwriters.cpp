#include "assessmentwriters.h"

#include "platform/db/ProcedureRegistry.h"

namespace server {

namespace {

// BILLING..spCash_AddPackageToStockcard2: the package item leaves the stock of the
// location the caller names (value 2), once per receipt line.
void addPackageToStockCard(db::ProcedureContext &ctx)
{
    const double quantity = ctx.Text(19).trimmed().isEmpty() ? 1 : ctx.Number(19);
    ctx.Exec(QStringLiteral("INSERT INTO inventory.TBINVSTOCKCARD (REVENUEID, IDNUM, ITEMID, "
                            "TRANSDATE, REFNUM, QUANTITY, AMOUNT, USERID, LOCATIONID, SLIPREF, "
                            "PACKAGEID) VALUES (?, ?, ?, getdate(), ?, ?, 0, ?, ?, '', ?)"),
             {ctx.Text(4), ctx.Text(3), ctx.Text(0), ctx.Text(5), -quantity, ctx.Text(6),
              ctx.Text(1), ctx.Text(0)});
}

} // namespace

void RegisterAssessmentWriterProcedures(db::ProcedureRegistry &registry)
{
    registry.Register(QStringLiteral("BILLING..spCash_AddPackageToStockcard2"), 21,
                      addPackageToStockCard);
}

} // namespace server
