/*
 * Runs one search: the trimmed criteria is tried as a code through ExactRows, and failing that a
 * modal pick list is filled by ListRows over the same connection.
 */
#include "SearchFlow.h"

#include "SearchListings.h"
#include "frmPickList.h"
#include "platform/db/Connection.h"
#include "platform/ui/MsgBox.h"

#include <QApplication>

namespace search {

bool Find(db::Connection *connection, const Listing &listing, const QString &criteria,
          const QString &section, bool allowList, const QString &hospital, SearchRecord &out)
{
    out.Clear();
    // out is already cleared here, so it is empty after the throw too.
    if (!connection || !connection->IsOpen())
        throw db::DbError(db::errors::NotOpen, QStringLiteral("Search"),
                          QStringLiteral("The search has no open connection."));

    const QString typed = criteria.trimmed();
    if (!typed.isEmpty()) {
        const QList<PickRow> exact = ExactRows(*connection, listing, typed, section);
        if (exact.size() == 1) {
            out = exact.first().Record;
            return true;
        }
    }
    if (!allowList)
        return false;

    frmPickList dialog(QApplication::activeWindow());
    dialog.SetSearchCaption(listing.Caption);
    dialog.SetHospital(hospital);
    dialog.SetColumns(listing.Shown);
    dialog.SetCriteria(typed, ListRows(*connection, listing, typed, section));
    // Holding listing by reference works because the dialog is a local object and is gone before
    // Find returns.
    dialog.SetFill([connection, &listing, section](const QString &text) {
        return ListRows(*connection, listing, text, section);
    });
    ui::ShowModal(&dialog);
    if (!dialog.Valid())
        return false;
    out = dialog.Picked();
    return true;
}

} // namespace search
