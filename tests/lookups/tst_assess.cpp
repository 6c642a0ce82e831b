// The pending-assessment and professional-fee pickers on the demo database: the count that
// decides whether the list opens, the list's total, the rows that cannot be picked and
// the revenue code handed back with a fee.
#include "LookupFixture.h"
#include "lookups/clsAssess.h"
#include "lookups/frmAssess.h"
#include "platform/search/ctlSearchList.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/testing/UiScript.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using ui::testing::Control;
using ui::testing::UiScript;

namespace {

// Gives frmAssess its query directly, so the dialog can be tested without clsAssess and its count
// beforehand.
SearchQuery pendingList()
{
    return SearchQuery::Procedure(QStringLiteral("billing..spCash_SearchAssess"))
            .Value(QStringLiteral("0"))
            .SearchText();
}

// Copies the grid's texts row by row, so that they can still be compared after the dialog has
// closed. A grid without rows gives an empty list.
QList<QStringList> rowsOf(const ctlSearchList *list)
{
    QList<QStringList> rows;
    for (int r = 0; r < list->RowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < list->ColumnCount(); ++c)
            cells << list->Text(r, c);
        rows << cells;
    }
    return rows;
}

} // namespace

// The tests share the one database opened in initTestCase, and nothing restores it between them. A
// test that changed a slip would also change the rows and totals the others expect.
class tst_assess : public QObject
{
    Q_OBJECT

    LookupFixture fx;

private slots:
    void initTestCase() { fx.Open(); }

    void showFormOpensThePendingSlipsOfTheName()
    {
        clsAssess picker;
        picker.PatientName = QStringLiteral("SANT");
        // Set beforehand to show that ShowForm leaves it alone: the slip taken below has the
        // revenue code LB, yet MD is still there afterwards.
        picker.RevenueCode = QStringLiteral("MD"); // a fee picked before
        QList<QStringList> shown;
        UiScript script;
        script.ExpectDialog(QStringLiteral("frmAssess"), [&](QWidget *d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Assessment Entries"));
            QCOMPARE(Control<QLineEdit>(d, QStringLiteral("txtSearchStr"))->text(),
                     QStringLiteral("SANT"));
            shown = rowsOf(Control<ctlSearchList>(d, QStringLiteral("grdDispWindow")));
            // No row is chosen first, so Select takes the row that is current when the list opens,
            // the first one, LB26000101.
            ui::testing::Press(d, QStringLiteral("cmdSelect"));
        });
        QVERIFY(picker.ShowForm());
        QVERIFY(script.Done());
        QCOMPARE(picker.ResultCode, QStringLiteral("LB26000101"));
        QCOMPARE(picker.RevenueCode, QStringLiteral("MD"));

        // One row per pending slip (the paid one left out): its first line's revenue code,
        // the slip, the payee ("*" for the emergency room), the revenue, the date and the
        // slip's total.
        const QString today = fx.connection
                                      ->OpenRecordset(QStringLiteral(
                                              "SELECT TransDate FROM Billing..tbCashAssessment "
                                              "WHERE RefNum = 'LB26000101'"))
                                      .Fields(0)
                                      .AsDate()
                                      .toString(QStringLiteral("MM/dd/yyyy"));
        // The middle slip is the blank case: it has neither revenue code nor revenue name, but it
        // is still listed. Refusing it is left to Select.
        QCOMPARE(shown,
                 (QList<QStringList> {
                         {"LB", "LB26000101", "SANTIAGO, ANTONIO LIM", "LABORATORY", today,
                          "370.00"},
                         {"", "MS26000103", "SANTOS, RICARDO GO", "", today, "100.00"},
                         {"XR", "XR26000102", "*SANTOS, RICARDO GO", "X-RAY", today, "700.00"}}));
    }

    void nothingPendingOrNoFeeSaysSoWithoutTheList_data()
    {
        // The fees flag chooses the method to call. The name goes into PatientName either way,
        // although for fees it holds an admission number such as O2003.
        QTest::addColumn<bool>("fees");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("no slip of the name") << false << QStringLiteral("FLORES")
                                             << QStringLiteral("No more pending assessments.");
        // An apostrophe put unescaped into a statement would end its SQL string and cause an
        // error. Getting the ordinary message shows that the name was searched as plain text.
        QTest::newRow("an apostrophe") << false << QStringLiteral("O'NEIL")
                                       << QStringLiteral("No more pending assessments.");
        QTest::newRow("no fee of the admission")
                << true << QStringLiteral("O2003") << QStringLiteral("No professional fees found.");
    }

    void nothingPendingOrNoFeeSaysSoWithoutTheList()
    {
        QFETCH(bool, fees);
        QFETCH(QString, name);
        QFETCH(QString, message);
        clsAssess picker;
        picker.PatientName = name;
        // An old result is planted so that the last check proves the failed call cleared it, not
        // merely that it was never set.
        picker.ResultCode = QStringLiteral("OLD");
        UiScript script;
        // Only the box is scripted and no dialog, because the list must not open when there is
        // nothing to show.
        script.ExpectBox(message, ui::OKOnly | ui::Exclamation, settings::ApplicationTitle(),
                         ui::Answer::OK);
        QVERIFY(!(fees ? picker.ShowPFForm() : picker.ShowForm()));
        QVERIFY(script.Done());
        QCOMPARE(picker.ResultCode, QString());
    }

