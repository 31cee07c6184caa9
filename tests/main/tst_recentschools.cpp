/*
 * Exercises the stored list of recent school files from two sides: directly, by remembering paths
 * and loading them back, and through the main window, by opening, choosing and confirming schools
 * with key events. Every test first sets up a TestHome or a MainWindowFixture of its own, and the
 * list is expected to be empty at that point. The window tests find the menu entries by the shape
 * of their text, compare them with the expected order and then type an entry's number into the
 * open menu.
 */
#include "main/recentschoolfiles.h"
#include "main/schoolfilename.h"
#include "res/maindialogids.h"
#include "support/listhelpers.h"
#include "support/mainwindowfixture.h"
#include "support/typing.h"
#include "support/unexpecteddialogs.h"

#include <QMenu>
#include <QMenuBar>

// The short list of the school files worked with last: kept in the user's configuration
// folder, updated by Open and by a confirmed new school, and offered in the File menu.
namespace {

// Takes the first action of the menu bar, so it holds only while File is the leftmost menu.
QMenu* fileMenu(const CPelorinDlg* window)
{
    return window->findChild<QMenuBar*>()->actions().at(0)->menu();
}

// QTest::keyClick sends its events to the widget it is given, whatever has the focus, so the
// focused widget is looked up here; the window itself serves while nothing in it has the focus.
QWidget* keyTarget(CPelorinDlg* window)
{
    return window->focusWidget() ? window->focusWidget() : window;
}

// The entries of the File menu that name school files, as the open menu shows them.
QList<QAction*> recentEntries(const QMenu* menu)
{
    QList<QAction*> found;
    const auto actions = menu->actions();
    for (QAction* const action : actions) {
        // An entry is recognised by '&' and a digit, as in "&1 /home/a.dprc"; a command whose '&'
        // stands before a letter is passed over. The menu's own order is kept, so the result also
        // shows which entry comes first.
        if (action->text().startsWith(QLatin1Char('&')) && action->text().at(1).isDigit())
            found << action;
    }
    return found;
}

QStringList texts(const QList<QAction*>& actions)
{
    QStringList found;
    for (const QAction* const action : actions)
        found << action->text();
    return found;
}

// Alt+F opens the menu as a user would, and the wait keeps the event loop running until it is the
// active popup. A timeout only warns and still returns the menu, so the failure shows in the
// caller's own checks.
QMenu* openFileMenuByKeys(CPelorinDlg* window)
{
    QTest::keyClick(keyTarget(window), Qt::Key_F, Qt::AltModifier);
    QMenu* const menu = fileMenu(window);
    if (!QTest::qWaitFor([menu] { return QApplication::activePopupWidget() == menu; }))
        qWarning("the File menu did not open");
    return menu;
}

} // namespace

