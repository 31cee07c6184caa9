/*
 * Turns the state of a run into text for the office and an exit code for the caller. The progress
 * line derives its rate and remaining time from the counts so far, and the summary and exit code
 * are each computed from the finished reports. Both of the latter share one notion of refusal,
 * which includes superseded files.
 */
#include "collect/runreport.h"

#include "collect/collectedtables.h"

#include <cmath>

namespace {

bool isRefusal(const FileReport& report)
{
    return report.outcome == outcome::refused || report.outcome == outcome::superseded;
}

// Minutes and two-digit seconds, rounded up: 61.2 becomes 62 and is shown as 1:02. Hours are not
// split off, so 3600 gives 60:00.
QString durationText(double seconds)
{
    const auto whole = qlonglong(std::ceil(seconds));
    return QStringLiteral("%1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

QString progressLine(const RunProgress& progress)
{
    // The rate stays 0 until time has passed and a file is done, and the time left is then
    // omitted, which also avoids dividing by zero. With 30 of 100 files done in 20 seconds the
    // rate is 1.5, and the remaining 70 files give 46.7 seconds, shown as 0:47.
    const double rate = progress.elapsedSeconds > 0 ? double(progress.done) / progress.elapsedSeconds : 0;
    QString line
        = QStringLiteral("%1 / %2 ֆայլ, %3 ֆայլ/վ").arg(progress.done).arg(progress.total).arg(rate, 0, 'f', 1);
    if (rate > 0)
        line += QStringLiteral(", մնաց մոտ %1").arg(durationText(double(progress.total - progress.done) / rate));
    return line;
}

QString runSummary(const std::vector<FileReport>& reports)
{
    qsizetype collected = 0;
    qsizetype unchanged = 0;
    qsizetype replaced = 0;
    qsizetype refused = 0;
    QStringList notes;
    for (const FileReport& report : reports) {
        if (report.outcome == outcome::collected)
            ++collected;
        else if (report.outcome == outcome::unchanged)
            ++unchanged;
        else if (report.outcome == outcome::replaced)
            ++replaced;
        else
            ++refused;
        // A refusal is listed even when it has no reason; other outcomes appear when they carry
        // one. Path and reason are filled in by a single arg call, so a "%2" inside a path is not
        // taken for a placeholder.
        if (isRefusal(report) || !report.reason.isEmpty())
            notes.append(QStringLiteral("  %1: %2").arg(report.facts.path, report.reason));
    }
    QString text = QStringLiteral("Հավաքվեց՝ %1, անփոփոխ՝ %2, փոխարինվեց՝ %3, մերժվեց՝ %4\n")
                       .arg(collected)
                       .arg(unchanged)
                       .arg(replaced)
                       .arg(refused);
    if (!notes.isEmpty())
        text += notes.join(QLatin1Char('\n')) + QLatin1Char('\n');
    return text;
}

int exitCodeOf(const std::vector<FileReport>& reports)
{
    for (const FileReport& report : reports) {
        if (isRefusal(report))
            return kSomethingRefusedExitCode;
    }
    return kNothingRefusedExitCode;
}
