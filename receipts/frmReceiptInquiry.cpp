/*
 * Lists issued receipts that match a search and shows the lines of the one the user opens.
 * cmdSearch_Click fills the upper list; lvwIssued_Open takes the number from its current row and
 * has ShowReceiptDetails fill the lower one. Both queries run before the list they feed is
 * cleared, so a call that throws leaves the earlier rows in place. The methods catch nothing
 * themselves, which is why the handlers start them through CommandGuard.
 */
#include "frmReceiptInquiry.h"

#include "platform/db/Connection.h"
#include "platform/db/TextForms.h"
#include "platform/ui/Display.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Keys.h"
#include "services/CommandGuard.h"
#include "shell/RuntimeState.h"
#include "shell/ServiceConnections.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Builds a flat table: without root decoration no space is kept for expand arrows. The list has no
// parent until a layout takes it in.
QTreeWidget *reportList(const QString &name, const QStringList &columns)
{
    auto *list = new QTreeWidget;
    list->setObjectName(name);
    list->setRootIsDecorated(false);
    list->setAllColumnsShowFocus(true);
    list->setHeaderLabels(columns);
    return list;
}

} // namespace

// The headings must keep the order in which the fill code writes its texts. In the upper list the
// receipt number has to stay in column 0, where lvwIssued_Open reads it.
frmReceiptInquiry::frmReceiptInquiry(QWidget *parent)
    : QDialog(parent)
    , txtSearch(new QLineEdit)
    , cmdSearch(new QPushButton)
    , chkPast(new QCheckBox(QStringLiteral("Include past issuances.")))
    , fraIssued(new QGroupBox(QStringLiteral("Issued Official Receipts")))
    , lvwIssued(reportList(QStringLiteral("lvwIssued"),
                           {QStringLiteral("Receipt #"), QStringLiteral("Payment From"),
                            QStringLiteral("Report Date"), QStringLiteral("Status"),
                            QStringLiteral("Cashier"), QStringLiteral("Shift")}))
    , fraReceiptDetails(new QGroupBox(QStringLiteral("Receipt Details")))
    , lvwDetails(reportList(
              QStringLiteral("lvwDetails"),
              {QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("Amount")}))
    , cmdClose(new QPushButton(QStringLiteral("C&lose")))
{
    setObjectName(QStringLiteral("frmReceiptInquiry"));
    setWindowTitle(QStringLiteral("Receipt Inquiry"));
    // No control box: Close is the way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    chkPast->setObjectName(QStringLiteral("chkPast"));
    fraIssued->setObjectName(QStringLiteral("fraIssued"));
    fraReceiptDetails->setObjectName(QStringLiteral("fraReceiptDetails"));
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    lvwIssued->setMinimumSize(ui::TwipsToPixels(9000), ui::TwipsToPixels(3000));
    lvwDetails->setMinimumSize(ui::TwipsToPixels(9000), ui::TwipsToPixels(2000));

    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Search")));
    search->addWidget(txtSearch, 1);
    search->addWidget(cmdSearch);
    search->addWidget(chkPast);
    (new QVBoxLayout(fraIssued))->addWidget(lvwIssued);
    (new QVBoxLayout(fraReceiptDetails))->addWidget(lvwDetails);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(search);
    // Spare height is shared two to one in favour of the issued receipts.
    layout->addWidget(fraIssued, 2);
    layout->addWidget(fraReceiptDetails, 1);
    layout->addLayout(buttons);

    ui::SetUpForm(this);
    ui::UseFocusColor(txtSearch);
    // Enter starts the search and is then cleared; other keys are upper-cased, so the search text
    // is typed in capitals.
    ui::OnKeyPress(txtSearch, [this](int &KeyAscii) {
        if (KeyAscii == 13) {
            KeyAscii = 0;
            CommandGuard::Run([this] { cmdSearch_Click(); });
        } else {
            KeyAscii = ui::UpperCaseKey(KeyAscii);
        }
    });
    // Gives keyboard users the same way to open a receipt as the double-click below.
    ui::OnKeyPress(lvwIssued, [this](int &KeyAscii) {
        if (KeyAscii == 13) {
            KeyAscii = 0;
            CommandGuard::Run([this] { lvwIssued_Open(); });
        }
    });
    connect(lvwIssued, &QTreeWidget::itemDoubleClicked, this,
            [this] { CommandGuard::Run([this] { lvwIssued_Open(); }); });
    ui::OnClick(cmdSearch, [this] { CommandGuard::Run([this] { cmdSearch_Click(); }); });
    ui::OnClick(cmdClose, [this] { close(); });
}

