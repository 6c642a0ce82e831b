-- An over-deposit to refund: DEL PILAR (1006), discharged on the demo week's Sunday, left
-- 20,000.00 in deposits against a bill of 10,500.00 (Dr. Castillo's fee of 3,000.00
-- included), so 9,500.00 is his to take back, part of it as the doctor's fee.
INSERT INTO patient_data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus,
    HouseStreet, Barangay, ZipCode, CardNumber)
VALUES ('100008', 'DEL PILAR', 'MARIO', 'CRUZ', 'M', '1974-05-11 00:00:00', '2', '18 Mabini Street', 'Poblacion', '', '');
INSERT INTO patient_data.tbPatient (IDNum, HospNum, RoomID, AdmDate, DcrDate, BillingDate, AccountNum)
VALUES ('1006', '100008', '302-A', '2026-12-17 08:30:00', '2026-12-20 11:00:00', '2026-12-20 09:00:00', '');
INSERT INTO billing.tbBillDailyBill (IDNum, TransDate, RevenueID, ItemID, Description, DRCR, Amount,
    AccountNum, RefNum, DoctorsShare)
VALUES ('1006', '2026-12-17 09:00:00', 'PP', '', 'DEPOSIT', 'C', 20000, '', NULL, NULL),
    ('1006', '2026-12-17 10:00:00', 'RB', '302-A', 'ROOM AND BOARD', 'D', 6000, '', NULL, NULL),
    ('1006', '2026-12-18 11:00:00', 'LB', 'LB001', 'COMPLETE BLOOD COUNT (CBC)', 'D', 1500, '', NULL, NULL),
    ('1006', '2026-12-19 15:00:00', 'MD', 'D003', 'CASTILLO, MIGUEL', 'P', 3000, '', NULL, 'N');
