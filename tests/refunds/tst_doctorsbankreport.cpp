// The doctors' payment lists for the bank: which file runs with which values, the text
// export beside the report, the bank's text byte for byte, the batch dialog, and every file
// printed on the demo data.
#include "../support/GivenValues.h"
#include "../support/PdfText.h"
#include "../support/ReportScreens.h"
#include "../support/StandInReport.h"
#include "platform/ui/testing/UiScript.h"
#include "refunds/RefundVoucherBatchPage.h"
#include "refunds/Screens.h"
#include "refunds/frmDVNumber.h"
#include "refunds/frmDozurOzud.h"
#include "reports/ReportLaunch.h"
#include "services/ReportRunner.h"
#include "shell/RuntimeState.h"
#include "shell/ScreenRegistry.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

using ui::testing::UiScript;

namespace {

// The question asked after View is clicked, whichever dialog it was clicked in. The tests compare
// the text and title in full, so a change of wording in the program has to be made here too.
const QString Export = QStringLiteral("Do you wish to export the report?");
const QString ExportTitle = QStringLiteral("Export Report to Disk");

// Lists the values held by the two subreports, one string each, in the order named here: the list
// without bank accounts first. viewReport compares against that order, and expects an empty list
// when the subreports were given no values.
QStringList subreportValues(const report::Report &rpt)
{
    return GivenSubreports(
            rpt, {QStringLiteral("WithoutBankAccount"), QStringLiteral("WithBankAccount")});
}

// Takes the last piece of the path, so a report run from the temporary folder as
// ".../PerDoctorsReport_UB.rpt" compares as "PerDoctorsReport_UB.rpt". With no current report it
// gives an empty string, which makes a comparison fail instead of dereferencing null.
QString reportName()
{
    return State().CurrentReport ? State().CurrentReport->FileName().section(QLatin1Char('/'), -1)
                                 : QString();
}

} // namespace

// Each test gets its own signed-in database and its own copy of the report files from init(), and
// cleanup() takes both away. A test may therefore insert fees, delete a report or write exports
// without touching the next one.
class tst_doctorsbankreport : public QObject
{
    Q_OBJECT

    std::unique_ptr<SignedInFixture> m_db;
    // The copy of the shipped reports that the program runs from. Exports land here too unless the
    // folder check says otherwise, so it must live as long as the viewers and screens that use it.
    std::unique_ptr<QTemporaryDir> m_reports;
    // HOME as it was before the first test. exportBesideTheReport points the variable at a
    // temporary folder, and cleanup() puts this value back.
    QByteArray m_home;

    // Opens the doctors' report screen through the registry, as the program does, with the report
    // kind passed by property name in the setup callback. The caller does not own the result: a
    // successful View closes and deletes the screen, so the tests hold it in a QPointer, and
    // cleanup() deletes one that is left.
    static frmDozurOzud *openScreen(const QString &strReport, bool vat, const QDate &start,
                                    const QDate &end)
    {
        auto *screen = qobject_cast<frmDozurOzud *>(ScreenRegistry::Instance().ShowModeless(
                QStringLiteral("frmDozurOzud"), nullptr,
                [&](QWidget *w) { w->setProperty("strReport", strReport); }));
        // Set after the screen is shown, because its load fills in defaults of its own: the
        // cut-off date in both pickers and the VAT box checked, as loadAndCancel shows. Set
        // earlier, these values would be overwritten.
        screen->chkVat->setChecked(vat);
        screen->dtpReportDate[0]->setDate(start);
        screen->dtpReportDate[1]->setDate(end);
        return screen;
    }

