-- Demo out-patients for the clearance slip and the receipt maintenance screen: MERCADO
-- (200101, visit O2011) paid his whole bill on OR0000960A, so his slip reads CLEARED;
-- RAMOS (200102, visit O2012) paid part of hers on OR0000961A and still owes 1,250.00.
-- RAMOS also has a laboratory assessment of three items (LB26000144) to reprint.
INSERT INTO patient_data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus,
    HouseStreet, Barangay, ZipCode, CardNumber, Town, Province)
VALUES ('200101', 'MERCADO', 'LUIS', 'ANDRES', 'M', '1979-05-11 00:00:00', '2', '9 Kamagong Street',
        'San Roque', '', '', 'SAN PABLO', 'LAGUNA'),
    ('200102', 'RAMOS', 'ELISA', 'CORTEZ', 'F', '1990-10-02 00:00:00', '1', '14 Banaba Road',
        'Poblacion', '', '', 'CALAMBA', 'LAGUNA');

INSERT INTO patient_data.tbOutpatient (IDNum, HospNum, AdmDate, DcrDate, AccountNum)
VALUES ('O2011', '200101', '2026-10-15 08:00:00', '2026-10-15 10:30:00', ''),
    ('O2012', '200102', '2026-10-15 13:15:00', NULL, '');

INSERT INTO billing.tbCashORMaster (RefNum, TransDate, CutOffDate, Amount, CashAmount, CheckNum, Bank,
    CheckAmount, PMO, PMOAmount, UserID, IDNum, Hospnum, PaymentFrom, PatientType, PaymentType, PaymentFor,
    Shift, PrincipalOR, Batch, EncodedBy, Particulars, PrintType, CheckDate, CardName, CardApproval,
    CardDate, CardAmount, CashTendered, ChangeAmount, ManualOR, Tin, Business, PWDID, DepositBank, Status,
    CancelDate, PORefNum)
VALUES ('OR0000960A', '2026-10-15 10:20:00', '2026-10-15 00:00:00', 600, 600, '', '', 0, '', 0,
        '0001', 'O2011', '200101', 'MERCADO, LUIS ANDRES', 'O', 'O', 'OUTPATIENT-BILL', '1', '', '1',
        '0001', 'HOSPITAL BILL;', 'OP', NULL, '', '', NULL, 0, 600, 0, 0, '', '', '', '', NULL, NULL,
        NULL),
    ('OR0000961A', '2026-10-15 15:05:00', '2026-10-15 00:00:00', 1000, 1000, '', '', 0, '', 0,
        '0001', 'O2012', '200102', 'RAMOS, ELISA CORTEZ', 'O', 'O', 'OUTPATIENT-BILL', '2', '', '1',
        '0001', 'HOSPITAL BILL;', 'OP', NULL, '', '', NULL, 0, 1000, 0, 0, '', '', '', '', NULL, NULL,
        NULL);

INSERT INTO billing.tbBillOPDailyOut (IDNum, TransDate, RevenueID, ItemID, Description, DRCR, Amount,
    AccountNum, RefNum, DoctorsShare)
VALUES ('O2011', '2026-10-15 08:20:00', 'HS', 'HS001', 'ELECTROCARDIOGRAM (ECG)', 'D', 350, '', NULL, NULL),
    ('O2011', '2026-10-15 08:45:00', 'LB', 'LB001', 'COMPLETE BLOOD COUNT (CBC)', 'D', 250, '', NULL, NULL),
    ('O2011', '2026-10-15 10:20:00', 'PY', '', 'PAYMENT', 'C', 600, '', 'OR0000960A', NULL),
    ('O2012', '2026-10-15 13:40:00', 'XR', 'XR001', 'CHEST PA', 'D', 450, '', NULL, NULL),
    ('O2012', '2026-10-15 14:10:00', 'US', 'US001', 'WHOLE ABDOMEN ULTRASOUND', 'D', 1800, '', NULL, NULL),
    ('O2012', '2026-10-15 15:05:00', 'PY', '', 'PAYMENT', 'C', 1000, '', 'OR0000961A', NULL);

INSERT INTO billing.tbCashAssessment (RefNum, TransDate, Recordstatus, Name, AccountCode, Hospnum,
    IDNum, DepartmentID, CreditTrans, OriginalSlip, PackageCode, CheckerID, AssessUserID,
    CardNum, CardTypeID, ItemID, DiscountName, DiscountType, RevenueID, Description, Quantity,
    Amount, DRCR, LGRP, RWith, AssessID, RequestDocID, LocationID, Communication, QFSProc,
    CardDiscount, CashPrice, VatExempt, WithLoyaltyPoints, WithLoyaltyPointsDr, PackageAmount,
    ManuGross, ManuDiscount, Discount, DiscountRate)
VALUES ('LB26000144', '2026-10-15 13:30:00', NULL, 'RAMOS, ELISA CORTEZ', '4-01-200', '200102', 'O2012',
        'LB', '', '', '', '0101', '0101', '', '', 'LB001', '', '', 'LB', 'COMPLETE BLOOD COUNT (CBC)', 1,
        250, 'DR', 'D', 'Y', 'A0144', '', '', 'Y', '', 0, 250, 0, 'N', 'N', 0, 250, 0, 0, 0),
    ('LB26000144', '2026-10-15 13:30:00', NULL, 'RAMOS, ELISA CORTEZ', '4-01-200', '200102', 'O2012',
        'LB', '', '', '', '0101', '0101', '', '', 'LB002', '', '', 'LB', 'URINALYSIS', 1,
        120, 'DR', 'D', 'Y', 'A0145', '', '', 'Y', '', 0, 120, 0, 'N', 'N', 0, 120, 0, 0, 0),
    ('LB26000144', '2026-10-15 13:30:00', NULL, 'RAMOS, ELISA CORTEZ', '4-01-200', '200102', 'O2012',
        'LB', '', '', '', '0101', '0101', '', '', 'LB003', '', '', 'LB', 'FASTING BLOOD SUGAR', 2,
        361, 'DR', 'D', 'Y', 'A0146', '', '', 'Y', '', 0, 180.5, 0, 'N', 'N', 0, 361, 0, 0, 0);
