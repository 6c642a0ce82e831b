/*
 * Gathers refund vouchers in a list and saves them as one batch. Looking up a number fills the
 * detail fields, adding copies those fields into the next grid row, and saving turns the filled
 * rows into inserts inside a single transaction. m_lookedUp remembers which voucher the details
 * belong to, and m_lastVoucherRow the last filled row, so whatever changes the fields or the grid
 * must keep them in step. After a successful save the list is emptied and the page signals for the
 * doctors' report tab.
 */
#include "RefundVoucherBatchPage.h"

#include "LookupFields.h"
#include "clsRefundVoucher.h"
#include "controls/FlexGrid.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/OwnTransaction.h"
#include "platform/db/TextForms.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"
#include "shell/ServiceConnections.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The list's columns; 0 is the row-mark column.
enum Column {
    // The order is shared with the header table in Initialize_Grid and the field array in
    // cmdAdd_Click, both of which are read by position. A new column needs an entry at the same
    // place in each.
    ColVoucher = 1,
    ColDoctor,
    ColIDNum,
    ColAccount,
    ColRefund,
    ColWTax,
    ColWRate,
    ColVatRate,
    ColDoctorID,
    ColDateIssue,
    ColumnCount
};

const QString Title = QStringLiteral("MESSAGE");

// Trailing blanks stay: "  A1 " becomes "A1 ".
QString withoutLeadingBlanks(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    return text.mid(i);
}

// A number of the list as the table takes it: NULL when the cell is empty.
QVariant numberOf(const QString &text)
{
    const auto n = db::ParseNumberText(text);
    if (n)
        return *n;
    // Text that is no number goes on as text, leaving it to the database to convert or refuse it,
    // rather than being turned into NULL unnoticed.
    return text.trimmed().isEmpty() ? QVariant() : QVariant(text);
}

QVariant dateOf(const QString &text)
{
    // An empty cell becomes an invalid QVariant, which stands for NULL as in numberOf. A text that
    // does not parse as a date is handed over unchanged.
    if (text.trimmed().isEmpty())
        return {};
    const auto d = db::ParseDateText(text);
    return d ? QVariant(*d) : QVariant(text);
}

} // namespace

RefundVoucherBatchPage::RefundVoucherBatchPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RefundVoucherBatchPage"));
    auto *layout = new QVBoxLayout(this);

    auto *fields = new QGridLayout;
    layout->addLayout(fields);
    txtVoucherNum = lookupfields::Field(this, "txtVoucherNum");
    cmdVoucherID = lookupfields::LookupButton(this, "cmdVoucherID");
    txtDoctor = lookupfields::Field(this, "txtDoctor");
    txtIDNum = lookupfields::Field(this, "txtIDNum");
    txtAccountNum = lookupfields::Field(this, "txtAccountNum");
    txtRefundAmt = lookupfields::Field(this, "txtRefundAmt");
    txtWTax = lookupfields::Field(this, "txtWTax");
    txtWRate = lookupfields::Field(this, "txtWRate");
    txtVRate = lookupfields::Field(this, "txtVRate");
    txtDoctorID = lookupfields::Field(this, "txtDoctorID");
    txtDateIssue = lookupfields::Field(this, "txtDateIssue");
    // The voucher number has to come first, because AddRows leaves only the first field open for
    // typing. Five lines per column put the ten fields into two blocks.
    lookupfields::AddRows(fields,
                          {{"Voucher Number :", txtVoucherNum},
                           {"Doctor :", txtDoctor},
                           {"IDNum :", txtIDNum},
                           {"Px Account :", txtAccountNum},
                           {"Refund Amount :", txtRefundAmt},
                           {"WithHolding Tax :", txtWTax},
                           {"WRate :", txtWRate},
                           {"VAT Rate :", txtVRate},
                           {"Doctor ID :", txtDoctorID},
                           {"Date Issued :", txtDateIssue}},
                          5);
    // Column 2 is the one that AddRows leaves free beside the first block, so the button stands
    // next to the voucher number in row 0.
    fields->addWidget(cmdVoucherID, 0, 2);

    grdDetails = new FlexGrid(this);
    grdDetails->setObjectName(QStringLiteral("grdDetails"));
    grdDetails->setMinimumHeight(ui::TwipsToPixels(2500));
    layout->addWidget(grdDetails, 1);

    auto *bottom = new QHBoxLayout;
    layout->addLayout(bottom);
    auto *batch = new QGroupBox(this);
    batch->setObjectName(QStringLiteral("fraBatch"));
    auto *batchLayout = new QHBoxLayout(batch);
    txtRefundYear = lookupfields::Field(batch, "txtRefundYear", 4);
    txtRefundMonth = lookupfields::Field(batch, "txtRefundMonth", 2);
    txtRefundBatch = lookupfields::Field(batch, "txtRefundBatch", 4);
    batchLayout->addWidget(new QLabel(QStringLiteral("Year :"), batch));
    batchLayout->addWidget(txtRefundYear);
    batchLayout->addWidget(new QLabel(QStringLiteral("Month :"), batch));
    batchLayout->addWidget(txtRefundMonth);
    batchLayout->addWidget(new QLabel(QStringLiteral("Batch :"), batch));
    batchLayout->addWidget(txtRefundBatch);
    bottom->addWidget(batch);
    bottom->addStretch();
    cmdAdd = new QPushButton(QStringLiteral("&Add Voucher"), this);
    cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
    cmdRemove = new QPushButton(QStringLiteral("&Remove Voucher"), this);
    cmdRemove->setObjectName(QStringLiteral("cmdRemove"));
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    bottom->addWidget(cmdAdd);
    bottom->addWidget(cmdRemove);
    bottom->addWidget(cmdSave);

    // Leaving the field passes false so that the focus can move on; the button below passes true,
    // which puts the focus back on the number.
    lookupfields::LookUpOnLeaving(txtVoucherNum, [this] { return LookUpVoucher(false); });
    for (QLineEdit *box : {txtRefundYear, txtRefundMonth, txtRefundBatch})
        ui::OnKeyPress(box, [](int &KeyAscii) {
            if (KeyAscii == 13)
                ui::SendTab();
        });
    connect(cmdVoucherID, &QPushButton::clicked, this, [this] { LookUpVoucher(true); });
    connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    connect(cmdRemove, &QPushButton::clicked, this, [this] { cmdRemove_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });

    Initialize_Grid();
}

