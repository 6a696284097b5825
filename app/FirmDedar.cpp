/*
 * Shows the FIRM table's row on two tabs, name, code and logo on one and the script on the other,
 * and saves what is edited there. Both tabs stand on the one data set itFirm: the binder ties the
 * edits to it, the script editor takes its own field, and the logo is drawn by showLogo as the
 * data set scrolls. The constructor wires this up; OpenData opens the query and then fills the
 * controls. Edits are posted on leaving the script and again on closing.
 */
#include "app/FirmDedar.h"

#include "app/CatalogueBook.h"
#include "app/ScriptEdit.h"
#include "model/db/TdmDedar.h"
#include "platform/base/Abort.h"
#include "platform/data/FieldBinder.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The logo's largest shown size; a larger picture is scaled down, keeping its proportions.
constexpr QSize kLogoBox(320, 200);

}  // namespace

TfmFirmShkafs::TfmFirmShkafs(QWidget* owner)
    : TMDIChild(owner), itFirm(DedarCatalogueConnection(), QStringLiteral("itFirm")), binder_(new FieldBinder(itFirm)) {
    setObjectName(QStringLiteral("fmFirmShkafs"));
    setWindowTitle(QStringLiteral("Наша фирма"));
    resize(560, 420);
    ErrorDB->SQLConnect = DedarCatalogueConnection();
    itFirm.SetCommandText(QStringLiteral("select * from FIRM"));
    itFirm.TableName = QStringLiteral("FIRM");
    itFirm.KeyFields = {QStringLiteral("KODF")};
    itFirm.UpdatableFields = {QStringLiteral("NAMEF"), QStringLiteral("FIRMSCRIPT")};
    BindCatalogueHandlers(*this, itFirm);
    // The logo is not bound to its field, so this handler keeps the picture with the current row.
    itFirm.AfterScroll = [this](DataSet&) { showLogo(); };

    pcFirm = new QTabWidget(this);
    pcFirm->setObjectName(QStringLiteral("pcFirm"));
    auto* tsFirm = new QWidget;
    edNameF = new QLineEdit;
    imLogoF = new QLabel;
    imLogoF->setMinimumSize(kLogoBox);
    imLogoF->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    edKodF = new QLineEdit;
    auto* form = new QFormLayout(tsFirm);
    form->addRow(QStringLiteral("Название"), edNameF);
    form->addRow(QStringLiteral("Логотип"), imLogoF);
    form->addRow(QStringLiteral("Код фирмы"), edKodF);
    binder_->bind(edNameF, QStringLiteral("NAMEF"));
    binder_->bind(edKodF, QStringLiteral("KODF"));
    pcFirm->addTab(tsFirm, QStringLiteral("Фирма"));

    auto* tsScriptFirm = new QWidget;
    dseSetsF = new TScriptEdit(itFirm, QStringLiteral("FIRMSCRIPT"), tsScriptFirm);
    dseSetsF->setObjectName(QStringLiteral("dseSetsF"));
    dseSetsF->OnExit = [this] { PostIfEditing(itFirm); };
    auto* scriptLayout = new QVBoxLayout(tsScriptFirm);
    scriptLayout->setContentsMargins(0, 0, 0, 0);
    scriptLayout->addWidget(dseSetsF);
    pcFirm->addTab(tsScriptFirm, QStringLiteral("Скрипт"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pcFirm);
}

TfmFirmShkafs::~TfmFirmShkafs() {
    // The controls watch the row: they go before it does.
    delete pcFirm;
    // Made without a parent, so it is freed here, while itFirm, which it refers to, still exists.
    delete binder_;
}

void TfmFirmShkafs::OpenData() {
    TMDIChild::OpenData();
    itFirm.Open();
    binder_->refresh();
    dseSetsF->Refresh();
    showLogo();
}

void TfmFirmShkafs::showLogo() {
    QPixmap logo;
    if (itFirm.Active() && !itFirm.IsEmpty()) logo.loadFromData(itFirm.FieldByName(QStringLiteral("LOGOF")).AsBytes());
    // A 640 by 200 picture becomes 320 by 100; one of 100 by 100 stays as it is.
    if (!logo.isNull() && (logo.width() > kLogoBox.width() || logo.height() > kLogoBox.height()))
        logo = logo.scaled(kLogoBox, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    imLogoF->setPixmap(logo);
}

void TfmFirmShkafs::closeEvent(QCloseEvent* event) {
    // An edit that cannot be saved keeps the window open, so nothing typed is lost.
    if (!GuardEvent([this] { PostIfEditing(itFirm); }) || itFirm.State() != DataSetState::Browse) {
        // A data set that is not open holds no edit to lose, so the window then closes in spite of
        // the failed check.
        if (itFirm.Active()) {
            event->ignore();
            return;
        }
    }
    TMDIChild::closeEvent(event);
}
