/*
 * Collects a date range, a patient type, a report type and a revenue centre, and launches one of
 * three utilization reports. Form_Load sets the defaults at the first showing, and the handlers
 * then move the focus and look up the revenue centre. Show runs showReport, which checks the
 * input, has DerivedCodes turn the choices into codes and a file name, and launches only if that
 * file exists. The dialog stays open after a report and deletes itself when closed.
 */
#include "frmDoctorsReport.h"

#include "CriteriaDialog.h"
#include "ReportLaunch.h"
#include "platform/files/Path.h"
#include "platform/search/clsCashierSearch.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/Display.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"
#include "services/CommandGuard.h"
#include "shell/RuntimeState.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

using namespace criteria;

namespace {

const QString Title = QStringLiteral("Doctors Utilization of Ancillary Services");
constexpr int RevenueListing = 101;
constexpr quint32 RevenueFocusColor = 0x00C0FFFF;

// One row per report type. The patient codes depend on the report as well as on the patient: the
// first report uses 1 and 3, the other two use 2 and 4. The rows must stay in the order of the
// radio buttons, since DerivedCodes uses the button's index.
struct ReportTypeRow
{
    const char *Code;
    const char *File;
    const char *InPatient;
    const char *OutPatient;
};
// By optReportType index.
constexpr ReportTypeRow ReportTypes[] = {
        {"1", "DoctorsUtilizationReport.rpt", "1", "3"},
        {"2", "DoctorsUtilizationReportOverAll.rpt", "2", "4"},
        {"3", "DoctorsUtilizationReportGroupDept.rpt", "2", "4"},
};

} // namespace

