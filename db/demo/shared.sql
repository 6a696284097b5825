-- Demo rows of the tables that the main and the catalogue database both hold
-- (db/shared.sql): door systems, element types and customers.

-- Door systems; each script sets the door parameters of a model that chooses it. A new sketch
-- starts on the firm's default system (1): its script also gives a cabinet whose default walls
-- have no material yet the demo's white chipboard for the body and the doors and fibreboard for
-- the back, so that a freshly drawn cabinet is priced.
INSERT INTO SYST (SYSTID, SYSTNAME, SYSSCRIPT) VALUES (1, 'Стандарт', 'var I: Integer;
  Wall: TStenk;
begin
  // Only a cabinet there is (not one being read from a sketch) whose facade has no material.
  if Model.Count > 0 then
  if SelModel.DefDedarVal.StenkFasad.Material.TypeID.ID < 1 then
  begin
    // The facade and the walls behind the doors: white chipboard with a white edge.
    for I := 1 to 2 do
    begin
      if I = 1 then Wall := SelModel.DefDedarVal.StenkFasad else Wall := SelModel.DefDedarVal.StenkZastr;
      Wall.Material.TypeID.ID := 2;
      Wall.Material.TypeID.Caption := ''ДСП'';
      Wall.Material.RazmerID.ID := 201;
      Wall.Material.RazmerID.Caption := ''ДСП 18'';
      Wall.Material.RazmerID.Tolst := 18;
      Wall.Material.Color.KodKolor := ''W980'';
      Wall.Material.Color.NameColor := ''Белый'';
      Wall.FrontKromkaCColor.KromkID.ID := 22;
      Wall.FrontKromkaCColor.KromkID.Caption := ''Кромка ПВХ'';
      Wall.FrontKromkaCColor.IDRazm.ID := 2201;
      Wall.FrontKromkaCColor.IDRazm.Caption := ''ПВХ 2'';
      Wall.FrontKromkaCColor.Tolst := 2;
      Wall.FrontKromkaCColor.Shirina := 22;
      Wall.FrontKromkaCColor.ColorKromk.C.KodKolor := ''W980'';
      Wall.FrontKromkaCColor.ColorKromk.C.NameColor := ''Белый'';
    end;
    // The back: white fibreboard.
    Wall := SelModel.DefDedarVal.StenkBack;
    Wall.Material.TypeID.ID := 1;
    Wall.Material.TypeID.Caption := ''ДВП'';
    Wall.Material.RazmerID.ID := 101;
    Wall.Material.RazmerID.Caption := ''ДВП 4'';
    Wall.Material.RazmerID.Tolst := 4;
    Wall.Material.Color.KodKolor := ''W980'';
    Wall.Material.Color.NameColor := ''Белый'';
  end;
  SysParam.MaxHeightDoor := 2743;
  SysParam.OtstDoor := 2;
  SysParam.KolNignRolikDoor := 2;
  SysParam.KolichVerhSchetDoor := 2;
  SysParam.OtstHeight1 := 5;
  SysParam.OtstHeight2 := 0;
end;');
INSERT INTO SYST (SYSTID, SYSTNAME, SYSSCRIPT) VALUES (2, 'Профи', 'begin
  SysParam.MaxHeightDoor := 2750;
  SysParam.OtstDoor := 2;
  SysParam.KolNignRolikDoor := 2;
  SysParam.KolichVerhSchetDoor := 2;
  SysParam.OtstHeight1 := 0;
  SysParam.OtstHeight2 := 0;
end;');
INSERT INTO SYST (SYSTID, SYSTNAME, SYSSCRIPT) VALUES (3, 'Люкс', 'begin
  SysParam.MaxHeightDoor := 5000;
  SysParam.OtstDoor := 2;
  SysParam.KolNignRolikDoor := 2;
  SysParam.KolichVerhSchetDoor := 2;
  SysParam.OtstHeight1 := 60;
  SysParam.OtstHeight2 := 10;
end;');

-- Element types: those the calculation emits and those the element tools place. Ids that
-- the program gives a meaning of its own keep it (12 the drawer with a handle, 14 lamp,
-- 15 power supply, 16 vertical profile, 28 handle element and the handle of a hinged door,
-- 31 adjoining strip, 41 to 56 the Vibo elements and their parts, 115 to 117 fixed items ...);
-- the other catalogue types use free ids.
INSERT INTO TYPEELEM (TYPEELEMID, EDIZM, NAMETYPEELEM, KOEFOTHOD, TREETYPEELEMID) VALUES (1, 'кв.м', 'ДВП', 10, 1);
INSERT INTO TYPEELEM (TYPEELEMID, EDIZM, NAMETYPEELEM, KOEFOTHOD, TREETYPEELEMID) VALUES (2, 'кв.м', 'ДСП', 15, 1);
INSERT INTO TYPEELEM (TYPEELEMID, EDIZM, NAMETYPEELEM, KOEFOTHOD, TREETYPEELEMID) VALUES (3, 'шт', 'Ящик без ручки', 0, 5);
INSERT INTO TYPEELEM (TYPEELEMID, EDIZM, NAMETYPEELEM, KOEFOTHOD, TREETYPEELEMID) VALUES (4, 'шт', 'Пантограф', 0, 5);
INSERT INTO TYPEELEM (TYPEELEMID, EDIZM, NAMETYPEELEM, KOEFOTHOD, TREETYPEELEMID) VALUES (5, 'м.п', 'Труба', 5, 5);
INSERT INTO TYPEELEM (TYPEELEMID, EDIZM, NAMETYPEELEM, KOEFOTHOD, TREETYPEELEMID) VALUES (6, 'шт', 'Крючок', 0, 5);
INSERT INTO TYPEELEM (TYPEELEMID, EDIZM, NAMETYPEELEM, KOEFOTHOD, TREETYPEELEMID) VALUES (7, 'шт', 'Вешалка для галстуков', 0, 5);
INSERT INTO TYPEELEM (TYPEELEMID, EDIZM, NAMETYPEELEM, KOEFOTHOD, TREETYPEELEMID) VALUES (8, 'шт', 'Корзина', 0, 5);
INSERT INTO TYPEELEM (TYPEELEMID, EDIZM, NAMETYPEELEM, KOEFOTHOD, TREETYPEELEMID) VALUES (9, 'шт', 'Полка для обуви', 0, 5);
INSERT INTO TYPEELEM (TYPEELEMID, EDIZM, NAMETYPEELEM, KOEFOTHOD, TREETYPEELEMID) VALUES (10, 'шт', 'Полка выдвижная', 0, 5);
INSERT INTO TYPEELEM (TYPEELEMID, EDIZM, NAMETYPEELEM, KOEFOTHOD, TREETYPEELEMID) VALUES (11, 'шт', 'Подставка для утюга', 0, 5);
INSERT INTO TYPEELEM (TYPEELEMID, EDIZM, NAMETYPEELEM, KOEFOTHOD, TREETYPEELEMID) VALUES (12, 'шт', 'Ящик с ручкой', 0, 5);
INSERT INTO TYPEELEM (TYPEELEMID, EDIZM, NAMETYPEELEM, KOEFOTHOD, TREETYPEELEMID) VALUES (13, 'шт', 'Вешалка выдвижная', 0, 5);
INSERT INTO TYPEELEM (TYPEELEMID, EDIZM, NAMETYPEELEM, KOEFOTHOD, TREETYPEELEMID) VALUES (14, 'шт', 'Светильник', 0, 6);
INSERT INTO TYPEELEM (TYPEELEMID, EDIZM, NAMETYPEELEM, KOEFOTHOD, TREETYPEELEMID) VALUES (15, 'шт', 'Блок питания', 0, 6);
INSERT INTO TYPEELEM (TYPEELEMID, EDIZM, NAMETYPEELEM, KOEFOTHOD, TREETYPEELEMID) VALUES (16, 'м.п', 'Профиль вертикальный', 5, 3);
INSERT INTO TYPEELEM (TYPEELEMID, EDIZM, NAMETYPEELEM, KOEFOTHOD, TREETYPEELEMID) VALUES (17, 'м.п', 'Направляющая верхняя', 5, 3);
INSERT INTO TYPEELEM (TYPEELEMID, EDIZM, NAMETYPEELEM, KOEFOTHOD, TREETYPEELEMID) VALUES (18, 'м.п', 'Щётка', 5, 3);
INSERT INTO TYPEELEM (TYPEELEMID, EDIZM, NAMETYPEELEM, KOEFOTHOD, TREETYPEELEMID) VALUES (19, 'м.п', 'Уплотнитель', 5, 3);
INSERT INTO TYPEELEM (TYPEELEMID, EDIZM, NAMETYPEELEM, KOEFOTHOD, TREETYPEELEMID) VALUES (20, 'кв.м', 'Зеркало', 5, 2);
INSERT INTO TYPEELEM (TYPEELEMID, EDIZM, NAMETYPEELEM, KOEFOTHOD, TREETYPEELEMID) VALUES (21, 'кв.м', 'Стекло', 5, 2);
INSERT INTO TYPEELEM (TYPEELEMID, EDIZM, NAMETYPEELEM, KOEFOTHOD, TREETYPEELEMID) VALUES (22, 'м.п', 'Кромка ПВХ', 5, 1);
INSERT INTO TYPEELEM (TYPEELEMID, EDIZM, NAMETYPEELEM, KOEFOTHOD, TREETYPEELEMID) VALUES (28, 'шт', 'Ручка', 0, 4);
INSERT INTO TYPEELEM (TYPEELEMID, EDIZM, NAMETYPEELEM, KOEFOTHOD, TREETYPEELEMID) VALUES (29, 'кв.м', 'МДФ', 10, 1);
INSERT INTO TYPEELEM (TYPEELEMID, EDIZM, NAMETYPEELEM, KOEFOTHOD, TREETYPEELEMID) VALUES (31, 'шт', 'Планка примыкающая', 0, 3);
INSERT INTO TYPEELEM (TYPEELEMID, EDIZM, NAMETYPEELEM, KOEFOTHOD, TREETYPEELEMID) VALUES (34, 'шт', 'Петля', 0, 4);
INSERT INTO TYPEELEM (TYPEELEMID, EDIZM, NAMETYPEELEM, KOEFOTHOD, TREETYPEELEMID) VALUES (35, 'м.п', 'Направляющая нижняя', 5, 3);
INSERT INTO TYPEELEM (TYPEELEMID, EDIZM, NAMETYPEELEM, KOEFOTHOD, TREETYPEELEMID) VALUES (36, 'шт', 'Нога', 0, 4);
INSERT INTO TYPEELEM (TYPEELEMID, EDIZM, NAMETYPEELEM, KOEFOTHOD, TREETYPEELEMID) VALUES (37, 'шт', 'Арка', 0, 5);
INSERT INTO TYPEELEM (TYPEELEMID, EDIZM, NAMETYPEELEM, KOEFOTHOD, TREETYPEELEMID) VALUES (38, 'шт', 'Фальшпанель', 0, 5);
INSERT INTO TYPEELEM (TYPEELEMID, EDIZM, NAMETYPEELEM, KOEFOTHOD, TREETYPEELEMID) VALUES (39, 'шт', 'Ролик нижний', 0, 4);
INSERT INTO TYPEELEM (TYPEELEMID, EDIZM, NAMETYPEELEM, KOEFOTHOD, TREETYPEELEMID) VALUES (40, 'шт', 'Ролик верхний', 0, 4);
-- The Vibo elements (tree branch 7) that the Vibo tools place, their parts and the AVVT insert.
INSERT INTO TYPEELEM (TYPEELEMID, EDIZM, NAMETYPEELEM, KOEFOTHOD, TREETYPEELEMID) VALUES (41, 'шт', 'Vibo AT каркас', 0, 7);
INSERT INTO TYPEELEM (TYPEELEMID, EDIZM, NAMETYPEELEM, KOEFOTHOD, TREETYPEELEMID) VALUES (42, 'шт', 'Vibo AVF корзина', 0, 7);
INSERT INTO TYPEELEM (TYPEELEMID, EDIZM, NAMETYPEELEM, KOEFOTHOD, TREETYPEELEMID) VALUES (43, 'шт', 'Vibo ACF корзина высокая', 0, 7);
INSERT INTO TYPEELEM (TYPEELEMID, EDIZM, NAMETYPEELEM, KOEFOTHOD, TREETYPEELEMID) VALUES (44, 'шт', 'Vibo AS полка для обуви', 0, 7);
INSERT INTO TYPEELEM (TYPEELEMID, EDIZM, NAMETYPEELEM, KOEFOTHOD, TREETYPEELEMID) VALUES (45, 'шт', 'Vibo AVP брючница', 0, 7);
INSERT INTO TYPEELEM (TYPEELEMID, EDIZM, NAMETYPEELEM, KOEFOTHOD, TREETYPEELEMID) VALUES (46, 'шт', 'Vibo APCL пантограф', 0, 7);
INSERT INTO TYPEELEM (TYPEELEMID, EDIZM, NAMETYPEELEM, KOEFOTHOD, TREETYPEELEMID) VALUES (47, 'шт', 'Vibo ATT лоток', 0, 7);
INSERT INTO TYPEELEM (TYPEELEMID, EDIZM, NAMETYPEELEM, KOEFOTHOD, TREETYPEELEMID) VALUES (48, 'шт', 'Vibo ACL2 2 корзины', 0, 7);
INSERT INTO TYPEELEM (TYPEELEMID, EDIZM, NAMETYPEELEM, KOEFOTHOD, TREETYPEELEMID) VALUES (49, 'шт', 'Vibo ACL3 3 корзины', 0, 7);
INSERT INTO TYPEELEM (TYPEELEMID, EDIZM, NAMETYPEELEM, KOEFOTHOD, TREETYPEELEMID) VALUES (50, 'шт', 'Vibo ASL3 3 полки', 0, 7);
INSERT INTO TYPEELEM (TYPEELEMID, EDIZM, NAMETYPEELEM, KOEFOTHOD, TREETYPEELEMID) VALUES (51, 'шт', 'Vibo ASL2 2 полки', 0, 7);
INSERT INTO TYPEELEM (TYPEELEMID, EDIZM, NAMETYPEELEM, KOEFOTHOD, TREETYPEELEMID) VALUES (52, 'шт', 'Vibo APPL брючная вешалка', 0, 7);
INSERT INTO TYPEELEM (TYPEELEMID, EDIZM, NAMETYPEELEM, KOEFOTHOD, TREETYPEELEMID) VALUES (53, 'шт', 'Vibo APP полка выдвижная', 0, 7);
INSERT INTO TYPEELEM (TYPEELEMID, EDIZM, NAMETYPEELEM, KOEFOTHOD, TREETYPEELEMID) VALUES (54, 'шт', 'Vibo ASU держатель', 0, 7);
INSERT INTO TYPEELEM (TYPEELEMID, EDIZM, NAMETYPEELEM, KOEFOTHOD, TREETYPEELEMID) VALUES (55, 'шт', 'Vibo AAE аксессуар', 0, 7);
INSERT INTO TYPEELEM (TYPEELEMID, EDIZM, NAMETYPEELEM, KOEFOTHOD, TREETYPEELEMID) VALUES (56, 'шт', 'Vibo AVVT вставка', 0, 7);
INSERT INTO TYPEELEM (TYPEELEMID, EDIZM, NAMETYPEELEM, KOEFOTHOD, TREETYPEELEMID) VALUES (64, 'шт', 'Полка для обуви новая', 0, 5);
INSERT INTO TYPEELEM (TYPEELEMID, EDIZM, NAMETYPEELEM, KOEFOTHOD, TREETYPEELEMID) VALUES (65, 'шт', 'Стопор', 0, 4);
INSERT INTO TYPEELEM (TYPEELEMID, EDIZM, NAMETYPEELEM, KOEFOTHOD, TREETYPEELEMID) VALUES (66, 'м.п', 'Профиль горизонтальный', 5, 3);
-- Door frames: a frame's type name is the colour code of its profile, which the door
-- calculation prices as a vertical profile (type 16) of that colour.
INSERT INTO TYPEELEM (TYPEELEMID, EDIZM, NAMETYPEELEM, KOEFOTHOD, TREETYPEELEMID) VALUES (67, 'м.п', 'ALU', 5, 3);
INSERT INTO TYPEELEM (TYPEELEMID, EDIZM, NAMETYPEELEM, KOEFOTHOD, TREETYPEELEMID) VALUES (68, 'м.п', 'GOLD', 5, 3);
INSERT INTO TYPEELEM (TYPEELEMID, EDIZM, NAMETYPEELEM, KOEFOTHOD, TREETYPEELEMID) VALUES (115, 'шт', 'Заглушка направляющей', 0, 4);
INSERT INTO TYPEELEM (TYPEELEMID, EDIZM, NAMETYPEELEM, KOEFOTHOD, TREETYPEELEMID) VALUES (116, 'шт', 'Уголок планки', 0, 4);
INSERT INTO TYPEELEM (TYPEELEMID, EDIZM, NAMETYPEELEM, KOEFOTHOD, TREETYPEELEMID) VALUES (117, 'шт', 'Заглушка торцевая', 0, 4);
INSERT INTO TYPEELEM (TYPEELEMID, EDIZM, NAMETYPEELEM, KOEFOTHOD, TREETYPEELEMID) VALUES (118, 'шт', 'Саморез 3,8x11', 0, 4);
-- Fittings that the element scripts add (SCRIPTS_DEDAR in catalogue.sql).
INSERT INTO TYPEELEM (TYPEELEMID, EDIZM, NAMETYPEELEM, KOEFOTHOD, TREETYPEELEMID) VALUES (119, 'компл', 'Направляющие для ящика', 0, 4);
INSERT INTO TYPEELEM (TYPEELEMID, EDIZM, NAMETYPEELEM, KOEFOTHOD, TREETYPEELEMID) VALUES (120, 'шт', 'Держатель трубы', 0, 4);
INSERT INTO TYPEELEM (TYPEELEMID, EDIZM, NAMETYPEELEM, KOEFOTHOD, TREETYPEELEMID) VALUES (121, 'компл', 'Направляющие для корзины', 0, 4);

-- Customers (FIRMTREEID: branches of FIRM_TREE in the main database).
INSERT INTO FIRMS (KODF, NAMEF, FIRMTREEID, FIO, CITYF, ADRESF, STRITF, KVARTF, TELEFONS, SKIDKAFIRM, PRIMECH) VALUES (1, 'ООО "Мебель-Сервис"', 2, 'Петренко Иван Сергеевич', 'г. Киев', 'ул. Крещатик', '10', '', '(044) 123-45-67', 5, 'Постоянный заказчик');
INSERT INTO FIRMS (KODF, NAMEF, FIRMTREEID, FIO, CITYF, ADRESF, STRITF, KVARTF, TELEFONS, SKIDKAFIRM, PRIMECH) VALUES (2, '', 3, 'Коваленко Ольга Петровна', 'г. Киев', 'ул. Саксаганского', '25', '14', '(067) 765-43-21', 0, NULL);
INSERT INTO FIRMS (KODF, NAMEF, FIRMTREEID, FIO, CITYF, ADRESF, STRITF, KVARTF, TELEFONS, SKIDKAFIRM, PRIMECH) VALUES (3, '', 3, 'Шевчук Андрей', 'г. Бровары', 'ул. Независимости', '3', '7', '(050) 111-22-33', 0, NULL);
INSERT INTO FIRMS (KODF, NAMEF, FIRMTREEID, FIO, CITYF, ADRESF, STRITF, KVARTF, TELEFONS, SKIDKAFIRM, PRIMECH) VALUES (4, 'ЧП "Фурнитура"', 4, 'Сидоренко Максим', 'г. Киев', 'ул. Промышленная', '1', '', '(044) 222-33-44', 0, 'Поставщик фурнитуры');
