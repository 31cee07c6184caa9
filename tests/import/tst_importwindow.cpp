/*
 * Drives the spreadsheet import from the student list's menu to the database, checking both what
 * the preview shows and what ends up stored. School sets up the rows and the date, a test queues a
 * path for the file dialog, and selectClass makes a class current. The reaction for the preview
 * has to be registered with whenModal before the menu command runs, because the command is what
 * opens the dialog. Inside the reaction the visible texts are copied into locals, which are
 * compared with the expected ones later, along with the Students table.
 */
#include "import/importpreview.h"
#include "students/cstudent.h"
#include "support/contextmenu.h"
#include "support/listhelpers.h"
#include "support/mainwindowfixture.h"
#include "support/modal.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Compared with the action's whole text in commandNeedsAClass, so the single ellipsis character
// has to match too; three dots would not be found.
const QString command = QStringLiteral("Ներմուծել աշակերտներին…");

// Two classes of school 37: 5Ա (Class_ID 1) and 7Ա (Class_ID 2), with one student in 7Ա.
struct School
{
    // The member main is constructed before this body runs, so the rows go in after the fixture
    // has done its own set-up.
    School()
    {
        // No Class_ID is given, yet the student row names class 2 and the tests expect classes 1
        // and 2. That holds only while these are the first classes in the table.
        MainWindowFixture::execute(QStringLiteral(
            "INSERT INTO Classes (School_ID, SubClass_ID, ClassName_ID, ClassType_ID) VALUES (37, 5, 1, 1), "
            "(37, 7, 1, 1);"
            "INSERT INTO Students (Class_ID, School_ID, LastName, Name, ThirdName, Day, Month, Year, Sex) VALUES "
            "(2, 37, 'Սարգսյան', 'Արամ', 'Վահանի', 5, 3, 2013, 1)"));
        // Fixes today's date, so that a birth date of 05.03.2027 is still to come whatever day the
        // tests run.
        CStudent::setClock([] { return QDate(2026, 12, 16); });
    }
    // The clock is set through a static function and would outlive this object, so the fixed date
    // is taken back here.
    ~School() { CStudent::setClock({}); }

    // Writes the bytes into the fixture's home folder and returns the path to queue for the file
    // dialog. A failed write only warns and the path is returned all the same, so the test then
    // fails at what the preview shows.
    QString sheet(const QString& name, const QByteArray& bytes) const
    {
        const QString path = main.home().filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qWarning("cannot write %s", qPrintable(path));
        return path;
    }

    MainWindowFixture main;
};

// Puts the school into the session directly instead of going through the state, region and school
// lists. The id must be set before the class list is filled. Row 0 is 5Ա, Class_ID 1, which is why
// rows without a class are expected in class 1.
void selectClass(CPelorinDlg* window, int row)
{
    window->session().schoolId = 37;
    window->classes()->FillClassList();
    classList(window)->setFocus();
    clickRow(classList(window), row);
}

QStringList statuses(const ImportPreview* preview)
{
    QStringList texts;
    for (int row = 1; row < preview->table()->rowCount(); ++row)
        texts << preview->table()->item(row, 0)->text() + QStringLiteral(": ") + preview->table()->item(row, 1)->text();
    return texts;
}

// Each student becomes one string, ordered by Student_ID, so the order of storing is checked as
// well. Day and month are numbers without padding: 05.03.2016 in a sheet comes back as 5.3.2016.
QStringList storedStudents()
{
    return MainWindowFixture::column(QStringLiteral(
        "SELECT Class_ID || ' ' || LastName || ' ' || Name || ' ' || ThirdName || ' ' || Day || '.' || Month || '.' "
        "|| Year || ' ' || Sex FROM Students ORDER BY Student_ID"));
}

