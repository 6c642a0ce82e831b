-- A pending pharmacy slip of MERCADO (1004), dated the day the data folder is made: one
-- item with an MDRP price (PH-1001), which the detail grid marks, and one without.
INSERT INTO billing.tbCashAssessment (RefNum, TransDate, Recordstatus, Name, AccountCode, Hospnum,
    IDNum, DepartmentID, CreditTrans, OriginalSlip, PackageCode, CheckerID, AssessUserID,
    CardNum, CardTypeID, ItemID, DiscountName, DiscountType, RevenueID, Description, Quantity,
    Amount, DRCR, LGRP, RWith, AssessID, RequestDocID, LocationID, Communication, QFSProc,
    CardDiscount, CashPrice, VatExempt, WithLoyaltyPoints, WithLoyaltyPointsDr, PackageAmount,
    ManuGross, ManuDiscount, Discount, DiscountRate)
VALUES ('PH26000106', getdate(), NULL, 'MERCADO, LUIS', '4-03-100', '100006', '1004', 'PH',
        '', '', '', '0101', '0101', '', '', 'PH-1001', '', '', 'PH', 'AMOXICILLIN 500MG CAP', 20,
        300, 'DR', 'PH', 'Y', 'A0008', '', 'PH1', 'Y', '', 0, 300, 0, 'N', 'N', 0, 300, 0, 0, 0),
    ('PH26000106', getdate(), NULL, 'MERCADO, LUIS', '4-03-100', '100006', '1004', 'PH',
        '', '', '', '0101', '0101', '', '', 'PH-1002', '', '', 'PH', 'ASCORBIC ACID 500MG TAB', 30,
        106.5, 'DR', 'PH', 'Y', 'A0009', '', 'PH1', 'Y', '', 0, 106.5, 0, 'N', 'N', 0, 106.5, 0, 0,
        0);
