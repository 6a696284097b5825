#include "lib/tools/ActTal.h"

#include "lib/AppConsts.h"
#include "lib/AppShell.h"
#include "lib/UserSets.h"
#include "lib/tools/DataSetExcel.h"
#include "lib/tools/TfmSpisFields.h"
#include "platform/base/Abort.h"
#include "platform/base/DialogService.h"
#include "platform/data/DataSet.h"
#include "platform/grid/DBGridEh.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

TTalAction::TTalAction(QObject* owner) : QAction(owner) {
    connect(this, &QAction::triggered, this, [this] {
        GuardEvent([this] {
            Update();
            if (isEnabled()) Execute();
        });
    });
    if (qApp) connect(qApp, &QApplication::focusChanged, this, &TTalAction::Update);
    QMetaObject::invokeMethod(this, &TTalAction::Update, Qt::QueuedConnection);  // once it is whole
}

void TTalAction::Update() { setEnabled(CanExecute()); }

void UpdateTalActions(QObject* owner) {
    if (!owner) return;
    for (TTalAction* action : owner->findChildren<TTalAction*>()) action->Update();
}

// ---- dataset actions

DataSet* TDataSetAction::Target() const {
    if (dataSet_) return dataSet_;
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (auto* grid = qobject_cast<DBGridEh*>(w)) return grid->GetDataSet();
    return nullptr;
}

bool TDataSetAction::CanExecute() const {
    const DataSet* dataSet = Target();
    return dataSet && CanExecuteOn(*dataSet);
}

void TDataSetAction::Execute() {
    if (DataSet* dataSet = Target()) ExecuteOn(*dataSet);
}

bool TDataSetAction::CanExecuteOn(const DataSet& dataSet) const { return dataSet.Active(); }

TDataSetAppend::TDataSetAppend(QObject* owner) : TDataSetAction(owner) {
    setText(QStringLiteral("Добавить"));
}

bool TDataSetAppend::CanExecuteOn(const DataSet& dataSet) const {
    return dataSet.Active() && dataSet.CanModify();
}

void TDataSetAppend::ExecuteOn(DataSet& dataSet) { dataSet.Append(); }

TDataSetDelete_Quest::TDataSetDelete_Quest(QObject* owner) : TDataSetAction(owner) {
    setText(QStringLiteral("Удалить"));
}

bool TDataSetDelete_Quest::CanExecuteOn(const DataSet& dataSet) const {
    return dataSet.Active() && dataSet.CanModify() && !dataSet.IsEmpty();
}

void TDataSetDelete_Quest::ExecuteOn(DataSet& dataSet) {
    if (AskYesNo(QStringLiteral("Удалить запись?"), QStringLiteral("Удаление"), DialogIcon::Warning))
        dataSet.Delete();
}

TDataSetViewField::TDataSetViewField(QObject* owner) : TDataSetAction(owner) {
    setText(QStringLiteral("Список полей"));
}

void TDataSetViewField::ExecuteOn(DataSet& dataSet) {
    const TSecurity& rights = User_Sets().security;
    if (!rights.adminSklad && !rights.adminAllModules) return;
    auto* window = TMDIChildBase::CreateManiWin<TfmSpisFields>(nullptr, true);
    window->ShowFields(dataSet);
}

TDataSetFind::TDataSetFind(QObject* owner) : TDataSetViewField(owner) { setText(QStringLiteral("Найти")); }

TDataSetFilter::TDataSetFilter(QObject* owner) : TDataSetViewField(owner) {
    setText(QStringLiteral("Фильтр"));
}

TDataSetImportWord::TDataSetImportWord(QObject* owner) : TDataSetViewField(owner) {
    setText(QStringLiteral("В Word"));
}

TDataSetImportExcel::TDataSetImportExcel(QObject* owner) : TDataSetViewField(owner) {
    setText(QStringLiteral("В Excel"));
}

void TDataSetImportExcel::ExecuteOn(DataSet& dataSet) { ExportDataSetToExcel(dataSet); }

// ---- window actions

QMdiArea* TWindowAction::Target() const { return area_ ? area_.data() : MainMdiArea(); }

bool TWindowAction::CanExecute() const {
    const QMdiArea* area = Target();
    return area && !area->subWindowList().isEmpty();
}

TWindowNormal::TWindowNormal(QObject* owner) : TWindowAction(owner) {
    setText(QStringLiteral("Восстановить"));
}

bool TWindowNormal::CanExecute() const {
    const QMdiArea* area = Target();
    return area && area->currentSubWindow();
}

void TWindowNormal::Execute() {
    if (QMdiSubWindow* w = Target()->currentSubWindow()) w->showNormal();
}

TWindowMinimize::TWindowMinimize(QObject* owner) : TWindowNormal(owner) { setText(QStringLiteral("Свернуть")); }

void TWindowMinimize::Execute() {
    if (QMdiSubWindow* w = Target()->currentSubWindow()) w->showMinimized();
}

TWindowMaximize::TWindowMaximize(QObject* owner) : TWindowNormal(owner) {
    setText(QStringLiteral("Развернуть"));
}

void TWindowMaximize::Execute() {
    if (QMdiSubWindow* w = Target()->currentSubWindow()) w->showMaximized();
}

TWindowCloseAll::TWindowCloseAll(QObject* owner) : TWindowAction(owner) {
    setText(QStringLiteral("Закрыть все"));
}

void TWindowCloseAll::Execute() {
    const QList<QMdiSubWindow*> windows = Target()->subWindowList(QMdiArea::CreationOrder);
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) (*it)->close();
}