class TestRecentSchools : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { failOnUnexpectedDialogs(); }

    void keptInTheUsersConfigurationFolder()
    {
        const TestHome home;
        QCOMPARE(RecentSchoolFiles::storePath(), home.configFolder() + "/am.varkemo.Pelorin/recent-school-files");
        QCOMPARE(RecentSchoolFiles::load(), QStringList());
        RecentSchoolFiles::remember(home.filePath("a.dprc"));
        // The file is looked for only after remember(), since an empty list alone needs no file.
        QVERIFY(QFile::exists(RecentSchoolFiles::storePath()));
        QCOMPARE(RecentSchoolFiles::load(), QStringList {home.filePath("a.dprc")});
    }

    void newestFirstWithoutRepeats_data()
    {
        QTest::addColumn<QStringList>("remembered");
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("one") << QStringList {"a"} << QStringList {"a"};
        QTest::newRow("newest first") << QStringList {"a", "b", "c"} << QStringList {"c", "b", "a"};
        // Remembering a again moves it instead of adding it: a, b, a leaves two entries, not
        // three.
        QTest::newRow("again moves to the front") << QStringList {"a", "b", "a"} << QStringList {"a", "b"};
        // Seven names go in and five stay; a and b, the oldest, fall off the end.
        QTest::newRow("five at most") << QStringList {"a", "b", "c", "d", "e", "f", "g"}
                                      << QStringList {"g", "f", "e", "d", "c"};
        // Blanks, '&' and letters outside ASCII have to come back from the stored list unchanged.
        QTest::newRow("names with blanks and Armenian letters")
            << QStringList {"Շիրակ 5.dprc", "a&b.dprc"} << QStringList {"a&b.dprc", "Շիրակ 5.dprc"};
    }
    void newestFirstWithoutRepeats()
    {
        QFETCH(QStringList, remembered);
        QFETCH(QStringList, kept);
        const TestHome home;
        // The rows hold bare names because the home folder exists only once the test runs; both
        // the remembered and the expected names become full paths here. None of these files is
        // created, so load() is expected to list paths without looking for them on the disk.
        for (const QString& name : remembered)
            RecentSchoolFiles::remember(home.filePath(name));
        QStringList expected;
        for (const QString& name : kept)
            expected << home.filePath(name);
        QCOMPARE(RecentSchoolFiles::load(), expected);
    }

    void lastExistingIsTheNewestWhileItExists()
    {
        const TestHome home;
        QCOMPARE(RecentSchoolFiles::lastExisting(), QString());
        const QString older = home.filePath("older.dprc");
        const QString newer = home.filePath("newer.dprc");
        // Unlike load(), lastExisting() depends on the disk, so both files are really created
        // before they are remembered.
        for (const QString& path : {older, newer}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            RecentSchoolFiles::remember(path);
        }
        QCOMPARE(RecentSchoolFiles::lastExisting(), newer);
        // Only the last school reopens, never an older one in its place.
        QVERIFY(QFile::remove(newer));
        QCOMPARE(RecentSchoolFiles::lastExisting(), QString());
    }

    void damagedListKeepsOnlyWhatItCanUse()
    {
        const TestHome home;
        // Opening a file for writing does not create its parent folders, so the folder is made
        // before the damaged list is written.
        QVERIFY(QDir().mkpath(QFileInfo(RecentSchoolFiles::storePath()).absolutePath()));
        QFile file(RecentSchoolFiles::storePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The lines are a relative path, an empty line, one full path twice and two bytes that are
        // not valid UTF-8. Only the full path may come back, and only once.
        file.write("relative.dprc\n\n" + home.filePath("a.dprc").toUtf8() + "\n" + home.filePath("a.dprc").toUtf8()
                   + "\n\xff\xfe\n");
        file.close();
        QCOMPARE(RecentSchoolFiles::load(), QStringList {home.filePath("a.dprc")});
    }

    // Each Open puts its file first in the File menu, numbered for the keys 1 to 5; a number
    // typed in the open menu opens that school.
    void openedFilesAreOfferedInTheFileMenu()
    {
        MainWindowFixture fixture;
        const QString first = fixture.makeSchoolFile(QStringLiteral("first.dprc"), 1, 0, 0);
        const QString second = fixture.makeSchoolFile(QStringLiteral("second.dprc"), 2, 0, 0);
        // The Open dialogs are answered from this queue in order: the first Ctrl+O gets first, the
        // second gets second.
        fixture.fileNames = {first, second};
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            QCOMPARE(recentEntries(fileMenu(window)).size(), 0);
            pressCtrl(keyTarget(window), 'O');
            pressCtrl(keyTarget(window), 'O');
            QCOMPARE(window->session().schoolFile, second);

            QMenu* const menu = openFileMenuByKeys(window);
            QCOMPARE(texts(recentEntries(menu)), QStringList({"&1 " + second, "&2 " + first}));
            // Number 2 is first.dprc, since second.dprc was opened later and took number 1.
            QTest::keyClick(menu, Qt::Key_2);
            QTRY_VERIFY(!menu->isVisible());
            QCOMPARE(window->session().schoolFile, first);
            QCOMPARE(classList(window)->itemCount(), 1);
            // Opening from the menu counts as an Open too: first moves ahead of second and is not
            // listed twice.
            QCOMPARE(RecentSchoolFiles::load(), QStringList({first, second}));
        });
        QVERIFY(fixture.messages.empty());
    }

    // A file that is gone stays listed but cannot be chosen.
    void goneFileIsShownDisabled()
    {
        MainWindowFixture fixture;
        const QString kept = fixture.makeSchoolFile(QStringLiteral("kept.dprc"), 1, 0, 0);
        const QString gone = fixture.home().filePath(QStringLiteral("gone.dprc"));
        RecentSchoolFiles::remember(kept);
        // gone.dprc is remembered but never created. It comes last, so it takes number 1 and
        // kept.dprc number 2, which lets the key 1 aim at the disabled entry.
        RecentSchoolFiles::remember(gone);
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            QMenu* const menu = openFileMenuByKeys(window);
            const QList<QAction*> entries = recentEntries(menu);
            QCOMPARE(texts(entries), QStringList({"&1 " + gone, "&2 " + kept}));
            QVERIFY(!entries.at(0)->isEnabled());
            QVERIFY(entries.at(1)->isEnabled());
            QTest::keyClick(menu, Qt::Key_1);
            QVERIFY(window->session().schoolFile.isEmpty());
            // The test does not settle whether the key leaves the menu open; if it does, Esc
            // closes it before the callback ends.
            if (menu->isVisible())
                QTest::keyClick(menu, Qt::Key_Escape);
        });
        QVERIFY(fixture.messages.empty());
    }

    // The school file that the first confirmation creates is the newest of the list.
    void confirmedNewSchoolIsRemembered()
    {
        MainWindowFixture fixture;
        QString created;
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            pressCtrl(keyTarget(window), 'N');
            // New can leave a list dropped down; Esc closes that popup before the choices are
            // made.
            if (QApplication::activePopupWidget())
                QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
            // The order matters, since each choice fills the list below it. Position 0 of the
            // state list is the empty item, so 1 is the first real state.
            MainWindowFixture::choose(window->item<DropDownList>(IDC_STATE_LIST), 1);
            MainWindowFixture::choose(window->item<DropDownList>(IDC_REGION_LIST), 0);
            MainWindowFixture::choose(window->item<DropDownList>(IDC_SCHOOL_LIST), 0);
            const std::pair<int, QString> details[] = {{IDC_DIRECTOR_LAST_NAME, QStringLiteral("Սարգսյան")},
                                                       {IDC_DIRECTOR_FIRST_NAME, QStringLiteral("Անի")},
                                                       {IDC_EMAIL, QStringLiteral("school@mail.am")},
                                                       {IDC_PHONE, QStringLiteral("010123456")}};
            for (const auto& [id, text] : details)
                window->item<QLineEdit>(id)->setText(text);
            // Worked out from the filled window before the click, so the name the confirmation
            // gives the file is compared with one found independently of it.
            created = BuildSchoolFileName(*window);
            QTest::mouseClick(window->GetDlgItem(IDOK), Qt::LeftButton);
            QCOMPARE(window->session().schoolFile, created);
        });
        QCOMPARE(RecentSchoolFiles::load(), QStringList {created});
    }
};

QTEST_MAIN(TestRecentSchools)
#include "tst_recentschools.moc"
