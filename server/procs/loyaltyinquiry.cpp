/*
 * Reads and writes the card table build_file.tbCoCard through two procedures that the registration
 * function adds to the registry. The list shows both flags as 'True' or 'False', while the save
 * takes them as '1' or '0' and stores 1 or 0.
 */
#include "loyaltyinquiry.h"

#include "platform/db/ProcedureRegistry.h"
#include "platform/db/TextForms.h"

namespace server {

namespace {

// Card numbers are 16-bit integers on the screens that keep them.
constexpr qint64 MaxCardID = 32767;

// Billing..sp_Billing_LoadCard: every card, by number.
void loadCard(db::ProcedureContext &ctx)
{
    // A null Status fails the comparison and so reads 'False', as a null exemption does.
    ctx.AddRecordset(ctx.Query(
            QStringLiteral("SELECT CardID AS \"Card ID\", Card AS \"Card Name\", "
                           "CASE WHEN Status = 1 THEN 'True' ELSE 'False' END AS \"Status\", "
                           "CASE WHEN ifnull(WTaxExempted, 0) = 1 THEN 'True' ELSE 'False' END AS "
                           "\"WTax Exempted\" "
                           "FROM build_file.tbCoCard ORDER BY CardID")));
}

// Billing..sp_Billing_SaveCard (ID, name, status '1'/'0', exemption '1'/'0'): ID 0 adds a
// card under the next number, any other ID changes that card. No result.
void saveCard(db::ProcedureContext &ctx)
{
    const qint64 id = ctx.Integer(0);
    if (id < 0 || id > MaxCardID)
        ctx.Raise(QStringLiteral("The card ID %1 is out of range.").arg(id));
    // Just the text "1" sets a flag; an empty or other text, even "True", stores 0.
    const int status = db::TrimBlanks(ctx.Text(2)) == QLatin1String("1") ? 1 : 0;
    const int exempted = db::TrimBlanks(ctx.Text(3)) == QLatin1String("1") ? 1 : 0;
    if (id == 0) {
        // An empty table gives 1 and a highest ID of 41 gives 42; gaps below the highest are not
        // filled.
        const qint64 next = ctx.Query(QStringLiteral("SELECT ifnull(max(CardID), 0) + 1 FROM "
                                                     "build_file.tbCoCard"))
                                    .Fields(0)
                                    .AsInt();
        // Once 32767 is taken the next would be 32768, so adding is refused even if lower numbers
        // are free.
        if (next > MaxCardID)
            ctx.Raise(QStringLiteral("No card ID is left."));
        ctx.Exec(QStringLiteral("INSERT INTO build_file.tbCoCard (CardID, Card, Status, "
                                "WTaxExempted) VALUES (?, ?, ?, ?)"),
                 {next, ctx.Text(1), status, exempted});
        return;
    }
    // An ID without a row matches nothing, so no card is added for it.
    ctx.Exec(QStringLiteral("UPDATE build_file.tbCoCard SET Card = ?, Status = ?, WTaxExempted = ? "
                            "WHERE CardID = ?"),
             {ctx.Text(1), status, exempted, id});
}

} // namespace

void RegisterLoyaltyInquiryProcedures(db::ProcedureRegistry &registry)
{
    registry.Register(QStringLiteral("Billing..sp_Billing_LoadCard"), 0, loadCard);
    registry.Register(QStringLiteral("Billing..sp_Billing_SaveCard"), 4, saveCard);
}

} // namespace server
