/* a comment with ; and 'quotes' */
CREATE TABLE T (A INTEGER, B VARCHAR(10) DEFAULT 'x;y');
-- line comment ;
SET TERM ^ ;
CREATE PROCEDURE P AS BEGIN INSERT INTO T VALUES (1, 'a^b'); END^
SET TERM ; ^
INSERT INTO T VALUES (2, "quoted;name");
COMMIT;
