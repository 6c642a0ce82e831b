-- A company payment to try: CASCADE SHIPPING LINES (C011) pays the bills of twelve of its
-- employees admitted under its account (admissions 9901 to 9912, hospital numbers 300001 to
-- 300012). Under COMPANY PAYMENT each patient's admission number is a line, so the twelve
-- make two receipts of consecutive numbers (ten lines, then two).
INSERT INTO build_file.tbCoCompany (AccountNum, CompanyID, Company, Class, HouseStreet, ZipCode)
VALUES ('C011', '11', 'CASCADE SHIPPING LINES', 'C', '8 Pier Road', '');

INSERT INTO patient_data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus,
    HouseStreet, Barangay, ZipCode, CardNumber)
VALUES ('300001', 'AGUILAR', 'BENJIE', '', 'M', '1971-02-11 00:00:00', '2', '1 Pier Road', 'Poblacion', '', ''),
    ('300002', 'BAUTISTA', 'CORA', '', 'F', '1972-03-12 00:00:00', '2', '2 Pier Road', 'Poblacion', '', ''),
    ('300003', 'CRUZ', 'DANTE', '', 'M', '1973-04-13 00:00:00', '2', '3 Pier Road', 'Poblacion', '', ''),
    ('300004', 'DIZON', 'ELSA', '', 'F', '1974-05-14 00:00:00', '2', '4 Pier Road', 'Poblacion', '', ''),
    ('300005', 'ESPINO', 'FELIX', '', 'M', '1975-06-15 00:00:00', '2', '5 Pier Road', 'Poblacion', '', ''),
    ('300006', 'FERRER', 'GINA', '', 'F', '1976-07-16 00:00:00', '2', '6 Pier Road', 'Poblacion', '', ''),
    ('300007', 'GARCIA', 'HECTOR', '', 'M', '1977-08-17 00:00:00', '2', '7 Pier Road', 'Poblacion', '', ''),
    ('300008', 'HERNANDEZ', 'IRMA', '', 'F', '1978-09-18 00:00:00', '2', '8 Pier Road', 'Poblacion', '', ''),
    ('300009', 'IBARRA', 'JOEL', '', 'M', '1979-01-19 00:00:00', '2', '9 Pier Road', 'Poblacion', '', ''),
    ('300010', 'JACINTO', 'KAREN', '', 'F', '1980-02-10 00:00:00', '2', '10 Pier Road', 'Poblacion', '', ''),
    ('300011', 'LACSON', 'MARIO', '', 'M', '1981-03-11 00:00:00', '2', '11 Pier Road', 'Poblacion', '', ''),
    ('300012', 'MANALO', 'NORA', '', 'F', '1982-04-12 00:00:00', '2', '12 Pier Road', 'Poblacion', '', '');
INSERT INTO patient_data.tbPatient (IDNum, HospNum, RoomID, AdmDate, DcrDate, BillingDate, AccountNum)
VALUES ('9901', '300001', '401-A', '2026-12-19 08:00:00', NULL, NULL, 'C011'),
    ('9902', '300002', '402-A', '2026-12-19 08:00:00', NULL, NULL, 'C011'),
    ('9903', '300003', '403-A', '2026-12-19 08:00:00', NULL, NULL, 'C011'),
    ('9904', '300004', '404-A', '2026-12-19 08:00:00', NULL, NULL, 'C011'),
    ('9905', '300005', '405-A', '2026-12-19 08:00:00', NULL, NULL, 'C011'),
    ('9906', '300006', '406-A', '2026-12-19 08:00:00', NULL, NULL, 'C011'),
    ('9907', '300007', '407-A', '2026-12-19 08:00:00', NULL, NULL, 'C011'),
    ('9908', '300008', '408-A', '2026-12-19 08:00:00', NULL, NULL, 'C011'),
    ('9909', '300009', '409-A', '2026-12-19 08:00:00', NULL, NULL, 'C011'),
    ('9910', '300010', '410-A', '2026-12-19 08:00:00', NULL, NULL, 'C011'),
    ('9911', '300011', '411-A', '2026-12-19 08:00:00', NULL, NULL, 'C011'),
    ('9912', '300012', '412-A', '2026-12-19 08:00:00', NULL, NULL, 'C011');

