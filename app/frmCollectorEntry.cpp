#include "frmCollectorEntry.h"

#include "CashierSettings.h"
#include "app/state/RuntimeState.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"
#include "services/Module1.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

bool IsCollectorOnFile(const QString &id)
{
    const db::ProcedureResult result = State().DbConnection->Execute(
            db::ProcedureCall(QStringLiteral("BILLING..spCash_CollectorValidate")).Text(id));
    const db::Recordset rs = result.First();
    return rs.IsOpen() && !rs.Eof();
}

namespace {

void checkCollectorID(QLineEdit *idBox, QLineEdit *nameBox, QPushButton *proceed,
                      const QString &notFound, bool &Cancel)
{
    const QString id = idBox->text();
    bool found = false;
    QString name;
    try {
        ui::Hourglass hourglass;
        found = IsCollectorOnFile(id);
        if (found)
            name = Module1::GetEmployeeName(id);
    } catch (const db::DbError &e) {
        nameBox->clear();
        proceed->setEnabled(false);
        ui::MsgBox(
                QStringLiteral("The ID cannot be checked: the database reported error %1 (%2): %3")
                        .arg(e.Number())
                        .arg(e.Source(), e.Description()),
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
        if (KeyAscii == 13) {
            KeyAscii = 0;
            ui::SendTab();
        }
    });
    ui::OnValidate(idBox, [=](bool &Cancel) {
        checkCollectorID(idBox, nameBox, proceed, notFound, Cancel);
    });
    // Without this a refused ID would leave no way to check another: the next control in
    // the Tab order would be Cancel, which does not validate.
    QObject::connect(idBox, &QLineEdit::textEdited, proceed,
                     [proceed] { proceed->setEnabled(true); });
}

frmCollectorEntry::frmCollectorEntry(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCollectorEntry"));
    setWindowTitle(QStringLiteral("Collector Entry"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setModal(true);

    Label1 = new QLabel(QStringLiteral("Log In as different collector"), this);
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
    grid->addWidget(new QLabel(QStringLiteral("User ID"), this), 1, 0);
    grid->addWidget(txtCollectorID, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Encoder"), this), 2, 0);
    grid->addWidget(txtCollectorName, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdProceed);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 3, 0, 1, 2);
    grid->setColumnMinimumWidth(1, 240);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    ui::SetUpForm(this);
    ui::SetCancelButton(this, cmdCancel);
    ui::SetCausesValidation(cmdCancel, false);
    SetUpCollectorCheck(txtCollectorID, txtCollectorName, cmdProceed,
                        QStringLiteral("Collector not found on file."));
    ui::OnClick(cmdProceed, [this] { cmdProceed_Click(); });
    ui::OnClick(cmdCancel, [this] { reject(); });

    adjustSize();
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    txtCollectorID->setFocus();
}

void frmCollectorEntry::cmdProceed_Click()
{
    State().CollectorID = txtCollectorID->text();
    accept();
    // The settings dialog runs on the signed-in employee's terminal row; whether it is
    // cancelled or not, the new collector stays.
    ShowCashierSettings();
}
