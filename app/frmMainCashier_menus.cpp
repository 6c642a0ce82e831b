// The main window's menus and toolbar: the items, what they open, and the rules that show,
// hide, enable and disable them by client, flags and user rights.
#include "CashierSettings.h"
#include "DepositEntry.h"
#include "HelpViewer.h"
#include "IndividualAdjustment.h"
#include "frmMainCashier.h"
#include "lookups/clsCashier.h"
#include "platform/login/clsCurrentUser.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/StandardIcon.h"
#include "services/CommandGuard.h"
#include "shell/Calculator.h"
#include "shell/EntryScreens.h"
#include "shell/RuntimeState.h"
#include "shell/ScreenRegistry.h"
#include "shell/ServiceConnections.h"

#include <QAction>
#include <QActionGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <functional>
#include <utility>

#ifndef CASHIER_VERSION_MAJOR
// Fallback version for a build that sets none. The major number alone is tested, so a build that
// defines it must define the minor and patch numbers as well, or mnuHelpAbout_Click does not
// compile.
#define CASHIER_VERSION_MAJOR 1
#define CASHIER_VERSION_MINOR 0
#define CASHIER_VERSION_PATCH 0
#endif

namespace {

const QString Caller = QStringLiteral("frmMainCashier");

// Which items each column of the user's rights row enables; the toolbar buttons by position.
struct RightItems
{
    // Column name in tbFinancialUserSettings, read by ApplyUserRights from a SELECT *; a new row
    // in the table below needs a column of that name there.
    const char *column;
    std::initializer_list<const char *> items;
    // Positions count from 1, as ToolbarButton takes them, and not from 0 as in m_buttons.
    std::initializer_list<int> buttons;
};

// Naming a submenu such as "mnuReports" or "mnuMainCM" enables or disables the action that opens
// it, and so everything below it. Items and buttons not listed here, such as Receipt Inquiry and
// button 7, are left alone by ApplyUserRights. An item should stand in one row only, since a later
// row would overwrite the result of an earlier one.
const RightItems Rights[] = {
        {"Reports", {"mnuReports"}, {}},
        {"BuildFile", {"mnuHeadCashier"}, {}},
        {"ClearanceSlip", {"mnuClearanceSlip"}, {9}},
        {"ORCancellation", {"mnuCancel"}, {6}},
        {"Refund", {"mnuOverDepositRefund"}, {}},
        {"ComputerizedOR", {"mnuDataEntry"}, {1}},
        {"ManualOR", {"mnuManualEntry"}, {4}},
        {"TemporaryOR", {"mnuTemporaryReceipt"}, {2}},
        {"CreditMemo", {"mnuMainCM"}, {}},
        {"UpdateReceipt", {"mnuAdjust"}, {}},
};

// "True"/"False" or a number, non-zero true.
bool truthValue(const QString &text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    bool ok = false;
    const double v = t.toDouble(&ok);
    // Text that is no number leaves ok false and counts as false. So "true", "1" and " -1 " give
    // true, while "0", "0.0", "Yes" and an empty text give false.
    return ok && v != 0;
}

// Controls of screens that other areas build, reached by their object names so that the
// set-up works on whatever screen is registered under the name. An element of a control
// array is named with its index: "cmdCancel(0)".
template<class T> T *control(QWidget *screen, const char *name)
{
    // Searches the whole tree below the screen and gives nullptr when no child has both this name
    // and this type, so a line edit asked for as a QGroupBox is not found. Callers test the result
    // before use.
    return screen->findChild<T *>(QLatin1String(name));
}

void showControl(QWidget *screen, const char *name)
{
    // A screen without the control is left as it is, with no error, so the same set-up can run on
    // a screen that lacks some of the controls.
    if (auto *w = control<QWidget>(screen, name))
        w->setVisible(true);
}

// The receipt screens opened in cancellation mode: no receipt loaded, the cashier types
// the number.
ScreenRegistry::SetUp cancellationMode(const QString &caption, const QString &orNumber = {})
{
    // The caption and number are captured by value because the function outlives this call, and
    // callers pass temporaries.
    return [caption, orNumber](QWidget *screen) {
        screen->setProperty("CancelMode", true);
        screen->setProperty("Caller", Caller);
        screen->setWindowTitle(caption);
        showControl(screen, "cmdCancel(0)");
        if (auto *frame = control<QGroupBox>(screen, "Frame1"))
            frame->setTitle(QStringLiteral("Header"));
        if (auto *number = control<QLineEdit>(screen, "txtORNumber")) {
            number->setReadOnly(false);
            // Without a number the field keeps the text the screen gave it. ShowORCancellation
            // passes "OR", which the cashier finds in the field and types on from; the credit memo
            // callers pass none.
            if (!orNumber.isEmpty())
                number->setText(orNumber);
        }
    };
}

void modal(const char *name, QWidget *owner, const ScreenRegistry::SetUp &setUp = {})
{
    ScreenRegistry::Instance().ShowModal(QLatin1String(name), owner, setUp);
}

void modeless(const char *name, QWidget *owner, const ScreenRegistry::SetUp &setUp = {})
{
    ScreenRegistry::Instance().ShowModeless(QLatin1String(name), owner, setUp);
}

void writeLog(const QString &remarks)
{
    CashierLog().Update_LogFile(State().CollectorID, remarks);
}

} // namespace

// ---- Building ----

QMenu *frmMainCashier::addMenu(QMenu *parent, const char *name, const QString &caption)
{
    // A null parent puts the menu on the menu bar; otherwise it becomes a submenu of the parent.
    QMenu *menu = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
    const QString key = QLatin1String(name);
    menu->setObjectName(key);
    menu->menuAction()->setObjectName(key);
    m_menus.insert(key, menu);
    // The action that opens the menu is filed with the ordinary items, so the rules can hide or
    // disable a whole submenu through setItemVisible and setItemEnabled. Names must be unique:
    // inserting one a second time replaces the earlier entry, which the rules could then no longer
    // reach.
    m_items.insert(key, menu->menuAction());
    return menu;
}

// Adds one item and files it under its name. A null name leaves it out of m_items, so no rule can
// reach it; a null handler leaves it unconnected and unmarked, which matters in the Reports menu,
// where BuildMenus gives such items a message of their own.
QAction *frmMainCashier::addItem(QMenu *menu, const char *name, const QString &caption,
                                 void (frmMainCashier::*handler)(), const QKeySequence &shortcut)
{
    // A null menu puts the item on the menu bar itself, as is done for the calculator.
    QAction *a = menu ? menu->addAction(caption) : menuBar()->addAction(caption);
    if (name) {
        a->setObjectName(QLatin1String(name));
        m_items.insert(a->objectName(), a);
    }
    if (!shortcut.isEmpty()) {
        a->setShortcut(shortcut);
        // Only while the main window is active: Ctrl+C stays copy in the other windows.
        a->setShortcutContext(Qt::WindowShortcut);
    }
    if (handler) {
        connect(a, &QAction::triggered, this, [this, handler] { guarded(handler); });
        // This mark is read by sayNotBuilt at the end of the Reports menu. Without it an item that
        // has a handler would be given the "not built" message as well and do both on a click.
        a->setProperty("hasHandler", true);
    }
    return a;
}

