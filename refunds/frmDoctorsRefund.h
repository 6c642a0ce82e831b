#pragma once

// "Doctors Refund Transactions": the pending doctors' fee lines are listed, tagged, given
// refund voucher numbers and processed (tab 0); the processed vouchers are on tab 1. A
// child window of the main window.

#include "services/clsRevenue.h"

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QWidget>

class FlexGrid;
class QAction;
class QCheckBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTabWidget;

namespace db {
class Connection;
class Recordset;
} // namespace db

class frmDoctorsRefund : public QWidget
{
    Q_OBJECT

public:
    explicit frmDoctorsRefund(QWidget *parent = nullptr);

    // The pending grid's columns.
    enum PendingCol {
        colTag = 0,
        colTransDate = 1,
        colPatientID = 2,
        colItemID = 9,
        colVoucherNo = 10,
        colMark = 11,
    };
    // The last voucher number the counter can give.
    static constexpr int LastVoucherCounter = 32767;

    // Screen state
    bool PendingEmpty = false;
    bool ProcessedEmpty = true;
    QString ProcessDate; // "MM/dd/yyyy", chosen at Save

    static QColor ColorByIndex(int index);
    // The tag icon's file, beside the program.
    static QString TagIconPath();

    void InitRefundGrids();
    // Grid 1 (pending): texts for columns 1 to 10, the tag mark cleared; any other grid
    // (processed): columns 1 to 16, column 0 cleared.
    void SetRefundGridRow(int grid, int row, const QStringList &texts);
    void LoadPendingRefunds();
    void SetTagPicture(int row, int col, bool tagged);
    void TagAllRows(const QString &mark);
    bool HasColumnText(int col) const;
    void EnableTagButtons();
    bool CheckStartDate();
    bool CheckEndDate();

    // The last eight characters of the stored last voucher number, "1" with none stored.
    static QString GetLastVoucherNumber(db::Connection &connection);
    static QString GetLastVoucherNumber();
    // Numbers the tagged rows from the value of `lastNumber`; false, numbering nothing,
    // when the counter would pass its last number.
    bool AssignVoucherNumbers(const QString &lastNumber);
    // The tagged rows' voucher calls and the counter, on the save's connection.
    void ProcessRefunds(db::Connection &connection);

    // The leading digits of the text as a number, 0 when it begins with no digit.
    static qint64 VoucherCounterValue(const QString &lastNumber);

    // ---- Processed vouchers (tab 1) ----
    // The values of one voucher the breakdown reads; NULL amounts are 0.
    struct VoucherValues
    {
        QString IDNum;
        double pf = 0;
        double PFFee = 0;
        double pfdiscount = 0;
        double PHICPF = 0;
        double vat = 0;
        double WithHoldingTax = 0;
        double capitalstock = 0;
        static VoucherValues FromRecord(const db::Recordset &record);
    };
    struct VoucherAmounts
    {
        double RefundProfFee = 0;
        double RefundHospitalShare = 0;
        double RefundGross = 0;
        double RefundVAT = 0;
        double RefundNetOfVAT = 0;
        double RefundWithholdingTax = 0;
        double RefundNetOfTax = 0;
        double RefundCapitalStock = 0;
        double RefundNetAmount = 0;
    };
    // The breakdown of one voucher, unrounded.
    static VoucherAmounts VoucherBreakdown(const VoucherValues &values, const QString &caseType);

    // The breakdown of the voucher computed last, and the running net total.
    VoucherAmounts Refund;
    double RefundNetTotal = 0;
    void ComputeVoucherAmounts(const db::Recordset &record, const QString &caseType);
    void LoadProcessedVouchers();
    void ShowVoucherDetails();
    void HideVoucherDetails();
    void ColourProcessedRow(int row);
    void SetProcessedButtons();
    bool CheckProcessedStartDate();
    bool CheckProcessedEndDate();
    // The voucher the release, recall and date-change dialog proposes.
    QString StartNumber() const { return m_startNumber; }

    QGroupBox *fraFilter2 = nullptr;
    QLineEdit *TxtDoctorID2 = nullptr;
    QPushButton *cmdDoctor2 = nullptr;
    QDateEdit *DTPickerStart2 = nullptr;
    QDateEdit *DTPickerEnd2 = nullptr;
    QCheckBox *ChkIncludeReleased = nullptr;
    QFrame *ShapeRelVoucher = nullptr;
    QLabel *lblRelVoucher = nullptr;
    QPushButton *cmdRefresh2 = nullptr;
    QPushButton *cmdDetails = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdPrintAll = nullptr;
    QPushButton *cmdRecall = nullptr;
    QPushButton *cmdRelease = nullptr;
    QPushButton *cmdChangeDate = nullptr;
    QPushButton *cmBankCopy = nullptr;
    QPushButton *cmdClose2 = nullptr;
    QPushButton *cmdHelp2 = nullptr;
    QWidget *PictureDetails = nullptr;
    QLabel *labelDoctorName = nullptr;
    QLabel *labelVoucherNo = nullptr;
    QLabel *labelProfFee = nullptr;
    QLabel *labelPHIC = nullptr;
    QLabel *labelHospShare = nullptr;
    QLabel *labelGrossRefund = nullptr;
    QLabel *labelVat = nullptr;
    QLabel *labelNetVat = nullptr;
    QLabel *labelWtax = nullptr;
    QLabel *labelNetTax = nullptr;
    QLabel *labelCapitalStock = nullptr;
    QLabel *labelNetAmount = nullptr;
    QPushButton *cmdFrmDetailOk = nullptr;
    QMenu *popMenu2 = nullptr;
    QAction *menuPrint = nullptr;
    QAction *menuPrintAll = nullptr;
    QAction *menuRelease = nullptr;
    QAction *menuRecall = nullptr;
    QAction *menuDetails = nullptr;

