-- Demo catalogue: size records of the element types (power supplies four), colours
-- with colour prices for every size record, units, materials, door types, actions,
-- events, the firm row with its firm script and a price list. Element types and
-- door systems are in shared.sql. Prices are in the base currency ("евро").

INSERT INTO EDIZM (EDIZM) VALUES ('шт');
INSERT INTO EDIZM (EDIZM) VALUES ('компл');
INSERT INTO EDIZM (EDIZM) VALUES ('кв.м');
INSERT INTO EDIZM (EDIZM) VALUES ('м.п');

INSERT INTO MAT (MATID, NAMEMAT) VALUES (1, 'ДСП');
INSERT INTO MAT (MATID, NAMEMAT) VALUES (2, 'Зеркало');
INSERT INTO MAT (MATID, NAMEMAT) VALUES (3, 'Стекло');
INSERT INTO TYPEDOOR (NAMETYPEID, TYPEDOOR) VALUES (1, 'Раздвижная');
INSERT INTO TYPEDOOR (NAMETYPEID, TYPEDOOR) VALUES (2, 'Распашная');

-- Branches of the element types.
INSERT INTO TREETYPEELEM (TREETYPEELEMID, TREETYPEPREV, TREETYPENAME) VALUES (1, 0, 'Плиты');
INSERT INTO TREETYPEELEM (TREETYPEELEMID, TREETYPEPREV, TREETYPENAME) VALUES (2, 0, 'Двери');
INSERT INTO TREETYPEELEM (TREETYPEELEMID, TREETYPEPREV, TREETYPENAME) VALUES (3, 2, 'Профили и направляющие');
INSERT INTO TREETYPEELEM (TREETYPEELEMID, TREETYPEPREV, TREETYPENAME) VALUES (4, 0, 'Фурнитура');
INSERT INTO TREETYPEELEM (TREETYPEELEMID, TREETYPEPREV, TREETYPENAME) VALUES (5, 0, 'Наполнение');
INSERT INTO TREETYPEELEM (TREETYPEELEMID, TREETYPEPREV, TREETYPENAME) VALUES (6, 0, 'Освещение');
INSERT INTO TREETYPEELEM (TREETYPEELEMID, TREETYPEPREV, TREETYPENAME) VALUES (7, 5, 'Vibo');

-- One size record per type, RECID = type * 100 + n: widths and heights 0..3000,
-- HRAZM the thickness, depth or length, POWER the rating.
INSERT INTO RAZM (RECID, TYPEELEMID, COMMENTRAZM, CODE, XRAZM, XRAZM2, YRAZM, YRAZM2, HRAZM, POWER)
  SELECT T.TYPEELEMID * 100 + 1, T.TYPEELEMID, T.NAMETYPEELEM,
         CASE T.TYPEELEMID
           WHEN 1 THEN 'ДВП 4' WHEN 2 THEN 'ДСП 18' WHEN 20 THEN 'Зеркало 4'
           WHEN 21 THEN 'Стекло 4' WHEN 29 THEN 'МДФ 16' WHEN 22 THEN 'ПВХ 2'
           ELSE 'Стандарт' END,
         0, 3000, 0, 3000,
         CASE T.TYPEELEMID
           WHEN 1 THEN 4 WHEN 2 THEN 18 WHEN 20 THEN 4 WHEN 21 THEN 4 WHEN 29 THEN 16
           WHEN 22 THEN 2 WHEN 3 THEN 450 WHEN 12 THEN 450 WHEN 8 THEN 450
           WHEN 10 THEN 450 WHEN 9 THEN 300 WHEN 64 THEN 300 WHEN 121 THEN 450 ELSE 0 END,
         CASE T.TYPEELEMID WHEN 14 THEN 20 ELSE 0 END
  FROM TYPEELEM T WHERE T.TYPEELEMID NOT IN (15, 119);
-- Power supplies: one size record per rating.
INSERT INTO RAZM (RECID, TYPEELEMID, COMMENTRAZM, CODE, XRAZM, XRAZM2, YRAZM, YRAZM2, HRAZM, POWER) VALUES (1501, 15, 'Блок 20 Вт', 'БП-20', 0, 0, 0, 0, 0, 20);
INSERT INTO RAZM (RECID, TYPEELEMID, COMMENTRAZM, CODE, XRAZM, XRAZM2, YRAZM, YRAZM2, HRAZM, POWER) VALUES (1502, 15, 'Блок 60 Вт', 'БП-60', 0, 0, 0, 0, 0, 60);
INSERT INTO RAZM (RECID, TYPEELEMID, COMMENTRAZM, CODE, XRAZM, XRAZM2, YRAZM, YRAZM2, HRAZM, POWER) VALUES (1503, 15, 'Блок 105 Вт', 'БП-105', 0, 0, 0, 0, 0, 105);
INSERT INTO RAZM (RECID, TYPEELEMID, COMMENTRAZM, CODE, XRAZM, XRAZM2, YRAZM, YRAZM2, HRAZM, POWER) VALUES (1504, 15, 'Блок 150 Вт', 'БП-150', 0, 0, 0, 0, 0, 150);
-- Drawer runners by length (HRAZM); each holds the depths (XRAZM..XRAZM2) it serves.
INSERT INTO RAZM (RECID, TYPEELEMID, COMMENTRAZM, CODE, XRAZM, XRAZM2, YRAZM, YRAZM2, HRAZM, POWER) VALUES (11901, 119, 'Направляющие 300', 'НШ-300', 300, 349, 0, 0, 300, 0);
INSERT INTO RAZM (RECID, TYPEELEMID, COMMENTRAZM, CODE, XRAZM, XRAZM2, YRAZM, YRAZM2, HRAZM, POWER) VALUES (11902, 119, 'Направляющие 350', 'НШ-350', 350, 399, 0, 0, 350, 0);
INSERT INTO RAZM (RECID, TYPEELEMID, COMMENTRAZM, CODE, XRAZM, XRAZM2, YRAZM, YRAZM2, HRAZM, POWER) VALUES (11903, 119, 'Направляющие 400', 'НШ-400', 400, 449, 0, 0, 400, 0);
INSERT INTO RAZM (RECID, TYPEELEMID, COMMENTRAZM, CODE, XRAZM, XRAZM2, YRAZM, YRAZM2, HRAZM, POWER) VALUES (11904, 119, 'Направляющие 450', 'НШ-450', 450, 499, 0, 0, 450, 0);
INSERT INTO RAZM (RECID, TYPEELEMID, COMMENTRAZM, CODE, XRAZM, XRAZM2, YRAZM, YRAZM2, HRAZM, POWER) VALUES (11905, 119, 'Направляющие 500', 'НШ-500', 500, 3000, 0, 0, 500, 0);

-- Colours. "НЕТ" is the firm's no-colour code (NonColor of the firm script).
INSERT INTO TREECOLORS (TREECOLORID, TREECOLORPREV, TREECOLORNAME) VALUES (1, 0, 'Декоры ДСП');
INSERT INTO TREECOLORS (TREECOLORID, TREECOLORPREV, TREECOLORNAME) VALUES (2, 0, 'Профили');
INSERT INTO TREECOLORS (TREECOLORID, TREECOLORPREV, TREECOLORNAME) VALUES (3, 0, 'Наполнение дверей');
INSERT INTO TREECOLORS (TREECOLORID, TREECOLORPREV, TREECOLORNAME) VALUES (4, 0, 'Прочее');
INSERT INTO COLORS (COLORNAME, COLORNAMERUS, COLOR, TYPECOLOR, STRUKT, TREECOLORID, OLDCOLOR) VALUES ('W980', 'Белый', 'clWhite', 1, 'N', 1, 'N');
INSERT INTO COLORS (COLORNAME, COLORNAMERUS, COLOR, TYPECOLOR, STRUKT, TREECOLORID, OLDCOLOR) VALUES ('D381', 'Дуб молочный', '$00C8E0F0', 1, 'Y', 1, 'N');
INSERT INTO COLORS (COLORNAME, COLORNAMERUS, COLOR, TYPECOLOR, STRUKT, TREECOLORID, OLDCOLOR) VALUES ('ALU', 'Алюминий', 'clSilver', 2, 'N', 2, 'N');
INSERT INTO COLORS (COLORNAME, COLORNAMERUS, COLOR, TYPECOLOR, STRUKT, TREECOLORID, OLDCOLOR) VALUES ('GOLD', 'Золото', '$0000D7FF', 3, 'N', 2, 'N');
INSERT INTO COLORS (COLORNAME, COLORNAMERUS, COLOR, TYPECOLOR, STRUKT, TREECOLORID, OLDCOLOR) VALUES ('SILVER', 'Зеркало серебро', 'clSilver', 1, 'N', 3, 'N');
INSERT INTO COLORS (COLORNAME, COLORNAMERUS, COLOR, TYPECOLOR, STRUKT, TREECOLORID, OLDCOLOR) VALUES ('ХРОМ', 'Хром', 'clGray', 1, 'N', 4, 'N');
INSERT INTO COLORS (COLORNAME, COLORNAMERUS, COLOR, TYPECOLOR, STRUKT, TREECOLORID, OLDCOLOR) VALUES ('НЕТ', 'Без цвета', 'clWhite', 0, 'N', 4, 'N');
INSERT INTO COLORS (COLORNAME, COLORNAMERUS, COLOR, TYPECOLOR, STRUKT, TREECOLORID, OLDCOLOR) VALUES ('B001', 'Бук (снят)', '$0080B0E0', 1, 'Y', 1, 'Y');

