/*
 * Runs the application twice in one process on the same TestHome: the first run enters a new
 * school in the main window and confirms it, the second starts with the path of the school file
 * that the first one created. Inside each run look() copies what the window shows into a
 * WindowView before the window closes. The comparisons follow once that run's application object
 * is gone, and the second view has to repeat the choice, details, state and file of the first.
 */
#include "app/cpelorinapp.h"
#include "main/cpelorindlg.h"
#include "main/mainmessages.h"
#include "main/maintoolbar.h"
#include "res/maindialogids.h"
#include "res/resourceids.h"
#include "storage/workfolder.h"
#include "support/messagerecord.h"
#include "support/modal.h"
#include "support/testhome.h"
#include "support/unexpecteddialogs.h"
#include "ui/cmesage.h"
#include "ui/dropdownlist.h"
#include "ui/listview.h"

#include <QAction>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolBar>

namespace {

void choose(DropDownList* list, int index)
{
    list->setFocus();
    list->setCurrentIndex(index);
    // A Qt combo box emits activated only for a user's choice, not for setCurrentIndex, so the
    // signal is sent by hand to reach the handlers a real pick would.
    Q_EMIT list->activated(index);
}

void type(QWidget* field, const QString& text)
{
    field->setFocus();
    // Each character goes out as its own press and release. The text carries the character and the
    // key code stays unknown, so Armenian letters need no key mapping.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

struct WindowView
{
    QStringList choice; // state, region, school
    QStringList details;
    // Stays at -1 if the window callback never ran, so the later check for 0 classes cannot pass
    // by accident.
    int classes = -1;
    SchoolState state = SchoolState::Editing;
    QString schoolFile;
};

WindowView look(CPelorinDlg* window)
{
    WindowView view;
    // The order matters: the file name check takes choice[0] as the state and choice[2] as the
    // school.
    for (int id : {IDC_STATE_LIST, IDC_REGION_LIST, IDC_SCHOOL_LIST})
        view.choice << window->item<DropDownList>(id)->currentText();
    for (int id : {IDC_DIRECTOR_LAST_NAME, IDC_DIRECTOR_FIRST_NAME, IDC_EMAIL, IDC_PHONE})
        view.details << window->item<QLineEdit>(id)->text();
    view.classes = window->item<ListView>(IDC_CLASS_LIST)->itemCount();
    view.state = window->session().schoolState;
    view.schoolFile = window->session().schoolFile;
    return view;
}

} // namespace

class TestTypicalRun : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { failOnUnexpectedDialogs(); }
    void cleanup() { failOnUnexpectedDialogs(); }
    void newSchoolSurvivesARestart()
    {
        TestHome home;
        QStringList messages;
        recordMessages(messages);
        const QStringList details {"Մկրտչյան", "Լիլիթ", "gyumri5@school.am", "(0312) 3-12-45"};

        WindowView first;
        {
            CPelorinApp app({QStringLiteral("pelorin")});
            // Queued before InitInstance, because the window is driven while that call is still
            // running and first is read as soon as it returns.
            whenModal<CPelorinDlg>([&](CPelorinDlg* window) {
                toolbarCommand(window->findChild<QToolBar*>(), ResourceId::CommandNew)->trigger();
                choose(window->item<DropDownList>(IDC_STATE_LIST), 3);
                choose(window->item<DropDownList>(IDC_REGION_LIST), 1);
                choose(window->item<DropDownList>(IDC_SCHOOL_LIST), 2);
                const int fields[] = {IDC_DIRECTOR_LAST_NAME, IDC_DIRECTOR_FIRST_NAME, IDC_EMAIL, IDC_PHONE};
                for (int i = 0; i < 4; ++i)
                    type(window->GetDlgItem(fields[i]), details[i]);
                QTest::mouseClick(window->item<QPushButton>(IDOK), Qt::LeftButton);
                first = look(window);
                window->close();
            });
            app.InitInstance();
        }

        QCOMPARE(first.details, details);
        QCOMPARE(first.state, SchoolState::Confirmed);
        const QString schoolFile = first.schoolFile;
        QCOMPARE(QFileInfo(schoolFile).absolutePath(), home.path());
        // Only the school part loses the characters listed in the pattern: a school shown as "No.
        // 5/2" would add "No 52" after the state and the underscore.
        QCOMPARE(QFileInfo(schoolFile).fileName(),
                 first.choice[0] + '_' + QString(first.choice[2]).remove(QRegularExpression("[\\\\/:*?\"<>|.]"))
                     + ".dprc");
        QCOMPARE(messages, QStringList {MainMessage::schoolFileCreated(schoolFile)});
        // Only the single-instance lock stays; no data is left behind.
        QCOMPARE(QDir(home.workFolder()).entryList(QDir::Files), QStringList {"kuku.lock"});

        WindowView second;
        {
            CPelorinApp app({QStringLiteral("pelorin"), schoolFile});
            whenModal<CPelorinDlg>([&](CPelorinDlg* window) {
                second = look(window);
                window->close();
            });
            app.InitInstance();
        }

        QCOMPARE(second.schoolFile, schoolFile);
        QCOMPARE(second.state, SchoolState::Confirmed);
        QCOMPARE(second.choice, first.choice);
        QCOMPARE(second.details, details);
        QCOMPARE(second.classes, 0);
        // The list is shared by both runs, so a size of 1 means that reopening the file raised no
        // further message.
        QCOMPARE(messages.size(), 1);
    }
};

QTEST_MAIN(TestTypicalRun)
#include "tst_typicalrun.moc"
