-- Demo cash assessments, dated the day the data folder is made. SANTIAGO (1001) has a
-- laboratory slip of two lines waiting and an X-ray slip already paid; SANTOS (O2002) has
-- an emergency-room X-ray slip waiting and a slip whose line has no revenue code, which
-- the cashier cannot take (the assessing station must correct it). VILLANUEVA (100002)
-- has a pharmacy slip with a senior citizen's discount and a revoked laboratory slip.
-- Recordstatus: empty pending, "R" revoked, "X" expired, "P" paid.
INSERT INTO billing.tbCashAssessment (RefNum, TransDate, Recordstatus, Name, AccountCode, Hospnum,
    IDNum, DepartmentID, CreditTrans, OriginalSlip, PackageCode, CheckerID, AssessUserID,
    CardNum, CardTypeID, ItemID, DiscountName, DiscountType, RevenueID, Description, Quantity,
    Amount, DRCR, LGRP, RWith, AssessID, RequestDocID, LocationID, Communication, QFSProc,
    CardDiscount, CashPrice, VatExempt, WithLoyaltyPoints, WithLoyaltyPointsDr, PackageAmount,
    ManuGross, ManuDiscount, Discount, DiscountRate)
VALUES ('LB26000101', getdate(), NULL, 'SANTIAGO, ANTONIO LIM', '4-01-200', '100001', '1001', 'LB',
        '', '', '', '0101', '0101', '', '', 'LB001', '', '', 'LB', 'COMPLETE BLOOD COUNT (CBC)', 1,
        250, 'DR', 'D', 'Y', 'A0001', '', '', 'Y', '', 0, 250, 0, 'N', 'N', 0, 250, 0, 0, 0),
    ('LB26000101', getdate(), NULL, 'SANTIAGO, ANTONIO LIM', '4-01-200', '100001', '1001', 'LB',
        '', '', '', '0101', '0101', '', '', 'LB002', '', '', 'LB', 'URINALYSIS', 1,
        120, 'DR', 'D', 'Y', 'A0002', '', '', 'Y', '', 0, 120, 0, 'N', 'N', 0, 120, 0, 0, 0),
    ('XR26000050', datetime(getdate(), '-1 day'), 'P', 'SANTIAGO, ANTONIO LIM', '4-01-500', '100001',
        '1001', 'XR', '', '', '', '0101', '0101', '', '', 'XR001', '', '', 'XR', 'CHEST PA', 1,
        450, 'DR', 'D', 'Y', 'A0003', '', '', 'Y', '', 0, 450, 0, 'N', 'N', 0, 450, 0, 0, 0),
    ('XR26000102', getdate(), '', 'SANTOS, RICARDO GO', '4-01-500', '100005', 'O2002', 'ER',
        '', '', '', '0101', '0101', '', '', 'XR002', '', '', 'XR', 'SKULL AP/LATERAL', 1,
        700, 'DR', 'D', 'Y', 'A0004', '', '', 'Y', '', 0, 700, 0, 'N', 'N', 0, 700, 0, 0, 0),
    ('MS26000103', getdate(), NULL, 'SANTOS, RICARDO GO', '', '100005', 'O2002', 'OPD',
        '', '', '', '0101', '0101', '', '', 'MS001', '', '', '', 'MEDICAL CERTIFICATE', 1,
        100, 'DR', '', '', 'A0005', '', '', 'Y', '', 0, 100, 0, 'N', 'N', 0, 100, 0, 0, 0),
    ('PH26000104', getdate(), NULL, 'VILLANUEVA, CARMEN TAN', '4-03-100', '100002', '1002', 'PH',
        '', '', '', '0101', '0101', '', '', 'PH001', 'SC SENIOR CITIZEN', 'CF', 'PH',
        'PARACETAMOL 500MG TAB', 10, 50, 'DR', 'PH', 'Y', 'A0006', '', 'PH1', 'Y', '', 0, 50, 0,
        'N', 'N', 0, 50, 0, 10, 20),
    ('LB26000105', datetime(getdate(), '-3 day'), 'R', 'VILLANUEVA, CARMEN TAN', '4-01-200',
        '100002', '1002', 'LB', '', '', '', '0101', '0101', '', '', 'LB003', '', '', 'LB',
        'FASTING BLOOD SUGAR', 1, 180.5, 'DR', 'D', 'Y', 'A0007', '', '', 'Y', '', 0, 180.5, 0,
        'N', 'N', 0, 180.5, 0, 0, 0);

-- Charge slips of the cost centres: FLORES (100004) has a laboratory slip of two items
-- waiting (the second written without a quantity) and an X-ray slip already paid.
INSERT INTO billing.tbChargeSlipItem (RefNum, TransDate, Recordstatus, Name, AccountCode, Hospnum,
    IDNum, DepartmentID, RevenueID, ItemID, Description, Quantity, Amount, DRCR, LGRP, RWith,
    RequestDocID, LocationID, Communication, QFSProc, WithLoyaltyPoints, WithLoyaltyPointsDr)
VALUES ('CS26000201', getdate(), NULL, 'FLORES, GRACE UY', '4-01-200', '100004', 'O2001', 'LB',
        'LB', 'LB001', 'CBC', 2, 500, 'DR', 'D', 'Y', '', '', '0', '', 'N', 'N'),
    ('CS26000201', getdate(), NULL, 'FLORES, GRACE UY', '4-01-200', '100004', 'O2001', 'LB',
        'LB', 'LB002', 'URINALYSIS', NULL, 120, 'DR', 'D', 'Y', '', '', '0', '', 'N', 'N'),
    ('CS26000202', datetime(getdate(), '-1 day'), 'P', 'FLORES, GRACE UY', '4-01-500', '100004',
        'O2001', 'XR', 'XR', 'XR001', 'CHEST PA', 1, 450, 'DR', 'D', 'Y', '', '', '0', '', 'N', 'N');

-- The towns and provinces of the demo patients.
UPDATE patient_data.tbMaster SET Town = 'SAN PABLO', Province = 'LAGUNA'
WHERE HospNum IN ('100001', '100002', '100005');
UPDATE patient_data.tbMaster SET Town = 'CALAMBA', Province = 'LAGUNA'
WHERE HospNum IN ('100003', '100004');
