/*
 * Takes back single lines of a saved receipt through a tick list. Leaving the number box starts
 * the load: loadReceipt asks whether the receipt can still be adjusted and reads its header, and
 * LoadDetails turns each returned line into a row whose columns, shown or hidden, keep the values
 * needed later. The adjust button makes adjustTaggedLines walk those same rows and send one
 * reversed entry for each ticked line that has an amount, so the list is the only store between
 * load and posting. A failed load disables both the list and the button, and a completed
 * adjustment closes the window.
 */
#include "frmORDetailedCancellation.h"

#include "ctlAnimation.h"

#include "platform/db/Connection.h"
#include "platform/db/OwnTransaction.h"
#include "platform/db/ProcedureCall.h"
#include "platform/db/TextForms.h"
#include "platform/ui/Display.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"
#include "services/CommandGuard.h"
#include "services/SavedReceiptInfo.h"
#include "shell/RuntimeState.h"
#include "shell/ServiceConnections.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <utility>

namespace {

// One entry per list column, in the order of the Column enum, because InitDetailColumns uses the
// column number as the index. A width of zero also hides the column, so the last four are filled
// and read but not shown.
struct Header
{
    const char *text;
    int twips;
};

// The headers and widths in twips; the hidden last column holds the line's VAT.
constexpr Header Headers[frmORDetailedCancellation::ColumnCount]
        = {{"Adm #", 1000},  {"Revenue Code", 1000}, {"Code", 1000},       {"Description", 3000},
           {"Amount", 1000}, {"User", 1000},         {"Room #", 1000},     {"Trans. Type", 1000},
           {"Hosp #", 1000}, {"Disc. Type", 1000},   {"Group Code", 1000}, {"Net FP", 1000},
           {"Vat FP", 1000}, {"Doctor ID", 1000},    {"Quantity", 1000},   {"ChargeSlip", 1000},
           {"CashID #", 0},  {"Tax Withheld", 0},    {"PF Taken", 0},      {"VTax", 0}};

// The fields of a detail row that fill columns 1 to 10 and 14 to 19.
constexpr struct
{
    // ColIDNum has no entry since LoadDetails sets it apart, together with the tick box.
    int column;
    const char *field;
} Fields[] = {{frmORDetailedCancellation::ColRevenueID, "RevenueID"},
              {frmORDetailedCancellation::ColItemID, "ItemID"},
              {frmORDetailedCancellation::ColDescription, "Description"},
              {frmORDetailedCancellation::ColAmount, "Amount"},
              {frmORDetailedCancellation::ColUserID, "UserID"},
              {frmORDetailedCancellation::ColRoomID, "RoomID"},
              {frmORDetailedCancellation::ColTransType, "TransType"},
              {frmORDetailedCancellation::ColHospNum, "Hospnum"},
              {frmORDetailedCancellation::ColDiscountType, "DiscountType"},
              {frmORDetailedCancellation::ColGroupCode, "GroupCode"},
              {frmORDetailedCancellation::ColQuantity, "Quantity"},
              {frmORDetailedCancellation::ColChargeSlip, "ChargeSlip"},
              {frmORDetailedCancellation::ColCashIDNum, "CashIDNum"},
              {frmORDetailedCancellation::ColTaxWithHeld, "TaxWithHeld"},
              {frmORDetailedCancellation::ColPFTaken, "PFTaken"},
              {frmORDetailedCancellation::ColVTax, "VTax"}};

// The number a text begins with ("12.5 kg" is 12.5, "1,234" is 1); 0 when none.
double leadingValue(const QString &text)
{
    // Static, so the pattern is compiled once and not for each amount. It takes a sign, digits
    // with an optional fraction or a bare fraction, and an exponent: "-.5" gives -0.5 and "2e3
    // pcs" gives 2000.
    static const QRegularExpression number(
            QStringLiteral("^\\s*([-+]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][-+]?\\d+)?)"));
    const QRegularExpressionMatch m = number.match(text);
    return m.hasMatch() ? m.captured(1).toDouble() : 0;
}

// Turns negative zero into plain zero before formatting. An amount of "0.00" is read as 0 and
// negated to -0.0 by the caller; that equals 0, so the literal 0.0 is sent without a minus sign.
QString plainNumber(double value)
{
    return db::PlainText(value == 0 ? 0.0 : value);
}

} // namespace

