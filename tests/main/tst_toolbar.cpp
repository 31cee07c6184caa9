#include "main/mainmessages.h"
#include "support/mainwindowfixture.h"
#include "ui/listview.h"

#include <QCryptographicHash>
#include <QDesktopServices>
#include <QFile>
#include <QLineEdit>
#include <QUrl>

namespace {

QByteArray fileHash(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// A school file made from the template: Sel holds the given positions, and the chosen school
// has one class with one student.
QString makeSchoolFile(const MainWindowFixture& fixture, const QString& name, int state, int region, int school)
{
    const QString workDir = g_szWorkDir;
    QTemporaryDir scratch;
    g_szWorkDir = scratch.path();
    const QString path = fixture.home().filePath(name);
    if (OpenSchoolFile(QStringLiteral(PELORIN_TEMPLATE_FILE), checkSchoolSchema)) {
        MainWindowFixture::execute(QStringLiteral("UPDATE Sel SET StateSel=%1, RegionSel=%2, SchoolSel=%3")
                                       .arg(state)
                                       .arg(region)
                                       .arg(school));
        MainWindowFixture::execute("INSERT INTO Classes (School_ID, SubClass_ID, ClassName_ID, ClassType_ID) "
                                   "VALUES (1, 7, 2, 1)");
        MainWindowFixture::execute("INSERT INTO Students (Class_ID, School_ID, LastName, Name, ThirdName, Day, "
                                   "Month, Year, Sex) VALUES (1, 1, 'Ավագյան', 'Արամ', 'Պետրոսի', 5, 3, 2003, 1)");
        MainWindowFixture::execute("UPDATE Schools SET DirLastName='Սարգսյան', DirFirstName='Անի', Email='s@x.am', "
                                   "SchoolPhone='10'");
        if (!SaveSchoolFile(path))
            qWarning("cannot save %s", qPrintable(path));
    }
    g_szWorkDir = workDir;
    return path;
}

QString stateIdAtPosition(int position)
{
    return MainWindowFixture::column("SELECT State_ID FROM States WHERE STATE_ID<>202 Order by StateName")
        .value(position - 1);
}

} // namespace

// Receives what would go to the desktop's program for a file.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public Q_SLOTS:
    void open(const QUrl& url) { urls << url; }
};