void RefundVoucherBatchPage::Initialize_Grid()
{
    grdDetails->SetCols(ColumnCount);
    // Two rows are the empty list: the header and one blank line. AddVoucherRow and
    // RemoveVoucherRow keep a blank line at the end from here on.
    grdDetails->SetRows(2);
    grdDetails->Clear();
    const struct
    {
        const char *header;
        int width;
    } columns[ColumnCount] = {
            {"", 250},         {"Voucher Number", 1500}, {"Doctor", 3000},          {"IDNum", 1000},
            {"Account", 1500}, {"Total Refund", 1500},   {"WithHolding Tax", 1500}, {"WRate", 800},
            {"VAT Rate", 800}, {"Doctor's ID", 800},     {"Date of Issue", 2000}};
    // The grid's cells are read-only: every data column is locked.
    for (int c = 0; c < ColumnCount; ++c) {
        grdDetails->SetColWidth(c, columns[c].width);
        grdDetails->SetText(0, c, QLatin1String(columns[c].header));
    }
    grdDetails->SetRow(1);
    // Row 0 is the header, so 0 means that nothing is listed and the next voucher goes to row 1.
    m_lastVoucherRow = 0;
}

void RefundVoucherBatchPage::Clear_Refund()
{
    for (QLineEdit *box : {txtVoucherNum, txtDoctor, txtIDNum, txtAccountNum, txtRefundAmt, txtWTax,
                           txtWRate, txtVRate, txtDoctorID, txtDateIssue})
        box->clear();
    // With the details gone no voucher counts as looked up, so the next number typed cannot pass
    // for the last one.
    m_lookedUp.clear();
}

// True means that the voucher already has a row in tbRefundVoucher, which is the reason to refuse
// it, not to accept it.
bool RefundVoucherBatchPage::Validate_Voucher()
{
    const db::Recordset rs = shell::CommonConnection().OpenRecordset(
            QStringLiteral("SELECT VoucherNum FROM Billing..tbRefundVoucher WHERE VoucherNum = ?"),
            {txtVoucherNum->text()});
    return rs.RecordCount() > 0;
}

// Joins the parts as typed, with nothing padded: "2024", "05" and "0012" give "2024050012". The
// fields take at most 4, 2 and 4 characters, so a full entry just fills the ten that are kept.
QString RefundVoucherBatchPage::BatchNumber() const
{
    return (withoutLeadingBlanks(txtRefundYear->text())
            + withoutLeadingBlanks(txtRefundMonth->text())
            + withoutLeadingBlanks(txtRefundBatch->text()))
            .left(10);
}

