-- BILLING: receipts, cash options and terminals, user rights.
-- Money columns are DECIMAL(19,4); dates are ISO text ("yyyy-MM-dd HH:mm:ss").
-- Key text columns compare as the server's default collation does (COLLATE CI); date
-- columns compare as dates whatever text form a value was written in (COLLATE DT).

-- The five optional switch columns are added by the program at start-up.
CREATE TABLE IF NOT EXISTS billing.tbHospitalInfo (
    HospitalCode varchar(10) COLLATE CI
);

CREATE TABLE IF NOT EXISTS billing.tbCashOptions (
    HeadCashierID varchar(20) COLLATE CI,
    SaveReading varchar(1) NOT NULL DEFAULT 'N',
    ReadingRevenue varchar(10) NOT NULL DEFAULT '',
    ReadingItem varchar(20) NOT NULL DEFAULT '',
    ReadingPercent DECIMAL(19,4) NOT NULL DEFAULT 0,
    ShiftReports BIT NOT NULL DEFAULT 0,
    AcctgReports BIT NOT NULL DEFAULT 0,
    MaxReceiptEntries smallint NOT NULL DEFAULT 10,
    CashReceiptStyle varchar(1) NOT NULL DEFAULT 'A',
    PaymentReceiptStyle varchar(1) NOT NULL DEFAULT 'A',
    ItemizedReceiptStyle varchar(1) NOT NULL DEFAULT 'A',
    PackageReceiptStyle varchar(1) NOT NULL DEFAULT 'A',
    RowLimit smallint NOT NULL DEFAULT 10,
    IncludePF BIT NOT NULL DEFAULT 1,
    Discount BIT NOT NULL DEFAULT 1,
    ViewReceipt BIT NOT NULL DEFAULT 0,
    TransNum DECIMAL(19,4),
    CardReportDate DATETIME COLLATE DT -- the last final card report
);

CREATE TABLE IF NOT EXISTS billing.tbCashShift (
    ShiftNum varchar(5) COLLATE CI PRIMARY KEY,
    BeginHour smallint NOT NULL,
    ShiftSched varchar(50) NOT NULL,
    EndHour smallint NOT NULL DEFAULT 0
);

-- The receipts used in a month, as the monthly collection report's criteria dialog last
-- asked for them: one row per calling connection (SessionKey).
CREATE TABLE IF NOT EXISTS billing.tbCashMonthlyReceipts (
    SessionKey varchar(40) COLLATE CI PRIMARY KEY,
    ReportMonth DATETIME COLLATE DT,
    Receipts varchar(4000)
);

-- One row per employee code: the terminal's receipt series.
CREATE TABLE IF NOT EXISTS billing.tbCashReceiptTerminal (
    TerminalID varchar(20) COLLATE CI PRIMARY KEY,
    ORFrom DECIMAL(19,4),
    ORTo DECIMAL(19,4),
    ORNumber varchar(20),
    Suffix varchar(3),
    ORNumberV varchar(20),
    SuffixV varchar(5),
    ORNumberMrv varchar(20),
    SuffixMrv varchar(5),
    PRNumber varchar(20),
    DiagnosticNumber varchar(20),
    ManualORNumber varchar(20),
    ManualSuffix varchar(3),
    PrinORNumber varchar(20) COLLATE CI,
    Batch varchar(1),
    CashierName varchar(100),
    Shift varchar(5),
    ReceiptType varchar(1)
);

CREATE TABLE IF NOT EXISTS billing.tbCashPrincipalOR (
    PrincipalOR varchar(20) COLLATE CI PRIMARY KEY,
    ReportDate DATETIME COLLATE DT,
    UserID varchar(20) COLLATE CI,
    RemitDate DATETIME COLLATE DT,
    Shift varchar(5)
);

CREATE TABLE IF NOT EXISTS billing.tbCashrefNumSequence (
    Refnum DECIMAL(19,4)
);

-- One row per user and form type ("1" cashier, "2" billing, "3" KOLP).
CREATE TABLE IF NOT EXISTS billing.tbFinancialUserSettings (
    UserID varchar(20) COLLATE CI NOT NULL,
    FormType varchar(1) COLLATE CI NOT NULL,
    Reports BIT,
    BuildFile BIT,
    ClearanceSlip BIT,
    ORCancellation BIT,
    Refund BIT,
    ComputerizedOR BIT,
    ManualOR BIT,
    TemporaryOR BIT,
    CreditMemo BIT,
    DoctorRefund BIT,
    UpdateReceipt BIT,
    AdjustReceipt BIT,
    SupervisorRights varchar(1),
    -- The billing (form type "2") and KOLP ("3") rights of the user-rights editor
    Verify BIT,
    Discharge BIT,
    Consolidate BIT,
    PartitionAccount BIT,
    UpdateAccount BIT,
    SOA BIT,
    UpdateBill BIT,
    AdjustBill BIT,
    ClearanceOverride BIT,
    RUVQ BIT,
    RevokeQURV BIT,
    PaymentRequest BIT,
    ComputeDiscount BIT,
    MasterFile BIT,
    PatientLedger BIT,
    Allocation BIT,
    Blocklist BIT,
    ManualAR BIT,
    CIFile BIT,
    RecomputeBill BIT,
    PRIMARY KEY (UserID, FormType)
);

-- One row per sign-in to a system of the suite ("CASHIER" for this program); open while
-- LogOutDate is NULL. Remarks grow by appending (the user activity log).
CREATE TABLE IF NOT EXISTS billing.tbBilling_UserLogin (
    EmployeeID varchar(20) COLLATE CI NOT NULL,
    SystemName varchar(20) COLLATE CI NOT NULL,
    LoginDate DATETIME NOT NULL,
    LogOutDate DATETIME,
    Remarks varchar(4000)
);

-- Priced items of a revenue code: the examinations of the diagnostic sections (HS, LB,
-- PT, US, XR, CT, NU, PA, AU) and the other items of any other revenue. RateA to RateE
-- are the prices by room class.
CREATE TABLE IF NOT EXISTS billing.tbBillExamlisting (
    RevenueID varchar(10) COLLATE CI NOT NULL,
    ItemID varchar(20) COLLATE CI NOT NULL,
    Description varchar(100) COLLATE CI,
    RateA DECIMAL(19,4),
    RateB DECIMAL(19,4),
    RateC DECIMAL(19,4),
    RateD DECIMAL(19,4),
    RateE DECIMAL(19,4),
    IsSpecial BIT,
    Senior BIT,
    PRIMARY KEY (RevenueID, ItemID)
);

