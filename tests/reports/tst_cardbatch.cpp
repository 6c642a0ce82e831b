// The card report batch look-up: a number of one batch is taken, any other opens the list
// when there are batches, and an empty table says so.
#include "platform/settings/UserSettings.h"
#include "platform/ui/testing/UiScript.h"
#include "reports/clsCardBatch.h"
#include "tests/support/SignedInFixture.h"

#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

using ui::testing::Control;
using ui::testing::Press;
using ui::testing::UiScript;

// Checks the batch look-up from the number typed to the number returned, with the list or message
// it raises on the way. For each row of validate_data, Qt Test runs init, validate and cleanup, so
// a case starts with a newly opened, signed-in fixture and sees only the batches it inserts
// itself. validate scripts the expected window before it calls the look-up, because the answer
// depends on what is pressed in that window. The returned flag, the look-up's own fields and the
// rewritten number are compared afterwards.
class tst_cardbatch : public QObject
{
    Q_OBJECT

    std::unique_ptr<SignedInFixture> m_db;

private slots:
    void init()
    {
        m_db = std::make_unique<SignedInFixture>();
        m_db->Open();
        m_db->SignIn(QStringLiteral("0001"));
    }
    void cleanup() { m_db.reset(); }

    void validate_data()
    {
        QTest::addColumn<QStringList>("batches"); // "number|report date"
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("listed"); // the list's lines "date=batch;..."; "" no list
        QTest::addColumn<int>("pick"); // the line chosen; -1 Cancel
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("batch");

        const QStringList two = {"1|2027-03-01 08:00:00", "2|2027-03-05 08:00:00"};
        // One row matches the typed number, so no window is expected, and -1 here means that
        // nothing is picked.
        QTest::newRow("one row") << two << "2"
                                 << "" << -1 << true << "2";
        QTest::newRow("unknown number opens the list, newest first")
                << two << "7"
                << "3/5/2027 8:00:00 AM=2;3/1/2027 8:00:00 AM=1" << 1 << true << "1";
        QTest::newRow("two rows of a number open the list")
                << QStringList {"3|2027-03-01 08:00:00", "3|2027-03-02 08:00:00"} << "3"
                << "3/2/2027 8:00:00 AM=3;3/1/2027 8:00:00 AM=3" << 0 << true << "3";
        // Nothing typed also leads to the list. The empty batch is not compared, since validate
        // looks at it only when found is true.
        QTest::newRow("list cancelled")
                << two << ""
                << "3/5/2027 8:00:00 AM=2;3/1/2027 8:00:00 AM=1" << -1 << false << "";
        QTest::newRow("no batches") << QStringList {} << "1"
                                    << "" << -1 << false << "";
    }
    void validate()
    {
        QFETCH(QStringList, batches);
        QFETCH(QString, typed);
        QFETCH(QString, listed);
        QFETCH(int, pick);
        QFETCH(bool, found);
        QFETCH(QString, batch);
        // The first section is the text before the bar and the second the text after it:
        // "1|2027-03-01 08:00:00" gives batch 1 and its report date.
        for (const QString &b : batches)
            m_db->Exec(QStringLiteral("INSERT INTO billing.tbCashCardBatch (Batch, ReportDate) "
                                      "VALUES (?, ?)"),
                       {b.section(QLatin1Char('|'), 0, 0), b.section(QLatin1Char('|'), 1)});
        UiScript script;
        // When one row matches, neither branch applies and nothing is scripted.
        if (!listed.isEmpty())
            script.ExpectDialog(QStringLiteral("frmSearchBatch"), [&](QWidget *d) {
                QCOMPARE(d->windowTitle(), QStringLiteral("Search Listing"));
                auto *list = Control<QTreeWidget>(d, QStringLiteral("lvwDispWindow"));
                QStringList lines;
                for (int i = 0; i < list->topLevelItemCount(); ++i)
                    lines << list->topLevelItem(i)->text(0) + QLatin1Char('=')
                                    + list->topLevelItem(i)->text(1);
                QCOMPARE(lines.join(QLatin1Char(';')), listed);
                if (pick < 0) {
                    Press(d, QStringLiteral("cmdCancel"));
                    return;
                }
                // The line has to be current before cmdSelect is pressed, as that is how the
                // choice is made.
                list->setCurrentItem(list->topLevelItem(pick));
                Press(d, QStringLiteral("cmdSelect"));
            });
        else if (batches.isEmpty())
            script.ExpectBox(QStringLiteral("Item does not exists."), ui::OKOnly | ui::Exclamation,
                             settings::ApplicationTitle(), ui::Answer::OK);
        clsCardBatch lookup;
        // The look-up can overwrite its argument, so it gets a copy and typed stays available for
        // the comparison below.
        QString number = typed;
        QCOMPARE(lookup.Validate(number), found);
        QVERIFY(script.Done());
        if (found) {
            QCOMPARE(lookup.Batch, batch);
            // A pick replaces the typed number, as 7 becomes 1 in the second row; a direct match
            // leaves the text as it was typed.
            QCOMPARE(number, pick >= 0 ? batch : typed);
            QVERIFY(lookup.ReportDate.isValid());
        }
    }
};

QTEST_MAIN(tst_cardbatch)
#include "tst_cardbatch.moc"
