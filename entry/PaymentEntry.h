#pragma once

// The payment-entry core: the controls, grids, form state, set-up, keys and reset that the
// cash-transaction screen and its sisters share. A screen is this core with its policy;
// the handlers of the fields and the save are added in files of their own.

#include "EntryFormState.h"
#include "EntryPolicy.h"
#include "ReceiptSaveHooks.h"
#include "ReceiptSeries.h"
#include "platform/db/ProcedureCall.h"

#include <QHash>
#include <QSet>
#include <QWidget>
#include <functional>

class FlexGrid;
class QButtonGroup;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTabWidget;
class XPButton;

class PaymentEntry : public QWidget, public EntryFormState
{
    Q_OBJECT

public:
    PaymentEntry(const EntryPolicy &policy, QWidget *parent = nullptr);
    ~PaymentEntry() override;

    const EntryPolicy &Policy() const { return m_policy; }
    // The slip column of this screen (slip::X), -1 when it has none.
    int SlipCol(int column) const { return m_policy.Columns->At(column); }
    // The screen's control of that object name, null when it has none.
    QWidget *Control(const QString &name) const { return m_controls.value(name); }
    // Shows or hides a part; a part the policy hides stays hidden.
    void ShowPart(QWidget *part, bool visible);
    bool IsHiddenPart(QWidget *part) const { return m_hidden.contains(part); }

    // Banner
    QFrame *Frame5 = nullptr;
    QLabel *Label32 = nullptr;
    // Header
    QLineEdit *txtRefNum = nullptr;
    QGroupBox *fraNV = nullptr;
    QRadioButton *optVat = nullptr;
    QRadioButton *optNonVat = nullptr;
    QRadioButton *optMirvane = nullptr;
    QWidget *fraBatch = nullptr;
    QRadioButton *optBatch1 = nullptr;
    QRadioButton *optBatch2 = nullptr;
    // Payor
    QComboBox *cboPaymentCode = nullptr;
    QLabel *lblIDNum = nullptr;
    QLineEdit *txtIDNum = nullptr;
    QLabel *lblAccountNum = nullptr;
    QLineEdit *txtAccountNum = nullptr;
    QLineEdit *txtAccountName = nullptr;
    QLineEdit *txtPatientName = nullptr;
    QLineEdit *txtTotalHospbill = nullptr;
    QLineEdit *txtCreditLimit = nullptr;
    // Shift
    QLineEdit *txtCollector = nullptr;
    QLineEdit *txtCollectionDate = nullptr;
    QLineEdit *txtShift = nullptr;
    QLineEdit *txtPrincipalOR = nullptr;
    QLineEdit *txtRemitDate = nullptr;
    // Line entry
    QLineEdit *txtAccountCode = nullptr;
    QPushButton *cmdAccountCode = nullptr;
    QLabel *lblChargeSlip = nullptr;
    QLineEdit *txtChargeSlip = nullptr;
    QPushButton *cmdChargeSlip = nullptr;
    QLineEdit *txtTransCode = nullptr;
    QPushButton *cmdTransactionCode = nullptr;
    QLineEdit *txtItemCode = nullptr;
    QPushButton *cmdItemCode = nullptr;
    QLineEdit *txtQty = nullptr;
    QLineEdit *txtParticulars = nullptr;
    QLineEdit *txtGrossAmount = nullptr;
    QLineEdit *txtNetAmount = nullptr;
    QLineEdit *txtWTax = nullptr;
    // Discounts
    QGroupBox *fraDiscounts = nullptr;
    QRadioButton *optNone = nullptr;
    QRadioButton *optGeneral = nullptr;
    QRadioButton *optSenior = nullptr;
    QRadioButton *optQFS = nullptr;
    QComboBox *cboClass = nullptr;
    QLineEdit *txtPercent = nullptr;
    QLineEdit *txtTotalDiscount = nullptr;
    // Tabs
    QTabWidget *SSTab1 = nullptr;
    FlexGrid *grdSlips = nullptr;
    QLineEdit *txtTotalAmount = nullptr;
    QPushButton *cmdEdit = nullptr;
    QPushButton *cmdRemove = nullptr;
    FlexGrid *grdPentry = nullptr;
    QPushButton *cmdRemoveDetail = nullptr;
    QGroupBox *frmPerItemDiscount = nullptr;
    QLineEdit *txtPerItemDiscount = nullptr;
    // Commands
    QPushButton *cmdNext = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdReset = nullptr;
    // Modes of payment
    QGroupBox *Frame1 = nullptr;
    QGroupBox *fraCash = nullptr;
    QLineEdit *txtCashAmount = nullptr;
    QLineEdit *txtCashTendered = nullptr;
    QLineEdit *txtChange = nullptr;
    QLabel *lblBank = nullptr; // "Deposit to"
    QComboBox *cboBank = nullptr;
    QGroupBox *FraCheck = nullptr;
    QLineEdit *txtCheckNum = nullptr;
    QLineEdit *txtDraweeBank = nullptr;
    QDateEdit *dtpCheckDate = nullptr;
    QLineEdit *txtCheckAmount = nullptr;
    QGroupBox *FraCreditCard = nullptr;
    QComboBox *cboCard = nullptr;
    QLineEdit *txtApproval = nullptr;
    QDateEdit *dtpCardDate = nullptr;
    QLineEdit *txtCardAmount = nullptr;
    // Temporary receipts
    QGroupBox *Frame3 = nullptr;
    QLineEdit *txtSearch = nullptr;
    QPushButton *cmdSearch = nullptr;
    FlexGrid *grdTR = nullptr;
    QLineEdit *txtTRAmount = nullptr;
    QLineEdit *txtTotalPayment = nullptr;
    // Legend
    QGroupBox *Frame4 = nullptr;
    XPButton *XPButton4 = nullptr; // F9
    QWidget *fraF9 = nullptr; // the F9 cap and its label
    QLabel *Label22 = nullptr;
    QStatusBar *sbarMessage = nullptr;
    QLabel *sbarPanel1 = nullptr;

