-- Settings database: named sections of settings per program and user (grid
-- layouts, window placements).
--
-- Firebird 3, SQL dialect 3, default character set UTF8.

-- One row per program and user.
CREATE TABLE PROJECTS (
  PROJID   INTEGER NOT NULL,
  PROGNAME VARCHAR(255),                -- the program's file name, no folder
  USERNAME VARCHAR(128),
  CONSTRAINT PK_PROJECTS PRIMARY KEY (PROJID)
);
CREATE INDEX IX_PROJECTS_PROG ON PROJECTS (PROGNAME, USERNAME);

-- SECTIONID is numbered per program and user, so the key is the pair.
CREATE TABLE SECTIONS (
  SECTIONID   INTEGER NOT NULL,
  PROJID      INTEGER NOT NULL,
  SECTIONNAME VARCHAR(75),
  INIINFO     BLOB SUB_TYPE TEXT,
  CONSTRAINT PK_SECTIONS PRIMARY KEY (PROJID, SECTIONID)
);
CREATE INDEX IX_SECTIONS_NAME ON SECTIONS (SECTIONNAME);

SET TERM ^ ;

-- DEL_INI_INFO: removes the section SECTIONNAME of the program PROGNAME and the
-- user USERNAME (of every PROJECTS row of that pair).
CREATE PROCEDURE DEL_INI_INFO (USERNAME VARCHAR(128), PROGNAME VARCHAR(255),
                               SECTIONNAME VARCHAR(75))
AS
BEGIN
  DELETE FROM SECTIONS S
  WHERE S.SECTIONNAME = :SECTIONNAME
    AND S.PROJID IN (SELECT P.PROJID FROM PROJECTS P
                     WHERE P.PROGNAME = :PROGNAME AND P.USERNAME = :USERNAME);
END^

SET TERM ; ^

-- Every user keeps his own sections and reads the default-settings user's, each under his
-- own database account: the store's tables are open to all accounts.
GRANT SELECT, INSERT, UPDATE, DELETE ON PROJECTS TO PUBLIC;
GRANT SELECT, INSERT, UPDATE, DELETE ON SECTIONS TO PUBLIC;
GRANT EXECUTE ON PROCEDURE DEL_INI_INFO TO PUBLIC;
