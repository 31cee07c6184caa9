/*
 * Sends keys to the main window and checks which menu, command, dialog or focus answers them. A
 * test usually prepares a school file and the answers to coming questions in the fixture, then
 * opens the school with Ctrl+O and clicks a class and a student inside the withWindow lambda. That
 * order matters, since the student buttons wait for a class and the lists have no rows before a
 * school is open. The fixture feeds the file dialog and the questions and records both, so a test
 * can count them and compare their texts. Modal windows are met by a callback set with whenModal
 * before the key that opens them.
 */
#include "classes/cclasses.h"
#include "classes/classmessages.h"
#include "main/helpwindow.h"
#include "main/mainmessages.h"
#include "main/maintoolbar.h"
#include "reportwindows/linkedreportwindows.h"
#include "reportwindows/reportdialog.h"
#include "res/maindialogids.h"
#include "support/listhelpers.h"
#include "support/mainwindowfixture.h"
#include "support/typing.h"
#include "support/unexpecteddialogs.h"

#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

// The main window by keyboard: its menu bar, its keys and its Tab order.
namespace {

QMenuBar* menuBar(const CPelorinDlg* window)
{
    return window->findChild<QMenuBar*>();
}

// The index counts the titles from the left: 0 file, 1 class, 2 student, 3 help, the order that
// menuBarHoldsTheCommandsThemselves checks. It must be in range, as at() does not tolerate any
// other.
QMenu* menuAt(const CPelorinDlg* window, int index)
{
    return menuBar(window)->actions().at(index)->menu();
}

QAction* toolbarAction(const CPelorinDlg* window, int commandId)
{
    return toolbarCommand(window->findChild<QToolBar*>(), commandId);
}

// The widget a user's key would reach. Without a focused child the window itself takes it, so that
// QTest has a widget to send to. Ask again before a key, since a command may have moved the focus.
QWidget* keyTarget(CPelorinDlg* window)
{
    return window->focusWidget() ? window->focusWidget() : window;
}

// The entries of a menu without its separators.
QList<QAction*> entries(const QMenu* menu)
{
    // Keeps the menu's order, so an index into the result counts commands alone: in the class menu
    // 0 is add, 1 change, 2 remove and 3 the report, whatever separators stand between them.
    QList<QAction*> found;
    const auto actions = menu->actions();
    for (QAction* const action : actions) {
        if (!action->isSeparator())
            found << action;
    }
    return found;
}

// The school file of the fixture, opened by Ctrl+O.
void openByKeys(MainWindowFixture& fixture, CPelorinDlg* window, const QString& path)
{
    // Queued before the key, because the file dialog asks for its name while Ctrl+O is still being
    // handled.
    fixture.fileNames.push_back(path);
    pressCtrl(keyTarget(window), 'O');
    QCOMPARE(window->session().schoolFile, path);
}

// The school file's class and its student chosen as the user does.
void chooseClassAndStudent(CPelorinDlg* window)
{
    // The class comes first: the student list is filled by choosing it, and the second click needs
    // a row to land on.
    clickRow(classList(window), 0);
    clickRow(studentList(window), 0);
    QCOMPARE(studentList(window)->selectionMark(), 0);
}

// The report dialog that a key opens, told by its report's title and subject.
QStringList reportOpenedBy(const std::function<void()>& press)
{
    // The callback is set before the key is pressed, since a modal dialog holds up press() until
    // it closes. If no report dialog opens, the list stays empty and differs from the two strings
    // of expectedReport.
    QStringList seen;
    whenModal<CReportDialog>([&](CReportDialog* dialog) {
        const ReportTable report = dialog->report();
        seen << report.title << report.subject;
    });
    press();
    return seen;
}

// Builds the same kind of dialog from the window's own connection without showing it, and takes
// the two strings that reportOpenedBy collects. A class report passes -1 as the student.
QStringList expectedReport(const CPelorinDlg* window, ReportKind kind, int classId, int studentId)
{
    const CReportDialog dialog(nullptr, const_cast<CPelorinDlg*>(window)->session().connectionString(), kind, classId,
                               studentId);
    const ReportTable report = dialog.report();
    return {report.title, report.subject};
}

// The order Tab must follow, shared by both Tab tests: one expects all sixteen controls, the other
// just those enabled. A control added to the window's Tab order needs its place here too.
const int tabOrder[] = {
    IDC_STATE_LIST,          IDC_REGION_LIST,  IDC_SCHOOL_LIST,    IDC_DIRECTOR_LAST_NAME,
    IDC_DIRECTOR_FIRST_NAME, IDC_EMAIL,        IDC_PHONE,          IDOK,
    IDC_CLASS_LIST,          IDC_ADD_CLASS,    IDC_EDIT_CLASS,     IDC_DELETE_CLASS,
    IDC_ADD_STUDENT,         IDC_EDIT_STUDENT, IDC_DELETE_STUDENT, IDC_STUDENT_LIST,
};

// The controls that Tab reaches from the focused one, until it comes back.
QList<int> focusChain(CPelorinDlg* window, Qt::Key key)
{
    // The starting control opens the chain and is not added again when the focus returns to it.
    // With sixteen controls, fifteen keys add an id and the sixteenth ends the loop.
    QList<int> chain {controlId(window->focusWidget())};
    // The limit ends the walk when the focus is caught in a circle that misses the first control.
    // The chain then holds 41 ids and cannot match the expected order.
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(window->focusWidget(), key);
        const int id = controlId(window->focusWidget());
        if (id == chain.first())
            break;
        chain << id;
    }
    return chain;
}

} // namespace

