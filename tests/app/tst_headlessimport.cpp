/*
 * Runs the built program with --import and checks its exit code, its messages and what the school
 * file holds afterwards. initTestCase() builds two schools from the template, one with classes
 * only and one with students as well; imports go into copies, so the two stay unchanged for later
 * tests. runPelorin() starts the child process, and studentsOf() reads the result back in this
 * process through the global g_szWorkDir, which it restores after use. Exit code 0 means all rows
 * stored, 3 some refused and the rest stored, 1 nothing stored.
 */
#include "db/schoolschema.h"
#include "storage/schoolfile.h"
#include "storage/workfolder.h"
#include "support/sqlitefile.h"
#include "support/testhome.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QTest>

namespace {

// The students of a school file: unpacked into a folder of its own, read with the engine.
QStringList studentsOf(const QString& schoolFile)
{
    const QTemporaryDir folder;
    // OpenSchoolFile unpacks into the global working folder, so the global is pointed at a
    // temporary one and set back before the return, whether or not the file opened.
    const QString previous = g_szWorkDir;
    g_szWorkDir = folder.path();
    // Each row becomes one string with its columns joined by |, in the order of the SELECT; a file
    // that cannot be opened gives an empty list.
    QStringList rows;
    if (OpenSchoolFile(schoolFile, checkSchoolSchema))
        rows = sqliteRows(workingDatabasePath(),
                          QStringLiteral("SELECT Class_ID, School_ID, LastName, Name, ThirdName, Day, Month, Year, Sex "
                                         "FROM Students ORDER BY Student_ID"));
    g_szWorkDir = previous;
    return rows;
}

QByteArray checksum(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                                          : QByteArray();
}

// Seven columns: number, last name, first name, patronymic, sex, birth date and class. This line
// is row 1 of a sheet, so the first student stands in row 2.
const QString header = QStringLiteral("№,Ազգանուն,Անուն,Հայրանուն,Սեռ,Ծննդյան ամսաթիվ,Դասարան\r\n");

} // namespace

// pelorin --import, without a display: every row checked, refused rows named by their number,
// the school file stored whole or left as it was.
class TestHeadlessImport : public QObject
{
    Q_OBJECT

private:
    TestHome m_home;
    QString m_emptySchool; // the classes 5Ա, 7Ա and 10Բ, no student
    QString m_school; // the same with one student in 7Ա

    struct Run
    {
        // Stays -1 when the program does not finish in time or crashes; no test expects that
        // value.
        int exitCode = -1;
        QString output;
        QString errors;
    };

    // The three variables are removed so that the import has to work without any display or
    // platform, whatever the test run itself uses.
    Run runPelorin(const QStringList& arguments)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QLatin1String(name));
        environment.insert(QStringLiteral("HOME"), m_home.path());
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(PELORIN_OUTPUT_DIR "/pelorin"), arguments);
        if (!program.waitForFinished(60000))
            return {};
        return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
                QString::fromUtf8(program.readAllStandardOutput()), QString::fromUtf8(program.readAllStandardError())};
    }

    QString copyOf(const QString& schoolFile, const QString& name)
    {
        const QString copy = m_home.filePath(name);
        // QFile::copy does not overwrite, and data-driven tests reuse one name for several rows,
        // so an older copy has to go first.
        QFile::remove(copy);
        return QFile::copy(schoolFile, copy) ? copy : QString();
    }

    // Writes the bytes unchanged, so a test chooses the encoding and the byte order mark itself.
    // Returns an empty path when the write falls short; the file is closed on return, before the
    // program reads it.
    QString sheetFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_home.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return {};
        return path;
    }

