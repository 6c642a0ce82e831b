/*
 * Shows a fixed-size window with three tabs and handles the doctor's report on the first one; the
 * other two are separate page widgets, and a few voucher calls are passed on to one of them. The
 * report fields are turned into ordered value lists, which either open the report or feed an
 * upload stored under a batch key. An upload first looks for an existing batch, and the user's
 * answer is kept in a member flag that decides whether the old rows are deleted in the same
 * transaction. The tab must be built before the fields are reset, because the reset writes to its
 * widgets.
 */
#include "frmDozurOzud.h"
#include "RefundVoucherBatchPage.h"
#include "TaxWithheldPage.h"

#include "BankReportView.h"
#include "platform/db/Connection.h"
#include "platform/db/OwnTransaction.h"
#include "platform/db/ProcedureCall.h"
#include "platform/login/clsCurrentUser.h"
#include "platform/ui/Display.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"
#include "services/CommandGuard.h"
#include "shell/RuntimeState.h"
#include "shell/ScreenRegistry.h"
#include "shell/ServiceConnections.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace criteria;

namespace {

const QString Message = QStringLiteral("MESSAGE");

// Builds one of the three short inputs of the batch number. The length limit stops extra typing,
// but it does not force the field to be filled.
QLineEdit *dvField(const char *name, int length, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setMaxLength(length);
    box->setFixedWidth(60);
    EnterAsTab(box);
    return box;
}

// Gives empty text when nobody is logged in, so the value lists keep their length and the later
// values stay in position.
QString userName()
{
    const auto &user = State().CurrentUser;
    return user ? user->EmployeeName() : QString();
}

} // namespace

// The order matters: buildReportTab creates the Cancel button and the fields that SetCancelButton
// and Clear_All use afterwards.
frmDozurOzud::frmDozurOzud(QWidget *parent)
    : QWidget(parent,
              Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                      | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmDozurOzud"));
    setWindowTitle(QStringLiteral("Update Report Period"));
    // Closing the window also deletes it, so its members must not be used from outside once close
    // has been called.
    setAttribute(Qt::WA_DeleteOnClose);
    ui::SetUpForm(this);

    auto *layout = new QVBoxLayout(this);
    // Ties the window to the size its layout asks for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->addTab(buildReportTab(), QStringLiteral("DOCTOR'S REPORT"));
    AddOtherPages();
    layout->addWidget(SSTab1);

    ui::SetCancelButton(this, cmdCancel);
    Clear_All();
}

