/*
 * Builds the credit-memo dialog from a policy and loads a receipt or an advice into it. The
 * constructor creates the widgets and ties their events to handlers; the first setVisible(true)
 * then runs Form_Load, which fills the fields, sets up the grid and calls the screen's own
 * OpenScreen. Leaving the number field runs txtORNumber_Validate, where optOR decides between
 * LoadReceipt and LoadAdvice. A receipt brings only the payor and leaves its lines to the item
 * browse, while an advice also fills one grid line. Both report a refusal through Cancel. The
 * Columns table drives the grid's set-up and the copying of an advice.
 */
#include "CreditMemoScreen.h"

#include "controls/ctlGrid.h"
#include "platform/db/Connection.h"
#include "platform/db/TextForms.h"
#include "platform/ui/Display.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"
#include "services/CommandGuard.h"
#include "services/SavedReceiptInfo.h"
#include "shell/ServiceConnections.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// One row of the table that InitCreditMemoGrid and LoadAdvice walk. A column is addressed by Col,
// not by its place in the table.
struct GridColumn
{
    int Col;
    const char *Caption; // nullptr: none
    int Width; // twips; -1 keeps the grid's own width
    const char *Field; // the detail row's field the advice writes there; nullptr: none
    // True makes LoadAdvice read the field as a double and write its display form; false copies
    // the field's text as it comes.
    bool Amount;
};

// The binding column table of the credit-memo grid.
constexpr GridColumn Columns[] = {
        {0, "", 200, nullptr, false},
        {1, "OR #", 1200, "ORNumber", false},
        {2, "REV. ID", 800, "RevenueID", false},
        {3, "CHARGESLIP #", 1100, "ChargeSlip", false},
        {4, "ITEMID", 1000, "ItemID", false},
        {5, "DESCRIPTION", 4000, "Item Description", false},
        {6, "QTY. REC.", 1000, "QuantityRec", false},
        {7, "QTY. RET.", 1000, "Quantity", false},
        {8, "AMOUNT", 1500, "Amount", true},
        {9, "DISCOUNT", 1500, "Discount", true},
        {10, "NET AMOUNT", 1500, "Net Amount", true},
        {11, "IDNUM", 1000, "IDNum", false},
        {12, "HOSPNUM", 1000, "Hospnum", false},
        {13, "DRCR", 500, "DRCR", false},
        {14, "TRANSTYPE", 0, "TransType", false},
        {15, "AR CODE", 0, "ARCode", false},
        {16, "ROOMID", 500, "RoomID", false},
        {17, "DISC. REV.", 0, "Disc. Revenue", false},
        {18, "DISC. DESC.", 1500, "Disc. Desc.", false},
        {19, "REPORT DATE", 0, "ReportDate", false},
        {20, "PX TYPE", 0, "PxType", false},
        {21, "SUM. CODE", 500, "SummaryCode", false},
        {22, "DOC. ID", 1000, "RequestDocID", false},
        {23, "TAX", 0, "TaxWithHeld", false},
        {24, "PFTAKEN", 0, "PFTaken", false},
        {25, "VTAX", 0, "VTax", false},
        {26, "ACCT. #", 2000, "AccountNum", false},
        {27, "CASHIDNUM", 0, "CashIDNum", false},
        {28, nullptr, -1, nullptr, false},
        {29, "LGRP", 0, "LGRP", false},
        {30, "USERID", 1000, "UserID", false},
        {31, "STATUS", 1000, "Status", false},
        {32, nullptr, 0, "AmountOrig", true},
        {33, nullptr, 0, "DiscountOrig", true},
        {34, nullptr, 0, "Net AmountOrig", true},
};

const QString HintText = QStringLiteral(
        "For Individual Posting of Items, Highlight the desired Item then Click 'PROCESS "
        "INDIVIDUALLY' Button. Otherwise Click 'PROCESS ALL'.");

// The button has no parent yet; it gets one when the constructor adds it to the dialog's layout.
QPushButton *button(const QString &name, const QString &caption)
{
    auto *b = new QPushButton(caption);
    b->setObjectName(name);
    return b;
}

} // namespace