    // Set-up (load, reset) of the grids
    void InitSlipsTable();
    void InitTable();

    // Screen events
    void Form_Load();
    void Form_Activate();
    void Form_Unload();
    void Form_KeyDown(int &KeyCode, Qt::KeyboardModifiers Shift);
    void Form_KeyPress(int &KeyAscii);
    void EnterKeyAsTab(int &KeyAscii);

    // Reset
    void cmdReset_Click();
    // Reset's question, asked while a payor is on the screen; true when the entry may go.
    bool MayDiscardEntry();
    void ResetEntry();
    // The screen emptied, a fresh receipt number, the payment code to be chosen again.
    void StartOverWithPaymentCode();
    void ClearPaymentLines();
    void LoadDiscountList();

    // Lists and colours
    void LoadCards();
    void LoadBanks();
    static QString GetFocusColor(qint16 State);

    // Receipt numbers and series
    QString GetNextORNumber();
    // The one writer of txtRefNum: a screen that shows no number keeps it empty.
    void SetReceiptNumber(const QString &number);
    // The next number of the policy's source in the field (none when it shows none).
    void ShowNextReceiptNumber();
    // The screen chooses its series with the options of fraNV (it does not hide them).
    bool HasSeriesChoice() const;
    void optVat_Click();
    void optNonVat_Click();
    void optMirvane_Click();
    void SelectSequenceByRevenue();
    void ShowNextORNumber();
    // The series the screen's number comes from now.
    ReceiptSeries CurrentSeries() const;
    void txtRefNum_GotFocus();
    void txtRefNum_Validate(bool &Cancel);