// Fills the details from the voucher and returns whether one was taken. After an error, which is
// shown here, or a refusal, the fields and m_lookedUp stay as they were and so still belong
// together.
bool RefundVoucherBatchPage::LookUpVoucher(bool fromButton)
{
    clsRefundVoucher voucher;
    bool taken = false;
    try {
        taken = voucher.Validate(txtVoucherNum->text());
    } catch (const std::exception &e) {
        lookupfields::ShowDatabaseError(e);
    }
    if (!taken)
        return false;
    txtVoucherNum->setText(voucher.VoucherNum());
    txtDoctor->setText(voucher.Doctor());
    txtIDNum->setText(voucher.IDNum());
    txtAccountNum->setText(voucher.AccountNum());
    txtRefundAmt->setText(db::PlainText(voucher.RefundAmount()));
    txtWTax->setText(db::PlainText(voucher.WTaxAmount()));
    txtWRate->setText(db::PlainText(voucher.WTaxRate()));
    txtVRate->setText(db::PlainText(voucher.VatRate()));
    txtDoctorID->setText(voucher.DoctorID());
    txtDateIssue->setText(voucher.DateIssue());
    // The box and m_lookedUp receive the same number from the voucher, so the comparison in
    // cmdAdd_Click finds them equal until the box is edited.
    m_lookedUp = voucher.VoucherNum();
    if (fromButton)
        txtVoucherNum->setFocus();
    return true;
}

// Lets a voucher into the list only if its details match its number, it is not listed yet and it
// has not been saved before. The list is searched before the database is asked.
void RefundVoucherBatchPage::cmdAdd_Click()
{
    if (txtVoucherNum->text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("There is no selected voucher to add!"), ui::OKOnly, Title);
        return;
    }
    // The details shown belong to the number last looked up: a number typed since then
    // is looked up first, so no row pairs one voucher's number with another's details.
    if (txtVoucherNum->text() != m_lookedUp) {
        if (!LookUpVoucher(false)) {
            txtVoucherNum->setFocus();
            return;
        }
    }
    // This follows the look-up because that may rewrite the number in the box; the rows hold
    // numbers in the rewritten form.
    if (IsVoucherListed()) {
        ui::MsgBox(QStringLiteral("The entered Voucher is already added in the list!"), ui::OKOnly,
                   Title);
        txtVoucherNum->setFocus();
        return;
    }
    bool processed = false;
    try {
        ui::Hourglass hourglass;
        processed = Validate_Voucher();
    } catch (const std::exception &e) {
        lookupfields::ShowDatabaseError(e);
        return;
    }
    if (processed) {
        ui::MsgBox(QStringLiteral("The entered Voucher has already been processed!"), ui::OKOnly,
                   Title);
        return;
    }
    AddVoucherRow();
    // AddVoucherRow has just moved m_lastVoucherRow to the new line, so it has to run before this
    // is read.
    const int row = m_lastVoucherRow;
    const QLineEdit *values[] = {txtVoucherNum, txtDoctor, txtIDNum, txtAccountNum, txtRefundAmt,
                                 txtWTax,       txtWRate,  txtVRate, txtDoctorID,   txtDateIssue};
    // The array starts at 0 and the data columns at 1: ColVoucher takes values[0] and
    // ColDateIssue, column 10, takes values[9].
    for (int c = ColVoucher; c < ColumnCount; ++c)
        grdDetails->SetText(row, c, values[c - ColVoucher]->text());
    // Emptying the fields after the copy also keeps a second click from adding the same voucher
    // again.
    Clear_Refund();
}

// Makes the next line the last filled one and keeps a blank line below it. In an empty list of 2
// rows, row 1 is also the last, so the grid grows to 3; the second voucher takes row 2 and the
// grid grows to 4.
void RefundVoucherBatchPage::AddVoucherRow()
{
    const int row = m_lastVoucherRow + 1;
    if (row >= grdDetails->Rows() - 1)
        grdDetails->SetRows(row + 2);
    m_lastVoucherRow = short(row);
}

void RefundVoucherBatchPage::cmdRemove_Click()
{
    RemoveVoucherRow();
}

// Removes the selected line but never the header or the closing blank line.
void RefundVoucherBatchPage::RemoveVoucherRow()
{
    const int row = grdDetails->Row();
    if (row < 1)
        return;
    // The only line under the header is blanked instead of removed, since the list needs at least
    // one.
    if (grdDetails->Rows() <= 2) {
        for (int c = 0; c < ColumnCount; ++c)
            grdDetails->SetText(row, c, QString());
    } else if (row == grdDetails->Rows() - 1) {
        return; // the closing blank row
    } else {
        grdDetails->RemoveItem(row);
    }
    // The lines below have moved up, so the last filled row is counted anew. With vouchers in rows
    // 1 to 3, removing row 2 leaves 2 here, and the next voucher goes to row 3.
    m_lastVoucherRow = LastListedRow();
}