-- One row per saved receipt (official and temporary), keyed by the receipt number. The
-- header save (spCash_SaveOR_Master_MOD) writes its 34 values into these columns, in
-- order: RefNum, CutOffDate, Amount, CashAmount, CheckNum, Bank, CheckAmount, PMO,
-- PMOAmount, UserID (the issuing cashier), IDNum, Hospnum, PaymentFrom, PatientType
-- ("I"/"O"), PaymentType, PaymentFor, Shift, PrincipalOR, Batch, EncodedBy (the signed-in
-- user), Particulars, PrintType (the payment code), CheckDate, CardName, CardApproval,
-- CardDate, CardAmount, CashTendered, ChangeAmount, ManualOR, Tin, Business, PWDID, and
-- the back-date time, which becomes TransDate when it is not empty (else the server's
-- time of the save). Client LOPX sends 31: DepositBank and the back-date time after
-- ChangeAmount. Status "C" and CancelDate are set by the cancellation; PORefNum is the
-- over-deposit refund receipt that a cash receipt paid; AppliedORNumber, on a temporary
-- receipt, the official receipt that took it over.
CREATE TABLE IF NOT EXISTS billing.tbCashORMaster (
    RefNum varchar(20) COLLATE CI PRIMARY KEY,
    TransDate DATETIME COLLATE DT,
    CutOffDate DATETIME COLLATE DT,
    Amount DECIMAL(19,4),
    CashAmount DECIMAL(19,4),
    CheckNum varchar(30),
    Bank varchar(50),
    CheckAmount DECIMAL(19,4),
    PMO varchar(50),
    PMOAmount DECIMAL(19,4),
    UserID varchar(20) COLLATE CI,
    IDNum varchar(20) COLLATE CI,
    Hospnum varchar(20) COLLATE CI,
    PaymentFrom varchar(150) COLLATE CI,
    PatientType varchar(1) COLLATE CI,
    PaymentType varchar(10) COLLATE CI,
    PaymentFor varchar(200),
    Shift varchar(5),
    PrincipalOR varchar(20) COLLATE CI,
    Batch varchar(5),
    EncodedBy varchar(20) COLLATE CI,
    Particulars varchar(1000),
    PrintType varchar(5) COLLATE CI,
    CheckDate DATETIME COLLATE DT,
    CardName varchar(50),
    CardApproval varchar(30),
    CardDate DATETIME COLLATE DT,
    CardAmount DECIMAL(19,4),
    CashTendered DECIMAL(19,4),
    ChangeAmount DECIMAL(19,4),
    ManualOR smallint,
    Tin varchar(30),
    Business varchar(100),
    PWDID varchar(30),
    DepositBank varchar(5) COLLATE CI,
    Status varchar(1) COLLATE CI,
    CancelDate DATETIME COLLATE DT,
    PORefNum varchar(20) COLLATE CI,
    AppliedORNumber varchar(20) COLLATE CI,
    CancelledBy varchar(20) COLLATE CI, -- who cancelled or adjusted the receipt
    Adjusted varchar(1) COLLATE CI -- "Y" when cancelled by an adjustment
);
-- The receipt inquiry reads a report date's receipts, and the earlier ones newest first.
CREATE INDEX IF NOT EXISTS billing.ixCashORMasterCutOffDate ON tbCashORMaster (CutOffDate);
-- A receipt's temporary receipts, posted under it or applied to it (its reprint, the
-- daily summary).
CREATE INDEX IF NOT EXISTS billing.ixCashORMasterApplied ON tbCashORMaster (AppliedORNumber);

-- The card part of each receipt paid by card (the card reports read it). ORNumber repeats
-- RefNum, as the procedure is given it twice.
CREATE TABLE IF NOT EXISTS billing.tbCashCardMaster (
    RefNum varchar(20) COLLATE CI,
    CardName varchar(50),
    CardDate DATETIME COLLATE DT,
    Amount DECIMAL(19,4),
    UserID varchar(20) COLLATE CI,
    IDNum varchar(20) COLLATE CI,
    Remarks varchar(100),
    PaymentFrom varchar(150),
    PaymentFor varchar(200),
    EncodedBy varchar(20) COLLATE CI,
    ORNumber varchar(20) COLLATE CI,
    Batch varchar(20) COLLATE CI -- the card report batch that took the payment
);

-- One row per final card report batch.
CREATE TABLE IF NOT EXISTS billing.tbCashCardBatch (
    Batch varchar(20) COLLATE CI,
    ReportDate DATETIME COLLATE DT
);

-- The card report's rows as the calling connection (SessionKey) last asked for them.
CREATE TABLE IF NOT EXISTS billing.tbCashCardReport (
    SessionKey varchar(40) COLLATE CI NOT NULL,
    RefNum varchar(20) COLLATE CI,
    CardName varchar(50) COLLATE CI,
    CardDate DATETIME COLLATE DT,
    CollectionDate DATETIME COLLATE DT,
    Amount DECIMAL(19,4),
    UserID varchar(20) COLLATE CI,
    Collector varchar(100),
    Remarks varchar(100),
    PaymentFrom varchar(150)
);
CREATE INDEX IF NOT EXISTS billing.ixCashCardReportSession ON tbCashCardReport (SessionKey);

-- The cash position recorded for one report date; its net cash is the next date's balance.
CREATE TABLE IF NOT EXISTS billing.tbCashPosition (
    ReportDate DATETIME COLLATE DT NOT NULL,
    Balance DECIMAL(19,4),
    ReceiptSeries varchar(100),
    ReceiptAmount DECIMAL(19,4),
    ReceiptNotes text,
    CheckSeries varchar(100),
    CheckAmount DECIMAL(19,4),
    Notes text,
    NetCash DECIMAL(19,4)
);