// A name puts the line in m_items, so that a rule can hide it together with the items it sets
// apart, as "mnuSep" goes with the loyalty item. Unlike addItem, this needs a menu: a null one is
// dereferenced.
QAction *frmMainCashier::addSeparator(QMenu *menu, const char *name)
{
    QAction *a = menu->addSeparator();
    if (name) {
        a->setObjectName(QLatin1String(name));
        m_items.insert(a->objectName(), a);
    }
    return a;
}

// Builds the full set of items, whatever the client or user, and must run before the Apply rules,
// which look items up by name. Items left hidden here stay hidden until a rule shows them. A
// second run would add a second copy of each menu and point m_items at the new copies.
void frmMainCashier::BuildMenus()
{
    using M = frmMainCashier;
    // Returns the action it hides so that it can be wrapped around addItem and addSeparator and
    // the result still be used, as for "mnuRemit".
    auto hidden = [](QAction *a) {
        a->setVisible(false);
        return a;
    };

    QMenu *file = addMenu(nullptr, "mnuFile", QStringLiteral("&File"));
    hidden(addItem(file, "mnuFileClose", QStringLiteral("&Close Date")));
    hidden(addSeparator(file, "mnuSep10"));
    hidden(addItem(file, "mnuReprintSlip", QStringLiteral("Reprint Assessment Slip"),
                   &M::mnuReprintSlip_Click));
    addItem(file, "mnuDebitCardInquiry", QStringLiteral("Debit Card Inquiry"),
            &M::mnuDebitCardInquiry_Click, QKeySequence(Qt::Key_F6));
    addItem(file, "mnuReceiptInquiry", QStringLiteral("Receipt Inquiry"),
            &M::mnuReceiptInquiry_Click);
    addItem(file, "mnuCancel", QStringLiteral("Receipt Cancellation"), &M::mnuCancel_Click);
    addItem(file, "mnuAdjust", QStringLiteral("Receipt Info Update"), &M::mnuAdjust_Click);
    addItem(file, "mnuReprint", QStringLiteral("Receipt Reprinting"), &M::mnuReprint_Click);
    addItem(file, "mnuClearanceSlip", QStringLiteral("Clearance Slip"), &M::mnuClearanceSlip_Click);
    hidden(addItem(file, "mnuItem", QStringLiteral("Per Item &Adjustment"), &M::mnuItem_Click));
    QMenu *creditMemo = addMenu(file, "mnuMainCM", QStringLiteral("Credit Memo"));
    addItem(creditMemo, "mnuCreditMemo", QStringLiteral("Credit Memo "), &M::mnuCreditMemo_Click);
    addItem(creditMemo, "mnuCreditMemoDeposit", QStringLiteral("Credit Memo  (Apply as Deposit)"),
            &M::mnuCreditMemoDeposit_Click);
    addItem(creditMemo, "mnuReprinting", QStringLiteral("Reprinting"), &M::mnuReprinting_Click);
    addSeparator(file);
    addItem(file, "mnuOverDepositRefund", QStringLiteral("Over Deposit Refund"),
            &M::mnuOverDepositRefund_Click);
    addItem(file, "mnuRefundtoDoctors", QStringLiteral("Refund to Doctors"),
            &M::mnuRefundtoDoctors_Click);
    addSeparator(file);
    addItem(file, "mnuCardTrans", QStringLiteral("Card Transaction Maintenance"),
            &M::mnuCardTrans_Click);
    addSeparator(file);
    hidden(addItem(file, "mnuCollector", QStringLiteral("Log In as Different &Collector"),
                   &M::mnuCollector_Click));
    addItem(file, "mnuHeadCashier", QStringLiteral("Update Head Cashier"),
            &M::mnuHeadCashier_Click);
    QAction *remit = hidden(
            addItem(file, "mnuRemit", QStringLiteral("Deposit Entry"), &M::mnuRemit_Click));
    // Hidden and disabled are separate states. Showing this item through setItemVisible would
    // bring it up greyed; it needs setItemEnabled as well before it can be clicked.
    remit->setEnabled(false);
    addSeparator(file);
    addItem(file, "mnuFileSettings", QStringLiteral("Update Cashier &Settings"),
            &M::mnuFileSettings_Click);

    QMenu *printing
            = addMenu(file, "mnuReceiptPrinting", QStringLiteral("Receipt Printing Settings"));
    // An action group is exclusive by default, so checking one item clears the other.
    // ApplyPrintMenuChecks and the click handlers rely on this and check just the new choice.
    auto *printMode = new QActionGroup(this);
    // A braced list is evaluated from left to right, so the items land in the menu in the order
    // written, before the loop makes them checkable.
    for (QAction *a :
         {addItem(printing, "mnuDirectPrint", QStringLiteral("Direct Print"),
                  &M::mnuDirectPrint_Click),
          addItem(printing, "mnuViewBeforePrinting", QStringLiteral("View Before Printing"),
                  &M::mnuViewBeforePrinting_Click)}) {
        a->setCheckable(true);
        printMode->addAction(a);
    }
    // The starting mark until ApplyPrintMenuChecks sets it from the run-time state. The printer
    // group below gets no such mark, so none of its three items is checked before that step.
    MenuItem(QStringLiteral("mnuViewBeforePrinting"))->setChecked(true);
    QMenu *printers = addMenu(file, "mnuPrinterSettings", QStringLiteral("Printer Settings"));
    // A group of its own, so that choosing a printer does not clear the print mode.
    auto *printer = new QActionGroup(this);
    for (QAction *a : {addItem(printers, "mnuPrintEpsonLX300", QStringLiteral("Epson LX300+"),
                               &M::mnuPrintEpsonLX300_Click),
                       addItem(printers, "mnuPrintEpsonLQ580", QStringLiteral("Epson LQ580+"),
                               &M::mnuPrintEpsonLQ580_Click),
                       addItem(printers, "mnuOtherPrinter", QStringLiteral("Other Printer"),
                               &M::mnuOtherPrinter_Click)}) {
        a->setCheckable(true);
        printer->addAction(a);
    }

    addItem(file, "mnuCard", QStringLiteral("Card Build File"), &M::mnuCard_Click);
    addItem(file, "mnuUserSettings", QStringLiteral("User Settings"), &M::mnuUserSettings_Click);
    // Items of other programs of the suite, kept hidden.
    hidden(addSeparator(file));
    hidden(addItem(file, "mnuPackageDealList", QStringLiteral("&Package Deal List")));
    hidden(addItem(file, "mnuPackageEntries", QStringLiteral("&Package Entries")));
    hidden(addSeparator(file));
    hidden(addItem(file, "mnuDoctorsWithholdingTax",
                   QStringLiteral("Update Doctor's Withholding Tax")));
    hidden(addSeparator(file));
    addItem(file, "mnuFileExit", QStringLiteral("E&xit"), &M::mnuFileExit_Click,
            QKeySequence(Qt::Key_F12));

    QMenu *cash = addMenu(nullptr, "mnuCash", QStringLiteral("&Payment Entry"));
    addItem(cash, "mnuDataEntry", QStringLiteral("Cash Transactions"), &M::mnuDataEntry_Click,
            QKeySequence(Qt::CTRL | Qt::Key_C));
    hidden(addItem(cash, "mnuCreditCard", QStringLiteral("Credit Card"), nullptr,
                   QKeySequence(Qt::CTRL | Qt::Key_D)));
    addItem(cash, "mnuTemporaryReceipt", QStringLiteral("Temporary Receipt Entry"),
            &M::mnuTemporaryReceipt_Click);
    QAction *multi = hidden(
            addItem(cash, "mnuMultiDiagnostic", QStringLiteral("Multi-Diagnostic Payment Entry")));
    // As with "mnuRemit", hidden and disabled both; having no handler either, this item would do
    // nothing even if it were shown and enabled.
    multi->setEnabled(false);
    addItem(cash, "mnuManualEntry", QStringLiteral("Manual Entry"), &M::mnuManualEntry_Click);
    QAction *posting = hidden(
            addItem(cash, "mnuTRPosting", QStringLiteral("TR Posting"), &M::mnuTRPosting_Click));
    posting->setEnabled(false);
    addSeparator(cash, "mnuSep12");
    addItem(cash, "mnuPettyCashEntry", QStringLiteral("Petty Cash"), &M::mnuPettyCashEntry_Click);
    addSeparator(cash, "mnuSep");
    addItem(cash, "mnuLoyaltyCompany", QStringLiteral("Loyalty for Company-sponsored Patients"),
            &M::mnuLoyaltyCompany_Click);
    addItem(cash, "mnuAdvanceDeposit", QStringLiteral("Advance Deposit Entry"),
            &M::mnuAdvanceDeposit_Click);

    // The Reports menu. Items hidden here are shown by the start-up rules; the launchers
    // are in frmMainCashier_reports.cpp.
    QMenu *reports = addMenu(nullptr, "mnuReports", QStringLiteral("Re&ports"));
    QMenu *daily = addMenu(reports, "mnuDailyReports", QStringLiteral("Daily Reports"));
    QMenu *collection
            = addMenu(daily, "mnuDailyCollection", QStringLiteral("Daily Collection Report"));
    addItem(collection, "mnuDailyCollectionAll", QStringLiteral("Summary"),
            &M::mnuDailyCollectionAll_Click);
    addItem(collection, "mnuDetailed", QStringLiteral("Detailed"), &M::mnuDetailed_Click);
    hidden(addItem(collection, "mnuORDetailed", QStringLiteral("Detailed - By OR"),
                   &M::mnuORDetailed_Click));
    hidden(addItem(collection, "mnuDailyCollectionVat", QStringLiteral("With VAT "),
                   &M::mnuDailyCollectionVat_Click));
    hidden(addItem(collection, "mnuDailyCollectionNonVat", QStringLiteral("Non-VAT"),
                   &M::mnuDailyCollectionNonVat_Click));
    hidden(addItem(collection, "mnuMirvane", QStringLiteral("Mirvane"), &M::mnuMirvane_Click));
    hidden(addItem(collection, "mnuDailyCollectionRangeOR", QStringLiteral("With OR Range"),
                   &M::mnuDailyCollectionRangeOR_Click));
    hidden(addItem(collection, "mnuDailyORRange", QStringLiteral("By OR Number"),
                   &M::mnuDailyORRange_Click));
    hidden(addItem(daily, "mnuReportsDailyCollection",
                   QStringLiteral("Daily Collection Report (Tabular)"),
                   &M::mnuReportsDailyCollection_Click));
    addItem(daily, "mnuORSequence", QStringLiteral("Daily Collection Report by OR Sequence"),
            &M::mnuORSequence_Click);
    addItem(daily, "mnuDailyCashReport", QStringLiteral("Daily Cash Report"),
            &M::mnuDailyCashReport_Click);
    addItem(daily, "mnuDailyCashCollection", QStringLiteral("Daily Cash Collection Report Summary"),
            &M::mnuDailyCashCollection_Click);
    addItem(daily, "mnuDailyCashReportSummary", QStringLiteral("Daily Cash Report Summary"),
            &M::mnuDailyCashReportSummary_Click);
    addItem(daily, "MnuDailyReportSummabyByORRange",
            QStringLiteral("Daily Cash Report Summary By OR Range"),
            &M::MnuDailyReportSummabyByORRange_Click);
    addItem(daily, "mnuListOfPayments", QStringLiteral("List of Payments"),
            &M::mnuListOfPayments_Click);
    addItem(daily, "mnuCancelledReceipt", QStringLiteral("List of Cancelled Receipt"),
            &M::mnuCancelledReceipt_Click);
    addItem(daily, "mnuChecksReport", QStringLiteral("Checks"), &M::mnuChecksReport_Click);
    addItem(daily, "mnuCreditCardReport", QStringLiteral("Credit Card"),
            &M::mnuCreditCardReport_Click);
    QMenu *receipts
            = addMenu(daily, "mnuListofReceipts", QStringLiteral("List of Official Receipts"));
    addItem(receipts, "mnuListofOfficialReceipts", QStringLiteral("By Official Receipt"),
            &M::mnuListofOfficialReceipts_Click);
    addItem(receipts, "mnuListofOfficialReceiptsDepartment", QStringLiteral("By Department"),
            &M::mnuListofOfficialReceiptsDepartment_Click);
    addItem(daily, "mnuReportsDeposits", QStringLiteral("List of &Deposits"),
            &M::mnuReportsDeposits_Click);
    hidden(addItem(daily, "mnuPharmacyCash", QStringLiteral("Daily Pharmacy Cash Sales"),
                   &M::mnuPharmacyCash_Click));
    addItem(daily, "mnuOtherPaymentsReport", QStringLiteral("Other Payments"),
            &M::mnuOtherPaymentsReport_Click);
    addSeparator(daily, "mnuSep11");
    addItem(daily, "mnuPerDept", QStringLiteral("Daily Collection Summary Per Department"),
            &M::mnuPerDept_Click);
    addItem(daily, "mnuMonthlyCollection",
            QStringLiteral("Monthly Collection Summary Per Department"),
            &M::mnuMonthlyCollection_Click);
    addItem(daily, "mnuDeptDiscount", QStringLiteral("Departmental Discount"),
            &M::mnuDeptDiscount_Click);
    addSeparator(daily, "mnuSep1");
    addItem(daily, "mnuDailyCashRegister", QStringLiteral("Cash Register Detailed"),
            &M::mnuDailyCashRegister_Click);
    addItem(daily, "mnuCashRegisterSummary", QStringLiteral("Cash Register Summary"),
            &M::mnuCashRegisterSummary_Click);
    addItem(daily, "mnuDailyOPDCashCollection", QStringLiteral("Daily OPD Cash Collection"),
            &M::mnuDailyOPDCashCollection_Click);
    addItem(daily, "mnuCashAssessmentReport", QStringLiteral("Cash Assessment"),
            &M::mnuCashAssessmentReport_Click);
    addItem(daily, "mnuPettyCashReport", QStringLiteral("Petty Cash"),
            &M::mnuPettyCashReport_Click);
    addSeparator(reports, "mnuSep2");
    addItem(reports, "mnuScheduleofDiscounts", QStringLiteral("Schedule of Discounts"),
            &M::mnuScheduleofDiscounts_Click);
    addItem(reports, "mnuSummaryOfDiscounts", QStringLiteral("Summary of Discounts"),
            &M::mnuSummaryOfDiscounts_Click);
    addSeparator(reports, "mnuSep3");
    addItem(reports, "mnuCM", QStringLiteral("Credit Memo Report"), &M::mnuCM_Click);
    // The doctors' bank and voucher items below "Credit Memo Report": nothing shows them.
    hidden(addSeparator(reports, "mnuD"));
    QAction *doctorCodes = hidden(addItem(reports, "mnuDV", QStringLiteral("Build Doctor's Code")));
    // Connected by hand, because its command is a lambda and not a member function that addItem
    // could take. The mark that addItem would have set is therefore set here, or sayNotBuilt would
    // connect its message too.
    doctorCodes->setProperty("hasHandler", true);
    connect(doctorCodes, &QAction::triggered, this, [this] { modeless("frmBuildDV", this); });
    QMenu *uploads = addMenu(reports, "mnuUB", QStringLiteral("Doctors' Report for Dozur Ozud"));
    // Hiding the action that opens the submenu takes its two items out of reach of the mouse,
    // though they themselves are built visible.
    hidden(uploads->menuAction());
    addItem(uploads, "mnuUBDetail", QStringLiteral("Detailed"), &M::mnuUBDetail_Click);
    addItem(uploads, "mnuUBSummary", QStringLiteral("Summary"), &M::mnuUBSummary_Click);
    hidden(addItem(reports, "mnuUploadView", QStringLiteral("View Uploaded Report"),
                   &M::mnuUploadView_Click));
    hidden(addItem(reports, "mnuRefund", QStringLiteral("Doctor's Refund Vouchers"),
                   &M::mnuRefund_Click));
    addItem(reports, "mnuRV", QStringLiteral("Refund Voucher"), &M::mnuRV_Click);
    addItem(reports, "mnuListofTrans", QStringLiteral("List of Transactions"),
            &M::mnuListofTrans_Click);
    QMenu *pharmacy = addMenu(reports, "mnuPharmaDiscount",
                              QStringLiteral("Pharmacy Cash Sales Discounts"));
    addItem(pharmacy, "mnuPharmaDiscountSum", QStringLiteral("Summary"),
            &M::mnuPharmaDiscountSum_Click);
    addItem(pharmacy, "mnuPharmaDiscountDet", QStringLiteral("Detailed"),
            &M::mnuPharmaDiscountDet_Click);
    QMenu *temporary = addMenu(reports, "mnuTemporaryReceiptReports",
                               QStringLiteral("Temporary Receipt Reports"));
    addItem(temporary, "mnuReportOutstandingTR", QStringLiteral("Outstanding TR Request"),
            &M::mnuReportOutstandingTR_Click);
    addItem(temporary, "mnuPostedTemporaryReceipts", QStringLiteral("Posted Temporary Receipts"),
            &M::mnuPostedTemporaryReceipts_Click);
    QMenu *doctors = addMenu(reports, "mnuDR", QStringLiteral("Doctor's Report"));
    QMenu *byPeriod = addMenu(doctors, "mnuDoctorsByPeriod", QStringLiteral("By Period"));
    addItem(byPeriod, "mnuPerDoc", QStringLiteral("Per Doctor / Per Range"), &M::mnuPerDoc_Click);
    addItem(byPeriod, "mnuByDoc", QStringLiteral("Doctor's Copy"), &M::mnuByDoc_Click);
    addItem(byPeriod, "mnuPO", QStringLiteral("Sorted Per Official Receipt"), &M::mnuPO_Click);
    addItem(byPeriod, "mnuPOByDoctor", QStringLiteral("Sorted Per Official Receipt - by Doctor"),
            &M::mnuPOByDoctor_Click);
    addItem(byPeriod, "mnuMonthlyWT",
            QStringLiteral("Withholding Tax on Professional Fees by Period"),
            &M::mnuMonthlyWT_Click);
    addItem(byPeriod, "mnuDocVoucher", QStringLiteral("Doctors Professional Fee Voucher"),
            &M::mnuDocVoucher_Click);
    addItem(byPeriod, "mnuDoctorsSummary", QStringLiteral("Doctors Report Summary"),
            &M::mnuDoctorsSummary_Click);
    QMenu *quarterly = addMenu(doctors, "mnuDoctorsQuarterly", QStringLiteral("Quarterly"));
    addItem(quarterly, "mnuQuarterlyList", QStringLiteral("Quarterly List of Medical Practitioner"),
            &M::mnuQuarterlyList_Click);
    addItem(quarterly, "mnuWithholdingTaxOnProfFee",
            QStringLiteral("Withholding Tax on Professional Fees Per Quarter"),
            &M::mnuWithholdingTaxOnProfFee_Click);
    QMenu *annual = addMenu(doctors, "mnuDoctorsAnnualReports", QStringLiteral("Annual Reports"));
    addItem(annual, "mnuYearEndAlphalist",
            QStringLiteral("Year End Alphalist of Physician on Professional Fees"),
            &M::mnuYearEndAlphalist_Click);
    addItem(annual, "mnuYearEndAlphalistQuarterly",
            QStringLiteral("Year End Alphalist of Physician on Professional Fees (Quarterly)"),
            &M::mnuYearEndAlphalistQuarterly_Click);
    addItem(doctors, "mnuDoctorsUtilizationReport", QStringLiteral("Doctors Utilization"),
            &M::mnuDoctorsUtilizationReport_Click);
    // Never shown, and its items do nothing when clicked.
    QMenu *accounting = addMenu(reports, "mnuAccounting", QStringLiteral("&Accounting"));
    hidden(accounting->menuAction());
    // Marked as handled although nothing is connected, so that sayNotBuilt passes over them and a
    // click gives no message.
    for (QAction *a :
         {addItem(accounting, "mnuPrepareCashReceipts", QStringLiteral("Prepare Cash Receipts")),
          addItem(accounting, "mnuViewCashReceipts", QStringLiteral("&View Cash Receipts"))})
        a->setProperty("hasHandler", true);
    // An item whose report is not connected yet says so.
    std::function<void(QMenu *)> sayNotBuilt = [&](QMenu *menu) {
        // Walks the menu and its submenus. It is a std::function and not a plain lambda because it
        // calls itself by name. Capturing by reference is enough, as the walk ends before
        // BuildMenus returns; the click handlers it connects capture the name by value.
        for (QAction *a : menu->actions()) {
            if (a->menu()) {
                sayNotBuilt(a->menu());
                continue;
            }
            // Separators are actions too and would otherwise be given a message; marked items
            // already have something to do.
            if (a->isSeparator() || a->property("hasHandler").toBool())
                continue;
            // The text without its mnemonic mark, so that a caption "&Name" is reported as "Name".
            const QString name = a->text().remove(QLatin1Char('&')).trimmed();
            connect(a, &QAction::triggered, this,
                    [name] { ScreenRegistry::SayNotBuilt(QStringLiteral("report"), name); });
        }
    };
    // Must come after the last report item is added, since an item added later would be missed. It
    // covers the Reports menu alone: an item without a handler elsewhere, such as "mnuFileClose",
    // does nothing and says nothing.
    sayNotBuilt(reports);

    QMenu *help = addMenu(nullptr, "mnuHelp", QStringLiteral("&Help"));
    addItem(help, "mnuHelpContents", QStringLiteral("&Contents"), &M::mnuHelpContents_Click);
    addItem(help, "mnuHelpSearchForHelpOn", QStringLiteral("&Search For Help On..."),
            &M::mnuHelpSearchForHelpOn_Click);
    addSeparator(help);
    addItem(help, "mnuHelpAbout", QStringLiteral("&About"), &M::mnuHelpAbout_Click);

    addItem(nullptr, "mnuCalculator", QStringLiteral("&Calculator"), &M::mnuCalculator_Click);
}

