/*
 * Lists the cards and switches one set of fields between browsing and editing. The list is loaded
 * at each showing; a click copies a row into the fields and opens Edit, while Add New fills them
 * with the marker NEW. Saving sends the fields to one procedure for both cases, and the card ID
 * alone tells an addition from a change. SetEditing holds most of the button rules, but Edit is
 * opened only by choosing a row, and a save sets its buttons itself.
 */
#include "frmCard.h"

#include "controls/FlexGrid.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/ProcedureCall.h"
#include "platform/db/TextForms.h"
#include "platform/ui/Display.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"
#include "services/CommandGuard.h"
#include "services/Module2.h"
#include "shell/ServiceConnections.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// A grid or result text of the status and exemption columns.
bool ReadsTrue(const QString &text)
{
    // Accepts numbers and words alike: "1" and "-1" are true, "0.00" is false, "TRUE" is true in
    // any case of letters. Empty text is no number and not the word, so it is false.
    const QString t = db::TrimBlanks(text);
    bool number = false;
    const double value = t.toDouble(&number);
    return number ? value != 0 : t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

void ShowError(const QString &what, const std::exception &e)
{
    ui::MsgBox(CommandGuard::ErrorText(what, e), ui::OKOnly | ui::Critical);
}

} // namespace

frmCard::frmCard(QWidget *parent)
    : QDialog(parent)
    , grdCard(new FlexGrid)
    , fraCard(new QGroupBox(QStringLiteral("Card Information")))
    , txtCardID(new QLineEdit)
    , txtCardName(new QLineEdit)
    , chkVat(new QCheckBox(QStringLiteral("WTax Exempted")))
    , fraStatus(new QGroupBox(QStringLiteral("Status")))
    , optActive(new QRadioButton(QStringLiteral("Active")))
    , optInActive(new QRadioButton(QStringLiteral("InActive")))
    , cmdAddNew(new QPushButton(QStringLiteral("&ADD NEW")))
    , cmdEdit(new QPushButton(QStringLiteral("&EDIT")))
    , cmdSave(new QPushButton(QStringLiteral("&SAVE")))
    , cmdCancel(new QPushButton(QStringLiteral("&CANCEL")))
    , cmdClose(new QPushButton(QStringLiteral("&CLOSE")))
{
    setObjectName(QStringLiteral("frmCard"));
    setWindowTitle(QStringLiteral("Card Build File"));
    grdCard->setObjectName(QStringLiteral("grdCard"));
    txtCardID->setObjectName(QStringLiteral("txtCardID"));
    txtCardName->setObjectName(QStringLiteral("txtCardName"));
    chkVat->setObjectName(QStringLiteral("chkVat"));
    optActive->setObjectName(QStringLiteral("optActive"));
    optInActive->setObjectName(QStringLiteral("optInActive"));
    cmdAddNew->setObjectName(QStringLiteral("cmdAddNew"));
    cmdEdit->setObjectName(QStringLiteral("cmdEdit"));
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // The ID comes from the database or is the marker NEW. Typing in it could redirect a save to
    // another card.
    txtCardID->setReadOnly(true);
    grdCard->setMinimumSize(460, 220);

    auto *status = new QHBoxLayout(fraStatus);
    status->addWidget(optActive);
    status->addWidget(optInActive);
    auto *card = new QGridLayout(fraCard);
    card->addWidget(new QLabel(QStringLiteral("Card ID:")), 0, 0);
    card->addWidget(txtCardID, 0, 1);
    card->addWidget(new QLabel(QStringLiteral("Card Name:")), 1, 0);
    card->addWidget(txtCardName, 1, 1);
    card->addWidget(chkVat, 2, 1);
    card->addWidget(fraStatus, 3, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {cmdAddNew, cmdEdit, cmdSave, cmdCancel, cmdClose})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grdCard);
    layout->addWidget(fraCard);
    layout->addLayout(buttons);

    ui::SetUpForm(this);
    // Each typed character is replaced before the box takes it, so the name is already in its
    // stored form on screen.
    ui::OnKeyPress(txtCardName, [](int &KeyAscii) { KeyAscii = SQLType(KeyAscii); });
    connect(grdCard, &QTableWidget::cellClicked, this,
            [this](int row, int) { CommandGuard::Run([this, row] { grdCard_Click(row); }); });
    ui::OnClick(cmdAddNew, [this] { cmdAddNew_Click(); });
    ui::OnClick(cmdEdit, [this] { cmdEdit_Click(); });
    ui::OnClick(cmdSave, [this] { cmdSave_Click(); });
    ui::OnClick(cmdCancel, [this] { cmdCancel_Click(); });
    ui::OnClick(cmdClose, [this] { reject(); });
    // By keys: Enter or Space on the list chooses its current row as a click does, and
    // Escape closes the screen as "&CLOSE" does.
    ui::OnKeyDown(grdCard, [this](int &KeyCode, Qt::KeyboardModifiers) {
        if (KeyCode != Qt::Key_Return && KeyCode != Qt::Key_Enter && KeyCode != Qt::Key_Space)
            return;
        // Marks the key as used before the row is chosen, so that it is not also handled as an
        // ordinary grid key.
        KeyCode = 0;
        CommandGuard::Run([this] { grdCard_Click(grdCard->Row()); });
    });
    ui::SetCancelButton(this, cmdClose);

    InitGrid();
    optActive->setChecked(true);
    // Browsing.
    SetEditing(false);
    // SetEditing(false) does not touch Edit, so it is disabled separately here, as no row has been
    // chosen yet.
    cmdEdit->setEnabled(false);
}

