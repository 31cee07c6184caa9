/*
 * Checks a message box from the arithmetic of its layout up to the window on the screen. The
 * layout tests call computeLayout with a fixed screen size and need no window. The others fill in
 * a CMesage's fields and call DoModal, which either hands the prepared message to a hook and
 * returns the hook's answer, or shows the box until a handler queued beforehand with whenModal
 * ends it. The hook belongs to the class and not to one message, so it has to be cleared between
 * tests that use it and tests that show the box.
 */
#include "res/resourceids.h"
#include "support/modal.h"
#include "support/unexpecteddialogs.h"
#include "ui/cmesage.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

// Puts the edges straight into QRect's inclusive corners, so width() is one more than right minus
// left: sides(40, 15, 352, 30) is 313 wide. The tests of the real dialog expect the plain
// difference as a control's width.
QRect sides(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

QSize screenSize()
{
    return QGuiApplication::primaryScreen()->geometry().size();
}

enum class Action { Enter, KeypadEnter, Escape, ClickFirstButton, ClickSecondButton, ClickThirdButton, CloseWindow };

// Acts on the message once it shows and tells whether that ended it.
void answerWhenShown(Action action, bool& ended)
{
    // Has to be queued before DoModal, which does not return until the message ends. The flag is
    // held by reference and must outlive that call.
    whenModal<CMesage>([action, &ended](CMesage* message) {
        // Keys go to the focused control as from a keyboard, or to the message itself when nothing
        // in it has the focus.
        QWidget* const keyTarget = message->focusWidget() ? message->focusWidget() : message;
        switch (action) {
        case Action::Enter:
            QTest::keyClick(keyTarget, Qt::Key_Return);
            break;
        case Action::KeypadEnter:
            QTest::keyClick(keyTarget, Qt::Key_Enter, Qt::KeypadModifier);
            break;
        case Action::Escape:
            QTest::keyClick(keyTarget, Qt::Key_Escape);
            break;
        case Action::ClickFirstButton:
            QTest::mouseClick(message->GetDlgItem(IDOK), Qt::LeftButton);
            break;
        case Action::ClickSecondButton:
            // The second button is "no" in both kinds of question, but carries IDNO in the save
            // question and IDCANCEL in the plain one.
            QTest::mouseClick(message->GetDlgItem(message->m_bSaveQuestion ? IDNO : IDCANCEL), Qt::LeftButton);
            break;
        case Action::ClickThirdButton:
            QTest::mouseClick(message->GetDlgItem(IDCANCEL), Qt::LeftButton);
            break;
        case Action::CloseWindow:
            message->close();
            break;
        }
        // Read right after the action: a message still visible here was not ended by it, even if
        // something else closes it later.
        ended = !message->isVisible();
    });
}

} // namespace

// Has to stand outside the unnamed namespace, because the macro specialises a Qt template at
// global scope.
Q_DECLARE_METATYPE(Action)

class TestCMesage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A box that its test fails to end would block DoModal for good; this closes it after two
    // seconds and fails the test. No message hook is set here, since it would answer in place of
    // the boxes that have to show.
    void initTestCase() { failOnUnattendedModals(); }
    // The hooks below capture local variables of their test by reference, so none may stay set
    // once the test function has returned.
    void cleanup() { CMesage::setTestHook({}); }

    void layout_data();
    void layout();
    void initialisedDialog_data();
    void initialisedDialog();
    void wideTextIsNotCutOff_data();
    void wideTextIsNotCutOff();
    void answers_data();
    void answers();
    void saveQuestionLayout_data();
    void saveQuestionLayout();
    void saveQuestionShowsItsButtons();
    void saveQuestionAnswers_data();
    void saveQuestionAnswers();
    void frameTakesTheOuterSize_data();
    void frameTakesTheOuterSize();
    void ownerIsTheActiveWindow();
    void showingAgainReplacesTheControls();
};