const QByteArray badRows = "Ազգանուն,Անուն,Հայրանուն,Սեռ,Ծննդյան ամսաթիվ,Դասարան\n"
                           "Գրիգորյան,Նարե,Արմենի,իգ,05.03.2016,\n"
                           "Գրիգորyան,Նարե,Արմենի,իգ,05.03.2016,5Ա\n"
                           "Գրիգորյան,Նարե,Արմենի,իգ,31.02.2016,5Ա\n"
                           "Գրիգորյան,Նարե,Արմենի,իգ,29.02.2023,5Ա\n"
                           "Գրիգորյան,Նարե,Արմենի,իգ,05.03.2027,5Ա\n"
                           "Գրիգորյան,Նարե,Արմենի,իգ,05.03.2016,5Գ\n"
                           "Գրիգորյան,,Արմենի,իգ,05.03.2016,5Ա\n"
                           "Գրիգորյան,Նարե,Արմենի,x,05.03.2016,5Ա\n"
                           "Սարգսյան,Արամ,Վահանի,ար,05.03.2013,7Ա\n"
                           "Պողոսյան,Դավիթ,Արմենի,ար,2012-01-20,7 ա\n";

} // namespace

// The import as a user meets it: the command in the student list's menu, the file dialog, the
// preview with each row's status, and the ready rows in the list once imported.
class TestImportWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { failOnUnexpectedDialogs(); }

    // Takes all ten rows of badRows through the preview and presses the import button, so that
    // statuses, summary, list and table can be checked against the same file.
    void previewShowsEachRowThenImports()
    {
        School school;
        school.main.fileNames.push_back(school.sheet(QStringLiteral("bad.csv"), badRows));
        QStringList shown;
        QString summary;
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            selectClass(window, 0);
            whenModal<ImportPreview>([&](ImportPreview* preview) {
                // The texts are copied while the dialog is open, since the comparisons come after
                // the command has returned.
                shown = statuses(preview);
                summary = preview->summary()->text();
                QVERIFY(preview->grab().save(QDir::temp().filePath(QStringLiteral("import-preview.png"))));
                QVERIFY(preview->importButton()->isEnabled());
                QTest::mouseClick(preview->importButton(), Qt::LeftButton);
            });
            // The list of 5Ա has no students yet, so there is no row to name and -1 is passed.
            chooseFromContextMenu(studentList(window), -1, command);
            // The class chosen in the window shows its new student.
            QCOMPARE(columnTexts(studentList(window), 1), QStringList {"Գրիգորյան"});
        });
        QCOMPARE(
            shown,
            (QStringList {"2: Պատրաստ է", "3: «Ազգանուն» դաշտում «y» նշանը թույլատրված չէ:",
                          "4: Ծննդյան ամսաթիվը (31.02.2016) գոյություն չունի:",
                          "5: Ծննդյան ամսաթիվը (29.02.2023) գոյություն չունի:",
                          "6: Ծննդյան ամսաթիվը (05.03.2027) դեռ չի եկել:", "7: Դպրոցում «5Գ» դասարան չկա:",
                          "8: «Անուն» դաշտը դատարկ է:", "9: «Սեռ» դաշտում «x» արժեքը հասկանալի չէ (գրեք ար կամ իգ):",
                          "10: Աշակերտն արդեն կա դպրոցում (7Ա դասարան):", "11: Պատրաստ է"}));
        // The three counts add up to the ten rows: 2 and 11 are ready, 3 to 9 are refused and 10
        // is in the school already.
        QCOMPARE(summary, QStringLiteral("Պատրաստ՝ 2, մերժված՝ 7, արդեն դպրոցում՝ 1:"));
        // A row without a class goes into the chosen one; a row naming its class goes there.
        QCOMPARE(storedStudents(),
                 (QStringList {"2 Սարգսյան Արամ Վահանի 5.3.2013 1", "1 Գրիգորյան Նարե Արմենի 5.3.2016 0",
                               "2 Պողոսյան Դավիթ Արմենի 20.1.2012 1"}));
        QCOMPARE(school.main.fileDialogs.size(), size_t(1));
        QCOMPARE(school.main.fileDialogs.front().filters, QStringList {"Աղյուսակներ (*.xlsx *.ods *.csv)"});
    }

    // Uses a file with two ready rows, so that there is something which leaving the preview with
    // Escape must not store.
    void cancelStoresNothing()
    {
        School school;
        school.main.fileNames.push_back(school.sheet(QStringLiteral("bad.csv"), badRows));
        // Without this flag the test would also pass if the preview had not opened, because
        // nothing would be stored then either.
        bool previewed = false;
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            selectClass(window, 0);
            whenModal<ImportPreview>([&](ImportPreview* preview) {
                previewed = true;
                // Enter is no press of "Ներմուծել".
                preview->table()->setFocus();
                // Focus may arrive only after events are processed, so it is awaited before Enter
                // is sent.
                QTRY_VERIFY(preview->table()->hasFocus());
                QTest::keyClick(preview->table(), Qt::Key_Return);
                QVERIFY(preview->isVisible());
                QTest::keyClick(preview, Qt::Key_Escape);
            });
            chooseFromContextMenu(studentList(window), -1, command, true);
            QCOMPARE(studentList(window)->itemCount(), 0);
        });
        QVERIFY(previewed);
        // The one student left is the row inserted by School.
        QCOMPARE(storedStudents().size(), 1);
    }

    // A header not recognised is assigned by the user: until then no row is ready.
    void unrecognisedColumnAssigned()
    {
        School school;
        // The first header is shortened to "Ազգ.", and the fields are parted by semicolons instead
        // of the commas of badRows. There is no class column, so the student goes into the chosen
        // class.
        school.main.fileNames.push_back(school.sheet(QStringLiteral("notes.csv"),
                                                     "Ազգ.;Անուն;Հայրանուն;Սեռ;Ծննդյան ամսաթիվ\n"
                                                     "Գրիգորյան;Նարե;Արմենի;իգ;05.03.2016\n"));
        QStringList before;
        QStringList after;
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            selectClass(window, 0);
            whenModal<ImportPreview>([&](ImportPreview* preview) {
                // The summary is appended as the last entry. While a column is missing it names
                // that column instead of giving counts.
                before = statuses(preview) << preview->summary()->text();
                QVERIFY(!preview->importButton()->isEnabled());
                QComboBox* const choice = preview->columnChoice(0);
                QCOMPARE(choice->currentText(), QStringLiteral("—"));
                choice->setFocus();
                QTRY_VERIFY(choice->hasFocus());
                // "—", "Չներմուծել", then "Ազգանուն".
                QTest::keyClick(choice, Qt::Key_Down);
                QTest::keyClick(choice, Qt::Key_Down);
                // The button becoming enabled shows that the new column choice has been applied,
                // so the statuses are read only after it.
                QTRY_VERIFY(preview->importButton()->isEnabled());
                after = statuses(preview) << preview->summary()->text();
                QTest::mouseClick(preview->importButton(), Qt::LeftButton);
            });
            chooseFromContextMenu(studentList(window), -1, command);
        });
        QCOMPARE(before,
                 (QStringList {"2: «Ազգանուն» դաշտը դատարկ է:", "Աղյուսակում չեն գտնվել այս սյունակները՝ Ազգանուն:"}));
        QCOMPARE(after, (QStringList {"2: Պատրաստ է", "Պատրաստ՝ 1, մերժված՝ 0, արդեն դպրոցում՝ 0:"}));
        QCOMPARE(storedStudents().last(), QStringLiteral("1 Գրիգորյան Նարե Արմենի 5.3.2016 0"));
    }

    // The encoding found is shown, and the user may read the file in another.
    void encodingShownAndChosen()
    {
        School school;
        // This file comes from the test data folder and is not written by sheet().
        school.main.fileNames.push_back(QStringLiteral(PELORIN_TEST_DATA_DIR "/spreadsheets/armscii8.csv"));
        QString detected;
        QStringList asUtf8;
        QStringList asArmscii;
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            selectClass(window, 0);
            whenModal<ImportPreview>([&](ImportPreview* preview) {
                detected = preview->encodingChoice()->currentText();
                QVERIFY(preview->encodingChoice()->isVisible());
                asArmscii = statuses(preview);
                preview->encodingChoice()->setFocus();
                QTRY_VERIFY(preview->encodingChoice()->hasFocus());
                // Home moves to the first entry of the encoding list, which this test takes to be
                // UTF-8. The statuses are read right after the key, without waiting, so the rows
                // must be read again while the choice changes.
                QTest::keyClick(preview->encodingChoice(), Qt::Key_Home);
                asUtf8 = statuses(preview);
                QVERIFY(!preview->importButton()->isEnabled());
                QTest::keyClick(preview, Qt::Key_Escape);
            });
            chooseFromContextMenu(studentList(window), -1, command);
        });
        QCOMPARE(detected, QStringLiteral("ARMSCII-8"));
        QCOMPARE(asArmscii, (QStringList {"2: Պատրաստ է", "3: Պատրաստ է"}));
        QCOMPARE(asUtf8.size(), 2);
        // The exact refusals are not compared; what matters is that no row read in the wrong
        // encoding counts as ready. The statuses are printed if one does.
        QVERIFY2(!asUtf8.join(u'\n').contains(QStringLiteral("Պատրաստ է")), qPrintable(asUtf8.join(u'\n')));
        QCOMPARE(storedStudents().size(), 1);
    }

    // A workbook of several sheets shows its first; the user may choose another.
    void sheetChosen()
    {
        School school;
        school.main.fileNames.push_back(QStringLiteral(PELORIN_TEST_DATA_DIR "/spreadsheets/students.ods"));
        QStringList sheets;
        QStringList first;
        QStringList second;
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            selectClass(window, 0);
            whenModal<ImportPreview>([&](ImportPreview* preview) {
                QComboBox* const choice = preview->sheetChoice();
                for (int index = 0; index < choice->count(); ++index)
                    sheets << choice->itemText(index);
                QVERIFY(choice->isEnabled());
                // The encoding choice is shown for the CSV file in encodingShownAndChosen, but a
                // workbook must not offer it.
                QVERIFY(!preview->encodingChoice()->isVisible());
                first = statuses(preview) << preview->summary()->text();
                choice->setFocus();
                QTRY_VERIFY(choice->hasFocus());
                QTest::keyClick(choice, Qt::Key_Down);
                second = statuses(preview) << preview->summary()->text();
                QVERIFY(!preview->importButton()->isEnabled());
                QTest::keyClick(preview, Qt::Key_Escape);
            });
            chooseFromContextMenu(studentList(window), -1, command);
        });
        QCOMPARE(sheets, (QStringList {"Աշակերտներ", "Երկրորդ"}));
        // Rows 4 and 5 do not appear, yet the third student keeps the number 6, so a user can find
        // the row in the sheet.
        QCOMPARE(first,
                 (QStringList {"2: Պատրաստ է", "3: «Հայրանուն» դաշտը դատարկ է:", "6: Դպրոցում «12.5» դասարան չկա:",
                               "Պատրաստ՝ 1, մերժված՝ 2, արդեն դպրոցում՝ 0:"}));
        // The only entry is the summary: with three columns missing, the second sheet yields no
        // student rows at all.
        QCOMPARE(second, QStringList {"Աղյուսակում չեն գտնվել այս սյունակները՝ Հայրանուն, Սեռ, Ծննդյան ամսաթիվ:"});
        QCOMPARE(storedStudents().size(), 1);
    }

    // Fills the class list without selecting a class, which is why selectClass is not used. The
    // command must exist but be disabled, and become enabled by a click on a class alone, without
    // the menu being opened.
    void commandNeedsAClass()
    {
        School school;
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            window->session().schoolId = 37;
            window->classes()->FillClassList();
            // actions() returns a new list at each call, so it is kept in a local: begin and end
            // must belong to the same list.
            const auto actions = studentList(window)->actions();
            const auto found = std::find_if(actions.begin(), actions.end(),
                                            [](const QAction* action) { return action->text() == command; });
            QVERIFY(found != actions.end());
            QVERIFY(!(*found)->isEnabled());
            clickRow(classList(window), 0);
            QVERIFY((*found)->isEnabled());
        });
    }
};

QTEST_MAIN(TestImportWindow)
#include "tst_importwindow.moc"
