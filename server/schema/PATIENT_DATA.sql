-- PATIENT_DATA: patients, hospital information, cards.

CREATE TABLE IF NOT EXISTS patient_data.tbHospitalInfo (
    Company varchar(100) NOT NULL,
    Address1 varchar(200) NOT NULL,
    MTSServerName varchar(50),
    FinanceOfficer varchar(100),
    Bookkeeper varchar(100),
    Administrator varchar(100),
    HeadCashier varchar(100),
    ReceivablePassword varchar(50),
    ClientName varchar(20),
    isSepORVAT BIT NOT NULL DEFAULT 0,
    isMirvaneOR BIT NOT NULL DEFAULT 0,
    isLoyaltyCard BIT NOT NULL DEFAULT 0,
    isAllowedDefaultProcess varchar(10) NOT NULL DEFAULT 'False',
    IsAllowMDEntryValidate BIT,
    isAllowChargeSlip BIT,
    IsNotAllowORPrintDetailed BIT,
    share2 DECIMAL(19,4),
    IsAllowDebitCard BIT,
    isAllowMDRPSeniorNoDiscount BIT,
    IsAllowClinicSystemSetup BIT,
    isAllowPORefNum BIT,
    isAllowCashierSuperVisorRights BIT,
    isAllowLumpsumSeparate BIT
);

-- Patient master, one row per hospital number.
CREATE TABLE IF NOT EXISTS patient_data.tbMaster (
    HospNum varchar(20) COLLATE CI PRIMARY KEY,
    LastName varchar(50) COLLATE CI,
    FirstName varchar(50) COLLATE CI,
    MiddleName varchar(50) COLLATE CI,
    Sex varchar(1),
    BirthDate DATETIME,
    CivilStatus varchar(1),
    HouseStreet varchar(100),
    Barangay varchar(50),
    ZipCode varchar(10) COLLATE CI,
    CardNumber varchar(20) COLLATE CI,
    Town varchar(50),
    Province varchar(50)
);
-- The patient search: hospital numbers and last names by their beginning.
DROP INDEX IF EXISTS patient_data.ixMasterHospNum;
DROP INDEX IF EXISTS patient_data.ixMasterName;
-- Hospital numbers are found through the primary key. Names in name order: the hospital
-- number in the index joins the admissions without reading each patient row.
CREATE INDEX IF NOT EXISTS patient_data.ixMasterNameCI ON tbMaster (LastName, FirstName, HospNum);

-- In-patient admissions; DcrDate and BillingDate stay NULL while admitted and unbilled.
CREATE TABLE IF NOT EXISTS patient_data.tbPatient (
    IDNum varchar(20) COLLATE CI PRIMARY KEY,
    HospNum varchar(20) COLLATE CI NOT NULL,
    RoomID varchar(10) COLLATE CI,
    AdmDate DATETIME,
    DcrDate DATETIME,
    BillingDate DATETIME,
    AccountNum varchar(20) COLLATE CI,
    OPDIdnum varchar(20) COLLATE CI -- the out-patient visit the admission came from
);

-- Out-patient registrations.
CREATE TABLE IF NOT EXISTS patient_data.tbOutpatient (
    IDNum varchar(20) COLLATE CI PRIMARY KEY,
    HospNum varchar(20) COLLATE CI NOT NULL,
    AdmDate DATETIME,
    DcrDate DATETIME,
    AccountNum varchar(20) COLLATE CI
);

-- The pick lists join a patient's admissions by hospital number.
CREATE INDEX IF NOT EXISTS patient_data.ixPatientHospNum ON tbPatient (HospNum);
CREATE INDEX IF NOT EXISTS patient_data.ixOutpatientHospNum ON tbOutpatient (HospNum);

-- Loyalty-card holders: a row means the patient holds a card, whose number is HospNum.
CREATE TABLE IF NOT EXISTS patient_data.tbCardMaster (
    HospNum varchar(20) COLLATE CI PRIMARY KEY,
    IssueDate DATETIME COLLATE DT
);
