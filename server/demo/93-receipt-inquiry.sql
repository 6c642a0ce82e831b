-- The lines of MERCADO's and RAMOS's out-patient receipts for the receipt inquiry, and a
-- cancelled receipt of the day before (found with "Include past issuances.").
INSERT INTO billing.tbCashChargeSlips (refnum, Reference, Code, ItemID, Amount, DiscountCode,
    DiscountPercent, DiscountAmount, NetAmount, AccountCode, PrincipalOR, UserID, Particulars, DrCr,
    IDNum, LineNo)
VALUES ('OR0000960A', 'O2011', 'HS', 'HS001', 350, '', 0, 0, 350, '', '', '0001',
        'ELECTROCARDIOGRAM (ECG)', 'D', 'O2011', 1),
    ('OR0000960A', 'O2011', 'LB', 'LB001', 250, '', 0, 0, 250, '', '', '0001', '', 'D', 'O2011', 2),
    ('OR0000961A', 'O2012', 'XR', 'XR001', 1000, '', 0, 0, 1000, '', '', '0001', 'CHEST PA', 'D',
        'O2012', 1);

INSERT INTO billing.tbCashORMaster (RefNum, TransDate, CutOffDate, Amount, CashAmount, UserID, IDNum,
    Hospnum, PaymentFrom, PatientType, PaymentType, PaymentFor, Shift, Batch, EncodedBy, Particulars,
    ManualOR, Status, CancelDate)
VALUES ('OR0000959A', '2026-10-14 09:00:00', '2026-10-14 00:00:00', 1234.5, 1234.5, '0001', 'O2011',
        '200101', 'MERCADO, LUIS ANDRES', 'O', 'O', 'OUTPATIENT-BILL', '1', '1', '0001',
        'HOSPITAL BILL;', 0, 'C', '2026-10-14 09:30:00');
