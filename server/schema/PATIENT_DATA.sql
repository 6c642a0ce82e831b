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
