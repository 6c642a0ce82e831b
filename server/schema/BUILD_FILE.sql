-- BUILD_FILE: tables are added as the program comes to read them.

-- Doctors (code search listing 1).
CREATE TABLE IF NOT EXISTS build_file.tbCoDoctor (
    DoctorID varchar(20) COLLATE CI PRIMARY KEY,
    LastName varchar(50) COLLATE CI,
    FirstName varchar(50) COLLATE CI,
    MiddleName varchar(50) COLLATE CI,
    Department varchar(50) COLLATE CI,
    DoctorCode varchar(20) COLLATE CI,
    WRate DECIMAL(19,4),
    WithHoldingTax DECIMAL(19,4),
    CommonCode varchar(20) COLLATE CI,
    -- VATRate a fraction (0.12), CapitalStock a percentage. DoctorCode is also the
    -- doctor's bank account.
    VATRate DECIMAL(19,4),
    CapitalStock DECIMAL(19,4)
);

-- Companies (code search listing 3); AccountNum is the company code.
CREATE TABLE IF NOT EXISTS build_file.tbCoCompany (
    AccountNum varchar(20) COLLATE CI PRIMARY KEY,
    CompanyID varchar(20) COLLATE CI,
    Company varchar(100) COLLATE CI,
    Class varchar(5) COLLATE CI,
    HouseStreet varchar(100),
    ZipCode varchar(10) COLLATE CI
);

-- Towns and provinces by zip code; a company's or patient's address is its HouseStreet
-- with the Town (and Province) of its ZipCode.
CREATE TABLE IF NOT EXISTS build_file.tbcoAddress (
    ZipCode varchar(10) COLLATE CI PRIMARY KEY,
    Town varchar(100) COLLATE CI,
    Province varchar(100) COLLATE CI
);

-- Revenue codes (transaction codes; revenue search listing 101).
CREATE TABLE IF NOT EXISTS build_file.tbCoRevenueCode (
    RevenueID varchar(10) COLLATE CI PRIMARY KEY,
    ItemName varchar(100) COLLATE CI,
    RWith varchar(1) COLLATE CI,
    DRCR varchar(2) COLLATE CI,
    LocationID varchar(10) COLLATE CI,
    AccountCode varchar(20) COLLATE CI,
    LGRP varchar(2) COLLATE CI,
    isVAT BIT,
    vat BIT,
    cashieractive varchar(1) COLLATE CI,
    isDiscount BIT NOT NULL DEFAULT 0, -- a discount type of the payment lines
    WithLoyaltyPoints varchar(1) COLLATE CI -- "Y": its lines earn the patient's loyalty points
);
DROP INDEX IF EXISTS build_file.ixRevenueCodeID;
CREATE INDEX IF NOT EXISTS build_file.ixRevenueCodeIDCI ON tbCoRevenueCode (RevenueID COLLATE CI);
DROP INDEX IF EXISTS build_file.ixRevenueCodeName;
CREATE INDEX IF NOT EXISTS build_file.ixRevenueCodeNameCI ON tbCoRevenueCode (ItemName COLLATE CI);

-- Account codes of the payment lines, with their default revenue.
CREATE TABLE IF NOT EXISTS build_file.tbCoPaymentType (
    PaymentID varchar(10) COLLATE CI PRIMARY KEY,
    PaymentDesc varchar(100) COLLATE CI,
    AccountCode varchar(20) COLLATE CI,
    RevenueID varchar(10) COLLATE CI,
    WithSubCode BIT
);
DROP INDEX IF EXISTS build_file.ixPaymentTypeID;
CREATE INDEX IF NOT EXISTS build_file.ixPaymentTypeIDCI ON tbCoPaymentType (PaymentID COLLATE CI);
DROP INDEX IF EXISTS build_file.ixPaymentTypeDesc;
CREATE INDEX IF NOT EXISTS build_file.ixPaymentTypeDescCI ON tbCoPaymentType (PaymentDesc COLLATE CI);

CREATE TABLE IF NOT EXISTS build_file.tbCoDepositType (
    Code varchar(10) COLLATE CI,
    Description varchar(100) COLLATE CI
);
CREATE INDEX IF NOT EXISTS build_file.ixDepositTypeCode ON tbCoDepositType (Code);
DROP INDEX IF EXISTS build_file.ixDepositTypeDesc;
CREATE INDEX IF NOT EXISTS build_file.ixDepositTypeDescCI ON tbCoDepositType (Description COLLATE CI);

-- Credit cards; Status 1 is a card in use.
CREATE TABLE IF NOT EXISTS build_file.tbCoCard (
    CardID int PRIMARY KEY,
    Card varchar(50) COLLATE CI,
    Status int NOT NULL DEFAULT 1,
    -- 1: payments by the card are exempt from withholding tax.
    WTaxExempted int NOT NULL DEFAULT 0
);
DROP INDEX IF EXISTS build_file.ixCardName;
CREATE INDEX IF NOT EXISTS build_file.ixCardNameCI ON tbCoCard (Card COLLATE CI);

-- The doctors' pick list finds them by the beginning of the last name.
CREATE INDEX IF NOT EXISTS build_file.ixCoDoctorName ON tbCoDoctor (LastName, FirstName);

-- Banks the cash of a receipt is deposited to; the first two characters of a list entry
-- are the code.
CREATE TABLE IF NOT EXISTS build_file.tbCoBanks (
    Code varchar(10) COLLATE CI PRIMARY KEY,
    Bank varchar(100) COLLATE CI,
    ReportOrder int
);

-- Discount rates (percents) of a discount type by revenue: Rate for in-patients and as the
-- default, OPRate for out-patients (0 or NULL: none of its own), SpecialRate for the exams
-- the exam listing marks IsSpecial.
CREATE TABLE IF NOT EXISTS build_file.tbcoDiscountRates (
    DiscountType varchar(10) COLLATE CI NOT NULL,
    RevenueID varchar(10) COLLATE CI NOT NULL,
    Rate DECIMAL(19,4),
    SpecialRate DECIMAL(19,4),
    OPRate DECIMAL(19,4),
    PRIMARY KEY (DiscountType, RevenueID)
);

-- Admission packages: the code and its name, the particulars of a package line.
CREATE TABLE IF NOT EXISTS build_file.tbCoAdmPackage (
    PackageID varchar(20) COLLATE CI PRIMARY KEY,
    Package varchar(150)
);