    // The Save command and its look-ups (on the common connection).
    void cmdSave_Click();
    static bool IsORUsedByBilling(const QString &RefNum);
    static bool HasOverDepositRefund(const QString &IDNum);
    static bool IsPORefNumUsed(const QString &RefNum);
    static bool IsORNumberSaved(const QString &RefNum);
    // The back date the save's records carry: BackDateTime, or "" where the screen records
    // none.
    QString RecordedBackDate() const;
    // The save transaction; tests put a fake in SaveReceiptOverride.
    ReceiptSaveResult SaveReceipt();
    std::function<ReceiptSaveResult()> SaveReceiptOverride;
    // The card part of a receipt: BILLING..spCash_SaveCardMaster (11 values).
    static db::ProcedureCall SaveCardMaster(const QString &RefNum, const QString &CardName,
                                            const QString &CardDate, double Amount,
                                            const QString &EmployeeCode, const QString &IDNum,
                                            const QString &Text7, const QString &PayorName,
                                            const QString &PaymentFor, const QString &Encoder);
    static bool GetPatientCardNumber(const QString &HospNum);
    // The save's line dispatch: the writer of a payment line. WalkIn is IsWalkInItems as
    // the dispatch has it; it is cleared when the walk-in's first typed line takes it.
    PaymentLineKind DispatchLine(int Row, bool &WalkIn) const;
    // The writer of a kind (entry/PaymentEntry_linewriters.cpp); empty while it is not
    // built. Tests put stand-ins in LineWriterOverride.
    PaymentLineWriter LineWriterFor(PaymentLineKind Kind);
    std::function<PaymentLineWriter(PaymentLineKind)> LineWriterOverride;
    // The writers of deposits, hospital bills and company payments
    // (entry/PaymentEntry_writers_accounts.cpp) and of typed lines (_writers_typed.cpp).
    void PostDepositLine(int Row, const QString &RefNum);
    void PostBillLine(int Row, const QString &RefNum);
    void PostCompanyLine(int Row, const QString &RefNum);
    void PostManualLine(int Row, const QString &RefNum);
    LoyaltySaveSteps LoyaltySteps;
    // The loyalty-card and senior-citizen steps this screen's save runs.
    LoyaltySaveSteps MakeLoyaltySteps();
    // Prints a saved receipt's filled job; tests put a fake here to read the job.
    std::function<void(clsReceiptPrinting &Job)> PrintReceiptOverride;
    // The description of a package, the particulars of a package line.
    QString GetPackageDescription(const QString &PackageCode);
    // Writers of lines loaded from charge slips and from assessments with a package, and
    // the running totals they post (entry/PaymentEntry_writers_slips.cpp, _packages.cpp).
    void PostChargeSlipLine(int Row, const QString &RefNum);
    void AddToRunningTotal(const QString &Code, const QString &SubCode, db::Currency Amount);
    void PostPackageLine(int Row, const QString &RefNum);
    // Writers of lines loaded from a registered patient's assessment and of cash and
    // pharmacy lines (entry/PaymentEntry_writers_assessments.cpp, _writers_cash.cpp).
    void PostChargeLine(int Row, const QString &RefNum);
    void PostCashChargeLine(int Row, const QString &RefNum);
    // Kept with the screen though nothing calls them (entry/PaymentEntry_writers_uncalled.cpp).
    void PostAssessmentSlipLine(int Row, const QString &RefNum);
    bool ChargeExists(const QString &ChargeSlip);
    void BuildReceiptPrintSql(const QString &Text1, const QString &Text2);

