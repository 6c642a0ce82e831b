/*
 * Lets the user pick one item of a receipt and loads it into the object. Validate calls one stored
 * procedure in three modes: "2" counts the items, "0" feeds the pick list and "1" fetches the
 * picked item by its key. The pick list is a shared form, so its settings go in before it is shown
 * and its result is read straight afterwards.
 */
#include "clsReceiptDetails.h"

#include "frmReceiptDetails.h"
#include "platform/db/Connection.h"
#include "platform/db/ProcedureCall.h"
#include "platform/ui/MsgBox.h"
#include "services/CommandGuard.h"
#include "shell/ServiceConnections.h"

namespace {

const QString SearchDetails = QStringLiteral("billing..spCash_SearchReceiptDetails");

// The arguments go by position: mode, receipt, key. A database error passes through to Validate,
// which shows it.
db::Recordset search(const QString &mode, const QString &receiptNumber, const QString &key)
{
    return shell::CommonConnection()
            .Execute(db::ProcedureCall(SearchDetails).Text(mode).Text(receiptNumber).Text(key))
            .First();
}

} // namespace

bool clsReceiptDetails::Validate(const QString &receiptNumber)
{
    try {
        const db::Recordset count = search(QStringLiteral("2"), receiptNumber, QStringLiteral("0"));
        // IsOpen is tested first, so a closed result is not asked for a row. A count of 0 ends
        // here, before the list opens.
        if (!count.IsOpen() || count.Eof() || count.Number(QStringLiteral("RecCount")) <= 0) {
            ui::MsgBox(QStringLiteral("Item does not exists."), ui::OKOnly | ui::Exclamation);
            return false;
        }
    } catch (const db::DbError &) {
        CommandGuard::ShowCurrentError();
        return false;
    }

    frmReceiptDetails &list = frmReceiptDetails::Instance();
    list.SearchCaption = QStringLiteral("Receipt Items");
    list.Criteria = QStringLiteral("0");
    list.Query = SearchQuery::Procedure(SearchDetails)
                         .Value(QStringLiteral("0"))
                         .Value(receiptNumber)
                         .SearchText();
    list.ShowList();
    if (!list.Valid)
        return false;

    try {
        const db::Recordset rs = search(QStringLiteral("1"), receiptNumber, list.ResultCode);
        // The list and the item agree on the keys; an item gone since counts as no pick.
        if (!rs.IsOpen() || rs.Eof())
            return false;
        auto text = [&](const char *name) { return rs.Text(QLatin1String(name)); };
        auto amount = [&](const char *name) {
            return db::Currency::FromVariant(rs.Fields(QLatin1String(name)).Value());
        };
        // No member has changed before this point, so a cancelled pick leaves the previously
        // loaded item in place.
        m_assessID = text("AssessID");
        m_chargeSlip = text("ChargeSlip");
        m_revenueID = text("RevenueID");
        m_itemID = text("ItemID");
        m_examName = text("ExamName");
        m_amount = amount("Amount");
        m_discountType = text("DiscountType");
        m_discountAmount = amount("DiscountAmount");
        m_netAmount = amount("NetAmount");
        m_idNum = text("IDNum");
        m_quantity = float(rs.Number(QStringLiteral("Quantity")));
        m_sourceID = text("SourceID");
        m_requestDocID = text("RequestDocID");
        m_referenceCode = text("ReferenceCode");
        m_locationID = text("LocationID");
    } catch (const db::DbError &) {
        CommandGuard::ShowCurrentError();
        return false;
    }
    return true;
}