    // Controls
    QMenuBar *menuBar = nullptr;
    QMenu *mnuFile = nullptr;
    QAction *mnuUpdateNextVoucher = nullptr;
    QAction *mnuRecall = nullptr;
    QAction *mnuReplace = nullptr;
    QAction *mnuRelease = nullptr;
    QAction *mnuExit = nullptr;
    QMenu *mnuEdit = nullptr;
    QMenu *mnuReports = nullptr;
    QMenu *mnuHelp = nullptr;
    QMenu *mnuPopup = nullptr;
    QAction *mnuPopupTag = nullptr;
    QAction *mnuPopupUntag = nullptr;
    QAction *mnuPopupTagAll = nullptr;
    QAction *mnuPopupUntagAll = nullptr;

    QLabel *lblBanner = nullptr;
    QTabWidget *SSTabRefunds = nullptr;
    QGroupBox *fraFilter = nullptr;
    QLineEdit *txtDoctorID = nullptr;
    QPushButton *cmdDoctor = nullptr;
    QLabel *lblDoctorName = nullptr;
    QLabel *lblDoctorName2 = nullptr; // tab 1's
    QLineEdit *txtPatientID = nullptr;
    QPushButton *cmdPatient = nullptr;
    QLabel *lblPatientName = nullptr;
    QList<QRadioButton *> OptionPatient; // 0 "In Patient", 1 "Out Patient"
    QDateEdit *DTPickerStart = nullptr;
    QDateEdit *DTPickerEnd = nullptr;
    FlexGrid *flexDocRefundTrans = nullptr;
    FlexGrid *flexProcessedTrans = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    QPushButton *cmdRetrieve = nullptr;
    QPushButton *cmdTag = nullptr;
    QPushButton *cmdUntag = nullptr;
    QPushButton *cmdTagAll = nullptr;
    QPushButton *cmdUntagAll = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdClose = nullptr;
    QPushButton *cmdHelp = nullptr;

    // The refund summary of a period and case: ReportFile with its kind, "V" or "D".
    void PrintRefundSummary(const QString &ReportFile, const QString &SummaryKind);

    // ---- Refund forms ----
    // The processed list's columns the print commands read.
    enum ProcessedPrintCol { ppVoucherNo = 2, ppCase = 7, ppItemID = 8 };
    // The number the print commands proposed last.
    QString EndNumber() const { return m_endNumber; }
    // "&Print" (the selected row's form in the viewer) and "Print &All" (a range).
    void PrintProcessedRefundForms(bool PrintAll);
    // The Reports menu's forms, proposing the last voucher number given.
    void PrintDoctorsRefundForms();
    // The form file of the case letter, opened with the four values.
    void OpenRefundFormReport(const QString &StartNumber, const QString &EndNumber,
                              const QString &DoctorCode, const QString &CaseType);
    // Each number of the range printed Copies times; false (after its warning) for numbers
    // not written "RF" and eight digits.
    bool PrintRefundFormsDirect(const QString &StartNumber, const QString &EndNumber,
                                const QString &DoctorCode, const QString &CaseType, qint16 Copies);
    // "Bank Copy": one payment row per doctor of the period for the bank, then its list.
    void cmBankCopy_Click();
    // A row's case text: its CaseType, "Private Case" when empty.
    static QString CaseTextOf(const db::Recordset &record);

private:
    void buildLayout();
    void buildMenus();
    void Form_Load();

    void txtDoctorID_Validate(bool &Cancel);
    void txtPatientID_Validate(bool &Cancel);
    void cmdDoctor_Click();
    void cmdPatient_Click();
    void cmdRetrieve_Click();
    bool lookUpDoctor();
    bool lookUpPatient(int listing);

    void cmdTag_Click();
    void cmdUntag_Click();
    void tagRow(bool tagged);
    void flexDocRefundTrans_DblClick();
    void flexDocRefundTrans_RightMouseDown(const QPoint &at);
    void updateSaveButton();

    void cmdSave_Click();
    void mnuUpdateNextVoucher_Click();
    void closeScreen();

    // Tab 1
    QWidget *buildProcessedTab(QWidget *parent);
    void loadProcessedTab();
    bool lookUpDoctor2();
    bool lookUpDoctorInto(QLineEdit *field, QLabel *name);
    bool checkDateRange(QDateEdit *start, QDateEdit *end, bool startSide);
    void flexProcessedTrans_SelChange();
    void flexProcessedTrans_MouseDown(Qt::MouseButton button, const QPoint &at);
    // Sets StartNumber and opens the voucher-range dialog with this title and OK caption.
    void openVoucherRange(const QString &startNumber, const QString &title,
                          const QString &okCaption);
    void openVoucherRangeForSelection(const QString &title, const QString &okCaption);
    QString m_startNumber;
    QString m_endNumber;
    // The voucher-range dialog after both numbers were proposed; then the forms it asks for.
    void printRefundFormRange(const QString &proposed, const QString &DoctorCode);
    // The forms of a range in the modal viewer.
    void showRefundForms(const QString &StartNumber, const QString &EndNumber,
                         const QString &DoctorCode, const QString &CaseType);

    clsRevenue m_revenue;
    QPixmap m_tagIcon; // read when the screen opens
};
