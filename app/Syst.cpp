/*
 * Builds two list windows that edit a name in the grid and a longer text on a script page below or
 * beside it. The page is tied to its record by field name alone, so that name must agree with the
 * one in the field list given to the base class. Child object names are the same in both windows;
 * only the window's own object name tells them apart.
 */
#include "app/Syst.h"

#include "app/ScriptEdit.h"

#include <QTabWidget>

TfmSyst::TfmSyst(QWidget* owner)
    : TfmCatalogueList(owner, {.dataSetName = QStringLiteral("itSyst"),
                               .table = QStringLiteral("SYST"),
                               .keyField = QStringLiteral("SYSTID"),
                               .nameField = QStringLiteral("SYSTNAME"),
                               .fields = {QStringLiteral("SYSTNAME"), QStringLiteral("SYSSCRIPT")},
                               .mainCopy = MainCopy{QStringLiteral("SYST"), QStringLiteral("SYSTID")}}) {
    setObjectName(QStringLiteral("fmSyst"));
    setWindowTitle(QStringLiteral("Система"));
    resize(560, 420);
    deBrows->setObjectName(QStringLiteral("deSyst"));
    deBrows->AddColumn(QStringLiteral("SYSTID"), QStringLiteral("ID")).SetVisible(false);
    deBrows->AddColumn(QStringLiteral("SYSTNAME"), QStringLiteral("Название системы"));
    AddPages(QStringLiteral("Системы"))->setObjectName(QStringLiteral("pcSystem"));
    // SYSSCRIPT has no grid column; this page is where the window shows it.
    dseSystem = AddScriptPage(QStringLiteral("Скрипт"), QStringLiteral("dseSystem"), QStringLiteral("SYSSCRIPT"));
}

TfmEventDedar::TfmEventDedar(QWidget* owner)
    : TfmCatalogueList(owner, {.dataSetName = QStringLiteral("itEventDedar"),
                               .table = QStringLiteral("EVENTSHKAF"),
                               .keyField = QStringLiteral("ENVENTSHKAFID"),
                               .nameField = QStringLiteral("EVENTNAME"),
                               .fields = {QStringLiteral("EVENTNAME"), QStringLiteral("EVENTCOMMENT")}}) {
    setObjectName(QStringLiteral("fmEventDedar"));
    setWindowTitle(QStringLiteral("События"));
    resize(560, 420);
    deBrows->setObjectName(QStringLiteral("deSyst"));
    deBrows->AddColumn(QStringLiteral("ENVENTSHKAFID"), QStringLiteral("ID")).SetVisible(false);
    deBrows->AddColumn(QStringLiteral("EVENTNAME"), QStringLiteral("Название системы"));
    deBrows->AddColumn(QStringLiteral("EVENTCOMMENT"), QStringLiteral("Комментарий")).SetVisible(false);
    AddPages(QStringLiteral("Системы"))->setObjectName(QStringLiteral("pcSystem"));
    // Shows the same field as the hidden EVENTCOMMENT column, so the description is read here and
    // not in the grid.
    dseSystem = AddScriptPage(QStringLiteral("Скрипт"), QStringLiteral("dseSystem"), QStringLiteral("EVENTCOMMENT"));
}
