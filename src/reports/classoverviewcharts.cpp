/*
 * Turns a loaded ClassOverview into two bar charts and draws them, with the list of low averages,
 * on a printed page. The two chart functions build a fresh QChart in the font they are given, so
 * the caller decides where it is shown. overviewFigures returns a function that does the page
 * layout when a painter is at hand: subject averages on top, the histogram below, then the
 * students under the threshold. It makes its charts through the same two functions and draws each
 * one through a temporary graphics scene.
 */
#include "reports/classoverviewcharts.h"

#include "reports/classoverview.h"
#include "ui/fonts.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QHorizontalBarSeries>
#include <QLocale>
#include <QPainter>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace {

// These sizes are in points, the unit of the page that overviewFigures draws on.
constexpr int PrintedPointSize = 9;
constexpr double PrintedBarHeight = 18; // points, per subject
constexpr double PrintedAveragesAround = 110; // the title and the axis below the bars
constexpr double PrintedHistogramHeight = 250;
constexpr double PrintedGap = 12;

void setUpChart(QChart& chart, const QString& title, const QFont& font)
{
    // A printed chart is rendered once, straight after it is built, so it must not depend on an
    // animation running to its end.
    chart.setAnimationOptions(QChart::NoAnimation);
    // Each chart holds a single bar set, so a legend would tell nothing that the title does not.
    chart.legend()->hide();
    chart.setLocale(QLocale(QLocale::Armenian, QLocale::Armenia));
    chart.setLocalizeNumbers(true);
    QFont titleFont = font;
    titleFont.setBold(true);
    chart.setTitleFont(titleFont);
    chart.setTitle(title);
    chart.setBackgroundRoundness(0);
}

void setUpAxis(QAbstractAxis& axis, const QFont& font, const QString& title = {})
{
    axis.setLabelsFont(font);
    axis.setTitleFont(font);
    axis.setTitleText(title);
}

// From 0 to at least top in whole steps, at most ten of them.
void countAxisRange(QValueAxis& axis, int top)
{
    // A top of 0 would give a step of 0 and a division by zero below.
    top = std::max(top, 1);
    // Both divisions round up. For top 23 the step is 32 / 10 = 3 and the steps are 25 / 3 = 8, so
    // the axis runs from 0 to 24 with 9 ticks; for top 10 it is ten steps of 1.
    const int step = (top + 9) / 10;
    const int steps = (top + step - 1) / step;
    axis.setRange(0, steps * step);
    axis.setTickCount(steps + 1);
    axis.setLabelFormat(QStringLiteral("%.0f"));
}

QFont printedFont()
{
    QFont font = installedFont(QStringLiteral("Sylfaen"), PrintedPointSize);
    // The page's unit is the point, so a pixel size of 9 comes out as 9 points; a point size would
    // be scaled again by the device's resolution.
    font.setPixelSize(PrintedPointSize);
    font.setHintingPreference(QFont::PreferNoHinting);
    // As the report's table: any spacing keeps the shaper from joining letters into ligatures
    // that a PDF reader cannot turn back into text.
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.05);
    return font;
}

// The chart laid out in size and drawn into target; the chart's unit is the painter's.
void renderChart(QPainter& painter, QChart& chart, const QRectF& target)
{
    QGraphicsScene scene;
    scene.addItem(&chart);
    chart.setGeometry(QRectF(QPointF(0, 0), target.size()));
    scene.setSceneRect(QRectF(QPointF(0, 0), target.size()));
    scene.render(&painter, target, scene.sceneRect());
    // addItem gave the scene ownership of the chart. Taking it back keeps the scene's destructor
    // from deleting an object that the caller's unique_ptr also deletes.
    scene.removeItem(&chart);
}

} // namespace

std::unique_ptr<QChart> subjectAveragesChart(const ClassOverview& overview, const QFont& font)
{
    auto chart = std::make_unique<QChart>();
    setUpChart(*chart, QStringLiteral("Միջին գնահատականն ըստ առարկաների, ") + overview.semester, font);
    // The raw pointers here have owners in the end: the set passes to the series by append, and
    // the series and axes pass to the chart by addSeries and addAxis.
    auto* const averages = new QBarSet(QStringLiteral("Միջին"));
    QStringList subjects;
    // Listed upwards: the first subject comes last, to stand at the top.
    for (auto subject = overview.subjects.crbegin(); subject != overview.subjects.crend(); ++subject) {
        *averages << subject->average.value_or(0);
        // A subject without an average still needs a bar to keep bars and names in step, so it
        // gets 0, and the dash in its name tells it from a real value.
        subjects << (subject->average ? subject->subject : subject->subject + QStringLiteral(" (—)"));
    }
    averages->setLabelFont(font);
    averages->setLabelColor(Qt::black);
    auto* const series = new QHorizontalBarSeries;
    series->append(averages);
    series->setLabelsVisible(true);
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    series->setLabelsFormat(QStringLiteral("@value"));
    // This counts significant digits, not decimals: 7.46 is labelled with one decimal and 10 stays
    // whole.
    series->setLabelsPrecision(2);
    chart->addSeries(series);

    auto* const names = new QBarCategoryAxis;
    // Categories match bars by position, so the names must be in the same reversed order as the
    // values.
    names->append(subjects);
    setUpAxis(*names, font);
    // An axis has to belong to the chart before a series can be attached to it.
    chart->addAxis(names, Qt::AlignLeft);
    series->attachAxis(names);
    auto* const values = new QValueAxis;
    // Fixed to the whole scale, so charts of different classes can be compared by eye.
    values->setRange(0, HighestResult);
    values->setTickCount(HighestResult + 1);
    values->setLabelFormat(QStringLiteral("%.0f"));
    setUpAxis(*values, font, QStringLiteral("Միջին գնահատական"));
    chart->addAxis(values, Qt::AlignBottom);
    series->attachAxis(values);
    return chart;
}

