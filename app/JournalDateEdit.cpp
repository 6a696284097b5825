#include "app/JournalDateEdit.h"

#include <QDateEdit>

namespace {
// Room for the calendar button and the frame beside the text.
constexpr int kButtonRoom = 40;
}  // namespace

QDateEdit* MakeJournalDateEdit(QWidget* parent, const char* objectName) {
    auto* edit = new QDateEdit(parent);
    edit->setObjectName(QLatin1String(objectName));
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + kButtonRoom);
    return edit;
}
