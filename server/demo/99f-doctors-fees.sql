-- Doctors' fees collected on 02/15/2027 for the doctors' reports: OR0950001A (Aquino with
-- tax, Bernardo, who has no bank account) and OR0950002A (Castillo with tax) by collector
-- 0001; OR0950003A (Aquino) was cancelled and counts nowhere.
INSERT INTO billing.tbCashORMaster (RefNum, TransDate, CutOffDate, Amount, CashAmount, UserID, IDNum,
    Hospnum, PaymentFrom, PatientType, PaymentType, PaymentFor, Shift, Batch, EncodedBy, Particulars,
    PrintType, Status, CancelDate)
VALUES ('OR0950001A', '2027-02-15 09:10:00', '2027-02-15 00:00:00', 3500, 3500, '0001', '1005', '100007',
        'QUIMPO, ERNESTO LIM', 'I', 'P', 'PROFESSIONAL FEE', '1', '1', '0001', 'PF;', 'OR', NULL, NULL),
    ('OR0950002A', '2027-02-15 10:20:00', '2027-02-15 00:00:00', 2000, 2000, '0001', '1005', '100007',
        'QUIMPO, ERNESTO LIM', 'I', 'P', 'PROFESSIONAL FEE', '1', '1', '0001', 'PF;', 'OR', NULL, NULL),
    ('OR0950003A', '2027-02-15 11:00:00', '2027-02-15 00:00:00', 900, 900, '0001', '1005', '100007',
        'QUIMPO, ERNESTO LIM', 'I', 'P', 'PROFESSIONAL FEE', '1', '1', '0001', 'PF;', 'OR', 'C',
        '2027-02-15 11:05:00');

INSERT INTO billing.tbCashPaymentDetail (PaymentFrom, Amount, UserID, DrCr, CutOffDate, IDNum, RevenueID,
    ItemID, PatientType, RefNum, Quantity, Discount, PaymentType, PatientIDNum, WithholdingTax, TransDate)
VALUES ('QUIMPO, ERNESTO LIM', 2000, '0001', 'P', '2027-02-15 00:00:00', '1005', 'MD', 'D001', 'I',
        'OR0950001A', 1, 0, 'I', '1005', 200, '2027-02-15 09:10:00'),
    ('QUIMPO, ERNESTO LIM', 1500, '0001', 'P', '2027-02-15 00:00:00', '1005', 'MD', 'D002', 'I',
        'OR0950001A', 1, 0, 'I', '1005', 0, '2027-02-15 09:10:00'),
    ('QUIMPO, ERNESTO LIM', 2000, '0001', 'P', '2027-02-15 00:00:00', '1005', 'MD', 'D003', 'I',
        'OR0950002A', 1, 0, 'I', '1005', 300, '2027-02-15 10:20:00'),
    ('QUIMPO, ERNESTO LIM', 900, '0001', 'P', '2027-02-15 00:00:00', '1005', 'MD', 'D001', 'I',
        'OR0950003A', 1, 0, 'I', '1005', 90, '2027-02-15 11:00:00');
