-- Discount rates: the senior citizen's discount (CF) takes 20 percent of laboratory,
-- X-ray and pharmacy charges, 30 percent of a special X-ray exam, and out-patients 15 on
-- X-rays; the staff discount (SD) 10 percent of laboratory charges and 5 for out-patients.
INSERT INTO build_file.tbcoDiscountRates (DiscountType, RevenueID, Rate, SpecialRate, OPRate)
VALUES ('CF', 'LB', 20, 0, 0),
    ('CF', 'XR', 20, 30, 15),
    ('CF', 'PH', 20, 0, NULL),
    ('SD', 'LB', 10, 0, 5);

-- The skull X-ray is a special exam; the laboratory exams carry the senior discount.
UPDATE billing.tbBillExamlisting SET IsSpecial = 1 WHERE RevenueID = 'XR' AND ItemID = 'XR002';
UPDATE billing.tbBillExamlisting SET Senior = 1 WHERE RevenueID IN ('LB', 'XR');

-- Classification discounts of patients under the social-service programme.
INSERT INTO billing.tbMSSClassification (Type, Procedures2, Supplies2)
VALUES ('CF-SENIOR CITIZEN DISCOUNT', 0.2, 0.2),
    ('SD-STAFF DISCOUNT', 0.1, 0.05);
