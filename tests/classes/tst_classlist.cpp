#include "res/maindialogids.h"
#include "support/listclicks.h"
#include "support/mainwindowfixture.h"

namespace {

// Classes as (number, name id, type id), inserted in this order.
void insertClasses(std::initializer_list<std::array<int, 3>> classes)
{
    for (const auto& [number, nameId, typeId] : classes) {
        MainWindowFixture::execute(QStringLiteral("INSERT INTO Classes (School_ID, SubClass_ID, ClassName_ID, "
                                                  "ClassType_ID) VALUES (1, %1, %2, %3)")
                                       .arg(number)
                                       .arg(nameId)
                                       .arg(typeId));
    }
}

QString nameOf(int nameId)
{
    return MainWindowFixture::column(
               QStringLiteral("SELECT ClassName FROM NameOfClasses WHERE ClassName_ID=%1").arg(nameId))
        .value(0);
}

QString typeOf(int typeId)
{
    return MainWindowFixture::column(
               QStringLiteral("SELECT ClassTypeName FROM TypeOfClasses WHERE ClassType_ID=%1").arg(typeId))
        .value(0);
}

ListView* classList(CPelorinDlg* window)
{
    return window->item<ListView>(IDC_CLASS_LIST);
}

} // namespace

class TestClassList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void emptyTable()
    {
        MainWindowFixture fixture;
        MainWindowFixture::withWindow([](CPelorinDlg* window) {
            g_nListRow = 5;
            window->FillClassList();
            QCOMPARE(classList(window)->itemCount(), 0);
            QCOMPARE(g_nListRow, -1);
            QVERIFY(!g_pRecordset->IsOpen());
        });
    }

    void orderedByNumberTypeAndName()
    {
        MainWindowFixture fixture;
        insertClasses({{10, 1, 3}, {2, 4, 1}, {10, 2, 1}, {10, 1, 1}, {11, 1, 2}, {2, 999, 1}, {3, 1, 99}});
        MainWindowFixture::withWindow([](CPelorinDlg* window) {
            window->FillClassList();
            ListView* list = classList(window);
            // Number, then type id, then name id; unknown names or types are left out.
            const QList<std::array<int, 4>> expected {
                {2, 4, 1, 2}, {10, 1, 1, 4}, {10, 2, 1, 3}, {10, 1, 3, 1}, {11, 1, 2, 5}};
            QCOMPARE(list->itemCount(), expected.size());
            for (int row = 0; row < expected.size(); ++row) {
                const auto& [number, nameId, typeId, classId] = expected[row];
                QCOMPARE(list->itemText(row, 0), QString::number(number));
                QCOMPARE(list->itemText(row, 1), nameOf(nameId));
                QCOMPARE(list->itemText(row, 2), typeOf(typeId));
                QCOMPARE(list->itemData(row), classId);
            }
            QCOMPARE(g_nListRow, expected.size());
            QCOMPARE(list->selectionMark(), -1);
            QVERIFY(!g_pRecordset->IsOpen());
        });
        QCOMPARE(MainWindowFixture::column("SELECT COUNT(*) FROM Classes"), QStringList {"7"});
    }

    void clickMakesTheClassCurrent()
    {
        MainWindowFixture fixture;
        insertClasses({{5, 1, 1}, {6, 2, 1}});
        MainWindowFixture::execute("INSERT INTO Students (Class_ID, School_ID, LastName, Name, ThirdName, Day, Month, "
                                   "Year, Sex) VALUES (2, 1, 'Բաբայան', 'Գոռ', 'Արմենի', 1, 2, 2010, 1)");
        MainWindowFixture::withWindow([](CPelorinDlg* window) {
            window->FillClassList();
            g_strClassId = QStringLiteral("-1");
            QVERIFY(!window->GetDlgItem(IDC_ADD_STUDENT)->isEnabled());
            clickRow(classList(window), 1);
            QCOMPARE(g_nClassRow, 1);
            QCOMPARE(g_strClassId, QStringLiteral("2"));
            QCOMPARE(window->item<ListView>(IDC_STUDENT_LIST)->itemCount(), 1);
            QVERIFY(window->GetDlgItem(IDC_ADD_STUDENT)->isEnabled());
            QCOMPARE(classList(window)->selectionMark(), 1);

            // The same row again changes nothing.
            window->item<ListView>(IDC_STUDENT_LIST)->deleteAllItems();
            clickRow(classList(window), 1);
            QCOMPARE(window->item<ListView>(IDC_STUDENT_LIST)->itemCount(), 0);

            // An arrow key moves to the other class.
            QTest::keyClick(classList(window), Qt::Key_Up);
            QCOMPARE(g_strClassId, QStringLiteral("1"));
            QCOMPARE(g_nClassRow, 0);
        });
    }

    void focusMarksTheRememberedRow()
    {
        MainWindowFixture fixture;
        insertClasses({{5, 1, 1}, {6, 2, 1}, {7, 3, 1}});
        MainWindowFixture::withWindow([](CPelorinDlg* window) {
            window->FillClassList();
            g_strClassId = QStringLiteral("-1");
            ListView* list = classList(window);

            // Never selected: row 0 is marked, nothing else happens.
            g_nClassRow = 0;
            window->OnClassListSetFocus();
            QCOMPARE(list->selectionMark(), 0);
            QVERIFY(list->itemState(0) & ListView::Selected);
            QVERIFY(window->GetDlgItem(IDC_ADD_STUDENT)->isEnabled());
            QCOMPARE(g_strClassId, QStringLiteral("-1"));
            QCOMPARE(window->item<ListView>(IDC_STUDENT_LIST)->itemCount(), 0);

            // After a refill the remembered position is marked, whatever class stands there now.
            g_nClassRow = 2;
            window->FillClassList();
            QCOMPARE(list->selectionMark(), -1);
            window->OnClassListKillFocus();
            QCOMPARE(list->selectionMark(), 2);
            QVERIFY(list->itemState(2) & ListView::Selected);

            // A position past the last row marks nothing.
            g_nClassRow = 7;
            window->FillClassList();
            window->OnClassListSetFocus();
            for (int row = 0; row < list->itemCount(); ++row)
                QVERIFY(!(list->itemState(row) & ListView::Selected));
        });
    }
};

QTEST_MAIN(TestClassList)
#include "tst_classlist.moc"
