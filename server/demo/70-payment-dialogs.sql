-- The payment-entry dialogs: a patient's address with town and province, a debit card with
-- a balance of 500.00, loyalty points of a patient's card and of a doctor, and a recorded
-- pharmacy discount.
INSERT INTO build_file.tbcoAddress (ZipCode, Town, Province)
VALUES ('4026', 'Riverside City', 'Laguna');
UPDATE patient_data.tbMaster SET ZipCode = '4026' WHERE HospNum IN ('100001', '100002');

UPDATE patient_data.tbMaster SET CardNumber = 'DC0001' WHERE HospNum = '100002';
INSERT INTO billing.tbCashDebitDeposit (TransDate, RevenueID, CardNum, RefNum, Amount, UserID)
VALUES ('2026-12-15 14:30:00', 'DE', 'DC0001', 'OR000990A', 1000, '0001'),
    ('2026-12-20 10:15:00', 'PY', 'DC0001', 'OR000995A', -500, '0001');

INSERT INTO patient_data.tbCardMaster (HospNum, IssueDate) VALUES ('100001', '2026-01-10 00:00:00');
INSERT INTO billing.CardTransaction (CardNumber, TransDate, RefNum, Points)
VALUES ('100001', '2026-06-01 09:00:00', 'OR000500A', 1000),
    ('100001', '2026-11-12 16:20:00', 'OR000870A', 250);

INSERT INTO billing.DoctorsLoyaltyTrans (DoctorID, TransDate, RefNum, HospitalPoints)
VALUES ('D001', '2026-10-03 11:00:00', 'OR000700A', 1800);

INSERT INTO billing.tbCashPharmaDiscount (IDNum, Amount, UserID, TransDate)
VALUES ('1001', 250, '0002', '2026-12-18 10:00:00');
