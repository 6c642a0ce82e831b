/*
 * Lists the companies of an ID number, then looks the picked account up in the company table for
 * its name. The properties are assigned only after that second query has succeeded, so a cancelled
 * list or a database error changes neither.
 */
#include "clsMultipleCompany.h"

#include "frmSearchCompany.h"
#include "platform/db/Connection.h"
#include "platform/ui/MsgBox.h"
#include "services/CommandGuard.h"
#include "shell/MainWindow.h"
#include "shell/ServiceConnections.h"

bool clsMultipleCompany::Validate(const QString &idNumber)
{
    frmSearchCompany list(shell::ActiveOwner());
    list.SetSearchCaption(QStringLiteral("Companies"));
    list.SetCriteria(QString());
    // The list has no place for the search text: typing runs it again as it is.
    list.SetQuery(SearchQuery::Procedure(QStringLiteral("billing..spCash_SearchMultipleCompany"))
                          .Value(idNumber));
    // Valid and ResultCode are meaningful only after the dialog has closed.
    ui::ShowModal(&list);
    if (!list.Valid())
        return false;

    db::Recordset rs;
    try {
        rs = shell::CommonConnection().OpenRecordset(
                QStringLiteral("SELECT * FROM BUILD_FILE..tbCoCompany WHERE AccountNum = ?"),
                {list.ResultCode()});
    } catch (const db::DbError &) {
        CommandGuard::ShowCurrentError();
        return false;
    }
    // A pick without a company row still succeeds: the picked code itself becomes the account
    // number.
    if (rs.Eof()) {
        AccountNum = list.ResultCode();
        Company = QStringLiteral("PERSONAL");
    } else {
        AccountNum = rs.Text(QStringLiteral("AccountNum"));
        Company = rs.Text(QStringLiteral("Company"));
    }
    return true;
}