// The expected numbers follow from the text. The right edge is 8 pixels times the longer part,
// where the part after the first line feed includes that line feed. The buttons are centred on
// half of the right edge plus 20 and start 10 below the text. The window ends 10 past the right
// edge and 40 below the buttons. It is placed at half of the screen left over, with 10 more taken
// off the width.
void TestCMesage::layout_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("okOnly");
    QTest::addColumn<QSize>("textExtent");
    QTest::addColumn<QRect>("textRect");
    QTest::addColumn<QRect>("ok");
    QTest::addColumn<QRect>("yes");
    QTest::addColumn<QRect>("no");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QPoint>("position");

    // 44 * 8 = 352 is the right edge. The button's centre is (352 + 20) / 2 = 186, so 70 pixels
    // reach from 151 to 221. The window is 362 wide and stands at (1024 - 362 - 10) / 2 = 326.
    const QString line44 = QStringLiteral("Միաժամանակ կարող է աշխատել ծրագրի մեկ օրինակ");
    QTest::newRow("44 characters, one line")
        << line44 << true << QSize() << sides(40, 15, 352, 30) << sides(151, 40, 221, 60) << QRect() << QRect()
        << QSize(362, 100) << QPoint(326, 334);
    // Both parts count 30, the second with its line feed, so the right edge is 240. Two buttons of
    // 60 with 10 between them lie around (240 + 20) / 2 = 130.
    QTest::newRow("60 characters, line feed at 30, question")
        << QString(30, QLatin1Char('a')) + QLatin1Char('\n') + QString(29, QLatin1Char('b')) << false << QSize()
        << sides(40, 10, 240, 50) << QRect() << sides(65, 60, 125, 80) << sides(135, 60, 195, 80) << QSize(250, 120)
        << QPoint(382, 324);
    // Here the first part is the longer one: 35 * 8 = 280, against 5 for the line feed and four
    // letters.
    QTest::newRow("40 characters, line feed at 35")
        << QString(35, QLatin1Char('a')) + QLatin1Char('\n') + QString(4, QLatin1Char('b')) << true << QSize()
        << sides(40, 10, 280, 50) << sides(115, 60, 185, 80) << QRect() << QRect() << QSize(290, 120)
        << QPoint(362, 324);
    // The first part is empty, and the line feed with 19 letters counts 20, which gives 160.
    QTest::newRow("starts with a line feed")
        << QLatin1Char('\n') + QString(19, QLatin1Char('a')) << true << QSize() << sides(40, 10, 160, 50)
        << sides(55, 60, 125, 80) << QRect() << QRect() << QSize(170, 120) << QPoint(422, 324);
    // Of 19 characters 14 are left from the first line feed on, so the edge is 14 * 8 = 112,
    // although the longest line has only 10.
    QTest::newRow("several line feeds: only the first counts")
        << QStringLiteral("aaaaa\nbbbbbbbbbb\ncc") << true << QSize() << sides(40, 10, 112, 50)
        << sides(31, 60, 101, 80) << QRect() << QRect() << QSize(122, 120) << QPoint(446, 324);
    // The line feed, the carriage return and five letters make 7, more than the 6 before them: 7 *
    // 8 = 56.
    QTest::newRow("the carriage return after the line feed counts")
        << QStringLiteral("aaaaaa\n\rbbbbb") << true << QSize() << sides(40, 10, 56, 50) << sides(3, 60, 73, 80)
        << QRect() << QRect() << QSize(66, 120) << QPoint(474, 324);
    // A measured width of 330 beats the counted 312 and moves the right edge to 40 + 330 = 370.
    // The measured height of 17 moves the button from 40 down to 42.
    QTest::newRow("text wider than counted")
        << line44 << true << QSize(330, 17) << sides(40, 15, 370, 32) << sides(160, 42, 230, 62) << QRect() << QRect()
        << QSize(380, 102) << QPoint(317, 333);
    // Counted, the text has room for two lines, 40 pixels; the measured 51 replaces that and
    // pushes everything below down by 11. The width stays at 80, so the centre is 50 and the first
    // button starts left of the window, at -15.
    QTest::newRow("three lines taller than counted, question")
        << QStringLiteral("aaaa\nbbbb\ncccc") << false << QSize(30, 51) << sides(40, 10, 80, 61) << QRect()
        << sides(-15, 71, 45, 91) << sides(55, 71, 115, 91) << QSize(90, 131) << QPoint(462, 318);
    // The measured 20 is less than the counted 40 and changes nothing across; the height of 17
    // still applies.
    QTest::newRow("narrow text keeps the counted width")
        << QStringLiteral("abcdefghij") << true << QSize(20, 17) << sides(40, 15, 80, 32) << sides(15, 42, 85, 62)
        << QRect() << QRect() << QSize(90, 102) << QPoint(462, 333);
}

