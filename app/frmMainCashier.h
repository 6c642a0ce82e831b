#pragma once

#include "shell/MainWindow.h"

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QAction;
class QMenu;
class QMdiArea;
class QToolBar;
class frmSplash;
class frmShow;
namespace settings {
class SingleInstance;
}

// The main window: its load runs the whole start-up, its unload is the one exit.
class frmMainCashier : public QMainWindow, public shell::MainWindow
{
    Q_OBJECT

public:
    explicit frmMainCashier(QWidget *parent = nullptr);
    ~frmMainCashier() override;

    // The start-up sequence. True when the program runs on; false when it ended during
    // start-up (a second copy, no sign-in, cancelled settings, no sequence, a fault).
    bool Load();

    QString CurrentUserRights() const override { return m_currentUserRights; }
    void SetCurrentUserRights(const QString &rights) { m_currentUserRights = rights; }

    void LoadServerDate();
    void LoadCashOptions();

    QMdiArea *MdiArea() const override { return m_mdi; }
    QWidget *Window() override { return this; }
    bool ShowCashierSettings() override;
    frmShow *showWindow() const { return m_show; }
    QString HelpFile() const { return m_helpFile; }
    void SetHelpFile(const QString &path) { m_helpFile = path; }
    bool IsLoading() const { return m_loading; }

    // Ends the process at once (exit step 6 and the start-up exits); tests replace it.
    static std::function<void(int code)> EndProcess;

    // A menu item by its name ("mnuDataEntry"); a submenu ("mnuMainCM", "mnuReports")
    // gives the item that opens it. nullptr for an unknown name.
    QAction *MenuItem(const QString &name) const;
    QMenu *Menu(const QString &name) const;
    // The toolbar and its buttons by position, 1 to 13 (the stand-by button is not one).
    QToolBar *Toolbar() const { return m_toolbar; }
    QAction *ToolbarButton(int position) const;

    // The menu and toolbar rules, each at its step of the start-up.
    void ApplyPrintMenuChecks(); // the print check marks
    void ApplySupervisorMenuItems(); // items shown for the supervisor right
    void ApplyStartupMenuRules(); // rules that need no rights
    void ApplyUserRights(const QString &employeeCode, const QString &formType) override;
    void ApplyClientMenuRules(); // the remaining per-client and per-flag rules

    // Whether the user may refund to doctors (nothing in the program asks yet).
    bool CanRefundDoctors();
    // The receipt screen in cancellation mode, and the credit memo.
    void ShowORCancellation();
    void ShowCreditMemo();
    // The toolbar's click handlers, by the key of the button or of its menu entry.
    void tlbCashier_ButtonClick(const QString &key);
    void tlbCashier_ButtonMenuClick(const QString &key);

    // The daily collection report of one receipt series ("V", "" or the sponsor's "M"),
    // and the bank instruction, which no item opens (frmMainCashier_reports.cpp).
    void ShowDailyCollectionVatReport(const QString &Series);
    void ShowBankInstructionReport();
    // The daily collection over two ranges of receipt numbers (frmMainCashier_periodreports.cpp).
    void ShowDailyCollectionByORRange();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    bool runStartup();
    void loadHospitalInfo();
    void loadIntegerSwitches();
    void setUpSearchComponents();
    void runSchemaUpgrade();
    bool checkSequence();
    void closeSplash();
    [[noreturn]] void startupFault(const QString &what);

    // The menus and the toolbar (frmMainCashier_menus.cpp).
    void BuildMenus();
    void BuildToolbar();
    void applyToolbarKeys();
    QMenu *addMenu(QMenu *parent, const char *name, const QString &caption);
    QAction *addItem(QMenu *menu, const char *name, const QString &caption,
                     void (frmMainCashier::*handler)() = nullptr,
                     const QKeySequence &shortcut = {});
    QAction *addSeparator(QMenu *menu, const char *name = nullptr);
    void setItemVisible(const char *name, bool visible);
    void setItemEnabled(const char *name, bool enabled);
    void guarded(void (frmMainCashier::*handler)());