-- The patients' bills, one row per charge or credit: tbBillDailyBill for in-patients,
-- tbBillOPDailyOut for out-patients. DRCR is "D" for a hospital charge, "C" for a credit
-- (RevenueID "PY" a payment, "PP" a deposit) and "P" for a doctor's entry (RevenueID "MD"
-- the fee, any other a credit against fees). AccountNum is the company billed, empty for
-- the patient's own (personal) account. RefNum is the receipt that paid a credit. WTaxYN
-- "N" on a doctor's line whose withholding tax the receipt leaves out.
CREATE TABLE IF NOT EXISTS billing.tbBillDailyBill (
    IDNum varchar(20) COLLATE CI NOT NULL,
    TransDate DATETIME COLLATE DT,
    RevenueID varchar(10) COLLATE CI,
    ItemID varchar(20) COLLATE CI,
    Description varchar(100),
    DRCR varchar(1) COLLATE CI,
    Amount DECIMAL(19,4),
    AccountNum varchar(20) COLLATE CI,
    RefNum varchar(20) COLLATE CI,
    DoctorsShare varchar(1),
    WTaxYN varchar(1),
    UserID varchar(20) COLLATE CI -- who posted the line
);

CREATE TABLE IF NOT EXISTS billing.tbBillOPDailyOut (
    IDNum varchar(20) COLLATE CI NOT NULL,
    TransDate DATETIME COLLATE DT,
    RevenueID varchar(10) COLLATE CI,
    ItemID varchar(20) COLLATE CI,
    Description varchar(100),
    DRCR varchar(1) COLLATE CI,
    Amount DECIMAL(19,4),
    AccountNum varchar(20) COLLATE CI,
    RefNum varchar(20) COLLATE CI,
    DoctorsShare varchar(1),
    WTaxYN varchar(1),
    UserID varchar(20) COLLATE CI -- who posted the line
);

-- The cashier's discharge list: one row per admission and list, stamped with the time the
-- cashier cleared the patient (the clearance date) and by whom.
CREATE TABLE IF NOT EXISTS billing.tbCashDischargeList (
    IDNum varchar(20) COLLATE CI NOT NULL,
    ListType varchar(1) COLLATE CI NOT NULL,
    ClearanceDate DATETIME COLLATE DT NOT NULL,
    EmployeeID varchar(20) COLLATE CI,
    PRIMARY KEY (IDNum, ListType)
);

-- The receipt print buffer: the lines of the receipt being printed, per user (userid).
-- Written through spCash_SaveDumpTableWEPO (one row per printed line, numbered by the
-- line's place in the print job; the saves' withholding-tax rows are numbered 99) and read
-- by the receipt report files. AmountInWords is the whole receipt's total in words, the
-- same in every row; OtherAmount is always sent as 0.
CREATE TABLE IF NOT EXISTS billing.tbCashDumpOR (
    userid varchar(20) COLLATE CI NOT NULL,
    LineNumber smallint,
    AccountCode varchar(20) COLLATE CI,
    Description varchar(200),
    Qty DECIMAL(19,4),
    Amount DECIMAL(19,4),
    RefNum varchar(20) COLLATE CI,
    AmountInWords varchar(400),
    CashMode varchar(5),
    CheckMode varchar(5),
    CreditCardMode varchar(5),
    ChargeSlip varchar(30) COLLATE CI,
    Discount DECIMAL(19,4),
    OtherAmount DECIMAL(19,4),
    ManualDiscount DECIMAL(19,4),
    CashPrice DECIMAL(19,4),
    DiscountPercent DECIMAL(19,4),
    PatientLoyalty DECIMAL(19,4),
    DoctorLoyalty DECIMAL(19,4),
    PWDID varchar(30)
);
-- Each receipt's printed rows are kept under its number in userid, for its reprint.
CREATE INDEX IF NOT EXISTS billing.ixCashDumpORUser ON tbCashDumpOR (userid);

-- The items of a receipt for the departments, one row per item line
-- (spCash_SaveToCommunication2_MOD); DiscountType is the line's discount code.
CREATE TABLE IF NOT EXISTS billing.tbcashcommunication (
    DepartmentCode varchar(10) COLLATE CI,
    RefNum varchar(20) COLLATE CI,
    PaymentFrom varchar(150) COLLATE CI,
    Amount DECIMAL(19,4),
    Qty DECIMAL(19,4),
    UserID varchar(20) COLLATE CI,
    ItemID varchar(20) COLLATE CI,
    DepartmentID varchar(20) COLLATE CI,
    RequestDocID varchar(20) COLLATE CI,
    AssessID varchar(20) COLLATE CI,
    Hospnum varchar(20) COLLATE CI,
    DiscountType varchar(10) COLLATE CI,
    NetAmount DECIMAL(19,4),
    TransDate DATETIME COLLATE DT
);

-- The payment ledger: one row per payment record of a receipt
-- (spCash_SavePayment_Discount_MOD), a column per value in the order of the values. DrCr
-- is the record's kind: "C" a payment, "D" a discount, "P" a doctor's fee (ItemID the
-- doctor). TransDate is the back-date time when given, else the time of the save.
CREATE TABLE IF NOT EXISTS billing.tbCashPaymentDetail (
    PaymentFrom varchar(150) COLLATE CI,
    Value2 varchar(50),
    Value3 varchar(50),
    Amount DECIMAL(19,4),
    UserID varchar(20) COLLATE CI,
    DrCr varchar(1) COLLATE CI,
    CheckNum varchar(30),
    Value8 varchar(50),
    Value9 varchar(50),
    AccountCode varchar(20) COLLATE CI,
    CutOffDate DATETIME COLLATE DT,
    IDNum varchar(20) COLLATE CI,
    RevenueID varchar(10) COLLATE CI,
    ItemID varchar(20) COLLATE CI,
    PatientType varchar(1) COLLATE CI,
    RefNum varchar(20) COLLATE CI,
    SourceID varchar(20) COLLATE CI,
    LineRef varchar(20) COLLATE CI,
    Quantity DECIMAL(19,4),
    Value20 varchar(50),
    Discount DECIMAL(19,4),
    PaymentType varchar(1) COLLATE CI,
    Value23 varchar(50),
    PatientIDNum varchar(20) COLLATE CI,
    Flag25 varchar(1),
    Flag26 varchar(1),
    WithholdingTax DECIMAL(19,4),
    AccountNum varchar(20) COLLATE CI,
    Value29 varchar(50),
    Value30 varchar(50),
    Value31 varchar(50),
    IsDebitDeposit smallint,
    TransDate DATETIME COLLATE DT,
    -- A doctor's fee line's refund voucher: its number ("RF" + eight digits), process,
    -- release dates; CaseType "Private Case" or "House Case" (empty or NULL reads as a
    -- private case); PHICPF the part of the fee the health insurer pays; PFDiscount the
    -- discount on the fee.
    VoucherNo varchar(20) COLLATE CI,
    VoucherDate DATETIME COLLATE DT,
    ReleaseDate DATETIME COLLATE DT,
    CaseType varchar(20) COLLATE CI,
    PHICPF DECIMAL(19,4),
    PFDiscount DECIMAL(19,4)
);
CREATE INDEX IF NOT EXISTS billing.ixCashPaymentDetailRefNum ON tbCashPaymentDetail (RefNum);
CREATE INDEX IF NOT EXISTS billing.ixCashPaymentDetailVoucherNo ON tbCashPaymentDetail (VoucherNo);

