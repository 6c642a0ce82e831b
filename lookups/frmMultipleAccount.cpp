/*
 * Builds a modal dialog with a read-only account table and a button under it, and lays out the
 * table's columns once, as the last step of construction.
 */
#include "frmMultipleAccount.h"

#include "platform/ui/Display.h"
#include "platform/ui/Keys.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

frmMultipleAccount::frmMultipleAccount(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMultipleAccount"));
    setWindowTitle(QStringLiteral("Form1"));
    setModal(true);

    grdAccount = new QTableWidget(this);
    grdAccount->setObjectName(QStringLiteral("grdAccount"));
    grdAccount->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdAccount->verticalHeader()->hide();
    cmdSelect = new QPushButton(QStringLiteral("SELECT"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grdAccount);
    layout->addWidget(cmdSelect, 0, Qt::AlignRight);

    ui::SetUpForm(this);
    InitGrid();
}

void frmMultipleAccount::InitGrid()
{
    static const QStringList headers = {QString(), QStringLiteral("Acct. #"),
                                        QStringLiteral("Company Name"), QStringLiteral("Balance")};
    static const int widths[] = {0, 1500, 3000, 2000};
    // The columns must exist before they are labelled, because QTableWidget sets header labels
    // only on columns it already has.
    grdAccount->setColumnCount(int(headers.size()));
    grdAccount->setRowCount(1);
    grdAccount->setHorizontalHeaderLabels(headers);
    for (int col = 0; col < headers.size(); ++col) {
        grdAccount->setColumnWidth(col, ui::TwipsToPixels(widths[col]));
        // A width of 0 marks a column as hidden: column 0 goes out of sight, while 1500, 3000 and
        // 2000 twips are converted to pixels and stay visible.
        grdAccount->setColumnHidden(col, widths[col] == 0);
    }
}
