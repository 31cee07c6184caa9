#include "ui/fittedfont.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double smallestScale = 0.7;
constexpr double step = 0.25;
// Hinted glyphs of a smaller size run up to a few percent wider than the natural ones scaled.
constexpr double hintingAllowance = 1.05;
// Scales are tried in fortieths: a step of a quarter point at 10 points.
constexpr int scaleSteps = 40;

} // namespace

QFont shrunkToFit(const QFont& natural, int neededWidth, int roomWidth, const std::function<bool(double)>& seemsToFit,
                  const std::function<bool(const QFont&)>& fits)
{
    QFont fitted = natural;
    if (fits(fitted))
        return fitted;
    const double naturalSize = natural.pointSizeF();
    const double smallest = naturalSize * smallestScale;
    double size = std::floor(naturalSize * roomWidth / std::max(neededWidth, 1) / step) * step;
    size = std::clamp(size, smallest, naturalSize - step);
    while (!seemsToFit(size * hintingAllowance / naturalSize) && size - step >= smallest)
        size -= step;
    // Glyphs are not scaled exactly: the size judged is measured, and the next smaller where it falls short.
    fitted.setPointSizeF(size);
    while (!fits(fitted) && size - step >= smallest) {
        size -= step;
        fitted.setPointSizeF(size);
    }
    return fitted;
}

double fittedScale(int neededWidth, int roomWidth, const std::function<bool(double)>& fitsAtScale)
{
    if (fitsAtScale(1.0))
        return 1.0;
    const int smallest = int(std::lround(smallestScale * scaleSteps));
    const int byWidth = int(std::floor(double(scaleSteps) * roomWidth / std::max(neededWidth, 1)));
    int steps = std::clamp(byWidth, smallest, scaleSteps - 1);
    while (steps > smallest && !fitsAtScale(double(steps) / scaleSteps))
        --steps;
    return double(steps) / scaleSteps;
}
