-- Advance-deposit requests, dated the day the data folder is made: SANTIAGO (1001) has a
-- request waiting for its receipt and one already paid under OR0000850A; SANTOS (O2002)
-- has a request waiting and a revoked one.
INSERT INTO billing.tbCashAdvanceDeposit (IDNum, PatientName, Amount, ORNumber, TransDate,
    PaymentType, RequestNum, Status, RequestStatus, UserID)
VALUES ('1001', 'SANTIAGO, ANTONIO', 5000, '', getdate(), 'CASH', 1, 0, '', '0001'),
    ('1001', 'SANTIAGO, ANTONIO', 10000, 'OR0000850A', datetime(getdate(), '-1 day'), 'CHECK',
        2, 1, '', '0001'),
    ('O2002', 'SANTOS, RICARDO', 1500, '', getdate(), 'CASH', 3, 0, '', '0001'),
    ('O2002', 'SANTOS, RICARDO', 800, '', datetime(getdate(), '-1 day'), 'CASH', 4, 0, 'R',
        '0001');