-- The last refund voucher number given, in full ("RF00000123"); one row.
CREATE TABLE IF NOT EXISTS billing.tbCashNextVoucher (
    NextVoucherNo varchar(20)
);

-- The bank copy of the doctors' refunds: one row per doctor and run date, with the net
-- refunds of the period; LineNo is the row's place in the bank's list of that run date.
CREATE TABLE IF NOT EXISTS billing.tbCashDocRefundBank (
    RunDate DATETIME COLLATE DT NOT NULL,
    DoctorID varchar(20) COLLATE CI NOT NULL,
    DoctorName varchar(150) COLLATE CI,
    LastName varchar(50) COLLATE CI,
    FirstName varchar(50) COLLATE CI,
    BankAccount varchar(30) COLLATE CI,
    Amount DECIMAL(19,4),
    StartDate DATETIME COLLATE DT,
    EndDate DATETIME COLLATE DT,
    LineNo int
);
CREATE INDEX IF NOT EXISTS billing.ixCashDocRefundBankRunDate ON tbCashDocRefundBank (RunDate);

-- The refund vouchers issued, by number.
CREATE TABLE IF NOT EXISTS billing.tbBillRefundVoucher (
    VoucherNum varchar(20) COLLATE CI PRIMARY KEY
);

-- The paid lines of each receipt (spCash_SaveChargeSlips4), one row per paid line: the
-- 22 values in their order, then the shares the save sets on the line's own row, the senior
-- citizen's ID and LineNo, the line's place in its receipt (1, 2, ...) counted by the
-- procedure. Inquiry, reprint and the reports read them.
CREATE TABLE IF NOT EXISTS billing.tbCashChargeSlips (
    refnum varchar(20) COLLATE CI NOT NULL,
    Reference varchar(30) COLLATE CI,
    Code varchar(10) COLLATE CI,
    ItemID varchar(20) COLLATE CI,
    Amount DECIMAL(19,4),
    DiscountCode varchar(10) COLLATE CI,
    DiscountPercent smallint,
    DiscountAmount DECIMAL(19,4),
    NetAmount DECIMAL(19,4),
    AccountCode varchar(20) COLLATE CI,
    PrincipalOR varchar(20) COLLATE CI,
    UserID varchar(20) COLLATE CI,
    Particulars varchar(1000),
    MSS varchar(100),
    DrCr varchar(2) COLLATE CI,
    LineGroup varchar(10) COLLATE CI,
    FromCharge varchar(1) COLLATE CI,
    IDNum varchar(20) COLLATE CI,
    SourceID varchar(20) COLLATE CI,
    CardDiscountAmount DECIMAL(19,4),
    CashPrice DECIMAL(19,4),
    CardDiscount DECIMAL(19,4),
    HospitalShare DECIMAL(19,4),
    DoctorShareTax DECIMAL(19,4),
    SeniorID varchar(30),
    LineNo smallint NOT NULL
);
CREATE INDEX IF NOT EXISTS billing.ixCashChargeSlipsRefNum ON tbCashChargeSlips (refnum, LineNo);

-- The out-patient transaction lines of each receipt (spCash_SaveOPDTrans_Slip): a typed
-- line, its "DI" line and its discount line, the 18 values in their order. LineNo is the
-- line's place in its receipt, counted by the procedure. Inquiry and the reports read them.
CREATE TABLE IF NOT EXISTS billing.tbCashOPDTrans (
    TransCode varchar(10) COLLATE CI,
    RefNum varchar(20) COLLATE CI NOT NULL,
    ItemID varchar(30) COLLATE CI,
    Quantity DECIMAL(19,4),
    DrCr varchar(20) COLLATE CI,
    PaymentFrom varchar(150) COLLATE CI,
    Amount DECIMAL(19,4),
    UserID varchar(20) COLLATE CI,
    CutOffDate DATETIME COLLATE DT,
    AccountCode varchar(20) COLLATE CI,
    Value11 smallint,
    Reference varchar(30) COLLATE CI,
    PaymentType varchar(1) COLLATE CI,
    TaxWithheld varchar(1),
    FeeMark2 varchar(1),
    NetAmount DECIMAL(19,4),
    Value17 DECIMAL(19,4),
    Flag18 smallint,
    LineNo int NOT NULL
);
CREATE INDEX IF NOT EXISTS billing.ixCashOPDTransRefNum ON tbCashOPDTrans (RefNum, LineNo);

-- The reprint log of receipts' charge slips (spCash_SaveChargeSlipReprinting; ORVersion 2
-- from spCash_SaveChargeSlipReprinting_Ver2, the second receipt layout).
CREATE TABLE IF NOT EXISTS billing.tbCashChargeSlipReprinting (
    RefNum varchar(20) COLLATE CI,
    UserID varchar(20) COLLATE CI,
    ReprintDate DATETIME COLLATE DT,
    ORVersion smallint NOT NULL DEFAULT 1
);

