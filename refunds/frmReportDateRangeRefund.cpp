/*
 * Collects the dates, the doctor and the case type for a doctors' refund report and keeps them as
 * text for the caller; it runs no report itself. The constructor builds and wires the controls,
 * Form_Load sets the starting choices, and the View handler copies the controls into the m_ fields
 * before it closes the dialog as accepted. Callers read those fields through the Selected getters,
 * so a changed control counts for nothing until View runs. cancelResults empties only the start
 * date, so after it the other fields can still hold an earlier choice.
 */
#include "frmReportDateRangeRefund.h"

#include "platform/ui/Focus.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"
#include "reports/CriteriaDialog.h"
#include "services/CommandGuard.h"
#include "shell/RuntimeState.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace criteria;

// The close box acts as Cancel: the callers read the results as soon as it closes.
frmReportDateRangeRefund::frmReportDateRangeRefund()
    : CriteriaDialog(QStringLiteral("frmReportDateRangeRefund"), CloseBox::ActsAsCancel,
                     Placement::CentredOnOwner)
{
    setWindowTitle(QStringLiteral("Print Doctors Refund Summary"));
    for (int i = 0; i < 2; ++i)
        dtpReportDate << DatePicker(QStringLiteral("dtpReportDate(%1)").arg(i), this,
                                    QStringLiteral("MM/dd/yyyy"));

    QGroupBox *doctors
            = Frame(QStringLiteral("fraDoctors"), QStringLiteral("Report Options"), this, false);
    auto *doctorGrid = new QGridLayout(doctors);
    optOptionDoctors << Option(QStringLiteral("optOptionDoctors"), 0, QStringLiteral("All Doctors"),
                               doctors)
                     << Option(QStringLiteral("optOptionDoctors"), 1, QStringLiteral("Per Doctor"),
                               doctors);
    txtDoctorID = new QLineEdit(doctors);
    txtDoctorID->setObjectName(QStringLiteral("txtDoctorID"));
    txtDoctorName = new QLineEdit(doctors);
    txtDoctorName->setObjectName(QStringLiteral("txtDoctorName"));
    // Read-only because the user types only the code; txtDoctorID_Validate hands this box on
    // together with the code box.
    txtDoctorName->setReadOnly(true);
    doctorGrid->addWidget(optOptionDoctors[0], 0, 0, 1, 2);
    doctorGrid->addWidget(optOptionDoctors[1], 1, 0, 1, 2);
    doctorGrid->addWidget(txtDoctorID, 2, 0);
    doctorGrid->addWidget(txtDoctorName, 2, 1);

    QGroupBox *cases = Frame(QStringLiteral("fraCase"), QStringLiteral("Case Type"), this, false);
    auto *caseRow = new QVBoxLayout(cases);
    // The numbers in the object names start at 1 but the list starts at 0: button 1, House Case,
    // is optOptionCaseType[0].
    optOptionCaseType << Option(QStringLiteral("optOptionCaseType"), 1,
                                QStringLiteral("House Case"), cases)
                      << Option(QStringLiteral("optOptionCaseType"), 2,
                                QStringLiteral("Private Case"), cases);
    for (QRadioButton *option : optOptionCaseType)
        caseRow->addWidget(option);

    cmdView = Button(QStringLiteral("cmdView"), QStringLiteral("&View Report"), this);
    cmdCancel = Button(QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"), this);
    auto *grid = new QGridLayout(this);
    grid->addWidget(Caption(QStringLiteral("Refund Date:"), this, true), 0, 0, 1, 3);
    grid->addWidget(dtpReportDate[0], 1, 0);
    grid->addWidget(Caption(QStringLiteral("to"), this), 1, 1);
    grid->addWidget(dtpReportDate[1], 1, 2);
    grid->addWidget(doctors, 2, 0, 1, 3);
    grid->addWidget(cases, 3, 0, 1, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdView);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 4, 0, 1, 3);
    // The size is taken from the finished layout, so a control added after this point would not be
    // counted in it.
    setFixedSize(sizeHint());

    for (QDateEdit *picker : dtpReportDate)
        EnterAsTab(picker);
    for (QRadioButton *option : optOptionDoctors)
        ui::OnClick(option, [this] { optOptionDoctors_Click(); });
    ui::CodeField(txtDoctorID);
    ui::OnValidate(txtDoctorID, [this](bool &Cancel) { txtDoctorID_Validate(Cancel); });
    bindButtons(cmdView, cmdCancel, [this] {
        m_startDate = DateText(dtpReportDate[0]);
        m_endDate = DateText(dtpReportDate[1]);
        // The code counts only under Per Doctor. Switching back to All Doctors disables the box
        // but leaves its text, so without this test an old code would still narrow the report.
        m_doctor = optOptionDoctors[1]->isChecked() ? txtDoctorID->text().trimmed() : QString();
        m_caseType = optOptionCaseType[0]->isChecked() ? QStringLiteral("H") : QStringLiteral("P");
        done(QDialog::Accepted);
    });
    m_firstFocus = dtpReportDate[0];
}

// setUp may be left out; the test is needed because calling an empty std::function throws.
int frmReportDateRangeRefund::Show(QWidget *owner,
                                   const std::function<void(frmReportDateRangeRefund &)> &setUp)
{
    return showFor(owner, [&] {
        if (setUp)
            setUp(*this);
    });
}

void frmReportDateRangeRefund::Form_Load()
{
    // Both ends start on the cut-off date, so View with nothing changed asks for that single day.
    const QDate cutOff = StateDate(State().CutOffDate);
    dtpReportDate[0]->setDate(cutOff);
    dtpReportDate[1]->setDate(cutOff);
    txtDoctorID->clear();
    txtDoctorName->clear();
    optOptionDoctors[0]->setChecked(true);
    // The boxes are disabled here directly, so the opening state does not depend on the click
    // handler having run.
    txtDoctorID->setEnabled(false);
    txtDoctorName->setEnabled(false);
    optOptionCaseType[0]->setChecked(true);
}

void frmReportDateRangeRefund::optOptionDoctors_Click()
{
    // Both buttons share this handler, so it reads the resulting state of Per Doctor instead of
    // asking which one was clicked.
    const bool perDoctor = optOptionDoctors[1]->isChecked();
    txtDoctorID->setEnabled(perDoctor);
    txtDoctorName->setEnabled(perDoctor);
    // The focus moves only after the box is enabled, since a disabled widget cannot take it.
    if (perDoctor)
        txtDoctorID->setFocus();
}

void frmReportDateRangeRefund::txtDoctorID_Validate(bool &Cancel)
{
    // Cancel is raised on a failed check and otherwise left as it came in.
    if (!criteria::ValidateDoctorBox(m_revenue, txtDoctorID, txtDoctorName))
        Cancel = true;
}
