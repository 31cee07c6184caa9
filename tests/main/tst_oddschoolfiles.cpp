#include "res/studentdialogids.h"
#include "students/cstudent.h"
#include "support/listhelpers.h"
#include "support/mainwindowfixture.h"

#include <QRegularExpression>

// School files as other tools write them: Null in columns declared NOT NULL, classes whose name
// or type has no row, class numbers outside 1 to 12. Each is opened through the main window as
// on a command line, and the school stays usable: its classes listed, their students reachable.

namespace {

QString tableSql(const QString& table)
{
    return MainWindowFixture::column(QStringLiteral("SELECT sql FROM sqlite_master WHERE name='%1'").arg(table))
        .value(0);
}

void setTableSql(const QString& table, const QString& sql)
{
    SqliteFile db(workingDatabasePath());
    QString quoted = sql;
    quoted.replace(u'\'', QStringLiteral("''"));
    QVERIFY2(db.execute(QStringLiteral("PRAGMA writable_schema=ON; UPDATE sqlite_master SET sql='%1' WHERE "
                                       "name='%2'; PRAGMA writable_schema=OFF")
                            .arg(quoted, table)),
             qPrintable(db.error()));
}

// Stores Null in a column declared NOT NULL, as a tool that ignores the declaration does: the
// declaration is lifted for the change and put back, so that the schema reads as the program's.
void storeNull(const QString& table, const QString& column, const QString& where)
{
    const QString declared = tableSql(table);
    QString lifted = declared;
    lifted.replace(QRegularExpression(QStringLiteral("(\\b%1\\s+\\w+)\\s+NOT NULL").arg(column)),
                   QStringLiteral("\\1"));
    QVERIFY2(lifted != declared, qPrintable(column));
    setTableSql(table, lifted);
    MainWindowFixture::execute(QStringLiteral("UPDATE %1 SET %2=NULL WHERE %3").arg(table, column, where));
    setTableSql(table, declared);
    // The engine takes a column declared NOT NULL for never Null in "IS NULL".
    QVERIFY(
        MainWindowFixture::column(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE typeof(%2)='null'").arg(table, column))
        != QStringList {QStringLiteral("0")});
}

// The crafted school: the stored choice of the first school, one class 7Բ with two students and
// the school's details; craft changes the database before it is saved as a school file.
QString craftSchoolFile(const TestHome& home, const std::function<void()>& craft)
{
    const QString workDir = g_szWorkDir;
    QTemporaryDir scratch;
    g_szWorkDir = scratch.path();
    const QString path = home.filePath(QStringLiteral("crafted.dprc"));
    if (OpenSchoolFile(QStringLiteral(PELORIN_TEMPLATE_FILE), checkSchoolSchema)) {
        MainWindowFixture::execute("UPDATE Sel SET StateSel=1, RegionSel=0, SchoolSel=0");
        MainWindowFixture::execute(
            "INSERT INTO Classes (School_ID, SubClass_ID, ClassName_ID, ClassType_ID) VALUES (1, 7, 2, 1)");
        MainWindowFixture::execute(
            "INSERT INTO Students (Class_ID, School_ID, LastName, Name, ThirdName, Day, Month, Year, Sex) "
            "VALUES (1, 1, 'Ավագյան', 'Արամ', 'Պետրոսի', 5, 3, 2003, 1), "
            "(1, 1, 'Բաբայան', 'Անի', 'Գագիկի', 7, 9, 2004, 0)");
        MainWindowFixture::execute("UPDATE Schools SET DirLastName='Սարգսյան', DirFirstName='Անի', Email='s@x.am', "
                                   "SchoolPhone='10'");
        craft();
        if (!SaveSchoolFile(path))
            qWarning("cannot save %s", qPrintable(path));
    }
    g_szWorkDir = workDir;
    return path;
}

using Craft = std::function<void()>;

const QStringList bothStudents {QStringLiteral("1|Ավագյան|Արամ|Պետրոսի|ար|05.03.2003"),
                                QStringLiteral("2|Բաբայան|Անի|Գագիկի|իգ|07.09.2004")};

} // namespace

Q_DECLARE_METATYPE(Craft)

class TestOddSchoolFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { failOnUnexpectedDialogs(); }