void TestCMesage::layout()
{
    QFETCH(QString, text);
    QFETCH(bool, okOnly);
    QFETCH(QSize, textExtent);

    // The fixed screen makes the positions the same on every machine. An empty extent leaves the
    // counted size in force.
    const CMesage::Layout layout = CMesage::computeLayout(text, okOnly ? CMesage::Buttons::Ok : CMesage::Buttons::YesNo,
                                                          QSize(1024, 768), textExtent);

    QTEST(layout.text, "textRect");
    QTEST(layout.ok, "ok");
    QTEST(layout.yes, "yes");
    QTEST(layout.no, "no");
    QTEST(layout.window, "window");
    QTEST(layout.position, "position");
}

// These are widget rectangles with real widths. In the first row the line feed and 24 letters
// count 25, so the edge is 200 and the label is 200 - 40 = 160 wide; the question counts 30 and
// gets 240 - 40 = 200.
void TestCMesage::initialisedDialog_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("okOnly");
    QTest::addColumn<QRect>("textGeometry");
    QTest::addColumn<QRect>("firstButton");
    QTest::addColumn<QRect>("secondButton");
    QTest::addColumn<QSize>("outerSize");

    // Two lines of narrow letters, so that the counted room holds them.
    QTest::newRow("one button") << QString(20, QLatin1Char('i')) + QLatin1Char('\n') + QString(24, QLatin1Char('i'))
                                << true << QRect(40, 10, 160, 40) << QRect(75, 60, 70, 20) << QRect()
                                << QSize(210, 120);
    QTest::newRow("question") << QString(30, QLatin1Char('i')) + QLatin1Char('\n') + QString(29, QLatin1Char('i'))
                              << false << QRect(40, 10, 200, 40) << QRect(65, 60, 60, 20) << QRect(135, 60, 60, 20)
                              << QSize(250, 120);
}

