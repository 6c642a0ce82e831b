/*
 * Collects the details for one receipt, checks them and leaves the results in public members for
 * the caller. showEvent resets Accept, the pickers and the boxes at each non-spontaneous showing,
 * so the inputs have to be set before the dialog is shown. cmdAccept_Click checks the back date
 * and the ID, then stores the results, reads the address from the database and closes. Cancel
 * closes with Accept still false and the other results at their earlier values. IsSeniorAge is a
 * separate static query that uses no dialog state.
 */
#include "frmReceiptsInfo.h"

#include "DialogSupport.h"
#include "platform/ui/Display.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"
#include "shell/RuntimeState.h"
#include "shell/ServiceConnections.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

// Where the pickers open: the date and time they were designed with.
const QDateTime PickerStart(QDate(2018, 9, 17), QTime(0, 0, 0));
// Back dates are compared as "yyyy-MM-dd" texts: after the first, up to the second.
const QString BackDateAfter = QStringLiteral("2018-07-31");
const QString BackDateUpTo = QStringLiteral("2021-12-31");

// In T-SQL, + with a NULL operand gives NULL under the default settings, so one missing part makes
// the whole address NULL. The LEFT JOIN keeps the patient's row when the zip code has no match;
// Town and Province are then NULL, and so is Address.
const QString AddressSql
        = QStringLiteral("SELECT A.HouseStreet + ', ' + B.Town + ', ' + B.Province AS Address "
                         "FROM Patient_data..tbmaster A "
                         "LEFT JOIN Build_file..tbcoAddress B ON A.Zipcode = B.Zipcode "
                         "WHERE A.hospnum = ?");

} // namespace

frmReceiptsInfo::frmReceiptsInfo(QWidget *parent)
    : QDialog(parent)
    , lblRefNum(new QLabel)
    , DTPDate(new QDateEdit)
    , DTPTIME(new QTimeEdit)
    , txtTIN(new QLineEdit)
    , txtBusiness(new QLineEdit)
    , txtPWDID(new QLineEdit)
    , cmdAccept(new QPushButton(QStringLiteral("&Accept")))
    , cmdCancel(new QPushButton(QStringLiteral("&Cancel")))
{
    setObjectName(QStringLiteral("frmReceiptsInfo"));
    setWindowTitle(QStringLiteral("Receipts Info"));

    lblRefNum->setObjectName(QStringLiteral("lblRefNum"));
    QFont refFont = lblRefNum->font();
    refFont.setPointSize(24);
    refFont.setBold(true);
    lblRefNum->setFont(refFont);
    lblRefNum->setAlignment(Qt::AlignCenter);

    DTPDate->setObjectName(QStringLiteral("DTPDate"));
    DTPDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    DTPDate->setCalendarPopup(true);
    DTPTIME->setObjectName(QStringLiteral("DTPTIME"));
    DTPTIME->setDisplayFormat(QStringLiteral("HH:mm:ss"));

    QFont boxFont = txtTIN->font();
    boxFont.setPointSize(12);
    boxFont.setBold(true);
    const struct
    {
        QLineEdit *box;
        const char *name;
    } boxes[] = {{txtTIN, "txtTIN"}, {txtBusiness, "txtBusiness"}, {txtPWDID, "txtPWDID"}};
    for (const auto &b : boxes) {
        b.box->setObjectName(QLatin1String(b.name));
        b.box->setFont(boxFont);
    }
    lookups::detail::EnterMovesOn({DTPDate, DTPTIME, txtTIN, txtBusiness, txtPWDID});
    cmdAccept->setObjectName(QStringLiteral("cmdAccept"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto *fields = new QGridLayout;
    auto *pickers = new QHBoxLayout;
    pickers->addWidget(DTPDate);
    pickers->addWidget(DTPTIME);
    fields->addWidget(new QLabel(QStringLiteral("BACK DATE:")), 0, 0);
    fields->addLayout(pickers, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("TIN:")), 1, 0);
    fields->addWidget(txtTIN, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("Business Style:")), 2, 0);
    fields->addWidget(txtBusiness, 2, 1);
    fields->addWidget(new QLabel(QStringLiteral("OSCA/PWD ID:")), 3, 0);
    fields->addWidget(txtPWDID, 3, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdAccept);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblRefNum);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    txtTIN->setMinimumWidth(320);

    lookups::detail::SetFixedDialogFrame(this, false);
    ui::SetUpForm(this);
    ui::OnClick(cmdAccept, [this] { cmdAccept_Click(); });
    ui::OnClick(cmdCancel, [this] { reject(); });
}

