/*
 * Lets the user search for a patient and returns the code in the first column of the chosen row.
 * Each new showing resets the result, puts the caller's captions and search text in place and runs
 * a first search. Enter in the search box or a click on the check box searches again, and each
 * search replaces the whole list. The state of the Select button records whether the list holds
 * real rows, and picking a row in the list obeys it too. The caller sets the query and captions
 * first and reads the result after the dialog closes.
 */
#include "frmPatientList.h"

#include "platform/db/Connection.h"
#include "platform/search/ctlSearchList.h"
#include "platform/ui/Display.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Keys.h"
#include "services/CommandGuard.h"
#include "shell/ServiceConnections.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int GridColumns = 5; // after the narrow fixed column

} // namespace

frmPatientList::frmPatientList(QWidget *parent)
    : QDialog(parent)
    , lblLabel0(new QLabel(this))
    , cmbSearch(new QComboBox)
    , txtSearch(new QLineEdit)
    , grdTable(new ctlSearchList)
    , chkCurrent(new QCheckBox(QStringLiteral("Current Registration Only")))
    , cmdSelect(new QPushButton(QStringLiteral("&Select"), this))
    , cmdClose(new QPushButton(QStringLiteral("&Close"), this))
{
    setObjectName(QStringLiteral("frmPatientList"));
    lblLabel0->setObjectName(QStringLiteral("lblLabel(0)"));
    cmbSearch->setObjectName(QStringLiteral("cmbSearch"));
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    grdTable->setObjectName(QStringLiteral("grdTable"));
    chkCurrent->setObjectName(QStringLiteral("chkCurrent"));
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdClose->setObjectName(QStringLiteral("cmdClose"));

    // Fixed single border, no minimise or maximise button.
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                    | Qt::WindowCloseButtonHint)
                   & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint));
    setFixedSize(ui::TwipsToPixels(9255), ui::TwipsToPixels(7065));

    QFont title = lblLabel0->font();
    title.setPointSize(14);
    title.setBold(true);
    title.setItalic(true);
    lblLabel0->setFont(title);
    lblLabel0->setAlignment(Qt::AlignCenter);
    lblLabel0->setAutoFillBackground(true);
    QPalette band = lblLabel0->palette();
    band.setColor(QPalette::Window, ui::Color(0x00800000)); // blue
    band.setColor(QPalette::WindowText, ui::Color(0x00FFFFC0)); // light
    lblLabel0->setPalette(band);
    lblLabel0->setMinimumHeight(ui::TwipsToPixels(500));

    auto *searchFrame = new QGroupBox(this);
    auto *searchRow = new QHBoxLayout(searchFrame);
    searchRow->addWidget(new QLabel(QStringLiteral("Search"), searchFrame));
    searchRow->addWidget(cmbSearch);
    searchRow->addWidget(txtSearch, 1);

    auto *listFrame = new QGroupBox(QStringLiteral("Patient List"), this);
    auto *listColumn = new QVBoxLayout(listFrame);
    listColumn->addWidget(grdTable, 1);
    listColumn->addWidget(chkCurrent);
    // Ticked before its click handler is attached; the first search waits until the dialog is
    // shown, when the caller's query has been set.
    chkCurrent->setChecked(true);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdClose);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblLabel0);
    layout->addWidget(searchFrame);
    layout->addWidget(listFrame, 1);
    layout->addLayout(buttons);

    setTabOrder(cmbSearch, txtSearch);
    setTabOrder(txtSearch, grdTable);
    setTabOrder(grdTable, chkCurrent);
    setTabOrder(chkCurrent, cmdSelect);
    setTabOrder(cmdSelect, cmdClose);

    ui::SetCancelButton(this, cmdClose);
    ui::OnKeyPress(txtSearch, [](int &KeyAscii) { KeyAscii = ui::UpperCaseKey(KeyAscii); });
    ui::OnKeyDown(txtSearch, [this](int &KeyCode, Qt::KeyboardModifiers) {
        // Setting KeyCode to 0 uses the key up, so Enter runs the search without going on to press
        // one of the dialog's buttons as well.
        if (KeyCode == Qt::Key_Return || KeyCode == Qt::Key_Enter) {
            SearchPatients();
            KeyCode = 0;
        } else if (KeyCode == Qt::Key_Down) {
            // Down leaves the search box for the list and starts at its first row, so a patient
            // can be found and picked from the keyboard.
            grdTable->SetCurrentRow(0);
            if (grdTable->isVisible())
                grdTable->setFocus(Qt::OtherFocusReason);
            KeyCode = 0;
        }
    });
    ui::OnClick(chkCurrent, [this] { SearchPatients(); });
    // After an empty search the list still shows one blank row. The enabled test keeps that row
    // from being picked and returned as a patient.
    connect(grdTable, &ctlSearchList::RowPicked, this, [this] {
        if (cmdSelect->isEnabled())
            Select();
    });
    ui::OnClick(cmdSelect, [this] { Select(); });
    ui::OnClick(cmdClose, [this] { Cancel(); });
}