-- Debit-card movements, one row each: RevenueID "DE" puts money on the card (a positive
-- Amount), "PY" pays from it (negative). A card's balance is the sum of its Amount.
CREATE TABLE IF NOT EXISTS billing.tbCashDebitDeposit (
    TransDate DATETIME COLLATE DT,
    RevenueID varchar(10) COLLATE CI,
    CardNum varchar(20) COLLATE CI,
    RefNum varchar(20) COLLATE CI,
    Amount DECIMAL(19,4),
    UserID varchar(20) COLLATE CI
);

-- Loyalty points of patients' cards (the card number is the hospital number): earned
-- points positive, redeemed points negative.
CREATE TABLE IF NOT EXISTS billing.CardTransaction (
    CardNumber varchar(20) COLLATE CI,
    TransDate DATETIME COLLATE DT,
    RefNum varchar(20) COLLATE CI,
    Points DECIMAL(19,4),
    HospNum varchar(20) COLLATE CI,
    IDNum varchar(20) COLLATE CI,
    UserID varchar(20) COLLATE CI
);
CREATE INDEX IF NOT EXISTS billing.ixCardTransactionCard ON CardTransaction (CardNumber);
CREATE INDEX IF NOT EXISTS billing.ixCardTransactionRefNum ON CardTransaction (RefNum);

-- Loyalty points of the doctors' programme, by doctor ID.
CREATE TABLE IF NOT EXISTS billing.DoctorsLoyaltyTrans (
    DoctorID varchar(20) COLLATE CI,
    TransDate DATETIME COLLATE DT,
    RefNum varchar(20) COLLATE CI,
    HospitalPoints DECIMAL(19,4),
    IDNum varchar(20) COLLATE CI
);

-- The senior citizen's ID given for a receipt with a senior-citizen discount: one row per
-- receipt (the first number of a split payment).
CREATE TABLE IF NOT EXISTS billing.tbCashSeniorCitizenID (
    RefNum varchar(20) COLLATE CI,
    SeniorCitizenID varchar(30) COLLATE CI
);
CREATE INDEX IF NOT EXISTS billing.ixCashSeniorCitizenIDRefNum ON tbCashSeniorCitizenID (RefNum);

-- The pharmacy discount recorded for an admission or out-patient visit
-- (spCash_SaveCashCardDiscount, read by spCash_GetPharmaDiscount): one row per ID.
CREATE TABLE IF NOT EXISTS billing.tbCashPharmaDiscount (
    IDNum varchar(20) COLLATE CI PRIMARY KEY,
    Amount DECIMAL(19,4),
    UserID varchar(20) COLLATE CI,
    TransDate DATETIME COLLATE DT
);

-- The company accounts of an admission beside its main one (a patient billed to several
-- companies).
CREATE TABLE IF NOT EXISTS billing.tbKolpMultipleCompany (
    IDNum varchar(20) COLLATE CI NOT NULL,
    AccountNum varchar(20) COLLATE CI NOT NULL,
    PRIMARY KEY (IDNum, AccountNum)
);

-- The cash assessments: slips of charges a cost center assessed for payment in cash, one
-- row per charged line under the slip number (RefNum). Recordstatus stays empty or NULL
-- while the slip waits for payment; "R" revoked, "X" expired, "P" paid (the save marks it). Name is the payee, DepartmentID
-- the assessing department ("ER" for the emergency room).
CREATE TABLE IF NOT EXISTS billing.tbCashAssessment (
    RefNum varchar(20) COLLATE CI NOT NULL,
    TransDate DATETIME COLLATE DT,
    Recordstatus varchar(1) COLLATE CI,
    Name varchar(150) COLLATE CI,
    AccountCode varchar(20) COLLATE CI,
    Hospnum varchar(20) COLLATE CI,
    IDNum varchar(20) COLLATE CI,
    DepartmentID varchar(20) COLLATE CI,
    CreditTrans varchar(1) COLLATE CI,
    OriginalSlip varchar(20) COLLATE CI,
    PackageCode varchar(20) COLLATE CI,
    CheckerID varchar(20) COLLATE CI,
    AssessUserID varchar(20) COLLATE CI,
    CardNum varchar(30) COLLATE CI,
    CardTypeID varchar(10) COLLATE CI,
    ItemID varchar(20) COLLATE CI,
    DiscountName varchar(100),
    DiscountType varchar(10) COLLATE CI,
    RevenueID varchar(10) COLLATE CI,
    Description varchar(200),
    Quantity DECIMAL(19,4),
    Amount DECIMAL(19,4),
    DRCR varchar(2) COLLATE CI,
    LGRP varchar(5) COLLATE CI,
    RWith varchar(1) COLLATE CI,
    AssessID varchar(20) COLLATE CI,
    RequestDocID varchar(20) COLLATE CI,
    LocationID varchar(10) COLLATE CI,
    Communication varchar(1) COLLATE CI,
    QFSProc varchar(10) COLLATE CI,
    CardDiscount DECIMAL(19,4),
    CashPrice DECIMAL(19,4),
    VatExempt DECIMAL(19,4),
    WithLoyaltyPoints varchar(1) COLLATE CI,
    WithLoyaltyPointsDr varchar(1) COLLATE CI,
    PackageAmount DECIMAL(19,4),
    ManuGross DECIMAL(19,4),
    ManuDiscount DECIMAL(19,4),
    Discount DECIMAL(19,4),
    DiscountRate DECIMAL(19,4),
    PaidORNumber varchar(20) COLLATE CI
);
-- A slip's lines; the pending slips by payee name; an admission's pending slips.
CREATE INDEX IF NOT EXISTS billing.ixCashAssessmentRefNum ON tbCashAssessment (RefNum);
CREATE INDEX IF NOT EXISTS billing.ixCashAssessmentName ON tbCashAssessment (Name);
CREATE INDEX IF NOT EXISTS billing.ixCashAssessmentIDNum ON tbCashAssessment (IDNum);

