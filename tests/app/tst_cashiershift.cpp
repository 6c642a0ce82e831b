// A cashier's shift on the demo data, driven as a cashier works: the program signed in as
// the demo cashier, the settings dialog accepted, "Cash Transactions" opened from the main
// window, every entry typed with keys, saved with F2 and printed to PDF.
#include "app/Screens.h"
#include "app/frmMainCashier.h"
#include "controls/FlexGrid.h"
#include "entry/PaymentEntry.h"
#include "entry/frmDataEntry.h"
#include "platform/db/Connection.h"
#include "platform/report/Printing.h"
#include "platform/report/Report.h"
#include "platform/search/ctlSearchList.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/testing/UiScript.h"
#include "receipts/frmORDisplay.h"
#include "receipts/frmReceiptEntry.h"
#include "reports/frmRegister.h"
#include "services/ReportRunner.h"
#include "services/frmReportViewer.h"
#include "server/Server.h"
#include "shell/RuntimeState.h"
#include "shell/ScreenRegistry.h"
#include "tests/support/PdfText.h"
#include "tests/support/SavedReceiptChecks.h"
#include "tests/support/XlsCells.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

using ui::testing::Control;
using ui::testing::Press;
using ui::testing::Type;
using ui::testing::UiScript;

namespace {

const QString ShiftQuestion
        = QStringLiteral("Please Double Check your Shifting Schedule. Are you sure it is correct?");
const QString SeriesQuestion = QStringLiteral("Are you sure this is the Correct Series ORNUMBER?");

} // namespace

class tst_cashiershift : public QObject
{
    Q_OBJECT

    // A fresh demo data folder per test, with its installation file and print folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<frmMainCashier> m_main;
    QPointer<PaymentEntry> m_screen;
    std::shared_ptr<db::Connection> m_db;

    QString pdfFolder() const { return m_dir->filePath(QStringLiteral("pdf")); }

    // The program started as `make run` starts it, signed in as the demo cashier, the
    // settings dialog accepted and the cash-transaction screen opened from the menu. In
    // sequence mode the settings ask nothing of the series.
    bool startShift(bool sequence = false)
    {
        return startShiftAs(QStringLiteral("0001"), QStringLiteral("cashier"), sequence);
    }

    // Signed in as that employee. The supervisor 0002 has no terminal row yet: the series
    // boxes are empty, and the series README gives is typed into them.
    bool startShiftAs(const QString &employee, const QString &password, bool sequence = false)
    {
        UiScript script;
        script.ExpectDialog(QStringLiteral("frmLogin"), [employee, password](QWidget *) {
            enter(employee);
            enter(password);
        });
        const bool firstSignIn = employee == QLatin1String("0002");
        script.ExpectDialog(QStringLiteral("frmOptions"), [&script, sequence, firstSignIn](QWidget *) {
            if (firstSignIn) {
                tabTo(QStringLiteral("mskORNumber"));
                for (const char *typed : {"2001", "B", "1", "1", "M"}) {
                    QCOMPARE(qobject_cast<QLineEdit *>(QApplication::focusWidget())->text(),
                             QString());
                    QTest::keyClicks(QApplication::focusWidget(), QLatin1String(typed));
                    press(Qt::Key_Tab);
                }
            }
            script.ExpectBox(ShiftQuestion, ui::Answer::Yes);
            if (!sequence)
                script.ExpectBox(SeriesQuestion, ui::Answer::Yes);
            tabTo(QStringLiteral("cmdOR(1)")); // Proceed
            press(Qt::Key_Return);
        });
        m_main = std::make_unique<frmMainCashier>();
        if (!m_main->Load() || !script.Done())
            return false;
        // The report files of the source tree: the test program is not beside them.
        State().ReportPath = QStringLiteral(CASHIER_REPORTS);
        return openCashTransactions();
    }

    static QString focusName()
    {
        QWidget *w = QApplication::focusWidget();
        return w ? w->objectName() : QStringLiteral("<none>");
    }

    // The screen's handlers move the focus once the key is done: let them.
    static void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    // In a viewer: Ctrl+P prints, Ctrl+X closes it.
    static void printFromViewer(QWidget *viewer)
    {
        QWidget *focus = QApplication::focusWidget();
        QVERIFY2(focus && viewer->isAncestorOf(focus), "the viewer has no focus");
        press(Qt::Key_P, Qt::ControlModifier);
        QVERIFY(viewer->isVisible());
        press(Qt::Key_X, Qt::ControlModifier);
        QVERIFY(!viewer->isVisible());
    }

    // A button by its letter (Alt and the letter): it is pressed a moment later.
    static void pressLetter(Qt::Key letter)
    {
        press(letter, Qt::AltModifier);
        QTest::qWait(250);
    }

