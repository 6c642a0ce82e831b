-- A hand-written receipt entered before: booklet number OR00001M, saved by Dina Lopez
-- (0002), so the manual receipt screen passes over it and proposes OR00002M.
INSERT INTO billing.tbCashORMaster (RefNum, TransDate, CutOffDate, Amount, CashAmount, UserID, IDNum,
    Hospnum, PaymentFrom, PatientType, PaymentType, PaymentFor, Shift, Batch, EncodedBy, Particulars,
    ManualOR, Status)
VALUES ('OR00001M', '2026-11-02 10:00:00', '2026-11-02 00:00:00', 150, 150, '0002', 'CASH', '',
        'SANTOS, PEDRO', 'O', 'C', 'MEDICAL CERTIFICATE', '1', '1', '0002', 'MEDICAL CERTIFICATE',
        1, '');
INSERT INTO billing.tbCashChargeSlips (refnum, Reference, Code, ItemID, Amount, DiscountCode,
    DiscountPercent, DiscountAmount, NetAmount, AccountCode, PrincipalOR, UserID, Particulars, DrCr,
    IDNum, LineNo)
VALUES ('OR00001M', '', 'MC', '', 150, '', 0, 0, 150, '', '', '0002', 'MEDICAL CERTIFICATE', 'D',
        'CASH', 1);
