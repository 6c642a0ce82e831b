/*
 * Finds one card batch by its number or, when the number does not match exactly one row, through a
 * pick list. Validate runs the CardBatchQuery statements and writes Batch and ReportDate only on
 * success, so a failed call leaves their earlier values.
 */
#include "clsCardBatch.h"

#include "frmSearchBatch.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/TextForms.h"
#include "platform/ui/MsgBox.h"
#include "shell/ScreenRegistry.h"
#include "shell/ServiceConnections.h"

namespace CardBatchQuery {
QString List()
{
    return QStringLiteral("select ReportDate [Description], Batch [Code] from "
                          "BILLING..tbCashCardBatch order by ReportDate desc");
}
QString ByBatch()
{
    return QStringLiteral("select * from BILLING..tbCashCardBatch where Batch = ?");
}
QString Count()
{
    return QStringLiteral("select Count(*) [RecCount] from BILLING..tbCashCardBatch");
}
} // namespace CardBatchQuery

bool clsCardBatch::Validate(QString &batch, QWidget *owner)
{
    db::Connection &c = shell::CommonConnection();
    db::Recordset rs = c.OpenRecordset(CardBatchQuery::ByBatch(), {batch});
    // No row and several rows both lead to the list.
    if (rs.RecordCount() != 1) {
        // The count only chooses between the message and the list: an empty table has nothing to
        // pick from.
        db::Recordset count = c.OpenRecordset(CardBatchQuery::Count());
        if (count.Fields(QStringLiteral("RecCount")).AsInt() <= 0) {
            ui::MsgBox(QStringLiteral("Item does not exists."), ui::OKOnly | ui::Exclamation);
            return false;
        }
        frmSearchBatch dialog(owner);
        dialog.SearchCaption = QStringLiteral("Credit Card Report Batch");
        dialog.Criteria = batch;
        dialog.Query = SearchQuery::Statement(CardBatchQuery::List());
        ui::ShowModal(&dialog);
        if (!dialog.Valid())
            return false;
        batch = dialog.ResultCode();
        // The picked number is read again for its whole row; a batch deleted in the meantime fails
        // here.
        rs = c.OpenRecordset(CardBatchQuery::ByBatch(), {batch});
        if (rs.Eof())
            return false;
    }
    Batch = rs.Text(QStringLiteral("Batch"));
    const db::Field date = rs.Fields(QStringLiteral("ReportDate"));
    // A null or unreadable date gives a null QDate, and the batch still counts as found.
    ReportDate = date.IsNull() ? QDate()
                               : db::ParseDateText(date.AsString()).value_or(QDateTime()).date();
    return true;
}
