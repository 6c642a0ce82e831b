/*
 * Prepares and shows the credit card transactions for a period, a card and a date basis. View runs
 * one of four stored procedures, chosen by the mode buttons, and then ShowCreditCardReport opens
 * the report with its two subreports, offers an export, closes the dialog and shows the viewer.
 * The mode buttons and the batch fields are hidden and the daily mode is preset, so the user works
 * with the card, the dates and the basis. The card number goes to the procedure, while the card
 * name goes to the report.
 */
#include "frmCCReport.h"

#include "CriteriaDialog.h"
#include "ReportLaunch.h"
#include "clsCardBatch.h"
#include "lookups/clsCard.h"
#include "platform/db/Connection.h"
#include "platform/db/ProcedureCall.h"
#include "platform/db/Recordset.h"
#include "platform/db/TextForms.h"
#include "platform/report/Report.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"
#include "services/CommandGuard.h"
#include "services/ReportRunner.h"
#include "shell/RuntimeState.h"
#include "shell/ServiceConnections.h"

#include <QDateEdit>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>

using namespace criteria;

namespace {

// The leading backslash is needed: ReportFilePath appends this text to the report folder without
// adding a separator.
const QString ReportFile = QStringLiteral("\\ReportCreditCardTrans.rpt");

QLineEdit *box(const char *name, QWidget *parent, bool locked)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(locked);
    return edit;
}

QRadioButton *option(const char *name, const QString &text, QWidget *parent)
{
    auto *o = new QRadioButton(text, parent);
    o->setObjectName(QLatin1String(name));
    return o;
}

// The user's documents folder, made when missing.
QString exportFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QDir().mkpath(documents);
    return documents;
}

} // namespace

