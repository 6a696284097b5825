-- Main database: orders and their sketches, customers, shops, staff, order types,
-- currency names and rates, material consumption, the archives, and the
-- database-error dictionary. It also holds TYPEELEM, SYST and FIRMS (db/shared.sql).
--
-- Firebird 3, SQL dialect 3, default character set UTF8. Column types follow
-- db/README.md: money DOUBLE PRECISION; lengths, quantities, rates, percents and
-- coefficients NUMERIC(18,4) (the program's fixed-point type has four decimals);
-- memos BLOB SUB_TYPE TEXT; stored sketches and pictures BLOB SUB_TYPE 0.
-- No foreign keys: the windows delete rows independently (an order keeps its
-- sketches, a sketch its consumption rows), as the program expects.

-- Orders: one row groups any number of sketches (ZAKAZ).
CREATE TABLE GROUPZAKAZ (
  GROUPZAKID         INTEGER NOT NULL,
  TYPEZAKID          INTEGER,           -- TYPEZAK
  TOCHKID            INTEGER,           -- TOCHK (shop)
  KODF               INTEGER,           -- FIRMS (customer)
  NZAKAZ             INTEGER,           -- order number
  NZAKNEOF           INTEGER,           -- second ("факт") number
  SUMMAZAKAZ         DOUBLE PRECISION,
  DATAOPLAT          TIMESTAMP,         -- payment date; journals filter on it
  OPLATAGRN          DOUBLE PRECISION,
  OPLATADOLL         DOUBLE PRECISION,
  OSTATOKGRN         DOUBLE PRECISION,
  OSTATOKDOLL        DOUBLE PRECISION,
  PRIMECHGZ          BLOB SUB_TYPE TEXT,
  KOLIZDEL           INTEGER,
  MONTAGKACHESTV     CHAR(1),           -- montage letter: "Y"/"N"
  MONTAGVSROK        CHAR(1),           -- "Y"/"N"
  PORADOKPOSLEMONTAG CHAR(1),           -- "Y"/"N"
  WORKMENEGER        CHAR(1),           -- "П" good, "Х" bad (stored in this pairing)
  ISTINF             CHAR(1),           -- "1" TV .. "5" other
  ANOTHERZAMECH      VARCHAR(250),
  SMONTIROVANO       TIMESTAMP,
  DATEZAMER          TIMESTAMP,
  DATEPROIZV         TIMESTAMP,
  DATEDOSTAV         TIMESTAMP,
  DATEMONTAG         TIMESTAMP,
  DATEMONTAG2        TIMESTAMP,
  MENEGER            INTEGER,           -- MENEGER.MENEGERID, department 2
  ZAMERSCH           INTEGER,           -- department 3
  PROIZV             INTEGER,           -- department 4
  DOSTAV             INTEGER,           -- department 5
  MONTAG             INTEGER,           -- department 6
  WHOPRINAL          INTEGER,           -- department 1
  AVTOCALCSUM        CHAR(1),           -- "Y"/"N"
  AVTOCALCIZD        CHAR(1),           -- "Y"/"N"
  CONSTRAINT PK_GROUPZAKAZ PRIMARY KEY (GROUPZAKID)
);
CREATE INDEX IX_GROUPZAKAZ_DATAOPLAT ON GROUPZAKAZ (DATAOPLAT);
-- The orders journal's own order: its first screen is read along this index, never sorted.
CREATE INDEX IX_GROUPZAKAZ_NZAKAZ ON GROUPZAKAZ (NZAKAZ, NZAKNEOF);
CREATE INDEX IX_GROUPZAKAZ_DATEMONTAG ON GROUPZAKAZ (DATEMONTAG);

-- Sketches: one cabinet each. MODELSHKAF holds the model's XML (Windows-1251
-- bytes) as plain text, or zlib-compressed when COMPRESSION is 'ZLIB'.
CREATE TABLE ZAKAZ (
  DOCDATE      TIMESTAMP NOT NULL,
  DOCN         INTEGER NOT NULL,
  GROUPZAKID   INTEGER,                 -- GROUPZAKAZ
  SYSTID       INTEGER,                 -- SYST (door system)
  COMPRESSION  VARCHAR(5),              -- 'ZLIB', NULL/empty, legacy 'BPE', 'SQZ'
  ESKIZN       INTEGER,                 -- sketch number within its order
  SUMZAKAZDOLL DOUBLE PRECISION,
  CHISTOV      CHAR(1),
  USERNAME     VARCHAR(128),            -- the typed login name
  DATECREATE   TIMESTAMP,
  MODELSHKAF   BLOB SUB_TYPE 0,
  TYPEMODEL    VARCHAR(2),              -- '2D'
  KOEFNACENK   NUMERIC(18,4),           -- markup coefficient
  SKIDKA       NUMERIC(18,4),           -- discount in per cent
  DOCNNEOF     INTEGER,                 -- earlier per-period numbers, read by the
  DOCNOFIC     INTEGER,                 -- reference data's old number queries
  CONSTRAINT PK_ZAKAZ PRIMARY KEY (DOCDATE, DOCN)
);
CREATE INDEX IX_ZAKAZ_GROUPZAKID ON ZAKAZ (GROUPZAKID);
-- A sketch's number within its order is the order's own: two workstations that add a
-- sketch to one order at once cannot both take the same number (the later one takes the
-- next). Sketches without an order or a number stay out of it.
CREATE UNIQUE INDEX UX_ZAKAZ_ESKIZN ON ZAKAZ COMPUTED BY
  (CASE WHEN GROUPZAKID IS NOT NULL AND ESKIZN IS NOT NULL THEN GROUPZAKID || '/' || ESKIZN END);
