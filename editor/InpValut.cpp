/*
 * Reads the currency table once, in the constructor, into two parallel lists: full names for the
 * eye in the list widget, short names for the caller in shortNames_. The row number is the only
 * link between them, so the widget must not be sorted or filtered on its own.
 */
#include "editor/InpValut.h"

#include "platform/data/SqlQuery.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfmInpValut::TfmInpValut(SqlConnection& connection, const QString& current, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fmInpValut"));
    setWindowTitle(QStringLiteral("Выбор валюты"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    lbValut = new QListWidget;
    SqlQuery names(&connection, QStringLiteral("iqValut"));
    names.SetSQL(QStringLiteral("select * from NAMEVAL"));
    names.Open();
    for (names.First(); !names.Eof(); names.Next()) {
        shortNames_ << names.FieldByName(QStringLiteral("SOKRVAL")).AsString();
        lbValut->addItem(names.FieldByName(QStringLiteral("VALNAME")).AsString());
    }
    // An unknown current currency gives indexOf -1, raised to row 0, so the first currency is then
    // preselected. With no rows at all the list stays without a current row.
    lbValut->setCurrentRow(std::max<int>(0, int(shortNames_.indexOf(current))));
    connect(lbValut, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

    auto* choose = new QPushButton(QStringLiteral("Выбрать"));
    auto* cancel = new QPushButton(QStringLiteral("Отмена"));
    connect(choose, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* acChoose = new QAction(this);
    acChoose->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Return));
    connect(acChoose, &QAction::triggered, this, &QDialog::accept);
    auto* acCancel = new QAction(this);
    acCancel->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Escape));
    connect(acCancel, &QAction::triggered, this, &QDialog::reject);
    // The shortcuts work only once the actions belong to the dialog's widget; no button carries
    // them.
    addActions({acChoose, acCancel});

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(choose);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Валюта")));
    layout->addWidget(lbValut);
    layout->addLayout(buttons);
    resize(260, 260);
}

// Without a current row the index is -1, and QStringList::value answers an out-of-range index with
// an empty string.
QString TfmInpValut::Chosen() const { return shortNames_.value(lbValut->currentRow()); }
