// "UPDATE TAX WITHHELD STATUS": a receipt's doctor line looked up and its withholding-tax
// exclusion written at once into the patient's daily bill line.
#include "../support/SignedInFixture.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/WriteFault.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/testing/UiScript.h"
#include "refunds/TaxWithheldPage.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QtTest>

using db::testing::WriteFault;
using ui::testing::Control;
using ui::testing::Press;
using ui::testing::Type;
using ui::testing::UiScript;

namespace {

QString text(QWidget *page, const char *name)
{
    return Control<QLineEdit>(page, QLatin1String(name))->text();
}

QCheckBox *box(QWidget *page)
{
    return Control<QCheckBox>(page, QStringLiteral("chkWTax"));
}

} // namespace

class tst_taxwithheld : public QObject
{
    Q_OBJECT

    SignedInFixture fx;
    std::unique_ptr<TaxWithheldPage> page;

    // Every doctor's mark of both bill tables, "table:ID:receipt:doctor=mark".
    QStringList marks()
    {
        QStringList out;
        for (const char *table : {"tbBillDailyBill", "tbBillOPDailyOut"}) {
            db::Recordset rs = fx.connection->OpenRecordset(
                    QStringLiteral("SELECT IDNum, RefNum, ItemID, WTaxYN FROM billing..%1 "
                                   "WHERE RevenueID = 'MD' ORDER BY IDNum, RefNum")
                            .arg(QLatin1String(table)));
            for (; !rs.Eof(); rs.MoveNext())
                out << QStringLiteral("%1:%2:%3:%4=%5")
                                .arg(QLatin1String(table), rs.Text("IDNum"), rs.Text("RefNum"),
                                     rs.Text("ItemID"), rs.Text("WTaxYN"));
        }
        return out;
    }

    // The statements and commits the action sends; the look-up's calls only read.
    static QStringList statementsSent(const std::function<void()> &action)
    {
        db::ProcedureRegistry &registry = db::ProcedureRegistry::Instance();
        registry.StartRecording();
        action();
        registry.StopRecording();
        QStringList out;
        for (const db::testing::WriteInfo &w : registry.RecordedWrites())
            if (w.What != db::testing::WriteKind::Procedure)
                out << w.Text;
        return out;
    }

    void load(const QString &number)
    {
        Type(page.get(), QStringLiteral("txtOR"), number);
        Press(page.get(), QStringLiteral("cmdOR"));
    }

private slots:
    void initTestCase()
    {
        fx.Open(true);
        fx.SignIn(QStringLiteral("0001"));
        // Lines of the same patients and doctors on other receipts stay as they are.
        fx.Exec(QStringLiteral("INSERT INTO billing.tbBillDailyBill (IDNum, RevenueID, ItemID, "
                               "DRCR, RefNum, WTaxYN) VALUES ('1097', 'MD', 'D001', 'P', "
                               "'OR0971009A', '0')"));
        fx.Exec(QStringLiteral("INSERT INTO billing.tbBillOPDailyOut (IDNum, RevenueID, ItemID, "
                               "DRCR, RefNum, WTaxYN) VALUES ('O9701', 'MD', 'D004', 'P', "
                               "'OR0971009A', '1')"));
    }
    void init()
    {
        page = std::make_unique<TaxWithheldPage>();
        page->show();
        QVERIFY(QTest::qWaitForWindowActive(page.get()));
    }
    void cleanup() { page.reset(); }

