// The lookup classes on the embedded server: the exact key, the count and the list, the
// partial-first and exact-only forms, and texts that must be searched for as typed.
#include "../support/RecordedCalls.h"
#include "LookupFixture.h"
#include "lookups/clsAccountCode.h"
#include "lookups/clsCard.h"
#include "lookups/clsCashier.h"
#include "lookups/clsDepositType.h"
#include "lookups/clsDiscountCode.h"
#include "lookups/clsHospitalNumber.h"
#include "lookups/clsOtherCharges.h"
#include "lookups/clsReference.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/search/ctlSearchList.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/testing/UiScript.h"
#include "server/Procedures.h"
#include "services/CommandGuard.h"

#include <QLineEdit>
#include <QtTest>

using ui::testing::Control;
using ui::testing::UiScript;

namespace {

// Also used as a marker in accountCodeValidate: a row with this text expects the plain message,
// while another non-empty text expects a server error.
const QString NotFound = QStringLiteral("Item does not exists.");

// What the list showed, and which row (or Cancel, -1) the cashier took.
struct ListSeen
{
    QString caption;
    QString criteria;
    QList<QStringList> rows; // the first two columns
};

// Builds the handler that answers one search list. It captures by value, so row and typed are
// copied, but seen is a pointer and must outlive the dialog.
std::function<void(QWidget *)> pick(int row, ListSeen *seen = nullptr,
                                    const QString &typed = QString())
{
    return [=](QWidget *dlg) {
        auto *list = Control<ctlSearchList>(dlg, QStringLiteral("grdDispWindow"));
        auto *box = Control<QLineEdit>(dlg, QStringLiteral("txtSearchStr"));
        // Typing comes before the rows are read, so the rows seen are those after the refill. The
        // criteria are recorded only when nothing was typed, as the box would otherwise no longer
        // show the text the list opened with.
        if (!typed.isEmpty())
            QTest::keyClicks(box, typed);
        if (seen) {
            seen->caption = dlg->windowTitle();
            seen->criteria = typed.isEmpty() ? box->text() : seen->criteria;
            for (int r = 0; r < list->RowCount(); ++r)
                seen->rows << QStringList {list->Text(r, 0), list->Text(r, 1)};
        }
        // A negative row cancels. The list has been recorded by then, so a cancelled look-up can
        // still be checked for what it showed.
        if (row < 0) {
            ui::testing::Press(dlg, QStringLiteral("cmdCancel"));
            return;
        }
        list->SetCurrentRow(row);
        ui::testing::Press(dlg, QStringLiteral("cmdSelect"));
    };
}

// Makes one row per code, with the same code allowed twice, which is how the script gets two exact
// matches for "12".
db::Recordset accountRows(const QStringList &codes)
{
    QList<QVector<QVariant>> rows;
    for (const QString &c : codes)
        rows << QVector<QVariant> {c, QStringLiteral("DESC ") + c, QStringLiteral("ACC"),
                                   QStringLiteral("RV"), true};
    return db::Recordset({"PaymentID", "PaymentDesc", "AccountCode", "RevenueID", "WithSubCode"},
                         rows);
}

} // namespace

class tst_lookupclasses : public QObject
{
    Q_OBJECT

    LookupFixture fx;

private slots:
    void initTestCase()
    {
        fx.Open();
        // Two more employees with a last name in M. Ana has no middle name, so her full name ends
        // in a space: "Morales, Ana ".
        fx.connection->Execute(QStringLiteral(
                "INSERT INTO PASSWORD..tbPasswordMain (EmployeeID, LastName, FirstName, "
                "MiddleName) VALUES ('0103', 'Morales', 'Ana', NULL), ('0104', 'Mabini', "
                "'Pedro', 'Cruz')"));
    }

    // The account-code look-up against a scripted procedure: exact codes "2", "12" (two
    // rows), "121" and "122"; the count is 3 for "12", 0 otherwise; a code "FAIL" fails
    // the count.
    void accountCodeValidate_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("pickRow"); // -1 Cancel, -2 no list expected
        QTest::addColumn<QString>("box"); // the message expected, if any
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("codeAfter");
        QTest::addColumn<QStringList>("calls");