-- Colour prices: every size record in every current colour, the price by type.
INSERT INTO COLORELEM (COLORELEMID, RECID, COLORNAME, CENA, OLDCOLOR)
  SELECT ROW_NUMBER() OVER (ORDER BY R.RECID, C.COLORNAME), R.RECID, C.COLORNAME,
         CASE R.TYPEELEMID
           WHEN 1 THEN 3.5 WHEN 2 THEN 12.0 WHEN 20 THEN 28.0 WHEN 21 THEN 24.0
           WHEN 29 THEN 30.0 WHEN 22 THEN 0.4 WHEN 5 THEN 4.0 WHEN 14 THEN 6.5
           WHEN 15 THEN 4.0 + R.POWER / 10.0 WHEN 16 THEN 5.5 WHEN 17 THEN 7.0
           WHEN 35 THEN 6.0 WHEN 66 THEN 4.5 WHEN 18 THEN 0.6 WHEN 19 THEN 0.3
           WHEN 31 THEN 8.0 WHEN 34 THEN 1.8 WHEN 3 THEN 22.0
           WHEN 8 THEN 35.0 WHEN 10 THEN 30.0 WHEN 39 THEN 2.5 WHEN 40 THEN 2.5
           WHEN 65 THEN 0.8 WHEN 118 THEN 0.05 WHEN 119 THEN 6.0 + R.HRAZM / 100.0
           WHEN 120 THEN 0.7 WHEN 121 THEN 9.0
           -- the other element tools' types and the handle of a drawer or a hinged door
           WHEN 12 THEN 26.0 WHEN 28 THEN 3.0 WHEN 4 THEN 45.0 WHEN 6 THEN 0.9 WHEN 7 THEN 4.0
           WHEN 9 THEN 11.0 WHEN 11 THEN 18.0 WHEN 13 THEN 12.0 WHEN 36 THEN 2.2 WHEN 37 THEN 15.0
           WHEN 38 THEN 9.0 WHEN 64 THEN 14.0
           -- the Vibo elements, their parts and the AVVT insert
           WHEN 41 THEN 20.0 WHEN 42 THEN 18.0 WHEN 43 THEN 22.0 WHEN 44 THEN 16.0 WHEN 45 THEN 24.0
           WHEN 46 THEN 55.0 WHEN 47 THEN 12.0 WHEN 48 THEN 85.0 WHEN 49 THEN 110.0 WHEN 50 THEN 95.0
           WHEN 51 THEN 70.0 WHEN 52 THEN 38.0 WHEN 53 THEN 32.0 WHEN 54 THEN 6.0 WHEN 55 THEN 9.0
           WHEN 56 THEN 7.0 ELSE 1.5 END,
         'N'
  FROM RAZM R CROSS JOIN COLORS C
  WHERE C.OLDCOLOR = 'N';

-- Actions that filter the type pickers of the object inspector (11: the types the element
-- chooser lists), and the links.
INSERT INTO ACTELEM (ACTELEMID, ACTELEMNAME) VALUES (1, 'Материал стенки');
INSERT INTO ACTELEM (ACTELEMID, ACTELEMNAME) VALUES (2, 'Материал двери');
INSERT INTO ACTELEM (ACTELEMID, ACTELEMNAME) VALUES (3, 'Кромка');
INSERT INTO ACTELEM (ACTELEMID, ACTELEMNAME) VALUES (5, 'Элемент секции');
INSERT INTO ACTELEM (ACTELEMID, ACTELEMNAME) VALUES (6, 'Окантовка двери');
INSERT INTO ACTELEM (ACTELEMID, ACTELEMNAME) VALUES (7, 'Материал стенки элемента');
INSERT INTO ACTELEM (ACTELEMID, ACTELEMNAME) VALUES (8, 'Верхняя направляющая');
INSERT INTO ACTELEM (ACTELEMID, ACTELEMNAME) VALUES (9, 'Нижняя направляющая');
INSERT INTO ACTELEM (ACTELEMID, ACTELEMNAME) VALUES (10, 'Материал планки');
INSERT INTO ACTELEM (ACTELEMID, ACTELEMNAME) VALUES (11, 'Элемент в выборе элементов');
INSERT INTO EACTIONS (EACTIONSID, TYPEELEMID, ACTELEMID)
  SELECT ROW_NUMBER() OVER (ORDER BY A.ACTELEMID, T.TYPEELEMID), T.TYPEELEMID, A.ACTELEMID
  FROM ACTELEM A JOIN TYPEELEM T ON
       (A.ACTELEMID = 1 AND T.TYPEELEMID IN (1, 2, 29))
    OR (A.ACTELEMID = 2 AND T.TYPEELEMID IN (2, 20, 21, 29))
    OR (A.ACTELEMID = 3 AND T.TYPEELEMID = 22)
    OR (A.ACTELEMID = 5 AND T.TYPEELEMID IN (3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 31, 36, 37, 38, 64))
    OR (A.ACTELEMID = 6 AND T.TYPEELEMID IN (67, 68))
    OR (A.ACTELEMID = 7 AND T.TYPEELEMID IN (2, 29))
    OR (A.ACTELEMID = 8 AND T.TYPEELEMID = 17)
    OR (A.ACTELEMID = 9 AND T.TYPEELEMID = 35)
    OR (A.ACTELEMID = 10 AND T.TYPEELEMID IN (2, 29))
    OR (A.ACTELEMID = 11 AND T.TYPEELEMID IN (3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 31, 36, 37, 38, 64));

-- Events the model raises for element-type scripts.
INSERT INTO EVENTSHKAF (ENVENTSHKAFID, EVENTNAME, EVENTCOMMENT) VALUES (1, 'Рисование секции', 'Для каждого элемента секции, когда редактор рисует секцию.');
INSERT INTO EVENTSHKAF (ENVENTSHKAFID, EVENTNAME, EVENTCOMMENT) VALUES (2, 'Расчёт элемента', 'Для каждого элемента при расчёте комплектации.');
INSERT INTO EVENTSHKAF (ENVENTSHKAFID, EVENTNAME, EVENTCOMMENT) VALUES (4, 'Поиск размера', 'Перед поиском записи размера: задаёт условия SetFindAlg.');
INSERT INTO EVENTSHKAF (ENVENTSHKAFID, EVENTNAME, EVENTCOMMENT) VALUES (5, 'Добавление в комплектацию', 'При добавлении строки комплектации.');
INSERT INTO EVENTSHKAF (ENVENTSHKAFID, EVENTNAME, EVENTCOMMENT) VALUES (7, 'Свойства элемента', 'При выборе типа элемента: заполняет ElemProp.');

