/*
 * Refunds chosen items of a saved receipt. Validating the receipt number loads the header and
 * admits only the signed-in cashier's own receipt of the current cut-off date; items are then
 * picked from a list into a grid through one floating editor. The grid is the working state: its
 * hidden columns carry the codes that posting needs, and m_linesReceipt remembers which receipt
 * the lines belong to. Saving runs postRefund in a single transaction, which reverses each line,
 * then each charge slip, then the receipt total.
 */
#include "frmReceiptAdjustment.h"

#include "clsReceiptDetails.h"
#include "controls/FlexGrid.h"
#include "platform/db/Connection.h"
#include "platform/db/Currency.h"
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
#include "services/Module1.h"
#include "services/StockCard.h"
#include "services/StoredProcs.h"
#include "services/clsMain.h"
#include "services/clsOfficialReceipt.h"
#include "shell/RuntimeState.h"
#include "shell/ServiceConnections.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The refund grid's columns.
enum Col {
    // Starts at 1 because column 0 is the grid's fixed column. The order is shared with Widths,
    // the header texts and the texts array in txtEntry_Validate, so a column added here must be
    // added at the same place in those.
    ChargeSlip = 1,
    Description,
    Amount,
    Discount,
    Net,
    Key,
    Revenue,
    Item,
    DiscountType,
    IDNum,
    Quantity,
    Source,
    Doctor,
    Reference,
    Location,
    Cols
};

// One width for each column from 0 to Location. The ten zeros hide Key to Location, which the user
// does not see but postRefund reads back.
constexpr int Widths[Cols] = {200, 1500, 3500, 1500, 1500, 1500, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// Serves two purposes: as an ID number it marks a line with no patient account and selects the
// cash branch of postRefund, and it is also a fixed argument of each payment call.
const QString Cash = QStringLiteral("CASH");

QLineEdit *headerBox(const char *name, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setFont(QFont(QStringLiteral("Tahoma"), 9));
    return box;
}

QFont boldFont(const QString &family, qreal points)
{
    QFont font(family, points);
    font.setBold(true);
    return font;
}

QString amountText(db::Currency value)
{
    return ui::RegionalNumberText(value.ToDouble());
}

QString patientKind(const QString &idNumber)
{
    return Module1::IsNumeric(idNumber) ? QStringLiteral("I") : QStringLiteral("O");
}

// A payment line of the refund; every value the line does not name is empty.
struct PaymentLine
{
    QString Payor, LineKind, Reference, TransactionCode, ItemCode, PatientKind, ReceiptNumber,
            ChargeSlip, DiscountType, IDNumber;
    double Amount = 0;
    double Quantity = 0;
    db::Currency Net;
};

// The procedure takes its values by position, many of them strings side by side, so a shifted
// argument would still compile. Keeping the long list in this one place lets callers set
// PaymentLine fields by name and leave the rest empty or zero.
db::ProcedureCall paymentCall(const PaymentLine &l, const QString &employee, const QString &date,
                              const QString &payMode)
{
    const QString none;
    const QString no = QStringLiteral("N");
    return StoredProcs::BuildSavePaymentDiscountSql(
            l.Payor, none, none, l.Amount, employee, l.LineKind, none, none, none, l.Reference,
            date, Cash, l.TransactionCode, l.ItemCode, l.PatientKind, l.ReceiptNumber, none,
            l.ChargeSlip, l.Quantity, l.DiscountType, l.Net, payMode, none, l.IDNumber, no, no,
            none, none, none, none, none, false, none);
}

// Totals of the refunded lines that share a charge slip. They are added up as Currency rather than
// double, which also makes the later comparison with zero exact. IDNum, DiscountType and
// ReferenceCode are those of the slip's first line in the grid.
struct ChargeSlipRefund
{
    QString ChargeSlip;
    db::Currency AmountTotal;
    db::Currency DiscountTotal;
    db::Currency NetTotal;
    QString IDNum;
    QString DiscountType;
    QString ReferenceCode;
};

} // namespace