int frmCard::SQLType(int KeyAscii)
{
    return Module2::UpperCaseKey(qint16(KeyAscii));
}

// The list is read again each time the program shows the dialog, but not when the window system
// merely restores it.
void frmCard::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    ui::CenterOnScreen(this);
    LoadCard();
}

// Called before any data and again after each fill. It adds columns up to five but never removes
// any, so a wider result keeps its extra columns.
void frmCard::InitGrid()
{
    grdCard->SetFixedRows(1);
    grdCard->SetFixedCols(1);
    const int widths[] = {250, 1000, 3000, 1200, 1200};
    if (grdCard->Cols() < 5)
        grdCard->SetCols(5);
    for (int col = 0; col < 5; ++col)
        grdCard->SetColWidth(col, widths[col]);
}

// Fills the grid and shows the first card. An empty result counts as success and leaves grid and
// fields unchanged; only a database error gives false.
bool frmCard::LoadCard()
{
    db::Recordset rs;
    try {
        ui::Hourglass hourglass;
        rs = shell::CommonConnection()
                     .Execute(db::ProcedureCall(QStringLiteral("Billing..sp_Billing_LoadCard")))
                     .First();
    } catch (const db::DbError &e) {
        ShowError(QStringLiteral("The cards could not be loaded."), e);
        return false;
    }
    if (rs.Eof())
        return true;
    grdCard->FillFromRecordset(rs);
    InitGrid();
    // Filling the grid may leave the recordset past its last row, so it is put back before the
    // first card's fields are read by name.
    rs.MoveFirst();
    ShowCard(rs.Text(QStringLiteral("Card ID")), rs.Text(QStringLiteral("Card Name")),
             ReadsTrue(rs.Text(QStringLiteral("Status"))),
             rs.HasField(QStringLiteral("WTax Exempted"))
                     && ReadsTrue(rs.Text(QStringLiteral("WTax Exempted"))));
    return true;
}

// Checking one radio button clears the other, as both sit in the same group box and exclude each
// other.
void frmCard::ShowCard(const QString &id, const QString &name, bool active, bool exempted)
{
    txtCardID->setText(id);
    txtCardName->setText(name);
    (active ? optActive : optInActive)->setChecked(true);
    // An edit then keeps the card's exemption unless the cashier changes it.
    chkVat->setChecked(exempted);
}

// NEW is the marker that cmdSave_Click turns into ID 0; a new card starts active and not exempted.
void frmCard::ClearData()
{
    ShowCard(QStringLiteral("NEW"), QString(), true, false);
}

// Edit is only ever switched off here. Leaving the editing state must not open it, because that
// needs a chosen row.
void frmCard::SetEditing(bool editing)
{
    txtCardName->setEnabled(editing);
    fraStatus->setEnabled(editing);
    cmdAddNew->setEnabled(!editing);
    cmdSave->setEnabled(editing);
    cmdCancel->setEnabled(editing);
    if (editing)
        cmdEdit->setEnabled(false);
}

// Columns 1 to 4 are read as ID, name, status and exemption; a missing fourth column counts as not
// exempted. A click during an edit replaces the typed entries and disables Save, so the newly
// chosen card must first be opened with Edit.
void frmCard::grdCard_Click(int row)
{
    if (row < grdCard->FixedRows())
        return;
    ShowCard(grdCard->GetText(row, 1), grdCard->GetText(row, 2),
             ReadsTrue(grdCard->GetText(row, 3)),
             grdCard->Cols() > 4 && ReadsTrue(grdCard->GetText(row, 4)));
    cmdEdit->setEnabled(true);
    cmdSave->setEnabled(false);
}

void frmCard::cmdAddNew_Click()
{
    ClearData();
    SetEditing(true);
    txtCardName->setFocus();
}

void frmCard::cmdEdit_Click()
{
    SetEditing(true);
}

// The ID "NEW" is sent as 0 and an ID such as "17" as 17.
void frmCard::cmdSave_Click()
{
    const QString id = db::TrimBlanks(txtCardID->text());
    try {
        ui::Hourglass hourglass;
        shell::CommonConnection().Execute(
                db::ProcedureCall(QStringLiteral("Billing..sp_Billing_SaveCard"))
                        .Number(id.compare(QLatin1String("NEW"), Qt::CaseInsensitive) == 0
                                        ? QStringLiteral("0")
                                        : id)
                        .Text(txtCardName->text())
                        .Text(optActive->isChecked() ? QStringLiteral("1") : QStringLiteral("0"))
                        .Text(chkVat->isChecked() ? QStringLiteral("1") : QStringLiteral("0")));
    } catch (const db::DbError &e) {
        // The entries stay as typed for another try.
        ShowError(QStringLiteral("The card cannot be saved."), e);
        return;
    }
    // The order matters: LoadCard puts the first card into the fields, and ClearData then replaces
    // it with the blank NEW entry. A failed reload shows its own error but does not undo the save.
    LoadCard();
    ClearData();
    // Saved: the name field stays as it was.
    fraStatus->setEnabled(false);
    cmdAddNew->setEnabled(true);
    cmdSave->setEnabled(false);
    cmdCancel->setEnabled(false);
}

void frmCard::cmdCancel_Click()
{
    txtCardID->clear();
    txtCardName->clear();
    SetEditing(false);
    // A grid click during the edit may have opened Edit, and the ID it would use has just been
    // cleared.
    cmdEdit->setEnabled(false);
}
