/*
 * Loads the template of a default report from the database or from a file, then previews it or
 * opens it in the designer and stores the result. One query, iqGetReport, carries the state
 * between the steps: OpenDefaultReport leaves it on the row of the requested report, and loading,
 * designing and storing read that same row. The constructor hooks the module into the login, the
 * report service and the preview windows, and the destructor withdraws the first two of these.
 */
#include "app/dmMetaData.h"

#include "app/LoginSession.h"
#include "app/SynHighlighters.h"
#include "app/TemplateDesign.h"
#include "app/fmSelReport.h"
#include "lib/AppConsts.h"
#include "lib/AppShell.h"
#include "lib/ChildActivation.h"
#include "lib/UserProg.h"
#include "lib/VMess.h"
#include "platform/data/SqlParams.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDesigner.h"

#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace {

QPointer<TdmMetaDatas>& instance() {
    static QPointer<TdmMetaDatas> module;
    return module;
}

// The left join keeps a default report that has no template row: it comes back with REPORTID and
// REPORTDATA null. An empty result therefore means that the default report itself does not exist,
// while a null REPORTID means that its template has still to be made.
const char* const kGetReportSql =
    "select R.ReportName, R.ReportData, DR.ReportID, DR.DefFileName, DR.NameDefReport\n"
    "from DefaultReports DR\n"
    "  left join Reports R\n"
    "  on DR.ReportID=R.ReportID\n"
    "where DefRepID=:DefRepID";

}  // namespace

TdmMetaDatas* dmMetaDatas() { return instance(); }

void ShowAsChildWindow(QWidget* window) {
    QMdiArea* area = MainMdiArea();
    if (!area) {
        window->show();
        return;
    }
    // The preview belongs to the window it was printed from: that one is active again when
    // the preview closes.
    QMdiSubWindow* from = area->activeSubWindow();
    // The active window was read before this call, since the new subwindow may become the active
    // one.
    QMdiSubWindow* sub = area->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    TChildActivation::Of(*area).SetOpener(*sub, from);
    TChildActivation::Of(*area).WatchClose(*sub);
    // When the content is destroyed on its own, its frame would stay behind empty. deleteLater
    // leaves the removal to the event loop, because the frame may still be handling an event at
    // that moment.
    QObject::connect(window, &QObject::destroyed, sub, &QObject::deleteLater);
    // A page wants room: the window takes the whole work area.
    sub->setGeometry(QRect(QPoint(0, 0), area->viewport()->size()));
    sub->show();
}

TdmMetaDatas& CreateDmMetaDatas(QObject* owner) {
    if (!instance()) instance() = new TdmMetaDatas(owner);
    return *instance();
}

TdmMetaDatas::TdmMetaDatas(QObject* owner)
    : QObject(owner), iqGetReport(&cnMetaData, QStringLiteral("iqGetReport")), ruGetReport(this) {
    setObjectName(QStringLiteral("dmMetaDatas"));
    iqGetReport.SetCommandText(QString::fromLatin1(kGetReportSql));
    ruGetReport.setObjectName(QStringLiteral("ruGetReport"));
    ruGetReport.SetTableName(QStringLiteral("Reports"));
    ruGetReport.SetKeyFieldNames({QStringLiteral("REPORTID")});
    ruGetReport.SetFieldNames({QStringLiteral("REPORTDATA")});
    ruGetReport.DataSetRef = &iqGetReport;
    ruGetReport.DBConnection = &cnMetaData;
    // The query joins two tables, so the write goes through ruGetReport, which updates REPORTDATA
    // in Reports by REPORTID. Posting iqGetReport is what triggers it.
    iqGetReport.BeforePost = [this](DataSet&) { ruGetReport.PostRecord(); };
    iqGetReport.BeforeDelete = [this](DataSet&) { ruGetReport.DeleteRecord(); };
    // The module is looked up at each call instead of being captured, so the hook does nothing
    // once the module is gone.
    TDedarLogin::ConnectMetaData = [] {
        if (TdmMetaDatas* m = dmMetaDatas()) m->ConnectMetaData();
    };
    ReportService() = this;
    // Every report is shown after a login, which makes this module: previews open as child
    // windows of the main window, and the designer highlights the template's HTML.
    SetReportWindowHost(ShowAsChildWindow);
    ReportDesigner::AttachHighlighter = [](QTextDocument* document) { AttachHighlighter(document, SourceLanguage::Html); };
}

