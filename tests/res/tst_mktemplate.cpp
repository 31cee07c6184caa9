// The generator of the template school file, run as the build runs it.

#include "storage/schoolfile.h"
#include "storage/workfolder.h"
#include "support/sqlitefile.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Starts the built generator as a process of its own and judges it from outside, by exit code,
// error output and the file it writes. Its arguments are the output file and then the scripts,
// given relative to the temporary folder in which it runs.
class MkTemplateTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void buildsSchoolFileFromScriptsInOrder();
    void failsWithoutWritingOutput_data();
    void failsWithoutWritingOutput();

private:
    void writeFile(const QString& name, const QByteArray& content);
    // Runs the generator in the test's folder; its exit code and what it wrote to stderr.
    std::pair<int, QString> runGenerator(const QStringList& arguments);

    std::unique_ptr<QTemporaryDir> m_folder;
};

void MkTemplateTest::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
}

void MkTemplateTest::writeFile(const QString& name, const QByteArray& content)
{
    QFile file(m_folder->filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A short write counts as a failure. The check returns from this helper alone; the calling
    // test is marked as failed but goes on.
    QCOMPARE(file.write(content), content.size());
}

std::pair<int, QString> MkTemplateTest::runGenerator(const QStringList& arguments)
{
    QProcess generator;
    generator.setWorkingDirectory(m_folder->path());
    // The folder macro is joined to the name at compile time, so it has to be a string literal.
    generator.start(QStringLiteral(PELORIN_OUTPUT_DIR "/mktemplate"), arguments);
    // Waits for up to a minute. A generator that does not start, runs too long or crashes gives
    // -1, which fails both tests, as one wants exactly 0 and the other more than 0.
    if (!generator.waitForFinished(60000) || generator.exitStatus() != QProcess::NormalExit) {
        return {-1, generator.errorString()};
    }
    return {generator.exitCode(), QString::fromUtf8(generator.readAllStandardError())};
}

void MkTemplateTest::buildsSchoolFileFromScriptsInOrder()
{
    // The first file ends in a comment without a line break; it must not swallow the next file.
    writeFile(QStringLiteral("schema.sql"), "CREATE TABLE Places (Name TEXT NOT NULL);\n-- rows follow");
    // Needs the table from schema.sql, so running the scripts in another order would fail.
    writeFile(QStringLiteral("rows.sql"), "INSERT INTO Places VALUES ('Երևան');");

    const auto [exitCode, errors] = runGenerator({"new.dprc", "schema.sql", "rows.sql"});
    QVERIFY2(exitCode == 0, qPrintable(errors));

    // A folder apart from the generator's, so that what is unpacked here does not mix with its
    // files. The global must name it before OpenSchoolFile and workingDatabasePath are used.
    const QTemporaryDir workFolder;
    QVERIFY(workFolder.isValid());
    g_szWorkDir = workFolder.path();
    // Any script's database is packed, not only a school's.
    const auto acceptAnyDatabase = [](const QString&) { return QString(); };
    const SchoolFileResult opened = OpenSchoolFile(m_folder->filePath(QStringLiteral("new.dprc")), acceptAnyDatabase);
    QVERIFY2(opened.ok(), qPrintable(opened.detail));
    // Looked at before the test opens its own connection to the database.
    QVERIFY(usesRollbackJournal(workingDatabasePath()));
    SqliteFile db(workingDatabasePath());
    const auto places = db.query(QStringLiteral("SELECT Name FROM Places"));
    QVERIFY2(places, qPrintable(db.error()));
    QCOMPARE(places->rows, QList<QVariantList> {{"Երևան"}});
}

void MkTemplateTest::failsWithoutWritingOutput_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Repeats the first argument, so that the test knows which file must not exist afterwards.
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("expectedMessage");

    QTest::newRow("no script") << QStringList {"new.dprc"} << "new.dprc"
                               << "usage";
    QTest::newRow("missing script") << QStringList {"new.dprc", "good.sql", "missing.sql"} << "new.dprc"
                                    << "missing.sql";
    // The good script comes first, so the failure strikes when a table has already been made.
    QTest::newRow("failing script") << QStringList {"new.dprc", "good.sql", "bad.sql"} << "new.dprc"
                                    << "syntax error";
    // Here the scripts are fine and the output is at fault, so the message must name the output
    // path.
    QTest::newRow("output folder missing") << QStringList {"missing/new.dprc", "good.sql"} << "missing/new.dprc"
                                           << "missing/new.dprc";
}

void MkTemplateTest::failsWithoutWritingOutput()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, output);
    QFETCH(QString, expectedMessage);
    // Both scripts exist in every row; missing.sql is never written, which is what its row relies
    // on.
    writeFile(QStringLiteral("good.sql"), "CREATE TABLE t (x);\n");
    writeFile(QStringLiteral("bad.sql"), "CREATX TABLE u (y);\n");

    const auto [exitCode, errors] = runGenerator(arguments);

    QVERIFY2(exitCode > 0, qPrintable(errors));
    // The prefix shows that the generator itself reported the error.
    QVERIFY2(errors.startsWith(QStringLiteral("mktemplate: ")) && errors.contains(expectedMessage), qPrintable(errors));
    QVERIFY(!QFile::exists(m_folder->filePath(output)));
}

QTEST_GUILESS_MAIN(MkTemplateTest)
#include "tst_mktemplate.moc"