// Creates the buttons first, then the drop-down menus of two of them, then the keys, and last the
// stand-by button. The rules that use ToolbarButton dereference its result without a test, so this
// has to run before them.
void frmMainCashier::BuildToolbar()
{
    m_toolbar = new QToolBar(QStringLiteral("Cashier"), this);
    m_toolbar->setObjectName(QStringLiteral("tlbCashier"));
    m_toolbar->setMovable(false);
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    addToolBar(Qt::TopToolBarArea, m_toolbar);

    struct Button
    {
        const char *caption;
        const char *key;
        QStyle::StandardPixmap picture;
    };
    // The order here fixes the positions: "entry" is 1 and "Card" is 13. Rights, the dropDown
    // calls, the two hidden buttons and ApplyClientMenuRules refer to buttons by these numbers, so
    // a row put in the middle or moved means changing them all. New rows are easiest added at the
    // end.
    static const Button buttons[] = {
            {"&Data Entry", "entry", QStyle::SP_FileDialogDetailedView},
            {"TR Entry", "Temporary", QStyle::SP_FileIcon},
            {"&Principal OR", "prin", QStyle::SP_FileDialogInfoView},
            {"Manual Entry", "ManualEntry", QStyle::SP_FileDialogContentsView},
            {"TR Posting", "TRPosting", QStyle::SP_ArrowForward},
            {"OR Cancellation", "cancel", QStyle::SP_DialogCancelButton},
            {"&Inquiry", "inquiry", QStyle::SP_MessageBoxQuestion},
            {"Re&print", "reprint", QStyle::SP_BrowserReload},
            {"Clearance Slip", "keyClearanceSlip", QStyle::SP_DialogApplyButton},
            {"E&xit", "exit", QStyle::SP_DialogCloseButton},
            {"Cash and Card Discount", "Discount", QStyle::SP_ArrowDown},
            {"Mirvane Data Entry", "Mirvane", QStyle::SP_DriveNetIcon},
            {"Card Inquiry", "Card", QStyle::SP_DriveHDIcon},
    };
    for (const Button &b : buttons) {
        // Looked up when the toolbar is first drawn, after the sign-in.
        QAction *a = m_toolbar->addAction(ui::StandardIcon(b.picture), QLatin1String(b.caption));
        const QString key = QLatin1String(b.key);
        // The key serves as object name, by which applyToolbarKeys finds the action, as item data,
        // and as the argument of the click handler. The lookup by object name is case-sensitive,
        // while the click handler compares in upper case.
        a->setObjectName(key);
        a->setData(key);
        connect(a, &QAction::triggered, this, [this, key] { tlbCashier_ButtonClick(key); });
        m_buttons.append(a);
    }
    // The drop-down buttons: the face acts by the button's key, an entry by its own.
    auto dropDown = [this](int position,
                           std::initializer_list<std::pair<const char *, const char *>> entries) {
        // Positions count from 1 and the list from 0: position 6 takes m_buttons.at(5), the
        // "cancel" button, and position 9 takes at(8), "keyClearanceSlip".
        QAction *button = m_buttons.at(position - 1);
        auto *menu = new QMenu(this);
        menu->setObjectName(button->objectName() + QStringLiteral("Menu"));
        for (const auto &[caption, name] : entries) {
            QAction *entry = menu->addAction(QLatin1String(caption));
            const QString key = QLatin1String(name);
            entry->setObjectName(key);
            entry->setData(key);
            connect(entry, &QAction::triggered, this,
                    [this, key] { tlbCashier_ButtonMenuClick(key); });
        }
        button->setMenu(menu);
        // The tool button exists because the action is already on the toolbar. This mode splits it
        // in two: the face triggers the action and the arrow opens the menu.
        if (auto *tool = qobject_cast<QToolButton *>(m_toolbar->widgetForAction(button)))
            tool->setPopupMode(QToolButton::MenuButtonPopup);
    };
    dropDown(6,
             {{"&Cancel/Adjust", "CancelOR"}, {"Individual Adjustment", "IndividualAdjustment"}});
    dropDown(9, {{"OPD Clearance", "OPDCLEARANCE"}});
    // Has to follow the dropDown calls: the keys for "IndividualAdjustment" and "OPDCLEARANCE"
    // belong to menu entries that are created there and looked up by name.
    applyToolbarKeys();
    // Buttons that do nothing stay out of sight.
    m_buttons.at(3 - 1)->setVisible(false);
    m_buttons.at(12 - 1)->setVisible(false);

    // The stand-by button at the right end.
    auto *spacer = new QWidget(m_toolbar);
    // Takes up the width left over by the buttons and so pushes the stand-by button to the right
    // edge.
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_toolbar->addWidget(spacer);
    // Kept out of m_buttons, so it has no position and no entry in Rights. It has no key either:
    // its click goes straight to guarded and not through tlbCashier_ButtonClick.
    auto *standBy = new QToolButton(m_toolbar);
    standBy->setObjectName(QStringLiteral("Command1"));
    standBy->setIcon(ui::StandardIcon(QStyle::SP_MediaPause));
    standBy->setToolTip(QStringLiteral("Stand By"));
    standBy->setAutoRaise(true);
    connect(standBy, &QToolButton::clicked, this,
            [this] { guarded(&frmMainCashier::Command1_Click); });
    m_toolbar->addWidget(standBy);
}

