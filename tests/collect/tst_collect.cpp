/*
 * Runs the collector on school files made for the purpose and checks both its reports and what the
 * target then holds. Tests that touch a target run once for SQLite and once for PostgreSQL, each
 * time on a fresh target from m_targets, which initTestCase() must have started. They write files,
 * call collect(), and read the tables back through connections of their own. The last two tests
 * need no target: they check the progress line, the run summary and the exit code on values given
 * directly.
 */
#include "collect/collectedtables.h"
#include "collect/collectmessages.h"
#include "collect/collectrun.h"
#include "collect/collecttargets.h"
#include "collect/officesummary.h"
#include "collect/runreport.h"
#include "collect/schoolfilemaker.h"
#include "collect/targetconnection.h"
#include "storage/schoolfilefailure.h"
#include "support/reportfiles.h"

#include <QTest>

namespace {

// What one call of collect() gave: the reports, or the failure that stopped it.
struct Run
{
    std::vector<FileReport> reports;
    // Stays empty unless opening the target or collecting threw. In that case reports is empty,
    // because the assignment was not reached.
    QString failure;

    // The outcome of the file and school, or "missing".
    QString outcomeOf(const QString& path, qint64 schoolId = -1) const
    {
        // A negative schoolId accepts any school, and the first report for the path wins.
        for (const FileReport& report : reports) {
            if (report.facts.path == path && (schoolId < 0 || report.schoolId == schoolId))
                return report.outcome;
        }
        return QStringLiteral("missing");
    }
    QString reasonOf(const QString& path) const
    {
        // Empty both for a report without a reason and for a path without a report, so a test that
        // expects no reason should check outcomeOf() as well.
        for (const FileReport& report : reports) {
            if (report.facts.path == path)
                return report.reason;
        }
        return {};
    }
};

// The connection is closed when the try block ends, before the caller looks at the target with
// connections of its own.
Run collect(const QString& target, const QStringList& files, int jobs = 2)
{
    Run run;
    try {
        const std::unique_ptr<TargetConnection> connection = openTarget(target);
        run.reports = collectSchoolFiles(*connection, files, jobs, {});
    } catch (const TargetError& error) {
        run.failure = error.text;
    }
    return run;
}

// Every collected row of every table, in one order, as a test compares two states of a target.
QStringList everyRow(const QString& target)
{
    QStringList rows;
    std::vector<CollectedTable> tables = referenceTables();
    // begin() and end() come from two calls, which relies on schoolTables() returning a reference
    // to one and the same vector.
    tables.insert(tables.end(), schoolTables().begin(), schoolTables().end());
    tables.push_back(collectedFilesTable());
    for (const CollectedTable& table : tables) {
        // The columns are both selected and sorted by, so the result does not depend on the order
        // in which rows were stored. The table name in front of each row lets a test filter the
        // rows of one table.
        const QString columns = table.columnNames().join(QStringLiteral(", "));
        for (const QString& row :
             targetRows(target, QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(columns, table.name)))
            rows.append(table.name + QLatin1Char(':') + row);
    }
    return rows;
}

QString countOf(const QString& target, const QString& table, qint64 schoolId)
{
    return targetValue(target, QStringLiteral("SELECT count(*) FROM %1 WHERE school_id = %2").arg(table).arg(schoolId));
}

// The last names' marks of a school's students, each once.
QStringList versionsOf(const QString& target, qint64 schoolId)
{
    QStringList versions;
    for (const QString& name :
         targetRows(target, QStringLiteral("SELECT last_name FROM students WHERE school_id = %1").arg(schoolId))) {
        // Takes the text before the first hyphen: "v1-17" gives "v1". A sample's version must
        // therefore contain no hyphen itself.
        const QString version = name.section(QLatin1Char('-'), 0, 0);
        if (!versions.contains(version))
            versions.append(version);
    }
    return versions;
}

// A sheet's rows with every number written alike, whichever engine computed it.
QStringList sheetRows(const SummarySheet& sheet)
{
    QStringList rows;
    for (const QVariantList& row : sheet.rows) {
        QStringList cells;
        // The leading text columns are kept as they are. The others pass through double, so an
        // engine that returns 6 and one that returns 6.0 both give "6".
        for (int column = 0; column < row.size(); ++column)
            cells.append(column < sheet.textColumns ? row[column].toString() : QString::number(row[column].toDouble()));
        rows.append(cells.join(QLatin1Char('|')));
    }
    return rows;
}

} // namespace

