/*
 * Fills a seven-column grid from the query the caller supplies and turns the chosen row's column 1
 * text into the result. ShowList resets the texts and fills the grid before it opens the dialog,
 * so a list that could not be read is never shown. The button, a double-click and the Enter key
 * all end in cmdSelect_Click. Because one instance and its public fields outlive each showing, the
 * caller must set the inputs before ShowList and test Valid before using ResultCode.
 */
#include "frmReceiptDetails.h"

#include "controls/FlexGrid.h"
#include "platform/db/Connection.h"
#include "platform/ui/Display.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"
#include "services/CommandGuard.h"
#include "services/Module1.h"
#include "shell/RuntimeState.h"
#include "shell/ServiceConnections.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <iterator>

namespace {

// Column 1 has width 0: it takes no room on screen, yet cmdSelect_Click still reads the result
// from it.
constexpr int Widths[] = {200, 0, 1500, 4150, 1000, 1000, 1000};

} // namespace

frmReceiptDetails &frmReceiptDetails::Instance()
{
    // No parent: the pick stays readable after the dialog has closed.
    static frmReceiptDetails *instance = new frmReceiptDetails;
    return *instance;
}

// The widgets are created without a parent; adding them to the layouts below makes them children
// of the dialog, which then owns them.
frmReceiptDetails::frmReceiptDetails()
    : lblTitle(new QLabel)
    , lblSTitle(new QLabel)
    , lblHospital(new QLabel)
    , txtSearchStr(new QLineEdit)
    , fraDispWinFrame(new QGroupBox(QStringLiteral("Records List")))
    , grdDispWindow(new FlexGrid)
    , cmdSelect(new QPushButton(QStringLiteral("&Select")))
    , cmdCancel(new QPushButton(QStringLiteral("&Cancel")))
{
    setObjectName(QStringLiteral("frmReceiptDetails"));
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblSTitle->setObjectName(QStringLiteral("lblSTitle"));
    lblHospital->setObjectName(QStringLiteral("lblHospital"));
    txtSearchStr->setObjectName(QStringLiteral("txtSearchStr"));
    fraDispWinFrame->setObjectName(QStringLiteral("fraDispWinFrame"));
    grdDispWindow->setObjectName(QStringLiteral("grdDispWindow"));
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    QFont title(QStringLiteral("Tahoma"), 18);
    title.setBold(true);
    for (QLabel *label : {lblTitle, lblSTitle}) {
        label->setFont(title);
        label->setAlignment(Qt::AlignCenter);
    }
    QFont hospital(QStringLiteral("Arial"), 9.75);
    hospital.setBold(true);
    hospital.setItalic(true);
    lblHospital->setFont(hospital);
    ui::SetTextColor(lblHospital, ui::Color(0x0000FFFF));
    QFont search(QStringLiteral("Arial"), 9);
    search.setBold(true);
    txtSearchStr->setFont(search);
    // The box is read-only because it mirrors column 3 of the current row. It still takes the
    // focus and handles the Down and Enter keys.
    txtSearchStr->setReadOnly(true);
    ui::SetBackColor(txtSearchStr, ui::Color(0x00C0C0C0));
    ui::SetTextColor(txtSearchStr, ui::Color(0x00800000));

    // The shadow title lies over the title.
    auto *band = new QWidget;
    band->setObjectName(QStringLiteral("fraTitle"));
    auto *titles = new QGridLayout(band);
    titles->addWidget(lblTitle, 0, 0);
    titles->addWidget(lblSTitle, 0, 0);
    titles->addWidget(lblHospital, 1, 0, Qt::AlignCenter);
    auto *frame = new QVBoxLayout(fraDispWinFrame);
    frame->addWidget(grdDispWindow);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(band);
    layout->addWidget(txtSearchStr);
    layout->addWidget(fraDispWinFrame, 1);
    layout->addLayout(buttons);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(ui::TwipsToPixels(11025), ui::TwipsToPixels(6870));

    ui::SetCancelButton(this, cmdCancel);
    ui::OnClick(cmdSelect, [this] { cmdSelect_Click(); });
    ui::OnClick(cmdCancel, [this] { cmdCancel_Click(); });
    // A double-click does not go through the button, so the enabled state is tested here; with an
    // empty list it does nothing.
    connect(grdDispWindow, &FlexGrid::DblClick, this, [this] {
        if (cmdSelect->isEnabled())
            cmdSelect_Click();
    });
    // Heading rows are skipped, so a column title never lands in the box as if it were an item.
    connect(grdDispWindow, &FlexGrid::EnterCell, this, [this] {
        if (grdDispWindow->Row() >= grdDispWindow->FixedRows())
            txtSearchStr->setText(grdDispWindow->GetText(grdDispWindow->Row(), 3));
    });
    ui::OnKeyDown(grdDispWindow, [this](int &KeyCode, Qt::KeyboardModifiers) {
        if ((KeyCode == Qt::Key_Return || KeyCode == Qt::Key_Enter) && cmdSelect->isEnabled()) {
            KeyCode = 0;
            cmdSelect_Click();
        }
    });
    ui::OnKeyDown(txtSearchStr,
                  [this](int &KeyCode, Qt::KeyboardModifiers) { txtSearchStr_KeyDown(KeyCode); });
}

