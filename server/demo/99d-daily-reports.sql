-- A whole cashier day for the daily reports, cut-off 03/04/2027: cashiers 0001 (shift 1)
-- and 0002 (shifts 2 and 3, the overnight one running past midnight) took cash, a check
-- and a card; OR0000804A was cancelled and OR0000805A adjusted (its first header kept
-- under "@"), a deposit of SANTIAGO (1001) went beyond his bill, and one receipt each of
-- the VAT ("V") and sponsor ("M") series. Numbers below the demo terminal's next one.
INSERT INTO billing.tbCashORMaster (RefNum, TransDate, CutOffDate, Amount, CashAmount, CheckNum, Bank,
    CheckAmount, UserID, IDNum, Hospnum, PaymentFrom, PatientType, PaymentType, PaymentFor, Shift, Batch,
    EncodedBy, PrintType, CheckDate, CardName, CardApproval, CardDate, CardAmount, CashTendered,
    ChangeAmount, ManualOR, Status, CancelDate, CancelledBy, Adjusted)
VALUES ('OR0000801A', '2027-03-04 08:10:00', '2027-03-04 00:00:00', 950, 950, '', '', 0, '0001', 'W0801',
        '', 'BAUTISTA, LORNA', 'O', 'C', 'CASH TRANS', '1', '1', '0001', 'OR', NULL, '', '', NULL, 0,
        1000, 50, 0, NULL, NULL, NULL, NULL),
    ('OR0000802A', '2027-03-04 10:30:00', '2027-03-04 00:00:00', 3000, 0, '556677', 'HARBOR BANK', 3000,
        '0001', '1002', '100002', 'VILLANUEVA, CARMEN TAN', 'I', 'I', 'INPATIENT-BILL', '1', '1', '0001',
        'IN', '2027-03-04 00:00:00', '', '', NULL, 0, 0, 0, 0, NULL, NULL, NULL, NULL),
    ('@OR0000805A', '2027-03-04 11:00:00', '2027-03-04 00:00:00', 1200, 1200, '', '', 0, '0001', 'W0805',
        '', 'TORRES, ELMER', 'O', 'C', 'CASH TRANS', '1', '1', '0001', 'OR', NULL, '', '', NULL, 0, 1200,
        0, 0, 'C', '2027-03-04 11:30:00', '0002', 'Y'),
    ('OR0000805A', '2027-03-04 11:35:00', '2027-03-04 00:00:00', 1020, 1020, '', '', 0, '0001', 'W0805',
        '', 'TORRES, ELMER', 'O', 'C', 'CASH TRANS', '1', '1', '0001', 'OR', NULL, '', '', NULL, 0, 1020,
        0, 0, NULL, NULL, NULL, NULL),
    ('OR0000808V', '2027-03-04 12:15:00', '2027-03-04 00:00:00', 600, 600, '', '', 0, '0001', 'W0808', '',
        'SALAZAR, IRMA', 'O', 'C', 'CASH TRANS', '1', '1', '0001', 'OR', NULL, '', '', NULL, 0, 600, 0, 0,
        NULL, NULL, NULL, NULL),
    ('OR0000803A', '2027-03-04 15:20:00', '2027-03-04 00:00:00', 2500, 0, '', '', 0, '0002', 'O2001',
        '100004', 'FLORES, GRACE UY', 'O', 'C', 'CASH TRANS', '2', '1', '0002', 'OR', NULL, 'VISA',
        '990011', '2027-03-04 00:00:00', 2500, 0, 0, 0, NULL, NULL, NULL, NULL),
    ('OR0000804A', '2027-03-04 16:00:00', '2027-03-04 00:00:00', 800, 800, '', '', 0, '0002', 'W0804', '',
        'MARCELO, RENE', 'O', 'C', 'CASH TRANS', '2', '1', '0002', 'OR', NULL, '', '', NULL, 0, 800, 0, 0,
        'C', '2027-03-04 16:30:00', '0002', NULL),
    ('OR0000809M', '2027-03-04 17:05:00', '2027-03-04 00:00:00', 700, 700, '', '', 0, '0002', 'W0809', '',
        'CRUZ, DANTE', 'O', 'C', 'CASH TRANS', '2', '1', '0002', 'OR', NULL, '', '', NULL, 0, 700, 0, 0,
        NULL, NULL, NULL, NULL),
    ('OR0000806A', '2027-03-04 23:10:00', '2027-03-04 00:00:00', 8000, 8000, '', '', 0, '0002', '1001',
        '100001', 'SANTIAGO, ANTONIO LIM', 'I', 'D', 'DEPOSIT', '3', '1', '0002', 'DE', NULL, '', '', NULL,
        0, 8000, 0, 0, NULL, NULL, NULL, NULL),
    ('OR0000807A', '2027-03-05 02:40:00', '2027-03-04 00:00:00', 300, 300, '', '', 0, '0002', 'W0807', '',
        'NAVARRO, PIA', 'O', 'C', 'CASH TRANS', '3', '1', '0002', 'OR', NULL, '', '', NULL, 0, 300, 0, 0,
        NULL, NULL, NULL, NULL);

INSERT INTO billing.tbCashChargeSlips (refnum, Reference, Code, ItemID, Amount, DiscountCode,
    DiscountAmount, NetAmount, UserID, Particulars, DrCr, IDNum, DoctorShareTax, LineNo)
