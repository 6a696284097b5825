#include "platform/export/FileReplace.h"

#include "platform/export/ExportTable.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>

ReplacedFile::ReplacedFile(QString target) : target_(std::move(target)) {
    QTemporaryFile temp(QFileInfo(target_).absoluteFilePath() + QStringLiteral(".XXXXXX"));
    temp.setAutoRemove(false);
    if (!temp.open())
        throw ExportError(QStringLiteral("Не удалось создать файл %1: %2").arg(target_, temp.errorString()));
    temp_ = temp.fileName();
}

ReplacedFile::~ReplacedFile() {
    if (!committed_) QFile::remove(temp_);
}

void ReplacedFile::Commit() {
    // A file replaced keeps who may read and write it; a new one gets the usual rights.
    const QFileInfo old(target_);
    const QFile::Permissions permissions =
        old.exists() ? old.permissions() : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    // rename(2) replaces the target in one step.
    if (std::rename(QFile::encodeName(temp_).constData(), QFile::encodeName(target_).constData()) != 0)
        throw ExportError(QStringLiteral("Не удалось записать файл %1").arg(target_));
    QFile::setPermissions(target_, permissions);
    committed_ = true;
}
