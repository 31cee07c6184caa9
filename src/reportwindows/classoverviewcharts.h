#pragma once

#include <QFont>
#include <QList>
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
// number of times each result from 1 to 10 was given, counted on an axis of at most countSteps
// steps.
std::unique_ptr<QChart> subjectAveragesChart(const ClassOverview& overview, const QFont& font);
std::unique_ptr<QChart> resultsHistogramChart(const ClassOverview& overview, const QFont& font, int countSteps = 10);

// The height and the width in which the averages chart shows every subject's name whole, in
// font's unit.
double averagesChartHeight(const ClassOverview& overview, const QFont& font);
double averagesChartWidth(const ClassOverview& overview, const QFont& font);

// The heading of the list of students whose average is below threshold.
QString lowAveragesHeading(double threshold, int count);

// The printed and PDF pages of both charts and of the students below threshold, each drawn into a
// rectangle whose unit is the point: one page where an A4 page holds them, else the averages on a
// page of their own.
QList<std::function<void(QPainter&, const QRectF&)>> overviewFigurePages(const ClassOverview& overview,
                                                                         double threshold);
