-- Receipts of May 2024 with a doctor's line whose withholding tax the cashier may exclude
-- ("UPDATE TAX WITHHELD STATUS"): OR0971001A paid Dr. Aquino (D001) for admission 1097,
-- its tax withheld; OR0971002A paid Dr. Dela Rosa (D004) for out-patient O9701, its tax
-- already excluded. Numbers and patients of their own, so no other list grows. The refund
-- vouchers RF00000122 and RF00000123 are in no batch yet ("REFUND VOUCHERS").
INSERT INTO billing.tbCashPaymentDetail (PaymentFrom, Amount, UserID, DrCr, CutOffDate, IDNum,
    RevenueID, ItemID, PatientType, RefNum, Quantity, Discount, PaymentType, PatientIDNum,
    WithholdingTax, TransDate, VoucherNo, VoucherDate, CaseType, PHICPF, PFDiscount)
VALUES ('REYES, MARIO', 1800, '0001', 'P', '2024-05-06 00:00:00', '1097', 'MD', 'D001', 'I',
        'OR0971001A', 1, 0, 'I', '1097', 180, '2024-05-06 10:00:00', NULL, NULL, 'Private Case',
        0, 0),
    ('TAN, LORNA', 750, '0001', 'P', '2024-05-07 00:00:00', 'O9701', 'MD', 'D004', 'O',
        'OR0971002A', 1, 0, 'C', 'O9701', 0, '2024-05-07 15:30:00', NULL, NULL, 'Private Case',
        0, 0);

INSERT INTO billing.tbBillDailyBill (IDNum, TransDate, RevenueID, ItemID, Description, DRCR,
    Amount, AccountNum, RefNum, DoctorsShare, WTaxYN)
VALUES ('1097', '2024-05-06 10:00:00', 'MD', 'D001', 'AQUINO, RAMON', 'P', 1800, '',
        'OR0971001A', 'N', '0');

INSERT INTO billing.tbBillOPDailyOut (IDNum, TransDate, RevenueID, ItemID, Description, DRCR,
    Amount, AccountNum, RefNum, DoctorsShare, WTaxYN)
VALUES ('O9701', '2024-05-07 15:30:00', 'MD', 'D004', 'DELA ROSA, TERESA', 'P', 750, '',
        'OR0971002A', 'N', '1');
