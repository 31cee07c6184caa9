/*
 * Tests the student search on two levels: matching on a loaded StudentSearch, then the main window
 * driven by simulated keys and clicks. Each test constructs a MainWindowFixture and then fills the
 * same small school through insertSchool. Window tests go through withSchoolShown, which hands
 * them a window with its class list filled; pressFind moves the focus to the field before anything
 * is typed. Results are compared as lists of strings, so a wrong order fails just like a wrong
 * match. The expected labels follow from the rows in insertSchool, and a change there has to be
 * carried into the data tables.
 */
#include "res/maindialogids.h"
#include "students/studentfindfield.h"
#include "students/studentmessages.h"
#include "students/studentsearch.h"
#include "support/listhelpers.h"
#include "support/mainwindowfixture.h"
#include "support/typing.h"

#include <QListWidget>
#include <QPushButton>

namespace {

void insertStudent(int classId, const QString& last, const QString& name, const QString& third, int day, int month,
                   int year)
{
    // Each arg call fills the lowest markers still left, so the calls must keep the column order:
    // class id, the three names in one call, then day, month and year. School 1 and Sex 0 are the
    // same for everyone.
    MainWindowFixture::execute(QStringLiteral("INSERT INTO Students (Class_ID, School_ID, LastName, Name, ThirdName, "
                                              "Day, Month, Year, Sex) VALUES (%1, 1, '%2', '%3', '%4', %5, %6, %7, 0)")
                                   .arg(classId)
                                   .arg(last, name, third)
                                   .arg(day)
                                   .arg(month)
                                   .arg(year));
}

// Three classes, 5Ա (id 1), 7Բ (2) and 10Ա (3), and five students, one of them with Latin names.
// Two share a last name, a third has it in her patronymic, two share a birthday.
void insertSchool()
{
    // The second and third values make the label: 7 with ClassName_ID 2 reads 7Բ, 10 with
    // ClassName_ID 1 reads 10Ա. The order of the rows gives the ids that the insertStudent calls
    // below rely on.
    MainWindowFixture::execute("INSERT INTO Classes (School_ID, SubClass_ID, ClassName_ID, ClassType_ID) VALUES "
                               "(1, 5, 1, 1), (1, 7, 2, 1), (1, 10, 1, 2)");
    // Արամ goes in before Աննա, though the tests expect Աննա first, so results left in insertion
    // order would fail.
    insertStudent(2, QStringLiteral("Պետրոսյան"), QStringLiteral("Արամ"), QStringLiteral("Գագիկի"), 5, 7, 2008);
    insertStudent(1, QStringLiteral("Պետրոսյան"), QStringLiteral("Աննա"), QStringLiteral("Արամի"), 12, 3, 2010);
    insertStudent(2, QStringLiteral("Սարգսյան"), QStringLiteral("Աննա"), QStringLiteral("Պետրոսի"), 12, 3, 2008);
    insertStudent(3, QStringLiteral("Հովհաննիսյան"), QStringLiteral("Լիլիթ"), QStringLiteral("Վահանի"), 1, 9, 2006);
    insertStudent(1, QStringLiteral("Smith"), QStringLiteral("Anna"), QStringLiteral("John"), 2, 2, 2010);
}

// Shortens each student to a form like "Պետրոսյան Արամ (7Բ)" and keeps the order of find, which
// the comparison therefore checks too.
QStringList labels(const QList<FoundStudent>& found)
{
    QStringList texts;
    for (const FoundStudent& student : found)
        texts << student.lastName + QLatin1Char(' ') + student.name + QStringLiteral(" (") + student.classLabel
                + QLatin1Char(')');
    return texts;
}

// Ctrl+F as the keyboard gives it, where the focus is.
void pressFind()
{
    // The key goes to whatever widget has the focus at this moment, so a test decides where Ctrl+F
    // is pressed by setting the focus first.
    QTest::keyClick(keyReceiver(), Qt::Key_F, Qt::ControlModifier);
}

// The main window with the fixture school chosen and its classes listed.
template<typename Body> void withSchoolShown(Body body)
{
    // The rows must be in the database before the window fills its class list from it.
    insertSchool();
    MainWindowFixture::withWindow([&](CPelorinDlg* window) {
        // The inserted classes belong to School_ID 1, so the session is set to that school before
        // the list is filled.
        window->session().schoolId = 1;
        window->classes()->FillClassList();
        // A failed QCOMPARE or QVERIFY in body returns from body alone; the code after the
        // callback still runs.
        body(window);
    });
}

// Reads the rows from top to bottom. A search without a match gives one row holding the notice,
// not an empty list.
QStringList foundTexts(const QListWidget* list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

} // namespace

// The _data slots supply the rows, and Qt Test runs the slot of the same name once for each row.
// Every run has its own fixture and its own insertSchool, so a student added by one test is not
// expected by another.
class TestFindStudent : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once before the first test, so it is in force for all of them.
    void initTestCase() { failOnUnexpectedDialogs(); }

