/*
 * Drives the main window's Help, New and Open commands and checks what the window shows as well as
 * what ends up in the school files on disk. Each test builds its own MainWindowFixture, puts the
 * paths that Open is to receive into fixture.fileNames where it needs them, and then works inside
 * withWindow. The fixture gathers messages, reports and the settings of file dialogs, which the
 * tests read back. The global g_szWorkDir decides where a school file's working database lies, so
 * a test that opens a school file by itself first points it at a scratch folder.
 */
#include "main/helpwindow.h"
#include "main/mainmessages.h"
#include "res/maindialogids.h"
#include "support/mainwindowfixture.h"
#include "support/typing.h"
#include "support/unexpecteddialogs.h"
#include "ui/listview.h"

#include <QAbstractItemView>
#include <QCryptographicHash>
#include <QDesktopServices>
#include <QFile>
#include <QLineEdit>
#include <QTextBrowser>
#include <QUrl>

// Lets SchoolFileResult be a column of a test's data table, because addColumn and QFETCH identify
// column types through Qt's meta-types.
Q_DECLARE_METATYPE(SchoolFileResult)

namespace {

// An empty result means that the file could not be opened. It cannot be mistaken for an empty
// file, whose SHA-256 hash still has 32 bytes.
QByteArray fileHash(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// A school file made from the template: Sel holds the given positions, and the chosen school
// has one class with one student.
QString stateIdAtPosition(int position)
{
    // Positions count from 1, so position 2 reads index 1 of the column. A position past the end
    // gives an empty string, because value() falls back to a default. The order by name has to
    // agree with the window's list of states, where openRestoresTheStoredChoice looks for this id.
    return MainWindowFixture::column("SELECT State_ID FROM States WHERE STATE_ID<>202 Order by StateName")
        .value(position - 1);
}

} // namespace

// Receives what would go to the desktop's program for a file.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    // Addresses in the order of arrival; the help test expects none.
    QList<QUrl> urls;

public Q_SLOTS:
    // QDesktopServices calls this by the name given as a string, so it must stay a slot that takes
    // one QUrl. A renamed slot would still compile.
    void open(const QUrl& url) { urls << url; }
};