SearchQuery frmPatientList::spPatientList(const QString &flag, const QString &kind,
                                          const QString &text) const
{
    return m_patientQuery.WithPlaces({{QStringLiteral("#1"), flag},
                                      {QStringLiteral("#2"), kind},
                                      {QStringLiteral("#3"), text}});
}

void frmPatientList::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Restoring a minimised window also raises a show event, a spontaneous one. Running load()
    // then would clear the result and overwrite the text typed in the search box.
    if (!event->spontaneous())
        load();
}

void frmPatientList::closeEvent(QCloseEvent *event)
{
    // Closing from the title bar counts as a cancel. The base class then rejects the dialog.
    m_valid = false;
    QDialog::closeEvent(event);
}

void frmPatientList::load()
{
    // Both result fields are reset first, so a reused dialog cannot hand back the patient chosen
    // last time.
    m_resultCode.clear();
    m_valid = false;
    {
        // Refilling the box changes its current index several times, and the blocker keeps those
        // changes from raising signals. The order of the two items matters, because SearchPatients
        // takes index 1 to mean the admission number.
        const QSignalBlocker block(cmbSearch);
        cmbSearch->clear();
        cmbSearch->addItems({QStringLiteral("Last Name"), QStringLiteral("Admission #")});
        cmbSearch->setCurrentIndex(0);
    }
    setWindowTitle(m_listCaption);
    lblLabel0->setText(m_listCaption + QStringLiteral("    "));
    chkCurrent->setVisible(!m_currentCaption.isEmpty());
    if (!m_currentCaption.isEmpty())
        chkCurrent->setText(m_currentCaption);
    // The text must be in the box before the search, which reads it from there. A record preset by
    // the caller thus becomes the first search.
    txtSearch->setText(m_patientRecord);
    SearchPatients();

    ui::CenterOnScreen(this);
    if (txtSearch->isVisible())
        txtSearch->setFocus(Qt::ActiveWindowFocusReason);
}

// Reads the flag, the kind and the text from the controls, runs the query and refills the list. A
// database error is shown and then treated like a search that found nothing, so the list does not
// keep rows from the search before.
void frmPatientList::SearchPatients()
{
    ui::Hourglass hourglass;
    const QString flag = chkCurrent->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    // Index 1 gives "1"; index 0, or -1 when nothing is selected, gives "0", the last name search.
    const QString kind = QString::number(cmbSearch->currentIndex() == 1 ? 1 : 0);
    db::Recordset rs;
    try {
        rs = spPatientList(flag, kind, txtSearch->text().trimmed()).Open(shell::CommonConnection());
    } catch (const db::DbError &) {
        CommandGuard::ShowCurrentError();
        rs = db::Recordset();
    }

    QStringList headers;
    for (int c = 0; c < GridColumns; ++c)
        headers << rs.FieldName(c);
    QList<QStringList> rows;
    if (rs.IsOpen() && rs.RowCount() > 0) {
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            QStringList cells;
            for (int c = 0; c < GridColumns; ++c)
                cells << (c < rs.FieldCount() ? rs.Fields(c).AsString() : QString());
            rows << cells;
        }
        grdTable->SetRows(headers, rows);
        SetupPatientGrid();
        // This must follow SetupPatientGrid, which disables the button. In the other order, Select
        // would stay disabled over a full list.
        cmdSelect->setEnabled(true);
    } else {
        // A header row and one empty row.
        grdTable->SetRows(headers, {QStringList(GridColumns, QString())});
        // Select stays disabled after this call, which is what marks the blank row as not
        // selectable.
        SetupPatientGrid();
    }
}

// Runs after each SetRows to set the widths again: one for the fixed column and five for the data
// columns, matching GridColumns. It also turns Select off, and a caller that has real rows turns
// it back on.
void frmPatientList::SetupPatientGrid()
{
    grdTable->SetFixedColumnWidth(ui::TwipsToPixels(200));
    grdTable->SetColumnWidths({ui::TwipsToPixels(1000), ui::TwipsToPixels(2000),
                               ui::TwipsToPixels(2000), ui::TwipsToPixels(2000),
                               ui::TwipsToPixels(1500)});
    cmdSelect->setEnabled(false);
}

void frmPatientList::Select()
{
    // With no current row the index can be negative; -1 becomes 0, so Select then takes the first
    // patient in the list.
    const int row = std::max(grdTable->CurrentRow(), 0);
    m_valid = true;
    // Column 0 here is the first field of the query result, so the query has to return the code
    // the caller wants in that position.
    m_resultCode = grdTable->Text(row, 0);
    accept();
}

void frmPatientList::Cancel()
{
    m_valid = false;
    reject();
}