CREATE DESCENDING INDEX IX_ZAKAZ_DOCN ON ZAKAZ (DOCN);

-- Numbers of new sketches.
CREATE GENERATOR ZAKAZN;

-- Material consumption of a sketch. RASHID is numbered per sketch.
CREATE TABLE RASHOD (
  DOCDATE    TIMESTAMP NOT NULL,
  DOCN       INTEGER NOT NULL,
  RASHID     INTEGER NOT NULL,
  SYSTID     INTEGER,
  TYPEELEMID INTEGER,
  RAZMER     VARCHAR(75),
  EDIZM      VARCHAR(15),
  TOLST      NUMERIC(18,4),
  POWER      NUMERIC(18,4),
  COLORNAME  VARCHAR(15),
  KOL        NUMERIC(18,4),
  CENA       DOUBLE PRECISION,
  CONSTRAINT PK_RASHOD PRIMARY KEY (DOCDATE, DOCN, RASHID)
);

-- Calculation rows of a sketch; new rows all carry CALCZAKID 0, so the table
-- has no key of its own.
CREATE TABLE CALCZAK (
  CALCZAKID INTEGER,
  DOCDATE   TIMESTAMP,
  DOCN      INTEGER
);
CREATE INDEX IX_CALCZAK_DOC ON CALCZAK (DOCDATE, DOCN);

-- Order types, shops, departments and staff.
CREATE TABLE TYPEZAK (
  TYPEZAKID   INTEGER NOT NULL,
  TYPEZAKNAME VARCHAR(75),
  CONSTRAINT PK_TYPEZAK PRIMARY KEY (TYPEZAKID)
);

CREATE TABLE TOCHK (
  TOCHKID      INTEGER NOT NULL,
  TOCHKNAME    VARCHAR(150),
  ADRESS       VARCHAR(512),
  TELEPHONES   VARCHAR(150),
  FAXES        VARCHAR(150),
  E_MAIL       VARCHAR(255),
  CONSTRUCTORS VARCHAR(255),
  OLDTOCHK     CHAR(1),                 -- "Y": no longer in use
  CONSTRAINT PK_TOCHK PRIMARY KEY (TOCHKID)
);

-- Departments 1 accepted the order, 2 managers, 3 measurers, 4 production,
-- 5 delivery, 6 montage.
CREATE TABLE TYPEOTDEL (
  TYPEOTDELID   INTEGER NOT NULL,
  NAMETYPEOTDEL VARCHAR(75),
  CONSTRAINT PK_TYPEOTDEL PRIMARY KEY (TYPEOTDELID)
);

CREATE TABLE MENEGER (
  MENEGERID   INTEGER NOT NULL,
  TYPEOTDELID INTEGER,
  MENEGERNAME VARCHAR(75),
  CONSTRAINT PK_MENEGER PRIMARY KEY (MENEGERID)
);
CREATE INDEX IX_MENEGER_OTDEL ON MENEGER (TYPEOTDELID);

