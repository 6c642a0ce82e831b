-- Demo stocked revenues (their stock-card entries post under their own code) and a
-- discharge notice for the discharged demo in-patient.
INSERT INTO build_file.tbCoRevenueCode (RevenueID, ItemName, RWith, DRCR, LocationID, AccountCode, LGRP,
    isVAT, vat, cashieractive)
VALUES ('PH', 'PHARMACY', 'N', 'DR', 'PH', '', 'O', 0, 0, 'Y'),
    ('CS', 'CENTRAL SUPPLY', 'N', 'DR', 'CS', '', 'O', 0, 0, 'Y');

INSERT INTO station.tbNurseDischargeNotice (IDNum, NoticeDate, PaidDate, AmountPaid)
VALUES ('1002', '2026-12-20 09:30:00', NULL, NULL);

-- Pharmacy stock: an item with an MDRP price, a senior-discounted one with a fixed price.
INSERT INTO inventory.tbInvmaster (itemid, isMDRP, isSeniorDiscounted, fixedprice)
VALUES ('PH-1001', 1, 0, NULL),
    ('PH-1002', 0, 1, 35.5),
    ('PH-1003', NULL, NULL, NULL);
