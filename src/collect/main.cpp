/*
 * Runs the command line: parses the arguments, collects the files into the target, prints the
 * run's summary and, if asked, writes the office workbook from what the target then holds. Results
 * go to stdout, while progress and errors go to stderr, so the output can be redirected cleanly.
 */
#include "collect/collectarguments.h"
#include "collect/collectrun.h"
#include "collect/officesummary.h"
#include "collect/runreport.h"
#include "collect/targetconnection.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>
#include <unistd.h>

namespace {

void write(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

int main(int argc, char* argv[])
{
    // Has to stay first, before anything can start SQLite.
    leaveMemoryUncounted();
    const QCoreApplication application(argc, argv);
    QString mistake;
    const std::optional<CollectRequest> request
        = collectRequest(QCoreApplication::arguments(), qMax(1, QThread::idealThreadCount()), mistake);
    if (!request) {
        write(stderr, QStringLiteral("pelorin-collect: ") + mistake + QLatin1Char('\n') + collectUsage());
        return kUnusableExitCode;
    }
    if (request->help) {
        write(stdout, collectUsage());
        return kNothingRefusedExitCode;
    }

    // Progress redraws one line with control codes, which would only clutter a redirected log.
    const bool onTerminal = isatty(fileno(stderr)) != 0;
    const auto showProgress = [onTerminal](const RunProgress& progress) {
        // Returns to the line's start and erases it, so a shorter text leaves no tail of a longer
        // one.
        if (onTerminal)
            write(stderr, QStringLiteral("\r\033[K") + progressLine(progress));
    };
    try {
        const std::unique_ptr<TargetConnection> target = openTarget(request->target);
        const std::vector<FileReport> reports
            = collectSchoolFiles(*target, schoolFilesIn(request->paths), request->jobs, showProgress);
        // Ends the progress line, which has no line break of its own.
        if (onTerminal)
            write(stderr, QStringLiteral("\n"));
        write(stdout, runSummary(reports));
        if (!request->summaryPath.isEmpty()) {
            // By now the schools are committed and the summary printed; a workbook failure changes
            // only the exit code and undoes nothing.
            if (const QString failure = writeSummaryWorkbook(officeSummary(*target), request->summaryPath);
                !failure.isEmpty()) {
                write(stderr, QStringLiteral("pelorin-collect: %1: %2\n").arg(request->summaryPath, failure));
                return kUnusableExitCode;
            }
        }
        return exitCodeOf(reports);
    } catch (const TargetError& error) {
        // The error may come in the middle of a progress line, so it starts on a fresh one.
        if (onTerminal)
            write(stderr, QStringLiteral("\n"));
        write(stderr, QStringLiteral("pelorin-collect: %1: %2\n").arg(request->target, error.text));
        return kUnusableExitCode;
    }
}
