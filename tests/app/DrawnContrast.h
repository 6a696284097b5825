#pragma once
// The contrast of text on its background as drawn (the ratio of the accessibility guidelines,
// 1 to 21): the most frequent colour of the picture is the background, the colour farthest
// from it the text.
#include <QColor>
#include <QImage>
#include <QMap>
#include <algorithm>
#include <cmath>

inline double Luminance(QColor c) {
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

inline double DrawnContrast(const QImage& image) {
    QMap<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
    if (counts.isEmpty()) return 1;
    QRgb background = counts.firstKey();
    for (auto it = counts.begin(); it != counts.end(); ++it)
        if (it.value() > counts[background]) background = it.key();
    const double lb = Luminance(QColor(background));
    double best = 1;
    for (auto it = counts.begin(); it != counts.end(); ++it) {
        const double lt = Luminance(QColor(it.key()));
        best = std::max(best, (std::max(lb, lt) + 0.05) / (std::min(lb, lt) + 0.05));
    }
    return best;
}
