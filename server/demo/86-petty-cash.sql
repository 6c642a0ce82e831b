-- A petty-cash voucher already saved: the number PC-0001 is in use, so the entry screen
-- refuses it on Enter. Its line is not posted to the patient's bill here, so the demo
-- bills stay as the other files give them.
INSERT INTO billing.tbCashPettyCash (IDNum, HospNum, RefNum, Amount, Debit, Credit, UserID,
    Remarks, Shift, RevenueID, CutOffDate, PaymentType, ItemID, PayeeName, LineNo, TransDate)
VALUES ('', '', 'PC-0001', 150, 150, 0, '0001', '', '1', 'MS', '2026-12-21 00:00:00', 'T',
    'MS001', 'OFFICE SUPPLIES', 1, '2026-12-21 10:15:00');