// Returns the result of the modal run, or Rejected without showing anything when the fill fails.
// Bold headings and column widths come after the fill, because the fill is what sets the columns.
int frmReceiptDetails::ShowList()
{
    lblHospital->setText(State().HospitalName);
    setWindowTitle(SearchCaption);
    lblSTitle->setText(SearchCaption);
    lblTitle->setText(SearchCaption);
    txtSearchStr->clear();
    if (!FillReceiptItemsGrid()) {
        // The failure is shown; no item counts as picked.
        Valid = false;
        return QDialog::Rejected;
    }
    for (int col = 1; col < grdDispWindow->Cols(); ++col)
        grdDispWindow->SetCellFontBold(0, col, true);
    // With no items there is no row 1 to select, and the box stays empty.
    if (grdDispWindow->Rows() > grdDispWindow->FixedRows()) {
        grdDispWindow->SetRow(1);
        txtSearchStr->setText(grdDispWindow->GetText(1, 3));
    }
    grdDispWindow->SetCol(1);
    // The smaller count ends the loop: a grid of 5 columns stops at 5, and one of 9 leaves columns
    // 7 and 8 at their own width.
    for (int col = 0; col < grdDispWindow->Cols() && col < int(std::size(Widths)); ++col)
        grdDispWindow->SetColWidth(col, Widths[col]);
    return ui::ShowModal(this);
}

void frmReceiptDetails::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window. They must not centre the dialog again or move the focus.
    if (event->spontaneous())
        return;
    ui::CenterOnScreen(this);
    txtSearchStr->setFocus();
}

void frmReceiptDetails::closeEvent(QCloseEvent *event)
{
    // The close box cancels, so a pick of an earlier opening is never taken again.
    Valid = false;
    QDialog::closeEvent(event);
}

// Select is disabled before the read and enabled only once an item row is present, so neither a
// failed nor an empty read leaves anything to pick. An empty list still counts as success.
bool frmReceiptDetails::FillReceiptItemsGrid()
{
    grdDispWindow->SetRedraw(false);
    grdDispWindow->Clear();
    grdDispWindow->SetRows(1);
    grdDispWindow->SetCols(7);
    cmdSelect->setEnabled(false);
    try {
        grdDispWindow->FillFromRecordset(Query.Open(shell::CommonConnection(), Criteria));
    } catch (const db::DbError &) {
        // Drawing is switched back on before the message, or the grid would stay frozen on this
        // path.
        grdDispWindow->SetRedraw(true);
        CommandGuard::ShowCurrentError();
        return false;
    }
    grdDispWindow->SetRedraw(true);
    cmdSelect->setEnabled(grdDispWindow->Rows() > 1);
    if (grdDispWindow->Rows() <= 1)
        return true;
    grdDispWindow->SetRow(1);
    // Columns 4 to 6 are rewritten in the regional number form. Text that fails the numeric test
    // stays as it was read.
    for (int row = 1; row < grdDispWindow->Rows(); ++row)
        for (int col = 4; col <= 6 && col < grdDispWindow->Cols(); ++col) {
            const QString text = grdDispWindow->GetText(row, col);
            if (Module1::IsNumeric(text))
                grdDispWindow->SetText(row, col,
                                       ui::RegionalNumberText(Module1::NumberOrZero(text)));
        }
    return true;
}

// Gives the first item row in view. With one heading row, a result of 0 or -1 from rowAt becomes
// 1, while 5 stays 5. Callers check first that an item exists.
int frmReceiptDetails::topVisibleRow() const
{
    const int top = grdDispWindow->rowAt(0);
    return top < grdDispWindow->FixedRows() ? grdDispWindow->FixedRows() : top;
}

// Down moves into the grid, and Enter picks at once. Both start from the top row in view, not the
// current one: with row 5 at the top and row 8 current, Enter returns row 5.
void frmReceiptDetails::txtSearchStr_KeyDown(int &KeyCode)
{
    if (KeyCode == Qt::Key_Down) {
        KeyCode = 0;
        if (grdDispWindow->Rows() > grdDispWindow->FixedRows())
            grdDispWindow->SetRow(topVisibleRow());
        grdDispWindow->setFocus();
    } else if (KeyCode == Qt::Key_Return || KeyCode == Qt::Key_Enter) {
        KeyCode = 0;
        // cmdSelect_Click is called directly here, so this test does the work of the disabled
        // button.
        if (grdDispWindow->Rows() <= grdDispWindow->FixedRows())
            return;
        grdDispWindow->SetRow(topVisibleRow());
        cmdSelect_Click();
    }
}

// Needs at least one item row, which its callers ensure. If the current row is a heading, the
// first item is taken. Accepting hides the dialog without a close event, so closeEvent does not
// reset Valid afterwards.
void frmReceiptDetails::cmdSelect_Click()
{
    if (grdDispWindow->Row() < grdDispWindow->FixedRows())
        grdDispWindow->SetRow(1);
    ResultCode = grdDispWindow->GetText(grdDispWindow->Row(), 1);
    Valid = true;
    accept();
}

// ResultCode keeps its earlier text; only Valid tells the caller that nothing was picked.
void frmReceiptDetails::cmdCancel_Click()
{
    Valid = false;
    reject();
}