frmCCReport::frmCCReport(QWidget *owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("frmCCReport"));
    setWindowTitle(QStringLiteral("Credit Card Report"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    auto *grid = new QGridLayout(this);

    txtCardID = box("txtCardID", this, false);
    txtCardName = box("txtCardName", this, true);
    grid->addWidget(Caption(QStringLiteral("Card Type:"), this), 0, 0);
    grid->addWidget(txtCardID, 0, 1);
    grid->addWidget(txtCardName, 0, 2, 1, 2);

    // Index 0 is the start of the period and 1 its end; the object names carry the same index, as
    // in "dtpReportDate(0)".
    for (int i = 0; i < 2; ++i)
        dtpReportDate[i] = DatePicker(QStringLiteral("dtpReportDate(%1)").arg(i), this,
                                      QStringLiteral("MM/dd/yyyy"));
    grid->addWidget(Caption(QStringLiteral("Report Period:"), this), 1, 0);
    grid->addWidget(dtpReportDate[0], 1, 1);
    grid->addWidget(Caption(QStringLiteral("to"), this), 1, 2);
    grid->addWidget(dtpReportDate[1], 1, 3);

    optCollection = option("optCollection", QStringLiteral("Collection Date"), this);
    Option1 = option("Option1", QStringLiteral("Transaction Date"), this);
    auto *basis = new QGroupBox(this);
    auto *basisRow = new QHBoxLayout(basis);
    // Adding the two buttons to this row makes the group box their parent. Radio buttons exclude
    // each other only among siblings, so the choice of basis does not disturb the mode buttons.
    basisRow->addWidget(optCollection);
    basisRow->addWidget(Option1);
    optCollection->setChecked(true);
    grid->addWidget(basis, 2, 0, 1, 4);

    // The batch workflow: laid out, never shown.
    auto *modes = new QGroupBox(this);
    auto *modeRow = new QHBoxLayout(modes);
    optDaily = option("optDaily", QStringLiteral("&Daily Report"), modes);
    optPreview = option("optPreview", QStringLiteral("New Batch (&Preview)"), modes);
    optFinal = option("optFinal", QStringLiteral("New Batch (&Final)"), modes);
    optBatch = option("optBatch", QStringLiteral("&Reprint Batch"), modes);
    for (QRadioButton *o : {optDaily, optPreview, optFinal, optBatch}) {
        modeRow->addWidget(o);
        o->hide();
    }
    // cmdView_Click branches on this button although it is hidden. Without a preset mode none of
    // the four branches would match, and the report would open with no procedure run.
    optDaily->setChecked(true);
    modes->hide();
    grid->addWidget(modes, 3, 0, 1, 4);

    fraBatch = new QGroupBox(this);
    fraBatch->setObjectName(QStringLiteral("fraBatch"));
    auto *batchRow = new QHBoxLayout(fraBatch);
    txtBatch = box("txtBatch", fraBatch, false);
    cmdBatch = Button(QStringLiteral("cmdBatch"), QStringLiteral("..."), fraBatch);
    txtReportDate = box("txtReportDate", fraBatch, true);
    batchRow->addWidget(Caption(QStringLiteral(" Batch #"), fraBatch));
    batchRow->addWidget(txtBatch);
    batchRow->addWidget(cmdBatch);
    batchRow->addWidget(Caption(QStringLiteral(" Date"), fraBatch));
    batchRow->addWidget(txtReportDate);
    fraBatch->hide();
    grid->addWidget(fraBatch, 4, 0, 1, 4);
    // The list must open even when the number typed so far matches no batch; validation would hold
    // the focus in txtBatch.
    ui::SetCausesValidation(cmdBatch, false);
    // Tab from the batch number goes to a field that validates it, never to "...", which
    // would leave the number unchecked.
    setTabOrder(txtBatch, txtReportDate);
    setTabOrder(txtReportDate, cmdBatch);

    txtPrintDate = box("txtPrintDate", this, true);
    txtPrintDate->hide();
    grid->addWidget(txtPrintDate, 5, 0, 1, 4);

    cmdView = Button(QStringLiteral("cmdView"), QStringLiteral("&View Report"), this);
    cmdCancel = Button(QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"), this);
    grid->addWidget(cmdView, 6, 2);
    grid->addWidget(cmdCancel, 6, 3);
    // Cancel must be reachable from a field whose content is refused.
    ui::SetCausesValidation(cmdCancel, false);
    ui::SetCancelButton(this, cmdCancel);

    // Enter in this field looks up the card; an empty field is not looked up.
    ui::OnKeyDown(txtCardID, [this](int &key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            key = 0;
            if (!txtCardID->text().isEmpty())
                CommandGuard::Run([this] { txtCardID_Enter(); });
        }
    });
    // When the check itself throws, Cancel may not have been set yet. The guard then returns
    // false, and the unverified number keeps the focus.
    ui::OnValidate(txtBatch, [this](bool &Cancel) {
        if (!CommandGuard::Run([&] { txtBatch_Validate(Cancel); }))
            Cancel = true;
    });
    connect(cmdBatch, &QPushButton::clicked, this,
            [this] { CommandGuard::Run([this] { cmdBatch_Click(); }); });
    EnterAsTab(txtBatch);
    EnterAsTab(txtReportDate);
    // Entering either date switches back to the daily mode, which undoes the reprint mode that
    // txtBatch_Validate sets.
    for (QDateEdit *picker : dtpReportDate)
        ui::OnGotFocus(picker, [this] { optDaily->setChecked(true); });
    connect(cmdView, &QPushButton::clicked, this,
            [this] { CommandGuard::Run([this] { cmdView_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        // A View that failed after storing its start date leaves the dialog open; clearing the
        // date here keeps it from outliving the cancel.
        m_selectedDate.clear();
        reject();
    });

    // Runs last because it writes into the controls made above. A database error is caught by the
    // guard, so the window is still built.
    CommandGuard::Run([this] { Form_Load(); });
}

int frmCCReport::dateBasis() const
{
    // 1 stands for the collection date and 0 for the transaction date. The procedure, the report
    // and both subreports receive this same number.
    return optCollection->isChecked() ? 1 : 0;
}

void frmCCReport::Form_Load()
{
    // Both dates start at the server's date, so the default period is a single day. They are set
    // before the query and hold even if it fails.
    for (QDateEdit *picker : dtpReportDate)
        picker->setDate(StateDate(State().ServerDate));
    db::Recordset rs = shell::CommonConnection().OpenRecordset(
            QStringLiteral("SELECT * FROM BILLING..tbCashOptions"));
    // An empty options table leaves the print date blank.
    if (!rs.Eof())
        txtPrintDate->setText(db::GeneralDateText(rs.Text(QStringLiteral("CardReportDate"))));
}

void frmCCReport::txtCardID_Enter()
{
    clsCard card;
    card.Validate(txtCardID->text());
    // Both boxes are overwritten from the same card object, so that the number and the name stay a
    // pair.
    txtCardID->setText(card.Code());
    txtCardName->setText(card.CardName());
}

void frmCCReport::txtBatch_Validate(bool &Cancel)
{
    clsCardBatch batch;
    // Validate may replace its argument with the number picked from the list. It works on a copy,
    // so a failed check leaves the typed text alone.
    QString number = txtBatch->text();
    if (!batch.Validate(number, this)) {
        Cancel = true;
        return;
    }
    // A confirmed batch number selects the reprint mode, and the next View then runs the batch
    // procedure.
    optBatch->setChecked(true);
    txtBatch->setText(batch.Batch);
    txtReportDate->setText(db::GeneralDateText(batch.ReportDate));
}

void frmCCReport::cmdBatch_Click()
{
    clsCardBatch batch;
    QString number;
    if (!batch.Validate(number, this))
        return;
    // The number must be in the field before the check below, which reads it from there.
    txtBatch->setText(batch.Batch);
    // As an Enter in the field: the number is checked and the focus moves on. The check
    // runs here, not from a queued Tab: the list has just taken the window's activation,
    // and a Tab queued before the window has it back is dropped unchecked.
    bool cancel = false;
    txtBatch_Validate(cancel);
    (cancel ? txtBatch : txtReportDate)->setFocus();
}

void frmCCReport::cmdView_Click()
{
    db::Connection &c = shell::CommonConnection();
    {
        // This hourglass covers the procedure only. ShowCreditCardReport sets its own and needs
        // the normal pointer for its export question.
        ui::Hourglass hourglass;
        if (optDaily->isChecked()) {
            m_selectedDate = DateText(dtpReportDate[0]);
            m_endDate = DateText(dtpReportDate[1]);
            // The values go in this order: start, end, basis, card number. With 1 to 15 March
            // 2027, the collection date and card "5", the procedure gets the two dates, 1 and "5".
            c.Execute(db::ProcedureCall(QStringLiteral("BILLING..spCash_ReportCreditCard_Daily"))
                              .Text(m_selectedDate)
                              .Text(m_endDate)
                              .Number(QString::number(dateBasis()))
                              .Text(txtCardID->text()));
        } else if (optPreview->isChecked()) {
            c.Execute(
                    db::ProcedureCall(QStringLiteral("BILLING..spCash_ReportCreditCard_Preview")));
        } else if (optBatch->isChecked()) {
            c.Execute(db::ProcedureCall(QStringLiteral("BILLING..spCash_ReportCreditCard_Batch"))
                              .Text(txtBatch->text()));
        } else if (optFinal->isChecked()) {
            c.Execute(db::ProcedureCall(QStringLiteral("BILLING..spCash_ReportCreditCard_Final")));
            // Shows the new print date once the final run has succeeded; an error in the procedure
            // skips this line.
            txtPrintDate->setText(db::GeneralDateText(State().ServerDate));
        }
    }
    // Not reached when the procedure throws, so a failed run opens no report.
    ShowCreditCardReport();
}

void frmCCReport::ShowCreditCardReport()
{
    const RuntimeState &st = State();
    // Read from the pickers again instead of from m_selectedDate, which only the daily mode fills;
    // the report thus gets a period in the other modes too.
    const QString start = DateText(dtpReportDate[0]);
    const QString end = DateText(dtpReportDate[1]);
    const QString cardName = txtCardName->text().trimmed();
    const QString path = reports::ReportFilePath(ReportFile);
    {
        ui::Hourglass hourglass;
        // The report takes its values by position. The empty fourth value has to stay, because it
        // keeps the end date, the basis and the card name in the fifth, sixth and seventh places.
        ReportRunner::OpenReport(QStringLiteral("Billing"), path,
                                 {start, st.HospitalName.toUpper(), st.HospitalAddress, QString(),
                                  end, dateBasis(), cardName});
        // The subreports need only the period, the basis and the card name, and both receive the
        // same list.
        const QVariantList values {start, end, dateBasis(), cardName};
        ReportRunner::OpenSubreportWithLogOn(QStringLiteral("sum_creditcard"), values);
        ReportRunner::OpenSubreportWithLogOn(QStringLiteral("sum_percollector"), values);
    }
    // The question comes while the dialog is still open and before the viewer appears, so the
    // export is finished or declined first.
    if (ui::MsgBox(QStringLiteral("Do you want to export the file?"), ui::YesNo | ui::Information,
                   settings::ApplicationTitle())
        == ui::Answer::Yes) {
        // The time down to the second keeps repeated exports apart: 5 March 2027 at 14:07:09 gives
        // "ReportCreditCardTrans.2027.03.05.14.07.09.xls".
        const QString file = QStringLiteral("ReportCreditCardTrans.")
                + QDateTime::currentDateTime().toString(QStringLiteral("yyyy.MM.dd.HH.mm.ss"))
                + QStringLiteral(".xls");
        const QString target = QDir(exportFolder()).filePath(file);
        // Without a current report the export and its message are skipped, but the steps after
        // this block still run.
        if (auto &report = State().CurrentReport) {
            report::ExportOptions &options = report->ExportOptions();
            options.DiskFileName = target;
            options.DestinationType = report::ExportDestination::DiskFile;
            options.FormatType = report::ExportFormat::Excel5;
            options.PageHeadersOnce = true;
            // An export that throws leaves this method at once: the dialog stays open and the
            // viewer is not shown.
            report->Export(false);
            ui::MsgBox(QStringLiteral("Report was successfully exported to ")
                               + QFileInfo(target).absoluteFilePath(),
                       ui::Information, QStringLiteral("Information"));
        }
    }
    // Closes the dialog before the viewer opens, so that a modal dialog does not block it. The
    // method carries on after accept, which only hides the window and sets its result.
    accept();
    ReportRunner::ShowReport(false, QStringLiteral("Credit Card Transactions"), false, false);
}