-- Each bill: the room and a laboratory charge, 1,000.00 and more by the admission.
INSERT INTO billing.tbBillDailyBill (IDNum, TransDate, RevenueID, ItemID, Description, DRCR, Amount,
    AccountNum, RefNum, DoctorsShare)
VALUES ('9901', '2026-12-19 10:00:00', 'RB', '401-A', 'ROOM AND BOARD', 'D', 800, 'C011', NULL, NULL),
    ('9901', '2026-12-20 09:00:00', 'LB', 'LB001', 'COMPLETE BLOOD COUNT (CBC)', 'D', 210, 'C011', NULL, NULL),
    ('9902', '2026-12-19 10:00:00', 'RB', '402-A', 'ROOM AND BOARD', 'D', 800, 'C011', NULL, NULL),
    ('9902', '2026-12-20 09:00:00', 'LB', 'LB001', 'COMPLETE BLOOD COUNT (CBC)', 'D', 220, 'C011', NULL, NULL),
    ('9903', '2026-12-19 10:00:00', 'RB', '403-A', 'ROOM AND BOARD', 'D', 800, 'C011', NULL, NULL),
    ('9903', '2026-12-20 09:00:00', 'LB', 'LB001', 'COMPLETE BLOOD COUNT (CBC)', 'D', 230, 'C011', NULL, NULL),
    ('9904', '2026-12-19 10:00:00', 'RB', '404-A', 'ROOM AND BOARD', 'D', 800, 'C011', NULL, NULL),
    ('9904', '2026-12-20 09:00:00', 'LB', 'LB001', 'COMPLETE BLOOD COUNT (CBC)', 'D', 240, 'C011', NULL, NULL),
    ('9905', '2026-12-19 10:00:00', 'RB', '405-A', 'ROOM AND BOARD', 'D', 800, 'C011', NULL, NULL),
    ('9905', '2026-12-20 09:00:00', 'LB', 'LB001', 'COMPLETE BLOOD COUNT (CBC)', 'D', 250, 'C011', NULL, NULL),
    ('9906', '2026-12-19 10:00:00', 'RB', '406-A', 'ROOM AND BOARD', 'D', 800, 'C011', NULL, NULL),
    ('9906', '2026-12-20 09:00:00', 'LB', 'LB001', 'COMPLETE BLOOD COUNT (CBC)', 'D', 260, 'C011', NULL, NULL),
    ('9907', '2026-12-19 10:00:00', 'RB', '407-A', 'ROOM AND BOARD', 'D', 800, 'C011', NULL, NULL),
    ('9907', '2026-12-20 09:00:00', 'LB', 'LB001', 'COMPLETE BLOOD COUNT (CBC)', 'D', 270, 'C011', NULL, NULL),
    ('9908', '2026-12-19 10:00:00', 'RB', '408-A', 'ROOM AND BOARD', 'D', 800, 'C011', NULL, NULL),
    ('9908', '2026-12-20 09:00:00', 'LB', 'LB001', 'COMPLETE BLOOD COUNT (CBC)', 'D', 280, 'C011', NULL, NULL),
    ('9909', '2026-12-19 10:00:00', 'RB', '409-A', 'ROOM AND BOARD', 'D', 800, 'C011', NULL, NULL),
    ('9909', '2026-12-20 09:00:00', 'LB', 'LB001', 'COMPLETE BLOOD COUNT (CBC)', 'D', 290, 'C011', NULL, NULL),
    ('9910', '2026-12-19 10:00:00', 'RB', '410-A', 'ROOM AND BOARD', 'D', 800, 'C011', NULL, NULL),
    ('9910', '2026-12-20 09:00:00', 'LB', 'LB001', 'COMPLETE BLOOD COUNT (CBC)', 'D', 300, 'C011', NULL, NULL),
    ('9911', '2026-12-19 10:00:00', 'RB', '411-A', 'ROOM AND BOARD', 'D', 800, 'C011', NULL, NULL),
    ('9911', '2026-12-20 09:00:00', 'LB', 'LB001', 'COMPLETE BLOOD COUNT (CBC)', 'D', 310, 'C011', NULL, NULL),
    ('9912', '2026-12-19 10:00:00', 'RB', '412-A', 'ROOM AND BOARD', 'D', 800, 'C011', NULL, NULL),
    ('9912', '2026-12-20 09:00:00', 'LB', 'LB001', 'COMPLETE BLOOD COUNT (CBC)', 'D', 320, 'C011', NULL, NULL);

