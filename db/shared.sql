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
