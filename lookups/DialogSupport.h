#pragma once

// What the payment-entry dialogs share (internal to the library): the database-error box
// and the window set-up.

#include "platform/db/DbError.h"

#include <QString>
#include <initializer_list>

class QDialog;
class QWidget;

namespace lookups::detail {

// Shows a failed query or call after what could not be done (a sentence), critical icon,
// the application's title.
void ShowDatabaseError(const QString &what, const db::DbError &error);

// A fixed single-border window without minimise and maximise buttons; without a control
// box it cannot be closed from its title bar either.
void SetFixedDialogFrame(QDialog *dialog, bool controlBox);
// Enter in each control moves the focus on, as Tab.
void EnterMovesOn(std::initializer_list<QWidget *> controls);
void CenterOnOwner(QWidget *window);

} // namespace lookups::detail