class TestCollect : public QObject
{
    Q_OBJECT

private:
    CollectTargets m_targets;

private Q_SLOTS:
    void initTestCase()
    {
        // A failure here makes Qt Test skip the tests that follow, which could not get a
        // PostgreSQL target.
        if (const QString failure = m_targets.start(); !failure.isEmpty())
            QFAIL(qPrintable(failure));
    }

    void collectsEveryRowVerbatim_data() { addTargetKinds(); }
    void collectsEveryRowVerbatim()
    {
        QFETCH(QString, kind);
        const QString target = m_targets.freshOrFail(kind);
        schoolfiles::Sample hostile = schoolfiles::sample(104, QStringLiteral("v1"));
        // Holds characters that mean something on the way to a target: tab, line breaks, backslash
        // and \N are special in PostgreSQL's COPY text format, and the quote would end an SQL
        // literal. Each must arrive as plain text.
        hostile.lastNameSuffix = QStringLiteral("\t\\N\n'); DELETE FROM students; --\r\\");
        hostile.classes = 3;
        // The kind is part of each file name because both runs of the test share one folder.
        const QStringList files {m_targets.makeFile(kind + QStringLiteral("-101.dprc"), schoolfiles::sample(101)),
                                 m_targets.makeFile(kind + QStringLiteral("-102.dprc"),
                                                    schoolfiles::sample(102, QStringLiteral("v1"), 1, 7)),
                                 m_targets.makeFile(kind + QStringLiteral("-104.dprc"), hostile)};
        const Run run = collect(target, files);
        QCOMPARE(run.failure, QString());
        for (const QString& file : files)
            QCOMPARE(run.outcomeOf(file), outcome::collected);

        // The numbers follow from the samples: school 101 has 2 classes of 3 students, so 6
        // students with 3 subjects each and 18 results. School 102 has 1 class of 7, so 21
        // results, and school 104 has 3 classes of 3.
        QCOMPARE(countOf(target, QStringLiteral("classes"), 101), QStringLiteral("2"));
        QCOMPARE(countOf(target, QStringLiteral("students"), 101), QStringLiteral("6"));
        QCOMPARE(countOf(target, QStringLiteral("results"), 101), QStringLiteral("18"));
        QCOMPARE(countOf(target, QStringLiteral("students"), 102), QStringLiteral("7"));
        QCOMPARE(countOf(target, QStringLiteral("results"), 102), QStringLiteral("21"));
        QCOMPARE(countOf(target, QStringLiteral("students"), 104), QStringLiteral("9"));
        // Each of the three files lists all five schools, so 5 rows and not 15 show that the
        // reference rows are merged.
        QCOMPARE(targetValue(target, QStringLiteral("SELECT count(*) FROM schools")), QStringLiteral("5"));
        QCOMPARE(targetValue(target, QStringLiteral("SELECT count(*) FROM collected_files")), QStringLiteral("3"));
        // A school file's own ids repeat in another: each row is keyed by its school.
        QCOMPARE(targetValue(target, QStringLiteral("SELECT count(*) FROM students WHERE student_id = 1")),
                 QStringLiteral("3"));
        // Student 2 has an even id, so the sample gives 0 in the last column. The name ends in
        // "-2", the student's id, after the unaltered suffix.
        QCOMPARE(
            targetRows(target,
                       QStringLiteral("SELECT last_name, name, patronymic, birth_day, birth_month, "
                                      "birth_year, male FROM students WHERE school_id = 104 AND "
                                      "student_id = 2")),
            QStringList {QStringLiteral("v1") + hostile.lastNameSuffix + QStringLiteral("-2|Անի|Արամի|3|4|2012|0")});
        // The sample sets the first result to the subject's id plus 4, here 5, 6 and 7, and the
        // second to the student's id modulo 10 plus 1, here 6. The third is 0 throughout.
        QCOMPARE(targetRows(target,
                            QStringLiteral("SELECT subject_id, result1, result2, result3 FROM results WHERE "
                                           "school_id = 102 AND student_id = 5 ORDER BY subject_id")),
                 (QStringList {QStringLiteral("1|5|6|0"), QStringLiteral("2|6|6|0"), QStringLiteral("3|7|6|0")}));
        QCOMPARE(targetValue(target, QStringLiteral("SELECT school_address FROM schools WHERE school_id = 102")),
                 QStringLiteral("Հասցե v1"));
        QCOMPARE(targetRows(target, QStringLiteral("SELECT semester_number, semester_name FROM semesters ORDER BY 1")),
                 (QStringList {QStringLiteral("1|I կիսամյակ"), QStringLiteral("2|II կիսամյակ")}));
        QCOMPARE(targetValue(target, QStringLiteral("SELECT sha256 FROM collected_files WHERE school_id = 104")),
                 schoolfiles::sha256Of(files[2]));
    }

