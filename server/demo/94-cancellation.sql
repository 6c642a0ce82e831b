-- Receipts to cancel or adjust from "Receipt Cancellation", as the save stores them. Sign in
-- with report date 10/16/2026: OR0009402 to OR0009406 are of that day, OR0009401 of the day
-- before (it asks for the supervisor's right).
--   OR0009401  a walk-in's laboratory receipt of 10/15/2026, paid on assessment LB26009401
--   OR0009402  a walk-in's central-supply items (stocked: the cancellation returns them)
--   OR0009403  three lines paid with debit card DC0003 (the cancellation reverses it)
--   OR0009404  a company's lump sum, partly allocated (refused)
--   OR0009405  a receipt with a credit memo (refused)
--   OR0009406  a laboratory exam already verified (refused)
INSERT INTO billing.tbCashORMaster (RefNum, TransDate, CutOffDate, Amount, CashAmount, UserID, IDNum,
    Hospnum, PaymentFrom, PatientType, PaymentType, PaymentFor, Shift, Batch, EncodedBy, PrintType,
    CashTendered, ChangeAmount, ManualOR, Status)
VALUES ('OR0009401', '2026-10-15 11:40:00', '2026-10-15 00:00:00', 450, 450, '0001', 'W0990', '',
        'DELA PAZ, CARLO', 'O', 'W', 'LABORATORY', '1', '1', '0001', 'OR', 450, 0, 0, NULL),
    ('OR0009402', '2026-10-16 09:10:00', '2026-10-16 00:00:00', 300, 300, '0001', 'W0991', '',
        'BAUTISTA, NOEL', 'O', 'W', 'CENTRAL SUPPLY', '1', '1', '0001', 'OR', 300, 0, 0, NULL),
    ('OR0009403', '2026-10-16 09:40:00', '2026-10-16 00:00:00', 820, 0, '0001', 'O2001', '100004',
        'FLORES, GRACE UY', 'O', 'C', 'LABORATORY', '1', '1', '0001', 'OR', 820, 0, 0, NULL),
    ('OR0009404', '2026-10-16 10:15:00', '2026-10-16 00:00:00', 5000, 5000, '0001', 'C003', '',
        'NORTHGATE ELECTRIC COOPERATIVE', 'O', 'CO', 'LUMP SUM', '1', '1', '0001', 'OR', 5000, 0, 0, NULL),
    ('OR0009405', '2026-10-16 10:50:00', '2026-10-16 00:00:00', 250, 250, '0001', 'W0992', '',
        'LOPEZ, IRENE', 'O', 'W', 'LABORATORY', '1', '1', '0001', 'OR', 250, 0, 0, NULL),
    ('OR0009406', '2026-10-16 11:20:00', '2026-10-16 00:00:00', 250, 250, '0001', 'W0993', '',
        'REYES, MARK', 'O', 'W', 'LABORATORY', '1', '1', '0001', 'OR', 250, 0, 0, NULL);

INSERT INTO billing.tbCashChargeSlips (refnum, Reference, Code, ItemID, Amount, NetAmount, IDNum,
    UserID, DrCr, LineNo)
VALUES ('OR0009401', 'LB26009401', 'LB', 'CBC', 450, 450, 'W0990', '0001', 'D', 1),
    ('OR0009402', 'CS26009402', 'CS', 'CS-2001', 300, 300, 'W0991', '0001', 'D', 1),
    ('OR0009403', 'LB26009403', 'LB', 'LB001', 250, 250, 'O2001', '0001', 'D', 1),
    ('OR0009403', 'LB26009403', 'LB', 'LB002', 120, 120, 'O2001', '0001', 'D', 2),
    ('OR0009403', 'XR26009403', 'XR', 'XR001', 450, 450, 'O2001', '0001', 'D', 3),
    ('OR0009404', 'C003', 'CP', '', 5000, 5000, 'C003', '0001', 'C', 1),
    ('OR0009405', 'LB26009405', 'LB', 'LB001', 250, 250, 'W0992', '0001', 'D', 1),
    ('OR0009406', 'LB26009406', 'LB', 'LB001', 250, 250, 'W0993', '0001', 'D', 1);

INSERT INTO billing.tbcashcommunication (DepartmentCode, RefNum, PaymentFrom, Amount, Qty, UserID, ItemID,
    DepartmentID, RequestDocID, AssessID, Hospnum, DiscountType, NetAmount, TransDate)
VALUES ('CS', 'OR0009402', 'BAUTISTA, NOEL', 300, 2, '0001', 'CS-2001', 'CS', '', 'CS26009402', '', '', 300,
        '2026-10-16 09:10:00'),
    ('LB', 'OR0009406', 'REYES, MARK', 250, 1, '0001', 'LB001', 'LB', '', 'LB26009406', '', '', 250,
        '2026-10-16 11:20:00');

-- The supplies left the stock when they were paid.
INSERT INTO inventory.TBINVSTOCKCARD (REVENUEID, IDNUM, ITEMID, TRANSDATE, REFNUM, QUANTITY, AMOUNT,
    USERID, LOCATIONID, SLIPREF, PACKAGEID)
VALUES ('CS', 'CASH', 'CS-2001', '2026-10-16 09:10:00', 'OR0009402', 2, 300, '0001', 'CS', 'CS26009402', '');

INSERT INTO billing.tbCashDebitDeposit (TransDate, RevenueID, CardNum, RefNum, Amount, UserID)
VALUES ('2026-10-16 09:40:00', 'PY', 'DC0003', 'OR0009403', -820, '0001');

INSERT INTO billing.tbCashLumpSum (Refnum, AccountNum, Amount) VALUES ('OR0009404', 'C003', 5000);
INSERT INTO billing.tbBillOPDailyOut (IDNum, TransDate, RevenueID, ItemID, DRCR, Amount, RefNum, UserID)
VALUES ('C003', '2026-10-16 10:15:00', 'CP', '', 'C', 3000, 'OR0009404', '0001');

INSERT INTO billing.tbCashCreditAdvise (AdviseNo, ORNumber, Payee, RevenueID, RecordStatus, AdviseDate, Amount)
VALUES ('CA0009405', 'OR0009405', 'LOPEZ, IRENE', 'LB', 'R', '2026-10-16 13:00:00', 250);

INSERT INTO billing.tbCashDepartmentRequest (DepartmentCode, AssessID, TransDate, RequestStatus)
VALUES ('LB', 'LB26009406', '2026-10-16 11:20:00', 'Y');