// Every button and button-menu entry that acts has a key, so the toolbar is reached
// without the mouse. The keys act from the screens the buttons open as well (they are
// windows of their own), but not past a modal dialog.
void frmMainCashier::applyToolbarKeys()
{
    // Each combination must stay unique, because Qt triggers neither of two actions whose
    // shortcuts clash in the same context. "CancelOR" has no row, as it does the same as the face
    // of its button, "cancel"; nor have the two hidden buttons.
    static const std::pair<const char *, QKeyCombination> keys[] = {
            {"entry", Qt::CTRL | Qt::SHIFT | Qt::Key_E},
            {"Temporary", Qt::CTRL | Qt::SHIFT | Qt::Key_T},
            {"ManualEntry", Qt::CTRL | Qt::SHIFT | Qt::Key_M},
            {"TRPosting", Qt::CTRL | Qt::SHIFT | Qt::Key_P},
            {"cancel", Qt::CTRL | Qt::SHIFT | Qt::Key_O},
            {"IndividualAdjustment", Qt::CTRL | Qt::SHIFT | Qt::Key_A},
            {"inquiry", Qt::CTRL | Qt::SHIFT | Qt::Key_I},
            {"reprint", Qt::CTRL | Qt::SHIFT | Qt::Key_R},
            {"keyClearanceSlip", Qt::CTRL | Qt::SHIFT | Qt::Key_L},
            {"OPDCLEARANCE", Qt::CTRL | Qt::SHIFT | Qt::Key_K},
            {"exit", Qt::CTRL | Qt::SHIFT | Qt::Key_X},
            {"Discount", Qt::CTRL | Qt::SHIFT | Qt::Key_D},
            {"Card", Qt::CTRL | Qt::SHIFT | Qt::Key_C},
    };
    for (const auto &[name, key] : keys) {
        // Searches all the window's children, so it finds the buttons and the drop-down entries
        // alike. A name that matches nothing stops a debug build at the assertion; a release build
        // skips the row and that command has no key.
        QAction *a = findChild<QAction *>(QLatin1String(name));
        Q_ASSERT_X(a, "applyToolbarKeys", name);
        if (!a)
            continue;
        a->setShortcut(QKeySequence(key));
        a->setShortcutContext(Qt::ApplicationShortcut);
        addAction(a); // a button menu's entries are in no shown widget of their own
        // iconText is the caption without its mnemonic mark, so "E&xit" gives a tip like "Exit
        // (Ctrl+Shift+X)", with the keys written in the platform's own way.
        a->setToolTip(QStringLiteral("%1 (%2)").arg(a->iconText(),
                                                      a->shortcut().toString(QKeySequence::NativeText)));
    }
}

