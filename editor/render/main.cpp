// dedar-render: a sketch drawn into a PNG file, without the editor (see RenderCommand.h).
#include "editor/render/RenderCommand.h"
#include "platform/base/DialogService.h"

#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>

namespace {

// Messages on the error stream; questions are answered No and prompts cancelled.
class ConsoleDialogs final : public DialogService {
public:
    explicit ConsoleDialogs(QTextStream& err) : err_(err) {}
    void showError(const QString& text) override { err_ << text << Qt::endl; }
    void showMessage(const QString& text) override { err_ << text << Qt::endl; }
    bool askYesNo(const QString&, const QString&, DialogIcon) override { return false; }
    MessageResult messageBox(const QString& text, const QString&, MessageButtons buttons, DialogIcon,
                             int defaultIndex) override {
        err_ << text << Qt::endl;
        return MessageButtonAt(buttons, defaultIndex);
    }
    std::optional<QString> prompt(const QString&, const QString&, const QString&) override { return std::nullopt; }
    std::optional<Fixed> promptNumber(const NumberForm&) override { return std::nullopt; }

private:
    QTextStream& err_;
};

}  // namespace

int main(int argc, char** argv) {
    // Fonts without a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    InstallDialogs(std::make_unique<ConsoleDialogs>(err));
    QStringList args = app.arguments();
    args.removeFirst();
    return RunRender(args, err);
}
