/*
 * Collects a date range and a case choice for a refund summary and leaves them as text for the
 * caller, without running a report. Form_Load puts the controls at their starting values, and the
 * View handler turns them into m_startDate, m_endDate and m_caseType before it accepts. On
 * cancelling, cancelResults empties the start date alone, so a caller should look at that before
 * it uses the rest.
 */
#include "frmReportDateRefundSummary.h"

#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace criteria;

// The close box acts as Cancel: the callers read the results as soon as it closes.
frmReportDateRefundSummary::frmReportDateRefundSummary()
    : CriteriaDialog(QStringLiteral("frmReportDateRefundSummary"), CloseBox::ActsAsCancel,
                     Placement::CentredOnOwner)
{
    setWindowTitle(QString());
    for (int i = 0; i < 2; ++i)
        dtpReportDate << DatePicker(QStringLiteral("dtpReportDate(%1)").arg(i), this,
                                    QStringLiteral("MM/dd/yyyy"));
    QGroupBox *frame
            = Frame(QStringLiteral("fraCase"), QStringLiteral("Case Options"), this, false);
    auto *options = new QVBoxLayout(frame);
    // The order of these captions fixes the index of each button, and the View handler looks up
    // its code by that index; a new or moved caption needs the same change in cases[] and in the
    // loop's limit.
    int index = 0;
    for (const char *text : {"All Case", "Private Case", "House Case"}) {
        optReportOption << Option(QStringLiteral("optReportOption"), index++,
                                  QString::fromLatin1(text), frame);
        options->addWidget(optReportOption.last());
    }
    QPushButton *cmdView = Button(QStringLiteral("cmdView"), QStringLiteral("&View Report"), this);
    QPushButton *cmdCancel = Button(QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"), this);
    auto *grid = new QGridLayout(this);
    grid->addWidget(Caption(QStringLiteral("Refund Date:"), this, true), 0, 0, 1, 3);
    grid->addWidget(dtpReportDate[0], 1, 0);
    grid->addWidget(Caption(QStringLiteral("to"), this), 1, 1);
    grid->addWidget(dtpReportDate[1], 1, 2);
    grid->addWidget(frame, 2, 0, 1, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdView);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 3, 0, 1, 3);
    setFixedSize(sizeHint());

    for (QDateEdit *picker : dtpReportDate)
        EnterAsTab(picker);
    bindButtons(cmdView, cmdCancel, [this] {
        m_startDate = DateText(dtpReportDate[0]);
        m_endDate = DateText(dtpReportDate[1]);
        static const QString cases[] = {QString(), QStringLiteral("P"), QStringLiteral("H")};
        // Cleared first so that no earlier choice survives. With Private Case checked, i = 1
        // matches and cases[1] gives "P"; All Case gives the empty string.
        m_caseType.clear();
        for (int i = 0; i < 3; ++i)
            if (optReportOption[i]->isChecked())
                m_caseType = cases[i];
        done(QDialog::Accepted);
    });
    m_firstFocus = dtpReportDate[0];
}

int frmReportDateRefundSummary::Show(QWidget *owner,
                                     const std::function<void(frmReportDateRefundSummary &)> &setUp)
{
    return showFor(owner, [&] {
        if (setUp)
            setUp(*this);
    });
}

void frmReportDateRefundSummary::Form_Load()
{
    // Both ends start on the computer's current date, not on the cut-off date that
    // frmReportDateRangeRefund starts from.
    const QDate today = QDate::currentDate();
    dtpReportDate[0]->setDate(today);
    dtpReportDate[1]->setDate(today);
    optReportOption[0]->setChecked(true);
}
