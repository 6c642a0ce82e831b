-- Card payments of 04/06/2027 for the credit-card report: VISA and MASTERCARD taken by
-- cashiers 0001 and 0002; OR0000823A was keyed the day before its cut-off date, so the two
-- date bases differ; it went into card report batch 1.
INSERT INTO billing.tbCashORMaster (RefNum, TransDate, CutOffDate, Amount, CashAmount, CheckAmount,
    UserID, IDNum, PaymentFrom, PatientType, PaymentType, PaymentFor, Shift, EncodedBy, PrintType,
    CardName, CardApproval, CardDate, CardAmount)
VALUES ('OR0000821A', '2027-04-06 09:15:00', '2027-04-06 00:00:00', 1500, 0, 0, '0001', 'W0821',
        'DIZON, MARIO', 'O', 'C', 'CASH TRANS', '1', '0001', 'OR', 'VISA', '771201',
        '2027-04-06 00:00:00', 1500),
    ('OR0000822A', '2027-04-06 14:40:00', '2027-04-06 00:00:00', 2200, 0, 0, '0002', 'W0822',
        'REYES, LUZ', 'O', 'C', 'CASH TRANS', '2', '0002', 'OR', 'MASTERCARD', '880342',
        '2027-04-06 00:00:00', 2200),
    ('OR0000823A', '2027-04-05 23:50:00', '2027-04-06 00:00:00', 900, 0, 0, '0002', 'W0823',
        'GARCIA, NOEL', 'O', 'C', 'CASH TRANS', '3', '0002', 'OR', 'MASTERCARD', '880377',
        '2027-04-05 00:00:00', 900);

INSERT INTO billing.tbCashCardMaster (RefNum, CardName, CardDate, Amount, UserID, IDNum, Remarks,
    PaymentFrom, PaymentFor, EncodedBy, ORNumber)
VALUES ('OR0000821A', 'VISA', '2027-04-06 00:00:00', 1500, '0001', 'W0821', '771201', 'DIZON, MARIO',
        'CASH TRANS', '0001', 'OR0000821A'),
    ('OR0000822A', 'MASTERCARD', '2027-04-06 00:00:00', 2200, '0002', 'W0822', '880342', 'REYES, LUZ',
        'CASH TRANS', '0002', 'OR0000822A'),
    ('OR0000823A', 'MASTERCARD', '2027-04-05 00:00:00', 900, '0002', 'W0823', '880377', 'GARCIA, NOEL',
        'CASH TRANS', '0002', 'OR0000823A');

INSERT INTO billing.tbCashCardBatch (Batch, ReportDate) VALUES ('1', '2027-03-05 08:00:00');
UPDATE billing.tbCashCardMaster SET Batch = '1' WHERE RefNum = 'OR0000823A';
UPDATE billing.tbCashOptions SET CardReportDate = '2027-03-05 08:00:00';

-- Accounting has entered the cash receipts of 03/03/2027 in its books.
INSERT INTO accounting.tbAcctgLink (BatchDate, BatchType, Status)
VALUES ('2027-03-03 00:00:00', 'CR', 'P');

-- The cash position of 03/03/2027: its net cash is the balance the next day brings forward.
INSERT INTO billing.tbCashPosition (ReportDate, Balance, ReceiptSeries, ReceiptAmount,
    ReceiptNotes, CheckSeries, CheckAmount, Notes, NetCash)
VALUES ('2027-03-03 00:00:00', 5000, '', 0, '', 'CK0001-CK0002', 1500, 'Opening fund',
    3500);
