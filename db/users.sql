-- Users database: the system's users with their password check values, settings
-- and rights texts, roles and their privileges on the main database's objects,
-- the register of those objects, the trees of groups, and the projects.
-- Server accounts stay the server's own; this database only describes them.
--
-- Firebird 3, SQL dialect 3, default character set UTF8.
--
-- USERS.DBPASSWORD holds a salted PBKDF2 hash of the password in the text form
-- described in db/README.md ("pbkdf2-sha256$<iterations>$<salt>$<hash>", at most
-- 50 characters). Rows written by earlier versions hold the Base64 text of the
-- password; the login still accepts that form and replaces it at the next login, and an
-- administrator's login replaces every such value at once. An empty value is no password:
-- nobody logs in with it.

CREATE TABLE USERS (
  USER_NAME     VARCHAR(128) NOT NULL,  -- the server account
  SYS_USER_NAME VARCHAR(128),           -- the name typed at login
  DBPASSWORD    VARCHAR(50),            -- password check value
  GROUP_NAME    VARCHAR(128),
  UID           INTEGER,
  GID           INTEGER,
  PASSWD        VARCHAR(64),
  PRIVILEGE     INTEGER,
  COMMENT       BLOB SUB_TYPE TEXT,
  FIRST_NAME    VARCHAR(32),            -- surname
  MIDDLE_NAME   VARCHAR(32),            -- given name
  LAST_NAME     VARCHAR(32),            -- patronymic
  FULL_NAME     COMPUTED BY (TRIM(COALESCE(FIRST_NAME, '') || ' ' ||
                                  COALESCE(MIDDLE_NAME, '') || ' ' ||
                                  COALESCE(LAST_NAME, ''))),
  ROLEID        INTEGER,                -- NAMEROLES
  TREEUSERID    INTEGER,                -- group in TREE_USERS
  KADRID        INTEGER,
  USERPASSW     VARCHAR(15),
  ISADMIN       CHAR(1),                -- "Y"/"N"
  SPROJECTID    INTEGER,
  CONSTRAINT PK_USERS PRIMARY KEY (USER_NAME)
);
CREATE INDEX IX_USERS_SYS_USER_NAME ON USERS (SYS_USER_NAME);
CREATE INDEX IX_USERS_TREE ON USERS (TREEUSERID);

-- The user's settings and rights texts: key = value lines.
CREATE TABLE USERSMETA (
  USER_NAME   VARCHAR(128) NOT NULL,
  VIEWUSERS   BLOB SUB_TYPE TEXT,
  VIEWSKLAD   BLOB SUB_TYPE TEXT,
  VIEWVF      BLOB SUB_TYPE TEXT,
  VIEWMENU    BLOB SUB_TYPE TEXT,
  SETSUSER    BLOB SUB_TYPE TEXT,
  VARNELSCR   BLOB SUB_TYPE TEXT,
  SECURITY    BLOB SUB_TYPE TEXT,
  USERMODULES BLOB SUB_TYPE TEXT,
  CONSTRAINT PK_USERSMETA PRIMARY KEY (USER_NAME)
);

CREATE TABLE TREE_USERS (
  TREEUSERID     INTEGER NOT NULL,
  PREVTREEUSERID INTEGER DEFAULT 0 NOT NULL,
  NAMETREEUSER   VARCHAR(75),
  CCOUNT         INTEGER DEFAULT 0 NOT NULL,
  CONSTRAINT PK_TREE_USERS PRIMARY KEY (TREEUSERID)
);

-- Roles of a project: ROLENAME is the server role, RUSROLENAME its display name.
CREATE TABLE NAMEROLES (
  ROLEID      INTEGER NOT NULL,
  ROLENAME    VARCHAR(31) NOT NULL,
  RUSROLENAME VARCHAR(75),
  SPROJECTID  INTEGER,
  CONSTRAINT PK_NAMEROLES PRIMARY KEY (ROLEID)
);

-- The register of the main database's tables ("T") and procedures ("P").
CREATE TABLE NAMETABLES (
  TABLEID      INTEGER NOT NULL,
  TABLENAME    VARCHAR(31) NOT NULL,
  RUSTABLENAME VARCHAR(75),
  TYPETABLE    CHAR(1) NOT NULL,
  TREEROLESID  INTEGER,                 -- group in TREE_ROLES
  SPROJECTID   INTEGER,
  CONSTRAINT PK_NAMETABLES PRIMARY KEY (TABLEID)
);
CREATE INDEX IX_NAMETABLES_PROJECT ON NAMETABLES (SPROJECTID, TREEROLESID);

