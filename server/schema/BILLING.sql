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
    TransNum DECIMAL(19,4)
);

CREATE TABLE IF NOT EXISTS billing.tbCashShift (
    ShiftNum varchar(5) COLLATE CI PRIMARY KEY,
    BeginHour smallint NOT NULL,
    ShiftSched varchar(50) NOT NULL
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
