// The refund-to-doctors workbench: the pending list, its filters and tagging, and Save's
// numbering and processing, on the embedded database.
#include "../support/SearchComponents.h"
#include "../support/SignedInFixture.h"
#include "../support/StandInMainWindow.h"
#include "controls/FlexGrid.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/WriteFault.h"
#include "platform/ui/testing/UiScript.h"
#include "refunds/Screens.h"
#include "refunds/frmDoctorsRefund.h"
#include "shell/ScreenRegistry.h"

#include <QAction>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QtTest>

using ui::testing::Press;
using ui::testing::UiScript;

namespace {

// Shown after a Save that went through. The tests compare it in full.
const QString Completed = QStringLiteral("Refund transactions have been processed and updated. "
                                         "Click OK to exit the program.");
// Only the beginning of the message; the reason follows it, so the tests match it with
// ExpectBoxStartingWith.
const QString NotSaved = QStringLiteral("The refund transactions could not be processed.");

// Eight fees of March 2024 in listing order; rows 5 and 7 share day, patient and doctor.
struct Fee
{
    // Date and time as text. The first ten characters also serve as the fee's cut-off date, and
    // the times keep the fees of one day in a fixed order.
    const char *when;
    // The patient. O2001 is an out-patient, the others are in-patients.
    const char *id;
    const char *doctor;
    int amount;
};
// Grid row n shows entry n, counting from 1, because row 0 is the header. Rows 5 and 7 are both
// patient 1001 and doctor D002 on 5 March, at 10:00 and 12:00, with another patient's fee between
// them at 11:00.
const Fee MarchFees[] = {
        {"2024-03-01 10:00:00", "1001", "D001", 1000},
        {"2024-03-02 10:00:00", "1002", "D002", 2000},
        {"2024-03-03 10:00:00", "O2001", "D001", 300},
        {"2024-03-04 10:00:00", "1003", "D003", 400},
        {"2024-03-05 10:00:00", "1001", "D002", 500},
        {"2024-03-05 11:00:00", "1002", "D001", 600},
        {"2024-03-05 12:00:00", "1001", "D002", 700},
        {"2024-03-06 10:00:00", "1002", "D003", 800},
};

// The texts of one column without the header, so the first entry belongs to grid row 1 and the
// size is the number of lines.
QStringList column(const FlexGrid *grid, int col)
{
    QStringList out;
    for (int r = 1; r < grid->Rows(); ++r)
        out << grid->GetText(r, col);
    return out;
}

// Grid rows that carry the tag icon. Unlike column(), it starts at row 0, so an icon wrongly put
// on the header would be found.
QList<int> pictured(const FlexGrid *grid)
{
    QList<int> out;
    for (int r = 0; r < grid->Rows(); ++r)
        if (grid->HasCellPicture(r, 0))
            out << r;
    return out;
}

// Captions in menu order with "-" for a separator, so one comparison checks the texts, their order
// and the grouping.
QStringList menuTexts(const QMenu *menu)
{
    QStringList out;
    for (const QAction *a : menu->actions())
        out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

} // namespace

// Each test has a database of its own, so the counter starts again at RF00000123 and the demo's
// three pending fees are back. The tests reach into the screen's own widgets and click them, and
// then read both the grid and the stored rows.
class tst_DoctorsRefund : public QObject
{
    Q_OBJECT

    std::unique_ptr<SignedInFixture> m_db;

    // Inserts the fees without a voucher number, which leaves them pending. The payor name PAYOR
    // marks them as this test's own: marchVouchers() selects by it, and failedWritesLeaveNothing
    // resets by it.
    void addMarchFees()
    {
        for (const Fee &f : MarchFees)
            m_db->Exec(QStringLiteral("INSERT INTO billing..tbCashPaymentDetail (PaymentFrom, "
                                      "Amount, DrCr, CutOffDate, IDNum, RevenueID, ItemID, RefNum, "
                                      "TransDate) VALUES ('PAYOR', ?, 'P', ?, ?, 'MD', ?, "
                                      "'OR0000990A', ?)"),
                       {f.amount, QString::fromLatin1(f.when).left(10), QString::fromLatin1(f.id),
                        QString::fromLatin1(f.doctor), QString::fromLatin1(f.when)});
    }

    // The screen shown on March 2024 and its eight fees.
    std::unique_ptr<frmDoctorsRefund> openOnMarch()
    {
        // The fees have to be stored before the list is loaded. The screen's default range is the
        // last seven days, so the pickers are moved to March and the list is loaded again by hand.
        addMarchFees();
        auto screen = std::make_unique<frmDoctorsRefund>();
        screen->show();
        screen->DTPickerStart->setDate(QDate(2024, 3, 1));
        screen->DTPickerEnd->setDate(QDate(2024, 3, 31));
        screen->LoadPendingRefunds();
        return screen;
    }

