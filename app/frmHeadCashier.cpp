#include "frmHeadCashier.h"

#include "app/state/RuntimeState.h"
#include "frmCollectorEntry.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"
#include "services/Module1.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace {

QString databaseErrorText(const QString &what, const db::DbError &e)
{
    return QStringLiteral("%1: the database reported error %2 (%3): %4")
            .arg(what)
            .arg(e.Number())
            .arg(e.Source(), e.Description());
}

} // namespace

frmHeadCashier::frmHeadCashier(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmHeadCashier"));
    setWindowTitle(QStringLiteral("Update Head Cashier"));
    // No control box: the two buttons are the only way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    Label1 = new QLabel(QStringLiteral("Update Head Cashier"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont heading = Label1->font();
    heading.setBold(true);
    Label1->setFont(heading);
    txtCollectorID = new QLineEdit(this);
    txtCollectorID->setObjectName(QStringLiteral("txtCollectorID"));
    txtCollectorID->setMaxLength(20);
    txtCollectorName = new QLineEdit(this);
    txtCollectorName->setObjectName(QStringLiteral("txtCollectorName"));
    txtCollectorName->setReadOnly(true);
    txtCollectorName->setFocusPolicy(Qt::NoFocus);
    cmdProceed = new QPushButton(QStringLiteral("&Proceed"), this);
    cmdProceed->setObjectName(QStringLiteral("cmdProceed"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto *grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Cashier ID:"), this), 1, 0);
    grid->addWidget(txtCollectorID, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Cashier:"), this), 2, 0);
    grid->addWidget(txtCollectorName, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdProceed);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 3, 0, 1, 2);
    grid->setColumnMinimumWidth(1, 240);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    ui::SetUpForm(this);
    ui::SetCausesValidation(cmdCancel, false);
    SetUpCollectorCheck(txtCollectorID, txtCollectorName, cmdProceed,
                        QStringLiteral("Cashier not found on file."));
    ui::OnClick(cmdProceed, [this] { cmdProceed_Click(); });
    ui::OnClick(cmdCancel, [this] { done(QDialog::Rejected); });

    Form_Load();
    adjustSize();
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    txtCollectorID->setFocus();
}

void frmHeadCashier::Form_Load()
{
    const QString id = State().HeadCashierID;
    if (id.isEmpty())
        return;
    txtCollectorID->setText(id);
    try {
        txtCollectorName->setText(Module1::GetEmployeeName(id));
    } catch (const db::DbError &e) {
        ui::MsgBox(databaseErrorText(QStringLiteral("The head cashier's name cannot be shown"), e),
                   ui::OKOnly | ui::Critical);
    }
}

void frmHeadCashier::cmdProceed_Click()
{
    const QString id = txtCollectorID->text();
    try {
        ui::Hourglass hourglass;
        State().DbConnection->Execute(
                QStringLiteral("update BILLING..tbCashOptions set HeadCashierID = ?"), {id});
    } catch (const db::DbError &e) {
        ui::MsgBox(databaseErrorText(QStringLiteral("The head cashier could not be updated"), e),
                   ui::OKOnly | ui::Critical);
        return;
    }
    State().HeadCashierID = id;
    ui::MsgBox(QStringLiteral("Head cashier has been updated."), ui::OKOnly | ui::Information);
    done(QDialog::Accepted);
}

void frmHeadCashier::closeEvent(QCloseEvent *event)
{
    // Only Proceed and Cancel close the dialog.
    event->ignore();
}