    // A key pressed where the focus is.
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *field = QApplication::focusWidget();
        QVERIFY2(field, "no focus");
        QTest::keyClick(field, key, modifiers);
        settle();
    }

    // Text typed where the focus is, then Enter.
    static void enter(const QString &text)
    {
        QWidget *field = QApplication::focusWidget();
        QVERIFY2(field, "no focus");
        QTest::keyClicks(field, text);
        settle();
        press(Qt::Key_Return);
    }

    // Tab until the control of that name has the focus.
    static void tabTo(const QString &name)
    {
        for (int i = 0; i < 20 && focusName() != name; ++i)
            press(Qt::Key_Tab);
        QCOMPARE(focusName(), name);
    }

    // A pick list by keys: Down from the search box into the list, arrow down to the
    // wanted row, Enter.
    static void pickByKeys(QWidget *d, const std::function<bool(const ctlSearchList &, int)> &wanted)
    {
        auto *list = ui::testing::Control<ctlSearchList>(d, QStringLiteral("grdDispWindow"));
        QCOMPARE(focusName(), QStringLiteral("txtSearchStr"));
        press(Qt::Key_Down);
        QCOMPARE(focusName(), QStringLiteral("grdDispWindow"));
        for (int i = 0; i < list->RowCount() && !wanted(*list, list->CurrentRow()); ++i)
            press(Qt::Key_Down);
        QVERIFY(wanted(*list, list->CurrentRow()));
        press(Qt::Key_Return);
    }

    // From the receipt number: Tab to the payment codes, arrow down to the code, Enter.
    // Where a screen's number takes no focus, or after a save, the payment codes have it.
    void choosePaymentCode(const QString &code)
    {
        if (m_screen->txtRefNum->focusPolicy() != Qt::NoFocus
            && focusName() != QLatin1String("cboPaymentCode")) {
            QCOMPARE(focusName(), QStringLiteral("txtRefNum"));
            press(Qt::Key_Tab);
        }
        QCOMPARE(focusName(), QStringLiteral("cboPaymentCode"));
        for (int i = 0; i < 10 && m_screen->cboPaymentCode->currentText() != code; ++i)
            press(Qt::Key_Down);
        QCOMPARE(m_screen->cboPaymentCode->currentText(), code);
        press(Qt::Key_Return);
    }

    // An in-patient's admission number, the hospital-bill account and the slip "HB".
    void enterBillSlip(const QString &admission)
    {
        enter(admission);
        QCOMPARE(m_screen->txtIDNum->text(), admission);
        press(Qt::Key_Return); // the account name
        press(Qt::Key_Return); // the payor
        QCOMPARE(focusName(), QStringLiteral("txtAccountCode"));
        enter(QStringLiteral("2"));
        QCOMPARE(focusName(), QStringLiteral("txtChargeSlip"));
        enter(QStringLiteral("HB"));
        QCOMPARE(focusName(), QStringLiteral("txtParticulars"));
    }

    // A temporary receipt's number typed in its box, Shift+Tab twice from the cash amount
    // (past "Add"), and Enter: "Add" has the focus.
    void applyTemporaryReceipt(const QString &number)
    {
        QCOMPARE(focusName(), QStringLiteral("txtCashAmount"));
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focusName(), QStringLiteral("txtSearch"));
        enter(number);
        QCOMPARE(focusName(), QStringLiteral("cmdSearch"));
    }

    // F1 in the payor's field: the pending assessment of that number picked, its payee
    // taken as the payor. On `on` (the cash screen when null), where `payorEmptied` the F1
    // empties the payor first.
    void pickAssessment(UiScript &script, const QString &slipNumber, const QString &payee,
                        PaymentEntry *on = nullptr, bool payorEmptied = false)
    {
        PaymentEntry *screen = on ? on : m_screen.data();
        QCOMPARE(focusName(), QStringLiteral("txtPatientName"));
        const QString payor = payorEmptied ? QString() : screen->txtPatientName->text();
        script.ExpectDialog(QStringLiteral("frmAssess"), [this, slipNumber](QWidget *d) {
            pickByKeys(d, [slipNumber](const ctlSearchList &list, int row) {
                for (int column = 0; column < list.ColumnCount(); ++column)
                    if (list.Text(row, column) == slipNumber)
                        return true;
                return false;
            });
            // Closed, the window manager hands the keys to the main window.
            m_main->activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(m_main.get()));
        });
        script.ExpectBox(QStringLiteral("Change Payee Name from [%1] to [%2]?").arg(payor, payee),
                         ui::Answer::Yes);
        press(Qt::Key_F1);
        QVERIFY(script.Done());
        // The entry screen has the keys again.
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(screen));
        QCOMPARE(screen->txtChargeSlip->text(), slipNumber);
        QCOMPARE(focusName(), QStringLiteral("txtParticulars"));
    }

    // The separate-series hospital's reminder of the printer's paper before a save.
    static void expectPrinterPrompt(UiScript &script, const QString &series)
    {
        script.ExpectDialog(QStringLiteral("frmChange"), [series](QWidget *d) {
            QCOMPARE(ui::testing::Control<QLabel>(d, QStringLiteral("lblChange"))->text(), series);
            press(Qt::Key_Return);
        });
    }

    // The first row of the next pick list chosen.
    static void pickFirstRow(UiScript &script)
    {
        script.ExpectDialog(QStringLiteral("frmSearch"), [](QWidget *d) {
            pickByKeys(d, [](const ctlSearchList &, int row) { return row == 0; });
        });
    }

    // The receipt information accepted, with the senior's ID typed when given.
    static void acceptReceiptInformation(UiScript &script, const QString &seniorID = QString())
    {
        script.ExpectDialog(QStringLiteral("frmReceiptsInfo"), [seniorID](QWidget *) {
            for (int i = 0; i < 4; ++i)
                press(Qt::Key_Return); // the date, the time, TIN, business style
            QCOMPARE(focusName(), QStringLiteral("txtPWDID"));
            enter(seniorID);
            QCOMPARE(focusName(), QStringLiteral("cmdAccept"));
            press(Qt::Key_Return);
        });
    }

    // The receipt information accepted, then the change.
    static void answerSaveDialogs(UiScript &script, const QString &change,
                                  const QString &seniorID = QString())
    {
        acceptReceiptInformation(script, seniorID);
        script.ExpectDialog(QStringLiteral("frmChange"), [change](QWidget *d) {
            QCOMPARE(ui::testing::Control<QLabel>(d, QStringLiteral("lblChange"))->text(), change);
            press(Qt::Key_Return);
        });
    }

    // A senior's receipt at a separate-series, loyalty-card hospital: the printer reminder,
    // the receipt information with the ID, the loyalty steps' own question for it, the change.
    static void answerSeniorSaveDialogs(UiScript &script, const QString &seniorID)
    {
        expectPrinterPrompt(script, QStringLiteral("Non-VAT"));
        acceptReceiptInformation(script, seniorID);
        script.ExpectInput(QStringLiteral("Enter Senior Citizen ID:"), seniorID);
        script.ExpectDialog(QStringLiteral("frmChange"), [](QWidget *) { press(Qt::Key_Return); });
    }

    // What every saved receipt must show, then the screen opened again from the menu with
    // the next free number.
    void checkSaved(const QList<testsupport::SavedReceipt> &receipts, double nextCounter,
                    const QString &nextNumber)
    {
        QVERIFY2(m_screen, "the screen went away before it was reset");
        testsupport::CheckScreenReset(*m_screen, nextNumber);
        const QString printed = testsupport::PdfFolderText(pdfFolder());
        for (const testsupport::SavedReceipt &r : receipts) {
            testsupport::CheckSavedRecords(*m_db, r);
            testsupport::CheckPrinted(printed, r);
        }
        testsupport::CheckSeriesAt(*m_db, nextCounter);
        QVERIFY(openCashTransactions());
        QCOMPARE(m_screen->txtRefNum->text(), nextNumber);
    }

    // "Cash Transactions" from the main window's menu: the screen shown and active.
    bool openCashTransactions()
    {
        settle();
        if (!switchToMain())
            return false;
        QTest::keyClick(m_main.get(), Qt::Key_C, Qt::ControlModifier);
        settle();
        m_screen.clear();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *screen = qobject_cast<PaymentEntry *>(w); screen && screen->isVisible()
                && (screen->objectName() == QLatin1String("frmDataEntry")
                    || screen->objectName() == QLatin1String("frmDataEntryNew")))
                m_screen = screen;
        if (!m_screen)
            return false;
        m_screen->activateWindow();
        if (!QTest::qWaitForWindowActive(m_screen))
            return false;
        if (m_screen->txtRefNum->focusPolicy() == Qt::NoFocus)
            m_screen->cboPaymentCode->setFocus();
        else
            m_screen->txtRefNum->setFocus();
        settle();
        return true;
    }

    // The printed receipts of the test, oldest first.
    QStringList printoutFiles() const
    {
        QStringList out;
        const QDir dir(pdfFolder());
        for (const QString &pdf : dir.entryList({QStringLiteral("*.pdf")}, QDir::Files,
                                                QDir::Time | QDir::Reversed))
            out << dir.filePath(pdf);
        return out;
    }

    // What a receipt printout says of its lines: from the column headings to the amount
    // in words, each line's blanks simplified.
    static QStringList printedLines(const QString &text)
    {
        QStringList out;
        bool inLines = false;
        for (const QString &raw : text.split(QLatin1Char('\n'))) {
            const QString line = raw.simplified();
            if (!inLines) {
                inLines = line.startsWith(QLatin1String("Particulars"))
                        && line.endsWith(QLatin1String("Amount"));
                continue;
            }
            if (!line.isEmpty())
                out << line;
            if (line.startsWith(QLatin1String("Amount in words")))
                break;
        }
        return out;
    }

    static QString printedValue(const QString &text, const QString &pattern)
    {
        return QRegularExpression(pattern).match(text).captured(1);
    }

    // The receipt reprinted as a supervisor reprints it (its number in the reprint dialog,
    // View, then Print in the viewer): it prints the lines, amounts, date and hospital
    // number of the original printout, on one page as the original.
    // A walk-in's receipt is saved under "CASH": its reprint finds no hospital number.
    void checkReprint(UiScript &script, const QString &number, const QString &originalPdf,
                      bool walkIn = false)
    {
        const QString original = testsupport::PdfFileText(originalPdf);
        QVERIFY2(original.contains(QStringLiteral("No. ") + number), qPrintable(original));
        frmReceiptEntry dialog;
        dialog.chkLogo->setVisible(true);
        dialog.show();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        dialog.txtReceipt->setFocus();
        dialog.txtReceipt->clear();
        QTest::keyClicks(dialog.txtReceipt, number);
        script.ExpectDialog(QStringLiteral("frmReportViewervbModal"), printFromViewer);
        pressLetter(Qt::Key_V);
        QVERIFY(script.Done());
        const QString reprinted = testsupport::PdfFileText(report::LastPrintedPdf());
        QVERIFY2(reprinted.contains(QLatin1String("*** REPRINT ***")), qPrintable(reprinted));
        QVERIFY2(!printedLines(original).isEmpty(), qPrintable(original));
        QCOMPARE(printedLines(reprinted), printedLines(original));
        const QString date = QStringLiteral("Date: (\\d\\d/\\d\\d/\\d{4})");
        QCOMPARE(printedValue(original, date), QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
        QCOMPARE(printedValue(reprinted, date), printedValue(original, date));
        const QString hospnum = QStringLiteral("Hosp. No. (\\S+)");
        QCOMPARE(printedValue(reprinted, hospnum),
                 walkIn ? QString() : printedValue(original, hospnum));
        // One form each: pdftotext ends every page with a form feed.
        QCOMPARE(original.count(QLatin1Char('\f')), 1);
        QCOMPARE(reprinted.count(QLatin1Char('\f')), 1);
    }

    QStringList rows(const QString &sql, const QVariantList &params)
    {
        QStringList out;
        for (db::Recordset rs = m_db->OpenRecordset(sql, params); !rs.Eof(); rs.MoveNext()) {
            QStringList values;
            for (int i = 0; i < rs.FieldCount(); ++i)
                values << rs.Fields(i).AsString();
            out << values.join(QLatin1Char(' '));
        }
        return out;
    }

    // Case 3: a company pays the bills of its twelve admitted employees, 12,780.00 in cash
    // (13,000.00 tendered), saved with F2.
    void typeCompanyPayment(UiScript &script)
    {
        choosePaymentCode(QStringLiteral("COMPANY PAYMENT"));
        enter(QStringLiteral("C011"));
        QCOMPARE(m_screen->txtPatientName->text(), QStringLiteral("CASCADE SHIPPING LINES"));
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("txtAccountCode"));
        enter(QStringLiteral("2"));
        db::Currency total;
        for (int i = 1; i <= 12; ++i) {
            const QString admission = QStringLiteral("99%1").arg(i, 2, 10, QLatin1Char('0'));
            const db::Currency bill = db::Currency::FromWhole(1000 + 10 * i);
            total += bill;
            QCOMPARE(focusName(), QStringLiteral("txtChargeSlip"));
            enter(admission);
            // Every patient's line has the hospital bill's code and amount already.
            QCOMPARE(m_screen->txtTransCode->text(), QStringLiteral("CP"));
            QCOMPARE(m_screen->txtGrossAmount->text(), db::DisplayText(bill));
            press(Qt::Key_Return);
            press(Qt::Key_Return);
            press(Qt::Key_Return); // no withholding tax
            press(Qt::Key_Return); // no discount
            QCOMPARE(focusName(), QStringLiteral("cmdNext"));
            press(Qt::Key_Space);
        }
        press(Qt::Key_Return); // no thirteenth patient
        QCOMPARE(focusName(), QStringLiteral("txtCashAmount"));
        QCOMPARE(m_screen->txtTotalAmount->text(), db::DisplayText(total));
        press(Qt::Key_Return);
        enter(QStringLiteral("13000"));
        answerSaveDialogs(script, QStringLiteral("220.00"));
        press(Qt::Key_F2);
        QVERIFY(script.Done());
    }

    // Case 6: QUIMPO's in-patient deposit of 500.00 paid by the temporary receipt
    // PR1234567A, saved with F2.
    void typeDepositByTemporaryReceipt(UiScript &script)
    {
        choosePaymentCode(QStringLiteral("DEPOSIT"));
        script.ExpectBox(QStringLiteral("In Patient Deposit?"), ui::Answer::Yes);
        enter(QStringLiteral("1005"));
        QVERIFY(script.Done());
        QCOMPARE(m_screen->txtPatientName->text(), QStringLiteral("QUIMPO, ERNESTO"));
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("txtParticulars"));
        press(Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("txtGrossAmount"));
        QTest::keyClick(m_screen->txtGrossAmount, Qt::Key_A, Qt::ControlModifier);
        enter(QStringLiteral("500"));
        QCOMPARE(focusName(), QStringLiteral("txtCashAmount"));
        applyTemporaryReceipt(QStringLiteral("PR1234567A"));
        QCOMPARE(m_screen->txtTRAmount->text(), QStringLiteral("500"));
        press(Qt::Key_Return); // an empty number ends the list: its total is the cash
        QCOMPARE(focusName(), QStringLiteral("txtCashAmount"));
        QCOMPARE(m_screen->txtCashAmount->text(), QStringLiteral("500"));
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        answerSaveDialogs(script, QStringLiteral("0.00"));
        press(Qt::Key_F2);
        QVERIFY(script.Done());
    }

    // Case 1 typed up to F2: a walk-in found by hospital number, two items typed (the
    // first with the staff discount), cash tendered above the total; then its save's
    // dialogs and F2.
    void saveWalkInWithTwoTypedItems()
    {
        UiScript script;
        choosePaymentCode(QStringLiteral("CASH TRANS"));
        QCOMPARE(focusName(), QStringLiteral("txtAccountNum"));
        pickFirstRow(script);
        enter(QStringLiteral("100004"));
        QVERIFY(script.Done());
        QCOMPARE(m_screen->txtPatientName->text(), QStringLiteral("FLORES, GRACE UY"));
        QCOMPARE(focusName(), QStringLiteral("txtTransCode"));
        enter(QStringLiteral("LB"));
        enter(QStringLiteral("LB001"));
        press(Qt::Key_Return); // the particulars
        press(Qt::Key_Return); // the amount
        QCOMPARE(focusName(), QStringLiteral("cboClass"));
        enter(QStringLiteral("SD"));
        QCOMPARE(m_screen->txtPercent->text(), QStringLiteral("5"));
        press(Qt::Key_Return);
        QCOMPARE(m_screen->txtTotalDiscount->text(), QStringLiteral("12.50"));
        press(Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("cmdNext"));
        QCOMPARE(m_screen->txtTotalAmount->text(), QStringLiteral("237.50"));
        press(Qt::Key_Space);
        QCOMPARE(focusName(), QStringLiteral("txtTransCode"));
        enter(QStringLiteral("XR"));
        enter(QStringLiteral("XR001"));
        for (int i = 0; i < 3; ++i)
            press(Qt::Key_Return); // the particulars, the amount, no discount
        QCOMPARE(focusName(), QStringLiteral("cmdNext"));
        press(Qt::Key_Space);
        press(Qt::Key_Return); // no third item
        QCOMPARE(focusName(), QStringLiteral("txtCashAmount"));
        QCOMPARE(m_screen->txtTotalAmount->text(), QStringLiteral("687.50"));
        QCOMPARE(m_screen->txtCashAmount->text(), QStringLiteral("687.50"));
        press(Qt::Key_Return);
        enter(QStringLiteral("1000"));
        answerSaveDialogs(script, QStringLiteral("312.50"));
        press(Qt::Key_F2);
        QVERIFY(script.Done());
    }

    // What case 1 saves and prints under the number.
    static testsupport::SavedReceipt walkInReceipt(const QString &number)
    {
        testsupport::SavedReceipt r;
        r.Number = number;
        r.Payor = QStringLiteral("FLORES, GRACE UY");
        r.Total = db::Currency::FromDouble(687.5);
        r.Cash = r.Total;
        r.PaymentRecords = 0; // a walk-in's items are its own assessments, paid
        r.Printed = QStringList {"COMPLETE BLOOD COUNT (CBC) 1.00 250.00", "CHEST PA 1.00 450.00",
                                 "STAFF DISCOUNT 1.00 -12.50", "Cash tendered 1,000.00",
                                 "Change 312.50"};
        return r;
    }

    // Case 9 up to its save: QUIMPO's deposit of 500.00 in cash saved on the
    // temporary-receipt screen as PR0000001A (fresh demo data); the screen stays open.
    QPointer<PaymentEntry> saveTemporaryDeposit()
    {
        QPointer<PaymentEntry> tr = openTemporaryReceipt();
        [&] {
            QVERIFY(tr);
            QCOMPARE(tr->txtRefNum->text(), QStringLiteral("PR0000001A"));
            chooseTemporaryPaymentCode(*tr, QStringLiteral("DEPOSIT/PARTIAL PAYMENT"));
            UiScript script;
            script.ExpectBox(QStringLiteral("In Patient Deposit?"), ui::Answer::Yes);
            enter(QStringLiteral("1005"));
            QVERIFY(script.Done());
            QCOMPARE(tr->txtPatientName->text(), QStringLiteral("QUIMPO, ERNESTO"));
            for (int i = 0; i < 3; ++i)
                press(Qt::Key_Return);
            QCOMPARE(focusName(), QStringLiteral("txtGrossAmount"));
            QTest::keyClick(tr->txtGrossAmount, Qt::Key_A, Qt::ControlModifier);
            enter(QStringLiteral("500"));
            QCOMPARE(focusName(), QStringLiteral("txtCashAmount"));
            QTest::keyClick(tr->txtCashAmount, Qt::Key_A, Qt::ControlModifier);
            enter(QStringLiteral("500"));
            saveTemporaryReceipt(script, *tr);
        }();
        return tr;
    }

    // "TR Posting" from the toolbar: the temporary receipt typed, the loaded dialog
    // checked, posted.
    void postTemporaryReceipt(const QString &pr, const std::function<void(QWidget *)> &loaded)
    {
        UiScript script;
        script.ExpectDialog(QStringLiteral("frmTRPosting"), [&](QWidget *dialog) {
            QCOMPARE(focusName(), QStringLiteral("txtPRNumber"));
            enter(pr);
            loaded(dialog);
            script.ExpectBox(QStringLiteral("This will CANCEL the receipt. Do you want to "
                                            "proceed?"),
                             ui::Answer::Yes);
            pressLetter(Qt::Key_P); // Post TR
        });
        // A screen just closed: the desktop gives the keys to the main window.
        if (!QApplication::focusWidget())
            QVERIFY(switchToMain());
        press(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier); // the toolbar's "TR Posting"
        QVERIFY(script.Done());
    }

    static std::function<void(QWidget *)> payorShown(const QString &payor)
    {
        return [payor](QWidget *dialog) {
            QCOMPARE(Control<QLineEdit>(dialog, QStringLiteral("txtReceivedFrom"))->text(),
                     payor);
        };
    }

    // Case 1 saved once more and cancelled at once on the cancellation screen by the
    // supervisor.
    void saveWalkInAndCancelIt(const QString &number)
    {
        QVERIFY(openCashTransactions());
        QCOMPARE(m_screen->txtRefNum->text(), number);
        saveWalkInWithTwoTypedItems();
        if (QTest::currentTestFailed())
            return;
        // A supervisor's rights at the terminal open the cancellation of an official
        // receipt; the supervisor still signs in for it.
        const QString rights = m_main->CurrentUserRights();
        m_main->SetCurrentUserRights(rights + QLatin1Char('S'));
        frmORDisplay cancellation;
        cancellation.setProperty("CancelMode", true);
        cancellation.txtORNumber->setReadOnly(false);
        cancellation.show();
        cancellation.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&cancellation));
        cancellation.txtORNumber->setFocus();
        QTest::keyClicks(cancellation.txtORNumber, number.mid(2));
        cancellation.txtReasonForORCancellation->setFocus();
        QTest::keyClicks(cancellation.txtReasonForORCancellation, QStringLiteral("wrong payor"));
        UiScript script;
        script.ExpectBox(QStringLiteral("This will CANCEL the receipt. Do you want to proceed?"),
                         ui::Answer::Yes);
        script.ExpectDialog(QStringLiteral("frmTransaction_UserValidation"), [](QWidget *d) {
            ui::testing::Type(d, QStringLiteral("txtUserID"), QStringLiteral("0002"));
            QTest::keyClick(Control(d, QStringLiteral("txtUserID")), Qt::Key_Return);
            ui::testing::Type(d, QStringLiteral("txtAccessCode"), QStringLiteral("supervisor"));
            QTest::keyClick(Control(d, QStringLiteral("txtAccessCode")), Qt::Key_Return);
        });
        script.ExpectBox(QStringLiteral("OR has been CANCELLED."), ui::Answer::OK);
        QVERIFY(Press(&cancellation, QStringLiteral("cmdCancel(0)")));
        m_main->SetCurrentUserRights(rights);
        QVERIFY(script.Done());
        QCOMPARE(rows(QStringLiteral("SELECT Status FROM billing.tbCashORMaster WHERE RefNum = ?"),
                      {number}),
                 QStringList {"C"});
    }

    // What a report file prints and what its spreadsheet export holds, on the report's
    // values.
    struct ReportRun
    {
        QString Printed;
        QStringList Cells;
    };
    ReportRun runReport(const QString &file, const QVariantList &values)
    {
        ReportRun run;
        ReportRunner::OpenReport(QStringLiteral("Billing"), State().ReportPath + file, values);
        report::Report &rpt = *State().CurrentReport;
        run.Printed = testsupport::ReportPdfText(rpt);
        const QString xls = m_dir->filePath(file.mid(1) + QStringLiteral(".xls"));
        rpt.ExportOptions().FormatType = report::ExportFormat::Excel8;
        rpt.ExportOptions().DestinationType = report::ExportDestination::DiskFile;
        rpt.ExportOptions().DiskFileName = xls;
        rpt.Export(false);
        run.Cells = testsupport::XlsCells(xls);
        State().CurrentReport.reset();
        return run;
    }

