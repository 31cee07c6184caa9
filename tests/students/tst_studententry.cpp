#include "app/cpelorinapp.h"
#include "main/maintoolbar.h"
#include "res/maindialogids.h"
#include "res/resourceids.h"
#include "support/listhelpers.h"
#include "support/studenteditor.h"
#include "support/unexpecteddialogs.h"
#include "ui/listview.h"

#include <QAction>
#include <QToolBar>

namespace {

struct Birth
{
    int day;
    int month;
    QString yearKeys; // 'u' Up, 'd' Down in the year edit, pressed after the month is chosen
};

// Enters a student as the user does: names typed key by key, month, year keys, day, sex.
void enterStudent(CStudent* editor, const StudentEntry& names, const Birth& birth)
{
    StudentEntry entry = names;
    entry.day = 0;
    entry.month = birth.month;
    entry.enterInto(editor);
    auto* const year = editor->item<QLineEdit>(IDC_STUDENT_YEAR);
    year->setFocus();
    for (const QChar key : birth.yearKeys)
        QTest::keyClick(year, key == QLatin1Char('u') ? Qt::Key_Up : Qt::Key_Down);
    MainWindowFixture::choose(editor->item<DropDownList>(IDC_STUDENT_DAY), birth.day - 1);
}

constexpr int LastNameColumn = 1;

void clickButton(CPelorinDlg* window, int id)
{
    QTest::mouseClick(window->item<QPushButton>(id), Qt::LeftButton);
}

} // namespace

// A school secretary enters a class of five, corrects one, removes one, and finds the four
// again when the school file is opened the next time.
class TestStudentEntry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { failOnUnexpectedDialogs(); }
    void cleanup() { failOnUnexpectedDialogs(); }
    void aClassOfFiveSurvivesTheSchoolFile()
    {
        TestHome home;
        CMesage::setTestHook([](const CMesage&) { return 1; });
        CStudent::setClock([] { return QDate(2012, 9, 1); });
        QString schoolFile;
        QStringList enteredRows;

        {
            CPelorinApp app({QStringLiteral("pelorin")});
            whenModal<CPelorinDlg>([&](CPelorinDlg* window) {
                toolbarCommand(window->findChild<QToolBar*>(), ResourceId::CommandNew)->trigger();
                MainWindowFixture::choose(window->item<DropDownList>(IDC_STATE_LIST), 3);
                MainWindowFixture::choose(window->item<DropDownList>(IDC_REGION_LIST), 1);
                MainWindowFixture::choose(window->item<DropDownList>(IDC_SCHOOL_LIST), 2);
                const QStringList details {"Մկրտչյան", "Լիլիթ", "school@example.am", "010-123456"};
                const int fields[] = {IDC_DIRECTOR_LAST_NAME, IDC_DIRECTOR_FIRST_NAME, IDC_EMAIL, IDC_PHONE};
                for (int i = 0; i < 4; ++i)
                    typeKeys(window->GetDlgItem(fields[i]), details[i]);
                clickButton(window, IDOK);
                schoolFile = window->session().schoolFile;
                QVERIFY(QFile::exists(schoolFile));

                // A third grade, made as the class editor would.
                MainWindowFixture::execute(QStringLiteral("INSERT INTO Classes (School_ID, SubClass_ID, ClassName_ID, "
                                                          "ClassType_ID) VALUES (%1, 3, 1, 1)")
                                               .arg(window->session().schoolId));
                window->classes()->FillClassList();
                auto* const classes = window->item<ListView>(IDC_CLASS_LIST);
                classes->setFocus();
                clickRow(classes, 0);

                const QList<std::pair<StudentEntry, Birth>> students {
                    {{"Մարտիրոսյան", "Սոնա", "Արմենի", 0, 0, 'f'}, {14, 2, ""}},
                    {{"Ավետիսյան", "Դավիթ", "Կարենի", 0, 0, 'm'}, {29, 2, "u"}},
                    {{"Հակոբյան", "Լիլիթ", "Աշոտի", 0, 0, 'f'}, {31, 12, "d"}},
                    {{"Գևորգյան", "Տիգրան", "Սամվելի", 0, 0, 'm'}, {1, 9, ""}},
                    {{"Եղիազարյան", "Մարիամ", "Տիգրանի", 0, 0, 'f'}, {30, 4, ""}},
                };
                EditorSteps steps;
                for (const auto& [names, birth] : students) {
                    steps.push_back([names, birth](CStudent* editor) {
                        enterStudent(editor, names, birth);
                        clickEditorButton(editor, IDOK);
                    });
                }
                steps.push_back([](CStudent* editor) { clickEditorButton(editor, IDCANCEL); });
                answerEditors(std::move(steps));
                clickButton(window, IDC_ADD_STUDENT);

                auto* const list = window->item<ListView>(IDC_STUDENT_LIST);
                QCOMPARE(list->itemCount(), 5);
                enteredRows = listRows(list, u'|');

                // Գևորգյան was married into another name and born a year earlier.
                list->setFocus();
                clickRow(list, rowWithText(list, LastNameColumn, "Գևորգյան"));
                answerEditors({[](CStudent* editor) {
                    auto* const lastName = editor->item<QLineEdit>(IDC_STUDENT_LAST_NAME);
                    lastName->setFocus();
                    lastName->selectAll();
                    QTest::keyClick(lastName, Qt::Key_Backspace);
                    typeKeys(lastName, "Ղազարյան");
                    editor->GetDlgItem(IDC_STUDENT_YEAR)->setFocus();
                    QTest::keyClick(editor->GetDlgItem(IDC_STUDENT_YEAR), Qt::Key_Down);
                    clickEditorButton(editor, IDOK);
                }});
                clickButton(window, IDC_EDIT_STUDENT);

                // Հակոբյան left the school.
                clickRow(list, rowWithText(list, LastNameColumn, "Հակոբյան"));
                clickButton(window, IDC_DELETE_STUDENT);
                QCOMPARE(list->itemCount(), 4);
                window->close();
            });
            app.InitInstance();
        }
        QCOMPARE(enteredRows,
                 (QStringList {"1|Ավետիսյան|Դավիթ|Կարենի|ար|29.02.2004", "2|Գևորգյան|Տիգրան|Սամվելի|ար|01.09.2003",
                               "3|Եղիազարյան|Մարիամ|Տիգրանի|իգ|30.04.2003", "4|Հակոբյան|Լիլիթ|Աշոտի|իգ|31.12.2002",
                               "5|Մարտիրոսյան|Սոնա|Արմենի|իգ|14.02.2003"}));

        QStringList reopenedRows;
        {
            CPelorinApp app({QStringLiteral("pelorin"), schoolFile});
            whenModal<CPelorinDlg>([&](CPelorinDlg* window) {
                auto* const classes = window->item<ListView>(IDC_CLASS_LIST);
                classes->setFocus();
                clickRow(classes, 0);
                reopenedRows = listRows(studentList(window), u'|');
                window->close();
            });
            app.InitInstance();
        }
        CStudent::setClock({});

        QCOMPARE(reopenedRows,
                 (QStringList {"1|Ավետիսյան|Դավիթ|Կարենի|ար|29.02.2004", "2|Եղիազարյան|Մարիամ|Տիգրանի|իգ|30.04.2003",
                               "3|Ղազարյան|Տիգրան|Սամվելի|ար|01.09.2002", "4|Մարտիրոսյան|Սոնա|Արմենի|իգ|14.02.2003"}));
    }
};

QTEST_MAIN(TestStudentEntry)
#include "tst_studententry.moc"
