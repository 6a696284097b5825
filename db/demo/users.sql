-- Demo users database: an administrator with every right and a clerk with a plain
-- access level, their settings and rights texts, two roles with a few privileges,
-- the register of some main-database objects, and this program's project (8).
-- The password check values are filled in by scripts/db-create (@ADMIN_HASH@,
-- @CLERK_HASH@) from the demo passwords it is given; no password is stored here.

INSERT INTO SPROJECTS (SPROJECTID, SPROJECTNAME, SPROJECTDEFNAME) VALUES (8, 'Дедар', NULL);

INSERT INTO TREE_USERS (TREEUSERID, PREVTREEUSERID, NAMETREEUSER) VALUES (1, 0, 'Пользователи');
INSERT INTO TREE_USERS (TREEUSERID, PREVTREEUSERID, NAMETREEUSER) VALUES (2, 1, 'Администраторы');
INSERT INTO TREE_USERS (TREEUSERID, PREVTREEUSERID, NAMETREEUSER) VALUES (3, 1, 'Офис');

INSERT INTO NAMEROLES (ROLEID, ROLENAME, RUSROLENAME, SPROJECTID) VALUES (1, 'Administrator', 'Администратор', 8);
INSERT INTO NAMEROLES (ROLEID, ROLENAME, RUSROLENAME, SPROJECTID) VALUES (2, 'Operator', 'Оператор', 8);

INSERT INTO USERS (USER_NAME, SYS_USER_NAME, DBPASSWORD, FIRST_NAME, MIDDLE_NAME, LAST_NAME,
                   ROLEID, TREEUSERID, ISADMIN, SPROJECTID)
  VALUES ('ADMIN', 'admin', '@ADMIN_HASH@', 'Админов', 'Сергей', 'Петрович', 1, 2, 'Y', 8);
INSERT INTO USERS (USER_NAME, SYS_USER_NAME, DBPASSWORD, FIRST_NAME, MIDDLE_NAME, LAST_NAME,
                   ROLEID, TREEUSERID, ISADMIN, SPROJECTID)
  VALUES ('CLERK', 'clerk', '@CLERK_HASH@', 'Офисная', 'Анна', 'Ивановна', 2, 3, 'N', 8);

INSERT INTO USERSMETA (USER_NAME, SETSUSER, SECURITY, VIEWSKLAD, VIEWVF) VALUES ('ADMIN',
'// Настройки администратора
ОтчётыВБазеДанных = Да
ТекущийЯзык = Ru
TmpКаталог = Tmp
РежимРаботы = FullMode
АвтоСохранениеТаблицы = Да',
'// Все права
ПраваДоступа = 0
АдминистраторВсехМодулей = Да
АдминистраторСклада = Да
АдминистраторПринтеров = Да
МожетИзменятьШаблонОтчётов = Да
МожетРедактироватьРезультирующийДокумент = Да
МожетРедактироватьМеню = Да
МожетРедактироватьВидимостьСтолбцовТаблицы = Да
МожетРедактироватьНазваниеСтолбцовТаблицы = Да
СохранятьСостояниеТаблицы = Да
НастройкиТаблицыПоУмолчаниюИзПользователя = admin
МожетНастраиватьРабочийСтол = Да
МожетИзменятьСправочники = Да
МожетИзменятьСправочникиКоэффициентов = Да
МожетИзменятьБазовыеЦены = Да
МожетИзменятьСистемныеСправочники = Да
МожетРедактироватьНовости = Да',
'МожетРаботатьСоВсемиСкладами = Да',
'МожетРаботатьСоВсемиФирмами = Да');
INSERT INTO USERSMETA (USER_NAME, SETSUSER, SECURITY, VIEWSKLAD, VIEWVF) VALUES ('CLERK',
'ОтчётыВБазеДанных = Да
ТекущийЯзык = Ru
РежимРаботы = FastMode',
'// Приём заказов: журналы и эскизы, без администрирования
ПраваДоступа = 50
СохранятьСостояниеТаблицы = Да
НастройкиТаблицыПоУмолчаниюИзПользователя = admin',
'',
'Фирмы = 1');