void TestCMesage::initialisedDialog()
{
    QFETCH(QString, text);
    QFETCH(bool, okOnly);
    QFETCH(QRect, textGeometry);
    QFETCH(QRect, firstButton);
    QFETCH(QRect, secondButton);
    QFETCH(QSize, outerSize);

    bool hookRan = false;
    CMesage::setTestHook([&](const CMesage& message) {
        hookRan = true;
        const QSize screen = screenSize();
        // The 10 extra pixels put the window 5 to the left of the true centre, as in the layout
        // tests.
        const QPoint centred((screen.width() - outerSize.width() - 10) / 2, (screen.height() - outerSize.height()) / 2);
        // The window manager's frame is not known here: the window is placed by its outer corner.
        [&] {
            QCOMPARE(message.windowTitle(), QStringLiteral("Ուշադրություն"));
            QCOMPARE(message.pos(), centred);
            QVERIFY(!(message.windowFlags() & Qt::WindowCloseButtonHint));
            QVERIFY(!(message.windowFlags() & Qt::WindowSystemMenuHint));
            QVERIFY(!(message.windowFlags() & Qt::WindowContextHelpButtonHint));
            QVERIFY(message.windowFlags() & Qt::WindowTitleHint);

            auto* const label = qobject_cast<QLabel*>(message.GetDlgItem(CMesage::TextControlId));
            QVERIFY(label);
            QCOMPARE(label->text(), text);
            QCOMPARE(label->geometry(), textGeometry);
            QVERIFY(label->alignment() & Qt::AlignHCenter);
            QCOMPARE(label->font(), message.font());

            auto* const first = qobject_cast<QPushButton*>(message.GetDlgItem(IDOK));
            auto* const second = qobject_cast<QPushButton*>(message.GetDlgItem(IDCANCEL));
            // A failed check must leave before the pointer is used. The checks sit in an inner
            // lambda because QVERIFY and QCOMPARE leave with a bare return, which a hook that
            // returns an int cannot contain.
            QVERIFY(first);
            QCOMPARE(first->text(), okOnly ? QStringLiteral("Լավ") : QStringLiteral("Այո"));
            QCOMPARE(first->geometry(), firstButton);
            // The plain question's "no" button goes by IDCANCEL, so a message with one button must
            // have no control of that number.
            QCOMPARE(second != nullptr, !okOnly);
            if (second) {
                QCOMPARE(second->text(), QStringLiteral("Ոչ"));
                QCOMPARE(second->geometry(), secondButton);
            }
            for (QPushButton* const button : {first, second}) {
                if (!button)
                    continue;
                // No button is a default one or reached by Tab, so Enter cannot rely on Qt's
                // default button; answers() checks that it still gives the first answer.
                QVERIFY(!button->isDefault());
                QVERIFY(!button->autoDefault());
                QVERIFY(!(button->focusPolicy() & Qt::TabFocus));
                QCOMPARE(button->font(), message.font());
                QVERIFY(message.rect().contains(button->geometry()));
            }

            const auto* const icon = qobject_cast<const QLabel*>(message.GetDlgItem(NoControlId));
            QVERIFY(icon);
            QCOMPARE(icon->pixmap().size(), QSize(32, 32));
            // The icon's place is given in dialog units, which depend on the font, so the expected
            // pixels are worked out from the message's own font.
            const DialogBaseUnits units = DialogBaseUnits::of(message.font());
            QCOMPARE(icon->pos(), QPoint(units.toPixelsX(5), units.toPixelsY(4)));
        }();
        // Neither 1 nor 2, the results in answers_data(), so DoModal returning it proves that the
        // answer came from the hook.
        return 7;
    });

    CMesage message;
    message.m_strText = text;
    message.m_bOkOnly = okOnly;
    QCOMPARE(message.DoModal(), 7);
    QVERIFY(hookRan);
}

// These texts are measured in the font in use, so the test states relations between the controls
// and no fixed pixels.
void TestCMesage::wideTextIsNotCutOff_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("okOnly");

    QTest::newRow("one line") << QStringLiteral("Միաժամանակ կարող է աշխատել ծրագրի մեկ օրինակ") << true;
    QTest::newRow("short") << QStringLiteral("Սեռը  նշված  չէ:") << true;
    QTest::newRow("short question") << QStringLiteral(" Հեռացնե՞լ  աշակերտին ") << false;
    QTest::newRow("two lines, question") << QStringLiteral(
        "Ուշադրությու'ն, դասարանը հեռացնելուց կհեռացվեն \nնաև աշակերտների տվյալները: Շարունակե՞լ")
                                         << false;
    QTest::newRow("line feed and carriage return")
        << QStringLiteral("Տվյալ դպրոցի ֆայլն ստեղծվել է:\n\r (/home/user/Արարատ_Արտաշատի թիվ 1 դպրոց.dprc)") << true;
}

