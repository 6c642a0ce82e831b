// The petty-cash screen on the demo database: the payment types, the payee look-ups, the
// number check, the entry grid's editor, the amounts and the save.
#include "cashflows/Screens.h"
#include "cashflows/frmPettyCashEntry.h"
#include "controls/FlexGrid.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/WriteFault.h"
#include "platform/ui/Display.h"
#include "platform/ui/testing/UiScript.h"
#include "shell/ScreenRegistry.h"
#include "tests/support/RecordedCalls.h"
#include "tests/support/SearchComponents.h"
#include "tests/support/SignedInFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QAbstractItemView>
#include <QtTest>
#include <memory>

// Makes the fault kind usable as a column of a test table, whose cells are held as QVariant. It
// has to stand at global scope, before the first use with addColumn and QFETCH.
Q_DECLARE_METATYPE(db::testing::FaultKind)

using ui::testing::UiScript;
using Col = frmPettyCashEntry::Column;

namespace {

// "RevenueID|ItemID|Debit|Credit|Total" per data row, rows separated by ";".
void fillGrid(frmPettyCashEntry &screen, const QString &rows)
{
    // Empty parts are kept, so "||||99.00" gives five cells of which four are empty, and an empty
    // row still takes up its place.
    const QStringList lines = rows.split(QLatin1Char(';'));
    // One more than the data rows because row 0 is the heading. Data row r of the text goes to
    // grid row r + 1.
    screen.grdEntry->SetRows(int(lines.size()) + 1);
    for (int r = 0; r < lines.size(); ++r) {
        const QStringList cells = lines[r].split(QLatin1Char('|'));
        // The text leaves out the description column, so the position in the text is not the
        // grid's column number and has to be mapped.
        const int cols[]
                = {Col::ColRevenueID, Col::ColItemID, Col::ColDebit, Col::ColCredit, Col::ColTotal};
        // A short row such as "LB" sets the cells it names and leaves the rest untouched. The
        // limit of 5 keeps longer rows inside the column list. Writing cells this way computes
        // nothing, so tests that need the gross call Compute_Amounts or go through the editor.
        for (int c = 0; c < cells.size() && c < 5; ++c)
            screen.grdEntry->SetText(r + 1, cols[c], cells[c]);
    }
}

} // namespace

// The database is opened once and shared by all tests, so vouchers saved by one are still there in
// the next. That is why the saving tests use petty-cash numbers of their own or compare counts
// before and after. The session, the search components and the registry of open screens are set up
// again for each test. Most tests get their screen from open(), choose a payment type, fill the
// lines and then use keys or buttons as a cashier would.
class tst_pettycash : public QObject
{
    Q_OBJECT

    SignedInFixture fx;

    // The caller owns the screen, and it is gone when the test function ends, also after a failed
    // check.
    std::unique_ptr<frmPettyCashEntry> open()
    {
        auto screen = std::make_unique<frmPettyCashEntry>();
        // The unique_ptr deletes the screen. With delete-on-close left on, a test that exits the
        // screen would have it deleted twice.
        screen->setAttribute(Qt::WA_DeleteOnClose, false);
        screen->show();
        // Only a warning, because not every test depends on the focus. Those that do will fail
        // with this line in the log as the explanation.
        if (!QTest::qWaitForWindowActive(screen.get()))
            qWarning("the screen did not become active");
        return screen;
    }

    // The cashier leaves the payment-type list with this text.
    static void chooseType(frmPettyCashEntry &screen, const QString &text)
    {
        // Finding a patient or employee disables the list, so it is enabled here to let a test
        // choose a second type on the same screen.
        screen.cmbPaymentType->setEnabled(true);
        screen.cmbPaymentType->setFocus();
        // The text needn't be one of the entries: one test leaves the list on "Vendors". The type
        // takes effect only when Tab leaves the list.
        screen.cmbPaymentType->setCurrentText(text);
        QTest::keyClick(screen.cmbPaymentType, Qt::Key_Tab);
    }

    // The field gets the focus first, because the key is meant for a field being worked in and its
    // handler may move the focus on from there.
    static void pressEnter(QWidget *field)
    {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
    }

    // An Others voucher with its description, the grid open for lines.
    static void startOthers(frmPettyCashEntry &screen, const QString &description)
    {
        chooseType(screen, QStringLiteral("Others"));
        QTest::keyClicks(screen.txtPatientName, description);
        // Leaving the description is what enables the lines, so this step is needed before the
        // editor can be used. Choosing the type has already reset the voucher, so tests fill the
        // grid after this call.
        screen.txtORNumber->setFocus();
    }

    // An item code that is on no list typed in the editor and Enter: the list comes up and
    // is cancelled, then "Invalid Code".
    static void enterUnknownItem(frmPettyCashEntry &screen)
    {
        // Expects the editor to be open on the item column. The key goes straight to the editor's
        // field.
        QTest::keyClicks(screen.txtEntry, QStringLiteral("ZZZ"));
        UiScript script;
        // The list is queued before the box because they come in that order, both during the
        // single press of Enter below.
        CancelNextPickList(script);
        script.ExpectBox(QStringLiteral("Invalid Code"), ui::OKOnly | ui::Critical,
                         QStringLiteral("Warning"), ui::Answer::OK);
        QTest::keyClick(screen.txtEntry, Qt::Key_Return);
        QVERIFY(script.Done());
    }

    // Returns the first field of the first row as an int, so the statement should select one
    // number.
    int count(const QString &sql, const QVariantList &params = {})
    {
        return fx.connection->OpenRecordset(sql, params).Fields(0).Value().toInt();
    }

private slots:
    void initTestCase() { fx.Open(true); }

    void init()
    {
        // User 0001 appears again in the expected voucher and charge values.
        fx.SignIn(QStringLiteral("0001"));
        // Built anew for each test because one test takes the connection away from the cashier
        // search. Later look-ups would fail without this.
        UseSearchComponents(fx.connection);
        // The shift and cut-off date are sent with each voucher, so fixed values make the expected
        // argument lists independent of the day the test runs.
        State().Shift = QStringLiteral("1");
        State().CutOffDate = QStringLiteral("12/21/2026");
        // Removes screens left registered by an earlier test, so the single-window check starts
        // with none open.
        ScreenRegistry::Instance().Clear();
    }

    void cleanup()
    {
        // A test that failed between arming and disarming would otherwise pass its write fault on
        // to the next one.
        db::testing::WriteFault::Disarm();
        ScreenRegistry::Instance().Clear();
        ResetState();
    }

