/*
 * Scales designed pixel sizes by how much wider the desktop's Tahoma 8 average character is than 5
 * pixels, never shrinking them.
 */
#include "ui/design_metrics.h"

#include <QFont>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace pelvo::ui {

namespace {

constexpr double kDesignAverageCharWidth = 5.0;

double widthRatio()
{
    // Measured once, on first use.
    static const double ratio = [] {
        const QFontMetricsF metrics(QFont(QStringLiteral("Tahoma"), 8));
        return std::max(1.0, metrics.averageCharWidth() / kDesignAverageCharWidth);
    }();
    return ratio;
}

} // namespace

int designPixels(int pixels) { return int(std::lround(pixels * widthRatio())); }

} // namespace pelvo::ui
