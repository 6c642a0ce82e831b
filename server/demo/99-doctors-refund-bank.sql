-- An earlier bank copy of the doctors' refunds, run on 12/22/2026 for the vouchers of
-- 12/21/2026: Dr. Aquino's private-case refund (RF00000123) and Dr. Bernardo's house-case
-- refund (RF00000122), numbered in the order of the doctors' names. "Bank Copy" on the
-- processed tab makes the rows of today's run.
INSERT INTO billing.tbCashDocRefundBank (RunDate, DoctorID, DoctorName, LastName, FirstName,
    BankAccount, Amount, StartDate, EndDate, LineNo)
VALUES ('2026-12-22 00:00:00', 'D001', 'Aquino, Ramon Bautista', 'Aquino', 'Ramon',
        'UB0012-3456', 1080, '2026-12-21 00:00:00', '2026-12-21 00:00:00', 1),
    ('2026-12-22 00:00:00', 'D002', 'Bernardo, Elena Castro', 'Bernardo', 'Elena',
        '', 553.71, '2026-12-21 00:00:00', '2026-12-21 00:00:00', 2);