class TestMainKeyboard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        failOnUnexpectedDialogs();
        // Set once before the first test, so that the source is in place when Ctrl+P opens a
        // report dialog.
        setReportWindowsSource(linkedReportWindows);
    }

    // The menus hold the toolbar's and the lists' own actions, not copies of them.
    void menuBarHoldsTheCommandsThemselves()
    {
        MainWindowFixture fixture;
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            QMenuBar* const bar = menuBar(window);
            QVERIFY(bar);
            QStringList titles;
            // The text keeps its ampersand, so this comparison also fixes the letters that open
            // the menus with Alt, which menusOpenByKeys sends.
            for (const QAction* const title : bar->actions())
                titles << title->text();
            QCOMPARE(titles, QStringList({"&Ֆայլ", "&Դասարան", "&Աշակերտ", "&Օգնություն"}));

            const QList<QAction*> file = entries(menuAt(window, 0));
            // These comparisons are of pointers. One shared action means that its enabled state,
            // its key and its text cannot differ between the menu and the toolbar or list.
            QCOMPARE(file.at(0), toolbarAction(window, ResourceId::CommandNew));
            QCOMPARE(file.at(1), toolbarAction(window, ResourceId::CommandOpen));
            QCOMPARE(file.last()->text(), QStringLiteral("Ե&լք"));
            QCOMPARE(entries(menuAt(window, 1)), classList(window)->actions());
            QCOMPARE(entries(menuAt(window, 2)), studentList(window)->actions());
            QCOMPARE(entries(menuAt(window, 3)), QList<QAction*> {toolbarAction(window, ResourceId::CommandHelp)});
            // The buttons' commands are there too, with the keys the lists take.
            QCOMPARE(classList(window)->actions().size(), 8);
            QCOMPARE(studentList(window)->actions().size(), 6);

            // Beside the toolbar, which keeps its row above the controls.
            const auto* toolbar = window->findChild<QToolBar*>();
            QCOMPARE(bar->geometry().top(), 0);
            QVERIFY(bar->isVisible());
            QVERIFY(bar->geometry().right() < toolbar->geometry().left());
            // The bar may reach up to three pixels into the group's top edge: with the group at
            // 30, a bottom of 33 passes and 34 fails.
            QVERIFY(bar->geometry().bottom() < window->GetDlgItem(IDC_SCHOOL_GROUP)->geometry().top() + 4);
        });
    }

    // Shown beside the entries: the keys of the commands.
    void entriesShowTheirKeys_data()
    {
        // The entry column is an index into entries(), so separators do not count.
        QTest::addColumn<int>("menu");
        QTest::addColumn<int>("entry");
        QTest::addColumn<QKeySequence>("keys");
        QTest::newRow("New") << 0 << 0 << QKeySequence(Qt::CTRL | Qt::Key_N);
        QTest::newRow("Open") << 0 << 1 << QKeySequence(Qt::CTRL | Qt::Key_O);
        // Insert, F2 and Delete appear in both the class and the student menu, so the list that
        // has the focus decides which command they run.
        QTest::newRow("add class") << 1 << 0 << QKeySequence(Qt::Key_Insert);
        QTest::newRow("change class") << 1 << 1 << QKeySequence(Qt::Key_F2);
        QTest::newRow("remove class") << 1 << 2 << QKeySequence(Qt::Key_Delete);
        // Print is the platform's standard key for printing, not a fixed combination, and the
        // action must carry the same one.
        QTest::newRow("class list report") << 1 << 3 << QKeySequence(QKeySequence::Print);
        QTest::newRow("add student") << 2 << 0 << QKeySequence(Qt::Key_Insert);
        QTest::newRow("change student") << 2 << 1 << QKeySequence(Qt::Key_F2);
        QTest::newRow("remove student") << 2 << 2 << QKeySequence(Qt::Key_Delete);
        QTest::newRow("results") << 2 << 3 << QKeySequence(Qt::Key_F4);
        QTest::newRow("help") << 3 << 0 << QKeySequence(Qt::Key_F1);
    }
    void entriesShowTheirKeys()
    {
        QFETCH(int, menu);
        QFETCH(int, entry);
        QFETCH(QKeySequence, keys);
        MainWindowFixture fixture;
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            const QAction* const action = entries(menuAt(window, menu)).at(entry);
            QCOMPARE(action->shortcut(), keys);
            // Two empty sequences would compare equal, for instance where a platform had no
            // standard key for Print, so an entry without a key must fail here.
            QVERIFY(!action->shortcut().isEmpty());
        });
    }

    void menusOpenByKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        // The text goes with the key as a keyboard would send it. F10 types nothing, so its text
        // is empty.
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("menu");
        QTest::newRow("F10") << int(Qt::Key_F10) << QString() << int(Qt::NoModifier) << 0;
        QTest::newRow("Alt+F") << int(Qt::Key_F) << "f" << int(Qt::AltModifier) << 0;
        QTest::newRow("Alt+D") << int(Qt::Key_D) << "d" << int(Qt::AltModifier) << 1;
        QTest::newRow("Alt+A") << int(Qt::Key_A) << "a" << int(Qt::AltModifier) << 2;
        QTest::newRow("Alt+O") << int(Qt::Key_O) << "o" << int(Qt::AltModifier) << 3;
        // The Armenian layout gives the letters' capitals as keys.
        QTest::newRow("Alt+Ֆ") << 0x556 << "ֆ" << int(Qt::AltModifier) << 0;
        QTest::newRow("Alt+Դ") << 0x534 << "դ" << int(Qt::AltModifier) << 1;
        QTest::newRow("Alt+Ա") << 0x531 << "ա" << int(Qt::AltModifier) << 2;
        QTest::newRow("Alt+Օ") << 0x555 << "օ" << int(Qt::AltModifier) << 3;
    }
    void menusOpenByKeys()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(int, modifiers);
        QFETCH(int, menu);
        MainWindowFixture fixture;
        const QString school = fixture.makeSchoolFile(QStringLiteral("school.dprc"), 1, 0, 0);
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            openByKeys(fixture, window, school);
            // A chosen class enables the first entry of the student menu as well, so the highlight
            // has an enabled entry to stand on in whichever menu opens.
            clickRow(classList(window), 0);
            // No popup may be open yet, or the one found after the key could be an older one.
            QVERIFY(!QApplication::activePopupWidget());
            // sendKeyEvent accepts the text beside the key, which keyClick with a Qt::Key does
            // not, and the Armenian rows need their own letters.
            QTest::sendKeyEvent(QTest::Click, keyTarget(window), Qt::Key(key), text, Qt::KeyboardModifiers(modifiers));
            // The menu may open after the key event has returned, so the comparison is repeated
            // while events are processed.
            QTRY_COMPARE(QApplication::activePopupWidget(), menuAt(window, menu));
            // The first entry is highlighted, ready for the arrows and Enter.
            QCOMPARE(menuAt(window, menu)->activeAction(), entries(menuAt(window, menu)).first());
            // The open menu takes the keys, so it gets Escape itself and is gone before the window
            // is closed.
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
            QTRY_VERIFY(!menuAt(window, menu)->isVisible());
        });
    }

    // An entry picked with the arrows and Enter runs its command.
    void entryChosenByArrowsRuns()
    {
        MainWindowFixture fixture;
        const QString school = fixture.makeSchoolFile(QStringLiteral("school.dprc"), 1, 0, 0);
        // No is the answer to the question before deleting, which is why the class is still listed
        // at the end.
        fixture.answers = {IDNO};
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            openByKeys(fixture, window, school);
            clickRow(classList(window), 0);
            QTest::keyClick(keyTarget(window), Qt::Key_D, Qt::AltModifier);
            QMenu* const classes = menuAt(window, 1);
            QTRY_COMPARE(QApplication::activePopupWidget(), classes);
            // Add, change, remove: the third entry asks before the class goes.
            QCOMPARE(classes->activeAction(), classList(window)->actions().at(0));
            // Two steps lead from entry 0 over entry 1 to entry 2. They count on all three being
            // enabled, which the opened school and the chosen class provide.
            for (int i = 0; i < 2; ++i)
                QTest::keyClick(classes, Qt::Key_Down);
            // Checked before Return, which runs whatever is highlighted; on a wrong entry it would
            // open an editor instead of asking the question.
            QCOMPARE(classes->activeAction(), classList(window)->actions().at(2));
            QTest::keyClick(classes, Qt::Key_Return);
            // The question may come after the key event has returned, so its arrival is awaited
            // before its text is read.
            QTRY_COMPARE(fixture.messages.size(), size_t(1));
            QCOMPARE(fixture.messages.front(), ClassMessage::confirmDelete(QStringLiteral("7Բ")));
            QCOMPARE(classList(window)->itemCount(), 1);
        });
    }

    // An entry is enabled exactly while its button is.
    void entriesFollowTheirButtons_data()
    {
        // The columns build on one another: a student can be clicked only after a class, and a
        // class only after a school is open. New rows must keep to that.
        QTest::addColumn<bool>("openSchool");
        QTest::addColumn<bool>("chooseClass");
        QTest::addColumn<bool>("chooseStudent");
        QTest::newRow("no school") << false << false << false;
        QTest::newRow("school open") << true << false << false;
        QTest::newRow("class chosen") << true << true << false;
        QTest::newRow("student chosen") << true << true << true;
    }
    void entriesFollowTheirButtons()
    {
        QFETCH(bool, openSchool);
        QFETCH(bool, chooseClass);
        QFETCH(bool, chooseStudent);
        MainWindowFixture fixture;
        const QString school = fixture.makeSchoolFile(QStringLiteral("school.dprc"), 1, 0, 0);
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            if (openSchool)
                openByKeys(fixture, window, school);
            if (chooseClass)
                clickRow(classList(window), 0);
            if (chooseStudent)
                clickRow(studentList(window), 0);
            // Pairs a menu with its buttons in the order of its first three entries, so that entry
            // i belongs to button i: add, change, remove.
            const std::pair<const QMenu*, std::array<int, 3>> menus[] = {
                {menuAt(window, 1), {IDC_ADD_CLASS, IDC_EDIT_CLASS, IDC_DELETE_CLASS}},
                {menuAt(window, 2), {IDC_ADD_STUDENT, IDC_EDIT_STUDENT, IDC_DELETE_STUDENT}},
            };
            for (const auto& [menu, buttons] : menus) {
                for (int i = 0; i < 3; ++i) {
                    const QAction* const entry = entries(menu).at(i);
                    QVERIFY2(entry->isEnabled() == window->GetDlgItem(buttons[i])->isEnabled(),
                             qPrintable(entry->text()));
                }
            }
            // An entry and its button could agree and both be wrong, so three entries are also
            // held to fixed rules. In the row "class chosen" changing the class and adding a
            // student are enabled, and removing a student is not.
            QCOMPARE(entries(menuAt(window, 1)).at(1)->isEnabled(), chooseClass);
            QCOMPARE(entries(menuAt(window, 2)).at(0)->isEnabled(), chooseClass);
            QCOMPARE(entries(menuAt(window, 2)).at(2)->isEnabled(), chooseStudent);
        });
    }

    void newAndOpenAndHelpByKeys()
    {
        MainWindowFixture fixture;
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            QVERIFY(!window->GetDlgItem(IDC_STATE_LIST)->isEnabled());
            pressCtrl(keyTarget(window), 'N');
            QVERIFY(window->GetDlgItem(IDC_STATE_LIST)->isEnabled());
            // New drops the state list down. That popup has to be closed first, or it would take
            // the Ctrl+O meant for the window.
            QTRY_VERIFY(QApplication::activePopupWidget());
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
            QTRY_VERIFY(!QApplication::activePopupWidget());

            pressCtrl(keyTarget(window), 'O');
            // No file name is queued, so this checks that the dialog was asked for once and not
            // that a school opens.
            QCOMPARE(fixture.fileDialogs.size(), size_t(1));

            // The help window is looked for before F1 too, so that finding it afterwards shows the
            // key created it.
            QVERIFY(!window->findChild<HelpWindow*>());
            QTest::keyClick(keyTarget(window), Qt::Key_F1);
            QVERIFY(window->findChild<HelpWindow*>());
        });
        // With no school on the screen New has nothing to ask about, and none of the three keys
        // may bring up a message.
        QVERIFY(fixture.messages.empty());
    }

    void exitByKeysClosesTheWindow()
    {
        MainWindowFixture fixture;
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            pressCtrl(keyTarget(window), 'Q');
            QVERIFY(!window->isVisible());
        });
    }

    // Ctrl+P prints the chosen class from anywhere, and the chosen student from the student list.
    void ctrlPPrintsWhatIsChosen_data()
    {
        // A student is chosen in all three rows, so the focus alone decides between the two
        // reports. On a button, as on the class list, the class is printed.
        QTest::addColumn<int>("focus");
        QTest::addColumn<bool>("student");
        QTest::newRow("class list") << IDC_CLASS_LIST << false;
        QTest::newRow("a button") << int(IDC_ADD_CLASS) << false;
        QTest::newRow("student list") << IDC_STUDENT_LIST << true;
    }
    void ctrlPPrintsWhatIsChosen()
    {
        QFETCH(int, focus);
        QFETCH(bool, student);
        MainWindowFixture fixture;
        const QString school = fixture.makeSchoolFile(QStringLiteral("school.dprc"), 1, 0, 0);
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            openByKeys(fixture, window, school);
            chooseClassAndStudent(window);
            // The expected strings are taken before the key is pressed, from the ids that the
            // window itself holds as chosen.
            const QStringList expected = student
                ? expectedReport(window, ReportKind::StudentResults, window->classes()->chosenClassId(),
                                 window->students()->chosenStudentId())
                : expectedReport(window, ReportKind::ClassList, window->classes()->chosenClassId(), -1);
            window->GetDlgItem(focus)->setFocus();
            // A disabled control would refuse the focus, and the key would then go to another one
            // and test the wrong row.
            QCOMPARE(window->focusWidget(), window->GetDlgItem(focus));
            QCOMPARE(reportOpenedBy([&] { pressCtrl(window->focusWidget(), 'P'); }), expected);
        });
    }

    // The class list takes the keys of the class buttons, as the student list does for its own.
    void classListKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // True where the key opens the class editor, false where it asks before deleting.
        QTest::addColumn<bool>("editor");
        QTest::newRow("Insert adds") << int(Qt::Key_Insert) << int(Qt::NoModifier) << true;
        QTest::newRow("F2 changes") << int(Qt::Key_F2) << int(Qt::NoModifier) << true;
        QTest::newRow("Delete removes") << int(Qt::Key_Delete) << int(Qt::NoModifier) << false;
        // Qt reports the keypad's Delete as the same key with KeypadModifier added, so a handler
        // that compares the modifiers strictly would miss it.
        QTest::newRow("Delete of the keypad removes") << int(Qt::Key_Delete) << int(Qt::KeypadModifier) << false;
    }
    void classListKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, editor);
        MainWindowFixture fixture;
        const QString school = fixture.makeSchoolFile(QStringLiteral("school.dprc"), 1, 0, 0);
        fixture.answers = {IDNO};
        bool editorShown = false;
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            openByKeys(fixture, window, school);
            clickRow(classList(window), 0);
            // The editor is modal, so the callback has to be waiting before the key is sent. It is
            // set for the editor rows alone.
            if (editor)
                whenModal<CClasses>([&](CClasses*) { editorShown = true; });
            QTest::keyClick(classList(window), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            // One class stays in all the rows: No stops the deletion, and the editor that was
            // merely shown adds nothing.
            QCOMPARE(classList(window)->itemCount(), 1);
        });
        QCOMPARE(editorShown, editor);
        QCOMPARE(fixture.messages.size(), size_t(editor ? 0 : 1));
        // The deleting rows use up the queued No. In the editor rows no question comes, so that
        // answer is still waiting and is taken out.
        if (!editor)
            QCOMPARE(fixture.messages.front(), ClassMessage::confirmDelete(QStringLiteral("7Բ")));
        else
            fixture.answers.clear();
    }

    // New asks before a school leaves the screen; No keeps everything as it was.
    void newAsksBeforeEmptyingTheScreen_data()
    {
        QTest::addColumn<bool>("openSchool");
        // 0 stands for no answer queued, because no question is expected in that row.
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("emptied");
        QTest::newRow("nothing shown: no question") << false << 0 << true;
        QTest::newRow("school open, No") << true << int(IDNO) << false;
        QTest::newRow("school open, Yes") << true << int(IDOK) << true;
    }
    void newAsksBeforeEmptyingTheScreen()
    {
        QFETCH(bool, openSchool);
        QFETCH(int, answer);
        QFETCH(bool, emptied);
        MainWindowFixture fixture;
        const QString school = fixture.makeSchoolFile(QStringLiteral("school.dprc"), 1, 0, 0);
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            if (openSchool)
                openByKeys(fixture, window, school);
            if (answer)
                fixture.answers = {answer};
            // The number of classes and the director's name are noted before Ctrl+N, as the No row
            // must find them unchanged.
            const int classes = classList(window)->itemCount();
            const QString details = window->item<QLineEdit>(IDC_DIRECTOR_LAST_NAME)->text();
            pressCtrl(keyTarget(window), 'N');
            // Where New goes ahead, the state list drops down and is closed here. After No there
            // may be no popup, hence the condition.
            if (QApplication::activePopupWidget())
                QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);

            QCOMPARE(fixture.messages.size(), size_t(openSchool ? 1 : 0));
            if (openSchool)
                QCOMPARE(fixture.messages.front(), MainMessage::startNewSchool(school));
            // The session and the screen must agree. Emptied means no file name, the state New and
            // no classes; kept means the same file, Confirmed, the same rows and a live
            // connection.
            QCOMPARE(window->session().schoolFile, emptied ? QString() : school);
            QCOMPARE(window->session().schoolState, emptied ? SchoolState::New : SchoolState::Confirmed);
            QCOMPARE(classList(window)->itemCount(), emptied ? 0 : classes);
            if (!emptied) {
                QCOMPARE(window->item<QLineEdit>(IDC_DIRECTOR_LAST_NAME)->text(), details);
                QVERIFY(window->session().isConnected());
            }
        });
    }

    // From the first control Tab goes through every control in the order of the screen, and
    // Shift+Tab goes back the same way.
    void tabFollowsTheScreen()
    {
        MainWindowFixture fixture;
        const QString school = fixture.makeSchoolFile(QStringLiteral("school.dprc"), 1, 0, 0);
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            openByKeys(fixture, window, school);
            chooseClassAndStudent(window);
            // The details unlocked by "Խմբագրել", and the location lists as New leaves them.
            QTest::mouseClick(window->GetDlgItem(IDOK), Qt::LeftButton);
            for (const int id : {IDC_STATE_LIST, IDC_REGION_LIST, IDC_SCHOOL_LIST})
                window->GetDlgItem(id)->setEnabled(true);
            // Tab skips disabled controls, so one left disabled would look like a wrong order.
            // This check names its id instead.
            for (const int id : tabOrder)
                QVERIFY2(window->GetDlgItem(id)->isEnabled(), qPrintable(QString::number(id)));
            window->GetDlgItem(IDC_STATE_LIST)->setFocus();
            const QList<int> expected(std::begin(tabOrder), std::end(tabOrder));
            QCOMPARE(focusChain(window, Qt::Key_Tab), expected);

            window->GetDlgItem(IDC_STATE_LIST)->setFocus();
            // Shift+Tab also starts at the first control, so the reversed list needs its last id
            // moved to the front. For A, B, C the reverse is C, B, A, and the move makes it A, C,
            // B.
            QList<int> backwards(expected.rbegin(), expected.rend());
            backwards.move(backwards.size() - 1, 0);
            // Key_Backtab is the key that Qt reports for Shift+Tab.
            QCOMPARE(focusChain(window, Qt::Key_Backtab), backwards);
        });
    }

    // With a school open, Tab passes over what is disabled and keeps the order of the rest.
    void tabPassesOverDisabledControls()
    {
        MainWindowFixture fixture;
        const QString school = fixture.makeSchoolFile(QStringLiteral("school.dprc"), 1, 0, 0);
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            openByKeys(fixture, window, school);
            chooseClassAndStudent(window);
            // The walk starts at the first enabled control in tabOrder, since focusChain begins
            // its list with the focused one and the expected list must begin there too.
            window->GetDlgItem(IDOK)->setFocus();
            QList<int> expected;
            for (const int id : tabOrder) {
                if (window->GetDlgItem(id)->isEnabled())
                    expected << id;
            }
            QCOMPARE(expected.first(), int(IDOK));
            // The expected list is read from the window itself and would shrink along with a
            // control wrongly disabled, so its length is fixed: IDOK, the class list with its
            // three buttons, and the student list with its three make 9.
            QCOMPARE(expected.size(), 9);
            QCOMPARE(focusChain(window, Qt::Key_Tab), expected);
        });
    }
};

QTEST_MAIN(TestMainKeyboard)
#include "tst_mainkeyboard.moc"
