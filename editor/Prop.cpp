/*
 * Edits one section through a plain copy of its values. TSectProps::Read takes the values out of
 * the model, build puts them into widgets, and acOkExecute collects them again for
 * TSectProps::Write, so the model stays untouched until OK. The six walls are handled by index
 * throughout, and the name tables, the widget rows and WallOf must therefore follow the order of
 * TSectProps::Wall. The dialog keeps a reference to the model and the section's index, so both
 * must stay valid while it is open.
 */
#include "editor/Prop.h"

#include "model/ModelDedar.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

QPointer<TfmProperty> fmProperty;

namespace {

// The largest size and thickness the edits take, in millimetres.
constexpr int kMaxSize = 100000;
// The joint codes of the edits.
constexpr int kConnPolk = 1, kConnPotolok = 2;

// These become parts of the widgets' object names: index 0 gives "cbLeftStenk", "edLeftStenkTolst"
// and "seLeftStenkSoed1".
const char* const kWallNames[TSectProps::kWalls] = {"Left", "Right", "Top", "Bottom", "Front", "Back"};
const char* const kWallCaptions[TSectProps::kWalls] = {"Левая стенка",   "Правая стенка",   "Верхняя стенка",
                                                       "Нижняя стенка", "Передняя стенка", "Задняя стенка"};

// Hands out a modifiable wall even from a const section, so Read and Write can share it. Back has
// no case of its own and is the default.
TStenk* WallOf(const TSect_CollectionItem& s, int w) {
    switch (w) {
    case TSectProps::Left: return s.LeftStenk();
    case TSectProps::Right: return s.RightStenk();
    case TSectProps::Top: return s.TopStenk();
    case TSectProps::Bottom: return s.BottomStenk();
    case TSectProps::Front: return s.FrontStenk();
    default: return s.BackStenk();
    }
}

// Drops the fraction, so 18.7 reads as 18; the edits hold whole millimetres.
int Mm(Fixed value) { return int(value.trunc()); }

// The range must be set before the value: a new QSpinBox stops at 99, so a height of 2000 would be
// cut to 99. A value outside min..max is moved to the nearer limit.
QSpinBox* Spin(QWidget* parent, const QString& name, int min, int max, int value) {
    auto* edit = new QSpinBox(parent);
    edit->setObjectName(name);
    edit->setRange(min, max);
    edit->setValue(value);
    return edit;
}

QCheckBox* Check(QWidget* parent, const QString& name, const QString& caption, bool on, bool enabled = true) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setChecked(on);
    box->setEnabled(enabled);
    return box;
}

}  // namespace

// Turns the model's open ends into "closed" flags and its joints into 1 or 2; Write turns both
// back, so the two must change together.
TSectProps TSectProps::Read(const TSect_CollectionItem& s) {
    TSectProps p;
    for (int w = 0; w < kWalls; ++w) {
        const TStenk* wall = WallOf(s, w);
        WallProps& r = p.walls[size_t(w)];
        r.act = wall->Act();
        r.top = !wall->OpenTop();
        r.bottom = !wall->OpenBottom();
        r.tolst = Mm(wall->Material()->RazmerID()->Tolst());
        r.soed1 = TfmProperty::ConnToInt(wall->TypeConnTop());
        r.soed2 = TfmProperty::ConnToInt(wall->TypeConnBottom());
        r.glub = wall->Glub();
        r.toBeCalc = wall->ToBeCalc();
        r.granic = wall->GranicZadnStenk();
    }
    p.height = Mm(s.Height());
    p.width = Mm(s.Width());
    p.glub = Mm(s.Glub());
    return p;
}

void TSectProps::Write(TSect_CollectionItem& s) const {
    for (int w = 0; w < kWalls; ++w) {
        TStenk* wall = WallOf(s, w);
        const WallProps& r = walls[size_t(w)];
        wall->SetAct(r.act);
        wall->SetOpenTop(!r.top);
        wall->SetOpenBottom(!r.bottom);
        wall->SetTypeConnTop(TArrSect_ListCollection::IntToConn(r.soed1));
        wall->SetTypeConnBottom(TArrSect_ListCollection::IntToConn(r.soed2));
        wall->Material()->RazmerID()->SetTolst(Fixed(r.tolst));
    }
    s.SetHeight(Fixed(height));
    s.SetWidth(Fixed(width));
    s.SetGlub(Fixed(glub));
    // The depth is kept both as a size and as the distance between the corners: with the top
    // corner at H 0 and a depth of 600, the bottom corner gets H 600.
    s.Bottom()->SetH(s.Top()->H() + Fixed(glub));
}

