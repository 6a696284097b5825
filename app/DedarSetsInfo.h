#pragma once
// "Переменные": the current values of the firm settings (which the firm script fills at each
// login) beside the names under which scripts reach them; read-only, the reference sheet of
// whoever writes firm, system and element scripts. The rows are the settings objects' own
// published properties that carry a caption, in their declared order.
#include "lib/window/MDIChild.h"
#include "platform/data/DataSet.h"

#include <vector>

class DBGridEh;
class QTabWidget;
class TSaveDBGridEh;

// One row of the sheet.
struct SettingRow {
    QString LabelCaption;
    QString VariableName;
    QString VariableValue;
};
// The captioned settings of `sets` named `prefix` + property; the markup only when shown.
std::vector<SettingRow> SettingRows(const QObject& sets, const QString& prefix, bool withMarkup);
// A setting's value as the sheet shows it: integers in decimal, fixed-point numbers and
// floating-point ones (rounded to four decimals) as their shortest decimal text with the
// decimal comma, yes/no as "Да"/"Нет", texts as they are.
QString SettingText(const QVariant& value);

class TfmDedar_Sets_Info : public TMDIChild {
    Q_OBJECT
public:
    // The markup row is shown from this access level down.
    static constexpr int kMarkupAccessLevel = 30;

    explicit TfmDedar_Sets_Info(QWidget* owner = nullptr);
    ~TfmDedar_Sets_Info() override;

    QTabWidget* pcInf;
    DBGridEh* deSetsFirm;
    DBGridEh* dgeColors;
    DataSet mdSetsFirm{QStringLiteral("mdSetsFirm")};
    DataSet mdColors{QStringLiteral("mdColors")};
    TSaveDBGridEh* svSetsFirm;
    TSaveDBGridEh* svColors;

protected:
    void FormShow() override;
};
