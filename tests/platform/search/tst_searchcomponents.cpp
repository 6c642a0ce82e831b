// The code-search and the patient and revenue search components on the demo data:
// exact look-ups without a dialog, the pick list narrowing as the user types, Enter
// picking the highlighted row, and no pick leaving the record empty.
#include "platform/db/Connection.h"
#include "platform/search/clsCashierSearch.h"
#include "platform/search/clsCodeSearch.h"
#include "platform/search/ctlSearchList.h"
#include "platform/search/frmPickList.h"
#include "platform/ui/testing/UiScript.h"
#include "server/Server.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

namespace {

using namespace ui::testing;

// The pick list is expected next; drive works it and must close it.
void expectPickList(UiScript &script, std::function<void(QWidget *)> drive)
{
    // Call this before the search that opens the list: that search returns only once drive has
    // closed the dialog, and its result depends on what drive did.
    script.ExpectDialog(QStringLiteral("frmPickList"), std::move(drive));
}

// findChild gives null when no child has this name, and the tests use the result unchecked, so the
// dialog must keep its object names.
ctlSearchList *listOf(QWidget *dialog)
{
    return dialog->findChild<ctlSearchList *>(QStringLiteral("grdList"));
}

QLineEdit *searchBox(QWidget *dialog)
{
    return dialog->findChild<QLineEdit *>(QStringLiteral("txtSearch"));
}

// Copies the texts of one column from the rows listed at this moment, top to bottom. The copy can
// still be compared after the dialog has closed; an empty list gives an empty result.
QStringList column(ctlSearchList *list, int c)
{
    QStringList out;
    for (int r = 0; r < list->RowCount(); ++r)
        out << list->Text(r, c);
    return out;
}

} // namespace

// The connection and both search objects live for the whole run, so a record found by one test is
// still there in the next. Tests that check for an empty record therefore rely on the search
// itself to clear it.
class tst_searchcomponents : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Members are destroyed in reverse order: the search objects go first, then this connection,
    // and last the temporary directory that holds its data.
    std::shared_ptr<db::Connection> m_db = std::make_shared<db::Connection>();
    clsCodeSearch m_code;
    clsCashierSearch m_cashier;