-- A senior citizen admitted with a running bill, the senior discount already on it
-- (INPATIENT-BILL, slip HB: 3,850.00 less 350.00).
INSERT INTO patient_data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus,
    HouseStreet, Barangay, ZipCode, CardNumber)
VALUES ('300013', 'DELA PAZ', 'ROMEO', 'SY', 'M', '1948-06-01 00:00:00', '2', '3 Sampaguita Street',
    'San Roque', '', '');
INSERT INTO patient_data.tbPatient (IDNum, HospNum, RoomID, AdmDate, DcrDate, BillingDate, AccountNum)
VALUES ('9913', '300013', '303-A', '2026-12-20 10:30:00', NULL, NULL, '');
INSERT INTO billing.tbBillDailyBill (IDNum, TransDate, RevenueID, ItemID, Description, DRCR, Amount,
    AccountNum, RefNum, DoctorsShare)
VALUES ('9913', '2026-12-20 11:00:00', 'RB', '303-A', 'ROOM AND BOARD', 'D', 3000, '', NULL, NULL),
    ('9913', '2026-12-20 15:00:00', 'LB', 'LB001', 'COMPLETE BLOOD COUNT (CBC)', 'D', 850, '', NULL, NULL),
    ('9913', '2026-12-21 08:00:00', 'CF', '', 'SENIOR CITIZEN DISCOUNT', 'C', 350, '', NULL, NULL);

-- A senior out-patient with a loyalty card of 600 points (hospital number 300014) and two
-- pending assessments, dated the day the data folder is made: the laboratory slip
-- LB26009903 earns points, so with loyalty cards on its points can be redeemed ("VR"); the
-- X-ray slip XR26009904 takes the senior discount.
INSERT INTO patient_data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus,
    HouseStreet, Barangay, ZipCode, CardNumber)
VALUES ('300014', 'LOPEZ', 'TERESA', 'GO', 'F', '1952-02-02 00:00:00', '2', '14 Camia Street', 'Poblacion',
    '', '');
INSERT INTO patient_data.tbCardMaster (HospNum, IssueDate) VALUES ('300014', '2026-03-01 00:00:00');
INSERT INTO billing.CardTransaction (CardNumber, TransDate, RefNum, Points, HospNum, IDNum, UserID)
VALUES ('300014', '2026-08-01 10:00:00', 'OR000520A', 600, '300014', 'CASH', '0001');
INSERT INTO billing.tbCashAssessment (RefNum, TransDate, Recordstatus, Name, AccountCode, Hospnum,
    IDNum, DepartmentID, CreditTrans, OriginalSlip, PackageCode, CheckerID, AssessUserID,
    CardNum, CardTypeID, ItemID, DiscountName, DiscountType, RevenueID, Description, Quantity,
    Amount, DRCR, LGRP, RWith, AssessID, RequestDocID, LocationID, Communication, QFSProc,
    CardDiscount, CashPrice, VatExempt, WithLoyaltyPoints, WithLoyaltyPointsDr, PackageAmount,
    ManuGross, ManuDiscount, Discount, DiscountRate)
VALUES ('LB26009903', getdate(), NULL, 'LOPEZ, TERESA GO', '4-01-200', '300014', '', 'LB',
        '', '', '', '0101', '0101', '', '', 'LB001', '', '', 'LB', 'COMPLETE BLOOD COUNT (CBC)', 1,
        250, 'DR', 'D', 'Y', 'A9903', '', '', 'Y', '', 0, 250, 0, 'Y', 'N', 0, 250, 0, 0, 0),
    ('LB26009903', getdate(), NULL, 'LOPEZ, TERESA GO', '4-01-200', '300014', '', 'LB',
        '', '', '', '0101', '0101', '', '', 'LB002', '', '', 'LB', 'URINALYSIS', 1,
        120, 'DR', 'D', 'Y', 'A9904', '', '', 'Y', '', 0, 120, 0, 'Y', 'N', 0, 120, 0, 0, 0),
    ('XR26009904', getdate(), NULL, 'LOPEZ, TERESA GO', '4-01-500', '300014', '', 'XR',
        '', '', '', '0101', '0101', '', '', 'XR001', '', '', 'XR', 'CHEST PA', 1,
        450, 'DR', 'D', 'Y', 'A9905', '', '', 'Y', '', 0, 450, 0, 'N', 'N', 0, 450, 0, 0, 0);