private slots:
    void initTestCase()
    {
        server::Install();
        RegisterScreens();
        frmMainCashier::EndProcess = [](int) {};
    }

    void init()
    {
        ResetState();
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        const QString data = m_dir->filePath(QStringLiteral("data"));
        const QString ini = m_dir->filePath(QStringLiteral("cashier.ini"));
        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[Database]\nBackend=embedded\nDataFolder=%1\nDemo=true\n\n")
                        .arg(data)
                        .toUtf8());
        QFile security(server::DemoSecurityFile());
        QVERIFY(security.open(QIODevice::ReadOnly));
        f.write(security.readAll());
        f.close();
        qputenv("CASHIER_INI", ini.toUtf8());
        QVERIFY(QDir().mkpath(pdfFolder()));
        qputenv("CASHIER_PRINT_TO_PDF", pdfFolder().toUtf8());
        settings::UseUserSettingsFile(m_dir->filePath(QStringLiteral("user.ini")));
        m_db = std::make_shared<db::Connection>();
        m_db->Open(QStringLiteral("Provider=Embedded;Data Source=%1;Demo=True").arg(data));
    }

    void cleanup()
    {
        ScreenRegistry::Instance().Close(QStringLiteral("frmDataEntry"));
        ScreenRegistry::Instance().Close(QStringLiteral("frmDataEntryNew"));
        ScreenRegistry::Instance().Close(QStringLiteral("frmTemporaryReceipt"));
        ScreenRegistry::Instance().Close(QStringLiteral("frmManualOREntry"));
        m_main.reset();
        m_db.reset();
        ResetState();
        qunsetenv("CASHIER_PRINT_TO_PDF");
        qunsetenv("CASHIER_INI");
        m_dir.reset();
    }

    // A walk-in found by hospital number, two items typed (the first with the staff
    // discount), cash tendered above the total: the discount is off the total, saved and
    // printed, the change shown, the screen ready for the next payor.
    void walkInWithTwoTypedItems()
    {
        QVERIFY(startShift());
        QCOMPARE(m_screen->txtRefNum->text(), QStringLiteral("OR001001A"));
        saveWalkInWithTwoTypedItems();
        if (QTest::currentTestFailed())
            return;
        const testsupport::SavedReceipt r = walkInReceipt(QStringLiteral("OR001001A"));
        checkSaved({r}, 1002, QStringLiteral("OR001002A"));
        QCOMPARE(rows(QStringLiteral("SELECT ItemID, NetAmount FROM billing.tbCashTrans WHERE "
                                     "RefNum = ? ORDER BY rowid"),
                      {r.Number}),
                 (QStringList {"LB001 250", "XR001 450"}));
        QCOMPARE(rows(QStringLiteral("SELECT ItemID, Recordstatus FROM billing.tbCashAssessment "
                                     "WHERE PaidORNumber = ? ORDER BY rowid"),
                      {r.Number}),
                 (QStringList {"LB001 P", "XR001 P"}));
        // The walk-in's hospital number prints, the reprint prints what the original did.
        const QString printed = testsupport::PdfFileText(printoutFiles().value(0));
        QCOMPARE(printedValue(printed, QStringLiteral("Hosp. No. (\\S+)")), QStringLiteral("100004"));
        UiScript script;
        checkReprint(script, r.Number, printoutFiles().value(0), true);
    }

    // Sequence mode: "Cash Transactions" opens the sequenced-number screen with "[NEW]" and
    // no number; case 1 saved twice takes the hospital's next two numbers; the terminal's
    // series stays where it was.
    void walkInTwiceInSequenceMode()
    {
        // As a first start adds the switch's column.
        m_db->Execute(QStringLiteral(
                "USE BILLING;IF NOT EXISTS(SELECT 1 FROM SYS.columns WHERE name = "
                "N'ActivateCashierSeqORNumber' AND OBJECT_ID = "
                "OBJECT_ID(N'Billing..TbhospitalInfo')) BEGIN ALTER TABLE "
                "BILLING..tbHospitalInfo ADD ActivateCashierSeqORNumber varchar(10) NULL END"));
        m_db->Execute(QStringLiteral("UPDATE billing.tbHospitalInfo SET "
                                     "ActivateCashierSeqORNumber = '1'"));
        QVERIFY(startShift(true));
        QCOMPARE(m_screen->objectName(), QStringLiteral("frmDataEntryNew"));
        auto *banner = m_screen->findChild<QLabel *>(QStringLiteral("Label32"));
        QVERIFY(banner && banner->isVisible());
        QCOMPARE(banner->text(), QStringLiteral("[NEW]"));
        QList<testsupport::SavedReceipt> saved;
        for (const char *number : {"OR0020001A", "OR0020002A"}) {
            QCOMPARE(m_screen->txtRefNum->text(), QString());
            saveWalkInWithTwoTypedItems();
            if (QTest::currentTestFailed())
                return;
            saved << walkInReceipt(QLatin1String(number));
            testsupport::CheckScreenReset(*m_screen, QString());
            QVERIFY(openCashTransactions());
        }
        const QString printed = testsupport::PdfFolderText(pdfFolder());
        for (const testsupport::SavedReceipt &r : saved) {
            testsupport::CheckSavedRecords(*m_db, r);
            testsupport::CheckPrinted(printed, r);
        }
        db::Recordset sequence = m_db->OpenRecordset(
                QStringLiteral("SELECT Refnum FROM billing.tbCashrefNumSequence"));
        QCOMPARE(sequence.Number(QStringLiteral("Refnum")), 20002.0);
        QCOMPARE(rows(QStringLiteral("SELECT ORNumber FROM billing.tbCashReceiptTerminal "
                                     "WHERE TerminalID = '0001'"),
                      {}),
                 QStringList {"1001"});
    }

    // An admitted senior's bill (the senior discount already on it) paid under slip "HB",
    // the senior's ID typed in the receipt information, F2 pressed on the Save button: the
    // bill writer credits the bill, which then owes nothing.
    void inpatientBillOfASenior()
    {
        QVERIFY(startShift());
        UiScript script;
        choosePaymentCode(QStringLiteral("INPATIENT-BILL"));
        QCOMPARE(focusName(), QStringLiteral("txtIDNum"));
        enterBillSlip(QStringLiteral("9913"));
        QCOMPARE(m_screen->txtPatientName->text(), QStringLiteral("DELA PAZ, ROMEO"));
        QCOMPARE(m_screen->txtGrossAmount->text(), QStringLiteral("3,500.00"));
        press(Qt::Key_Return); // the particulars
        press(Qt::Key_Return); // the amount
        QCOMPARE(focusName(), QStringLiteral("cmdNext"));
        press(Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("txtCashAmount"));
        press(Qt::Key_Return);
        enter(QStringLiteral("4000"));
        press(Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("cmdSave"));
        answerSaveDialogs(script, QStringLiteral("500.00"), QStringLiteral("SC-7788"));
        press(Qt::Key_F2);
        QVERIFY(script.Done());

        testsupport::SavedReceipt r;
        r.Number = QStringLiteral("OR001001A");
        r.Payor = QStringLiteral("DELA PAZ, ROMEO");
        r.Total = db::Currency::FromWhole(3500);
        r.Cash = r.Total;
        r.Printed = QStringList {"HOSPITAL BILL 1.00 3,500.00", "Room 303-A",
                                 "Payment for: HOSPITAL BILL of DELA PAZ, ROMEO"};
        checkSaved({r}, 1002, QStringLiteral("OR001002A"));
        QCOMPARE(rows(QStringLiteral("SELECT PWDID, IDNum FROM billing.tbCashORMaster WHERE "
                                     "RefNum = ?"),
                      {r.Number}),
                 QStringList {"SC-7788 9913"});
        QCOMPARE(rows(QStringLiteral("SELECT RevenueID, DRCR, Amount FROM billing.tbBillDailyBill "
                                     "WHERE IDNum = '9913' AND RefNum = ?"),
                      {r.Number}),
                 QStringList {"PY C 3500"});
        // The next cashier finds the bill paid.
        choosePaymentCode(QStringLiteral("INPATIENT-BILL"));
        enterBillSlip(QStringLiteral("9913"));
        QCOMPARE(m_screen->txtGrossAmount->text(), QStringLiteral("0.00"));
        checkReprint(script, r.Number, printoutFiles().value(0));
    }

    // The receipt information cancelled: nothing is saved, the number stays, the entry is
    // kept, and saving again takes the same number.
    void receiptInformationCancelled()
    {
        QVERIFY(startShift());
        UiScript script;
        choosePaymentCode(QStringLiteral("INPATIENT-BILL"));
        enterBillSlip(QStringLiteral("9913"));
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        press(Qt::Key_Return); // Next
        press(Qt::Key_Return);
        enter(QStringLiteral("3500"));
        script.ExpectDialog(QStringLiteral("frmReceiptsInfo"), [this](QWidget *) {
            pressLetter(Qt::Key_C); // Cancel
            // Closed, the window manager hands the keys to the main window.
            m_main->activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(m_main.get()));
        });
        press(Qt::Key_F2);
        QVERIFY(script.Done());
        // The entry screen has the keys again: the next F2 is the screen's.
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(m_screen.data()));
        QCOMPARE(rows(QStringLiteral("SELECT RefNum FROM billing.tbCashORMaster WHERE RefNum = ? "
                                     "UNION ALL SELECT refnum FROM billing.tbCashChargeSlips "
                                     "WHERE refnum = ? UNION ALL SELECT RefNum FROM "
                                     "billing.tbCashPaymentDetail WHERE RefNum = ?"),
                      {"OR001001A", "OR001001A", "OR001001A"}),
                 QStringList());
        testsupport::CheckSeriesAt(*m_db, 1001);
        QCOMPARE(m_screen->txtRefNum->text(), QStringLiteral("OR001001A"));
        QCOMPARE(m_screen->txtPatientName->text(), QStringLiteral("DELA PAZ, ROMEO"));
        QCOMPARE(m_screen->grdSlips->GetText(1, slip::Reference), QStringLiteral("HB"));
        QCOMPARE(m_screen->txtTotalAmount->text(), QStringLiteral("3,500.00"));
        QCOMPARE(m_screen->txtCashAmount->text(), QStringLiteral("3500.00"));

        answerSaveDialogs(script, QStringLiteral("0.00"));
        press(Qt::Key_F2);
        QVERIFY(script.Done());
        testsupport::SavedReceipt r;
        r.Number = QStringLiteral("OR001001A");
        r.Payor = QStringLiteral("DELA PAZ, ROMEO");
        r.Total = db::Currency::FromWhole(3500);
        r.Printed = QStringList {"HOSPITAL BILL 1.00 3,500.00"};
        checkSaved({r}, 1002, QStringLiteral("OR001002A"));
    }

    // A pending cash assessment picked with F1 and a cost centre's charge slip typed on
    // the next line, one receipt: both writers post, both slips are marked paid, and
    // typed again each is refused as paid.
    void assessmentPickedWithF1AndAChargeSlip()
    {
        QVERIFY(startShift());
        UiScript script;
        choosePaymentCode(QStringLiteral("CASH TRANS"));
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        pickAssessment(script, QStringLiteral("PH26000106"), QStringLiteral("MERCADO, LUIS"));
        press(Qt::Key_Return);
        press(Qt::Key_Return); // no discount
        QCOMPARE(focusName(), QStringLiteral("cmdNext"));
        press(Qt::Key_Space);
        QCOMPARE(focusName(), QStringLiteral("txtChargeSlip"));
        // The charge slip is FLORES's: the payor stays.
        script.ExpectBox(QStringLiteral("Change Payee Name from [MERCADO, LUIS] to [FLORES, GRACE "
                                        "UY]?"),
                         ui::Answer::No);
        enter(QStringLiteral("CS26000201"));
        QVERIFY(script.Done());
        QCOMPARE(m_screen->txtGrossAmount->text(), QStringLiteral("620.00"));
        // The slip is priced: the focus goes on to its particulars.
        QCOMPARE(focusName(), QStringLiteral("txtParticulars"));
        for (int i = 0; i < 3; ++i)
            press(Qt::Key_Return); // the particulars, no discount, Next
        QCOMPARE(focusName(), QStringLiteral("txtCashAmount"));
        QCOMPARE(m_screen->txtTotalAmount->text(), QStringLiteral("1,026.50"));
        press(Qt::Key_Return);
        enter(QStringLiteral("1100"));
        answerSaveDialogs(script, QStringLiteral("73.50"));
        press(Qt::Key_F2);
        QVERIFY(script.Done());

        testsupport::SavedReceipt r;
        r.Number = QStringLiteral("OR001001A");
        r.Payor = QStringLiteral("MERCADO, LUIS");
        r.Total = db::Currency::FromDouble(1026.5);
        r.Lines = 2;
        r.Printed = QStringList {
                "AMOXICILLIN 500MG CAP 20.00 300.00", "ASCORBIC ACID 500MG TAB 30.00 106.50",
                "COMPLETE BLOOD COUNT (CBC) 2.00 500.00", "URINALYSIS 1.00 120.00"};
        checkSaved({r}, 1002, QStringLiteral("OR001002A"));
        QCOMPARE(rows(QStringLiteral("SELECT DISTINCT Recordstatus, PaidORNumber FROM "
                                     "billing.tbCashAssessment WHERE RefNum = 'PH26000106' UNION "
                                     "ALL SELECT DISTINCT Recordstatus, PaidORNumber FROM "
                                     "billing.tbChargeSlipItem WHERE RefNum = 'CS26000201'"),
                      {}),
                 (QStringList {"P OR001001A", "P OR001001A"}));

        // Typed again in the payor's field (CASH TRANS takes a slip there), each is refused
        // and the field keeps the focus for another number.
        QVERIFY(openCashTransactions());
        choosePaymentCode(QStringLiteral("CASH TRANS"));
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("txtPatientName"));
        const QList<std::pair<QString, QString>> paid {
                {QStringLiteral("PH26000106"),
                 QStringLiteral("This slip is already marked as paid. Please type another slip.")},
                {QStringLiteral("CS26000201"),
                 QStringLiteral("This charge slip is already marked as paid. Please type another "
                                "slip.")}};
        for (const auto &[slipNumber, refusal] : paid) {
            QTest::keyClick(m_screen->txtPatientName, Qt::Key_A, Qt::ControlModifier);
            script.ExpectBox(refusal, ui::Answer::OK);
            enter(slipNumber);
            QVERIFY2(script.Done(), qPrintable(slipNumber));
            QCOMPARE(focusName(), QStringLiteral("txtPatientName"));
            QCOMPARE(m_screen->grdSlips->GetText(1, slip::Reference), QString());
        }
        QCOMPARE(m_screen->txtRefNum->text(), QStringLiteral("OR001002A"));
        // The receipt stays the payor's: MERCADO's ID number, and MERCADO's hospital number
        // printed, also on the reprint.
        QCOMPARE(rows(QStringLiteral("SELECT IDNum FROM billing.tbCashORMaster WHERE RefNum = ?"),
                      {r.Number}),
                 QStringList {"1004"});
        const QStringList mercado = rows(
                QStringLiteral("SELECT HospNum FROM patient_data.tbPatient WHERE IDNum = '1004' "
                               "UNION SELECT HospNum FROM patient_data.tbOutpatient WHERE "
                               "IDNum = '1004'"),
                {});
        QCOMPARE(mercado.size(), 1);
        QCOMPARE(printedValue(testsupport::PdfFileText(printoutFiles().value(0)),
                              QStringLiteral("Hosp. No. (\\S+)")),
                 mercado.first());
        checkReprint(script, r.Number, printoutFiles().value(0));
    }

    // A company pays the bills of its twelve admitted employees: one transaction writes two
    // receipts of consecutive numbers (ten lines, then two), each printed.
    void companyPaymentOfTwelvePatients()
    {
        QVERIFY(startShift());
        UiScript script;
        typeCompanyPayment(script);
        if (QTest::currentTestFailed())
            return;

        testsupport::SavedReceipt first;
        first.Number = QStringLiteral("OR001001A");
        first.Payor = QStringLiteral("CASCADE SHIPPING LINES");
        first.Total = db::Currency::FromWhole(10550);
        first.Lines = 10;
        first.PaymentRecords = 10;
        // Each receipt of the split holds its own share of the cash, so a day's report
        // that sums the headers counts the money once.
        first.Cash = db::Currency::FromWhole(10550);
        first.Printed = QStringList {"AGUILAR, BENJIE (12/19/2026) 1.00 1,010.00",
                                     "JACINTO, KAREN (12/19/2026) 1.00 1,100.00"};
        testsupport::SavedReceipt second = first;
        second.Number = QStringLiteral("OR001002A");
        second.Total = db::Currency::FromWhole(2230);
        second.Lines = 2;
        second.PaymentRecords = 2;
        second.Cash = db::Currency::FromWhole(2230);
        second.Printed = QStringList {"LACSON, MARIO (12/19/2026) 1.00 1,110.00",
                                      "MANALO, NORA (12/19/2026) 1.00 1,120.00"};
        checkSaved({first, second}, 1003, QStringLiteral("OR001003A"));
        QCOMPARE(rows(QStringLiteral("SELECT RefNum, CashTendered, ChangeAmount FROM "
                                     "billing.tbCashORMaster WHERE RefNum IN ('OR001001A', "
                                     "'OR001002A') ORDER BY RefNum"),
                      {}),
                 (QStringList {"OR001001A 10550 0", "OR001002A 2450 220"}));
        // Two printouts, in the order of the numbers.
        const QStringList printouts = testsupport::PdfFolderText(pdfFolder())
                                              .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(printouts.size(), 2);
        QVERIFY(printouts[0].contains(QStringLiteral("No. OR001001A")));
        QVERIFY(printouts[1].contains(QStringLiteral("No. OR001002A")));
        QVERIFY(!printouts[0].contains(QStringLiteral("LACSON")));
        // Each patient's bill is credited once.
        QCOMPARE(rows(QStringLiteral("SELECT COUNT(*), SUM(Amount) FROM billing.tbBillDailyBill "
                                     "WHERE IDNum LIKE '99%' AND DRCR = 'C' AND RefNum IN "
                                     "('OR001001A', 'OR001002A')"),
                      {}),
                 QStringList {"12 12780"});
        // Each line's record names its own patient: the day's detailed report lists them so.
        QCOMPARE(rows(QStringLiteral("SELECT Particulars FROM billing.tbCashChargeSlips WHERE "
                                     "refnum = 'OR001001A' ORDER BY LineNo LIMIT 3"),
                      {}),
                 (QStringList {"AGUILAR, BENJIE (12/19/2026)", "BAUTISTA, CORA (12/19/2026)",
                               "CRUZ, DANTE (12/19/2026)"}));
        QCOMPARE(rows(QStringLiteral("SELECT Particulars FROM billing.tbCashORMaster WHERE "
                                     "RefNum = 'OR001002A'"),
                      {}),
                 QStringList {"9911;9912;"});
        // Ten patients on one form; each receipt reprints as it printed.
        checkReprint(script, first.Number, printoutFiles().value(0));
        checkReprint(script, second.Number, printoutFiles().value(1));
    }

    // A deposit that takes over a temporary receipt: the receipt is paid by the PR's money,
    // the PR is cancelled by the save and refused when it is applied again.
    void depositWithAnAppliedTemporaryReceipt()
    {
        QVERIFY(startShift());
        UiScript script;
        typeDepositByTemporaryReceipt(script);
        if (QTest::currentTestFailed())
            return;

        testsupport::SavedReceipt r;
        r.Number = QStringLiteral("OR001001A");
        r.Payor = QStringLiteral("QUIMPO, ERNESTO");
        r.Total = db::Currency::FromWhole(500);
        r.Printed = QStringList {"DEPOSIT 1.00 500.00"};
        checkSaved({r}, 1002, QStringLiteral("OR001002A"));
        QCOMPARE(rows(QStringLiteral("SELECT Status FROM billing.tbCashORMaster WHERE RefNum = "
                                     "'PR1234567A'"),
                      {}),
                 QStringList {"C"});

        choosePaymentCode(QStringLiteral("DEPOSIT"));
        script.ExpectBox(QStringLiteral("In Patient Deposit?"), ui::Answer::Yes);
        enter(QStringLiteral("1005"));
        for (int i = 0; i < 3; ++i)
            press(Qt::Key_Return);
        QTest::keyClick(m_screen->txtGrossAmount, Qt::Key_A, Qt::ControlModifier);
        enter(QStringLiteral("500"));
        script.ExpectBox(QStringLiteral("PR1234567A is already cancelled."), ui::Exclamation,
                         m_screen->windowTitle(), ui::Answer::OK);
        QCOMPARE(focusName(), QStringLiteral("txtCashAmount"));
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focusName(), QStringLiteral("txtSearch"));
        enter(QStringLiteral("PR1234567A"));
        QVERIFY(script.Done());
        QCOMPARE(m_screen->grdTR->GetText(1, 0), QString());
        // The money came with the temporary receipt: it is named, not printed as cash.
        const QString printed = testsupport::PdfFileText(printoutFiles().value(0)).simplified();
        QVERIFY2(printed.contains(QLatin1String("TR PR1234567A 500.00")), qPrintable(printed));
        QVERIFY2(!printed.contains(QLatin1String("Cash 500.00")), qPrintable(printed));
        checkReprint(script, r.Number, printoutFiles().value(0));
    }

    // Case 9: a deposit saved on the temporary-receipt screen, opened from the menu: shown in
    // the receipt viewer, found by the cash screen's "TR #" box, reprinted as it printed and
    // listed among the outstanding temporary receipts.
    // From the line entry's end on a manual receipt: the cash amount takes the total, Enter
    // past the tendered amount and the change, Space on Save; no dialog comes.
    void saveTypedManualReceipt(const QString &total)
    {
        QCOMPARE(focusName(), QStringLiteral("txtCashAmount"));
        QCOMPARE(m_screen->txtTotalAmount->text(), total);
        for (int i = 0; i < 3; ++i)
            press(Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("cmdSave"));
        press(Qt::Key_Space);
        QCOMPARE(focusName(), QStringLiteral("cboPaymentCode"));
    }

    // "Temporary Receipt Entry" from the menu: the screen shown and active, its number shown.
    QPointer<PaymentEntry> openTemporaryReceipt()
    {
        return openEntryScreen("mnuTemporaryReceipt", QStringLiteral("frmTemporaryReceipt"));
    }

    // The main window, as the desktop's window switch (Alt+Tab) gives it the keys.
    bool switchToMain()
    {
        m_main->activateWindow();
        return QTest::qWaitForWindowActive(m_main.get()) && QTest::qWaitFor([this] {
                   QWidget *focus = QApplication::focusWidget();
                   return !focus || focus->window() == m_main.get();
               });
    }

    // A menu item by keys, the way README gives: Alt and the menu's letter in the main
    // window, Down to the item, Enter.
    bool chooseByKeys(Qt::Key letter, const char *menuName, const char *itemName)
    {
        if (!switchToMain())
            return false;
        QWidget *from = QApplication::focusWidget() ? QApplication::focusWidget() : m_main.get();
        QTest::keyClick(from, letter, Qt::AltModifier);
        QMenu *menu = m_main->Menu(QLatin1String(menuName));
        QAction *item = m_main->MenuItem(QLatin1String(itemName));
        if (!menu || !item || !QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000)) {
            qWarning("menu %s not open; popup %s, active %s, focus %s", menuName,
                     QApplication::activePopupWidget()
                             ? qPrintable(QApplication::activePopupWidget()->objectName())
                             : "none",
                     QApplication::activeWindow()
                             ? qPrintable(QApplication::activeWindow()->objectName())
                             : "none",
                     qPrintable(focusName()));
            return false;
        }
        for (int i = 0; i < 30 && menu->activeAction() != item; ++i)
            QTest::keyClick(menu, Qt::Key_Down);
        if (menu->activeAction() != item)
            return false;
        QTest::keyClick(menu, Qt::Key_Return);
        settle();
        return true;
    }

    // An entry screen from its item of the Payment Entry menu, shown and active; null when
    // it did not open.
    QPointer<PaymentEntry> openEntryScreen(const char *item, const QString &name)
    {
        if (!chooseByKeys(Qt::Key_P, "mnuCash", item))
            return nullptr;
        QPointer<PaymentEntry> screen;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == name && w->isVisible())
                screen = qobject_cast<PaymentEntry *>(w);
        if (!screen)
            return nullptr;
        screen->activateWindow();
        if (!QTest::qWaitForWindowActive(screen))
            return nullptr;
        return screen;
    }

    // From the payment codes (the number is no tab stop here): arrow down to the code, Enter.
    void chooseTemporaryPaymentCode(PaymentEntry &tr, const QString &code)
    {
        QCOMPARE(focusName(), QStringLiteral("cboPaymentCode"));
        for (int i = 0; i < 10 && tr.cboPaymentCode->currentText() != code; ++i)
            press(Qt::Key_Down);
        QCOMPARE(tr.cboPaymentCode->currentText(), code);
        press(Qt::Key_Return);
    }

    // The slip's line paid in cash and saved as PR0000001A, which prints `printed` and marks
    // the slip's rows in `table`; the slip typed again is refused with `refusal`.
    void paySlipAndTypeItAgain(UiScript &script, PaymentEntry &tr, const QString &slipNumber,
                               const QList<const char *> &printed, const QString &table,
                               const QString &refusal)
    {
        tabTo(QStringLiteral("txtCashAmount"));
        press(Qt::Key_Return);
        QCOMPARE(tr.txtCashAmount->text(), tr.txtTotalAmount->text());
        saveTemporaryReceipt(script, tr);
        QCOMPARE(tr.txtRefNum->text(), QStringLiteral("PR0000002A"));
        const QString text = testsupport::PdfFileText(report::LastPrintedPdf()).simplified();
        for (const char *expected : QList<const char *> {"No. PR0000001A"} + printed)
            QVERIFY2(text.contains(QLatin1String(expected)), qPrintable(text));
        QCOMPARE(rows(QStringLiteral("SELECT Recordstatus, PaidORNumber FROM %1 WHERE RefNum = ?")
                              .arg(table),
                      {slipNumber}),
                 QStringList {"P PR0000001A"});

        chooseTemporaryPaymentCode(tr, QStringLiteral("CASH TRANS"));
        tabTo(QStringLiteral("txtChargeSlip"));
        script.ExpectBox(refusal, ui::Answer::OK);
        enter(slipNumber);
        QVERIFY(script.Done());
        QVERIFY(tr.LineText(1, slip::Marker).isEmpty()); // not loaded
    }

    // The Save button of the temporary receipt: the receipt viewer, printed from there.
    void saveTemporaryReceipt(UiScript &script, PaymentEntry &tr)
    {
        QString caption;
        script.ExpectDialog(QStringLiteral("frmReportViewervbModal"), [&caption](QWidget *viewer) {
            caption = viewer->windowTitle();
            printFromViewer(viewer);
        });
        QVERIFY(tr.isActiveWindow());
        pressLetter(Qt::Key_S);
        QVERIFY(script.Done());
        QCOMPARE(caption, QStringLiteral("Receipt Viewing"));
    }

    void temporaryReceiptOfADeposit()
    {
        QVERIFY(startShift());
        QPointer<PaymentEntry> tr = saveTemporaryDeposit();
        if (QTest::currentTestFailed())
            return;
        UiScript script;
        QCOMPARE(tr->txtRefNum->text(), QStringLiteral("PR0000002A"));
        const QString printout = report::LastPrintedPdf();
        const QString printed = testsupport::PdfFileText(printout).simplified();
        QVERIFY2(printed.contains(QLatin1String("No. PR0000001A")), qPrintable(printed));
        for (const char *expected : {"PARTIAL PAYMENT 1.00 500.00", "Adm. #: 1005",
                                     "PARTIAL PAYMENT of QUIMPO, ERNESTO", "TOTAL 500.00"})
            QVERIFY2(printed.contains(QLatin1String(expected)), qPrintable(printed));
        QCOMPARE(rows(QStringLiteral("SELECT Amount, PaymentFrom FROM billing.tbCashORMaster "
                                     "WHERE RefNum = 'PR0000001A'"),
                      {}),
                 QStringList {"500 QUIMPO, ERNESTO"});
        tr->close();

        // The cash screen takes it over as a temporary receipt on file.
        QVERIFY(openCashTransactions());
        choosePaymentCode(QStringLiteral("DEPOSIT"));
        script.ExpectBox(QStringLiteral("In Patient Deposit?"), ui::Answer::Yes);
        enter(QStringLiteral("1005"));
        QVERIFY(script.Done());
        for (int i = 0; i < 3; ++i)
            press(Qt::Key_Return);
        QTest::keyClick(m_screen->txtGrossAmount, Qt::Key_A, Qt::ControlModifier);
        enter(QStringLiteral("500"));
        QCOMPARE(focusName(), QStringLiteral("txtCashAmount"));
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focusName(), QStringLiteral("txtSearch"));
        enter(QStringLiteral("PR0000001A"));
        QCOMPARE(m_screen->grdTR->GetText(0, 0), QStringLiteral("PR0000001A"));
        QCOMPARE(m_screen->txtTRAmount->text(), QStringLiteral("500"));
        checkReprint(script, QStringLiteral("PR0000001A"), printout);

        const QString day = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
        ReportRunner::OpenReport(QStringLiteral("Billing"),
                                 State().ReportPath + QStringLiteral("\\OutstandingTR.rpt"),
                                 {day, day, State().HospitalAddress});
        const QString outstanding = testsupport::ReportPdfText(*State().CurrentReport);
        State().CurrentReport.reset();
        QVERIFY2(outstanding.contains(QLatin1String("PR0000001A QUIMPO, ERNESTO 0001 500.00")),
                 qPrintable(outstanding));
    }

    // Case 10: a charge slip typed in the temporary receipt's slip field, saved and printed
    // on a PR; typed again, it is refused as paid.
    void temporaryReceiptOfAChargeSlip()
    {
        QVERIFY(startShift());
        QPointer<PaymentEntry> tr = openTemporaryReceipt();
        QVERIFY(tr);
        chooseTemporaryPaymentCode(*tr, QStringLiteral("CASH TRANS"));
        tabTo(QStringLiteral("txtChargeSlip"));
        QCOMPARE(focusName(), QStringLiteral("txtChargeSlip"));
        UiScript script;
        script.ExpectBox(QStringLiteral("Change Payee Name from [CASH] to [SANTOS, RICARDO GO]?"),
                         ui::Answer::Yes);
        enter(QStringLiteral("CS26000901"));
        QVERIFY(script.Done());
        QCOMPARE(tr->LineText(1, slip::Reference), QStringLiteral("CS26000901"));
        paySlipAndTypeItAgain(script, *tr, QStringLiteral("CS26000901"),
                              {"SANTOS, RICARDO GO", "TOTAL 300.00"},
                              QStringLiteral("billing.tbChargeSlipItem"),
                              QStringLiteral("This charge slip is already marked as paid. Please "
                                             "type another slip."));
    }

    // Case 10, a cash assessment: F1 in the payor's name (emptied first) picks it, saved on
    // a PR; typed again, it is refused as paid.
    void temporaryReceiptOfACashAssessment()
    {
        QVERIFY(startShift());
        QPointer<PaymentEntry> tr = openTemporaryReceipt();
        QVERIFY(tr);
        chooseTemporaryPaymentCode(*tr, QStringLiteral("CASH TRANS"));
        tabTo(QStringLiteral("txtPatientName"));
        UiScript script;
        pickAssessment(script, QStringLiteral("LB26000902"),
                       QStringLiteral("VILLANUEVA, CARMEN TAN"),
                       tr, true);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(tr->LineText(1, slip::Marker), QStringLiteral("*"));
        paySlipAndTypeItAgain(script, *tr, QStringLiteral("LB26000902"),
                              {"VILLANUEVA, CARMEN TAN", "TOTAL 180.00"},
                              QStringLiteral("billing.tbCashAssessment"),
                              QStringLiteral("This slip is already marked as paid. Please type "
                                             "another slip."));
    }

    // One day across the screens: a walk-in paid in cash; the same saved again and
    // cancelled; a deposit paid by an earlier day's temporary receipt; a company payment
    // split in two; a temporary receipt of the day posted as an official receipt. The day's
    // reports, their spreadsheets and the cash register each count the money once: the
    // cancelled receipt nowhere, the posted temporary receipt as its official receipt, the
    // earlier day's temporary receipt in the deposit's total only (its cash was taken on its
    // own day). The detailed report shows the walk-in's two items apart.
    void oneDayCountsTheMoneyOnce()
    {
        QVERIFY(startShift());
        saveWalkInWithTwoTypedItems(); // OR001001A, 687.50 in cash
        if (QTest::currentTestFailed())
            return;
        saveWalkInAndCancelIt(QStringLiteral("OR001002A"));
        if (QTest::currentTestFailed())
            return;
        {
            UiScript script;
            QVERIFY(openCashTransactions());
            typeDepositByTemporaryReceipt(script); // OR001003A, by PR1234567A of 11/28/2026
            if (QTest::currentTestFailed())
                return;
            QVERIFY(openCashTransactions());
            typeCompanyPayment(script); // OR001004A and OR001005A, 12,780.00 in cash
            if (QTest::currentTestFailed())
                return;
        }
        m_screen->close();
        QPointer<PaymentEntry> tr = saveTemporaryDeposit(); // PR0000001A, 500.00 in cash
        if (QTest::currentTestFailed())
            return;
        tr->close();
        postTemporaryReceipt(QStringLiteral("PR0000001A"), payorShown(QStringLiteral("QUIMPO, ERNESTO")));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(rows(QStringLiteral("SELECT Status, AppliedORNumber FROM billing.tbCashORMaster "
                                     "WHERE RefNum = 'PR0000001A'"),
                      {}),
                 QStringList {"P OR001006A"});

        const RuntimeState &st = State();
        const QString day = st.CutOffDate;
        const QString all = QStringLiteral("All Shifts");
        const bool xls = testsupport::HaveXlrd();
        // The day's money, the printed texts and the spreadsheets' numbers.
        const QString cash = QStringLiteral("13,967.50"), total = QStringLiteral("14,467.50");
        auto hasNumbers = [&](const ReportRun &run, const QStringList &numbers) {
            if (!xls)
                return;
            for (const QString &n : numbers)
                QVERIFY2(run.Cells.contains(n), qPrintable(n + QStringLiteral(" not in ")
                                                           + run.Cells.join(QLatin1Char('|'))));
            for (const QString &left : {QStringLiteral("OR001002A"), QStringLiteral("PR0000001A")})
                QVERIFY2(!run.Cells.contains(left), qPrintable(left));
        };
        auto shows = [](const ReportRun &run, const QStringList &texts) {
            for (const QString &t : texts)
                QVERIFY2(run.Printed.contains(t), qPrintable(t + QStringLiteral(" not in ")
                                                            + run.Printed));
            for (const char *left : {"OR001002A", "PR0000001A", "PR1234567A"})
                QVERIFY2(!run.Printed.contains(QLatin1String(left)), left);
        };

        const ReportRun summary
                = runReport(QStringLiteral("\\DailyCollectionReport.rpt"),
                            {day, "", "", st.HospitalAddress, st.CollectorID, all, day});
        shows(summary, {"OR001001A FLORES, GRACE UY 687.50 0.00 0.00 687.50",
                        "OR001003A QUIMPO, ERNESTO 0.00 0.00 0.00 500.00",
                        "OR001004A CASCADE SHIPPING LINES 10,550.00 0.00 0.00 10,550.00",
                        "OR001005A CASCADE SHIPPING LINES 2,230.00 0.00 0.00 2,230.00",
                        "OR001006A QUIMPO, ERNESTO 500.00 0.00 0.00 500.00",
                        "GRAND TOTAL (5 receipts) " + cash + " 0.00 0.00 " + total});
        hasNumbers(summary, {"13967.5", "14467.5"});

        const ReportRun detailed
                = runReport(QStringLiteral("\\DailyCollectionReportDetailed.rpt"),
                            {day, "", "", st.HospitalAddress, st.CollectorID, all});
        shows(detailed, {"OR001001A FLORES, GRACE UY CASH Cash 687.50",
                         "LB COMPLETE BLOOD COUNT (CBC) 250.00 0.00 250.00",
                         "XR CHEST PA 450.00 0.00 450.00", "STAFF DISCOUNT 0.00 12.50 -12.50",
                         "OR001006A QUIMPO, ERNESTO", "AGUILAR, BENJIE (12/19/2026)",
                         "GRAND TOTAL 14,480.00 12.50 " + total});
        QVERIFY2(!detailed.Printed.contains(QLatin1String("700.00")), qPrintable(detailed.Printed));
        // Every company line stands under its own patient, not the admission list.
        QVERIFY2(!detailed.Printed.contains(QLatin1String("9901;")), qPrintable(detailed.Printed));
        QVERIFY2(!detailed.Printed.contains(QLatin1String("OR001003A QUIMPO, ERNESTO DEPOSIT Cash")),
                 qPrintable(detailed.Printed));
        hasNumbers(detailed, {"250.0", "450.0", "14480.0", "14467.5"});

        const ReportRun cashReport
                = runReport(QStringLiteral("\\DailySummary.rpt"),
                            {st.HospitalName, st.HospitalAddress, day, "", "", st.CollectorID,
                             all, day});
        shows(cashReport, {"TOTAL COLLECTIONS 5 " + cash + " 0.00 0.00 " + total});
        hasNumbers(cashReport, {"13967.5", "14467.5"});

        // The cash register of the day asks for the cash that was taken.
        QWidget *w = ScreenRegistry::Instance().ShowModeless(
                QStringLiteral("frmRegister"), nullptr, [&](QWidget *screen) {
                    auto *f = static_cast<frmRegister *>(screen);
                    f->setReportDate(day);
                    f->setUserID(QString());
                    f->setShift(QString());
                });
        QPointer<frmRegister> reg = static_cast<frmRegister *>(w);
        QVERIFY(reg);
        QCOMPARE(reg->Label1[0]->text(), QStringLiteral(" Printed : OR001001A - OR001006A"));
        QCOMPARE(reg->AmountText(0), QStringLiteral("14,467.50"));
        QCOMPARE(reg->AmountText(3), QStringLiteral("13,967.50"));
        QCOMPARE(reg->AmountText(6), QStringLiteral("13,967.50"));
        reg->close();
    }

    // A bill paid partly in cash, by check and by card on one receipt: the header's three
    // amounts, the card payment record and the printed modes of payment.
    void checkAndCardOnOneReceipt()
    {
        QVERIFY(startShift());
        UiScript script;
        choosePaymentCode(QStringLiteral("INPATIENT-BILL"));
        enterBillSlip(QStringLiteral("9913"));
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        press(Qt::Key_Return); // Next
        QCOMPARE(focusName(), QStringLiteral("txtCashAmount"));
        QTest::keyClick(m_screen->txtCashAmount, Qt::Key_A, Qt::ControlModifier);
        enter(QStringLiteral("1000"));
        QCOMPARE(focusName(), QStringLiteral("txtCashTendered"));
        QTest::keyClick(m_screen->txtCashTendered, Qt::Key_A, Qt::ControlModifier);
        enter(QStringLiteral("1000"));
        // The check and the card by keys: Tab past the change, Save and Reset to the check's
        // number; Enter through the check and the card; the card amount hands back to the
        // cash amount.
        QCOMPARE(focusName(), QStringLiteral("txtChange"));
        tabTo(QStringLiteral("txtCheckNum"));
        enter(QStringLiteral("CHK-20261"));
        enter(QStringLiteral("HARBOR BANK"));
        press(Qt::Key_Return); // the check's date
        QCOMPARE(focusName(), QStringLiteral("txtCheckAmount"));
        enter(QStringLiteral("1500"));
        QCOMPARE(focusName(), QStringLiteral("cboCard"));
        for (int i = 0; i < 5 && m_screen->cboCard->currentText() != QLatin1String("VISA"); ++i)
            press(Qt::Key_Down);
        QCOMPARE(m_screen->cboCard->currentText(), QStringLiteral("VISA"));
        press(Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("txtApproval"));
        enter(QStringLiteral("AP7781"));
        press(Qt::Key_Return); // the card's date
        QCOMPARE(focusName(), QStringLiteral("txtCardAmount"));
        enter(QStringLiteral("1000"));
        QCOMPARE(focusName(), QStringLiteral("txtCashAmount"));
        QCOMPARE(m_screen->txtTotalPayment->text(), QStringLiteral("3,500.00"));
        answerSaveDialogs(script, QStringLiteral("0.00"));
        press(Qt::Key_F2);
        QVERIFY(script.Done());

        testsupport::SavedReceipt r;
        r.Number = QStringLiteral("OR001001A");
        r.Payor = QStringLiteral("DELA PAZ, ROMEO");
        r.Total = db::Currency::FromWhole(3500);
        r.Cash = db::Currency::FromWhole(1000);
        r.Check = db::Currency::FromWhole(1500);
        r.Card = db::Currency::FromWhole(1000);
        r.Printed = QStringList {"HOSPITAL BILL 1.00 3,500.00", "Cash 1,000.00",
                                 "Check HARBOR BANK CHK-20261 1,500.00", "AP7781 1,000.00", "VISA"};
        checkSaved({r}, 1002, QStringLiteral("OR001002A"));
        QCOMPARE(rows(QStringLiteral("SELECT CardName, Amount, IDNum, PaymentFrom, UserID FROM "
                                     "billing.tbCashCardMaster WHERE RefNum = ?"),
                      {r.Number}),
                 QStringList {"VISA 1000 9913 DELA PAZ, ROMEO 0001"});
        QCOMPARE(rows(QStringLiteral("SELECT CheckNum, Bank, CardApproval, CardName FROM "
                                     "billing.tbCashORMaster WHERE RefNum = ?"),
                      {r.Number}),
                 QStringList {"CHK-20261 HARBOR BANK AP7781 VISA"});
        checkReprint(script, r.Number, printoutFiles().value(0));
    }

    // A hospital with a separate VAT series and loyalty cards: a pharmacy slip takes the
    // VAT series, which alone advances; a senior's discounted line goes back to the main
    // series and the save asks for the senior's ID and records it.
    void vatSeriesAndASeniorLineWithLoyaltyCards()
    {
        m_db->Execute(QStringLiteral("UPDATE patient_data.tbHospitalInfo SET isSepORVAT = 1, "
                                     "isLoyaltyCard = 1"));
        QVERIFY(startShift());
        UiScript script;
        choosePaymentCode(QStringLiteral("CASH TRANS"));
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        pickAssessment(script, QStringLiteral("PH26000106"), QStringLiteral("MERCADO, LUIS"));
        QCOMPARE(m_screen->txtRefNum->text(), QStringLiteral("OR000001V"));
        QVERIFY(m_screen->optVat->isChecked());
        for (int i = 0; i < 3; ++i)
            press(Qt::Key_Return); // the particulars, no discount, Next
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        expectPrinterPrompt(script, QStringLiteral("VAT"));
        answerSaveDialogs(script, QStringLiteral("0.00"));
        press(Qt::Key_F2);
        QVERIFY(script.Done());
        testsupport::SavedReceipt vat;
        vat.Number = QStringLiteral("OR000001V");
        vat.Payor = QStringLiteral("MERCADO, LUIS");
        vat.Total = db::Currency::FromDouble(406.5);
        vat.PaymentRecords = 0; // an assessment's lines go to the cash transactions
        vat.Printed = QStringList {"VAT SERIES", "VATable sales 362.95", "VAT (12%) 43.55"};
        // The main series stays; the VAT series went on by one, stored and in the state.
        checkSaved({vat}, 1001, QStringLiteral("OR001001A"));
        QCOMPARE(rows(QStringLiteral("SELECT ORNumberV FROM billing.tbCashReceiptTerminal WHERE "
                                     "TerminalID = '0001'"),
                      {}),
                 QStringList {"2"});
        QCOMPARE(State().NextORNumberV, QStringLiteral("2"));

        choosePaymentCode(QStringLiteral("CASH TRANS"));
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        pickAssessment(script, QStringLiteral("LB26000101"),
                       QStringLiteral("SANTIAGO, ANTONIO LIM"));
        press(Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("cboClass"));
        enter(QStringLiteral("CF"));
        QCOMPARE(m_screen->txtPercent->text(), QStringLiteral("20"));
        press(Qt::Key_Return);
        QCOMPARE(m_screen->txtTotalDiscount->text(), QStringLiteral("74.00"));
        press(Qt::Key_Return);
        press(Qt::Key_Return); // Next
        QCOMPARE(m_screen->txtTotalAmount->text(), QStringLiteral("296.00"));
        QVERIFY(m_screen->optNonVat->isChecked());
        QCOMPARE(m_screen->txtRefNum->text(), QStringLiteral("OR001001A"));
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        answerSeniorSaveDialogs(script, QStringLiteral("SC-0452"));
        press(Qt::Key_F2);
        QVERIFY(script.Done());
        testsupport::SavedReceipt senior;
        senior.Number = QStringLiteral("OR001001A");
        senior.Payor = QStringLiteral("SANTIAGO, ANTONIO LIM");
        senior.Total = db::Currency::FromWhole(296);
        senior.PaymentRecords = 0;
        senior.Printed
                = QStringList {"COMPLETE BLOOD COUNT (CBC) 1.00 250.00", "URINALYSIS 1.00 120.00"};
        checkSaved({senior}, 1002, QStringLiteral("OR001002A"));
        QCOMPARE(rows(QStringLiteral("SELECT SeniorCitizenID FROM billing.tbCashSeniorCitizenID "
                                     "WHERE RefNum = ?"),
                      {senior.Number}),
                 QStringList {"SC-0452"});
    }

    // At a loyalty-card hospital a card holder redeems points ("VR") against a slip that
    // earns them, and a second slip takes the senior discount: the save asks for the
    // senior's ID and records the redemption on the card.
    void loyaltyRedemptionWithASeniorLine()
    {
        m_db->Execute(QStringLiteral("UPDATE patient_data.tbHospitalInfo SET isSepORVAT = 1, "
                                     "isLoyaltyCard = 1"));
        QVERIFY(startShift());
        UiScript script;
        choosePaymentCode(QStringLiteral("CASH TRANS"));
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        QTest::keyClicks(m_screen->txtPatientName, QStringLiteral("LOP"));
        pickAssessment(script, QStringLiteral("LB26009903"), QStringLiteral("LOPEZ, TERESA GO"));
        press(Qt::Key_Return);
        press(Qt::Key_Return); // no discount
        QCOMPARE(focusName(), QStringLiteral("cmdNext"));
        press(Qt::Key_Space);
        QCOMPARE(focusName(), QStringLiteral("txtChargeSlip"));
        QString proposed;
        script.ExpectDialog(QStringLiteral("frmLoyaltyCardRedeem"), [&proposed](QWidget *d) {
            QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("chkWithCard"));
            press(Qt::Key_Space); // with a card
            press(Qt::Key_Return);
            QCOMPARE(focusName(), QStringLiteral("txtCardNo"));
            enter(QStringLiteral("300014"));
            QCOMPARE(ui::testing::Control<QLineEdit>(d, QStringLiteral("txtCardHolder"))->text(),
                     QStringLiteral("LOPEZ, TERESA GO"));
            QCOMPARE(ui::testing::Control<QLineEdit>(d, QStringLiteral("txtPoints"))->text(),
                     QStringLiteral("600"));
            proposed = ui::testing::Control<QLineEdit>(d, QStringLiteral("txtAmount"))->text();
            tabTo(QStringLiteral("cmdAccept"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        enter(QStringLiteral("VR"));
        QVERIFY(script.Done());
        // The points cover the slip that earns them.
        QCOMPARE(proposed, QStringLiteral("370"));
        QCOMPARE(m_screen->txtParticulars->text(), QStringLiteral("REDEEMED POINTS (VR): 370"));
        QCOMPARE(m_screen->txtGrossAmount->text(), QStringLiteral("-370"));
        QCOMPARE(focusName(), QStringLiteral("txtParticulars"));
        press(Qt::Key_Return);
        press(Qt::Key_Return); // no discount on the redemption
        QCOMPARE(focusName(), QStringLiteral("cmdNext"));
        QCOMPARE(m_screen->txtTotalAmount->text(), QStringLiteral("0.00"));
        press(Qt::Key_Space);
        QCOMPARE(focusName(), QStringLiteral("txtChargeSlip"));
        enter(QStringLiteral("XR26009904"));
        QCOMPARE(focusName(), QStringLiteral("txtParticulars"));
        press(Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("cboClass"));
        enter(QStringLiteral("CF"));
        QCOMPARE(m_screen->txtPercent->text(), QStringLiteral("20"));
        press(Qt::Key_Return);
        QCOMPARE(m_screen->txtTotalDiscount->text(), QStringLiteral("90.00"));
        QCOMPARE(m_screen->txtPercent->text(), QStringLiteral("20"));
        QVERIFY(m_screen->optSenior->isChecked());
        press(Qt::Key_Return);
        press(Qt::Key_Return); // Next
        QCOMPARE(focusName(), QStringLiteral("txtCashAmount"));
        QCOMPARE(m_screen->txtTotalAmount->text(), QStringLiteral("360.00"));
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        answerSeniorSaveDialogs(script, QStringLiteral("SC-0453"));
        press(Qt::Key_F2);
        QVERIFY(script.Done());

        testsupport::SavedReceipt r;
        r.Number = QStringLiteral("OR001001A");
        r.Payor = QStringLiteral("LOPEZ, TERESA GO");
        r.Total = db::Currency::FromWhole(360);
        r.Lines = 3;
        r.PaymentRecords = 0;
        r.Printed = QStringList {"REDEEMED POINTS (VR): 370 1.00 -370.00",
                                 "SENIOR CITIZEN DISCOUNT 1.00 -90.00", "CHEST PA 1.00 450.00"};
        checkSaved({r}, 1002, QStringLiteral("OR001002A"));
        QCOMPARE(rows(QStringLiteral("SELECT Reference, Code, Amount, DiscountCode, NetAmount FROM "
                                     "billing.tbCashChargeSlips WHERE refnum = ? ORDER BY LineNo"),
                      {r.Number}),
                 (QStringList {"LB26009903  370  370", "VR VR -370  -370",
                               "XR26009904  450 CF 360"}));
        // The card: the redeemed points taken off; what they paid earns none.
        QCOMPARE(rows(QStringLiteral("SELECT Points FROM billing.CardTransaction WHERE CardNumber "
                                     "= '300014' AND RefNum = ? ORDER BY Points"),
                      {r.Number}),
                 (QStringList {"-370", "0"}));
        // The card inquiry (the toolbar's "Card Inquiry") shows what is left of its 600.
        QString left;
        script.ExpectDialog(QStringLiteral("frmLoyaltyCardInquiry"), [&left](QWidget *d) {
            enter(QStringLiteral("300014"));
            left = ui::testing::Control<QLineEdit>(d, QStringLiteral("txtPoints"))->text();
            press(Qt::Key_Escape);
        });
        press(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier); // the toolbar's "Card Inquiry"
        QVERIFY(script.Done());
        QCOMPARE(left, QStringLiteral("230"));
        QCOMPARE(rows(QStringLiteral("SELECT SeniorCitizenID FROM billing.tbCashSeniorCitizenID "
                                     "WHERE RefNum = ?"),
                      {r.Number}),
                 QStringList {"SC-0453"});
    }

    // "TR Posting" from the toolbar posts FLORES's temporary receipt as the next official
    // receipt: it prints, "Cash Transactions" opens again with the number after it, and the
    // temporary receipt typed again is refused as posted.
    void temporaryReceiptPosted()
    {
        QVERIFY(startShift());
        const QString pr = QStringLiteral("PR1234571A");
        postTemporaryReceipt(pr, [](QWidget *dialog) {
            QCOMPARE(Control<QLineEdit>(dialog, QStringLiteral("txtORNumber"))->text(),
                     QStringLiteral("OR001001A"));
        });
        if (QTest::currentTestFailed())
            return;

        const QString printed = testsupport::PdfFileText(printoutFiles().value(0)).simplified();
        for (const char *expected :
             {"OR001001A", "FLORES, GRACE UY", "AMOXICILLIN 500MG CAP", "COMPLETE BLOOD COUNT"})
            QVERIFY2(printed.contains(QLatin1String(expected)), qPrintable(printed));
        QCOMPARE(rows(QStringLiteral("SELECT Status, AppliedORNumber FROM billing.tbCashORMaster "
                                     "WHERE RefNum = ?"),
                      {pr}),
                 QStringList {"P OR001001A"});
        m_screen.clear();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *screen = qobject_cast<frmDataEntry *>(w); screen && screen->isVisible())
                m_screen = screen;
        QVERIFY2(m_screen, "Cash Transactions did not open again");
        QCOMPARE(m_screen->txtRefNum->text(), QStringLiteral("OR001002A"));

        UiScript script;
        script.ExpectDialog(QStringLiteral("frmTRPosting"), [&](QWidget *dialog) {
            script.ExpectBox(pr + QStringLiteral(" is already posted."), ui::Exclamation,
                             QStringLiteral("TR Posting"), ui::Answer::OK);
            enter(pr);
            QCOMPARE(focusName(), QStringLiteral("txtPRNumber"));
            press(Qt::Key_Escape);
            QVERIFY(!dialog->isVisible());
        });
        press(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(script.Done());
    }

    // A menu item of the Reports menu by keys: Alt+F, Right, Right, then each submenu by
    // Down and Right, the item by Down and Enter.
    bool reportByKeys(const QStringList &submenus, const char *itemName)
    {
        if (!switchToMain())
            return false;
        QTest::keyClick(m_main.get(), Qt::Key_F, Qt::AltModifier);
        QMenu *open = m_main->Menu(QStringLiteral("mnuFile"));
        if (!QTest::qWaitFor([open] { return open->isVisible(); }, 2000))
            return false;
        QTest::keyClick(open, Qt::Key_Right);
        open = m_main->Menu(QStringLiteral("mnuCash"));
        if (!QTest::qWaitFor([open] { return open->isVisible(); }, 2000))
            return false;
        QTest::keyClick(open, Qt::Key_Right);
        open = m_main->Menu(QStringLiteral("mnuReports"));
        if (!QTest::qWaitFor([open] { return open->isVisible(); }, 2000))
            return false;
        auto downTo = [&open](QAction *a) {
            for (int i = 0; i < 40 && open->activeAction() != a; ++i)
                QTest::keyClick(open, Qt::Key_Down);
            return open->activeAction() == a;
        };
        for (const QString &name : submenus) {
            QMenu *sub = m_main->Menu(name);
            if (!sub || !downTo(sub->menuAction()))
                return false;
            QTest::keyClick(open, Qt::Key_Right);
            open = sub;
            if (!QTest::qWaitFor([open] { return open->isVisible(); }, 2000))
                return false;
        }
        if (!downTo(m_main->MenuItem(QLatin1String(itemName))))
            return false;
        QTest::keyClick(open, Qt::Key_Return);
        settle();
        return true;
    }

    // A supervisor's day by keys. The first sign-in types the terminal's series into the
    // empty boxes; case 1 saved under it; the receipt cancelled from the toolbar's key,
    // the reason typed (Tab leaves the details for its box), approved by the supervisor's
    // sign-in; the day's collection report printed from its viewer with Ctrl+P.
    void supervisorsDayByKeys()
    {
        QVERIFY(startShiftAs(QStringLiteral("0002"), QStringLiteral("supervisor")));
        QCOMPARE(rows(QStringLiteral("SELECT ORNumber, Suffix, PRNumber, ManualORNumber, "
                                     "ManualSuffix FROM billing.tbCashReceiptTerminal WHERE "
                                     "TerminalID = '0002'"),
                      {}),
                 QStringList {"2001 B 1 1 M"});
        const QString number = m_screen->txtRefNum->text();
        QCOMPARE(number, QStringLiteral("OR002001B"));
        saveWalkInWithTwoTypedItems();
        if (QTest::currentTestFailed())
            return;

        UiScript script;
        script.ExpectDialog(QStringLiteral("frmORDisplay"), [&](QWidget *d) {
            QCOMPARE(focusName(), QStringLiteral("txtORNumber"));
            enter(number.mid(2)); // after the "OR" the field holds
            QVERIFY(Control<FlexGrid>(d, QStringLiteral("grdDetails"))->Rows() > 1);
            tabTo(QStringLiteral("txtReasonForORCancellation"));
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("wrong payor"));
            // "Cancel OR" and "Close" share Alt+C: pressed again it goes on to the other.
            press(Qt::Key_C, Qt::AltModifier);
            if (focusName() != QLatin1String("cmdCancel(0)"))
                press(Qt::Key_C, Qt::AltModifier);
            QCOMPARE(focusName(), QStringLiteral("cmdCancel(0)"));
            QCOMPARE(Control<QLineEdit>(d, QStringLiteral("txtReasonForORCancellation"))->text(),
                     QStringLiteral("wrong payor"));
            script.ExpectBox(QStringLiteral("This will CANCEL the receipt. Do you want to "
                                            "proceed?"),
                             ui::Answer::Yes);
            script.ExpectDialog(QStringLiteral("frmTransaction_UserValidation"), [](QWidget *) {
                enter(QStringLiteral("0002"));
                enter(QStringLiteral("supervisor"));
            });
            script.ExpectBox(QStringLiteral("OR has been CANCELLED."), ui::Answer::OK);
            press(Qt::Key_Space);
        });
        press(Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier); // "OR Cancellation"
        QVERIFY(script.Done());
        QCOMPARE(rows(QStringLiteral("SELECT Status FROM billing.tbCashORMaster WHERE RefNum = ?"),
                      {number}),
                 QStringList {"C"});
        QCOMPARE(rows(QStringLiteral("SELECT Reason FROM billing.tbCashCancelledOR WHERE Refnum = ?"),
                      {number}),
                 QStringList {"wrong payor"});

        // The day's collection report: its dialog's View (Alt+V), then Ctrl+P in the viewer.
        const int before = int(printoutFiles().size());
        script.ExpectDialog(QStringLiteral("frmReportDateShift"),
                            [](QWidget *) { pressLetter(Qt::Key_V); });
        QVERIFY(reportByKeys({QStringLiteral("mnuDailyReports"), QStringLiteral("mnuDailyCollection")},
                             "mnuDailyCollectionAll"));
        QVERIFY(script.Done());
        // The report's window is in front with the focus: the keys print it.
        QWidget *viewer = QApplication::focusWidget();
        while (viewer && !qobject_cast<frmReportViewer *>(viewer))
            viewer = viewer->parentWidget();
        QVERIFY2(viewer, qPrintable(focusName()));
        press(Qt::Key_P, Qt::ControlModifier);
        QTRY_COMPARE(int(printoutFiles().size()), before + 1);
        const QString printed = testsupport::PdfFileText(report::LastPrintedPdf()).simplified();
        QVERIFY2(printed.contains(QLatin1String("DAILY COLLECTION REPORT")), qPrintable(printed));
    }

    // Case 9's temporary receipt, saved on its screen, then posted: its deposit line is the
    // next official receipt's, which prints it, and the temporary receipt counts as posted.
    void temporaryReceiptSavedThenPosted()
    {
        QVERIFY(startShift());
        QPointer<PaymentEntry> tr = saveTemporaryDeposit();
        if (QTest::currentTestFailed())
            return;
        tr->close();
        const QString pr = QStringLiteral("PR0000001A");
        postTemporaryReceipt(pr, payorShown(QStringLiteral("QUIMPO, ERNESTO")));
        if (QTest::currentTestFailed())
            return;

        QCOMPARE(rows(QStringLiteral("SELECT Status, AppliedORNumber FROM billing.tbCashORMaster "
                                     "WHERE RefNum = ?"),
                      {pr}),
                 QStringList {"P OR001001A"});
        QCOMPARE(rows(QStringLiteral("SELECT Amount, PaymentFrom, Status FROM "
                                     "billing.tbCashORMaster WHERE RefNum = 'OR001001A'"),
                      {}),
                 QStringList {"500 QUIMPO, ERNESTO "});
        const QStringList prLines = rows(QStringLiteral("SELECT Code, ItemID, Amount FROM "
                                                        "billing.tbCashChargeSlips WHERE refnum = "
                                                        "? ORDER BY LineNo"),
                                         {pr});
        QVERIFY(!prLines.isEmpty());
        QCOMPARE(rows(QStringLiteral("SELECT Code, ItemID, Amount FROM billing.tbCashChargeSlips "
                                     "WHERE refnum = 'OR001001A' ORDER BY LineNo"),
                      {}),
                 prLines);
        const QString printed = testsupport::PdfFileText(report::LastPrintedPdf()).simplified();
        for (const char *expected : {"OR001001A", "PARTIAL PAYMENT", "QUIMPO, ERNESTO"})
            QVERIFY2(printed.contains(QLatin1String(expected)), qPrintable(printed));
    }

    // A hand-written receipt of the cashier's booklet entered after the fact: its number
    // typed, a cash line without a slip at 10 percent off, saved as a manual receipt without
    // the receipt information or the change, printed, and found again by the reprint.
    void manualReceiptOfTheBooklet()
    {
        QVERIFY(startShift());
        UiScript script;
        // The demo's booklet receipt OR00001M is passed over with a word.
        script.ExpectBox(QStringLiteral("OR00001M was already used by Dina C. Lopez"),
                         ui::Answer::OK);
        const QPointer<PaymentEntry> manual
                = openEntryScreen("mnuManualEntry", QStringLiteral("frmManualOREntry"));
        QVERIFY(manual);
        QCOMPARE(manual->txtRefNum->text(), QStringLiteral("OR00002M"));
        manual->txtRefNum->setFocus();
        settle();
        manual->txtRefNum->selectAll();
        enter(QStringLiteral("5M"));
        QCOMPARE(manual->txtRefNum->text(), QStringLiteral("OR00005M"));
        QCOMPARE(focusName(), QStringLiteral("cboPaymentCode"));
        for (int i = 0; i < 10 && manual->cboPaymentCode->currentText() != "CASH TRANS"; ++i)
            press(Qt::Key_Down);
        press(Qt::Key_Return);
        press(Qt::Key_Return); // the account name
        QCOMPARE(focusName(), QStringLiteral("txtPatientName"));
        manual->txtPatientName->selectAll();
        enter(QStringLiteral("TEST PAYOR"));
        enter(QStringLiteral("5")); // diagnostic services
        enter(QStringLiteral("."));
        QCOMPARE(manual->txtChargeSlip->text(), QStringLiteral(".1"));
        enter(QStringLiteral("LB"));
        enter(QStringLiteral("LB001"));
        press(Qt::Key_Return); // the particulars
        press(Qt::Key_Return); // the amount
        QCOMPARE(focusName(), QStringLiteral("cboClass"));
        enter(QStringLiteral("SD"));
        enter(QStringLiteral("10"));
        QCOMPARE(manual->txtTotalAmount->text(), QStringLiteral("225.00"));
        press(Qt::Key_Return); // the discount
        QCOMPARE(focusName(), QStringLiteral("cmdNext"));
        press(Qt::Key_Space);
        press(Qt::Key_Return); // no second line
        QCOMPARE(focusName(), QStringLiteral("txtCashAmount"));
        QCOMPARE(manual->txtCashAmount->text(), QStringLiteral("225.00"));
        press(Qt::Key_Return);
        enter(QStringLiteral("250"));
        press(Qt::Key_Return); // the change
        QCOMPARE(focusName(), QStringLiteral("cmdSave"));
        press(Qt::Key_Space);
        QVERIFY(script.Done());

        QCOMPARE(manual->txtRefNum->text(), QStringLiteral("OR00006M"));
        QCOMPARE(manual->txtPatientName->text(), QString());
        testsupport::SavedReceipt r;
        r.Number = QStringLiteral("OR00005M");
        r.Payor = QStringLiteral("TEST PAYOR");
        r.Total = db::Currency::FromDouble(225);
        r.Cash = r.Total;
        r.PaymentRecords = 0; // a typed line is an out-patient transaction line
        r.Printed = QStringList {"COMPLETE BLOOD COUNT (CBC) 1.00 250.00",
                                 "Cash tendered 250.00", "Change 25.00"};
        testsupport::CheckSavedRecords(*m_db, r);
        testsupport::CheckPrinted(testsupport::PdfFolderText(pdfFolder()), r);
        QCOMPARE(rows(QStringLiteral("SELECT ManualOR FROM billing.tbCashORMaster WHERE RefNum = ?"),
                      {r.Number}),
                 QStringList {"1"});
        checkReprint(script, r.Number, printoutFiles().value(0), true);
    }

    // The second case of the booklet: QUIMPO's in-patient deposit of 500.00, then CASCADE
    // SHIPPING LINES paying two employees' bills typed as hospital bills, each saved as it
    // was typed under the next booklet number, and both found by the receipt inquiry.
    void manualReceiptsOfADepositAndACompany()
    {
        QVERIFY(startShift());
        UiScript script;
        script.ExpectBox(QStringLiteral("OR00001M was already used by Dina C. Lopez"),
                         ui::Answer::OK);
        m_screen = openEntryScreen("mnuManualEntry", QStringLiteral("frmManualOREntry"));
        QVERIFY(m_screen);
        QVERIFY(script.Done());
        QCOMPARE(m_screen->txtRefNum->text(), QStringLiteral("OR00002M"));
        m_screen->txtRefNum->setFocus();
        settle();

        choosePaymentCode(QStringLiteral("DEPOSIT"));
        script.ExpectBox(QStringLiteral("In Patient Deposit?"), ui::Answer::Yes);
        enter(QStringLiteral("1005"));
        QVERIFY(script.Done());
        QCOMPARE(m_screen->txtPatientName->text(), QStringLiteral("QUIMPO, ERNESTO"));
        press(Qt::Key_Return); // the account number
        press(Qt::Key_Return); // the account name
        QCOMPARE(focusName(), QStringLiteral("txtParticulars"));
        press(Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("txtGrossAmount"));
        QTest::keyClick(m_screen->txtGrossAmount, Qt::Key_A, Qt::ControlModifier);
        enter(QStringLiteral("500"));
        saveTypedManualReceipt(QStringLiteral("500.00"));
        QCOMPARE(m_screen->txtRefNum->text(), QStringLiteral("OR00003M"));

        choosePaymentCode(QStringLiteral("COMPANY PAYMENT"));
        enter(QStringLiteral("C011"));
        QCOMPARE(m_screen->txtPatientName->text(), QStringLiteral("CASCADE SHIPPING LINES"));
        press(Qt::Key_Return); // the account name
        press(Qt::Key_Return); // the payor
        QCOMPARE(focusName(), QStringLiteral("txtAccountCode"));
        enter(QStringLiteral("2"));
        for (const auto &[admission, bill] :
             {std::pair {QStringLiteral("9901"), QStringLiteral("1010")},
              std::pair {QStringLiteral("9902"), QStringLiteral("1020")}}) {
            QCOMPARE(focusName(), QStringLiteral("txtChargeSlip"));
            enter(admission);
            // The patient's bill is shown; the line is typed as the hospital bill.
            QCOMPARE(m_screen->txtTotalHospbill->text(),
                     db::DisplayText(db::Currency::FromTextOrZero(bill)));
            QCOMPARE(focusName(), QStringLiteral("txtTransCode"));
            QTest::keyClick(m_screen->txtTransCode, Qt::Key_A, Qt::ControlModifier);
            enter(QStringLiteral("HB"));
            QCOMPARE(m_screen->txtTransCode->text(), QStringLiteral("CP"));
            QCOMPARE(focusName(), QStringLiteral("txtGrossAmount"));
            enter(bill);
            press(Qt::Key_Return); // no withholding tax
            press(Qt::Key_Return); // no discount
            QCOMPARE(focusName(), QStringLiteral("cmdNext"));
            press(Qt::Key_Space);
        }
        press(Qt::Key_Return); // no third patient
        saveTypedManualReceipt(QStringLiteral("2,030.00"));
        QCOMPARE(m_screen->txtRefNum->text(), QStringLiteral("OR00004M"));

        testsupport::SavedReceipt deposit;
        deposit.Number = QStringLiteral("OR00002M");
        deposit.Payor = QStringLiteral("QUIMPO, ERNESTO");
        deposit.Total = db::Currency::FromWhole(500);
        deposit.Cash = deposit.Total;
        deposit.Printed = QStringList {"DEPOSIT 1.00 500.00"};
        testsupport::SavedReceipt company;
        company.Number = QStringLiteral("OR00003M");
        company.Payor = QStringLiteral("CASCADE SHIPPING LINES");
        company.Total = db::Currency::FromWhole(2030);
        company.Cash = company.Total;
        company.Lines = 2;
        company.PaymentRecords = 4; // each bill's cash side and receivable
        const QString printed = testsupport::PdfFolderText(pdfFolder());
        for (const testsupport::SavedReceipt &r : {deposit, company}) {
            testsupport::CheckSavedRecords(*m_db, r);
            testsupport::CheckPrinted(printed, r);
            QCOMPARE(rows(QStringLiteral("SELECT ManualOR FROM billing.tbCashORMaster WHERE "
                                         "RefNum = ?"),
                          {r.Number}),
                     QStringList {"1"});
        }
        // Each employee's bill is credited with what the company paid for it.
        QCOMPARE(rows(QStringLiteral("SELECT IDNum, SUM(Amount) FROM billing.tbBillDailyBill "
                                     "WHERE RefNum = 'OR00003M' AND DRCR = 'C' GROUP BY IDNum "
                                     "ORDER BY IDNum"),
                      {}),
                 (QStringList {"9901 1010", "9902 1020"}));

        // The receipt inquiry of File finds both among the day's receipts.
        QStringList issued;
        script.ExpectDialog(QStringLiteral("frmReceiptInquiry"), [&issued](QWidget *d) {
            auto *search = ui::testing::Control<QLineEdit>(d, QStringLiteral("txtSearch"));
            search->setFocus();
            QTest::keyClicks(search, QStringLiteral("or0000"));
            QTest::keyClick(search, Qt::Key_Return);
            auto *list = ui::testing::Control<QTreeWidget>(d, QStringLiteral("lvwIssued"));
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                issued << list->topLevelItem(i)->text(0) + QLatin1Char(' ')
                                + list->topLevelItem(i)->text(1);
            static_cast<QDialog *>(d)->reject();
        });
        QVERIFY(chooseByKeys(Qt::Key_F, "mnuFile", "mnuReceiptInquiry"));
        QVERIFY(script.Done());
        QCOMPARE(issued,
                 (QStringList {"OR00003M CASCADE SHIPPING LINES", "OR00002M QUIMPO, ERNESTO"}));
        checkReprint(script, company.Number, printoutFiles().value(1));
    }
};

QTEST_MAIN(tst_cashiershift)
#include "tst_cashiershift.moc"
