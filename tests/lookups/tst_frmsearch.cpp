// The search list driven as the cashier drives it: typing refills, moving through the
// list does not, Enter picks the first visible row, and only Select gives Valid.
#include "LookupFixture.h"
#include "lookups/frmSearch.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/search/ctlSearchList.h"
#include "platform/ui/testing/UiScript.h"
#include "services/CommandGuard.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using ui::testing::Control;

namespace {

// The search texts of the list procedure's calls since recording started.
QStringList searchTexts()
{
    // Reading the calls also ends the recording, so each check needs its own StartRecording before
    // the keys it looks at. Calls of other procedures are passed over, and only the first value of
    // each matching call is kept.
    QStringList texts;
    for (const db::RecordedCall &c : db::ProcedureRegistry::Instance().StopRecording())
        if (c.Name.endsWith(QLatin1String("spCash_SearchHospitalNumber")))
            texts << c.Values.value(0).Text;
    return texts;
}

SearchQuery patients()
{
    return SearchQuery::Procedure(QStringLiteral("billing..spCash_SearchHospitalNumber"))
            .SearchText();
}

} // namespace

class tst_frmsearch : public QObject
{
    Q_OBJECT

    LookupFixture fx;
    std::unique_ptr<frmSearch> dlg;
    // Both pointers belong to the dialog in dlg. They dangle once cleanup resets it and are set
    // again by the next showOn.
    QLineEdit *box = nullptr;
    ctlSearchList *list = nullptr;

    // Caption, criteria and query are set before show, since the first fill happens while the
    // dialog is being shown. A second call within a test replaces the dialog and both pointers. A
    // failed check in here returns to the test, which then goes on.
    void showOn(const QString &criteria, const SearchQuery &query = patients())
    {
        dlg = std::make_unique<frmSearch>();
        dlg->SetSearchCaption(QStringLiteral("Out-Patients"));
        dlg->SetCriteria(criteria);
        dlg->SetQuery(query);
        dlg->show();
        QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
        box = Control<QLineEdit>(dlg.get(), QStringLiteral("txtSearchStr"));
        list = Control<ctlSearchList>(dlg.get(), QStringLiteral("grdDispWindow"));
        QVERIFY(box && list);
    }

    // Rows count from 0 here, with no heading row.
    void clickRow(int row)
    {
        const QRect cell = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    }

private slots:
    void initTestCase() { fx.Open(); }
    void cleanup() { dlg.reset(); }

    void loadShowsTheCriteriaAndItsRows()
    {
        showOn(QStringLiteral("SANT"));
        QCOMPARE(dlg->windowTitle(), QStringLiteral("Out-Patients"));
        QCOMPARE(Control<QWidget>(dlg.get(), QStringLiteral("lblHospital"))->property("text"),
                 QVariant(QStringLiteral("DEMO GENERAL HOSPITAL")));
        QCOMPARE(box->text(), QStringLiteral("SANT"));
        QCOMPARE(list->RowCount(), 2);
        QCOMPARE(list->CurrentRow(), 0);
        QVERIFY(Control<QPushButton>(dlg.get(), QStringLiteral("cmdSelect"))->isEnabled());
        QVERIFY(!dlg->Valid());
    }

    void everyTypedChangeRefills()
    {
        showOn(QString());
        // Recording starts after the dialog is up, so the call that filled the list at first is
        // not among those compared. Each of the three keys gives one call, the Backspace included,
        // and the letters are already capitals when they are sent.
        db::ProcedureRegistry::Instance().StartRecording();
        QTest::keyClicks(box, QStringLiteral("ab"));
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(searchTexts(), (QStringList {"A", "AB", "A"}));
        QCOMPARE(box->text(), QStringLiteral("A"));
    }

