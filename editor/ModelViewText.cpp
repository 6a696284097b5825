#include "editor/ModelViewText.h"

#include "editor/SpisComplektData.h"
#include "model/ModelDedar.h"
#include "model/StoredSketch.h"
#include "platform/base/Win1251.h"

#include <QRegularExpression>

TModelViewText::TModelViewText(TModelDedar_ListCollection* model, int accessLevel)
    : model_(model), showsCost_(accessLevel <= TSpisComplektData::kCostAccessLevel) {}

QString TModelViewText::WithoutCost(const QString& xml) {
    // The cost price and cost sum of a parts-list or document line, each an element of its
    // own line as the model writes them.
    static const QRegularExpression cost(QStringLiteral("<(CenaReal|CenaSumReal)>[^<]*</\\1>(\\r?\\n)?"));
    return QString(xml).remove(cost);
}

QString TModelViewText::shown(const QByteArray& xml) const {
    // A sketch's XML text is Windows-1251, stored and written alike.
    const QString text = win1251::decode(xml);
    return showsCost_ ? text : WithoutCost(text);
}

QString TModelViewText::StoredText(const QString& compression, const QByteArray& modelShkaf) const {
    if (!model_) return {};
    try {
        return shown(DecodeSketch(compression, modelShkaf));
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
}

QString TModelViewText::DecodedText() const { return model_ ? shown(model_->GetXMLText()) : QString(); }
