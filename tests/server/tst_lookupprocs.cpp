// The embedded procedures and tables of the entry fields' look-ups.
#include "platform/db/Connection.h"
#include "platform/db/SqliteBackend.h"
#include "platform/search/SearchListings.h"
#include "server/Server.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace db;

namespace {

// Turns a recordset into a list of rows, every cell as text and in column order, so that a test
// can compare a whole result in one step. MoveFirst comes first so that reading starts at the top
// row.
QList<QStringList> rows(Recordset rs)
{
    QList<QStringList> out;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        QStringList cells;
        for (int c = 0; c < rs.FieldCount(); ++c)
            cells << rs.Fields(c).AsString();
        out << cells;
    }
    return out;
}

} // namespace

// Calls the look-up procedures on an embedded demo database and compares their rows with fixed
// lists. One connection serves the whole class, and Qt Test runs the slots in the order they are
// declared, a _data slot feeding the test of the same name. Patients that one test inserts stay
// for the tests after it, so a new name or number must not match a search text whose result
// another test fixes.
class tst_lookupprocs : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // Declared after dir so that it is destroyed first: members go in reverse order, and the
    // connection must end before the directory with its data is removed.
    Connection c;

    // Binds the values by position, each as text, even a kind such as "1", and hands back the
    // first result of the call.
    Recordset call(const QString &procedure, const QStringList &values)
    {
        ProcedureCall pc(procedure);
        for (const QString &v : values)
            pc.Text(v);
        return c.Execute(pc).First();
    }