-- Privileges of a role on one object: "Y"/"N" flags.
CREATE TABLE ROLE_TABLE (
  ROLEID     INTEGER NOT NULL,
  TABLEID    INTEGER NOT NULL,
  SPROJECTID INTEGER NOT NULL,
  ISSEL      CHAR(1),
  ISDELETE   CHAR(1),
  ISUPDATE   CHAR(1),
  ISINSERT   CHAR(1),
  ISREFERENC CHAR(1),
  ISEXEC     CHAR(1),
  CONSTRAINT PK_ROLE_TABLE PRIMARY KEY (ROLEID, TABLEID, SPROJECTID)
);

-- Groups of the register, shared by the roles window; kept per project.
CREATE TABLE TREE_ROLES (
  TREEROLESID   INTEGER NOT NULL,
  PREVTREEROLES INTEGER DEFAULT 0 NOT NULL,
  TREEROLESNAME VARCHAR(75),
  CCOUNT        INTEGER DEFAULT 0 NOT NULL,
  SPROJECTID    INTEGER,
  CONSTRAINT PK_TREE_ROLES PRIMARY KEY (TREEROLESID)
);

-- Projects: the programs that share this database (this program is project 8).
CREATE TABLE SPROJECTS (
  SPROJECTID      INTEGER NOT NULL,
  SPROJECTNAME    VARCHAR(150),
  SPROJECTDEFNAME VARCHAR(1500),        -- path of the project's reference database
  CONSTRAINT PK_SPROJECTS PRIMARY KEY (SPROJECTID)
);

CREATE TABLE FLDSPROJ (
  FLDPROJID   INTEGER NOT NULL,
  SPROJECTID  INTEGER,
  FLDPROJNAME VARCHAR(1500),
  CONSTRAINT PK_FLDSPROJ PRIMARY KEY (FLDPROJID)
);
CREATE INDEX IX_FLDSPROJ_PROJECT ON FLDSPROJ (SPROJECTID);

SET TERM ^ ;

-- UPGRADE_DBPASSWORD: the login replaces a check value of the older form by a hash once the
-- user has logged in with it. Only the caller's own row changes, only from the value that
-- was checked, and only to a value of the hashed form; UPGRADED is 1 when it changed.
CREATE PROCEDURE UPGRADE_DBPASSWORD (OLD_VALUE VARCHAR(50), NEW_VALUE VARCHAR(50))
RETURNS (UPGRADED INTEGER)
AS
BEGIN
  UPGRADED = 0;
  IF (NEW_VALUE NOT STARTING WITH 'pbkdf2-sha256$') THEN EXIT;
  UPDATE USERS U SET U.DBPASSWORD = :NEW_VALUE
  WHERE U.USER_NAME = CURRENT_USER AND COALESCE(U.DBPASSWORD, '') = :OLD_VALUE;
  UPGRADED = ROW_COUNT;
END^

-- LOGIN_USER: what the login needs of its own row, for the name typed: the account, the
-- password check value and the settings and rights texts. It answers only for the connected
-- account (the server checked that account's password in server mode), so no account reads
-- another's check value: the users tables themselves are not readable by every account.
CREATE PROCEDURE LOGIN_USER (SYS_NAME VARCHAR(128))
RETURNS (USER_NAME VARCHAR(128), DBPASSWORD VARCHAR(50), SETSUSER BLOB SUB_TYPE TEXT,
         SECURITY BLOB SUB_TYPE TEXT, VIEWSKLAD BLOB SUB_TYPE TEXT, VIEWVF BLOB SUB_TYPE TEXT)
AS
BEGIN
  FOR SELECT U.USER_NAME, U.DBPASSWORD, M.SETSUSER, M.SECURITY, M.VIEWSKLAD, M.VIEWVF
      FROM USERS U LEFT JOIN USERSMETA M ON M.USER_NAME = U.USER_NAME
      WHERE U.SYS_USER_NAME = :SYS_NAME AND U.USER_NAME = CURRENT_USER
      INTO :USER_NAME, :DBPASSWORD, :SETSUSER, :SECURITY, :VIEWSKLAD, :VIEWVF
  DO SUSPEND;
END^

SET TERM ; ^

-- Every account that logs in reads its own login row through LOGIN_USER and may upgrade its
-- own check value through UPGRADE_DBPASSWORD; the password check is the program's. Reading and
-- changing the users tables is the administrator's (grants of the set).
GRANT SELECT ON USERS TO PROCEDURE LOGIN_USER;
GRANT SELECT ON USERSMETA TO PROCEDURE LOGIN_USER;
GRANT EXECUTE ON PROCEDURE LOGIN_USER TO PUBLIC;
GRANT SELECT, UPDATE ON USERS TO PROCEDURE UPGRADE_DBPASSWORD;
GRANT EXECUTE ON PROCEDURE UPGRADE_DBPASSWORD TO PUBLIC;
