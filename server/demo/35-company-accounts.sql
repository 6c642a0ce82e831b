-- More companies for the company viewer to narrow, and an admission billed to two
-- companies beside its own account.
INSERT INTO build_file.tbCoCompany (AccountNum, CompanyID, Company, Class, HouseStreet, ZipCode)
VALUES ('C004', '4', 'HARBOR VIEW HOTEL AND RESORTS', 'C', '1 Bay Drive', ''),
    ('C005', '5', 'GOLDEN GRAIN MILLING INC.', 'C', '40 Mill Road', ''),
    ('C006', '6', 'SUNRISE INSURANCE COMPANY', 'I', '9 Tower Plaza', ''),
    ('C007', '7', 'MERIDIAN BANK EMPLOYEES FUND', 'Q', '70 Finance Street', ''),
    ('C008', '8', 'EASTWOOD TEXTILE MILLS', 'C', '12 Loom Avenue', ''),
    ('C009', '9', 'PACIFIC HEALTH ALLIANCE', 'H', '5 Wellness Road', ''),
    ('C010', '10', 'CITY GOVERNMENT EMPLOYEES', 'G', 'City Hall', '');

INSERT INTO billing.tbKolpMultipleCompany (IDNum, AccountNum)
VALUES ('1002', 'C006'),
    ('1002', 'C009');

-- An admitted in-patient billed to a company, with a second company account: a bill or a
-- deposit for that patient shows the personal-payment rule.
INSERT INTO patient_data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus,
    HouseStreet, Barangay, ZipCode, CardNumber)
VALUES ('100006', 'MERCADO', 'LUIS', 'DY', 'M', '1966-12-20 00:00:00', '2', '9 Talisay Street', 'San Roque', '', '');
INSERT INTO patient_data.tbPatient (IDNum, HospNum, RoomID, AdmDate, DcrDate, BillingDate, AccountNum)
VALUES ('1004', '100006', '310-A', '2026-12-19 16:20:00', NULL, NULL, 'C003');
INSERT INTO billing.tbKolpMultipleCompany (IDNum, AccountNum)
VALUES ('1004', 'C007');
