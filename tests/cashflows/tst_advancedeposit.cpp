// The advance-deposit screen on the demo database: a new request saved and its form
// printed, the patient list, a chosen request's receipt number or revocation, the keys,
// the deposits report, and each write failing once.
#include "CashFlowsTest.h"
#include "cashflows/frmAdvanceDeposit.h"
#include "controls/FlexGrid.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/WriteFault.h"
#include "platform/ui/Display.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

using ui::testing::Control;
using ui::testing::Press;
using ui::testing::Type;
using ui::testing::UiScript;

namespace {

const QString NoDataToSave
        = QStringLiteral("There are no data to save. Please check your entry before saving!");
const QString ORExists
        = QStringLiteral("ORNumber is already exists.\nPlease use different ORNumber");

using Steps = std::function<void(frmAdvanceDeposit &)>;

// The demo request row of the list (the search text and the status box), clicked.
void choose(frmAdvanceDeposit &s, const QString &search, bool status, int requestNum)
{
    // Set before the search because it decides what is listed: waiting requests when clear, paid
    // ones when ticked.
    s.chkStatus->setChecked(status);
    s.txtSearchPatientList->setText(search);
    Press(&s, QStringLiteral("cmdSearchPatientList"));
    FlexGrid *grid = s.grdDetails;
    for (int row = grid->FixedRows(); row < grid->Rows(); ++row) {
        // Column 7 holds the request number and exists only once a search has filled the list; at
        // load the grid has columns 0 to 6.
        if (grid->GetText(row, 7) == QString::number(requestNum)) {
            // An item view takes its mouse events on the viewport, and visualRect gives viewport
            // coordinates. The click goes to column 2, the patient's name, which is a visible
            // column.
            const QRect cell = grid->visualRect(grid->model()->index(row, 2));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("request %1 not listed").arg(requestNum)));
}

// A new request for in-patient 1001 through the look-up.
void newRequest(frmAdvanceDeposit &s, const QString &paymentType, const QString &amount)
{
    s.cboPatientType->setCurrentIndex(0);
    s.txtSearch->setText(QStringLiteral("1001"));
    Press(&s, QStringLiteral("cmdSearch"));
    Type(&s, QStringLiteral("txtPaymentType"), paymentType);
    Type(&s, QStringLiteral("txtAmount"), amount);
}

// Request 3 of the demo (O2002, waiting) as the list gives it, without the list's call:
// every procedure call counts as a write for the fault hook.
void chosenDirectly(frmAdvanceDeposit &s)
{
    s.txtIDNum->setText(QStringLiteral("O2002"));
    s.txtPatientName->setText(QStringLiteral("SANTOS, RICARDO"));
    s.txtRequestNum->setText(QStringLiteral("3"));
    // Both controls are disabled until a request is chosen, so typing a number or pressing the
    // button would have no effect without these two lines.
    s.txtORNumber->setEnabled(true);
    s.cmdUpdateOR->setEnabled(true);
}

} // namespace

// Each test opens the screen on a new demo database, acts on it inside its modal loop and then
// counts rows in the deposit table to see what was really written. Expected boxes and the report
// viewer are queued in the script before the button press that brings them up. Successful saves,
// receipt updates and revocations close the screen, while refusals and failed writes keep it open,
// so its visibility tells the two apart. The demo holds requests 1 to 4: 1 and 3 are waiting, 2
// has a receipt number and 4 is revoked, so a new one becomes 5.
class tst_advancedeposit : public QObject
{
    Q_OBJECT

    std::unique_ptr<SignedInFixture> m_db;

    // The condition is put into the SQL text as it stands, so callers write complete SQL with
    // their own quotes. The default counts the whole table.
    qint64 requests(const QString &where = QStringLiteral("1 = 1"))
    {
        return cashflowstest::Count(
                *m_db,
                QStringLiteral("select count(*) from Billing..tbCashAdvanceDeposit where ")
                        + where);
    }

    // For tests in which no message box is expected. The script stays local and empty, so a test
    // that has to queue boxes creates its own screen and script instead.
    void drive(const Steps &steps)
    {
        frmAdvanceDeposit screen;
        UiScript script;
        cashflowstest::Drive<frmAdvanceDeposit>(screen, script, steps);
    }

private slots:
    // Every test starts from a new demo database with the same four requests, which the fixed
    // request numbers and counts below rely on.
    void init() { m_db = cashflowstest::OpenDemo(); }

