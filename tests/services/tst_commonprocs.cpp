// The common procedures: number reading, key filter and shape checks; the look-ups on the
// embedded server (employees, revenue locations, doctors' rates, discharge notices, the
// patient's account check) and the server procedures behind them; the grid and window aids.
#include "platform/db/ProcedureRegistry.h"
#include "platform/ui/Display.h"
#include "platform/ui/testing/UiScript.h"
#include "services/Module1.h"
#include "services/Module2.h"
#include "services/StockCard.h"
#include "tests/support/SignedInFixture.h"

#include <QApplication>
#include <QScreen>
#include <QTableWidget>

namespace {

// The smallest grid: rows of cell texts and a current row.
class FakeGrid : public IGridCells
{
public:
    FakeGrid(QList<QStringList> rows, int current)
        : m_rows(std::move(rows))
        , m_current(current)
    {
    }
    int Rows() const override { return int(m_rows.size()); }
    int Row() const override { return m_current; }
    // QList::value gives a default-built element for an index out of range, so a row or column off
    // the grid reads as empty text instead of failing.
    QString GetText(int row, int col) const override { return m_rows.value(row).value(col); }

private:
    QList<QStringList> m_rows;
    int m_current;
};

} // namespace

// The fixture is a member, so one database serves the whole run. The expected values in the data
// tables below rest on the rows that initTestCase inserts; change a seeded row and the matching
// table must follow.
class tst_commonprocs : public QObject
{
    Q_OBJECT

    SignedInFixture db;

private slots:
    // Qt Test runs this once, before the first test. The database has to be open before the
    // inserts. Each group of rows pairs an ordinary record with the NULL, blank or odd-case ones
    // that the look-ups treat differently.
    void initTestCase()
    {
        db.Open();
        // The middle name covers four shapes: filled, NULL, one blank and empty. The doubled quote
        // is SQL's escape, so E4's last name is stored as o'neil.
        db.Exec(QStringLiteral(
                "INSERT INTO PASSWORD..tbPasswordMain (EmployeeID, LastName, FirstName, "
                "MiddleName) VALUES "
                "('E1', 'DELA CRUZ', 'JUAN', 'santos'), ('E2', 'reyes', 'maria', NULL), "
                "('E3', 'CRUZ', 'ANA', ' '), ('E4', 'o''neil', 'mary ann', ''), ('E5', NULL, NULL, "
                "NULL)"));
        // LB and XR both lack a stock location, one as NULL and one as empty text;
        // stockCardRevenue expects the same fallback for both.
        db.Exec(QStringLiteral(
                "INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, LocationID) VALUES "
                "('PC', 'PHARMACY (CASH)', 'PH'), ('LB', 'LABORATORY', NULL), ('XR', 'X-RAY', "
                "'')"));
        // 12.5 and 7.4 lie on either side of the rounding rule, while 0 and NULL are the two rates
        // that must come out as empty text.
        db.Exec(QStringLiteral(
                "INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, WithHoldingTax) VALUES "
                "('D1', 'AQUINO', 10), ('D2', 'BERNARDO', 0), ('D3', 'CASTILLO', NULL), "
                "('D4', 'DIAZ', 12.5), ('D5', 'ESTRADA', 7.4)"));
        // 1003 has a notice row without a date, which separates "a row exists" from "a notice was
        // given".
        db.Exec(QStringLiteral(
                "INSERT INTO Station..tbNurseDischargeNotice (IDNum, NoticeDate) VALUES "
                "('1002', '2026-12-20 09:30:00'), ('1003', NULL)"));
        // The empty street of 100004 checks that the joined address has no leading comma.
        db.Exec(QStringLiteral(
                "INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, HouseStreet, "
                "Barangay) VALUES "
                "('100001', 'SANTIAGO', 'ANTONIO', '12 Acacia Street', 'San Roque'), "
                "('100004', 'FLORES', 'GRACE', '', 'Bagong Silang')"));
        // 1001 has an empty account and no discharge date. 1002 stores its account as c002 while
        // the company table holds C002, so the company is found without regard to case but the
        // spelling stays visible in the results.
        db.Exec(QStringLiteral(
                "INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, RoomID, DcrDate, AccountNum) "
                "VALUES ('1001', '100001', '301-A', NULL, ''), "
                "('1002', '100001', '305-B', '2026-12-20 10:00:00', 'c002')"));
        db.Exec(QStringLiteral(
                "INSERT INTO PATIENT_DATA..tbOutpatient (IDNum, HospNum, AccountNum) "
                "VALUES ('O2002', '100004', 'C001')"));
        db.Exec(QStringLiteral(
                "INSERT INTO BUILD_FILE..tbCoCompany (AccountNum, Company, Class) VALUES "
                "('C001', 'HARBOR SHIPPING CORPORATION', 'C'), ('C002', 'RIVERSIDE MUTUAL', 'Q')"));
    }

