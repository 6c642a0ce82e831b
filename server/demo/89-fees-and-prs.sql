-- Doctors' fees and temporary receipts. The hospital takes a 10 percent share of the
-- doctors' fees it bills. CASTILLO (D003) has a common code (DELA ROSA, D004, has no tax).
-- The admitted QUIMPO (1005) has two doctors' fees: BERNARDO's with the hospital's share,
-- CASTILLO's without. Temporary receipts: PR1234567A (500.00) and
-- PR1234568A (250.50) open, PR1234569A cancelled, PR1234570A posted.
UPDATE patient_data.tbHospitalInfo SET share2 = 10;

UPDATE build_file.tbCoDoctor SET CommonCode = 'CC-0103' WHERE DoctorID = 'D003';

INSERT INTO patient_data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus,
    HouseStreet, Barangay, ZipCode, CardNumber)
VALUES ('100007', 'QUIMPO', 'ERNESTO', 'LIM', 'M', '1971-04-08 00:00:00', '2', '5 Kamagong Street',
    'San Isidro', '', '');
INSERT INTO patient_data.tbPatient (IDNum, HospNum, RoomID, AdmDate, DcrDate, BillingDate, AccountNum)
VALUES ('1005', '100007', '302-A', '2026-12-19 07:45:00', NULL, NULL, '');

INSERT INTO billing.tbBillDailyBill (IDNum, TransDate, RevenueID, ItemID, Description, DRCR, Amount,
    AccountNum, RefNum, DoctorsShare)
VALUES ('1005', '2026-12-19 10:00:00', 'RB', '302-A', 'ROOM AND BOARD', 'D', 2500, '', NULL, NULL),
    ('1005', '2026-12-20 09:30:00', 'MD', 'D002', 'BERNARDO, ELENA', 'P', 1000, '', NULL, 'Y'),
    ('1005', '2026-12-20 14:00:00', 'MD', 'D003', 'CASTILLO, MIGUEL', 'P', 1500, '', NULL, NULL);

INSERT INTO billing.tbCashORMaster (RefNum, TransDate, CutOffDate, Amount, CashAmount, UserID, IDNum,
    Hospnum, PaymentFrom, PatientType, PaymentType, PaymentFor, Shift, Batch, EncodedBy, Particulars,
    PrintType, Status, CancelDate)
VALUES ('PR1234567A', '2026-11-28 09:00:00', '2026-11-28 00:00:00', 500, 500, '0001', '1005', '100007',
        'QUIMPO, ERNESTO LIM', 'I', 'D', 'DEPOSIT', '1', '1', '0001', 'DEPOSIT;', 'PR', NULL, NULL),
    ('PR1234568A', '2026-11-29 10:30:00', '2026-11-29 00:00:00', 250.5, 250.5, '0001', '1005', '100007',
        'QUIMPO, ERNESTO LIM', 'I', 'D', 'DEPOSIT', '1', '1', '0001', 'DEPOSIT;', 'PR', '', NULL),
    ('PR1234569A', '2026-11-29 11:00:00', '2026-11-29 00:00:00', 300, 300, '0001', '1005', '100007',
        'QUIMPO, ERNESTO LIM', 'I', 'D', 'DEPOSIT', '1', '1', '0001', 'DEPOSIT;', 'PR', 'C',
        '2026-11-29 11:20:00'),
    ('PR1234570A', '2026-11-30 08:15:00', '2026-11-30 00:00:00', 400, 400, '0001', '1005', '100007',
        'QUIMPO, ERNESTO LIM', 'I', 'D', 'DEPOSIT', '1', '1', '0001', 'DEPOSIT;', 'PR', 'P', NULL);
