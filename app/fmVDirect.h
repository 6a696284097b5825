#pragma once
// "Новости": the news tree beside the comment of the selected entry, its address in the status
// bar (a click opens it in the browser). Read-only after login; an editor for users with the
// news right, who build the tree and save it to a file for publishing.
#include "app/News.h"
#include "lib/FileDialogs.h"
#include "lib/window/MDIChild.h"

#include <QTreeWidget>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QSpinBox;
class QToolButton;
class QWidget;

// The tree of the window: a dropped node becomes the last child of the node it fell on.
class TNewsTree : public QTreeWidget {
    Q_OBJECT
public:
    using QTreeWidget::QTreeWidget;
    std::function<void(QTreeWidgetItem* node, QTreeWidgetItem* target)> OnDropOnto;

protected:
    void dropEvent(QDropEvent* event) override;
};

class TfmVDirects : public TMDIChild {
    Q_OBJECT
public:
    explicit TfmVDirects(QWidget* owner = nullptr);
    ~TfmVDirects() override;

    TNewsTree* tvNews;
    QPlainTextEdit* meComment;
    QLineEdit* edAddress;
    QSpinBox* seIndexImage;
    QSpinBox* seSelectedIndexImage;
    QWidget* pnBottom;
    QLabel* lbStatus;
    QToolButton* btRefresh;
    QCheckBox* cbAutoUpdate;
    QSpinBox* seDays;
    QCheckBox* cbShowOnStart;
    QMenu* pmTree;

    // Where the fetched list is kept, the switch written on close, today's date and the
    // fetch: the program's by default, replaced in tests.
    QString CacheFile;
    QString IniFileName;
    std::function<QDate()> Today;
    std::unique_ptr<TNewsFetcher> Fetcher;
    TAskFileName AskFile;

    TVDirect_Collection& List() { return *list_; }
    void ShowNewsReadOnly(const QString& address);
    void ShowNewsEditor(const QString& address);
    // Shows the cache, then fetches when it is due (the answer arrives later).
    void LoadNews(const QString& address);
    void BuildNewsTree();

    // The editor's commands on the selected node.
    void Add();
    void AddChild();
    void MakeRoot();
    void Delete();
    void Edit();
    void DropOnto(QTreeWidgetItem* node, QTreeWidgetItem* target);
    void SaveToFile();
    void LoadFromFile();
    void OpenLink();

    QTreeWidgetItem* NodeOf(int id) const;
    static int IdOf(const QTreeWidgetItem* node);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildPopup();
    void fetched(bool ok, const QByteArray& body);
    void showSelected();
    void writeBack();
    TVDirect_CollectionItem* selectedEntry() const;
    QTreeWidgetItem* addNode(QTreeWidgetItem* parent, const TVDirect_CollectionItem& entry);
    void startNode(QTreeWidgetItem* parent, int prev);
    void setEditable(bool on);
    QString switchFile() const;

    std::unique_ptr<TVDirect_Collection> list_;
    QString address_;
    bool filling_ = false;
};

// The news-feed address ("Address" of the section "News" of the default ini file); empty
// when none is set, and then only the cache is shown.
QString NewsAddress();