    void secondRunChangesNothing_data() { addTargetKinds(); }
    void secondRunChangesNothing()
    {
        QFETCH(QString, kind);
        const QString target = m_targets.freshOrFail(kind);
        // The same school as the "-a103-new" file but three days older, so one of the two has to
        // give way.
        schoolfiles::Sample older = schoolfiles::sample(103, QStringLiteral("old"));
        older.modified = older.modified.addDays(-3);
        const QString garbage = m_targets.filePath(kind + QStringLiteral("-garbage.dprc"));
        QVERIFY(writeFile(garbage, QByteArray(3000, 'x')));
        const QStringList files {m_targets.makeFile(kind + QStringLiteral("-a101.dprc"), schoolfiles::sample(101)),
                                 m_targets.makeFile(kind + QStringLiteral("-a103-new.dprc"),
                                                    schoolfiles::sample(103, QStringLiteral("new"))),
                                 m_targets.makeFile(kind + QStringLiteral("-a103-old.dprc"), older), garbage};
        const Run first = collect(target, files);
        QCOMPARE(first.failure, QString());
        const QStringList before = everyRow(target);
        // One row for each of the four files: the superseded and the refused one are recorded as
        // well.
        QCOMPARE(before.filter(QStringLiteral("collected_files:")).size(), 4);

        // Repeated with one and with three jobs, as the result must not depend on how many are at
        // work. The comparison takes in collected_files too, so a repeat may not alter a file's
        // recorded row.
        for (int jobs : {1, 3}) {
            const Run again = collect(target, files, jobs);
            QCOMPARE(again.failure, QString());
            QCOMPARE(everyRow(target), before);
            QCOMPARE(again.outcomeOf(files[0]), outcome::unchanged);
            QCOMPARE(again.outcomeOf(files[1]), outcome::unchanged);
            // A file that was passed over gets the same verdict again in each run, and is not
            // reported as unchanged.
            QCOMPARE(again.outcomeOf(files[2]), outcome::superseded);
            QCOMPARE(again.outcomeOf(garbage), outcome::refused);
        }
    }

