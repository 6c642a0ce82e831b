-- The credit-memo and refund-voucher counters: the next credit memo is CM733, the next
-- refund voucher RV1052.
INSERT INTO billing.tbAssessmentNum (CMNumber, RVNumber) VALUES (733, 1052);