-- The cost centres' charge slips, one row per item. Recordstatus as for the assessments:
-- empty pending, "R" revoked, "X" expired, "P" paid.
CREATE TABLE IF NOT EXISTS billing.tbChargeSlipItem (
    RefNum varchar(20) COLLATE CI NOT NULL,
    TransDate DATETIME COLLATE DT,
    Recordstatus varchar(1) COLLATE CI,
    Name varchar(150) COLLATE CI,
    AccountCode varchar(20) COLLATE CI,
    Hospnum varchar(20) COLLATE CI,
    IDNum varchar(20) COLLATE CI,
    DepartmentID varchar(20) COLLATE CI,
    RevenueID varchar(10) COLLATE CI,
    ItemID varchar(20) COLLATE CI,
    Description varchar(200),
    Quantity DECIMAL(19,4),
    Amount DECIMAL(19,4),
    DRCR varchar(2) COLLATE CI,
    LGRP varchar(5) COLLATE CI,
    RWith varchar(1) COLLATE CI,
    RequestDocID varchar(20) COLLATE CI,
    LocationID varchar(10) COLLATE CI,
    Communication varchar(1) COLLATE CI,
    QFSProc varchar(10) COLLATE CI,
    WithLoyaltyPoints varchar(1) COLLATE CI,
    WithLoyaltyPointsDr varchar(1) COLLATE CI,
    PaidORNumber varchar(20) COLLATE CI
);
CREATE INDEX IF NOT EXISTS billing.ixChargeSlipItemRefNum ON tbChargeSlipItem (RefNum);

-- Classification discounts by the whole text of a discount type: fractions of the gross
-- amount for procedures and for supplies (0.20 takes 20 percent).
CREATE TABLE IF NOT EXISTS billing.tbMSSClassification (
    Type varchar(100) COLLATE CI PRIMARY KEY,
    Procedures2 REAL,
    Supplies2 REAL
);

-- The last discount control number issued ("D" and the number); one row.
CREATE TABLE IF NOT EXISTS billing.tbKolpLastNumber (
    ControlNum INTEGER NOT NULL
);

-- Automatic pharmacy discounts posted for a patient (sp_BILLING_SaveDiscountDetails_New),
-- one row per control number; the amounts as the posting sent them.
CREATE TABLE IF NOT EXISTS billing.tbBillDiscountDetails (
    IDNum varchar(20) COLLATE CI,
    DiscountType varchar(10) COLLATE CI,
    Department varchar(20) COLLATE CI,
    DiscAmount DECIMAL(19,4),
    GrossAmount DECIMAL(19,4),
    ControlNum varchar(20) COLLATE CI,
    PHIC DECIMAL(19,4),
    RevenueID varchar(10) COLLATE CI,
    Remarks1 varchar(100),
    Remarks2 varchar(100),
    TransDate DATETIME COLLATE DT
);

-- The same discounts as credits of the patient's charges (sp_KOLP_SaveCharges_Discount):
-- its thirteen values in order.
CREATE TABLE IF NOT EXISTS billing.tbKolpChargesDiscount (
    PatientType varchar(1) COLLATE CI,
    IDNum varchar(20) COLLATE CI,
    Value3 varchar(50),
    RefNum varchar(20) COLLATE CI,
    RevenueID varchar(10) COLLATE CI,
    Value6 varchar(50),
    Quantity DECIMAL(19,4),
    Amount DECIMAL(19,4),
    UserID varchar(20) COLLATE CI,
    Value10 varchar(50),
    DrCr varchar(2) COLLATE CI,
    Value12 varchar(50),
    Value13 varchar(50),
    TransDate DATETIME COLLATE DT
);

-- Credit advices and credit memos, one row per number (AdviseNo): the pharmacy's advices
-- (written outside the program; RecordStatus "P" once posted) and the credit memos'
-- returns ("R"). ORNumber is the receipt the lines were paid on.
CREATE TABLE IF NOT EXISTS billing.tbCashCreditAdvise (
    AdviseNo varchar(20) COLLATE CI NOT NULL,
    ORNumber varchar(20) COLLATE CI,
    Payee varchar(150) COLLATE CI,
    RevenueID varchar(10) COLLATE CI,
    RecordStatus varchar(1) COLLATE CI,
    AdviseDate DATETIME COLLATE DT,
    Amount DECIMAL(19,4)
);
CREATE INDEX IF NOT EXISTS billing.ixCashCreditAdviseNo ON tbCashCreditAdvise (AdviseNo);
CREATE INDEX IF NOT EXISTS billing.ixCashCreditAdviseOR ON tbCashCreditAdvise (ORNumber);

-- The lines of an advice or credit memo: the receipt line (item and charge slip) and the
-- quantity advised or returned.
CREATE TABLE IF NOT EXISTS billing.tbCashCreditAdviseDetail (
    AdviseNo varchar(20) COLLATE CI NOT NULL,
    ItemID varchar(20) COLLATE CI,
    ChargeSlip varchar(20) COLLATE CI,
    Quantity DECIMAL(19,4)
);
CREATE INDEX IF NOT EXISTS billing.ixCashCreditAdviseDetailNo ON tbCashCreditAdviseDetail (AdviseNo);
CREATE INDEX IF NOT EXISTS billing.ixCashCommunicationRefNum ON tbcashcommunication (RefNum);

-- The next credit-memo and refund-voucher numbers (one row).
CREATE TABLE IF NOT EXISTS billing.tbAssessmentNum (
    CMNumber DECIMAL(19,0),
    RVNumber DECIMAL(19,0)
);

-- The returned lines of the credit memos (spCash_ProcessCMAdvise): a column per value in
-- the values' order, then the time of the posting. The credit-memo screen sends 28 values,
-- the deposit screen the first 26.
CREATE TABLE IF NOT EXISTS billing.tbCashCreditMemo (
    RevenueID varchar(10) COLLATE CI,
    CMNumber varchar(20) COLLATE CI NOT NULL,
    IDNum varchar(20) COLLATE CI,
    HospNum varchar(20) COLLATE CI,
    NetAmount DECIMAL(19,4),
    UserID varchar(20) COLLATE CI,
    DrCr varchar(5) COLLATE CI,
    TransType varchar(20) COLLATE CI,
    ARCode varchar(20) COLLATE CI,
    RoomID varchar(20) COLLATE CI,
    DiscountRevenue varchar(10) COLLATE CI,
    ReportDate DATETIME COLLATE DT,
    PatientType varchar(5) COLLATE CI,
    ItemID varchar(20) COLLATE CI,
    RequestDocID varchar(20) COLLATE CI,
    ChargeSlip varchar(20) COLLATE CI,
    TaxWithheld varchar(20) COLLATE CI,
    PFTaken varchar(20) COLLATE CI,
    VTax DECIMAL(19,4),
    AccountNum varchar(30) COLLATE CI,
    CashIDNum varchar(20) COLLATE CI,
    CashType varchar(20) COLLATE CI,
    Quantity DECIMAL(19,4),
    CutOffDate DATETIME COLLATE DT,
    Shift varchar(5) COLLATE CI,
    ORNumber varchar(20) COLLATE CI,
    CollectorID varchar(20) COLLATE CI,
    CollectorShift varchar(5) COLLATE CI,
    TransDate DATETIME COLLATE DT
);
CREATE INDEX IF NOT EXISTS billing.ixCashCreditMemoNo ON tbCashCreditMemo (CMNumber);

