// Pictures of the whole X screen for the tests that drive the program from outside, as a user
// would: grabs the root window of DISPLAY into a PNG file and, with --find, waits until a
// picture shows on the screen pixel for pixel.
//
//   dedar-screen-check SCREENSHOT.png                 the screen now
//   dedar-screen-check SCREENSHOT.png --find PICTURE.png [--wait SECONDS]
//                         the top-left corner of PICTURE (where a scrolled-to-origin view
//                         shows it) found on the screen within SECONDS (default 20); exits 1
//                         when it is not, with the last grab in SCREENSHOT.png
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <cstdio>
#include <climits>
#include <cstring>
#include <optional>

namespace {

// The corner compared: big enough to hold a good part of a drawing, small enough to fit in
// the visible part of a window that is not maximised.
constexpr int kCornerWidth = 320;
constexpr int kCornerHeight = 240;
// A corner of a single colour would be found on any empty area: at least this many of its
// pixels must differ from its most common colour.
constexpr double kMinDrawnShare = 0.02;
constexpr int kDefaultWaitSeconds = 20;
constexpr int kGrabEveryMs = 200;

QImage GrabScreen() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

// The pixel of the corner whose colour is the rarest in it (its first place), so that few
// places of the screen are candidates; nullopt when the corner is too plain to be found.
std::optional<QPoint> RarestPixel(const QImage& corner) {
    QHash<QRgb, int> counts;
    for (int y = 0; y < corner.height(); ++y)
        for (int x = 0; x < corner.width(); ++x) ++counts[corner.pixel(x, y)];
    int most = 0;
    QRgb rarest = 0;
    int fewest = INT_MAX;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        most = std::max(most, it.value());
        if (it.value() < fewest) fewest = it.value(), rarest = it.key();
    }
    const int total = corner.width() * corner.height();
    if (total - most < total * kMinDrawnShare) return std::nullopt;
    for (int y = 0; y < corner.height(); ++y)
        for (int x = 0; x < corner.width(); ++x)
            if (corner.pixel(x, y) == rarest) return QPoint(x, y);
    return std::nullopt;
}

bool SameAt(const QImage& screen, const QImage& corner, QPoint at) {
    if (at.x() < 0 || at.y() < 0 || at.x() + corner.width() > screen.width() ||
        at.y() + corner.height() > screen.height())
        return false;
    const size_t rowBytes = size_t(corner.width()) * sizeof(QRgb);
    for (int y = 0; y < corner.height(); ++y) {
        const auto* shown = reinterpret_cast<const QRgb*>(screen.constScanLine(at.y() + y)) + at.x();
        if (std::memcmp(shown, corner.constScanLine(y), rowBytes) != 0) return false;
    }
    return true;
}

// Where the corner stands on the screen: every pixel of the screen of the anchor's colour is
// a candidate for the anchor.
std::optional<QPoint> Find(const QImage& screen, const QImage& corner, QPoint anchor) {
    const QRgb colour = corner.pixel(anchor);
    for (int y = 0; y < screen.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(screen.constScanLine(y));
        for (int x = 0; x < screen.width(); ++x)
            if (line[x] == colour && SameAt(screen, corner, QPoint(x, y) - anchor)) return QPoint(x, y) - anchor;
    }
    return std::nullopt;
}

int Fail(const QString& what) {
    std::fprintf(stderr, "dedar-screen-check: %s\n", qPrintable(what));
    return 1;
}

int Save(const QImage& image, const QString& file) {
    return image.save(file) ? 0 : Fail(QStringLiteral("cannot write ") + file);
}

// The corner of the picture to look for, and its anchor pixel.
struct Wanted {
    QImage corner;
    QPoint anchor;
};

std::optional<Wanted> ReadWanted(const QString& file, QString& error) {
    const QImage picture(file);
    if (picture.isNull()) return error = QStringLiteral("cannot read the picture ") + file, std::nullopt;
    Wanted wanted;
    wanted.corner = picture.convertToFormat(QImage::Format_RGB32)
                        .copy(0, 0, std::min(kCornerWidth, picture.width()), std::min(kCornerHeight, picture.height()));
    const std::optional<QPoint> anchor = RarestPixel(wanted.corner);
    if (!anchor) return error = QStringLiteral("the corner of %1 is nearly of one colour and proves nothing").arg(file), std::nullopt;
    wanted.anchor = *anchor;
    return wanted;
}

// Grabs the screen until the corner shows or the wait runs out; the last grab goes to out.
int WaitFor(const Wanted& wanted, const QString& name, int waitSeconds, const QString& out) {
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        const QImage screen = GrabScreen();
        if (const std::optional<QPoint> at = Find(screen, wanted.corner, wanted.anchor)) {
            std::printf("found %s at %d,%d\n", qPrintable(name), at->x(), at->y());
            return Save(screen, out);
        }
        if (waited.elapsed() > waitSeconds * 1000LL) {
            Save(screen, out);
            return Fail(QStringLiteral("%1 did not show within %2 s (the screen: %3)").arg(name).arg(waitSeconds).arg(out));
        }
        QThread::msleep(kGrabEveryMs);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption find(QStringLiteral("find"), QStringLiteral("Picture to wait for."), QStringLiteral("PICTURE"));
    const QCommandLineOption wait(QStringLiteral("wait"), QStringLiteral("Seconds to wait."), QStringLiteral("SECONDS"),
                                  QString::number(kDefaultWaitSeconds));
    parser.addOptions({find, wait});
    parser.addPositionalArgument(QStringLiteral("SCREENSHOT"), QStringLiteral("PNG file of the screen."));
    parser.process(app);
    bool ok = false;
    const int waitSeconds = parser.value(wait).toInt(&ok);
    if (parser.positionalArguments().size() != 1 || !ok || waitSeconds <= 0) {
        std::fprintf(stderr, "usage: dedar-screen-check SCREENSHOT.png [--find PICTURE.png [--wait SECONDS]]\n");
        return 2;
    }
    const QString out = parser.positionalArguments().first();
    if (!parser.isSet(find)) return Save(GrabScreen(), out);
    QString error;
    const std::optional<Wanted> wanted = ReadWanted(parser.value(find), error);
    return wanted ? WaitFor(*wanted, parser.value(find), waitSeconds, out) : Fail(error);
}
