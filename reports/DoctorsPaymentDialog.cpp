/*
 * Collects the criteria for the doctors' payment reports and hands them to runReport as one set of
 * values. The constructor lays out the visible body, with the doctor controls added when perDoctor
 * is asked for, and puts the shift frame out of sight below it. Form_Load resets the controls
 * before a showing, and refreshBoxes keeps the ID boxes in step with the clicked option. View
 * gathers the values, closes the dialog and runs the report; RunPerDoctorList is a ready launch
 * for the per-doctor list.
 */
#include "DoctorsPaymentDialog.h"

#include "ReportLaunch.h"
#include "platform/login/clsCurrentUser.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"
#include "services/CommandGuard.h"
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

DoctorsPaymentDialog::DoctorsPaymentDialog(const QString &objectName, bool perDoctor,
                                           bool criteriaEnabled, const QString &viewCaption,
                                           CloseBox closeBox)
    : EncoderShiftDialog(objectName, closeBox, Placement::CentredOnOwner)
    , m_perDoctor(perDoctor)
{
    setWindowTitle(QString());
    auto *body = new QWidget(this);
    for (int i = 0; i < 2; ++i)
        dtpReportDate << DatePicker(QStringLiteral("dtpReportDate(%1)").arg(i), body,
                                    QStringLiteral("MM/dd/yyyy"));
    // The inherited optReportOption and txtCollectorID are references into Encoder, so this
    // assignment fills them as well. Leaving out Per Shift keeps index 2 free for Per Doctor,
    // which the code below reads at that position.
    Encoder = BuildEncoderPart(body, false);
    // BuildEncoderPart gives the frame a grid and uses its rows 0 and 1, so the doctor controls go
    // on from row 2.
    auto *frameGrid = static_cast<QGridLayout *>(Encoder.Frame->layout());
    if (perDoctor) {
        optReportOption << Option(QStringLiteral("optReportOption"), 2,
                                  QStringLiteral("Per Doctor"), Encoder.Frame);
        txtDoctorID = new QLineEdit(Encoder.Frame);
        txtDoctorID->setObjectName(QStringLiteral("txtDoctorID"));
        txtDoctorID->setFixedWidth(90);
        txtDoctorName = new QLineEdit(Encoder.Frame);
        txtDoctorName->setObjectName(QStringLiteral("txtDoctorName"));
        txtDoctorName->setReadOnly(true);
        txtDoctorName->setFocusPolicy(Qt::NoFocus);
        frameGrid->addWidget(optReportOption[2], 2, 0, 1, 2);
        frameGrid->addWidget(txtDoctorID, 3, 0);
        frameGrid->addWidget(txtDoctorName, 3, 1);
        ui::CodeField(txtDoctorID);
        ui::OnValidate(txtDoctorID, [this](bool &Cancel) { txtDoctorID_Validate(Cancel); });
    }
    fraCriteria
            = Frame(QStringLiteral("fraCriteria"), QStringLiteral("Report Criteria"), body, true);
    auto *criteriaRow = new QHBoxLayout(fraCriteria);
    optOptions << Option(QStringLiteral("optOptions"), 0, QStringLiteral("With Tax"), fraCriteria)
               << Option(QStringLiteral("optOptions"), 1, QStringLiteral("Without Tax"),
                         fraCriteria);
    for (QRadioButton *o : optOptions)
        criteriaRow->addWidget(o);
    // While the frame is disabled the user cannot change the tax choice, and the With Tax set by
    // Form_Load stands.
    fraCriteria->setEnabled(criteriaEnabled);
    cmdView = Button(QStringLiteral("cmdView"), viewCaption, body);
    cmdCancel = Button(QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"), body);

    auto *grid = new QGridLayout(body);
    grid->addWidget(Caption(QStringLiteral("Report Date:"), body, true), 0, 0, 1, 3);
    grid->addWidget(dtpReportDate[0], 1, 0);
    grid->addWidget(Caption(QStringLiteral("to"), body), 1, 1);
    grid->addWidget(dtpReportDate[1], 1, 2);
    grid->addWidget(Encoder.Frame, 2, 0, 1, 3);
    grid->addWidget(fraCriteria, 3, 0, 1, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdView);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 4, 0, 1, 3);

    // This comes after the body's grid is filled, because the dialog is fixed to the size the body
    // asks for at this moment.
    PlaceShiftFrameBelow(body);

    for (QDateEdit *picker : dtpReportDate)
        EnterAsTab(picker);
    EnterAsTab(txtCollectorID);
    // The clicked signal is not sent by setChecked, so Form_Load has to set the enabled state of
    // the boxes itself.
    for (QRadioButton *o : optReportOption)
        connect(o, &QRadioButton::clicked, this, [this] { refreshBoxes(); });
    bindButtons(cmdView, cmdCancel, [this] { cmdView_Click(); });
    m_firstFocus = dtpReportDate[0];
}

