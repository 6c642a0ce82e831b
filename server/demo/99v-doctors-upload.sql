-- The doctors' payments of 02/15/2027 (99f-doctors-fees.sql) uploaded for the bank under the
-- DV batch 2027021 (year 2027, month 02, batch 1), with tax, all encoders.
INSERT INTO billing.tbDoctorsReportUB (Batch, DoctorID, DoctorName, BankAccount, GrossAmount,
    TaxAmount, NetAmount, StartDate, EndDate, EncoderID)
VALUES ('2027021', 'D001', 'Aquino, Ramon Bautista', 'UB0012-3456', 2000, 200, 1800,
        '2027-02-15 00:00:00', '2027-02-15 00:00:00', ''),
    ('2027021', 'D002', 'Bernardo, Elena Castro', '', 1500, 0, 1500,
        '2027-02-15 00:00:00', '2027-02-15 00:00:00', ''),
    ('2027021', 'D003', 'Castillo, Miguel Diaz', 'UB0098-7654', 2000, 300, 1700,
        '2027-02-15 00:00:00', '2027-02-15 00:00:00', '');
