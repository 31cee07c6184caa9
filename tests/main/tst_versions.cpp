/*
 * Tests the window's list of earlier versions of a school file: restoring one, meeting a damaged
 * one, and asking for the list with no file open. The helpers read or change a school file in a
 * scratch working folder and then put g_szWorkDir back, so they can be used while the window works
 * in its own folder. The moment at which a test creates its UserVersions object matters, as it
 * decides which saves show up in the list. The dialog is modal, so its checks are handed to
 * whenModal before the command is triggered.
 */
#include "main/versionsdialog.h"
#include "main/versionsroot.h"
#include "storage/schoolfileversions.h"
#include "support/listhelpers.h"
#include "support/mainwindowfixture.h"
#include "support/userversions.h"

#include <QAction>
#include <QFileInfo>
#include <QTreeWidget>

namespace {

// Every row of a query as its values joined, from the database that a school file holds.
QStringList rowsInSchoolFile(const QString& schoolFile, const QString& sql)
{
    // The folder is global and the running window depends on it, so it is remembered here and set
    // again before returning.
    const QString workDir = g_szWorkDir;
    QTemporaryDir scratch;
    g_szWorkDir = scratch.path();
    // Stays as the only row when the file cannot be opened, so that such a file is not mistaken
    // for one with an empty table.
    QStringList rows {QStringLiteral("(unreadable)")};
    if (OpenSchoolFile(schoolFile, checkSchoolSchema)) {
        rows.clear();
        SqliteFile db(workingDatabasePath(), SQLITE_OPEN_READONLY);
        if (const auto result = db.query(sql)) {
            for (const QVariantList& row : result->rows) {
                QStringList values;
                // NULL is spelled out because toString() would make it look like an empty text. A
                // row of 1, NULL and x becomes 1|NULL|x.
                for (const QVariant& value : row)
                    values << (value.isValid() ? value.toString() : QStringLiteral("NULL"));
                rows << values.join(u'|');
            }
        }
    }
    g_szWorkDir = workDir;
    return rows;
}

// Runs the statements in the given order on the school file's database and saves the result to the
// same path. It returns nothing because QVERIFY leaves a function without a value.
void changeSchoolFile(const QString& schoolFile, const QStringList& statements)
{
    const QString workDir = g_szWorkDir;
    QTemporaryDir scratch;
    g_szWorkDir = scratch.path();
    QVERIFY(OpenSchoolFile(schoolFile, checkSchoolSchema));
    for (const QString& statement : statements)
        MainWindowFixture::execute(statement);
    QVERIFY(SaveSchoolFile(schoolFile));
    g_szWorkDir = workDir;
}

// All columns in a fixed order, ids included, so a restore that brought rows back under new
// numbers would not compare equal.
const QString allClasses = QStringLiteral("SELECT * FROM Classes ORDER BY Class_ID");
const QString allStudents = QStringLiteral("SELECT * FROM Students ORDER BY Student_ID");

// Gives null if the window has no action with this object name.
QAction* versionsCommand(CPelorinDlg* window)
{
    return window->findChild<QAction*>(QStringLiteral("versionsCommand"));
}

// The texts of one column from top to bottom, top-level rows only. In the versions list column 0
// is the time, column 1 the number of classes and column 2 the number of students.
QStringList rowTexts(const QTreeWidget* list, int column)
{
    QStringList texts;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        texts << list->topLevelItem(row)->text(column);
    return texts;
}

} // namespace

class TestVersions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { failOnUnexpectedDialogs(); }
    void deletedClassComesBack();
    void unreadableVersionIsListedAsSuch();
    void versionsNeedASchoolFile();
};