    void cleanup()
    {
        // The run-time state holds search components that use the fixture's connection, so it is
        // cleared before the fixture goes.
        ResetState();
        m_db.reset();
    }

    void screenAtLoad()
    {
        drive([](frmAdvanceDeposit &s) {
            QCOMPARE(s.windowTitle(), QStringLiteral("Advance Deposit Entry"));
            QVERIFY(!(s.windowFlags() & Qt::WindowCloseButtonHint));
            // No patient type is preselected: -1 means that neither of the two entries is chosen,
            // and the look-up does nothing until one is.
            QCOMPARE(s.cboPatientType->currentIndex(), -1);
            QCOMPARE(s.cboPatientType->count(), 2);
            QVERIFY(!s.txtIDNum->isEnabled());
            QVERIFY(!s.txtPatientName->isEnabled());
            QVERIFY(!s.txtORNumber->isEnabled());
            // The request number is kept in a hidden field. Tests still read it, as it tells a
            // chosen request from a new one.
            QVERIFY(!s.txtRequestNum->isVisible());
            QVERIFY(!s.cmdUpdateOR->isEnabled());
            QCOMPARE(s.cmdUpdateOR->text(), QStringLiteral("&Update OR Number"));
            QCOMPARE(s.chkStatus->text(), QStringLiteral("Status"));
            for (const char *frame : {"Patient Info", "Patient List", "Report Date"}) {
                bool found = false;
                for (QGroupBox *box : s.findChildren<QGroupBox *>())
                    found = found || box->title() == QLatin1String(frame);
                QVERIFY2(found, frame);
            }
            QCOMPARE(s.grdDetails->Cols(), 7);
            // One width for each column from 0 to 6. Column 4, where a search puts the receipt
            // number, starts with width 0 and so is not visible at load.
            const int widths[] = {500, 800, 1900, 1500, 0, 1900, 1900};
            for (int col = 0; col < 7; ++col)
                QCOMPARE(s.grdDetails->ColWidth(col), widths[col]);
            QCOMPARE(s.txtStartDate->date(), QDate::currentDate());
            QCOMPARE(s.txtEndDate->date(), QDate::currentDate());
            // The screen ignores the request to close, so it is still open when the steps end, and
            // Drive then leaves it through its Close button.
            s.close(); // no close box: the window stays
            QVERIFY(s.isVisible());
        });
    }