    // The state's connections close before the program's statics go.
    void cleanupTestCase() { ResetState(); }

    // Runs before each test function and each data row. Some tests leave the state's connection
    // reset or unopened, so every one begins with a new sign-in.
    void init() { db.SignIn(QStringLiteral("0001")); }

    // The column "value" is for NumberOrZero and "trimmed" for TrimmedNumberOrZero. Both functions
    // are held to the same results in all these rows.
    void numberOrZero_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("trimmed");
        QTest::newRow("empty") << "" << 0.0 << 0.0;
        QTest::newRow("blanks") << "   " << 0.0 << 0.0;
        QTest::newRow("letters") << "abc" << 0.0 << 0.0;
        // The text must be a number as a whole: no leading part is taken, so this gives 0 and not
        // 12.
        QTest::newRow("digits then letters") << "12abc" << 0.0 << 0.0;
        QTest::newRow("grouped amount") << "1,234.50" << 1234.5 << 1234.5;
        QTest::newRow("signed") << "-12.5" << -12.5 << -12.5;
        QTest::newRow("exponent") << "1.5E3" << 1500.0 << 1500.0;
        QTest::newRow("point only") << "." << 0.0 << 0.0;
        QTest::newRow("two points") << "1.2.3" << 0.0 << 0.0;
        QTest::newRow("leading point") << ".75" << 0.75 << 0.75;
        // NumberOrZero, too, must ignore the outer blanks, although only its sibling has trimming
        // in its name.
        QTest::newRow("surrounding blanks") << "  42  " << 42.0 << 42.0;
        QTest::newRow("sign alone") << "-" << 0.0 << 0.0;
        // The largest double is about 1.8E308, so this overflows; the result must be 0, not
        // infinity.
        QTest::newRow("beyond a Double") << "1E999" << 0.0 << 0.0;
    }
    void numberOrZero()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QFETCH(double, trimmed);
        // QCOMPARE compares doubles with a relative tolerance, which shrinks to nothing at zero,
        // so the zero rows need an exact 0.
        QCOMPARE(Module1::NumberOrZero(text), value);
        QCOMPARE(Module1::TrimmedNumberOrZero(text), trimmed);
    }

    // Two shapes pass: digits followed by a capital B, or a capital T followed by digits. Either
    // needs at least one digit, and the letters are matched with case.
    void isBatchOrTransRef_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("expected");
        QTest::newRow("batch") << "12345B" << true;
        QTest::newRow("one digit and B") << "1B" << true;
        QTest::newRow("transaction reference") << "T000123" << true;
        QTest::newRow("digits alone") << "12345" << false;
        QTest::newRow("B alone") << "B" << false;
        QTest::newRow("T alone") << "T" << false;
        QTest::newRow("lower-case t") << "t000123" << false;
        QTest::newRow("lower-case b") << "12345b" << false;
        QTest::newRow("T and letters") << "T12A" << false;
        QTest::newRow("letter then B") << "AB" << false;
        QTest::newRow("empty") << "" << false;
    }
    void isBatchOrTransRef()
    {
        QFETCH(QString, text);
        QFETCH(bool, expected);
        QCOMPARE(Module1::IsBatchOrTransRef(text), expected);
    }

    // Only a to z and the apostrophe are changed; other keys, control keys such as backspace
    // included, must come back as they went in.
    void upperCaseKey_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expected");
        QTest::newRow("a") << int('a') << int('A');
        QTest::newRow("z") << int('z') << int('Z');
        QTest::newRow("apostrophe") << int('\'') << int('`');
        QTest::newRow("digit") << int('7') << int('7');
        QTest::newRow("upper-case letter") << int('Q') << int('Q');
        QTest::newRow("backspace") << 8 << 8;
        // The range is plain a to z, so an accented lower-case letter keeps its code.
        QTest::newRow("accented letter") << 233 << 233;
        // Code 123, one past z (122). A range one too long would subtract 32 and give 91, an
        // opening square bracket.
        QTest::newRow("brace after z") << int('{') << int('{');
        // Code 96, one before a (97), guards the lower end in the same way. It is also what the
        // apostrophe turns into, so a second pass changes nothing.
        QTest::newRow("backtick before a") << int('`') << int('`');
    }
    void upperCaseKey()
    {
        QFETCH(int, key);
        QFETCH(int, expected);
        QCOMPARE(int(Module2::UpperCaseKey(qint16(key))), expected);
    }

    // The name is rebuilt with capitalised words, but the initials are the stored first letters
    // with their case untouched: 'santos' gives "S." in the name and "s" in the initials.
    void employeeNameAndInitials_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("initials");
        QTest::newRow("upper case, middle initial") << "E1"
                                                    << "Juan S. Dela Cruz"
                                                    << "JsD";
        QTest::newRow("lower case, NULL middle name") << "E2"
                                                      << "Maria Reyes"
                                                      << "mr";
        // One blank is not an empty middle name: the blank itself is taken as the initial. "Ana",
        // a space, the blank, a point, a space and "Cruz" give two spaces before the point.
        QTest::newRow("middle name of one blank") << "E3"
                                                  << "Ana  . Cruz"
                                                  << "A C";
        // Each name field gives one initial, so "mary ann" adds only "m". An apostrophe does not
        // start a new word, hence the small n in O'neil.
        QTest::newRow("two first names, apostrophe") << "E4"
                                                     << "Mary Ann O'neil"
                                                     << "mo";
        // The space between first and last name survives when both are NULL. This tells an empty
        // record from a missing one, which gives no text at all.
        QTest::newRow("all NULL") << "E5"
                                  << " "
                                  << "";
        QTest::newRow("no row") << "E9"
                                << ""
                                << "";
        // The database matches the key without case, so e1 finds E1.
        QTest::newRow("key compared without case") << "e1"
                                                   << "Juan S. Dela Cruz"
                                                   << "JsD";
    }
    void employeeNameAndInitials()
    {
        QFETCH(QString, id);
        QFETCH(QString, name);
        QFETCH(QString, initials);
        QCOMPARE(Module1::GetEmployeeName(id), name);
        QCOMPARE(Module1::GetEmployeeInitials(id), initials);
    }

    // A NULL location and an unknown code look alike to the caller. QCOMPARE also treats a null
    // QString and an empty one as equal, so these checks do not fix which of the two is returned.
    void revenueLocation()
    {
        QCOMPARE(Module1::GetRevenueLocation(QStringLiteral("PC")), QStringLiteral("PH"));
        QCOMPARE(Module1::GetRevenueLocation(QStringLiteral("LB")), QString());
        QCOMPARE(Module1::GetRevenueLocation(QStringLiteral("ZZ")), QString());
    }

    // The result is a revenue code, not a location: PC has location PH, yet PC itself comes back,
    // in capitals even when asked for as "pc".
    void stockCardRevenue()
    {
        QCOMPARE(StockCard::GetStockCardRevenueID(QStringLiteral("PC")), QStringLiteral("PC"));
        QCOMPARE(StockCard::GetStockCardRevenueID(QStringLiteral("pc")), QStringLiteral("PC"));
        // No stock location, or not on file: the pharmacy.
        QCOMPARE(StockCard::GetStockCardRevenueID(QStringLiteral("LB")), QStringLiteral("PH"));
        QCOMPARE(StockCard::GetStockCardRevenueID(QStringLiteral("XR")), QStringLiteral("PH"));
        QCOMPARE(StockCard::GetStockCardRevenueID(QStringLiteral("ZZ")), QStringLiteral("PH"));
    }

    // The rate comes back as whole-number text. A zero rate, a NULL rate and an unknown doctor all
    // give empty text, so a caller cannot tell them apart.
    void doctorDefaultWithheld_data()
    {
        QTest::addColumn<QString>("doctor");
        QTest::addColumn<QString>("expected");
        QTest::newRow("10") << "D1"
                            << "10";
        QTest::newRow("0") << "D2"
                           << "";
        QTest::newRow("NULL") << "D3"
                              << "";
        // 12.5 becomes 13; rounding halves to the even number would give 12.
        QTest::newRow("half rounds up") << "D4"
                                        << "13";
        QTest::newRow("rounds down") << "D5"
                                     << "7";
        QTest::newRow("no row") << "D9"
                                << "";
    }
    void doctorDefaultWithheld()
    {
        QFETCH(QString, doctor);
        QFETCH(QString, expected);
        QCOMPARE(Module1::GetDoctorDefaultWithheld(doctor), expected);
    }

    // D1 gives "10" on a working connection, so empty text here can only come from the failure.
    // Two failures are tried: a connection object that was never opened, then no connection object
    // at all.
    void doctorDefaultWithheldSwallowsErrors()
    {
        State().DbConnection = std::make_shared<db::Connection>(); // never opened
        QCOMPARE(Module1::GetDoctorDefaultWithheld(QStringLiteral("D1")), QString());
        State().DbConnection.reset();
        QCOMPARE(Module1::GetDoctorDefaultWithheld(QStringLiteral("D1")), QString());
    }

    // Unlike the doctor's rate, these look-ups pass DbError on, so their callers must be ready for
    // it.
    void otherLookupsLetErrorsRise()
    {
        State().DbConnection = std::make_shared<db::Connection>();
        QVERIFY_THROWS_EXCEPTION(db::DbError, Module1::GetEmployeeName(QStringLiteral("E1")));
        QVERIFY_THROWS_EXCEPTION(db::DbError, Module1::GetRevenueLocation(QStringLiteral("PC")));
    }

    void dischargeNotice()
    {
        // Read on the login component's connection.
        State().DbConnection.reset();
        // Only 1002 has a notice with a date. 1003 fails on its NULL date and 1001 because it has
        // no notice row.
        QVERIFY(Module1::HasDischargeNotice(QStringLiteral("1002")));
        QVERIFY(!Module1::HasDischargeNotice(QStringLiteral("1003"))); // no notice date
        QVERIFY(!Module1::HasDischargeNotice(QStringLiteral("1001")));
        QVERIFY(Module1::IsCardHolder(QStringLiteral("100001")));
    }

    // The row lists the texts in the order in which the test reads its columns; both lists must
    // change together.
    void otherInfoRows_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>(
                "row"); // RoomID, Hospnum, Address, Company, AccountNum, bclass
        // With an empty account the hospital number stands in for it, the company reads PERSONAL
        // and the class is empty.
        QTest::newRow("in-patient, personal account")
                << "1001" << QStringList {"301-A",    "100001", "12 Acacia Street, San Roque",
                                          "PERSONAL", "100001", ""};
        // The company is matched without case, but the account keeps the patient's own spelling,
        // c002.
        QTest::newRow("in-patient, company account")
                << "1002"
                << QStringList {
                           "305-B", "100001", "12 Acacia Street, San Roque", "RIVERSIDE MUTUAL",
                           "c002",  "Q"};
        // An out-patient has no room, so RoomID is empty. The empty street is dropped together
        // with its comma.
        QTest::newRow("out-patient")
                << "O2002"
                << QStringList {"",     "100004", "Bagong Silang", "HARBOR SHIPPING CORPORATION",
                                "C001", "C"};
    }
    void otherInfoRows()
    {
        QFETCH(QString, id);
        QFETCH(QStringList, row);
        // Calls the server procedure directly on the fixture's connection, so the shape of its row
        // is checked apart from the Module1 code.
        db::Recordset rs = db.connection
                                   ->Execute(db::ProcedureCall(
                                                     QStringLiteral("Billing..spCash_GetOtherInfo"))
                                                     .Text(id))
                                   .First();
        QCOMPARE(rs.RecordCount(), 1);
        QStringList got;
        for (const char *column :
             {"RoomID", "Hospnum", "Address", "Company", "AccountNum", "bclass"})
            got << rs.Text(QLatin1String(column));
        QCOMPARE(got, row);
        QCOMPARE(rs.Number(QStringLiteral("CreditLimit")), 0.0);
        // Only 1002 has a discharge date; 1001 and the out-patient must give NULL. A new data row
        // for another undischarged in-patient has to be added to this condition.
        QCOMPARE(rs.Fields(QStringLiteral("DcrDate")).IsNull(),
                 id == QLatin1String("1001") || id.startsWith('O'));
    }

    // An unknown patient is not an error: the call still yields a first recordset, already at its
    // end.
    void otherInfoNoRow()
    {
        db::Recordset rs = db.connection
                                   ->Execute(db::ProcedureCall(
                                                     QStringLiteral("Billing..spCash_GetOtherInfo"))
                                                     .Text("9999"))
                                   .First();
        QVERIFY(rs.Eof());
    }

    // An empty question means that no box may appear, and the answer in that row is then unused.
    // Answers pass through the table as ints and are cast back in the test.
    void confirmCompanyAccount_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("question"); // empty: no question
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("expected");
        const QString ask = QStringLiteral("Patient account is different from company payment. Do "
                                           "you wish to continue?\n (%1)");
        const int yes = int(ui::Answer::Yes), no = int(ui::Answer::No);
        // With no patient row the check fails outright, without offering the user a choice.
        QTest::newRow("no row: false, no question") << "9999"
                                                    << "C002"
                                                    << "" << no << false;
        QTest::newRow("same account") << "1002"
                                      << "c002"
                                      << "" << no << true;
        // The accounts are compared with case: the stored c002 differs from C002, so the user is
        // asked although both name the same company.
        QTest::newRow("case differs, Yes") << "1002"
                                           << "C002" << ask.arg("RIVERSIDE MUTUAL") << yes << true;
        QTest::newRow("case differs, No") << "1002"
                                          << "C002" << ask.arg("RIVERSIDE MUTUAL") << no << false;
        QTest::newRow("personal account, No") << "1001"
                                              << "C001" << ask.arg("PERSONAL") << no << false;
        // 1001 has no account of its own, so the comparison uses its hospital number; that matches
        // and no question follows.
        QTest::newRow("personal account is the hospital number") << "1001"
                                                                 << "100001"
                                                                 << "" << no << true;
    }
    void confirmCompanyAccount()
    {
        QFETCH(QString, id);
        QFETCH(QString, account);
        QFETCH(QString, question);
        QFETCH(int, answer);
        QFETCH(bool, expected);
        ui::testing::UiScript script;
        // The box must match in text, buttons, icon and title. The second button is the default,
        // so pressing Enter means No.
        if (!question.isEmpty())
            script.ExpectBox(question, ui::YesNo | ui::Question | ui::DefaultButton2,
                             QStringLiteral("Message"), ui::Answer(answer));
        QCOMPARE(Module1::ConfirmCompanyAccount(id, account), expected);
        // Done() and the count work together: an expected box must have appeared, and a row
        // without a question must have shown none.
        QVERIFY(script.Done());
        QCOMPARE(script.Shown().size(), question.isEmpty() ? 0 : 1);
    }

    // The search runs from firstRow to the last row and skips the current one, so a cell being
    // edited is not its own duplicate. Outer blanks are ignored, case is not.
    void gridHasDuplicate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("firstRow");
        QTest::addColumn<int>("current");
        QTest::addColumn<bool>("expected");
        // Row 0 is the heading; row 2 and row 3 hold the same medicine.
        QTest::newRow("another row holds it") << "MED2" << 1 << 1 << 2 << true;
        QTest::newRow("blanks ignored on both sides") << " MED2 " << 1 << 1 << 1 << true;
        QTest::newRow("only the current row holds it") << "MED1" << 1 << 1 << 1 << false;
        // CODE stands only in row 0, and the search starts at row 1; the next case starts at 0 and
        // finds it.
        QTest::newRow("before the first row") << "CODE" << 1 << 1 << 3 << false;
        QTest::newRow("heading searched from row 0") << "CODE" << 1 << 0 << 3 << true;
        QTest::newRow("case matters") << "med2" << 1 << 1 << 1 << false;
        QTest::newRow("other column") << "MED2" << 0 << 1 << 1 << false;
        // MED9 stands only in row 4, the last of five, so a loop that stops one short would miss
        // it.
        QTest::newRow("last row counts") << "MED9" << 1 << 1 << 1 << true;
    }
    void gridHasDuplicate()
    {
        QFETCH(QString, text);
        QFETCH(int, column);
        QFETCH(int, firstRow);
        QFETCH(int, current);
        QFETCH(bool, expected);
        const FakeGrid grid(
                {{"#", "CODE"}, {"1", "MED1"}, {"2", "MED2 "}, {"3", "  MED2"}, {"4", "MED9"}},
                current);
        QCOMPARE(Module2::GridHasDuplicate(grid, column, text, firstRow), expected);
    }

    void setGridCellColor()
    {
        // A grid without rows has no current cell; the call must leave it alone and not add a row.
        QTableWidget empty(0, 3);
        Module2::SetGridCellColor(&empty, true);
        QCOMPARE(empty.rowCount(), 0);

        QTableWidget grid(3, 3);
        // QTableWidget makes no items by itself, so this cell is still null and SetGridCellColor
        // has to create its item before colouring it.
        grid.setCurrentCell(1, 2);
        Module2::SetGridCellColor(&grid, true);
        // Stops the test here if no item was made, before the next lines use the pointer.
        QVERIFY(grid.item(1, 2));
        QCOMPARE(grid.item(1, 2)->background().color(), ui::Color(0x80000018));
        QCOMPARE(grid.item(1, 2)->foreground().color(), ui::Color(0x80000008));
        Module2::SetGridCellColor(&grid, false);
        QCOMPARE(grid.item(1, 2)->background().color(), ui::Color(0x80000005));
        // A cell that was not current must still have no item, which shows that the rest of the
        // grid was not touched.
        QVERIFY(!grid.item(0, 0)); // only the current cell
    }

    // Centres the window across the screen but keeps it at a fixed distance from the top. On a
    // screen 1920 wide starting at 0, a frame 300 wide gets its left edge at (1920 - 300) / 2 =
    // 810.
    void centerFormTop()
    {
        QWidget window;
        window.resize(300, 200);
        Module2::CenterFormTop(&window);
        const QRect screen = window.screen()->geometry();
        QCOMPARE(window.frameGeometry().left(),
                 screen.x() + (screen.width() - window.frameGeometry().width()) / 2);
        // At 15 twips to the pixel, 150 / 15 = 10. The screen's own origin is added because a
        // second screen need not start at 0.
        QCOMPARE(window.frameGeometry().top(), screen.y() + 10); // 150 twips
    }

    // Names may use either separator and any letter case, even on a file system that tells cases
    // apart. A folder does not count as a file.
    void fileExists_data()
    {
        QTest::addColumn<QString>("name"); // after the folder; "" for the folder itself
        QTest::addColumn<bool>("exists");
        QTest::newRow("as written") << "/Reports/Report.rpt" << true;
        QTest::newRow("a \\ separator") << "\\Reports\\Report.rpt" << true;
        QTest::newRow("other letter case") << "/REPORTS/report.RPT" << true;
        QTest::newRow("both") << "\\reports\\REPORT.rpt" << true;
        QTest::newRow("missing") << "\\Reports\\Missing.rpt" << false;
        QTest::newRow("a folder") << "/Reports" << false;
    }

    void fileExists()
    {
        QFETCH(QString, name);
        QFETCH(bool, exists);
        // Each data row gets its own folder, which is removed when the test function returns.
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Reports")));
        QFile file(dir.filePath(QStringLiteral("Reports/Report.rpt")));
        // Opening for writing creates the file. Nothing is written, so a file of zero length must
        // count as existing.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QCOMPARE(Module2::FileExists(dir.path() + name), exists);
        // An empty name must give false, not resolve to the current folder.
        QVERIFY(!Module2::FileExists(QString()));
    }
};

// Supplies main() with the application object that the widget tests need. The class is declared in
// a .cpp file, so its generated moc code has to be included after it.
QTEST_MAIN(tst_commonprocs)
#include "tst_commonprocs.moc"