    void replacesTheWholeSchool_data() { addTargetKinds(); }
    void replacesTheWholeSchool()
    {
        QFETCH(QString, kind);
        const QString target = m_targets.freshOrFail(kind);
        const QString path = m_targets.makeFile(kind + QStringLiteral("-replaced.dprc"),
                                                schoolfiles::sample(102, QStringLiteral("v1"), 3, 4));
        const QString other = m_targets.makeFile(kind + QStringLiteral("-other.dprc"), schoolfiles::sample(101));
        QCOMPARE(collect(target, {path, other}).outcomeOf(path), outcome::collected);
        QCOMPARE(countOf(target, QStringLiteral("students"), 102), QStringLiteral("12"));

        // Fewer classes and students than before, with ids from 500 on where the first file used 1
        // to 12. A row left over from the first file would show in the counts or in the smallest
        // id.
        schoolfiles::Sample second = schoolfiles::sample(102, QStringLiteral("v2"), 1, 2, 500);
        second.modified = second.modified.addDays(1);
        // Written over the first file under the same path, so the collector meets a known path
        // with new content.
        m_targets.makeFile(kind + QStringLiteral("-replaced.dprc"), second);
        // The other school's file is not passed this time; its 6 students must stay although no
        // file of this run mentions them.
        const Run run = collect(target, {path});
        QCOMPARE(run.outcomeOf(path), outcome::replaced);
        QCOMPARE(versionsOf(target, 102), QStringList {QStringLiteral("v2")});
        QCOMPARE(countOf(target, QStringLiteral("classes"), 102), QStringLiteral("1"));
        QCOMPARE(countOf(target, QStringLiteral("students"), 102), QStringLiteral("2"));
        QCOMPARE(countOf(target, QStringLiteral("results"), 102), QStringLiteral("6"));
        QCOMPARE(targetValue(target, QStringLiteral("SELECT min(student_id) FROM results WHERE school_id = 102")),
                 QStringLiteral("500"));
        // The address follows the school's own newer file. The school's name is treated
        // differently, see differingReferenceRowsAreReported().
        QCOMPARE(targetValue(target, QStringLiteral("SELECT school_address FROM schools WHERE school_id = 102")),
                 QStringLiteral("Հասցե v2"));
        // The file's row is updated in place; the other school is untouched.
        QCOMPARE(
            targetRows(target, QStringLiteral("SELECT school_id, outcome, sha256 FROM collected_files ORDER BY 1")),
            (QStringList {QStringLiteral("101|collected|") + schoolfiles::sha256Of(other),
                          QStringLiteral("102|replaced|") + schoolfiles::sha256Of(path)}));
        QCOMPARE(countOf(target, QStringLiteral("students"), 101), QStringLiteral("6"));
    }

