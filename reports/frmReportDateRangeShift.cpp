/*
 * Asks for a start and an end date and for all encoders or one, and keeps them as texts once View
 * is clicked. The visible widgets sit on a body widget of their own, with the shift frame placed
 * outside it. Form_Load still sets the shift controls, but View stores nothing from them. Both
 * dates start at the cut-off date of the runtime state.
 */
#include "frmReportDateRangeShift.h"

#include "platform/ui/Focus.h"
#include "platform/ui/Handlers.h"
#include "services/LoadShifts.h"
#include "shell/RuntimeState.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace criteria;

frmReportDateRangeShift::frmReportDateRangeShift()
    : EncoderShiftDialog(QStringLiteral("frmReportDateRangeShift"), CloseBox::ActsAsCancel,
                         Placement::CentredOnOwner)
{
    setWindowTitle(QString());
    auto *body = new QWidget(this);
    for (int i = 0; i < 2; ++i)
        dtpReportDate << DatePicker(QStringLiteral("dtpReportDate(%1)").arg(i), body,
                                    QStringLiteral("MM/dd/yyyy"));
    Encoder = BuildEncoderPart(body, false);
    cmdView = Button(QStringLiteral("cmdView"), QStringLiteral("&View"), body);
    cmdCancel = Button(QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"), body);
    auto *grid = new QGridLayout(body);
    grid->addWidget(Caption(QStringLiteral("Report Date:"), body, true), 0, 0, 1, 3);
    grid->addWidget(dtpReportDate[0], 1, 0);
    grid->addWidget(Caption(QStringLiteral("to"), body), 1, 1);
    grid->addWidget(dtpReportDate[1], 1, 2);
    grid->addWidget(Encoder.Frame, 2, 0, 1, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdView);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 3, 0, 1, 3);

    PlaceShiftFrameBelow(body);

    // The pickers are named dtpReportDate(0) and dtpReportDate(1), and Enter moves on from both.
    for (QDateEdit *picker : dtpReportDate)
        EnterAsTab(picker);
    // The box stays as loaded until the user clicks an option.
    EnableIdForPerEncoder(Encoder, &m_loading);
    bindButtons(cmdView, cmdCancel, [this] { cmdView_Click(); });
    m_firstFocus = dtpReportDate[0];
}

int frmReportDateRangeShift::Show(QWidget *owner,
                                  const std::function<void(frmReportDateRangeShift &)> &setUp)
{
    return showFor(owner, [&] {
        if (setUp)
            setUp(*this);
    });
}

void frmReportDateRangeShift::Form_Load()
{
    // setChecked signals at once, while it runs, so the flag must be up before the options are
    // set. The handler bound in the constructor holds a pointer to it and leaves the ID box alone
    // meanwhile.
    m_loading = true;
    optReportOption[0]->setChecked(true);
    optShift[0]->setChecked(true);
    m_loading = false;
    txtCollectorID->setEnabled(true);

    const RuntimeState &st = State();
    const QDate cutOff = StateDate(st.CutOffDate);
    dtpReportDate[0]->setDate(cutOff);
    dtpReportDate[1]->setDate(cutOff);
    LoadCollector(Encoder);
    LoadShifts(cmbShift, ShiftCodes, ShiftListKind::Plain);
    bool numeric = false;
    const int shift = st.Shift.trimmed().toInt(&numeric);
    // The shift number counts from 1 and the list from 0: "2" selects index 1. A text that is no
    // number, a 0, or a 4 with three shifts in the list leaves the selection as LoadShifts left
    // it.
    if (numeric && shift >= 1 && shift <= cmbShift->count())
        cmbShift->setCurrentIndex(shift - 1);
    cmbShift->setEnabled(optShift[1]->isChecked());
}

void frmReportDateRangeShift::cmdView_Click()
{
    m_startDate = DateText(dtpReportDate[0]);
    m_endDate = DateText(dtpReportDate[1]);
    m_selectedCollector = criteria::SelectedCollector(Encoder);
    done(QDialog::Accepted);
}
