/*
 * Asks for a report date, an encoder and a shift, and hands them back as texts through the
 * getters. Encoder and shift are chosen independently of each other, each with its own pair of
 * options. A showing begins with Form_Load, goes on with the caller's setUp and ends with View,
 * which copies the widgets into the m_ fields, or with a cancel.
 */
#include "frmReportDateShift_TRAVU.h"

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

frmReportDateShift_TRAVU::frmReportDateShift_TRAVU()
    : EncoderShiftDialog(QStringLiteral("frmReportDateShift_TRAVU"), CloseBox::ActsAsCancel,
                         Placement::CentredOnOwner)
{
    setWindowTitle(QString());
    dtpReportDate = DatePicker(QStringLiteral("dtpReportDate"), this, QStringLiteral("MM/dd/yyyy"));
    Label2 = Caption(QStringLiteral("to"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    dtpEndDate = DatePicker(QStringLiteral("dtpEndDate"), this, QStringLiteral("MM/dd/yyyy"));
    Encoder = BuildEncoderPart(this, false);
    ShiftFrame = BuildShiftPart(this);
    cmdView = new QPushButton(QStringLiteral("&View Report"), this);
    cmdView->setObjectName(QStringLiteral("cmdView"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto *grid = new QGridLayout(this);
    grid->addWidget(Caption(QStringLiteral("Report Date:"), this, true), 0, 0, 1, 3);
    grid->addWidget(dtpReportDate, 1, 0);
    grid->addWidget(Label2, 1, 1);
    grid->addWidget(dtpEndDate, 1, 2);
    grid->addWidget(Encoder.Frame, 2, 0, 1, 2);
    grid->addWidget(ShiftFrame.Frame, 2, 2, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdView);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 3, 0, 1, 4);

    EnterAsTab(dtpReportDate);
    EnableIdForPerEncoder(Encoder);
    bindButtons(cmdView, cmdCancel, [this] { cmdView_Click(); });
    m_firstFocus = dtpReportDate;
}

int frmReportDateShift_TRAVU::Show(QWidget *owner,
                                   const std::function<void(frmReportDateShift_TRAVU &)> &setUp)
{
    // The lambda holds setUp by reference, so it may run only while Show is still active. The test
    // is needed because calling an empty std::function throws.
    return showFor(owner, [&] {
        if (setUp)
            setUp(*this);
    });
}

void frmReportDateShift_TRAVU::Form_Load()
{
    // The end date starts hidden at each load; setUp is the place to show it, and Label2 with it,
    // for a report over a range.
    Label2->hide();
    dtpEndDate->hide();
    optReportOption[1]->setChecked(true);
    optShift[0]->setChecked(true);
    txtCollectorID->setEnabled(true);
    const QDate cutOff = StateDate(State().CutOffDate);
    dtpReportDate->setDate(cutOff);
    dtpEndDate->setDate(cutOff);
    LoadCollector(Encoder);
    LoadShifts(cmbShift, ShiftCodes, ShiftListKind::OvernightHalves);
    // With no shifts loaded the box stays without a current item.
    if (cmbShift->count() > 0)
        cmbShift->setCurrentIndex(0);
    // Must follow the choice of optShift above, since it takes the box's state from it: after a
    // load with all shifts chosen the box is disabled.
    cmbShift->setEnabled(optShift[1]->isChecked());
}

void frmReportDateShift_TRAVU::cmdView_Click()
{
    const bool specific = optShift[1]->isChecked();
    m_selectedDate = DateText(dtpReportDate);
    m_endDate = DateText(dtpEndDate);
    m_selectedCollector = criteria::SelectedCollector(Encoder);
    m_shift = ChosenShiftCode(cmbShift, ShiftCodes, specific);
    m_shiftName = ChosenShiftName(cmbShift, specific);
    done(QDialog::Accepted);
}