    void opensOnceAsAFixedWindow()
    {
        RegisterCashFlowsScreens();
        QWidget *first = ScreenRegistry::Instance().ShowModeless(
                QStringLiteral("frmPettyCashEntry"), nullptr);
        QVERIFY(first);
        // Asking for the screen again must give back the same window, not a second one.
        QCOMPARE(ScreenRegistry::Instance().ShowModeless(QStringLiteral("frmPettyCashEntry"),
                                                         nullptr),
                 first);
        QCOMPARE(first->windowTitle(), QStringLiteral("Petty Cash Entry"));
        // Equal minimum and maximum sizes are what keeps the window from being resized.
        QCOMPARE(first->minimumSize(), first->maximumSize());
        auto *screen = static_cast<frmPettyCashEntry *>(first);
        QVERIFY(QTest::qWaitForWindowActive(first));
        QCOMPARE(QApplication::focusWidget(), screen->cmbPaymentType);
        // The list shows Others from the start, but the code is still empty, as checked below. The
        // type is taken when the list is left, not when its text is shown.
        QCOMPARE(screen->cmbPaymentType->currentText(), QStringLiteral("Others"));
        QCOMPARE(screen->lblHelpTip->text(), QStringLiteral("Choose the type of refund"));
        QVERIFY(!screen->fraDetails->isEnabled() && !screen->cmdSavePrint->isEnabled());
        QVERIFY(screen->PaymentTypeCode.isEmpty());
        // The heading and one empty line, which is also the state the grid returns to after a
        // save.
        QCOMPARE(screen->grdEntry->Rows(), 2);
        QCOMPARE(screen->grdEntry->GetText(0, Col::ColDebit), QStringLiteral("Debit"));
        QCOMPARE(screen->grdEntry->ColWidth(0), 0);
        // Masked because the alignment may carry vertical flags too, and a plain comparison would
        // then fail.
        QCOMPARE(screen->grdEntry->ColAlignment(Col::ColTotal) & Qt::AlignHorizontal_Mask,
                 Qt::AlignRight);
        // Leaving the list on "Others" puts the focus in the description; the header fields
        // take the focus colour, the net amount does not.
        screen->txtCommission->setFocus();
        // The focus was asked for on the commission but ends in the description: leaving the list
        // runs the layout for Others, which redirects it.
        QCOMPARE(QApplication::focusWidget(), screen->txtPatientName);
        QCOMPARE(ui::BackColor(screen->txtPatientName), ui::Color(0x00C0FFFF));
        screen->txtNetAmount->setFocus();
        QCOMPARE(ui::BackColor(screen->txtPatientName), ui::Color(ui::SystemWindowBackground));
        QVERIFY(ui::BackColor(screen->txtNetAmount) != ui::Color(0x00C0FFFF));
        ScreenRegistry::Instance().Close(QStringLiteral("frmPettyCashEntry"));
    }

    // ---- Payment types ----

    void leavingTheListLaysTheScreenOut_data()
    {
        QTest::addColumn<QString>("before"); // a type chosen first, if any
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("paymentFor");
        QTest::addColumn<QString>("numberLabel");
        QTest::addColumn<QString>("nameLabel");
        // One digit for each of the three, 1 for visible. "100" means the number alone is shown,
        // "000" none of them.
        QTest::addColumn<QString>("shown"); // number, hospital number, confinement
        QTest::newRow("in-patients") << ""
                                     << "In-patients"
                                     << "I"
                                     << "In-Patient's Refund"
                                     << "Admission Number"
                                     << "Patient Name"
                                     << "111";
        QTest::newRow("out-patients") << ""
                                      << "Out-patients"
                                      << "O"
                                      << "Out-Patient's Refund"
                                      << "Admission Number"
                                      << "Patient Name"
                                      << "111";
        QTest::newRow("employees") << ""
                                   << "Employees"
                                   << "E"
                                   << "For Employees Refund"
                                   << "Employee Number"
                                   << "Employee Name"
                                   << "100";
        QTest::newRow("doctors") << ""
                                 << "Doctors"
                                 << "D"
                                 << "Doctor's Prof. Fee"
                                 << "Doctors Code"
                                 << "Doctor Name"
                                 << "100";
        QTest::newRow("others") << ""
                                << "Others"
                                << "T"
                                << "Others"
                                << "Admission Number"
                                << "Description"
                                << "000";
        // Typed text is matched without regard to case, and the result must be the same as for the
        // entry itself, including the move into the description.
        QTest::newRow("others in lower case") << ""
                                              << "others"
                                              << "T"
                                              << "Others"
                                              << "Admission Number"
                                              << "Description"
                                              << "000";
        // Doctors is chosen first, then an unknown text. The code D stays, but the labels fall
        // back to the admission wording, the payment-for text is emptied and all three fields are
        // shown. Code and layout can therefore disagree after such an entry.
        QTest::newRow("unknown text keeps the code") << "Doctors"
                                                     << "Vendors"
                                                     << "D"
                                                     << ""
                                                     << "Admission Number"
                                                     << "Patient Name"
                                                     << "111";
    }

    void leavingTheListLaysTheScreenOut()
    {
        QFETCH(QString, before);
        QFETCH(QString, text);
        QFETCH(QString, code);
        QFETCH(QString, paymentFor);
        QFETCH(QString, numberLabel);
        QFETCH(QString, nameLabel);
        QFETCH(QString, shown);
        auto screen = open();
        // Makes a full round through another type first, so the second choice starts from a screen
        // already laid out for that one.
        if (!before.isEmpty())
            chooseType(*screen, before);
        // Values put in just to be wiped: the check number must come back empty and the commission
        // as 0.00.
        screen->txtCheckNumber->setText(QStringLiteral("CHK1"));
        screen->txtCommission->setText(QStringLiteral("5"));
        chooseType(*screen, text);
        QCOMPARE(screen->PaymentTypeCode, code);
        QCOMPARE(screen->txtPaymentFor->text(), paymentFor);
        QCOMPARE(screen->lblIDNum->text(), numberLabel);
        QCOMPARE(screen->lblPatientName->text(), nameLabel);
        // isVisible is true only when the parents are visible as well, so the screen has to be
        // shown before these checks mean anything.
        QCOMPARE(screen->txtIDNum->isVisible(), shown[0] == QLatin1Char('1'));
        QCOMPARE(screen->txtHospNum->isVisible(), shown[1] == QLatin1Char('1'));
        QCOMPARE(screen->lblConfinement->isVisible(), shown[2] == QLatin1Char('1'));
        QVERIFY(screen->txtPatientName->isVisible());
        // Leaving the list always starts a new voucher.
        QVERIFY(screen->txtCheckNumber->text().isEmpty());
        QCOMPARE(screen->txtCommission->text(), QStringLiteral("0.00"));
        QVERIFY(!screen->fraDetails->isEnabled());
        // Compared by code and not by the typed text, so the row in small letters is covered too.
        if (code == QLatin1String("T"))
            QCOMPARE(QApplication::focusWidget(), screen->txtPatientName);
    }

    void othersDescriptionOpensTheGrid()
    {
        auto screen = open();
        chooseType(*screen, QStringLiteral("Others"));
        screen->txtORNumber->setFocus(); // an empty description still opens it
        QVERIFY(screen->fraDetails->isEnabled());
        QVERIFY(screen->txtPaymentFor->text().isEmpty());
        screen->txtPatientName->setFocus();
        QTest::keyClicks(screen->txtPatientName, QStringLiteral("OFFICE SUPPLIES"));
        screen->txtORNumber->setFocus();
        // The description doubles as the payment-for text and is copied on leaving the field. The
        // earlier check saw the empty description copied in the same way.
        QCOMPARE(screen->txtPaymentFor->text(), QStringLiteral("OFFICE SUPPLIES"));
    }

    // ---- Payee look-ups ----