QAction *frmMainCashier::MenuItem(const QString &name) const
{
    // An unknown name gives the hash's default value, a null pointer. Names are case-sensitive,
    // and one item, "MnuDailyReportSummabyByORRange", starts with a capital.
    return m_items.value(name);
}

QMenu *frmMainCashier::Menu(const QString &name) const
{
    return m_menus.value(name);
}

QAction *frmMainCashier::ToolbarButton(int position) const
{
    // With thirteen buttons, 0 and 14 give nullptr, and before BuildToolbar has run so does every
    // position.
    return position >= 1 && position <= m_buttons.size() ? m_buttons.at(position - 1) : nullptr;
}

void frmMainCashier::setItemVisible(const char *name, bool visible)
{
    QAction *a = MenuItem(QLatin1String(name));
    // A misspelt name stops a debug build here, with the name in the message; a release build
    // leaves the menus unchanged and carries on.
    Q_ASSERT_X(a, "setItemVisible", name);
    if (a)
        a->setVisible(visible);
}

// Works apart from setItemVisible: a disabled item stays in view but greyed. In this file user
// rights enable and disable, while client and flag rules show and hide, so neither kind of rule
// undoes the other.
void frmMainCashier::setItemEnabled(const char *name, bool enabled)
{
    QAction *a = MenuItem(QLatin1String(name));
    Q_ASSERT_X(a, "setItemEnabled", name);
    if (a)
        a->setEnabled(enabled);
}

