-- The administrator's account reaches every table of each database of the demo set: the
-- embedded engine checks no password, but it does check privileges of every account other
-- than SYSDBA, the owner. Run by scripts/db-create after the demo data of every database;
-- the roles of db/demo/register.tsv follow it (the clerk's privileges are his role's).
--
-- ADMIN: every privilege on every table and view and EXECUTE on every procedure, with the
--   grant option, so that the roles window can hand them on to roles.
--   And the altering of generators: a new sketch's number resets ZAKAZN when GETZAKAZN
--   gives none.
-- Every other account has in the users and settings databases only what every account has
-- there (reading the own login row through LOGIN_USER, upgrading the own check value, the own
-- settings sections and the default-settings user's to read).

SET TERM ^ ;

EXECUTE BLOCK AS
  DECLARE name VARCHAR(63);
BEGIN
  FOR SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS
      WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 INTO :name DO
    EXECUTE STATEMENT 'GRANT ALL ON "' || name || '" TO USER "ADMIN" WITH GRANT OPTION';
  FOR SELECT TRIM(RDB$PROCEDURE_NAME) FROM RDB$PROCEDURES
      WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 INTO :name DO
    EXECUTE STATEMENT 'GRANT EXECUTE ON PROCEDURE "' || name || '" TO USER "ADMIN" WITH GRANT OPTION';
END^

SET TERM ; ^

GRANT ALTER ANY SEQUENCE TO USER "ADMIN";

-- ADMIN holds the server's administration role in each database: the roles window makes and
-- drops roles, and the users window changes server accounts, in that role.
GRANT RDB$ADMIN TO USER "ADMIN";
