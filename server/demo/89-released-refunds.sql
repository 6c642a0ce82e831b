-- A refund voucher already released: Dr. Bernardo's (D002) house-case fee of SANTIAGO
-- (1001) from an earlier stay, voucher RF00000122 of 12/21/2026, released on 12/22/2026.
-- Dr. Bernardo's fees are subject to VAT and a capital-stock deduction.
INSERT INTO billing.tbCashPaymentDetail (PaymentFrom, Amount, UserID, DrCr, CutOffDate, IDNum, RevenueID,
    ItemID, PatientType, RefNum, Quantity, Discount, PaymentType, PatientIDNum, WithholdingTax, TransDate,
    VoucherNo, VoucherDate, ReleaseDate, CaseType, PHICPF, PFDiscount)
VALUES ('SANTIAGO, ANTONIO LIM', 1000, '0001', 'P', '2026-12-10 00:00:00', '1001', 'MD', 'D002',
        'I', 'OR0000990A', 1, 0, 'I', '1001', 100, '2026-12-10 14:20:00',
        'RF00000122', '2026-12-21 00:00:00', '2026-12-22 00:00:00', 'House Case', 200, 0);

UPDATE build_file.tbCoDoctor SET VATRate = 0.12, CapitalStock = 5 WHERE DoctorID = 'D002';