    void movingThroughTheListCopiesTheDescriptionOnly()
    {
        showOn(QStringLiteral("SANT"));
        db::ProcedureRegistry::Instance().StartRecording();
        QTest::keyClick(box, Qt::Key_Down);
        QVERIFY(list->hasFocus());
        QCOMPARE(list->CurrentRow(), 0); // it already was: the box keeps its text
        // The first Down only moved the focus to the list. This one changes the current row, and
        // that change is what copies the description into the box.
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->CurrentRow(), 1);
        QCOMPARE(box->text(), QStringLiteral("SANTOS, RICARDO GO"));
        clickRow(0);
        QCOMPARE(box->text(), QStringLiteral("SANTIAGO, ANTONIO LIM"));
        // Copied text must not count as typing, or each move would refill the list under the user.
        QCOMPARE(searchTexts(), QStringList());

        // A key that changes nothing still marks the box: the next change refills.
        box->setFocus();
        db::ProcedureRegistry::Instance().StartRecording();
        QTest::keyClick(box, Qt::Key_Home);
        // Home left the text alone but marked the box as typed in. The text copied by this click
        // is therefore taken as input, and the list is searched for "SANTOS, RICARDO GO".
        clickRow(1);
        QCOMPARE(searchTexts(), (QStringList {"SANTOS, RICARDO GO"}));
    }

    void enterPicksTheFirstVisibleRowEvenAfterAMousePick()
    {
        showOn(QStringLiteral("SANT"));
        clickRow(1);
        QCOMPARE(list->CurrentRow(), 1);
        box->setFocus();
        // Row 1, patient 100005, is current, but Enter in the box returns row 0, patient 100001.
        // Enter in the list, further down, does return 100005.
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(!dlg->isVisible());
        QVERIFY(dlg->Valid());
        QCOMPARE(dlg->ResultCode(), QStringLiteral("100001"));

        // Each showing starts over; the list's own Enter picks its current row.
        dlg->show();
        QVERIFY(!dlg->Valid());
        QTest::keyClick(box, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        QVERIFY(dlg->Valid());
        QCOMPARE(dlg->ResultCode(), QStringLiteral("100005"));
    }

    void anEmptyListOnlyCancels()
    {
        showOn(QStringLiteral("ZZZ"));
        QCOMPARE(list->RowCount(), 0);
        QVERIFY(!Control<QPushButton>(dlg.get(), QStringLiteral("cmdSelect"))->isEnabled());
        QTest::keyClick(box, Qt::Key_Return);
        // Neither Enter nor a double click may close the dialog while there is no row to return.
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(dlg->isVisible());
        QTest::keyClick(box, Qt::Key_Escape);
        QVERIFY(!dlg->isVisible());
        QVERIFY(!dlg->Valid());

        // The close box is Cancel too, after a Select of an earlier showing.
        showOn(QStringLiteral("SANT"));
        // Makes Valid true first. Otherwise the check after close could pass merely because
        // nothing had ever been selected.
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(dlg->Valid());
        dlg->show();
        dlg->close();
        QVERIFY(!dlg->Valid());
    }

    void aFailingStatementShowsTheErrorAndAnEmptyList()
    {
        const QString name = QStringLiteral("billing..spNoSuchList");
        ui::testing::UiScript script;
        // Queued before showOn because the statement fails during the first fill. The expected
        // text is built by the same ErrorText that words the message, so a change of wording there
        // does not break this test.
        script.ExpectBox(
                CommandGuard::ErrorText(db::DbError(
                        db::errors::NoSuchProcedure, QStringLiteral("Embedded"),
                        QStringLiteral("Could not find stored procedure '%1'.").arg(name))),
                ui::Answer::OK);
        showOn(QStringLiteral("A"), SearchQuery::Procedure(name).SearchText());
        QVERIFY(script.Done());
        QCOMPARE(list->RowCount(), 0);
        QVERIFY(!Control<QPushButton>(dlg.get(), QStringLiteral("cmdSelect"))->isEnabled());
    }
};

QTEST_MAIN(tst_frmsearch)
#include "tst_frmsearch.moc"