// The child widgets start without a parent; the layouts built below hand them to their group boxes
// or to the window, which then own them. The Qt::Window flag keeps this a window of its own even
// when a parent is given.
frmORDetailedCancellation::frmORDetailedCancellation(QWidget *parent)
    : QWidget(parent, Qt::Window)
    , Frame1(new QGroupBox)
    , txtORNumber(new QLineEdit)
    , txtReceivedFrom(new QLineEdit)
    , Frame4(new QGroupBox)
    , chkSelectAll(new QCheckBox(QStringLiteral("Select All")))
    , grdDetails(new QTreeWidget)
    , Animation1(new ctlAnimation(ctlAnimation::Kind::Search))
    , Animation2(new ctlAnimation(ctlAnimation::Kind::Delete))
    , cmdClose(new QPushButton(QStringLiteral("&Close")))
{
    setObjectName(QStringLiteral("frmORDetailedCancellation"));
    setWindowTitle(QStringLiteral("OR Detailed Cancellation"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Slot 0 of the array stays null, so code that loops over cmdCancel or takes an index has to
    // keep to 1.
    cmdCancel[1] = new QPushButton(QStringLiteral("&Adjust tagged items"));
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame4->setObjectName(QStringLiteral("Frame4"));
    txtORNumber->setObjectName(QStringLiteral("txtORNumber"));
    txtReceivedFrom->setObjectName(QStringLiteral("txtReceivedFrom"));
    txtReceivedFrom->setReadOnly(true);
    chkSelectAll->setObjectName(QStringLiteral("chkSelectAll"));
    grdDetails->setObjectName(QStringLiteral("grdDetails"));
    Animation1->setObjectName(QStringLiteral("Animation1"));
    Animation2->setObjectName(QStringLiteral("Animation2"));
    cmdCancel[1]->setObjectName(QStringLiteral("cmdCancel(1)"));
    cmdCancel[1]->setEnabled(false);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));

    // The list's image list; its lines show their tick, not a picture.
    ImageList3 << style()->standardIcon(QStyle::SP_FileIcon);
    grdDetails->setRootIsDecorated(false);
    grdDetails->setAllColumnsShowFocus(true);
    grdDetails->setSortingEnabled(false);
    // Built-in sorting is off, so header clicks do not sort by themselves; clickable sections are
    // needed for the sectionClicked signal that drives grdDetails_ColumnClick.
    grdDetails->header()->setSectionsClickable(true);
    grdDetails->setMinimumSize(ui::TwipsToPixels(10000), ui::TwipsToPixels(3500));

    auto *header = new QGridLayout(Frame1);
    header->addWidget(new QLabel(QStringLiteral("OR Number")), 0, 0);
    header->addWidget(txtORNumber, 0, 1);
    header->addWidget(Animation1, 0, 2);
    header->addWidget(new QLabel(QStringLiteral("Received From")), 1, 0);
    header->addWidget(txtReceivedFrom, 1, 1, 1, 2);
    auto *lines = new QVBoxLayout(Frame4);
    auto *tick = new QHBoxLayout;
    tick->addWidget(chkSelectAll);
    tick->addStretch();
    tick->addWidget(Animation2);
    lines->addLayout(tick);
    lines->addWidget(grdDetails);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdCancel[1]);
    buttons->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(Frame4, 1);
    layout->addLayout(buttons);

    InitDetailColumns();

    ui::SetUpForm(this);
    ui::UseFocusColor(txtORNumber);
    // Close must work while the number box is empty; with validation on, leaving the box would ask
    // for a number and hold the focus there.
    ui::SetCausesValidation(cmdClose, false);
    // Enter is swallowed and sent on as Tab, so it leaves the box and sets off the same validation
    // and load as tabbing out. Other keys are turned to upper case.
    ui::OnKeyPress(txtORNumber, [](int &KeyAscii) {
        if (KeyAscii == 13) {
            KeyAscii = 0;
            ui::SendTab();
        } else {
            KeyAscii = ui::UpperCaseKey(KeyAscii);
        }
    });
    ui::OnValidate(txtORNumber, [this](bool &Cancel) { txtORNumber_Validate(Cancel); });
    ui::OnClick(chkSelectAll, [this] { chkSelectAll_Click(); });
    connect(grdDetails->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { grdDetails_ColumnClick(column); });
    ui::OnClick(cmdCancel[1], [this] { cmdCancel_Click(1); });
    ui::OnClick(cmdClose, [this] { close(); });
    if (parent)
        ui::CenterOnScreen(this);
}

void frmORDetailedCancellation::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    if (!isActiveWindow()) {
        // A message box or dialog of this screen is coming up: coming back from it is no
        // switch of windows.
        m_modalOver = QApplication::activeModalWidget() != nullptr;
        return;
    }
    // Reads and clears the flag in one step, so only the first activation after a modal box is
    // skipped and the next real switch puts the cursor in the number box again. Without it,
    // dismissing a message would pull the focus away from the list.
    if (std::exchange(m_modalOver, false))
        return;
    Form_Activate();
}

void frmORDetailedCancellation::Form_Activate()
{
    txtORNumber->setFocus();
}