TdmMetaDatas::~TdmMetaDatas() {
    // Another service may have been installed since; that one stays in place.
    if (ReportService() == this) ReportService() = nullptr;
    TDedarLogin::ConnectMetaData = nullptr;
}

void TdmMetaDatas::ConnectMetaData() {
    if (cnMetaData.isOpen()) return;
    cnMetaData.close();
    ConnectionParams params;
    params.database = DBInfo.MetaDataDB;
    params.user = UserProg.DBUserName;
    params.password = UserProg.DBPassword;
    cnMetaData.setParams(params);
}

bool TdmMetaDatas::OpenDefaultReport(int defRepId) {
    // Closed first so that Open reads again with the new parameter. On success the query stays
    // open on the row, and the callers take their fields from it.
    iqGetReport.Close();
    iqGetReport.ParamByName(QStringLiteral("DefRepID")).SetValue(defRepId);
    iqGetReport.Open();
    if (!iqGetReport.IsEmpty()) return true;
    ShowError(QStringLiteral("Отчёт по умолчанию не найден ID=") + QString::number(defRepId));
    return false;
}

int TdmMetaDatas::SelectReport(TSelRepInfo& info, int moduleId, int defRepId, QWidget* owner) {
    info.ModuleID = moduleId;
    info.DefRepID = defRepId;
    auto* chooser = TMDIChildBase::CreateManiWin<TfmSelReports>(owner, true, &cnMetaData);
    return chooser->ChooseReport(info);
}

void TdmMetaDatas::PrintReport(Report& report, const TSelRepInfo& info, QWidget* owner) {
    ShowDefaultReport(report, info.DefRepID, info.Edit, info.DefFileName, owner);
}

// For example " ..\forms\act.frf " is trimmed, becomes "../forms/act.frf" and gives "act.frf". A
// name ending in a slash, such as "forms/", gives an empty string.
QString TdmMetaDatas::SafeFileName(const QString& name) {
    QString file = name.trimmed();
    file.replace(u'\\', u'/');
    file = QFileInfo(file).fileName();
    if (file == QLatin1String(".") || file == QLatin1String("..")) return {};
    return file;
}

QString TdmMetaDatas::templateFile(const QString& defFileName) const {
    const QString own = iqGetReport.FieldByName(QStringLiteral("DEFFILENAME")).AsString().trimmed();
    // The name stored with the default report goes before the caller's. When the stored one comes
    // to nothing, as ".." does, the caller's name is tried next.
    QString name = SafeFileName(own.isEmpty() ? defFileName : own);
    if (name.isEmpty()) name = SafeFileName(defFileName);
    if (name.isEmpty()) {  // no name at all: not the set's folder itself
        ShowError(QStringLiteral("Не найден файл отчёта: ") + QDir(DBInfo.ProgDir).filePath(QStringLiteral("Report/")));
        return {};
    }
    return User_Sets().GetReportFileName(name, false);
}

