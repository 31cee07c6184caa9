/*
 * Sends keys to the main window's controls and checks which characters get through, what a paste
 * lets in and where Enter takes the focus. The work is done in a callback of
 * MainWindowFixture::withWindow, and the messages the program shows are read from
 * fixture.messages. All tests but the one for dropped-down lists first call enableInputs, since a
 * disabled control cannot take the focus. The focus matters beyond the field itself: the detail
 * field that had it last decides which characters the window lets through.
 */
#include "res/maindialogids.h"
#include "support/mainwindowfixture.h"
#include "support/typing.h"
#include "support/unexpecteddialogs.h"
#include "ui/dropdownlist.h"
#include "ui/listview.h"

#include <QClipboard>

namespace {

// The fields and buttons as they are once a school is being chosen.
void enableInputs(CPelorinDlg* window)
{
    // Relies on the ids from the state list to the delete button being consecutive, each with a
    // control in the window: GetDlgItem's result is used unchecked. The confirm button's id is set
    // apart and handled below.
    for (int id = IDC_STATE_LIST; id <= IDC_DELETE_STUDENT; ++id)
        window->GetDlgItem(id)->setEnabled(true);
    window->GetDlgItem(IDOK)->setEnabled(true);
}

// Giving the field the focus is part of the test's setup, not a convenience: it also makes the
// field's character set the current one for the window.
QLineEdit* focusedEdit(CPelorinDlg* window, int id)
{
    auto* const edit = window->item<QLineEdit>(id);
    edit->setFocus();
    return edit;
}

} // namespace