// A command that fails in a handler is reported; the window goes on.
void frmMainCashier::guarded(void (frmMainCashier::*handler)())
{
    // Menu items built with a handler, the toolbar buttons, their drop-down entries and the
    // stand-by button all run their handlers through here. The pointer is captured by value, as it
    // is a parameter of this call.
    CommandGuard::Run([this, handler] { (this->*handler)(); });
}

// ---- Rules ----

void frmMainCashier::ApplyPrintMenuChecks()
{
    const RuntimeState &st = State();
    // Setting the mark from code does not emit triggered, so the click handlers do not run and the
    // state read here is not written back. The action group clears the other item.
    MenuItem(QLatin1String(st.DirectPrint ? "mnuDirectPrint" : "mnuViewBeforePrinting"))
            ->setChecked(true);
    // A name other than the two Epson ones, an empty one included, falls through to "Other
    // Printer", so one printer item ends up checked whatever the state holds.
    const char *printer = st.PrinterName == QLatin1String("EpsonLX300+") ? "mnuPrintEpsonLX300"
            : st.PrinterName == QLatin1String("EpsonLQ580+")             ? "mnuPrintEpsonLQ580"
                                                                         : "mnuOtherPrinter";
    MenuItem(QLatin1String(printer))->setChecked(true);
}

void frmMainCashier::ApplySupervisorMenuItems()
{
    // The letter S anywhere in the rights counts, in either case: "CS" and "s" have the supervisor
    // right, "C" or an empty text does not. The rights must be set before this step runs.
    const bool supervisor = m_currentUserRights.contains(QLatin1Char('S'), Qt::CaseInsensitive);
    setItemVisible("mnuCollector", supervisor);
    // Visibility is half of what this item needs. The BuildFile column in ApplyUserRights decides
    // whether it is enabled, so a supervisor without that right sees it greyed.
    setItemVisible("mnuHeadCashier", supervisor);
}

void frmMainCashier::ApplyStartupMenuRules()
{
    const RuntimeState &st = State();
    // Sets the item both ways, so this step has to come before ApplyClientMenuRules. That one
    // shows the item for any client with IsSepORVAT, and running this later would hide it again.
    setItemVisible("mnuRefundtoDoctors",
                   st.ClientName == QLatin1String("GAVREN")
                           || st.ClientName == QLatin1String("OSKEV"));
    if (!st.IsAllowDebitCard)
        setItemVisible("mnuDebitCardInquiry", false);
}

// Looks up one row by user and form type and sets each item and button named in Rights on or off
// from it. As both outcomes are written, a call for another user fully replaces the rights of the
// one before. The menus and toolbar must exist by then.
void frmMainCashier::ApplyUserRights(const QString &employeeCode, const QString &formType)
{
    db::Recordset rs = shell::LoginConnection().OpenRecordset(
            QStringLiteral("SELECT * FROM BILLING..tbFinancialUserSettings WHERE UserID = ? AND "
                           "FormType = ?"),
            {employeeCode, formType});
    const bool found = !rs.Eof();
    for (const RightItems &right : Rights) {
        // A NULL column grants nothing.
        const bool granted = found && rs.Fields(QLatin1String(right.column)).AsBool();
        for (const char *item : right.items)
            setItemEnabled(item, granted);
        for (int position : right.buttons)
            ToolbarButton(position)->setEnabled(granted);
    }
    rs.Close();
}

