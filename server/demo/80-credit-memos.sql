-- Demo credit memos: a pharmacy receipt of three items for SANTIAGO (OR0000990A, total
-- 1,234.50), a receipt of free items whose lines add to 0.00 (OR0000991A) and a laboratory
-- receipt (OR0000993A); the pharmacy's advices CA0000101 (two lines of OR0000990A),
-- CA0000102 (laboratory) and CA0000103 (already posted).
INSERT INTO billing.tbBillExamlisting (RevenueID, ItemID, Description, RateA, RateB, RateC, RateD, RateE,
    IsSpecial, Senior)
VALUES ('PH', 'PH001', 'PARACETAMOL 500MG TAB', 5, 5, 5, 5, 5, 0, 1),
    ('PH', 'PH002', 'AMOXICILLIN 500MG CAP', 12.5, 12.5, 12.5, 12.5, 12.5, 0, 1),
    ('PH', 'PH003', 'OMEPRAZOLE 40MG VIAL', 230.5, 230.5, 230.5, 230.5, 230.5, 0, 1);

INSERT INTO billing.tbCashORMaster (RefNum, TransDate, CutOffDate, Amount, CashAmount, CheckNum, Bank,
    CheckAmount, PMO, PMOAmount, UserID, IDNum, Hospnum, PaymentFrom, PatientType, PaymentType, PaymentFor,
    Shift, PrincipalOR, Batch, EncodedBy, Particulars, PrintType, CheckDate, CardName, CardApproval,
    CardDate, CardAmount, CashTendered, ChangeAmount, ManualOR, Tin, Business, PWDID, DepositBank, Status,
    CancelDate, PORefNum)
VALUES ('OR0000990A', '2026-11-27 10:05:00', '2026-11-27 00:00:00', 1182, 1182, '', '', 0, '', 0,
        '0001', '1001', '100001', 'SANTIAGO, ANTONIO LIM', 'I', 'C', 'CASH TRANS', '1', '', '1', '0001',
        'PH26000201;', 'CA', NULL, '', '', NULL, 0, 1200, 18, 0, '', '', '', '', NULL, NULL, NULL),
    ('OR0000991A', '2026-11-27 10:30:00', '2026-11-27 00:00:00', 0, 0, '', '', 0, '', 0,
        '0001', 'O2001', '100004', 'FLORES, GRACE UY', 'O', 'C', 'CASH TRANS', '1', '', '1', '0001',
        'PH26000202;', 'CA', NULL, '', '', NULL, 0, 0, 0, 0, '', '', '', '', NULL, NULL, NULL),
    ('OR0000993A', '2026-11-27 11:00:00', '2026-11-27 00:00:00', 250, 250, '', '', 0, '', 0,
        '0001', '1001', '100001', 'SANTIAGO, ANTONIO LIM', 'I', 'C', 'CASH TRANS', '1', '', '1', '0001',
        'LB26000202;', 'CA', NULL, '', '', NULL, 0, 250, 0, 0, '', '', '', '', NULL, NULL, NULL);

INSERT INTO billing.tbcashcommunication (DepartmentCode, RefNum, PaymentFrom, Amount, Qty, UserID, ItemID,
    DepartmentID, RequestDocID, AssessID, Hospnum, DiscountType, NetAmount, TransDate)
VALUES ('PH', 'OR0000990A', 'SANTIAGO, ANTONIO LIM', 50, 10, '0001', 'PH001', 'PH', 'D001', 'PH26000201',
        '100001', '', 50, '2026-11-27 10:05:00'),
    ('PH', 'OR0000990A', 'SANTIAGO, ANTONIO LIM', 262.5, 21, '0001', 'PH002', 'PH', 'D001', 'PH26000201',
        '100001', 'SD', 210, '2026-11-27 10:05:00'),
    ('PH', 'OR0000990A', 'SANTIAGO, ANTONIO LIM', 922, 4, '0001', 'PH003', 'PH', 'D001', 'PH26000201',
        '100001', '', 922, '2026-11-27 10:05:00'),
    ('PH', 'OR0000991A', 'FLORES, GRACE UY', 0, 2, '0001', 'PH001', 'PH', '', 'PH26000202', '100004', '', 0,
        '2026-11-27 10:30:00'),
    ('PH', 'OR0000991A', 'FLORES, GRACE UY', 0, 1, '0001', 'PH002', 'PH', '', 'PH26000202', '100004', '', 0,
        '2026-11-27 10:30:00'),
    ('LB', 'OR0000993A', 'SANTIAGO, ANTONIO LIM', 250, 1, '0001', 'LB001', 'LB', 'D001', 'LB26000202',
        '100001', '', 250, '2026-11-27 11:00:00');

INSERT INTO billing.tbCashCreditAdvise (AdviseNo, ORNumber, Payee, RevenueID, RecordStatus, AdviseDate, Amount)
VALUES ('CA0000101', 'OR0000990A', 'SANTIAGO, ANTONIO LIM', 'PH', NULL, '2026-11-28 09:00:00', 250.5),
    ('CA0000102', 'OR0000993A', 'SANTIAGO, ANTONIO LIM', 'LB', NULL, '2026-11-28 09:10:00', 250),
    ('CA0000103', 'OR0000990A', 'SANTIAGO, ANTONIO LIM', 'PH', 'P', '2026-11-28 09:20:00', 62.5);

INSERT INTO billing.tbCashCreditAdviseDetail (AdviseNo, ItemID, ChargeSlip, Quantity)
VALUES ('CA0000101', 'PH001', 'PH26000201', 4),
    ('CA0000101', 'PH003', 'PH26000201', 1),
    ('CA0000102', 'LB001', 'LB26000202', 1),
    ('CA0000103', 'PH002', 'PH26000201', 5);