private Q_SLOTS:
    // Qt Test runs this once before the other tests. It works in one open database: classes are
    // added and saved as the empty school, then students are added and saved as the second one.
    void initTestCase()
    {
        const QTemporaryDir making;
        g_szWorkDir = making.path();
        QVERIFY(OpenSchoolFile(QStringLiteral(PELORIN_TEMPLATE_FILE), checkSchoolSchema));
        // Class_ID 1 is 7Ա, 2 is 10Բ and 3 is 5Ա; the student rows the tests expect begin with
        // these numbers.
        QVERIFY(sqliteExecute(workingDatabasePath(), QStringLiteral(R"(
            UPDATE Sel SET ID = 10101;
            INSERT INTO Classes (Class_ID, School_ID, SubClass_ID, ClassName_ID, ClassType_ID)
                VALUES (1, 10101, 7, 1, 1), (2, 10101, 10, 2, 3), (3, 10101, 5, 1, 1);
        )")));
        m_emptySchool = m_home.filePath(QStringLiteral("empty.dprc"));
        QVERIFY(SaveSchoolFile(m_emptySchool, AfterSave::KeepWorkingDatabase));
        // Two students of 7Ա, entered in the reverse of their order by name, which lets the round
        // trip show that the import follows the exported list.
        QVERIFY(sqliteExecute(workingDatabasePath(), QStringLiteral(R"(
            INSERT INTO Students (Class_ID, School_ID, LastName, Name, ThirdName, Day, Month, Year, Sex)
                VALUES (1, 10101, 'Տեր-Պետրոսյան', 'Արամ', 'Գագիկի', 5, 3, 2013, 1),
                       (1, 10101, 'Սարգսյան', 'Անի', 'Արամի', 29, 2, 2012, 0);
        )")));
        m_school = m_home.filePath(QStringLiteral("school.dprc"));
        QVERIFY(SaveSchoolFile(m_school));
    }

    // A class exported by our own export, imported into an empty school with the same classes,
    // gives the same students.
    void roundTrip_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::newRow("XLSX") << "xlsx";
        QTest::newRow("CSV") << "csv";
    }
    void roundTrip()
    {
        QFETCH(QString, suffix);
        const QString folder = m_home.filePath(QStringLiteral("export-") + suffix);
        const Run exported = runPelorin({QStringLiteral("--export"), folder, m_school});
        QCOMPARE(exported.errors, QString());
        QCOMPARE(exported.exitCode, 0);
        // The pattern picks the student list of class 7Ա by its name; exactly one match is needed,
        // since front() is used below.
        const QStringList lists = QDir(folder).entryList({QStringLiteral("*_7_Ա_*ցուցակ.") + suffix}, QDir::Files);
        QCOMPARE(lists.size(), 1);

        const QString target = copyOf(m_emptySchool, QStringLiteral("roundtrip-") + suffix + QStringLiteral(".dprc"));
        const Run imported = runPelorin({QStringLiteral("--import"), QDir(folder).filePath(lists.front()), target,
                                         QStringLiteral("--class"), QStringLiteral("7Ա")});
        QCOMPARE(imported.errors, QString());
        QCOMPARE(imported.output, QStringLiteral("Ավելացվել է 2 աշակերտ:\n"));
        QCOMPARE(imported.exitCode, 0);
        // The export lists them by name; the school file holds them in the order of the list.
        QCOMPARE(
            studentsOf(target),
            (QStringList {"1|10101|Սարգսյան|Անի|Արամի|29|2|2012|0", "1|10101|Տեր-Պետրոսյան|Արամ|Գագիկի|5|3|2013|1"}));
    }

    // Each bad row is refused with its reason and its row number; nothing is stored from them,
    // nor from the good row beside them.
    void badRowsStoreNothing()
    {
        const QString target = copyOf(m_school, QStringLiteral("bad.dprc"));
        const QByteArray before = checksum(target);
        // The sheet begins with the UTF-8 byte order mark. Its nine rows fail in turn on the birth
        // year for the class, a Latin y in the last name, 31 February, 29 February in a year that
        // is not a leap year, a date in the future, an unknown class, an empty first name, an
        // unknown sex, and a student already in the school. The last one is recognised although
        // its date is written 2013-03-05.
        const QString sheet = sheetFile(QStringLiteral("bad.csv"),
                                        QByteArray("\xEF\xBB\xBF")
                                            + (header
                                               + QStringLiteral("1,Գրիգորյան,Նարե,Արմենի,իգ,05.03.2014,10Բ\r\n"
                                                                "2,Գրիգորyան,Նարե,Արմենի,իգ,05.03.2012,7Ա\r\n"
                                                                "3,Գրիգորյան,Նարե,Արմենի,իգ,31.02.2012,7Ա\r\n"
                                                                "4,Գրիգորյան,Նարե,Արմենի,իգ,29.02.2023,7Ա\r\n"
                                                                "5,Գրիգորյան,Նարե,Արմենի,իգ,05.03.2099,7Ա\r\n"
                                                                "6,Գրիգորյան,Նարե,Արմենի,իգ,05.03.2012,7Գ\r\n"
                                                                "7,Գրիգորյան,,Արմենի,իգ,05.03.2012,7Ա\r\n"
                                                                "8,Գրիգորյան,Նարե,Արմենի,x,05.03.2012,7Ա\r\n"
                                                                "9,Տեր-Պետրոսյան,Արամ,Գագիկի,ար,2013-03-05,7Ա\r\n"))
                                                  .toUtf8());
        const Run run = runPelorin({QStringLiteral("--import"), sheet, target});
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.output, QString());
        // The row number is one more than the number in the first column because of the header
        // line: student 1 is reported as row 2 and student 9 as row 10. The empty last entry comes
        // from the final line break.
        QCOMPARE(run.errors.split(QLatin1Char('\n')),
                 (QStringList {
                     "Տող 2. Ծննդյան տարին (2014) անսովոր է 10-րդ դասարանի համար:",
                     "Տող 3. «Ազգանուն» դաշտում «y» նշանը թույլատրված չէ:",
                     "Տող 4. Ծննդյան ամսաթիվը (31.02.2012) գոյություն չունի:",
                     "Տող 5. Ծննդյան ամսաթիվը (29.02.2023) գոյություն չունի:",
                     "Տող 6. Ծննդյան ամսաթիվը (05.03.2099) դեռ չի եկել:", "Տող 7. Դպրոցում «7Գ» դասարան չկա:",
                     "Տող 8. «Անուն» դաշտը դատարկ է:", "Տող 9. «Սեռ» դաշտում «x» արժեքը հասկանալի չէ (գրեք ար կամ իգ):",
                     "Տող 10. Աշակերտն արդեն կա դպրոցում (7Ա դասարան):",
                     "Ոչինչ չի պահվել. 9 տող պատրաստ չէ (--skip-refused՝ պահելու մնացածը):", ""}));
        QCOMPARE(checksum(target), before);
    }

    // With --skip-refused the ready rows are stored and the others still reported.
    void skipRefusedStoresTheReadyRows()
    {
        const QString target = copyOf(m_school, QStringLiteral("skip.dprc"));
        // Both rows have the birth year 2014, which is refused for 10Բ and accepted for grade 7.
        // The class written as "7 ա", with a blank and a small letter, still finds 7Ա.
        const QString sheet = sheetFile(QStringLiteral("skip.csv"),
                                        (header
                                         + QStringLiteral("1,Գրիգորյան,Նարե,Արմենի,իգ,05.03.2014,10Բ\r\n"
                                                          "2,Գրիգորյան,Նարե,Արմենի,իգ,05.03.2014,7 ա\r\n"))
                                            .toUtf8());
        const Run run = runPelorin({QStringLiteral("--import"), sheet, target, QStringLiteral("--skip-refused")});
        QCOMPARE(run.errors, QStringLiteral("Տող 2. Ծննդյան տարին (2014) անսովոր է 10-րդ դասարանի համար:\n"));
        QCOMPARE(run.output, QStringLiteral("Ավելացվել է 1 աշակերտ:\n"));
        // 3 tells a partial import from a full one (0) and from one that stored nothing (1).
        QCOMPARE(run.exitCode, 3);
        const QStringList students = studentsOf(target);
        // Two students were there before and one was added; the rows come in the order of
        // Student_ID, so the new one is last.
        QCOMPARE(students.size(), 3);
        QCOMPARE(students.last(), QStringLiteral("1|10101|Գրիգորյան|Նարե|Արմենի|5|3|2014|0"));
    }

    // Files as other programs write them.
    void otherProgramsFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("errors");
        QTest::addColumn<QStringList>("students");
        const QString data = QStringLiteral(PELORIN_TEST_DATA_DIR "/spreadsheets/");
        // No --skip-refused is given, so exit code 0 means that no row of the file was refused.
        QTest::newRow("ARMSCII-8, semicolons, CR LF")
            << data + "armscii8.csv" << QStringList {} << 0 << ""
            << QStringList {"3|10101|Սարգսյան|Անի|Արամի|5|3|2015|0", "3|10101|Պողոսյան|Դավիթ|Վարդանի|29|2|2016|1"};
        // Two rows of LibreOffice's files are refused: one without a patronymic, one with a
        // number where the class should be.
        const QString refused
            = QStringLiteral("Տող 3. «Հայրանուն» դաշտը դատարկ է:\nՏող 6. Դպրոցում «12.5» դասարան չկա:\n");
        for (const char* file : {"students.xlsx", "students.ods"})
            QTest::newRow(file) << data + QLatin1String(file) << QStringList {"--skip-refused"} << 3 << refused
                                << QStringList {"3|10101|Սարգսյան|Անի|Արամի|5|3|2015|0"};
    }
    void otherProgramsFiles()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, errors);
        QFETCH(QStringList, students);
        const QString target = copyOf(m_emptySchool, QStringLiteral("other.dprc"));
        const Run run = runPelorin(QStringList {QStringLiteral("--import"), file, target} + arguments);
        QCOMPARE(run.errors, errors);
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(studentsOf(target), students);
    }

    // ok.csv, noclass.csv and list.txt all get the same content, a list without a class column;
    // school.xlsx gets bytes that are no ZIP. So list.txt is refused for its suffix and not for
    // what it holds.
    void failures_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("errors");
        QTest::newRow("no such class") << "ok.csv" << QStringList {"--class", "9Ա"} << "Դպրոցում «9Ա» դասարան չկա:\n";
        QTest::newRow("no class column, none chosen")
            << "noclass.csv" << QStringList {} << "Աղյուսակում չեն գտնվել այս սյունակները՝ Դասարան:\n";
        QTest::newRow("not a spreadsheet")
            << "school.xlsx" << QStringList {} << "school.xlsx: Ֆայլը ZIP փաթեթ չէ. այն XLSX կամ ODS աղյուսակ չէ:\n";
        QTest::newRow("unknown kind") << "list.txt" << QStringList {}
                                      << "list.txt: Ընթերցվում են միայն XLSX, ODS և CSV ֆայլերը:\n";
    }
    void failures()
    {
        QFETCH(QString, sheet);
        QFETCH(QStringList, arguments);
        QFETCH(QString, errors);
        const QString target = copyOf(m_school, QStringLiteral("failing.dprc"));
        const QByteArray before = checksum(target);
        const QByteArray noClass
            = "Ազգանուն,Անուն,Հայրանուն,Սեռ,Ծննդյան ամսաթիվ\nԳրիգորյան,Նարե,Արմենի,իգ,05.03.2014\n";
        const QByteArray content = sheet == u"school.xlsx" ? QByteArray("not a zip") : noClass;
        // The sheet is passed by its bare name, which the child resolves against the working
        // folder it inherits; the messages then show the name as typed.
        QDir::setCurrent(m_home.path());
        QVERIFY(!sheetFile(sheet, content).isEmpty());
        const Run run = runPelorin(QStringList {QStringLiteral("--import"), sheet, target} + arguments);
        QCOMPARE(run.errors, errors);
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(checksum(target), before);
    }

    // A school whose student ids have run out: the import says so in the user's words, with the
    // engine's text, instead of calling the school file damaged, and stores nothing.
    void exhaustedIdsAreNamed()
    {
        const QString target = copyOf(m_school, QStringLiteral("exhausted.dprc"));
        {
            const QTemporaryDir folder;
            const QString previous = g_szWorkDir;
            g_szWorkDir = folder.path();
            QVERIFY(OpenSchoolFile(target, checkSchoolSchema));
            // 9223372036854775807 is 2^63 - 1, the largest row id SQLite has. With sqlite_sequence
            // at that value an AUTOINCREMENT table can give no further id, and the next insert
            // fails with "database or disk is full". The UPDATE needs an existing entry for
            // Students, which the students inserted in initTestCase() have left there.
            QVERIFY(sqliteExecute(workingDatabasePath(),
                                  QStringLiteral("UPDATE sqlite_sequence SET seq = 9223372036854775807 "
                                                 "WHERE name = 'Students'")));
            QVERIFY(SaveSchoolFile(target));
            g_szWorkDir = previous;
        }
        const QStringList before = studentsOf(target);
        const QString sheet
            = sheetFile(QStringLiteral("one.csv"),
                        (header + QStringLiteral("1,Գրիգորյան,Նարե,Արմենի,իգ,05.03.2014,5Ա\r\n")).toUtf8());

        const Run run = runPelorin({QStringLiteral("--import"), sheet, target});

        QCOMPARE(run.errors,
                 QStringLiteral("Դպրոցի ֆայլում նոր տողերի համարները սպառվել են. նոր տող ավելացնել "
                                "հնարավոր չէ (database or disk is full):\n"));
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(studentsOf(target), before);
    }
};

QTEST_GUILESS_MAIN(TestHeadlessImport)
#include "tst_headlessimport.moc"