// Resets the list to an empty, disabled state with its headings. The constructor uses it for the
// first display and loadReceipt before each fill, so LoadDetails has to enable the list again.
void frmORDetailedCancellation::InitDetailColumns()
{
    grdDetails->clear();
    grdDetails->setColumnCount(ColumnCount);
    QStringList labels;
    for (const Header &h : Headers)
        labels << QLatin1String(h.text);
    grdDetails->setHeaderLabels(labels);
    for (int c = 0; c < ColumnCount; ++c) {
        grdDetails->setColumnHidden(c, Headers[c].twips == 0);
        grdDetails->setColumnWidth(c, ui::TwipsToPixels(Headers[c].twips));
    }
    grdDetails->headerItem()->setTextAlignment(ColAmount, Qt::AlignRight | Qt::AlignVCenter);
    grdDetails->setEnabled(false);
}

// Only an empty number holds the focus in the box. A receipt that is cancelled, unknown or
// unreadable gives a message and lets the user move on, with the list and the button disabled.
void frmORDetailedCancellation::txtORNumber_Validate(bool &Cancel)
{
    if (txtORNumber->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please enter OR #"), ui::OKOnly | ui::Information);
        Cancel = true;
        return;
    }
    ORNumber = txtORNumber->text();
    try {
        loadReceipt();
    } catch (const db::DbError &e) {
        // The error can come after loadReceipt has started the animation and enabled the controls,
        // so each of these is taken back here. Rows of an earlier receipt may still be listed, and
        // the disabled button keeps them from being adjusted under the new number.
        Animation1->Stop();
        grdDetails->setEnabled(false);
        cmdCancel[1]->setEnabled(false);
        ui::MsgBox(CommandGuard::ErrorText(QStringLiteral("The receipt cannot be looked up."), e),
                   ui::OKOnly | ui::Critical);
    }
}

void frmORDetailedCancellation::loadReceipt()
{
    // The procedure answers by rows: at least one means the receipt can still be adjusted, and an
    // empty result is reported as already cancelled.
    const bool adjustable
            = !shell::LoginConnection()
                       .Execute(db::ProcedureCall(QStringLiteral("billing..spcashcheckrefnum"))
                                        .Text(ORNumber))
                       .First()
                       .Eof();
    if (!adjustable) {
        ui::MsgBox(ORNumber + QStringLiteral(" is already cancelled."),
                   ui::OKOnly | ui::Exclamation, windowTitle());
        grdDetails->setEnabled(false);
        cmdCancel[1]->setEnabled(false);
        return;
    }
    // Enabled ahead of the header read, so a way out that finds no receipt has to disable both
    // again.
    grdDetails->setEnabled(true);
    cmdCancel[1]->setEnabled(true);
    Animation1->Play();
    const db::Recordset header = LoadSavedReceiptHeader(ORNumber);
    if (header.Eof()) {
        Animation1->Stop();
        ui::MsgBox(QStringLiteral("Receipt ") + ORNumber + QStringLiteral(" not found on file."),
                   ui::OKOnly | ui::Exclamation);
        grdDetails->setEnabled(false);
        cmdCancel[1]->setEnabled(false);
        return;
    }
    txtReceivedFrom->setText(header.Text(QStringLiteral("PaymentFrom")));
    IDNum = header.Text(QStringLiteral("IDNum"));
    HospNum = header.Text(QStringLiteral("Hospnum"));
    InitDetailColumns();
    LoadDetails();
    cmdCancel[1]->setEnabled(true);
    grdDetails->setFocus();
    Animation1->Stop();
}

// Reads the lines for the number now in the box and replaces the rows. With no lines the list is
// left empty and disabled.
void frmORDetailedCancellation::LoadDetails()
{
    ui::Hourglass hourglass;
    grdDetails->setEnabled(true);
    db::Recordset rs
            = shell::LoginConnection()
                      .Execute(db::ProcedureCall(QStringLiteral("billing..sp_Cash_OR_Detail"))
                                       .Text(txtORNumber->text()))
                      .First();
    grdDetails->clear();
    if (rs.Eof()) {
        grdDetails->setEnabled(false);
        return;
    }
    QList<QTreeWidgetItem *> items;
    for (; !rs.Eof(); rs.MoveNext()) {
        auto *item = new QTreeWidgetItem;
        item->setText(ColIDNum, rs.Text(QStringLiteral("IDNum")));
        for (const auto &f : Fields)
            item->setText(f.column, rs.Text(QLatin1String(f.field)));
        item->setTextAlignment(ColAmount, Qt::AlignRight | Qt::AlignVCenter);
        // Setting a state is what makes the tick box appear; an item without one shows none.
        item->setCheckState(ColIDNum, Qt::Unchecked);
        items << item;
    }
    grdDetails->addTopLevelItems(items);
    if (grdDetails->isVisible())
        grdDetails->setFocus();
    // Each load starts in ascending order by the first column, whatever header was clicked before,
    // so the next header click sorts descending. Items compare as text, so "100" comes before
    // "20".
    m_sortOrder = Qt::AscendingOrder;
    grdDetails->sortItems(ColIDNum, m_sortOrder);
}