    // Three doctors paid on 04/20/2027: one without a bank account, one with a long name
    // written with "Ñ" and an apostrophe, and one with VAT.
    void addBankDoctors()
    {
        // D901's empty DoctorCode is what puts him on the list without a bank account; for the
        // other two the code is the account number. The doubled apostrophe is SQL quoting and
        // stores a single one.
        m_db->Exec(QStringLiteral(
                "INSERT INTO build_file..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, "
                "DoctorCode, WRate, VATRate) VALUES "
                "('D901', 'Esguerra', 'Paolo', 'Lim', '', 10, 0), "
                "('D902', 'O''Brien-Muñoz y Villaseñor', 'María Concepción', 'Ibañez', "
                "'BDO-0012345678901234', 10, 0), "
                "('D903', 'Yap', 'Grace', 'Tan', 'UB0055-1212', 10, 0.12)"));
        // D902 is paid on two receipts, so the bank line has to add them up: 3000 - 300 tax, plus
        // 12345.67 - 0, makes 15045.67. That sum is the net amount bankTextIsGolden looks for.
        m_db->Exec(QStringLiteral(
                "INSERT INTO billing..tbCashPaymentDetail (PaymentFrom, Amount, UserID, DrCr, "
                "CutOffDate, IDNum, RevenueID, ItemID, RefNum, WithholdingTax, TransDate) VALUES "
                "('QUIMPO, ERNESTO LIM', 1250.5, '0001', 'P', '2027-04-20 00:00:00', '1005', 'MD', "
                "'D901', 'OR0990001A', 125.05, '2027-04-20 09:00:00'), "
                "('QUIMPO, ERNESTO LIM', 3000, '0001', 'P', '2027-04-20 00:00:00', '1005', 'MD', "
                "'D902', 'OR0990001A', 300, '2027-04-20 09:00:00'), "
                "('QUIMPO, ERNESTO LIM', 1120, '0001', 'P', '2027-04-20 00:00:00', '1005', 'MD', "
                "'D903', 'OR0990002A', 100, '2027-04-20 10:00:00'), "
                "('QUIMPO, ERNESTO LIM', 12345.67, '0001', 'P', '2027-04-20 00:00:00', '1005', "
                "'MD', 'D902', 'OR0990002A', 0, '2027-04-20 10:00:00')"));
    }

private slots:
    // Runs once, before any test. HOME has to be read here, while it still has its real value.
    void initTestCase()
    {
        RegisterRefundsScreens();
        m_home = qgetenv("HOME");
    }
    // Builds the surroundings of one test: the report files first, since the sign-in is given
    // their folder, and then the State() values, which are set after the sign-in so that they are
    // the ones in force.
    void init()
    {
        m_reports = std::make_unique<QTemporaryDir>();
        const QDir shipped(QStringLiteral(CLIENT_REPORTS));
        // QVERIFY leaves init() at the first file that cannot be copied, so the test fails at its
        // cause and not later with a missing report.
        for (const QString &file : shipped.entryList(QDir::Files))
            QVERIFY(QFile::copy(shipped.filePath(file), m_reports->filePath(file)));
        m_db = SignInWithReports(m_reports->path());
        // The address printed on the reports; the expected value lists below repeat it word for
        // word.
        State().HospitalAddress = QStringLiteral("12 RIVER ROAD, SAN JOSE");
        State().CutOffDate = QStringLiteral("03/01/2022");
        // Pins the workstation's day to the same day as the cut-off date, 1 March 2022. The export
        // names expected below end in 03012022 on whatever day the tests run.
        reports::testing::SetWorkstationDate(QDate(2022, 3, 1));
    }
    void cleanup()
    {
        // The widgets are collected before anything is deleted, and as QPointers: deleting one
        // window can take another with it, and the pointer then turns null, which delete ignores.
        QList<QPointer<QWidget>> screens;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<frmDozurOzud *>(w) || qobject_cast<frmDVNumber *>(w))
                screens << w;
        for (const QPointer<QWidget> &w : screens)
            delete w.data();
        // Viewers go while the database and the report folder still exist; both are released
        // further down, and State() is cleared last.
        qDeleteAll(OpenReportViewers());
        // The empty date and the empty function replace what init() and exportBesideTheReport
        // installed, so that neither carries over into the next test.
        reports::testing::SetWorkstationDate({});
        reports::testing::SetFolderWritableCheck({});
        qputenv("HOME", m_home);
        qunsetenv("XDG_CONFIG_HOME");
        m_db.reset();
        m_reports.reset();
        ResetState();
    }

    // The file by strReport and the VAT box; the ten values, and the subreports' nine
    // unless the summary runs; the screen closes before the viewer opens.
    void viewReport_data()
    {
        QTest::addColumn<QString>("strReport");
        QTest::addColumn<bool>("vat");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("subreports");
        QTest::newRow("detailed, VAT") << "1" << true << "PerDoctorsReport_UB.rpt" << true;
        QTest::newRow("summary, VAT") << "2" << true << "PerDoctorsReport_UB_Summary.rpt" << false;
        // With VAT off, the detailed and the summary choice run the same file. They differ in one
        // thing only: the detailed one hands the subreports their values and the summary does not.
        QTest::newRow("detailed, no VAT") << "1" << false << "PerDoctorsReport_WO.rpt" << true;
        QTest::newRow("summary, no VAT") << "2" << false << "PerDoctorsReport_WO.rpt" << false;
    }
    void viewReport()
    {
        QFETCH(QString, strReport);
        QFETCH(bool, vat);
        QFETCH(QString, file);
        QFETCH(bool, subreports);
        // A QPointer, because View closes the screen and it is later destroyed; the pointer
        // turning null is what the last check of this test reads.
        QPointer<frmDozurOzud> screen
                = openScreen(strReport, vat, QDate(2022, 3, 1), QDate(2022, 3, 31));
        screen->txtYear->setText(QStringLiteral("2022"));
        screen->txtMonth->setText(QStringLiteral("03"));
        screen->txtBatch->setText(QStringLiteral("1"));
        UiScript script;
        // Answering No ends the matter: no second box is expected, and Done() checks that the
        // expected one really came.
        script.ExpectBox(Export, ui::YesNo, ExportTitle, ui::Answer::No);
        screen->cmdView->click();
        QVERIFY(script.Done());
        // At this point the screen may be hidden and not yet destroyed, so both states are
        // accepted. The destruction itself is checked at the end.
        QVERIFY(!screen || !screen->isVisible());
        QCOMPARE(reportName(), file);
        const QString user = State().CurrentUser->EmployeeName();
        // The report keeps the two dates as dates.
        const QString common = QStringLiteral("2022-03-01|2022-03-31||RIVERSIDE GENERAL HOSPITAL|"
                                              "12 RIVER ROAD, SAN JOSE|")
                + user;
        // The ten values in order: start, end, collector, hospital, address, user, tax option,
        // year, month and batch. The collector is empty because the report covers all encoders,
        // although the collector box holds a code.
        QCOMPARE(GivenValues(*State().CurrentReport).join(QLatin1Char('|')),
                 common + QStringLiteral("|W|2022|03|1"));
        // The subreports' nine values are the same first six, then two empty ones, then the tax
        // option. Year, month and batch are not passed to them.
        const QString sub = common + QStringLiteral("|||W");
        const QStringList expected = subreports
                ? QStringList {"WithoutBankAccount: " + sub, "WithBankAccount: " + sub}
                : QStringList {};
        QCOMPARE(subreportValues(*State().CurrentReport), expected);
        // Exactly one viewer: setting values for the two subreports must not open windows of their
        // own.
        QCOMPARE(OpenReportViewers().size(), 1);
        QCOMPARE(OpenReportViewers().first()->windowTitle(),
                 QStringLiteral("List of Payments - Per Doctor"));
        // Deferred deletes are not handled by ordinary event processing outside the event loop, so
        // they are sent by name here. After that the QPointer must be null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!screen);
    }

    // "Per Encoder" passes the trimmed code, "Without Tax" "O".
    void perEncoderWithoutTax()
    {
        // Starts from the load's state, in which the first option is checked and the collector box
        // is nevertheless enabled.
        QPointer<frmDozurOzud> screen
                = openScreen(QStringLiteral("1"), true, QDate(2022, 3, 1), QDate(2022, 3, 31));
        QVERIFY(screen->txtCollectorID->isEnabled());
        // The first option is already checked, so clicking it alone would change nothing. Going to
        // the second and back makes it a real change, and that is what disables the box.
        screen->optReportOption[1]->click();
        screen->optReportOption[0]->click();
        QVERIFY(!screen->txtCollectorID->isEnabled());
        screen->optReportOption[1]->click();
        QVERIFY(screen->txtCollectorID->isEnabled());
        // The blanks around the code are deliberate: the third value below must come out as "0001"
        // without them.
        screen->txtCollectorID->setText(QStringLiteral(" 0001 "));
        screen->optOptions[1]->click();
        UiScript script;
        script.ExpectBox(Export, ui::YesNo, ExportTitle, ui::Answer::No);
        screen->cmdView->click();
        QVERIFY(script.Done());
        const QStringList values = GivenValues(*State().CurrentReport);
        // Index 2 is the collector and index 6 the tax option, counted from 0 in the ten values
        // that viewReport checks whole.
        QCOMPARE(values.value(2), QStringLiteral("0001"));
        QCOMPARE(values.value(6), QStringLiteral("O"));
        // Compares only the tail, which skips the subreport's name and the two dates. The three
        // bars before "O" enclose the two empty values.
        QVERIFY(subreportValues(*State().CurrentReport)
                        .first()
                        .endsWith(
                                QLatin1String(
                                        "|0001|RIVERSIDE GENERAL HOSPITAL|12 RIVER ROAD, SAN JOSE|")
                                + State().CurrentUser->EmployeeName() + QLatin1String("|||O")));
    }

    // Yes on 03/01/2022 writes PerDoctorsReport_UB03012022.txt beside the report and says
    // so; a report folder that takes no file sends it to the documents folder.
    void exportBesideTheReport_data()
    {
        QTest::addColumn<bool>("writable");
        QTest::newRow("report folder") << true;
        QTest::newRow("documents folder") << false;
    }
    void exportBesideTheReport()
    {
        QFETCH(bool, writable);
        // On Linux, Qt finds the documents folder from HOME and from the user-dirs.dirs file under
        // XDG_CONFIG_HOME. Both are pointed into this temporary folder, so the test does not write
        // to the real documents folder of whoever runs it.
        QTemporaryDir home;
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral(".config")).toUtf8());
        // The answer of the folder check is replaced and the folder's permissions are left alone,
        // since permissions would not hold back a run as root.
        if (!writable)
            reports::testing::SetFolderWritableCheck([](const QString &) { return false; });
        // Must be worked out after HOME is changed, or it would name the real documents folder.
        const QString folder = writable
                ? m_reports->path()
                : QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        const QString path
                = QDir(folder).filePath(QStringLiteral("PerDoctorsReport_UB03012022.txt"));
        QPointer<frmDozurOzud> screen
                = openScreen(QStringLiteral("1"), true, QDate(2022, 3, 1), QDate(2022, 3, 31));
        UiScript script;
        script.ExpectBox(Export, ui::YesNo, ExportTitle, ui::Answer::Yes);
        // The second box names the full path, so this also checks which of the two folders was
        // chosen before the file is opened.
        script.ExpectBox(QStringLiteral("Report was successfully exported to ") + path,
                         ui::Information, QStringLiteral("Information"), ui::Answer::OK);
        screen->cmdView->click();
        QVERIFY(script.Done());
        QFile text(path);
        QVERIFY2(text.open(QIODevice::ReadOnly), qPrintable(path));
        // Only the heading is looked for, to show that the file holds this report as text. The
        // exact bytes are left to bankTextIsGolden.
        QVERIFY(text.readAll().contains("LIST OF PAYMENTS - PER DOCTOR"));
    }

    // An export that cannot be written says why and reports no success.
    void failedExportSaysWhy()
    {
        // A directory that already has the export's name makes opening the file for writing fail,
        // while the report folder itself still accepts files and the export is not sent elsewhere.
        QVERIFY(QDir(m_reports->path()).mkdir(QStringLiteral("PerDoctorsReport_UB03012022.txt")));
        QPointer<frmDozurOzud> screen
                = openScreen(QStringLiteral("1"), true, QDate(2022, 3, 1), QDate(2022, 3, 31));
        UiScript script;
        script.ExpectBox(Export, ui::YesNo, ExportTitle, ui::Answer::Yes);
        script.ExpectBoxStartingWith(QStringLiteral("The report was not exported."),
                                     ui::OKOnly | ui::Critical, ui::Answer::OK);
        screen->cmdView->click();
        QVERIFY(script.Done());
        // The failed export does not cost the user the report: its viewer is open all the same.
        QCOMPARE(OpenReportViewers().size(), 1);
    }

    // The bank's text for three doctors, byte for byte: the doctor without an account is
    // listed apart; the long name is cut to 40 characters, in Latin-1.
    void bankTextIsGolden()
    {
        // The fees have to be in the database before View runs the report. 20 April 2027 is used
        // for both dates, so the list holds just the three doctors added here.
        addBankDoctors();
        QPointer<frmDozurOzud> screen
                = openScreen(QStringLiteral("1"), true, QDate(2027, 4, 20), QDate(2027, 4, 20));
        screen->txtYear->setText(QStringLiteral("2027"));
        screen->txtMonth->setText(QStringLiteral("04"));
        screen->txtBatch->setText(QStringLiteral("2"));
        UiScript script;
        script.ExpectBox(Export, ui::YesNo, ExportTitle, ui::Answer::Yes);
        script.ExpectBoxStartingWith(QStringLiteral("Report was successfully exported to "),
                                     ui::Information, ui::Answer::OK);
        screen->cmdView->click();
        QVERIFY(script.Done());
        // The name still ends in 03012022 although the period is April 2027: it follows the pinned
        // day, not the dates of the report.
        QFile text(m_reports->filePath(QStringLiteral("PerDoctorsReport_UB03012022.txt")));
        QVERIFY(text.open(QIODevice::ReadOnly));
        const QByteArray bytes = text.readAll();
        QFile golden(QStringLiteral(GOLDEN_DIR "/doctorsbank.txt"));
        // With WRITE_GOLDEN set, this run's bytes become the golden file and the comparison below
        // then holds by itself. Look through the change to the golden file before keeping it.
        if (!qEnvironmentVariableIsEmpty("WRITE_GOLDEN") && golden.open(QIODevice::WriteOnly))
            golden.write(bytes);
        // Closes the file after a rewrite so that it can be opened again for reading; when it was
        // never opened, this does nothing.
        golden.close();
        QVERIFY(golden.open(QIODevice::ReadOnly));
        // The line looked for next is 75 characters and a CR LF: 20 of account, 40 of name, and
        // 15045.67 with seven blanks before it to fill 15. The name stops after "Concep", its 40th
        // character, and each accented letter takes one byte.
        QCOMPARE(bytes, golden.readAll());
        // The bank's lines: account (20), name (40), net (15, right).
        QVERIFY(bytes.contains(
                QStringLiteral("BDO-0012345678901234O'Brien-Mu\u00f1oz y "
                               "Villase\u00f1or, Mar\u00eda Concep       15045.67\r\n")
                        .toLatin1()));
    }

    // Type 1 prints the uploaded batch, type 2 the posted refund vouchers (a stand-in file
    // here), each with the four values; the batch box is empty at each showing.
    void batchDialog_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("file");
        QTest::newRow("uploaded") << 1 << "PerDoctorsReportUploaded_UB.rpt";
        QTest::newRow("refund vouchers") << 2 << "rptPostedRefundVoucher.rpt";
    }
    void batchDialog()
    {
        QFETCH(int, type);
        QFETCH(QString, file);
        // The file is written into the temporary folder before the dialog opens. Leaving this
        // block closes it, so its contents are on disk when the report is run.
        if (type == 2) {
            QFile standIn(m_reports->filePath(file));
            QVERIFY(standIn.open(QIODevice::WriteOnly));
            standIn.write(StandInReport(QStringLiteral("rptPostedRefundVoucher"), 4, {}));
        }
        // A function because the dialog is shown twice. The type goes in by property name at each
        // showing.
        const auto open = [type] {
            return qobject_cast<frmDVNumber *>(ScreenRegistry::Instance().ShowModeless(
                    QStringLiteral("frmDVNumber"), nullptr,
                    [type](QWidget *w) { w->setProperty("ReportVoucherType", type); }));
        };
        QPointer<frmDVNumber> dialog = open();
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Enter Batch Number"));
        QCOMPARE(dialog->txtBatch->maxLength(), 10);
        // Text left behind by a cancelled showing, to prove that the next showing starts with an
        // empty box.
        dialog->txtBatch->setText(QStringLiteral("x"));
        dialog->cmdCancel->click();
        QVERIFY(!dialog || !dialog->isVisible());
        // Cancel must not have run a report; init() starts each test with a fresh state, so
        // anything found here would come from this dialog.
        QVERIFY(!State().CurrentReport);
        dialog = open();
        QVERIFY(dialog->txtBatch->text().isEmpty());
        dialog->txtBatch->setText(QStringLiteral("2027021"));
        UiScript script;
        script.ExpectBox(Export, ui::YesNo, ExportTitle, ui::Answer::Yes);
        // The report's own base name followed by the day: rptPostedRefundVoucher.rpt is exported
        // as rptPostedRefundVoucher03012022.txt.
        script.ExpectBox(QStringLiteral("Report was successfully exported to ")
                                 + m_reports->filePath(QFileInfo(file).completeBaseName()
                                                       + QStringLiteral("03012022.txt")),
                         ui::Information, QStringLiteral("Information"), ui::Answer::OK);
        dialog->cmdView->click();
        QVERIFY(script.Done());
        QVERIFY(!dialog || !dialog->isVisible());
        QCOMPARE(reportName(), file);
        // Hospital, address, user and batch, in that order. Both types pass the same four, so only
        // the file tells them apart.
        QCOMPARE(GivenValues(*State().CurrentReport),
                 (QStringList {"RIVERSIDE GENERAL HOSPITAL", "12 RIVER ROAD, SAN JOSE",
                               State().CurrentUser->EmployeeName(), "2027021"}));
        // The viewer has this title for both types, the refund vouchers included.
        QCOMPARE(OpenReportViewers().first()->windowTitle(),
                 QStringLiteral("List of Payments - Per Doctor (UPLOADED)"));
    }

    // A missing report file is said, nothing is shown and the dialog stays; "View Uploaded
    // Report" opens the uploaded report's dialog, also after type 2 was used.
    void missingFileAndViewUploaded()
    {
        // Makes sure the type 2 report is not there. The result is ignored, because a file that
        // was already absent serves just as well.
        QFile::remove(m_reports->filePath(QStringLiteral("rptPostedRefundVoucher.rpt")));
        QPointer<frmDVNumber> dialog
                = qobject_cast<frmDVNumber *>(ScreenRegistry::Instance().ShowModeless(
                        QStringLiteral("frmDVNumber"), nullptr,
                        [](QWidget *w) { w->setProperty("ReportVoucherType", 2); }));
        {
            // The block ends this script before the second half of the test, where no box is
            // expected.
            UiScript script;
            script.ExpectBoxStartingWith(QStringLiteral("The report cannot be shown."),
                                         ui::OKOnly | ui::Critical, ui::Answer::OK);
            dialog->cmdView->click();
            QVERIFY(script.Done());
        }
        QVERIFY(dialog->isVisible());
        QVERIFY(OpenReportViewers().isEmpty());
        dialog->close();
        QPointer<frmDozurOzud> screen
                = openScreen(QStringLiteral("1"), true, QDate(2022, 3, 1), QDate(2022, 3, 31));
        // The dialog was last used with type 2. Opening it from this button must set type 1 again
        // and not keep the old value.
        screen->cmdViewUpload->click();
        // Looks up the registry's instance without opening one, so a button that did nothing would
        // leave a null pointer or a hidden dialog here.
        auto *uploaded = qobject_cast<frmDVNumber *>(
                ScreenRegistry::Instance().Existing(QStringLiteral("frmDVNumber")));
        QVERIFY(uploaded && uploaded->isVisible());
        QCOMPARE(uploaded->ReportVoucherType(), 1);
        QVERIFY(screen->isVisible());
    }

    // The load's defaults; Escape cancels without checking the code.
    void loadAndCancel()
    {
        // Differs on purpose from the workstation's day set in init(), 1 March 2022, so the two
        // picker checks show that the defaults come from the cut-off date.
        State().CutOffDate = QStringLiteral("02/15/2027");
        QPointer<frmDozurOzud> screen = qobject_cast<frmDozurOzud *>(
                ScreenRegistry::Instance().ShowModeless(QStringLiteral("frmDozurOzud"), nullptr));
        QCOMPARE(screen->windowTitle(), QStringLiteral("Update Report Period"));
        QStringList tabs;
        for (int i = 0; i < screen->SSTab1->count(); ++i)
            tabs << screen->SSTab1->tabText(i);
        QCOMPARE(
                tabs,
                (QStringList {"DOCTOR'S REPORT", "REFUND VOUCHERS", "UPDATE TAX WITHHELD STATUS"}));
        QCOMPARE(screen->dtpReportDate[0]->date(), QDate(2027, 2, 15));
        QCOMPARE(screen->dtpReportDate[1]->date(), QDate(2027, 2, 15));
        QVERIFY(screen->optReportOption[0]->isChecked());
        // Enabled although the first option is checked; the box is disabled only when that option
        // is chosen by a change, as perEncoderWithoutTax does.
        QVERIFY(screen->txtCollectorID->isEnabled());
        QCOMPARE(screen->txtCollectorID->text(), QStringLiteral("0001"));
        QCOMPARE(screen->txtCollectorName->text(), State().CashierName);
        QVERIFY(screen->optOptions[0]->isChecked());
        QVERIFY(screen->chkVat->isChecked());
        for (QLineEdit *box : {screen->txtYear, screen->txtMonth, screen->txtBatch})
            QVERIFY(box->text().isEmpty());
        QCOMPARE(screen->txtYear->maxLength(), 4);
        QCOMPARE(screen->txtMonth->maxLength(), 2);
        QCOMPARE(screen->txtBatch->maxLength(), 4);
        // The other tabs hold their own pages; a saved batch brings tab 0 back.
        QVERIFY(screen->SSTab1->widget(1)->findChild<QWidget *>(QStringLiteral("grdDetails")));
        QVERIFY(screen->SSTab1->widget(2)->findChild<QWidget *>(QStringLiteral("chkWTax")));
        screen->SSTab1->setCurrentIndex(1);
        // Emitted by hand, which tests the connection to the tab without having to save a batch of
        // vouchers first.
        emit screen->Vouchers->ShowDoctorsReportTab();
        QCOMPARE(screen->SSTab1->currentIndex(), 0);
        // These members stay empty after the load, even though the date pickers and the collector
        // box already show values.
        for (const QString &member :
             {screen->StartDate(), screen->EndDate(), screen->SelectedCollector(), screen->Shift(),
              screen->ShiftName()})
            QVERIFY(member.isEmpty());
        // Moving the focus only raises the events that trigger the code's check when the window is
        // active, so without this wait the Escape test could pass without testing anything.
        screen->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(screen));
        screen->optReportOption[1]->click();
        screen->txtCollectorID->setFocus();
        // A code that would be refused if leaving the box checked it. Escape has to close the
        // screen without that happening.
        screen->txtCollectorID->setText(QStringLiteral("NOBODY"));
        UiScript script; // no "Collector not found on file."
        QTest::keyClick(screen->txtCollectorID, Qt::Key_Escape);
        QVERIFY(script.Done());
        QVERIFY(!screen || !screen->isVisible());
        QVERIFY(OpenReportViewers().isEmpty());
    }

    // A code not on file is refused with the focus kept, one on file brings its name; Enter
    // moves on from the code and the DV boxes.
    void encoderCodeAndEnter()
    {
        QPointer<frmDozurOzud> screen
                = openScreen(QStringLiteral("1"), true, QDate(2022, 3, 1), QDate(2022, 3, 31));
        screen->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(screen));
        screen->optReportOption[1]->click();
        QLineEdit *id = screen->txtCollectorID;
        id->setFocus();
        UiScript script;
        script.ExpectBox(QStringLiteral("Collector not found on file."), ui::Answer::OK);
        ui::testing::Type(screen, QStringLiteral("txtCollectorID"), QStringLiteral("9999"));
        QTest::keyClick(id, Qt::Key_Return);
        // Waits, since the box may come only after the key event has returned.
        QTRY_VERIFY(script.Done());
        // The refused code keeps the user in the box and clears the name, so no name stands beside
        // a code it does not belong to.
        QVERIFY(id->hasFocus());
        QVERIFY(screen->txtCollectorName->text().isEmpty());
        // A code on file, typed after the refusal: the name appears and Enter now moves the focus
        // on.
        ui::testing::Type(screen, QStringLiteral("txtCollectorID"), QStringLiteral("0002"));
        QTest::keyClick(id, Qt::Key_Return);
        QTRY_VERIFY(!screen->txtCollectorName->text().isEmpty());
        QVERIFY(!id->hasFocus());
        // Enter goes from year to month to batch; each step starts in the box that the previous
        // one reached.
        screen->txtYear->setFocus();
        QTest::keyClick(screen->txtYear, Qt::Key_Return);
        QTRY_VERIFY(screen->txtMonth->hasFocus());
        QTest::keyClick(screen->txtMonth, Qt::Key_Return);
        QTRY_VERIFY(screen->txtBatch->hasFocus());
    }

    // Every file on the demo's fees of 02/15/2027 and its uploaded batch 2027021. The lists'
    // subreports take the period from the list, so the summary without VAT, which sets
    // none, still lists the doctors.
    void filesOnDemoData_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("subreports");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("absent");
        // Bernardo's 1,500.00 includes 12% VAT: 1,500 / 1.12 is 1,339.29, which leaves 160.71. The
        // bank list shows amounts after tax, 1,800 and 1,700, and adds them to 3500.00. The DV
        // number is year, month and batch run together: 2027, 02 and 1 give 2027021.
        QTest::newRow("detailed, VAT")
                << "PerDoctorsReport_UB.rpt" << true
                << QStringList {"LIST OF PAYMENTS - PER DOCTOR",
                                "Period: 02/15/2027 to 02/15/2027 DV No.: 2027021",
                                "DOCTORS WITHOUT BANK ACCOUNT",
                                "D002 Bernardo, Elena Castro 1,500.00 0.00 1,500.00",
                                "VAT 160.71",
                                "Net of VAT 1,339.29",
                                "DOCTORS WITH BANK ACCOUNT",
                                "UB0012-3456 Aquino, Ramon Bautista 1800.00",
                                "UB0098-7654 Castillo, Miguel Diaz 1700.00",
                                "Total (2 doctors) 3500.00"}
                << QStringList {};
        // Shared by both rows without VAT, which print the same file and must show the same lines
        // whether or not the subreports are given values.
        const QStringList withoutVat {"DOCTORS WITHOUT BANK ACCOUNT",
                                      "Total (1 doctors) 1,500.00 0.00 1,500.00",
                                      "UB0012-3456 Aquino, Ramon Bautista 1800.00"};
        QTest::newRow("detailed, no VAT")
                << "PerDoctorsReport_WO.rpt" << true << withoutVat << QStringList {"VAT"};
        QTest::newRow("summary, no VAT")
                << "PerDoctorsReport_WO.rpt" << false << withoutVat << QStringList {"VAT"};
        // VAT is shown but not taken off: the total is 5,500.00 less 500.00 tax, 5,000.00. The
        // absent text "DOCTORS WITH" begins both subreport headings, so one entry rules out both.
        QTest::newRow("summary")
                << "PerDoctorsReport_UB_Summary.rpt" << false
                << QStringList {"LIST OF PAYMENTS - PER DOCTOR (SUMMARY)",
                                "D001 Aquino, Ramon Bautista UB0012-3456 2,000.00 0.00 200.00 "
                                "1,800.00",
                                "D002 Bernardo, Elena Castro 1,500.00 160.71 0.00 1,500.00",
                                "Total (3 doctors) 5,500.00 160.71 500.00 5,000.00"}
                << QStringList {"DOCTORS WITH"};
    }
    void filesOnDemoData()
    {
        // The printed lines are read back with pdftotext, so without that tool the test is skipped
        // and not failed.
        if (!testsupport::HavePdfText())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QFETCH(QString, file);
        QFETCH(bool, subreports);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, absent);
        // The same nine values, in the same order, that viewReport sees the screen pass to the
        // subreports.
        const QVariantList sub {"02/15/2027",
                                "02/15/2027",
                                "",
                                "RIVERSIDE GENERAL HOSPITAL",
                                "12 RIVER ROAD, SAN JOSE",
                                "Maria Reyes",
                                "",
                                "",
                                "W"};
        // Runs the report directly and not through the screen, so no export question is asked. The
        // file decides what is printed; the values are the same for each row of the table.
        ReportRunner::OpenReport(QStringLiteral("Billing"), m_reports->filePath(file),
                                 {"02/15/2027", "02/15/2027", "", "RIVERSIDE GENERAL HOSPITAL",
                                  "12 RIVER ROAD, SAN JOSE", "Maria Reyes", "W", "2027", "02",
                                  "1"});
        if (subreports) {
            ReportRunner::OpenSubreportWithLogOn(QStringLiteral("WithoutBankAccount"), sub);
            ReportRunner::OpenSubreportWithLogOn(QStringLiteral("WithBankAccount"), sub);
        }
        const QString pdf = testsupport::ReportPdfText(*State().CurrentReport);
        for (const QString &line : lines)
            QVERIFY2(pdf.contains(line), qPrintable(line + QStringLiteral(" in ") + pdf));
        // Looks in the whole text of the document, so "VAT" must not turn up even inside a heading
        // or a footer.
        for (const QString &text : absent)
            QVERIFY2(!pdf.contains(text), qPrintable(text + QStringLiteral(" in ") + pdf));
    }

    // Prints the batch that was uploaded for 2027021 with the four values of the batch dialog. The
    // fees are those of filesOnDemoData, so the total agrees with the summary's: 5,500.00 less
    // 500.00 is 5,000.00. A doctor with no account is marked as such in the account's place.
    void uploadedBatchOnDemoData()
    {
        if (!testsupport::HavePdfText())
            QSKIP("pdftotext (poppler-utils) is not installed");
        ReportRunner::OpenReport(
                QStringLiteral("Billing"),
                m_reports->filePath(QStringLiteral("PerDoctorsReportUploaded_UB.rpt")),
                {"RIVERSIDE GENERAL HOSPITAL", "12 RIVER ROAD, SAN JOSE", "Maria Reyes",
                 "2027021"});
        const QString pdf = testsupport::ReportPdfText(*State().CurrentReport);
        for (const char *line :
             {"LIST OF PAYMENTS - PER DOCTOR (UPLOADED)",
              "DV No.: 2027021 Period: 02/15/2027 to 02/15/2027",
              "UB0012-3456 Aquino, Ramon Bautista 2,000.00 200.00 1,800.00",
              "(no account) D002 Bernardo, Elena Castro 1,500.00 0.00 1,500.00",
              "Total (3 doctors) 5,500.00 500.00 5,000.00", "Prepared by: Maria Reyes"})
            QVERIFY2(pdf.contains(QLatin1String(line)),
                     qPrintable(QLatin1String(line) + " in " + pdf));
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc output is included below it
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_doctorsbankreport)
#include "tst_doctorsbankreport.moc"