    void findsByNamesAndDate_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("expected");
        const QString aram = QStringLiteral("Պետրոսյան Արամ (7Բ)");
        const QString anna = QStringLiteral("Պետրոսյան Աննա (5Ա)");
        const QString sargsyan = QStringLiteral("Սարգսյան Աննա (7Բ)");
        const QString lilit = QStringLiteral("Հովհաննիսյան Լիլիթ (10Ա)");
        const QString smith = QStringLiteral("Smith Anna (5Ա)");
        // The third student matches only by her patronymic, Պետրոսի. The order is by last name and
        // then name: Աննա comes before Արամ because ն precedes ր.
        QTest::newRow("part of a last name and a patronymic")
            << QStringLiteral("ետրոս") << QStringList {anna, aram, sargsyan};
        // Case is ignored in both directions. The full last name leaves out Սարգսյան, whose
        // patronymic Պետրոսի holds only the beginning of it.
        QTest::newRow("capital letters") << QStringLiteral("ՊԵՏՐՈՍՅԱՆ") << QStringList {anna, aram};
        QTest::newRow("a small first letter") << QStringLiteral("պետրոսյան") << QStringList {anna, aram};
        // Հովհաննիսյան is a near miss: it holds ննի, not ննա.
        QTest::newRow("part of a name") << QStringLiteral("ննա") << QStringList {anna, sargsyan};
        // Every word has to be found, in whichever order they are typed. Արամ fails on the first
        // word and Սարգսյան on the second, which leaves one student.
        QTest::newRow("two words") << QStringLiteral("աննա պետրոսյան") << QStringList {anna};
        QTest::newRow("two words, blanks around") << QStringLiteral("  Պետրոսյան \t Աննա ") << QStringList {anna};
        // Each word alone would find someone, but no single student has both, so the words are not
        // alternatives.
        QTest::newRow("a word that no name holds with the other") << QStringLiteral("Լիլիթ Աննա") << QStringList {};
        QTest::newRow("a birth date") << QStringLiteral("12.03.2010") << QStringList {anna};
        QTest::newRow("a date without its zeros") << QStringLiteral("5.7.2008") << QStringList {aram};
        // A date cut short matches every year: 12.03.2010 and 12.03.2008 both qualify, listed by
        // last name and not by date.
        QTest::newRow("part of a date") << QStringLiteral("12.03") << QStringList {anna, sargsyan};
        QTest::newRow("a date and a name") << QStringLiteral("12.03 սարգ") << QStringList {sargsyan};
        QTest::newRow("a year") << QStringLiteral("2006") << QStringList {lilit};
        QTest::newRow("nothing found") << QStringLiteral("Գրիգորյան") << QStringList {};
        QTest::newRow("Latin letters") << QStringLiteral("SMI") << QStringList {smith};
        // Latin letters are not transliterated: "anna" finds Anna but neither of the two students
        // named Աննա.
        QTest::newRow("Latin letters find no Armenian name") << QStringLiteral("anna") << QStringList {smith};
        // A query without any word finds nobody, rather than everybody.
        QTest::newRow("blanks only") << QStringLiteral("   ") << QStringList {};
    }
    void findsByNamesAndDate()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, expected);
        MainWindowFixture fixture;
        insertSchool();
        // No window is needed here. The session is connected before load gets its recordset and
        // connection string, and the students are already inserted by then, as find is given
        // nothing but the query.
        fixture.session().connect();
        StudentSearch search;
        search.load(fixture.session().recordset(), fixture.session().connectionString());
        QCOMPARE(labels(search.find(query)), expected);
    }

    // Typed into the window's field with real keys: the list below it shows each found student
    // with the class, and Enter (after Down as often as given) selects that class and student.
    void enterShowsTheStudentInTheLists_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("downs");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("classLabel");
        QTest::addColumn<QString>("student");
        // A row shows the patronymic, the date with its zeros and the class, so that students with
        // the same last name can be told apart.
        const QStringList petros {QStringLiteral("Պետրոսյան Աննա Արամի, 12.03.2010 — 5Ա դասարան"),
                                  QStringLiteral("Պետրոսյան Արամ Գագիկի, 05.07.2008 — 7Բ դասարան"),
                                  QStringLiteral("Սարգսյան Աննա Պետրոսի, 12.03.2008 — 7Բ դասարան")};
        QTest::newRow("the first found") << QStringLiteral("ետրոս") << 0 << petros << QStringLiteral("5Ա")
                                         << QStringLiteral("Պետրոսյան Աննա");
        QTest::newRow("the third found") << QStringLiteral("ետրոս") << 2 << petros << QStringLiteral("7Բ")
                                         << QStringLiteral("Սարգսյան Աննա");
        // Seven presses on three rows must end on the third. If the selection wrapped round, it
        // would stop on the second, Պետրոսյան Արամ, and the row would fail.
        QTest::newRow("Down stops at the last")
            << QStringLiteral("ետրոս") << 7 << petros << QStringLiteral("7Բ") << QStringLiteral("Սարգսյան Աննա");
        // Typed without zeros, shown with them: 1.9.2006 is listed as 01.09.2006.
        QTest::newRow("a date") << QStringLiteral("1.9.2006") << 0
                                << QStringList {QStringLiteral("Հովհաննիսյան Լիլիթ Վահանի, 01.09.2006 — 10Ա դասարան")}
                                << QStringLiteral("10Ա") << QStringLiteral("Հովհաննիսյան Լիլիթ");
        QTest::newRow("Latin letters") << QStringLiteral("Smith") << 0
                                       << QStringList {QStringLiteral("Smith Anna John, 02.02.2010 — 5Ա դասարան")}
                                       << QStringLiteral("5Ա") << QStringLiteral("Smith Anna");
    }
    void enterShowsTheStudentInTheLists()
    {
        QFETCH(QString, typed);
        QFETCH(int, downs);
        QFETCH(QStringList, shown);
        QFETCH(QString, classLabel);
        QFETCH(QString, student);
        MainWindowFixture fixture;
        withSchoolShown([&](CPelorinDlg* window) {
            // The focus starts in another widget, so that the check after pressFind proves it
            // moved.
            classList(window)->setFocus();
            QListWidget* const found = window->findField()->foundList();
            pressFind();
            QCOMPARE(QApplication::focusWidget(), window->findField()->field());
            typeText(keyReceiver(), typed);
            QCOMPARE(window->findField()->field()->text(), typed);
            QVERIFY(found->isVisible());
            QCOMPARE(foundTexts(found), shown);
            // The first row is already the current one: no Down takes row 0, two take row 2.
            for (int down = 0; down < downs; ++down)
                QTest::keyClick(keyReceiver(), Qt::Key_Down);
            // Enter closes the found list only; the main window has to stay open.
            pressEnter(keyReceiver());
            QVERIFY(!found->isVisible());
            QVERIFY(window->isVisible());
            QCOMPARE(window->classes()->chosenClassLabel(), classLabel);
            // The class list shows the label in two columns, such as 7 and Բ, so they are joined
            // before comparing.
            QCOMPARE(selectedRowText(classList(window), 0) + selectedRowText(classList(window), 1), classLabel);
            ListView* const students = studentList(window);
            // Columns 1 and 2 of the student list hold the last name and the name.
            QCOMPARE(selectedRowText(students, 1) + QLatin1Char(' ') + selectedRowText(students, 2), student);
            // The exact state is compared: the row must be selected and focused, as if the user
            // had clicked it.
            QCOMPARE(students->itemState(students->selectionMark()), int(ListView::Selected | ListView::Focused));
            QCOMPARE(QApplication::focusWidget(), students);
            // The session has to follow the selection, not just the lists on screen.
            QCOMPARE(window->session().classId, window->classes()->chosenClassId());
            // The student's commands act on the student found.
            QVERIFY(window->GetDlgItem(IDC_EDIT_STUDENT)->isEnabled());
        });
    }

    // A click on a found student chooses it as Enter does.
    void aClickShowsTheStudent()
    {
        MainWindowFixture fixture;
        withSchoolShown([&](CPelorinDlg* window) {
            pressFind();
            typeText(keyReceiver(), QStringLiteral("ննա"));
            QListWidget* const found = window->findField()->foundList();
            QCOMPARE(found->count(), 2);
            // An item view takes its mouse events on the viewport, and visualItemRect is in
            // viewport coordinates. Row 1 is Սարգսյան Աննա of 7Բ; row 0 would lead to 5Ա instead.
            QTest::mouseClick(found->viewport(), Qt::LeftButton, {}, found->visualItemRect(found->item(1)).center());
            QCOMPARE(window->classes()->chosenClassLabel(), QStringLiteral("7Բ"));
            QCOMPARE(selectedRowText(studentList(window), 1), QStringLiteral("Սարգսյան"));
        });
    }

    // Nothing found: the list says so, Enter selects nothing and leaves the field; Esc closes
    // the list, a second Esc empties the field, and the window stays.
    void nothingFoundAndEsc()
    {
        MainWindowFixture fixture;
        withSchoolShown([&](CPelorinDlg* window) {
            QLineEdit* const field = window->findField()->field();
            QListWidget* const found = window->findField()->foundList();
            pressFind();
            typeText(keyReceiver(), QStringLiteral("Գրիգ"));
            QVERIFY(found->isVisible());
            // The notice is itself a row of the list, so Enter has something to land on and must
            // still choose nothing.
            QCOMPARE(foundTexts(found), QStringList {StudentMessage::noneFound});
            pressEnter(keyReceiver());
            QCOMPARE(QApplication::focusWidget(), field);
            // No class was chosen before the search, so -1 shows that Enter left the class list
            // alone.
            QCOMPARE(window->classes()->chosenRow(), -1);
            QTest::keyClick(keyReceiver(), Qt::Key_Escape);
            QVERIFY(!found->isVisible());
            // The first Esc must keep the text, so the user can go on editing the query.
            QCOMPARE(field->text(), QStringLiteral("Գրիգ"));
            QTest::keyClick(keyReceiver(), Qt::Key_Escape);
            QCOMPARE(field->text(), QString());
            QVERIFY(window->isVisible());
            // A search without a match is reported in the list alone, with no message recorded by
            // the fixture.
            QCOMPARE(fixture.messages, std::deque<QString>());
        });
    }

    // A student added while the window shows is found the next time the field takes the focus.
    void findsWhatWasAddedSince()
    {
        MainWindowFixture fixture;
        withSchoolShown([&](CPelorinDlg* window) {
            pressFind();
            typeText(keyReceiver(), QStringLiteral("Գրիգ"));
            // Shows that the student is absent before the insert, so the later match can only come
            // from the new row.
            QCOMPARE(window->findField()->foundList()->item(0)->text(), StudentMessage::noneFound);
            insertStudent(3, QStringLiteral("Գրիգորյան"), QStringLiteral("Նարեկ"), QStringLiteral("Աշոտի"), 3, 4, 2007);
            // Takes the focus away from the field; without this, Ctrl+F would not make the field
            // gain focus again.
            clickRow(classList(window), 0);
            pressFind();
            // The old query comes back selected, so typing replaces it. Otherwise the field would
            // hold ԳրիգԳրիգ and find nobody.
            QCOMPARE(window->findField()->field()->selectedText(), QStringLiteral("Գրիգ"));
            typeText(keyReceiver(), QStringLiteral("Գրիգ"));
            QCOMPARE(foundTexts(window->findField()->foundList()),
                     QStringList {QStringLiteral("Գրիգորյան Նարեկ Աշոտի, 03.04.2007 — 10Ա դասարան")});
        });
    }

    // Ctrl+F reaches the field from either list, and the field says so.
    void ctrlFFromEitherList_data()
    {
        QTest::addColumn<int>("listId");
        // The rows carry control ids, not widgets, because the window does not exist yet when the
        // table is built.
        QTest::newRow("the class list") << IDC_CLASS_LIST;
        QTest::newRow("the student list") << IDC_STUDENT_LIST;
    }
    void ctrlFFromEitherList()
    {
        QFETCH(int, listId);
        MainWindowFixture fixture;
        withSchoolShown([&](CPelorinDlg* window) {
            clickRow(classList(window), 0);
            window->GetDlgItem(listId)->setFocus();
            // Makes sure the list really took the focus, or the key press would start from
            // somewhere else.
            QCOMPARE(QApplication::focusWidget(), window->GetDlgItem(listId));
            pressFind();
            QLineEdit* const field = window->findField()->field();
            QCOMPARE(QApplication::focusWidget(), field);
            QVERIFY(field->placeholderText().contains(QStringLiteral("Ctrl+F")));
            // Compared along with the placeholder, so that the hint and the real shortcut cannot
            // drift apart.
            QCOMPARE(window->findField()->findAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
        });
    }
};

// The class with Q_OBJECT is defined in this .cpp, so the moc output has to be included after it.
QTEST_MAIN(TestFindStudent)
#include "tst_findstudent.moc"
