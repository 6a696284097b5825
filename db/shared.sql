-- Tables that both the main and the catalogue database hold.
--
-- The main database joins element types and door systems in its consumption and
-- sketch queries; the catalogue database joins the customers to its colour rows
-- (the suppliers). Each of the two databases therefore carries these three tables;
-- when one file serves as both (the demo set), they exist once.
--
-- Column types follow db/README.md: money DOUBLE PRECISION, lengths, quantities,
-- rates, percents and coefficients NUMERIC(18,4), texts VARCHAR in UTF8, memos
-- BLOB SUB_TYPE TEXT, pictures and other opaque data BLOB SUB_TYPE 0.

-- Element types: one row per kind of part (panel, drawer, rail, lamp ...).
CREATE TABLE TYPEELEM (
  TYPEELEMID     INTEGER NOT NULL,
  EDIZM          VARCHAR(15),          -- unit of measure (EDIZM.EDIZM)
  NAMETYPEELEM   VARCHAR(50),
  KOEFOTHOD      NUMERIC(18,4),        -- waste allowance in per cent
  TREETYPEELEMID INTEGER,              -- branch in TREETYPEELEM (catalogue)
  COMMENT        BLOB SUB_TYPE TEXT,
  CONSTRAINT PK_TYPEELEM PRIMARY KEY (TYPEELEMID)
);
CREATE INDEX IX_TYPEELEM_TREE ON TYPEELEM (TREETYPEELEMID);

-- Door systems, each with the script that sets the door parameters of a model.
CREATE TABLE SYST (
  SYSTID      INTEGER NOT NULL,
  SYSTNAME    VARCHAR(25),
  PARAMSYSTEM BLOB SUB_TYPE 0,
  SYSSCRIPT   BLOB SUB_TYPE TEXT,
  CONSTRAINT PK_SYST PRIMARY KEY (SYSTID)
);

-- Customers (firms and private persons); the catalogue's colour rows name their
-- suppliers by KODF.
CREATE TABLE FIRMS (
  KODF       INTEGER NOT NULL,
  NAMEF      VARCHAR(75),
  FIRMTREEID INTEGER,                  -- branch in FIRM_TREE (main)
  FIO        VARCHAR(75),
  CITYF      VARCHAR(50),
  ADRESF     VARCHAR(125),
  STRITF     VARCHAR(15),              -- house number
  KVARTF     VARCHAR(10),              -- flat number
  TELEFONS   BLOB SUB_TYPE TEXT,
  SKIDKAFIRM NUMERIC(18,4),            -- the customer's discount in per cent
  PRIMECH    BLOB SUB_TYPE TEXT,
  CONSTRAINT PK_FIRMS PRIMARY KEY (KODF)
);
CREATE INDEX IX_FIRMS_TREE ON FIRMS (FIRMTREEID);

-- Change marks of tables: a workstation that keeps a table in memory (the reference
-- data of the calculation) reads the marks before it uses it and reads the table
-- again when its mark moved. A watched table has a trigger that calls
-- DEDAR_CHANGED with its name (see db/README.md). Each connection counts its own
-- changes in a row of its own, so writers never wait for each other; a table's
-- mark is the sum of its rows' counts, which grows with every committed change in
-- whatever order transactions commit. When a connection ends, its counts move to
-- the table's row of connection 0, which leaves the sum as it was.
CREATE TABLE DEDAR_CHANGES (
  ATTACHMENTID  BIGINT NOT NULL,       -- CURRENT_CONNECTION of the writer; 0: ended ones
  TABLENAME     VARCHAR(31) NOT NULL,
  TRANSACTIONID BIGINT,                -- the transaction counted last
  CHANGEN       BIGINT NOT NULL,
  CONSTRAINT PK_DEDAR_CHANGES PRIMARY KEY (ATTACHMENTID, TABLENAME)
);

SET TERM ^ ;

-- DEDAR_CHANGED: counts a change of TABLENAME by the current connection, once per
-- transaction (a price list of many rows costs one update). The count lives in the
-- row, so an undone statement undoes its count as well.
CREATE PROCEDURE DEDAR_CHANGED (TABLENAME VARCHAR(31))
AS
BEGIN
  UPDATE DEDAR_CHANGES SET CHANGEN = CHANGEN + 1, TRANSACTIONID = CURRENT_TRANSACTION
    WHERE ATTACHMENTID = CURRENT_CONNECTION AND TABLENAME = :TABLENAME
      AND TRANSACTIONID IS DISTINCT FROM CURRENT_TRANSACTION;
  IF (ROW_COUNT = 0 AND NOT EXISTS (SELECT 1 FROM DEDAR_CHANGES
                                    WHERE ATTACHMENTID = CURRENT_CONNECTION
                                      AND TABLENAME = :TABLENAME)) THEN
    INSERT INTO DEDAR_CHANGES (ATTACHMENTID, TABLENAME, TRANSACTIONID, CHANGEN)
      VALUES (CURRENT_CONNECTION, :TABLENAME, CURRENT_TRANSACTION, 1);
END^

-- DEDAR_CHANGES_END: an ending connection's counts move to connection 0. When
-- another connection ends at the same moment and one of them has to wait, the
-- waiting one keeps its rows; the marks stay right either way.
CREATE TRIGGER DEDAR_CHANGES_END ON DISCONNECT
AS
DECLARE VARIABLE T VARCHAR(31);
DECLARE VARIABLE N BIGINT;
BEGIN
  FOR SELECT TABLENAME, CHANGEN FROM DEDAR_CHANGES
      WHERE ATTACHMENTID = CURRENT_CONNECTION INTO :T, :N
  DO BEGIN
    UPDATE DEDAR_CHANGES SET CHANGEN = CHANGEN + :N WHERE ATTACHMENTID = 0 AND TABLENAME = :T;
    IF (ROW_COUNT = 0) THEN
      INSERT INTO DEDAR_CHANGES (ATTACHMENTID, TABLENAME, CHANGEN) VALUES (0, :T, :N);
    DELETE FROM DEDAR_CHANGES WHERE ATTACHMENTID = CURRENT_CONNECTION AND TABLENAME = :T;
  END
  WHEN ANY DO BEGIN END
END^

-- The counting runs for whoever changes a watched table; every account reads the marks.
GRANT SELECT, INSERT, UPDATE ON DEDAR_CHANGES TO PROCEDURE DEDAR_CHANGED^
GRANT SELECT, INSERT, UPDATE, DELETE ON DEDAR_CHANGES TO TRIGGER DEDAR_CHANGES_END^
GRANT SELECT ON DEDAR_CHANGES TO PUBLIC^

-- Element types are read into memory by the calculation.
CREATE TRIGGER TYPEELEM_CHANGED FOR TYPEELEM AFTER INSERT OR UPDATE OR DELETE
AS BEGIN EXECUTE PROCEDURE DEDAR_CHANGED('TYPEELEM'); END^
GRANT EXECUTE ON PROCEDURE DEDAR_CHANGED TO TRIGGER TYPEELEM_CHANGED^

SET TERM ; ^