private slots:
    // Qt Test runs this once, before the other slots. Receipts and patients that no test inserts,
    // such as OR0000998A, have to come with the demo data.
    void initTestCase()
    {
        server::Install();
        c.Open(QStringLiteral("Provider=Embedded;Data Source=%1;Demo=True").arg(dir.path()));
    }

    // A receipt's header by its number, the blanks around it ignored; none for an unknown one.
    void receiptByNumber()
    {
        Recordset rs = call(QStringLiteral("billing..sp_Cash_LoadORNumber"), {" OR0000998A "});
        QVERIFY(!rs.Eof());
        QCOMPARE(rs.Fields("RefNum").AsString(), QStringLiteral("OR0000998A"));
        QCOMPARE(rs.Fields("Status").AsString(), QStringLiteral("C"));
        // Compared as text, so the form matters too: a whole amount comes without decimals, 350
        // and not 350.00.
        QCOMPARE(rs.Fields("Amount").AsString(), QStringLiteral("350"));
        QCOMPARE(rs.Fields("PaymentFrom").AsString(), QStringLiteral("FLORES, GRACE UY"));
        QVERIFY(call(QStringLiteral("billing..sp_Cash_LoadORNumber"), {"OR9999999Z"}).Eof());
    }

    // Both look-ups by number read the one header row, a temporary receipt's as well.
    void receiptLookUpsShareTheRow()
    {
        for (const QString &procedure : {QStringLiteral("billing..sp_Cash_LoadORNumber"),
                                         QStringLiteral("billing..sp_Cash_LoadReceipt")}) {
            Recordset rs = call(procedure, {"PR1234568A"});
            QVERIFY(!rs.Eof());
            QStringList cells;
            for (const char *name :
                 {"RefNum", "Status", "Amount", "CutOffDate", "PaymentFrom", "IDNum", "Hospnum"})
                cells << rs.Fields(QString::fromLatin1(name)).AsString();
            // CutOffDate, at index 3, is only checked to be filled. The fixed values are therefore
            // compared in two parts around it, indexes 0 to 2 and 4 to 6.
            QCOMPARE(cells.mid(0, 3), (QStringList {"PR1234568A", "", "250.5"}));
            QVERIFY(!cells[3].isEmpty());
            QCOMPARE(cells.mid(4), (QStringList {"QUIMPO, ERNESTO LIM", "1005", "100007"}));
        }
    }

    // Kind 1 exact, 2 the count, 0 the list with the description first and the code second.
    void kindProcedures_data()
    {
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("exactColumn");
        // When this is empty, no code equals the text and kind 1 must return no row.
        QTest::addColumn<QString>("exactValue");
        QTest::addColumn<QList<QStringList>>("list"); // first two columns

        // The list finds a code as well as a description: 2 brings up HOSPITAL BILL, which has no
        // 2 in its description.
        QTest::newRow("account code by number")
                << "billing..spCash_SearchAccountCodes"
                << "2"
                << "PaymentDesc"
                << "HOSPITAL BILL" << QList<QStringList> {{"HOSPITAL BILL", "2"}};
        // The text is in lower case and the description found in upper case, so the search must
        // ignore case.
        QTest::newRow("account codes by description")
                << "billing..spCash_SearchAccountCodes"
                << "pro"
                << "PaymentDesc"
                << "" << QList<QStringList> {{"PROFESSIONAL FEES", "8"}};
        QTest::newRow("other charges leave the discounts out")
                << "billing..spCash_SearchRevenueOtherCharges"
                << "C"
                << "Revenue"
                << "" << QList<QStringList> {{"CENTRAL SUPPLY", "CS"}, {"CT SCAN", "CT"}};
        QTest::newRow("discount code")
                << "billing..spCash_SearchDiscountCodes"
                << "SD"
                << "Revenue"
                << "STAFF DISCOUNT" << QList<QStringList> {{"STAFF DISCOUNT", "SD"}};
        // CF is listed although its code has no S in it: it is found by its name, SENIOR CITIZEN
        // DISCOUNT.
        QTest::newRow("discount codes by name")
                << "billing..spCash_SearchDiscountCodes"
                << "S"
                << "Revenue"
                << ""
                << QList<QStringList> {{"SENIOR CITIZEN DISCOUNT", "CF"}, {"STAFF DISCOUNT", "SD"}};
    }
    void kindProcedures()
    {
        QFETCH(QString, procedure);
        QFETCH(QString, text);
        QFETCH(QString, exactColumn);
        QFETCH(QString, exactValue);
        QFETCH(QList<QStringList>, list);

        Recordset exact = call(procedure, {QStringLiteral("1"), text});
        QCOMPARE(exact.RowCount(), exactValue.isEmpty() ? 0 : 1);
        if (!exactValue.isEmpty())
            QCOMPARE(exact.Text(exactColumn), exactValue);

        // The count must agree with the number of rows that kind 0 lists for the same text, 2 for
        // the text S.
        Recordset count = call(procedure, {QStringLiteral("2"), text});
        QCOMPARE(count.Fields(QStringLiteral("RecCount")).AsInt(), list.size());

        QList<QStringList> listed;
        // Only the first two columns are compared, so further columns in a list do not matter
        // here.
        for (const QStringList &r : rows(call(procedure, {QStringLiteral("0"), text})))
            listed << r.mid(0, 2);
        QCOMPARE(listed, list);
    }

    // This loader takes no values and returns the code before the description, the reverse of the
    // search procedures. Searching with an empty text lists every discount, so both must give the
    // same number of rows.
    void discountTypesAreOneSetOfRows()
    {
        QList<QStringList> loaded = rows(call(QStringLiteral("Billing..Cashier_LoadDiscount"), {}));
        QCOMPARE(loaded,
                 (QList<QStringList> {{"CF", "SENIOR CITIZEN DISCOUNT"},
                                      {"GD", "GENERAL DISCOUNT"},
                                      {"QF", "QFS DISCOUNT"},
                                      {"SD", "STAFF DISCOUNT"}}));
        Recordset all = call(QStringLiteral("billing..spCash_SearchDiscountCodes"),
                             {QStringLiteral("0"), QString()});
        QCOMPARE(all.RowCount(), loaded.size());
    }

    void hospitalNumberPutsTheExactNumberFirst()
    {
        // One number equals the search text 1000, one only begins with it, and the third patient
        // has it in the last name. The middle names cover NULL, a real value and an empty one.
        c.Execute(
                QStringLiteral("INSERT INTO patient_data..tbMaster (HospNum, LastName, FirstName, "
                               "MiddleName) VALUES ('10000', 'ABAD', 'LINA', NULL), "
                               "('1000', 'ZAMORA', 'NOEL', 'DY'), ('77', '1000 BLANCO', 'X', '')"));
        Recordset rs = call(QStringLiteral("billing..spCash_SearchHospitalNumber"),
                            {QStringLiteral("1000")});
        QCOMPARE(rs.FieldNames(), (QStringList {"Patient Name", "HospNo"}));
        const QList<QStringList> got = rows(rs);
        // ZAMORA stands before ABAD, so the number decides the order here and not the name.
        // Reading with value() gives an empty list for a missing row, which fails the comparison
        // instead of reading past the end.
        QCOMPARE(got.value(0), (QStringList {"ZAMORA, NOEL DY", "1000"}));
        // Without a middle name the blank after the first name stays, so the expected text ends in
        // one.
        QCOMPARE(got.value(1), (QStringList {"ABAD, LINA ", "10000"}));
        QCOMPARE(got.value(2).value(1), QStringLiteral("100001"));
        QCOMPARE(got.last(), (QStringList {"1000 BLANCO, X ", "77"}));
        QCOMPARE(got.size(), 11); // 1000, 10000, 100001 to 100008, and 77 by its name

        // By last name, in name order; an apostrophe is a letter like any other.
        c.Execute(
                QStringLiteral("INSERT INTO patient_data..tbMaster (HospNum, LastName, FirstName) "
                               "VALUES ('90001', 'O''NEIL', 'ANA'), ('90002', 'ONG', 'BEN')"));
        // The quote is doubled only inside the SQL literal. The search text is passed as a value
        // and holds it once. ONG shares the O but not the quote, so it must stay out.
        QCOMPARE(rows(call(QStringLiteral("billing..spCash_SearchHospitalNumber"),
                           {QStringLiteral("O'")})),
                 (QList<QStringList> {{"O'NEIL, ANA ", "90001"}}));
        QCOMPARE(rows(call(QStringLiteral("billing..spCash_SearchHospitalNumber"),
                           {QStringLiteral("santiago")})),
                 (QList<QStringList> {{"SANTIAGO, ANTONIO LIM", "100001"}}));
        // Letter case folds beyond ASCII, through the index as well.
        c.Execute(
                QStringLiteral("INSERT INTO patient_data..tbMaster (HospNum, LastName, FirstName) "
                               "VALUES ('90003', 'ÑOÑO', 'ИВАН')"));
        // SQLite's own LIKE folds only ASCII letters and would not match ñ with Ñ, so this row
        // depends on wider folding being in place.
        QCOMPARE(rows(call(QStringLiteral("billing..spCash_SearchHospitalNumber"),
                           {QStringLiteral("ñoñ")})),
                 (QList<QStringList> {{"ÑOÑO, ИВАН ", "90003"}}));
    }

    void listsStopAtTheLimit()
    {
        c.BeginTrans();
        // Inserts 20 patients more than the limit, so the result has the expected size only if the
        // list is cut. The counter is padded to four digits, L0000, L0001 and so on, which keeps
        // the numbers distinct. One transaction spares a commit for each insert.
        for (int i = 0; i < search::MaxListRows + 20; ++i)
            c.Execute(QStringLiteral("INSERT INTO patient_data..tbMaster (HospNum, LastName) "
                                     "VALUES (?, 'LIMITTEST')"),
                      {QStringLiteral("L%1").arg(i, 4, 10, QLatin1Char('0'))});
        c.CommitTrans();
        QCOMPARE(call(QStringLiteral("billing..spCash_SearchHospitalNumber"),
                      {QStringLiteral("LIMIT")})
                         .RowCount(),
                 search::MaxListRows);
    }

    // The prefix filters of the look-ups read their indexes, not the whole table.
    void prefixFiltersUseTheirIndexes_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("index");
        // SQLite itself gives this name to the index behind a UNIQUE or PRIMARY KEY constraint, so
        // changing the table's constraints can change it.
        QTest::newRow("hospital number") << "patient_data.tbMaster"
                                         << "HospNum"
                                         << "sqlite_autoindex_tbMaster_1";
        QTest::newRow("patient name") << "patient_data.tbMaster"
                                      << "LastName"
                                      << "ixMasterName";
        QTest::newRow("employee") << "password.tbPasswordMaster"
                                  << "LastName"
                                  << "ixPasswordMainLastName";
        QTest::newRow("account code") << "build_file.tbCoPaymentType"
                                      << "PaymentDesc"
                                      << "ixPaymentTypeDesc";
        QTest::newRow("revenue") << "build_file.tbCoRevenueCode"
                                 << "ItemName"
                                 << "ixRevenueCodeName";
        QTest::newRow("deposit type") << "build_file.tbCoDepositType"
                                      << "Description"
                                      << "ixDepositTypeDesc";
        QTest::newRow("card") << "build_file.tbCoCard"
                              << "Card"
                              << "ixCardName";
    }
    void prefixFiltersUseTheirIndexes()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, index);
        // The cast gives null for any other kind of backend, and the check below then ends the
        // test before the pointer is used.
        auto *backend = dynamic_cast<SqliteBackend *>(c.backend());
        QVERIFY(backend);
        // EXPLAIN QUERY PLAN is SQLite's own statement: it returns the steps chosen for the query
        // without running it. The pattern is bound three times for the one condition that
        // IndexedLike builds.
        Recordset plan = backend->runNative(
                QStringLiteral("EXPLAIN QUERY PLAN SELECT * FROM %1 WHERE %2")
                        .arg(table, search::IndexedLike(column)),
                {QStringLiteral("SA%"), QStringLiteral("SA%"), QStringLiteral("SA%")});
        QStringList details;
        // The last column of a plan row holds the readable description of the step.
        for (const QStringList &r : rows(plan))
            details << r.last();
        // A step that uses an index names it after the word INDEX, as in "USING INDEX
        // ixMasterName". The whole plan is printed when the name is not there.
        QVERIFY2(details.join(QLatin1Char(' ')).contains(QStringLiteral("INDEX ") + index),
                 qPrintable(details.join(QLatin1String(" / "))));
    }

    void employeeViewHoldsNoPassword()
    {
        // SELECT * returns all columns that can be read under this name, so adding a password
        // column there would change the field names and fail the test.
        Recordset rs = c.Execute(QStringLiteral("SELECT * FROM Password..tbPasswordMaster"));
        QCOMPARE(rs.FieldNames(),
                 (QStringList {"EmployeeID", "LastName", "FirstName", "Middlename"}));
        QVERIFY(rs.RowCount() > 0);
    }
};

// The class is defined in a .cpp file, so the moc output for its Q_OBJECT has to be included at
// the end.
QTEST_GUILESS_MAIN(tst_lookupprocs)
#include "tst_lookupprocs.moc"