-- Petty-cash vouchers (spCash_SaveRefundVoucher): one row per voucher line, a column per
-- value in the order of the values, then the line's place in its voucher and the time of
-- the save. RefNum is the petty-cash number the cashier typed; PaymentType "I", "O", "E",
-- "D" or "T"; PayeeName is filled for "T" (others) only.
CREATE TABLE IF NOT EXISTS billing.tbCashPettyCash (
    IDNum varchar(20) COLLATE CI,
    HospNum varchar(20) COLLATE CI,
    RefNum varchar(20) COLLATE CI NOT NULL,
    Amount DECIMAL(19,4),
    Debit DECIMAL(19,4),
    Credit DECIMAL(19,4),
    UserID varchar(20) COLLATE CI,
    Remarks varchar(50),
    Shift varchar(5) COLLATE CI,
    RevenueID varchar(10) COLLATE CI,
    CutOffDate DATETIME COLLATE DT,
    PaymentType varchar(1) COLLATE CI,
    ItemID varchar(20) COLLATE CI,
    PayeeName varchar(50),
    LineNo smallint NOT NULL,
    TransDate DATETIME COLLATE DT
);
CREATE INDEX IF NOT EXISTS billing.ixCashPettyCashRefNum ON tbCashPettyCash (RefNum);

-- The assessments paid for each department (its master procedure), by department code.
CREATE TABLE IF NOT EXISTS billing.tbCashDepartmentRequest (
    DepartmentCode varchar(10) COLLATE CI,
    AssessID varchar(20) COLLATE CI,
    TransDate DATETIME COLLATE DT,
    RequestStatus varchar(1) COLLATE CI -- the department's result: "W" with result, "Y" verified
);
CREATE INDEX IF NOT EXISTS billing.ixCashDepartmentRequestAssessID
    ON tbCashDepartmentRequest (AssessID);

-- A receipt handed to the receipt-print procedure (spCash_ReceiptPrint), its 32 values.
CREATE TABLE IF NOT EXISTS billing.tbCashReceiptPrint (
    Value1 varchar(20), Value2 varchar(20), Value3 varchar(200), Value4 varchar(100),
    Value5 varchar(20), Value6 varchar(200), Value7 varchar(20), Value8 varchar(20),
    Value9 varchar(200), Value10 varchar(200), Value11 varchar(200), Value12 varchar(200),
    Value13 varchar(200), Value14 varchar(200), Value15 varchar(200), Value16 varchar(200),
    Value17 varchar(200), Value18 varchar(200), Value19 varchar(20), Value20 varchar(20),
    Value21 varchar(20), Value22 varchar(20), Value23 varchar(20), Value24 varchar(20),
    Value25 varchar(20), Value26 varchar(20), Value27 varchar(20), Value28 varchar(20),
    Value29 varchar(100), Value30 varchar(100), Value31 varchar(30), Value32 varchar(100)
);

-- The receipt maintenance log: one row per change of a receipt's collection date, with
-- who changed it, when, the dates before and after and the reason given.
CREATE TABLE IF NOT EXISTS billing.tbCashUpdateORLogs (
    Refnum varchar(20) COLLATE CI,
    UserID varchar(20) COLLATE CI,
    TransDate DATETIME COLLATE DT,
    OrigDate DATETIME COLLATE DT,
    NewDate DATETIME COLLATE DT,
    Remarks varchar(500)
);
CREATE INDEX IF NOT EXISTS billing.ixCashUpdateORLogsRefnum ON tbCashUpdateORLogs (Refnum);

-- Requests for advance deposits, one per IDNum and RequestNum. Status 0 until a receipt
-- number is given, 1 after; RequestStatus "R" once revoked.
CREATE TABLE IF NOT EXISTS billing.tbCashAdvanceDeposit (
    IDNum varchar(20) COLLATE CI NOT NULL,
    PatientName varchar(150) COLLATE CI,
    Amount DECIMAL(19,4),
    ORNumber varchar(20) COLLATE CI,
    TransDate DATETIME COLLATE DT,
    PaymentType varchar(50) COLLATE CI,
    RequestNum INTEGER NOT NULL,
    Status INTEGER NOT NULL DEFAULT 0,
    RequestStatus varchar(1) COLLATE CI,
    UserID varchar(20) COLLATE CI,
    PRIMARY KEY (IDNum, RequestNum)
);
CREATE INDEX IF NOT EXISTS billing.ixCashAdvanceDepositName ON tbCashAdvanceDeposit (PatientName);
CREATE INDEX IF NOT EXISTS billing.ixCashAdvanceDepositORNumber ON tbCashAdvanceDeposit (ORNumber);

-- The cash and pharmacy items of receipts, one row per item (spCash_SaveToCashTrans2_MOD),
-- read by the cancellation and the department reports.
CREATE TABLE IF NOT EXISTS billing.tbCashTrans (
    RevenueID varchar(10) COLLATE CI,
    RefNum varchar(20) COLLATE CI,
    Amount DECIMAL(19,4),
    Quantity DECIMAL(19,4),
    UserID varchar(20) COLLATE CI,
    ItemID varchar(20) COLLATE CI,
    DepartmentID varchar(20) COLLATE CI,
    RequestDocID varchar(20) COLLATE CI,
    AssessID varchar(20) COLLATE CI,
    AccountCode varchar(20) COLLATE CI,
    DiscountType varchar(10) COLLATE CI,
    NetAmount DECIMAL(19,4),
    IDNum varchar(20) COLLATE CI,
    WithholdingTax varchar(20) COLLATE CI,
    TransDate DATETIME COLLATE DT
);
CREATE INDEX IF NOT EXISTS billing.ixCashTransRefNum ON tbCashTrans (RefNum);

