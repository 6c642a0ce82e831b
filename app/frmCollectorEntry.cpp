/*
 * Provides the ID form that the collector and head cashier dialogs share, and the collector dialog
 * itself. BuildCollectorIdForm makes the controls and has SetUpCollectorCheck tie checkCollectorID
 * to the validation of the ID box; the dialog then adds its own button handlers and calls
 * ShowCollectorIdForm last. The enabled state of Proceed carries the result of the latest check.
 * On Proceed the collector dialog puts the ID into the run-time state and opens the cashier
 * settings.
 */
#include "frmCollectorEntry.h"

#include "CashierSettings.h"
#include "platform/ui/Display.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"
#include "services/CollectorCheck.h"
#include "services/CommandGuard.h"
#include "services/Module1.h"
#include "shell/RuntimeState.h"
#include "shell/ServiceConnections.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace {

// Sets Cancel to true to keep the focus in the box and leaves it untouched when the ID is
// accepted. An unknown ID and a failed query both empty the name and disable Proceed before the
// message appears, so no name of an earlier ID stays beside the new one.
void checkCollectorID(QLineEdit *idBox, QLineEdit *nameBox, QPushButton *proceed,
                      const QString &notFound, bool &Cancel)
{
    const QString id = idBox->text();
    bool found = false;
    QString name;
    try {
        ui::Hourglass hourglass;
        found = IsCollectorOnFile(id);
        // The name is looked up only for a known ID. An error in this second query also counts as
        // a failed check, although the ID was found.
        if (found)
            name = Module1::GetEmployeeName(id);
    } catch (const db::DbError &e) {
        nameBox->clear();
        proceed->setEnabled(false);
        ui::MsgBox(CommandGuard::ErrorText(QStringLiteral("The ID cannot be checked."), e),
                   ui::OKOnly | ui::Critical);
        Cancel = true;
        return;
    }
    if (!found) {
        nameBox->clear();
        proceed->setEnabled(false);
        ui::MsgBox(notFound, ui::OKOnly);
        Cancel = true;
        return;
    }
    nameBox->setText(name);
    proceed->setEnabled(true);
}

} // namespace

void SetUpCollectorCheck(QLineEdit *idBox, QLineEdit *nameBox, QPushButton *proceed,
                         const QString &notFound)
{
    ui::UseFocusColor(idBox);
    ui::OnKeyPress(idBox, [](int &KeyAscii) {
        // 13 is the carriage return. Enter becomes a Tab, so it leaves the box and thereby sets
        // off the check below.
        if (KeyAscii == 13) {
            KeyAscii = 0;
            ui::SendTab();
        }
    });
    // Captures by value, because the handler outlives this call; references to the parameters
    // would dangle.
    ui::OnValidate(idBox, [=](bool &Cancel) {
        checkCollectorID(idBox, nameBox, proceed, notFound, Cancel);
    });
    // Without this a refused ID would leave no way to check another: the next control in
    // the Tab order would be Cancel, which does not validate.
    QObject::connect(idBox, &QLineEdit::textEdited, proceed,
                     [proceed] { proceed->setEnabled(true); });
}

CollectorIdForm BuildCollectorIdForm(QDialog *dialog, const QString &heading,
                                     const QString &idCaption, const QString &nameCaption,
                                     const QString &notFound)
{
    CollectorIdForm f;
    // The dialog is the parent of the controls and deletes them; the returned struct only carries
    // pointers to them.
    f.Label1 = new QLabel(heading, dialog);
    f.Label1->setObjectName(QStringLiteral("Label1"));
    QFont bold = f.Label1->font();
    bold.setBold(true);
    f.Label1->setFont(bold);
    f.txtCollectorID = new QLineEdit(dialog);
    f.txtCollectorID->setObjectName(QStringLiteral("txtCollectorID"));
    f.txtCollectorID->setMaxLength(20);
    f.txtCollectorName = new QLineEdit(dialog);
    f.txtCollectorName->setObjectName(QStringLiteral("txtCollectorName"));
    f.txtCollectorName->setReadOnly(true);
    // The name box is only a display: Tab passes over it, from the ID straight to Proceed.
    f.txtCollectorName->setFocusPolicy(Qt::NoFocus);
    f.cmdProceed = new QPushButton(QStringLiteral("&Proceed"), dialog);
    f.cmdProceed->setObjectName(QStringLiteral("cmdProceed"));
    f.cmdCancel = new QPushButton(QStringLiteral("&Cancel"), dialog);
    f.cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto *grid = new QGridLayout(dialog);
    grid->addWidget(f.Label1, 0, 0, 1, 2);
    grid->addWidget(new QLabel(idCaption, dialog), 1, 0);
    grid->addWidget(f.txtCollectorID, 1, 1);
    grid->addWidget(new QLabel(nameCaption, dialog), 2, 0);
    grid->addWidget(f.txtCollectorName, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(f.cmdProceed);
    buttons->addWidget(f.cmdCancel);
    grid->addLayout(buttons, 3, 0, 1, 2);
    grid->setColumnMinimumWidth(1, 240);
    // The dialog keeps the size its layout asks for, and the user cannot resize it.
    grid->setSizeConstraint(QLayout::SetFixedSize);

    ui::SetUpForm(dialog);
    // Lets the user leave through Cancel while an unknown ID is still in the box.
    ui::SetCausesValidation(f.cmdCancel, false);
    SetUpCollectorCheck(f.txtCollectorID, f.txtCollectorName, f.cmdProceed, notFound);
    return f;
}

void ShowCollectorIdForm(QDialog *dialog, const CollectorIdForm &form)
{
    // The size has to be final before the dialog is centred, or it would sit off centre.
    dialog->adjustSize();
    ui::CenterOnScreen(dialog);
    form.txtCollectorID->setFocus();
}

frmCollectorEntry::frmCollectorEntry(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCollectorEntry"));
    setWindowTitle(QStringLiteral("Collector Entry"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setModal(true);

    const CollectorIdForm form = BuildCollectorIdForm(
            this, QStringLiteral("Log In as different collector"), QStringLiteral("User ID"),
            QStringLiteral("Encoder"), QStringLiteral("Collector not found on file."));
    // Copies of the pointers only: the members and the struct name the same controls.
    Label1 = form.Label1;
    txtCollectorID = form.txtCollectorID;
    txtCollectorName = form.txtCollectorName;
    cmdProceed = form.cmdProceed;
    cmdCancel = form.cmdCancel;
    ui::SetCancelButton(this, cmdCancel);
    ui::OnClick(cmdProceed, [this] { cmdProceed_Click(); });
    ui::OnClick(cmdCancel, [this] { reject(); });
    ShowCollectorIdForm(this, form);
}

void frmCollectorEntry::cmdProceed_Click()
{
    // Takes the ID as typed, without a lookup of its own; the check belongs to the move of the
    // focus from the box to the button.
    State().CollectorID = txtCollectorID->text();
    accept();
    // The settings dialog runs on the signed-in employee's terminal row; whether it is
    // cancelled or not, the new collector stays.
    ShowCashierSettings();
}
