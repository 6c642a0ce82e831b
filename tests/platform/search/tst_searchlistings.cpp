// The listings of the search components on the demo data: the record fields each one
// gives, the exact look-up and the typed filter.
#include "platform/db/Connection.h"
#include "platform/db/SqlAdapter.h"
#include "platform/db/SqliteBackend.h"
#include "platform/search/SearchListings.h"
#include "server/Server.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace search;

// Each test asks FindListing for a listing by number and runs ExactRows or ListRows on the one
// database opened in initTestCase. Since that database is shared, a test that writes rows must
// take them out again, or later row counts and orders would change.
class tst_searchlistings : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Declared after m_dir so that it is destroyed first: members go in reverse order, and the
    // connection has to end before the temporary folder holding its data is removed.
    db::Connection m_db;

private slots:
    // Qt Test runs this once before all tests. If a check fails here, the tests are not run at
    // all, so none of them has to check the connection again.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        server::Install();
        m_db.Open(QStringLiteral("Provider=Embedded;Data Source=%1;Demo=True").arg(m_dir.path()));
    }

    // The code is written as a user may type it, the fields as the record must hold them: "d002"
    // has to find D002 and "o2001" has to find O2001, so the exact look-up ignores letter case.
    void exactRecord_data()
    {
        QTest::addColumn<int>("listing");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("fields"); // name=value

        QTest::newRow("doctor") << 1 << QString() << "d002"
                                << QStringList {"ResultCode=D002", "LastName=Bernardo",
                                                "FirstName=Elena"};
        QTest::newRow("company") << 3 << QString() << "C002"
                                 << QStringList {"ResultCode=C002",
                                                 "CompanyName=RIVERSIDE MUTUAL HEALTH PLAN",
                                                 "Class=Q"};
        QTest::newRow("lab exam") << 18 << QString() << "LB003"
                                  << QStringList {"ResultCode=LB003", "LABEXAM=FASTING BLOOD SUGAR",
                                                  "RateA=180.5", "RateB=190", "RateE=220"};
        QTest::newRow("x-ray exam")
                << 29 << QString() << "XR001"
                << QStringList {"ResultCode=XR001", "XRayExam=CHEST PA", "RateA=450"};
        QTest::newRow("heart station")
                << 17 << QString() << "HS001"
                << QStringList {"hsexam=ELECTROCARDIOGRAM (ECG)", "RateC=450"};
        QTest::newRow("audiometry") << 12 << QString() << "AU001"
                                    << QStringList {"AudExam=PURE TONE AUDIOMETRY", "RateA=900"};
        QTest::newRow("ct scan") << 14 << QString() << "CT001"
                                 << QStringList {"CTExam=CT SCAN OF THE HEAD, PLAIN", "RateD=5400"};
        QTest::newRow("nuclear") << 20 << QString() << "NU001"
                                 << QStringList {"NuclearExam=THYROID SCAN"};
        QTest::newRow("physical therapy")
                << 23 << QString() << "PT001" << QStringList {"PTExam=THERAPY SESSION"};
        QTest::newRow("respiratory therapy")
                << 25 << QString() << "PA001" << QStringList {"RTSExam=NEBULIZATION"};
        QTest::newRow("ultrasound")
                << 27 << QString() << "US001" << QStringList {"ultraExam=WHOLE ABDOMEN ULTRASOUND"};
        // The only row with a section. Listing 21 needs one to find its items, as
        // sectionsKeepTheirItems shows.
        QTest::newRow("other revenue")
                << 21 << "MS"
                << "MS002"
                << QStringList {"ResultCode=MS002", "OtherRevenue=CERTIFIED TRUE COPY OF RECORDS",
                                "RateA=150"};
        // "AccountCode=" expects a field that is present but empty, which is not the same as a
        // field the record lacks.
        QTest::newRow("revenue") << 101 << QString() << "LB"
                                 << QStringList {"RevenueID=LB", "Revenue=LABORATORY",
                                                 "AccountCode=", "GroupCode=D"};
        QTest::newRow("in-patient discharged")
                << 104 << QString() << "1002"
                << QStringList {
                           "IDNumber=1002",      "HospitalNumber=100002",  "LastName=VILLANUEVA",
                           "FirstName=CARMEN",   "MiddleName=TAN",         "RoomID=305-B",
                           "AdmDate=12/15/2026", "AdmTime=02:05 PM",       "DcrDate=12/20/2026",
                           "DcrTime=10:00 AM",   "BillingDate=12/20/2026", "AccountNum=C002"};
        // A patient with no discharge yet still has the discharge and billing fields, each of them
        // empty, so a caller can read the same names for 1001 as for 1002.
        QTest::newRow("in-patient admitted")
                << 104 << QString() << "1001"
                << QStringList {"IDNumber=1001", "AdmTime=09:30 AM",
                                "DcrDate=", "DcrTime=", "BillingDate="};
        QTest::newRow("out-patient") << 105 << QString() << "o2001"
                                     << QStringList {"IDNumber=O2001",     "HospitalNumber=100004",
                                                     "LastName=FLORES",    "FirstName=GRACE",
                                                     "AdmDate=12/21/2026", "DcrDate=12/21/2026",
                                                     "DcrTime=11:45 AM",   "AccountNum="};
        // The number is text and keeps its leading zero. HospitalNumber and AdmDate are present
        // and empty for an employee, while DcrTime is missing altogether, which
        // outpatientRecordHasNoAdmissionTime checks.
        QTest::newRow("employee") << 106 << QString() << "0101"
                                  << QStringList {"IDNumber=0101", "LastName=Garcia",
                                                  "FirstName=Jose", "HospitalNumber=", "AdmDate="};
    }

    void exactRecord()
    {
        QFETCH(int, listing);
        QFETCH(QString, section);
        QFETCH(QString, code);
        QFETCH(QStringList, fields);
        const Listing *l = FindListing(listing);
        // Stops the test before the null pointer that an unknown number gives is dereferenced
        // below.
        QVERIFY(l);
        const QList<PickRow> rows = ExactRows(m_db, *l, code, section);
        // An exact look-up must give one row, not a list of near matches. On any other count the
        // test ends here, so rows[0] below exists.
        QCOMPARE(rows.size(), 1);
        for (const QString &f : fields) {
            // Splits at the first equals sign only: "RateA=180.5" gives the name "RateA" and the
            // value "180.5", and a value that held an equals sign itself would stay whole.
            const QString name = f.section(QLatin1Char('='), 0, 0);
            // Checked apart from the value, so that an expected empty value also proves that the
            // field is there.
            QVERIFY2(rows[0].Record.HasField(name), qPrintable(name));
            QCOMPARE(rows[0].Record.Field(name), f.section(QLatin1Char('='), 1));
        }
        // A row carries one cell for each column the listing shows, however many fields its record
        // has.
        QCOMPARE(rows[0].Cells.size(), l->Shown.size());
    }

    void outpatientRecordHasNoAdmissionTime()
    {
        // Each patient record carries only its own fields.
        const auto rows = ExactRows(m_db, *FindListing(105), QStringLiteral("O2001"));
        QVERIFY(!rows[0].Record.HasField(QStringLiteral("AdmTime")));
        QVERIFY(!ExactRows(m_db, *FindListing(106), QStringLiteral("0101"))[0].Record.HasField(
                QStringLiteral("DcrTime")));
    }

    void sectionsKeepTheirItems()
    {
        // An item code of another section is not found, whichever way it is asked for.
        QVERIFY(ExactRows(m_db, *FindListing(18), QStringLiteral("XR001")).isEmpty());
        // The section limits the exact look-up too: LB001 is a real item, found by listing 18, but
        // not within section MS.
        QVERIFY(ExactRows(m_db, *FindListing(21), QStringLiteral("LB001"), QStringLiteral("MS"))
                        .isEmpty());
        // The section is matched without regard to letter case, as the code is.
        QCOMPARE(ListRows(m_db, *FindListing(21), QString(), QStringLiteral("ms")).size(), 2);
        // Without a section, listing 21 gives nothing rather than the items of all sections.
        QVERIFY(ListRows(m_db, *FindListing(21), QString(), QString()).isEmpty());
        // Listing 29 needs no section from the caller.
        QCOMPARE(ListRows(m_db, *FindListing(29), QString()).size(), 2);
    }

    void typedTextFilters_data()
    {
        QTest::addColumn<int>("listing");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("codes"); // second cell of each row, in order

        QTest::newRow("everything") << 1 << "" << QStringList {"D001", "D002", "D003", "D004"};
        QTest::newRow("last name prefix") << 1 << "ca" << QStringList {"D003"};
        QTest::newRow("code prefix") << 1 << "D00" << QStringList {"D001", "D002", "D003", "D004"};
        QTest::newRow("name with a blank") << 1 << "dela r" << QStringList {"D004"};
        QTest::newRow("no match") << 1 << "zz" << QStringList {};
        // The text stands in the middle of RIVERSIDE MUTUAL HEALTH PLAN, so a company name is
        // searched by any part and not just by its beginning.
        QTest::newRow("company name part") << 3 << "mutual" << QStringList {"C002"};
        QTest::newRow("exam description part") << 18 << "blood" << QStringList {"LB001", "LB003"};
        // As a LIKE wildcard, the percent sign would match every exam. Here it must match only
        // itself, and no exam has one.
        QTest::newRow("wildcards are literal") << 18 << "%" << QStringList {};
        // An underscore taken as a wildcard would stand for any one character and find D001.
        QTest::newRow("underscore is literal") << 1 << "D_01" << QStringList {};
        // Put straight into the SQL text, the apostrophe would end the string literal early. The
        // search has to run without an error and find nothing.
        QTest::newRow("apostrophe") << 1 << "O'Brien" << QStringList {};
        QTest::newRow("in-patients by name") << 104 << "santiago" << QStringList {"1001"};
        QTest::newRow("in-patients by hospital number") << 104 << "100003" << QStringList {"1003"};
        // O2003 comes before O2002, so this row also fails if the list is put in code order.
        QTest::newRow("out-patients by name") << 105 << "SANT" << QStringList {"O2003", "O2002"};
        QTest::newRow("employees by name") << 106 << "men" << QStringList {"0102"};
        QTest::newRow("revenues by name") << 101 << "therapy" << QStringList {"PA", "PT"};
    }

    void typedTextFilters()
    {
        QFETCH(int, listing);
        QFETCH(QString, typed);
        QFETCH(QStringList, codes);
        QStringList got;
        for (const PickRow &r : ListRows(m_db, *FindListing(listing), typed))
            got << r.Cells.value(1);
        // Compares the whole list, so a missing row, an extra row or a different order fails.
        QCOMPARE(got, codes);
    }

    // A typed prefix is found through indexes: no table is scanned and no more rows are
    // sorted than the union of each column's first rows.
    void prefixSearchUsesIndexes_data()
    {
        QTest::addColumn<int>("listing");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("indexes");
        // The texts are pieces of SQLite's query plan. A prefix is searched as a range between two
        // bounds, and SQLite prints these as > and < even where the condition is >= or <=. The
        // index of the name column must come first in each row, because the test uses the first
        // one for the search by name alone.
        QTest::newRow("in-patients") << 104 << "SAN"
                                     << QStringList {"ixMasterNameCI (LastName>? AND LastName<?)",
                                                     "ixPatientHospNum (HospNum>? AND HospNum<?)"};
        // Digits can begin a name as well as a hospital number, so both indexes have to appear.
        QTest::newRow("out-patients") << 105 << "1000"
                                      << QStringList {"ixMasterNameCI (LastName>? AND LastName<?)",
                                                      "ixOutpatientHospNum (HospNum>? AND "
                                                      "HospNum<?)"};
        QTest::newRow("doctors") << 1 << "CA"
                                 << QStringList {"ixCoDoctorName (LastName>? AND LastName<?)"};
    }

    // Gives SQLite's plan for a statement, one line for each step. The SQL is first adapted to
    // SQLite, so the plan is that of the adapted text, with the same parameters. A statement that
    // does not adapt to exactly one step gives an empty list.
    QStringList planOf(const ListStatement &st)
    {
        const QList<db::AdaptedStatement> steps = db::AdaptToSqlite(st.Sql);
        if (steps.size() != 1)
            return {};
        db::Recordset plan
                = dynamic_cast<db::SqliteBackend *>(m_db.backend())
                          ->runNative(QStringLiteral("EXPLAIN QUERY PLAN ") + steps[0].sql,
                                      st.Params);
        QStringList lines;
        for (plan.MoveFirst(); !plan.Eof(); plan.MoveNext())
            lines << plan.Text(QStringLiteral("detail"));
        return lines;
    }

    void prefixSearchUsesIndexes()
    {
        QFETCH(int, listing);
        QFETCH(QString, typed);
        QFETCH(QStringList, indexes);
        const Listing &l = *FindListing(listing);
        // The whole list, for a text several columns begin with.
        QString all = planOf(ListQuery(l, typed, QString(), true)).join(QLatin1Char('\n'));
        // This comes before the check for scans because an empty plan would pass that one: it
        // contains no "SCAN " either.
        for (const QString &index : indexes)
            QVERIFY2(all.contains(index), qPrintable(all));
        // SQLite writes SCAN for a pass over all rows and SEARCH for a look-up through an index or
        // key.
        QVERIFY2(!all.contains(QLatin1String("SCAN ")), qPrintable(all));
        // The rows of the name column alone come in index order: only rows of equal
        // names are sorted.
        const QStringList name
                = planOf(PrefixQuery(l, l.Prefix.last(), typed, QString(), true, false));
        all = name.join(QLatin1Char('\n'));
        // The name column is the last entry of the listing's Prefix, while its index is the first
        // of the test row. Changing either order makes this check look for the wrong index.
        QVERIFY2(all.contains(indexes.first()), qPrintable(all));
        QVERIFY2(!all.contains(QLatin1String("SCAN ")), qPrintable(all));
        // This wording means a sort of all the rows. When only the last sort terms need sorting,
        // SQLite words the line differently, so sorting among equal names still passes.
        QVERIFY2(!all.contains(QLatin1String("USE TEMP B-TREE FOR ORDER BY")), qPrintable(all));
    }

    // The indexed search finds what the plain LIKE finds, letter case folded for all of
    // Unicode, and stops at the list's limit in list order.
    void prefixSearchOverManyPatients()
    {
        auto *embedded = dynamic_cast<db::SqliteBackend *>(m_db.backend());
        // The 1200 patients take these names in turn, 300 each. The last two differ only in letter
        // case, so a search that folds case finds 600 of them.
        const QStringList names {QStringLiteral("ÑOÑO"), QStringLiteral("ИВАНОВ"),
                                 QStringLiteral("Santos"), QStringLiteral("SANTOS")};
        // One transaction for all the inserts, since SQLite would otherwise commit each one by
        // itself, which is far slower.
        m_db.BeginTrans();
        for (int i = 0; i < 1200; ++i) {
            // A 9 and five padded digits: 37 gives 900037. With equal lengths, the numbers sort as
            // text in the same order as by value.
            const QString hosp = QStringLiteral("9%1").arg(i, 5, 10, QLatin1Char('0'));
            m_db.Execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, "
                                        "FirstName) VALUES (?, ?, ?)"),
                         {hosp, names[i % names.size()],
                          QStringLiteral("F%1").arg(i, 4, 10, QLatin1Char('0'))});
            m_db.Execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutpatient (IDNum, HospNum, "
                                        "AdmDate) VALUES (?, ?, ?)"),
                         {QStringLiteral("Q%1").arg(i), hosp,
                          QDateTime(QDate(2026, 1, 1), QTime(8, 0))});
        }
        // A name that begins as hospital numbers do: a text of both kinds.
        m_db.Execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName) "
                                    "VALUES ('8000001', '9000 LAB')"));
        m_db.Execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutpatient (IDNum, HospNum) "
                                    "VALUES ('Q9999', '8000001')"));
        m_db.CommitTrans();
        const Listing &out = *FindListing(105);
        // SQLite's own LIKE folds only ASCII letters, so it would not match ñ with Ñ.
        QCOMPARE(ListRows(m_db, out, QStringLiteral("ñoñ")).size(), 300);
        QCOMPARE(ListRows(m_db, out, QStringLiteral("иван")).size(), 300);
        const QList<PickRow> santos = ListRows(m_db, out, QStringLiteral("santo"));
        QCOMPARE(santos.size(), MaxListRows);
        // In name order: the first 500 of the 600 by first name.
        QCOMPARE(santos.first().Record.Field(QStringLiteral("FirstName")), QStringLiteral("F0002"));
        // The matching patients are 2, 3, 6, 7 and so on, two in every four. The 500th is the
        // second of the 250th pair: 4 * 249 + 3 = 999.
        QCOMPARE(santos.last().Record.Field(QStringLiteral("FirstName")), QStringLiteral("F0999"));
        const QList<PickRow> both = ListRows(m_db, out, QStringLiteral("9000"));
        // The hospital numbers 900000 to 900099 make 100 rows, and the patient named 9000 LAB is
        // found by name.
        QCOMPARE(both.size(), 101);
        QCOMPARE(both.first().Record.Field(QStringLiteral("LastName")), QStringLiteral("9000 LAB"));
        QCOMPARE(both.last().Record.Field(QStringLiteral("HospitalNumber")),
                 QStringLiteral("900097")); // ИВАНОВ sorts last
        // Q119 and Q1190 to Q1199, found by the beginning of the patient's own number.
        QCOMPARE(ListRows(m_db, out, QStringLiteral("q119")).size(), 11);
        // A number's first digit: the first 500 numbers that begin with it (and the name
        // that does), in name order.
        const QList<PickRow> digit = ListRows(m_db, out, QStringLiteral("9"));
        QCOMPARE(digit.size(), MaxListRows);
        QCOMPARE(digit.first().Record.Field(QStringLiteral("LastName")), QStringLiteral("9000 LAB"));
        // Starts at 1 because the first row was found by its name. The other rows must be among
        // 900000 to 900499, which a comparison as text decides correctly at equal lengths.
        for (qsizetype i = 1; i < digit.size(); ++i) {
            const QString number = digit.at(i).Record.Field(QStringLiteral("HospitalNumber"));
            QVERIFY2(number < QLatin1String("900500"), qPrintable(number));
        }
        // Takes out only the rows added above: the demo patients' numbers do not begin with Q or
        // 9. runNative takes SQLite's own form of the table name, not the double-dot form that
        // Execute was given.
        embedded->runNative(
                QStringLiteral("DELETE FROM patient_data.tbOutpatient WHERE IDNum LIKE 'Q%'"));
        embedded->runNative(QStringLiteral("DELETE FROM patient_data.tbMaster WHERE HospNum LIKE "
                                           "'9%' OR HospNum = '8000001'"));
    }

    // Listing numbers have gaps: 1 and 3 exist, 2 does not, and FindListing answers with null.
    void unknownListing() { QVERIFY(!FindListing(2)); }
};

QTEST_GUILESS_MAIN(tst_searchlistings)
#include "tst_searchlistings.moc"
