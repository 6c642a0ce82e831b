-- June 2025, for the period reports: a cash receipt (OR0900001A), a receipt paid by check
-- (OR0900002A), a refund voucher issued, a pharmacy cash sale on the stock card, and two
-- temporary receipts, one still outstanding, one applied to OR0900002A. Names of their
-- own, so no other list grows.
INSERT INTO billing.tbCashORMaster (RefNum, TransDate, CutOffDate, Amount, CashAmount, CheckNum,
    Bank, CheckAmount, UserID, IDNum, Hospnum, PaymentFrom, PatientType, PaymentType, PaymentFor,
    Shift, PrintType, CheckDate, CardAmount, Status, AppliedORNumber)
VALUES ('OR0900001A', '2025-06-10 09:00:00', '2025-06-10 00:00:00', 780, 780, '', '', 0, '0001',
        'O9001', '', 'DELA PAZ, ROMEO', 'O', 'C', 'CASH TRANS', '1', 'CA', NULL, 0, NULL, NULL),
    ('OR0900002A', '2025-06-11 14:30:00', '2025-06-11 00:00:00', 4200, 0, '118822', 'EASTPORT BANK',
        4200, '0001', 'O9002', '', 'MACARAEG, LUZ', 'O', 'C', 'CASH TRANS', '1', 'CA',
        '2025-06-11 00:00:00', 0, NULL, NULL),
    ('PR0900001A', '2025-06-09 08:10:00', '2025-06-09 00:00:00', 1500, 1500, '', '', 0, '0001',
        'O9002', '', 'MACARAEG, LUZ', 'O', 'D', 'DEPOSIT', '1', 'PR', NULL, 0, 'C', 'OR0900002A'),
    ('PR0900002A', '2025-06-12 10:20:00', '2025-06-12 00:00:00', 650, 650, '', '', 0, '0001',
        'O9003', '', 'BAUTISTA, NOEL', 'O', 'D', 'DEPOSIT', '1', 'PR', NULL, 0, NULL, NULL);

INSERT INTO billing.tbRefundVoucher (VoucherNum, DoctorID, IDNum, RefundAmount, AccountNum,
    WTaxAmount, WTaxRate, VATRate, DateIssue, BatchNo)
VALUES ('RV0900001', 'D0901', 'O9002', 2500, '0099-1234-56', 250, 10, 0, '2025-06-15 00:00:00',
        '2025061');

INSERT INTO inventory.TBINVSTOCKCARD (REVENUEID, IDNUM, ITEMID, TRANSDATE, REFNUM, QUANTITY,
    AMOUNT, USERID, LOCATIONID, SLIPREF, PACKAGEID)
VALUES ('PH', 'CASH', 'PH0901', '2025-06-10 11:00:00', 'OR0900003A', -2, 96.25, '0001', 'PH', '',
        '');

-- The out-patient lines of the two receipts, and their payment records.
INSERT INTO billing.tbCashOPDTrans (TransCode, RefNum, ItemID, Quantity, DrCr, PaymentFrom, Amount,
    UserID, CutOffDate, AccountCode, Reference, PaymentType, NetAmount, LineNo)
VALUES ('LB', 'OR0900001A', 'LB001', 1, 'D', 'DELA PAZ, ROMEO', 250, '0001', '2025-06-10 00:00:00',
        '', 'AS0900001', 'C', 250, 1),
    ('XR', 'OR0900001A', 'XR001', 1, 'D', 'DELA PAZ, ROMEO', 530, '0001', '2025-06-10 00:00:00',
        '', 'AS0900001', 'C', 530, 2),
    ('MS', 'OR0900002A', 'MS001', 1, 'D', 'MACARAEG, LUZ', 4200, '0001', '2025-06-11 00:00:00',
        '', 'MS0900001', 'C', 4200, 1);

INSERT INTO billing.tbCashPaymentDetail (PaymentFrom, Amount, UserID, DrCr, CutOffDate, IDNum,
    RevenueID, ItemID, PatientType, RefNum, Quantity, Discount, PaymentType, PatientIDNum, TransDate)
VALUES ('DELA PAZ, ROMEO', 780, '0001', 'C', '2025-06-10 00:00:00', 'O9001', 'LB', '', 'O',
        'OR0900001A', 0, 0, 'C', 'O9001', '2025-06-10 09:00:00'),
    ('MACARAEG, LUZ', 4200, '0001', 'C', '2025-06-11 00:00:00', 'O9002', 'MS', '', 'O',
        'OR0900002A', 0, 0, 'C', 'O9002', '2025-06-11 14:30:00');

-- A petty-cash voucher of two lines in June.
INSERT INTO billing.tbCashPettyCash (IDNum, HospNum, RefNum, Amount, Debit, Credit, UserID,
    Remarks, Shift, RevenueID, CutOffDate, PaymentType, ItemID, PayeeName, LineNo, TransDate)
VALUES ('', '', 'PC-0901', 120, 120, 0, '0001', 'BOND PAPER', '1', 'MS', '2025-06-12 00:00:00',
        'T', 'MS001', 'CITY SUPPLY', 1, '2025-06-12 10:00:00'),
    ('', '', 'PC-0901', 45.5, 45.5, 0, '0001', 'FARE', '1', 'TR', '2025-06-12 00:00:00', 'T',
        'TR001', 'CITY SUPPLY', 2, '2025-06-12 10:00:00');

-- OR0900002A's line was paid less a senior citizen's discount; OR0900001A's had none.
INSERT INTO billing.tbCashChargeSlips (refnum, Reference, Code, ItemID, Amount, DiscountCode,
    DiscountPercent, DiscountAmount, NetAmount, UserID, IDNum, LineNo)
VALUES ('OR0900002A', 'MS0900001', 'MS', 'MS001', 5250, 'SC', 20, 1050, 4200, '0001', 'O9002', 1),
    ('OR0900001A', 'AS0900001', 'LB', 'LB001', 250, '', 0, 0, 250, '0001', 'O9001', 1);

-- The deposits of 06/13/2025: a deposit receipt, a request, a debit-card deposit.
INSERT INTO billing.tbCashORMaster (RefNum, TransDate, CutOffDate, Amount, CashAmount, CheckAmount,
    UserID, IDNum, PaymentFrom, PatientType, PaymentType, PaymentFor, Shift, PrintType, CardAmount)
VALUES ('OR0900004A', '2025-06-13 09:30:00', '2025-06-13 00:00:00', 3000, 3000, 0, '0001', '9004',
        'ESPIRITU, DANILO', 'I', 'D', 'DEPOSIT', '1', 'DE', 0);
INSERT INTO billing.tbCashDebitDeposit (TransDate, RevenueID, CardNum, RefNum, Amount, UserID)
VALUES ('2025-06-13 13:15:00', 'DE', 'DC-0901', 'OR0900005A', 800, '0001');

-- Discounted pharmacy sales of 06/14/2025: on a discount card, and a cash sale.
INSERT INTO billing.tbCashTrans (RevenueID, RefNum, Amount, Quantity, UserID, ItemID, DiscountType,
    NetAmount, IDNum, TransDate)
VALUES ('PH', 'OR0900007A', 500, 1, '0001', 'PH0902', 'SC', 400, 'CASH', '2025-06-14 15:00:00');
