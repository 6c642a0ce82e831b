/*
 * Adds a row total and an emergency-room legend to the shared search list and decides which rows
 * may be picked. The constructor hangs its widgets on the frame that the base class has already
 * built. After that the work is done in two overrides: one refreshes the total from the list, the
 * other refuses a row or keeps its revenue code for the caller to read.
 */
#include "frmAssess.h"

#include "platform/search/ctlSearchList.h"
#include "platform/ui/Display.h"
#include "platform/ui/MsgBox.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>

frmAssess::frmAssess(QWidget *parent)
    : frmSearch(parent, Variant::Assessments)
    , lblTotal(new QLabel(QStringLiteral("0"), ListFrame()))
{
    setObjectName(QStringLiteral("frmAssess"));
    lblTotal->setObjectName(QStringLiteral("lblTotal"));

    auto *totals = new QHBoxLayout;
    totals->addWidget(new QLabel(QStringLiteral("Total Records Listed:"), ListFrame()));
    totals->addWidget(lblTotal);
    totals->addStretch();
    // The cast is unchecked, so the list frame must have a box layout; a grid layout there would
    // be undefined behaviour.
    static_cast<QBoxLayout *>(ListFrame()->layout())->addLayout(totals);

    // The legend under the frame.
    const QRect frame = ListFrame()->geometry();
    auto *star = new QLabel(QStringLiteral("*"), this);
    star->setObjectName(QStringLiteral("lblLegendMark"));
    QFont big = star->font();
    big.setPointSize(18);
    big.setBold(true);
    star->setFont(big);
    ui::SetTextColor(star, Qt::red);
    star->setGeometry(frame.left(), frame.bottom() + 4, ui::TwipsToPixels(300),
                      ui::TwipsToPixels(420));
    auto *legend = new QLabel(QStringLiteral("ER PATIENT"), this);
    legend->setObjectName(QStringLiteral("lblLegend"));
    legend->setGeometry(star->geometry().right() + 4, frame.bottom() + 4, ui::TwipsToPixels(2000),
                        ui::TwipsToPixels(420));
}

void frmAssess::AfterFill()
{
    lblTotal->setText(QString::number(List()->RowCount()));
}

bool frmAssess::AcceptRow(int row)
{
    // Columns count from 0 here, so 3 is the fourth column. A refused row leaves m_revenueCode as
    // it was.
    if (List()->Text(row, 3).trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Can't process assessments with no revenue code.\n"
                                  "Please consult EDP!"),
                   ui::OKOnly | ui::Critical);
        return false;
    }
    m_revenueCode = List()->Text(row, 0);
    return true;
}