// The relation is mutual: Linked(Right, 0) is {Top, 1} and Linked(Top, 1) is {Right, 0}. build
// depends on this to make each pair follow in both directions.
std::pair<int, int> TSectProps::Linked(int wall, int end) {
    // A vertical wall's ends are its top (0) and bottom (1); a horizontal one's its left (0)
    // and right (1).
    switch (wall) {
    case Left: return {end == 0 ? Top : Bottom, 0};
    case Right: return {end == 0 ? Top : Bottom, 1};
    case Top: return {end == 0 ? Left : Right, 0};
    case Bottom: return {end == 0 ? Left : Right, 1};
    default: return {-1, -1};
    }
}

// Any other joint gives -1, which the joint edits show as 1, the low end of their range.
int TfmProperty::ConnToInt(int connection) {
    switch (connection) {
    case TStenk::ConnPolk: return kConnPolk;
    case TStenk::ConnPotolok: return kConnPotolok;
    default: return -1;
    }
}

TfmProperty::TfmProperty(QWidget* owner, TModelDedar_ListCollection& model, int n)
    : QDialog(owner), model_(model), n_(n) {
    setObjectName(QStringLiteral("fmProperty"));
    setWindowTitle(QStringLiteral("Свойства"));
    build(TSectProps::Read(*model.ItemDedar()->Sect()->Sect(n)));
}