void TestCMesage::wideTextIsNotCutOff()
{
    QFETCH(QString, text);
    QFETCH(bool, okOnly);

    CMesage::setTestHook([&](const CMesage& message) {
        [&] {
            const auto* const label = qobject_cast<const QLabel*>(message.GetDlgItem(CMesage::TextControlId));
            QVERIFY(label);
            // The rectangle is far larger than any of the texts, and no word wrap is asked for, so
            // lines break only where the text itself breaks them.
            const QRect needed
                = label->fontMetrics().boundingRect(QRect(0, 0, 10000, 10000), Qt::AlignHCenter | Qt::AlignTop, text);
            QVERIFY2(label->width() >= needed.width(), qPrintable(QString::number(label->width())));
            QVERIFY2(label->height() >= needed.height(), qPrintable(QString::number(label->height())));

            // The buttons stay centred under the text's room, ten pixels below it, inside the window.
            const int centre = (label->geometry().right() + 1 + 20) / 2;
            // For a question the two buttons are joined into one rectangle, since it is the pair
            // that has to be centred and not each button.
            QRect buttons = message.GetDlgItem(IDOK)->geometry();
            if (!okOnly)
                buttons |= message.GetDlgItem(IDCANCEL)->geometry();
            // QRect's right() is the last pixel inside, hence the 1. With a label from 40 to 200
            // the centre is 110, and a button at 75 of width 70 gives 75 + 144 + 1 = 220.
            QCOMPARE(buttons.left() + buttons.right() + 1, 2 * centre);
            QCOMPARE(buttons.top(), label->geometry().bottom() + 1 + 10);
            QVERIFY(message.rect().contains(buttons));
            QVERIFY(message.rect().contains(label->geometry()));
        }();
        return 1;
    });

    CMesage message;
    message.m_strText = text;
    message.m_bOkOnly = okOnly;
    QCOMPARE(message.DoModal(), 1);
}

// The first button gives 1 and the "no" button 2. Esc gives 2 even with one button, so a caller
// can tell it from a press of that button.
void TestCMesage::answers_data()
{
    QTest::addColumn<bool>("okOnly");
    QTest::addColumn<Action>("action");
    QTest::addColumn<int>("result");

    QTest::newRow("one button: Enter") << true << Action::Enter << 1;
    QTest::newRow("one button: keypad Enter") << true << Action::KeypadEnter << 1;
    QTest::newRow("one button: Esc") << true << Action::Escape << 2;
    QTest::newRow("one button: Լավ") << true << Action::ClickFirstButton << 1;
    QTest::newRow("question: Enter") << false << Action::Enter << 1;
    QTest::newRow("question: Esc") << false << Action::Escape << 2;
    QTest::newRow("question: Այո") << false << Action::ClickFirstButton << 1;
    QTest::newRow("question: Ոչ") << false << Action::ClickSecondButton << 2;
}

void TestCMesage::answers()
{
    QFETCH(bool, okOnly);
    QFETCH(Action, action);

    CMesage message;
    message.m_strText = QStringLiteral("Շարունակե՞լ");
    message.m_bOkOnly = okOnly;
    bool ended = false;
    answerWhenShown(action, ended);
    QTEST(message.DoModal(), "result");
    // The result alone would not do: a box closed by the watcher for unattended dialogs can also
    // return a plausible number.
    QVERIFY(ended);
}

// Three buttons of 80 pixels, 10 apart, centred as the others are; a short text's room widens
// to hold them.
void TestCMesage::saveQuestionLayout_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("textRect");
    QTest::addColumn<QRect>("save");
    QTest::addColumn<QRect>("dontSave");
    QTest::addColumn<QRect>("cancel");
    QTest::addColumn<QSize>("window");
    // The pixel width of the longest button label; with 0 the buttons keep their 80 pixels.
    QTest::addColumn<int>("widestAnswer");

    // Ten letters would end at 80, but the buttons need 3 * 80 + 2 * 10 = 260, so the text's room
    // grows to 40 + 260 = 300. The buttons lie around (300 + 20) / 2 = 160, from 30 to 290.
    QTest::newRow("short text") << QString(10, QLatin1Char('a')) << sides(40, 15, 300, 30) << sides(30, 40, 110, 60)
                                << sides(120, 40, 200, 60) << sides(210, 40, 290, 60) << QSize(310, 100) << 0;
    // 40 * 8 = 320 is already wider than the buttons need, so the text sets the width and they are
    // centred around 170.
    QTest::newRow("two long lines") << QString(40, QLatin1Char('a')) + QLatin1Char('\n') + QString(20, QLatin1Char('b'))
                                    << sides(40, 10, 320, 50) << sides(40, 60, 120, 80) << sides(130, 60, 210, 80)
                                    << sides(220, 60, 300, 80) << QSize(330, 120) << 0;
    // An answer of 84 pixels takes a button of 100, and the other two widen alike.
    QTest::newRow("long answer") << QString(10, QLatin1Char('a')) << sides(40, 15, 360, 30) << sides(30, 40, 130, 60)
                                 << sides(140, 40, 240, 60) << sides(250, 40, 350, 60) << QSize(370, 100) << 84;
}

