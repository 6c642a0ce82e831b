-- Demo doctors' fees paid on the demo week's receipts, waiting for refund vouchers:
-- VILLANUEVA (1002) paid Dr. Bernardo (D002, a house case) and Dr. Castillo (D003, part of
-- it the health insurer's) on OR0000999A; SANTIAGO (1001) paid Dr. Aquino (D001) with the
-- deposit of OR0001000A. An earlier fee of VILLANUEVA already carries RF00000123, the last
-- voucher number given; the fee on the cancelled OR0000998A is never refunded. Each fee's
-- WithholdingTax is the tax withheld, the fee at the doctor's rate, as the saves write it.
INSERT INTO billing.tbCashPaymentDetail (PaymentFrom, Amount, UserID, DrCr, CutOffDate, IDNum, RevenueID,
    ItemID, PatientType, RefNum, Quantity, Discount, PaymentType, PatientIDNum, WithholdingTax, TransDate,
    VoucherNo, VoucherDate, CaseType, PHICPF, PFDiscount)
VALUES ('VILLANUEVA, CARMEN TAN', 1200, '0001', 'P', '2026-12-20 00:00:00', '1002', 'MD', 'D001',
        'I', 'OR0000999A', 1, 0, 'I', '1002', 120, '2026-12-20 10:40:00',
        'RF00000123', '2026-12-21 00:00:00', 'Private Case', 0, 0),
    ('VILLANUEVA, CARMEN TAN', 4000, '0001', 'P', '2026-12-20 00:00:00', '1002', 'MD', 'D002',
        'I', 'OR0000999A', 1, 0, 'I', '1002', 400, '2026-12-20 10:40:00',
        NULL, NULL, 'House Case', 0, 0),
    ('VILLANUEVA, CARMEN TAN', 2500, '0001', 'P', '2026-12-20 00:00:00', '1002', 'MD', 'D003',
        'I', 'OR0000999A', 1, 0, 'I', '1002', 375, '2026-12-20 10:40:00',
        NULL, NULL, 'Private Case', 1000, 0),
    ('SANTIAGO, ANTONIO LIM', 2000, '0001', 'C', '2026-12-21 00:00:00', '1001', 'PP', '',
        'I', 'OR0001000A', 1, 0, 'D', '1001', 0, '2026-12-21 09:15:00',
        NULL, NULL, NULL, NULL, NULL),
    ('SANTIAGO, ANTONIO LIM', 3000, '0001', 'P', '2026-12-21 00:00:00', '1001', 'MD', 'D001',
        'I', 'OR0001000A', 1, 0, 'D', '1001', 300, '2026-12-21 09:15:00',
        NULL, NULL, NULL, 0, 0),
    ('FLORES, GRACE UY', 500, '0001', 'P', '2026-12-20 00:00:00', 'O2001', 'MD', 'D004',
        'O', 'OR0000998A', 1, 0, 'C', 'O2001', 0, '2026-12-20 08:05:00',
        NULL, NULL, 'Private Case', 0, 0);

INSERT INTO billing.tbCashNextVoucher (NextVoucherNo) VALUES ('RF00000123');