// The initialisers read the policy parameter, not m_policy: members are initialised in the order
// of their declaration, and m_policy is declared after the widgets.
CreditMemoScreen::CreditMemoScreen(const CreditMemoPolicy &policy, QWidget *parent)
    : QDialog(parent)
    , Frame1(new QGroupBox(QStringLiteral("Credit Memo Advise")))
    , ModeFrame(new QGroupBox)
    , optOR(new QRadioButton(QStringLiteral("OR Number")))
    , optCreditAdvise(new QRadioButton(QStringLiteral("Credit Advise")))
    , lblLabel1(creditmemo::NamedLabel(QStringLiteral("lblLabel(1)"), QString()))
    , txtORNumber(new QLineEdit)
    , lblLabel2(creditmemo::NamedLabel(QStringLiteral("lblLabel(2)"),
                                       QStringLiteral("Received From")))
    , txtReceivedFrom(new QLineEdit)
    , chkPrint(new QCheckBox(QStringLiteral("Print Refund Voucher")))
    , DetailsFrame(new QGroupBox(policy.DetailsCaption))
    , grdCreditMemo(new ctlGrid)
    , cmdClear(button(QStringLiteral("cmdClear"), QStringLiteral("Clear")))
    , cmdProcessInv(button(QStringLiteral("cmdProcessInv"), QStringLiteral("Process Individually")))
    , cmdCancel0(button(QStringLiteral("cmdCancel(0)"), QStringLiteral("&Process All")))
    , cmdClose(button(QStringLiteral("cmdClose"), QStringLiteral("C&lose")))
    , Label3_2(creditmemo::NamedLabel(QStringLiteral("Label3(2)"), HintText))
    , m_policy(policy)
{
    setObjectName(policy.ScreenName);
    setWindowTitle(policy.Caption);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    ModeFrame->setObjectName(policy.ModeFrameName);
    optOR->setObjectName(QStringLiteral("optOR"));
    optCreditAdvise->setObjectName(QStringLiteral("optCreditAdvise"));
    (policy.OpensInORMode ? optOR : optCreditAdvise)->setChecked(true);
    txtORNumber->setObjectName(QStringLiteral("txtORNumber"));
    txtORNumber->setFont(QFont(QStringLiteral("Arial"), 12,
                               policy.NumberFontBold ? QFont::Bold : QFont::Normal));
    txtORNumber->setReadOnly(true); // the opener unlocks it
    txtReceivedFrom->setObjectName(QStringLiteral("txtReceivedFrom"));
    txtReceivedFrom->setReadOnly(true);
    chkPrint->setObjectName(QStringLiteral("chkPrint"));
    DetailsFrame->setObjectName(policy.DetailsFrameName);
    grdCreditMemo->setObjectName(policy.GridName);
    // Row 0 holds the captions and row 1 the first line, the same two rows that Clear_Grid goes
    // back to.
    grdCreditMemo->SetRows(2);
    Label3_2->setWordWrap(true);

    // The widgets were created without a parent. Adding them to a layout that is installed on a
    // frame or on the dialog makes that frame or dialog their owner.
    auto *modes = new QHBoxLayout(ModeFrame);
    modes->addWidget(optOR);
    modes->addWidget(optCreditAdvise);
    auto *header = new QGridLayout(Frame1);
    header->addWidget(ModeFrame, 0, 0, 1, 2);
    header->addWidget(lblLabel1, 1, 0);
    header->addWidget(txtORNumber, 1, 1);
    header->addWidget(lblLabel2, 2, 0);
    header->addWidget(txtReceivedFrom, 2, 1);
    auto *top = new QHBoxLayout;
    top->addWidget(Frame1, 1);
    auto *details = new QVBoxLayout(DetailsFrame);
    details->addWidget(grdCreditMemo);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Label3_2, 1);
    for (QPushButton *b : {cmdClear, cmdProcessInv, cmdCancel0, cmdClose})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    // This must stay the first item of the outer layout, because SetSideFrame finds the header row
    // as item 0.
    layout->addLayout(top);
    layout->addWidget(chkPrint);
    layout->addWidget(DetailsFrame, 1);
    layout->addLayout(buttons);

    // A fixed dialog without a control box: only Close and the processing close it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(ui::TwipsToPixels(policy.WidthTwips), ui::TwipsToPixels(policy.HeightTwips));

    ui::SetUpForm(this);
    ui::UpperCaseField(txtORNumber);
    ui::UseFocusColor(txtORNumber);
    // Enter acts as Tab here, so it moves the focus on and the number is validated as it is when
    // the user tabs out.
    ui::OnKeyPress(txtORNumber, [](int &KeyAscii) {
        if (KeyAscii == 13) {
            KeyAscii = 0;
            ui::SendTab();
        }
    });
    ui::OnValidate(txtORNumber, [this](bool &Cancel) { txtORNumber_Validate(Cancel); });
    ui::OnKeyPress(txtReceivedFrom, [this](int &KeyAscii) {
        if (KeyAscii != 13)
            return;
        KeyAscii = 0;
        if (m_policy.ReceivedFromEntersGrid) {
            grdCreditMemo->SetRow(1);
            grdCreditMemo->SetCol(ColItemID);
            grdCreditMemo->setFocus();
        } else {
            ui::SendTab();
        }
    });
    ui::OnClick(optOR, [this] { UpdateNumberLabel(); });
    ui::OnClick(optCreditAdvise, [this] { UpdateNumberLabel(); });
    ui::OnClick(cmdClear, [this] { Clear_Grid(); });
    ui::OnClick(cmdProcessInv, [this] { cmdProcessInv_Click(); });
    ui::OnClick(cmdCancel0, [this] { cmdCancel_Click(); });
    // done() does not pass through closeEvent, which ignores every close request, so this button
    // still closes the dialog.
    ui::OnClick(cmdClose, [this] { done(QDialog::Rejected); });
    ui::SetCausesValidation(cmdClose, policy.CloseValidates);
    connect(grdCreditMemo, &ctlGrid::Browse, this, [this] { grdCreditMemo_Browse(); });
    connect(grdCreditMemo, &ctlGrid::AfterValidate, this,
            [this] { grdCreditMemo_AfterValidate(); });
    ui::OnValidate(grdCreditMemo, [this](bool &Cancel) { grdCreditMemo_Validate(Cancel); });
}

