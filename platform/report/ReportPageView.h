#pragma once
// The pages of a prepared report one below the other on a grey ground, at a zoom; only the
// pages in view are painted. The preview and the designer's live preview show reports in it.
#include <QWidget>

class PreparedReport;

class ReportPageView : public QWidget {
    Q_OBJECT
public:
    explicit ReportPageView(QWidget* parent = nullptr);

    // The report shown (not owned; null shows nothing).
    void SetReport(const PreparedReport* report);
    const PreparedReport* Report() const { return report_; }

    // 1 is the page's natural size on a screen of 96 pixels per inch.
    void SetZoom(double zoom);
    double Zoom() const { return zoom_; }
    // The zoom at which a page fills a width or a box of the given pixels.
    double ZoomForWidth(int width) const;
    double ZoomForPage(QSize box) const;

    // The top of a page (from 0) in the widget, and the page at a height.
    int PageTop(int page) const;
    int PageAt(int y) const;

    // A range of the body to mark (the last find); -1 for none.
    void SetHighlight(int start, int length);

    QSize sizeHint() const override;

    // The largest zoom: pages of 16 times their size are still quick to paint.
    static constexpr double kMaxZoom = 16;
    static constexpr double kMinZoom = 0.1;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSize pageSize() const;  // at the zoom, in widget pixels
    void updateSize();

    const PreparedReport* report_ = nullptr;
    double zoom_ = 1;
    int highlightStart_ = -1, highlightLength_ = 0;
};
