-- Demo data for a new embedded data folder (make run).
INSERT INTO billing.tbHospitalInfo (HospitalCode) VALUES ('DEMO');

INSERT INTO patient_data.tbHospitalInfo (Company, Address1, MTSServerName, FinanceOfficer, Bookkeeper,
    Administrator, HeadCashier, ReceivablePassword, ClientName, isSepORVAT, isMirvaneOR, isLoyaltyCard,
    isAllowedDefaultProcess, IsAllowMDEntryValidate, isAllowChargeSlip, IsNotAllowORPrintDetailed, share2,
    IsAllowDebitCard, isAllowMDRPSeniorNoDiscount, IsAllowClinicSystemSetup, isAllowPORefNum,
    isAllowCashierSuperVisorRights, isAllowLumpsumSeparate)
VALUES ('Riverside General Hospital', '1200 Harbor Road, Riverside City', 'DEMO-SERVER',
    'Ana Reyes', 'Ben Cruz', 'Carla Santos', 'Dina Lopez', '', 'DEMO', 0, 0, 0,
    'False', 0, 1, 0, 0, 0, 0, 0, 0, 0, 0);

INSERT INTO billing.tbCashOptions (HeadCashierID, SaveReading, ReadingRevenue, ReadingItem, ReadingPercent,
    ShiftReports, AcctgReports, MaxReceiptEntries, CashReceiptStyle, PaymentReceiptStyle,
    ItemizedReceiptStyle, PackageReceiptStyle, RowLimit, IncludePF, Discount, ViewReceipt, TransNum)
VALUES ('0002', 'N', '', '', 0, 1, 0, 10, 'A', 'A', 'A', 'A', 10, 1, 1, 0, 0);

INSERT INTO billing.tbCashShift (ShiftNum, BeginHour, EndHour, ShiftSched) VALUES
    ('1', 6, 14, '06:00 AM - 02:00 PM'),
    ('2', 14, 22, '02:00 PM - 10:00 PM'),
    ('3', 22, 6, '10:00 PM - 06:00 AM');

INSERT INTO billing.tbCashReceiptTerminal (TerminalID, ORFrom, ORTo, ORNumber, Suffix, ORNumberV, SuffixV,
    ORNumberMrv, PRNumber, DiagnosticNumber, ManualORNumber, ManualSuffix, PrinORNumber, Batch, CashierName,
    Shift, ReceiptType)
VALUES ('0001', 0, 99999999, '1001', 'A', '1', 'V', '', '1', '1', '1', 'M', '', '1', '', '1', 'A');

-- Sequence mode's one receipt sequence of the hospital: the first number drawn is OR0020001A.
INSERT INTO billing.tbCashrefNumSequence (Refnum) VALUES (20000);
