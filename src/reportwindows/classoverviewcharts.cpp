#include "reportwindows/classoverviewcharts.h"

#include "reports/classoverview.h"
#include "ui/fonts.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QHorizontalBarSeries>
#include <QLocale>
#include <QPainter>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace {

constexpr int PrintedPointSize = 9;
constexpr double LabelMargins = 10; // above and below a label's line, in the font's unit
constexpr double AveragesAround = 160; // the title, and the axis with its numbers and title below the bars
constexpr double PrintedHistogramHeight = 260;
// Below the heading of a portrait A4 page with the report's margins.
constexpr double A4FiguresHeight = 650;
constexpr double PrintedGap = 12;

void setUpChart(QChart& chart, const QString& title, const QFont& font)
{
    chart.setAnimationOptions(QChart::NoAnimation);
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

// From 0 to at least top in whole steps, at most mostSteps of them.
void countAxisRange(QValueAxis& axis, int top, int mostSteps)
{
    top = std::max(top, 1);
    const int step = (top + mostSteps - 1) / mostSteps;
    const int steps = (top + step - 1) / step;
    axis.setRange(0, steps * step);
    axis.setTickCount(steps + 1);
    axis.setLabelFormat(QStringLiteral("%.0f"));
}

QFont printedFont()
{
    QFont font = installedFont(QStringLiteral("Sylfaen"), PrintedPointSize);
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
    // The axes lay out their labels on posted events, as a shown chart does.
    QCoreApplication::sendPostedEvents();
    scene.render(&painter, target, scene.sceneRect());
    scene.removeItem(&chart);
}

} // namespace

std::unique_ptr<QChart> subjectAveragesChart(const ClassOverview& overview, const QFont& font)
{
    auto chart = std::make_unique<QChart>();
    setUpChart(*chart, QStringLiteral("Միջին գնահատականն ըստ առարկաների, ") + overview.semester, font);
    auto* const averages = new QBarSet(QStringLiteral("Միջին"));
    QStringList subjects;
    // Listed upwards: the first subject comes last, to stand at the top.
    for (auto subject = overview.subjects.crbegin(); subject != overview.subjects.crend(); ++subject) {
        *averages << subject->average.value_or(0);
        subjects << (subject->average ? subject->subject : subject->subject + QStringLiteral(" (—)"));
    }
    averages->setLabelFont(font);
    averages->setLabelColor(Qt::black);
    auto* const series = new QHorizontalBarSeries;
    series->append(averages);
    series->setLabelsVisible(true);
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    series->setLabelsFormat(QStringLiteral("@value"));
    series->setLabelsPrecision(2);
    chart->addSeries(series);

    auto* const names = new QBarCategoryAxis;
    names->append(subjects);
    setUpAxis(*names, font);
    chart->addAxis(names, Qt::AlignLeft);
    series->attachAxis(names);
    auto* const values = new QValueAxis;
    values->setRange(0, HighestResult);
    values->setTickCount(HighestResult + 1);
    values->setLabelFormat(QStringLiteral("%.0f"));
    setUpAxis(*values, font, QStringLiteral("Միջին գնահատական"));
    chart->addAxis(values, Qt::AlignBottom);
    series->attachAxis(values);
    return chart;
}

std::unique_ptr<QChart> resultsHistogramChart(const ClassOverview& overview, const QFont& font, int countSteps)
{
    auto chart = std::make_unique<QChart>();
    setUpChart(*chart, QStringLiteral("Գնահատականների բաշխումը, ") + overview.semester, font);
    QString resultsTitle = QStringLiteral("Գնահատական");
    if (overview.notGraded > 0)
        resultsTitle += QStringLiteral(" (չգնահատված՝ ") + QString::number(overview.notGraded) + QLatin1Char(')');
    auto* const counts = new QBarSet(QStringLiteral("Քանակ"));
    QStringList results;
    int top = 0;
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
    countAxisRange(*axisCounts, top + std::max(1, top / 8), countSteps);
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

double averagesChartHeight(const ClassOverview& overview, const QFont& font)
{
    // A subject's name is elided by the chart where its row is lower than its line with the margins
    // of the label around it.
    return (QFontMetricsF(font).height() + LabelMargins) * double(overview.subjects.size()) + AveragesAround;
}

double averagesChartWidth(const ClassOverview& overview, const QFont& font)
{
    const QFontMetricsF metrics(font);
    double longest = 0;
    for (const SubjectAverage& subject : overview.subjects)
        longest = std::max(longest, metrics.horizontalAdvance(subject.subject + QStringLiteral(" (—)")));
    // The chart cuts its axes down to their shortest labels where they would take more than two
    // fifths of its width.
    return (longest + 2 * metrics.height()) / 0.4;
}

QList<std::function<void(QPainter&, const QRectF&)>> overviewFigurePages(const ClassOverview& overview,
                                                                         double threshold)
{
    const QFont font = printedFont();
    const QFontMetricsF metrics(font);
    const double averagesHeight = averagesChartHeight(overview, font);
    const std::vector<StudentAverage> low = studentsBelow(overview, threshold);
    const double lowHeight = metrics.height() * double(low.size() + 1);
    const auto averages = [overview, font, averagesHeight](QPainter& painter, const QRectF& area) {
        const std::unique_ptr<QChart> chart = subjectAveragesChart(overview, font);
        renderChart(painter, *chart,
                    QRectF(area.topLeft(), QSizeF(area.width(), std::min(area.height(), averagesHeight))));
        return area.top() + averagesHeight + PrintedGap;
    };
    const auto histogramAndLow = [overview, font, threshold, low](QPainter& painter, const QRectF& area) {
        const QFontMetricsF metrics(font);
        const double histogramHeight = std::min(area.height(), PrintedHistogramHeight);
        // Each step of the count axis high enough that none of its numbers is elided.
        const int steps = std::max(2, int((histogramHeight - AveragesAround) / (metrics.height() + LabelMargins)));
        const std::unique_ptr<QChart> chart = resultsHistogramChart(overview, font, steps);
        renderChart(painter, *chart, QRectF(area.topLeft(), QSizeF(area.width(), histogramHeight)));
        double y = area.top() + histogramHeight + PrintedGap;
        const auto line = [&](const QString& text) {
            painter.drawText(QRectF(area.left(), y, area.width(), metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                             text);
            y += metrics.height();
        };
        QFont bold = font;
        bold.setBold(true);
        painter.setFont(bold);
        line(lowAveragesHeading(threshold, int(low.size())));
        painter.setFont(font);
        for (std::size_t shown = 0; shown < low.size(); ++shown) {
            // The last line that fits says how many more there are.
            if (y + 2 * metrics.height() > area.bottom() && shown + 1 < low.size()) {
                line(QStringLiteral("… և ևս ") + QString::number(low.size() - shown));
                break;
            }
            line(low[shown].fullName + QStringLiteral(" — ") + averageText(low[shown].average));
        }
    };
    const bool onePage
        = averagesHeight + PrintedGap + PrintedHistogramHeight + PrintedGap + lowHeight <= A4FiguresHeight;
    if (onePage) {
        return {[averages, histogramAndLow](QPainter& painter, const QRectF& area) {
            const double below = averages(painter, area);
            histogramAndLow(painter, QRectF(area.left(), below, area.width(), area.bottom() - below));
        }};
    }
    return {[averages](QPainter& painter, const QRectF& area) { averages(painter, area); }, histogramAndLow};
}
