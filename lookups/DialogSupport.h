#pragma once

// What the payment-entry dialogs share (internal to the library): the connections, the
// signed-in user, the database-error box and the window set-up.

#include "platform/db/Connection.h"

#include <QString>

class QDialog;
class QWidget;

namespace lookups::detail {

// The common connection (DbConnection); raises DbError when there is none.
db::Connection &CommonConnection();
// The login component's EmployeeCode; empty before sign-in.
QString SignedInEmployeeCode();

// Shows a failed query or call (critical icon, the application's title).
void ShowDatabaseError(const db::DbError &error);

// A fixed single-border window without minimise and maximise buttons; without a control
// box it cannot be closed from its title bar either.
void SetFixedDialogFrame(QDialog *dialog, bool controlBox);
void CenterOnScreen(QWidget *window);
void CenterOnOwner(QWidget *window);

} // namespace lookups::detail