// Builds the controls from top to bottom and returns the page, which the constructor adds as the
// first tab. The order in which controls are appended to the lists counts, because other methods
// pick them by index.
QWidget *frmDozurOzud::buildReportTab()
{
    auto *tab = new QWidget(SSTab1);
    auto *grid = new QGridLayout(tab);

    auto *dates = new QHBoxLayout;
    dates->addWidget(Caption(QStringLiteral("Report Date:"), tab, true));
    // Each picker is appended before it is used by index: 0 is the start of the period and 1 is
    // the end.
    for (int i = 0; i < 2; ++i) {
        dtpReportDate << DatePicker(QStringLiteral("dtpReportDate(%1)").arg(i), tab,
                                    QStringLiteral("MM/dd/yyyy"));
        EnterAsTab(dtpReportDate[i]);
    }
    dates->addWidget(dtpReportDate[0]);
    dates->addWidget(Caption(QStringLiteral("to"), tab));
    dates->addWidget(dtpReportDate[1]);
    dates->addStretch();
    grid->addLayout(dates, 0, 0, 1, 2);

    Encoder = BuildEncoderPart(tab, false);
    // Hands over the address of m_loading, not its current value, so the flag that Clear_All
    // raises and lowers later can be seen there.
    EnableIdForPerEncoder(Encoder, &m_loading);
    grid->addWidget(Encoder.Frame, 1, 0, 1, 2);

    auto *criteriaFrame = Frame(QStringLiteral("fraReportCriteria"),
                                QStringLiteral("Report Criteria"), tab, true);
    auto *criteriaLayout = new QHBoxLayout(criteriaFrame);
    // Index 0 must stay the With Tax choice, since TaxOption tests only that button.
    optOptions << Option(QStringLiteral("optOptions"), 0, QStringLiteral("With Tax"), criteriaFrame)
               << Option(QStringLiteral("optOptions"), 1, QStringLiteral("Without Tax"),
                         criteriaFrame);
    criteriaLayout->addWidget(optOptions[0]);
    criteriaLayout->addWidget(optOptions[1]);
    chkVat = new QCheckBox(QStringLiteral("Include Vat in Report"), criteriaFrame);
    chkVat->setObjectName(QStringLiteral("chkVat"));
    criteriaLayout->addWidget(chkVat);
    grid->addWidget(criteriaFrame, 2, 0, 1, 2);

    auto *dv = Frame(QStringLiteral("fraDVNumber"), QStringLiteral("DV NUMBER"), tab, true);
    auto *dvLayout = new QHBoxLayout(dv);
    txtYear = dvField("txtYear", 4, dv);
    txtMonth = dvField("txtMonth", 2, dv);
    txtBatch = dvField("txtBatch", 4, dv);
    dvLayout->addWidget(Caption(QStringLiteral("YEAR:"), dv));
    dvLayout->addWidget(txtYear);
    dvLayout->addWidget(Caption(QStringLiteral("MONTH:"), dv));
    dvLayout->addWidget(txtMonth);
    dvLayout->addWidget(Caption(QStringLiteral("BATCH #:"), dv));
    dvLayout->addWidget(txtBatch);
    dvLayout->addStretch();
    grid->addWidget(dv, 3, 0, 1, 2);

    cmdView = Button(QStringLiteral("cmdView"), QStringLiteral("&View Report"), tab);
    cmdUpload = Button(QStringLiteral("cmdUpload"), QStringLiteral("&Upload Report"), tab);
    cmdViewUpload
            = Button(QStringLiteral("cmdViewUpload"), QStringLiteral("&View Uploaded Report"), tab);
    cmdCancel = Button(QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"), tab);
    // Cancel leaves without validating the encoder code.
    cmdCancel->setFocusPolicy(Qt::NoFocus);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {cmdView, cmdUpload, cmdViewUpload, cmdCancel})
        buttons->addWidget(b);
    grid->addLayout(buttons, 4, 0, 1, 2);

    connect(cmdView, &QPushButton::clicked, this, [this] { cmdView_Click(); });
    connect(cmdUpload, &QPushButton::clicked, this, [this] { cmdUpload_Click(); });
    connect(cmdViewUpload, &QPushButton::clicked, this, [this] { cmdViewUpload_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    return tab;
}

void frmDozurOzud::Initialize_Grid()
{
    Vouchers->Initialize_Grid();
}

// Passed on to the voucher page, which must exist by then; AddOtherPages creates it in the
// constructor.
void frmDozurOzud::Clear_Refund()
{
    Vouchers->Clear_Refund();
}

bool frmDozurOzud::Validate_Voucher()
{
    return Vouchers->Validate_Voucher();
}

// Runs after the report tab has been added. The voucher page can ask for that tab through its
// signal, and the handler selects it by index 0, so the report must stay the first tab.
void frmDozurOzud::AddOtherPages()
{
    Vouchers = new RefundVoucherBatchPage(SSTab1);
    Vouchers->setObjectName(QStringLiteral("RefundVoucherBatchPage"));
    SSTab1->addTab(Vouchers, QStringLiteral("REFUND VOUCHERS"));
    connect(Vouchers, &RefundVoucherBatchPage::ShowDoctorsReportTab, this,
            [this] { SSTab1->setCurrentIndex(0); });
    TaxWithheld = new TaxWithheldPage(SSTab1);
    TaxWithheld->setObjectName(QStringLiteral("TaxWithheldPage"));
    SSTab1->addTab(TaxWithheld, QStringLiteral("UPDATE TAX WITHHELD STATUS"));
}

// Centers the window only the first time it is shown. Hiding it and showing it again leaves it
// where the user moved it.
void frmDozurOzud::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_placed) {
        m_placed = true;
        ui::CenterOnScreen(this);
    }
}