-- A price list of the same date as the currency rates.
INSERT INTO PRICE (PRICEDATE) VALUES ('2024-01-01');
INSERT INTO PRICEPOS (PRICEPOSID, PRICEDATE, COLORNAME, TYPEELEMID, EDIZM, TOLST, POWER, KOL, TYPEDOPOLN, CENA) VALUES (1, '2024-01-01', 'W980', 2, 'кв.м', 18, 0, 1, NULL, 12.0);
INSERT INTO PRICEPOS (PRICEPOSID, PRICEDATE, COLORNAME, TYPEELEMID, EDIZM, TOLST, POWER, KOL, TYPEDOPOLN, CENA) VALUES (2, '2024-01-01', 'D381', 2, 'кв.м', 18, 0, 1, NULL, 13.5);
INSERT INTO PRICEPOS (PRICEPOSID, PRICEDATE, COLORNAME, TYPEELEMID, EDIZM, TOLST, POWER, KOL, TYPEDOPOLN, CENA) VALUES (3, '2024-01-01', 'НЕТ', 15, 'шт', 0, 60, 1, NULL, 10.0);
INSERT INTO DOOR (RECDOORID, SYSTID, MATID, NAMETYPEID, PRICEDATE, CENA, RAZMDOOR) VALUES (1, 1, 1, 1, '2024-01-01', 45.0, 2400);
INSERT INTO DOOR (RECDOORID, SYSTID, MATID, NAMETYPEID, PRICEDATE, CENA, RAZMDOOR) VALUES (2, 1, 2, 1, '2024-01-01', 60.0, 2400);

