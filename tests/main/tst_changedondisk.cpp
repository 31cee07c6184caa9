/*
 * Checks what becomes of a school file that is replaced or deleted on disk while the main window
 * has it open. The single data-driven test opens the file, adds a class and waits for it to be
 * saved, then swaps in another file or removes this one, adds a second class and closes the
 * window. Its rows vary the answer given at closing and the classes expected afterwards in the
 * school file, the newly named file and the newest kept version. Both files start with class 7, so
 * 9 marks their work, while 3 and 5 mark ours.
 */
#include "classes/cclasses.h"
#include "main/maintoolbar.h"
#include "main/schoolfileautosave.h"
#include "main/versionsroot.h"
#include "res/classdialogids.h"
#include "res/maindialogids.h"
#include "storage/schoolfileversions.h"
#include "support/mainwindowfixture.h"
#include "support/userversions.h"

#include <QPushButton>
#include <QToolBar>

namespace {

// The expected values rely on a missing file giving the single entry "(unreadable)", which sets it
// apart from a file without classes.
QStringList classesIn(const QString& schoolFile)
{
    return MainWindowFixture::columnInSchoolFile(
        schoolFile, QStringLiteral("SELECT SubClass_ID FROM Classes ORDER BY SubClass_ID"));
}

// The handler is set before the click, because the editor that the click opens is modal. The list
// row is the number less one, so class 3 is row 2.
void addClassOfNumber(CPelorinDlg* window, int number)
{
    whenModal<CClasses>([number](CClasses* editor) {
        MainWindowFixture::choose(editor->item<DropDownList>(IDC_CLASS_NUMBER_LIST), number - 1);
        QTest::mouseClick(editor->item<QPushButton>(IDOK), Qt::LeftButton);
    });
    QTest::mouseClick(window->item<QPushButton>(IDC_ADD_CLASS), Qt::LeftButton);
}

} // namespace

class TestChangedOnDisk : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { failOnUnexpectedDialogs(); }
    void schoolFileReplacedWhileOpen_data();
    void schoolFileReplacedWhileOpen();
};

void TestChangedOnDisk::schoolFileReplacedWhileOpen_data()
{
    QTest::addColumn<bool>("deleted"); // else replaced by another computer's save
    QTest::addColumn<int>("answer"); // to the question at closing
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QStringList>("schoolFileAfter");
    QTest::addColumn<QStringList>("newFileAfter");
    QTest::addColumn<QStringList>("newestVersion"); // of the school file, kept before it was replaced

    const QStringList theirs {"7", "9"};
    const QStringList ours {"3", "5", "7"};
    const QStringList none {"(unreadable)"};
    QTest::newRow("replaced: saved under a new name")
        << false << int(IDOK) << true << theirs << ours << QStringList {"7"};
    // Overwriting first puts their file aside, so the newest version holds 7 and 9 here, not the 7
    // kept when class 3 was saved.
    QTest::newRow("replaced: overwritten knowingly") << false << int(IDNO) << true << ours << none << theirs;
    QTest::newRow("replaced: cancelled") << false << int(IDCANCEL) << false << theirs << none << QStringList {"7"};
    QTest::newRow("deleted: saved under a new name") << true << int(IDOK) << true << none << ours << QStringList {"7"};
    // After a deletion there is nothing on disk to put aside, so the newest version is still the
    // one from before class 3.
    QTest::newRow("deleted: written again knowingly") << true << int(IDNO) << true << ours << none << QStringList {"7"};
}