// QTest runs the private slots as separate tests in the order of their declaration. A slot whose
// name ends in _data is no test itself: it fills the table for the slot of the same name, which
// then runs once for each row.
class TestToolbar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first test, so the guard is in place before a window exists.
    void initTestCase() { failOnUnexpectedDialogs(); }
    void helpOpensThePageBesideTheProgram()
    {
        MainWindowFixture fixture;
        UrlCatcher catcher;
        // From here on file addresses go to the catcher instead of the desktop, so a help page
        // sent there would be counted rather than shown.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
        QString page;
        // The page stays empty if OnHelp creates no HelpWindow under the main window, and the
        // comparison further down then fails.
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            window->OnHelp();
            if (const auto* help = window->findChild<HelpWindow*>())
                page = help->browser()->source().toLocalFile();
        });
        // Done ahead of the comparisons, because a failing QCOMPARE returns from the function at
        // once and would skip it.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        // The program's own window shows it; the desktop is not asked.
        QCOMPARE(catcher.urls.size(), 0);
        // The help page is expected in the same folder as the template database.
        QCOMPARE(page, QFileInfo(QStringLiteral(PELORIN_TEMPLATE_FILE)).absolutePath() + "/help.htm");
        QVERIFY(QFile::exists(page));
    }

    // New without a school opened before: there is nothing to save, so the home folder must hold
    // no .dprc file and the window must stand at an empty choice.
    void newAfterStartSavesNothing()
    {
        MainWindowFixture fixture;
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            window->OnNew();
            QCOMPARE(window->session().schoolState, SchoolState::New);
            QVERIFY(window->session().schoolFile.isEmpty());
            QCOMPARE(QDir(fixture.home().path()).entryList({"*.dprc"}, QDir::Files), QStringList());
            // With no school chosen only the three lists can be used. Confirming, and all commands
            // for classes and students, stay locked.
            for (int id : {IDC_STATE_LIST, IDC_REGION_LIST, IDC_SCHOOL_LIST})
                QVERIFY(window->GetDlgItem(id)->isEnabled());
            for (int id : {IDOK, IDC_ADD_CLASS, IDC_DELETE_CLASS, IDC_EDIT_CLASS, IDC_ADD_STUDENT, IDC_EDIT_STUDENT,
                           IDC_DELETE_STUDENT})
                QVERIFY(!window->GetDlgItem(id)->isEnabled());
            QCOMPARE(window->item<DropDownList>(IDC_STATE_LIST)->currentIndex(), -1);
            // In the session, as in the list of states, -1 stands for nothing chosen.
            QCOMPARE(window->session().classId, -1);
            QCOMPARE(window->session().schoolId, -1);
            QCOMPARE(window->session().studentId, -1);
            QCOMPARE(window->item<ListView>(IDC_CLASS_LIST)->itemCount(), 0);
            QCOMPARE(window->item<ListView>(IDC_STUDENT_LIST)->itemCount(), 0);
        });
    }

    void openRestoresTheStoredChoice()
    {
        MainWindowFixture fixture;
        // The numbers are the stored places of state, region and school. They come back below as
        // the current indexes 2, 0 and 1 of the three lists.
        const QString path = fixture.makeSchoolFile(QStringLiteral("opened.dprc"), 2, 0, 1);
        // OnOpen receives this path as the user's pick.
        fixture.fileNames.push_back(path);
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            window->OnOpen();

            QCOMPARE(window->session().schoolFile, path);
            QCOMPARE(window->session().schoolState, SchoolState::Confirmed);
            QCOMPARE(window->item<DropDownList>(IDC_STATE_LIST)->currentIndex(), 2);
            // The index alone would also match in a list sorted differently. The id behind the
            // entry proves that it is the intended state.
            QCOMPARE(QString::number(window->item<DropDownList>(IDC_STATE_LIST)->entryData(2)), stateIdAtPosition(2));
            QCOMPARE(window->item<DropDownList>(IDC_REGION_LIST)->currentIndex(), 0);
            QCOMPARE(window->item<DropDownList>(IDC_SCHOOL_LIST)->currentIndex(), 1);
            QCOMPARE(window->item<QLineEdit>(IDC_DIRECTOR_LAST_NAME)->text(), QStringLiteral("Սարգսյան"));
            // In the confirmed state this button offers editing. It is enabled while the lists and
            // the director's fields, whose content is settled, are locked.
            QCOMPARE(controlText(window->GetDlgItem(IDOK)), QStringLiteral("Խմբագրել"));
            QVERIFY(window->GetDlgItem(IDOK)->isEnabled());
            for (int id :
                 {IDC_STATE_LIST, IDC_REGION_LIST, IDC_SCHOOL_LIST, IDC_DIRECTOR_LAST_NAME, IDC_DIRECTOR_FIRST_NAME,
                  IDC_EMAIL, IDC_PHONE, IDC_ADD_STUDENT, IDC_EDIT_STUDENT, IDC_DELETE_STUDENT})
                QVERIFY(!window->GetDlgItem(id)->isEnabled());
            // Changing and removing wait for a chosen class.
            QVERIFY(window->GetDlgItem(IDC_ADD_CLASS)->isEnabled());
            for (int id : {IDC_DELETE_CLASS, IDC_EDIT_CLASS})
                QVERIFY(!window->GetDlgItem(id)->isEnabled());
            QCOMPARE(window->item<ListView>(IDC_CLASS_LIST)->itemCount(), 1);
            // The file does contain a student, but students are listed for a chosen class, and
            // opening chooses none.
            QCOMPARE(window->item<ListView>(IDC_STUDENT_LIST)->itemCount(), 0);
            QVERIFY(fixture.reports.empty());
        });

        // The fixture has kept what OnOpen asked of the dialog, so its folder, labels and mode can
        // be examined after the window is gone.
        const auto& dialog = fixture.fileDialogs.at(0);
        QCOMPARE(dialog.folder, fixture.home().path());
        QCOMPARE(dialog.filters, QStringList {"Դպրոցի ֆայլեր (*.dprc)"});
        QCOMPARE(dialog.lookIn, QStringLiteral("Դարան"));
        // The two spaces are part of the expected text, here and in the next label, and the
        // comparison is exact.
        QCOMPARE(dialog.fileName, QStringLiteral("Ֆայլի  անունը"));
        QCOMPARE(dialog.fileType, QStringLiteral("Ֆայլի  տիպը"));
        QCOMPARE(dialog.reject, QStringLiteral("Փակել"));
        QCOMPARE(dialog.accept, QStringLiteral("Բացել"));
        QCOMPARE(dialog.mode, QFileDialog::ExistingFile);
        // Empty, so that a file picked in the list is the one that opens.
        QCOMPARE(dialog.nameBox, QString());
    }

    // The real dialog, by keys alone: Tab to the list of files, the arrows to a file, Enter.
    void fileChosenByArrowsAndEnterOpens_data()
    {
        // The column tells whether a second school file lies in the folder, which changes how many
        // rows the list has and how far the arrows must go.
        QTest::addColumn<bool>("another");
        QTest::newRow("the file after another") << true;
        // Tab to the list points at it already: the arrows do not move, and Enter opens it.
        QTest::newRow("the only file") << false;
    }
    void fileChosenByArrowsAndEnterOpens()
    {
        QFETCH(bool, another);
        MainWindowFixture fixture;
        if (another)
            fixture.makeSchoolFile(QStringLiteral("another.dprc"), 2, 0, 0);
        const QString path = fixture.makeSchoolFile(QStringLiteral("school.dprc"), 1, 0, 0);
        // Without a hook the real file dialog comes up, so this test leaves fixture.fileNames
        // empty and makes the choice with keys.
        CMyFileDialog::setTestHook({});
        // Starts as a text that the last check refuses. The box therefore counts as empty only if
        // it was really read.
        QString nameBox = QStringLiteral("(not seen)");
        QString picked;
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            // Has to be arranged before the shortcut is pressed, because the modal dialog keeps
            // pressCtrl from returning until it is closed.
            whenModal<QDialog>([&](QDialog* shown) {
                auto* const dialog = qobject_cast<CMyFileDialog*>(shown);
                QVERIFY(dialog);
                nameBox = MainWindowFixture::nameBoxText(*dialog);
                QAbstractItemView* files = nullptr;
                for (auto* const view : dialog->findChildren<QAbstractItemView*>()) {
                    // Qt's file dialog owns a detailed tree and a plain list under these object
                    // names and shows one of them. The names also keep out other item views, such
                    // as the side bar.
                    if (view->isVisible() && (view->objectName() == "treeView" || view->objectName() == "listView"))
                        files = view;
                }
                QVERIFY(files);
                // The folder is read in the background.
                QTRY_COMPARE(files->model()->rowCount(files->rootIndex()), another ? 2 : 1);
                // The key goes to whichever widget has the focus at that moment. The limit of 20
                // turns a list that Tab cannot reach into a failed comparison instead of an
                // endless loop.
                for (int i = 0; i < 20 && dialog->focusWidget() != files; ++i)
                    QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab);
                QCOMPARE(dialog->focusWidget(), files);
                // Stops as soon as school.dprc is the selected row. With a single file the first
                // Down selects it; with another.dprc ahead of it one more press is needed. Three
                // presses without success leave a different name in picked, which the check after
                // the window reports.
                for (int i = 0; i < 3 && picked != QStringLiteral("school.dprc"); ++i) {
                    QTest::keyClick(files, Qt::Key_Down);
                    const QModelIndexList rows = files->selectionModel()->selectedRows();
                    picked = rows.isEmpty() ? QString() : rows.first().data().toString();
                }
                QTest::keyClick(files, Qt::Key_Return);
                // Return has to accept the dialog by itself, with no button pressed.
                QVERIFY(!dialog->isVisible());
            });
            // The shortcut is sent to the focused widget, as real typing would be, and to the
            // window when nothing has the focus.
            pressCtrl(window->focusWidget() ? window->focusWidget() : window, 'O');
            QCOMPARE(window->session().schoolFile, path);
            QCOMPARE(window->item<ListView>(IDC_CLASS_LIST)->itemCount(), 1);
        });
        QCOMPARE(picked, QStringLiteral("school.dprc"));
        QCOMPARE(nameBox, QString());
        QVERIFY(fixture.messages.empty());
    }

    // Both Open and New have to save the loaded school before they replace it. The test adds a
    // class behind the window's back each time and later looks for it in the files.
    void openSavesTheCurrentSchoolFirst()
    {
        MainWindowFixture fixture;
        const QString first = fixture.makeSchoolFile(QStringLiteral("first.dprc"), 1, 0, 0);
        const QString second = fixture.makeSchoolFile(QStringLiteral("second.dprc"), 2, 0, 0);
        // The first OnOpen gets the first path, the second OnOpen the second.
        fixture.fileNames = {first, second};
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            window->OnOpen();
            // Goes straight into the working database, so it reaches first.dprc only if the next
            // OnOpen saves before loading the other file.
            MainWindowFixture::execute("INSERT INTO Classes (School_ID, SubClass_ID, ClassName_ID, ClassType_ID) "
                                       "VALUES (1, 12, 3, 4)");
            window->OnOpen();
            QCOMPARE(window->session().schoolFile, second);
            // One class, the second file's own: the row added above must not show up here.
            QCOMPARE(window->item<ListView>(IDC_CLASS_LIST)->itemCount(), 1);

            // New saves the second one and forgets it.
            MainWindowFixture::execute("INSERT INTO Classes (School_ID, SubClass_ID, ClassName_ID, ClassType_ID) "
                                       "VALUES (1, 3, 3, 1)");
            window->OnNew();
            QVERIFY(window->session().schoolFile.isEmpty());
            QCOMPARE(window->item<ListView>(IDC_CLASS_LIST)->itemCount(), 0);
        });
        // Each file started with one class and was given another, hence 2 in both. A skipped save
        // would leave 1.
        for (const auto& [path, classes] : {std::pair {first, 2}, std::pair {second, 2}}) {
            QTemporaryDir scratch;
            // Each file is opened in a scratch folder of its own, so one file's database cannot be
            // counted for the other.
            g_szWorkDir = scratch.path();
            QVERIFY(OpenSchoolFile(path, checkSchoolSchema).ok());
            QCOMPARE(MainWindowFixture::column("SELECT COUNT(*) FROM Classes").value(0).toInt(), classes);
        }
    }

    // fixture.fileNames stays empty here, and the Open dialog then ends without a file, like one
    // that the user cancels.
    void cancelledOpenChangesNothing()
    {
        MainWindowFixture fixture;
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            window->OnNew();
            // A chosen state fills the list of regions, which gives the window something that a
            // cancelled Open could disturb.
            MainWindowFixture::choose(window->item<DropDownList>(IDC_STATE_LIST), 1);
            // The hash covers the whole database file, so even a write that leaves the visible
            // data alike would be noticed.
            const QByteArray before = fileHash(workingDatabasePath());
            const int regions = window->item<DropDownList>(IDC_REGION_LIST)->count();
            window->OnOpen();
            // Proves that the dialog was asked for; otherwise an OnOpen that does nothing would
            // pass as well.
            QCOMPARE(fixture.fileDialogs.size(), size_t(1));
            QCOMPARE(fileHash(workingDatabasePath()), before);
            QCOMPARE(window->session().schoolState, SchoolState::New);
            QCOMPARE(window->item<DropDownList>(IDC_REGION_LIST)->count(), regions);
            QVERIFY(window->session().isConnected());
            QVERIFY(fixture.messages.empty());
        });
    }

    void unreadableFileKeepsTheCurrentSchool_data()
    {
        // The bytes to be written to the file, except for a single dash, which means that no file
        // is created at all.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<SchoolFileResult>("reason"); // the user is told this
        QTest::newRow("no archive") << QByteArray("plain text, no school file")
                                    << SchoolFileResult {SchoolFileError::NotASchoolFile, "no ZIP archive"};
        QTest::newRow("empty") << QByteArray() << SchoolFileResult {SchoolFileError::NotASchoolFile, "no ZIP archive"};
        // The dash keeps the test from creating the file, so opening fails with the system's own
        // words, which are compared in full.
        QTest::newRow("missing") << QByteArray("-")
                                 << SchoolFileResult {SchoolFileError::SourceUnreadable, "No such file or directory"};
        const auto crafted = [](const char* name) {
            QFile file(QStringLiteral(PELORIN_TEST_DATA_DIR "/schoolfiles/") + QLatin1String(name));
            // Stops the whole run. QVERIFY cannot be used here, since it returns without a value
            // from a lambda that must return the bytes.
            if (!file.open(QIODevice::ReadOnly))
                qFatal("missing fixture %s", name);
            return file.readAll();
        };
        // An empty detail, here and in the rows below, means that only the kind of failure is
        // fixed and the wording after it is left open.
        QTest::newRow("endless view in place of Sel")
            << crafted("view-instead-of-sel.dprc") << SchoolFileResult {SchoolFileError::NotASchoolFile, {}};
        QTest::newRow("trigger that empties the school")
            << crafted("trigger-empties-school.dprc") << SchoolFileResult {SchoolFileError::NotASchoolFile, {}};
        QTest::newRow("entry of 5 GiB") << crafted("zip64-5gib.dprc")
                                        << SchoolFileResult {SchoolFileError::NotASchoolFile, {}};
    }
    void unreadableFileKeepsTheCurrentSchool()
    {
        MainWindowFixture fixture;
        QFETCH(QByteArray, content);
        QFETCH(SchoolFileResult, reason);
        const QString current = fixture.makeSchoolFile(QStringLiteral("current.dprc"), 1, 0, 2);
        // The path is named even when the file is not created, as the message must mention it.
        const QString broken = fixture.home().filePath(QStringLiteral("broken.dprc"));
        if (content != "-") {
            QFile file(broken);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        fixture.fileNames = {current, broken};
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            window->OnOpen();
            // Taken from the working database between the two calls, so it describes the good
            // school just before the failing Open.
            const QStringList schools = MainWindowFixture::column("SELECT SchoolName FROM Schools");
            window->OnOpen();

            // The kind of failure always, the system's words where the row knows them.
            QCOMPARE(fixture.messages.size(), 1u);
            // Built without a detail, the message ends after the kind of failure. The shown one
            // must go on with a colon and a new line, so a missing explanation fails too.
            if (reason.detail.isEmpty())
                QVERIFY2(fixture.messages.front().startsWith(MainMessage::schoolFileNotOpened(broken, reason) + ":\n"),
                         qPrintable(fixture.messages.front()));
            else
                QCOMPARE(fixture.messages.front(), MainMessage::schoolFileNotOpened(broken, reason));
            QCOMPARE(window->session().schoolFile, current);
            QCOMPARE(window->session().schoolState, SchoolState::Confirmed);
            QCOMPARE(window->item<DropDownList>(IDC_SCHOOL_LIST)->currentIndex(), 2);
            QCOMPARE(window->item<ListView>(IDC_CLASS_LIST)->itemCount(), 1);
            QCOMPARE(MainWindowFixture::column("SELECT SchoolName FROM Schools"), schools);
            // Sends a new query through the window, to show that its database still answers after
            // the failed Open. The reports must stay empty.
            window->classes()->FillClassList();
            QVERIFY(fixture.reports.empty());
        });
    }

    void foreignArchiveKeepsTheCurrentSchool()
    {
        MainWindowFixture fixture;
        // A school file whose database has no Sel row is refused as well.
        const QString current = fixture.makeSchoolFile(QStringLiteral("current.dprc"), 1, 0, 0);
        const QString foreign = fixture.makeSchoolFile(QStringLiteral("foreign.dprc"), 1, 0, 0);
        {
            // Rebuilds foreign.dprc without its Sel row: open it in a scratch folder, delete the
            // row, save to the same path. The file remains a proper archive, so the refusal has to
            // come from its content.
            QTemporaryDir scratch;
            g_szWorkDir = scratch.path();
            QVERIFY(OpenSchoolFile(foreign, checkSchoolSchema).ok());
            MainWindowFixture::execute("DELETE FROM Sel");
            QVERIFY(SaveSchoolFile(foreign).ok());
            // Must happen before the closing brace, where the scratch folder is deleted, because
            // the window created next works in the fixture's folder.
            g_szWorkDir = fixture.home().workFolder();
        }
        fixture.fileNames = {current, foreign};
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            window->OnOpen();
            window->OnOpen();
            // The engine's words say what is missing.
            QCOMPARE(fixture.messages.size(), 1u);
            const QString reasonKind
                = MainMessage::schoolFileNotOpened(foreign, {SchoolFileError::NotASchoolFile, QString()});
            QVERIFY2(fixture.messages.front().startsWith(reasonKind + QStringLiteral(":\n")),
                     qPrintable(fixture.messages.front()));
            QCOMPARE(window->session().schoolFile, current);
            // The refused file has no Sel row, so a count of 1 shows that the current school's
            // database is still the one in use.
            QCOMPARE(MainWindowFixture::column("SELECT COUNT(*) FROM Sel"), QStringList {"1"});
            QVERIFY(fixture.reports.empty());
        });
    }

    // A plain QDialog closes on Escape. This window has to stay open, with its working database
    // still on disk.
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