    // The pickers on the demo week (its three pending fees), listed again.
    static void showDemoWeek(frmDoctorsRefund &screen)
    {
        // Fixed dates, because the screen opens on the seven days up to today and the demo's fees
        // would not stay inside that range.
        screen.DTPickerStart->setDate(QDate(2026, 12, 14));
        screen.DTPickerEnd->setDate(QDate(2026, 12, 21));
        screen.LoadPendingRefunds();
    }

    // Tags rows one at a time. The button works on the grid's current row, so the row has to be
    // set before each click.
    static void tag(frmDoctorsRefund &screen, const QList<int> &rows)
    {
        for (int r : rows) {
            screen.flexDocRefundTrans->SetRow(r);
            screen.cmdTag->click();
        }
    }

    // Save with the process date answered: 03/15/2024.
    static void expectProcessDate(UiScript &script)
    {
        // Registers the answer before Save is clicked; the script runs it when the dialog appears.
        // A comparison that fails leaves this function before Proceed is pressed. 15 March 2024 is
        // the process date that the recorded calls must carry.
        script.ExpectDialog(QStringLiteral("frmSelectDate"), [](QWidget *d) {
            QCOMPARE(ui::testing::Control<QLabel>(d, "Label1")->text(),
                     QStringLiteral("Select Process Date"));
            QCOMPARE(ui::testing::Control<QPushButton>(d, "cmdView")->text(),
                     QStringLiteral("Proceed"));
            ui::testing::Control<QDateEdit>(d, "dtpReportDate")->setDate(QDate(2024, 3, 15));
            Press(d, "cmdView");
        });
    }

    // The last voucher number as stored. "(none)" means that the table has no row, which
    // counterStarts tells apart from a row with some other text.
    QString storedCounter()
    {
        db::Recordset rs = m_db->connection->OpenRecordset(
                QStringLiteral("SELECT NextVoucherNo FROM billing..tbCashNextVoucher"));
        return rs.Eof() ? QStringLiteral("(none)") : rs.Text("NextVoucherNo");
    }

    // The voucher numbers of the March fees, in their order.
    QStringList marchVouchers()
    {
        // Ordering by time gives the same order as MarchFees, so position n in the result is grid
        // row n of the first listing. A fee without a number gives an empty string.
        QStringList out;
        for (db::Recordset rs = m_db->connection->OpenRecordset(
                     QStringLiteral("SELECT VoucherNo FROM billing..tbCashPaymentDetail WHERE "
                                    "PaymentFrom = 'PAYOR' ORDER BY TransDate"));
             !rs.Eof(); rs.MoveNext())
            out << rs.Text("VoucherNo");
        return out;
    }

private slots:
    void init()
    {
        // The database must be open and the user signed in before a test builds a screen.
        m_db = std::make_unique<SignedInFixture>();
        m_db->Open(true);
        m_db->SignIn(QStringLiteral("0001"));
        UseSearchComponents(m_db->connection);
        // Puts the icon where the screen looks for it, since missingIconStillTags deletes it.
        // QFile::copy does not overwrite, so when the icon is already there this fails harmlessly
        // and the result is ignored.
        QFile::copy(QStringLiteral(CASHIER_TAG_ICON), frmDoctorsRefund::TagIconPath());
    }
    void cleanup()
    {
        m_db.reset();
        ResetState();
    }