    void showPFFormHandsBackTheFeeAndItsRevenue()
    {
        clsAssess picker;
        // For fees PatientName carries the admission number 1001, not a name. Unlike ShowForm,
        // ShowPFForm also fills RevenueCode, which starts unset here and ends as MD.
        picker.PatientName = QStringLiteral("1001");
        UiScript script;
        script.ExpectDialog(QStringLiteral("frmAssess"), [](QWidget *d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("List of Professional Fees"));
            ui::testing::Press(d, QStringLiteral("cmdSelect"));
        });
        QVERIFY(picker.ShowPFForm());
        QCOMPARE(picker.ResultCode, QStringLiteral("D001"));
        QCOMPARE(picker.RevenueCode, QStringLiteral("MD"));

        // A cancelled pick keeps the revenue code and empties the result.
        picker.PatientName = QStringLiteral("SANT");
        // The same picker is used again, so D001 and MD are still in it when this pick is
        // cancelled. That makes the emptied result and the kept revenue code visible.
        script.ExpectDialog(QStringLiteral("frmAssess"),
                            [](QWidget *d) { ui::testing::Press(d, QStringLiteral("cmdCancel")); });
        QVERIFY(!picker.ShowForm());
        QVERIFY(script.Done());
        QCOMPARE(picker.ResultCode, QString());
        QCOMPARE(picker.RevenueCode, QStringLiteral("MD"));
    }

    void theListCountsRefusesBlankRevenuesAndKeepsItsRow()
    {
        frmAssess dlg;
        dlg.SetSearchCaption(QStringLiteral("Assessment Entries"));
        dlg.SetCriteria(QStringLiteral("SANT"));
        dlg.SetQuery(pendingList());
        dlg.show();
        // The dialog is shown without a modal loop, so the test must wait for its window before it
        // relies on focus and typed keys.
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        auto *box = Control<QLineEdit>(&dlg, QStringLiteral("txtSearchStr"));
        auto *list = Control<ctlSearchList>(&dlg, QStringLiteral("grdDispWindow"));
        auto *total = Control<QLabel>(&dlg, QStringLiteral("lblTotal"));
        auto *select = Control<QPushButton>(&dlg, QStringLiteral("cmdSelect"));
        QCOMPARE(total->text(), QStringLiteral("3"));
        QCOMPARE(list->CurrentRow(), 0);

        // A row becoming current gives the box its name (column 3).
        list->SetCurrentRow(2);
        QCOMPARE(box->text(), QStringLiteral("*SANTOS, RICARDO GO"));

        // The slip without a revenue code cannot be taken; the list stays open.
        list->SetCurrentRow(1);
        UiScript script;
        script.ExpectBox(QStringLiteral("Can't process assessments with no revenue code.\n"
                                        "Please consult EDP!"),
                         ui::OKOnly | ui::Critical, settings::ApplicationTitle(), ui::Answer::OK);
        ui::testing::Press(&dlg, QStringLiteral("cmdSelect"));
        QVERIFY(script.Done());
        QVERIFY(dlg.isVisible());
        // The refused pick must not count as a choice, or a caller would take a slip without a
        // revenue code.
        QVERIFY(!dlg.Valid());

        // Typed refills keep the current row (and the typed text).
        box->setFocus();
        // Making a row current put its name in the box. Selecting it all lets the first key
        // replace that name instead of adding to it.
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("sant"));
        // The lower-case keys arrive as capitals. Row 1 stays current through the refills; a
        // refill that went back to the first row would give 0.
        QCOMPARE(box->text(), QStringLiteral("SANT"));
        QCOMPARE(total->text(), QStringLiteral("3"));
        QCOMPARE(list->CurrentRow(), 1);

        // The key is added to the end, making SANTX, which matches no slip. With nothing to take,
        // Select is disabled.
        QTest::keyClick(box, Qt::Key_X);
        QCOMPARE(total->text(), QStringLiteral("0"));
        QVERIFY(!select->isEnabled());

        // The leading "*" of a copied name is no part of the search.
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("*SANTOS"));
        // SANTOS matches the two slips of RICARDO GO and drops SANTIAGO, so the total falls from 3
        // to 2.
        QCOMPARE(total->text(), QStringLiteral("2"));
        // Row 1 is now the X-ray slip. In the full list of three, row 1 was the slip refused
        // above, so the index only makes sense together with the current search.
        list->SetCurrentRow(1);
        ui::testing::Press(&dlg, QStringLiteral("cmdSelect"));
        QVERIFY(dlg.Valid());
        QCOMPARE(dlg.ResultCode(), QStringLiteral("XR26000102"));
        QCOMPARE(dlg.RevenueCode(), QStringLiteral("XR"));
    }
};

// The class is declared in this .cpp, so the moc output has to be included here, after it, for the
// slots to be found and run.
QTEST_MAIN(tst_assess)
#include "tst_assess.moc"
