#pragma once
// The material consumption of one sketch (its RASHOD rows), read-only: "Расход материалов"
// row by row and "Расход материалов суммарно" with equal materials summed. The sketch editor's
// two "Расход" commands open them; one window of each kind, which shows the sketch it was
// opened for last:
//
//   TMDIChildBase::Create<TfmRashDedarSum>(mainWindow)->ShowSketch(docN, docDate);
#include "app/ChildEhBrows.h"
#include "platform/data/TSQLClientDataSet.h"

#include <QDateTime>

class TfmDrawDedar;

class TfmRashList : public TfmChildEhBrows {
    Q_OBJECT
public:
    TfmRashList(QWidget* owner, const QString& caption, const QString& sql, const QStringList& groupBy);
    ~TfmRashList() override;

    TSQLClientDataSet iqRash;

    // Reads the consumption of that sketch.
    void ShowSketch(int docN, const QDateTime& docDate);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

class TfmRashDedar : public TfmRashList {
    Q_OBJECT
public:
    explicit TfmRashDedar(QWidget* owner = nullptr);
};

class TfmRashDedarSum : public TfmRashList {
    Q_OBJECT
public:
    explicit TfmRashDedarSum(QWidget* owner = nullptr);
};

// The editor's two "Расход" commands: the list of its sketch, in the window of that kind.
void RunRashDedar(TfmDrawDedar& editor);
void RunRashDedarSum(TfmDrawDedar& editor);