void DoctorsPaymentDialog::Form_Load()
{
    const RuntimeState &st = State();
    const QDate cutOff = StateDate(st.CutOffDate);
    dtpReportDate[0]->setDate(cutOff);
    dtpReportDate[1]->setDate(cutOff);
    optReportOption[1]->setChecked(true);
    LoadCollector(Encoder);
    txtCollectorID->setEnabled(true);
    if (m_perDoctor) {
        txtDoctorID->clear();
        txtDoctorName->clear();
        txtDoctorID->setEnabled(false);
        txtDoctorName->setEnabled(false);
        // The doctor controls are shown for a single client name. For others the option stays
        // hidden and unchecked, so cmdView_Click takes the report as not per doctor.
        const bool zent = st.ClientName == QLatin1String("ZENT");
        optReportOption[2]->setVisible(zent);
        txtDoctorID->setVisible(zent);
        txtDoctorName->setVisible(zent);
    }
    optOptions[0]->setChecked(true);
    m_selectedDoctor.clear();
    optShift[0]->setChecked(true);
    LoadShifts(cmbShift, ShiftCodes, ShiftListKind::Plain);
    // The signed-in shift is a number counted from 1 and the list counts from 0, so "2" selects
    // entry 1. A text that is no number, or one outside the list, leaves the selection made by
    // LoadShifts. The list must be filled first, as its count is the upper limit.
    bool numeric = false;
    const int shift = st.Shift.trimmed().toInt(&numeric);
    if (numeric && shift >= 1 && shift <= cmbShift->count())
        cmbShift->setCurrentIndex(shift - 1);
    cmbShift->setEnabled(false);
}

void DoctorsPaymentDialog::refreshBoxes()
{
    txtCollectorID->setEnabled(optReportOption[1]->isChecked());
    if (!m_perDoctor)
        return;
    const bool perDoctor = optReportOption[2]->isChecked();
    txtDoctorID->setEnabled(perDoctor);
    txtDoctorName->setEnabled(perDoctor);
}

// Cancel is touched just on refusal; setting it keeps the focus in the doctor box.
void DoctorsPaymentDialog::txtDoctorID_Validate(bool &Cancel)
{
    if (!criteria::ValidateDoctorBox(m_revenue, txtDoctorID, txtDoctorName))
        Cancel = true;
}

// The values are copied out of the controls before the dialog closes, and the dialog closes before
// the report runs, so it is off the screen by then. The doctor stays empty unless Per Doctor is
// chosen, even if the box still holds a code.
void DoctorsPaymentDialog::cmdView_Click()
{
    Values v;
    v.StartDate = DateText(dtpReportDate[0]);
    v.EndDate = DateText(dtpReportDate[1]);
    v.Collector = criteria::SelectedCollector(Encoder);
    v.PerDoctor = m_perDoctor && optReportOption[2]->isChecked();
    if (v.PerDoctor)
        v.Doctor = txtDoctorID->text().trimmed();
    m_selectedDoctor = v.Doctor;
    v.TaxFlag = optOptions[0]->isChecked() ? QStringLiteral("W") : QStringLiteral("O");
    const auto &user = State().CurrentUser;
    v.UserName = user ? user->EmployeeName() : QString();
    done(QDialog::Accepted);
    runReport(v);
}

// The values travel without names, so their order is what tells them apart and must match the
// report files. The main report takes the tax flag in seventh place and the doctor in eighth,
// empty when the list is not per doctor.
void DoctorsPaymentDialog::RunPerDoctorList(const Values &v)
{
    const RuntimeState &st = State();
    const bool perDoctor = v.PerDoctor;
    reports::ReportLaunch launch;
    launch.ReportFile = perDoctor ? QStringLiteral("\\PerDoctors.rpt")
                                  : QStringLiteral("\\PerDoctorsReport.rpt");
    launch.Values = {v.StartDate,        v.EndDate,  v.Collector, st.HospitalName,
                     st.HospitalAddress, v.UserName, v.TaxFlag,   v.Doctor};
    // The subreports have an order of their own: two empty texts after the user name move the tax
    // flag to ninth place.
    QVariantList sub = {v.StartDate, v.EndDate, v.Collector, st.HospitalName, st.HospitalAddress,
                        v.UserName,  QString(), QString(),   v.TaxFlag};
    // The doctor is a tenth value that just the per-doctor subreports receive; the other report
    // file gets nine, not an empty tenth.
    if (perDoctor)
        sub << v.Doctor;
    launch.Subreports = {{QStringLiteral("WithoutBankAccount"), sub},
                         {QStringLiteral("WithBankAccount"), sub}};
    launch.Title = QStringLiteral("List of Payments - Per Doctor");
    reports::RunLaunch(launch);
}