// A class deleted with its students and saved is brought back exactly by restoring the version
// before the deletion; the state replaced by the restore is a version in its turn.
void TestVersions::deletedClassComesBack()
{
    MainWindowFixture fixture;
    const QString schoolFile = fixture.makeSchoolFile(QStringLiteral("school.dprc"), 1, 0, 0);
    // The file starts with one class and one student. The additions make that 2 and 3, and both
    // new students belong to Class_ID 2, the new class, so deleting it has to remove them too.
    changeSchoolFile(
        schoolFile,
        {QStringLiteral("INSERT INTO Classes (School_ID, SubClass_ID, ClassName_ID, ClassType_ID) VALUES (1, 9, 3, 1)"),
         QStringLiteral("INSERT INTO Students (Class_ID, School_ID, LastName, Name, ThirdName, Day, Month, Year, Sex) "
                        "VALUES (2, 1, 'Բաբայան', 'Լիլիթ', 'Արմենի', 7, 11, 2001, 2)"),
         QStringLiteral("INSERT INTO Students (Class_ID, School_ID, LastName, Name, ThirdName, Day, Month, Year, Sex) "
                        "VALUES (2, 1, 'Գևորգյան', 'Տիգրան', 'Սամվելի', 1, 1, 2001, 1)")});
    const QStringList classesBefore = rowsInSchoolFile(schoolFile, allClasses);
    const QStringList studentsBefore = rowsInSchoolFile(schoolFile, allStudents);
    QCOMPARE(classesBefore.size(), 2);
    QCOMPARE(studentsBefore.size(), 3);

    // Created only after the file is prepared: the list checked below then holds a single version,
    // the one from before the deletion.
    const UserVersions versions;
    QVERIFY(SchoolFileVersions::folderFor(schoolFile)
                .startsWith(fixture.home().dataFolder() + QStringLiteral("/am.varkemo.Pelorin/versions/")));
    fixture.fileNames = {schoolFile};
    MainWindowFixture::withWindow([&](CPelorinDlg* window) {
        window->OnOpen();
        ListView* const classes = classList(window);
        QCOMPARE(classes->itemCount(), 2);
        // Found by its text, since the row's place depends on how the list is sorted; a negative
        // result means no such row.
        const int ninth = rowWithText(classes, 0, QStringLiteral("9"));
        QVERIFY(ninth >= 0);
        clickRow(classes, ninth);
        QTest::mouseClick(window->GetDlgItem(IDC_DELETE_CLASS), Qt::LeftButton);
        QCOMPARE(classes->itemCount(), 1);
        // The deletion is saved into the school file.
        QTRY_VERIFY(!window->isWindowModified());
        QCOMPARE(rowsInSchoolFile(schoolFile, allClasses).size(), 1);
        QCOMPARE(rowsInSchoolFile(schoolFile, allStudents).size(), 1);

        // Set inside the callback and checked after the command. If the dialog never appeared, its
        // checks would otherwise be skipped unnoticed.
        bool shown = false;
        whenModal<VersionsDialog>([&](VersionsDialog* dialog) {
            shown = true;
            QTreeWidget* const list = dialog->list();
            // One version with 2 classes and 3 students, although the file itself now holds 1 of
            // each.
            QCOMPARE(rowTexts(list, 1), QStringList {"2"});
            QCOMPARE(rowTexts(list, 2), QStringList {"3"});
            QCOMPARE(list->topLevelItem(0)->text(0),
                     VersionsDialog::timeText(SchoolFileVersions::list(schoolFile).front().time));
            QVERIFY(dialog->restoreButton()->isEnabled());
            const std::size_t asked = fixture.messages.size();
            QTest::mouseClick(dialog->restoreButton(), Qt::LeftButton);
            // The click must put exactly one question to the user, and the fixture's answer lets
            // the restore go on.
            QCOMPARE(fixture.messages.size(), asked + 1);
            QVERIFY(fixture.messages.back().contains(QStringLiteral("Վերականգնե՞լ")));
            // Read afresh: the state the restore replaced is the newest version now.
            QCOMPARE(list->topLevelItem(0)->text(1), QStringLiteral("1"));
            QCOMPARE(list->topLevelItem(0)->text(2), QStringLiteral("1"));
            // The restored version is not used up: it stays in the list as the oldest entry.
            QCOMPARE(rowTexts(list, 1).last(), QStringLiteral("2"));
        });
        versionsCommand(window)->trigger();
        QVERIFY(shown);
        // The window reloads the restored file by itself, with no new Open.
        QCOMPARE(classes->itemCount(), 2);
        QCOMPARE(window->session().schoolFile, schoolFile);
        QCOMPARE(MainWindowFixture::column(QStringLiteral("SELECT COUNT(*) FROM Students")), QStringList {"3"});
    });
    // Compares the file on disk, not the window, with the rows noted before the deletion.
    QCOMPARE(rowsInSchoolFile(schoolFile, allClasses), classesBefore);
    QCOMPARE(rowsInSchoolFile(schoolFile, allStudents), studentsBefore);
    QVERIFY(fixture.reports.empty());
}

void TestVersions::unreadableVersionIsListedAsSuch()
{
    MainWindowFixture fixture;
    const QString schoolFile = fixture.makeSchoolFile(QStringLiteral("school.dprc"), 1, 0, 0);
    // Created before the change this time, so that the save below leaves one readable version,
    // with the class and the student still in it.
    const UserVersions versions;
    changeSchoolFile(schoolFile, {QStringLiteral("DELETE FROM Students")});
    const QString folder = SchoolFileVersions::folderFor(schoolFile);
    // The year 2099 at the start of the name makes this the newest version, which puts it in row
    // 0, ahead of the real one.
    QFile damaged(folder + QStringLiteral("/20990101T000000000-00000000000000ff.dprc"));
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    QVERIFY(damaged.write(QByteArray(300, 'x')) == 300);
    damaged.close();

    fixture.fileNames = {schoolFile};
    MainWindowFixture::withWindow([&](CPelorinDlg* window) {
        window->OnOpen();
        bool shown = false;
        whenModal<VersionsDialog>([&](VersionsDialog* dialog) {
            shown = true;
            QTreeWidget* const list = dialog->list();
            // The damaged file is listed with a note in place of its class count and nothing for
            // the students. The second row is the real version with 1 and 1.
            QCOMPARE(rowTexts(list, 1), (QStringList {"չի կարդացվում", "1"}));
            QCOMPARE(rowTexts(list, 2), (QStringList {"", "1"}));
            // The damaged row is the current one when the dialog opens. The button has to follow
            // the current row, so it is enabled after Down and locked again after Up.
            QVERIFY(!dialog->restoreButton()->isEnabled());
            QTest::keyClick(list, Qt::Key_Down);
            QCOMPARE(list->currentItem(), list->topLevelItem(1));
            QVERIFY(dialog->restoreButton()->isEnabled());
            QTest::keyClick(list, Qt::Key_Up);
            QVERIFY(!dialog->restoreButton()->isEnabled());
        });
        versionsCommand(window)->trigger();
        QVERIFY(shown);
    });
    QVERIFY(fixture.messages.empty());
}

// Without an open school file the command answers with a single message. No dialog is awaited
// here, so one that appeared would count as unexpected.
void TestVersions::versionsNeedASchoolFile()
{
    MainWindowFixture fixture;
    const UserVersions versions;
    MainWindowFixture::withWindow([&](CPelorinDlg* window) {
        versionsCommand(window)->trigger();
        QCOMPARE(fixture.messages.size(), 1u);
        QVERIFY(fixture.messages.front().startsWith(QStringLiteral("Նախորդ տարբերակները պահվում են")));
    });
}

QTEST_MAIN(TestVersions)

#include "tst_versions.moc"
