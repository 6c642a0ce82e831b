#include "DepositEntry.h"

#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "services/CommandGuard.h"
#include "shell/RuntimeState.h"
#include "shell/ServiceConnections.h"

void RunDepositEntry()
{
    db::Connection &connection = shell::CommonConnection();
    QString message;
    bool began = false;
    try {
        ui::Hourglass hourglass;
        connection.BeginTrans();
        began = true;
        const db::ProcedureResult result = connection.Execute(
                db::ProcedureCall(QStringLiteral("accounting..sp_dummy")).WithReturnValue());
        const int ErrorCode = result.ReturnValue.toInt();
        // Nothing would be posted, so nothing may be committed as if a deposit was saved.
        connection.RollbackTrans();
        message = QStringLiteral("Deposit Entry failed with error %1 (procedure code %2). Nothing "
                                 "was saved.")
                          .arg(DepositEntryError)
                          .arg(ErrorCode);
    } catch (const db::DbError &e) {
        // A transaction that was open before is not this procedure's to end.
        if (began && connection.InTransaction()) {
            try {
                connection.RollbackTrans();
            } catch (const db::DbError &) {
                // The first error is the one to report.
            }
        }
        message = CommandGuard::ErrorText(
                QStringLiteral("Deposit Entry failed and nothing was saved."), e);
    }
    ui::MsgBox(message, ui::OKOnly | ui::Critical);
}
