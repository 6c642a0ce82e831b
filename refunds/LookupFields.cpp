/*
 * Builds the fields of a look-up and ties the typed number to the function that fills the others.
 * The page supplies that function; its result decides whether the focus may leave the number.
 */
#include "LookupFields.h"

#include "platform/ui/Focus.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"
#include "services/CommandGuard.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace lookupfields {

QLineEdit *Field(QWidget *parent, const char *name, int maxLength)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setMaxLength(maxLength);
    return box;
}

QPushButton *LookupButton(QWidget *parent, const char *name)
{
    auto *button = new QPushButton(QStringLiteral("..."), parent);
    button->setObjectName(QLatin1String(name));
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

void AddRows(QGridLayout *grid, const QList<std::pair<const char *, QLineEdit *>> &rows,
             int perColumn)
{
    for (int i = 0; i < rows.size(); ++i) {
        const auto &[label, box] = rows[i];
        // Each block is three grid columns wide: label, box and one left free for a button. With
        // perColumn 5, field 7 gets row 2, label column 3 and box column 4.
        const int col = (i / perColumn) * 3;
        grid->addWidget(new QLabel(QLatin1String(label), box->parentWidget()), i % perColumn, col);
        grid->addWidget(box, i % perColumn, col + 1);
        if (i > 0) {
            box->setReadOnly(true);
            // Tab passes over the details, but a click still reaches their text.
            box->setFocusPolicy(Qt::ClickFocus);
        }
    }
}

void LookUpOnLeaving(QLineEdit *number, std::function<bool()> lookUp)
{
    ui::CodeField(number);
    ui::OnValidate(number, [number, lookUp = std::move(lookUp)](bool &Cancel) {
        if (!number->text().isEmpty())
            Cancel = !lookUp();
    });
}

void ShowDatabaseError(const std::exception &e)
{
    ui::MsgBox(CommandGuard::ErrorText(e), ui::OKOnly | ui::Critical);
}

} // namespace lookupfields