// These rules start from the state BuildMenus and BuildToolbar left and change it one way only: a
// branch either shows or hides, and has no counterpart that puts things back. Running them again
// after the client name changed would therefore mix the rules of both clients.
void frmMainCashier::ApplyClientMenuRules()
{
    const RuntimeState &st = State();
    const QString &client = st.ClientName;
    // The receipt-range reports exclude each other. With IsSepORVAT the VAT, Non-VAT and "With OR
    // Range" items appear, together with Refund to Doctors; without it just "By OR Number" does.
    if (st.IsSepORVAT) {
        for (const char *item : {"mnuDailyCollectionVat", "mnuDailyCollectionNonVat",
                                 "mnuDailyCollectionRangeOR", "mnuRefundtoDoctors"})
            setItemVisible(item, true);
    } else {
        setItemVisible("mnuDailyORRange", true);
    }
    // The separator "mnuSep" goes with the loyalty item below it, and button 13 is "Card", which
    // opens the loyalty card inquiry.
    if (!st.IsLoyaltyCard) {
        setItemVisible("mnuSep", false);
        setItemVisible("mnuLoyaltyCompany", false);
        ToolbarButton(13)->setVisible(false);
    }
    // IsAllowedDefaultProcess is held as text, so it goes through truthValue: "True" or "1" hides
    // the entry for any client, not just the three named.
    if (client == QLatin1String("ZUVO") || client == QLatin1String("PENUX")
        || client == QLatin1String("JEB") || truthValue(st.IsAllowedDefaultProcess)) {
        // The menu is the one BuildToolbar attached to button 6. "CancelOR" stays in it, so the
        // drop-down is not left empty.
        for (QAction *entry : ToolbarButton(6)->menu()->actions())
            if (entry->objectName() == QLatin1String("IndividualAdjustment"))
                entry->setVisible(false);
    }
    // For other clients these go as whole groups, each separator with the items around it. Hiding
    // "mnuListofReceipts" hides a submenu, and so both of its reports.
    if (client != QLatin1String("BEXUT")) {
        for (const char *item :
             {"mnuSep12", "mnuPettyCashEntry", "mnuListofReceipts", "mnuReportsDeposits",
              "mnuOtherPaymentsReport", "mnuSep1", "mnuDailyCashRegister", "mnuCashRegisterSummary",
              "mnuDailyOPDCashCollection", "mnuCashAssessmentReport", "mnuPettyCashReport",
              "mnuSep2", "mnuScheduleofDiscounts", "mnuSummaryOfDiscounts", "mnuSep3",
              "mnuDoctorsUtilizationReport"})
            setItemVisible(item, false);
    }
    // Both items are built hidden, so for other clients there is nothing to undo here.
    if (client == QLatin1String("LOPX")) {
        setItemVisible("mnuPharmacyCash", true);
        setItemVisible("mnuReportsDailyCollection", true);
    }
    if (client == QLatin1String("FURDIL")) {
        setItemVisible("mnuORDetailed", true);
        setItemVisible("mnuListofTrans", true);
    }
    if (client != QLatin1String("AVU"))
        setItemVisible("mnuAdvanceDeposit", false);
    // Button 11 is "Discount". It goes with the department and pharmacy discount reports, which
    // are likewise kept for this one client.
    if (client != QLatin1String("IPU")) {
        for (const char *item :
             {"mnuPerDept", "mnuMonthlyCollection", "mnuPharmaDiscount", "mnuSep11"})
            setItemVisible(item, false);
        ToolbarButton(11)->setVisible(false);
    }
    if (client != QLatin1String("QENDAROV"))
        setItemVisible("mnuDeptDiscount", false);
    if (st.IsMirvaneOR)
        setItemVisible("mnuMirvane", true);
}

bool frmMainCashier::CanRefundDoctors()
{
    const QString &client = State().ClientName;
    // Tested before the query, so for other clients the answer is no without going to the
    // database. The same two names decide the first showing of the menu item in
    // ApplyStartupMenuRules.
    if (client != QLatin1String("GAVREN") && client != QLatin1String("OSKEV"))
        return false;
    db::Recordset rs = shell::LoginConnection().OpenRecordset(
            QStringLiteral(
                    "SELECT DoctorRefund FROM BILLING..tbFinancialUserSettings WHERE UserID = ? "
                    "AND FormType = ?"),
            {shell::SignedInEmployeeCode(), QStringLiteral("1")});
    // No row for the user under form type "1" means no right; the Eof test also keeps the field
    // from being read when there is no record.
    return !rs.Eof() && rs.Fields(QStringLiteral("DoctorRefund")).AsBool();
}

// ---- Screens ----

void frmMainCashier::ShowORCancellation()
{
    // Shared by the File menu and the toolbar. What differs between them, the log remark and the
    // closing of the entry screen, is left to the callers.
    modal("frmORDisplay", this,
          cancellationMode(QStringLiteral("OR Cancellation"), QStringLiteral("OR")));
}

void frmMainCashier::ShowCreditMemo()
{
    modal("frmCreditMemo", this, cancellationMode(QStringLiteral("Credit Memo")));
}

void frmMainCashier::mnuReprintSlip_Click()
{
    modal("frmReprintSlip", this);
}

void frmMainCashier::mnuDebitCardInquiry_Click()
{
    modal("frmDebitCardInquiry", this);
}

void frmMainCashier::mnuReceiptInquiry_Click()
{
    modal("frmReceiptInquiry", this);
}

void frmMainCashier::mnuCancel_Click()
{
    ShowORCancellation();
    // Written once ShowORCancellation has returned; if that call throws, no remark is logged.
    writeLog(QStringLiteral("User Click Cancel/Adjust OR#;"));
}

void frmMainCashier::mnuAdjust_Click()
{
    modal("frmReceiptUpdate", this);
}

void frmMainCashier::mnuReprint_Click()
{
    // The receipt entry screen serves for reprinting, with its chkLogo control made visible where
    // the screen has one.
    modal("frmReceiptEntry", this, [](QWidget *screen) { showControl(screen, "chkLogo"); });
}

void frmMainCashier::mnuClearanceSlip_Click()
{
    // A command rather than a window: it runs when opened and leaves nothing open.
    modal("modClearanceSlip", this);
}

void frmMainCashier::mnuItem_Click()
{
    modal("frmReceiptAdjustment", this);
}

void frmMainCashier::mnuCreditMemo_Click()
{
    ShowCreditMemo();
}

void frmMainCashier::mnuCreditMemoDeposit_Click()
{
    modal("frmCreditMemoDeposit", this,
          cancellationMode(QStringLiteral("Credit Memo (Apply as Deposit)")));
}

void frmMainCashier::mnuReprinting_Click()
{
    // mnuReprintSlip_Click opens this same screen without a set-up. Here ReportType 1 and the
    // changed label turn it to credit memos, whose number the user is then asked for.
    modal("frmReprintSlip", this, [](QWidget *screen) {
        screen->setProperty("ReportType", QVariant::fromValue<qint16>(1));
        if (auto *label = control<QLabel>(screen, "Label3(0)"))
            label->setText(QStringLiteral("CM Number:"));
    });
}

void frmMainCashier::mnuOverDepositRefund_Click()
{
    modal("frmRefund", this);
}

void frmMainCashier::mnuRefundtoDoctors_Click()
{
    modeless("frmDoctorsRefund", this);
}

void frmMainCashier::mnuRemit_Click()
{
    RunDepositEntry();
}

void frmMainCashier::mnuCardTrans_Click()
{
    modal("frmCardCancel", this);
}

void frmMainCashier::mnuCollector_Click()
{
    modal("frmCollectorEntry", this);
}

void frmMainCashier::mnuHeadCashier_Click()
{
    modal("frmHeadCashier", this);
}

void frmMainCashier::mnuFileSettings_Click()
{
    shell::UpdateCashierSettings();
}

void frmMainCashier::mnuDirectPrint_Click()
{
    // Changes the run-time state, which ApplyPrintMenuChecks reads as well; this handler itself
    // saves nothing to the settings.
    State().DirectPrint = true;
    MenuItem(QStringLiteral("mnuDirectPrint"))->setChecked(true);
}

void frmMainCashier::mnuViewBeforePrinting_Click()
{
    State().DirectPrint = false;
    MenuItem(QStringLiteral("mnuViewBeforePrinting"))->setChecked(true);
}

void frmMainCashier::mnuPrintEpsonLX300_Click()
{
    // The spelling has to match the text compared in ApplyPrintMenuChecks, plus sign included. A
    // different one would move the mark to "Other Printer" the next time the checks are applied.
    State().PrinterName = QStringLiteral("EpsonLX300+");
    MenuItem(QStringLiteral("mnuPrintEpsonLX300"))->setChecked(true);
}

