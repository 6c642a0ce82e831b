-- Two pending slips of the in-patient NAVARRO (100003, admission 1003), dated the day the
-- data folder is made, to pay under CA. LB26009501 is a laboratory assessment: a CBC and a
-- blood collection kit taken from the laboratory's stock (location LB1), whose code ends in
-- "P" so the kit's package also leaves the stock. PH26009502 is a pharmacy slip of a
-- discount-card holder (card PC-0001, 20 percent on a cash price of 5.00).
INSERT INTO billing.tbCashAssessment (RefNum, TransDate, Recordstatus, Name, AccountCode, Hospnum,
    IDNum, DepartmentID, CreditTrans, OriginalSlip, PackageCode, CheckerID, AssessUserID,
    CardNum, CardTypeID, ItemID, DiscountName, DiscountType, RevenueID, Description, Quantity,
    Amount, DRCR, LGRP, RWith, AssessID, RequestDocID, LocationID, Communication, QFSProc,
    CardDiscount, CashPrice, VatExempt, WithLoyaltyPoints, WithLoyaltyPointsDr, PackageAmount,
    ManuGross, ManuDiscount, Discount, DiscountRate)
VALUES ('LB26009501', getdate(), NULL, 'NAVARRO, PAOLO', '4-01-200', '100003', '1003', 'LB',
        '', '', '', '0101', '0101', '', '', 'LB001', '', '', 'LB', 'COMPLETE BLOOD COUNT (CBC)',
        1, 250, 'DR', 'D', 'Y', 'A0951', '', '', 'Y', '', 0, 250, 0, 'N', 'N', 0, 250, 0, 0, 0),
    ('LB26009501', getdate(), NULL, 'NAVARRO, PAOLO', '4-01-200', '100003', '1003', 'LB',
        '', '', '', '0101', '0101', '', '', 'LB-KIT01P', '', '', 'LB', 'BLOOD COLLECTION KIT',
        1, 150, 'DR', 'D', 'Y', 'A0952', '', 'LB1', 'Y', '', 0, 150, 0, 'N', 'N', 0, 150, 0, 0,
        0),
    ('PH26009502', getdate(), NULL, 'NAVARRO, PAOLO', '4-03-100', '100003', '1003', 'PH',
        '', '', '', '0101', '0101', 'PC-0001', 'SC', 'PH001', '', '', 'PH',
        'PARACETAMOL 500MG TAB', 4, 20, 'DR', 'PH', 'Y', 'A0953', '', 'PH1', 'Y', '', 20, 5, 0,
        'N', 'N', 0, 20, 4, 0, 0);