-- The firm row. Its script fills the firm settings at every login: the loop limit of
-- the geometry, the units, the part-kind and document names, the allowances and the
-- markup. Written in the program's script language; the "." is the decimal point.
INSERT INTO FIRM (KODF, NAMEF, REGCODEFIRM, FIRMSCRIPT) VALUES (1, 'Мастерская "Дедар"', '00000000', 'begin
  // Neighbour walks of the geometry stop after this many steps.
  Firm_Dedar_Sets.LoopBreak := 1000;

  // Units of measure (they must match the names in EDIZM).
  Firm_Dedar_Sets.eiShtuk := ''шт'';
  Firm_Dedar_Sets.eiKvMetr := ''кв.м'';
  Firm_Dedar_Sets.eiMP := ''м.п'';

  // Currencies (short names of NAMEVAL), the no-colour code and the markup.
  Firm_Dedar_Sets.NameBaseVal := ''евро'';
  Firm_Dedar_Sets.NameCurrVal := ''грн'';
  Firm_Dedar_Sets.NonColor := ''НЕТ'';
  Firm_Dedar_Sets.KoefNacenk := 1.3;
  Firm_Dedar_Sets.StoimRazgrPogrRab := 5;
  Firm_Dedar_Sets.IDSysDefault := 1;
  Firm_Dedar_Sets.CurrMagazine := 1;

  // Materials and part kinds of the parts list.
  Firm_Dedar_Sets.Str_DSP := ''ДСП'';
  Firm_Dedar_Sets.Str_DVP := ''ДВП'';
  Firm_Dedar_Sets.teDoor := ''Двери'';
  Firm_Dedar_Sets.tePotolok := ''Потолок'';
  Firm_Dedar_Sets.tePodium := ''Подиум'';
  Firm_Dedar_Sets.tePol := ''Пол'';
  Firm_Dedar_Sets.teZadnStenk := ''Задняя стенка'';
  Firm_Dedar_Sets.teBokovin := ''Боковины'';
  Firm_Dedar_Sets.teStoik := ''Стойки'';
  Firm_Dedar_Sets.tePolk := ''Полки'';
  Firm_Dedar_Sets.teFalsePanel := ''Фальш-панель'';
  Firm_Dedar_Sets.teDnoBox := ''Дно ящика'';
  // The shapes of radius and slanted shelves: the names the shelf shape dialog gives them.
  Firm_Dedar_Sets.teRadiusPolk := ''рад'';
  Firm_Dedar_Sets.teKosPolk := ''косая'';

  // Names in the document lines and captions.
  Firm_Dedar_Sets.StrDoor := ''Дверь'';
  Firm_Dedar_Sets.StrDoorDoc := ''Дверь'';
  Firm_Dedar_Sets.StrZerkalo := ''Зеркало'';
  Firm_Dedar_Sets.StrStoik := ''Стойка'';
  Firm_Dedar_Sets.StrPotolok := ''Потолок'';
  Firm_Dedar_Sets.StrPolk := ''Полка'';
  Firm_Dedar_Sets.StrPodiumFront := ''Подиум передний'';
  Firm_Dedar_Sets.StrPodiumBok := ''Подиум боковой'';
  Firm_Dedar_Sets.StrPodiumUp := ''Подиум верхний'';
  Firm_Dedar_Sets.strPlankPrim := ''Планка примыкающая'';
  Firm_Dedar_Sets.strArk := ''Арка'';
  Firm_Dedar_Sets.KromkaCText := ''Кромка'';
  Firm_Dedar_Sets.strKromkaCTree := ''Кромка'';
  Firm_Dedar_Sets.KromkChar := ''К'';
  Firm_Dedar_Sets.TreeWord := ''Дерево'';
  Firm_Dedar_Sets.MetWord := ''Металл'';
  Firm_Dedar_Sets.DefaultLampColor := ''ХРОМ'';

  // Thicknesses, sizes and allowances, mm.
  Firm_Dedar_Sets.TolDSP := 18;
  Firm_Dedar_Sets.TolstDVP := 4;
  Firm_Dedar_Sets.TolstDVPRash := 4;
  Firm_Dedar_Sets.TolstDoorRazdv := 10;
  Firm_Dedar_Sets.TolstBoxStenk := 16;
  Firm_Dedar_Sets.TolstTruba := 25;
  Firm_Dedar_Sets.MaxDlinDSP := 2750;
  Firm_Dedar_Sets.ThreePetliHeight := 1500;
  Firm_Dedar_Sets.ZapasSchet := 100;
  Firm_Dedar_Sets.ZapasRegDoor := 2;
  Firm_Dedar_Sets.ZapasDoorNotTree := 5;
  Firm_Dedar_Sets.ZapasOtSten := 10;
  Firm_Dedar_Sets.ZapasDorrPetliGlub := 20;
  Firm_Dedar_Sets.ZapasDoorPetlGlub := 20;
  Firm_Dedar_Sets.ZapasBox := 26;
  Firm_Dedar_Sets.ZapasGlubBox := 50;
  Firm_Dedar_Sets.ZapasHeightBox := 30;
  Firm_Dedar_Sets.ZapasDnoBox := 4;
  Firm_Dedar_Sets.PotolokZapas_Stenk := 0;
  Firm_Dedar_Sets.PotolokZapas_NotStenk := 2;
  Firm_Dedar_Sets.PotolokFrontZapas_Lamp := 100;
  Firm_Dedar_Sets.PotolokFrontZapas_NotLamp := 0;
  Firm_Dedar_Sets.TopOtstDverPetl := 2;
  Firm_Dedar_Sets.MegduOtstDoorPetli := 3;
  Firm_Dedar_Sets.ZazorKorzina := 40;
  Firm_Dedar_Sets.ZazorBox := 30;
  Firm_Dedar_Sets.ZazorBoxNotRuch := 5;
  Firm_Dedar_Sets.ZazorKorzina_Polka := 20;
  Firm_Dedar_Sets.ZazorKorzina_Pol := 10;
  Firm_Dedar_Sets.ZazorKorzina_Podium := 10;
  Firm_Dedar_Sets.TolstProkladk_Door := 5;
  Firm_Dedar_Sets.ShirinPlankPrim := 50;
  Firm_Dedar_Sets.OtstRadPolk8 := 2;
  Firm_Dedar_Sets.OtstRadPolk18 := 2;
  Firm_Dedar_Sets.PeresechDoorTree1 := 20;
  Firm_Dedar_Sets.PeresechDoorTree2 := 20;
  Firm_Dedar_Sets.PeresechDoorMetal1 := 25;
  Firm_Dedar_Sets.PeresechDoorMetal2 := 25;
  Firm_Dedar_Sets.KatStrelk1 := 8;
  Firm_Dedar_Sets.KatStrelk2 := 3;
  // A click this near to the edge of a section switches the wall there (mm).
  Firm_Dedar_Sets.TolstActivacStenk := 50;

  // The picture: door bars in the strip below the cabinet and the depth leaders (pixels),
  // the bend of radius and slanted shelves (mm).
  Firm_Dedar_Sets.TolstRisDoor := 16;
  Firm_Dedar_Sets.VinosDiag := 10;
  Firm_Dedar_Sets.OtstKosRad := 60;
  Firm_Dedar_Sets.OtstKos2 := 20;

  // Storage and scripts.
  Firm_Dedar_Sets.IsArhivModel := True;
  // The element scripts are read once per program run and kept in ScriptCache.xml of the
  // program folder between runs; a changed script shows once the editor empties the cache.
  Firm_Dedar_Sets.CachedScripts := True;
  Firm_Dedar_Sets.CacheScriptFileName := ''ScriptCache.xml'';
  Firm_Dedar_Sets.ReklText := ''Шкафы-купе на заказ. Тел. (044) 000-00-00'';
end;');


-- Element-type scripts: the parts that the calculation leaves to the catalogue. Event 2 runs
-- for every element of a cabinet (Sel_Elem, Sel_SectN, Sel_ElemN), event 4 before every size
-- lookup of the type (the operators of SetFindAlg stay set until a script sets them again,
-- so each script sets all ten), event 5 after a parts-list line of the type was added (Kol,
-- NameInsCompl...). Model.InsCompl takes: group, name, type, size record, colour, width,
-- width 2, height, height 2, depth, thickness, quantity, add sizes instead of quantity,
-- power, the four edge bands, length, radius, additional type, size text, door group, door,
-- the four edge texts, section, element, unit.
INSERT INTO SCRIPTS_DEDAR (ENVENTSHKAFID, TYPEELEMID, COMMENTSCRIPT, SCRIPTDATA) VALUES (2, 3,
  'Ящик без ручки: сам ящик и пара направляющих.', 'var Runner: Currency;
begin
  Model.InsCompl(''Наполнение'', '''', Sel_Elem.IDElem.ID, Sel_Elem.IDRazm.ID,
    Sel_Elem.Color.C.KodKolor, Sel_Elem.Width, 0, Sel_Elem.Height, 0, Sel_Elem.Glub, 0, 1, False, 0,
    nil, nil, nil, nil, 0, '''', '''', '''', -1, -1, '''', '''', '''', '''', Sel_SectN, Sel_ElemN, Firm_Dedar_Sets.eiShtuk);
  // A pair of runners as long as the depth of the section allows behind the allowance of
  // a drawer; event 4 of type 119 finds the record of that length.
  Runner := Model.GetDiskretGlub(SelModel.Sect.MinGlubSten(Sel_SectN) - Firm_Dedar_Sets.ZapasGlubBox, 119);
  Model.InsElemCompl(119, -1, 1, Runner, 0, Runner);
end;');
INSERT INTO SCRIPTS_DEDAR (ENVENTSHKAFID, TYPEELEMID, COMMENTSCRIPT, SCRIPTDATA) VALUES (2, 8,
  'Корзина: сама корзина и её направляющие.', 'begin
  Model.InsCompl(''Наполнение'', '''', Sel_Elem.IDElem.ID, Sel_Elem.IDRazm.ID,
    Sel_Elem.Color.C.KodKolor, Sel_Elem.Width, 0, Sel_Elem.Height, 0, Sel_Elem.Glub, 0, 1, False, 0,
    nil, nil, nil, nil, 0, '''', '''', '''', -1, -1, '''', '''', '''', '''', Sel_SectN, Sel_ElemN, Firm_Dedar_Sets.eiShtuk);
  Model.InsElemCompl(121, -1, 1, 0, 0, 0);
end;');
INSERT INTO SCRIPTS_DEDAR (ENVENTSHKAFID, TYPEELEMID, COMMENTSCRIPT, SCRIPTDATA) VALUES (2, 5,
  'Штанга: труба по ширине секции (погонные метры) и два держателя.', 'begin
  Model.InsCompl(''Наполнение'', '''', 5, Sel_Elem.IDRazm.ID, Sel_Elem.Color.C.KodKolor,
    0, 0, 0, 0, 0, 0, 1, False, 0, nil, nil, nil, nil, Sel_Elem.Width, '''', '''', '''', -1, -1, '''', '''', '''', '''',
    Sel_SectN, Sel_ElemN, Firm_Dedar_Sets.eiMP);
  Model.InsElemCompl(120, -1, 2, 0, 0, 0);
end;');
INSERT INTO SCRIPTS_DEDAR (ENVENTSHKAFID, TYPEELEMID, COMMENTSCRIPT, SCRIPTDATA) VALUES (4, 119,
  'Направляющие: точно та длина, которую выбрал ящик (ширина строки в диапазоне записи).', 'begin
  Model.SetFindAlg('''', ''<='', ''>='', '''', '''', '''', '''', '''', '''', ''Нет направляющих такой длины'');
end;');
INSERT INTO SCRIPTS_DEDAR (ENVENTSHKAFID, TYPEELEMID, COMMENTSCRIPT, SCRIPTDATA) VALUES (4, 15,
  'Блок питания: наименьший, мощность которого не меньше нужной.', 'begin
  Model.SetFindAlg('''', '''', '''', '''', '''', '''', ''>='', '''', '''', ''Нет блока питания такой мощности'');
end;');
INSERT INTO SCRIPTS_DEDAR (ENVENTSHKAFID, TYPEELEMID, COMMENTSCRIPT, SCRIPTDATA) VALUES (5, 119,
  'Направляющие: 12 саморезов на пару.', 'begin
  Model.InsElemCompl(118, -1, Kol * 12, 0, 0, 0);
end;');

-- A small library of program scripts in two branches.
INSERT INTO PROG_TREE (PROG_TREEID, PROG_TREEPREV, PROG_TREENAME) VALUES (1, 0, 'Служебные');
INSERT INTO PROG_TREE (PROG_TREEID, PROG_TREEPREV, PROG_TREENAME) VALUES (2, 1, 'Проверки');
INSERT INTO PROG_SCRIPT (PROG_SCRIPTID, PROG_TREEID, PROG_SCRIPTNAME, PROG_SCRIPTCOMMENT, PROG_SCRIPTSRC) VALUES (1, 1,
  'Курс валюты', 'Показывает текущую валюту фирмы.', 'begin
  ShowMessage(Firm_Dedar_Sets.NameCurrVal);
end.');
INSERT INTO PROG_SCRIPT (PROG_SCRIPTID, PROG_TREEID, PROG_SCRIPTNAME, PROG_SCRIPTCOMMENT, PROG_SCRIPTSRC) VALUES (2, 2,
  'Толщина ДСП', 'Напоминает толщину ДСП по умолчанию.', 'begin
  ShowMessage(FloatToStr(Firm_Dedar_Sets.TolDSP));
end.');

-- Element pictures: event 1 runs for every element while the editor draws the cabinet. A
-- script draws on CanvasDedar in pixels (DispX, DispY turn millimetres of the cabinet into
-- pixels; Sel_Elem.P1 and P2 are the element's rectangle in millimetres) and leaves the brush
-- in the background colour, as every layer of the picture does.
INSERT INTO SCRIPTS_DEDAR (ENVENTSHKAFID, TYPEELEMID, COMMENTSCRIPT, SCRIPTDATA) VALUES (1, 3,
  'Ящик без ручки: фасад ящика.', 'begin
  CanvasDedar.Pen.Color := $505050;
  CanvasDedar.Brush.Color := $E6E6E6;
  RisRexctangle(DispX(Sel_Elem.P1.X) + 2, DispY(Sel_Elem.P1.Y) + 2, DispX(Sel_Elem.P2.X) - 2, DispY(Sel_Elem.P2.Y) - 2);
  CanvasDedar.Brush.Color := Firm_Dedar_Sets.SetsColor.cmBackGr;
end;');
INSERT INTO SCRIPTS_DEDAR (ENVENTSHKAFID, TYPEELEMID, COMMENTSCRIPT, SCRIPTDATA) VALUES (1, 5,
  'Штанга: труба на двух держателях под верхом места штанги.', 'var X1, X2, Y: Integer;
begin
  X1 := DispX(Sel_Elem.P1.X);
  X2 := DispX(Sel_Elem.P2.X);
  Y := DispY(Sel_Elem.P1.Y + 50);
  CanvasDedar.Pen.Color := $606060;
  CanvasDedar.Brush.Color := $C0C0C0;
  CanvasDedar.MoveTo(X1 + 4, DispY(Sel_Elem.P1.Y));
  CanvasDedar.LineTo(X1 + 4, Y);
  CanvasDedar.MoveTo(X2 - 4, DispY(Sel_Elem.P1.Y));
  CanvasDedar.LineTo(X2 - 4, Y);
  CanvasDedar.RoundRect(X1 + 1, Y - 2, X2 - 1, Y + 3, 4, 4);
  CanvasDedar.Brush.Color := Firm_Dedar_Sets.SetsColor.cmBackGr;
end;');
INSERT INTO SCRIPTS_DEDAR (ENVENTSHKAFID, TYPEELEMID, COMMENTSCRIPT, SCRIPTDATA) VALUES (1, 9,
  'Полка для обуви: наклонная полка с бортиком.', 'var X1, X2, Y1, Y2: Integer;
begin
  X1 := DispX(Sel_Elem.P1.X);
  X2 := DispX(Sel_Elem.P2.X);
  Y1 := DispY(Sel_Elem.P1.Y);
  Y2 := DispY(Sel_Elem.P2.Y);
  CanvasDedar.Pen.Color := $305080;
  CanvasDedar.MoveTo(X1, Y2);
  CanvasDedar.LineTo(X2, Y1);
  CanvasDedar.MoveTo(X1, Y2 - 2);
  CanvasDedar.LineTo(X2, Y1 - 2);
  CanvasDedar.MoveTo(X1, Y2);
  CanvasDedar.LineTo(X1, Y2 - 6);
end;');
INSERT INTO SCRIPTS_DEDAR (ENVENTSHKAFID, TYPEELEMID, COMMENTSCRIPT, SCRIPTDATA) VALUES (1, 14,
  'Светильник: плафон по месту светильника.', 'begin
  CanvasDedar.Pen.Color := $008080;
  CanvasDedar.Brush.Color := $80FFFF;
  CanvasDedar.Ellipse(DispX(Sel_Elem.P1.X), DispY(Sel_Elem.P1.Y), DispX(Sel_Elem.P2.X), DispY(Sel_Elem.P2.Y));
  CanvasDedar.Brush.Color := Firm_Dedar_Sets.SetsColor.cmBackGr;
end;');

-- The element tools' other types. Each element type a tool places has a picture (event 1) and
-- a parts-list line (event 2); a drawer with a handle takes its runners and a handle besides,
-- a Vibo APP shelf its AVVT insert when the AVVT tool put one on it.
INSERT INTO SCRIPTS_DEDAR (ENVENTSHKAFID, TYPEELEMID, COMMENTSCRIPT, SCRIPTDATA) VALUES (1, 12,
  'Ящик с ручкой: фасад ящика и ручка посередине.', 'var X1, X2, Y1, Y2, C, M: Integer;
begin
  X1 := DispX(Sel_Elem.P1.X);
  X2 := DispX(Sel_Elem.P2.X);
  Y1 := DispY(Sel_Elem.P1.Y);
  Y2 := DispY(Sel_Elem.P2.Y);
  C := (X1 + X2) div 2;
  M := (Y1 + Y2) div 2;
  CanvasDedar.Pen.Color := $505050;
  CanvasDedar.Brush.Color := $D8E4EC;
  RisRexctangle(X1 + 2, Y1 + 2, X2 - 2, Y2 - 2);
  CanvasDedar.Brush.Color := $707070;
  CanvasDedar.RoundRect(C - 15, M - 2, C + 15, M + 3, 3, 3);
  CanvasDedar.Brush.Color := Firm_Dedar_Sets.SetsColor.cmBackGr;
end;');
INSERT INTO SCRIPTS_DEDAR (ENVENTSHKAFID, TYPEELEMID, COMMENTSCRIPT, SCRIPTDATA) VALUES (1, 4,
  'Пантограф: штанга на подъёмнике с ручкой.', 'var X1, X2, Y1, Y2, C, M: Integer;
begin
  X1 := DispX(Sel_Elem.P1.X);
  X2 := DispX(Sel_Elem.P2.X);
  Y1 := DispY(Sel_Elem.P1.Y);
  Y2 := DispY(Sel_Elem.P2.Y);
  C := (X1 + X2) div 2;
  M := Y1 + (Y2 - Y1) * 2 div 3;
  CanvasDedar.Pen.Color := $404040;
  CanvasDedar.Brush.Color := $C0C0C0;
  CanvasDedar.Rectangle(X1 + 2, Y1, X1 + 6, M);
  CanvasDedar.Rectangle(X2 - 6, Y1, X2 - 2, M);
  CanvasDedar.RoundRect(X1 + 2, M - 2, X2 - 2, M + 3, 4, 4);
  CanvasDedar.MoveTo(C, M + 3);
  CanvasDedar.LineTo(C, Y2);
  CanvasDedar.Ellipse(C - 3, Y2 - 6, C + 4, Y2 + 1);
  CanvasDedar.Brush.Color := Firm_Dedar_Sets.SetsColor.cmBackGr;
end;');
INSERT INTO SCRIPTS_DEDAR (ENVENTSHKAFID, TYPEELEMID, COMMENTSCRIPT, SCRIPTDATA) VALUES (1, 6,
  'Крючок: планка и загнутый крюк.', 'var X1, X2, Y1, Y2, C, M: Integer;
begin
  X1 := DispX(Sel_Elem.P1.X);
  X2 := DispX(Sel_Elem.P2.X);
  Y1 := DispY(Sel_Elem.P1.Y);
  Y2 := DispY(Sel_Elem.P2.Y);
  C := (X1 + X2) div 2;
  M := (Y1 + Y2) div 2;
  CanvasDedar.Pen.Color := $404040;
  CanvasDedar.Brush.Color := $A0A0A0;
  CanvasDedar.Rectangle(C - 2, Y1, C + 8, Y1 + 6);
  CanvasDedar.MoveTo(C + 5, Y1 + 6);
  CanvasDedar.LineTo(C + 5, M);
  CanvasDedar.Arc(C - 5, M - 5, C + 6, M + 6, C - 5, M, C + 6, M);
  CanvasDedar.MoveTo(C - 5, M);
  CanvasDedar.LineTo(C - 5, M - 4);
  CanvasDedar.Brush.Color := Firm_Dedar_Sets.SetsColor.cmBackGr;
end;');
INSERT INTO SCRIPTS_DEDAR (ENVENTSHKAFID, TYPEELEMID, COMMENTSCRIPT, SCRIPTDATA) VALUES (1, 7,
  'Вешалка для галстуков: стержень с перекладинами.', 'var X1, X2, Y1, Y2, C, I, Y: Integer;
begin
  X1 := DispX(Sel_Elem.P1.X);
  X2 := DispX(Sel_Elem.P2.X);
  Y1 := DispY(Sel_Elem.P1.Y);
  Y2 := DispY(Sel_Elem.P2.Y);
  C := (X1 + X2) div 2;
  CanvasDedar.Pen.Color := $404040;
  CanvasDedar.MoveTo(C, Y1);
  CanvasDedar.LineTo(C, Y2 - 1);
  for I := 1 to 4 do
  begin
    Y := Y1 + (Y2 - Y1) * I div 5;
    CanvasDedar.MoveTo(C - 7, Y);
    CanvasDedar.LineTo(C + 8, Y);
  end;
  CanvasDedar.Brush.Color := Firm_Dedar_Sets.SetsColor.cmBackGr;
end;');
INSERT INTO SCRIPTS_DEDAR (ENVENTSHKAFID, TYPEELEMID, COMMENTSCRIPT, SCRIPTDATA) VALUES (1, 8,
  'Корзина: проволочная корзина.', 'var X1, X2, Y1, Y2, X: Integer;
begin
  X1 := DispX(Sel_Elem.P1.X);
  X2 := DispX(Sel_Elem.P2.X);
  Y1 := DispY(Sel_Elem.P1.Y);
  Y2 := DispY(Sel_Elem.P2.Y);
  CanvasDedar.Pen.Color := $606060;
  CanvasDedar.Brush.Color := $F0F0F0;
  CanvasDedar.Rectangle(X1 + 3, Y1 + 1, X2 - 3, Y2);
  X := X1 + 9;
  while X < X2 - 5 do
  begin
    CanvasDedar.MoveTo(X, Y1 + 1);
    CanvasDedar.LineTo(X, Y2);
    X := X + 6;
  end;
  CanvasDedar.Brush.Color := Firm_Dedar_Sets.SetsColor.cmBackGr;
end;');
INSERT INTO SCRIPTS_DEDAR (ENVENTSHKAFID, TYPEELEMID, COMMENTSCRIPT, SCRIPTDATA) VALUES (1, 10,
  'Полка выдвижная: полка с бортиком на направляющих.', 'var X1, X2, Y1, Y2: Integer;
begin
  X1 := DispX(Sel_Elem.P1.X);
  X2 := DispX(Sel_Elem.P2.X);
  Y1 := DispY(Sel_Elem.P1.Y);
  Y2 := DispY(Sel_Elem.P2.Y);
  CanvasDedar.Pen.Color := $305080;
  CanvasDedar.Brush.Color := $C8E0F0;
  CanvasDedar.Rectangle(X1 + 2, Y2 - 5, X2 - 2, Y2);
  CanvasDedar.Rectangle(X2 - 6, Y2 - 12, X2 - 2, Y2 - 4);
  CanvasDedar.MoveTo(X1 + 2, Y2 - 7);
  CanvasDedar.LineTo(X2 - 7, Y2 - 7);
  CanvasDedar.Brush.Color := Firm_Dedar_Sets.SetsColor.cmBackGr;
end;');
INSERT INTO SCRIPTS_DEDAR (ENVENTSHKAFID, TYPEELEMID, COMMENTSCRIPT, SCRIPTDATA) VALUES (1, 11,
  'Подставка для утюга: доска гладильная на кронштейне.', 'var X1, X2, Y1, Y2, C: Integer;
begin
  X1 := DispX(Sel_Elem.P1.X);
  X2 := DispX(Sel_Elem.P2.X);
  Y1 := DispY(Sel_Elem.P1.Y);
  Y2 := DispY(Sel_Elem.P2.Y);
  C := (X1 + X2) div 2;
  CanvasDedar.Pen.Color := $404040;
  CanvasDedar.Brush.Color := $808080;
  CanvasDedar.Rectangle(C - 4, Y1, C + 5, Y1 + 5);
  CanvasDedar.Brush.Color := $D0E0F0;
  CanvasDedar.RoundRect(C - 7, Y1 + 5, C + 8, Y2, 12, 24);
  CanvasDedar.Brush.Color := Firm_Dedar_Sets.SetsColor.cmBackGr;
end;');
INSERT INTO SCRIPTS_DEDAR (ENVENTSHKAFID, TYPEELEMID, COMMENTSCRIPT, SCRIPTDATA) VALUES (1, 13,
  'Вешалка выдвижная: направляющая и штанга.', 'var X1, X2, Y1, Y2: Integer;
begin
  X1 := DispX(Sel_Elem.P1.X);
  X2 := DispX(Sel_Elem.P2.X);
  Y1 := DispY(Sel_Elem.P1.Y);
  Y2 := DispY(Sel_Elem.P2.Y);
  CanvasDedar.Pen.Color := $404040;
  CanvasDedar.Brush.Color := $B0B0B0;
  CanvasDedar.Rectangle(X1 + 2, Y1, X1 + 6, Y2);
  CanvasDedar.MoveTo(X1 + 6, Y2 - 4);
  CanvasDedar.LineTo(X2, Y2 - 4);
  CanvasDedar.MoveTo(X2 - 2, Y2 - 4);
  CanvasDedar.LineTo(X2 - 2, Y2);
  CanvasDedar.Brush.Color := Firm_Dedar_Sets.SetsColor.cmBackGr;
end;');
INSERT INTO SCRIPTS_DEDAR (ENVENTSHKAFID, TYPEELEMID, COMMENTSCRIPT, SCRIPTDATA) VALUES (1, 36,
  'Нога: стойка с опорой.', 'var X1, X2, Y1, Y2: Integer;
begin
  X1 := DispX(Sel_Elem.P1.X);
  X2 := DispX(Sel_Elem.P2.X);
  Y1 := DispY(Sel_Elem.P1.Y);
  Y2 := DispY(Sel_Elem.P2.Y);
  CanvasDedar.Pen.Color := $404040;
  CanvasDedar.Brush.Color := $B0B0B0;
  CanvasDedar.Rectangle(X1 + 1, Y1, X2 - 1, Y2 - 3);
  CanvasDedar.Rectangle(X1 - 2, Y2 - 3, X2 + 2, Y2);
  CanvasDedar.Brush.Color := Firm_Dedar_Sets.SetsColor.cmBackGr;
end;');
INSERT INTO SCRIPTS_DEDAR (ENVENTSHKAFID, TYPEELEMID, COMMENTSCRIPT, SCRIPTDATA) VALUES (1, 37,
  'Арка: полукруглый вырез под верхом секции.', 'var X1, X2, Y1, Y2: Integer;
begin
  X1 := DispX(Sel_Elem.P1.X);
  X2 := DispX(Sel_Elem.P2.X);
  Y1 := DispY(Sel_Elem.P1.Y);
  Y2 := DispY(Sel_Elem.P2.Y);
  CanvasDedar.Pen.Color := $305080;
  CanvasDedar.MoveTo(X1, Y1);
  CanvasDedar.LineTo(X2, Y1);
  CanvasDedar.Arc(X1, Y1 - (Y2 - Y1), X2, Y2, X1, Y1, X2, Y1);
  CanvasDedar.Brush.Color := Firm_Dedar_Sets.SetsColor.cmBackGr;
end;');
INSERT INTO SCRIPTS_DEDAR (ENVENTSHKAFID, TYPEELEMID, COMMENTSCRIPT, SCRIPTDATA)
  SELECT 1, T.TYPEELEMID,
  'Фальшпанель и планка примыкающая: панель по ширине секции.', 'var X1, X2, Y1, Y2: Integer;
begin
  X1 := DispX(Sel_Elem.P1.X);
  X2 := DispX(Sel_Elem.P2.X);
  Y1 := DispY(Sel_Elem.P1.Y);
  Y2 := DispY(Sel_Elem.P2.Y);
  CanvasDedar.Pen.Color := $305080;
  CanvasDedar.Brush.Color := $C8D8E8;
  CanvasDedar.Rectangle(X1, Y1, X2, Y2 + 2);
  CanvasDedar.Brush.Color := Firm_Dedar_Sets.SetsColor.cmBackGr;
end;'
  FROM TYPEELEM T WHERE T.TYPEELEMID IN (38, 31);
INSERT INTO SCRIPTS_DEDAR (ENVENTSHKAFID, TYPEELEMID, COMMENTSCRIPT, SCRIPTDATA) VALUES (1, 64,
  'Полка для обуви новая: две перекладины на стойках.', 'var X1, X2, Y1, Y2: Integer;
begin
  X1 := DispX(Sel_Elem.P1.X);
  X2 := DispX(Sel_Elem.P2.X);
  Y1 := DispY(Sel_Elem.P1.Y);
  Y2 := DispY(Sel_Elem.P2.Y);
  CanvasDedar.Pen.Color := $305080;
  CanvasDedar.Brush.Color := $A0B8D0;
  CanvasDedar.Rectangle(X1 + 2, Y1 + 1, X2 - 2, Y1 + 4);
  CanvasDedar.Rectangle(X1 + 2, Y2 - 3, X2 - 2, Y2);
  CanvasDedar.MoveTo(X1 + 3, Y1 + 4);
  CanvasDedar.LineTo(X1 + 3, Y2 - 3);
  CanvasDedar.MoveTo(X2 - 4, Y1 + 4);
  CanvasDedar.LineTo(X2 - 4, Y2 - 3);
  CanvasDedar.Brush.Color := Firm_Dedar_Sets.SetsColor.cmBackGr;
end;');
INSERT INTO SCRIPTS_DEDAR (ENVENTSHKAFID, TYPEELEMID, COMMENTSCRIPT, SCRIPTDATA) VALUES (1, 41,
  'Vibo AT: каркас, к которому крепятся корзины и полки.', 'var X1, X2, Y1, Y2: Integer;
begin
  X1 := DispX(Sel_Elem.P1.X);
  X2 := DispX(Sel_Elem.P2.X);
  Y1 := DispY(Sel_Elem.P1.Y);
  Y2 := DispY(Sel_Elem.P2.Y);
  CanvasDedar.Pen.Color := $303030;
  CanvasDedar.Brush.Color := $909090;
  CanvasDedar.Rectangle(X1 + 2, Y1, X2 - 2, Y1 + 4);
  CanvasDedar.Rectangle(X1 + 2, Y1 + 4, X1 + 5, Y2);
  CanvasDedar.Rectangle(X2 - 5, Y1 + 4, X2 - 2, Y2);
  CanvasDedar.Brush.Color := Firm_Dedar_Sets.SetsColor.cmBackGr;
end;');
INSERT INTO SCRIPTS_DEDAR (ENVENTSHKAFID, TYPEELEMID, COMMENTSCRIPT, SCRIPTDATA)
  SELECT 1, T.TYPEELEMID,
  'Vibo AVF и ACF: проволочная корзина (высокая чаще).', 'var X1, X2, Y1, Y2, X, D: Integer;
begin
  X1 := DispX(Sel_Elem.P1.X);
  X2 := DispX(Sel_Elem.P2.X);
  Y1 := DispY(Sel_Elem.P1.Y);
  Y2 := DispY(Sel_Elem.P2.Y);
  if Sel_Elem.IDElem.ID = 43 then D := 3 else D := 5;
  CanvasDedar.Pen.Color := $505050;
  CanvasDedar.Brush.Color := $E8E8E8;
  CanvasDedar.Rectangle(X1, Y1, X2, Y2);
  X := X1 + D;
  while X < X2 - 1 do
  begin
    CanvasDedar.MoveTo(X, Y1);
    CanvasDedar.LineTo(X, Y2);
    X := X + D;
  end;
  CanvasDedar.Brush.Color := Firm_Dedar_Sets.SetsColor.cmBackGr;
end;'
  FROM TYPEELEM T WHERE T.TYPEELEMID IN (42, 43);
INSERT INTO SCRIPTS_DEDAR (ENVENTSHKAFID, TYPEELEMID, COMMENTSCRIPT, SCRIPTDATA) VALUES (1, 44,
  'Vibo AS: наклонная полка для обуви с бортиком.', 'var X1, X2, Y1, Y2: Integer;
begin
  X1 := DispX(Sel_Elem.P1.X);
  X2 := DispX(Sel_Elem.P2.X);
  Y1 := DispY(Sel_Elem.P1.Y);
  Y2 := DispY(Sel_Elem.P2.Y);
  CanvasDedar.Pen.Color := $505050;
  CanvasDedar.MoveTo(X1, Y2);
  CanvasDedar.LineTo(X2, Y1 + 2);
  CanvasDedar.MoveTo(X1, Y2 - 3);
  CanvasDedar.LineTo(X2, Y1 - 1);
  CanvasDedar.MoveTo(X2 - 1, Y1 - 1);
  CanvasDedar.LineTo(X2 - 1, Y1 + 6);
  CanvasDedar.Brush.Color := Firm_Dedar_Sets.SetsColor.cmBackGr;
end;');
INSERT INTO SCRIPTS_DEDAR (ENVENTSHKAFID, TYPEELEMID, COMMENTSCRIPT, SCRIPTDATA) VALUES (1, 45,
  'Vibo AVP: брючница, ряд выдвижных стержней.', 'var X1, X2, Y1, Y2, Y: Integer;
begin
  X1 := DispX(Sel_Elem.P1.X);
  X2 := DispX(Sel_Elem.P2.X);
  Y1 := DispY(Sel_Elem.P1.Y);
  Y2 := DispY(Sel_Elem.P2.Y);
  CanvasDedar.Pen.Color := $404040;
  CanvasDedar.MoveTo(X1, Y1);
  CanvasDedar.LineTo(X1, Y2);
  Y := Y1 + 2;
  while Y < Y2 do
  begin
    CanvasDedar.MoveTo(X1, Y);
    CanvasDedar.LineTo(X2, Y);
    Y := Y + 3;
  end;
  CanvasDedar.Brush.Color := Firm_Dedar_Sets.SetsColor.cmBackGr;
end;');
INSERT INTO SCRIPTS_DEDAR (ENVENTSHKAFID, TYPEELEMID, COMMENTSCRIPT, SCRIPTDATA) VALUES (1, 46,
  'Vibo APCL: малый пантограф.', 'var X1, X2, Y1, Y2, M: Integer;
begin
  X1 := DispX(Sel_Elem.P1.X);
  X2 := DispX(Sel_Elem.P2.X);
  Y1 := DispY(Sel_Elem.P1.Y);
  Y2 := DispY(Sel_Elem.P2.Y);
  M := (Y1 + Y2) div 2;
  CanvasDedar.Pen.Color := $404040;
  CanvasDedar.Brush.Color := $B0B0B0;
  CanvasDedar.Rectangle(X1 + 1, Y1, X1 + 4, M);
  CanvasDedar.Rectangle(X2 - 4, Y1, X2 - 1, M);
  CanvasDedar.RoundRect(X1 + 1, M - 1, X2 - 1, M + 3, 3, 3);
  CanvasDedar.MoveTo(X1 + 4, Y1);
  CanvasDedar.LineTo(X2 - 4, M - 1);
  CanvasDedar.MoveTo(X2 - 4, Y1);
  CanvasDedar.LineTo(X1 + 4, M - 1);
  CanvasDedar.Brush.Color := Firm_Dedar_Sets.SetsColor.cmBackGr;
end;');
INSERT INTO SCRIPTS_DEDAR (ENVENTSHKAFID, TYPEELEMID, COMMENTSCRIPT, SCRIPTDATA) VALUES (1, 47,
  'Vibo ATT: лоток со сплошным дном.', 'var X1, X2, Y1, Y2: Integer;
begin
  X1 := DispX(Sel_Elem.P1.X);
  X2 := DispX(Sel_Elem.P2.X);
  Y1 := DispY(Sel_Elem.P1.Y);
  Y2 := DispY(Sel_Elem.P2.Y);
  CanvasDedar.Pen.Color := $505050;
  CanvasDedar.Brush.Color := $C0D0D0;
  CanvasDedar.Rectangle(X1, Y1 + (Y2 - Y1) div 2, X2, Y2);
  CanvasDedar.MoveTo(X1, Y1);
  CanvasDedar.LineTo(X1, Y2);
  CanvasDedar.MoveTo(X2 - 1, Y1);
  CanvasDedar.LineTo(X2 - 1, Y2);
  CanvasDedar.Brush.Color := Firm_Dedar_Sets.SetsColor.cmBackGr;
end;');
INSERT INTO SCRIPTS_DEDAR (ENVENTSHKAFID, TYPEELEMID, COMMENTSCRIPT, SCRIPTDATA)
  SELECT 1, T.TYPEELEMID,
  'Vibo ACL2, ACL3, ASL2, ASL3: колонна из двух или трёх корзин (ACL) или полок (ASL).', 'var X1, X2, Y1, Y2, N, I, Y, X: Integer;
begin
  X1 := DispX(Sel_Elem.P1.X);
  X2 := DispX(Sel_Elem.P2.X);
  Y1 := DispY(Sel_Elem.P1.Y);
  Y2 := DispY(Sel_Elem.P2.Y);
  if (Sel_Elem.IDElem.ID = 49) or (Sel_Elem.IDElem.ID = 50) then N := 3 else N := 2;
  CanvasDedar.Pen.Color := $404040;
  CanvasDedar.Brush.Color := $D8D8D8;
  CanvasDedar.Rectangle(X1, Y1, X2, Y2);
  for I := 1 to N do
  begin
    Y := Y1 + (Y2 - Y1) * I div (N + 1);
    CanvasDedar.Brush.Color := $F4F4F4;
    if Sel_Elem.IDElem.ID <= 49 then
    begin
      CanvasDedar.Rectangle(X1 + 3, Y - 8, X2 - 3, Y);
      X := X1 + 7;
      while X < X2 - 4 do
      begin
        CanvasDedar.MoveTo(X, Y - 8);
        CanvasDedar.LineTo(X, Y);
        X := X + 5;
      end;
    end
    else
      CanvasDedar.Rectangle(X1 + 3, Y - 2, X2 - 3, Y + 1);
  end;
  CanvasDedar.Brush.Color := Firm_Dedar_Sets.SetsColor.cmBackGr;
end;'
  FROM TYPEELEM T WHERE T.TYPEELEMID IN (48, 49, 50, 51);
INSERT INTO SCRIPTS_DEDAR (ENVENTSHKAFID, TYPEELEMID, COMMENTSCRIPT, SCRIPTDATA) VALUES (1, 52,
  'Vibo APPL: вешалка для брюк, рама с перекладинами.', 'var X1, X2, Y1, Y2, I, Y: Integer;
begin
  X1 := DispX(Sel_Elem.P1.X);
  X2 := DispX(Sel_Elem.P2.X);
  Y1 := DispY(Sel_Elem.P1.Y);
  Y2 := DispY(Sel_Elem.P2.Y);
  CanvasDedar.Pen.Color := $404040;
  CanvasDedar.Brush.Color := $B0B0B0;
  CanvasDedar.Rectangle(X1 + 1, Y1, X1 + 4, Y2);
  for I := 1 to 6 do
  begin
    Y := Y1 + (Y2 - Y1) * I div 7;
    CanvasDedar.MoveTo(X1 + 4, Y);
    CanvasDedar.LineTo(X2 - 1, Y);
  end;
  CanvasDedar.Brush.Color := Firm_Dedar_Sets.SetsColor.cmBackGr;
end;');
INSERT INTO SCRIPTS_DEDAR (ENVENTSHKAFID, TYPEELEMID, COMMENTSCRIPT, SCRIPTDATA) VALUES (1, 53,
  'Vibo APP: выдвижная полка; со вставкой AVVT на ней крест.', 'var X1, X2, Y1, Y2: Integer;
begin
  X1 := DispX(Sel_Elem.P1.X);
  X2 := DispX(Sel_Elem.P2.X);
  Y1 := DispY(Sel_Elem.P1.Y);
  Y2 := DispY(Sel_Elem.P2.Y);
  CanvasDedar.Pen.Color := $404040;
  CanvasDedar.Brush.Color := $D0E0E8;
  CanvasDedar.Rectangle(X1, Y1 + 2, X2, Y2);
  if Sel_Elem.AddDopolnElem then
  begin
    CanvasDedar.Pen.Color := $0000C0;
    CanvasDedar.MoveTo(X1 + 2, Y1 + 3);
    CanvasDedar.LineTo(X2 - 2, Y2 - 1);
    CanvasDedar.MoveTo(X1 + 2, Y2 - 1);
    CanvasDedar.LineTo(X2 - 2, Y1 + 3);
  end;
  CanvasDedar.Brush.Color := Firm_Dedar_Sets.SetsColor.cmBackGr;
end;');
INSERT INTO SCRIPTS_DEDAR (ENVENTSHKAFID, TYPEELEMID, COMMENTSCRIPT, SCRIPTDATA) VALUES (1, 54,
  'Vibo ASU: держатель уголком.', 'var X1, X2, Y1, Y2: Integer;
begin
  X1 := DispX(Sel_Elem.P1.X);
  X2 := DispX(Sel_Elem.P2.X);
  Y1 := DispY(Sel_Elem.P1.Y);
  Y2 := DispY(Sel_Elem.P2.Y);
  CanvasDedar.Pen.Color := $404040;
  CanvasDedar.Brush.Color := $A0A0A0;
  CanvasDedar.Rectangle(X1, Y1, X1 + 3, Y2);
  CanvasDedar.Rectangle(X1, Y2 - 3, X2, Y2);
  CanvasDedar.Brush.Color := Firm_Dedar_Sets.SetsColor.cmBackGr;
end;');
INSERT INTO SCRIPTS_DEDAR (ENVENTSHKAFID, TYPEELEMID, COMMENTSCRIPT, SCRIPTDATA) VALUES (1, 55,
  'Vibo AAE: лоток для аксессуаров с двумя ячейками.', 'var X1, X2, Y1, Y2, C: Integer;
begin
  X1 := DispX(Sel_Elem.P1.X);
  X2 := DispX(Sel_Elem.P2.X);
  Y1 := DispY(Sel_Elem.P1.Y);
  Y2 := DispY(Sel_Elem.P2.Y);
  C := (X1 + X2) div 2;
  CanvasDedar.Pen.Color := $404040;
  CanvasDedar.Brush.Color := $E0E0F0;
  CanvasDedar.RoundRect(X1, Y1, X2, Y2, 6, 6);
  CanvasDedar.Ellipse(X1 + 3, Y1 + 3, C - 1, Y2 - 3);
  CanvasDedar.Ellipse(C + 1, Y1 + 3, X2 - 3, Y2 - 3);
  CanvasDedar.Brush.Color := Firm_Dedar_Sets.SetsColor.cmBackGr;
end;');
INSERT INTO SCRIPTS_DEDAR (ENVENTSHKAFID, TYPEELEMID, COMMENTSCRIPT, SCRIPTDATA)
  SELECT 2, T.TYPEELEMID, T.NAMETYPEELEM || ': строка комплектации по размеру и цвету элемента.', 'begin
  Model.InsCompl(''Наполнение'', '''', Sel_Elem.IDElem.ID, Sel_Elem.IDRazm.ID,
    Sel_Elem.Color.C.KodKolor, Sel_Elem.Width, 0, Sel_Elem.Height, 0, Sel_Elem.Glub, 0, 1, False, 0,
    nil, nil, nil, nil, 0, '''', '''', '''', -1, -1, '''', '''', '''', '''', Sel_SectN, Sel_ElemN, Firm_Dedar_Sets.eiShtuk);
end;'
  FROM TYPEELEM T WHERE T.TYPEELEMID IN (4, 6, 7, 9, 10, 11, 13, 36, 37, 38, 64, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 54, 55);
INSERT INTO SCRIPTS_DEDAR (ENVENTSHKAFID, TYPEELEMID, COMMENTSCRIPT, SCRIPTDATA) VALUES (2, 12,
  'Ящик с ручкой: сам ящик, пара направляющих и ручка.', 'var Runner: Currency;
begin
  Model.InsCompl(''Наполнение'', '''', Sel_Elem.IDElem.ID, Sel_Elem.IDRazm.ID,
    Sel_Elem.Color.C.KodKolor, Sel_Elem.Width, 0, Sel_Elem.Height, 0, Sel_Elem.Glub, 0, 1, False, 0,
    nil, nil, nil, nil, 0, '''', '''', '''', -1, -1, '''', '''', '''', '''', Sel_SectN, Sel_ElemN, Firm_Dedar_Sets.eiShtuk);
  Runner := Model.GetDiskretGlub(SelModel.Sect.MinGlubSten(Sel_SectN) - Firm_Dedar_Sets.ZapasGlubBox, 119);
  Model.InsElemCompl(119, -1, 1, Runner, 0, Runner);
  Model.InsElemCompl(28, -1, 1, 0, 0, 0);
end;');
INSERT INTO SCRIPTS_DEDAR (ENVENTSHKAFID, TYPEELEMID, COMMENTSCRIPT, SCRIPTDATA) VALUES (2, 53,
  'Vibo APP: полка и вставка AVVT, когда она есть.', 'begin
  Model.InsCompl(''Наполнение'', '''', Sel_Elem.IDElem.ID, Sel_Elem.IDRazm.ID,
    Sel_Elem.Color.C.KodKolor, Sel_Elem.Width, 0, Sel_Elem.Height, 0, Sel_Elem.Glub, 0, 1, False, 0,
    nil, nil, nil, nil, 0, '''', '''', '''', -1, -1, '''', '''', '''', '''', Sel_SectN, Sel_ElemN, Firm_Dedar_Sets.eiShtuk);
  if Sel_Elem.AddDopolnElem then
    Model.InsElemCompl(56, -1, 1, 0, 0, 0);
end;');