-- The customers' tree of branches (FIRMS.FIRMTREEID); its procedures and
-- child-count triggers are generated (db/trees.tsv).
CREATE TABLE FIRM_TREE (
  FIRMTREEID    INTEGER NOT NULL,
  FIRMTREE_PREV INTEGER DEFAULT 0 NOT NULL,
  FIRMTREE_NAME VARCHAR(75),
  CCOUNT        INTEGER DEFAULT 0 NOT NULL,
  CONSTRAINT PK_FIRM_TREE PRIMARY KEY (FIRMTREEID)
);

-- Currency names and rates by date.
CREATE TABLE NAMEVAL (
  SOKRVAL VARCHAR(5) NOT NULL,
  VALNAME VARCHAR(25),
  CONSTRAINT PK_NAMEVAL PRIMARY KEY (SOKRVAL)
);

CREATE TABLE KURSGRUP (
  DATEKURSGR TIMESTAMP NOT NULL,
  CONSTRAINT PK_KURSGRUP PRIMARY KEY (DATEKURSGR)
);

CREATE TABLE VALUTA (
  VALUTAID   INTEGER NOT NULL,
  DATEKURSGR TIMESTAMP NOT NULL,
  SOKRVAL    VARCHAR(5) NOT NULL,
  KURSVAL    NUMERIC(18,4),
  CONSTRAINT PK_VALUTA PRIMARY KEY (VALUTAID)
);
CREATE INDEX IX_VALUTA_DATE ON VALUTA (DATEKURSGR, SOKRVAL);

-- Archive of consumption per period.
CREATE TABLE GROUPARH (
  DATEARHOT TIMESTAMP NOT NULL,
  DATEARHDO TIMESTAMP NOT NULL,
  CONSTRAINT PK_GROUPARH PRIMARY KEY (DATEARHOT, DATEARHDO)
);

-- PARAMCALC takes the list's "Параметры" text, which is up to 150 characters.
CREATE TABLE ARHRASH (
  ARHRASHID    INTEGER NOT NULL,
  DATEARHOT    TIMESTAMP NOT NULL,
  DATEARHDO    TIMESTAMP NOT NULL,
  COLORNAME    VARCHAR(15),
  EDIZM        VARCHAR(15),
  TYPEELEMID   INTEGER,
  TOLST        INTEGER,
  POWER        INTEGER,
  KOLFULL      NUMERIC(18,4),
  SUMCENA      DOUBLE PRECISION,
  RAZMER       VARCHAR(75),
  PARAMCALC    VARCHAR(150),
  NAMETYPEELEM VARCHAR(50),
  CONSTRAINT PK_ARHRASH PRIMARY KEY (DATEARHOT, DATEARHDO, ARHRASHID)
);

-- Archive of the made-cabinets list per period.
CREATE TABLE GROUPZAK (
  DATEZAKOT TIMESTAMP NOT NULL,
  DATEZAKDO TIMESTAMP NOT NULL,
  CONSTRAINT PK_GROUPZAK PRIMARY KEY (DATEZAKOT, DATEZAKDO)
);

CREATE TABLE ARHZAK (
  ARHZAKID  INTEGER NOT NULL,
  DATEZAKOT TIMESTAMP NOT NULL,
  DATEZAKDO TIMESTAMP NOT NULL,
  NZAKAZ    INTEGER,
  DATAOPLAT TIMESTAMP,
  ESKIZN    INTEGER,
  CONSTRAINT PK_ARHZAK PRIMARY KEY (DATEZAKOT, DATEZAKDO, ARHZAKID)
);

-- Database-error dictionary: the server's message and the user's text for it.
CREATE TABLE ERR_NAT (
  ERRID          INTEGER NOT NULL,
  CLASSNAME_ERR  VARCHAR(255),
  MESSAGE_ERR    BLOB SUB_TYPE TEXT,     -- the lookup key, compared whole
  MESSAGE_NATIVE BLOB SUB_TYPE TEXT,
  CONSTRAINT PK_ERR_NAT PRIMARY KEY (ERRID)
);

SET TERM ^ ;