void frmMainCashier::mnuPrintEpsonLQ580_Click()
{
    State().PrinterName = QStringLiteral("EpsonLQ580+");
    MenuItem(QStringLiteral("mnuPrintEpsonLQ580"))->setChecked(true);
}

void frmMainCashier::mnuOtherPrinter_Click()
{
    // ApplyPrintMenuChecks has no comparison for this name; it reaches "mnuOtherPrinter" as the
    // fall-through case.
    State().PrinterName = QStringLiteral("OtherPrinter");
    MenuItem(QStringLiteral("mnuOtherPrinter"))->setChecked(true);
}

void frmMainCashier::mnuCard_Click()
{
    modal("frmCard", this);
}

void frmMainCashier::mnuUserSettings_Click()
{
    // With no current user the second test is not evaluated and the request is refused, just as
    // for a user whose check fails.
    if (!State().CurrentUser || !State().CurrentUser->CheckUserSettings()) {
        ui::MsgBox(QStringLiteral("You are not authorized to edit USER SETTINGS."),
                   ui::OKOnly | ui::Information, QStringLiteral("Message"));
        return;
    }
    // The screen is told which program's rights to edit through FormType, set before the user
    // works with it.
    modeless("frmUserSettings", this,
             [](QWidget *screen) { screen->setProperty("FormType", QStringLiteral("CASHIER")); });
}

void frmMainCashier::mnuFileExit_Click()
{
    // Closing the window and not ending the program here sends F12, the menu item and the toolbar
    // button through closeEvent, like the window's own close button.
    close();
}

void frmMainCashier::mnuDataEntry_Click()
{
    shell::OpenPaymentEntryScreen();
}

void frmMainCashier::mnuTemporaryReceipt_Click()
{
    modeless("frmTemporaryReceipt", this);
}

void frmMainCashier::mnuManualEntry_Click()
{
    modeless("frmManualOREntry", this);
}

void frmMainCashier::mnuTRPosting_Click()
{
    // The entry screens are closed before the posting screen opens. Unlike toolbarCancel, this
    // handler does not open the payment entry again afterwards.
    shell::CloseEntryScreens(true);
    modal("frmTRPosting", this);
}

void frmMainCashier::mnuPettyCashEntry_Click()
{
    modeless("frmPettyCashEntry", this);
}

void frmMainCashier::mnuLoyaltyCompany_Click()
{
    modal("frmLoyaltyCardCompany", this);
}

void frmMainCashier::mnuAdvanceDeposit_Click()
{
    modal("frmAdvanceDeposit", this);
}

void frmMainCashier::mnuHelpContents_Click()
{
    HelpViewer::ShowContents(this, m_helpFile);
}

void frmMainCashier::mnuHelpSearchForHelpOn_Click()
{
    HelpViewer::ShowIndex(this, m_helpFile, QString());
}

void frmMainCashier::mnuHelpAbout_Click()
{
    // The three arg calls fill %1, %2 and %3 in turn; with the fallback numbers at the top of the
    // file the text reads "Version 1.0.0".
    ui::MsgBox(QStringLiteral("Version %1.%2.%3")
                       .arg(CASHIER_VERSION_MAJOR)
                       .arg(CASHIER_VERSION_MINOR)
                       .arg(CASHIER_VERSION_PATCH),
               ui::OKOnly, settings::ApplicationTitle());
}

void frmMainCashier::mnuCalculator_Click()
{
    shell::StartCalculator();
}

void frmMainCashier::Command1_Click()
{
    modal("frmStandBy", this);
}

void frmMainCashier::IndividualAdjustment()
{
    // The supervisor right, the password dialog and the adjustment screen.
    RunIndividualAdjustment(this);
}

// ---- Toolbar ----

void frmMainCashier::tlbCashier_ButtonClick(const QString &key)
{
    // Compared in upper case, so the mixed spelling of the button keys does not matter: "entry"
    // and "ManualEntry" both find their branch. The literals below must therefore be all capitals,
    // or they could not match.
    const QString k = key.toUpper();
    void (frmMainCashier::*handler)() = nullptr;
    if (k == QLatin1String("ENTRY"))
        handler = &frmMainCashier::mnuDataEntry_Click;
    else if (k == QLatin1String("TEMPORARY"))
        handler = &frmMainCashier::mnuTemporaryReceipt_Click;
    else if (k == QLatin1String("MANUALENTRY"))
        handler = &frmMainCashier::mnuManualEntry_Click;
    else if (k == QLatin1String("TRPOSTING"))
        handler = &frmMainCashier::mnuTRPosting_Click;
    else if (k == QLatin1String("CANCEL"))
        handler = &frmMainCashier::toolbarCancel;
    else if (k == QLatin1String("INQUIRY"))
        handler = &frmMainCashier::mnuReceiptInquiry_Click;
    else if (k == QLatin1String("REPRINT"))
        handler = &frmMainCashier::mnuReprint_Click;
    else if (k == QLatin1String("KEYCLEARANCESLIP"))
        handler = &frmMainCashier::mnuClearanceSlip_Click;
    else if (k == QLatin1String("EXIT"))
        handler = &frmMainCashier::mnuFileExit_Click;
    else if (k == QLatin1String("DISCOUNT"))
        handler = &frmMainCashier::toolbarDiscount;
    else if (k == QLatin1String("CARD"))
        handler = &frmMainCashier::toolbarCardInquiry;
    // A key without a branch, such as "prin" or "Mirvane", leaves the handler null and the click
    // does nothing. Most branches reuse the menu item's handler, so button and item act alike.
    if (handler)
        guarded(handler);
}

void frmMainCashier::tlbCashier_ButtonMenuClick(const QString &key)
{
    // The entries have keys of their own, separate from those of the button faces. "CancelOR" runs
    // the same handler as the face of its button; an unknown key is ignored.
    const QString k = key.toUpper();
    if (k == QLatin1String("CANCELOR"))
        guarded(&frmMainCashier::toolbarCancel);
    else if (k == QLatin1String("INDIVIDUALADJUSTMENT"))
        guarded(&frmMainCashier::IndividualAdjustment);
    else if (k == QLatin1String("OPDCLEARANCE"))
        guarded(&frmMainCashier::toolbarOPDClearance);
}

// The cancellation screen from the toolbar: the entry screen is closed around it and no
// log remark is written.
void frmMainCashier::toolbarCancel()
{
    // The order matters: the entry screens are closed first, the cancellation runs, and the
    // payment entry is opened last. It is opened whether or not it was open before, and not at all
    // if the cancellation throws.
    shell::CloseEntryScreens(false);
    ShowORCancellation();
    shell::OpenPaymentEntryScreen();
}

// Reached through button 11, which ApplyClientMenuRules leaves in view for one client; no menu
// item opens this screen.
void frmMainCashier::toolbarDiscount()
{
    modeless("frmDiscount", this);
}

// Reached through button 13, which is hidden when IsLoyaltyCard is off.
void frmMainCashier::toolbarCardInquiry()
{
    modal("frmLoyaltyCardInquiry", this);
}

// The drop-down entry of button 9. The face of that button runs mnuClearanceSlip_Click instead.
void frmMainCashier::toolbarOPDClearance()
{
    modal("frmOPDClearance", this);
}