        QTest::newRow("one exact row") << "2" << -2 << "" << true << "2" << QStringList {"1:2"};
        // Each call is written as kind and text. "1:12" finds two exact rows, "2:12" counts 3
        // matches, "0:12" fills the list, and "1:122" looks up the picked code again before it is
        // accepted.
        QTest::newRow("two exact rows, then the list and the pick")
                << "12" << 1 << "" << true << "122"
                << QStringList {"1:12", "2:12", "0:12", "1:122"};
        QTest::newRow("cancelled")
                << "12" << -1 << "" << false << "121" << QStringList {"1:12", "2:12", "0:12"};
        // Row 2 of the list is code 123, which the script does not know as an exact code. The last
        // look-up finds nothing, so the result is false and the earlier code 121 stays.
        QTest::newRow("the picked code has gone") << "12" << 2 << "" << false << "121"
                                                  << QStringList {"1:12", "2:12", "0:12", "1:123"};
        QTest::newRow("nothing matches")
                << "99" << -2 << NotFound << false << "121" << QStringList {"1:99", "2:99"};
        QTest::newRow("the count fails") << "FAIL" << -2 << "count failed" << false << "121"
                                         << QStringList {"1:FAIL", "2:FAIL"};
    }
    void accountCodeValidate()
    {
        QFETCH(QString, code);
        QFETCH(int, pickRow);
        QFETCH(QString, box);
        QFETCH(bool, result);
        QFETCH(QString, codeAfter);
        QFETCH(QStringList, calls);

        auto &registry = db::ProcedureRegistry::Instance();
        // Takes the place of the regular procedure for this test, so that the number of matches
        // and the failure can be controlled. The text is ignored when the list is asked for: it
        // has the same three rows each time.
        registry.Register(QStringLiteral("billing..spCash_SearchAccountCodes"), 2,
                          [](db::ProcedureContext &ctx) {
                              const QString kind = ctx.Text(0);
                              const QString text = ctx.Text(1);
                              if (kind == QLatin1String("1"))
                                  ctx.AddRecordset(accountRows(
                                          text == QLatin1String("12")
                                                  ? QStringList {"12", "12"}
                                                  : (QStringList {"2", "121", "122"}.contains(text)
                                                             ? QStringList {text}
                                                             : QStringList {})));
                              else if (kind == QLatin1String("2") && text == QLatin1String("FAIL"))
                                  ctx.Raise(QStringLiteral("count failed"));
                              else if (kind == QLatin1String("2"))
                                  ctx.AddRecordset(db::Recordset(
                                          {"RecCount"}, {{text == QLatin1String("12") ? 3 : 0}}));
                              else
                                  ctx.AddRecordset(db::Recordset(
                                          {"Description", "Code"},
                                          {{"ONE", "121"}, {"TWO", "122"}, {"THREE", "123"}}));
                          });

        clsAccountCode lookup;
        {
            UiScript none;
            // Gives the object a known code first. The failing cases then show that 121 is still
            // there, not just that the code is empty. The inner script expects no dialog and ends
            // with the block.
            QVERIFY(lookup.Validate(QStringLiteral("121")));
        }
        UiScript script;
        ListSeen seen;
        // -1 still means that a list opens and is cancelled. Only -2 expects no list.
        if (pickRow >= -1)
            script.ExpectDialog(QStringLiteral("frmSearch"), pick(pickRow, &seen));
        if (box == NotFound)
            script.ExpectBox(NotFound, ui::OKOnly | ui::Exclamation, settings::ApplicationTitle(),
                             ui::Answer::OK);
        else if (!box.isEmpty())
            script.ExpectBox(
                    CommandGuard::ErrorText(db::DbError(50000, QStringLiteral("Embedded"), box)),
                    ui::Answer::OK);
        registry.StartRecording();
        const bool found = lookup.Validate(code);
        const QStringList recorded = RecordedCallValues();
        // The regular procedures go back before the first check after the look-up. A failed
        // QCOMPARE leaves the function at once, and the scripted procedure would then stay
        // registered for the tests that follow.
        server::RegisterProcedures(registry);

        QVERIFY(script.Done());
        QCOMPARE(found, result);
        QCOMPARE(recorded, calls);
        QCOMPARE(lookup.Code(), codeAfter);
        if (pickRow >= -1) {
            QCOMPARE(seen.caption, QStringLiteral("Account Codes"));
            QCOMPARE(seen.criteria, QStringLiteral("12"));
            QCOMPARE(seen.rows.size(), 3);
        }
    }

    void classesOnTheDemoCodes()
    {
        UiScript script;
        clsAccountCode account;
        QVERIFY(account.Validate(QStringLiteral("4")));
        QCOMPARE(account.AccountName(), QStringLiteral("OUT-PATIENT SERVICES"));
        QVERIFY(account.WithSubCode());
        // The call has no effect on a looked-up code: the flag reads true both before and after
        // it.
        account.SetWithSubCode(false);
        QVERIFY(account.WithSubCode());

        clsOtherCharges other;
        QVERIFY(other.Validate(QStringLiteral("LB")));
        QCOMPARE((QStringList {other.RevenueID(), other.Revenue(), other.WithItems(),
                               other.AccountCode(), other.GroupCode()}),
                 (QStringList {"LB", "LABORATORY", "Y", "", "D"}));
        clsDiscountCode discount;
        QVERIFY(discount.Validate(QStringLiteral("CF")));
        QCOMPARE(discount.Revenue(), QStringLiteral("SENIOR CITIZEN DISCOUNT"));
        // LB was found above as another charge, but it is not a discount. The failed look-up shows
        // the message and keeps CF.
        script.ExpectBox(NotFound, ui::Answer::OK);
        QVERIFY(!discount.Validate(QStringLiteral("LB")));
        QCOMPARE(discount.RevenueID(), QStringLiteral("CF"));

        clsReference reference;
        QVERIFY(reference.Validate(QStringLiteral("3")));
        QCOMPARE((QStringList {reference.ReferenceCode(), reference.AccountCode(),
                               reference.Description()}),
                 (QStringList {"3", "2-02-100", "DEPOSITS"}));
        QVERIFY(!reference.Validate(QStringLiteral("99"))); // no box
        QCOMPARE(reference.ReferenceCode(), QStringLiteral("3"));

        // Every description begins with the empty text.
        clsDepositType deposit;
        ListSeen seen;
        // The empty text opens the full list, in order of description, so row 1 is OPERATING ROOM
        // DEPOSIT with code OR.
        script.ExpectDialog(QStringLiteral("frmSearch"), pick(1, &seen));
        QVERIFY(deposit.Validate(QString()));
        QCOMPARE(seen.caption, QStringLiteral("DEPOSIT TYPE"));
        QCOMPARE(seen.rows,
                 (QList<QStringList> {{"ADMISSION DEPOSIT", "AD"},
                                      {"OPERATING ROOM DEPOSIT", "OR"},
                                      {"PACKAGE DEPOSIT", "PK"}}));
        QCOMPARE(deposit.Code(), QStringLiteral("OR"));
        // Search takes an exact code and opens neither a list nor a message. The outcome is read
        // from Found, and after a miss the object still holds the last code found.
        deposit.Search(QStringLiteral("PK"));
        QVERIFY(deposit.Found());
        QCOMPARE(deposit.Description(), QStringLiteral("PACKAGE DEPOSIT"));
        deposit.Search(QString());
        QVERIFY(!deposit.Found());
        QCOMPARE(deposit.Code(), QStringLiteral("PK"));
        QVERIFY(script.Done());
    }

    // The hospital-number and card look-ups open the list even for one match.
    void partialFirstOpensTheListForOneMatch()
    {
        UiScript script;
        ListSeen patients;
        script.ExpectDialog(QStringLiteral("frmSearch"), pick(0, &patients));
        clsHospitalNumber patient;
        QVERIFY(patient.Validate(QStringLiteral("100003")));
        QCOMPARE(patients.caption, QStringLiteral("Out-Patients"));
        // There is no middle name, so the list and the object both give the name with a space at
        // its end.
        QCOMPARE(patients.rows, (QList<QStringList> {{"NAVARRO, PAOLO ", "100003"}}));
        QCOMPARE((QStringList {patient.Code(), patient.HospNo(), patient.PatientName()}),
                 (QStringList {"100003", "100003", "NAVARRO, PAOLO "}));

        // Typing in the card list runs the same statement again: it does not narrow.
        ListSeen cards;
        // VISA does not begin with M, so a list that narrowed would be empty and there would be no
        // row 0 to pick.
        script.ExpectDialog(QStringLiteral("frmSearch"), pick(0, &cards, QStringLiteral("M")));
        clsCard card;
        QVERIFY(card.Validate(QStringLiteral("vi")));
        QCOMPARE(cards.caption, QStringLiteral("CREDIT CARD"));
        QCOMPARE(cards.rows, (QList<QStringList> {{"VISA", "1"}}));
        QCOMPARE((QStringList {card.Code(), card.CardName()}), (QStringList {"1", "VISA"}));

        script.ExpectBox(NotFound, ui::Answer::OK);
        QVERIFY(!patient.Validate(QStringLiteral("XYZ")));
        // An empty card text opens the list instead of giving the message. Cancelling returns
        // false and leaves card 1 in place.
        script.ExpectDialog(QStringLiteral("frmSearch"), pick(-1));
        QVERIFY(!card.Validate(QString()));
        QCOMPARE(card.Code(), QStringLiteral("1"));
        QVERIFY(script.Done());
    }

    void cashierByIdOrLastName()
    {
        UiScript script;
        clsCashier cashier;
        // A full employee ID is taken at once, without a list. A text that is no ID is compared
        // with the beginning of the last name and opens the list, even for the one match of "MEN"
        // below.
        QVERIFY(cashier.Validate(QStringLiteral("0101")));
        QCOMPARE((QStringList {cashier.Code(), cashier.Description()}),
                 (QStringList {"0101", "Garcia, Jose Ramos"}));

        ListSeen seen;
        // The rows come in order of name: Mabini, Mendoza, Morales. Row 2 is therefore 0103,
        // although 0104 was the last one inserted.
        script.ExpectDialog(QStringLiteral("frmSearch"), pick(2, &seen));
        QVERIFY(cashier.Validate(QStringLiteral("M")));
        QCOMPARE(seen.caption, QStringLiteral("EMPLOYEES"));
        QCOMPARE(seen.rows,
                 (QList<QStringList> {{"Mabini, Pedro Cruz", "0104"},
                                      {"Mendoza, Liza ", "0102"},
                                      {"Morales, Ana ", "0103"}}));
        QCOMPARE(cashier.Code(), QStringLiteral("0103"));

        ListSeen one;
        script.ExpectDialog(QStringLiteral("frmSearch"), pick(0, &one));
        QVERIFY(cashier.Validate(QStringLiteral("MEN")));
        QCOMPARE(one.rows.size(), 1);
        script.ExpectBox(NotFound, ui::Answer::OK);
        QVERIFY(!cashier.Validate(QStringLiteral("XQ")));
        QCOMPARE(cashier.Code(), QStringLiteral("0102"));

        // The missing ID changes only Found. Code and name still belong to 0102, the pick before
        // it.
        cashier.Search(QStringLiteral("9999"));
        QVERIFY(!cashier.Found());
        QCOMPARE((QStringList {cashier.Code(), cashier.Description()}),
                 (QStringList {"0102", "Mendoza, Liza "}));
        cashier.Search(QStringLiteral("0001"));
        QVERIFY(cashier.Found());
        QCOMPARE(cashier.Description(), QStringLiteral("Reyes, Maria Santos"));
        QVERIFY(script.Done());
    }

    // Texts that would change a spliced statement are looked up as typed.
    void hostileTextsAreSearchedForAsTyped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("apostrophe") << "O'NEIL";
        QTest::newRow("semicolon") << "A;B";
        QTest::newRow("search mark") << "##";
        QTest::newRow("wildcards") << "%_";
    }
    void hostileTextsAreSearchedForAsTyped()
    {
        QFETCH(QString, text);
        // The function runs once per data row and the rows it inserts stay in the database, so the
        // counter is static to give each run its own ID, from H1 to H4.
        static int row = 0;
        const QString id = QStringLiteral("H%1").arg(++row);
        db::Connection &c = *fx.connection;
        // The text is bound as a parameter, so an apostrophe or a semicolon is stored exactly as
        // it stands and the look-ups below have a real row to find.
        c.Execute(QStringLiteral("INSERT INTO PASSWORD..tbPasswordMain (EmployeeID, LastName, "
                                 "FirstName) VALUES (?, ?, 'X')"),
                  {id, text});
        c.Execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDepositType (Code, Description) "
                                 "VALUES (?, ?)"),
                  {text, text + QStringLiteral(" DEPOSIT")});
        c.Execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoPaymentType (PaymentID, "
                                 "PaymentDesc) VALUES (?, 'HOSTILE')"),
                  {text});

        UiScript script;
        ListSeen seen;
        script.ExpectDialog(QStringLiteral("frmSearch"), pick(0, &seen));
        clsCashier cashier;
        QVERIFY(cashier.Validate(text));
        QCOMPARE(seen.criteria, text);
        // Exactly one row, the one just inserted. If "%_" worked as a pattern, it would match
        // every employee whose last name is not empty.
        QCOMPARE(seen.rows, (QList<QStringList> {{text + QStringLiteral(", X "), id}}));
        QCOMPARE(cashier.Code(), id);

        clsDepositType deposit;
        deposit.Search(text);
        QVERIFY(deposit.Found());
        QCOMPARE(deposit.Description(), text + QStringLiteral(" DEPOSIT"));

        db::ProcedureRegistry::Instance().StartRecording();
        clsAccountCode account;
        QVERIFY(account.Validate(text));
        // A single call shows that the exact look-up found its one row: neither the count nor the
        // list was needed.
        QCOMPARE(RecordedCallValues(), (QStringList {QStringLiteral("1:") + text}));
        QCOMPARE(account.Code(), text);

        clsCard card; // no card begins with it
        script.ExpectBox(NotFound, ui::Answer::OK);
        // The card look-up compares the beginning of the name. As a pattern, "%_" would match VISA
        // and open the list; as plain text it matches no card and gives the message.
        QVERIFY(!card.Validate(text));
        QVERIFY(script.Done());
    }
};

QTEST_MAIN(tst_lookupclasses)
#include "tst_lookupclasses.moc"