// Puts the report tab back to its starting state: empty batch fields, both dates on the cut-off
// date, With Tax and VAT ticked. m_loading is up while the values are set, so it has to be lowered
// again at the end.
void frmDozurOzud::Clear_All()
{
    m_loading = true;
    txtYear->clear();
    txtMonth->clear();
    txtBatch->clear();
    const QDate cutOff = StateDate(State().CutOffDate);
    dtpReportDate[0]->setDate(cutOff);
    dtpReportDate[1]->setDate(cutOff);
    optReportOption[0]->setChecked(true);
    optOptions[0]->setChecked(true);
    chkVat->setChecked(true);
    // The code first: its change empties the name.
    LoadCollector(Encoder);
    txtCollectorID->setEnabled(true);
    m_loading = false;
}

// W stands for the first option being checked; anything else gives O. The same letter goes to the
// report, the subreports and the upload.
QString frmDozurOzud::TaxOption() const
{
    return optOptions[0]->isChecked() ? QStringLiteral("W") : QStringLiteral("O");
}

// Joins the three fields as typed, with no separator or padding: year 2031, month 07 and batch
// 0005 give 2031070005. The lookup and the delete both use this text, so they match the same rows.
QString frmDozurOzud::BatchKey() const
{
    return txtYear->text() + txtMonth->text() + txtBatch->text();
}

// The period, the encoder, the hospital and the user: the values both parts begin with.
QVariantList frmDozurOzud::CommonValues() const
{
    // The positions are a contract: Upload_Data takes the dates from 0 and 1, and the report lists
    // append their own values after these six.
    const RuntimeState &st = State();
    return {DateText(dtpReportDate[0]), DateText(dtpReportDate[1]),
            SelectedCollectorCode(),    st.HospitalName,
            st.HospitalAddress,         userName()};
}

QString frmDozurOzud::SelectedCollectorCode() const
{
    return criteria::SelectedCollector(Encoder);
}

// Ten values in all: the six common ones, the tax letter, then year, month and batch as separate
// texts rather than the joined key.
QVariantList frmDozurOzud::ReportValues() const
{
    return CommonValues() << TaxOption() << txtYear->text() << txtMonth->text() << txtBatch->text();
}

// Nine values: two empty texts hold places seven and eight, so the tax letter comes ninth here but
// seventh in ReportValues. Leaving the empty texts out would shift it.
QVariantList frmDozurOzud::SubreportValues() const
{
    return CommonValues() << QString() << QString() << TaxOption();
}

// VAT picks the file only together with m_strReport 1 or 2. VAT unticked, or another value in
// m_strReport, falls through to the last file.
QString frmDozurOzud::ReportFile() const
{
    if (chkVat->isChecked() && m_strReport == QLatin1String("1"))
        return QStringLiteral("\\PerDoctorsReport_UB.rpt");
    if (chkVat->isChecked() && m_strReport == QLatin1String("2"))
        return QStringLiteral("\\PerDoctorsReport_UB_Summary.rpt");
    return QStringLiteral("\\PerDoctorsReport_WO.rpt");
}

void frmDozurOzud::cmdView_Click()
{
    QList<reports::SubreportValues> subreports;
    // Both subreports get the same value list. When m_strReport is 2, the list of subreports stays
    // empty.
    if (m_strReport != QLatin1String("2")) {
        const QVariantList sub = SubreportValues();
        subreports = {{QStringLiteral("WithoutBankAccount"), sub},
                      {QStringLiteral("WithBankAccount"), sub}};
    }
    bankreport::ShowAndOfferText(this, ReportFile(), ReportValues(), subreports,
                                 QStringLiteral("List of Payments - Per Doctor"));
}