frmReceiptAdjustment::frmReceiptAdjustment(QWidget *parent)
    : QDialog(parent)
    , LoadedReceipt(std::make_unique<clsOfficialReceipt>())
{
    setObjectName(QStringLiteral("frmReceiptAdjustment"));
    setWindowTitle(QStringLiteral("Receipt Adjustment"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(ui::TwipsToPixels(9990), ui::TwipsToPixels(6315));

    txtRefNum = headerBox("txtRefNum", this);
    txtPaymentFrom = headerBox("txtPaymentFrom", this);
    txtCutOffDate = headerBox("txtCutOffDate", this);
    txtTransDate = headerBox("txtTransDate", this);
    txtUserID = headerBox("txtUserID", this);
    txtCashierName = headerBox("txtCashierName", this);
    txtPrincipalOR = headerBox("txtPrincipalOR", this);
    txtAmount = headerBox("txtAmount", this);
    txtAmount->setAlignment(Qt::AlignRight);
    txtAmount->setFont(boldFont(QStringLiteral("Tahoma"), 9));

    flexDetails = new FlexGrid(this);
    flexDetails->setObjectName(QStringLiteral("flexDetails"));
    txtEntry = new QLineEdit(this);
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    txtEntry->setFrame(false);
    ui::SetBackColor(txtEntry, ui::Color(ui::SystemTooltipBackground));
    txtEntry->hide();
    lblReminder = new QLabel(QStringLiteral("Press F1 to show list of items."), this);
    lblReminder->setObjectName(QStringLiteral("lblReminder"));
    lblReminder->setFont(boldFont(QStringLiteral("Arial"), 9));
    lblReminder->hide();
    cmdRemove = new QPushButton(QStringLiteral("&Remove Line"), this);
    cmdRemove->setObjectName(QStringLiteral("cmdRemove"));
    txtRefund = headerBox("txtRefund", this);
    txtRefund->setAlignment(Qt::AlignRight);
    txtRefund->setFont(boldFont(QStringLiteral("Tahoma"), 9));
    txtRefund->setText(QStringLiteral("0.00"));
    cmdSave = new QPushButton(QStringLiteral("&Save Changes"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdIgnore = new QPushButton(QStringLiteral("&Ignore Changes"), this);
    cmdIgnore->setObjectName(QStringLiteral("cmdIgnore"));
    for (QPushButton *button : {cmdSave, cmdIgnore})
        button->setFont(boldFont(QStringLiteral("Tahoma"), 8.25));

    auto *header = new QGridLayout;
    header->addWidget(new QLabel(QStringLiteral("Receipt #")), 0, 0);
    header->addWidget(txtRefNum, 0, 1);
    header->addWidget(txtPaymentFrom, 0, 2, 1, 3);
    header->addWidget(new QLabel(QStringLiteral("Collection Date:")), 1, 0);
    header->addWidget(txtCutOffDate, 1, 1);
    header->addWidget(new QLabel(QStringLiteral("Date Encoded:")), 1, 2);
    header->addWidget(txtTransDate, 1, 3);
    header->addWidget(new QLabel(QStringLiteral("Cashier:")), 2, 0);
    header->addWidget(txtUserID, 2, 1);
    header->addWidget(txtCashierName, 2, 2, 1, 3);
    header->addWidget(new QLabel(QStringLiteral("Principal OR:")), 3, 0);
    header->addWidget(txtPrincipalOR, 3, 1);
    header->addWidget(new QLabel(QStringLiteral("Amount:")), 3, 2);
    header->addWidget(txtAmount, 3, 3);
    auto *refund = new QHBoxLayout;
    refund->addWidget(cmdRemove);
    refund->addWidget(lblReminder);
    refund->addStretch();
    refund->addWidget(new QLabel(QStringLiteral("Amount Refunded: ")));
    refund->addWidget(txtRefund);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdIgnore);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(flexDetails, 1);
    layout->addLayout(refund);
    layout->addLayout(buttons);

    const QList<QWidget *> order {txtRefNum,   txtPaymentFrom, txtCutOffDate,  txtTransDate,
                                  txtUserID,   txtCashierName, txtPrincipalOR, txtAmount,
                                  flexDetails, txtEntry,       cmdRemove,      txtRefund,
                                  cmdSave,     cmdIgnore};
    // Chains the widgets in pairs, since setTabOrder only links one widget to the next. The extra
    // call after the loop then moves the grid behind the editor.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    // Tab from the editor goes back to the grid, which lays the editor over the next line.
    setTabOrder(txtEntry, flexDetails);
    // Tab does not stop at the editor on its own; it gets the focus from PlaceAdjustmentEditor,
    // once it lies over a cell. The hidden editor would otherwise have no sensible position.
    txtEntry->setFocusPolicy(Qt::ClickFocus);

    flexDetails->SetCols(Cols);
    // One header row and one blank entry line. The grid keeps at least this one line, because
    // clearLines restores it and cmdRemove_Click blanks the last line instead of deleting it.
    flexDetails->SetRows(2);
    flexDetails->SetFixedRows(1);
    flexDetails->SetFixedCols(1);
    const char *const headers[]
            = {"Charge Slip", "Description", "Amount", "Discount", "Net Amount"};
    for (int col = ChargeSlip; col <= Net; ++col)
        flexDetails->SetText(0, col, QLatin1String(headers[col - ChargeSlip]));
    for (int col = 0; col < Cols; ++col)
        flexDetails->SetColWidth(col, Widths[col]);
    flexDetails->SetRow(1);
    flexDetails->SetCol(ChargeSlip);

    ui::SetUpForm(this);
    // These two buttons must work while a field is in a state its validation would refuse, for
    // example a receipt number that is not on file. Save keeps the validation, so the field being
    // left is checked first.
    ui::SetCausesValidation(cmdRemove, false);
    ui::SetCausesValidation(cmdIgnore, false);
    ui::OnKeyPress(txtRefNum, [](int &KeyAscii) {
        if (KeyAscii == 13) {
            KeyAscii = 0;
            ui::SendTab();
        }
    });
    ui::OnValidate(txtRefNum, [this](bool &Cancel) { txtRefNum_Validate(Cancel); });
    // Focus on the grid is passed straight to the editor. Together with the tab order this makes
    // the entry loop: leaving the editor validates it and moves the current row down, the grid
    // receives the focus, and the editor reappears over the new row.
    ui::OnGotFocus(flexDetails, [this] { PlaceAdjustmentEditor(); });
    connect(flexDetails, &QTableWidget::cellClicked, this,
            [this](int, int) { PlaceAdjustmentEditor(); });
    ui::OnGotFocus(txtEntry, [this] { lblReminder->show(); });
    ui::OnLostFocus(txtEntry, [this] {
        lblReminder->hide();
        txtEntry->hide();
    });
    // The list opens whatever was typed: the pick runs as the focus leaves.
    ui::OnKeyDown(txtEntry, [this](int &KeyCode, Qt::KeyboardModifiers) {
        if (KeyCode == Qt::Key_F1) {
            KeyCode = 0;
            // The blank is needed because txtEntry_Validate ignores an empty editor; it makes the
            // text non-empty so that the tab that follows opens the list. Leaving an empty editor
            // by Tab opens nothing.
            txtEntry->setText(QStringLiteral(" "));
            ui::SendTab();
        }
    });
    ui::OnKeyPress(txtEntry, [this](int &KeyAscii) {
        if (KeyAscii == 13) {
            KeyAscii = 0;
            txtEntry->setText(QStringLiteral(" "));
            ui::SendTab();
        }
    });
    ui::OnValidate(txtEntry, [this](bool &Cancel) { txtEntry_Validate(Cancel); });
    ui::OnClick(cmdRemove, [this] { cmdRemove_Click(); });
    ui::OnClick(cmdSave, [this] { cmdSave_Click(); });
    ui::OnClick(cmdIgnore, [this] { reject(); });
}

// Defined here, where clsOfficialReceipt is a complete type, as deleting the owned LoadedReceipt
// requires.
frmReceiptAdjustment::~frmReceiptAdjustment() = default;

void frmReceiptAdjustment::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for example when the window is restored
    // after being minimised. Centring and refocusing then would move the window and pull the user
    // out of the grid.
    if (event->spontaneous())
        return;
    ui::CenterOnScreen(this);
    txtRefNum->setFocus();
}

void frmReceiptAdjustment::clearHeader()
{
    for (QLineEdit *box : {txtPaymentFrom, txtCutOffDate, txtTransDate, txtUserID, txtCashierName,
                           txtPrincipalOR, txtAmount})
        box->clear();
}

void frmReceiptAdjustment::clearLines()
{
    txtEntry->hide();
    // Shrinking to the header row first throws away the old lines with their hidden codes; growing
    // back to two gives one blank line. Setting two rows directly would leave the first line's
    // text in place.
    flexDetails->SetRows(1);
    flexDetails->SetRows(2);
    flexDetails->SetRow(1);
    flexDetails->SetCol(ChargeSlip);
    m_linesReceipt.clear();
    SumRefundLines();
}

// Checks run from existence to owner to cut-off date, and a failed one sets Cancel to keep the
// focus in the box. The header boxes are filled only after all have passed.
void frmReceiptAdjustment::txtRefNum_Validate(bool &Cancel)
{
    QString number = txtRefNum->text();
    if (number.isEmpty()) {
        // Lines belong to the receipt they were picked for.
        ReceiptPayMode.clear();
        clearLines();
        return;
    }
    // A bare number is brought to the stored form: 1234 becomes OR0001234. Padding never cuts, so
    // more than seven digits stay whole, and text that is not numeric is looked up as typed.
    if (Module1::IsNumeric(number))
        number = QStringLiteral("OR")
                + QString::number(qint64(Module1::NumberOrZero(number)))
                          .rightJustified(7, QLatin1Char('0'));
    try {
        // Looked up with the number as stored, so the payment lines carry its own mode.
        ReceiptPayMode = MainQueries().GetPayMentMode(number);
        LoadedReceipt->RetrieveReceipt(number);
    } catch (const db::DbError &e) {
        ui::MsgBox(CommandGuard::ErrorText(QStringLiteral("The receipt cannot be read."), e),
                   ui::OKOnly | ui::Critical);
        Cancel = true;
        return;
    }
    const clsOfficialReceipt &receipt = *LoadedReceipt;
    if (receipt.RefNum().isEmpty()) {
        ui::MsgBox(QStringLiteral("The receipt is not on file."), ui::OKOnly | ui::Exclamation);
        Cancel = true;
        return;
    }
    if (receipt.UserID().trimmed() != shell::SignedInEmployeeCode().trimmed()) {
        ui::MsgBox(QStringLiteral("You are only allowed to adjust your own receipts."),
                   ui::OKOnly | ui::Information);
        Cancel = true;
        return;
    }
    // Both sides go through DateText, so the comparison is between dates in one text form and not
    // between differently formatted strings.
    if (db::DateText(receipt.CutOffDate()) != db::DateText(State().CutOffDate)) {
        ui::MsgBox(QStringLiteral("The receipt is already reported."),
                   ui::OKOnly | ui::Information);
        Cancel = true;
        return;
    }
    txtRefNum->setText(receipt.RefNum());
    txtPaymentFrom->setText(receipt.PaymentFrom());
    txtCutOffDate->setText(receipt.CutOffDate());
    txtTransDate->setText(receipt.TransDate());
    txtUserID->setText(receipt.UserID());
    try {
        txtCashierName->setText(Module1::GetEmployeeName(receipt.UserID()));
    } catch (const db::DbError &) {
        // The name is only shown, never posted, so a failed lookup blanks the box and does not
        // refuse the receipt.
        txtCashierName->clear();
    }
    txtPrincipalOR->setText(receipt.PrincipalOR());
    txtAmount->setText(amountText(receipt.Amount()));
    // Passing through the box again with the same receipt keeps the lines already picked; another
    // receipt drops them. The assignment must come after clearLines, which empties m_linesReceipt.
    if (m_linesReceipt != receipt.RefNum())
        clearLines();
    m_linesReceipt = receipt.RefNum();
}

void frmReceiptAdjustment::PlaceAdjustmentEditor()
{
    // The header row and the fixed column are not editable, so no editor is laid over them.
    if (flexDetails->Row() < flexDetails->FixedRows() || flexDetails->Col() < 1)
        return;
    // The editor is a child of the dialog, not of the grid, so the grid's own position is added to
    // the cell's offset inside it.
    txtEntry->setGeometry(flexDetails->x() + flexDetails->CellLeft(),
                          flexDetails->y() + flexDetails->CellTop(), flexDetails->CellWidth(),
                          flexDetails->CellHeight());
    txtEntry->setText(flexDetails->GetText(flexDetails->Row(), flexDetails->Col()));
    txtEntry->selectAll();
    txtEntry->show();
    txtEntry->raise();
    txtEntry->setFocus();
}

// Compares the hidden Key column, which holds the item's AssessID. The line being edited is left
// out, so picking the same item again on its own line is not a duplicate.
bool frmReceiptAdjustment::IsItemUnique(const QString &key, int row) const
{
    for (int r = flexDetails->FixedRows(); r < flexDetails->Rows(); ++r)
        if (r != row && flexDetails->GetText(r, Key) == key)
            return false;
    return true;
}

// Fills the current line from the item picked in the list, then moves to the next line. A
// duplicate returns early with the grid unchanged. When Validate returns false the line keeps its
// contents but the row still advances.
void frmReceiptAdjustment::txtEntry_Validate(bool &Cancel)
{
    // The typed text only opens the list; it never reaches the grid.
    if (flexDetails->Col() != ChargeSlip || txtEntry->text().isEmpty())
        return;
    const int row = flexDetails->Row();
    {
        clsReceiptDetails item;
        if (item.Validate(txtRefNum->text())) {
            if (!IsItemUnique(item.AssessID(), row)) {
                ui::MsgBox(QStringLiteral("This item is already entered for refund. Please select "
                                          "another."),
                           ui::OKOnly | ui::Information);
                Cancel = true;
                return;
            }
            const QString texts[Cols] = {QString(),
                                         item.ChargeSlip(),
                                         item.ExamName(),
                                         amountText(item.Amount()),
                                         amountText(item.DiscountAmount()),
                                         amountText(item.NetAmount()),
                                         item.AssessID(),
                                         item.RevenueID(),
                                         item.ItemID(),
                                         item.DiscountType(),
                                         item.IDNum(),
                                         ui::RegionalNumberText(item.Quantity()),
                                         item.SourceID(),
                                         item.RequestDocID(),
                                         item.ReferenceCode(),
                                         item.LocationID()};
            // Column 0 is skipped, so the empty first entry of texts only keeps the indexes
            // aligned with Col.
            for (int col = ChargeSlip; col < Cols; ++col)
                flexDetails->SetText(row, col, texts[col]);
            m_linesReceipt = db::TrimBlanks(txtRefNum->text());
        }
    }
    SumRefundLines();
    // Leaving the last line appends a blank one, so row + 1 exists: on row 1 of 2, the grid grows
    // to 3 rows and row 2 becomes current. Lines left blank are skipped by the sum and by the
    // posting.
    if (row == flexDetails->Rows() - 1)
        flexDetails->SetRows(flexDetails->Rows() + 1);
    flexDetails->SetRow(row + 1);
    flexDetails->SetCol(ChargeSlip);
}

// Adds up the Net column for display, skipping lines without a charge slip: nets of 150 and 50
// show 200. postRefund does not read this box; it totals the lines again itself.
void frmReceiptAdjustment::SumRefundLines()
{
    double total = 0;
    for (int row = flexDetails->FixedRows(); row < flexDetails->Rows(); ++row) {
        if (flexDetails->GetText(row, ChargeSlip).isEmpty())
            continue;
        const QString net = flexDetails->GetText(row, Net);
        if (Module1::IsNumeric(net))
            total += Module1::NumberOrZero(net);
    }
    txtRefund->setText(ui::RegionalNumberText(total));
}

void frmReceiptAdjustment::cmdRemove_Click()
{
    txtEntry->hide();
    const int row = flexDetails->Row();
    if (row < flexDetails->FixedRows())
        return;
    // The last line is emptied instead of removed so that there is still a line to enter on.
    // Clearing runs through the hidden columns too, or the old Key would still count as a
    // duplicate.
    if (row == flexDetails->Rows() - 1)
        for (int col = ChargeSlip; col < Cols; ++col)
            flexDetails->SetText(row, col, QString());
    else
        flexDetails->RemoveItem(row);
    SumRefundLines();
}

void frmReceiptAdjustment::cmdSave_Click()
{
    try {
        // The hourglass lives inside the try block, so it is gone before either message box
        // appears. After an error the dialog stays open with its lines, and Save can be pressed
        // again.
        ui::Hourglass hourglass;
        db::RunInOwnTransaction(*State().DbConnection,
                                [this](db::Connection &connection) { postRefund(connection); });
    } catch (const db::DbError &e) {
        ui::MsgBox(CommandGuard::ErrorText(QStringLiteral("The refund could not be posted."), e),
                   ui::OKOnly | ui::Critical);
        return;
    }
    ui::MsgBox(QStringLiteral("Refund has been posted and receipt has been updated."),
               ui::OKOnly | ui::Information);
    accept();
}

// Writes the whole refund on the connection it is given, which must be the transaction's own; a
// statement sent elsewhere would survive a rollback. Errors are not caught here, so the first
// failure ends the posting. The first loop posts and revokes the lines while collecting slip
// totals; the second posts the slips.
void frmReceiptAdjustment::postRefund(db::Connection &connection)
{
    const QString receipt = txtRefNum->text();
    const QString payor = txtPaymentFrom->text();
    const QString employee = shell::SignedInEmployeeCode();
    const QString date = db::DateText(State().CutOffDate);
    // Account lines are posted under a number of their own with the same digits: OR0001234 gives
    // AS0001234. Cash lines and the slip entries keep the OR number.
    QString asNumber = receipt;
    asNumber.replace(QStringLiteral("OR"), QStringLiteral("AS"));
    const QString none;

    QList<ChargeSlipRefund> slips;
    const int rows = flexDetails->Rows();
    for (int row = flexDetails->FixedRows(); row < rows; ++row) {
        auto text = [&](int col) { return flexDetails->GetText(row, col); };
        if (text(ChargeSlip).isEmpty())
            continue;
        const QString slip = text(ChargeSlip);
        const QString key = text(Key);
        const QString revenue = text(Revenue);
        const QString item = text(Item);
        QString discountType = text(DiscountType);
        const QString idNumber = text(IDNum);
        const QString source = text(Source);
        const QString doctor = text(Doctor);
        const QString reference = text(Reference);
        const QString location = text(Location);
        const double amount = Module1::NumberOrZero(text(Amount));
        const double discount = Module1::NumberOrZero(text(Discount));
        const double net = Module1::NumberOrZero(text(Net));
        const double quantity = Module1::NumberOrZero(text(Quantity));

        // A cash line is undone in the cash transactions by repeating it with amount, net and
        // quantity negated.
        if (idNumber == Cash) {
            connection.Execute(StoredProcs::BuildSaveToCashTransSql(
                    revenue, receipt, db::Currency::FromDouble(-amount), float(-quantity), employee,
                    item, source, doctor, key, reference, discountType,
                    db::Currency::FromDouble(-net), none, none, none, false, none));
            // Only an item with a location has a stock movement to reverse. The cash branch passes
            // the net amount and the discount, while the account branch passes the gross amount
            // and a flag telling whether there was a discount.
            if (!location.isEmpty())
                connection.Execute(StockCard::BuildSaveToStockCardSql(
                        revenue, item, receipt, -quantity, -net, employee, location, discountType,
                        Cash, false, slip, discount, none));
            // The line above took back the gross amount, so the discount is given back as a
            // positive entry with the discount type as its revenue code, SE when there is none.
            // For 500 less 100, the entries are -500 and +100, together the net -400.
            if (discount != 0) {
                if (discountType.isEmpty())
                    discountType = QStringLiteral("SE");
                connection.Execute(StoredProcs::BuildSaveToCashTransSql(
                        discountType, receipt, db::Currency::FromDouble(discount), 0, employee,
                        none, source, doctor, key, reference, none, db::Currency(), none, none,
                        none, false, none));
            }
        } else {
            // An account line is reversed at its gross amount, with kind P for revenue MD and D
            // for the others. Its discount is not posted here but once for the whole slip in the
            // second loop.
            PaymentLine line;
            line.Payor = payor;
            line.Amount = -amount;
            line.LineKind
                    = revenue == QLatin1String("MD") ? QStringLiteral("P") : QStringLiteral("D");
            line.TransactionCode = revenue;
            line.ItemCode = item;
            line.PatientKind = patientKind(idNumber);
            line.ReceiptNumber = asNumber;
            line.ChargeSlip = slip;
            line.Quantity = -quantity;
            line.DiscountType = discountType;
            line.Net = db::Currency::FromDouble(-net);
            line.IDNumber = idNumber;
            connection.Execute(paymentCall(line, employee, date, ReceiptPayMode));
            if (!location.isEmpty())
                connection.Execute(StockCard::BuildSaveToStockCardSql(
                        revenue, item, asNumber, -quantity, -amount, employee, location,
                        discountType, idNumber, discount != 0, slip, 0, none));
        }

        // A linear search keeps the slips in the order they first appear in the grid, which is
        // also the order they are posted in.
        auto found = std::find_if(slips.begin(), slips.end(),
                                  [&](const ChargeSlipRefund &r) { return r.ChargeSlip == slip; });
        if (found != slips.end()) {
            found->AmountTotal = found->AmountTotal + db::Currency::FromDouble(amount);
            found->DiscountTotal = found->DiscountTotal + db::Currency::FromDouble(discount);
            found->NetTotal = found->NetTotal + db::Currency::FromDouble(net);
        } else {
            slips.append({slip, db::Currency::FromDouble(amount),
                          db::Currency::FromDouble(discount), db::Currency::FromDouble(net),
                          idNumber, discountType, reference});
        }
        // Runs for cash and account lines alike, after the line's own entries, and names the item
        // by its AssessID and the receipt it was paid on.
        connection.Execute(db::ProcedureCall(QStringLiteral("BILLING..spCash_RevokePaidItem"))
                                   .Text(key)
                                   .Text(receipt));
    }

    db::Currency total;
    for (const ChargeSlipRefund &r : slips) {
        // A slip whose gross amounts add up to zero posts nothing, and its net stays out of the
        // receipt total.
        if (r.AmountTotal == db::Currency())
            continue;
        connection.Execute(db::ProcedureCall(QStringLiteral("BILLING..spCash_DeductChargeSlips"))
                                   .Text(receipt)
                                   .Text(r.ChargeSlip)
                                   .Text(db::AmountText(r.AmountTotal))
                                   .Text(db::AmountText(r.DiscountTotal))
                                   .Text(db::AmountText(r.NetTotal)));
        if (r.IDNum != Cash) {
            PaymentLine line;
            line.Payor = payor;
            line.Reference = r.ReferenceCode;
            line.ReceiptNumber = receipt;
            line.ChargeSlip = r.ChargeSlip;
            line.PatientKind = patientKind(r.IDNum);
            line.IDNumber = r.IDNum;

            // Three entries for an account slip. With gross 500, discount 100 and net 400 they are
            // CB -400, the discount type +100, and IN -100 booked to CASH as O. The last two
            // cancel each other in amount.
            PaymentLine slipNet = line;
            slipNet.Amount = (-r.NetTotal).ToDouble();
            slipNet.LineKind = QStringLiteral("C");
            slipNet.TransactionCode = QStringLiteral("CB");
            PaymentLine slipDiscount = line;
            slipDiscount.Amount = r.DiscountTotal.ToDouble();
            slipDiscount.LineKind = QStringLiteral("D");
            slipDiscount.TransactionCode = r.DiscountType;
            PaymentLine offset = line;
            offset.Amount = (-r.DiscountTotal).ToDouble();
            offset.LineKind = QStringLiteral("D");
            offset.TransactionCode = QStringLiteral("IN");
            offset.PatientKind = QStringLiteral("O");
            offset.IDNumber = Cash;
            for (const PaymentLine &l : {slipNet, slipDiscount, offset})
                connection.Execute(paymentCall(l, employee, date, ReceiptPayMode));
        }
        total = total + r.NetTotal;
    }
    // The receipt itself is reduced once, by the net of the posted slips: nets of 400 and 250
    // deduct 650. It comes last because the total is complete only after the loop.
    connection.Execute(db::ProcedureCall(QStringLiteral("BILLING..spCash_DeductORMaster"))
                               .Text(receipt)
                               .Text(db::AmountText(total)));
}