frmDoctorsReport::frmDoctorsReport(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDoctorsReport"));
    setWindowTitle(QStringLiteral("Report Date"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    // Closing deletes the object, so it has to be created with new, and a pointer kept by a caller
    // is invalid afterwards.
    setAttribute(Qt::WA_DeleteOnClose);

    lblReportName = Caption(QStringLiteral("REPORT NAME"), this, false, true);
    lblReportName->setObjectName(QStringLiteral("lblReportName"));
    lblReportName->setAlignment(Qt::AlignCenter);

    fraReportDate
            = Frame(QStringLiteral("fraReportDate"), QStringLiteral("Report Date"), this, false);
    dtpRepDate
            = DatePicker(QStringLiteral("dtpRepDate"), fraReportDate, QStringLiteral("MM/dd/yyyy"));
    dtpEndDate
            = DatePicker(QStringLiteral("dtpEndDate"), fraReportDate, QStringLiteral("MM/dd/yyyy"));
    auto *dates = new QVBoxLayout(fraReportDate);
    dates->addWidget(dtpRepDate);
    dates->addWidget(dtpEndDate);

    fraUser = Frame(QStringLiteral("fraUser"), QStringLiteral("Patient Type"), this, false);
    auto *patients = new QVBoxLayout(fraUser);
    // The list's size before the append is the new button's index, giving 0 for in-patient and 1
    // for out-patient. Having fraUser as parent keeps this pair exclusive on its own, apart from
    // the report types.
    for (const QString &text : {QStringLiteral("In-Patient"), QStringLiteral("Out-Patient")}) {
        optPatientType << Option(QStringLiteral("optPatientType"), int(optPatientType.size()), text,
                                 fraUser);
        patients->addWidget(optPatientType.last());
    }

    frmReportType
            = Frame(QStringLiteral("frmReportType"), QStringLiteral("Report Type"), this, false);
    auto *types = new QVBoxLayout(frmReportType);
    for (const QString &text : {QStringLiteral("Per Section"), QStringLiteral("All Section"),
                                QStringLiteral("All Section (Grouped by Dept.)")}) {
        optReportType << Option(QStringLiteral("optReportType"), int(optReportType.size()), text,
                                frmReportType);
        types->addWidget(optReportType.last());
    }

    txtRevenue = new QLineEdit(this);
    txtRevenue->setObjectName(QStringLiteral("txtRevenue"));

    // Picture buttons: Show is captioned by the label below it.
    for (int i = 0; i < 2; ++i) {
        // Index 0 shows the report and 1 exits; cmdReport_Click tells them apart by that number.
        auto *button = Button(QStringLiteral("cmdReport(%1)").arg(i),
                              i == 1 ? QStringLiteral("Exit") : QString(), this);
        button->setIcon(style()->standardIcon(i == 0 ? QStyle::SP_FileDialogContentsView
                                                     : QStyle::SP_DialogCloseButton));
        button->setIconSize(QSize(32, 32));
        cmdReport << button;
    }
    auto *lblShow = Caption(QStringLiteral("Show"), this);
    lblShow->setObjectName(QStringLiteral("lblShow"));
    lblShow->setAlignment(Qt::AlignCenter);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(cmdReport[0]);
    buttons->addWidget(lblShow);
    buttons->addSpacing(8);
    buttons->addWidget(cmdReport[1]);
    buttons->addStretch();
    auto *grid = new QGridLayout(this);
    grid->addWidget(lblReportName, 0, 0, 1, 3);
    grid->addLayout(buttons, 1, 0, 3, 1);
    grid->addWidget(fraReportDate, 1, 1);
    grid->addWidget(fraUser, 1, 2);
    grid->addWidget(frmReportType, 2, 1, 1, 2);
    grid->addWidget(txtRevenue, 3, 1, 1, 2);
    // At least 420 wide; the 0 leaves the height to the layout. The size is taken after all
    // widgets are in the grid, as the hint depends on them.
    setFixedSize(sizeHint().expandedTo(QSize(420, 0)));

    ui::SetUpForm(this);
    ui::UseFocusColor(txtRevenue, ui::Color(RevenueFocusColor));
    for (int i = 0; i < int(optReportType.size()); ++i)
        ui::OnClick(optReportType[i], [this, i] { optReportType_Click(i); });
    // Enter (13) starts the revenue lookup. Setting the key to 0 marks it as handled, and the
    // lookup runs under the guard because it may fail.
    ui::OnKeyPress(txtRevenue, [this](int &KeyAscii) {
        if (KeyAscii == 13) {
            KeyAscii = 0;
            CommandGuard::Run([this] { txtRevenue_Enter(); });
        }
    });
    ui::OnKeyDown(dtpRepDate,
                  [this](int &KeyCode, Qt::KeyboardModifiers) { dtpRepDate_KeyDown(KeyCode); });
    for (int i = 0; i < 2; ++i)
        connect(cmdReport[i], &QPushButton::clicked, this, [this, i] { cmdReport_Click(i); });
    ui::CenterOnScreen(this);
}

// Can be called before or after the first showing: before it the value is only stored and
// Form_Load sets the caption, afterwards the caption changes at once. The comparison is in
// capitals, so "PerSection" works. Other types leave the caption alone.
void frmDoctorsReport::setReportType(const QString &reportType)
{
    m_reportType = reportType.toUpper();
    if (m_loaded && m_reportType == QLatin1String("PERSECTION"))
        lblReportName->setText(Title);
}

void frmDoctorsReport::showEvent(QShowEvent *event)
{
    // Loaded once: later showings keep the user's choices.
    if (!m_loaded) {
        m_loaded = true;
        // Runs before the event is passed on, so the dates and options are in place when the base
        // class handles the showing.
        Form_Load();
    }
    QDialog::showEvent(event);
}

void frmDoctorsReport::Form_Load()
{
    const QDate cutOff = StateDate(State().CutOffDate);
    dtpRepDate->setDate(cutOff);
    dtpEndDate->setDate(cutOff);
    optPatientType[0]->setChecked(true);
    optReportType[0]->setChecked(true);
    if (m_reportType == QLatin1String("PERSECTION"))
        lblReportName->setText(Title);
}

// The revenue centre is required for the first type only, so the box is disabled for the others.
// Its text stays, and is there again when the user switches back.
void frmDoctorsReport::optReportType_Click(int index)
{
    txtRevenue->setEnabled(index == 0);
    if (index == 0)
        txtRevenue->setFocus();
}

// Looks up what was typed and replaces it with the record found. Without a search object, or when
// the search returns false, the text stays as typed.
void frmDoctorsReport::txtRevenue_Enter()
{
    clsCashierSearch *search = State().CashierSearch.get();
    if (!search || !search->SearchListing(txtRevenue->text(), RevenueListing))
        return;
    const SearchRecord &revenue = search->Revenue();
    // The ID must come first, because DerivedCodes takes the first two characters as the code: "12
    // - Laboratory" yields "12".
    txtRevenue->setText(revenue.Field(QStringLiteral("RevenueID")) + QStringLiteral(" - ")
                        + revenue.Field(QStringLiteral("Revenue")));
}

// Down goes to the checked patient type, Up to the Show button. A QDateEdit uses these arrows to
// step the date, so the key is set to 0 to mark it as handled.
void frmDoctorsReport::dtpRepDate_KeyDown(int &KeyCode)
{
    if (KeyCode == Qt::Key_Down) {
        KeyCode = 0;
        (optPatientType[1]->isChecked() ? optPatientType[1] : optPatientType[0])->setFocus();
    } else if (KeyCode == Qt::Key_Up) {
        KeyCode = 0;
        cmdReport[0]->setFocus();
    }
}

// The window's own handler: it gets Escape only when no control took the key, that is
// while none of them has the focus.
void frmDoctorsReport::keyPressEvent(QKeyEvent *event)
{
    // Escape combined with a modifier is left to QDialog, as are all other keys.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Exit closes directly; showing goes through the guard, since opening a report can fail.
void frmDoctorsReport::cmdReport_Click(int index)
{
    if (index == 1) {
        close();
        return;
    }
    CommandGuard::Run([this] { showReport(); });
}

// Turns the choices into the strings the report takes. With "All Section" and out-patient checked,
// row 1 gives DoctorsUtilizationReportOverAll.rpt and patient type "4". If no report type were
// checked, row 0 would apply. The revenue code is cut from the box whatever the type.
frmDoctorsReport::Codes frmDoctorsReport::DerivedCodes() const
{
    int type = 0;
    for (int i = 0; i < int(optReportType.size()); ++i)
        if (optReportType[i]->isChecked())
            type = i;
    const ReportTypeRow &row = ReportTypes[type];
    Codes codes;
    codes.ReportCode = QLatin1String(row.Code);
    codes.ReportFile = QLatin1String(row.File);
    codes.PatientType
            = QLatin1String(optPatientType[1]->isChecked() ? row.OutPatient : row.InPatient);
    // As typed, picked or not: a one-letter code goes with the blank after it.
    codes.Revenue = txtRevenue->text().left(2);
    return codes;
}

void frmDoctorsReport::showReport()
{
    ui::Hourglass hourglass;
    // Only the per-section report needs a revenue centre, so a blank box is accepted for the other
    // two. The focus goes to the box to be filled.
    if (optReportType[0]->isChecked() && txtRevenue->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please select revenue center code."),
                   ui::OKOnly | ui::Information, QStringLiteral("Message"));
        txtRevenue->setFocus();
        return;
    }
    const Codes codes = DerivedCodes();
    // The same text, with its leading backslash, serves the existence check and the launch, so
    // both refer to one file.
    const QString literal = QStringLiteral("\\") + codes.ReportFile;
    const QString path = reports::ReportFilePath(literal);
    // Checked before the launch so that the user sees the full path that was looked for.
    if (!files::FileExists(path)) {
        ui::MsgBox(QStringLiteral("File does not exists ") + path + QStringLiteral("."),
                   ui::OKOnly | ui::Critical, settings::ApplicationTitle());
        return;
    }
    const RuntimeState &st = State();
    reports::ReportLaunch launch;
    launch.ReportFile = literal;
    // Matched by position: start, end, revenue code, patient type, then the hospital's name and
    // address.
    launch.Values = {DateText(dtpRepDate), DateText(dtpEndDate), codes.Revenue,
                     codes.PatientType,    st.HospitalName,      st.HospitalAddress};
    launch.Title = Title;
    reports::RunLaunch(launch);
}

// Enter moves the focus to the checked patient type, or to in-patient if neither is checked; other
// keys pass through unchanged.
void frmDoctorsReport::focusPatientTypeOnEnter(int &KeyAscii)
{
    if (KeyAscii != 13)
        return;
    KeyAscii = 0;
    (optPatientType[1]->isChecked() ? optPatientType[1] : optPatientType[0])->setFocus();
}

// Enter moves the focus to the Show button without pressing it; other keys pass through unchanged.
void frmDoctorsReport::focusShowOnEnter(int &KeyAscii)
{
    if (KeyAscii != 13)
        return;
    KeyAscii = 0;
    cmdReport[0]->setFocus();
}

// Looks at the first character only and accepts just A to Z after capitalizing: "lab" passes,
// while "9a", " lab" and "École" do not. Empty text is ruled out first, as it has no character to
// read.
bool frmDoctorsReport::BeginsWithLetter(const QString &text)
{
    if (text.isEmpty())
        return false;
    const QChar first = text.at(0).toUpper();
    return first >= QLatin1Char('A') && first <= QLatin1Char('Z');
}
