#include "lib/Translit.h"
#include "lib/UserProg.h"

#include <gtest/gtest.h>

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }
QString WithNul(const char* latin, qsizetype size) { return QString::fromLatin1(latin, size); }

TEST(Translit, FollowsTheTableLetterForLetter) {
    const std::pair<QString, QString> cases[] = {
        {U("Йй"), U("Yj")},
        {U("Ivan_01 Petrov!"), U("Ivan_01 Petrov!")},  // Latin text unchanged
        {U("Ёё"), U("Ёё")},                             // outside А..я: kept
        {U("АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"), WithNul("ABVGDEGZIYKLMNOPRSTUFHCCSS\0\0\0EUJ", 32)},
        {U("абвгдежзийклмнопрстуфхцчшщъыьэюя"), WithNul("abvgdegzijklmnoprstufhcc\0\0\0\0\0euj", 32)},
        {U("Ольга"), WithNul("Ol\0ga", 5)},            // the soft sign becomes code 0, length kept
        {U(""), U("")},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(Translit(text), expected) << text.toStdString();
        EXPECT_EQ(Translit(text).size(), text.size());
    }
}

TEST(Translit, ServerNamesAreCutAtCodeZeroAndChecked) {
    const std::pair<const char*, const char*> accepted[] = {
        {"Иванов", "Ivanov"},
        {"Ольга", "Ol"},          // cut at the soft sign
        {"Шишкин", "Si"},         // lower-case ш is code 0
        {"Admin_2$", "Admin_2$"},
        {"Ааааааааааааааааааааааааааааааа", "Aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"},  // 31 letters
    };
    for (auto [name, server] : accepted) EXPECT_EQ(TranslitServerName(U(name)), U(server)) << name;
    const char* refused[] = {
        "",
        "ъ",                                 // nothing left before the cut
        "Иван Петров",                       // blank
        "1C",                                // starts with a digit
        "Ёлка",                              // outside the table and not Latin
        "O'Brien",
        "Аааааааааааааааааааааааааааааааа",  // 32 letters
    };
    for (const char* name : refused) EXPECT_THROW(TranslitServerName(U(name)), EServerNameError) << name;
    try {
        TranslitServerName(U("Иван Петров"));
    } catch (const EServerNameError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(U("«Ivan Petrov»"))) << e.what();
    }
}

TEST(CurrentLogin, RecordsStartEmpty) {
    // The globals are records like these until the login fills them.
    const TUserProg user;
    const TDBInfo set;
    EXPECT_TRUE(user.UserName.isEmpty() && user.DBUserName.isEmpty() && user.RoleName.isEmpty());
    EXPECT_TRUE(set.ProgDir.isEmpty() && set.MainDB.isEmpty() && set.DedarMetaDataDB.isEmpty());
    EXPECT_EQ(set.ProgDir + "Report", "Report");  // paths start with the bare name
    static_assert(std::is_same_v<decltype(UserProg), TUserProg> && std::is_same_v<decltype(DBInfo), TDBInfo>);
}

}  // namespace
