-- Demo bills and saved receipts: the admitted SANTIAGO (1001) has a running bill with a
-- deposit paid on OR0001000A; the discharged VILLANUEVA (1002, company C002) a bill partly
-- paid on OR0000999A; an out-patient (O2001) a paid consultation. OR0000998A is cancelled.
-- The numbers stay below the demo terminal's next number (1001).
INSERT INTO billing.tbCashPrincipalOR (PrincipalOR, ReportDate, UserID, RemitDate, Shift)
VALUES ('0000001', '2026-12-20 00:00:00', '0001', '2026-12-20 17:30:00', '1');

INSERT INTO billing.tbCashORMaster (RefNum, TransDate, CutOffDate, Amount, CashAmount, CheckNum, Bank,
    CheckAmount, PMO, PMOAmount, UserID, IDNum, Hospnum, PaymentFrom, PatientType, PaymentType, PaymentFor,
    Shift, PrincipalOR, Batch, EncodedBy, Particulars, PrintType, CheckDate, CardName, CardApproval,
    CardDate, CardAmount, CashTendered, ChangeAmount, ManualOR, Tin, Business, PWDID, DepositBank, Status,
    CancelDate, PORefNum)
VALUES ('OR0001000A', '2026-12-21 09:15:00', '2026-12-21 00:00:00', 5000, 5000, '', '', 0, '', 0,
        '0001', '1001', '100001', 'SANTIAGO, ANTONIO LIM', 'I', 'D', 'DEPOSIT', '1', '', '1', '0001',
        'DEPOSIT;', 'DE', NULL, '', '', NULL, 0, 5000, 0, 0, '', '', '', '', NULL, NULL, NULL),
    ('OR0000999A', '2026-12-20 10:40:00', '2026-12-20 00:00:00', 12000, 2000, '004512', 'HARBOR BANK',
        7000, '', NULL, '0001', '1002', '100002', 'VILLANUEVA, CARMEN TAN', 'I', 'I', 'INPATIENT-BILL',
        '1', '0000001', '1', '0001', 'HOSPITAL BILL;', 'IN', '2026-12-20 00:00:00', 'VISA', '778812',
        '2026-12-20 00:00:00', 3000, 2000, 0, 0, '', '', '', '', NULL, NULL, NULL),
    ('OR0000998A', '2026-12-20 08:05:00', '2026-12-20 00:00:00', 350, 350, '', '', 0, '', 0,
        '0001', 'O2001', '100004', 'FLORES, GRACE UY', 'O', 'C', 'CASH TRANS', '1', '0000001', '1', '0001',
        'HS001;', 'CA', NULL, '', '', NULL, 0, 500, 150, 0, '', '', '', '', 'C',
        '2026-12-20 08:20:00', NULL);

INSERT INTO billing.tbBillDailyBill (IDNum, TransDate, RevenueID, ItemID, Description, DRCR, Amount,
    AccountNum, RefNum, DoctorsShare)
VALUES ('1001', '2026-12-18 10:00:00', 'RB', '301-A', 'ROOM AND BOARD', 'D', 2500, '', NULL, NULL),
    ('1001', '2026-12-18 11:20:00', 'LB', 'LB001', 'COMPLETE BLOOD COUNT (CBC)', 'D', 250, '', NULL, NULL),
    ('1001', '2026-12-19 08:00:00', 'XR', 'XR001', 'CHEST PA', 'D', 450, '', NULL, NULL),
    ('1001', '2026-12-19 10:00:00', 'RB', '301-A', 'ROOM AND BOARD', 'D', 2500, '', NULL, NULL),
    ('1001', '2026-12-19 16:30:00', 'MD', 'D001', 'AQUINO, RAMON', 'P', 3000, '', NULL, 'N'),
    ('1001', '2026-12-20 10:00:00', 'RB', '301-A', 'ROOM AND BOARD', 'D', 2500, '', NULL, NULL),
    ('1001', '2026-12-21 09:15:00', 'PP', '', 'DEPOSIT', 'C', 5000, '', 'OR0001000A', NULL),
    ('1002', '2026-12-15 15:00:00', 'RB', '305-B', 'ROOM AND BOARD', 'D', 9000, 'C002', NULL, NULL),
    ('1002', '2026-12-16 09:00:00', 'US', 'US001', 'WHOLE ABDOMEN ULTRASOUND', 'D', 1800, 'C002', NULL, NULL),
    ('1002', '2026-12-17 14:00:00', 'MD', 'D002', 'BERNARDO, ELENA', 'P', 4000, '', NULL, 'Y'),
    ('1002', '2026-12-20 08:15:00', 'DS', '', 'SENIOR CITIZEN DISCOUNT', 'C', 800, 'C002', NULL, NULL),
    ('1002', '2026-12-20 10:40:00', 'PY', '', 'PAYMENT', 'C', 12000, 'C002', 'OR0000999A', NULL);

INSERT INTO billing.tbBillOPDailyOut (IDNum, TransDate, RevenueID, ItemID, Description, DRCR, Amount,
    AccountNum, RefNum, DoctorsShare)
VALUES ('O2001', '2026-12-21 08:30:00', 'HS', 'HS001', 'ELECTROCARDIOGRAM (ECG)', 'D', 350, '', NULL, NULL),
    ('O2001', '2026-12-21 09:00:00', 'MD', 'D004', 'DELA ROSA, TERESA', 'P', 500, '', NULL, 'N');
