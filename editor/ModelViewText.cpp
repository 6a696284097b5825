#include "editor/ModelViewText.h"

#include "editor/SpisComplektData.h"
#include "model/ModelDedar.h"
#include "model/StoredSketch.h"

#include <QRegularExpression>

TModelViewText::TModelViewText(TModelDedar_ListCollection* model, int accessLevel)
    : model_(model), showsCost_(accessLevel <= TSpisComplektData::kCostAccessLevel) {}

QByteArray TModelViewText::WithoutCost(const QByteArray& xml) {
    // The cost price and cost sum of a parts-list or document line, each an element of its
    // own line as the model writes them.
    static const QRegularExpression cost(QStringLiteral("<(CenaReal|CenaSumReal)>[^<]*</\\1>(\\r?\\n)?"));
    return QString::fromUtf8(xml).remove(cost).toUtf8();
}

QString TModelViewText::shown(const QByteArray& xml) const {
    return QString::fromUtf8(showsCost_ ? xml : WithoutCost(xml));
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
