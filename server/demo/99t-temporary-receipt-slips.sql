-- Slips for the temporary-receipt screen, used by no other case: SANTOS (O2002) has a
-- laboratory charge slip of one item waiting.
INSERT INTO billing.tbChargeSlipItem (RefNum, TransDate, Recordstatus, Name, AccountCode, Hospnum,
    IDNum, DepartmentID, RevenueID, ItemID, Description, Quantity, Amount, DRCR, LGRP, RWith,
    RequestDocID, LocationID, Communication, QFSProc, WithLoyaltyPoints, WithLoyaltyPointsDr)
VALUES ('CS26000901', getdate(), NULL, 'SANTOS, RICARDO GO', '4-01-200', '100005', 'O2002', 'LB',
        'LB', 'LB001', 'CBC', 1, 300, 'DR', 'D', 'Y', '', '', '0', '', 'N', 'N');

-- VILLANUEVA (1002) has a laboratory cash assessment of one line waiting.
INSERT INTO billing.tbCashAssessment (RefNum, TransDate, Recordstatus, Name, AccountCode, Hospnum,
    IDNum, DepartmentID, CreditTrans, OriginalSlip, PackageCode, CheckerID, AssessUserID,
    CardNum, CardTypeID, ItemID, DiscountName, DiscountType, RevenueID, Description, Quantity,
    Amount, DRCR, LGRP, RWith, AssessID, RequestDocID, LocationID, Communication, QFSProc,
    CardDiscount, CashPrice, VatExempt, WithLoyaltyPoints, WithLoyaltyPointsDr, PackageAmount,
    ManuGross, ManuDiscount, Discount, DiscountRate)
VALUES ('LB26000902', getdate(), NULL, 'VILLANUEVA, CARMEN TAN', '4-01-200', '100002', '1002', 'LB',
        '', '', '', '0101', '0101', '', '', 'LB003', '', '', 'LB', 'FASTING BLOOD SUGAR', 1,
        180, 'DR', 'D', 'Y', 'A0902', '', '', 'Y', '', 0, 180, 0, 'N', 'N', 0, 180, 0, 0, 0);
