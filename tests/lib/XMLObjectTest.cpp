#include "lib/Win1251.h"
#include "lib/XMLObject.h"
#include "tests/lib/XMLTestClasses.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray readFile(const QString& name) {
    QFile f(name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    return f.readAll();
}


void fillPanels(TPanel_ListCollection& list) {
    list.setCaption(QStringLiteral("Шкаф"));
    list.setRate(1.5);
    auto* p = static_cast<TPanel_CollectionItem*>(list.Add());
    p->setName(QStringLiteral("Полка <2>"));
    p->setWidth(*Fixed::parse(u"0,15"));
    p->setCount(3);
    p->setActive(true);
    p->setEdge(TPanel_CollectionItem::ekThin);
    p->setPrice(12.5);
    auto* h = static_cast<THole_CollectionItem*>(p->Holes()->Add());
    h->setX(10);
    h->setD(5);
    h = static_cast<THole_CollectionItem*>(p->Holes()->Add());
    h->setX(*Fixed::parse(u"20.5"));
    h->setD(5);
    list.Add();
}

}  // namespace

TEST(XMLCollection, SavesTwoLevelCollectionByteForByte) {
    TPanel_ListCollection list;
    fillPanels(list);
    QTemporaryDir dir;
    QString file = dir.filePath(QStringLiteral("panels.xml"));
    list.SaveToFile(file);
    EXPECT_EQ(readFile(file), readFile(QStringLiteral("data/panels.xml")));
}

TEST(XMLCollection, ReadsTheGoldenFileBack) {
    TPanel_ListCollection list;
    list.Add();  // items are replaced, not added to
    XMLReadReport report = list.LoadFromFile(QStringLiteral("data/panels.xml"));
    EXPECT_TRUE(report.clean()) << report.text().toStdString();
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Caption(), QStringLiteral("Шкаф"));
    EXPECT_EQ(list.Rate(), 1.5);
    TPanel_CollectionItem* p = list.Panel(0);
    EXPECT_EQ(p->Name(), QStringLiteral("Полка <2>"));
    EXPECT_EQ(p->Width(), *Fixed::parse(u"0.15"));
    EXPECT_EQ(p->Count(), 3);
    EXPECT_TRUE(p->Active());
    EXPECT_EQ(p->Edge(), TPanel_CollectionItem::ekThin);
    ASSERT_EQ(p->Holes()->Count(), 2);
    EXPECT_EQ(p->Holes()->ItemAt<THole_CollectionItem>(1)->X(), *Fixed::parse(u"20.5"));
    EXPECT_EQ(list.GetXML(), readFile(QStringLiteral("data/panels.xml")).mid(23));
}
