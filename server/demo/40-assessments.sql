-- Demo cash assessments, dated the day the data folder is made. SANTIAGO (1001) has a
-- laboratory slip of two lines waiting and an X-ray slip already paid; SANTOS (O2002) has
-- an emergency-room X-ray slip waiting and a slip whose line has no revenue code, which
-- the cashier cannot take (the assessing station must correct it).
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
    ('XR26000050', datetime(getdate(), '-1 day'), 'Y', 'SANTIAGO, ANTONIO LIM', '4-01-500', '100001',
        '1001', 'XR', '', '', '', '0101', '0101', '', '', 'XR001', '', '', 'XR', 'CHEST PA', 1,
        450, 'DR', 'D', 'Y', 'A0003', '', '', 'Y', '', 0, 450, 0, 'N', 'N', 0, 450, 0, 0, 0),
    ('XR26000102', getdate(), '', 'SANTOS, RICARDO GO', '4-01-500', '100005', 'O2002', 'ER',
        '', '', '', '0101', '0101', '', '', 'XR002', '', '', 'XR', 'SKULL AP/LATERAL', 1,
        700, 'DR', 'D', 'Y', 'A0004', '', '', 'Y', '', 0, 700, 0, 'N', 'N', 0, 700, 0, 0, 0),
    ('MS26000103', getdate(), NULL, 'SANTOS, RICARDO GO', '', '100005', 'O2002', 'OPD',
        '', '', '', '0101', '0101', '', '', 'MS001', '', '', '', 'MEDICAL CERTIFICATE', 1,
        100, 'DR', '', '', 'A0005', '', '', 'Y', '', 0, 100, 0, 'N', 'N', 0, 100, 0, 0, 0);

-- The towns and provinces of the demo patients.
UPDATE patient_data.tbMaster SET Town = 'SAN PABLO', Province = 'LAGUNA'
WHERE HospNum IN ('100001', '100002', '100005');
UPDATE patient_data.tbMaster SET Town = 'CALAMBA', Province = 'LAGUNA'
WHERE HospNum IN ('100003', '100004');
