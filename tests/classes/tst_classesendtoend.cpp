/*
 * Runs the whole application twice on one school file to show that class changes reach the disk.
 * The first run creates a school, adds three classes, changes one, removes one and closes the
 * window; the second opens the saved file and must list the same classes. Each handler is
 * registered with whenModal before the call that opens its dialog, as that call returns only after
 * the dialog has closed. Results are carried between the runs in variables outside both
 * application blocks.
 */
#include "app/cpelorinapp.h"
#include "classeditorkit.h"
#include "classes/classmessages.h"
#include "main/maintoolbar.h"
#include "res/maindialogids.h"
#include "support/listhelpers.h"
#include "support/unexpecteddialogs.h"
#include "ui/listview.h"

#include <QToolBar>

using namespace ClassEditorKit;

namespace {

// Sends each character as the text of a key event with an unknown key, so Armenian letters need no
// key code of their own.
void typeInto(QWidget* field, const QString& text)
{
    field->setFocus();
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Clicks a button of the main window that opens the class editor, and acts in the editor.
void throughEditor(CPelorinDlg* window, int button, const std::function<void(CClasses*)>& action)
{
    // Captured by reference, which works because the click below does not return before the editor
    // is closed. The helper presses OK itself, so the action only makes choices.
    bool shown = false;
    whenModal<CClasses>([&](CClasses* editor) {
        shown = true;
        action(editor);
        clickButton(editor, IDOK);
    });
    QTest::mouseClick(window->item<QPushButton>(button), Qt::LeftButton);
    QVERIFY(shown);
}

} // namespace

// A new school gets its classes through the window's buttons; they are in its school file when
// it is opened again.
class TestClassesEndToEnd : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { failOnUnexpectedDialogs(); }
    // The test installs its own message hook, so the setup is repeated afterwards; Qt Test runs
    // cleanup even when a test fails.
    void cleanup() { failOnUnexpectedDialogs(); }
    void classesSurviveReopening()
    {
        // Declared before both applications, so it outlives them and the second run finds what the
        // first one saved.
        TestHome home;
        std::deque<QString> messages;
        // Answers OK to every message, which also confirms the removal, and keeps the texts for
        // the count at the end.
        CMesage::setTestHook([&](const CMesage& message) {
            messages.push_back(message.m_strText);
            return IDOK;
        });

        QStringList afterWork;
        QString schoolFile;
        {
            CPelorinApp app({QStringLiteral("pelorin")});
            whenModal<CPelorinDlg>([&](CPelorinDlg* window) {
                toolbarCommand(window->findChild<QToolBar*>(), ResourceId::CommandNew)->trigger();
                MainWindowFixture::choose(window->item<DropDownList>(IDC_STATE_LIST), 2);
                MainWindowFixture::choose(window->item<DropDownList>(IDC_REGION_LIST), 1);
                MainWindowFixture::choose(window->item<DropDownList>(IDC_SCHOOL_LIST), 1);
                typeInto(window->GetDlgItem(IDC_DIRECTOR_LAST_NAME), QStringLiteral("Հովհաննիսյան"));
                typeInto(window->GetDlgItem(IDC_DIRECTOR_FIRST_NAME), QStringLiteral("Նարե"));
                typeInto(window->GetDlgItem(IDC_EMAIL), QStringLiteral("school@example.am"));
                typeInto(window->GetDlgItem(IDC_PHONE), QStringLiteral("010-555555"));
                // Pressed once the school and contact fields are filled; the session then names
                // the school file and classes can be added.
                QTest::mouseClick(window->item<QPushButton>(IDOK), Qt::LeftButton);
                schoolFile = window->session().schoolFile;
                QVERIFY(window->GetDlgItem(IDC_ADD_CLASS)->isEnabled());

                throughEditor(window, IDC_ADD_CLASS, [](CClasses* editor) {
                    chooseNumber(editor, 10);
                    clickType(editor, 3);
                    chooseName(editor, 2);
                });
                throughEditor(window, IDC_ADD_CLASS, [](CClasses* editor) {
                    chooseNumber(editor, 5);
                    chooseName(editor, 1);
                });
                // Only the number is chosen, so the editor's defaults apply: ordinary type and the
                // name Ա, which is free for 11 although 5 already uses it.
                throughEditor(window, IDC_ADD_CLASS, [](CClasses* editor) { chooseNumber(editor, 11); });
                // Added as 10, 5, 11 but listed by number.
                QCOMPARE(listedClasses(window), QStringList({"5 Ա Սովորական", "10 Բ Հումանիտար", "11 Ա Սովորական"}));

                // Class 5 Ա becomes 12 Գ, economics.
                clickRow(classList(window), rowShowing(classList(window), "5 Ա Սովորական", u' '));
                throughEditor(window, IDC_EDIT_CLASS, [](CClasses* editor) {
                    chooseNumber(editor, 12);
                    clickType(editor, 5);
                    chooseName(editor, 3);
                });
                // The class moves from row 0 to row 2, behind 10 and 11, and the selection must
                // follow. Rows are therefore looked up by their text.
                QCOMPARE(classList(window)->selectionMark(), rowShowing(classList(window), "12 Գ Տնտեսագիտական", u' '));

                clickRow(classList(window), rowShowing(classList(window), "11 Ա Սովորական", u' '));
                QTest::mouseClick(window->item<QPushButton>(IDC_DELETE_CLASS), Qt::LeftButton);
                // Read before close(), while the window still has its list.
                afterWork = listedClasses(window);
                window->close();
            });
            app.InitInstance();
        }
        QVERIFY(!schoolFile.isEmpty());
        QCOMPARE(afterWork, QStringList({"10 Բ Հումանիտար", "12 Գ Տնտեսագիտական"}));

        QStringList reopened;
        {
            // The file is passed as an argument, so the window lists its classes without any
            // command being used.
            CPelorinApp app({QStringLiteral("pelorin"), schoolFile});
            whenModal<CPelorinDlg>([&](CPelorinDlg* window) {
                reopened = listedClasses(window);
                window->close();
            });
            app.InitInstance();
        }
        QCOMPARE(reopened, afterWork);
        // Other messages may have been recorded as well, so only the question about 11Ա is
        // counted, and it must occur once.
        QCOMPARE(std::count(messages.begin(), messages.end(), ClassMessage::confirmDelete(QStringLiteral("11Ա"))), 1);
    }
};

QTEST_MAIN(TestClassesEndToEnd)
#include "tst_classesendtoend.moc"
