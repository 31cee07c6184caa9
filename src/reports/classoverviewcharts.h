#pragma once

#include <QFont>
#include <QString>
#include <functional>
#include <memory>

class QChart;
class QPainter;
class QRectF;
struct ClassOverview;

// The threshold of a low average that the window starts with and the report uses.
inline constexpr double DefaultLowAverage = 4.0;

// The charts of a class's overview, made afresh for each view or page, in font: the average per
// subject as horizontal bars, so that every subject's name is read whole at their left, and the
// number of times each result from 1 to 10 was given.
std::unique_ptr<QChart> subjectAveragesChart(const ClassOverview& overview, const QFont& font);
std::unique_ptr<QChart> resultsHistogramChart(const ClassOverview& overview, const QFont& font);

// The heading of the list of students whose average is below threshold.
QString lowAveragesHeading(double threshold, int count);

// Draws both charts and the students below threshold into a rectangle of a page whose unit is
// the point, for the printed and PDF reports.
std::function<void(QPainter&, const QRectF&)> overviewFigures(const ClassOverview& overview, double threshold);