void TfmProperty::build(const TSectProps& props) {
    auto* grid = new QGridLayout;
    const QStringList headers{QString(), QStringLiteral("Верх"), QStringLiteral("Низ"), QStringLiteral("Толщина"),
                              QStringLiteral("Соед."), QString(), QString(), QStringLiteral("Расч"), QStringLiteral("Гр")};
    // Row 0 holds the captions, so wall w sits in row w + 1. The nine captions match the nine
    // cells below; the blank ones stand over the wall's name, the second joint and the depth.
    for (int c = 0; c < headers.size(); ++c) grid->addWidget(new QLabel(headers[c], this), 0, c);
    for (int w = 0; w < TSectProps::kWalls; ++w) {
        const QString name = QLatin1String(kWallNames[w]);
        const TSectProps::WallProps& p = props.walls[size_t(w)];
        WallRow& r = rows[size_t(w)];
        r.cbStenk = Check(this, QStringLiteral("cb%1Stenk").arg(name), QString::fromUtf8(kWallCaptions[w]), p.act);
        r.cbTop = Check(this, QStringLiteral("cb%1Stenk1").arg(name), QString(), p.top);
        r.cbBottom = Check(this, QStringLiteral("cb%1Stenk2").arg(name), QString(), p.bottom);
        r.edTolst = Spin(this, QStringLiteral("ed%1StenkTolst").arg(name), 0, kMaxSize, p.tolst);
        r.seSoed[0] = Spin(this, QStringLiteral("se%1StenkSoed1").arg(name), kConnPolk, kConnPotolok, p.soed1);
        r.seSoed[1] = Spin(this, QStringLiteral("se%1StenkSoed2").arg(name), kConnPolk, kConnPotolok, p.soed2);
        r.lbGlub = new QLabel(p.glub.toString(), this);
        r.lbGlub->setObjectName(QStringLiteral("lb%1").arg(name));
        // The two marks are disabled, and acOkExecute does not read them back.
        r.cbCalc = Check(this, QStringLiteral("cb%1").arg(name), QString(), p.toBeCalc, false);
        r.cbGranic = Check(this, QStringLiteral("cb%1Granic").arg(name), QString(), p.granic, false);
        QWidget* cells[] = {r.cbStenk, r.cbTop, r.cbBottom, r.edTolst, r.seSoed[0], r.seSoed[1], r.lbGlub, r.cbCalc, r.cbGranic};
        for (int c = 0; c < 9; ++c) grid->addWidget(cells[c], w + 1, c);
    }
    // The joints of two walls meeting in a corner follow each other.
    for (int w = 0; w < TSectProps::kWalls; ++w)
        for (int end = 0; end < 2; ++end) {
            // This needs a second loop because a peer may belong to a later row: the left wall
            // links to the top and bottom ones. The initial values are already set, so opening the
            // dialog changes no joint.
            const auto [other, otherEnd] = TSectProps::Linked(w, end);
            if (other < 0) continue;
            QSpinBox* peer = rows[size_t(other)].seSoed[otherEnd];
            // Each peer has a connection back to this edit; the comparison ends the exchange once
            // both values are equal. Passing peer as the context drops the connection when it is
            // destroyed.
            connect(rows[size_t(w)].seSoed[end], &QSpinBox::valueChanged, peer, [peer](int v) {
                if (peer->value() != v) peer->setValue(v);
            });
        }
    seHeight = Spin(this, QStringLiteral("seHeight"), 0, kMaxSize, props.height);
    seWidth = Spin(this, QStringLiteral("seWidth"), 0, kMaxSize, props.width);
    seGlub = Spin(this, QStringLiteral("seGlub"), 0, kMaxSize, props.glub);
    lbID = new QLabel(QStringLiteral("ID секции: %1").arg(n_), this);
    lbID->setObjectName(QStringLiteral("lbID"));
    auto* sizes = new QHBoxLayout;
    for (auto [caption, edit] : {std::pair{"Высота", seHeight}, {"Штрина", seWidth}, {"Глубина", seGlub}}) {
        sizes->addWidget(new QLabel(QString::fromUtf8(caption), this));
        sizes->addWidget(edit);
    }
    sizes->addWidget(lbID);

    auto* ok = new QPushButton(QStringLiteral("Выбрать"), this);
    ok->setObjectName(QStringLiteral("bbOk"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName(QStringLiteral("bbCancel"));
    connect(ok, &QPushButton::clicked, this, &TfmProperty::acOkExecute);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* acOk = new QAction(this);
    acOk->setShortcut(QKeySequence(QStringLiteral("Ctrl+Return")));
    connect(acOk, &QAction::triggered, this, &TfmProperty::acOkExecute);
    auto* acCancel = new QAction(this);
    acCancel->setShortcut(QKeySequence(QStringLiteral("Shift+Esc")));
    connect(acCancel, &QAction::triggered, this, &QDialog::reject);
    // A QAction's shortcut works only once the action is added to a widget, here the dialog
    // itself.
    addActions({acOk, acCancel});
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(sizes);
    layout->addLayout(buttons);
    // Keeps the dialog at the size its contents ask for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TfmProperty::acOkExecute() {
    TSect_CollectionItem& s = *model_.ItemDedar()->Sect()->Sect(n_);
    // Starting from a fresh reading gives the fields without an edit, the wall depths and marks,
    // the section's own values.
    TSectProps p = TSectProps::Read(s);
    for (int w = 0; w < TSectProps::kWalls; ++w) {
        const WallRow& r = rows[size_t(w)];
        TSectProps::WallProps& wall = p.walls[size_t(w)];
        wall.act = r.cbStenk->isChecked();
        wall.top = r.cbTop->isChecked();
        wall.bottom = r.cbBottom->isChecked();
        wall.tolst = r.edTolst->value();
        wall.soed1 = r.seSoed[0]->value();
        wall.soed2 = r.seSoed[1]->value();
    }
    p.height = seHeight->value();
    p.width = seWidth->value();
    p.glub = seGlub->value();
    // The section is written before accept(), so a caller that gets Accepted already finds the new
    // values in the model.
    p.Write(s);
    accept();
}

int TfmProperty::ShowSect(TModelDedar_ListCollection& model, int n) {
    TfmProperty dialog(nullptr, model, n);
    // The dialog lives on the stack; the QPointer turns null by itself when it is destroyed on
    // return.
    fmProperty = &dialog;
    return dialog.exec();
}