    void payeeFound()
    {
        auto screen = open();
        chooseType(*screen, QStringLiteral("In-patients"));
        // Choosing a patient type moves the focus to the number field by itself, unlike Others,
        // which goes to the description.
        QCOMPARE(QApplication::focusWidget(), screen->txtIDNum);
        QCOMPARE(screen->lblHelpTip->text(),
                 QStringLiteral("Type Admission Number or Last Name to search then press ENTER "
                                "Key."));
        QTest::keyClicks(screen->txtIDNum, QStringLiteral("1001"));
        pressEnter(screen->txtIDNum);
        QCOMPARE(screen->txtIDNum->text(), QStringLiteral("1001"));
        QCOMPARE(screen->txtHospNum->text(), QStringLiteral("100001"));
        QCOMPARE(screen->txtPatientName->text(), QStringLiteral("SANTIAGO, ANTONIO"));
        QCOMPARE(screen->txtConfinement->text(), QStringLiteral("12/18/2026 (09:30 AM) - "));
        // A payee that was found is locked in: the type, number and name can't be changed any
        // more, so the lines below always belong to the payee shown. Ignoring the voucher or
        // saving it starts over.
        QVERIFY(!screen->cmbPaymentType->isEnabled() && !screen->txtIDNum->isEnabled()
                && !screen->txtPatientName->isEnabled());
        QVERIFY(screen->fraDetails->isEnabled());
        QCOMPARE(QApplication::focusWidget(), screen->txtORNumber);
        // The search component is shared through the session state, so it must not be left in
        // search mode once the look-up is done.
        QVERIFY(!State().CodeSearch->SearchMode());

        // An employee: the same look-up on the employee listing.
        chooseType(*screen, QStringLiteral("Employees"));
        QTest::keyClicks(screen->txtIDNum, QStringLiteral("0101"));
        pressEnter(screen->txtIDNum);
        QCOMPARE(screen->txtPatientName->text(), QStringLiteral("Garcia, Jose"));
        QVERIFY(screen->fraDetails->isEnabled());
    }

    void doctorPickLeavesTheHeaderOpen()
    {
        auto screen = open();
        chooseType(*screen, QStringLiteral("Doctors"));
        // The number field upper-cases and keeps an apostrophe as "`"; the others drop it.
        QTest::keyClicks(screen->txtIDNum, QStringLiteral("o'"));
        // The number field turns the apostrophe into a grave accent, while the check number below
        // drops it: a'b becomes AB.
        QCOMPARE(screen->txtIDNum->text(), QStringLiteral("O`"));
        QTest::keyClicks(screen->txtCheckNumber, QStringLiteral("a'b"));
        QCOMPARE(screen->txtCheckNumber->text(), QStringLiteral("AB"));
        screen->txtIDNum->clear();
        QTest::keyClicks(screen->txtIDNum, QStringLiteral("d001"));
        QCOMPARE(screen->txtIDNum->text(), QStringLiteral("D001"));
        pressEnter(screen->txtIDNum);
        QCOMPARE(screen->txtIDNum->text(), QStringLiteral("D001"));
        // A doctor has no hospital number, so the doctor's code fills that field as well and later
        // goes out with the voucher.
        QCOMPARE(screen->txtHospNum->text(), QStringLiteral("D001"));
        QCOMPARE(screen->txtPatientName->text(), QStringLiteral("Aquino, Ramon"));
        // Unlike a patient, a doctor leaves the number field enabled, so another code can be
        // entered without ignoring the voucher.
        QVERIFY(screen->fraDetails->isEnabled() && screen->txtIDNum->isEnabled());
        // The focus may arrive only after pending events have run, so the check is repeated for a
        // while instead of being made once.
        QTRY_COMPARE(QApplication::focusWidget(), screen->txtORNumber);
    }