class TestToolbar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void helpOpensThePageBesideTheProgram()
    {
        MainWindowFixture fixture;
        UrlCatcher catcher;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
        MainWindowFixture::withWindow([](CPelorinDlg* window) { window->OnHelp(); });
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(catcher.urls.size(), 1);
        const QString page = catcher.urls.first().toLocalFile();
        QCOMPARE(page, QFileInfo(QStringLiteral(PELORIN_TEMPLATE_FILE)).absolutePath() + "/help.htm");
        QVERIFY(QFile::exists(page));
    }

    void newAfterStartSavesNothing()
    {
        MainWindowFixture fixture;
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            window->OnNew();
            QCOMPARE(window->m_nSchoolState, 0);
            QVERIFY(g_szSchoolFile.isEmpty());
            QCOMPARE(QDir(fixture.home().path()).entryList({"*.dprc"}, QDir::Files), QStringList());
            for (int id : {1006, 1007, 1008})
                QVERIFY(window->GetDlgItem(id)->isEnabled());
            for (int id : {IDOK, 1014, 1015, 1016, 1017, 1018, 1019})
                QVERIFY(!window->GetDlgItem(id)->isEnabled());
            QCOMPARE(window->item<DropDownList>(1006)->currentIndex(), -1);
            QCOMPARE(g_strClassId, QStringLiteral("-1"));
            QCOMPARE(g_strSchoolId, QStringLiteral("-1"));
            QCOMPARE(g_strStudentId, QStringLiteral("-1"));
            QCOMPARE(window->item<ListView>(1085)->itemCount(), 0);
            QCOMPARE(window->item<ListView>(1020)->itemCount(), 0);
        });
    }

    void openRestoresTheStoredChoice()
    {
        MainWindowFixture fixture;
        const QString path = makeSchoolFile(fixture, QStringLiteral("opened.dprc"), 2, 0, 1);
        fixture.fileNames.push_back(path);
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            window->OnOpen();

            QCOMPARE(g_szSchoolFile, path);
            QCOMPARE(window->m_nSchoolState, 1);
            QCOMPARE(window->item<DropDownList>(1006)->currentIndex(), 2);
            QCOMPARE(QString::number(window->item<DropDownList>(1006)->entryData(2)), stateIdAtPosition(2));
            QCOMPARE(window->item<DropDownList>(1007)->currentIndex(), 0);
            QCOMPARE(window->item<DropDownList>(1008)->currentIndex(), 1);
            QCOMPARE(window->item<QLineEdit>(1009)->text(), QStringLiteral("Սարգսյան"));
            QCOMPARE(controlText(window->GetDlgItem(IDOK)), QStringLiteral("Խմբագրել"));
            QVERIFY(window->GetDlgItem(IDOK)->isEnabled());
            for (int id : {1006, 1007, 1008, 1009, 1010, 1011, 1012, 1017, 1018, 1019})
                QVERIFY(!window->GetDlgItem(id)->isEnabled());
            for (int id : {1014, 1015, 1016})
                QVERIFY(window->GetDlgItem(id)->isEnabled());
            QCOMPARE(window->item<ListView>(1085)->itemCount(), 1);
            QCOMPARE(window->item<ListView>(1020)->itemCount(), 0);
            QVERIFY(fixture.reports.empty());
        });

        const auto& dialog = fixture.fileDialogs.at(0);
        QCOMPARE(dialog.folder, fixture.home().path());
        QCOMPARE(dialog.filters, QStringList {"dprc Files (*.dprc)"});
        QCOMPARE(dialog.lookIn, QStringLiteral("Դարան"));
        QCOMPARE(dialog.fileName, QStringLiteral("Ֆայլի  անունը"));
        QCOMPARE(dialog.fileType, QStringLiteral("Ֆայլի  տիպը"));
        QCOMPARE(dialog.reject, QStringLiteral("Փակել"));
        QCOMPARE(dialog.accept, QStringLiteral("Բացել"));
        QCOMPARE(dialog.mode, QFileDialog::ExistingFile);
        QCOMPARE(dialog.nameBox, QStringLiteral(".dprc"));
    }

    void openSavesTheCurrentSchoolFirst()
    {
        MainWindowFixture fixture;
        const QString first = makeSchoolFile(fixture, QStringLiteral("first.dprc"), 1, 0, 0);
        const QString second = makeSchoolFile(fixture, QStringLiteral("second.dprc"), 2, 0, 0);
        fixture.fileNames = {first, second};
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            window->OnOpen();
            MainWindowFixture::execute("INSERT INTO Classes (School_ID, SubClass_ID, ClassName_ID, ClassType_ID) "
                                       "VALUES (1, 12, 3, 4)");
            window->OnOpen();
            QCOMPARE(g_szSchoolFile, second);
            QCOMPARE(window->item<ListView>(1085)->itemCount(), 1);

            // New saves the second one and forgets it.
            MainWindowFixture::execute("INSERT INTO Classes (School_ID, SubClass_ID, ClassName_ID, ClassType_ID) "
                                       "VALUES (1, 3, 3, 1)");
            window->OnNew();
            QVERIFY(g_szSchoolFile.isEmpty());
            QCOMPARE(window->item<ListView>(1085)->itemCount(), 0);
        });
        for (const auto& [path, classes] : {std::pair {first, 2}, std::pair {second, 2}}) {
            QTemporaryDir scratch;
            g_szWorkDir = scratch.path();
            QVERIFY(OpenSchoolFile(path, checkSchoolSchema).ok());
            QCOMPARE(MainWindowFixture::column("SELECT COUNT(*) FROM Classes").value(0).toInt(), classes);
        }
    }

    void cancelledOpenChangesNothing()
    {
        MainWindowFixture fixture;
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            window->OnNew();
            MainWindowFixture::choose(window->item<DropDownList>(1006), 1);
            const QByteArray before = fileHash(workingDatabasePath());
            const int regions = window->item<DropDownList>(1007)->count();
            window->OnOpen();
            QCOMPARE(fixture.fileDialogs.size(), size_t(1));
            QCOMPARE(fileHash(workingDatabasePath()), before);
            QCOMPARE(window->m_nSchoolState, 0);
            QCOMPARE(window->item<DropDownList>(1007)->count(), regions);
            QVERIFY(g_pRecordset);
            QVERIFY(fixture.messages.empty());
        });
    }

    void unreadableFileKeepsTheCurrentSchool_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("no archive") << QByteArray("plain text, no school file");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("missing") << QByteArray("-");
        const auto crafted = [](const char* name) {
            QFile file(QStringLiteral(PELORIN_TEST_DATA_DIR "/schoolfiles/") + QLatin1String(name));
            if (!file.open(QIODevice::ReadOnly))
                qFatal("missing fixture %s", name);
            return file.readAll();
        };
        QTest::newRow("endless view in place of Sel") << crafted("view-instead-of-sel.dprc");
        QTest::newRow("trigger that empties the school") << crafted("trigger-empties-school.dprc");
        QTest::newRow("entry of 5 GiB") << crafted("zip64-5gib.dprc");
    }
    void unreadableFileKeepsTheCurrentSchool()
    {
        MainWindowFixture fixture;
        QFETCH(QByteArray, content);
        const QString current = makeSchoolFile(fixture, QStringLiteral("current.dprc"), 1, 0, 2);
        const QString broken = fixture.home().filePath(QStringLiteral("broken.dprc"));
        if (content != "-") {
            QFile file(broken);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        fixture.fileNames = {current, broken};
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            window->OnOpen();
            const QStringList schools = MainWindowFixture::column("SELECT SchoolName FROM Schools");
            window->OnOpen();

            QCOMPARE(fixture.messages, std::deque<QString> {MainMessage::schoolFileNotOpened(broken)});
            QCOMPARE(g_szSchoolFile, current);
            QCOMPARE(window->m_nSchoolState, 1);
            QCOMPARE(window->item<DropDownList>(1008)->currentIndex(), 2);
            QCOMPARE(window->item<ListView>(1085)->itemCount(), 1);
            QCOMPARE(MainWindowFixture::column("SELECT SchoolName FROM Schools"), schools);
            window->FillClassList();
            QVERIFY(fixture.reports.empty());
        });
    }

    void foreignArchiveKeepsTheCurrentSchool()
    {
        MainWindowFixture fixture;
        // A school file whose database has no Sel row is refused as well.
        const QString current = makeSchoolFile(fixture, QStringLiteral("current.dprc"), 1, 0, 0);
        const QString foreign = makeSchoolFile(fixture, QStringLiteral("foreign.dprc"), 1, 0, 0);
        {
            QTemporaryDir scratch;
            g_szWorkDir = scratch.path();
            QVERIFY(OpenSchoolFile(foreign, checkSchoolSchema).ok());
            MainWindowFixture::execute("DELETE FROM Sel");
            QVERIFY(SaveSchoolFile(foreign).ok());
            g_szWorkDir = fixture.home().workFolder();
        }
        fixture.fileNames = {current, foreign};
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            window->OnOpen();
            window->OnOpen();
            QCOMPARE(fixture.messages, std::deque<QString> {MainMessage::schoolFileNotOpened(foreign)});
            QCOMPARE(g_szSchoolFile, current);
            QCOMPARE(MainWindowFixture::column("SELECT COUNT(*) FROM Sel"), QStringList {"1"});
            QVERIFY(fixture.reports.empty());
        });
    }

    void escapeKeepsTheWindow()
    {
        MainWindowFixture fixture;
        MainWindowFixture::withWindow([](CPelorinDlg* window) {
            QTest::keyClick(window, Qt::Key_Escape);
            QVERIFY(window->isVisible());
            QVERIFY(QFile::exists(workingDatabasePath()));
        });
    }
};

QTEST_MAIN(TestToolbar)
#include "tst_toolbar.moc"