// Places the frame to the right of Frame1. Both have stretch 1, so they share the spare width
// equally. If item 0 of the outer layout were not the header row, the cast would give null and the
// frame would not be placed.
void CreditMemoScreen::SetSideFrame(QWidget *frame)
{
    if (auto *top = qobject_cast<QHBoxLayout *>(layout()->itemAt(0)->layout()))
        top->addWidget(frame, 1);
}

void CreditMemoScreen::setVisible(bool visible)
{
    // The opening steps run once, after the opener's set-up and before the first showing.
    if (visible && !m_loaded) {
        // Set before Form_Load so that a further showing, even one started from within the opening
        // steps, does not run them again.
        m_loaded = true;
        Form_Load();
        creditmemo::CenterOnOwner(this, parentWidget());
    }
    QDialog::setVisible(visible);
}

// Runs from setVisible and not from the constructor, for two reasons: the opener has set ORNumber,
// ReceivedFrom and CancelMode by then, and the virtual OpenScreen reaches the derived screen's
// override, which it could not during construction of this base.
void CreditMemoScreen::Form_Load()
{
    if (!m_policy.ProcessButtonsEnabledAtOpening) {
        cmdProcessInv->setEnabled(false);
        cmdCancel0->setEnabled(false);
    }
    if (!CancelMode) {
        txtORNumber->setText(ORNumber);
        txtReceivedFrom->setText(ReceivedFrom);
    }
    UpdateNumberLabel();
    InitCreditMemoGrid();
    OpenScreen();
    // Comes last so that the caret starts in the number field wherever OpenScreen left the focus.
    txtORNumber->setFocus();
}

