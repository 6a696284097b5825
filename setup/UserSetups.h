#pragma once
// The user-groups page: the groups of the script with a check box each; the checked ones are
// installed with the user-chosen setup type.
#include "setup/SetupPages.h"

#include <QAbstractTableModel>

class QTableView;

class TGroupsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TGroupsModel(TdmSetupClient& dm, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    TdmSetupClient& dm_;
};

class TfmUserSetups : public TSetupPage {
    Q_OBJECT
public:
    TfmUserSetups(QWidget* owner, TdmSetupClient& dm);
    QTableView* deBrows;
    TGroupsModel* model;
};