    // The type is the index in the patient type list: 0 for in-patients, 1 for out-patients and -1
    // for no choice. In the last row the fields must keep the text the test put there.
    void patientLookUp_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("name");
        QTest::newRow("in-patient") << 0 << "1001"
                                    << "1001"
                                    << "SANTIAGO, ANTONIO";
        QTest::newRow("out-patient") << 1 << "O2002"
                                     << "O2002"
                                     << "SANTOS, RICARDO";
        QTest::newRow("no type: no look-up") << -1 << "1001"
                                             << "kept"
                                             << "kept";
    }

    // Whatever the look-up does, "Update OR Number" ends disabled and the payment type
    // gets the focus.
    void patientLookUp()
    {
        QFETCH(int, type);
        QFETCH(QString, search);
        QFETCH(QString, idNum);
        QFETCH(QString, name);
        drive([&](frmAdvanceDeposit &s) {
            // The marker text shows whether the look-up wrote to a field or left it alone; an
            // empty field could not show that.
            s.txtIDNum->setText(QStringLiteral("kept"));
            s.txtPatientName->setText(QStringLiteral("kept"));
            s.txtRequestNum->setText(QStringLiteral("kept"));
            // The button is already disabled at load, so it is enabled by hand to make the
            // look-up's disabling visible.
            s.cmdUpdateOR->setEnabled(true);
            s.cboPatientType->setCurrentIndex(type);
            Type(&s, QStringLiteral("txtSearch"), search);
            QTest::keyClick(s.txtSearch, Qt::Key_Return);
            QCOMPARE(s.txtIDNum->text(), idNum);
            QCOMPARE(s.txtPatientName->text(), name);
            // A pick starts a new request.
            QCOMPARE(s.txtRequestNum->text(), type < 0 ? QStringLiteral("kept") : QString());
            QVERIFY(!s.cmdUpdateOR->isEnabled());
            // The macro retries for a while, since the focus may move only after further events
            // are processed.
            QTRY_COMPARE(QApplication::focusWidget(), s.txtPaymentType);
        });
    }

    void keys_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // Key by key: 1 is taken, a refused, 2 and the first point taken, 5 taken, the second
        // point refused, 0 taken and x refused, which leaves 12.50.
        QTest::newRow("amount: letters and a second point refused") << "txtAmount"
                                                                    << "1a2.5.0x"
                                                                    << "12.50";
        QTest::newRow("amount: plus passes") << "txtAmount"
                                             << "+100"
                                             << "+100";
        QTest::newRow("amount: Backspace") << "txtAmount"
                                           << "123\b"
                                           << "12";
        // The two search fields differ: this one drops the apostrophe, while the list's search
        // field in the next row keeps it.
        QTest::newRow("look-up text: upper case, no apostrophe") << "txtSearch"
                                                                 << "o'neil"
                                                                 << "ONEIL";
        QTest::newRow("list text: upper case") << "txtSearchPatientList"
                                               << "o'neil"
                                               << "O'NEIL";
        QTest::newRow("receipt number: upper case") << "txtORNumber"
                                                    << "or12a"
                                                    << "OR12A";
        QTest::newRow("payment type as typed") << "txtPaymentType"
                                               << "Check"
                                               << "Check";
    }

    void keys()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        drive([&](frmAdvanceDeposit &s) {
            // Disabled at load, and a disabled field takes no keys, so the receipt number row
            // needs this.
            s.txtORNumber->setEnabled(true);
            auto *box = Control<QLineEdit>(&s, field);
            box->setFocus();
            // Characters are sent one at a time because the fields filter single key presses;
            // setText would go round that filter. The "\b" in the data stands for the Backspace
            // key.
            for (const QChar c : typed) {
                if (c == QLatin1Char('\b'))
                    QTest::keyClick(box, Qt::Key_Backspace);
                else
                    QTest::keyClicks(box, QString(c));
            }
            QCOMPARE(box->text(), shown);
        });
    }

    // Covers two things Enter does: it moves from the payment type on to the amount, and it takes
    // the focus away from the receipt number, whose background has the focus colour only while the
    // focus is there. Which control comes after the receipt number is left open.
    void enterMovesOnAndTheReceiptNumberIsColoured()
    {
        drive([](frmAdvanceDeposit &s) {
            s.txtORNumber->setEnabled(true);
            s.txtPaymentType->setFocus();
            QTest::keyClick(s.txtPaymentType, Qt::Key_Return);
            QTRY_COMPARE(QApplication::focusWidget(), s.txtAmount);
            s.txtORNumber->setFocus();
            QCOMPARE(ui::BackColor(s.txtORNumber), ui::Color(ui::FocusBackColor));
            QTest::keyClick(s.txtORNumber, Qt::Key_Return);
            QTRY_VERIFY(QApplication::focusWidget() != s.txtORNumber);
            QVERIFY(ui::BackColor(s.txtORNumber) != ui::Color(ui::FocusBackColor));
        });
    }

    // The stored column matters only where saved is true. An empty amount is refused but "0" is
    // accepted, so the screen tells a missing amount from a zero one. A sign is allowed only in
    // front: "+100." is stored as 100, "1+2" is refused.
    void saveAmounts_data()
    {
        QTest::addColumn<bool>("lookUp");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<double>("stored");
        QTest::newRow("no amount") << true << "" << false << 0.0;
        QTest::newRow("no patient") << false << "500" << false << 0.0;
        QTest::newRow("a plus alone") << true << "+" << false << 0.0;
        QTest::newRow("a point alone") << true << "." << false << 0.0;
        QTest::newRow("a plus inside") << true << "1+2" << false << 0.0;
        QTest::newRow("nothing due is saved") << true << "0" << true << 0.0;
        QTest::newRow("a leading plus") << true << "+100." << true << 100.0;
    }

    // Refused amounts save nothing; the others go to the procedure as typed, with the
    // receipt number as typed, the number 0 and the trimmed texts.
    void saveAmounts()
    {
        QFETCH(bool, lookUp);
        QFETCH(QString, amount);
        QFETCH(bool, saved);
        QFETCH(double, stored);
        const qint64 before = requests();
        frmAdvanceDeposit screen;
        UiScript script;
        // Recording starts before the screen opens and so also catches the look-up's calls; the
        // loop after the drive picks out the save by name.
        db::ProcedureRegistry::Instance().StartRecording();
        cashflowstest::Drive<frmAdvanceDeposit>(screen, script, [&](frmAdvanceDeposit &s) {
            // Without the look-up the patient fields stay empty, so a valid amount alone must be
            // refused.
            if (lookUp)
                newRequest(s, QStringLiteral("CASH "), amount);
            else
                Type(&s, QStringLiteral("txtAmount"), amount);
            if (saved) {
                // The success message comes first and the form's viewer after it. The viewer is
                // modal, so the callback has to close it before the button press can return.
                script.ExpectBoxStartingWith(QStringLiteral("Data Successfully Saved!"),
                                             ui::OKOnly | ui::Information, ui::Answer::OK);
                script.ExpectDialog(QStringLiteral("frmReportViewervbModal"),
                                    [](QWidget *viewer) { viewer->close(); });
            } else {
                script.ExpectBox(NoDataToSave, ui::OKOnly | ui::Critical,
                                 QStringLiteral("Information!"), ui::Answer::OK);
            }
            Press(&s, QStringLiteral("cmdSave"));
            // A save closes the screen and a refusal leaves it open for correction.
            QCOMPARE(s.isVisible(), !saved);
        });
        QList<db::ProcValue> values;
        for (const db::RecordedCall &call : db::ProcedureRegistry::Instance().StopRecording())
            if (call.Name == QLatin1String("Billing..spCash_SaveAdvanceDeposit"))
                values = call.Values;
        QCOMPARE(requests(), before + (saved ? 1 : 0));
        if (!saved) {
            // No values means that the procedure was not called at all: the refusal is made by the
            // screen, before the database is reached.
            QVERIFY(values.isEmpty());
            return;
        }
        using db::ValueKind;
        // The amount is passed as text exactly as typed, so "+100." arrives with its sign and
        // point and is turned into a number later. The payment type was typed as "CASH " and
        // arrives trimmed. The last value is the signed-in cashier's ID.
        const QList<db::ProcValue> expected {{ValueKind::Text, QStringLiteral("1001")},
                                             {ValueKind::Text, QStringLiteral("SANTIAGO, ANTONIO")},
                                             {ValueKind::Text, amount},
                                             {ValueKind::Text, QString()},
                                             {ValueKind::Number, QStringLiteral("0")},
                                             {ValueKind::Text, QStringLiteral("CASH")},
                                             {ValueKind::Text, QStringLiteral("0001")}};
        QCOMPARE(values, expected);
        // The demo ends at request 4, so the new one must be 5. For "+100." the condition reads
        // Amount = 100.
        QCOMPARE(requests(QStringLiteral("RequestNum = 5 and Amount = %1").arg(stored)), 1);
    }

    // A chosen request that has a receipt number refuses the save: its own number is on file.
    void saveWithAReceiptNumberOnFile()
    {
        const qint64 before = requests();
        frmAdvanceDeposit screen;
        UiScript script;
        cashflowstest::Drive<frmAdvanceDeposit>(screen, script, [&](frmAdvanceDeposit &s) {
            // Request 2 is listed only among the paid ones, hence the ticked status. Choosing it
            // fills in the receipt number that then blocks the save.
            choose(s, QStringLiteral("SANTIAGO"), true, 2);
            QCOMPARE(s.txtORNumber->text(), QStringLiteral("OR0000850A"));
            script.ExpectBox(ORExists, ui::OKOnly | ui::Critical, QStringLiteral("Important!"),
                             ui::Answer::OK);
            Press(&s, QStringLiteral("cmdSave"));
            QVERIFY(s.isVisible());
        });
        QCOMPARE(requests(), before);
    }

    // One request with Status 0, the message, the form with its six values, then closed.
    // Each write failing once leaves nothing, skips no request number, says why and keeps
    // the screen open with its entries.
    void saveWritesOneRequestAndPrintsTheForm()
    {
        const qint64 before = requests();
        QString pdf;
        int run = 0;
        db::testing::FaultRunOptions options;
        // A failed check inside the lambdas leaves only the lambda, so the runner has to be told
        // to stop; otherwise it would go on with further runs after the test has failed.
        options.Stop = [] { return QTest::currentTestFailed(); };
        const int writes = db::testing::RunFailingEachWrite(
                [&] {
                    // The save makes a single write, so the first run is the one in which it fails
                    // and the second goes through. The count compared at the end confirms this; a
                    // second write would make this line wrong.
                    const bool faulted = run++ == 0;
                    frmAdvanceDeposit screen;
                    UiScript script;
                    cashflowstest::Drive<
                            frmAdvanceDeposit>(screen, script, [&](frmAdvanceDeposit &s) {
                        // As the look-up fills them: its search would count as a write.
                        s.txtIDNum->setText(QStringLiteral("1001"));
                        s.txtPatientName->setText(QStringLiteral("SANTIAGO, ANTONIO"));
                        // Typed with blanks on both sides, while the report value and the stored
                        // row below must both be "CASH": the text is trimmed before it is used.
                        Type(&s, QStringLiteral("txtPaymentType"), QStringLiteral(" CASH "));
                        Type(&s, QStringLiteral("txtAmount"), QStringLiteral("2500.5"));
                        if (faulted) {
                            // Only the first line of the message is fixed; the reason for the
                            // failure follows it, so the beginning alone is compared.
                            script.ExpectBoxStartingWith(
                                    QStringLiteral("The deposit request cannot be saved.\n"),
                                    ui::OKOnly | ui::Critical, ui::Answer::OK);
                            Press(&s, QStringLiteral("cmdSave"));
                            QVERIFY(s.isVisible());
                            QCOMPARE(s.txtAmount->text(), QStringLiteral("2500.5"));
                            // Leaves with the screen still open, and Drive closes it.
                            return;
                        }
                        script.ExpectBoxStartingWith(QStringLiteral("Data Successfully Saved!"),
                                                     ui::OKOnly | ui::Information, ui::Answer::OK);
                        script.ExpectDialog(
                                QStringLiteral("frmReportViewervbModal"), [&](QWidget *viewer) {
                                    QCOMPARE(viewer->windowTitle(), QStringLiteral("Deposit Form"));
                                    // Read while the viewer is open, when the current report in
                                    // the run-time state is the form being shown.
                                    const QVariantList values = cashflowstest::ParameterValues(
                                            *State().CurrentReport);
                                    // The type is checked as well because a text "2500.5" would
                                    // also convert to the same number.
                                    QCOMPARE(values.value(0).typeId(), QMetaType::Double);
                                    QCOMPARE(values.value(0).toDouble(), 2500.5);
                                    QCOMPARE(values.value(1).toString(),
                                             QStringLiteral("SANTIAGO, ANTONIO"));
                                    QCOMPARE(values.value(2).toString(), QStringLiteral("CASH"));
                                    QCOMPARE(values.value(3).toString(),
                                             QStringLiteral("Maria S. Reyes"));
                                    QCOMPARE(values.value(4).toString(), State().HospitalName);
                                    QCOMPARE(values.value(5).toString(), State().HospitalAddress);
                                    // Kept outside the runs and checked at the end, because the
                                    // text is empty when pdftotext is not installed.
                                    pdf = cashflowstest::PdfText(*State().CurrentReport);
                                    viewer->close();
                                });
                        Press(&s, QStringLiteral("cmdSave"));
                        QVERIFY(!s.isVisible());
                    });
                },
                [&](const db::testing::FaultRun &r) {
                    if (r.Faulted()) {
                        QVERIFY(r.Raised);
                        // The row count is back at its starting value, so the failed save left no
                        // partial request behind.
                        QCOMPARE(requests(), before);
                        return;
                    }
                    QCOMPARE(requests(), before + 1);
                    // The demo's requests are 1 to 4: the failed run used no number.
                    QCOMPARE(requests(QStringLiteral("RequestNum = 5 and IDNum = '1001' and "
                                                     "PatientName = 'SANTIAGO, ANTONIO' and "
                                                     "Amount = 2500.5 and ORNumber = '' and "
                                                     "PaymentType = 'CASH' and Status = 0 and "
                                                     "UserID = '0001' and "
                                                     "isnull(RequestStatus, '') = ''")),
                             1);
                },
                options);
        QCOMPARE(writes, 1);
        // Skipped only here, after all checks of the screen and the database, so a machine without
        // the tool loses just the check of the printed text.
        if (!testsupport::HavePdfText())
            QSKIP("pdftotext (poppler-utils) is not installed");
        for (const QString &line :
             {QStringLiteral("RIVERSIDE GENERAL HOSPITAL"), QStringLiteral("ADVANCE DEPOSIT FORM"),
              QStringLiteral("Patient Name: SANTIAGO, ANTONIO"),
              QStringLiteral("Payment Type: CASH"), QStringLiteral("Amount: 2,500.50"),
              QStringLiteral("Maria S. Reyes")})
            QVERIFY2(pdf.contains(line), qPrintable(line + QStringLiteral(" in ") + pdf));
    }

    void patientList()
    {
        frmAdvanceDeposit screen;
        UiScript script;
        cashflowstest::Drive<frmAdvanceDeposit>(screen, script, [&](frmAdvanceDeposit &s) {
            // Waiting requests by name; the revoked one and the paid one are not listed.
            s.txtSearchPatientList->setText(QStringLiteral(" santos "));
            QTest::keyClick(s.txtSearchPatientList, Qt::Key_Return);
            FlexGrid *grid = s.grdDetails;
            // The heading row and a single match.
            QCOMPARE(grid->Rows(), 2);
            const QStringList header {"IDNum",     "PatientName", "Amount",    "ORNumber",
                                      "TransDate", "PaymentType", "RequestNum"};
            // Column 0 has no heading to check, so the names start at column 1 and the list is
            // read one lower.
            for (int col = 1; col <= 7; ++col)
                QCOMPARE(grid->GetText(0, col), header.at(col - 1));
            QCOMPARE(grid->GetText(1, 1), QStringLiteral("O2002"));
            QCOMPARE(grid->GetText(1, 3), QStringLiteral("1500.00"));
            QCOMPARE(grid->GetText(1, 7), QStringLiteral("3"));
            // By ID, paid requests.
            s.chkStatus->setChecked(true);
            s.txtSearchPatientList->setText(QStringLiteral("100"));
            Press(&s, QStringLiteral("cmdSearchPatientList"));
            QCOMPARE(grid->Rows(), 2);
            QCOMPARE(grid->GetText(1, 4), QStringLiteral("OR0000850A"));
            // Nothing found: the message, the text emptied, the list kept.
            script.ExpectBox(QStringLiteral("No Patient Found."), ui::OKOnly | ui::Information,
                             QStringLiteral("Message"), ui::Answer::OK);
            s.txtSearchPatientList->setText(QStringLiteral("NOBODY"));
            Press(&s, QStringLiteral("cmdSearchPatientList"));
            QCOMPARE(s.txtSearchPatientList->text(), QString());
            QTRY_COMPARE(QApplication::focusWidget(), s.txtSearchPatientList);
            // The receipt number from the previous search is still there, so a search without a
            // result does not empty the list.
            QCOMPARE(grid->GetText(1, 4), QStringLiteral("OR0000850A"));
            // The caret goes to the end of the receipt number when the screen is active again.
            s.txtORNumber->setText(QStringLiteral("OR0000850A"));
            // Puts the caret at 3 with text selected, so that the later position 10, the length of
            // "OR0000850A", can only come from the screen being activated.
            s.txtORNumber->setSelection(0, 3);
            // A second window has to take the activation away first, as the screen reacts to
            // becoming active again. Each change is waited for because the window system delivers
            // it later.
            QWidget other;
            other.show();
            other.activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), &other);
            s.activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), &s);
            QCOMPARE(s.txtORNumber->cursorPosition(), 10);
            QVERIFY(!s.txtORNumber->hasSelectedText());
        });
    }

    void choosingARequest()
    {
        frmAdvanceDeposit screen;
        UiScript script;
        cashflowstest::Drive<frmAdvanceDeposit>(screen, script, [&](frmAdvanceDeposit &s) {
            choose(s, QStringLiteral("SANTOS"), false, 3);
            QCOMPARE(s.txtIDNum->text(), QStringLiteral("O2002"));
            QCOMPARE(s.txtPatientName->text(), QStringLiteral("SANTOS, RICARDO"));
            // The field gets the plain number 1500, whereas the list shows the same amount as
            // 1500.00.
            QCOMPARE(s.txtAmount->text(), QStringLiteral("1500"));
            QCOMPARE(s.txtPaymentType->text(), QStringLiteral("CASH"));
            QCOMPARE(s.txtRequestNum->text(), QStringLiteral("3"));
            QVERIFY(s.txtORNumber->isEnabled());
            QVERIFY(s.cmdUpdateOR->isEnabled());
            QTRY_COMPARE(QApplication::focusWidget(), s.txtORNumber);
            // Listed as waiting, looked for as paid once the box is ticked.
            s.chkStatus->setChecked(true);
            script.ExpectBox(QStringLiteral("No data found."), ui::OKOnly,
                             QStringLiteral("Message"), ui::Answer::OK);
            const QRect cell = s.grdDetails->visualRect(s.grdDetails->model()->index(1, 2));
            QTest::mouseClick(s.grdDetails->viewport(), Qt::LeftButton, {}, cell.center());
        });
    }

    void updateORNumber()
    {
        frmAdvanceDeposit screen;
        UiScript script;
        cashflowstest::Drive<frmAdvanceDeposit>(screen, script, [&](frmAdvanceDeposit &s) {
            choose(s, QStringLiteral("SANTOS"), false, 3);
            // Choosing a waiting request leaves the receipt number empty, so the first press is
            // refused and the screen stays open for the second attempt.
            script.ExpectBox(QStringLiteral("There is no OR Number to be saved. Please check your "
                                            "entry before proceeding!"),
                             ui::OKOnly | ui::Critical, QStringLiteral("Important!"),
                             ui::Answer::OK);
            Press(&s, QStringLiteral("cmdUpdateOR"));
            QVERIFY(s.isVisible());
            // Another request's number is not looked for.
            Type(&s, QStringLiteral("txtORNumber"), QStringLiteral(" or0000850a "));
            script.ExpectBoxStartingWith(QStringLiteral("OR Number Successfully Updated!"),
                                         ui::OKOnly | ui::Information, ui::Answer::OK);
            Press(&s, QStringLiteral("cmdUpdateOR"));
            QVERIFY(!s.isVisible());
        });
        // Saving the number also moves the request from waiting, Status 0, to paid, Status 1.
        QCOMPARE(requests(QStringLiteral(
                         "RequestNum = 3 and ORNumber = 'OR0000850A' and Status = 1")),
                 1);
        // Two rows now have this number: request 2 had it in the demo data and request 3 has just
        // received it.
        QCOMPARE(requests(QStringLiteral("ORNumber = 'OR0000850A'")), 2);
    }

    // Goes through the three cases on one screen, which works because a refusal keeps it open:
    // nothing chosen, a request with a receipt number, and a waiting request. Only the last one
    // changes the table and closes the screen.
    void revoke()
    {
        frmAdvanceDeposit screen;
        UiScript script;
        cashflowstest::Drive<frmAdvanceDeposit>(screen, script, [&](frmAdvanceDeposit &s) {
            script.ExpectBox(QStringLiteral("There are no data to revoke. Please check your entry "
                                            "before saving!"),
                             ui::OKOnly | ui::Critical, QStringLiteral("Information!"),
                             ui::Answer::OK);
            Press(&s, QStringLiteral("cmdRevoke"));
            choose(s, QStringLiteral("SANTIAGO"), true, 2);
            script.ExpectBox(QStringLiteral("You cannot revoke Deposit with OR Number!"),
                             ui::OKOnly | ui::Critical, QStringLiteral("Important!"),
                             ui::Answer::OK);
            Press(&s, QStringLiteral("cmdRevoke"));
            QVERIFY(s.isVisible());
            choose(s, QStringLiteral("SANTIAGO"), false, 1);
            script.ExpectBoxStartingWith(QStringLiteral("Deposit Successfully Revoked!"),
                                         ui::OKOnly | ui::Information, ui::Answer::OK);
            Press(&s, QStringLiteral("cmdRevoke"));
            QVERIFY(!s.isVisible());
        });
        // One request was already revoked in the demo and request 1 joins it. A revoked request
        // keeps its row and is only marked 'R'.
        QCOMPARE(requests(QStringLiteral("RequestStatus = 'R'")), 2);
        QCOMPARE(requests(QStringLiteral("RequestNum = 1 and RequestStatus = 'R'")), 1);
    }

    void updateAndRevokeFailingLeaveTheRequest_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("what");
        QTest::newRow("update") << "cmdUpdateOR"
                                << "The OR number cannot be saved.";
        QTest::newRow("revoke") << "cmdRevoke"
                                << "The request cannot be revoked.";
    }

    // Runs the same steps for both buttons, first with the write failing and then with it going
    // through. A failure must leave the request exactly as it was and keep the screen open;
    // success must change the row and close the screen.
    void updateAndRevokeFailingLeaveTheRequest()
    {
        QFETCH(QString, button);
        QFETCH(QString, what);
        const bool update = button == QLatin1String("cmdUpdateOR");
        int run = 0;
        // The full state of request 3 before either button is used. If any of the three columns
        // changes, the condition no longer matches.
        const QString untouched = QStringLiteral(
                "RequestNum = 3 and ORNumber = '' and Status = 0 and RequestStatus = ''");
        const int writes = db::testing::RunFailingEachWrite(
                [&] {
                    const bool faulted = run++ == 0;
                    frmAdvanceDeposit screen;
                    UiScript script;
                    cashflowstest::Drive<frmAdvanceDeposit>(
                            screen, script, [&](frmAdvanceDeposit &s) {
                                // Choosing through the list would call the search procedure, which
                                // counts as a write, so that call would be the one to fail and not
                                // the button's.
                                chosenDirectly(s);
                                if (update)
                                    Type(&s, QStringLiteral("txtORNumber"),
                                         QStringLiteral("OR0000999A"));
                                if (faulted)
                                    script.ExpectBoxStartingWith(what + QLatin1Char('\n'),
                                                                 ui::OKOnly | ui::Critical,
                                                                 ui::Answer::OK);
                                else
                                    script.ExpectBox(
                                            update ? QStringLiteral(
                                                    "OR Number Successfully Updated!")
                                                   : QStringLiteral(
                                                           "Deposit Successfully Revoked!"),
                                            ui::Answer::OK);
                                Press(&s, button);
                                QCOMPARE(s.isVisible(), faulted);
                            });
                },
                [&](const db::testing::FaultRun &r) {
                    // After the failed run the untouched row is still found, giving 1. After the
                    // good run the row has a receipt number or the 'R' mark, so the count is 0.
                    QCOMPARE(requests(untouched), r.Faulted() ? 1 : 0);
                },
                {});
        // One write for each action also bears out the assumption above that only the first run
        // fails.
        QCOMPARE(writes, 1);
    }

    // The period's requests that are not revoked, in the modal viewer; the screen stays.
    void depositsReport()
    {
        frmAdvanceDeposit screen;
        UiScript script;
        QString pdf;
        cashflowstest::Drive<frmAdvanceDeposit>(screen, script, [&](frmAdvanceDeposit &s) {
            // Only the start date is moved, to yesterday. The end date keeps the value it has at
            // load, today, as the second parameter shows.
            s.txtStartDate->setDate(QDate::currentDate().addDays(-1));
            script.ExpectDialog(QStringLiteral("frmReportViewervbModal"), [&](QWidget *viewer) {
                QCOMPARE(viewer->windowTitle(), QStringLiteral("Deposit Form"));
                const QVariantList values = cashflowstest::ParameterValues(*State().CurrentReport);
                QCOMPARE(values.value(0).toDate(), QDate::currentDate().addDays(-1));
                QCOMPARE(values.value(1).toDate(), QDate::currentDate());
                QCOMPARE(values.value(2).toString(), State().HospitalName);
                QCOMPARE(values.value(3).toString(), State().HospitalAddress);
                pdf = cashflowstest::PdfText(*State().CurrentReport);
                viewer->close();
            });
            Press(&s, QStringLiteral("cmdReport"));
            // Unlike the form printed after a save, this report leaves the screen open.
            QVERIFY(s.isVisible());
        });
        if (!testsupport::HavePdfText())
            QSKIP("pdftotext (poppler-utils) is not installed");
        // Waiting and paid requests are both listed: 5,000 + 10,000 + 1,500 = 16,500 for three
        // requests.
        for (const QString &line :
             {QStringLiteral("ADVANCE DEPOSITS"),
              QStringLiteral("1 1001 SANTIAGO, ANTONIO CASH 5,000.00"),
              QStringLiteral("2 1001 SANTIAGO, ANTONIO CHECK OR0000850A 10,000.00"),
              QStringLiteral("3 O2002 SANTOS, RICARDO CASH 1,500.00"),
              QStringLiteral("Total (3 requests) 16,500.00")})
            QVERIFY2(pdf.contains(line), qPrintable(line + QStringLiteral(" in ") + pdf));
        // None of the amounts expected above contains this text, so finding it would mean that a
        // request outside the three had been printed.
        QVERIFY(!pdf.contains(QStringLiteral("800.00")));
    }
};

// Gives the test its main() with a QApplication. The moc file has to be included after the class
// because the class exists only in this source file.
QTEST_MAIN(tst_advancedeposit)
#include "tst_advancedeposit.moc"