// Spontaneous show events come from the window system, for instance when a minimised window is
// restored. They return early so that text already typed is not wiped.
void frmReceiptsInfo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    // Every showing loads the dialog afresh; the results of the last one stay until set.
    Accept = false;
    lblRefNum->setText(RefNum);
    // Both pickers get the same start value because cmdAccept_Click joins the date of one with the
    // time of the other and compares the pair with it.
    DTPDate->setDateTime(PickerStart);
    DTPTIME->setDateTime(PickerStart);
    txtTIN->clear();
    txtBusiness->clear();
    txtPWDID->clear();
    ui::CenterOnScreen(this);
    DTPDate->setFocus();
}

void frmReceiptsInfo::closeEvent(QCloseEvent *event)
{
    // No control box: only Accept and Cancel close the dialog.
    event->ignore();
}

void frmReceiptsInfo::cmdAccept_Click()
{
    // Year-first, zero-padded text sorts in date order, so a plain string comparison works:
    // 2018-07-31 is refused, 2018-08-01 and 2021-12-31 pass, 2022-01-01 is refused. The start date
    // 2018-09-17 lies inside the range, so untouched pickers pass too.
    const QString dateText = DTPDate->date().toString(QStringLiteral("yyyy-MM-dd"));
    const QString timeText = DTPTIME->time().toString(QStringLiteral("HH:mm:ss"));
    if (!(dateText > BackDateAfter && dateText <= BackDateUpTo)) {
        ui::MsgBox(QStringLiteral(
                           "Back Date Feature can only be used August 2018 up to December 2021"),
                   ui::OKOnly);
        return;
    }
    // Type 20 needs an ID whoever the client is, CF only when the client is not FEXO. The box is
    // not trimmed, so a single space counts as filled in.
    const bool idNeeded = DiscountType == QLatin1String("20")
            || (DiscountType == QLatin1String("CF") && State().ClientName != QLatin1String("FEXO"));
    if (txtPWDID->text().isEmpty() && idNeeded) {
        ui::MsgBox(QStringLiteral("Please enter OSCA/PWD ID."), ui::OKOnly | ui::Exclamation);
        return;
    }
    // Nothing is stored until both checks have passed: a refused entry leaves the dialog open,
    // Accept false and the earlier results unchanged.
    Accept = true;
    TIN = txtTIN->text();
    Business = txtBusiness->text();
    PWDID = txtPWDID->text();
    // The receipt goes on without an address when it cannot be read.
    try {
        // Accept is already true here, so a database error costs the address alone and the dialog
        // still closes as accepted.
        Address = GetPatientAddress(Hospnum);
    } catch (const db::DbError &e) {
        Address.clear();
        lookups::detail::ShowDatabaseError(
                QStringLiteral(
                        "The patient's address could not be read; the receipt goes without it."),
                e);
    }
    // Pickers left on their initial values choose no back date: the receipt takes the
    // server's time (that value's day is years past, and every receipt would carry it).
    const bool backDated = QDateTime(DTPDate->date(), DTPTIME->time()) != PickerStart;
    // 2019-03-05 with 08:30:00 gives "2019-03-05 08:30:00"; 2018-09-17 with 00:00:00 gives an
    // empty text, even when picked on purpose. Changing just the time to 00:00:01 already counts
    // as a back date.
    BackDateTime = backDated ? dateText + QLatin1Char(' ') + timeText : QString();
    accept();
}

QString frmReceiptsInfo::GetPatientAddress(const QString &hospitalNumber)
{
    db::Recordset rs = shell::CommonConnection().OpenRecordset(AddressSql, {hospitalNumber});
    return rs.Eof() ? QString() : rs.Text(QStringLiteral("Address"));
}

bool frmReceiptsInfo::IsSeniorAge(const QString &hospitalNumber)
{
    db::Recordset rs = shell::CommonConnection().OpenRecordset(
            QStringLiteral("select Patient_data.dbo.fn_computeAgeInYear(BirthDate, Getdate()) as "
                           "Age from Patient_data..tbmaster where HospNum = ?"),
            {hospitalNumber});
    // An unknown patient has no row and counts as not senior; an age of 59 gives false, 60 gives
    // true.
    return !rs.Eof() && rs.Fields(QStringLiteral("Age")).AsLong() >= 60;
}
