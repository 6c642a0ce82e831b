-- Receipts whose single items can be refunded from "Receipt Adjustment". Sign in as 0001
-- with report date 10/16/2026:
--   OR0009701  a patient's two laboratory exams of slip LB26009701, a stocked central-supply
--              item of slip CS26009701 and a walk-in X-ray with a discount of 90.00 and no
--              discount type (its cash-transaction line holds the discount)
--   OR0009703  another cashier's receipt (refused); OR0009704 of 10/02/2026 (refused)
INSERT INTO billing.tbCashORMaster (RefNum, TransDate, CutOffDate, Amount, CashAmount, UserID, IDNum,
    Hospnum, PaymentFrom, PatientType, PaymentType, PaymentFor, Shift, Batch, EncodedBy, PrintType,
    CashTendered, ChangeAmount, ManualOR, Status)
VALUES ('OR0009701', '2026-10-16 13:10:00', '2026-10-16 00:00:00', 1030, 1030, '0001', 'O2001', '100004',
        'FLORES, GRACE UY', 'O', 'C', 'LABORATORY', '1', '1', '0001', 'OR', 1030, 0, 0, NULL),
    ('OR0009703', '2026-10-16 14:00:00', '2026-10-16 00:00:00', 250, 250, '0002', 'O2001', '100004',
        'FLORES, GRACE UY', 'O', 'C', 'LABORATORY', '1', '1', '0002', 'OR', 250, 0, 0, NULL),
    ('OR0009704', '2026-10-02 15:00:00', '2026-10-02 00:00:00', 250, 250, '0001', 'O2001', '100004',
        'FLORES, GRACE UY', 'O', 'C', 'LABORATORY', '1', '1', '0001', 'OR', 250, 0, 0, NULL);

INSERT INTO billing.tbCashChargeSlips (refnum, Reference, Code, ItemID, Amount, DiscountAmount,
    NetAmount, AccountCode, IDNum, UserID, DrCr, LineNo)
VALUES ('OR0009701', 'LB26009701', 'LB', '', 370, 0, 370, '4-01-200', 'O2001', '0001', 'D', 1),
    ('OR0009701', 'CS26009701', 'CS', '', 300, 0, 300, '4-01-300', 'O2001', '0001', 'D', 2),
    ('OR0009701', 'OR0009701', 'XR', 'XR001', 450, 90, 360, '', 'CASH', '0001', 'D', 3),
    ('OR0009703', 'LB26009703', 'LB', '', 250, 0, 250, '', 'O2001', '0002', 'D', 1),
    ('OR0009704', 'LB26009704', 'LB', '', 250, 0, 250, '', 'O2001', '0001', 'D', 1);

-- The assessments the receipts paid; the walk-in's item became an assessment of its receipt.
INSERT INTO billing.tbCashAssessment (RefNum, TransDate, Recordstatus, Name, AccountCode, Hospnum,
    IDNum, DepartmentID, ItemID, DiscountType, RevenueID, Description, Quantity, Amount, AssessID,
    RequestDocID, Discount, PaidORNumber)
VALUES ('LB26009701', '2026-10-16 08:00:00', 'P', 'FLORES, GRACE UY', '4-01-200', '100004', 'O2001',
        'LB', 'LB001', '', 'LB', 'CBC', 1, 250, 'A9701', 'D001', 0, 'OR0009701'),
    ('LB26009701', '2026-10-16 08:00:00', 'P', 'FLORES, GRACE UY', '4-01-200', '100004', 'O2001',
        'LB', 'LB002', '', 'LB', 'URINALYSIS', 1, 120, 'A9702', 'D001', 0, 'OR0009701'),
    ('CS26009701', '2026-10-16 08:05:00', 'P', 'FLORES, GRACE UY', '4-01-300', '100004', 'O2001',
        'CS', 'CS-2001', '', 'CS', 'GAUZE PAD', 2, 300, 'A9703', '', 0, 'OR0009701'),
    ('OR0009701', '2026-10-16 13:10:00', 'P', 'FLORES, GRACE UY', '', '', 'CASH', 'XR', 'XR001', NULL,
        'XR', 'CHEST PA', 1, 450, 'A9704', 'D004', NULL, 'OR0009701'),
    ('LB26009703', '2026-10-16 08:10:00', 'P', 'FLORES, GRACE UY', '', '100004', 'O2001', 'LB', 'LB001',
        '', 'LB', 'CBC', 1, 250, 'A9705', '', 0, 'OR0009703'),
    ('LB26009704', '2026-10-02 08:10:00', 'P', 'FLORES, GRACE UY', '', '100004', 'O2001', 'LB', 'LB001',
        '', 'LB', 'CBC', 1, 250, 'A9706', '', 0, 'OR0009704');

INSERT INTO billing.tbCashTrans (RevenueID, RefNum, Amount, Quantity, UserID, ItemID, DepartmentID,
    RequestDocID, AssessID, AccountCode, DiscountType, NetAmount, IDNum, WithholdingTax, TransDate)
VALUES ('XR', 'OR0009701', 450, 1, '0001', 'XR001', 'XR', 'D004', 'A9704', '', '', 360, 'CASH', '',
        '2026-10-16 13:10:00');