void TestCMesage::saveQuestionLayout()
{
    QFETCH(QString, text);
    QFETCH(int, widestAnswer);
    const CMesage::Layout layout
        = CMesage::computeLayout(text, CMesage::Buttons::SaveDontSaveCancel, QSize(1024, 768), QSize(), widestAnswer);
    QTEST(layout.text, "textRect");
    QTEST(layout.yes, "save");
    QTEST(layout.no, "dontSave");
    QTEST(layout.cancel, "cancel");
    QTEST(layout.window, "window");
    // The three buttons use the yes, no and cancel places; the one for a lone button must stay
    // empty.
    QVERIFY(layout.ok.isNull());
}

void TestCMesage::saveQuestionShowsItsButtons()
{
    bool hookRan = false;
    CMesage::setTestHook([&](const CMesage& message) {
        hookRan = true;
        [&] {
            // The saving button carries IDOK although its place in the layout is the one named
            // yes.
            const QList<std::pair<int, QString>> buttons {
                {IDOK, QStringLiteral("Պահպանել")},
                {IDNO, QStringLiteral("Չպահպանել")},
                {IDCANCEL, QStringLiteral("Չեղարկել")},
            };
            for (const auto& [id, text] : buttons) {
                const auto* const button = qobject_cast<const QPushButton*>(message.GetDlgItem(id));
                QVERIFY(button);
                QCOMPARE(button->text(), text);
                QVERIFY(!button->isDefault());
                QVERIFY(message.rect().contains(button->geometry()));
                // The label is never cut off.
                QVERIFY2(button->fontMetrics().horizontalAdvance(text) < button->width(), qPrintable(text));
            }
            QCOMPARE(controlText(message.GetDlgItem(CMesage::TextControlId)), QStringLiteral("Պահպանե՞լ"));
        }();
        return 1;
    });
    CMesage message;
    message.m_bSaveQuestion = true;
    message.m_strText = QStringLiteral("Պահպանե՞լ");
    QCOMPARE(message.DoModal(), 1);
    QVERIFY(hookRan);
}

void TestCMesage::saveQuestionAnswers_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("dismissed");

    QTest::newRow("Պահպանել") << Action::ClickFirstButton << int(IDOK) << false;
    QTest::newRow("Enter saves") << Action::Enter << int(IDOK) << false;
    QTest::newRow("Չպահպանել") << Action::ClickSecondButton << int(IDNO) << false;
    // An answer of its own, which other three-way questions tell from leaving the question.
    QTest::newRow("Չեղարկել") << Action::ClickThirdButton << int(IDCANCEL) << false;
    // Esc and closing the window return the same IDCANCEL as the third button, so only
    // wasDismissed() tells leaving the question from answering it.
    QTest::newRow("Esc") << Action::Escape << int(IDCANCEL) << true;
    QTest::newRow("closing the window") << Action::CloseWindow << int(IDCANCEL) << true;
}

