#pragma once
// What the model text view "Просмотр текста модели" shows of a sketch editor, without a
// window: the row's COMPRESSION mark, its stored MODELSHKAF as text and, on request, the
// model's current XML text. The model is held by a guarded reference (empty texts once it
// is gone); users above TSpisComplektData::kCostAccessLevel get the texts without the cost
// prices of the parts-list lines.
#include "model/ModelDedar.h"

#include <QByteArray>
#include <QPointer>
#include <QString>

class TModelViewText {
public:
    TModelViewText(TModelDedar_ListCollection* model, int accessLevel);

    bool ShowsCost() const { return showsCost_; }
    TModelDedar_ListCollection* Model() const { return model_.data(); }
    // The stored blob as the memo shows it: its text, unpacked as its COMPRESSION mark says
    // (why not, when it cannot be).
    QString StoredText(const QString& compression, const QByteArray& modelShkaf) const;
    // The model's XML text now.
    QString DecodedText() const;
    // The text without the elements of the cost prices (for users who may not see them).
    static QString WithoutCost(const QString& xml);

private:
    QString shown(const QByteArray& xml) const;

    QPointer<TModelDedar_ListCollection> model_;
    bool showsCost_;
};
