-- Demo users database: an administrator with every right and a clerk with a plain
-- access level, their settings and rights texts, their two roles, the groups of the
-- register of main-database objects, and this program's project (8).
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

-- The groups of the register of the main database's objects. The register itself and the two
-- roles' privilege rows are made by scripts/db-create from db/demo/register.tsv.
INSERT INTO TREE_ROLES (TREEROLESID, PREVTREEROLES, TREEROLESNAME, SPROJECTID) VALUES (1, 0, 'Заказы', 8);
INSERT INTO TREE_ROLES (TREEROLESID, PREVTREEROLES, TREEROLESNAME, SPROJECTID) VALUES (2, 0, 'Справочники', 8);
INSERT INTO TREE_ROLES (TREEROLESID, PREVTREEROLES, TREEROLESNAME, SPROJECTID) VALUES (3, 0, 'Каталог', 8);
INSERT INTO TREE_ROLES (TREEROLESID, PREVTREEROLES, TREEROLESNAME, SPROJECTID) VALUES (4, 0, 'Скрипты', 8);
INSERT INTO TREE_ROLES (TREEROLESID, PREVTREEROLES, TREEROLESNAME, SPROJECTID) VALUES (5, 0, 'Служебные', 8);
