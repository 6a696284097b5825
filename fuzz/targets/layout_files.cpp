// Layout files of the main window and the editor (the action bars' layout): the first byte
// chooses the text (even) or binary (odd) form; the rest is read into a small action manager
// with two bars. A layout read whole and written again reads back to the same text.
#include "fuzz/FuzzSupport.h"
#include "lib/dfmUtils.h"

#include <QStringList>

namespace {

class FuzzBar : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList Items MEMBER Items)
    Q_PROPERTY(bool Visible MEMBER Visible)
public:
    using QObject::QObject;
    QStringList Items;
    bool Visible = true;
};

class FuzzManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool StoredAsText MEMBER StoredAsText)
    Q_PROPERTY(int Style MEMBER Style)
    Q_PROPERTY(QString Caption MEMBER Caption)
public:
    FuzzManager() {
        setObjectName("amSklad");
        menu.setObjectName("ActionMainMenuBar1");
        tools.setObjectName("ActionToolBar4");
    }
    bool StoredAsText = false;
    int Style = 0;
    QString Caption;
    FuzzBar menu{this}, tools{this};
};

}  // namespace

void FuzzOne(QByteArrayView data) {
    if (data.isEmpty()) return;
    const QByteArray file = data.sliced(1).toByteArray();
    FuzzManager m;
    const bool text = data[0] % 2 == 0;
    if (!(text ? ComponentFromText(file, &m) : ComponentFromBinary(file, &m))) return;
    const QByteArray written = ComponentToText(&m);
    FuzzManager again;
    FUZZ_CHECK(ComponentFromText(written, &again), QStringLiteral("a written layout does not read"));
    FUZZ_CHECK(ComponentToText(&again) == written, QStringLiteral("a layout changed when read back"));
}

void FuzzSeeds(FuzzSeedWriter& out) {
    FuzzManager m;
    m.Caption = QStringLiteral("Главное 'меню'");
    m.menu.Items = {QStringLiteral("Файл=aFileLogin,-,aExit"), QStringLiteral("Окна=acSpisWin")};
    m.tools.Items = {QStringLiteral("aDelRec"), QStringLiteral("aSaveRec")};
    out.add(QStringLiteral("text"), QByteArray(1, '\0') + ComponentToText(&m));
    out.add(QStringLiteral("binary"), QByteArray(1, '\1') + ComponentToBinary(&m));
}

#include "layout_files.moc"
