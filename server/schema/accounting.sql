-- accounting: tables are added as the program comes to read them.

-- Accounting's batches: a "CR" (cash receipts) row with a Status is entered in the books.
CREATE TABLE IF NOT EXISTS accounting.tbAcctgLink (
    BatchDate DATETIME COLLATE DT,
    BatchType varchar(5) COLLATE CI,
    Status varchar(5) COLLATE CI
);

-- One report date's cash receipts as handed over to the cash receipts book.
CREATE TABLE IF NOT EXISTS accounting.tbAcctgCashReceipts (
    BatchDate DATETIME COLLATE DT,
    RefNum varchar(20) COLLATE CI,
    PaymentFrom varchar(150),
    CashAmount DECIMAL(19,4),
    CheckAmount DECIMAL(19,4),
    CardAmount DECIMAL(19,4),
    Amount DECIMAL(19,4),
    UserID varchar(20) COLLATE CI
);