// Replaces the upper list with the receipts found. The lower list is not touched and keeps the
// receipt opened last, whose number stands in the frame title.
void frmReceiptInquiry::cmdSearch_Click()
{
    ui::Hourglass hourglass;
    // The stored date text is parsed and written again with the month first, so 5 March 2024 goes
    // out as 03/05/2024. Text that cannot be parsed yields a null date, and the procedure then
    // receives an empty string.
    const QString cutOff = db::ParseDateText(State().CutOffDate)
                                   .value_or(QDateTime())
                                   .toString(QStringLiteral("MM/dd/yyyy"));
    // The arguments are passed by position: cut-off date, search text, then the past-issuances
    // choice as the text "1" or "0".
    const db::Recordset rs
            = shell::CommonConnection()
                      .Execute(db::ProcedureCall(QStringLiteral("BILLING..spCash_InquiryList"))
                                       .Text(cutOff)
                                       .Text(txtSearch->text())
                                       .Text(chkPast->isChecked() ? QStringLiteral("1")
                                                                  : QStringLiteral("0")))
                      .First();
    lvwIssued->clear();
    QList<QTreeWidgetItem *> items;
    // The result is const, so the loop moves through a copy of it.
    for (db::Recordset row = rs; !row.Eof(); row.MoveNext()) {
        QStringList texts;
        for (const char *column :
             {"Receipt #", "Payment From", "Report Date", "Status", "Cashier", "Shift"})
            texts << row.Text(QLatin1String(column));
        items << new QTreeWidgetItem(texts);
    }
    // Adding the rows in one call spares the list an update for each row, and hands it ownership
    // of the items.
    lvwIssued->addTopLevelItems(items);
}

// Does nothing without a current row, as before the first search, or when the row has no receipt
// number.
void frmReceiptInquiry::lvwIssued_Open()
{
    const QTreeWidgetItem *item = lvwIssued->currentItem();
    if (!item || item->text(0).isEmpty())
        return;
    ShowReceiptDetails(lvwDetails, fraReceiptDetails, item->text(0));
}

// Works only on the list and frame it is given, not on the form's own widgets. A receipt without
// lines still changes the title and leaves the list empty.
void frmReceiptInquiry::ShowReceiptDetails(QTreeWidget *list, QGroupBox *frame,
                                           const QString &number)
{
    ui::Hourglass hourglass;
    db::Recordset rs
            = shell::CommonConnection()
                      .Execute(db::ProcedureCall(QStringLiteral("BILLING..spCash_InquiryDetail"))
                                       .Text(number))
                      .First();
    // The title is set after the query has succeeded, so it keeps naming the receipt whose lines
    // are on show if the call fails.
    frame->setTitle(QStringLiteral("Receipt Details: ") + number);
    list->clear();
    QList<QTreeWidgetItem *> items;
    for (; !rs.Eof(); rs.MoveNext()) {
        auto *item = new QTreeWidgetItem(QStringList {
                rs.Text(QStringLiteral("Code")), rs.Text(QStringLiteral("Description")),
                ui::RegionalNumberText(rs.Number(QStringLiteral("Amount")))});
        // Setting an alignment replaces the default altogether, so the vertical centring has to be
        // named again or the amount would sit at the top of its row.
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        items << item;
    }
    list->addTopLevelItems(items);
}