    // Professional fees
    bool AddProfessionalFeeLine(const QString &IDNum, const QString &AccountNum,
                                const QString &PatientName, const db::ProcedureCall &Query);
    bool SelectProfessionalFee(const QString &IDNum, const QString &AccountNum,
                               const QString &PatientName, const db::ProcedureCall &Query);
    void AddNextLineRow();
    // The end of every transaction code taken: the series of the revenue, a manual slip's VAT.
    void TransCodeCommonEnd();
    // A fee of the patient picked in the fee list (AssessPicker.ShowPFForm) and read again
    // (Billing..spCash_SearchProfCharges): its description, doctor, amount, no discount and
    // department into the current line. False, writing nothing, without a pick or a row.
    bool LoadPickedFee(const QString &Patient);
    // A fee line's amount, description and doctor into the fields: account code "8", code
    // "FP", the slip field the department and item codes, the reference that too; the codes
    // closed, the amount and the particulars open for typing.
    void ShowFeeLine(int Row);
    // A typed line's loyalty amounts: the amount where its flags say the line earns points.
    void SetTypedLineLoyalty(int Row, const QString &Amount);
    bool DoctorHasWithholdingTax(const QString &DoctorID);
    bool HasDoctorShare(const QString &IDNum, const QString &ItemID);
    // Temporary receipts
    void txtSearch_Validate(bool &Cancel);
    // Loyalty points: kept on the lines while the card is on, where the screen has their
    // columns.
    bool HoldsLoyalty() const;
    db::Currency ComputeLoyaltyAmount(int Row, const QString &Kind);
    db::Currency SumLoyaltyAmounts(const QString &LoyaltyCode);
    void AddRedeemedPointsLine(const QString &LoyaltyCode);

    // F11: the pharmacy discount of an in- or out-patient.
    void PharmacyDiscount();