    // The screen as it opens on the demo week.
    void opensOnTheDemoWeek()
    {
        // Never shown: what the constructor sets up is enough for these checks.
        frmDoctorsRefund screen;
        QCOMPARE(screen.windowTitle(), QStringLiteral("Doctors Refund Transactions"));
        QCOMPARE(screen.lblBanner->text(), QStringLiteral("REFUND TO DOCTORS"));
        QCOMPARE(screen.SSTabRefunds->currentIndex(), 0);
        QCOMPARE(screen.SSTabRefunds->tabText(1), QStringLiteral("Processed Refunds"));
        // The default range runs from seven days ago to today, which is why the demo's fees need
        // showDemoWeek below.
        QCOMPARE(screen.DTPickerStart->date(), QDate::currentDate().addDays(-7));
        QCOMPARE(screen.DTPickerEnd->date(), QDate::currentDate());
        QVERIFY(screen.OptionPatient.at(0)->isChecked());
        QVERIFY(screen.ProcessedEmpty);

        showDemoWeek(screen);
        const FlexGrid *grid = screen.flexDocRefundTrans;
        QCOMPARE(grid->Cols(), 12);
        // The header and three pending fees.
        QCOMPARE(grid->Rows(), 4);
        QStringList headers;
        for (int c = 0; c < 12; ++c)
            headers << grid->GetText(0, c);
        QCOMPARE(headers,
                 QStringList({"", "TrnDate", "Patient#", "Patient Name", "   Prof. Fee ",
                              "       WTax", "      Net Amt", "Patient Class", "Doctor Name", "",
                              "Refund #(Assigned)", ""}));
        QList<int> widths;
        for (int c = 0; c < 12; ++c)
            widths << grid->ColWidth(c);
        // A width of 0 hides a column without emptying it. WTax, Net Amt, the doctor's code in
        // column 9 and the last column are hidden this way, and the tests still read some of them.
        QCOMPARE(widths, QList<int>({350, 1000, 900, 3200, 1000, 0, 0, 1200, 3500, 0, 1800, 0}));
        QCOMPARE(grid->ColAlignment(1), Qt::AlignHCenter | Qt::AlignTop);
        QCOMPARE(grid->ColAlignment(2), Qt::AlignHCenter | Qt::AlignTop);
        QCOMPARE(grid->ColAlignment(3), Qt::Alignment());
        // The first line across its columns, hidden ones included: 4,000.00 less 400.00 tax is
        // 3,600.00 net, and the doctor's code stands in column 9.
        QStringList first;
        for (int c = 1; c <= 9; ++c)
            first << grid->GetText(1, c);
        QCOMPARE(first,
                 QStringList({"12/20/2026", "1002", "VILLANUEVA, CARMEN TAN", "4,000.00", "400.00",
                              "3,600.00", "House Case", "Bernardo, Elena Castro", "D002"}));
        QCOMPARE(column(grid, 7).at(2), QString()); // a NULL class
        // None of the three lines has a refund number yet.
        QCOMPARE(column(grid, 10), QStringList(3, QString()));
        QCOMPARE(screen.flexProcessedTrans->Cols(), 17);
        QCOMPARE(screen.flexProcessedTrans->GetText(0, 4), QStringLiteral("Patient Name "));
        QCOMPARE(screen.flexProcessedTrans->ColWidth(3), 3100);
        // Save needs a tagged row, while Tag All only needs lines in the list.
        QVERIFY(!screen.cmdSave->isEnabled());
        QVERIFY(screen.cmdTagAll->isEnabled());
        QVERIFY(screen.StatusBar1->currentMessage().isEmpty());

        QCOMPARE(screen.menuBar->actions().size(), 4);
        // Captions are compared letter for letter as the screen has them; the "&" marks the
        // keyboard shortcut.
        QCOMPARE(menuTexts(screen.mnuFile),
                 QStringList({"&Upadate Next Voucher Number", "-", "&Recall Voucher Number",
                              "Re&place Voucher Number", "Release Voucher Number", "-", "&Exit"}));
        QVERIFY(screen.mnuEdit->actions().isEmpty());
        QVERIFY(screen.mnuHelp->actions().isEmpty());
        QCOMPARE(menuTexts(screen.mnuReports),
                 QStringList({"Print &Doctors Refund Form", "Print Refund &Summary",
                              "Print Refund Summary - to Bank"}));
        QCOMPARE(menuTexts(screen.mnuPopup), QStringList({"Tag", "Untag", "Tag All", "Untag All"}));
    }

