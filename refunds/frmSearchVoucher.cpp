#include "frmSearchVoucher.h"

#include "platform/search/ctlSearchList.h"
#include "platform/ui/Display.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>

frmSearchVoucher::frmSearchVoucher(QWidget *parent)
    : frmSearch(parent, Variant::Vouchers)
    , lblTotal(new QLabel(QStringLiteral("0"), ListFrame()))
{
    setObjectName(QStringLiteral("frmSearchVoucher"));
    setWindowTitle(QStringLiteral("Listing"));
    // A fixed tool window: no task-bar entry of its own.
    setWindowFlags((windowFlags() | Qt::Tool) & ~Qt::WindowMinMaxButtonsHint);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));

    auto *totals = new QHBoxLayout;
    totals->addWidget(new QLabel(QStringLiteral("Total Records:"), ListFrame()));
    totals->addWidget(lblTotal);
    totals->addStretch();
    static_cast<QBoxLayout *>(ListFrame()->layout())->addLayout(totals);

    // The band's heading and hospital are this list's own in both look-ups.
    QLabel *hospital = HospitalLabel();
    QFont bold = hospital->font();
    bold.setBold(true);
    hospital->setFont(bold);
    ui::SetTextColor(hospital, ui::Color(0x00000080)); // dark red

    // The help line under the frame; the window grows to hold it.
    const QRect frame = ListFrame()->geometry();
    const int tipTop = frame.bottom() + ui::TwipsToPixels(60);
    const int iconSize = ui::TwipsToPixels(300);
    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgHelpTip"));
    picture->setPixmap(
            style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(iconSize, iconSize));
    picture->setGeometry(frame.left(), tipTop, iconSize, iconSize);
    auto *tip = new QLabel(QStringLiteral("Help Tip"), this);
    tip->setObjectName(QStringLiteral("lblHelpTip"));
    tip->setGeometry(frame.left() + iconSize + 6, tipTop, frame.width() - iconSize - 6, iconSize);
    setFixedSize(width(), tipTop + iconSize + ui::TwipsToPixels(120));

    List()->installEventFilter(this);
}

void frmSearchVoucher::showEvent(QShowEvent *event)
{
    frmSearch::showEvent(event); // loads and fills the list
    if (event->spontaneous())
        return;
    HospitalLabel()->setText(QStringLiteral("VELMORA"));
    HeadingLabel()->setText(QStringLiteral("Refund Vouchers"));
}

bool frmSearchVoucher::eventFilter(QObject *watched, QEvent *event)
{
    // The list taking the focus shows its current number in the box, as a move does.
    if (watched == List() && event->type() == QEvent::FocusIn && SelectButton()->isEnabled()
        && List()->CurrentRow() >= 0)
        CopyToSearchBox(List()->CurrentRow(), 0);
    return frmSearch::eventFilter(watched, event);
}

void frmSearchVoucher::AfterFill()
{
    m_records = List()->RowCount();
    if (m_records == 0) {
        // One empty row under the header, which Select, Enter and a double-click pass by.
        List()->SetRows(List()->HeaderTexts(), {QStringList(List()->ColumnCount(), QString())});
        SelectButton()->setEnabled(false);
    }
    lblTotal->setText(QString::number(m_records));
}

bool frmSearchVoucher::AcceptRow(int row)
{
    return m_records > 0 && row >= 0 && row < m_records;
}
