/*
 * Runs the program's export in a process of its own and checks the report files, the exit code,
 * the error text and the state of another working folder. Qt Test calls initTestCase first, which
 * makes the school file that later tests export or cut short, and puts a database in the test
 * home's work folder. The child process gets that home through HOME. Storage calls in the test
 * itself work in the folder held by the global g_szWorkDir, so a test that points it elsewhere has
 * to set it back.
 */
#include "db/schoolschema.h"
#include "storage/schoolfile.h"
#include "storage/workfolder.h"
#include "support/reportfiles.h"
#include "support/sqlitefile.h"
#include "support/testhome.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QTest>

// pelorin --export, run as a region's office runs it: a separate process without a display,
// beside a running program's working folder that it must leave alone.
class TestSchoolExport : public QObject
{
    Q_OBJECT

private:
    TestHome m_home;
    // Written once by initTestCase and then only read: exported whole by everyClassWritten, and
    // copied in part for the "cut short" row.
    QString m_schoolFile;

    // The xcb platform needs an X display, so with both display variables removed an export that
    // tried to start a graphical application would fail here.
    static QProcessEnvironment withoutDisplay(const QString& home)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("HOME"), home);
        return environment;
    }

    // The default exit code of -1 stands for a run that gave no exit code of its own.
    struct Run
    {
        int exitCode = -1;
        QString errors;
    };

    Run runExport(const QString& folder, const QString& schoolFile)
    {
        QProcess program;
        program.setProcessEnvironment(withoutDisplay(m_home.path()));
        program.start(QStringLiteral(PELORIN_OUTPUT_DIR "/pelorin"), {QStringLiteral("--export"), folder, schoolFile});
        // Reached when the program does not start or runs longer than 60 seconds. The -1 fails
        // both kinds of check used below, equal to 0 and greater than 0.
        if (!program.waitForFinished(60000))
            return {};
        // A crash also becomes -1, so that it cannot pass for an error the program reported
        // itself.
        return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
                QString::fromUtf8(program.readAllStandardError())};
    }

    // A running program's working database, with a checksum to see that it stays as it is.
    QByteArray workFolderState() const
    {
        QFile database(QDir(m_home.workFolder()).filePath(QStringLiteral("temp.mdb")));
        if (!database.open(QIODevice::ReadOnly))
            return {};
        // The names of the folder's entries, hidden ones too, are added to the checksum, so a lock
        // or temporary file left beside the database changes the result as well.
        return QCryptographicHash::hash(database.readAll(), QCryptographicHash::Sha256)
            + QDir(m_home.workFolder())
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                  .join(u'|')
                  .toUtf8();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The school file to export, made from the template with two classes, one of them empty.
        const QTemporaryDir making;
        // Has to be set before OpenSchoolFile, which unpacks the template into this folder; the
        // SQL then changes that copy and SaveSchoolFile packs it.
        g_szWorkDir = making.path();
        QVERIFY(OpenSchoolFile(QStringLiteral(PELORIN_TEMPLATE_FILE), checkSchoolSchema));
        QVERIFY(sqliteExecute(workingDatabasePath(), QStringLiteral(R"(
            UPDATE Sel SET ID = 10101;
            INSERT INTO Classes (Class_ID, School_ID, SubClass_ID, ClassName_ID, ClassType_ID)
                VALUES (1, 10101, 7, 1, 1), (2, 10101, 10, 2, 3);
            INSERT INTO Students (Class_ID, School_ID, LastName, Name, ThirdName, Day, Month, Year, Sex)
                VALUES (1, 10101, 'Տեր-Պետրոսյան', 'Արամ', 'Գագիկի', 5, 3, 2013, 1);
            INSERT INTO StudentsSubjects (Student_ID, Subject_ID, Result1, Result2, Result3, Result4, Result5, Result6)
                VALUES (1, 2, 5, 6, 7, 8, 9, 10);
        )")));
        m_schoolFile = m_home.filePath(QStringLiteral("Երևան_դպրոց.dprc"));
        QVERIFY(SaveSchoolFile(m_schoolFile));

        // A running program's working folder.
        QVERIFY(QDir().mkpath(m_home.workFolder()));
        // From here on the working database is the one in the test home, and it stays open to
        // comparison through workFolderState.
        g_szWorkDir = m_home.workFolder();
        QVERIFY(OpenSchoolFile(QStringLiteral(PELORIN_TEMPLATE_FILE), checkSchoolSchema));
    }

    void everyClassWritten()
    {
        const QByteArray before = workFolderState();
        // An unreadable database gives an empty state, and two empty states would compare as
        // equal.
        QVERIFY(!before.isEmpty());
        const QString folder = m_home.filePath(QStringLiteral("reports/school one"));
        const Run run = runExport(folder, m_schoolFile);
        QCOMPARE(run.errors, QString());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(workFolderState(), before);

        // Two classes, each with its list and six semesters' results, in both formats.
        const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        // Two classes times seven reports (one list and six semesters) times two formats make 28
        // files; hidden files are counted, so a leftover would show.
        QCOMPARE(files.size(), 2 * 7 * 2);
        const QString prefix = QStringLiteral("Երևանի_թիվ_26_միջնակարգ_դպրոց_7_Ա_(Սովորական)_");
        QVERIFY2(files.contains(prefix + QStringLiteral("ցուցակ.xlsx")), qPrintable(files.join(u'\n')));
        QVERIFY(files.contains(prefix + QStringLiteral("VI_կիսամյակ.csv")));
        QVERIFY(QDir(folder).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());

        const reportfiles::Sheet list
            = reportfiles::readSheet(QDir(folder).filePath(prefix + QStringLiteral("ցուցակ.xlsx")));
        QCOMPARE(list.cells.value({1, 1}).toString(), QStringLiteral("Տեր-Պետրոսյան"));
        // Day 5, month 3, year 2013 from the insert has to arrive as a date serial number, not as
        // text.
        QCOMPARE(list.cells.value({1, 5}).toDouble(), reportfiles::serialOf(QDate(2013, 3, 5)));
        QFile results(QDir(folder).filePath(prefix + QStringLiteral("III_կիսամյակ.csv")));
        QVERIFY(results.open(QIODevice::ReadOnly));
        // The first three bytes, the length of a UTF-8 byte order mark, are cut off so that they
        // do not stick to the first column's name.
        const QList<QStringList> rows = reportfiles::parseCsv(QString::fromUtf8(results.readAll().mid(3)));
        QCOMPARE(rows.size(), 2);
        const qsizetype language = rows.at(0).indexOf(QStringLiteral("Հայոց լեզու"));
        QVERIFY(language > 0);
        // The inserted results run from 5 to 10 over the six semesters, so the third is 7.
        QCOMPARE(rows.at(1).at(language), QStringLiteral("7"));
    }

    void damagedFileWritesNothing_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not an archive") << QByteArray("not a school file at all");
        QTest::newRow("empty") << QByteArray();
        // "cut" and "missing" are not file contents but marks that the test turns into half a
        // school file and no file.
        QTest::newRow("cut short") << QByteArray("cut");
        QTest::newRow("missing") << QByteArray("missing");
    }

    // On a damaged file the program says why, ends with an error and leaves the folder as it was.
    void damagedFileWritesNothing()
    {
        QFETCH(QByteArray, content);
        const QString damaged = m_home.filePath(QStringLiteral("damaged.dprc"));
        // The rows share one file name, so the file of the row before has to go, or "missing"
        // would find it.
        QFile::remove(damaged);
        if (content == "cut") {
            QFile whole(m_schoolFile);
            QVERIFY(whole.open(QIODevice::ReadOnly));
            content = whole.readAll();
            content.truncate(content.size() / 2);
        }
        if (content != "missing") {
            QFile file(damaged);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        const QByteArray before = workFolderState();
        const QString folder = m_home.filePath(QStringLiteral("damaged reports"));
        const Run run = runExport(folder, damaged);
        // Greater than 0 rather than unequal to 0, which leaves out the -1 of a crash or a
        // timeout.
        QVERIFY(run.exitCode > 0);
        QVERIFY2(run.errors.contains(QStringLiteral("Դպրոցի ֆայլ")), qPrintable(run.errors));
        QVERIFY(!QFileInfo::exists(folder));
        QCOMPARE(workFolderState(), before);
    }

    // A database that the engine cannot read, packed as a school file.
    void damagedDatabaseWritesNothing()
    {
        const QTemporaryDir making;
        g_szWorkDir = making.path();
        QFile garbage(workingDatabasePath());
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        garbage.write(QByteArray(4096, 'x'));
        // Closing writes out the buffered bytes before SaveSchoolFile reads the file.
        garbage.close();
        const QString damaged = m_home.filePath(QStringLiteral("garbage.dprc"));
        QVERIFY(SaveSchoolFile(damaged));
        // The temporary folder is deleted when the test returns, so the global must not go on
        // naming it.
        g_szWorkDir = m_home.workFolder();

        const QString folder = m_home.filePath(QStringLiteral("garbage reports"));
        // Made beforehand, unlike in the test above: an existing output folder has to stay empty.
        QVERIFY(QDir().mkpath(folder));
        const Run run = runExport(folder, damaged);
        QVERIFY(run.exitCode > 0);
        QVERIFY2(run.errors.contains(QStringLiteral("վնասված")), qPrintable(run.errors));
        QVERIFY(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestSchoolExport)
#include "tst_schoolexport.moc"
