-- INVENTORY: tables are added as the program comes to read them.

-- Stock items: the MDRP price and senior-discount flags, and a fixed price.
CREATE TABLE IF NOT EXISTS inventory.tbInvmaster (
    itemid varchar(20) COLLATE CI PRIMARY KEY,
    isMDRP BIT,
    isSeniorDiscounted BIT,
    fixedprice DECIMAL(19,4)
);

-- The stock card: one row per movement of an item (spCash_SaveToStockCard_MOD), the
-- quantity negative as the stock leaves; PACKAGEID names the package a receipt's item
-- came in.
CREATE TABLE IF NOT EXISTS inventory.TBINVSTOCKCARD (
    REVENUEID varchar(10) COLLATE CI,
    IDNUM varchar(20) COLLATE CI,
    ITEMID varchar(20) COLLATE CI,
    TRANSDATE DATETIME COLLATE DT,
    REFNUM varchar(20) COLLATE CI,
    QUANTITY DECIMAL(19,4),
    AMOUNT DECIMAL(19,4),
    USERID varchar(20) COLLATE CI,
    LOCATIONID varchar(10) COLLATE CI,
    SLIPREF varchar(20) COLLATE CI,
    PACKAGEID varchar(20) COLLATE CI
);
CREATE INDEX IF NOT EXISTS inventory.ixInvStockCardRefNum ON TBINVSTOCKCARD (REFNUM, ITEMID);
