/*
 * Hands an address to an external opener process and shows an error if that fails. OpenWithDesktop
 * takes the program set by SetDesktopOpener, else xdg-open from the path, else QDesktopServices.
 * The process runs asynchronously, so its handlers report the outcome after the call has returned.
 */
#include "lib/DesktopOpen.h"

#include "lib/VMess.h"
#include "platform/base/Abort.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <memory>

QString NothingOpensText(const QString& shown) {
    return QStringLiteral("Не удалось открыть «%1»: на этом компьютере нет программы, которая его открывает.").arg(shown);
}

namespace {

QString& OpenerProgram() {
    static QString program;
    return program;
}

}  // namespace

void SetDesktopOpener(const QString& program) { OpenerProgram() = program; }

void OpenWithDesktop(const QUrl& url, const QString& shown) {
    const QString opener =
        OpenerProgram().isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("xdg-open")) : OpenerProgram();
    if (opener.isEmpty()) {
        if (!url.isValid() || !QDesktopServices::openUrl(url)) ShowError(NothingOpensText(shown));
        return;
    }
    // The application owns the process, so it outlives this call; the handlers free it earlier
    // once it has ended or failed to start.
    auto* process = new QProcess(QCoreApplication::instance());
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    QObject::connect(process, &QProcess::finished, process, [process, started, shown](int code, QProcess::ExitStatus status) {
        process->deleteLater();
        // Exit code 3 after 200 ms shows the message; the same code after 11 seconds does not.
        if (started->elapsed() <= kOpenerAnswerMs && (status != QProcess::NormalExit || code != 0))
            GuardEvent([&] { ShowError(NothingOpensText(shown)); });
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, shown](QProcess::ProcessError error) {
        // A crash also arrives through `finished`; only a failed start, which never emits it, is
        // handled here.
        if (error != QProcess::FailedToStart) return;
        process->deleteLater();
        GuardEvent([&] { ShowError(NothingOpensText(shown)); });
    });
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start(opener, {url.toString(QUrl::FullyEncoded)});
}
