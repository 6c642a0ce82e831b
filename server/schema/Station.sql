-- Station: tables are added as the program comes to read them.

-- Discharge notices of the nurse stations, by admission; the cashier's save stamps the
-- payment on them.
CREATE TABLE IF NOT EXISTS station.tbNurseDischargeNotice (
    IDNum varchar(20) COLLATE CI NOT NULL,
    NoticeDate DATETIME,
    PaidDate DATETIME,
    AmountPaid DECIMAL(19,4)
);