    void schoolStaysUsable_data()
    {
        QTest::addColumn<Craft>("craft");
        QTest::addColumn<QStringList>("classes"); // each row: number, name and type
        QTest::addColumn<QString>("classToOpen"); // the first column of the class row to click
        QTest::addColumn<QStringList>("students"); // its students' rows, the columns joined by '|'
        QTest::addColumn<bool>("choosesSchool"); // the user chooses the school first

        const QStringList usualClass {QStringLiteral("7 Բ Սովորական")};
        QTest::newRow("usual") << Craft([] {}) << usualClass << "7" << bothStudents << false;
        QTest::newRow("Null director's last name")
            << Craft([] { storeNull("Schools", "DirLastName", "1"); }) << usualClass << "7" << bothStudents << false;
        QTest::newRow("Null e-mail") << Craft([] { storeNull("Schools", "Email", "1"); }) << usualClass << "7"
                                     << bothStudents << false;
        QTest::newRow("Null last name") << Craft([] { storeNull("Students", "LastName", "Student_ID=2"); })
                                        << usualClass << "7"
                                        << QStringList {QStringLiteral("1||Անի|Գագիկի|իգ|07.09.2004"),
                                                        QStringLiteral("2|Ավագյան|Արամ|Պետրոսի|ար|05.03.2003")}
                                        << false;
        QTest::newRow("Null day") << Craft([] { storeNull("Students", "Day", "Student_ID=1"); }) << usualClass << "7"
                                  << QStringList {QStringLiteral("1|Ավագյան|Արամ|Պետրոսի|ար|00.03.2003"),
                                                  QStringLiteral("2|Բաբայան|Անի|Գագիկի|իգ|07.09.2004")}
                                  << false;
        QTest::newRow("Null sex") << Craft([] { storeNull("Students", "Sex", "Student_ID=1"); }) << usualClass << "7"
                                  << QStringList {QStringLiteral("1|Ավագյան|Արամ|Պետրոսի|իգ|05.03.2003"),
                                                  bothStudents.at(1)}
                                  << false;
        QTest::newRow("name id without a row")
            << Craft([] { MainWindowFixture::execute("UPDATE Classes SET ClassName_ID=99"); })
            << QStringList {QStringLiteral("7 ? Սովորական")} << "7" << bothStudents << false;
        QTest::newRow("Null type id") << Craft([] { storeNull("Classes", "ClassType_ID", "Class_ID=1"); })
                                      << QStringList {QStringLiteral("7 Բ ?")} << "7" << bothStudents << false;
        QTest::newRow("number 13, beside a usual class") << Craft([] {
            MainWindowFixture::execute("UPDATE Classes SET SubClass_ID=13");
            MainWindowFixture::execute("INSERT INTO Classes (School_ID, SubClass_ID, ClassName_ID, "
                                       "ClassType_ID) VALUES (1, 5, 1, 1)");
        }) << QStringList {QStringLiteral("5 Ա Սովորական"), QStringLiteral("13 Բ Սովորական")}
                                                         << "13" << bothStudents << false;
        QTest::newRow("number -1") << Craft([] { MainWindowFixture::execute("UPDATE Classes SET SubClass_ID=-1"); })
                                   << QStringList {QStringLiteral("-1 Բ Սովորական")} << "-1" << bothStudents << false;
        // The stored choice reads as the template's, no school: the user chooses it.
        QTest::newRow("Null stored state")
            << Craft([] { storeNull("Sel", "StateSel", "1"); }) << usualClass << "7" << bothStudents << true;
    }
    void schoolStaysUsable()
    {
        QFETCH(Craft, craft);
        QFETCH(QStringList, classes);
        QFETCH(QString, classToOpen);
        QFETCH(QStringList, students);
        QFETCH(bool, choosesSchool);
        MainWindowFixture fixture;
        const QString schoolFile = craftSchoolFile(fixture.home(), craft);
        // As the start-up does with the school file its command line names.
        QVERIFY(OpenSchoolFile(schoolFile, checkSchoolSchema).ok());
        MainWindowFixture::withWindow(
            [&](CPelorinDlg* window) {
                QCOMPARE(window->session().schoolFile, schoolFile);
                if (choosesSchool) {
                    for (const auto& [list, index] :
                         {std::pair {IDC_STATE_LIST, 1}, {IDC_REGION_LIST, 0}, {IDC_SCHOOL_LIST, 0}})
                        MainWindowFixture::choose(window->item<DropDownList>(list), index);
                }
                QCOMPARE(listRows(classList(window), u' '), classes);
                clickRow(classList(window), rowWithText(classList(window), 0, classToOpen));
                QCOMPARE(listRows(studentList(window), u'|'), students);
                clickRow(studentList(window), 0);
                QCOMPARE(window->students()->chosenRow(), 0);
                // The student's editor opens with the names the row shows.
                QStringList editorNames;
                whenModal<CStudent>([&](CStudent* editor) {
                    for (const int id : {IDC_STUDENT_LAST_NAME, IDC_STUDENT_NAME, IDC_STUDENT_PATRONYMIC})
                        editorNames << editor->item<QLineEdit>(id)->text();
                    QTest::keyClick(editor, Qt::Key_Escape);
                });
                QTest::keyClick(studentList(window), Qt::Key_F2);
                QCOMPARE(editorNames, students.first().split(u'|').mid(1, 3));
            },
            SchoolState::FromCommandLine, schoolFile);
        QCOMPARE(fixture.messages, std::deque<QString>());
        QCOMPARE(fixture.reports, std::deque<QString>());
    }
};

QTEST_MAIN(TestOddSchoolFiles)
#include "tst_oddschoolfiles.moc"
