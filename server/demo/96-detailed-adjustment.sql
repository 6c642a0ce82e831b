-- Line-by-line adjustment and card transactions, of 11/12/2026.
-- OR0009601: a walk-in's three services, any of whose lines "Individual Adjustment" can
-- take back. CC000012: a card purchase of a stocked pharmacy item, to cancel or adjust
-- from "Card Transaction Maintenance"; CC000013: one already cancelled.
INSERT INTO billing.tbCashORMaster (RefNum, TransDate, CutOffDate, Amount, CashAmount, UserID, IDNum,
    Hospnum, PaymentFrom, PatientType, PaymentType, PaymentFor, Shift, Batch, EncodedBy, PrintType,
    CardName, CardApproval, CardDate, CardAmount, CashTendered, ChangeAmount, ManualOR, Status,
    CancelDate)
VALUES ('OR0009601', '2026-11-12 09:10:00', '2026-11-12 00:00:00', 1000, 1000, '0001', 'W0961', '',
        'BAUTISTA, LIZA', 'O', 'C', 'CASH TRANS', '1', '1', '0001', 'CA', '', '', NULL, 0, 1000, 0,
        0, NULL, NULL),
    ('CC000012', '2026-11-12 10:25:00', '2026-11-12 00:00:00', 142, 0, '0001', 'W0962', '',
        'AQUINO, RAFAEL', 'O', 'C', 'PHARMACY', '1', '1', '0001', 'CC', 'MASTERCARD', '552210',
        '2026-11-12 00:00:00', 142, 0, 0, 0, NULL, NULL),
    ('CC000013', '2026-11-12 11:05:00', '2026-11-12 00:00:00', 35.5, 0, '0001', 'W0963', '',
        'LIM, TERESA', 'O', 'C', 'PHARMACY', '1', '1', '0001', 'CC', 'VISA', '552214',
        '2026-11-12 00:00:00', 35.5, 0, 0, 0, 'C', '2026-11-12 11:30:00');

INSERT INTO billing.tbCashChargeSlips (refnum, Reference, Code, ItemID, Amount, NetAmount, IDNum,
    UserID, DrCr, LineGroup, Particulars, LineNo)
VALUES ('OR0009601', 'LB26009601', 'LB', 'CBC', 250, 250, 'W0961', '0001', 'D', 'L',
        'COMPLETE BLOOD COUNT (CBC)', 1),
    ('OR0009601', 'XR26009601', 'XR', 'CHEST', 450, 450, 'W0961', '0001', 'D', 'X', 'CHEST PA', 2),
    ('OR0009601', 'HS26009601', 'HS', 'ECG', 300, 300, 'W0961', '0001', 'D', 'H', 'ECG', 3),
    ('CC000012', 'PH26009612', 'PH', 'PH-1003', 142, 142, 'W0962', '0001', 'D', 'P',
        'PARACETAMOL 500MG TAB', 1),
    ('CC000013', 'PH26009613', 'PH', 'PH-1002', 35.5, 35.5, 'W0963', '0001', 'D', 'P',
        'AMOXICILLIN 500MG CAP', 1);

INSERT INTO inventory.TBINVSTOCKCARD (REVENUEID, IDNUM, ITEMID, TRANSDATE, REFNUM, QUANTITY, AMOUNT,
    USERID, LOCATIONID, SLIPREF)
VALUES ('PH', 'W0962', 'PH-1003', '2026-11-12 10:25:00', 'CC000012', -20, 142, '0001', 'PH',
        'PH26009612');