    // Digits are taken as a number and other text as a name, and the message follows that choice:
    // 9999 gives "Number Not Found", ZZZ gives "Name Not Found".
    void payeeNotFound_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("admission") << "In-patients"
                                   << "9999"
                                   << "Admission Number Not Found!";
        QTest::newRow("patient name") << "Out-patients"
                                      << "ZZZ"
                                      << "Patient Name Not Found!";
        // Empty text counts as a name search, so it too brings the list and then the name message.
        QTest::newRow("empty text") << "In-patients"
                                    << ""
                                    << "Patient Name Not Found!";
        QTest::newRow("employee number") << "Employees"
                                         << "9999"
                                         << "Employee Number Not Found!";
        QTest::newRow("employee name") << "Employees"
                                       << "ZZZ"
                                       << "Employee Name Not Found!";
    }

    void payeeNotFound()
    {
        QFETCH(QString, type);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        auto screen = open();
        chooseType(*screen, type);
        QTest::keyClicks(screen->txtIDNum, typed);
        UiScript script;
        // The list comes first and the message only after it was cancelled without a pick, so they
        // are queued in that order.
        CancelNextPickList(script);
        script.ExpectBox(message, ui::OKOnly | ui::Critical, QStringLiteral("Search Error"),
                         ui::Answer::OK);
        pressEnter(screen->txtIDNum);
        QVERIFY(script.Done());
        // What was typed stays in the field so that it can be corrected, and the lines stay closed
        // because there is no payee.
        QCOMPARE(screen->txtIDNum->text(), typed);
        QVERIFY(screen->txtIDNum->isEnabled() && !screen->fraDetails->isEnabled());
    }

    void searchErrorIsShown()
    {
        auto screen = open();
        chooseType(*screen, QStringLiteral("In-patients"));
        // Without a connection the search itself fails. The shared component stays like this until
        // the next init builds a new one.
        State().CashierSearch->SetInitConnection(nullptr);
        UiScript script;
        script.ExpectBoxStartingWith(QStringLiteral("Error"), ui::OKOnly, ui::Answer::OK);
        // The failed search counts as nothing found, so this message still follows the error. Both
        // come from the one press of Enter.
        script.ExpectBox(QStringLiteral("Admission Number Not Found!"), ui::Answer::OK);
        screen->txtIDNum->setText(QStringLiteral("1001"));
        pressEnter(screen->txtIDNum);
        QVERIFY(script.Done());
        // The expectation for the error box names no title, so the title is checked from the list
        // of boxes that were shown.
        QCOMPARE(script.Shown().first().Title, QStringLiteral("Message"));
    }

    // ---- Petty-cash number ----

    void usedNumberIsRefusedOnEnterOnly()
    {
        auto screen = open();
        startOthers(*screen, QStringLiteral("SUPPLIES"));
        QTest::keyClicks(screen->txtORNumber, QStringLiteral("pc-0001"));
        QCOMPARE(screen->txtORNumber->text(), QStringLiteral("PC-0001"));
        {
            // The script lives only for this block. The steps after it must work without any box,
            // and none is queued for them.
            UiScript script;
            script.ExpectBox(QStringLiteral("Petty Cash Number is already in use.\nPlease Enter "
                                            "another number."),
                             ui::OKOnly | ui::Critical, QStringLiteral("Warning!"), ui::Answer::OK);
            pressEnter(screen->txtORNumber);
            QVERIFY(script.Done());
        }
        // A refused number is wiped and the focus kept, so the cashier can type another one at
        // once.
        QVERIFY(screen->txtORNumber->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), screen->txtORNumber);
        // A free number moves on; a used one left with Tab is not checked.
        screen->txtORNumber->setText(QStringLiteral("PC-0999"));
        pressEnter(screen->txtORNumber);
        QTRY_COMPARE(QApplication::focusWidget(), screen->txtCheckNumber);
        // Set directly and left with Tab: the number is in use, but only Enter asks the database,
        // so it stays in the field and the focus moves on.
        screen->txtORNumber->setText(QStringLiteral("PC-0001"));
        screen->txtORNumber->setFocus();
        QTest::keyClick(screen->txtORNumber, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), screen->txtCheckNumber);
        QCOMPARE(screen->txtORNumber->text(), QStringLiteral("PC-0001"));
    }

    // ---- The entry grid ----

    void editorKeys_data()
    {
        // Each row starts from a grid in fillGrid's notation, opens the editor on one cell, types,
        // and ends with a key or a mouse move. Expected are the cell the editor then stands on,
        // the number of grid rows with the heading, some cell texts and the gross. In the cell
        // lists, column 4 is the debit, 5 the credit and 6 the total, which is debit minus credit.
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key"); // 0: the focus moves away by the mouse
        QTest::addColumn<int>("toRow");
        QTest::addColumn<int>("toCol");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("cells"); // "row,col=text" separated by ";"
        QTest::addColumn<QString>("gross");
        const int enter = Qt::Key_Return;
        // Enter formats the amount, 100 to 100.00, and computes the total before the editor moves
        // on to the credit.
        QTest::newRow("Debit formatted, on to Credit")
                << "LB" << 1 << int(Col::ColDebit) << "100" << enter << 1 << int(Col::ColCredit)
                << 2 << "1,4=100.00;1,6=100.00"
                << "100.00";
        QTest::newRow("empty Debit reads 0.00") << "LB" << 1 << int(Col::ColDebit) << "" << enter
                                                << 1 << int(Col::ColCredit) << 2 << "1,4=0.00"
                                                << "0.00";
        // 0 - 25.50 gives a total of -25.50. Because this is the last row and it has a revenue
        // code, Enter adds an empty row and the editor goes to its first column.
        QTest::newRow("Credit on the last coded row adds a row")
                << "LB" << 1 << int(Col::ColCredit) << "25.5" << enter << 2
                << int(Col::ColRevenueID) << 3 << "1,5=25.50;1,6=-25.50"
                << "-25.50";
        QTest::newRow("Credit with Debit 100 and none")
                << "LB||100" << 1 << int(Col::ColCredit) << "" << enter << 2
                << int(Col::ColRevenueID) << 3 << "1,5=0.00;1,6=100.00"
                << "100.00";
        // Row 2 already exists, so Enter moves to it without adding another and the count stays 3
        // with the heading. The gross is -10.00 because the second row has no amount.
        QTest::newRow("Credit on an earlier row adds none")
                << "LB;MS" << 1 << int(Col::ColCredit) << "10" << enter << 2
                << int(Col::ColRevenueID) << 3 << "1,6=-10.00"
                << "-10.00";
        // The row has an amount but no revenue code. Its own total becomes 5.00, yet it isn't
        // counted in the gross, and no further row is added until the code is filled in.
        QTest::newRow("Credit on an uncoded last row stays on it")
                << "||5" << 1 << int(Col::ColCredit) << "" << enter << 1 << int(Col::ColRevenueID)
                << 2 << "1,6=5.00"
                << "0.00";
        // From the last row the editor returns to row 1 in the same column, not to the heading in
        // row 0. Up does the reverse in the next case.
        QTest::newRow("Down wraps to the first row")
                << "LB;MS" << 2 << int(Col::ColItemID) << "" << int(Qt::Key_Down) << 1
                << int(Col::ColItemID) << 3 << ""
                << "0.00";
        QTest::newRow("Up wraps to the last row")
                << "LB;MS" << 1 << int(Col::ColItemID) << "" << int(Qt::Key_Up) << 2
                << int(Col::ColItemID) << 3 << ""
                << "0.00";
        // Letters are dropped as they are typed: 1a2-b.+x leaves 12-.+, which is no number. It is
        // kept as text instead of being formatted, and counts as 0 in the gross.
        QTest::newRow("Debit takes digits, point and signs")
                << "LB" << 1 << int(Col::ColDebit) << "1a2-b.+x" << enter << 1
                << int(Col::ColCredit) << 2 << "1,4=12-.+"
                << "0.00";
        // The typed 40 replaces the old 100.00 instead of being added to it. An arrow stores it
        // without formatting, so the cell reads 40 but the total 40.00. There is only one data
        // row, so Down wraps to that same row.
        QTest::newRow("an arrow after a change recomputes")
                << "LB||100.00|0.00|100.00" << 1 << int(Col::ColDebit) << "40" << int(Qt::Key_Down)
                << 1 << int(Col::ColDebit) << 2 << "1,4=40;1,6=40.00"
                << "40.00";
        // 100 - 30 = 70. The credit stays 30 as typed, because only Enter formats it, and the
        // editor closes. The two -1 values stand for no editor position.
        QTest::newRow("leaving by the mouse keeps what was typed")
                << "LB||100.00|0.00|100.00" << 1 << int(Col::ColCredit) << "30" << 0 << -1 << -1
                << 2 << "1,5=30;1,6=70.00"
                << "70.00";
    }

    void editorKeys()
    {
        QFETCH(QString, grid);
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(int, toRow);
        QFETCH(int, toCol);
        QFETCH(int, rows);
        QFETCH(QString, cells);
        QFETCH(QString, gross);
        auto screen = open();
        startOthers(*screen, QStringLiteral("SUPPLIES"));
        fillGrid(*screen, grid);
        // Takes the column first and the row second, the other way round from the grid's own
        // GetText and SetText.
        screen->Show_CellEditor(col, row);
        QCOMPARE(QApplication::focusWidget(), screen->txtEntry);
        QTest::keyClicks(screen->txtEntry, typed);
        // A key value of 0 is used for leaving by the mouse, where no key is pressed and the focus
        // is moved with the mouse as its reason.
        if (key)
            QTest::keyClick(screen->txtEntry, Qt::Key(key));
        else
            screen->txtCommission->setFocus(Qt::MouseFocusReason);
        // Compared before the position, since a missing row would also make the expected target
        // cell impossible.
        QCOMPARE(screen->grdEntry->Rows(), rows);
        if (toRow > 0) {
            QCOMPARE(QApplication::focusWidget(), screen->txtEntry);
            QCOMPARE(screen->grdEntry->Row(), toRow);
            QCOMPARE(screen->grdEntry->Col(), toCol);
            // The editor must be loaded with the text of the cell it moved to, or the next step
            // would write the old text there.
            QCOMPARE(screen->txtEntry->text(), screen->grdEntry->GetText(toRow, toCol));
            // The editor is a separate field laid over the grid. Its place is the grid's own
            // position plus the offset of the current cell, so it has to move with each cell.
            QCOMPARE(screen->txtEntry->geometry().topLeft(),
                     screen->grdEntry->pos()
                             + QPoint(screen->grdEntry->CellLeft(), screen->grdEntry->CellTop()));
        } else {
            QVERIFY(!screen->txtEntry->isVisible());
        }
        // Skipping empty parts lets a row with no cells to check use an empty text.
        for (const QString &cell : cells.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QStringList parts = cell.split(QLatin1Char('='));
            const QStringList at = parts[0].split(QLatin1Char(','));
            QCOMPARE(screen->grdEntry->GetText(at[0].toInt(), at[1].toInt()), parts[1]);
        }
        QCOMPARE(screen->txtAmountEntered->text(), gross);
    }

    // By keys alone: an entry chosen in the list's pop-up (opening it leaves nothing), then
    // Enter lays the screen out for it and moves on.
    void keyboardPaths()
    {
        auto screen = open();
        QTRY_COMPARE(QApplication::focusWidget(), screen->cmbPaymentType);
        // Alt+Down opens the pop-up, which takes the focus from the list. This must not be
        // mistaken for leaving the list, or the screen would be laid out before a choice was made.
        QTest::keyClick(screen->cmbPaymentType, Qt::Key_Down, Qt::AltModifier);
        QAbstractItemView *list = screen->cmbPaymentType->view();
        QTRY_VERIFY(list->isVisible());
        QVERIFY(screen->PaymentTypeCode.isEmpty()); // the list is not left for its pop-up
        // Home goes to the first entry, In-patients, and Enter takes it. This fills in the text
        // only, and the code stays empty until the list itself is left.
        QTest::keyClick(list, Qt::Key_Home);
        QTest::keyClick(list, Qt::Key_Return);
        QVERIFY(!list->isVisible());
        QVERIFY(screen->PaymentTypeCode.isEmpty());
        QCOMPARE(screen->cmbPaymentType->currentText(), QStringLiteral("In-patients"));
        // A desktop gives the window its activation back when the pop-up closes; the
        // offscreen platform does not.
        screen->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(screen.get()));
        screen->cmbPaymentType->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), screen->cmbPaymentType);
        // This second Enter is sent to the list and not to its pop-up. It sets the code and moves
        // on to the number field.
        QTest::keyClick(screen->cmbPaymentType, Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), screen->txtIDNum);
        QCOMPARE(screen->PaymentTypeCode, QStringLiteral("I"));
        QCOMPARE(screen->txtPaymentFor->text(), QStringLiteral("In-Patient's Refund"));
        QVERIFY(screen->txtHospNum->isVisible() && screen->txtConfinement->isVisible());

    }

    void tabGoesToSave()
    {
        auto screen = open();
        startOthers(*screen, QStringLiteral("SUPPLIES"));
        screen->grdEntry->setFocus(); // the grid opens the editor on its current cell
        QCOMPARE(QApplication::focusWidget(), screen->txtEntry);
        QCOMPARE(screen->lblHelpTip->text(),
                 QStringLiteral("Type REVENUE CODE or Press ENTER KEY to see list of revenue "
                                "codes."));
        QTest::keyClicks(screen->txtEntry, QStringLiteral("XR"));
        QTest::keyClick(screen->txtEntry, Qt::Key_Tab);
        // Tab doesn't go to the next cell: it writes the typed text back, closes the editor and
        // goes to Save, so a voucher can be finished without the mouse.
        QCOMPARE(QApplication::focusWidget(), screen->cmdSave);
        QVERIFY(!screen->txtEntry->isVisible());
        QCOMPARE(screen->grdEntry->GetText(1, Col::ColRevenueID), QStringLiteral("XR"));
        // Description and Total are never edited in place.
        for (int col : {int(Col::ColDescription), int(Col::ColTotal)}) {
            screen->grdEntry->SetCol(col);
            screen->grdEntry->setFocus();
            QVERIFY(!screen->txtEntry->isVisible());
            // The focus is taken away again so that the next round gives the grid a new focus
            // event. A grid that already had the focus would not react to setFocus.
            screen->cmdSave->setFocus();
        }
    }

    void gridLookUps()
    {
        auto screen = open();
        startOthers(*screen, QStringLiteral("SUPPLIES"));
        screen->Show_CellEditor(Col::ColRevenueID, 1);
        // A revenue code not picked stays as typed.
        QTest::keyClicks(screen->txtEntry, QStringLiteral("QQ"));
        {
            UiScript script;
            // The cancelled list isn't followed by a box, unlike an unknown item code: the revenue
            // code stays in the cell and the editor stays on it.
            CancelNextPickList(script);
            QTest::keyClick(screen->txtEntry, Qt::Key_Return);
            QVERIFY(script.Done());
        }
        QCOMPARE(screen->grdEntry->Col(), int(Col::ColRevenueID));
        QCOMPARE(screen->grdEntry->GetText(1, Col::ColRevenueID), QStringLiteral("QQ"));

        // Replaces the text QQ. LB is on file, so no list comes up and no script is needed. The
        // description is filled in and the editor moves to the item.
        screen->txtEntry->setText(QStringLiteral("LB"));
        QTest::keyClick(screen->txtEntry, Qt::Key_Return);
        QCOMPARE(screen->grdEntry->GetText(1, Col::ColRevenueID), QStringLiteral("LB"));
        QCOMPARE(screen->grdEntry->GetText(1, Col::ColDescription), QStringLiteral("LABORATORY"));
        QCOMPARE(screen->grdEntry->Col(), int(Col::ColItemID));
        QCOMPARE(screen->lblHelpTip->text(),
                 QStringLiteral("Type ITEM CODE or Press ENTER KEY to see list of ITEMS."));

        enterUnknownItem(*screen);
        QCOMPARE(screen->grdEntry->Col(), int(Col::ColItemID));
        // An unknown item code is wiped from both the cell and the editor, so no line can be left
        // with an item that doesn't exist.
        QVERIFY(screen->grdEntry->GetText(1, Col::ColItemID).isEmpty());
        QVERIFY(screen->txtEntry->text().isEmpty());

        // The room-class A rate goes to Credit as a plain number.
        QTest::keyClicks(screen->txtEntry, QStringLiteral("LB003"));
        QTest::keyClick(screen->txtEntry, Qt::Key_Return);
        QCOMPARE(screen->grdEntry->GetText(1, Col::ColItemID), QStringLiteral("LB003"));
        // The item's description replaces LABORATORY, which came from the revenue code, so the
        // column describes the most precise code entered.
        QCOMPARE(screen->grdEntry->GetText(1, Col::ColDescription),
                 QStringLiteral("FASTING BLOOD SUGAR"));
        // The rate is written without formatting, as 180.5 and not 180.50. The editor still moves
        // to the debit next, not past both amounts.
        QCOMPARE(screen->grdEntry->GetText(1, Col::ColCredit), QStringLiteral("180.5"));
        QCOMPARE(screen->grdEntry->Col(), int(Col::ColDebit));
        QCOMPARE(screen->lblHelpTip->text(), QStringLiteral("Enter DEBIT amount."));
    }

    // ---- Amounts ----

    void netAmount_data()
    {
        QTest::addColumn<QString>("commission");
        QTest::addColumn<QString>("tax");
        QTest::addColumn<QString>("net");
        // 500.00 - 10 - 0 = 490.00: an empty tax counts as 0.
        QTest::newRow("commission 10, no tax") << "10"
                                               << ""
                                               << "490.00";
        // 1x is no number and counts as 0, not as 1, so the net is 500.00 - 0 - 5 = 495.00.
        QTest::newRow("a letter counts 0") << "1x"
                                           << "5"
                                           << "495.00";
    }

    void netAmount()
    {
        QFETCH(QString, commission);
        QFETCH(QString, tax);
        QFETCH(QString, net);
        auto screen = open();
        startOthers(*screen, QStringLiteral("SUPPLIES"));
        // The uncoded row's amount is left out.
        fillGrid(*screen, QStringLiteral("LB||||300.00;MS||||200.00;||||99.00"));
        screen->Compute_Amounts();
        QCOMPARE(screen->txtAmountEntered->text(), QStringLiteral("500.00"));
        // The net follows each change of the two fields. It is checked before any key is pressed
        // or the field is left.
        screen->txtCommission->setText(commission);
        screen->txtWTax->setText(tax);
        QCOMPARE(screen->txtNetAmount->text(), net);
        // Enter rewrites a number, and leaves other text as typed.
        pressEnter(screen->txtCommission);
        // Enter turns 10 into 10.00 but must not touch 1x, so a typing mistake stays visible and
        // isn't silently turned into 0.00.
        QCOMPARE(screen->txtCommission->text(),
                 commission == QLatin1String("10") ? QStringLiteral("10.00") : commission);
    }

    // ---- Ignore and Exit ----

    void ignoreAndExit()
    {
        auto screen = open();
        startOthers(*screen, QStringLiteral("SUPPLIES"));
        {
            UiScript script;
            // Two answers are queued for two presses: the first No must leave the voucher alone,
            // and only the second, Yes, clears it.
            script.ExpectBox(QStringLiteral("Are you sure?"), ui::YesNo | ui::Critical,
                             QStringLiteral("Warning!"), ui::Answer::No);
            script.ExpectBox(QStringLiteral("Are you sure?"), ui::Answer::Yes);
            QTest::mouseClick(screen->cmdIgnore, Qt::LeftButton);
            QCOMPARE(screen->txtPatientName->text(), QStringLiteral("SUPPLIES"));
            QTest::mouseClick(screen->cmdIgnore, Qt::LeftButton);
            QVERIFY(script.Done());
        }
        QVERIFY(screen->txtPatientName->text().isEmpty() && !screen->fraDetails->isEnabled());
        // After clearing, the work starts again at the payment type.
        QCOMPARE(QApplication::focusWidget(), screen->cmbPaymentType);
        {
            UiScript script;
            script.ExpectBox(QStringLiteral("Are you sure you want to exit?"),
                             ui::YesNo | ui::Critical, QStringLiteral("Warning!"), ui::Answer::Yes);
            screen->cmdExit->click();
            QVERIFY(script.Done());
        }
        QVERIFY(!screen->isVisible());
    }

    // ---- Saving ----

    void checksBeforeSaving()
    {
        auto screen = open();
        db::ProcedureRegistry &registry = db::ProcedureRegistry::Instance();
        registry.StartRecording();
        {
            UiScript script;
            const QString title = QStringLiteral("Information");
            // One round for each of the two buttons. A single press shows all three complaints one
            // after another instead of stopping at the first, and the second button puts its own
            // box before them.
            for (int i = 0; i < 2; ++i) {
                if (i == 1)
                    script.ExpectBox(QStringLiteral("No report format available."),
                                     ui::OKOnly | ui::Information, QStringLiteral("Message"),
                                     ui::Answer::OK);
                script.ExpectBox(QStringLiteral("Please select patient first."), ui::OKOnly, title,
                                 ui::Answer::OK);
                script.ExpectBox(QStringLiteral("Please enter Petty Cash Number first before "
                                                "saving."),
                                 ui::OKOnly, title, ui::Answer::OK);
                script.ExpectBox(QStringLiteral("No amount entered."), ui::OKOnly, title,
                                 ui::Answer::OK);
            }
            screen->cmdSave->click();
            // The missing number decides where the focus goes, although the complaint about the
            // amount came last.
            QCOMPARE(QApplication::focusWidget(), screen->txtORNumber);
            // Print/Save is never enabled; pressed, it says so and saves.
            screen->cmdSavePrint->setEnabled(true);
            screen->cmdSavePrint->click();
            QVERIFY(script.Done());
        }
        // Nothing at all may be called while a check has failed. The recording covers both
        // presses.
        QVERIFY(registry.StopRecording().isEmpty());
    }

    // Lines that net to nothing: "No amount entered." puts the cashier back in the lines,
    // where the credit is corrected by keys and the voucher saved, without Ignore.
    void noAmountGoesBackToTheLines()
    {
        auto screen = open();
        chooseType(*screen, QStringLiteral("In-patients"));
        screen->txtIDNum->setText(QStringLiteral("1001"));
        pressEnter(screen->txtIDNum);
        screen->txtORNumber->setText(QStringLiteral("PC-0101"));
        // Debit and credit are equal, 250.00 - 250.00 = 0.00, so there is a coded line but nothing
        // to pay out.
        fillGrid(*screen, QStringLiteral("LB|LB001|250.00|250.00|0.00"));
        screen->Compute_Amounts();
        screen->grdEntry->SetRow(1);
        screen->grdEntry->SetCol(Col::ColCredit);
        // Giving the grid the focus opens the editor on the current cell, which is why the row and
        // column are set first.
        screen->grdEntry->setFocus();
        QTest::keyClick(screen->txtEntry, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), screen->cmdSave);
        UiScript script;
        script.ExpectBox(QStringLiteral("No amount entered."), ui::OKOnly,
                         QStringLiteral("Information"), ui::Answer::OK);
        // Space presses the focused button, so this step needs no mouse either.
        QTest::keyClick(screen->cmdSave, Qt::Key_Space);
        QVERIFY(script.Done());
        // The focus returns to the editor on the credit, the cell last worked in, and may do so
        // only after the box is gone.
        QTRY_COMPARE(QApplication::focusWidget(), screen->txtEntry);
        QCOMPARE(screen->grdEntry->Col(), int(Col::ColCredit));
        // Selects the old 250.00 so that the typed 0 replaces it. Tab then stores it, and the
        // gross becomes 250.00 - 0 = 250.00.
        QTest::keyClick(screen->txtEntry, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(screen->txtEntry, QStringLiteral("0"));
        QTest::keyClick(screen->txtEntry, Qt::Key_Tab);
        QCOMPARE(screen->txtAmountEntered->text(), QStringLiteral("250.00"));
        script.ExpectBox(QStringLiteral("Data successfully saved."), ui::OKOnly,
                         QStringLiteral("Message"), ui::Answer::OK);
        // Sent to the focused widget and not to Save by name, so this works only if Tab has
        // brought the focus to Save again.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(script.Done());
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM billing.tbCashPettyCash WHERE "
                                      "RefNum = 'PC-0101'")),
                 1);
    }

    void inpatientVoucherIsSavedAndPosted()
    {
        auto screen = open();
        chooseType(*screen, QStringLiteral("In-patients"));
        screen->txtIDNum->setText(QStringLiteral("1001"));
        pressEnter(screen->txtIDNum);
        screen->txtORNumber->setText(QStringLiteral("PC-0100"));
        // Two coded lines adding up to a negative gross, and one without a revenue code.
        fillGrid(*screen,
                 QStringLiteral("LB|LB001|0.00|250.00|-250.00;MS|MS001|100|0|100.00;"
                                "||5.00|0.00|5.00"));
        screen->Compute_Amounts();
        QCOMPARE(screen->txtAmountEntered->text(), QStringLiteral("-150.00"));

        db::ProcedureRegistry &registry = db::ProcedureRegistry::Instance();
        registry.StartRecording();
        {
            UiScript script;
            script.ExpectBox(QStringLiteral("Data successfully saved."), ui::OKOnly,
                             QStringLiteral("Message"), ui::Answer::OK);
            QTest::mouseClick(screen->cmdSave, Qt::LeftButton);
            QVERIFY(script.Done());
        }
        const QList<db::RecordedCall> calls = registry.StopRecording();
        // Each coded line makes two calls, the voucher and right after it the charge, so two lines
        // give four. The uncoded line makes none.
        QStringList names;
        for (const db::RecordedCall &c : calls)
            names << c.Name;
        QCOMPARE(names,
                 (QStringList {"Billing..spCash_SaveRefundVoucher", "Billing..sp_KOLP_SaveCharges",
                               "Billing..spCash_SaveRefundVoucher",
                               "Billing..sp_KOLP_SaveCharges"}));
        // The amounts go out as plain numbers, total, debit and credit in that order: -250, 0 and
        // 250. The user, shift and cut-off date are those set in init.
        QCOMPARE(CallTexts(calls[0]),
                 (QStringList {"1001", "100001", "PC-0100", "-250", "0", "250", "0001", "", "1",
                               "LB", "12/21/2026", "I", "LB001", "SANTIAGO, ANTONIO"}));
        QCOMPARE(CallTexts(calls[1]),
                 (QStringList {"I", "1001", "100001", "PC-0100", "LB", "LB001", "0", "-250", "0001",
                               "", "DR", ""}));
        // The second line's charge, picked out by position: four values from the fifth on. The
        // charge carries the line's total, 100.
        QCOMPARE(CallTexts(calls[3]).mid(4, 4), (QStringList {"MS", "MS001", "0", "100"}));
        // CallTexts compares texts only, so the kind is checked apart: the amount must be passed
        // as a number.
        QCOMPARE(calls[0].Values[3].Kind, db::ValueKind::Number);

        // Sorted by the line number, so the first record is LB and the next MS, whatever order the
        // table gives.
        db::Recordset lines = fx.connection->OpenRecordset(
                QStringLiteral("SELECT LineNo, RevenueID, Amount FROM billing..tbCashPettyCash "
                               "WHERE RefNum = ? ORDER BY LineNo"),
                {QStringLiteral("PC-0100")});
        QCOMPARE(lines.Fields(QStringLiteral("LineNo")).Value().toInt(), 1);
        QCOMPARE(lines.Fields(QStringLiteral("Amount")).Value().toDouble(), -250.0);
        lines.MoveNext();
        QCOMPARE(lines.Fields(QStringLiteral("RevenueID")).AsString(), QStringLiteral("MS"));
        // Both lines are posted under DRCR D, although one total is negative: the side comes from
        // the revenue code, and the sign stays in the amount.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM billing..tbBillDailyBill "
                                      "WHERE RefNum = ? AND DRCR = 'D' AND UserID = '0001'"),
                       {QStringLiteral("PC-0100")}),
                 2);
        // The charge call passes no description, so the one in the ledger must have been filled in
        // from the item while posting.
        QCOMPARE(fx.connection
                         ->OpenRecordset(QStringLiteral("SELECT Description FROM "
                                                        "billing..tbBillDailyBill WHERE RefNum = ? "
                                                        "AND ItemID = 'LB001'"),
                                         {QStringLiteral("PC-0100")})
                         .Fields(0)
                         .AsString(),
                 QStringLiteral("COMPLETE BLOOD COUNT (CBC)"));

        // The screen is ready for the next voucher of the type.
        QVERIFY(screen->txtIDNum->text().isEmpty() && screen->txtORNumber->text().isEmpty());
        QCOMPARE(screen->grdEntry->Rows(), 2);
        QCOMPARE(screen->txtAmountEntered->text(), QStringLiteral("0.00"));
        QVERIFY(!screen->fraDetails->isEnabled() && screen->cmbPaymentType->isEnabled());
        QCOMPARE(QApplication::focusWidget(), screen->cmbPaymentType);
        // The type is kept with its code, so the next voucher of the same kind can follow,
        // although the payee, number and lines were cleared.
        QCOMPARE(screen->PaymentTypeCode, QStringLiteral("I"));
        QCOMPARE(screen->cmbPaymentType->currentText(), QStringLiteral("In-patients"));
    }

    void savedValues_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("hosp");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("revenue");
        QTest::addColumn<QString>("voucher"); // values 1-3, 10, 12-14
        QTest::addColumn<QString>("charge"); // values 1-6, 11; empty when nothing is posted
        // The voucher call gets the numbers with their blanks, while the charge call gets them
        // trimmed. The revenue code and the name are trimmed for the voucher too.
        QTest::newRow("untrimmed numbers") << "O"
                                           << " O2001 "
                                           << " 100004"
                                           << " PC-7 "
                                           << "FLORES, GRACE"
                                           << "LB "
                                           << " O2001 | 100004| PC-7 |LB|O||FLORES, GRACE"
                                           << "O|O2001|100004|PC-7|LB||DR";
        // No ID number, so there is no account to post to. The charge is still called, but it must
        // add no ledger row.
        QTest::newRow("others") << "T"
                                << ""
                                << ""
                                << "PC-8"
                                << "  OFFICE SUPPLIES "
                                << "MS"
                                << "||PC-8|MS|T||OFFICE SUPPLIES"
                                << "";
        // A doctor goes to the charge as type O, just like an employee in the next row, while the
        // voucher keeps the letter D. HB is a credit code, so the side is CR.
        QTest::newRow("doctor") << "D"
                                << "D001"
                                << "D001"
                                << "PC-9"
                                << "Aquino, Ramon"
                                << "HB"
                                << "D001|D001|PC-9|HB|D||Aquino, Ramon"
                                << "O|D001|D001|PC-9|HB||CR";
        QTest::newRow("employee") << "E"
                                  << "0101"
                                  << ""
                                  << "PC-10"
                                  << "Garcia, Jose"
                                  << "LB"
                                  << "0101||PC-10|LB|E||Garcia, Jose"
                                  << "O|0101||PC-10|LB||DR";
        // A code that isn't on file gives an empty side, yet the voucher is saved and one charge
        // posted.
        QTest::newRow("revenue code not on file") << "I"
                                                  << "1003"
                                                  << "100003"
                                                  << "PC-11"
                                                  << "NAVARRO, PAOLO"
                                                  << "ZZ"
                                                  << "1003|100003|PC-11|ZZ|I||NAVARRO, PAOLO"
                                                  << "I|1003|100003|PC-11|ZZ||";
    }

    void savedValues()
    {
        QFETCH(QString, code);
        QFETCH(QString, id);
        QFETCH(QString, hosp);
        QFETCH(QString, number);
        QFETCH(QString, name);
        QFETCH(QString, revenue);
        QFETCH(QString, voucher);
        QFETCH(QString, charge);
        auto screen = open();
        // Fills the fields directly instead of through the look-ups, so values that a look-up
        // would never produce, such as numbers with blanks, can reach the save.
        screen->PaymentTypeCode = code;
        screen->txtIDNum->setText(id);
        screen->txtHospNum->setText(hosp);
        screen->txtORNumber->setText(number);
        screen->txtPatientName->setText(name);
        // One line with debit 10, credit 0 and no item, which makes one voucher call and one
        // charge call.
        fillGrid(*screen, revenue + QStringLiteral("||10|0|10.00"));
        screen->Compute_Amounts();
        // A charge can end in either of two ledgers, so both are counted together. The difference
        // after the save is what this voucher posted, whatever earlier tests left there.
        const int ledgerRows
                = count(QStringLiteral("SELECT count(*) FROM billing..tbBillOPDailyOut"))
                + count(QStringLiteral("SELECT count(*) FROM billing..tbBillDailyBill"));

        db::ProcedureRegistry &registry = db::ProcedureRegistry::Instance();
        registry.StartRecording();
        UiScript script;
        script.ExpectBox(QStringLiteral("Data successfully saved."), ui::Answer::OK);
        screen->cmdSave->click();
        QVERIFY(script.Done());
        const QList<db::RecordedCall> calls = registry.StopRecording();
        QCOMPARE(calls.size(), 2);
        const QStringList v = CallTexts(calls[0]);
        // The table counts the values from 1 and the list from 0, so its values 1-3, 10 and 12-14
        // are 0-2, 9 and 11-13 here.
        QCOMPARE((QStringList {v[0], v[1], v[2], v[9], v[11], v[12], v[13]}).join(QLatin1Char('|')),
                 voucher);
        const QStringList c = CallTexts(calls[1]);
        const int posted = count(QStringLiteral("SELECT count(*) FROM billing..tbBillOPDailyOut"))
                + count(QStringLiteral("SELECT count(*) FROM billing..tbBillDailyBill"))
                - ledgerRows;
        if (charge.isEmpty()) {
            QCOMPARE(posted, 0); // no ID: nothing to post to
            return;
        }
        QCOMPARE((QStringList {c[0], c[1], c[2], c[3], c[4], c[5], c[10]}).join(QLatin1Char('|')),
                 charge);
        QCOMPARE(posted, 1);
    }

    void aFailedWriteLeavesNothing_data()
    {
        QTest::addColumn<db::testing::FaultKind>("kind");
        QTest::addColumn<QString>("number");
        // Each kind has its own number, because the last run without a fault really saves the
        // voucher and the database is shared, so the second kind would find rows of the first.
        QTest::newRow("full disk") << db::testing::FaultKind::DiskFull << "PC-0200";
        QTest::newRow("lost server") << db::testing::FaultKind::LostServer << "PC-0201";
    }

    void aFailedWriteLeavesNothing()
    {
        QFETCH(db::testing::FaultKind, kind);
        QFETCH(QString, number);
        auto screen = open();
        chooseType(*screen, QStringLiteral("In-patients"));
        screen->txtIDNum->setText(QStringLiteral("1003"));
        pressEnter(screen->txtIDNum);
        // Counts the rows of this number in both tables. Two lines saved completely give 2 + 2 =
        // 4, and any lower number above 0 would be a half-saved voucher.
        const auto stored = [&] {
            return count(QStringLiteral("SELECT count(*) FROM billing..tbCashPettyCash "
                                        "WHERE RefNum = ?"),
                         {number})
                    + count(QStringLiteral("SELECT count(*) FROM billing..tbBillDailyBill "
                                           "WHERE RefNum = ?"),
                            {number});
        };
        const QString grid = QStringLiteral("LB|LB001|300|0|300.00;MS|MS001|0|50|-50.00");
        db::testing::FaultRunOptions options;
        options.Kind = kind;
        // Fills in the number and the lines for a run. The payee isn't set again, so it has to
        // survive the failed saves.
        options.Prepare = [&] {
            screen->txtORNumber->setText(number);
            fillGrid(*screen, grid);
            screen->Compute_Amounts();
        };
        // A failed check inside the lambdas leaves only the lambda, so the loop has to ask whether
        // the test has already failed in order to stop.
        options.Stop = [] { return QTest::currentTestFailed(); };
        int run = 0;
        QString shown;
        const int writes = db::testing::RunFailingEachWrite(
                [&] {
                    // Four calls and the commit fail in turn; the sixth run has no fault.
                    UiScript script;
                    // The counter goes up once a run. Runs 1 to 5 each expect the error box, and
                    // run 6 the success message.
                    if (++run <= 5)
                        script.ExpectBoxStartingWith(
                                QStringLiteral("The petty-cash voucher was not saved.\nError"),
                                ui::OKOnly | ui::Critical, ui::Answer::OK);
                    else
                        script.ExpectBox(QStringLiteral("Data successfully saved."),
                                         ui::Answer::OK);
                    screen->cmdSave->click();
                    QVERIFY(script.Done());
                    // value(0) gives an empty entry when no box was shown, where first() would not
                    // be allowed. The text is kept for the check after the run.
                    shown = script.Shown().value(0).Text;
                },
                [&](const db::testing::FaultRun &run) {
                    // The parameter has the same name as the counter outside and hides it: here it
                    // describes the run just made.
                    if (run.Faulted()) {
                        QVERIFY(run.Raised && shown.contains(run.Raised->Description));
                        // Must hold for each of the five faults. With a failure at the commit all
                        // four calls have already gone through, so everything has to be undone
                        // together.
                        QCOMPARE(stored(), 0);
                        QCOMPARE(screen->txtORNumber->text(), number);
                        // Row 2 is the last line, so this shows that the lines as well as the
                        // number and payee are still there for another try.
                        QCOMPARE(screen->grdEntry->GetText(2, Col::ColTotal),
                                 QStringLiteral("-50.00"));
                        QCOMPARE(screen->txtIDNum->text(), QStringLiteral("1003"));
                    } else {
                        QCOMPARE(stored(), 4);
                        QVERIFY(screen->txtORNumber->text().isEmpty());
                    }
                },
                options);
        // Two lines with two calls each, and the commit. A higher count would mean that the save
        // writes somewhere this test doesn't expect.
        QCOMPARE(writes, 5); // four calls and the commit
    }

    // Needs no shown screen, since the side is looked up from the code alone. Small letters are
    // accepted, hb gives CR, and a code not on file gives an empty text and no default side.
    void debitCreditFunction()
    {
        frmPettyCashEntry screen;
        QCOMPARE(screen.Get_DrCr(QStringLiteral("LB")), QStringLiteral("DR"));
        QCOMPARE(screen.Get_DrCr(QStringLiteral("hb")), QStringLiteral("CR"));
        QCOMPARE(screen.Get_DrCr(QStringLiteral("ZZ")), QString());
    }
};

QTEST_MAIN(tst_pettycash)
#include "tst_pettycash.moc"
