/*
 * Runs the query the opener supplied, lists each row as description and code, and hands back the
 * code of the row picked. The opener sets SearchCaption, Criteria and Query before showing the
 * dialog, because the first show event reads them and fills the list. The Select button, a
 * double-click and Enter in the list all end in choose(), which stores the code, sets the valid
 * flag and accepts. ResultCode and Valid are meant to be read after that.
 */
#include "frmSearchBatch.h"

#include "platform/db/Recordset.h"
#include "platform/ui/Keys.h"
#include "services/CommandGuard.h"
#include "shell/ServiceConnections.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Twips to pixels at the usual 96 dots per inch.
int twips(int t)
{
    // Multiplying first matters in integers, as 96 / 1440 alone is 0. The fraction is dropped:
    // 4150 twips give 276 pixels and 1500 give 100.
    return t * 96 / 1440;
}

} // namespace

frmSearchBatch::frmSearchBatch(QWidget *owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("frmSearchBatch"));
    setWindowTitle(QStringLiteral("Search Listing"));
    auto *layout = new QVBoxLayout(this);
    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    auto *hospital = new QLabel(this);
    hospital->setObjectName(QStringLiteral("lblHospital"));
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    chkAutoSearch = new QCheckBox(QStringLiteral("AutoSearch"), this);
    chkAutoSearch->setObjectName(QStringLiteral("chkAutoSearch"));
    chkAutoSearch->setChecked(true);
    auto *frame = new QGroupBox(QStringLiteral("Records List"), this);
    auto *frameLayout = new QVBoxLayout(frame);
    lvwDispWindow = new QTreeWidget(frame);
    lvwDispWindow->setObjectName(QStringLiteral("lvwDispWindow"));
    lvwDispWindow->setRootIsDecorated(false);
    lvwDispWindow->setHeaderLabels({QStringLiteral("Report Date"), QStringLiteral("Batch")});
    lvwDispWindow->setColumnWidth(0, twips(4150));
    lvwDispWindow->setColumnWidth(1, twips(1500));
    frameLayout->addWidget(lvwDispWindow);
    lblCount = new QLabel(QStringLiteral("0"), this);
    lblCount->setObjectName(QStringLiteral("lblCount"));
    cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    for (QWidget *w : {static_cast<QWidget *>(lblTitle), static_cast<QWidget *>(hospital),
                       static_cast<QWidget *>(txtSearch), static_cast<QWidget *>(chkAutoSearch),
                       static_cast<QWidget *>(frame)})
        layout->addWidget(w);
    auto *countRow = new QHBoxLayout;
    countRow->addWidget(new QLabel(QStringLiteral("Total Patients Listed:"), this));
    countRow->addWidget(lblCount);
    countRow->addStretch();
    countRow->addWidget(cmdSelect);
    countRow->addWidget(cmdCancel);
    layout->addLayout(countRow);
    ui::SetCancelButton(this, cmdCancel);

    connect(cmdSelect, &QPushButton::clicked, this, [this] { choose(); });
    connect(lvwDispWindow, &QTreeWidget::itemDoubleClicked, this, [this] { choose(); });
    ui::OnKeyDown(lvwDispWindow, [this](int &key, Qt::KeyboardModifiers) {
        // The main Enter key arrives as Key_Return and the keypad one as Key_Enter, so both are
        // tested.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            key = 0;
            choose();
        }
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        // Undoes a success left by an earlier showing of the same dialog. The old code stays in
        // m_resultCode, so Valid is what tells a pick from a cancel.
        m_valid = false;
        reject();
    });
}

void frmSearchBatch::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_filled)
        return;
    // Set before the fill, so later show events neither rerun the query nor retry one that failed.
    m_filled = true;
    lblTitle->setText(SearchCaption);
    CommandGuard::Run([this] { FillBatchList(); });
}

void frmSearchBatch::FillBatchList()
{
    db::Recordset rs = Query.Open(shell::CommonConnection(), Criteria);
    lvwDispWindow->clear();
    // Without an open recordset or any row there is nothing to pick, so the list stays empty and
    // Select is switched off.
    if (!rs.IsOpen() || rs.Eof()) {
        cmdSelect->setEnabled(false);
        return;
    }
    for (; !rs.Eof(); rs.MoveNext()) {
        // A date shows as the general date-time text.
        new QTreeWidgetItem(
                lvwDispWindow,
                {rs.Text(QStringLiteral("Description")), rs.Text(QStringLiteral("Code"))});
    }
    // Making the first row current also selects it, which choose() requires, so Select works at
    // once.
    lvwDispWindow->setCurrentItem(lvwDispWindow->topLevelItem(0));
}

void frmSearchBatch::choose()
{
    QTreeWidgetItem *item = lvwDispWindow->currentItem();
    // A current row can be unselected, for instance after a Ctrl-click, hence both tests. If
    // either fails the dialog stays open.
    if (!item || !item->isSelected())
        return;
    m_resultCode = item->text(1);
    m_valid = true;
    accept();
}
