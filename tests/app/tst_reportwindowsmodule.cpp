#include "app/reportwindowsmodule.h"
#include "db/schoolschema.h"
#include "reports/reportscommand.h"
#include "res/maindialogids.h"
#include "support/listhelpers.h"
#include "support/loadedlibraries.h"
#include "support/mainwindowfixture.h"
#include "support/messagerecord.h"

#include <QDialog>
#include <QProcess>
#include <QRegularExpression>

// Linked as the program is: the report windows come from the module built beside it, and Qt's
// printing and charts are loaded only with them.
class TestReportWindowsModule : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<MainWindowFixture> m_fixture;
    QString m_schoolFile;

    // A school file with one class, opened as at start.
    void openSchool()
    {
        m_schoolFile = m_fixture->makeSchoolFile(QStringLiteral("school.dprc"), 1, 0, 0);
        QVERIFY(OpenSchoolFile(m_schoolFile, checkSchoolSchema));
    }

    // Ctrl+P in the class list; the class name of the window it opens, empty when none opens.
    QString windowOfPrintKey() const
    {
        QString opened;
        MainWindowFixture::withWindow(
            [&](CPelorinDlg* window) {
                window->session().schoolId = 1;
                auto* const classes = window->item<ListView>(IDC_CLASS_LIST);
                clickRow(classes, 0);
                // Runs in the opened window's own loop, or after the key when none opens.
                QTimer::singleShot(0, window, [&opened, window] {
                    if (auto* const shown = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                        shown && shown != window) {
                        opened = QString::fromLatin1(shown->metaObject()->className());
                        shown->reject();
                    }
                });
                classes->setFocus();
                QTest::keySequence(classes, QKeySequence::Print);
            },
            SchoolState::FromCommandLine, m_schoolFile);
        return opened;
    }

private Q_SLOTS:
    void init()
    {
        m_fixture = std::make_unique<MainWindowFixture>();
        openSchool();
    }
    void cleanup() { m_fixture.reset(); }

    // Neither printing nor charts, and Qt and the C++ library first, where the loader looks first.
    void programsNeededLibraries()
    {
        QProcess readelf;
        readelf.start(QStringLiteral("readelf"), {QStringLiteral("-d"), QStringLiteral(PELORIN_OUTPUT_DIR "/pelorin")});
        QVERIFY(readelf.waitForFinished(30000));
        QStringList needed;
        const QRegularExpression entry(QStringLiteral("\\(NEEDED\\).*\\[(.+)\\]"));
        for (const QString& line : QString::fromLatin1(readelf.readAllStandardOutput()).split(QLatin1Char('\n'))) {
            // A sanitizer's runtime comes before all, in the build that has one.
            const QRegularExpressionMatch match = entry.match(line);
            if (match.hasMatch() && !match.captured(1).startsWith(QStringLiteral("libasan"))
                && !match.captured(1).startsWith(QStringLiteral("libubsan")))
                needed << match.captured(1);
        }
        const QString all = needed.join(QLatin1Char(' '));
        QVERIFY2(!all.contains(QStringLiteral("libQt6Charts")), qPrintable(all));
        QVERIFY2(!all.contains(QStringLiteral("libQt6PrintSupport")), qPrintable(all));
        QCOMPARE(needed.mid(0, 4),
                 QStringList({QStringLiteral("libQt6Core.so.6"), QStringLiteral("libQt6Gui.so.6"),
                              QStringLiteral("libQt6Widgets.so.6"), QStringLiteral("libstdc++.so.6")}));
    }

    void placesBesideTheProgramFirst()
    {
        QCOMPARE(reportWindowsModulePlaces(QStringLiteral("/opt/x/bin")),
                 QStringList({QStringLiteral("/opt/x/bin/pelorin-reportwindows.so"),
                              QStringLiteral("/opt/x/lib/pelorin/pelorin-reportwindows.so")}));
    }

    // Runs first of the ones that load: until then nothing has loaded the module.
    void printKeyLoadsTheModule()
    {
        QVERIFY(!sharedObjectLoaded("libQt6Charts"));
        QVERIFY(!sharedObjectLoaded("libQt6PrintSupport"));
        setReportWindowsSource(
            [] { return loadReportWindowsModule(reportWindowsModulePlaces(QStringLiteral(PELORIN_OUTPUT_DIR))); });
        QCOMPARE(windowOfPrintKey(), QStringLiteral("CReportDialog"));
        QVERIFY(sharedObjectLoaded("pelorin-reportwindows.so"));
        QVERIFY(sharedObjectLoaded("libQt6Charts"));
        QVERIFY(sharedObjectLoaded("libQt6PrintSupport"));
    }

    void moduleThatCannotLoad_data()
    {
        QTest::addColumn<QString>("fileText");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << QString() << QStringLiteral("the module is not found: ");
        QTest::newRow("not a library") << QStringLiteral("text")
                                       << QStringLiteral("bin/pelorin-reportwindows.so: file too short");
    }

    // The user is told why, and no window opens; the next command asks no more.
    void moduleThatCannotLoad()
    {
        QFETCH(QString, fileText);
        QFETCH(QString, reason);
        static QString folder;
        folder = m_fixture->home().filePath(QStringLiteral("bin"));
        QVERIFY(QDir().mkpath(folder));
        if (!fileText.isEmpty()) {
            QFile file(QDir(folder).filePath(QStringLiteral("pelorin-reportwindows.so")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(fileText.toUtf8());
        }
        static int asked;
        asked = 0;
        setReportWindowsSource([] {
            ++asked;
            return loadReportWindowsModule(reportWindowsModulePlaces(folder));
        });
        QStringList messages;
        recordMessages(messages);
        QCOMPARE(windowOfPrintKey(), QString());
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.at(0).startsWith(reportWindowsMissing) && messages.at(0).contains(reason),
                 qPrintable(messages.at(0)));
        QCOMPARE(windowOfPrintKey(), QString());
        QCOMPARE(messages.size(), 2);
        QCOMPARE(asked, 1);
    }
};

QTEST_MAIN(TestReportWindowsModule)
#include "tst_reportwindowsmodule.moc"