void frmORDetailedCancellation::chkSelectAll_Click()
{
    const Qt::CheckState state = chkSelectAll->isChecked() ? Qt::Checked : Qt::Unchecked;
    for (int i = 0; i < grdDetails->topLevelItemCount(); ++i)
        grdDetails->topLevelItem(i)->setCheckState(ColIDNum, state);
}

// One direction is shared by all columns and flips on each click, also when the column changes:
// after a load, a click on Amount sorts descending and a following click on User sorts ascending.
void frmORDetailedCancellation::grdDetails_ColumnClick(int column)
{
    m_sortOrder = m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    grdDetails->sortItems(column, m_sortOrder);
}

// Confirms, posts and closes. A database error leaves the window open with its ticks and the
// button enabled again, so the user can retry.
void frmORDetailedCancellation::cmdCancel_Click(int index)
{
    const QString number = db::TrimBlanks(txtORNumber->text());
    if (ui::MsgBox(QStringLiteral("Are you sure you want to adjust these item(s)?"),
                   ui::OKCancel | ui::Question, QStringLiteral("Cashier System"))
        != ui::Answer::OK)
        return;
    cmdCancel[index]->setEnabled(false);
    Animation2->Play();
    try {
        adjustTaggedLines(number);
    } catch (const db::DbError &e) {
        Animation2->Stop();
        cmdCancel[index]->setEnabled(true);
        ui::MsgBox(CommandGuard::ErrorText(QStringLiteral("The receipt could not be adjusted."), e),
                   ui::OKOnly | ui::Critical);
        return;
    }
    Animation2->Stop();
    ui::MsgBox(QStringLiteral("OR has been Adjusted."), ui::OKOnly | ui::Information,
               windowTitle());
    close();
}

// The ticked lines with an amount, on a connection of their own; the look-ups of the
// revenue's debit or credit read committed data on the login connection.
void frmORDetailedCancellation::adjustTaggedLines(const QString &number)
{
    ui::Hourglass hourglass;
    const QString employee = shell::SignedInEmployeeCode();
    const QString reportDate = db::DateText(State().CutOffDate);
    // The lines share one transaction, so they stand or fall together; an error in one ends the
    // loop and is reported by cmdCancel_Click.
    db::RunInOwnTransaction(shell::CommonConnection(), [&](db::Connection &connection) {
        const int count = grdDetails->topLevelItemCount();
        for (int i = 0; i < count; ++i) {
            const QTreeWidgetItem *line = grdDetails->topLevelItem(i);
            // A ticked line of "0.00" is not empty and is still sent; only a missing amount text
            // makes it passed over.
            if (line->checkState(ColIDNum) != Qt::Checked || line->text(ColAmount).isEmpty())
                continue;
            GroupCode = line->text(ColGroupCode);
            const db::Recordset revenue = shell::LoginConnection().OpenRecordset(
                    QStringLiteral("SELECT DRCR FROM build_file..tbcorevenuecode WHERE "
                                   "revenueid = ?"),
                    {line->text(ColRevenueID)});
            const QString drcr = revenue.Eof() ? QString() : revenue.Text(QStringLiteral("DRCR"));
            db::ProcedureCall call(QStringLiteral("billing..sp_Cash_CancelORDetail_Detailed"));
            // The arguments are positional, so their order, the empty texts included, has to match
            // the procedure. The amount is reversed and the quantity is not: a line of 1500.50
            // with quantity 2 is sent as -1500.5 and 2.
            call.Text(line->text(ColRevenueID))
                    .Text(number)
                    .Text(line->text(ColIDNum))
                    .Text(line->text(ColHospNum))
                    .Text(plainNumber(-leadingValue(line->text(ColAmount))))
                    .Text(employee)
                    .Text(drcr)
                    .Text(line->text(ColTransType))
                    .Text(QString())
                    .Text(line->text(ColRoomID))
                    .Text(line->text(ColDiscountType))
                    .Text(reportDate)
                    .Text(line->text(ColItemID))
                    .Text(line->text(ColDoctorID))
                    .Text(QString())
                    .Text(GroupCode)
                    .Text(QString())
                    .Text(plainNumber(leadingValue(line->text(ColQuantity))))
                    .Text(line->text(ColChargeSlip))
                    .Text(line->text(ColCashIDNum))
                    .Text(line->text(ColTaxWithHeld))
                    .Text(line->text(ColPFTaken))
                    .Number(plainNumber(leadingValue(line->text(ColVTax))));
            // Runs on the transaction's own connection; on the login connection the entry would be
            // outside the transaction.
            connection.Execute(call);
        }
    });
}