// Returns true when the upload may go ahead: either no row has this key, or the user agreed to
// overwrite. A database error is not handled here but reaches cmdUpload_Click, which reports it.
bool frmDozurOzud::Check_Upload()
{
    // Cleared first, so that consent given for one batch cannot carry over to another key in a
    // later attempt.
    m_replaceBatch = false;
    const QString key = BatchKey();
    const db::Recordset stored = shell::CommonConnection().OpenRecordset(
            QStringLiteral("SELECT Batch FROM tbDoctorsReportUB WHERE Batch = ?"), {key});
    if (stored.RecordCount() == 0)
        return true;
    if (ui::MsgBox(QStringLiteral("There is an existing Record for Batch ") + key
                           + QStringLiteral(". Do you want to overwrite the existing record(s)?"),
                   ui::OKCancel, Message)
        != ui::Answer::OK)
        return false;
    m_replaceBatch = true;
    return true;
}

// Call it only after Check_Upload has returned true, because m_replaceBatch comes from there. On
// failure it returns false and leaves the reason in m_uploadError for the caller to show.
bool frmDozurOzud::Upload_Data()
{
    m_uploadError.clear();
    const QString key = BatchKey();
    const QVariantList values = CommonValues();
    try {
        // The old batch goes only with the new one: a failed upload keeps it.
        db::RunInOwnTransaction(shell::CommonConnection(), [&](db::Connection &connection) {
            // The delete uses the connection passed in, not the common one, so that it belongs to
            // the same transaction as the upload that follows.
            if (m_replaceBatch)
                connection.Execute(QStringLiteral("DELETE FROM tbDoctorsReportUB WHERE Batch = ?"),
                                   {key});
            connection.Execute(
                    db::ProcedureCall(QStringLiteral("Billing..spCash_UpLoadDoctorsReport_UB"))
                            .Text(values[0].toString())
                            .Text(values[1].toString())
                            .Text(SelectedCollectorCode())
                            .Text(TaxOption())
                            .Text(txtYear->text())
                            .Text(txtMonth->text())
                            .Text(txtBatch->text()));
        });
    } catch (const std::exception &e) {
        m_uploadError = CommandGuard::ErrorText(e);
        return false;
    }
    m_replaceBatch = false;
    return true;
}

// Goes from the field check to the overwrite question and then the upload. An empty field stops it
// before the database is touched, since the batch key would be incomplete. Success closes the
// window; a failure keeps it open with the entries in place for another try.
void frmDozurOzud::cmdUpload_Click()
{
    if (txtYear->text().isEmpty() || txtMonth->text().isEmpty() || txtBatch->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Check values provided in DV Number(YEAR, MONTH, BATCH)!"),
                   ui::OKOnly, Message);
        return;
    }
    try {
        if (!Check_Upload())
            return;
    } catch (const std::exception &e) {
        ui::MsgBox(CommandGuard::ErrorText(QStringLiteral("The batch cannot be checked."), e),
                   ui::OKOnly | ui::Critical);
        return;
    }
    if (Upload_Data()) {
        ui::MsgBox(QStringLiteral("Data Successfully Uploaded!"), ui::Information, Message);
        close();
        return;
    }
    ui::MsgBox(QStringLiteral("There is an error encountered while uploading. Please try again.")
                       + QLatin1Char('\n') + m_uploadError,
               ui::Information, Message);
}

// Opens the other screen by its registered name and hands it a value as a Qt property, so its
// class need not be known here.
void frmDozurOzud::cmdViewUpload_Click()
{
    ScreenRegistry::Instance().ShowModeless(
            QStringLiteral("frmDVNumber"), this,
            [](QWidget *screen) { screen->setProperty("ReportVoucherType", 1); });
}

void frmDozurOzud::cmdCancel_Click()
{
    m_startDate.clear();
    close();
}
