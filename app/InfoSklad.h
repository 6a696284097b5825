#pragma once
// "Информация о программе": what the session runs with, on eight read-only pages: the firm
// and system settings, the user and the user's settings, every right, the document prefixes,
// the database paths, this build's features, and the warehouses and firms the user may see.
// Filled once when it opens; opening it again only brings it to the front.
#include "lib/window/MDIChild.h"
#include "platform/data/DataSet.h"

#include <QStringList>

class DBGridEh;
class QLabel;
class QPlainTextEdit;
class QTabWidget;
class TSaveDBGridEh;

class TfmInfoSklad : public TMDIChild {
    Q_OBJECT
public:
    explicit TfmInfoSklad(QWidget* owner = nullptr);
    ~TfmInfoSklad() override;

    QTabWidget* pcInf;
    DBGridEh* dePrefs;
    DataSet mdPrefs;  // PrefID, Prefs
    TSaveDBGridEh* SaveDBGridEh1;
    QPlainTextEdit* meDirectives;

    // The value shown beside a caption ("Плательщик НДС:"), null when there is none; a hidden
    // value is still found.
    QLabel* Value(const QString& caption) const;
    // Appends a feature to the directives, "+" between them.
    void AddDirective(const QString& name);
    // The features of this build, in their order.
    static QStringList BuildFeatures();

protected:
    void DoOpenData() override;

private:
    QLabel* row(QWidget* page, const QString& caption, const QString& value, bool visible = true);
    QWidget* page(const QString& title);
};

// A number as the "%f" format writes it: two decimals, the regional decimal separator.
QString FormatF(double value);
