/*
 * Asks in a modal dialog for a report date with one encoder or one shift, and keeps the answers as
 * texts for the launcher. The constructor creates the widgets once; each showing then starts with
 * Form_Load, which puts the defaults back before setUp adapts the dialog to one report. View
 * copies the widgets into the m_ fields and ends with Accepted, so the getters are to be read
 * after that. The chosen option decides whether the encoder ID box or the shift box is enabled.
 */
#include "frmReportDate.h"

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
#include <QTimeEdit>

using namespace criteria;

frmReportDate::frmReportDate()
    : CriteriaDialog(QStringLiteral("frmReportDate"), CloseBox::None, Placement::CentredOnOwner)
{
    setWindowTitle(QStringLiteral(" "));
    Label1 = Caption(QStringLiteral("Report Date:"), this, true);
    dtpReportDate = DatePicker(QStringLiteral("dtpReportDate"), this, QStringLiteral("MM/dd/yyyy"));
    Label2 = Caption(QStringLiteral("to"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    dtpEndDate = DatePicker(QStringLiteral("dtpEndDate"), this, QStringLiteral("MM/dd/yyyy"));
    dtpEndTime = new QTimeEdit(this);
    dtpEndTime->setObjectName(QStringLiteral("dtpEndTime"));
    dtpEndTime->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    // optReportOption and txtCollectorID are references into Encoder, so this assignment is what
    // fills them; code that uses them must come after it.
    Encoder = BuildEncoderPart(this, true);
    cmbShift = new QComboBox(Encoder.Frame);
    cmbShift->setObjectName(QStringLiteral("cmbShift"));
    static_cast<QGridLayout *>(Encoder.Frame->layout())->addWidget(cmbShift, 2, 0, 1, 2);
    cmdView = Button(QStringLiteral("cmdView"), QStringLiteral("&View"), this);
    cmdCancel = Button(QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"), this);

    auto *grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0, 1, 4);
    grid->addWidget(dtpReportDate, 1, 0);
    grid->addWidget(Label2, 1, 1);
    grid->addWidget(dtpEndDate, 1, 2);
    grid->addWidget(dtpEndTime, 1, 3);
    grid->addWidget(Encoder.Frame, 2, 0, 1, 4);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdView);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 3, 0, 1, 4);
    // Ties the dialog to its size hint, so it grows when the end fields are shown and closes up
    // when they are hidden.
    grid->setSizeConstraint(QLayout::SetFixedSize);

    EnterAsTab(dtpReportDate);
    for (QRadioButton *option : optReportOption)
        ui::OnClick(option, [this] { optReportOption_Click(); });
    bindButtons(cmdView, cmdCancel, [this] { cmdView_Click(); });
    m_firstFocus = dtpReportDate;
}

int frmReportDate::Show(QWidget *owner, const std::function<void(frmReportDate &)> &setUp)
{
    return showFor(owner, [&] {
        if (setUp)
            setUp(*this);
    });
}

void frmReportDate::Form_Load()
{
    Label2->hide();
    dtpEndDate->hide();
    dtpEndTime->hide();
    cmbShift->show();
    optReportOption[2]->show();
    dtpEndTime->setTime(QTime(0, 0));
    optReportOption[1]->setChecked(true);
    // Called directly because setChecked changes nothing when option 1 is already checked, and the
    // two boxes must match the option in that case too.
    optReportOption_Click();

    const QDate serverDate = StateDate(State().ServerDate);
    dtpReportDate->setDate(serverDate);
    dtpEndDate->setDate(serverDate);
    LoadCollector(Encoder);
    if (State().ClientName == QLatin1String("GAVREN")) {
        dtpEndDate->show();
        dtpEndTime->show();
        Label2->show();
    }
    LoadShifts(cmbShift, ShiftCodes, ShiftListKind::OvernightHalves);
    if (cmbShift->count() > 0)
        cmbShift->setCurrentIndex(0);
}

void frmReportDate::optReportOption_Click()
{
    cmbShift->setEnabled(optReportOption[2]->isChecked());
    txtCollectorID->setEnabled(optReportOption[1]->isChecked());
}

QString frmReportDate::EndTimeText(const QTime &time)
{
    // Form_Load sets the end time to midnight, so a field left alone reaches to the end of the end
    // date instead of stopping at its start.
    if (time == QTime(0, 0))
        return QStringLiteral("23:59:59.99");
    if (time == QTime(12, 0))
        return QStringLiteral("12:00:00");
    return time.toString(QStringLiteral("HH:mm"));
}

void frmReportDate::cmdView_Click()
{
    const bool perShift = optReportOption[2]->isChecked();
    m_selectedDate = DateText(dtpReportDate);
    // The namespace is needed: inside the class the plain name finds the getter
    // SelectedCollector() first, in spite of the using directive.
    m_selectedCollector = criteria::SelectedCollector(Encoder);
    m_shift = ChosenShiftCode(cmbShift, ShiftCodes, perShift);
    m_shiftName = ChosenShiftName(cmbShift, perShift);
    // Read even when the field is hidden; it then holds the server date from Form_Load, whatever
    // report date was picked.
    m_endDate = DateText(dtpEndDate);
    m_endTime = EndTimeText(dtpEndTime->time());
    done(QDialog::Accepted);
}
