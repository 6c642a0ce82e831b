// The regular-patient search and the two patient lists on the demo database: the exact
// admission number, the list when it is allowed, the statement's three places bound as
// values, and the list that only shows the rows it is handed.
#include "LookupFixture.h"
#include "lookups/clsRegularPatientSearch.h"
#include "lookups/frmPatientList.h"
#include "lookups/frmSearchByHospitalNo.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/search/ctlSearchList.h"
#include "platform/ui/testing/UiScript.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using ui::testing::Control;
using ui::testing::UiScript;

namespace {

const QString Patients = QStringLiteral("BILLING..spGlobal_RegularPatients");

// Builds the query the lists are given. The places #1, #2 and #3 are filled by spPatientList with
// its three arguments in that order, so the list search for O'NEIL calls the procedure with "1",
// "0" and "O'NEIL".
SearchQuery patientQuery()
{
    return SearchQuery::Procedure(Patients)
            .Value(QStringLiteral("#1"))
            .Value(QStringLiteral("#2"))
            .Value(QStringLiteral("#3"));
}

// The values of each call of the patients' procedure since recording started.
QList<QStringList> patientCalls()
{
    // Fetching the calls also ends the recording, so a test can use this once for each
    // StartRecording.
    QList<QStringList> calls;
    for (const db::RecordedCall &c : db::ProcedureRegistry::Instance().StopRecording()) {
        // Other procedures may run in between; they are left out so that the expected lists hold
        // the patients' calls alone.
        if (c.Name != Patients)
            continue;
        QStringList values;
        for (const db::ProcValue &v : c.Values)
            values << v.Text;
        calls << values;
    }
    return calls;
}

// Reads one column from top to bottom, so a comparison checks the number of rows and their order
// as well as the texts.
QStringList column(const ctlSearchList *list, int c)
{
    QStringList texts;
    for (int r = 0; r < list->RowCount(); ++r)
        texts << list->Text(r, c);
    return texts;
}

} // namespace

// The tests share one database connection, opened once, while the dialog in dlg is made anew by
// showList and dropped after each test. A test that changes a table therefore changes it for the
// tests that run after it.
class tst_patientlists : public QObject
{
    Q_OBJECT

    LookupFixture fx;
    // Held as a member because showList returns while the window is still in use; control pointers
    // taken from it are valid until cleanup or the next showList.
    std::unique_ptr<frmPatientList> dlg;

    // Everything is set before show, since showing the dialog already runs the first search with
    // the record as its text. A failed wait leaves only this helper, not the test that called it.
    void showList(const QString &record, const QString &currentCaption = QString())
    {
        dlg = std::make_unique<frmPatientList>();
        dlg->SetListCaption(QStringLiteral("Regular Patients"));
        dlg->SetPatientQuery(patientQuery());
        dlg->SetPatientRecord(record);
        dlg->SetCurrentCaption(currentCaption);
        dlg->show();
        QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
    }

private slots:
    void initTestCase() { fx.Open(); }
    void cleanup() { dlg.reset(); }

