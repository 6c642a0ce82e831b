-- Loyalty cards of company-sponsored patients: admission 1004 (NORTHGATE ELECTRIC, a
-- company account) has bill lines that earn points, and its patient holds a card that has
-- earned none yet. 100001's card has points from earlier receipts.
INSERT INTO patient_data.tbCardMaster (HospNum, IssueDate) VALUES ('100006', '2026-12-19 00:00:00');

INSERT INTO billing.tbBillDailyBill (IDNum, TransDate, RevenueID, ItemID, Description, DRCR, Amount,
    AccountNum, RefNum, DoctorsShare)
VALUES ('1004', '2026-12-19 17:00:00', 'RB', '310-A', 'ROOM AND BOARD', 'D', 3200, 'C003', NULL, NULL),
    ('1004', '2026-12-20 08:30:00', 'LB', 'LB001', 'COMPLETE BLOOD COUNT', 'D', 1234.56, 'C003', NULL, NULL);

-- A card whose payments are exempt from withholding tax.
UPDATE build_file.tbCoCard SET WTaxExempted = 1 WHERE CardID = 3;
