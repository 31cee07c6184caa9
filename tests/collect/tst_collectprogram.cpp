/*
 * Runs the built collector as a separate process and judges it from outside, by its exit code, its
 * two output streams and the rows it leaves in the target database. The tests make sample school
 * files, pass them on the command line and then query the target. The load tests reduce a school's
 * rows to one line of text and compare it with the line built from the sample and file that should
 * have won. The targets start before the tests and are shared by them, while the load tests take a
 * fresh database for every round.
 */
#include "collect/collecttargets.h"
#include "collect/schoolfilemaker.h"

#include <QProcess>
#include <QTest>

namespace {

// PELORIN_OUTPUT_DIR has to be a string literal set by the build, since it is joined to the
// program name at compile time.
const QString kProgram = QStringLiteral(PELORIN_OUTPUT_DIR "/pelorin-collect");

struct Finished
{
    // Stays -1 when the run gives no usable exit code. The tests expect 0, 1 or 2, so such a run
    // can't pass for a finished one.
    int exitCode = -1;
    QString output;
    QString errors;
};

// Blocks until the collector ends. Without a folder the child inherits the test's own working
// directory, so tests that use relative paths or the default target must pass one.
Finished runCollector(const QStringList& arguments, const QString& folder = {})
{
    QProcess process;
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.start(kProgram, arguments);
    Finished finished;
    // A failed start, a run over two minutes and a crash all return the untouched defaults, with
    // both texts empty. A child still running is killed when the QProcess is destroyed on return.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return finished;
    finished.exitCode = process.exitCode();
    // The messages compared are Armenian, so the bytes are decoded as UTF-8 and not by the locale.
    finished.output = QString::fromUtf8(process.readAllStandardOutput());
    finished.errors = QString::fromUtf8(process.readAllStandardError());
    return finished;
}

// What a school's rows in the target show: the one version they all come from with their
// counts, or what is wrong with them.
QString schoolState(const QString& target, qint64 schoolId)
{
    // The version is read back from the first two characters of the last names, so sample versions
    // must be two characters long. Rows left from two files would give both versions, such as
    // "v1+v2", which matches no expected state.
    const QStringList versions = targetRows(
        target,
        QStringLiteral("SELECT DISTINCT substr(last_name, 1, 2) FROM students WHERE school_id = %1").arg(schoolId));
    const QString students
        = targetValue(target, QStringLiteral("SELECT count(*) FROM students WHERE school_id = %1").arg(schoolId));
    const QString results
        = targetValue(target, QStringLiteral("SELECT count(*) FROM results WHERE school_id = %1").arg(schoolId));
    // Other outcomes are filtered out because a school can have a row for a file that did not win.
    // The hash then ties the school's rows to one exact file.
    const QString source = targetValue(
        target,
        QStringLiteral("SELECT sha256 FROM collected_files WHERE school_id = %1 AND outcome IN ('collected', "
                       "'replaced')")
            .arg(schoolId));
    return QStringLiteral("%1 %2 students, %3 results, from %4")
        .arg(versions.join(QLatin1Char('+')), students, results, source);
}

// The wording must stay identical to that of schoolState, because the two strings are compared
// whole.
QString expectedState(const schoolfiles::Sample& sample, const QString& path)
{
    return QStringLiteral("%1 %2 students, %3 results, from %4")
        .arg(sample.version)
        .arg(sample.students())
        .arg(sample.results())
        .arg(schoolfiles::sha256Of(path));
}

} // namespace

class TestCollectProgram : public QObject
{
    Q_OBJECT

private:
    CollectTargets m_targets;

private Q_SLOTS:
    // Qt Test calls this before the other slots, and a failure here keeps them from running. A
    // missing program is therefore reported once, by its path.
    void initTestCase()
    {
        QVERIFY2(QFile::exists(kProgram), qPrintable(kProgram));
        if (const QString failure = m_targets.start(); !failure.isEmpty())
            QFAIL(qPrintable(failure));
    }