    void mnuReprintSlip_Click();
    void mnuDebitCardInquiry_Click();
    void mnuReceiptInquiry_Click();
    void mnuCancel_Click();
    void mnuAdjust_Click();
    void mnuReprint_Click();
    void mnuClearanceSlip_Click();
    void mnuItem_Click();
    void mnuCreditMemo_Click();
    void mnuCreditMemoDeposit_Click();
    void mnuReprinting_Click();
    void mnuOverDepositRefund_Click();
    void mnuRefundtoDoctors_Click();
    void mnuRemit_Click();
    void mnuCardTrans_Click();
    void mnuCollector_Click();
    void mnuHeadCashier_Click();
    void mnuFileSettings_Click();
    void mnuDirectPrint_Click();
    void mnuViewBeforePrinting_Click();
    void mnuPrintEpsonLX300_Click();
    void mnuPrintEpsonLQ580_Click();
    void mnuOtherPrinter_Click();
    void mnuCard_Click();
    void mnuUserSettings_Click();
    void mnuFileExit_Click();
    void mnuDataEntry_Click();
    void mnuTemporaryReceipt_Click();
    void mnuManualEntry_Click();
    void mnuTRPosting_Click();
    void mnuPettyCashEntry_Click();
    void mnuLoyaltyCompany_Click();
    void mnuAdvanceDeposit_Click();
    void mnuHelpContents_Click();
    void mnuHelpSearchForHelpOn_Click();
    void mnuHelpAbout_Click();
    void mnuCalculator_Click();
    void Command1_Click();
    void IndividualAdjustment();
    void toolbarCancel();
    void toolbarDiscount();
    void toolbarCardInquiry();
    void toolbarOPDClearance();

    // The launchers of the daily reports (frmMainCashier_reports.cpp).
    void mnuDailyCollectionAll_Click();
    void mnuDetailed_Click();
    void mnuORDetailed_Click();
    void mnuDailyCollectionVat_Click();
    void mnuDailyCollectionNonVat_Click();
    void mnuMirvane_Click();
    void mnuReportsDailyCollection_Click();
    void mnuORSequence_Click();
    void mnuDailyCashReport_Click();
    void mnuListOfPayments_Click();
    void mnuCancelledReceipt_Click();
    void mnuPerDept_Click();
    void mnuMonthlyCollection_Click();
    void mnuDeptDiscount_Click();
    void mnuCashRegisterSummary_Click();

    // The daily cash summaries (frmMainCashier_dailysummaries.cpp).
    void mnuDailyCashCollection_Click();
    void mnuDailyCashReportSummary_Click();
    void MnuDailyReportSummabyByORRange_Click();

    // The credit-card report (frmMainCashier_cardreports.cpp).
    void mnuCreditCardReport_Click();

    // The launchers of the period reports (frmMainCashier_periodreports.cpp).
    void mnuCashAssessmentReport_Click();
    void mnuChecksReport_Click();
    void mnuCM_Click();
    void mnuDailyCashRegister_Click();
    void mnuDailyOPDCashCollection_Click();
    void mnuListofOfficialReceipts_Click();
    void mnuListofOfficialReceiptsDepartment_Click();
    void mnuListofTrans_Click();
    void mnuOtherPaymentsReport_Click();
    void mnuPettyCashReport_Click();
    void mnuRV_Click();
    void mnuScheduleofDiscounts_Click();
    void mnuSummaryOfDiscounts_Click();
    void mnuDailyCollectionRangeOR_Click();
    void mnuDailyORRange_Click();
    void mnuPharmacyCash_Click();
    void mnuReportsDeposits_Click();
    void mnuPharmaDiscountSum_Click();
    void mnuPharmaDiscountDet_Click();
    void mnuReportOutstandingTR_Click();
    void mnuPostedTemporaryReceipts_Click();

    // The doctors' reports (frmMainCashier_doctorsreports.cpp).
    void mnuMonthlyWT_Click();
    void mnuDoctorsSummary_Click();
    void mnuQuarterlyList_Click();
    void mnuWithholdingTaxOnProfFee_Click();
    void mnuYearEndAlphalist_Click();
    void mnuYearEndAlphalistQuarterly_Click();
    void mnuPerDoc_Click();
    void mnuByDoc_Click();
    void mnuPO_Click();
    void mnuPOByDoctor_Click();
    void mnuDoctorsUtilizationReport_Click();
    void mnuDocVoucher_Click();
    void mnuUBDetail_Click();
    void mnuUBSummary_Click();
    void mnuUploadView_Click();
    void mnuRefund_Click();

    QMdiArea *m_mdi = nullptr;
    frmSplash *m_splash = nullptr;
    frmShow *m_show = nullptr;
    QString m_currentUserRights;
    QString m_helpFile;
    bool m_loading = false;
    bool m_ended = false;
    bool m_closedWhileLoading = false;
    std::unique_ptr<settings::SingleInstance> m_instance;

    QHash<QString, QAction *> m_items; // menu items and submenus by name
    QHash<QString, QMenu *> m_menus;
    QToolBar *m_toolbar = nullptr;
    QList<QAction *> m_buttons; // the toolbar's buttons, position 1 first
};