// Another program or computer replaces the school file while it is open: the work goes on, the
// saving after each change leaves that file alone, and closing asks where the work goes (a new
// name first); whichever way, neither their work nor ours is lost.
void TestChangedOnDisk::schoolFileReplacedWhileOpen()
{
    QFETCH(bool, deleted);
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(QStringList, schoolFileAfter);
    QFETCH(QStringList, newFileAfter);
    QFETCH(QStringList, newestVersion);

    MainWindowFixture fixture;
    const UserVersions versions;
    const QString schoolFile = fixture.makeSchoolFile(QStringLiteral("school.dprc"), 1, 0, 0);
    // This file later takes the place of the school file in two renames: QFile::rename refuses an
    // existing target, while std::rename replaces it on POSIX systems.
    const QString theirs = fixture.makeSchoolFile(QStringLiteral("theirs.dprc"), 1, 0, 0);
    {
        // Their file is built in a working folder of its own, and the old folder is put back
        // before the window opens, so the two databases do not mix.
        const QString workDir = g_szWorkDir;
        QTemporaryDir scratch;
        g_szWorkDir = scratch.path();
        QVERIFY(OpenSchoolFile(theirs, checkSchoolSchema));
        MainWindowFixture::execute(
            "INSERT INTO Classes (School_ID, SubClass_ID, ClassName_ID, ClassType_ID) VALUES (1, 9, 2, 1)");
        QVERIFY(SaveSchoolFile(theirs));
        g_szWorkDir = workDir;
    }
    const QString newFile = fixture.home().filePath(QStringLiteral("ours.dprc"));
    fixture.fileNames = {schoolFile};

    MainWindowFixture::withWindow([&](CPelorinDlg* window) {
        toolbarCommand(window->findChild<QToolBar*>(), ResourceId::CommandOpen)->trigger();
        QCOMPARE(window->session().schoolFile, schoolFile);
        addClassOfNumber(window, 3);
        // Class 3 must have reached the disk before the swap, otherwise the later checks would not
        // start from a saved file.
        QTRY_VERIFY(!window->isWindowModified());
        QCOMPARE(classesIn(schoolFile), (QStringList {"3", "7"}));

        // Another computer saves the school file, the way this program does: renamed into place.
        if (deleted)
            QVERIFY(QFile::remove(schoolFile));
        else
            QVERIFY(QFile::rename(theirs, schoolFile + QStringLiteral(".new"))
                    && std::rename(QFile::encodeName(schoolFile + QStringLiteral(".new")).constData(),
                                   QFile::encodeName(schoolFile).constData())
                        == 0);
        addClassOfNumber(window, 5);
        // The saving after the change says once that it left the school file alone.
        QTRY_COMPARE(fixture.messages.size(), 1u);
        QVERIFY2(fixture.messages.back().contains(QStringLiteral("փոխվել է")), qPrintable(fixture.messages.back()));
        // Waiting three delays gives a repeated saving time to show itself, either in the file or
        // as an extra message in the count after closing.
        QTest::qWait(SchoolFileAutosave::delayMs * 3);
        QCOMPARE(classesIn(schoolFile), deleted ? QStringList({"(unreadable)"}) : QStringList({"7", "9"}));
        QVERIFY(window->isWindowModified());

        // IDOK leads to a new name, IDNO writes over the school file, and IDCANCEL keeps the
        // window open.
        fixture.answers = {answer};
        fixture.fileNames = {newFile};
        window->close();
        QCOMPARE(window->isVisible(), !closed);
        QCOMPARE(fixture.messages.size(), 2u);
        QVERIFY2(fixture.messages.back().contains(deleted ? QStringLiteral("այլևս չկա") : QStringLiteral("փոխվել է")),
                 qPrintable(fixture.messages.back()));
        if (!closed) {
            QVERIFY(window->session().isConnected());
            // The three are class 7 from the file and our 3 and 5, so cancelling has lost nothing.
            QCOMPARE(MainWindowFixture::column(QStringLiteral("SELECT COUNT(*) FROM Classes")), QStringList {"3"});
            fixture.fileNames.clear();
        }
    });
    QCOMPARE(classesIn(schoolFile), schoolFileAfter);
    QCOMPARE(classesIn(newFile), newFileAfter);
    const std::vector<SchoolFileVersions::Version> kept = SchoolFileVersions::list(schoolFile);
    QVERIFY(!kept.empty());
    QCOMPARE(classesIn(kept.front().path), newestVersion);
}

QTEST_MAIN(TestChangedOnDisk)

#include "tst_changedondisk.moc"
