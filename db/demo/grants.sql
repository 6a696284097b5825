-- The demo users' database accounts reach the tables of each database of the demo set: the
-- embedded engine checks no password, but it does check privileges of every account other
-- than SYSDBA, the owner. Run by scripts/db-create after the demo data of every database.
--
-- ADMIN: every privilege on every table and view and EXECUTE on every procedure, with the
--   grant option, so that the roles window can hand them on to roles.
--   And the altering of generators: a new sketch's number resets ZAKAZN when GETZAKAZN
--   gives none.
-- CLERK: the same without the grant option, except in the users database, where the clerk
--   has only what every account has there (reading the own login row through LOGIN_USER,
--   upgrading the own check value), and in the settings database, where the clerk reaches the
--   sections only as every account does (his own, and the default-settings user's to read).
--   What a user may do in the program is decided by the rights texts of USERSMETA.

SET TERM ^ ;

EXECUTE BLOCK AS
  DECLARE name VARCHAR(63);
  DECLARE users_db SMALLINT;
BEGIN
  users_db = IIF(EXISTS(SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'USERSMETA'), 1, 0);
  FOR SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS
      WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 INTO :name DO
  BEGIN
    EXECUTE STATEMENT 'GRANT ALL ON "' || name || '" TO USER "ADMIN" WITH GRANT OPTION';
    IF (users_db = 0 AND name NOT IN ('SECTIONS', 'DEFAULTSETTINGS')) THEN
      EXECUTE STATEMENT 'GRANT ALL ON "' || name || '" TO USER "CLERK"';
  END
  FOR SELECT TRIM(RDB$PROCEDURE_NAME) FROM RDB$PROCEDURES
      WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 INTO :name DO
  BEGIN
    EXECUTE STATEMENT 'GRANT EXECUTE ON PROCEDURE "' || name || '" TO USER "ADMIN" WITH GRANT OPTION';
    IF (users_db = 0) THEN
      EXECUTE STATEMENT 'GRANT EXECUTE ON PROCEDURE "' || name || '" TO USER "CLERK"';
  END
END^

SET TERM ; ^

GRANT ALTER ANY SEQUENCE TO USER "ADMIN";

-- ADMIN holds the server's administration role in each database: the roles window makes and
-- drops roles, and the users window changes server accounts, in that role.
GRANT RDB$ADMIN TO USER "ADMIN";