-- Register of main-database objects in two groups, and the clerk role's privileges.
INSERT INTO TREE_ROLES (TREEROLESID, PREVTREEROLES, TREEROLESNAME, SPROJECTID) VALUES (1, 0, 'Заказы', 8);
INSERT INTO TREE_ROLES (TREEROLESID, PREVTREEROLES, TREEROLESNAME, SPROJECTID) VALUES (2, 0, 'Справочники', 8);
INSERT INTO NAMETABLES (TABLEID, TABLENAME, RUSTABLENAME, TYPETABLE, TREEROLESID, SPROJECTID) VALUES (1, 'GROUPZAKAZ', 'Заказы', 'T', 1, 8);
INSERT INTO NAMETABLES (TABLEID, TABLENAME, RUSTABLENAME, TYPETABLE, TREEROLESID, SPROJECTID) VALUES (2, 'ZAKAZ', 'Эскизы', 'T', 1, 8);
INSERT INTO NAMETABLES (TABLEID, TABLENAME, RUSTABLENAME, TYPETABLE, TREEROLESID, SPROJECTID) VALUES (3, 'RASHOD', 'Расход материалов', 'T', 1, 8);
INSERT INTO NAMETABLES (TABLEID, TABLENAME, RUSTABLENAME, TYPETABLE, TREEROLESID, SPROJECTID) VALUES (4, 'FIRMS', 'Заказчики', 'T', 2, 8);
INSERT INTO NAMETABLES (TABLEID, TABLENAME, RUSTABLENAME, TYPETABLE, TREEROLESID, SPROJECTID) VALUES (5, 'VALUTA', 'Курсы валют', 'T', 2, 8);
INSERT INTO NAMETABLES (TABLEID, TABLENAME, RUSTABLENAME, TYPETABLE, TREEROLESID, SPROJECTID) VALUES (6, 'GETZAKAZN', 'Номер нового эскиза', 'P', 1, 8);
INSERT INTO ROLE_TABLE (ROLEID, TABLEID, SPROJECTID, ISSEL, ISDELETE, ISUPDATE, ISINSERT, ISREFERENC, ISEXEC) VALUES (2, 1, 8, 'Y', 'N', 'Y', 'Y', 'N', 'N');
INSERT INTO ROLE_TABLE (ROLEID, TABLEID, SPROJECTID, ISSEL, ISDELETE, ISUPDATE, ISINSERT, ISREFERENC, ISEXEC) VALUES (2, 2, 8, 'Y', 'N', 'Y', 'Y', 'N', 'N');
INSERT INTO ROLE_TABLE (ROLEID, TABLEID, SPROJECTID, ISSEL, ISDELETE, ISUPDATE, ISINSERT, ISREFERENC, ISEXEC) VALUES (2, 3, 8, 'Y', 'Y', 'Y', 'Y', 'N', 'N');
INSERT INTO ROLE_TABLE (ROLEID, TABLEID, SPROJECTID, ISSEL, ISDELETE, ISUPDATE, ISINSERT, ISREFERENC, ISEXEC) VALUES (2, 4, 8, 'Y', 'N', 'Y', 'Y', 'N', 'N');
INSERT INTO ROLE_TABLE (ROLEID, TABLEID, SPROJECTID, ISSEL, ISDELETE, ISUPDATE, ISINSERT, ISREFERENC, ISEXEC) VALUES (2, 5, 8, 'Y', 'N', 'N', 'N', 'N', 'N');
INSERT INTO ROLE_TABLE (ROLEID, TABLEID, SPROJECTID, ISSEL, ISDELETE, ISUPDATE, ISINSERT, ISREFERENC, ISEXEC) VALUES (2, 6, 8, 'N', 'N', 'N', 'N', 'N', 'Y');