-- GETZAKAZN: the number of the next sketch, one row with DOCNNEW. Each call
-- takes the next value of ZAKAZN; when ZAKAZ already holds that number or a
-- larger one (rows imported or numbered by hand), the generator first moves
-- past the largest DOCN, so a number is never handed out twice.
CREATE PROCEDURE GETZAKAZN
RETURNS (DOCNNEW INTEGER)
AS
DECLARE VARIABLE MAXDOCN INTEGER;
BEGIN
  DOCNNEW = GEN_ID(ZAKAZN, 1);
  SELECT MAX(DOCN) FROM ZAKAZ INTO :MAXDOCN;
  IF (MAXDOCN IS NOT NULL AND DOCNNEW <= MAXDOCN) THEN
    DOCNNEW = GEN_ID(ZAKAZN, MAXDOCN + 1 - DOCNNEW);
  SUSPEND;
END^
-- Every user may take a number: the procedure moves the generator, not the caller.
GRANT USAGE ON SEQUENCE ZAKAZN TO PROCEDURE GETZAKAZN^

-- COPY_KURS: the rates of DATEKURSGR become the rates of NEWDATE. The date row
-- of NEWDATE is created when missing; a currency that NEWDATE already has keeps
-- its rate (nothing typed for the new date is lost), the others are copied with
-- new VALUTAID values (largest plus one).
CREATE PROCEDURE COPY_KURS (DATEKURSGR TIMESTAMP, NEWDATE TIMESTAMP)
AS
DECLARE VARIABLE SOKR VARCHAR(5);
DECLARE VARIABLE KURS NUMERIC(18,4);
DECLARE VARIABLE NEXTID INTEGER;
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM KURSGRUP WHERE DATEKURSGR = :NEWDATE)) THEN
    INSERT INTO KURSGRUP (DATEKURSGR) VALUES (:NEWDATE);
  IF (DATEKURSGR IS NOT DISTINCT FROM NEWDATE) THEN EXIT;
  SELECT COALESCE(MAX(VALUTAID), 0) FROM VALUTA INTO :NEXTID;
  FOR SELECT V.SOKRVAL, V.KURSVAL FROM VALUTA V
      WHERE V.DATEKURSGR = :DATEKURSGR
        AND NOT EXISTS (SELECT 1 FROM VALUTA N
                        WHERE N.DATEKURSGR = :NEWDATE AND N.SOKRVAL = V.SOKRVAL)
      ORDER BY V.VALUTAID
      INTO :SOKR, :KURS
  DO BEGIN
    NEXTID = NEXTID + 1;
    INSERT INTO VALUTA (VALUTAID, DATEKURSGR, SOKRVAL, KURSVAL)
      VALUES (:NEXTID, :NEWDATE, :SOKR, :KURS);
  END
END^

-- ARHZAK_CREATE: stores the made-cabinets list of the orders paid from DATEOT
-- to DATEDO (both days included whole, whatever the time of payment on the last)
-- as the archive of that period: one line per sketch
-- of each order, one line with an empty ESKIZN for an order without sketches,
-- ordered by order number and sketch number, ARHZAKID numbered from 1. A period
-- archived before is replaced by the current list.
CREATE PROCEDURE ARHZAK_CREATE (DATEOT TIMESTAMP, DATEDO TIMESTAMP)
AS
DECLARE VARIABLE N INTEGER = 0;
DECLARE VARIABLE NZAK INTEGER;
DECLARE VARIABLE OPLAT TIMESTAMP;
DECLARE VARIABLE ESK INTEGER;
BEGIN
  DELETE FROM ARHZAK WHERE DATEZAKOT = :DATEOT AND DATEZAKDO = :DATEDO;
  IF (NOT EXISTS (SELECT 1 FROM GROUPZAK
                  WHERE DATEZAKOT = :DATEOT AND DATEZAKDO = :DATEDO)) THEN
    INSERT INTO GROUPZAK (DATEZAKOT, DATEZAKDO) VALUES (:DATEOT, :DATEDO);
  FOR SELECT GZ.NZAKAZ, GZ.DATAOPLAT, Z.ESKIZN
      FROM GROUPZAKAZ GZ LEFT JOIN ZAKAZ Z ON Z.GROUPZAKID = GZ.GROUPZAKID
      WHERE GZ.DATAOPLAT >= :DATEOT AND GZ.DATAOPLAT < DATEADD(1 DAY TO CAST(:DATEDO AS DATE))
      ORDER BY GZ.NZAKAZ, Z.ESKIZN, GZ.GROUPZAKID, Z.DOCN
      INTO :NZAK, :OPLAT, :ESK
  DO BEGIN
    N = N + 1;
    INSERT INTO ARHZAK (ARHZAKID, DATEZAKOT, DATEZAKDO, NZAKAZ, DATAOPLAT, ESKIZN)
      VALUES (:N, :DATEOT, :DATEDO, :NZAK, :OPLAT, :ESK);
  END