class TestKeyboardFilter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { failOnUnexpectedDialogs(); }
    void typing_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("passing");
        QTest::addColumn<QString>("refused");
        // The refused characters include the neighbours of the Armenian ranges: U+0530 stands just
        // before Ա, U+0557 just after Ֆ and U+0588 just after և. A range that is one too wide at
        // these ends would be caught.
        QTest::newRow("director's last name")
            << IDC_DIRECTOR_LAST_NAME << QStringLiteral("Աֆաև- ") << QStringLiteral("aZ5_.@(\u0530\u0557\u0588");
        // U+0560 stands just before ա, the first small letter.
        QTest::newRow("director's first name")
            << IDC_DIRECTOR_FIRST_NAME << QStringLiteral("Ֆա- ") << QStringLiteral("b9\u0560");
        // Small Latin letters pass and capitals do not; the backtick and the space pass too.
        QTest::newRow("e-mail") << IDC_EMAIL << QStringLiteral("az09-._@` ") << QStringLiteral("AZԱա(,+");
        QTest::newRow("phone") << IDC_PHONE << QStringLiteral("(09)- ") << QStringLiteral("a+.Ա/");
    }
    void typing()
    {
        MainWindowFixture fixture;
        QFETCH(int, field);
        QFETCH(QString, passing);
        QFETCH(QString, refused);
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            enableInputs(window);
            QLineEdit* const edit = focusedEdit(window, field);
            // The refused characters go first, into an empty field, so a single one getting
            // through shows as text. The passing ones follow in the same field, which also shows
            // that a refusal does not block later keys.
            typeText(edit, refused);
            QCOMPARE(edit->text(), QString());
            typeText(edit, passing);
            QCOMPARE(edit->text(), passing);
            // Backspace always passes.
            QTest::keyClick(edit, Qt::Key_Backspace);
            // For the phone "(09)- " becomes "(09)-": the last character, a space, is gone.
            QCOMPARE(edit->text(), passing.chopped(1));
        });
    }

    // Some platforms give Ctrl+letter the letter as its text; the e-mail field admits the letters.
    void controlCharactersNeverReachAField_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<char>("letter");
        QTest::addColumn<bool>("letterAsText");
        // Four fields by three letters give twelve rows, in which the key is sent by pressCtrl.
        for (const int field : {IDC_DIRECTOR_LAST_NAME, IDC_DIRECTOR_FIRST_NAME, IDC_EMAIL, IDC_PHONE}) {
            for (const char letter : {'C', 'V', 'X'})
                QTest::addRow("%d, Ctrl+%c", field, letter) << field << letter << false;
        }
        // Tried in the e-mail field alone: the other fields refuse Latin letters anyway, so the
        // row would prove nothing there.
        for (const char letter : {'C', 'V', 'X'})
            QTest::addRow("e-mail, Ctrl+%c typing its letter", letter) << int(IDC_EMAIL) << letter << true;
    }
    void controlCharactersNeverReachAField()
    {
        MainWindowFixture fixture;
        QFETCH(int, field);
        QFETCH(char, letter);
        QFETCH(bool, letterAsText);
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            enableInputs(window);
            QLineEdit* const edit = focusedEdit(window, field);
            // setText does not pass through the keyboard, so the digits can be put even into a
            // name field, which would refuse them when typed.
            edit->setText(QStringLiteral("12"));
            edit->selectAll();
            // Field and clipboard differ, and the field is selected, so that each shortcut would
            // leave a trace if it worked: Ctrl+C would put "12" on the clipboard, Ctrl+V would
            // replace "12" with "Աբ", and Ctrl+X would change both.
            QGuiApplication::clipboard()->setText(QStringLiteral("Աբ"));
            // The key code is counted from A: for 'V' it is Key_A + 21, which is Key_V, and the
            // text sent with it is "v".
            if (letterAsText)
                QTest::sendKeyEvent(QTest::Click, edit, Qt::Key(Qt::Key_A + (letter - 'A')),
                                    QString(QChar(letter).toLower()), Qt::ControlModifier);
            else
                pressCtrl(edit, letter);
            QCOMPARE(edit->text(), QStringLiteral("12"));
            QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Աբ"));
        });
    }

    // Shift+Insert pastes, and what it brings takes the characters that typing takes: with one
    // refused character the field stays as it was and the message names the field.
    void pasteTakesTheFieldsCharacters_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("message");
        // Every letter here is refused, and the message names the first one, "P".
        QTest::newRow("director's last name, Latin") << IDC_DIRECTOR_LAST_NAME << "Petrosyan"
                                                     << ""
                                                     << "«Տնօրենի ազգանունը» դաշտում «P» նշանը թույլատրված չէ:";
        QTest::newRow("director's first name, Armenian") << IDC_DIRECTOR_FIRST_NAME << "Աննա-Մարիա"
                                                         << "Աննա-Մարիա"
                                                         << "";
        QTest::newRow("e-mail, a capital") << IDC_EMAIL << "School@x.am"
                                           << ""
                                           << "«Դպրոցի էլ.հասցեն (e-mail)» դաշտում «S» նշանը թույլատրված չէ:";
        QTest::newRow("e-mail") << IDC_EMAIL << "school_1@x.am"
                                << "school_1@x.am"
                                << "";
        QTest::newRow("phone, a plus") << IDC_PHONE << "+374 10 123456"
                                       << ""
                                       << "«Հեռախոսահամար» դաշտում «+» նշանը թույլատրված չէ:";
    }
    void pasteTakesTheFieldsCharacters()
    {
        MainWindowFixture fixture;
        QFETCH(int, field);
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            enableInputs(window);
            QLineEdit* const edit = focusedEdit(window, field);
            QGuiApplication::clipboard()->setText(pasted);
            QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
            QCOMPARE(edit->text(), shown);
            // The message is waited for, as it may come after the key has been handled. A failed
            // comparison leaves the callback here, so front() below is not reached with an empty
            // list.
            QTRY_COMPARE(fixture.messages.size(), size_t(message.isEmpty() ? 0 : 1));
            if (!message.isEmpty())
                QCOMPARE(fixture.messages.front(), message);
        });
    }

    void enterMovesOnLikeTab_data()
    {
        QTest::addColumn<int>("control");
        QTest::addColumn<bool>("shift");
        // Seven controls, each with and without Shift, give fourteen rows. The two buttons are
        // among them because Enter in a dialog would normally press a button.
        for (const bool shift : {false, true}) {
            const char* const key = shift ? "Shift+Enter" : "Enter";
            QTest::addRow("%s in the e-mail", key) << IDC_EMAIL << shift;
            QTest::addRow("%s in the director's name", key) << IDC_DIRECTOR_FIRST_NAME << shift;
            QTest::addRow("%s in the state list", key) << IDC_STATE_LIST << shift;
            QTest::addRow("%s in the class list", key) << IDC_CLASS_LIST << shift;
            QTest::addRow("%s in the student list", key) << IDC_STUDENT_LIST << shift;
            QTest::addRow("%s on the default button", key) << IDOK << shift;
            QTest::addRow("%s on a push button", key) << IDC_ADD_STUDENT << shift;
        }
    }
    void enterMovesOnLikeTab()
    {
        MainWindowFixture fixture;
        QFETCH(int, control);
        QFETCH(bool, shift);
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            enableInputs(window);
            QWidget* const start = window->GetDlgItem(control);
            start->setFocus();
            // Makes sure the control really took the focus; otherwise the neighbour worked out
            // next would be that of another control.
            QCOMPARE(window->focusWidget(), start);
            // Worked out before the key is sent, while the focus is still at the start: the next
            // control for Enter, the previous one for Shift+Enter.
            QWidget* const expected = neighbourInFocusChain(window, !shift);
            // If the neighbour were the start itself, the test would pass even when Enter did
            // nothing.
            QVERIFY(expected && expected != start);

            pressEnter(start, shift);
            QCOMPARE(window->focusWidget(), expected);
            // No button was pressed: the confirmation would have asked for the empty fields.
            QVERIFY(fixture.messages.empty());
            // A school still in the New state and a visible window show that Enter neither
            // confirmed the details nor closed the window.
            QCOMPARE(window->session().schoolState, SchoolState::New);
            QVERIFY(window->isVisible());
        });
    }

    // In a dropped-down list Enter takes the entry under the cursor and moves nothing on: the state
    // and the region leave the window's focus where it was while the next list drops down, the
    // school sends it to the director's last name.
    void enterTakesTheEntryOfADroppedList()
    {
        MainWindowFixture fixture;
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            // A window in which nothing has the focus gets Ctrl+N itself.
            pressCtrl(window->focusWidget() ? window->focusWidget() : window, 'N');
            QWidget* const focusAtNew = window->focusWidget();
            // The order matters: taking an entry in one list makes the next one drop down, and the
            // loop waits for each in turn.
            const int lists[] = {IDC_STATE_LIST, IDC_REGION_LIST, IDC_SCHOOL_LIST};
            for (const int id : lists) {
                auto* const list = window->item<DropDownList>(id);
                QTRY_VERIFY(list->view()->isVisible());
                QWidget* const dropped = keyReceiver();
                // The keys must go to the popup of this very list, not to the window below or to
                // the list before it.
                QCOMPARE(dropped->window(), list->view()->window());
                QTest::keyClick(dropped, Qt::Key_Down);
                // Read before Enter, while the entry is still under the cursor, to be compared
                // with what the closed list shows.
                const QString underCursor = list->view()->currentIndex().data().toString();
                QVERIFY(!underCursor.isEmpty());
                pressEnter(dropped);
                QTRY_VERIFY(!list->view()->isVisible());
                QCOMPARE(list->currentText(), underCursor);
                // The school is left out because taking it moves the focus on, which is checked
                // after the loop.
                if (id != IDC_SCHOOL_LIST)
                    QCOMPARE(window->focusWidget(), focusAtNew);
            }
            QCOMPARE(window->focusWidget(), window->GetDlgItem(IDC_DIRECTOR_LAST_NAME));
            QVERIFY(fixture.messages.empty());
        });
    }

    // One set for the whole window: the last detail field with the focus decides which
    // characters the student list receives. A refused character's key still arrives, without text.
    void setStaysWhenTheFocusMovesToAList_data()
    {
        QTest::addColumn<int>("lastField"); // -1: none had the focus yet
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("reaches");
        // Before any detail field has had the focus, Armenian letters pass while Latin letters and
        // digits do not, the same as after the director's name.
        QTest::newRow("start: Armenian letter") << -1 << QStringLiteral("Ա") << true;
        QTest::newRow("start: Latin letter") << -1 << QStringLiteral("a") << false;
        QTest::newRow("start: digit") << -1 << QStringLiteral("3") << false;
        QTest::newRow("e-mail: Latin letter") << int(IDC_EMAIL) << QStringLiteral("a") << true;
        QTest::newRow("e-mail: Armenian letter") << int(IDC_EMAIL) << QStringLiteral("ա") << false;
        QTest::newRow("phone: digit") << int(IDC_PHONE) << QStringLiteral("7") << true;
        QTest::newRow("phone: letter") << int(IDC_PHONE) << QStringLiteral("a") << false;
        QTest::newRow("director: Armenian letter") << int(IDC_DIRECTOR_LAST_NAME) << QStringLiteral("ա") << true;
        QTest::newRow("director: digit") << int(IDC_DIRECTOR_LAST_NAME) << QStringLiteral("7") << false;
    }
    void setStaysWhenTheFocusMovesToAList()
    {
        MainWindowFixture fixture;
        QFETCH(int, lastField);
        QFETCH(QString, typed);
        QFETCH(bool, reaches);
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            enableInputs(window);
            // With -1 no detail field is touched, so the list is tried with the set the window
            // starts with.
            if (lastField >= 0)
                focusedEdit(window, lastField);
            // The list is a different control from the field that chose the set; moving the focus
            // here must leave that set as it is.
            auto* const list = window->item<ListView>(IDC_STUDENT_LIST);
            list->setFocus();
            // Set up after the focus has moved, so that the one typed key is all it has to record.
            const ReachingKeys reaching(list, window);
            typeChar(list, typed.at(0));
            // One entry is expected in either case: after the phone field "7" arrives as "7",
            // while "a" arrives as an empty text. An empty list would mean that the key itself was
            // swallowed.
            QCOMPARE(reaching.texts, QStringList {reaches ? typed : QString()});
        });
    }
};

// The test class is declared in a .cpp file, so the moc output has to be included at the end,
// after the class it describes.
QTEST_MAIN(TestKeyboardFilter)
#include "tst_keyboardfilter.moc"
