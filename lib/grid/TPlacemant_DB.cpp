#include "lib/grid/TPlacemant_DB.h"

#include "lib/grid/KeeperSections.h"

#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWidget>
#include <optional>

namespace {

const QString kState = QStringLiteral("WindowState");
const QString kLeft = QStringLiteral("Left"), kTop = QStringLiteral("Top");
const QString kWidth = QStringLiteral("Width"), kHeight = QStringLiteral("Height");

// What moves: the frame of an MDI child, else the window itself.
QWidget* frameOf(QWidget* form) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget())) return sub;
    return form;
}

// A stored number; a value that is no integer counts as not stored.
std::optional<int> storedInt(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

QString stateName(Qt::WindowStates state) {
    if (state & Qt::WindowMinimized) return QStringLiteral("wsMinimized");
    if (state & Qt::WindowMaximized) return QStringLiteral("wsMaximized");
    return QStringLiteral("wsNormal");
}

// The area a window must stay in: its parent's for a child window, else its screen's.
QRect visibleArea(const QWidget& frame) {
    if (!frame.isWindow() && frame.parentWidget()) return frame.parentWidget()->rect();
    QScreen* screen = frame.screen() ? frame.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// A maximised child window covers its work area, its caption in the main menu. A frame that
// was given a size of its own after Qt maximised it (the main window maximises each new child
// while the active one is maximised) keeps the state but not the geometry, its caption above
// the work area: it is maximised again.
void fillWorkArea(QWidget& frame) {
    if (frame.isWindow() || !frame.parentWidget() || frame.geometry() == frame.parentWidget()->rect()) return;
    frame.setWindowState(Qt::WindowNoState);
    frame.setWindowState(Qt::WindowMaximized);
}

// Shrinks the window to the area and moves it in.
void keepVisible(QWidget& frame) {
    const QRect area = visibleArea(frame);
    if (area.isEmpty()) return;
    QSize size = frame.size().boundedTo(area.size());
    if (size != frame.size()) frame.resize(size);
    size = frame.frameGeometry().size().boundedTo(area.size());
    QPoint at = frame.pos();
    at.setX(std::clamp(at.x(), area.left(), area.right() + 1 - size.width()));
    at.setY(std::clamp(at.y(), area.top(), area.bottom() + 1 - size.height()));
    if (at != frame.pos()) frame.move(at);
}

}  // namespace

TPlacemant_DB::TPlacemant_DB(QObject* owner) : QObject(owner) {}

QString TPlacemant_DB::IniFileName() const {
    return IniType == TIniType::DataBaseType ? KeeperDatabaseName(iniFileName_) : QString();
}

QString TPlacemant_DB::IniSection() const {
    return iniSection_.isEmpty() ? OwnerSectionPrefix(parent()) + QStringLiteral(".Form") : iniSection_;
}

QWidget* TPlacemant_DB::form() const {
    return IsForm(parent()) ? static_cast<QWidget*>(parent()) : nullptr;
}

QString TPlacemant_DB::KeyPrefix(const QWidget& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    const QSize s = screen ? screen->geometry().size() : QSize();
    return QStringLiteral("%1(%2x%3).").arg(window.objectName()).arg(s.width()).arg(s.height());
}

void TPlacemant_DB::RestorePlacement() { restore(true); }

void TPlacemant_DB::RestoreSize() { restore(false); }

void TPlacemant_DB::restore(bool placeAndState) {
    QWidget* window = form();
    if (!window) return;
    TIni_SaveLoad_DB& store = OpenKeeperSection(IniType, IniFileName(), IniSection());
    store.LoadValues();
    const QString prefix = KeyPrefix(*window);
    QWidget* frame = frameOf(window);

    const QString state = placeAndState ? store.ReadValue(prefix + kState, QString()).trimmed() : QString();
    if (!state.isEmpty()) {
        if (state == u"wsMaximized")
            frame->setWindowState(Qt::WindowMaximized);
        else if (state == u"wsMinimized")
            frame->setWindowState(Qt::WindowMinimized);
        else
            frame->setWindowState(Qt::WindowNoState);
    }
    if (frame->windowState() & (Qt::WindowMinimized | Qt::WindowFullScreen)) return;
    if (frame->windowState() & Qt::WindowMaximized) {
        fillWorkArea(*frame);
        return;
    }
    auto value = [&](const QString& key) { return storedInt(store.ReadValue(prefix + key, QString())); };
    if (SavePos && placeAndState) {
        QPoint at = frame->pos();
        if (auto left = value(kLeft)) at.setX(*left);
        if (auto top = value(kTop)) at.setY(*top);
        frame->move(at);
    }
    // A window of fixed size keeps its designed size.
    const bool sizeable = frame->minimumSize() != frame->maximumSize();
    if (SaveSizes && sizeable) {
        QSize size = frame->size();
        if (auto width = value(kWidth)) size.setWidth(*width);
        if (auto height = value(kHeight)) size.setHeight(*height);
        frame->resize(size);
    }
    keepVisible(*frame);
}

void TPlacemant_DB::SavePlacement() {
    QWidget* window = form();
    if (!window) return;
    TIni_SaveLoad_DB& store = OpenKeeperSection(IniType, IniFileName(), IniSection());
    const QString prefix = KeyPrefix(*window);
    const QWidget* frame = frameOf(window);
    store.WriteValue(prefix + kState, stateName(frame->windowState()));
    if (!(frame->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized))) {
        if (SavePos) {
            store.WriteValue(prefix + kLeft, QString::number(frame->x()));
            store.WriteValue(prefix + kTop, QString::number(frame->y()));
        }
        if (SaveSizes) {
            store.WriteValue(prefix + kWidth, QString::number(frame->width()));
            store.WriteValue(prefix + kHeight, QString::number(frame->height()));
        }
    }
    store.SaveValues();
}