END^

-- MONTAGSTAT: counts of the montage letters' answers over the orders whose
-- montage (DATEMONTAG) lies from DATEOT to DATEDO, both days included whole. One row.
-- WORKMENEGER holds "П" for a good and "Х" for a bad manager's work; ISTINF
-- "1" TV, "2" newspaper, "3" radio, "4" mail, "5" other.
CREATE PROCEDURE MONTAGSTAT (DATEOT TIMESTAMP, DATEDO TIMESTAMP)
RETURNS (
  MONTAG_KACH_Y INTEGER, MONTAG_KACH_N INTEGER,
  MONTAG_SROK_Y INTEGER, MONTAG_SROK_N INTEGER,
  PORADOK_Y INTEGER, PORADOK_N INTEGER,
  MENEGER_GOOD INTEGER, MENEGER_BED INTEGER,
  INF_TV INTEGER, INF_GAZETA INTEGER, INF_RADIO INTEGER, INF_POST INTEGER,
  INF_ANOTHER INTEGER)
AS
BEGIN
  SELECT
    COUNT(CASE WHEN MONTAGKACHESTV = 'Y' THEN 1 END),
    COUNT(CASE WHEN MONTAGKACHESTV = 'N' THEN 1 END),
    COUNT(CASE WHEN MONTAGVSROK = 'Y' THEN 1 END),
    COUNT(CASE WHEN MONTAGVSROK = 'N' THEN 1 END),
    COUNT(CASE WHEN PORADOKPOSLEMONTAG = 'Y' THEN 1 END),
    COUNT(CASE WHEN PORADOKPOSLEMONTAG = 'N' THEN 1 END),
    COUNT(CASE WHEN WORKMENEGER = 'П' THEN 1 END),
    COUNT(CASE WHEN WORKMENEGER = 'Х' THEN 1 END),
    COUNT(CASE WHEN ISTINF = '1' THEN 1 END),
    COUNT(CASE WHEN ISTINF = '2' THEN 1 END),
    COUNT(CASE WHEN ISTINF = '3' THEN 1 END),
    COUNT(CASE WHEN ISTINF = '4' THEN 1 END),
    COUNT(CASE WHEN ISTINF = '5' THEN 1 END)
  FROM GROUPZAKAZ
  WHERE DATEMONTAG >= :DATEOT AND DATEMONTAG < DATEADD(1 DAY TO CAST(:DATEDO AS DATE))
  INTO :MONTAG_KACH_Y, :MONTAG_KACH_N, :MONTAG_SROK_Y, :MONTAG_SROK_N,
       :PORADOK_Y, :PORADOK_N, :MENEGER_GOOD, :MENEGER_BED,
       :INF_TV, :INF_GAZETA, :INF_RADIO, :INF_POST, :INF_ANOTHER;
  SUSPEND;
END^

-- SETEVENT: posts the database event named EVENT to the listening clients.
CREATE PROCEDURE SETEVENT (EVENT VARCHAR(127))
AS
BEGIN
  POST_EVENT :EVENT;
END^

SET TERM ; ^

-- The calculation keeps the rates it read; the change marks of VALUTA
-- (DEDAR_CHANGES, db/shared.sql) tell it when to read them again.
SET TERM ^ ;
CREATE TRIGGER VALUTA_CHANGED FOR VALUTA AFTER INSERT OR UPDATE OR DELETE
AS BEGIN EXECUTE PROCEDURE DEDAR_CHANGED('VALUTA'); END^
GRANT EXECUTE ON PROCEDURE DEDAR_CHANGED TO TRIGGER VALUTA_CHANGED^
SET TERM ; ^