void TdmMetaDatas::ShowDefaultReport(Report& report, int defRepId, bool design, const QString& defFileName,
                                     QWidget* owner) {
    const TUser_Sets& sets = User_Sets();
    if (!OpenDefaultReport(defRepId)) return;
    bool fromFile = false;
    try {
        if (sets.reportsInDatabase) {
            report.LoadFromBytes(iqGetReport.FieldByName(QStringLiteral("REPORTDATA")).Value().toByteArray());
        } else {
            // A missing file stops here, like a missing default report: the report would
            // otherwise show whatever template it held from before.
            const QString path = templateFile(defFileName);
            if (path.isEmpty()) return;
            report.LoadFromFile(path);
            // Set after the load succeeded, so true means that report.FileName() is the template
            // file to write back to.
            fromFile = true;
        }
    } catch (const ReportError& e) {
        ShowError(e.Message());
        return;
    }
    report.Name = iqGetReport.FieldByName(QStringLiteral("REPORTNAME")).AsString();
    report.Title = report.Name;
    report.ModifyPrepared = sets.security.canEditResultDocument;
    if (!design) {
        report.Preview = PreviewMode::Mdi;
        report.ShowReport(owner);
        return;
    }
    report.Preview = PreviewMode::Modal;
    this->design(report, defFileName, fromFile, owner);
}

void TdmMetaDatas::design(Report& report, const QString& defFileName, bool fromFile, QWidget* owner) {
    const TUser_Sets& sets = User_Sets();
    if (sets.reportsInDatabase) {
        // The designer works on a file: the template goes to the temporary folder and back.
        QString name = SafeFileName(defFileName);
        if (name.isEmpty()) name = QString::fromLatin1(kTmpTemplateName);
        int error = 0;
        const QString tmp = sets.GetTmpFileName(name, error);
        if (error) return;
        if (report.HasTemplate()) {
            try {
                // Saving and loading again makes the temporary copy the file the report works on.
                // A report without a template has nothing to save and skips this.
                report.SaveToFile(tmp);
                report.LoadFromFile(tmp);
            } catch (const ReportError& e) {
                ShowError(e.Message());
                return;
            }
        }
    }
    if (!sets.security.canChangeReportTemplates) {
        ShowError(QStringLiteral("У Вас нет прав на изменение шаблонов отчётов!"));
        return;
    }
    // Nothing is stored when the designer returns false.
    if (!report.DesignReport(owner)) return;
    // In database mode the report's file is the temporary copy, which needs no writing back. In
    // file mode a failed save is shown, and the template still goes into the database below.
    if (fromFile) {
        try {
            report.SaveToFile(report.FileName());
        } catch (const ReportError& e) {
            ShowError(e.Message());
        }
    }
    // The number is taken from the query's own parameter, so the template is stored for the
    // default report whose row is open now.
    storeTemplate(report.TemplateBytes(), iqGetReport.Params().ParamByName(QStringLiteral("DefRepID")).value.toInt());
}

void TdmMetaDatas::storeTemplate(const QByteArray& bytes, int defRepId) {
    if (!iqGetReport.FieldByName(QStringLiteral("REPORTID")).IsNull()) {
        // The template row of the default report, made when it is not there yet.
        if (iqGetReport.State() == DataSetState::Browse) iqGetReport.Edit();
        iqGetReport.FieldByName(QStringLiteral("REPORTDATA")).SetValue(bytes);
        iqGetReport.Post();
        return;
    }
    // The default report names no template row: one is made under a new key and linked.
    const int id = StoreTemplateRow(cnMetaData, QVariant(), iqGetReport.FieldByName(QStringLiteral("NAMEDEFREPORT")).AsString(),
                                    bytes);
    Params link;
    link.Add(QStringLiteral("ID")).SetValue(id);
    link.Add(QStringLiteral("DEFREPID")).SetValue(defRepId);
    RunWrite(cnMetaData, QStringLiteral("UPDATE DEFAULTREPORTS SET REPORTID = :ID WHERE DEFREPID = :DEFREPID"), link,
             QStringLiteral("DEFAULTREPORTS"));
    // Read again so that the row carries its new REPORTID. If default report 12 had none and the
    // new row got key 40, the next store finds 40 and updates that row instead of making a second
    // one.
    OpenDefaultReport(defRepId);
}
