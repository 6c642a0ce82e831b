-- Ancillary items requested by doctors, paid on 07/20/2027, for the doctors' utilization
-- report: the in-patient NAVARRO's OR0995001A (Aquino's CBC and chest X-ray, Bernardo's
-- urinalysis, a medical certificate nobody requested) and the out-patient SANTOS's
-- OR0995002A (Bernardo's blood sugar and skull X-ray); OR0995003A (Aquino's CBC) was
-- cancelled and counts nowhere.
INSERT INTO billing.tbCashORMaster (RefNum, TransDate, CutOffDate, Amount, CashAmount, UserID, IDNum,
    Hospnum, PaymentFrom, PatientType, PaymentType, PaymentFor, Shift, Batch, EncodedBy, PrintType,
    Status, CancelDate)
VALUES ('OR0995001A', '2027-07-20 08:40:00', '2027-07-20 00:00:00', 920, 920, '0001', '1003', '100003',
        'NAVARRO, PAOLO', 'I', 'C', 'CASH TRANS', '1', '1', '0001', 'OR', NULL, NULL),
    ('OR0995002A', '2027-07-20 09:15:00', '2027-07-20 00:00:00', 880.5, 880.5, '0001', 'O2002', '100005',
        'SANTOS, RICARDO GO', 'O', 'C', 'CASH TRANS', '1', '1', '0001', 'OR', NULL, NULL),
    ('OR0995003A', '2027-07-20 10:05:00', '2027-07-20 00:00:00', 250, 250, '0001', '1003', '100003',
        'NAVARRO, PAOLO', 'I', 'C', 'CASH TRANS', '1', '1', '0001', 'OR', 'C', '2027-07-20 10:20:00');

INSERT INTO billing.tbcashcommunication (DepartmentCode, RefNum, PaymentFrom, Amount, Qty, UserID, ItemID,
    DepartmentID, RequestDocID, AssessID, Hospnum, DiscountType, NetAmount, TransDate)
VALUES ('LB', 'OR0995001A', 'NAVARRO, PAOLO', 250, 1, '0001', 'LB001', 'LB', 'D001', 'LB27009501', '100003',
        '', 250, '2027-07-20 08:40:00'),
    ('XR', 'OR0995001A', 'NAVARRO, PAOLO', 450, 1, '0001', 'XR001', 'XR', 'D001', 'XR27009501', '100003',
        '', 450, '2027-07-20 08:40:00'),
    ('LB', 'OR0995001A', 'NAVARRO, PAOLO', 120, 1, '0001', 'LB002', 'LB', 'D002', 'LB27009501', '100003',
        '', 120, '2027-07-20 08:40:00'),
    ('MS', 'OR0995001A', 'NAVARRO, PAOLO', 100, 1, '0001', 'MS001', 'MS', '', 'MS27009501', '100003', '',
        100, '2027-07-20 08:40:00'),
    ('LB', 'OR0995002A', 'SANTOS, RICARDO GO', 180.5, 1, '0001', 'LB003', 'LB', 'D002', 'LB27009502',
        '100005', '', 180.5, '2027-07-20 09:15:00'),
    ('XR', 'OR0995002A', 'SANTOS, RICARDO GO', 700, 1, '0001', 'XR002', 'XR', 'D002', 'XR27009502',
        '100005', '', 700, '2027-07-20 09:15:00'),
    ('LB', 'OR0995003A', 'NAVARRO, PAOLO', 250, 1, '0001', 'LB001', 'LB', 'D001', 'LB27009503', '100003',
        '', 250, '2027-07-20 10:05:00');
