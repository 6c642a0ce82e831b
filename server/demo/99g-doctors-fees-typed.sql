-- Typed doctors' fees collected on 05/14/2027 by collector 0001, whose tax is a record of its
-- own: OR0957001A pays Bernardo 1,000 with a cash-side "66" record of -100, and Castillo
-- 3,000 by the company path, a cash-side "WT" record of -450 with the patient-side +450
-- that is no tax of the doctor's.
INSERT INTO billing.tbCashORMaster (RefNum, TransDate, CutOffDate, Amount, CashAmount, UserID, IDNum,
    Hospnum, PaymentFrom, PatientType, PaymentType, PaymentFor, Shift, Batch, EncodedBy, Particulars,
    PrintType, Status, CancelDate)
VALUES ('OR0957001A', '2027-05-14 14:05:00', '2027-05-14 00:00:00', 3450, 3450, '0001', 'O2001', '',
        'FLORES, GRACE UY', 'O', 'C', 'PROFESSIONAL FEE', '1', '1', '0001', 'PF;', 'OR', NULL, NULL);

INSERT INTO billing.tbCashPaymentDetail (PaymentFrom, Value2, Amount, UserID, DrCr, Value9, CutOffDate, IDNum,
    RevenueID, ItemID, PatientType, RefNum, Quantity, Discount, PaymentType, PatientIDNum, Flag25,
    Flag26, WithholdingTax, TransDate)
VALUES ('FLORES, GRACE UY', 'OPD', 1000, '0001', 'P', NULL, '2027-05-14 00:00:00', 'O2001', 'MD', 'D002',
        'O', 'OR0957001A', 1, 0, 'C', 'O2001', NULL, NULL, 0, '2027-05-14 14:05:00'),
    ('FLORES, GRACE UY', 'OPD', -100, '0001', 'P', 'CASH', '2027-05-14 00:00:00', 'CASH', '66', 'D002',
        'O', 'OR0957001A', 1, 0, 'C', 'O2001', 'Y', 'N', 0, '2027-05-14 14:05:00'),
    ('FLORES, GRACE UY', 'OPD', 3000, '0001', 'P', NULL, '2027-05-14 00:00:00', 'O2001', 'MD', 'D003',
        'O', 'OR0957001A', 1, 0, 'C', 'O2001', NULL, NULL, 0, '2027-05-14 14:05:00'),
    ('FLORES, GRACE UY', 'OPD', -450, '0001', 'P', 'CASH', '2027-05-14 00:00:00', 'CASH', 'WT', 'D003',
        'O', 'OR0957001A', 1, 0, 'C', 'O2001', 'Y', 'N', 0, '2027-05-14 14:05:00'),
    ('FLORES, GRACE UY', 'OPD', 450, '0001', 'P', NULL, '2027-05-14 00:00:00', 'O2001', 'WT', 'D003',
        'O', 'OR0957001A', 1, 0, 'C', 'O2001', NULL, NULL, 0, '2027-05-14 14:05:00');