    // From the main window it is one child window of the MDI area; Quit closes it.
    void opensAsOneChildWindow()
    {
        // Cleared before and after, so the screen shown here is neither one left from elsewhere
        // nor kept by the registry once the main window is gone.
        ScreenRegistry::Instance().Clear();
        RegisterRefundsScreens();
        StandInMainWindow main;
        main.show();
        ScreenRegistry::Instance().ShowModeless(QStringLiteral("frmDoctorsRefund"), &main);
        // The second request must bring back the same screen, so the MDI area still holds one
        // window.
        ScreenRegistry::Instance().ShowModeless(QStringLiteral("frmDoctorsRefund"), &main);
        QCOMPARE(main.MdiArea()->subWindowList().size(), 1);
        QMdiSubWindow *sub = main.MdiArea()->subWindowList().first();
        QVERIFY(!(sub->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(sub->windowFlags() & Qt::WindowMaximizeButtonHint));
        auto *screen = qobject_cast<frmDoctorsRefund *>(sub->widget());
        QVERIFY(screen);

        UiScript script;
        // The answer is queued before the menu item is triggered, so that the script can press
        // Cancel while the dialog is up.
        script.ExpectDialog(QStringLiteral("frmUpdateNextVoucherNo"),
                            [](QWidget *d) { Press(d, "cmdCancel"); });
        screen->mnuUpdateNextVoucher->trigger();
        QVERIFY(script.Done());

        screen->cmdClose->click();
        // Waits for the MDI area to let go of the closed window, which may happen only after
        // events have been handled.
        QTRY_VERIFY(main.MdiArea()->subWindowList().isEmpty());
        ScreenRegistry::Instance().Clear();
    }

    // Tagging by the buttons, the pop-up and double-click; Save is on while a row is tagged.
    void tagging_data()
    {
        QTest::addColumn<QStringList>(
                "steps"); // "tag:r", "untag:r", "all", "none", "dbl:r", "menu:r"
        QTest::addColumn<QList<int>>("tagged");
        QTest::addColumn<bool>("saveOn");

        // Row 0 is the header: tagging it leaves no mark, no icon and Save switched off.
        QTest::newRow("the header row changes nothing")
                << QStringList {"tag:0"} << QList<int> {} << false;
        QTest::newRow("tag all, untag one")
                << QStringList {"all", "untag:2"} << QList<int> {1, 3} << true;
        QTest::newRow("untag all") << QStringList {"all", "none"} << QList<int> {} << false;
        QTest::newRow("pop-up tag and untag")
                << QStringList {"menu:2", "menu:3", "menu-untag:2"} << QList<int> {3} << true;
        // Row 2 is double-clicked twice and ends untagged, row 3 once and stays tagged. The number
        // check further down looks for exactly two double-clicks on a row.
        QTest::newRow("double-click tags, twice untags")
                << QStringList {"dbl:2", "dbl:3", "dbl:2"} << QList<int> {3} << true;
    }
    void tagging()
    {
        QFETCH(QStringList, steps);
        QFETCH(QList<int>, tagged);
        QFETCH(bool, saveOn);

        frmDoctorsRefund screen;
        screen.show();
        // The pop-up steps need a window that is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        showDemoWeek(screen);
        FlexGrid *grid = screen.flexDocRefundTrans;
        for (const QString &step : steps) {
            // The part after the colon is the row: "untag:2" gives 2. "all" and "none" have no
            // colon and give 0, which does no harm, since those buttons work on all lines and not
            // on the current one.
            const int row = step.section(':', 1).toInt();
            grid->SetRow(row);
            if (step.startsWith("tag:"))
                screen.cmdTag->click();
            else if (step.startsWith("untag:"))
                screen.cmdUntag->click();
            else if (step == "all")
                screen.cmdTagAll->click();
            else if (step == "none")
                screen.cmdUntagAll->click();
            else if (step.startsWith("dbl:")) {
                // Gives the row a number first, so that a double-click which removes the tag has
                // something to clear. Without it the later check for an empty number would hold
                // anyway.
                grid->SetText(row, frmDoctorsRefund::colVoucherNo, QStringLiteral("RF00000999"));
                emit grid->DblClick();
            } else {
                // The signal carries a screen position, hence mapToGlobal. "menu:" and
                // "menu-untag:" both end up in this branch, as neither matches the prefixes tested
                // above.
                emit grid->RightMouseDown(grid->mapToGlobal(QPoint(5, 5)));
                QTRY_VERIFY(screen.mnuPopup->isVisible());
                (step.startsWith("menu:") ? screen.mnuPopupTag : screen.mnuPopupUntag)->trigger();
                // Triggering an action from code does not close the menu, so it is closed here
                // before the next step opens it again.
                screen.mnuPopup->close();
            }
        }
        // Collects the rows by their "*" mark; the icons are gathered separately. Both lists must
        // name the same rows, header included in the search.
        QList<int> marked;
        for (int r = 0; r < grid->Rows(); ++r)
            if (grid->GetText(r, frmDoctorsRefund::colMark) == QLatin1String("*"))
                marked << r;
        QCOMPARE(marked, tagged);
        QCOMPARE(pictured(grid), tagged);
        QCOMPARE(screen.cmdSave->isEnabled(), saveOn);
        // A row double-clicked out of its tag loses its number too.
        for (int r = 1; r < grid->Rows(); ++r)
            if (grid->GetText(r, frmDoctorsRefund::colMark).isEmpty()
                && steps.count(QStringLiteral("dbl:%1").arg(r)) == 2)
                QCOMPARE(grid->GetText(r, frmDoctorsRefund::colVoucherNo), QString());

        // A reload discards every tag and icon.
        screen.LoadPendingRefunds();
        // Loading the list again starts from nothing: marks, icons and the Save button all go
        // back.
        QVERIFY(pictured(grid).isEmpty());
        QVERIFY(column(grid, frmDoctorsRefund::colMark).join("").isEmpty());
        QVERIFY(!screen.cmdSave->isEnabled());
    }

    // Without the icon file a tagged row shows nothing but still counts.
    void missingIconStillTags()
    {
        // Must come before the screen is built, so that the icon is already missing whenever the
        // screen reads it.
        QFile::remove(frmDoctorsRefund::TagIconPath());
        frmDoctorsRefund screen;
        showDemoWeek(screen);
        screen.flexDocRefundTrans->SetRow(2);
        screen.cmdTag->click();
        QVERIFY(pictured(screen.flexDocRefundTrans).isEmpty());
        // The "*" text in the mark column is what counts as the tag; the icon only displays it.
        // That is why Save is on although nothing can be seen.
        QCOMPARE(screen.flexDocRefundTrans->GetText(2, frmDoctorsRefund::colMark),
                 QStringLiteral("*"));
        QVERIFY(screen.cmdSave->isEnabled());
    }

    // No line: the header and one empty row, no tagging, no pop-up, no double-click.
    void emptyResult()
    {
        frmDoctorsRefund screen;
        screen.show();
        // No fee falls in these two days, so the load returns no line.
        screen.DTPickerStart->setDate(QDate(2020, 1, 1));
        screen.DTPickerEnd->setDate(QDate(2020, 1, 2));
        screen.LoadPendingRefunds();
        FlexGrid *grid = screen.flexDocRefundTrans;
        QVERIFY(screen.PendingEmpty);
        // The header and a blank line. PendingEmpty is what tells that blank line from a real fee.
        QCOMPARE(grid->Rows(), 2);
        QVERIFY(column(grid, 1).join("").isEmpty());
        for (QPushButton *b :
             {screen.cmdTag, screen.cmdUntag, screen.cmdTagAll, screen.cmdUntagAll, screen.cmdSave})
            QVERIFY(!b->isEnabled());
        emit grid->RightMouseDown(grid->mapToGlobal(QPoint(5, 5)));
        // A plain wait, because there is nothing to wait for: the menu must not appear, and this
        // gives it time to do so if it would.
        QTest::qWait(20);
        QVERIFY(!screen.mnuPopup->isVisible());
        grid->SetRow(1);
        // Double-clicking the blank line must not put a mark on it, or Save would have a row
        // without a fee.
        emit grid->DblClick();
        QVERIFY(column(grid, frmDoctorsRefund::colMark).join("").isEmpty());
    }

    // The doctor and patient fields: look-ups reload, an emptied field keeps the rows, the
    // option picks the patient listing and the button always lists in-patients.
    void filters()
    {
        frmDoctorsRefund screen;
        screen.show();
        // The look-ups run when a field loses the focus, and that needs an active window.
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        showDemoWeek(screen);
        FlexGrid *grid = screen.flexDocRefundTrans;

        // Typing is cleaned up as it goes: the small letter becomes a capital and the apostrophe
        // is dropped, so "d001'" reads D001.
        ui::testing::Type(&screen, "txtDoctorID", QStringLiteral("d001'"));
        QCOMPARE(screen.txtDoctorID->text(), QStringLiteral("D001"));
        // Leaving the doctor's field looks up the name and loads the list again, which now holds
        // D001's single line.
        screen.txtPatientID->setFocus();
        QCOMPARE(screen.lblDoctorName->text(), QStringLiteral("DR. Aquino, Ramon"));
        QCOMPARE(column(grid, 9), QStringList {"D001"});
        screen.txtDoctorID->setFocus();
        // Emptying the field clears the name but loads nothing, so the one line of D001 is still
        // listed afterwards.
        screen.txtDoctorID->clear();
        screen.txtPatientID->setFocus();
        QVERIFY(screen.lblDoctorName->text().isEmpty());
        QCOMPARE(column(grid, 9), QStringList {"D001"});

        // O2001 is an out-patient, so the patient option has to be changed before the ID can be
        // found.
        screen.OptionPatient.at(1)->setChecked(true);
        ui::testing::Type(&screen, "txtPatientID", QStringLiteral("o2001"));
        screen.txtDoctorID->setFocus();
        QCOMPARE(screen.txtPatientID->text(), QStringLiteral("O2001"));
        QCOMPARE(screen.lblPatientName->text(), QStringLiteral("FLORES, GRACE"));
        QVERIFY(screen.PendingEmpty); // her one fee is on a cancelled receipt

        // The button lists in-patients: an out-patient's ID opens the pick list.
        UiScript script;
        script.ExpectDialog(QStringLiteral("frmPickList"),
                            [](QWidget *d) { Press(d, "cmdCancel"); });
        screen.cmdPatient->click();
        QVERIFY(script.Done());
        // Cancelling the pick list keeps the ID that was typed and gives the field the focus
        // again.
        QCOMPARE(screen.txtPatientID->text(), QStringLiteral("O2001"));
        QTRY_COMPARE(QApplication::focusWidget(), screen.txtPatientID);

        // Retrieve drops both filters and lists the whole period: the header and three fees again.
        screen.cmdRetrieve->click();
        QVERIFY(screen.txtDoctorID->text().isEmpty());
        QVERIFY(screen.txtPatientID->text().isEmpty());
        QVERIFY(screen.lblPatientName->text().isEmpty());
        QCOMPARE(grid->Rows(), 4);
    }

    // Equal dates pass; an end before the start is refused when the picker is left, and the
    // list stays as it was.
    void dateChecks()
    {
        frmDoctorsRefund screen;
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        showDemoWeek(screen);
        // The end is 21 December, so start and end are now the same day; both checks must let that
        // pass.
        screen.DTPickerStart->setDate(QDate(2026, 12, 21));
        QVERIFY(screen.CheckStartDate());
        QVERIFY(screen.CheckEndDate());

        screen.DTPickerStart->setDate(QDate(2026, 12, 14));
        // The focus is put into the picker first, because the check runs when the picker is left.
        // 13 December is one day before the start.
        screen.DTPickerEnd->setFocus();
        screen.DTPickerEnd->setDate(QDate(2026, 12, 13));
        UiScript script;
        script.ExpectBox(QStringLiteral("End Date should be greater than Start Date"),
                         ui::OKOnly | ui::Exclamation, QStringLiteral("Date Error"),
                         ui::Answer::OK);
        screen.txtDoctorID->setFocus();
        QVERIFY(script.Done());
        // Waits, as the focus may return to the picker only after the box has been closed.
        QTRY_COMPARE(QApplication::focusWidget(), screen.DTPickerEnd);
        QCOMPARE(screen.flexDocRefundTrans->Rows(), 4);

        // (A screen of its own: moving the focus here would check the end date again.)
        frmDoctorsRefund hidden;
        // One day after the end date, in a screen that is never shown. The check is called
        // directly, so no focus event can add a second box to the script.
        hidden.DTPickerStart->setDate(hidden.DTPickerEnd->date().addDays(1));
        script.ExpectBox(QStringLiteral("Start Date should be less than End Date"),
                         ui::OKOnly | ui::Exclamation, QStringLiteral("Date Error"),
                         ui::Answer::OK);
        QVERIFY(!hidden.CheckStartDate());
        QVERIFY(script.Done());
    }

    // RF00000123 stored, rows 2, 5 and 7 tagged: three calls in row order, the counter, the
    // message; the lines leave the list. Rows 5 and 7 (one day, patient and doctor) each get
    // a number of their own.
    void saveNumbersTheTaggedRows()
    {
        auto screen = openOnMarch();
        // The header and the eight March fees.
        QCOMPARE(screen->flexDocRefundTrans->Rows(), 9);
        tag(*screen, {2, 5, 7});

        UiScript script;
        expectProcessDate(script);
        script.ExpectBox(Completed, ui::OKOnly | ui::Information,
                         QStringLiteral("Process Completed"), ui::Answer::OK);
        // Started after the list has been loaded and the rows tagged, so that only what Save calls
        // is recorded.
        db::ProcedureRegistry::Instance().StartRecording();
        screen->cmdSave->click();
        const QList<db::RecordedCall> calls = db::ProcedureRegistry::Instance().StopRecording();
        QVERIFY(script.Done());

        QStringList written;
        for (const db::RecordedCall &call : calls) {
            // Leaves these report calls out, so the comparison holds just the procedures that
            // number the fees and move the counter.
            if (call.Name.contains("xDoctorsReport"))
                continue;
            QStringList values {call.Name};
            for (const db::ProcValue &v : call.Values)
                values << v.Text;
            written << values.join('|');
        }
        // Each fee is sent with its number, its day twice as a range, patient, doctor and process
        // date. Starting from 123, the three rows get 124, 125 and 126, and the counter is moved
        // once, at the end, to the last number. The second and third calls differ in nothing but
        // the number.
        QCOMPARE(written,
                 QStringList({"Billing..spCash_UpdateVoucherNo|RF00000124|03/02/2024|03/02/2024|"
                              "1002|D002|03/15/2024",
                              "Billing..spCash_UpdateVoucherNo|RF00000125|03/05/2024|03/05/2024|"
                              "1001|D002|03/15/2024",
                              "Billing..spCash_UpdateVoucherNo|RF00000126|03/05/2024|03/05/2024|"
                              "1001|D002|03/15/2024",
                              "Billing..spCash_UpdatNextVoucher|RF00000126"}));
        QCOMPARE(screen->ProcessDate, QStringLiteral("03/15/2024"));
        // Positions 2, 5 and 7 are the tagged rows. The calls for rows 5 and 7 name the same day,
        // patient and doctor, yet each fee must end up with one number of its own and not both
        // with the last.
        QCOMPARE(marchVouchers(),
                 QStringList({"", "RF00000124", "", "", "RF00000125", "", "RF00000126", ""}));
        QCOMPARE(storedCounter(), QStringLiteral("RF00000126"));
        // Returned without the RF that the table stores.
        QCOMPARE(frmDoctorsRefund::GetLastVoucherNumber(), QStringLiteral("00000126"));
        // Eight lines less the three that were numbered; the amounts below are those of rows 1, 3,
        // 4, 6 and 8.
        QCOMPARE(column(screen->flexDocRefundTrans, 6).size(), 5);
        QCOMPARE(column(screen->flexDocRefundTrans, 4),
                 QStringList({"1,000.00", "300.00", "400.00", "600.00", "800.00"}));
        QVERIFY(!screen->cmdSave->isEnabled());
    }

    // Where the numbers start, and the Saves that stop before writing anything.
    void counterStarts_data()
    {
        QTest::addColumn<QString>("stored"); // "(none)": no row
        QTest::addColumn<QString>("usedNumber"); // a number some line already carries
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QStringList>("numbers"); // empty: the Save stops with `message`
        QTest::addColumn<QString>("message");

        // With no row in the table the last number is read as 1, so the first number given is 2
        // and not 1.
        QTest::newRow("empty table") << "(none)"
                                     << "" << QList<int> {1} << QStringList {"RF00000002"} << "";
        // A counter this short counts as nothing: numbering begins at 1, not at 6.
        QTest::newRow("a typed RF5")
                << "RF5"
                << "" << QList<int> {1, 3} << QStringList {"RF00000001", "RF00000002"} << "";
        // The first two letters are not checked. 40 is read from the text, and the number given is
        // written with RF again.
        QTest::newRow("PF is read like any text")
                << "PF00000040"
                << "" << QList<int> {2} << QStringList {"RF00000041"} << "";
        // The highest number is 32767. After 32766 the first of two rows would still fit and the
        // second would need 32768, so the whole Save is refused and not half done.
        const QString noneLeft = QStringLiteral("No refund voucher number is left after "
                                                "RF00032767. Please contact IT Department.");
        QTest::newRow("two rows past the end")
                << "RF00032766"
                << "" << QList<int> {1, 2} << QStringList {} << noneLeft;
        QTest::newRow("the end stored") << "RF00032767"
                                        << "" << QList<int> {1} << QStringList {} << noneLeft;
        // From 123, three rows need 124, 125 and 126. Because 125 is taken, none of them is
        // written, not even 124.
        QTest::newRow("a number already used")
                << "RF00000123"
                << "RF00000125" << QList<int> {1, 2, 3} << QStringList {}
                << "Refund voucher number RF00000125 is already used. Please correct the last "
                   "voucher number.";
    }
    void counterStarts()
    {
        QFETCH(QString, stored);
        QFETCH(QString, usedNumber);
        QFETCH(QList<int>, rows);
        QFETCH(QStringList, numbers);
        QFETCH(QString, message);

        // Removes the demo's counter row, so that the table holds the stored text of this case or
        // nothing at all.
        m_db->Exec(QStringLiteral("DELETE FROM billing..tbCashNextVoucher"));
        if (stored != QLatin1String("(none)"))
            m_db->Exec(QStringLiteral("INSERT INTO billing..tbCashNextVoucher (NextVoucherNo) "
                                      "VALUES (?)"),
                       {stored});
        // The demo has a line that carries RF00000123. It is given the used number here, so the
        // clash is with a line outside the March fees.
        if (!usedNumber.isEmpty())
            m_db->Exec(QStringLiteral("UPDATE billing..tbCashPaymentDetail SET VoucherNo = ? "
                                      "WHERE VoucherNo = 'RF00000123'"),
                       {usedNumber});
        if (stored == QLatin1String("(none)"))
            QCOMPARE(frmDoctorsRefund::GetLastVoucherNumber(), QStringLiteral("1"));
        auto screen = openOnMarch();
        tag(*screen, rows);

        UiScript script;
        // The process date is asked for in each case, also where the Save is then refused: the
        // warning comes after the dialog.
        expectProcessDate(script);
        if (numbers.isEmpty())
            script.ExpectBox(message, ui::OKOnly | ui::Exclamation, QStringLiteral("Warning"),
                             ui::Answer::OK);
        else
            script.ExpectBox(Completed, ui::Answer::OK);
        // Counts the writes without making any of them fail. Disarm() follows right after the
        // click, so that later statements are not counted.
        db::testing::WriteFault::CountOnly();
        screen->cmdSave->click();
        const int writes = db::testing::WriteFault::Writes();
        db::testing::WriteFault::Disarm();
        QVERIFY(script.Done());

        QStringList given = marchVouchers();
        // Only the numbers that were given remain, in the order of the fees; a refused Save leaves
        // an empty list.
        given.removeAll(QString());
        QCOMPARE(given, numbers);
        if (numbers.isEmpty()) {
            // A refused Save must stop before its first write. A zero count says more than
            // unchanged tables, which a rollback would show as well.
            QCOMPARE(writes, 0);
            QCOMPARE(storedCounter(), stored);
            // The tags stay, so the user can correct the counter and save again without tagging
            // anew, and no number shows for a fee that did not get one.
            QCOMPARE(column(screen->flexDocRefundTrans, frmDoctorsRefund::colMark).count("*"),
                     rows.size());
            QVERIFY(column(screen->flexDocRefundTrans, frmDoctorsRefund::colVoucherNo)
                            .join("")
                            .isEmpty());
        } else {
            // The counter holds the last number given, not the next free one.
            QCOMPARE(storedCounter(), numbers.last());
        }
    }

    // Cancelling the process date changes nothing.
    void cancelledDateKeepsEverything()
    {
        auto screen = openOnMarch();
        tag(*screen, {1});
        UiScript script;
        script.ExpectDialog(QStringLiteral("frmSelectDate"),
                            [](QWidget *d) { Press(d, "cmdCancel"); });
        db::testing::WriteFault::CountOnly();
        screen->cmdSave->click();
        // Read before Disarm(), as in counterStarts: no write at all may come from a cancelled
        // dialog.
        QCOMPARE(db::testing::WriteFault::Writes(), 0);
        db::testing::WriteFault::Disarm();
        QVERIFY(script.Done());
        QCOMPARE(screen->flexDocRefundTrans->GetText(1, frmDoctorsRefund::colMark),
                 QStringLiteral("*"));
        QVERIFY(screen->flexDocRefundTrans->GetText(1, frmDoctorsRefund::colVoucherNo).isEmpty());
        QCOMPARE(storedCounter(), QStringLiteral("RF00000123"));
    }

    // A fault at each write of a Save: nothing numbered, the counter as it was, the reason
    // shown, the tags kept. A fault at the reload after the commit leaves the Save done.
    void failedWritesLeaveNothing()
    {
        // Inserted once for all the runs. The preparation below only resets these rows, since
        // inserting them again would add eight more fees each time.
        addMarchFees();
        std::unique_ptr<frmDoctorsRefund> screen;
        // Counts the Saves, one for each run. The action needs it to know which boxes to expect
        // before it clicks.
        int run = 0;
        QString shown;
        db::testing::FaultRunOptions options;
        // QVERIFY and QCOMPARE inside these functions return only from the function they stand in,
        // so a failure has to end the series here.
        options.Stop = [] { return QTest::currentTestFailed(); };
        // Runs before each Save and sets everything back: the fees pending, the counter at 123 and
        // a new screen with rows 2, 5 and 7 tagged. Without it, a run that saved would leave the
        // next one nothing to tag.
        options.Prepare = [&] {
            m_db->Exec(QStringLiteral("UPDATE billing..tbCashPaymentDetail SET VoucherNo = NULL, "
                                      "VoucherDate = NULL WHERE PaymentFrom = 'PAYOR'"));
            m_db->Exec(QStringLiteral("UPDATE billing..tbCashNextVoucher SET NextVoucherNo = "
                                      "'RF00000123'"));
            screen = std::make_unique<frmDoctorsRefund>();
            screen->DTPickerStart->setDate(QDate(2024, 3, 1));
            screen->DTPickerEnd->setDate(QDate(2024, 3, 31));
            screen->LoadPendingRefunds();
            tag(*screen, {2, 5, 7});
        };
        // Repeats the Save, making a later write fail each time: the first write in run 1, the
        // second in run 2. Writes 1 to 5 belong to the Save itself and undo it together; write 6
        // comes with the reload, after the commit.
        const int writes = db::testing::RunFailingEachWrite(
                [&] {
                    ++run;
                    UiScript script;
                    expectProcessDate(script);
                    if (run <= 5) {
                        script.ExpectBoxStartingWith(NotSaved, ui::OKOnly | ui::Critical,
                                                     ui::Answer::OK);
                    } else {
                        script.ExpectBox(Completed, ui::Answer::OK);
                        // In run 6 the Save has already succeeded, so the success message comes
                        // first and the complaint about the list after it.
                        if (run == 6)
                            script.ExpectBoxStartingWith(
                                    QStringLiteral("The pending refunds cannot be listed."),
                                    ui::OKOnly | ui::Critical, ui::Answer::OK);
                    }
                    screen->cmdSave->click();
                    QVERIFY(script.Done());
                    // The last box is the one that gives the reason in a run that failed; the
                    // check below looks for the fault's own description in it.
                    shown = script.Shown().last().Text;
                },
                [&](const db::testing::FaultRun &fault) {
                    // The error has to be caught and shown by the screen. One that got out of Save
                    // would be reported here.
                    QVERIFY(!fault.Escaped);
                    // The else branch takes both the fault at write 6 and a run in which nothing
                    // fails; in either case the Save must be complete.
                    if (fault.Faulted() && fault.Write <= 5) {
                        QVERIFY2(shown.contains(fault.Raised->Description), qPrintable(shown));
                        QVERIFY(marchVouchers().join("").isEmpty());
                        QCOMPARE(storedCounter(), QStringLiteral("RF00000123"));
                        // The marks of rows 2, 5 and 7 are still there, so the same Save can be
                        // tried again.
                        QCOMPARE(column(screen->flexDocRefundTrans, frmDoctorsRefund::colMark),
                                 QStringList({"", "*", "", "", "*", "", "*", ""}));
                        QVERIFY(column(screen->flexDocRefundTrans, frmDoctorsRefund::colVoucherNo)
                                        .join("")
                                        .isEmpty());
                    } else {
                        if (fault.Write == 6) // the reload failed: the list stays as it was
                            QCOMPARE(column(screen->flexDocRefundTrans, frmDoctorsRefund::colMark)
                                             .count("*"),
                                     3);
                        QCOMPARE(marchVouchers(),
                                 QStringList({"", "RF00000124", "", "", "RF00000125", "",
                                              "RF00000126", ""}));
                        QCOMPARE(storedCounter(), QStringLiteral("RF00000126"));
                    }
                },
                options);
        // The limits 5 and 6 above rest on this count. If Save gains or loses a write, they have
        // to change with it.
        QCOMPARE(writes, 6);
        screen.reset();
    }
};

// Supplies main() with a QApplication; the moc output for the class above is included after it,
// because the class is defined in this source file.
QTEST_MAIN(tst_DoctorsRefund)
#include "tst_doctorsrefund.moc"
