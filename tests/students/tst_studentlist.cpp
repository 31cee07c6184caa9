#include "res/maindialogids.h"
#include "students/studentmessages.h"
#include "support/listhelpers.h"
#include "support/mainwindowfixture.h"
#include "support/modalwatch.h"
#include "support/unexpecteddialogs.h"

#include <QElapsedTimer>
#include <QPushButton>

namespace {

void insertStudent(int classId, const QString& last, const QString& name, const QString& third, int day, int month,
                   int year, bool male)
{
    MainWindowFixture::execute(QStringLiteral("INSERT INTO Students (Class_ID, School_ID, LastName, Name, ThirdName, "
                                              "Day, Month, Year, Sex) VALUES (%1, 1, '%2', '%3', '%4', %5, %6, %7, %8)")
                                   .arg(classId)
                                   .arg(last, name, third)
                                   .arg(day)
                                   .arg(month)
                                   .arg(year)
                                   .arg(male ? 1 : 0));
}

// Two classes; the first with three students, the second with one.
void insertClassesAndStudents()
{
    MainWindowFixture::execute("INSERT INTO Classes (School_ID, SubClass_ID, ClassName_ID, ClassType_ID) VALUES "
                               "(1, 5, 1, 1), (1, 6, 1, 1)");
    insertStudent(1, QStringLiteral("Սարգսյան"), QStringLiteral("Արամ"), QStringLiteral("Վահանի"), 5, 3, 2003, true);
    insertStudent(1, QStringLiteral("Աբրահամյան"), QStringLiteral("Նարե"), QStringLiteral("Գագիկի"), 17, 11, 2004,
                  false);
    insertStudent(1, QStringLiteral("Աբրահամյան"), QStringLiteral("Անի"), QStringLiteral("Սուրենի"), 1, 12, 2003,
                  false);
    insertStudent(2, QStringLiteral("Այլ"), QStringLiteral("Դասարան"), QStringLiteral("Աշակերտ"), 2, 2, 2002, true);
}

// The user picks the first class of the open school.
ListView* listFirstClass(CPelorinDlg* window)
{
    window->session().schoolId = 1;
    window->classes()->FillClassList();
    clickRow(classList(window), 0);
    return studentList(window);
}

bool editAndRemoveEnabled(CPelorinDlg* window)
{
    const bool edit = window->GetDlgItem(IDC_EDIT_STUDENT)->isEnabled();
    if (edit != window->GetDlgItem(IDC_DELETE_STUDENT)->isEnabled())
        qWarning("edit and remove disagree");
    return edit;
}

} // namespace

