/*
 * Ties a collector ID box to a name box. The look-up runs when the ID box is validated, and its
 * outcome either fills the name or cancels the move. Both look-ups run inside one command guard,
 * so a failure in either keeps the user in the box.
 */
#include "CollectorCheck.h"

#include "CommandGuard.h"
#include "Module1.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"
#include "shell/RuntimeState.h"
#include "shell/ServiceConnections.h"

#include <QLineEdit>

bool IsCollectorOnFile(const QString &id)
{
    const db::ProcedureResult result = shell::CommonConnection().Execute(
            db::ProcedureCall(QStringLiteral("BILLING..spCash_CollectorValidate")).Text(id));
    const db::Recordset rs = result.First();
    // A result without an open recordset counts as not found.
    return rs.IsOpen() && !rs.Eof();
}

void SetUpCollectorCheck(QLineEdit *txtCollectorID, QLineEdit *txtCollectorName,
                         CollectorCheckKind kind)
{
    ui::OnKeyPress(txtCollectorID, [](int &KeyAscii) {
        if (KeyAscii == 13)
            ui::SendTab();
    });
    if (kind == CollectorCheckKind::Standard)
        ui::OnChange(txtCollectorID, [txtCollectorName] { txtCollectorName->clear(); });
    ui::OnValidate(txtCollectorID, [=](bool &Cancel) {
        if (!txtCollectorID->isEnabled())
            return;
        const QString id = txtCollectorID->text();
        // The name needs no clearing here, as the change handler emptied it along with the ID.
        if (id.isEmpty() && kind == CollectorCheckKind::Standard)
            return;
        bool found = false;
        QString name;
        const bool ran = CommandGuard::Run([&] {
            // Lives only inside the guarded block, so it is gone before the message box opens.
            ui::Hourglass hourglass;
            found = IsCollectorOnFile(id);
            if (found)
                name = Module1::GetEmployeeName(id);
        });
        if (!ran) {
            Cancel = true;
            return;
        }
        if (!found) {
            txtCollectorName->clear();
            ui::MsgBox(QStringLiteral("Collector not found on file."), ui::OKOnly);
            Cancel = true;
            return;
        }
        txtCollectorName->setText(name);
    });
}