    // An office that names no target gets collected.sqlite in its current folder.
    void sqliteIsTheDefault()
    {
        QTemporaryDir office;
        const QString folder = office.filePath(QStringLiteral("schools"));
        // The folder is searched in depth and the extension matched in either case: 104.DPRC in
        // region2 is collected. notes.txt holds a valid sample but is not counted at all, so the
        // total is 2 with 0 rejected.
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/region2")));
        QCOMPARE(schoolfiles::make(folder + QStringLiteral("/101.dprc"), schoolfiles::sample(101)), QString());
        QCOMPARE(schoolfiles::make(folder + QStringLiteral("/region2/104.DPRC"), schoolfiles::sample(104)), QString());
        QCOMPARE(schoolfiles::make(folder + QStringLiteral("/region2/notes.txt"), schoolfiles::sample(105)), QString());

        const Finished first = runCollector({QStringLiteral("schools")}, office.path());
        QCOMPARE(first.exitCode, 0);
        QVERIFY2(first.output.contains(QStringLiteral("Հավաքվեց՝ 2, անփոփոխ՝ 0, փոխարինվեց՝ 0, մերժվեց՝ 0")),
                 qPrintable(first.output));
        const QString target = office.filePath(QStringLiteral("collected.sqlite"));
        QVERIFY(QFile::exists(target));
        QCOMPARE(targetRows(target,
                            QStringLiteral("SELECT school_id, count(*) FROM students GROUP BY school_id ORDER BY 1")),
                 (QStringList {QStringLiteral("101|6"), QStringLiteral("104|6")}));

        // The same two files against the same target now count as unchanged, and the run still
        // succeeds. The summary path is relative, so the workbook lands in the office folder.
        const Finished second = runCollector(
            {QStringLiteral("--summary"), QStringLiteral("office.xlsx"), QStringLiteral("schools")}, office.path());
        QCOMPARE(second.exitCode, 0);
        QVERIFY(QFile::exists(office.filePath(QStringLiteral("office.xlsx"))));
        QVERIFY2(second.output.contains(QStringLiteral("Հավաքվեց՝ 0, անփոփոխ՝ 2, փոխարինվեց՝ 0, մերժվեց՝ 0")),
                 qPrintable(second.output));

        // The text begins with the two letters that open a zip file but holds no archive. One
        // rejected file turns the exit code to 1, and the output names the file.
        QFile damaged(folder + QStringLiteral("/damaged.dprc"));
        QVERIFY(damaged.open(QIODevice::WriteOnly) && damaged.write("PK not a school file") > 0);
        damaged.close();
        const Finished third = runCollector({QStringLiteral("schools")}, office.path());
        QCOMPARE(third.exitCode, 1);
        QVERIFY2(third.output.contains(QStringLiteral("մերժվեց՝ 1")), qPrintable(third.output));
        QVERIFY2(third.output.contains(QStringLiteral("damaged.dprc: ")), qPrintable(third.output));
    }

    // The progress line is for a person watching; a script reading the output gets the summary alone.
    void progressLineOnlyOnATerminal()
    {
        QTemporaryDir office;
        for (qint64 school : {101, 102})
            QCOMPARE(
                schoolfiles::make(office.filePath(QStringLiteral("%1.dprc").arg(school)), schoolfiles::sample(school)),
                QString());
        const Finished piped = runCollector({QStringLiteral(".")}, office.path());
        QCOMPARE(piped.exitCode, 0);
        QVERIFY2(!piped.errors.contains(QStringLiteral("ֆայլ/վ")), qPrintable(piped.errors));
        QVERIFY(!piped.output.contains(QStringLiteral("ֆայլ/վ")));

        // script(1) runs the collector on a terminal of its own and copies what it shows.
        QProcess terminal;
        // With -e, script passes on the collector's exit code, which the check below relies on.
        // The target is again.sqlite because the piped run has already filled collected.sqlite,
        // where both files would count as unchanged and not as collected.
        terminal.setWorkingDirectory(office.path());
        terminal.start(QStringLiteral("script"),
                       {QStringLiteral("-qec"),
                        kProgram + QStringLiteral(" --into again.sqlite --jobs 1 101.dprc 102.dprc"),
                        QStringLiteral("/dev/null")});
        QVERIFY(terminal.waitForFinished(60000));
        QCOMPARE(terminal.exitCode(), 0);
        const QString shown = QString::fromUtf8(terminal.readAllStandardOutput());
        // The carriage return and the erase-to-end-of-line sequence redraw the count in place, so
        // both steps remain in the captured bytes.
        QVERIFY2(shown.contains(QStringLiteral("\r\033[K1 / 2 ֆայլ, ")), qPrintable(shown));
        QVERIFY2(shown.contains(QStringLiteral("\r\033[K2 / 2 ֆայլ, ")), qPrintable(shown));
        QVERIFY2(shown.contains(QStringLiteral("Հավաքվեց՝ 2, ")), qPrintable(shown));
    }

