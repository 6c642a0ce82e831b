-- A walk-in's laboratory receipt of 10/15/2026 to cancel or adjust from "Receipt
-- Cancellation": OR0009401, one line of 450.00 paid on the assessment LB26009401.
INSERT INTO billing.tbCashORMaster (RefNum, TransDate, CutOffDate, Amount, CashAmount, UserID, IDNum,
    Hospnum, PaymentFrom, PatientType, PaymentType, PaymentFor, Shift, Batch, EncodedBy, PrintType,
    CashTendered, ChangeAmount, ManualOR, Status)
VALUES ('OR0009401', '2026-10-15 11:40:00', '2026-10-15 00:00:00', 450, 450, '0001', 'W0990', '',
        'DELA PAZ, CARLO', 'O', 'W', 'LABORATORY', '1', '1', '0001', 'OR', 450, 0, 0, NULL);

INSERT INTO billing.tbCashChargeSlips (refnum, Reference, Code, ItemID, Amount, NetAmount, IDNum,
    UserID, DrCr, LineNo)
VALUES ('OR0009401', 'LB26009401', 'LB', 'CBC', 450, 450, 'W0990', '0001', 'D', 1);