void TestCMesage::saveQuestionAnswers()
{
    QFETCH(Action, action);

    CMesage message;
    message.m_strText = QStringLiteral("Պահպանե՞լ");
    // This flag alone selects the three buttons; m_bOkOnly is left as the constructor set it.
    message.m_bSaveQuestion = true;
    bool ended = false;
    answerWhenShown(action, ended);
    QTEST(message.DoModal(), "result");
    QVERIFY(ended);
    // Asked after DoModal has returned, so the message has to remember how it ended.
    QTEST(message.wasDismissed(), "dismissed");
}

void TestCMesage::frameTakesTheOuterSize_data()
{
    QTest::addColumn<bool>("withOwner");

    QTest::newRow("shown over a window") << true;
    QTest::newRow("shown alone") << false;
}

void TestCMesage::frameTakesTheOuterSize()
{
    QFETCH(bool, withOwner);
    QWidget window;
    if (withOwner) {
        window.show();
        window.activateWindow();
        // The message takes the active window as its owner, so without this wait the row might run
        // with no owner at all.
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
    QRect frame;
    whenModal<CMesage>([&](CMesage* message) {
        // Read while the message is on the screen, because the frame belongs to the shown window;
        // the key then ends DoModal.
        frame = message->frameGeometry();
        QTest::keyClick(message, Qt::Key_Return);
    });

    CMesage message;
    message.m_strText = QString(20, QLatin1Char('i')) + QLatin1Char('\n') + QString(24, QLatin1Char('i'));
    message.DoModal();

    const QSize screen = screenSize();
    // The text counts 25, so the window is 25 * 8 + 10 = 210 wide, and 220 is that width with the
    // 10 taken off in centring. The frame is part of the 210 by 120 and does not add to it.
    QCOMPARE(frame, QRect((screen.width() - 220) / 2, (screen.height() - 120) / 2, 210, 120));
}

void TestCMesage::ownerIsTheActiveWindow()
{
    QWidget window;
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    const QWidget* ownerWhileShowing = nullptr;
    CMesage::setTestHook([&](const CMesage& message) {
        // The owner is looked at from inside the hook, since it is set only for the length of
        // DoModal.
        ownerWhileShowing = message.parentWidget();
        return 1;
    });
    CMesage message;
    message.m_strText = QStringLiteral("Լավ");
    message.DoModal();

    QCOMPARE(ownerWhileShowing, &window);
    // The link has to be undone afterwards: a QWidget deletes its children, and this message is a
    // local variable that must not be deleted by a window.
    QCOMPARE(message.parentWidget(), nullptr);
}

// Shows one object twice, first as a question and then with one button, so that controls left from
// the first time would be found.
void TestCMesage::showingAgainReplacesTheControls()
{
    QStringList shownTexts;
    QList<bool> hadSecondButton;
    CMesage::setTestHook([&](const CMesage& message) {
        shownTexts += message.findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly)
            ? controlText(message.GetDlgItem(CMesage::TextControlId))
            : QString();
        hadSecondButton += message.GetDlgItem(IDCANCEL) != nullptr;
        return 1;
    });

    CMesage message;
    message.m_bOkOnly = false;
    message.m_strText = QStringLiteral("Առաջին");
    message.DoModal();
    message.m_bOkOnly = true;
    message.m_strText = QStringLiteral("Երկրորդ\nտող");
    message.DoModal();

    // Both lists grow by one entry per showing, so they also prove that the hook ran twice and in
    // which order.
    QCOMPARE(shownTexts, QStringList({QStringLiteral("Առաջին"), QStringLiteral("Երկրորդ\nտող")}));
    QCOMPARE(hadSecondButton, QList<bool>({true, false}));
    const auto labels = message.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    // If the first showing's controls stayed, there would be more than two labels here, and more
    // than one button below.
    QCOMPARE(labels.size(), 2); // the icon and one text
    QCOMPARE(message.findChildren<QAbstractButton*>().size(), 1);
}

// The test class is declared in this source file, so the code that moc makes for its Q_OBJECT has
// to be included after it.
QTEST_MAIN(TestCMesage)
#include "tst_cmesage.moc"