    // Each row pairs the arguments with a piece of text that must appear on the error stream,
    // mostly the very argument at fault.
    void unusableCommandLinesAndTargets_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        QTest::newRow("no path") << QStringList {} << QStringLiteral("Նշեք");
        QTest::newRow("unknown option") << QStringList {QStringLiteral("--fast"), QStringLiteral("x")}
                                        << QStringLiteral("--fast");
        QTest::newRow("jobs not a number")
            << QStringList {QStringLiteral("--jobs"), QStringLiteral("many"), QStringLiteral("x")}
            << QStringLiteral("many");
        // A host that starts with a slash is a socket directory to libpq, so the connection fails
        // without any network.
        QTest::newRow("no server") << QStringList {
            QStringLiteral("--into"), QStringLiteral("postgresql:///none?host=/nonexistent"),
            QStringLiteral("x")} << QStringLiteral("postgresql:///none?host=/nonexistent: ");
    }
    void unusableCommandLinesAndTargets()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        QTemporaryDir folder;
        const Finished finished = runCollector(arguments, folder.path());
        // Exit code 2 means the run could not begin, unlike 1 for a rejected file. No default
        // database may be left behind either.
        QCOMPARE(finished.exitCode, 2);
        QVERIFY2(finished.errors.contains(error), qPrintable(finished.errors));
        QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("collected.sqlite"))));
    }

    // Killed at any moment, the collector leaves each school wholly as it was or wholly replaced.
    void killDuringLoad_data() { addTargetKinds(); }
    void killDuringLoad()
    {
        QFETCH(QString, kind);
        QStringList before;
        QStringList after;
        std::vector<schoolfiles::Sample> oldSamples;
        std::vector<schoolfiles::Sample> newSamples;
        for (qint64 school = 101; school <= 105; ++school) {
            oldSamples.push_back(schoolfiles::sample(school, QStringLiteral("v1"), 2, 3));
            schoolfiles::Sample newer = schoolfiles::sample(school, QStringLiteral("v2"), 40, 30, 100);
            // The date must change before the sample is stored and its file made, so that the
            // file, the expected state and the replacement rule agree on which is newer.
            newer.modified = newer.modified.addDays(1);
            newSamples.push_back(newer);
            before.append(m_targets.makeFile(kind + QStringLiteral("-old-%1.dprc").arg(school), oldSamples.back()));
            after.append(m_targets.makeFile(kind + QStringLiteral("-new-%1.dprc").arg(school), newer));
        }
        int killedMidway = 0;
        // The delays, in milliseconds, spread the kill over different points of the load. Every
        // delay starts from a fresh target filled with the old files.
        for (int delay : {40, 80, 120, 160, 200, 300, 400, 600}) {
            const QString target = m_targets.freshOrFail(kind);
            QCOMPARE(runCollector(
                         QStringList {QStringLiteral("--into"), target, QStringLiteral("--jobs"), QStringLiteral("1")}
                         + before)
                         .exitCode,
                     0);
            QProcess process;
            process.start(kProgram,
                          QStringList {QStringLiteral("--into"), target, QStringLiteral("--jobs"), QStringLiteral("1")}
                              + after);
            QVERIFY(process.waitForStarted());
            QTest::qWait(delay);
            process.kill();
            // The event loop runs during the wait and may already have noticed the exit.
            // waitForFinished returns false for a process that is no longer running, so the state
            // is checked first.
            QVERIFY(process.state() == QProcess::NotRunning || process.waitForFinished(60000));
            int replaced = 0;
            for (std::size_t index = 0; index < oldSamples.size(); ++index) {
                const QString state = schoolState(target, oldSamples[index].schoolId);
                const QString old = expectedState(oldSamples[index], before[int(index)]);
                const QString replacedState = expectedState(newSamples[index], after[int(index)]);
                QVERIFY2(state == old || state == replacedState,
                         qPrintable(QStringLiteral("after %1 ms: %2").arg(delay).arg(state)));
                replaced += state == replacedState ? 1 : 0;
            }
            // Counts a kill that really ended the process while a school still had its old rows.
            // With 2 of 5 replaced it counts; with all 5 replaced, or after a normal exit, it
            // doesn't.
            if (process.exitStatus() == QProcess::CrashExit && replaced < int(oldSamples.size()))
                ++killedMidway;
        }
        // Without this, a machine that finishes every load before the kill would pass having
        // tested nothing.
        QVERIFY2(killedMidway > 0, "no kill met the collector before it ended");
    }

    // Two collectors at once into one server: each school ends up wholly from its newer file.
    void twoCollectorsAtOnce()
    {
        QStringList first;
        QStringList second;
        std::vector<schoolfiles::Sample> winners;
        QStringList winnerPaths;
        for (qint64 school = 101; school <= 105; ++school) {
            schoolfiles::Sample a = schoolfiles::sample(school, QStringLiteral("aa"), 20, 20, 1);
            // The winner alternates: odd schools get the newer file from the second collector,
            // even ones from the first. Neither collector can then pass just by being the last to
            // write.
            schoolfiles::Sample b = schoolfiles::sample(school, QStringLiteral("bb"), 20, 20, 5000);
            (school % 2 ? b : a).modified = a.modified.addSecs(30);
            first.append(m_targets.makeFile(QStringLiteral("first-%1.dprc").arg(school), a));
            second.append(m_targets.makeFile(QStringLiteral("second-%1.dprc").arg(school), b));
            // Winners and their paths are kept in school order in lists of their own, so reversing
            // the second list below doesn't upset the pairing.
            winners.push_back(school % 2 ? b : a);
            winnerPaths.append(school % 2 ? second.last() : first.last());
        }
        // The second collector goes through the schools the other way round, so the two meet.
        std::reverse(second.begin(), second.end());
        for (int round = 0; round < 4; ++round) {
            const QString target = m_targets.freshOrFail(QStringLiteral("postgres"));
            QProcess one;
            QProcess two;
            one.start(kProgram,
                      QStringList {QStringLiteral("--into"), target, QStringLiteral("--jobs"), QStringLiteral("1")}
                          + first);
            two.start(kProgram,
                      QStringList {QStringLiteral("--into"), target, QStringLiteral("--jobs"), QStringLiteral("1")}
                          + second);
            QVERIFY(one.waitForFinished(120000) && two.waitForFinished(120000));
            // Exit code 1 is accepted as well as 0, while 2 would mean that a collector couldn't
            // work with the target at all.
            QVERIFY2(one.exitCode() <= 1, one.readAllStandardError().constData());
            QVERIFY2(two.exitCode() <= 1, two.readAllStandardError().constData());
            for (std::size_t index = 0; index < winners.size(); ++index)
                QCOMPARE(schoolState(target, winners[index].schoolId),
                         expectedState(winners[index], winnerPaths[int(index)]));
            // Five schools with two files each leave 10 rows, so the files that lost are recorded
            // too.
            QCOMPARE(targetValue(target, QStringLiteral("SELECT count(*) FROM collected_files")), QStringLiteral("10"));
        }
    }
};

QTEST_GUILESS_MAIN(TestCollectProgram)
#include "tst_collectprogram.moc"