    // Payment codes: the click applies the policy's table.
    void ApplyFieldSettings(const QList<FieldSetting> &settings);
    const PaymentCodeEntry *CurrentPaymentCodeEntry() const;
    QList<PaymentCodeEntry> ListedPaymentCodes() const;
    void cboPaymentCode_Click();
    void cboPaymentCode_GotFocus();
    void cboPaymentCode_LostFocus();
    void cboPaymentCode_KeyPress(int &KeyAscii);
    void cboPaymentCode_Validate(bool &Cancel);
    // The payor: patients and deposits
    void txtIDNum_Validate(bool &Cancel);
    void txtIDNum_GotFocus();
    void txtIDNum_LostFocus();
    bool SearchInpatientForDeposit();
    bool SearchInpatientForBill();
    bool SearchOutpatient();
    bool SearchPatientForBill(const QString &Kind);
    bool GetPatientAge(const QString &IDNum);
    bool LoadPatientInfo(const QString &KeyValue, QString &KeyText);
    void LoadOtherInfo(const QString &IDNum);
    bool LoadDischargeDates(const QString &IDNum);
    bool HasPendingAssessment(const QString &IDNum);
    // The payor: companies and accounts
    void txtAccountNum_Validate(bool &Cancel);
    void txtAccountNum_GotFocus();
    void txtAccountCode_Change();
    void txtAccountCode_KeyPress(int &KeyAscii);
    void txtAccountCode_Validate(bool &Cancel);
    void cmdAccountCode_Click();
    bool SearchCompanyByAccount();
    bool SearchCompanyByCode();
    bool CountPatientCompanies();
    void SetCashPayor();
    // Slips: the status check, charge slips and cash assessments.
    bool LoadSlip(QString &Slip, const QString &Mode);
    bool AskManualChargeSlip();
    void SelectVatForPharmacySlip();
    void RemoveSlipDetails(const QString &Slip);
    bool LoadChargeSlip(const QString &Slip);
    bool LoadAssessment(const QString &Slip);
    bool CheckPharmacyDiscount(const QString &Slip);
    QString GetAssessmentPatientType(const QString &Slip);
    bool AddSlipLine();
    void GetDiscountTypeName(const QString &RevenueID);
    bool EnterChargeSlip();
    // The cash screen's reading of the charge-slip field (EnterChargeSlip's default).
    bool EnterChargeSlipAsCash();
    // Pieces of the slip field's reading each screen's reading is built from.
    // The field left empty: a lone line without its slip is told Message (false); a lone
    // line with one passes; more lines end the entry of lines (LockLineEntry) for the cash.
    bool EnterEmptySlipField(const QString &Message, bool LocksItemCode = true);
    // A company's patient by the admission number in the field: the patient list of the
    // kind the text reads as, the company's check and the bill. False when the check
    // refuses (field and particulars emptied); Chosen tells whether a patient was picked.
    bool EnterCompanyPatient(bool &Chosen);
    // The hospital bill's line: account code "2", the bill's fixed code, the amount to type,
    // "HOSPITAL BILL ". Column 1 takes Reference, or the field as it then stands.
    void StartHospitalBillLine(const std::optional<QString> &Reference = std::nullopt);
    // "MD": the professional fees of the admission through the fee list; without fees, or
    // none taken, the code stays closed and the slip field takes the focus again.
    void EnterProfessionalFees();
    // The slip on a line other than the current one, told to the cashier; false when none.
    bool SlipOnOtherLine(const QString &SlipText);
    // A slip number typed for the line: loaded (LoadSlip), and the code opens for it.
    bool LoadTypedSlip(const QString &SlipText);
    // "MD" with the doctors' share on: the doctor picked from the list as the line's fee.
    // False when the share is off or no doctor is picked. WithFeeMarks: the share and tax
    // marks in columns 31-33; otherwise the percent closes.
    bool EnterDoctorFromList(bool WithFeeMarks);
    // A loyalty redemption ("DL", "VR") as the line, with a doctor's card number; false when
    // nothing was redeemed (the field emptied for the slip to be typed again).
    bool EnterRedeemedPoints(const QString &LoyaltyCode);
    void txtChargeSlip_Change();
    void txtChargeSlip_GotFocus();
    void txtChargeSlip_LostFocus();
    void txtChargeSlip_PickAssessment(); // F1
    QString GetAssessmentRevenue(const QString &RefNum);
    // The payor's name; under CASH TRANS it also takes a slip number.
    void txtPatientName_GotFocus();
    void txtPatientName_KeyDown(int &KeyCode, Qt::KeyboardModifiers Shift);
    void txtPatientName_LostFocus();
    void txtPatientName_Validate(bool &Cancel);
    // Typed lines: the first two letters of cboPaymentCode, and a slip column of a row.
    QString PaymentCode() const;
    QString LineText(int row, int column) const;
    void SetLineText(int row, int column, const QString &text);
    // Transaction codes
    void txtTransCode_Validate(bool &Cancel);
    void txtTransCode_Change();
    void txtTransCode_GotFocus();
    void LockLineEntry(bool ItemCodeToo = true);
    bool IsVatRevenue(const QString &RevenueID);
    // Item codes and quantities
    void txtItemCode_Validate(bool &Cancel);
    void txtQty_Validate(bool &Cancel);
    void AddWalkInDetail();
    bool GetDoctorCommonCode(const QString &DoctorID);
    double GetDoctorWithholdingTax(const QString &DoctorID);
    // Line amounts
    void txtGrossAmount_Change();
    void txtGrossAmount_LostFocus();
    void txtGrossAmount_Validate(bool &Cancel);
    void txtNetAmount_Change();
    void txtParticulars_Change();
    void txtParticulars_Validate(bool &Cancel);
    void ClearLineEntry();
    void ClearLineEntryAfterFee();
    bool IsRevenueGroupD();
    // The line's net and the total of charges.
    void RecomputeLine(qint16 Row);
    // A walk-in payor's total: the items' gross (but `skipRow`'s) less the walk-in
    // discount, which its cash writer posts as a discount line of its own.
    db::Currency WalkInNet(int skipRow = -1) const;
    // Discounts: the pick of a type by its two letters, and the sums of the grids.
    void SelectDiscountType(const QString &DiscountType);
    double GetVatExemptAmount() const;
    db::Currency SumDiscountByCode(const QString &DiscountCode) const;
    db::Currency SumLineDiscounts() const;
    bool IsMDRPItem(const QString &DeptCode, const QString &ItemID);
    // The discount of a payment line for a discount code.
    db::Currency ComputeLineDiscount(const QString &DiscountCode, qint16 Row);
    // Discount types, percents, the typed total and the per-item discount.
    void cboClass_Click();
    void cboClass_KeyPress(int &KeyAscii);
    void cboClass_Change();
    void txtPercent_Change();
    void txtPercent_Validate(bool &Cancel);
    double GetCFDiscountRate(const QString &RevenueID);
    double GetExamRateB(const QString &RevenueID, const QString &ItemID);
    bool IsSeniorDiscountExcluded(const QString &RevenueID, const QString &ItemID);
    void txtTotalDiscount_Validate(bool &Cancel);
    bool ApplyTypedDiscount();
    void txtPerItemDiscount_KeyPress(int &KeyAscii);
    db::Currency ComputeItemDiscount(qint16 Row);
    void ApplyPerItemDiscount(qint16 Row);
    db::Currency ComputeMSSDiscount(const QString &DiscountType, qint16 Row);
    void AutoDiscount(const QString &Percent);
    void InsertPharmaDiscount(const QString &IDNum, const QString &DiscountType);
    QString GetAssessmentIDNum(const QString &RefNum);
    // Moving between lines: Next, Edit, Remove and Remove Detail; the detail grid's click.
    void cmdNext_Click();
    void cmdEdit_Click();
    // The option (None, General, Senior Citizen, QFS) of the kind of the line's discount.
    void ShowDiscountKind(int Row);
    void cmdRemove_Click();
    void cmdRemoveDetail_Click();
    void grdPentry_Click();
    void SubtractDetailAmount(const QString &Slip, db::Currency Amount, db::Currency Discount);
    // Modes of payment and the total payment.
    void ComputeNetAmount();
    void txtCashAmount_GotFocus();
    void txtCashAmount_Validate(bool &Cancel);
    // The change after a new cash amount.
    void FollowCashAmount();
    void txtCashTendered_GotFocus();
    void txtCashTendered_Validate(bool &Cancel);
    void txtCheckAmount_Validate(bool &Cancel);
    void txtCardAmount_Validate(bool &Cancel);
    void cboCard_Chosen();
    void txtTRAmount_Change();
    void txtTotalAmount_Validate(bool &Cancel);
    // The line's withholding tax.
    void txtWTax_Change();
    void txtWTax_Validate(bool &Cancel);

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void BuildLayout();
    void ApplyTabOrder();
    void SetUpNumberField();
    void ApplyShownParts();
    void ConnectHandlers();
    void ConnectPaymentCodeHandlers();
    void ConnectPayorHandlers();
    void ShowBill(const QString &IDNum, const QString &AccountNum);
    void ConnectSlipHandlers();
    void ConnectPayorNameHandlers();
    // F1 in the slip or payor field: the picked assessment entered as the slip.
    void pickAssessment(const QString &PatientName);
    bool enterBillPaymentSlip(QString slipText);
    void writeSlipLine(bool grossOpen, bool payorKept);
    void ConnectTypedLineHandlers();
    void ConnectDiscountHandlers();
    int m_classIndexSeen = -1; // the discount type the last pick handled
    void ConnectMovementHandlers();
    void ConnectModeHandlers();
    void ConnectTemporaryReceiptHandlers();
    void SetStatus(const QString &text);
    bool loadSlip(QString &Slip, const QString &Mode);
    enum class SlipLoad { Loaded, Refused, NotFound };
    SlipLoad loadChargeSlip(const QString &Slip);
    void resetCurrentSlip();
    int firstFreeDetailRow();

    EntryPolicy m_policy;
    QHash<QString, QWidget *> m_controls; // by object name, filled at set-up
    QSet<QWidget *> m_hidden; // the parts the policy hides
    QLabel *m_numberCaption = nullptr;
    QButtonGroup *m_batchGroup = nullptr;
    bool m_unloaded = false;
};
