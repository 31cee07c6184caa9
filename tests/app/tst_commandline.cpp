/*
 * Tests how the program reads its command line, at two levels. Some tests call informationOption,
 * commandLineMistake and windowSystemReachable directly with tables of arguments; the others start
 * the built program in a child process and check its exit code and output. The child's environment
 * starts from withoutDisplay(), so a path that wrongly reaches for a window system shows up as a
 * failure. The exit codes expected are 0 for an answered option, 1 for a missing display or a
 * failed write and 2 for a mistake in the command line.
 */
#include "app/displaycheck.h"
#include "app/informationoptions.h"
#include "support/testhome.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTest>

class TestCommandLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // An information option counts only when it stands alone and is spelled exactly; every other
    // row expects -1, including an option followed by a further argument.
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
        QTest::newRow("short form") << QStringList {"-h"} << int(InformationOption::Help);
        // The quotes are part of the argument here, as no shell has removed them, so it is not the
        // option.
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
        // DotMatchesEverythingOption lets .* cross line breaks, which the help pattern needs: it
        // names three options and allows other lines between them.
        QVERIFY2(QRegularExpression(pattern, QRegularExpression::DotMatchesEverythingOption).match(output).hasMatch(),
                 qPrintable(output));
    }

    // A command line that begins with an option is either one the program or the window system
    // knows, or a mistake; one that begins with anything else names a school file.
    void mistakesInTheCommandLine_data()
    {
        QTest::addColumn<QStringList>("commandLine");
        QTest::addColumn<QString>("mistake"); // empty: the program follows it

        // Three of the rows below expect this text, because --export needs exactly two arguments:
        // one, none and three are all refused.
        const QString exportArguments = QStringLiteral("--export ընտրանքին պետք է հաջորդեն թղթապանակը և դպրոցի ֆայլը:");
        QTest::newRow("nothing") << QStringList {} << "";
        QTest::newRow("school file") << QStringList {"/home/anna/Yerevan_1.dprc"} << "";
        // The first argument has no leading dash, so the later one that has is not taken for an
        // option.
        QTest::newRow("school file with blanks") << QStringList {"my", "-school.dprc"} << "";
        QTest::newRow("help") << QStringList {"--help"} << "";
        QTest::newRow("short help") << QStringList {"-h"} << "";
        QTest::newRow("export") << QStringList {"--export", "/tmp/out", "a.dprc"} << "";
        // -style takes its value from the next argument or, as two rows further down, after an
        // equals sign. -reverse takes none, so the a.dprc that follows it is the school file.
        QTest::newRow("window system's style") << QStringList {"-style", "fusion", "a.dprc"} << "";
        QTest::newRow("window system's platform") << QStringList {"-platform", "offscreen"} << "";
        QTest::newRow("window system's style with =") << QStringList {"-style=fusion"} << "";
        QTest::newRow("window system's flag") << QStringList {"-reverse", "a.dprc"} << "";
        QTest::newRow("unknown") << QStringList {"--bogus"} << "Անհայտ ընտրանք՝ --bogus";
        QTest::newRow("unknown short") << QStringList {"-x", "a.dprc"} << "Անհայտ ընտրանք՝ -x";
        QTest::newRow("file named like an option") << QStringList {"--help.dprc"} << "Անհայտ ընտրանք՝ --help.dprc";
        // -style and its value are passed over, so --bogus is the first argument judged and the
        // one named.
        QTest::newRow("unknown after a window system's option")
            << QStringList {"-style", "fusion", "--bogus"} << "Անհայտ ընտրանք՝ --bogus";
        QTest::newRow("export without a school file") << QStringList {"--export", "/tmp/out"} << exportArguments;
        QTest::newRow("export alone") << QStringList {"--export"} << exportArguments;
        QTest::newRow("export with more")
            << QStringList {"--export", "/tmp/out", "a.dprc", "b.dprc"} << exportArguments;
        // The options of --import follow the table and the school file. --class needs a name and
        // may be given once; an unknown option after the two files is refused with this same text.
        const QString importArguments = QStringLiteral(
            "--import ընտրանքին պետք է հաջորդեն աղյուսակը և դպրոցի ֆայլը, ապա ըստ ցանկության՝ --class ԴԱՍԱՐԱՆ և "
            "--skip-refused:");
        QTest::newRow("import") << QStringList {"--import", "a.csv", "a.dprc"} << "";
        // --skip-refused comes before --class here, the reverse of the order in the message above,
        // and is accepted.
        QTest::newRow("import with both options")
            << QStringList {"--import", "a.csv", "a.dprc", "--skip-refused", "--class", "5Ա"} << "";
        QTest::newRow("import without a school file") << QStringList {"--import", "a.csv"} << importArguments;
        QTest::newRow("import, class without a name")
            << QStringList {"--import", "a.csv", "a.dprc", "--class"} << importArguments;
        QTest::newRow("import, two classes")
            << QStringList {"--import", "a.csv", "a.dprc", "--class", "5Ա", "--class", "6Ա"} << importArguments;
        QTest::newRow("import, unknown option")
            << QStringList {"--import", "a.csv", "a.dprc", "--replace"} << importArguments;
        // The message repeats the option in the form it was typed, --help here and -h in the next
        // row.
        QTest::newRow("help with more") << QStringList {"--help", "me.dprc"}
                                        << "--help ընտրանքը գրվում է առանձին, առանց այլ արգումենտների:";
        QTest::newRow("short help after a style")
            << QStringList {"-style", "fusion", "-h"} << "-h ընտրանքը գրվում է առանձին, առանց այլ արգումենտների:";
    }
    void mistakesInTheCommandLine()
    {
        QFETCH(QStringList, commandLine);
        QFETCH(QString, mistake);

        QCOMPARE(commandLineMistake(QStringList {QStringLiteral("pelorin")} + commandLine), mistake);
    }

    // The program ends with the usage on standard error and exit code 2, before it does anything
    // else: it takes no working folder and opens no window.
    void mistakeEndsWithTheUsage_data()
    {
        QTest::addColumn<QStringList>("commandLine");
        QTest::addColumn<QString>("mistake");
        QTest::newRow("unknown option") << QStringList {"--bogus"} << "Անհայտ ընտրանք՝ --bogus";
        QTest::newRow("export without a school file")
            << QStringList {"--export", "/tmp"} << "--export ընտրանքին պետք է հաջորդեն թղթապանակը և դպրոցի ֆայլը:";
    }
    void mistakeEndsWithTheUsage()
    {
        QFETCH(QStringList, commandLine);
        QFETCH(QString, mistake);
        // offscreen would run without a display and xcb would not. Exit code 2 under both shows
        // that the command line is judged before the display, whose absence gives 1.
        for (const char* platform : {"offscreen", "xcb"}) {
            // A new home for each platform, so a working folder left by the first pass cannot
            // affect the second.
            TestHome home;
            QProcess program;
            QProcessEnvironment environment = withoutDisplay();
            environment.insert(QStringLiteral("HOME"), home.path());
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QLatin1String(platform));
            program.setProcessEnvironment(environment);
            program.start(programPath(), commandLine);
            QVERIFY(program.waitForFinished(10000));

            QCOMPARE(program.exitStatus(), QProcess::NormalExit);
            QCOMPARE(program.exitCode(), 2);
            QCOMPARE(program.readAllStandardOutput(), QByteArray());
            const QString error = QString::fromUtf8(program.readAllStandardError());
            QVERIFY2(error.startsWith(QStringLiteral("pelorin: ") + mistake + QStringLiteral("\nՕգտագործում՝ pelorin")),
                     qPrintable(error));
            QVERIFY2(error.contains(QStringLiteral("\n  --help (-h) "))
                         && error.contains(QStringLiteral("\n  --export ")),
                     qPrintable(error));
            QVERIFY(!QFileInfo::exists(home.workFolder()));
        }
    }

    // Compares only the first words of the answer; answeredWithoutDisplay checks the longer text
    // with --help.
    void shortHelpIsAnswered()
    {
        QProcess program;
        program.setProcessEnvironment(withoutDisplay());
        program.start(programPath(), {QStringLiteral("-h")});
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitCode(), 0);
        QCOMPARE(program.readAllStandardError(), QByteArray());
        QVERIFY(QString::fromUtf8(program.readAllStandardOutput()).startsWith(QStringLiteral("Օգտագործում՝ pelorin")));
    }

    // Each row sets up an environment and a command line and says whether a window system can be
    // reached. A named platform must find its own kind of display; offscreen and minimal need
    // none.
    void displayNeeded_data()
    {
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("waylandDisplay");
        QTest::addColumn<QString>("platform"); // QT_QPA_PLATFORM, "-" for none
        QTest::addColumn<QStringList>("commandLine");
        QTest::addColumn<bool>("reachable");

        QTest::newRow("nothing") << ""
                                 << ""
                                 << "-" << QStringList {} << false;
        QTest::newRow("X display") << ":0"
                                   << ""
                                   << "-" << QStringList {} << true;
        QTest::newRow("Wayland display") << ""
                                         << "wayland-0"
                                         << "-" << QStringList {} << true;
        QTest::newRow("offscreen") << ""
                                   << ""
                                   << "offscreen" << QStringList {} << true;
        QTest::newRow("minimal") << ""
                                 << ""
                                 << "minimal" << QStringList {} << true;
        // A Wayland display does not serve xcb, which needs DISPLAY.
        QTest::newRow("xcb without X") << ""
                                       << "wayland-0"
                                       << "xcb" << QStringList {} << false;
        QTest::newRow("xcb with X") << ":1"
                                    << ""
                                    << "xcb" << QStringList {} << true;
        QTest::newRow("wayland without Wayland") << ":0"
                                                 << ""
                                                 << "wayland" << QStringList {} << false;
        QTest::newRow("wayland-egl with Wayland") << ""
                                                  << "wayland-1"
                                                  << "wayland-egl" << QStringList {} << true;
        // The list is separated by semicolons: wayland has no display here, but xcb has :0, and
        // one usable entry is enough.
        QTest::newRow("list falls back to X") << ":0"
                                              << ""
                                              << "wayland;xcb" << QStringList {} << true;
        QTest::newRow("platform with parameters") << ""
                                                  << ""
                                                  << "offscreen:size=800x600" << QStringList {} << true;
        // An empty value, unlike offscreen, gives no platform that works without a display.
        QTest::newRow("empty platform") << ""
                                        << ""
                                        << "" << QStringList {} << false;
        // -platform on the command line outweighs QT_QPA_PLATFORM: here it turns an unreachable
        // xcb into offscreen, in the next row the other way round.
        QTest::newRow("-platform offscreen") << ""
                                             << ""
                                             << "xcb" << QStringList {"-platform", "offscreen"} << true;
        QTest::newRow("-platform xcb") << ""
                                       << ""
                                       << "offscreen" << QStringList {"-platform", "xcb"} << false;
    }
    void displayNeeded()
    {
        QFETCH(QString, display);
        QFETCH(QString, waylandDisplay);
        QFETCH(QString, platform);
        QFETCH(QStringList, commandLine);
        QFETCH(bool, reachable);

        // Starts out empty rather than as a copy of the system's, so the display of the session
        // running the test has no influence.
        QProcessEnvironment environment;
        // An empty column means the variable is absent, not set to an empty string.
        if (!display.isEmpty())
            environment.insert(QStringLiteral("DISPLAY"), display);
        if (!waylandDisplay.isEmpty())
            environment.insert(QStringLiteral("WAYLAND_DISPLAY"), waylandDisplay);
        // The platform needs the marker "-" for absent because the empty string is a case of its
        // own.
        if (platform != QLatin1String("-"))
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        QCOMPARE(windowSystemReachable(QStringList {QStringLiteral("pelorin")} + commandLine, environment), reachable);
    }

    // Without a display the program says so and ends with 1, where Qt would abort; it has taken
    // no working folder.
    void withoutDisplayTheProgramSaysSo()
    {
        TestHome home;
        QProcessEnvironment environment = withoutDisplay();
        environment.insert(QStringLiteral("HOME"), home.path());
        // withoutDisplay() has set this to xcb; without it the program has to judge by the missing
        // displays alone.
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(programPath(), {});
        QVERIFY(program.waitForFinished(10000));

        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
        // The whole of standard error is compared, so a message from Qt beside the program's own
        // would fail.
        QCOMPARE(QString::fromUtf8(program.readAllStandardError()), noDisplayMessage + QLatin1Char('\n'));
        QVERIFY(!QFileInfo::exists(home.workFolder()));
    }

    // On Linux every write to /dev/full fails for lack of space. Output may be buffered, so the
    // program has to notice an error that appears only when the buffer is flushed, and end with 1.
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

    // A copy of the system's environment without either display. Setting xcb replaces a platform
    // the test run may have chosen, such as offscreen, which would let the program start a window
    // system after all.
    static QProcessEnvironment withoutDisplay()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        return environment;
    }
};

// Runs the tests with a QCoreApplication, so they need no display themselves.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