void CreditMemoScreen::InitCreditMemoGrid()
{
    ctlGrid &g = *grdCreditMemo;
    g.SetCols(ColumnCount);
    // Only the item code and the returned quantity stay open to typing; the other columns are
    // filled by the program.
    for (int col = 0; col < ColumnCount; ++col)
        g.SetColumnLock(col, col != ColItemID && col != ColQuantityRet);
    // A width of 0 is applied like any other, while -1 is skipped. Column 28 is the one that keeps
    // the grid's own width.
    for (const GridColumn &c : Columns)
        if (c.Width >= 0)
            g.SetColWidth(c.Col, c.Width);
    // An empty caption is still written, as for column 0; nullptr leaves the heading cell alone,
    // as for columns 28 and 32 to 34.
    for (const GridColumn &c : Columns)
        if (c.Caption)
            g.SetText(0, c.Col, QLatin1String(c.Caption));
    // This is the state for a receipt. Later LoadReceipt switches the browse on and LoadAdvice
    // switches it off.
    g.SetColumnBrowse(ColItemID, true);
    g.SetColumnFilter(ColQuantityRet, 3);
}

void CreditMemoScreen::UpdateNumberLabel()
{
    lblLabel1->setText(optOR->isChecked() ? QStringLiteral("OR Number")
                                          : QStringLiteral("Credit Advise No."));
}

void CreditMemoScreen::Clear_Grid()
{
    grdCreditMemo->SetRows(2);
    grdCreditMemo->SetRow(1);
    // Cutting the grid to two rows does not empty row 1, so its cells are blanked one by one,
    // including the original amounts in columns 32 to 34. The number, the payor and the state of
    // the buttons stay as they are.
    for (int col = 0; col < grdCreditMemo->Cols(); ++col)
        grdCreditMemo->SetText(1, col, QString());
}

// Setting Cancel refuses the number. An empty number is accepted without any read, so the user can
// leave the field blank.
void CreditMemoScreen::txtORNumber_Validate(bool &Cancel)
{
    ui::Hourglass hourglass;
    // The trimmed text goes back into the field, so what is shown is also what is looked up.
    txtORNumber->setText(db::TrimBlanks(txtORNumber->text()));
    const QString number = txtORNumber->text();
    if (number.isEmpty())
        return;
    try {
        if (optOR->isChecked())
            LoadReceipt(number, Cancel);
        else
            LoadAdvice(number, Cancel);
    } catch (const db::DbError &) {
        // Nothing has changed yet: every read comes before the screen is touched.
        CommandGuard::ShowCurrentError();
        Cancel = true;
    }
}

// Accepts a receipt by filling in the payor. It puts no lines in the grid: the user picks them
// through the browse of the item column.
void CreditMemoScreen::LoadReceipt(const QString &number, bool &Cancel)
{
    db::Recordset rs = LoadSavedReceiptHeader(number);
    grdCreditMemo->SetColumnBrowse(ColItemID, true);
    if (!rs.IsOpen() || rs.Eof()) {
        SayNotOnFile(number, Cancel);
        return;
    }
    const QString status = rs.Text(QStringLiteral("Status"));
    // Both codes lead to the same refusal and message, so a cancelled receipt ("C") is turned away
    // just like a posted one ("P").
    if (status == QLatin1String("C") || status == QLatin1String("P")) {
        RefusePosted(number, Cancel);
        return;
    }
    txtReceivedFrom->setText(rs.Text(QStringLiteral("PaymentFrom")));
    // Only Process All is enabled; cmdProcessInv keeps the state it had.
    cmdCancel0->setEnabled(true);
}