private slots:
    // Widths drawn for another font never cut a column's header.
    void narrowColumnStillShowsItsHeader()
    {
        ctlSearchList list;
        list.SetRows({QStringLiteral("Adm #"), QStringLiteral("Code")},
                     {{QStringLiteral("9901"), QStringLiteral("C011")}});
        // One width is given for two columns, and 10 pixels is less than the header text needs.
        // The list has to raise it to the header's size hint.
        list.SetColumnWidths({10});
        QVERIFY(list.columnWidth(0) >= list.horizontalHeader()->sectionSizeHint(0));
        QVERIFY(list.columnWidth(0) > 10);
    }

    // Qt Test runs this before all the test functions, wherever it is declared. The codes and
    // names the tests expect come from the demo data opened here, and both search objects share
    // the one connection.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        server::Install();
        m_db->Open(QStringLiteral("Provider=Embedded;Data Source=%1;Demo=True").arg(m_dir.path()));
        m_code.SetCompanyName(QStringLiteral("Riverside General Hospital"));
        m_code.Initialize_Classes();
        m_code.SetConnection(m_db);
        m_cashier.SetHospital(QStringLiteral("Riverside General Hospital"));
        m_cashier.Initialize_Classes();
        m_cashier.SetInitConnection(m_db);
    }

    // Runs before each test and undoes what an earlier one set: exactLookUpWithoutDialog turns
    // search mode off, and two tests choose section MS. Without the reset, later tests that wait
    // for a pick list would depend on the order of the tests.
    void init()
    {
        m_code.SetSearchMode(true);
        m_code.SetOtherSectionID(QString());
    }

    void exactLookUpWithoutDialog()
    {
        UiScript script; // nothing expected: any dialog fails the test
        m_code.SetSearchMode(false);
        // The number chooses the listing and with it the record that is filled: 1 fills
        // DoctorRecord, 21 fills OtherRevenueRecord.
        QVERIFY(m_code.SearchListing(QStringLiteral("D003"), 1));
        QCOMPARE(m_code.DoctorRecord().Field(QStringLiteral("ResultCode")), QStringLiteral("D003"));
        QCOMPARE(m_code.DoctorRecord().Field(QStringLiteral("LastName")),
                 QStringLiteral("Castillo"));

        m_code.SetOtherSectionID(QStringLiteral("MS"));
        // Blanks around the code and lower case must not prevent the match.
        QVERIFY(m_code.SearchListing(QStringLiteral(" ms001 "), 21));
        QCOMPARE(m_code.OtherRevenueRecord().Field(QStringLiteral("OtherRevenue")),
                 QStringLiteral("MEDICAL CERTIFICATE"));

        // A text that names no record by its code: false, no dialog, the record empty.
        QVERIFY(!m_code.SearchListing(QStringLiteral("Cast"), 1));
        // The record still held D003 from the first look-up, so this also shows that a failed
        // search clears the earlier result. "Cast" begins that doctor's last name, yet names are
        // not searched in this mode.
        QVERIFY(m_code.DoctorRecord().IsEmpty());
        QVERIFY(!m_code.SearchListing(QString(), 21));
        QVERIFY(m_code.OtherRevenueRecord().IsEmpty());
        QVERIFY(script.Shown().isEmpty());
    }

    void exactCodeInSearchModeNeedsNoDialog()
    {
        UiScript script; // nothing expected: any dialog fails the test
        // Search mode is on here, but a text that is a complete code is taken at once. A partial
        // one, such as "D" in the next test, opens the list.
        QVERIFY(m_code.SearchListing(QStringLiteral("lb002"), 18));
        QCOMPARE(m_code.LABExamRecord().Field(QStringLiteral("LABEXAM")),
                 QStringLiteral("URINALYSIS"));
        QCOMPARE(m_code.LABExamRecord().Field(QStringLiteral("RateA")), QStringLiteral("120"));
        QVERIFY(m_cashier.PatientListing(QStringLiteral("1003"), 104));
        QCOMPARE(m_cashier.Inpatient().Field(QStringLiteral("LastName")),
                 QStringLiteral("NAVARRO"));
        QVERIFY(m_cashier.SearchListing(QStringLiteral("XR"), 101));
        QCOMPARE(m_cashier.Revenue().Field(QStringLiteral("Revenue")), QStringLiteral("X-RAY"));
        QVERIFY(script.Shown().isEmpty());
    }

    void listNarrowsAsTheUserTypesAndEnterPicks()
    {
        // The driver runs inside SearchListing and stores what it sees in these variables. They
        // are compared after the call, where a failing QCOMPARE ends the test itself and not just
        // the lambda.
        QStringList shown, afterTyping;
        QString caption, hospital;
        UiScript script;
        expectPickList(script, [&](QWidget *dialog) {
            caption = dialog->windowTitle();
            hospital = dialog->findChild<QLabel *>(QStringLiteral("lblHospital"))->text();
            ctlSearchList *list = listOf(dialog);
            shown = column(list, 1);
            QLineEdit *box = searchBox(dialog);
            QCOMPARE(box->text(), QStringLiteral("D"));
            box->setFocus();
            QTest::keyClick(box,
                            Qt::Key_End); // the criteria come selected: typing would replace them
            // The box now reads "D003", which leaves one row of the four.
            QTest::keyClicks(box, QStringLiteral("003"));
            afterTyping = column(list, 1);
            // Back to "D00", which matches several rows again, with the highlight on row 0. Down,
            // Down, Up then moves it 0, 1, 2, 1, and row 1 is D002, the record expected below. The
            // keys go to the search box, which has to pass the arrows on to the list.
            QTest::keyClick(box, Qt::Key_Backspace);
            QCOMPARE(list->CurrentRow(), 0);
            QTest::keyClick(box, Qt::Key_Down);
            QTest::keyClick(box, Qt::Key_Down);
            QTest::keyClick(box, Qt::Key_Up);
            QCOMPARE(list->CurrentRow(), 1);
            QTest::keyClick(box, Qt::Key_Return);
        });
        QVERIFY(m_code.SearchListing(QStringLiteral("D"), 1));
        QCOMPARE(caption, QStringLiteral("DOCTORS"));
        QCOMPARE(hospital, QStringLiteral("Riverside General Hospital"));
        QCOMPARE(shown, (QStringList {"D001", "D002", "D003", "D004"}));
        QCOMPARE(afterTyping, QStringList {QStringLiteral("D003")});
        QCOMPARE(m_code.DoctorRecord().Field(QStringLiteral("ResultCode")), QStringLiteral("D002"));
        QCOMPARE(m_code.DoctorRecord().Field(QStringLiteral("FirstName")), QStringLiteral("Elena"));
        QVERIFY(script.Done());
    }

    void typingByNameAndEnterInTheList()
    {
        UiScript script;
        expectPickList(script, [&](QWidget *dialog) {
            QLineEdit *box = searchBox(dialog);
            // Unlike the test above, this one drops the criteria "GRACE" first, so the typed text
            // stands alone. Lower case "flo" must find FLORES.
            box->clear();
            QTest::keyClicks(box, QStringLiteral("flo"));
            ctlSearchList *list = listOf(dialog);
            QCOMPARE(column(list, 1), QStringList {QStringLiteral("O2001")});
            QCOMPARE(list->Text(0, 0), QStringLiteral("FLORES, GRACE UY"));
            // Enter has to pick from the list as well as from the search box, so the focus moves
            // there first.
            list->setFocus();
            QTest::keyClick(list, Qt::Key_Return);
        });
        QVERIFY(m_cashier.PatientListing(QStringLiteral("GRACE"), 105));
        QCOMPARE(m_cashier.Outpatient().Field(QStringLiteral("IDNumber")), QStringLiteral("O2001"));
        QCOMPARE(m_cashier.Outpatient().Field(QStringLiteral("DcrTime")),
                 QStringLiteral("11:45 AM"));
        QVERIFY(script.Done());
    }

    void noPickLeavesTheRecordEmpty()
    {
        // Fills the record first; otherwise its being empty after the cancelled search would prove
        // nothing. C002 is a complete code, so no dialog opens before the script exists.
        QVERIFY(m_code.SearchListing(QStringLiteral("C002"), 3));
        QVERIFY(!m_code.CompanyRecord().IsEmpty());

        UiScript script;
        expectPickList(script, [](QWidget *dialog) {
            dialog->findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
        });
        QVERIFY(!m_code.SearchListing(QStringLiteral("corp"), 3));
        QVERIFY(m_code.CompanyRecord().IsEmpty());
        // Reading a field of an empty record gives an empty string, not an error.
        QCOMPARE(m_code.CompanyRecord().Field(QStringLiteral("CompanyName")), QString());

        // The first expectation has been used up, so the second dialog needs its own. Escape must
        // count as no pick, just like Cancel.
        expectPickList(script, [](QWidget *dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
        QVERIFY(!m_cashier.PatientListing(QStringLiteral("nobody"), 104));
        QVERIFY(m_cashier.Inpatient().IsEmpty());
        QVERIFY(script.Done());
    }

    void emptyListPicksNothing()
    {
        // Starts as true so that the check below fails if the driver never runs.
        bool selectEnabled = true;
        QString count;
        UiScript script;
        expectPickList(script, [&](QWidget *dialog) {
            selectEnabled
                    = dialog->findChild<QPushButton *>(QStringLiteral("cmdSelect"))->isEnabled();
            count = dialog->findChild<QLabel *>(QStringLiteral("lblCount"))->text();
            QTest::keyClick(searchBox(dialog), Qt::Key_Return); // nothing to pick: stays open
            QVERIFY(dialog->isVisible());
            // Enter left the dialog open, so it has to be closed here for PatientListing to
            // return.
            dialog->findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
        });
        QVERIFY(!m_cashier.PatientListing(QStringLiteral("ZZZ"), 106));
        QVERIFY(!selectEnabled);
        QCOMPARE(count, QStringLiteral("No records found."));
        QVERIFY(script.Done());
    }

    void selectButtonAndItemsOfTheOtherSection()
    {
        QStringList codes;
        UiScript script;
        expectPickList(script, [&](QWidget *dialog) {
            codes = column(listOf(dialog), 1);
            listOf(dialog)->SetCurrentRow(1);
            dialog->findChild<QPushButton *>(QStringLiteral("cmdSelect"))->click();
        });
        m_code.SetOtherSectionID(QStringLiteral("MS"));
        // In search mode an empty text lists the whole section instead of failing as it does in an
        // exact look-up. The list is sorted MS002, MS001, so row 1, chosen by the driver, is
        // MS001.
        QVERIFY(m_code.SearchListing(QString(), 21));
        QCOMPARE(codes, (QStringList {"MS002", "MS001"})); // by description
        QCOMPARE(m_code.OtherRevenueRecord().Field(QStringLiteral("ResultCode")),
                 QStringLiteral("MS001"));
        QVERIFY(script.Done());
    }

    void wrongListingsAndNoConnection()
    {
        UiScript script; // nothing expected: any dialog fails the test
        // Each search method accepts only its own listing numbers. For others it returns false
        // without opening a dialog, even when the text is a code that another listing would find,
        // such as 1001.
        QVERIFY(!m_code.SearchListing(QStringLiteral("D001"), 2));
        QVERIFY(!m_code.SearchListing(QStringLiteral("1001"), 104)); // the patient search's
        QVERIFY(!m_cashier.PatientListing(QStringLiteral("LB"), 101));
        QVERIFY(!m_cashier.SearchListing(QStringLiteral("1001"), 104));
        QVERIFY(script.Shown().isEmpty());

        clsCodeSearch unconnected;
        // A missing connection raises DbError, so a caller can tell it from a search that found
        // nothing, which returns false.
        QVERIFY_THROWS_EXCEPTION(db::DbError, unconnected.SearchListing(QStringLiteral("D001"), 1));
    }

    void failedRefillIsShownInTheDialog()
    {
        frmPickList dialog;
        dialog.SetColumns({{QStringLiteral("Name"), 100}, {QStringLiteral("Code"), 50}});
        search::PickRow row {{QStringLiteral("A"), QStringLiteral("1")}, {}};
        // Starts with one row, so the row count of 0 below shows that the failed refill emptied
        // the list.
        dialog.SetCriteria(QString(), {row});
        dialog.SetFill([](const QString &) -> QList<search::PickRow> {
            throw db::DbError(17, QStringLiteral("ODBC"), QStringLiteral("Server not found"));
        });
        // Changing the text calls the fill function, which throws. The dialog has to catch that
        // itself, because Qt does not support exceptions passing through its signal delivery.
        searchBox(&dialog)->setText(QStringLiteral("x"));
        auto *error = dialog.findChild<QLabel *>(QStringLiteral("lblError"));
        // The dialog is never shown, so isVisible would be false for the label in any case.
        // isHidden tells whether the label itself is hidden.
        QVERIFY(!error->isHidden());
        QVERIFY(error->text().contains(QStringLiteral("Server not found")));
        QCOMPARE(listOf(&dialog)->RowCount(), 0);
        QVERIFY(!dialog.findChild<QPushButton *>(QStringLiteral("cmdSelect"))->isEnabled());
    }

    void listShowsARecordset()
    {
        // The list widget the generic search list shares: a record set's columns in order.
        ctlSearchList list;
        db::Recordset rs = m_db->OpenRecordset(
                QStringLiteral("SELECT Company, AccountNum AS Code FROM "
                               "BUILD_FILE..tbCoCompany WHERE AccountNum <= 'C003' ORDER BY AccountNum"));
        // The spy records only signals sent after it is attached, so it comes before any key
        // press.
        QSignalSpy picked(&list, &ctlSearchList::RowPicked);
        list.SetRecordset(rs);
        QCOMPARE(list.ColumnCount(), 2);
        QCOMPARE(list.HeaderText(1), QStringLiteral("Code"));
        QCOMPARE(list.RowCount(), 3);
        QCOMPARE(list.Text(2, 1), QStringLiteral("C003"));
        QCOMPARE(list.CurrentRow(), 0);
        // Moving ten rows down from row 0 stops at the last of the three rows, index 2.
        list.MoveCurrent(10);
        QCOMPARE(list.CurrentRow(), 2);
        // Key_Enter is the key on the numeric pad; the other tests press Key_Return. Both must
        // pick, and RowPicked carries the row's index.
        QTest::keyClick(&list, Qt::Key_Enter);
        QCOMPARE(picked.size(), 1);
        QCOMPARE(picked.first().first().toInt(), 2);
    }
};

QTEST_MAIN(tst_searchcomponents)
#include "tst_searchcomponents.moc"
