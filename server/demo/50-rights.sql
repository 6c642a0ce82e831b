-- A trainee cashier without a rights row, for the user-rights editor: 0201 / trainee
-- (scrambled with the demo key and start value). Until a supervisor gives rights, every
-- rights-driven menu is disabled for this user.
INSERT INTO password.tbPasswordMain (EmployeeID, Password, LastName, FirstName, MiddleName, departmentid,
    Right_Code1, Right_Code2, UserRights)
VALUES ('0201', '5A9C46F11EDE1735', 'Bautista', 'Ana', 'Lim', '47', 'A', 'C', '');
