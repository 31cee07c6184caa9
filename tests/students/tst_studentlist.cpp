#include "res/maindialogids.h"
#include "support/listclicks.h"
#include "support/mainwindowfixture.h"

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

ListView* studentList(CPelorinDlg* window)
{
    return window->item<ListView>(IDC_STUDENT_LIST);
}

// The student list of the first class.
ListView* listFirstClass(CPelorinDlg* window)
{
    g_strClassId = QStringLiteral("1");
    window->FillStudents();
    return studentList(window);
}

QStringList rowTexts(ListView* list, int row)
{
    QStringList texts;
    for (int column = 0; column < list->columnCount(); ++column)
        texts << list->itemText(row, column);
    return texts;
}

} // namespace

class TestStudentList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowsInNameOrder()
    {
        MainWindowFixture fixture;
        insertClassesAndStudents();
        MainWindowFixture::withWindow([](CPelorinDlg* window) {
            ListView* list = listFirstClass(window);
            QCOMPARE(list->itemCount(), 3);
            QCOMPARE(rowTexts(list, 0), (QStringList {"1", "Աբրահամյան", "Անի", "Սուրենի", "իգ", "1/12/2003"}));
            QCOMPARE(rowTexts(list, 1), (QStringList {"2", "Աբրահամյան", "Նարե", "Գագիկի", "իգ", "17/11/2004"}));
            QCOMPARE(rowTexts(list, 2), (QStringList {"3", "Սարգսյան", "Արամ", "Վահանի", "ար", "5/3/2003"}));
            QCOMPARE(list->itemData(0), 3);
            QCOMPARE(list->itemData(1), 2);
            QCOMPARE(list->itemData(2), 1);
            QCOMPARE(list->selectionMark(), -1);
            QVERIFY(!g_pRecordset->IsOpen());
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
            g_strClassId = classId;
            window->FillStudents();
            QCOMPARE(studentList(window)->itemCount(), 0);
            QVERIFY(!g_pRecordset->IsOpen());
        });
    }

    void clicksAndKeysEnableTheButtons()
    {
        MainWindowFixture fixture;
        insertClassesAndStudents();
        MainWindowFixture::withWindow([](CPelorinDlg* window) {
            ListView* list = listFirstClass(window);
            list->setFocus();

            clickRow(list, 1);
            for (int id : {IDC_ADD_STUDENT, IDC_EDIT_STUDENT, IDC_DELETE_STUDENT})
                QVERIFY(window->GetDlgItem(id)->isEnabled());
            QCOMPARE(list->selectionMark(), 1);

            clickRow(list, -1);
            QVERIFY(window->GetDlgItem(IDC_ADD_STUDENT)->isEnabled());
            QVERIFY(!window->GetDlgItem(IDC_EDIT_STUDENT)->isEnabled());
            QVERIFY(!window->GetDlgItem(IDC_DELETE_STUDENT)->isEnabled());

            // Any key, also in an emptied list, enables both again.
            list->deleteAllItems();
            QTest::keyClick(list, Qt::Key_A);
            QVERIFY(window->GetDlgItem(IDC_EDIT_STUDENT)->isEnabled());
            QVERIFY(window->GetDlgItem(IDC_DELETE_STUDENT)->isEnabled());
            QCOMPARE(list->selectionMark(), -1);
        });
    }

    void focusMovingOnKeepsOnlyTheStudentButtons_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("to edit") << IDC_EDIT_STUDENT << true;
        QTest::newRow("to delete") << IDC_DELETE_STUDENT << true;
        QTest::newRow("to add") << IDC_ADD_STUDENT << false;
        QTest::newRow("to the class list") << IDC_CLASS_LIST << false;
    }
    void focusMovingOnKeepsOnlyTheStudentButtons()
    {
        MainWindowFixture fixture;
        insertClassesAndStudents();
        QFETCH(int, target);
        QFETCH(bool, enabled);
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            ListView* list = listFirstClass(window);
            list->setFocus();
            clickRow(list, 0);
            window->GetDlgItem(target)->setFocus();
            QCOMPARE(window->GetDlgItem(IDC_EDIT_STUDENT)->isEnabled(), enabled);
            QCOMPARE(window->GetDlgItem(IDC_DELETE_STUDENT)->isEnabled(), enabled);
        });
    }

    void clickKeepsTheClassMarked()
    {
        MainWindowFixture fixture;
        insertClassesAndStudents();
        MainWindowFixture::withWindow([](CPelorinDlg* window) {
            window->FillClassList();
            auto* classes = window->item<ListView>(IDC_CLASS_LIST);
            clickRow(classes, 1);
            clickRow(studentList(window), -1);
            QCOMPARE(classes->selectionMark(), 1);
            QVERIFY(classes->itemState(1) & ListView::Selected);
        });
    }
};

QTEST_MAIN(TestStudentList)
#include "tst_studentlist.moc"
