/*
 * Turns a "Caption|pattern" filter into Qt name filters, runs a modal file dialog and returns the
 * chosen path, or an empty string on cancel.
 */
#include "lib/FileDialogs.h"

#include <QFileDialog>
#include <QStringList>

QString AskFileName(QWidget* parent, bool save, const QString& filter, const QString& name, const QString& suffix,
                    bool confirmOverwrite) {
    QStringList patterns;
    const QStringList parts = filter.split(u'|');
    // Takes whole pairs only: "A|*.a|B" gives "A (*.a)" and drops the lone caption.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // "XML-файл|*.xml" and "Xml file (*.xml)|*.xml" alike show their pattern once.
        const QString& caption = parts[i];
        const QString& pattern = parts[i + 1];
        // Qt reads the patterns from the parentheses, so a caption without any gets them appended.
        patterns << (caption.contains(u'(') ? caption : caption + QStringLiteral(" (") + pattern + u')');
    }
    QFileDialog dialog(parent);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(patterns);
    // Both ".xml" and "*.xml" are reduced to "xml".
    QString plain = suffix;
    while (plain.startsWith(u'*') || plain.startsWith(u'.')) plain.remove(0, 1);
    dialog.setDefaultSuffix(plain);
    if (!confirmOverwrite) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!name.isEmpty()) dialog.selectFile(name);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}
