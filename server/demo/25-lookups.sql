-- Demo codes of the entry fields' look-ups: account codes, deposit types, cards and the
-- discount types of the payment lines.
INSERT INTO build_file.tbCoPaymentType (PaymentID, PaymentDesc, AccountCode, RevenueID, WithSubCode)
VALUES ('2', 'HOSPITAL BILL', '1-03-100', 'HB', 0),
    ('3', 'DEPOSITS', '2-02-100', 'DE', 0),
    ('4', 'OUT-PATIENT SERVICES', '4-01-000', '', 1),
    ('5', 'DIAGNOSTIC SERVICES', '4-01-100', '', 1),
    ('6', 'PHARMACY', '4-03-100', '', 1),
    ('7', 'OTHER HOSPITAL CHARGES', '4-02-100', 'MS', 1),
    ('8', 'PROFESSIONAL FEES', '2-01-100', 'MD', 0);

INSERT INTO build_file.tbCoDepositType (Code, Description)
VALUES ('AD', 'ADMISSION DEPOSIT'),
    ('OR', 'OPERATING ROOM DEPOSIT'),
    ('PK', 'PACKAGE DEPOSIT');

INSERT INTO build_file.tbCoCard (CardID, Card, Status)
VALUES (1, 'VISA', 1),
    (2, 'MASTERCARD', 1),
    (3, 'AMERICAN EXPRESS', 1),
    (4, 'DINERS CLUB', 0);

INSERT INTO build_file.tbCoBanks (Code, Bank, ReportOrder)
VALUES ('BP', 'BANK OF THE PROVINCES', 1),
    ('MB', 'METRO SAVINGS BANK', 2),
    ('UB', 'UNITED COMMERCIAL BANK', 2);

INSERT INTO build_file.tbCoRevenueCode (RevenueID, ItemName, RWith, DRCR, LocationID, AccountCode, LGRP,
    isVAT, vat, cashieractive, isDiscount)
VALUES ('CF', 'SENIOR CITIZEN DISCOUNT', 'N', 'CR', '', '', 'X', 0, 0, 'Y', 1),
    ('SD', 'STAFF DISCOUNT', 'N', 'CR', '', '', 'X', 0, 0, 'Y', 1),
    ('QF', 'QFS DISCOUNT', 'N', 'CR', '', '', 'X', 0, 0, 'Y', 1),
    ('GD', 'GENERAL DISCOUNT', 'N', 'CR', '', '', 'X', 0, 0, 'Y', 1);
