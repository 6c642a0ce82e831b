-- Loyalty cards: the earlier receipts that earned the demo card's points, and the senior
-- citizen's ID given for one of them. Admission 1001 (a card holder, no discounts on its
-- bill) earns points when its bill is paid in full; 1002's bill carries a discount.
UPDATE billing.CardTransaction SET HospNum = '100001', IDNum = 'CASH', UserID = '0001'
WHERE CardNumber = '100001';
UPDATE billing.DoctorsLoyaltyTrans SET IDNum = '1001' WHERE DoctorID = 'D001';

-- Laboratory and x-ray lines earn the patient's points.
UPDATE build_file.tbCoRevenueCode SET WithLoyaltyPoints = 'Y' WHERE RevenueID IN ('LB', 'XR');

INSERT INTO billing.tbCashSeniorCitizenID (RefNum, SeniorCitizenID) VALUES ('OR000870A', 'SC-0451');