class TestStudentList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { failOnUnexpectedDialogs(); }
    void rowsInNameOrder()
    {
        MainWindowFixture fixture;
        insertClassesAndStudents();
        MainWindowFixture::withWindow([](CPelorinDlg* window) {
            ListView* list = listFirstClass(window);
            QCOMPARE(list->itemCount(), 3);
            QCOMPARE(rowTexts(list, 0), (QStringList {"1", "Աբրահամյան", "Անի", "Սուրենի", "իգ", "01.12.2003"}));
            QCOMPARE(rowTexts(list, 1), (QStringList {"2", "Աբրահամյան", "Նարե", "Գագիկի", "իգ", "17.11.2004"}));
            QCOMPARE(rowTexts(list, 2), (QStringList {"3", "Սարգսյան", "Արամ", "Վահանի", "ար", "05.03.2003"}));
            QCOMPARE(list->itemData(0), 3);
            QCOMPARE(list->itemData(1), 2);
            QCOMPARE(list->itemData(2), 1);
            QCOMPARE(list->selectionMark(), -1);
            QVERIFY(!window->session().recordset().IsOpen());
        });
    }

    void noClassNoRows_data()
    {
        QTest::addColumn<QString>("classId");
        QTest::newRow("none current") << QStringLiteral("-1");
        QTest::newRow("class without students") << QStringLiteral("7");
    }
    void noClassNoRows()
    {
        MainWindowFixture fixture;
        insertClassesAndStudents();
        QFETCH(QString, classId);
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            listFirstClass(window);
            window->session().classId = classId.toInt();
            window->students()->FillStudents();
            QCOMPARE(studentList(window)->itemCount(), 0);
            QVERIFY(!window->session().recordset().IsOpen());
        });
    }

    // Edit and remove are on exactly while a student row is highlighted.
    void buttonsFollowTheHighlightedStudent()
    {
        MainWindowFixture fixture;
        insertClassesAndStudents();
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            ListView* list = listFirstClass(window);
            QVERIFY(!editAndRemoveEnabled(window));
            list->setFocus();

            clickRow(list, 1);
            QVERIFY(editAndRemoveEnabled(window));
            QVERIFY(window->GetDlgItem(IDC_ADD_STUDENT)->isEnabled());
            QCOMPARE(list->selectionMark(), 1);

            clickRow(list, -1);
            QVERIFY(window->GetDlgItem(IDC_ADD_STUDENT)->isEnabled());
            QVERIFY(!editAndRemoveEnabled(window));
            QCOMPARE(list->selectionMark(), -1);
            // Their keys do nothing either.
            const ModalWatch watch(window);
            QTest::keyClick(list, Qt::Key_F2);
            QTest::keyClick(list, Qt::Key_Delete);
            QTest::qWait(50);
            QCOMPARE(watch.seen(), QStringList());
            QVERIFY(fixture.messages.empty());

            QTest::keyClick(list, Qt::Key_Down);
            QVERIFY(editAndRemoveEnabled(window));
            QCOMPARE(list->selectionMark(), 2);

            // A key in an emptied list finds no student to act on.
            list->deleteAllItems();
            QTest::keyClick(list, Qt::Key_Delete);
            QCOMPARE(list->selectionMark(), -1);
            QVERIFY(fixture.messages.empty());
        });
    }

    void focusMovingOnKeepsTheStudentButtons_data()
    {
        QTest::addColumn<int>("target");
        QTest::newRow("to edit") << IDC_EDIT_STUDENT;
        QTest::newRow("to delete") << IDC_DELETE_STUDENT;
        QTest::newRow("to add") << IDC_ADD_STUDENT;
        QTest::newRow("to the class list") << IDC_CLASS_LIST;
    }
    void focusMovingOnKeepsTheStudentButtons()
    {
        MainWindowFixture fixture;
        insertClassesAndStudents();
        QFETCH(int, target);
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            ListView* list = listFirstClass(window);
            list->setFocus();
            clickRow(list, 0);
            window->GetDlgItem(target)->setFocus();
            QTRY_VERIFY(window->GetDlgItem(target)->hasFocus());
            QVERIFY(editAndRemoveEnabled(window));
            QVERIFY(list->itemState(0) & ListView::Selected);
        });
    }

    // A class of the most students the list holds is listed within seconds; one more, and the
    // class is refused with its size named, at once, and the window still closes when asked.
    void largeClassListedOrRefused_data()
    {
        QTest::addColumn<int>("students");
        QTest::addColumn<int>("listed");
        QTest::addColumn<QString>("message");
        QTest::newRow("the most the list holds") << 100'000 << 100'000 << QString();
        QTest::newRow("one more") << 100'001 << 0 << StudentMessage::tooManyToList(100'001, 100'000);
        QTest::newRow("a million") << 1'000'000 << 0 << StudentMessage::tooManyToList(1'000'000, 100'000);
    }
    void largeClassListedOrRefused()
    {
        QFETCH(int, students);
        QFETCH(int, listed);
        QFETCH(QString, message);
        constexpr qint64 LimitMilliseconds = 20'000;
        MainWindowFixture fixture;
        MainWindowFixture::execute(
            QStringLiteral("INSERT INTO Classes (School_ID, SubClass_ID, ClassName_ID, ClassType_ID) VALUES (1, 5, "
                           "1, 1); INSERT INTO Students (Class_ID, School_ID, LastName, Name, ThirdName, Day, Month, "
                           "Year, Sex) WITH RECURSIVE number(value) AS (SELECT 1 UNION ALL SELECT value + 1 FROM "
                           "number WHERE value < %1) SELECT 1, 1, 'Ազգանուն' || value, 'Անուն', 'Հայրանուն', 1, 2, "
                           "2010, 1 FROM number")
                .arg(students));
        QElapsedTimer timer;
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            timer.start();
            const ListView* const list = listFirstClass(window);
            QCOMPARE(list->itemCount(), listed);
            QVERIFY2(timer.elapsed() < LimitMilliseconds, qPrintable(QString::number(timer.elapsed())));
            window->close();
            QVERIFY(!window->isVisible());
        });
        QCOMPARE(fixture.messages, message.isEmpty() ? std::deque<QString>() : std::deque<QString> {message});
        QVERIFY(fixture.reports.empty());
    }

    void clickKeepsTheClassMarked()
    {
        MainWindowFixture fixture;
        insertClassesAndStudents();
        MainWindowFixture::withWindow([](CPelorinDlg* window) {
            window->session().schoolId = 1;
            window->classes()->FillClassList();
            auto* classes = classList(window);
            clickRow(classes, 1);
            clickRow(studentList(window), -1);
            QCOMPARE(classes->selectionMark(), 1);
            QVERIFY(classes->itemState(1) & ListView::Selected);
        });
    }
};

QTEST_MAIN(TestStudentList)
#include "tst_studentlist.moc"