// Searches from the bottom up for a line with a voucher number. The result 0 means an empty list,
// which is what HasListedVouchers tests.
short RefundVoucherBatchPage::LastListedRow() const
{
    for (int r = grdDetails->Rows() - 1; r >= 1; --r)
        if (!grdDetails->GetText(r, ColVoucher).trimmed().isEmpty())
            return short(r);
    return 0;
}

bool RefundVoucherBatchPage::IsVoucherListed() const
{
    const QString number = txtVoucherNum->text();
    for (int r = 1; r < grdDetails->Rows(); ++r)
        if (grdDetails->GetText(r, ColVoucher) == number)
            return true;
    return false;
}

bool RefundVoucherBatchPage::HasListedVouchers() const
{
    return LastListedRow() > 0;
}

// Needs at least one voucher and all three parts of the batch number. The list is emptied only
// after the save succeeds, so a failed one can be repeated with the same entries.
void RefundVoucherBatchPage::cmdSave_Click()
{
    if (!HasListedVouchers()) {
        ui::MsgBox(QStringLiteral("You have not entered any vouchers yet."),
                   ui::OKOnly | ui::Information, Title);
        txtVoucherNum->setFocus();
        return;
    }
    if (txtRefundYear->text().trimmed().isEmpty() || txtRefundMonth->text().trimmed().isEmpty()
        || txtRefundBatch->text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Check values provided in DV Number(YEAR, MONTH, BATCH)!"),
                   ui::OKOnly, Title);
        txtRefundYear->setFocus();
        return;
    }
    if (!SaveRefundVouchers())
        return;
    ui::MsgBox(QStringLiteral("Data successfully saved!"), ui::OKOnly | ui::Information, Title);
    ResetVoucherList();
    // The signal comes last, when the list is already empty and ready for the next batch.
    emit ShowDoctorsReportTab();
}

bool RefundVoucherBatchPage::SaveRefundVouchers()
{
    const QString batch = BatchNumber();
    // The rows are gathered before the transaction begins, so it lasts no longer than the inserts.
    // Lines without a voucher number, such as the closing blank one, are left out.
    QList<QVariantList> rows;
    for (int r = 1; r < grdDetails->Rows(); ++r) {
        const auto cell = [&](int c) { return grdDetails->GetText(r, c); };
        if (cell(ColVoucher).trimmed().isEmpty())
            continue;
        // The values follow the column list of the INSERT, not the grid: the doctor's ID comes
        // second and the refund stands before the account. A change in one list has to be made in
        // the other.
        rows << QVariantList {withoutLeadingBlanks(cell(ColVoucher)),
                              withoutLeadingBlanks(cell(ColDoctorID)),
                              withoutLeadingBlanks(cell(ColIDNum)),
                              numberOf(cell(ColRefund)),
                              withoutLeadingBlanks(cell(ColAccount)),
                              numberOf(cell(ColWTax)),
                              numberOf(cell(ColWRate)),
                              numberOf(cell(ColVatRate)),
                              dateOf(cell(ColDateIssue)),
                              batch};
    }
    // All of the batch or none of it, on a connection of its own so that nothing else on
    // the common connection joins the transaction.
    try {
        ui::Hourglass hourglass;
        db::RunInOwnTransaction(shell::CommonConnection(), [&rows](db::Connection &save) {
            // An insert that fails throws out of the loop, so the remaining rows are not tried and
            // the error reaches the handlers below.
            for (const QVariantList &values : rows)
                save.Execute(QStringLiteral("INSERT INTO Billing..tbRefundVoucher (VoucherNum, "
                                            "DoctorID, IDNum, RefundAmount, AccountNum, "
                                            "WTaxAmount, WTaxRate, VATRate, DateIssue, BatchNo) "
                                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                             values);
        });
    } catch (const db::DbError &e) {
        // A database error brings its own description and a source, used as the title; the general
        // handler below has just the exception's text.
        ui::MsgBox(QStringLiteral("Entries not saved.\n") + e.Description(),
                   ui::OKOnly | ui::Critical, e.Source());
        return false;
    } catch (const std::exception &e) {
        ui::MsgBox(QStringLiteral("Entries not saved.\n") + QString::fromUtf8(e.what()),
                   ui::OKOnly | ui::Critical);
        return false;
    }
    return true;
}

void RefundVoucherBatchPage::ResetVoucherList()
{
    // Cutting the grid to 2 rows drops the later vouchers, but row 1 keeps its text and has to be
    // blanked cell by cell.
    grdDetails->SetRows(2);
    for (int c = 0; c < ColumnCount; ++c)
        grdDetails->SetText(1, c, QString());
    grdDetails->SetRow(1);
    // Without this the next voucher would be placed after the rows just dropped.
    m_lastVoucherRow = 0;
    for (QLineEdit *box : {txtRefundYear, txtRefundMonth, txtRefundBatch})
        box->clear();
}