// Works in two stages: first both procedures are read into local values, then the screen is
// changed. A database error in the second read therefore leaves the payor and the grid line as
// they were. Keep new reads above the first change to the grid.
void CreditMemoScreen::LoadAdvice(const QString &number, bool &Cancel)
{
    db::Connection &c = shell::CommonConnection();
    db::Recordset advice
            = c.Execute(db::ProcedureCall(QStringLiteral("billing..sp_Cash_Load_CMNumber"))
                                .Text(number))
                      .First();
    const bool onFile = advice.IsOpen() && !advice.Eof();
    const bool posted = onFile && advice.Text(QStringLiteral("RecordStatus")) == QLatin1String("P");
    // A NULL revenue code counts as a pharmacy advice.
    const bool otherRevenue = onFile && m_policy.PharmacyAdvicesOnly
            && !advice.Fields(QStringLiteral("RevenueID")).IsNull()
            && advice.Text(QStringLiteral("RevenueID")) != QLatin1String("PH");
    // Stays empty when the advice is refused or has no detail row; the grid line is then left
    // untouched.
    QStringList line;
    if (onFile && !posted && !otherRevenue) {
        db::Recordset rs
                = c.Execute(db::ProcedureCall(QStringLiteral("Billing..spCash_ORDetailCredit"))
                                    .Text(number)
                                    .Text(QString()))
                          .First();
        // Only the first detail row is read. Its texts are gathered in table order, skipping
        // columns without a field, and the writing loop below must skip the same ones.
        if (rs.IsOpen() && !rs.Eof())
            for (const GridColumn &col : Columns) {
                if (!col.Field)
                    continue;
                const db::Field f = rs.Fields(QLatin1String(col.Field));
                line.append(col.Amount ? db::DisplayText(f.AsDouble()) : f.AsString());
            }
    }
    // An advice brings its own line, so the picker is switched off, even when the number is
    // refused below.
    grdCreditMemo->SetColumnBrowse(ColItemID, false);
    if (!onFile) {
        SayNotOnFile(number, Cancel);
        return;
    }
    // The order of the refusals decides the message: an advice that is both posted and of another
    // revenue code is reported as posted.
    if (posted) {
        RefusePosted(number, Cancel);
        return;
    }
    if (otherRevenue) {
        ui::MsgBox(QStringLiteral("This entry is for Pharmacy Credit Memos only."),
                   ui::OKOnly | ui::Information);
        Cancel = true;
        return;
    }
    txtReceivedFrom->setText(advice.Text(QStringLiteral("Payee")));
    if (!line.isEmpty()) {
        // The line goes into the grid's current row, not into a new one.
        const int row = grdCreditMemo->Row();
        // Counts texts, not columns. Text 0 goes to column 1 and text 26 to column 27; column 28
        // has no field, so text 27 goes to column 29.
        int i = 0;
        for (const GridColumn &col : Columns)
            if (col.Field)
                grdCreditMemo->SetText(row, col.Col, line.at(i++));
    }
    cmdCancel0->setEnabled(true);
}

void CreditMemoScreen::RefusePosted(const QString &number, bool &Cancel)
{
    ui::MsgBox(number + QStringLiteral(" is already Posted."), ui::OKOnly | ui::Exclamation,
               windowTitle());
    txtORNumber->setFocus();
    Cancel = true;
}

void CreditMemoScreen::SayNotOnFile(const QString &number, bool &Cancel)
{
    ui::MsgBox(QStringLiteral("Receipt ") + number + QStringLiteral(" is not on file."),
               ui::OKOnly | ui::Information);
    Cancel = true;
}

bool CreditMemoScreen::event(QEvent *e)
{
    // Each activation puts the caret at the end of the number, nothing selected.
    if (e->type() == QEvent::WindowActivate) {
        txtORNumber->deselect();
        txtORNumber->setCursorPosition(int(txtORNumber->text().size()));
    }
    return QDialog::event(e);
}

void CreditMemoScreen::closeEvent(QCloseEvent *e)
{
    // No control box: the title bar closes nothing.
    e->ignore();
}

// The label has no parent, so the caller must put it in a layout or give it an owner.
QLabel *creditmemo::NamedLabel(const QString &name, const QString &caption)
{
    auto *l = new QLabel(caption);
    l->setObjectName(name);
    return l;
}

// Any widget may be passed as owner, since its top-level window is looked up first. A null or
// hidden owner falls back to the screen.
void creditmemo::CenterOnOwner(QWidget *window, QWidget *owner)
{
    owner = owner ? owner->window() : nullptr;
    if (!owner || !owner->isVisible()) {
        ui::CenterOnScreen(window);
        return;
    }
    // Example: an owner frame of 800 x 600 at (100, 100) has its centre at (499, 399), so a 400 x
    // 200 window moves to (299, 299).
    window->move(owner->frameGeometry().center()
                 - QPoint(window->width() / 2, window->height() / 2));
}
