#pragma once
// "Монтажные письма": the montage questionnaire of the current order of the orders journal
// the main menu opened: quality, punctuality, tidiness, the manager's work, where the customer
// heard of the firm, and remarks. The answers are the order's own columns; closing the window
// saves the order through the journal. Without that journal the fields are empty. One window.
#include "app/GZakDedar.h"
#include "lib/window/MDIChild.h"

#include <QPointer>

class FieldBinder;
class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

// The manager's work as stored: "Плохо" is "Х" and "Хорошо" is "П", in this pairing.
inline const QStringList kMenegerMarks = {QStringLiteral("Х"), QStringLiteral("П")};
// The source of information: "TV", "Газета", "Радио", "Почта", "Другое".
inline const QStringList kInfoSources = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                         QStringLiteral("4"), QStringLiteral("5")};

class TfmMontagPismo : public TMDIChild {
    Q_OBJECT
public:
    explicit TfmMontagPismo(QWidget* owner = nullptr);
    ~TfmMontagPismo() override;

    QLineEdit* edNZakaz;          // "Заказ №"
    QLineEdit* edNZakNeof;
    QCheckBox* cbKachestvo;       // "Монтаж выполнен качественно?"
    QCheckBox* cbVSrok;           // "Монтаж выполнен в срок?"
    QCheckBox* cbPoradok;         // "Остался порядок в помещении после монтажа?"
    QButtonGroup* rgMeneger;      // "Оценка работы менеджера": "Плохо", "Хорошо"
    QButtonGroup* rgIstInf;       // "Источник получения информации"
    QPlainTextEdit* meZamech;     // "Другие замечания, пожелания заказчика"

    // The journal whose current order the window shows; null when none.
    TfmGZakDedar* Journal() const { return journal_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void bindJournal(TfmGZakDedar* journal);

    QPointer<TfmGZakDedar> journal_;
    FieldBinder* binder_ = nullptr;
};
