-- PASSWORD: employees and their scrambled passwords.

CREATE TABLE IF NOT EXISTS password.tbPasswordMain (
    EmployeeID varchar(20) COLLATE CI PRIMARY KEY,
    Password varchar(50),
    LastName varchar(50),
    FirstName varchar(50),
    MiddleName varchar(50),
    departmentid varchar(5) COLLATE CI,
    Right_Code1 varchar(1) COLLATE CI,
    Right_Code2 varchar(1) COLLATE CI,
    UserRights varchar(50)
);
DROP INDEX IF EXISTS password.ixPasswordMainLastName;
CREATE INDEX IF NOT EXISTS password.ixPasswordMainLastNameCI ON tbPasswordMain (LastName COLLATE CI);

-- The employees' names for the look-ups, without their passwords.
CREATE VIEW IF NOT EXISTS password.tbPasswordMaster AS
    SELECT EmployeeID, LastName, FirstName, MiddleName AS Middlename FROM tbPasswordMain;
