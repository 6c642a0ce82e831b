-- A slip for the temporary-receipt screen, used by no other case: SANTOS (O2002) has a
-- laboratory charge slip of one item waiting.
INSERT INTO billing.tbChargeSlipItem (RefNum, TransDate, Recordstatus, Name, AccountCode, Hospnum,
    IDNum, DepartmentID, RevenueID, ItemID, Description, Quantity, Amount, DRCR, LGRP, RWith,
    RequestDocID, LocationID, Communication, QFSProc, WithLoyaltyPoints, WithLoyaltyPointsDr)
VALUES ('CS26000901', getdate(), NULL, 'SANTOS, RICARDO GO', '4-01-200', '100005', 'O2002', 'LB',
        'LB', 'LB001', 'CBC', 1, 300, 'DR', 'D', 'Y', '', '', '0', '', 'N', 'N');
