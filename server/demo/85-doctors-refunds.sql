-- Demo doctors' fees paid on receipts of the past week, waiting for refund vouchers:
-- SANTIAGO (1001) paid Dr. Aquino (D001); VILLANUEVA (1002) paid Dr. Bernardo (D002, a house
-- case) and Dr. Castillo (D003, part of it the health insurer's), and an over-deposit refund
-- paid Dr. Castillo again; the out-patient FLORES (O2001) paid Dr. Aquino. An earlier fee
-- of SANTIAGO already carries RF00000123, the last voucher number given; a fee on a
-- cancelled receipt is never refunded.
INSERT INTO billing.tbCashORMaster (RefNum, TransDate, CutOffDate, Amount, CashAmount, UserID, IDNum,
    Hospnum, PaymentFrom, PatientType, PaymentType, PaymentFor, Shift, PrincipalOR, Batch, EncodedBy,
    Particulars, PrintType, CashTendered, ChangeAmount, ManualOR, Status, CancelDate)
VALUES ('OR0000989A', datetime(getdate(), '-5 day'), date(getdate(), '-5 day'), 1500, 1500, '0001',
        '1001', '100001', 'SANTIAGO, ANTONIO LIM', 'I', 'I', 'INPATIENT-BILL', '1', '', '1', '0001',
        'MD;', 'IN', 1500, 0, 0, NULL, NULL),
    ('OR0000990A', datetime(getdate(), '-3 day'), date(getdate(), '-3 day'), 5000, 5000, '0001',
        '1001', '100001', 'SANTIAGO, ANTONIO LIM', 'I', 'I', 'INPATIENT-BILL', '1', '', '1', '0001',
        'RB;MD;', 'IN', 5000, 0, 0, NULL, NULL),
    ('OR0000991A', datetime(getdate(), '-2 day'), date(getdate(), '-2 day'), 9000, 9000, '0001',
        '1002', '100002', 'VILLANUEVA, CARMEN TAN', 'I', 'I', 'INPATIENT-BILL', '1', '', '1', '0001',
        'MD;MD;', 'IN', 9000, 0, 0, NULL, NULL),
    ('OR0000992A', datetime(getdate(), '-1 day'), date(getdate(), '-1 day'), 500, 500, '0001',
        'O2001', '100004', 'FLORES, GRACE UY', 'O', 'O', 'OUTPATIENT-BILL', '1', '', '1', '0001',
        'MD;', 'OP', 500, 0, 0, NULL, NULL),
    ('OR0000993A', datetime(getdate(), '-1 day'), date(getdate(), '-1 day'), 800, 800, '0001',
        '1003', '100003', 'NAVARRO, PAOLO', 'I', 'I', 'INPATIENT-BILL', '1', '', '1', '0001',
        'MD;', 'IN', 800, 0, 0, 'C', datetime(getdate(), '-1 day')),
    ('OR0000994A', getdate(), date(getdate()), -3800, -3800, '0001',
        '1002', '100002', 'VILLANUEVA, CARMEN TAN', 'I', 'DO', 'OVER DEPOSIT REFUND', '1', '', '1',
        '0001', 'DO;PO;', 'DO', 0, 0, 0, NULL, NULL);

INSERT INTO billing.tbCashPaymentDetail (PaymentFrom, Amount, UserID, DrCr, CutOffDate, IDNum, RevenueID,
    ItemID, PatientType, RefNum, Quantity, Discount, PaymentType, PatientIDNum, WithholdingTax, TransDate,
    VoucherNo, VoucherDate, CaseType, PHICPF, PFDiscount)
VALUES ('SANTIAGO, ANTONIO LIM', 1500, '0001', 'P', date(getdate(), '-5 day'), '1001', 'MD', 'D001',
        'I', 'OR0000989A', 1, 0, 'C', '1001', 10, datetime(getdate(), '-5 day'),
        'RF00000123', datetime(getdate(), '-4 day'), 'Private Case', 0, 0),
    ('SANTIAGO, ANTONIO LIM', 2000, '0001', 'C', date(getdate(), '-3 day'), '1001', 'RB', '',
        'I', 'OR0000990A', 1, 0, 'C', '1001', 0, datetime(getdate(), '-3 day'),
        NULL, NULL, NULL, NULL, NULL),
    ('SANTIAGO, ANTONIO LIM', 3000, '0001', 'P', date(getdate(), '-3 day'), '1001', 'MD', 'D001',
        'I', 'OR0000990A', 1, 0, 'C', '1001', 10, datetime(getdate(), '-3 day'),
        NULL, NULL, 'Private Case', 0, 0),
    ('VILLANUEVA, CARMEN TAN', 4000, '0001', 'P', date(getdate(), '-2 day'), '1002', 'MD', 'D002',
        'I', 'OR0000991A', 1, 0, 'C', '1002', 10, datetime(getdate(), '-2 day'),
        NULL, NULL, 'House Case', 0, 0),
    ('VILLANUEVA, CARMEN TAN', 5000, '0001', 'P', date(getdate(), '-2 day'), '1002', 'MD', 'D003',
        'I', 'OR0000991A', 1, 0, 'C', '1002', 15, datetime(getdate(), '-2 day'),
        NULL, NULL, 'Private Case', 2000, 0),
    ('FLORES, GRACE UY', 500, '0001', 'P', date(getdate(), '-1 day'), 'O2001', 'MD', 'D001',
        'O', 'OR0000992A', 1, 0, 'C', 'O2001', 10, datetime(getdate(), '-1 day'),
        NULL, NULL, NULL, 0, 0),
    ('NAVARRO, PAOLO', 800, '0001', 'P', date(getdate(), '-1 day'), '1003', 'MD', 'D002',
        'I', 'OR0000993A', 1, 0, 'C', '1003', 10, datetime(getdate(), '-1 day'),
        NULL, NULL, 'Private Case', 0, 0),
    ('VILLANUEVA, CARMEN TAN', -5000, '0001', 'C', date(getdate()), '1002', 'DO', '',
        'I', 'OR0000994A', 1, 0, 'C', '1002', 0, getdate(), NULL, NULL, NULL, NULL, NULL),
    ('VILLANUEVA, CARMEN TAN', 1200, '0001', 'P', date(getdate()), '1002', 'PO', 'D003',
        'I', 'OR0000994A', 1, 0, 'C', '1002', 15, getdate(), NULL, NULL, 'Private Case', 0, 0);

INSERT INTO billing.tbCashNextVoucher (NextVoucherNo) VALUES ('RF00000123');
