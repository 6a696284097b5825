/*
 * Mirrors the clipboard in a window with two stacked views, one for text and one for pictures. The
 * constructor builds the views, subscribes to the clipboard's change signal and fills the window
 * once; after that each change runs RefreshView, which picks the view. The help keys and the
 * database set come from the helpers shared with the calendar.
 */
#include "lib/tools/TfmClipBoard.h"

#include "lib/tools/ContextHelp.h"
#include "lib/tools/TfmCalendar.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

TfmClipBoard::TfmClipBoard(QWidget* owner)
    : TMDIChild(owner),
      ClipboardViewer(new QStackedWidget(this)),
      TextView(new QPlainTextEdit(this)),
      ImageView(new QLabel(this)),
      pmClipBoard(new QMenu(this)) {
    setWindowTitle(QStringLiteral("Буфер обмена"));
    SetHelpContext(*this, kHelpClipBoard);
    TextView->setReadOnly(true);
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(ImageView);
    scroll->setWidgetResizable(true);
    ImageView->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The order of these two calls fixes the indexes that RefreshView uses: 0 is the text, 1 the
    // scrolled picture.
    ClipboardViewer->addWidget(TextView);
    ClipboardViewer->addWidget(scroll);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ClipboardViewer);
    resize(480, 360);

    pmClipBoard->setDefaultAction(pmClipBoard->addAction(QStringLiteral("Развернуть")));
    pmClipBoard->addAction(QStringLiteral("Выход"));
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pmClipBoard->popup(mapToGlobal(at)); });

    // The clipboard outlives this window. With the window as receiver, Qt drops the connection
    // when the window is destroyed.
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &TfmClipBoard::RefreshView);
    // The signal reports changes only, so the content already there has to be fetched once by
    // hand.
    RefreshView();
    BindToolWindowHelpKeys(*this);
    ReadToolWindowDataBase();
}

void TfmClipBoard::RefreshView() {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    // A picture wins when the clipboard offers both a picture and text.
    if (data && data->hasImage()) {
        ImageView->setPixmap(QPixmap::fromImage(qvariant_cast<QImage>(data->imageData())));
        ClipboardViewer->setCurrentIndex(1);
        return;
    }
    // Drops the last picture, so that a large pixmap isn't kept while text is shown. Content that
    // is neither picture nor text leaves an empty text view.
    ImageView->clear();
    TextView->setPlainText(data ? data->text() : QString());
    ClipboardViewer->setCurrentIndex(0);
}
