-- A temporary receipt to post from "TR Posting", as the temporary-receipt save stores it:
-- PR1234571A of 11/30/2026, FLORES's two charge slips for 500.00 in cash, a pharmacy item
-- (PH-1001, two tablets, stocked: the post moves its stock-card entry to the official
-- receipt) and a laboratory exam. Posted, it takes the next number of the main series and
-- counts as posted.
INSERT INTO billing.tbCashORMaster (RefNum, TransDate, CutOffDate, Amount, CashAmount, UserID, IDNum,
    Hospnum, PaymentFrom, PatientType, PaymentType, PaymentFor, Shift, Batch, EncodedBy, PrintType,
    CashTendered, ChangeAmount, ManualOR, Status)
VALUES ('PR1234571A', '2026-11-30 10:05:00', '2026-11-30 00:00:00', 500, 500, '0001', 'O2001', '100004',
        'FLORES, GRACE UY', 'O', 'O', 'PHARMACY, LABORATORY', '1', '1', '0001', 'PR', 500, 0, 0, '');

INSERT INTO billing.tbCashChargeSlips (refnum, Reference, Code, ItemID, Amount, NetAmount, IDNum,
    UserID, DrCr, FromCharge, Particulars, LineNo)
VALUES ('PR1234571A', 'PH26007101', 'PH', 'PH-1001', 150, 150, 'O2001', '0001', 'D', 'Y',
        'AMOXICILLIN 500MG CAP', 1),
    ('PR1234571A', 'LB26007102', 'LB', 'LB001', 350, 350, 'O2001', '0001', 'D', 'Y',
        'COMPLETE BLOOD COUNT', 2);

INSERT INTO billing.tbcashcommunication (DepartmentCode, RefNum, PaymentFrom, Amount, Qty, UserID, ItemID,
    DepartmentID, RequestDocID, AssessID, Hospnum, DiscountType, NetAmount, TransDate)
VALUES ('PH', 'PR1234571A', 'FLORES, GRACE UY', 150, 2, '0001', 'PH-1001', 'PH', '', 'PH26007101',
        '100004', '', 150, '2026-11-30 10:05:00'),
    ('LB', 'PR1234571A', 'FLORES, GRACE UY', 350, 1, '0001', 'LB001', 'LB', '', 'LB26007102',
        '100004', '', 350, '2026-11-30 10:05:00');

INSERT INTO inventory.TBINVSTOCKCARD (REVENUEID, IDNUM, ITEMID, TRANSDATE, REFNUM, QUANTITY, AMOUNT,
    USERID, LOCATIONID, SLIPREF, PACKAGEID)
VALUES ('PH', 'CASH', 'PH-1001', '2026-11-30 10:05:00', 'PR1234571A', 2, 150, '0001', 'PH', 'PH26007101', '');

-- The two slips, paid by the temporary receipt.
INSERT INTO billing.tbChargeSlipItem (RefNum, TransDate, Recordstatus, Name, AccountCode, Hospnum,
    IDNum, DepartmentID, RevenueID, ItemID, Description, Quantity, Amount, DRCR, LGRP, RWith,
    RequestDocID, LocationID, Communication, QFSProc, WithLoyaltyPoints, WithLoyaltyPointsDr,
    PaidORNumber)
VALUES ('PH26007101', '2026-11-30 09:40:00', 'P', 'FLORES, GRACE UY', '', '100004', 'O2001', 'PH', 'PH',
        'PH-1001', 'AMOXICILLIN 500MG CAP', 2, 150, 'DR', 'O', 'N', '', 'PH', '0', '', 'N', 'N',
        'PR1234571A'),
    ('LB26007102', '2026-11-30 09:45:00', 'P', 'FLORES, GRACE UY', '', '100004', 'O2001', 'LB', 'LB',
        'LB001', 'COMPLETE BLOOD COUNT', 1, 350, 'DR', 'D', 'Y', '', '', '0', '', 'N', 'N',
        'PR1234571A');
