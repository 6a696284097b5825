/*
 * Checks how TRegConteinerLang collects the texts of a form or data module into the container that
 * the global LangConteiner() points to. The fixture installs a container with two languages before
 * each of its tests and takes it away afterwards. A widget enters the container only on
 * RegisterForm, while a plain QObject enters as soon as its registration object is constructed.
 */
#include "lib/LangConteiner.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class LangConteinerTest : public ::testing::Test {
protected:
    void SetUp() override {
        container.Languages = {QStringLiteral("Ru"), QStringLiteral("En")};
        LangConteiner() = &container;
    }
    // The container dies with the fixture, so the global pointer must be cleared first or it would
    // dangle into later tests.
    void TearDown() override { LangConteiner() = nullptr; }
    TLangConteiner container;
};

template <class T>
T* Named(QWidget& parent, const QString& name, const QString& text) {
    auto* object = new T(text, &parent);
    object->setObjectName(name);
    return object;
}

// Uses no fixture, so the pointer stays null through construction, registering and destruction
// alike.
TEST(LangConteinerEmpty, RegistrationsDoNothingWithoutAContainer) {
    ASSERT_EQ(LangConteiner(), nullptr);
    QObject module;
    module.setObjectName(QStringLiteral("dmApps"));
    auto* registration = new TRegConteinerLang(&module);
    registration->RegisterForm();
    delete registration;
    EXPECT_EQ(LangConteiner(), nullptr);
}

TEST_F(LangConteinerTest, AFormsCaptionsGetOneSlotPerLanguageAndSeparatorsAreLeftOut) {
    QWidget form;
    form.setObjectName(QStringLiteral("fmTest"));
    form.setWindowTitle(QStringLiteral("Тест"));
    Named<QLabel>(form, "lbName", "Имя")->setToolTip(QStringLiteral("Имя клиента"));
    Named<QCheckBox>(form, "cbAll", "Все");
    auto* separator = new QAction(&form);
    separator->setObjectName(QStringLiteral("N1"));
    separator->setSeparator(true);
    // Not flagged as a separator; its text "-" alone must keep it out, as the flag does for N1.
    auto* dash = new QAction(QStringLiteral("-"), &form);
    dash->setObjectName(QStringLiteral("N2"));
    auto* tabs = new QTabWidget(&form);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tsMain"));
    tabs->addTab(page, QStringLiteral("Главная"));

    TRegConteinerLang registration(&form);
    EXPECT_EQ(container.Count(), 0);  // a form registers when it shows
    registration.RegisterForm();
    const TConteiner_Names* names = container.Find("fmTest");
    ASSERT_TRUE(names);
    const TGroup_Names* captions = names->Group(1);
    QStringList keys;
    // The comparison is ordered: the form's own caption first, then its children as they were
    // created.
    for (const TNamesComp& n : captions->Names) keys << n.Key;
    EXPECT_EQ(keys, (QStringList{"fmTest.Caption", "lbName.Caption", "cbAll.Caption", "tsMain.Caption"}));
    const TNamesComp* label = captions->Find("lbName.Caption");
    ASSERT_EQ(label->Perevods.size(), 2u);
    EXPECT_EQ(label->Find("Ru")->Text, "Имя");
    EXPECT_EQ(label->Find("Ru")->State, 1);
    // A language without a text still has its slot, present but empty, so Find returns an entry
    // here.
    EXPECT_EQ(label->Find("En")->Text, "");
    // The page has no title of its own; this caption is the text of its tab.
    EXPECT_EQ(captions->Find("tsMain.Caption")->Text, "Главная");
    EXPECT_EQ(names->Group(2)->Find("lbName.Hint")->Text, "Имя клиента");
    // Groups without entries must still exist, so a lookup by number gives an empty group and not
    // null.
    for (int group = 4; group <= kLangLastGroup; ++group) {
        ASSERT_TRUE(names->Group(group));
        EXPECT_TRUE(names->Group(group)->Names.empty());
    }
}

TEST_F(LangConteinerTest, ADataModuleRegistersWhenItsComponentIsMadeAndLeavesWhenItGoes) {
    QObject module;
    module.setObjectName(QStringLiteral("dmApps"));
    {
        // The inner scope ends the registration while the module lives on, which shows that the
        // registration's destructor removes the entry.
        TRegConteinerLang registration(&module);
        EXPECT_TRUE(container.Find("dmApps"));
    }
    EXPECT_FALSE(container.Find("dmApps"));
}

}  // namespace