    void newerFileWinsWhicheverComesFirst_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("newerFirst");
        // 0 is a mark and not a number of jobs: both files then go into one call of collect(),
        // which runs with 1 job.
        QTest::addColumn<int>("jobs");
        for (const QString& kind : {QStringLiteral("sqlite"), QStringLiteral("postgres")}) {
            QTest::addRow("%s, newer first", qPrintable(kind)) << kind << true << 1;
            QTest::addRow("%s, older first", qPrintable(kind)) << kind << false << 1;
            QTest::addRow("%s, older first, in one call", qPrintable(kind)) << kind << false << 0;
        }
    }
    void newerFileWinsWhicheverComesFirst()
    {
        QFETCH(QString, kind);
        QFETCH(bool, newerFirst);
        QFETCH(int, jobs);
        const QString target = m_targets.freshOrFail(kind);
        // Builds the file names from the row's tag, so that the rows of this table do not
        // overwrite each other's files.
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
        schoolfiles::Sample older = schoolfiles::sample(105, QStringLiteral("older"), 2, 5);
        schoolfiles::Sample newer = schoolfiles::sample(105, QStringLiteral("newer"), 1, 2, 100);
        // Only a minute apart; the modification time decides, not the order of the arguments.
        older.modified = newer.modified.addSecs(-60);
        const QString olderPath = m_targets.makeFile(tag + QStringLiteral("-older.dprc"), older);
        const QString newerPath = m_targets.makeFile(tag + QStringLiteral("-newer.dprc"), newer);
        const QStringList order = newerFirst ? QStringList {newerPath, olderPath} : QStringList {olderPath, newerPath};
        Run run;
        if (jobs == 0) {
            run = collect(target, order, 1);
        } else {
            for (const QString& file : order) {
                const Run one = collect(target, {file}, jobs);
                // Gathers the reports of the separate calls, so that outcomeOf() finds both files
                // whichever call they were in.
                run.reports.insert(run.reports.end(), one.reports.begin(), one.reports.end());
            }
        }
        QCOMPARE(versionsOf(target, 105), QStringList {QStringLiteral("newer")});
        QCOMPARE(countOf(target, QStringLiteral("students"), 105), QStringLiteral("2"));
        // Within one run the older file is reported as superseded, whichever came first.
        QCOMPARE(run.outcomeOf(olderPath), newerFirst || jobs == 0 ? outcome::superseded : outcome::collected);
        // The older file's row ends as superseded even when it was collected first, so the later
        // run has to rewrite it. The newer file then counts as a replacement. Sorted by outcome,
        // "collected" and "replaced" both come before "superseded", which fixes the order of the
        // two rows.
        QCOMPARE(targetRows(target, QStringLiteral("SELECT path, outcome FROM collected_files ORDER BY outcome")),
                 (QStringList {newerPath + QLatin1Char('|') + (newerFirst ? outcome::collected : outcome::replaced),
                               olderPath + QStringLiteral("|superseded")}));
        // The reason has to name the file that won, with its full path at the end.
        QVERIFY(targetValue(target, QStringLiteral("SELECT reason FROM collected_files WHERE outcome = 'superseded'"))
                    .endsWith(newerPath));
    }

    void badFileAmongGood_data() { addTargetKinds(); }
    void badFileAmongGood()
    {
        QFETCH(QString, kind);
        const QString target = m_targets.freshOrFail(kind);
        const QString good = m_targets.makeFile(kind + QStringLiteral("-good101.dprc"), schoolfiles::sample(101));
        const QString alsoGood = m_targets.makeFile(kind + QStringLiteral("-good102.dprc"), schoolfiles::sample(102));
        QByteArray bytes = readFile(good);
        const QString truncated = m_targets.filePath(kind + QStringLiteral("-truncated.dprc"));
        // A ZIP archive has its directory at the end, so the first half alone is not recognised as
        // an archive. left() copies, so bytes is still whole for the next step.
        QVERIFY(writeFile(truncated, bytes.left(bytes.size() / 2)));
        // Flips a single bit a third of the way into the file; size and ending stay right, so only
        // the content can give it away.
        bytes[bytes.size() / 3] = char(bytes[bytes.size() / 3] ^ 0x40);
        const QString flipped = m_targets.filePath(kind + QStringLiteral("-flipped.dprc"));
        QVERIFY(writeFile(flipped, bytes));
        const QString trigger = QStringLiteral(PELORIN_TEST_DATA_DIR "/schoolfiles/trigger-empties-school.dprc");
        // Nothing is written under this name; the file is absent when the collector comes to it.
        const QString missing = m_targets.filePath(QStringLiteral("no-such.dprc"));
        // Bad files stand before and between the good ones, so a refusal that ended the run early
        // would lose at least one good school.
        const Run run = collect(target, {truncated, good, trigger, flipped, missing, alsoGood});
        QCOMPARE(run.failure, QString());
        QCOMPARE(run.outcomeOf(good), outcome::collected);
        QCOMPARE(run.outcomeOf(alsoGood), outcome::collected);
        for (const QString& bad : {truncated, flipped, trigger, missing}) {
            QCOMPARE(run.outcomeOf(bad), outcome::refused);
            QVERIFY2(!run.reasonOf(bad).isEmpty(), qPrintable(bad));
        }
        // In the office's language, with the system's own words after it.
        const QString notASchoolFile = schoolFileFailurePhrase(SchoolFileError::NotASchoolFile);
        QCOMPARE(run.reasonOf(truncated), notASchoolFile + QStringLiteral(" (no ZIP archive)"));
        QVERIFY2(run.reasonOf(trigger).startsWith(notASchoolFile + QStringLiteral(" (")),
                 qPrintable(run.reasonOf(trigger)));
        QVERIFY(run.reasonOf(trigger).contains(QLatin1String("trigger")));
        QVERIFY(run.reasonOf(missing).startsWith(schoolFileFailurePhrase(SchoolFileError::SourceUnreadable)));
        // A refused file is recorded under school 0. All four bad files are counted, the absent
        // one included.
        QCOMPARE(targetValue(target,
                             QStringLiteral("SELECT count(*) FROM collected_files WHERE outcome = 'refused' "
                                            "AND school_id = 0")),
                 QStringLiteral("4"));
        // 6 students from each of the two good files and none from the bad ones.
        QCOMPARE(targetValue(target, QStringLiteral("SELECT count(*) FROM students")), QStringLiteral("12"));
    }

    // NULLs that another tool left where the program expects values read as the program reads
    // them, empty text and 0; the school is collected whole.
    void nullsReadAsEmptyValues_data() { addTargetKinds(); }
    void nullsReadAsEmptyValues()
    {
        QFETCH(QString, kind);
        const QString target = m_targets.freshOrFail(kind);
        schoolfiles::Sample planted = schoolfiles::sample(101);
        // Two columns of one student and one of a school are set to NULL; the student's name is
        // left, to show that the rest of the row is kept.
        planted.plantedSql = QStringLiteral("UPDATE Students SET LastName = NULL, Year = NULL WHERE Student_ID = 1;"
                                            "UPDATE Schools SET SchoolAddress = NULL WHERE School_ID = 101;");
        const QString path = m_targets.makeFile(kind + QStringLiteral("-nulls.dprc"), planted);
        const Run run = collect(target, {path});
        // The replaced NULLs are not worth a remark in the report: the reason stays empty.
        QCOMPARE(run.reasonOf(path), QString());
        QCOMPARE(run.outcomeOf(path), outcome::collected);
        // targetRows() would write a stored NULL as "NULL", so the empty first field shows that
        // the target holds an empty text, and the 0 that the year was filled in.
        QCOMPARE(targetRows(target,
                            QStringLiteral("SELECT last_name, birth_year, name FROM students "
                                           "WHERE school_id = 101 AND student_id = 1")),
                 QStringList {QStringLiteral("|0|Անի")});
        QCOMPARE(countOf(target, QStringLiteral("students"), 101), QStringLiteral("6"));
        QCOMPARE(targetValue(target, QStringLiteral("SELECT school_address FROM schools WHERE school_id = 101")),
                 QString());
    }

    void differingReferenceRowsAreReported_data() { addTargetKinds(); }
    void differingReferenceRowsAreReported()
    {
        QFETCH(QString, kind);
        const QString target = m_targets.freshOrFail(kind);
        const QString first = m_targets.makeFile(kind + QStringLiteral("-ref101.dprc"), schoolfiles::sample(101));
        schoolfiles::Sample renamed = schoolfiles::sample(102);
        renamed.schoolName = QStringLiteral("Այլ անուն");
        const QString second = m_targets.makeFile(kind + QStringLiteral("-ref102.dprc"), renamed);
        const QString agreeing = m_targets.makeFile(kind + QStringLiteral("-ref103.dprc"), schoolfiles::sample(103));
        // One job and this order, so that the first file's reference rows are in the target before
        // the renamed school arrives.
        const Run run = collect(target, {first, second, agreeing}, 1);
        QCOMPARE(run.outcomeOf(first), outcome::collected);
        QCOMPARE(run.reasonOf(first), QString());
        QCOMPARE(run.outcomeOf(second), outcome::collected);
        // The school is collected all the same; the reason only names the differing row by table
        // and id.
        QCOMPARE(run.reasonOf(second), CollectMessage::referenceRowsDiffer({QStringLiteral("schools 102")}));
        QCOMPARE(run.reasonOf(agreeing), QString());
        QCOMPARE(targetValue(target, QStringLiteral("SELECT reason FROM collected_files WHERE school_id = 102")),
                 run.reasonOf(second));
        // The name that arrived first stays, although the differing one comes from the school's
        // own file.
        QCOMPARE(targetValue(target, QStringLiteral("SELECT school_name FROM schools WHERE school_id = 102")),
                 schoolfiles::schoolName(102));

        // Two later files of the school with the same differing rows, in one run: the second is
        // checked and reported as the first was.
        QStringList later;
        // The files are one and two days newer than the collected one, so both would replace it,
        // and the second outranks the first.
        for (const int day : {1, 2}) {
            schoolfiles::Sample renamedLater = schoolfiles::sample(102, QStringLiteral("v%1").arg(day + 1));
            renamedLater.schoolName = renamed.schoolName;
            renamedLater.modified = renamed.modified.addDays(day);
            later << m_targets.makeFile(kind + QStringLiteral("-ref102-%1.dprc").arg(day), renamedLater);
        }
        const Run again = collect(target, later, 1);
        QCOMPARE(again.outcomeOf(later[0]), outcome::superseded);
        QCOMPARE(again.outcomeOf(later[1]), outcome::replaced);
        QCOMPARE(again.reasonOf(later[1]), run.reasonOf(second));
    }

    void officeSummaryCountsAndAverages_data() { addTargetKinds(); }
    void officeSummaryCountsAndAverages()
    {
        QFETCH(QString, kind);
        const QString target = m_targets.freshOrFail(kind);
        // The three schools have 6, 7 and 6 students. Schools 103 and 105 get no file and must
        // turn up in the last sheet.
        const QStringList files {m_targets.makeFile(kind + QStringLiteral("-s101.dprc"), schoolfiles::sample(101)),
                                 m_targets.makeFile(kind + QStringLiteral("-s102.dprc"),
                                                    schoolfiles::sample(102, QStringLiteral("v1"), 1, 7)),
                                 m_targets.makeFile(kind + QStringLiteral("-s104.dprc"), schoolfiles::sample(104))};
        QCOMPARE(collect(target, files).failure, QString());
        QList<SummarySheet> sheets;
        try {
            const std::unique_ptr<TargetConnection> connection = openTarget(target);
            sheets = officeSummary(*connection);
        } catch (const TargetError& error) {
            QFAIL(qPrintable(error.text));
        }
        QCOMPARE(sheets.size(), 5);
        const QString yerevan = QStringLiteral("Երևան|");
        // For each region: its schools, those collected, classes, students, then girls and boys.
        // Region Կենտրոն has schools 101 to 103, two of them collected, with 2 + 1 classes and 6 +
        // 7 students. Boys have odd ids: 3 of ids 1 to 6 and 4 of ids 1 to 7, so 7 boys and 6
        // girls.
        QCOMPARE(sheetRows(sheets[0]),
                 (QStringList {yerevan + QStringLiteral("Արաբկիր|2|1|2|6|3|3"),
                               yerevan + QStringLiteral("Կենտրոն|3|2|3|13|6|7")}));
        QCOMPARE(sheetRows(sheets[1]),
                 (QStringList {yerevan + QStringLiteral("Արաբկիր|Դպրոց №104|104|2|6|3|3"),
                               yerevan + QStringLiteral("Կենտրոն|Դպրոց №101|101|2|6|3|3"),
                               yerevan + QStringLiteral("Կենտրոն|Դպրոց №102|102|1|7|3|4")}));
        // Result 1 is the subject's number plus 4; result 2 the student's id plus 1; the rest none.
        const QStringList central = sheetRows(sheets[2]).filter(QStringLiteral("Կենտրոն"));
        // 3 subjects in 2 semesters, taken over the region's collected schools together.
        QCOMPARE(central.size(), 6);
        QCOMPARE(central[0], yerevan + QStringLiteral("Կենտրոն|Մայրենի|I կիսամյակ|5|13"));
        // The second results run from 2 to 7 in school 101, sum 27, and from 2 to 8 in school 102,
        // sum 35. That is 62 over 13 students, 4.769, rounded to 4.77. The average is taken over
        // students; the mean of the two schools' averages would be 4.75.
        QCOMPARE(central[1], yerevan + QStringLiteral("Կենտրոն|Մայրենի|II կիսամյակ|4.77|13"));
        QCOMPARE(central[5], yerevan + QStringLiteral("Կենտրոն|Երգ|II կիսամյակ|4.77|13"));
        const QStringList school102 = sheetRows(sheets[3]).filter(QStringLiteral("№102"));
        QCOMPARE(school102.size(), 6);
        // School 102 alone: 35 over 7 students is 5.
        QCOMPARE(school102[1], yerevan + QStringLiteral("Կենտրոն|Դպրոց №102|Մայրենի|II կիսամյակ|5|7"));
        QCOMPARE(sheetRows(sheets[4]),
                 (QStringList {yerevan + QStringLiteral("Արաբկիր|Դպրոց №105|105"),
                               yerevan + QStringLiteral("Կենտրոն|Դպրոց №103|103")}));

        const QString workbook = m_targets.filePath(kind + QStringLiteral("-summary.xlsx"));
        QCOMPARE(writeSummaryWorkbook(sheets, workbook), QString());
        // readSheet() counts sheets from 1, so 2 is sheets[1]. Its 4 rows are the heading and
        // three schools.
        const reportfiles::Sheet schools = reportfiles::readSheet(workbook, 2);
        QCOMPARE(schools.rowCount, 4);
        QCOMPARE(schools.cells.value({0, 2}).toString(), QStringLiteral("Դպրոց"));
        QCOMPARE(schools.cells.value({3, 2}).toString(), QStringLiteral("Դպրոց №102"));
        // Row and column count from 0 with the heading as row 0: row 3 is school 102 and column 5
        // its number of students.
        QCOMPARE(schools.cells.value({3, 5}).toDouble(), 7.0);
        QCOMPARE(reportfiles::readSheet(workbook, 5).rowCount, 3);
        // No partial file may be left beside the finished workbook.
        QVERIFY(!QFile::exists(workbook + QStringLiteral(".part")));
    }

    void progressLineSaysRateAndTimeLeft_data()
    {
        QTest::addColumn<int>("done");
        QTest::addColumn<int>("total");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("line");
        // With nothing done there is no rate to reckon with, so the time left is omitted.
        QTest::newRow("at the start") << 0 << 1400 << 0.0 << QStringLiteral("0 / 1400 ֆայլ, 0.0 ֆայլ/վ");
        // 350 files in 25 seconds are 14 a second; the 1050 that remain take 75 seconds, shown as
        // 1:15.
        QTest::newRow("a quarter") << 350 << 1400 << 25.0
                                   << QStringLiteral("350 / 1400 ֆայլ, 14.0 ֆայլ/վ, մնաց մոտ 1:15");
        // 5 files in 3 seconds leave 2 files at 1.67 a second, 1.2 seconds. The time left is
        // rounded up to 0:02, while the rate is rounded to the nearest tenth.
        QTest::newRow("a second and a bit left")
            << 5 << 7 << 3.0 << QStringLiteral("5 / 7 ֆայլ, 1.7 ֆայլ/վ, մնաց մոտ 0:02");
        QTest::newRow("done") << 7 << 7 << 3.0 << QStringLiteral("7 / 7 ֆայլ, 2.3 ֆայլ/վ, մնաց մոտ 0:00");
    }
    void progressLineSaysRateAndTimeLeft()
    {
        QFETCH(int, done);
        QFETCH(int, total);
        QFETCH(double, seconds);
        QFETCH(QString, line);
        QCOMPARE(progressLine({done, total, seconds}), line);
    }

    void runSummaryCountsAndExitCode()
    {
        // Fills FileReport by position, so a change in the order of its members has to be followed
        // here.
        const auto report = [](const char* path, const QString& outcome, const char* reason = "") {
            return FileReport {{QString::fromLatin1(path), 0, {}, {}}, 101, outcome, QString::fromLatin1(reason)};
        };
        std::vector<FileReport> reports {report("/a.dprc", outcome::collected), report("/b.dprc", outcome::unchanged),
                                         report("/c.dprc", outcome::replaced, "reference rows differ")};
        // Below the counts only files with a reason are listed, here the replaced one. Such a
        // remark alone leaves the exit code at 0.
        QCOMPARE(runSummary(reports),
                 QStringLiteral("Հավաքվեց՝ 1, անփոփոխ՝ 1, փոխարինվեց՝ 1, մերժվեց՝ 0\n"
                                "  /c.dprc: reference rows differ\n"));
        QCOMPARE(exitCodeOf(reports), 0);
        // A superseded file is enough to make the exit code 1, even though nothing was refused
        // yet.
        reports.push_back(report("/d.dprc", outcome::superseded, "a newer file"));
        QCOMPARE(exitCodeOf(reports), 1);
        reports.push_back(report("/e.dprc", outcome::refused, "CRC-32 mismatch"));
        // The last count takes superseded and refused files together, hence 2.
        QCOMPARE(runSummary(reports),
                 QStringLiteral("Հավաքվեց՝ 1, անփոփոխ՝ 1, փոխարինվեց՝ 1, մերժվեց՝ 2\n"
                                "  /c.dprc: reference rows differ\n"
                                "  /d.dprc: a newer file\n"
                                "  /e.dprc: CRC-32 mismatch\n"));
        QCOMPARE(exitCodeOf(reports), 1);
    }

private:
    // Gives empty bytes when the file cannot be opened.
    static QByteArray readFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // True only when the whole content was taken; a short write counts as a failure.
    static bool writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
    }
};

// Runs on a QCoreApplication, so no display is needed; a test that uses widgets does not belong
// here.
QTEST_GUILESS_MAIN(TestCollect)
#include "tst_collect.moc"