    // The calls column pins the values of every procedure call in order. The middle value is "1"
    // when one exact admission number is looked up and "0" when the list searches, so {"", "1",
    // "9999"} is the first lookup and {"1", "0", "9999"} the list opening on the same text.
    void validatePatient_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("allowList");
        QTest::addColumn<QString>("typed"); // in the list; empty: Close
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("lastName");
        QTest::addColumn<QList<QStringList>>("calls");
        QTest::newRow("one admission, no list") << "1001" << false << "" << true << "SANTIAGO"
                                                << QList<QStringList> {{"", "1", "1001"}};
        QTest::newRow("no match, no list allowed")
                << "9999" << false << "" << false << "" << QList<QStringList> {{"", "1", "9999"}};
        QTest::newRow("no match, closed list")
                << "9999" << true << "" << false << ""
                << QList<QStringList> {{"", "1", "9999"}, {"1", "0", "9999"}};
        // Four calls in all: the failed lookup, the list opening on 9999, the search for the typed
        // name in capitals, and a last exact lookup of the picked O2002. That last call brings the
        // patient whose last name is checked.
        QTest::newRow("no match, picked from the list")
                << "9999" << true << "santos" << true << "SANTOS"
                << QList<QStringList> {{"", "1", "9999"},
                                       {"1", "0", "9999"},
                                       {"1", "0", "SANTOS"},
                                       {"0", "1", "O2002"}};
    }

    void validatePatient()
    {
        QFETCH(QString, number);
        QFETCH(bool, allowList);
        QFETCH(QString, typed);
        QFETCH(bool, found);
        QFETCH(QString, lastName);
        QFETCH(QList<QStringList>, calls);

        UiScript script;
        // The list opens inside ValidatePatient, so its handling must be registered beforehand. It
        // is registered only where the list is allowed, because script.Done() below requires that
        // what was expected has really come up.
        if (allowList)
            script.ExpectDialog(QStringLiteral("frmPatientList"), [&](QWidget *d) {
                auto *box = Control<QLineEdit>(d, QStringLiteral("txtSearch"));
                QCOMPARE(d->windowTitle(), QStringLiteral("Regular Patients"));
                // The number that was not found is carried over as the first search text.
                QCOMPARE(box->text(), number);
                QVERIFY(!Control<QCheckBox>(d, QStringLiteral("chkCurrent"))->isVisible());
                QCOMPARE(Control<QComboBox>(d, QStringLiteral("cmbSearch"))->currentText(),
                         QStringLiteral("Last Name"));
                if (typed.isEmpty()) {
                    ui::testing::Press(d, QStringLiteral("cmdClose"));
                    return;
                }
                // Without clearing, the name would be added to the 9999 already in the box.
                box->clear();
                QTest::keyClicks(box, typed);
                // Return searches, Down moves from the box into the grid, and Return in the grid
                // picks the row. The focus check makes sure that the last key goes to the grid.
                QTest::keyClick(box, Qt::Key_Return);
                QTest::keyClick(box, Qt::Key_Down);
                auto *grid = Control<ctlSearchList>(d, QStringLiteral("grdTable"));
                QVERIFY(grid->hasFocus());
                QTest::keyClick(grid, Qt::Key_Return);
            });
        clsRegularPatientSearch search;
        // Started right before the call under test, so that nothing earlier gets into the
        // comparison.
        db::ProcedureRegistry::Instance().StartRecording();
        QCOMPARE(search.ValidatePatient(number, allowList), found);
        QCOMPARE(patientCalls(), calls);
        QVERIFY(script.Done());
        // When no patient is found, the property must be empty and not keep the number or the text
        // typed.
        QCOMPARE(search.LastName(), lastName);
    }

    void thePropertiesHoldThePatientFound()
    {
        // Prepares a NULL civil status, which must read as "1" once the patient is found. Before
        // any search the same property is empty, as the next check shows.
        fx.connection->Execute(QStringLiteral(
                "UPDATE PATIENT_DATA..tbMaster SET CivilStatus = NULL WHERE HospNum = '100003'"));
        clsRegularPatientSearch search;
        QCOMPARE(search.CivilStatus(), QString());
        QVERIFY(search.ValidatePatient(QStringLiteral("1003"), false));
        const QStringList read {search.HospitalNumber(), search.LastName(), search.FirstName(),
                                search.MiddleName(),     search.Sex(),      search.HouseStreet(),
                                search.Barangay(),       search.Town(),     search.Province(),
                                search.CivilStatus()};
        QCOMPARE(read,
                 (QStringList {"100003", "NAVARRO", "PAOLO", "", "M", "7 Molave Lane", "San Isidro",
                               "CALAMBA", "LAGUNA", "1"}));
        // Only the year is checked, which leaves the format of the date open. The age grows with
        // the day of the run, so it has a lower bound and no exact value.
        QVERIFY(search.BirthDate().contains(QLatin1String("2015")));
        QVERIFY(search.Age().toInt() >= 11);
    }

    void thePlacesAreBoundValues()
    {
        // The dialog is never shown: spPatientList only fills the places of the query set before
        // and needs no window.
        frmPatientList list;
        list.SetPatientQuery(patientQuery());
        const SearchQuery q = list.spPatientList(QStringLiteral("1"), QStringLiteral("0"),
                                                 QStringLiteral("O'NEIL"));
        QCOMPARE(q.Text(), Patients);
        // The apostrophe arrives single, as typed. A bound value needs no doubling of quotes, and
        // doubling it would search for another name.
        QCOMPARE(q.Values(QString()), (QStringList {"1", "0", "O'NEIL"}));
        // Each place once: a text that reads like a place or a search mark stays as typed.
        QCOMPARE(
                list.spPatientList(QStringLiteral("#2"), QStringLiteral("#3"), QStringLiteral("##"))
                        .Values(QStringLiteral("X")),
                (QStringList {"#2", "#3", "##"}));

        // The first two conditions only ask for a text that is not empty. They are there so that
        // all three values are bound in a real statement, while the third alone decides which row
        // is found.
        const QString sql = QStringLiteral("SELECT IDNum FROM PATIENT_DATA..tbPatient "
                                           "WHERE ? <> '' AND ? <> '' AND HospNum = ?");
        list.SetPatientQuery(SearchQuery::Statement(sql)
                                     .Value(QStringLiteral("#1"))
                                     .Value(QStringLiteral("#2"))
                                     .Value(QStringLiteral("#3")));
        // The whole text, quotes included, is compared with HospNum as one value and matches
        // nothing. Put into the statement itself, its OR would have changed the condition.
        const SearchQuery statement = list.spPatientList(QStringLiteral("1"), QStringLiteral("0"),
                                                         QStringLiteral("100001' OR '1'='1"));
        QCOMPARE(statement.Text(), sql);
        QCOMPARE(statement.Open(*fx.connection).RowCount(), 0);
        // The plain number finds its one row, so the zero above comes from the value and not from
        // a statement that never matches.
        QCOMPARE(list.spPatientList(QStringLiteral("1"), QStringLiteral("0"),
                                    QStringLiteral("100001"))
                         .Open(*fx.connection)
                         .RowCount(),
                 1);
    }

    void anEmptyResultLeavesOneEmptyRow()
    {
        // Recording starts before showList, because the first search runs while the dialog is
        // being shown.
        db::ProcedureRegistry::Instance().StartRecording();
        showList(QStringLiteral("  O'NEIL "));
        // The spaces around the name are trimmed before the search, while the apostrophe stays.
        QCOMPARE(patientCalls(), (QList<QStringList> {{"1", "0", "O'NEIL"}}));
        auto *grid = Control<ctlSearchList>(dlg.get(), QStringLiteral("grdTable"));
        // No match still leaves one row, so a row count of 1 alone does not tell a hit from an
        // empty result; the blank first column does.
        QCOMPARE(grid->RowCount(), 1);
        QCOMPARE(column(grid, 0), QStringList {QString()});
        QVERIFY(!Control<QPushButton>(dlg.get(), QStringLiteral("cmdSelect"))->isEnabled());
        // The label's text is read through the property system, which needs no knowledge of its
        // class. The four spaces at the end belong to the expected caption.
        QCOMPARE(Control<QWidget>(dlg.get(), QStringLiteral("lblLabel(0)"))->property("text"),
                 QVariant(QStringLiteral("Regular Patients    ")));
        // Return on the empty row must not pick anything, so the dialog stays open; Escape then
        // closes it without a valid result.
        QTest::keyClick(grid, Qt::Key_Return);
        QVERIFY(dlg->isVisible());
        QTest::keyClick(grid, Qt::Key_Escape);
        QVERIFY(!dlg->isVisible());
        QVERIFY(!dlg->Valid());
    }

    void theCheckBoxAndTheKindSearchAgain()
    {
        // Passing a caption makes the check box appear, and it starts with the narrower list of
        // one admission.
        showList(QStringLiteral("SANTIAGO"), QStringLiteral("Current Only"));
        auto *grid = Control<ctlSearchList>(dlg.get(), QStringLiteral("grdTable"));
        auto *check = Control<QCheckBox>(dlg.get(), QStringLiteral("chkCurrent"));
        QVERIFY(check->isVisible());
        QCOMPARE(check->text(), QStringLiteral("Current Only"));
        QCOMPARE(column(grid, 0), QStringList {"1001"}); // the out-patient visit is closed
        QCOMPARE(grid->ColumnCount(), 5);

        // The click is aimed five pixels from the left edge, at the box itself, because the widget
        // can be wider than the area that reacts. The list is searched again at once, with no
        // Return needed.
        QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(5, check->height() / 2));
        QCOMPARE(column(grid, 0), (QStringList {"1001", "O2003"}));

        auto *box = Control<QLineEdit>(dlg.get(), QStringLiteral("txtSearch"));
        // Switches the kind of search from the last name to the next entry, after which the text
        // is matched against the admission number.
        Control<QComboBox>(dlg.get(), QStringLiteral("cmbSearch"))->setCurrentIndex(1);
        box->clear();
        QTest::keyClicks(box, QStringLiteral("o2003"));
        QCOMPARE(box->text(), QStringLiteral("O2003"));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(column(grid, 0), QStringList {"O2003"});
        // visualRect gives viewport coordinates, so the clicks are sent to the viewport and not to
        // the grid around it.
        const QPoint cell = grid->visualRect(grid->model()->index(0, 1)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
        QVERIFY(dlg->Valid());
        QCOMPARE(dlg->ResultCode(), QStringLiteral("O2003"));

        // The next showing starts over; the close box cancels.
        dlg->show();
        // Showing the dialog again must drop the earlier pick, or a caller could take O2003 for
        // the answer to a new question.
        QVERIFY(!dlg->Valid());
        QCOMPARE(dlg->ResultCode(), QString());
        dlg->close();
        QVERIFY(!dlg->Valid());
    }

    void theHospitalNumberListShowsTheRowsItIsHanded()
    {
        frmSearchByHospitalNo list;
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        auto *grid = Control<ctlSearchList>(&list, QStringLiteral("grdDispWindow"));
        QCOMPARE(list.windowTitle(), QString());
        QCOMPARE(grid->HeaderTexts(),
                 (QStringList {"Hosp#", "Last Name", "First Name", "Middle Name", "Adm #",
                               "Adm. Date"}));
        QCOMPARE(grid->RowCount(), 1); // no rows: the empty row stays
        // The rows are handed over while the window is hidden and appear with the next showing,
        // where they replace the empty row.
        list.hide();

        // These are the field names of the recordset, which differ from the headings on screen,
        // such as Hospnum for "Hosp#" and IDNum for "Adm #".
        const QStringList columns {"Hospnum",    "LastName", "FirstName",
                                   "MiddleName", "IDNum",    "AdmDate"};
        // The second row holds the awkward cases: a number of 14 characters, which is shown cut to
        // its first ten as 1234567890, and two null values, which become empty texts. In the first
        // row the time 9:30 is dropped and the date shows as 12/18/2026.
        list.SetRecordset(db::Recordset(
                columns,
                {{"100001", "SANTIAGO", "ANTONIO", "LIM", "1001",
                  QDateTime(QDate(2026, 12, 18), QTime(9, 30))},
                 {"12345678901234", "SANTOS", "RICARDO", QVariant(), "O2002", QVariant()}}));
        list.show();
        QCOMPARE(grid->RowCount(), 2);
        QCOMPARE(QStringList({grid->Text(0, 0), grid->Text(0, 5)}),
                 (QStringList {"100001", "12/18/2026"}));
        QCOMPARE(QStringList({grid->Text(1, 0), grid->Text(1, 3), grid->Text(1, 5)}),
                 (QStringList {"1234567890", "", ""}));
        QCOMPARE(grid->CurrentRow(), 0);

        // It has no actions: Escape and a double-click leave it as it is.
        QTest::keyClick(grid, Qt::Key_Escape);
        const QPoint cell = grid->visualRect(grid->model()->index(0, 1)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
        QVERIFY(list.isVisible());
        QVERIFY(!list.Valid());
    }
};

QTEST_MAIN(tst_patientlists)
#include "tst_patientlists.moc"