    // The numeric ID's line is in the in-patients' table, the lettered one's in the
    // out-patients'. Loading shows the mark and writes nothing; each click writes the new
    // mark to that line alone; Tag New Entry clears the box and writes nothing, and with no
    // line loaded the box writes nothing either.
    void tickThenClear_data()
    {
        QTest::addColumn<QString>("receipt");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("loadedTicked");
        QTest::addColumn<QStringList>("fields");

        QTest::newRow("numeric ID")
                << "OR0971001A"
                << "tbBillDailyBill:1097:OR0971001A:D001" << false
                << QStringList {"Aquino, Ramon Bautista", "1800", "D001", "1097"};
        QTest::newRow("lettered ID") << "or0971002a"
                                     << "tbBillOPDailyOut:O9701:OR0971002A:D004" << true
                                     << QStringList {"Dela Rosa, Teresa", "750", "D004", "O9701"};
    }
    void tickThenClear()
    {
        QFETCH(QString, receipt);
        QFETCH(QString, line);
        QFETCH(bool, loadedTicked);
        QFETCH(QStringList, fields);

        UiScript script;
        const QStringList before = marks();
        const auto withMark = [&](const QString &mark) {
            QStringList out = before;
            for (QString &m : out)
                if (m.startsWith(line + QLatin1Char('=')))
                    m = line + QLatin1Char('=') + mark;
            return out;
        };

        QCOMPARE(statementsSent([&] { load(receipt); }), QStringList());
        QCOMPARE(text(page.get(), "txtOR"), receipt.toUpper());
        QCOMPARE((QStringList {text(page.get(), "txtORDoctor").trimmed(),
                               text(page.get(), "txtORAmount"), text(page.get(), "txtORDoctorID"),
                               text(page.get(), "txtORIDNum")}),
                 fields);
        QVERIFY(!text(page.get(), "txtORDate").isEmpty());
        QCOMPARE(box(page.get())->isChecked(), loadedTicked);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("txtOR"));

        Press(page.get(), QStringLiteral("chkWTax"));
        QCOMPARE(marks(), withMark(loadedTicked ? "0" : "1"));
        Press(page.get(), QStringLiteral("chkWTax"));
        QCOMPARE(marks(), withMark(loadedTicked ? "1" : "0"));
        if (!loadedTicked)
            Press(page.get(), QStringLiteral("chkWTax"));
        QVERIFY(box(page.get())->isChecked());
        const QStringList ticked = marks();

        WriteFault::CountOnly();
        Press(page.get(), QStringLiteral("cmdClear"));
        QVERIFY(!box(page.get())->isChecked());
        for (const char *name :
             {"txtOR", "txtORDoctor", "txtORAmount", "txtORDoctorID", "txtORDate", "txtORIDNum"})
            QCOMPARE(text(page.get(), name), QString());
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("txtOR"));
        Press(page.get(), QStringLiteral("chkWTax"));
        QCOMPARE(WriteFault::Writes(), 0);
        WriteFault::Disarm();
        QCOMPARE(marks(), ticked);
        // Put the demo's mark back for the next row.
        fx.Exec(QStringLiteral("UPDATE billing..tbBillDailyBill SET WTaxYN = '0' WHERE RefNum = "
                               "'OR0971001A'"));
    }

    // A failed update keeps the stored mark, and the box shows it again.
    void failedUpdateKeepsTheMark()
    {
        UiScript script;
        load(QStringLiteral("OR0971001A"));
        const QStringList before = marks();
        WriteFault::FailAt(1);
        script.ExpectBoxStartingWith(QStringLiteral("Error "), ui::OKOnly | ui::Critical,
                                     ui::Answer::OK);
        Press(page.get(), QStringLiteral("chkWTax"));
        const auto raised = WriteFault::Raised();
        WriteFault::Disarm();
        QVERIFY(script.Done());
        QVERIFY(raised);
        QVERIFY(script.Shown().constFirst().Text.contains(raised->Description));
        QCOMPARE(marks(), before);
        QVERIFY(!box(page.get())->isChecked());
    }

    // Leaving the field with a number that matches nothing says so and keeps the focus;
    // another number typed over a loaded one unloads the line.
    void unknownAndRetypedNumbers()
    {
        UiScript script;
        script.ExpectBox(QStringLiteral("Item does not exists."), ui::OKOnly | ui::Exclamation,
                         settings::ApplicationTitle(), ui::Answer::OK);
        Type(page.get(), QStringLiteral("txtOR"), QStringLiteral("ZZ9"));
        box(page.get())->setFocus();
        QVERIFY(script.Done());
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("txtOR"));

        load(QStringLiteral("OR0971001A"));
        QVERIFY(page->LineLoaded());
        QTest::keyClick(Control<QLineEdit>(page.get(), QStringLiteral("txtOR")), Qt::Key_Backspace);
        QVERIFY(!page->LineLoaded());
    }
};

QTEST_MAIN(tst_taxwithheld)
#include "tst_taxwithheld.moc"
