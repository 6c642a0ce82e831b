-- INVENTORY: tables are added as the program comes to read them.

-- Stock items: the MDRP price and senior-discount flags, and a fixed price.
CREATE TABLE IF NOT EXISTS inventory.tbInvmaster (
    itemid varchar(20) COLLATE CI PRIMARY KEY,
    isMDRP BIT,
    isSeniorDiscounted BIT,
    fixedprice DECIMAL(19,4)
);
