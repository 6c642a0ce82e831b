-- Demo employees, their cashier rights, master codes and patients.
-- Sign-in: 0001 / cashier (cashier), 0002 / supervisor (supervisor); the passwords are
-- scrambled with the demo key and start value (Security/PasswordKey, Security/PasswordStart).
INSERT INTO password.tbPasswordMain (EmployeeID, Password, LastName, FirstName, MiddleName, departmentid,
    Right_Code1, Right_Code2, UserRights)
VALUES ('0001', '5AEF18DD 33EF02A', 'Reyes', 'Maria', 'Santos', '47', 'A', 'C', ''),
    ('0002', '5A9F5C9A45E5 F31E015C3', 'Lopez', 'Dina', 'Cruz', '47', 'A', 'S', 'S'),
    ('0101', NULL, 'Garcia', 'Jose', 'Ramos', '12', '', '', ''),
    ('0102', NULL, 'Mendoza', 'Liza', '', '21', '', '', '');

INSERT INTO billing.tbFinancialUserSettings (UserID, FormType, Reports, BuildFile, ClearanceSlip,
    ORCancellation, Refund, ComputerizedOR, ManualOR, TemporaryOR, CreditMemo, DoctorRefund,
    UpdateReceipt, AdjustReceipt, SupervisorRights)
VALUES ('0001', '1', 1, 0, 1, 0, 0, 1, 1, 1, 0, 0, 0, 0, '0'),
    ('0002', '1', 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, '1');

INSERT INTO build_file.tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, Department, DoctorCode,
    WRate, WithHoldingTax, CommonCode)
VALUES ('D001', 'Aquino', 'Ramon', 'Bautista', 'Internal Medicine', '', 10, 10, ''),
    ('D002', 'Bernardo', 'Elena', 'Castro', 'Pediatrics', '', 10, 10, ''),
    ('D003', 'Castillo', 'Miguel', 'Diaz', 'Surgery', '', 15, 15, ''),
    ('D004', 'Dela Rosa', 'Teresa', '', 'Radiology', '', 0, 0, '');

INSERT INTO build_file.tbCoCompany (AccountNum, CompanyID, Company, Class, HouseStreet, ZipCode)
VALUES ('C001', '1', 'HARBOR SHIPPING CORPORATION', 'C', '15 Pier Street', ''),
    ('C002', '2', 'RIVERSIDE MUTUAL HEALTH PLAN', 'Q', '88 Main Avenue', ''),
    ('C003', '3', 'NORTHGATE ELECTRIC COOPERATIVE', 'C', '3 Power Road', '');

INSERT INTO build_file.tbCoRevenueCode (RevenueID, ItemName, RWith, DRCR, LocationID, AccountCode, LGRP,
    isVAT, vat, cashieractive)
VALUES ('HS', 'HEART STATION', 'Y', 'DR', '', '', 'D', 0, 0, 'Y'),
    ('LB', 'LABORATORY', 'Y', 'DR', '', '', 'D', 0, 0, 'Y'),
    ('PT', 'PHYSICAL THERAPY', 'Y', 'DR', '', '', 'D', 0, 0, 'Y'),
    ('US', 'ULTRASOUND', 'Y', 'DR', '', '', 'D', 0, 0, 'Y'),
    ('XR', 'X-RAY', 'Y', 'DR', '', '', 'D', 0, 0, 'Y'),
    ('CT', 'CT SCAN', 'Y', 'DR', '', '', 'D', 0, 0, 'Y'),
    ('NU', 'NUCLEAR MEDICINE', 'Y', 'DR', '', '', 'D', 0, 0, 'Y'),
    ('PA', 'RESPIRATORY THERAPY', 'Y', 'DR', '', '', 'D', 0, 0, 'Y'),
    ('AU', 'AUDIOMETRY', 'Y', 'DR', '', '', 'D', 0, 0, 'Y'),
    ('MS', 'MEDICAL RECORDS', 'Y', 'DR', '', '', 'O', 0, 0, 'Y'),
    ('HB', 'HOSPITAL BILL', 'N', 'CR', '', '', 'H', 0, 0, 'Y'),
    ('MD', 'PROFESSIONAL FEE', 'N', 'CR', '', 'P', 'F', 0, 0, 'Y'),
    ('AJ', 'BILLING ADJUSTMENT', 'N', 'CR', '', 'C', 'O', 0, 0, 'Y');

