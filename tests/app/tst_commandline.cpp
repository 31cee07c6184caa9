#include "app/informationoptions.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTest>

class TestCommandLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void optionOrSchoolFile_data()
    {
        QTest::addColumn<QStringList>("commandLine");
        QTest::addColumn<int>("option"); // -1: the command line names a school file

        QTest::newRow("version") << QStringList {"--version"} << int(InformationOption::Version);
        QTest::newRow("help") << QStringList {"--help"} << int(InformationOption::Help);
        QTest::newRow("nothing") << QStringList {} << -1;
        QTest::newRow("school file") << QStringList {"/home/anna/Yerevan_1.dprc"} << -1;
        QTest::newRow("option with more") << QStringList {"--help", "me.dprc"} << -1;
        QTest::newRow("path with a blank") << QStringList {"--version", "2.dprc"} << -1;
        QTest::newRow("file named like it") << QStringList {"--help.dprc"} << -1;
        QTest::newRow("other case") << QStringList {"--Version"} << -1;
        QTest::newRow("short form") << QStringList {"-h"} << -1;
        QTest::newRow("quoted") << QStringList {"\"--help\""} << -1;
    }
    void optionOrSchoolFile()
    {
        QFETCH(QStringList, commandLine);
        QFETCH(int, option);

        const std::optional<InformationOption> found
            = informationOption(QStringList {QStringLiteral("pelorin")} + commandLine);
        QCOMPARE(found ? int(*found) : -1, option);
    }

    void answeredWithoutDisplay_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("pattern");

        QTest::newRow("version") << "--version"
                                 << R"(^Varkemo \(pelorin\) \d+\.\d+\n$)";
        QTest::newRow("help") << "--help"
                              << "^Օգտագործում՝ pelorin \\[.*\\n  --help .*\\n  --version .*\\n  --export .*\\n$";
    }
    // The program would end with an error if it tried to reach the missing display.
    void answeredWithoutDisplay()
    {
        QFETCH(QString, option);
        QFETCH(QString, pattern);

        QProcess program;
        program.setProcessEnvironment(withoutDisplay());
        program.start(programPath(), {option});
        QVERIFY(program.waitForFinished(10000));

        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QCOMPARE(program.readAllStandardError(), QByteArray());
        const QString output = QString::fromUtf8(program.readAllStandardOutput());
        QVERIFY2(QRegularExpression(pattern, QRegularExpression::DotMatchesEverythingOption).match(output).hasMatch(),
                 qPrintable(output));
    }

    void failedWriteIsAnError()
    {
        QProcess program;
        program.setProcessEnvironment(withoutDisplay());
        program.setStandardOutputFile(QStringLiteral("/dev/full"));
        program.start(programPath(), {QStringLiteral("--help")});
        QVERIFY(program.waitForFinished(10000));

        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
    }

private:
    static QString programPath() { return QStringLiteral(PELORIN_OUTPUT_DIR "/pelorin"); }

    static QProcessEnvironment withoutDisplay()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        return environment;
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