std::unique_ptr<QChart> resultsHistogramChart(const ClassOverview& overview, const QFont& font)
{
    auto chart = std::make_unique<QChart>();
    setUpChart(*chart, QStringLiteral("Գնահատականների բաշխումը, ") + overview.semester, font);
    QString resultsTitle = QStringLiteral("Գնահատական");
    // The missing results have no bar of their own, so their number goes into the axis title, and
    // only when there are some.
    if (overview.notGraded > 0)
        resultsTitle += QStringLiteral(" (չգնահատված՝ ") + QString::number(overview.notGraded) + QLatin1Char(')');
    auto* const counts = new QBarSet(QStringLiteral("Քանակ"));
    QStringList results;
    int top = 0;
    // Starts at 1, as counts[0] is no result; a result that was never given still keeps its place
    // with a bar of 0.
    for (int result = 1; result <= HighestResult; ++result) {
        *counts << overview.counts[result];
        results << QString::number(result);
        top = std::max(top, overview.counts[result]);
    }
    counts->setLabelFont(font);
    counts->setLabelColor(Qt::black);
    auto* const series = new QBarSeries;
    series->append(counts);
    series->setLabelsVisible(true);
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    chart->addSeries(series);

    auto* const axisResults = new QBarCategoryAxis;
    axisResults->append(results);
    setUpAxis(*axisResults, font, resultsTitle);
    chart->addAxis(axisResults, Qt::AlignBottom);
    series->attachAxis(axisResults);
    auto* const axisCounts = new QValueAxis;
    // Room above the highest bar for its number.
    countAxisRange(*axisCounts, top + 1);
    setUpAxis(*axisCounts, font, QStringLiteral("Քանակ"));
    chart->addAxis(axisCounts, Qt::AlignLeft);
    series->attachAxis(axisCounts);
    return chart;
}

QString lowAveragesHeading(double threshold, int count)
{
    return QStringLiteral("Միջինը ") + averageText(threshold) + QStringLiteral("-ից ցածր աշակերտներ (")
        + QString::number(count) + QLatin1Char(')');
}

std::function<void(QPainter&, const QRectF&)> overviewFigures(const ClassOverview& overview, double threshold)
{
    // Captures the overview by value, so the function can be called after the caller's overview is
    // gone.
    return [overview, threshold](QPainter& painter, const QRectF& area) {
        const QFont font = printedFont();
        const QFontMetricsF metrics(font);
        const std::vector<StudentAverage> low = studentsBelow(overview, threshold);
        // One line per student, one for the heading and one to spare.
        const double listHeight = metrics.height() * double(low.size() + 2);
        const double room = area.height() - PrintedHistogramHeight - listHeight - 2 * PrintedGap;
        // The averages chart takes what its subjects need, within the room left and never under
        // 200. With a room of 446, 12 subjects get 18 * 12 + 110 = 326, while 22 would want 506
        // and get 446. The inner max keeps the upper bound from falling below the lower one, which
        // std::clamp requires.
        const double averagesHeight = std::clamp(
            PrintedBarHeight * double(overview.subjects.size()) + PrintedAveragesAround, 200.0, std::max(room, 200.0));
        double y = area.top();
        const std::unique_ptr<QChart> averages = subjectAveragesChart(overview, font);
        renderChart(painter, *averages, QRectF(area.left(), y, area.width(), averagesHeight));
        y += averagesHeight + PrintedGap;
        const std::unique_ptr<QChart> histogram = resultsHistogramChart(overview, font);
        renderChart(painter, *histogram, QRectF(area.left(), y, area.width(), PrintedHistogramHeight));
        y += PrintedHistogramHeight + PrintedGap;

        QFont bold = font;
        bold.setBold(true);
        painter.setFont(bold);
        painter.drawText(QRectF(area.left(), y, area.width(), metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                         lowAveragesHeading(threshold, int(low.size())));
        painter.setFont(font);
        for (const StudentAverage& student : low) {
            y += metrics.height();
            // Names that would cross the bottom of the area are left out; the heading still gives
            // the full count.
            if (y + metrics.height() > area.bottom())
                break;
            painter.drawText(QRectF(area.left(), y, area.width(), metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                             student.fullName + QStringLiteral(" — ") + averageText(student.average));
        }
    };
}