INSERT INTO billing.tbBillExamlisting (RevenueID, ItemID, Description, RateA, RateB, RateC, RateD, RateE,
    IsSpecial, Senior)
VALUES ('HS', 'HS001', 'ELECTROCARDIOGRAM (ECG)', 350, 400, 450, 500, 550, 0, 0),
    ('HS', 'HS002', '2D ECHOCARDIOGRAPHY', 2800, 3000, 3200, 3400, 3600, 0, 0),
    ('LB', 'LB001', 'COMPLETE BLOOD COUNT (CBC)', 250, 275, 300, 325, 350, 0, 0),
    ('LB', 'LB002', 'URINALYSIS', 120, 130, 140, 150, 160, 0, 0),
    ('LB', 'LB003', 'FASTING BLOOD SUGAR', 180.5, 190, 200, 210, 220, 0, 0),
    ('PT', 'PT001', 'THERAPY SESSION', 600, 650, 700, 750, 800, 0, 0),
    ('US', 'US001', 'WHOLE ABDOMEN ULTRASOUND', 1800, 1900, 2000, 2100, 2200, 0, 0),
    ('XR', 'XR001', 'CHEST PA', 450, 500, 550, 600, 650, 0, 0),
    ('XR', 'XR002', 'SKULL AP/LATERAL', 700, 750, 800, 850, 900, 0, 0),
    ('CT', 'CT001', 'CT SCAN OF THE HEAD, PLAIN', 4500, 4800, 5100, 5400, 5700, 0, 0),
    ('NU', 'NU001', 'THYROID SCAN', 3500, 3700, 3900, 4100, 4300, 0, 0),
    ('PA', 'PA001', 'NEBULIZATION', 150, 160, 170, 180, 190, 0, 0),
    ('AU', 'AU001', 'PURE TONE AUDIOMETRY', 900, 950, 1000, 1050, 1100, 0, 0),
    ('MS', 'MS001', 'MEDICAL CERTIFICATE', 100, 100, 100, 100, 100, 0, 0),
    ('MS', 'MS002', 'CERTIFIED TRUE COPY OF RECORDS', 150, 150, 150, 150, 150, 0, 0);

INSERT INTO patient_data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus,
    HouseStreet, Barangay, ZipCode, CardNumber)
VALUES ('100001', 'SANTIAGO', 'ANTONIO', 'LIM', 'M', '1950-03-14 00:00:00', '2', '12 Acacia Street', 'San Roque', '', ''),
    ('100002', 'VILLANUEVA', 'CARMEN', 'TAN', 'F', '1982-07-02 00:00:00', '2', '45 Narra Avenue', 'Poblacion', '', ''),
    ('100003', 'NAVARRO', 'PAOLO', '', 'M', '2015-11-20 00:00:00', '1', '7 Molave Lane', 'San Isidro', '', ''),
    ('100004', 'FLORES', 'GRACE', 'UY', 'F', '1995-01-30 00:00:00', '1', '3 Ipil Road', 'Bagong Silang', '', ''),
    ('100005', 'SANTOS', 'RICARDO', 'GO', 'M', '1968-09-09 00:00:00', '2', '21 Yakal Street', 'Poblacion', '', '');

INSERT INTO patient_data.tbPatient (IDNum, HospNum, RoomID, AdmDate, DcrDate, BillingDate, AccountNum)
VALUES ('1001', '100001', '301-A', '2026-12-18 09:30:00', NULL, NULL, ''),
    ('1002', '100002', '305-B', '2026-12-15 14:05:00', '2026-12-20 10:00:00', '2026-12-20 08:15:00', 'C002'),
    ('1003', '100003', 'PED-2', '2026-12-20 22:40:00', NULL, NULL, '');

INSERT INTO patient_data.tbOutpatient (IDNum, HospNum, AdmDate, DcrDate, AccountNum)
VALUES ('O2001', '100004', '2026-12-21 08:10:00', '2026-12-21 11:45:00', ''),
    ('O2002', '100005', '2026-12-21 09:00:00', NULL, 'C001'),
    ('O2003', '100001', '2026-11-05 13:20:00', '2026-11-05 15:00:00', '');