VALUES ('OR0000801A', 'LB27000801', 'LB', 'LB001', 500, '', 0, 500, '0001', 'COMPLETE BLOOD COUNT (CBC)', 'D', 'W0801', 0, 1),
    ('OR0000801A', 'XR27000801', 'XR', 'XR001', 500, 'EMP', 50, 450, '0001', 'CHEST PA', 'D', 'W0801', 0, 2),
    ('OR0000802A', '', 'HB', '', 3000, '', 0, 3000, '0001', 'HOSPITAL BILL', 'D', '1002', 0, 1),
    ('@OR0000805A', 'US27000805', 'US', 'US001', 1200, '', 0, 1200, '0001', 'WHOLE ABDOMEN ULTRASOUND', 'D', 'W0805', 0, 1),
    ('OR0000805A', 'US27000805', 'US', 'US001', 1200, 'SC', 180, 1020, '0001', 'WHOLE ABDOMEN ULTRASOUND', 'D', 'W0805', 0, 1),
    ('OR0000808V', 'LB27000808', 'LB', 'LB002', 600, '', 0, 600, '0001', 'URINALYSIS', 'D', 'W0808', 0, 1),
    ('OR0000803A', 'US27000803', 'US', 'US001', 1800, '', 0, 1800, '0002', 'WHOLE ABDOMEN ULTRASOUND', 'D', 'O2001', 0, 1),
    ('OR0000803A', 'LB27000803', 'LB', 'LB003', 700, '', 0, 700, '0002', 'FASTING BLOOD SUGAR', 'D', 'O2001', 0, 2),
    ('OR0000804A', 'XR27000804', 'XR', 'XR002', 800, '', 0, 800, '0002', 'SKULL AP/LATERAL', 'D', 'W0804', 0, 1),
    ('OR0000809M', 'MS27000809', 'MS', 'MS001', 700, '', 0, 700, '0002', 'MEDICAL CERTIFICATE', 'D', 'W0809', 0, 1),
    ('OR0000806A', '', 'PP', '', 8000, '', 0, 8000, '0002', 'DEPOSIT', 'C', '1001', 0, 1),
    ('OR0000807A', 'PT27000807', 'PT', 'PT001', 300, '', 0, 300, '0002', 'THERAPY SESSION', 'D', 'W0807', 0, 1);

INSERT INTO billing.tbCashPaymentDetail (PaymentFrom, Amount, UserID, DrCr, CutOffDate, IDNum, RevenueID,
    ItemID, PatientType, RefNum, Discount, PaymentType, TransDate)
VALUES ('BAUTISTA, LORNA', 500, '0001', 'C', '2027-03-04 00:00:00', 'W0801', 'LB', 'LB001', 'O', 'OR0000801A', 0, 'C', '2027-03-04 08:10:00'),
    ('BAUTISTA, LORNA', 450, '0001', 'C', '2027-03-04 00:00:00', 'W0801', 'XR', 'XR001', 'O', 'OR0000801A', 50, 'C', '2027-03-04 08:10:00'),
    ('VILLANUEVA, CARMEN TAN', 3000, '0001', 'C', '2027-03-04 00:00:00', '1002', 'HB', '', 'I', 'OR0000802A', 0, 'I', '2027-03-04 10:30:00'),
    ('TORRES, ELMER', 1020, '0001', 'C', '2027-03-04 00:00:00', 'W0805', 'US', 'US001', 'O', 'OR0000805A', 180, 'C', '2027-03-04 11:35:00'),
    ('SALAZAR, IRMA', 600, '0001', 'C', '2027-03-04 00:00:00', 'W0808', 'LB', 'LB002', 'O', 'OR0000808V', 0, 'C', '2027-03-04 12:15:00'),
    ('FLORES, GRACE UY', 1800, '0002', 'C', '2027-03-04 00:00:00', 'O2001', 'US', 'US001', 'O', 'OR0000803A', 0, 'C', '2027-03-04 15:20:00'),
    ('FLORES, GRACE UY', 700, '0002', 'C', '2027-03-04 00:00:00', 'O2001', 'LB', 'LB003', 'O', 'OR0000803A', 0, 'C', '2027-03-04 15:20:00'),
    ('CRUZ, DANTE', 700, '0002', 'C', '2027-03-04 00:00:00', 'W0809', 'MS', 'MS001', 'O', 'OR0000809M', 0, 'C', '2027-03-04 17:05:00'),
    ('SANTIAGO, ANTONIO LIM', 8000, '0002', 'C', '2027-03-04 00:00:00', '1001', 'PP', '', 'I', 'OR0000806A', 0, 'D', '2027-03-04 23:10:00'),
    ('NAVARRO, PIA', 300, '0002', 'C', '2027-03-04 00:00:00', 'W0807', 'PT', 'PT001', 'O', 'OR0000807A', 0, 'C', '2027-03-05 02:40:00');

INSERT INTO billing.tbCashCardMaster (RefNum, CardName, CardDate, Amount, UserID, IDNum, Remarks, PaymentFrom,
    PaymentFor, EncodedBy, ORNumber)
VALUES ('OR0000803A', 'VISA', '2027-03-04 00:00:00', 2500, '0002', 'O2001', '990011', 'FLORES, GRACE UY',
        'CASH TRANS', '0002', 'OR0000803A');

INSERT INTO billing.tbCashCancelledOR (Refnum, EmployeeID, CancelDate, Reason)
VALUES ('OR0000804A', '0002', '2027-03-04 16:30:00', 'WRONG PAYOR'),
    ('OR0000805A', '0002', '2027-03-04 11:30:00', 'SENIOR DISCOUNT LEFT OUT');
