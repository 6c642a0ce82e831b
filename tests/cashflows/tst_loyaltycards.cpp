// The loyalty-card inquiry, the loyalty points of company-sponsored admissions and the
// credit-card build file, on the demo database.
#include "CashFlowsTest.h"
#include "cashflows/LoyaltyCards.h"
#include "cashflows/frmCard.h"
#include "cashflows/frmLoyaltyCardCompany.h"
#include "cashflows/frmLoyaltyCardInquiry.h"
#include "controls/FlexGrid.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/WriteFault.h"
#include "platform/ui/Display.h"
#include "server/Procedures.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using db::ProcValue;
using db::ValueKind;
using ui::testing::Control;
using ui::testing::Press;
using ui::testing::Type;
using ui::testing::UiScript;

namespace {

// Every box that the inquiry and company tests expect with an exact title must carry this one, so
// a screen that titled a box differently would fail there.
const QString AppTitle = QStringLiteral("Cashier System");
// Serves twice in the inquiry test: as the refusal expected in the table, and as the value that
// picks the icon. This text comes with the exclamation icon, the other refusal with the
// information icon.
const QString NoPoints = QStringLiteral("Card did not earned points yet.");

// The number is quoted back as it was typed, so the expected text has to be built for each card
// and can't be a constant.
QString notFound(const QString &card)
{
    return QStringLiteral("Card number '") + card + QStringLiteral("' is not found on file.");
}

// Finds the field by object name and reads it as a line edit, so a field renamed on the screen has
// to be renamed in these tests too.
QString text(QWidget *screen, const char *name)
{
    return Control<QLineEdit>(screen, QLatin1String(name))->text();
}

// Qt counts a widget as disabled when a parent is disabled as well, so this tells whether the user
// can use the control, not just whether its own flag is set.
bool enabled(QWidget *screen, const char *name)
{
    return Control(screen, QLatin1String(name))->isEnabled();
}

// Types into the field and moves the focus on to `next`, which runs its check.
void enterAndLeave(QWidget *screen, const char *field, const QString &value, const char *next)
{
    Type(screen, QLatin1String(field), value);
    // The focus events are handled inside this call, so a box raised by the check opens before the
    // call returns. Anything the check will show has to be queued in the script beforehand. A
    // check that refuses the value puts the focus back in the field, so callers test where it
    // ended up.
    Control(screen, QLatin1String(next))->setFocus();
}

// Ends the recording begun with StartRecording and returns the arguments of the named procedure. A
// later call of the same name overwrites an earlier one, so the last one counts, and the list is
// empty when the procedure was not called. The recording is over afterwards, so a second look
// needs a new StartRecording.
QList<ProcValue> recorded(const QString &name)
{
    QList<ProcValue> values;
    for (const db::RecordedCall &call : db::ProcedureRegistry::Instance().StopRecording())
        if (call.Name == name)
            values = call.Values;
    return values;
}

// Sends a real mouse click, so the grid's own click handling runs, which setting the current row
// in code might bypass. Rows count from the heading as 0, so row 3 is the third card. The click
// goes to the viewport because the cell's rectangle is in viewport coordinates. The row must be
// scrolled into view for it to land.
void clickRow(FlexGrid *grid, int row)
{
    const QRect cell = grid->visualRect(grid->model()->index(row, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

} // namespace

// Runs the screens against a demo database that is opened anew for each test and each data row, so
// a card added by one test is gone in the next, and both card tests can expect the new card to get
// number 5. Most tests hand a screen to Drive with a script of the boxes it should show, act on it
// inside a lambda, then look at the stored rows. The procedure registry is shared by the whole
// run, so a test that replaces a procedure registers the server's own again.
class tst_loyaltycards : public QObject
{
    Q_OBJECT

    std::unique_ptr<SignedInFixture> m_db;

    // Counts the card transactions that match the condition. The condition is joined to the
    // statement as it stands, so text values bring their own quotes.
    qint64 cardRows(const QString &where)
    {
        return cashflowstest::Count(
                *m_db,
                QStringLiteral("SELECT count(*) FROM BILLING..CardTransaction WHERE ") + where);
    }

private slots:
    void init()
    {
        // Qt Test calls init before each test function and again before each row of its table, so
        // the rows below are always inserted into a newly opened database.
        m_db = cashflowstest::OpenDemo();
        // 3001 has no card; 3002's rows add up to 0; 3003 10.5; 3004 10.4999; 3005 -3.5.
        m_db->Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbCardMaster (HospNum) VALUES "
                                  "('3002'), ('3003'), ('3004'), ('3005')"));
        // Only 3003 gets a name here. Its missing middle name is why the inquiry expects "CRUZ,
        // ANA " with a trailing space, while 3004 and 3005 show points beside an empty holder.
        m_db->Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, "
                                  "FirstName, MiddleName) VALUES ('3003', 'CRUZ', 'ANA', NULL)"));
        // The two rows of 3002 cancel out, 5 - 5 = 0, so that card is on file and has transactions
        // but no points. It must be refused with another message than 3001, which is not on file
        // at all.
        m_db->Exec(QStringLiteral("INSERT INTO BILLING..CardTransaction (CardNumber, Points) "
                                  "VALUES ('3002', 5), ('3002', -5), ('3003', 10.5), "
                                  "('3004', 10.4999), ('3005', -3.5)"));
    }
    // Qt Test runs this after a failed test too, so the next init never finds the earlier database
    // still open.
    void cleanup() { m_db.reset(); }

    // An empty refusal means the card is accepted. A refused row expects the holder and points to
    // be empty, which is how the test sees that the card shown before was cleared.
    void inquiry_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<double>("used");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("holder");
        QTest::addColumn<QString>("points");
        QTest::newRow("not on file") << "3001" << 0.0 << notFound("3001") << ""
                                     << "";
        QTest::newRow("rows adding to 0") << "3002" << 0.0 << NoPoints << ""
                                          << "";
        // 10.5 becomes 11, so a half goes up. The next row, 10.4999, becomes 10, which shows that
        // the value isn't first rounded to 10.50 and then up to 11.
        QTest::newRow("half rounds up") << "3003" << 0.0 << ""
                                        << "CRUZ, ANA "
                                        << "11";
        QTest::newRow("just under half") << "3004" << 0.0 << ""
                                         << ""
                                         << "10";
        // A half goes away from zero on the negative side too: -3.5 shows as -4, not -3.
        QTest::newRow("negative") << "3005" << 0.0 << ""
                                  << ""
                                  << "-4";
        // The one row with used points other than 0, and so the one that shows whether the amount
        // given to SetUsedPoints reaches the displayed figure.
        QTest::newRow("used points") << "100001" << 200.0 << ""
                                     << "SANTIAGO, ANTONIO LIM"
                                     << "1050";
    }
    void inquiry()
    {
        QFETCH(QString, card);
        QFETCH(double, used);
        QFETCH(QString, refusal);
        QFETCH(QString, holder);
        QFETCH(QString, points);
        frmLoyaltyCardInquiry screen;
        // Given before the screen opens, so the amount is already in place when the first card is
        // looked up.
        screen.SetUsedPoints(db::Currency::FromDouble(used));
        UiScript script;
        // A failed QCOMPARE or QVERIFY in here returns from the lambda alone. The test function
        // goes on after Drive, so cleanup code placed there still runs.
        cashflowstest::Drive<frmLoyaltyCardInquiry>(screen, script, [&](frmLoyaltyCardInquiry &s) {
            // A card shown before must not stay on view after a refusal.
            enterAndLeave(&s, "txtCardNo", QStringLiteral("100001"), "txtPoints");
            // The field needs the focus again, because the check runs when the focus leaves it.
            // Clearing it makes sure that the next number stands alone and isn't joined to 100001.
            Control(&s, QStringLiteral("txtCardNo"))->setFocus();
            Control<QLineEdit>(&s, QStringLiteral("txtCardNo"))->clear();
            // Queued before the number is entered, because the box opens while the focus is
            // moving. An accepted card queues nothing, so a box shown for it would be unexpected.
            if (!refusal.isEmpty())
                script.ExpectBox(
                        refusal,
                        ui::OKOnly | (refusal == NoPoints ? ui::Exclamation : ui::Information),
                        AppTitle, ui::Answer::OK);
            enterAndLeave(&s, "txtCardNo", card, "txtPoints");
            // Checks both directions at once: a refused number holds the focus in the field, and
            // an accepted one lets it go.
            QCOMPARE(QApplication::focusWidget() == Control(&s, QStringLiteral("txtCardNo")),
                     !refusal.isEmpty());
            QCOMPARE(text(&s, "txtCardHolder"), holder);
            QCOMPARE(text(&s, "txtPoints"), points);
            // Looking up a card, found or not, must not count as accepting the screen.
            QVERIFY(!s.Accepted());
        });
    }

    // An empty field is never looked up, and Close leaves an unknown number unchecked.
    void emptyFieldAndCloseRunNoCheck()
    {
        frmLoyaltyCardInquiry screen;
        UiScript script;
        cashflowstest::Drive<frmLoyaltyCardInquiry>(screen, script, [&](frmLoyaltyCardInquiry &s) {
            // No box is queued in this test. Moving on from the empty field must work without one,
            // and the focus must really arrive.
            Control(&s, QStringLiteral("txtPoints"))->setFocus();
            QCOMPARE(QApplication::focusWidget(), Control(&s, QStringLiteral("txtPoints")));
            // 3001 has no card, so a check on leaving would bring the "not found" box. Pressing
            // Close takes the focus from the field, and the screen must still go without asking.
            Type(&s, QStringLiteral("txtCardNo"), QStringLiteral("3001"));
            Press(&s, QStringLiteral("cmdClose"));
            QVERIFY(!s.isVisible());
        });
    }

    void doctorCardAndWholePoints()
    {
        frmLoyaltyCardInquiry screen;
        QVERIFY(screen.ValidateDoctorCard(QStringLiteral("D001")));
        QCOMPARE(loyaltycards::DoctorCardHolder(QStringLiteral("NONE")), std::nullopt);
        // The three values fit rounding to two decimals and then dropping the fraction: 12.996
        // gives 13.00 and 13, 12.994 gives 12.99 and 12, and -3.5 gives -3. This differs from the
        // inquiry's display, where -3.5 shows as -4, so the two can't share one rounding.
        QCOMPARE(loyaltycards::WholePoints(db::Currency::FromText("12.996").value()), 13);
        QCOMPARE(loyaltycards::WholePoints(db::Currency::FromText("12.994").value()), 12);
        QCOMPARE(loyaltycards::WholePoints(db::Currency::FromText("-3.5").value()), -3);
    }

    // The type is the position in the payment-code list, 0 for in-patients and 1 for out-patients,
    // and it decides whether the message speaks of a confinement or a registration. An empty
    // company class leaves the demo companies as they are.
    void companyAdmission_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("companyClass");
        QTest::addColumn<QString>("refusal");
        const QString confinement
                = QStringLiteral("Patient's confinement is not under a company account.");
        const QString registration
                = QStringLiteral("Patient's registration is not under a company account.");
        QTest::newRow("in, personal") << 0 << "1001"
                                      << "" << confinement;
        // 1004 is refused with class R or PN but accepted in the last row, where the class is left
        // alone. The class alone makes the difference, not the admission.
        QTest::newRow("in, R") << 0 << "1004"
                               << "R" << confinement;
        QTest::newRow("in, PN") << 0 << "1004"
                                << "PN" << confinement;
        QTest::newRow("out, personal") << 1 << "O2001"
                                       << "" << registration;
        QTest::newRow("out, R") << 1 << "O2002"
                                << "R" << registration;
        QTest::newRow("out, PN") << 1 << "O2002"
                                 << "PN" << registration;
        QTest::newRow("in, company") << 0 << "1004"
                                     << ""
                                     << "";
    }
    void companyAdmission()
    {
        QFETCH(int, type);
        QFETCH(QString, idNum);
        QFETCH(QString, companyClass);
        QFETCH(QString, refusal);
        // The update has no condition, so all companies get the class and the test needn't know
        // which one the admission belongs to.
        if (!companyClass.isEmpty())
            m_db->Exec(QStringLiteral("UPDATE BUILD_FILE..tbCoCompany SET Class = ?"),
                       {companyClass});
        frmLoyaltyCardCompany screen;
        UiScript script;
        cashflowstest::Drive<frmLoyaltyCardCompany>(screen, script, [&](frmLoyaltyCardCompany &s) {
            // Chosen before the number is entered, because the number is checked on leaving its
            // field and the check depends on the type.
            Control<QComboBox>(&s, QStringLiteral("cboPaymentCode"))->setCurrentIndex(type);
            if (!refusal.isEmpty())
                script.ExpectBox(refusal, ui::OKOnly | ui::Information, AppTitle, ui::Answer::OK);
            enterAndLeave(&s, "txtIDNum", idNum, "txtPatientName");
            QCOMPARE(QApplication::focusWidget() == Control(&s, QStringLiteral("txtIDNum")),
                     !refusal.isEmpty());
            // The expected text is built with the same regional formatting as the screen's, so the
            // test passes whatever separators the machine uses. A refused admission leaves the
            // amount empty, not 0.00.
            QCOMPARE(text(&s, "txtAmount"),
                     refusal.isEmpty() ? ui::RegionalNumberText(4434.56) : QString());
        });
    }

    void cancelledSearchIsRefusedSilently()
    {
        frmLoyaltyCardCompany screen;
        UiScript script;
        cashflowstest::Drive<frmLoyaltyCardCompany>(screen, script, [&](frmLoyaltyCardCompany &s) {
            // "MERC" is no admission number, so leaving the field brings up the search list. The
            // handler closes it without a pick. No box is queued after it, so a refusal message
            // would be unexpected.
            script.ExpectDialog(QStringLiteral("frmPickList"),
                                [](QWidget *list) { list->close(); });
            enterAndLeave(&s, "txtIDNum", QStringLiteral("MERC"), "txtPatientName");
            // The list had the focus; the screen's own stays in the field.
            QCOMPARE(s.focusWidget(), Control(&s, QStringLiteral("txtIDNum")));
            QVERIFY(text(&s, "txtAmount").isEmpty());
        });
    }

    // Separates what the cashier sees from what the procedure gets: the shown text follows the
    // regional settings, and the sent one is a plain number with a point and two decimals.
    void companySave_data()
    {
        QTest::addColumn<QString>("loyalty"); // the bill's loyalty; empty: no row
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("sent");
        QTest::newRow("grouped") << "1234.56" << ui::RegionalNumberText(1234.56) << "1234.56";
        // The loyalty has four decimals and is sent rounded: 1234.5678 goes out as 1234.57.
        QTest::newRow("four decimals")
                << "1234.5678" << ui::RegionalNumberText(1234.5678) << "1234.57";
        QTest::newRow("zero") << "0"
                              << "0.00"
                              << "0.00";
        // A negative loyalty is raised to zero both on the screen and in the save: -20 becomes
        // 0.00, so no points are taken away.
        QTest::newRow("negative") << "-20"
                                  << "0.00"
                                  << "0.00";
        QTest::newRow("no row") << ""
                                << "0.00"
                                << "0.00";
    }
    // The six values of one save; an unaccepted admission or card is refused first.
    void companySave()
    {
        QFETCH(QString, loyalty);
        QFETCH(QString, shown);
        QFETCH(QString, sent);
        db::ProcedureRegistry &procs = db::ProcedureRegistry::Instance();
        // Replaces the server's bill computation, so the loyalty comes from the table row instead
        // of from the demo bill. The value is captured by copy because the registry keeps the
        // function beyond this statement.
        procs.Register(QStringLiteral("BILLING..sp_KOLP_ComputeHospitalBill_Loyalty"), 1,
                       [loyalty](db::ProcedureContext &ctx) {
                           // Returning without adding a recordset stands for a bill without a row,
                           // which is different from a row holding 0. Both must end as 0.00.
                           if (loyalty.isEmpty())
                               return;
                           // The cast turns the text parameter into a number, so the screen reads
                           // a numeric column as it would from a computed bill.
                           ctx.AddRecordset(ctx.Query(
                                   QStringLiteral("SELECT 0 AS Services, CAST(? AS REAL) AS "
                                                  "Loyalty"),
                                   {loyalty}));
                       });
        frmLoyaltyCardCompany screen;
        UiScript script;
        // Started before the screen is driven so that the save's call is caught. The two refused
        // presses are inside the recording as well.
        procs.StartRecording();
        cashflowstest::Drive<frmLoyaltyCardCompany>(screen, script, [&](frmLoyaltyCardCompany &s) {
            // The checks come in this order: first the admission, then the card. Each press shows
            // one box, and the next box is queued only after the earlier problem has been dealt
            // with.
            script.ExpectBox(QStringLiteral("Please select a company-sponsored admission first."),
                             ui::OKOnly | ui::Information, AppTitle, ui::Answer::OK);
            Press(&s, QStringLiteral("cmdSave"));
            enterAndLeave(&s, "txtIDNum", QStringLiteral("1004"), "txtPatientName");
            QCOMPARE(text(&s, "txtAmount"), shown);
            script.ExpectBox(QStringLiteral("Please enter the card number."),
                             ui::OKOnly | ui::Information, AppTitle, ui::Answer::OK);
            Press(&s, QStringLiteral("cmdSave"));
            Control<QCheckBox>(&s, QStringLiteral("chkWithCard"))->click();
            // A card of another patient than the admission's is taken.
            enterAndLeave(&s, "txtCardNo", QStringLiteral("100001"), "txtPatientName");
            QCOMPARE(text(&s, "txtCardHolder"), QStringLiteral("SANTIAGO, ANTONIO LIM"));
            script.ExpectBox(QStringLiteral("Points successfully saved."),
                             ui::OKOnly | ui::Information, AppTitle, ui::Answer::OK);
            Press(&s, QStringLiteral("cmdSave"));
            QVERIFY(!s.isVisible());
        });
        // Puts the server's procedures back before the comparisons below. A failed QCOMPARE leaves
        // the function at once and would otherwise leave the replaced computation in the shared
        // registry for later tests.
        server::RegisterProcedures(procs);
        // The first value, 100006, is the admission's patient and the last, 100001, the card, so a
        // save that mixed the two up would be seen. The amount must arrive as a number, and the
        // others as text.
        const QList<ProcValue> expected {{ValueKind::Text, QStringLiteral("100006")},
                                         {ValueKind::Text, QStringLiteral("1004")},
                                         {ValueKind::Text, QStringLiteral("0001")},
                                         {ValueKind::Number, sent},
                                         {ValueKind::Text, QStringLiteral("1004")},
                                         {ValueKind::Text, QStringLiteral("100001")}};
        QCOMPARE(recorded(QStringLiteral("BILLING..spCash_Insert_CardTransaction")), expected);
        // Exactly one row: the two refused presses stored nothing and the accepted one stored
        // once.
        QCOMPARE(cardRows(QStringLiteral("RefNum = '1004' AND CardNumber = '100001'")), 1);
    }

    // The save is the screen's one write: failing it says why, writes nothing and keeps
    // the screen for another try, which saves.
    void companySaveFailing()
    {
        frmLoyaltyCardCompany screen;
        UiScript script;
        cashflowstest::Drive<frmLoyaltyCardCompany>(screen, script, [&](frmLoyaltyCardCompany &s) {
            enterAndLeave(&s, "txtIDNum", QStringLiteral("1004"), "txtPatientName");
            enterAndLeave(&s, "txtCardNo", QStringLiteral("100006"), "txtPatientName");
            script.ExpectBoxStartingWith(QStringLiteral("The points cannot be saved.\n"),
                                         ui::OKOnly | ui::Critical, ui::Answer::OK);
            // Armed after both look-ups and right before the press, so the first write counted is
            // the save itself.
            db::testing::WriteFault::FailAt(1);
            Press(&s, QStringLiteral("cmdSave"));
            // Shows that the save got as far as writing. Without this, a screen that refused
            // earlier for another reason could pass the checks below.
            QVERIFY(db::testing::WriteFault::Fired());
            // Disarmed before the second press, which has to succeed with the entries still in the
            // fields and nothing typed again.
            db::testing::WriteFault::Disarm();
            QVERIFY(s.isVisible());
            QCOMPARE(cardRows(QStringLiteral("CardNumber = '100006'")), 0);
            QCOMPARE(text(&s, "txtCardNo"), QStringLiteral("100006"));
            script.ExpectBox(QStringLiteral("Points successfully saved."), ui::Answer::OK);
            Press(&s, QStringLiteral("cmdSave"));
            QVERIFY(!s.isVisible());
        });
        QCOMPARE(cardRows(QStringLiteral("CardNumber = '100006' AND IDNum = '1004'")), 1);
    }

    // A new card in capitals with a grave accent, then the list reloaded and the fields
    // reset; an inactive card saved as it stands; an exempt card shows its box.
    void cardFile()
    {
        frmCard screen;
        UiScript script;
        db::ProcedureRegistry &procs = db::ProcedureRegistry::Instance();
        cashflowstest::Drive<frmCard>(
                screen, script,
                [&](frmCard &s) {
                    // The grid is fetched once and used through the whole run, so the reload after
                    // a save must refill this same grid and not replace it.
                    auto *grid = Control<FlexGrid>(&s, QStringLiteral("grdCard"));
                    QCOMPARE(grid->GetText(0, 2), QStringLiteral("Card Name"));
                    QCOMPARE(grid->ColWidth(2), 3000);
                    // The first card is already displayed on opening, yet Edit stays disabled
                    // until a row is chosen in the list.
                    QCOMPARE(text(&s, "txtCardID"), QStringLiteral("1"));
                    QCOMPARE(text(&s, "txtCardName"), QStringLiteral("VISA"));
                    QVERIFY(Control<QRadioButton>(&s, QStringLiteral("optActive"))->isChecked());
                    // Browsing.
                    QVERIFY(!enabled(&s, "txtCardName") && !enabled(&s, "optActive"));
                    QVERIFY(enabled(&s, "cmdAddNew") && !enabled(&s, "cmdEdit"));
                    QVERIFY(!enabled(&s, "cmdSave") && !enabled(&s, "cmdCancel")
                            && enabled(&s, "chkVat"));

                    Press(&s, QStringLiteral("cmdAddNew"));
                    QCOMPARE(text(&s, "txtCardID"), QStringLiteral("NEW"));
                    QVERIFY(enabled(&s, "txtCardName") && enabled(&s, "optActive"));
                    QVERIFY(!enabled(&s, "cmdAddNew") && !enabled(&s, "cmdEdit"));
                    QVERIFY(enabled(&s, "cmdSave") && enabled(&s, "cmdCancel"));
                    // Typed in small letters with an apostrophe on purpose: it has to be stored
                    // and listed as CITY`S CARD.
                    Type(&s, QStringLiteral("txtCardName"), QStringLiteral("city's card"));
                    Control<QCheckBox>(&s, QStringLiteral("chkVat"))->setChecked(true);
                    // Started right before the press, so the loading of the list on opening isn't
                    // in the recording.
                    procs.StartRecording();
                    Press(&s, QStringLiteral("cmdSave"));
                    // A new card goes out with 0 as its number although the field reads NEW, and
                    // the database hands out the number, here 5. The last two values are the
                    // status and exemption flags as text.
                    QCOMPARE(recorded(QStringLiteral("Billing..sp_Billing_SaveCard")),
                             (QList<ProcValue> {{ValueKind::Number, QStringLiteral("0")},
                                                {ValueKind::Text, QStringLiteral("CITY`S CARD")},
                                                {ValueKind::Text, QStringLiteral("1")},
                                                {ValueKind::Text, QStringLiteral("1")}}));
                    QCOMPARE(grid->GetText(grid->Rows() - 1, 2), QStringLiteral("CITY`S CARD"));
                    QCOMPARE(grid->GetText(grid->Rows() - 1, 1), QStringLiteral("5"));
                    QCOMPARE(text(&s, "txtCardID"), QStringLiteral("NEW"));
                    QVERIFY(text(&s, "txtCardName").isEmpty());
                    QVERIFY(!Control<QCheckBox>(&s, QStringLiteral("chkVat"))->isChecked());
                    // Saved.
                    QVERIFY(!enabled(&s, "optActive") && enabled(&s, "cmdAddNew"));
                    QVERIFY(!enabled(&s, "cmdSave") && !enabled(&s, "cmdCancel"));

                    // The exempt card must tick the box and the next one must clear it again,
                    // which shows that the box is set from each row and doesn't stay from the row
                    // before.
                    clickRow(grid, 3); // AMERICAN EXPRESS, exempt
                    QVERIFY(Control<QCheckBox>(&s, QStringLiteral("chkVat"))->isChecked());
                    clickRow(grid, 4); // DINERS CLUB, inactive
                    QCOMPARE(text(&s, "txtCardName"), QStringLiteral("DINERS CLUB"));
                    QVERIFY(Control<QRadioButton>(&s, QStringLiteral("optInActive"))->isChecked());
                    QVERIFY(!Control<QCheckBox>(&s, QStringLiteral("chkVat"))->isChecked());
                    QVERIFY(enabled(&s, "cmdEdit") && !enabled(&s, "cmdSave"));
                    // Saved without changing anything, so the recorded values show what loading
                    // and saving alone do: the card keeps its number 4 and its inactive status,
                    // and doesn't fall back to the active default of a new card.
                    Press(&s, QStringLiteral("cmdEdit"));
                    QVERIFY(enabled(&s, "txtCardName") && !enabled(&s, "cmdEdit"));
                    procs.StartRecording();
                    Press(&s, QStringLiteral("cmdSave"));
                    QCOMPARE(recorded(QStringLiteral("Billing..sp_Billing_SaveCard")),
                             (QList<ProcValue> {{ValueKind::Number, QStringLiteral("4")},
                                                {ValueKind::Text, QStringLiteral("DINERS CLUB")},
                                                {ValueKind::Text, QStringLiteral("0")},
                                                {ValueKind::Text, QStringLiteral("0")}}));

                    // Cancelling an edit empties the fields instead of restoring the row, and Edit
                    // is disabled again until another row is chosen.
                    clickRow(grid, 2);
                    Press(&s, QStringLiteral("cmdEdit"));
                    Press(&s, QStringLiteral("cmdCancel"));
                    QVERIFY(text(&s, "txtCardID").isEmpty() && text(&s, "txtCardName").isEmpty());
                    QVERIFY(!enabled(&s, "txtCardName") && !enabled(&s, "cmdEdit"));
                    QVERIFY(enabled(&s, "cmdAddNew") && !enabled(&s, "cmdCancel"));
                },
                "cmdClose");
        QCOMPARE(cashflowstest::Count(*m_db,
                                      QStringLiteral("SELECT count(*) FROM "
                                                     "BUILD_FILE..tbCoCard WHERE CardID = 5 "
                                                     "AND Card = 'CITY`S CARD' AND "
                                                     "Status = 1 AND WTaxExempted = 1")),
                 1);
    }

    // By keys: Down and Enter on the list choose its row as a click does, Alt+E edits it,
    // and Escape closes the screen as "&CLOSE" does.
    void cardFileByKeys()
    {
        frmCard screen;
        UiScript script;
        // Taken inside the lambda right after the key and checked after Drive. Looking at the
        // screen only at the end couldn't tell Escape from another way of closing.
        bool closedByEscape = false;
        cashflowstest::Drive<frmCard>(screen, script, [&](frmCard &s) {
            // Focus and shortcut keys work only in the active window, so the keys below would go
            // nowhere before this.
            QVERIFY(QTest::qWaitForWindowActive(&s));
            auto *grid = Control<FlexGrid>(&s, QStringLiteral("grdCard"));
            grid->setFocus();
            // Moving into the list chooses nothing yet. Down only moves the row, and Enter then
            // loads it.
            QVERIFY(!enabled(&s, "cmdEdit"));
            QTest::keyClick(grid, Qt::Key_Down);
            QTest::keyClick(grid, Qt::Key_Return);
            QVERIFY(enabled(&s, "cmdEdit"));
            // The first check ties the fields to the grid's current row, and the second names the
            // card, so a cursor that never left the first row would be noticed.
            QCOMPARE(text(&s, "txtCardName"), grid->GetText(grid->Row(), 2));
            QCOMPARE(text(&s, "txtCardName"), QStringLiteral("MASTERCARD"));
            QTest::keyClick(grid, Qt::Key_E, Qt::AltModifier);
            QTRY_VERIFY(enabled(&s, "txtCardName") && !enabled(&s, "cmdEdit"));
            // Sent while the card is being edited, so Escape must close the screen in that state
            // too.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            closedByEscape = !s.isVisible();
        });
        QVERIFY(closedByEscape);
    }

    // A failed save keeps the editing state and the entries, reloads nothing and takes no
    // card number: the next try gets the next one.
    void cardSaveFailing()
    {
        frmCard screen;
        UiScript script;
        cashflowstest::Drive<frmCard>(screen, script, [&](frmCard &s) {
            Press(&s, QStringLiteral("cmdAddNew"));
            Type(&s, QStringLiteral("txtCardName"), QStringLiteral("NEW CARD"));
            script.ExpectBoxStartingWith(QStringLiteral("The card cannot be saved.\n"),
                                         ui::OKOnly | ui::Critical, ui::Answer::OK);
            db::testing::WriteFault::FailAt(1);
            Press(&s, QStringLiteral("cmdSave"));
            // Read while the fault is still armed. A second write would mean the screen went on
            // after the failure.
            const int writes = db::testing::WriteFault::Writes();
            db::testing::WriteFault::Disarm();
            QCOMPARE(writes, 1); // the list was not loaded again
            QVERIFY(enabled(&s, "cmdSave") && enabled(&s, "cmdCancel")
                    && !enabled(&s, "cmdAddNew"));
            QCOMPARE(text(&s, "txtCardID"), QStringLiteral("NEW"));
            QCOMPARE(text(&s, "txtCardName"), QStringLiteral("NEW CARD"));
            QCOMPARE(cashflowstest::Count(*m_db,
                                          QStringLiteral("SELECT count(*) FROM "
                                                         "BUILD_FILE..tbCoCard")),
                     4);
            // Nothing is typed again: the press must save the entries kept from the failed try,
            // and no box is queued for it.
            Press(&s, QStringLiteral("cmdSave"));
            QVERIFY(!enabled(&s, "cmdSave"));
        });
        QCOMPARE(cashflowstest::Count(*m_db,
                                      QStringLiteral("SELECT count(*) FROM "
                                                     "BUILD_FILE..tbCoCard WHERE CardID = 5 "
                                                     "AND Card = 'NEW CARD'")),
                 1);
    }

    // A list that cannot be read says why and leaves the screen as it was.
    void cardLoadFailing()
    {
        db::ProcedureRegistry &procs = db::ProcedureRegistry::Instance();
        // The replacement raises an error instead of returning cards, so the load made on opening
        // fails.
        procs.Register(QStringLiteral("Billing..sp_Billing_LoadCard"), 0,
                       [](db::ProcedureContext &ctx) { ctx.Raise(QStringLiteral("No cards.")); });
        frmCard screen;
        UiScript script;
        // The box comes while the screen opens.
        script.ExpectDialog(screen.objectName(), [&](QWidget *) {
            QVERIFY(text(&screen, "txtCardID").isEmpty());
            QVERIFY(enabled(&screen, "cmdAddNew") && !enabled(&screen, "cmdSave"));
            Press(&screen, QStringLiteral("cmdClose"));
        });
        script.ExpectBoxStartingWith(QStringLiteral("The cards could not be loaded.\n"),
                                     ui::OKOnly | ui::Critical, ui::Answer::OK);
        ui::ShowModal(&screen);
        QVERIFY(script.Done());
        // The registry outlives this test, so the failing loader is replaced by the server's own
        // again.
        server::RegisterProcedures(procs);
    }

    // 32768 is one above the largest signed 16-bit number, 32767. The other three values are
    // ordinary ones, so the ID is what gets refused. The call goes straight to the connection
    // because the screen offers no way to type an ID.
    void saveCardRefusesLargeIDs()
    {
        QVERIFY_THROWS_EXCEPTION(
                db::DbError,
                m_db->connection->Execute(
                        db::ProcedureCall(QStringLiteral("Billing..sp_Billing_SaveCard"))
                                .Number(QStringLiteral("32768"))
                                .Text(QStringLiteral("X"))
                                .Text(QStringLiteral("1"))
                                .Text(QStringLiteral("0"))));
    }
};

// Supplies a main with a QApplication, which widgets need. The generated moc file is included
// below because the test class is declared in this source file and not in a header.
QTEST_MAIN(tst_loyaltycards)
#include "tst_loyaltycards.moc"