-- The pharmacy discount cards' stock card: one row per carded item of a receipt.
CREATE TABLE IF NOT EXISTS billing.tbPharmaCardStockcard (
    CardNum varchar(30) COLLATE CI,
    ItemID varchar(20) COLLATE CI,
    RefNum varchar(20) COLLATE CI,
    Quantity DECIMAL(19,4),
    CardTypeID varchar(10) COLLATE CI,
    Amount DECIMAL(19,4),
    Discount DECIMAL(19,4),
    NetAmount DECIMAL(19,4),
    DiscountRate varchar(20) COLLATE CI,
    CashPrice DECIMAL(19,4),
    TransDate DATETIME COLLATE DT,
    -- A credit memo's returned item: "CM" and the credit-memo number.
    TransType varchar(10) COLLATE CI,
    CMNumber varchar(20) COLLATE CI
);
CREATE INDEX IF NOT EXISTS billing.ixPharmaCardStockcardRefNum ON tbPharmaCardStockcard (RefNum);
-- One row per whole-receipt cancellation or adjustment, with the reason as typed.
CREATE TABLE IF NOT EXISTS billing.tbCashCancelledOR (
    Refnum varchar(20) COLLATE CI NOT NULL,
    EmployeeID varchar(20) COLLATE CI,
    CancelDate DATETIME COLLATE DT,
    Reason varchar(500)
);

-- Lump-sum payments of company accounts; allocated once the company's "CP" line in the
-- out-patient bill matches the amount.
CREATE TABLE IF NOT EXISTS billing.tbCashLumpSum (
    Refnum varchar(20) COLLATE CI NOT NULL,
    AccountNum varchar(20) COLLATE CI,
    Amount DECIMAL(19,4)
);

-- Late transactions posted to the receivables of the billing module (the card screen's
-- posting): one row per posting, Kind "2" when the in-patient came from an out-patient
-- visit, else "1".
CREATE TABLE IF NOT EXISTS billing.tbKolpLateReceivables (
    IDNum varchar(20) COLLATE CI NOT NULL,
    Reference varchar(50) COLLATE CI,
    HospNum varchar(20) COLLATE CI,
    DcrDate DATETIME COLLATE DT,
    Kind varchar(1) COLLATE CI,
    PostedDate DATETIME COLLATE DT
);
CREATE INDEX IF NOT EXISTS billing.ixKolpLateReceivablesIDNum ON tbKolpLateReceivables (IDNum);

-- When each account's receivables were last brought up to date.
CREATE TABLE IF NOT EXISTS billing.tbKolpLastUpdatedAR (
    IDNum varchar(20) COLLATE CI PRIMARY KEY,
    Kind varchar(1) COLLATE CI,
    LastUpdatedAR DATETIME COLLATE DT
);

-- The daily cash register: one row per report date, collector and shift ('' for all).
CREATE TABLE IF NOT EXISTS billing.tbCashDailyRegister (
    ReportDate DATETIME COLLATE DT NOT NULL,
    UserID varchar(20) COLLATE CI NOT NULL DEFAULT '',
    Shift varchar(5) COLLATE CI NOT NULL DEFAULT '',
    PrintedAmt DECIMAL(19,4),
    ManualAmt DECIMAL(19,4),
    PrintedReceipt varchar(100),
    ManualReceipt varchar(100),
    CashAmt DECIMAL(19,4),
    ChecksAmt DECIMAL(19,4),
    CardAmt DECIMAL(19,4),
    BankAmt DECIMAL(19,4),
    Dollar DECIMAL(19,4),
    DollarRate DECIMAL(19,4),
    BankOtherA varchar(50),
    BankOtherAmtA DECIMAL(19,4),
    BankOtherB varchar(50),
    BankOtherAmtB DECIMAL(19,4),
    BankOtherC varchar(50),
    BankOtherAmtC DECIMAL(19,4),
    UndepositedAmt DECIMAL(19,4),
    Remarks varchar(150),
    CashOnHand DECIMAL(19,4),
    Replenishment DECIMAL(19,4),
    Unreplenished DECIMAL(19,4),
    Unliquidated DECIMAL(19,4),
    SavedBy varchar(20) COLLATE CI,
    PRIMARY KEY (ReportDate, UserID, Shift)
);

-- Refund vouchers saved in a bank batch; a voucher is processed once its number is here.
CREATE TABLE IF NOT EXISTS billing.tbRefundVoucher (
    VoucherNum varchar(20) COLLATE CI NOT NULL UNIQUE,
    DoctorID varchar(20) COLLATE CI,
    IDNum varchar(20) COLLATE CI,
    RefundAmount DECIMAL(19,4),
    AccountNum varchar(20) COLLATE CI,
    WTaxAmount DECIMAL(19,4),
    WTaxRate DECIMAL(19,4),
    VATRate DECIMAL(19,4),
    DateIssue DATETIME COLLATE DT,
    BatchNo varchar(10) COLLATE CI
);

-- The doctors' payments uploaded for the bank, one row per doctor of a DV batch. Batch is
-- the year, month and batch number as the cashier typed them, joined ("2022031").
CREATE TABLE IF NOT EXISTS billing.tbDoctorsReportUB (
    Batch varchar(10) COLLATE CI NOT NULL,
    DoctorID varchar(20) COLLATE CI NOT NULL,
    DoctorName varchar(150) COLLATE CI,
    BankAccount varchar(30) COLLATE CI,
    GrossAmount DECIMAL(19,4),
    TaxAmount DECIMAL(19,4),
    NetAmount DECIMAL(19,4),
    StartDate DATETIME COLLATE DT,
    EndDate DATETIME COLLATE DT,
    EncoderID varchar(20) COLLATE CI
);
CREATE INDEX IF NOT EXISTS billing.ixDoctorsReportUBBatch ON tbDoctorsReportUB (Batch);
