-- Admission packages, and a walk-in's assessment slip of the executive check-up
-- package (its laboratory and X-ray items) waiting for payment: PASCUAL, ROSA LIM.
INSERT INTO build_file.tbCoAdmPackage (PackageID, Package)
VALUES ('PKG001', 'EXECUTIVE CHECK-UP PACKAGE'),
    ('PKG002', 'PRE-EMPLOYMENT PACKAGE');

INSERT INTO billing.tbCashAssessment (RefNum, TransDate, Recordstatus, Name, AccountCode, Hospnum,
    IDNum, DepartmentID, CreditTrans, OriginalSlip, PackageCode, CheckerID, AssessUserID,
    CardNum, CardTypeID, ItemID, DiscountName, DiscountType, RevenueID, Description, Quantity,
    Amount, DRCR, LGRP, RWith, AssessID, RequestDocID, LocationID, Communication, QFSProc,
    CardDiscount, CashPrice, VatExempt, WithLoyaltyPoints, WithLoyaltyPointsDr, PackageAmount,
    ManuGross, ManuDiscount, Discount, DiscountRate)
VALUES ('PK26000107', getdate(), NULL, 'PASCUAL, ROSA LIM', '4-01-200', '', 'CASH', 'LB',
        '', '', 'PKG001', '0101', '0101', '', '', 'LB001', '', '', 'LB',
        'COMPLETE BLOOD COUNT (CBC)', 1, 250, 'DR', 'D', 'Y', 'A0010', '', '', 'Y', '', 0, 250, 0,
        'N', 'N', 1200, 250, 0, 0, 0),
    ('PK26000107', getdate(), NULL, 'PASCUAL, ROSA LIM', '4-01-500', '', 'CASH', 'LB',
        '', '', 'PKG001', '0101', '0101', '', '', 'XR001', '', '', 'XR', 'CHEST PA', 1, 950,
        'DR', 'D', 'Y', 'A0011', '', '', 'Y', '', 0, 950, 0, 'N', 'N', 1200, 950, 0, 0, 0);
