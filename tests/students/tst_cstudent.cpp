/*
 * Drives the student editor dialog through simulated keys, clicks, pastes and drops, and checks
 * what it shows, which messages it raises and which rows end up in the Students table. A test
 * builds an EditorFixture, which gives it a database, a session and a fixed clock, then passes a
 * lambda to showEditor, which runs it while the modal editor is open. Inside the lambda the test
 * works the fields; afterwards it compares DoModal's result, the messages collected by the fixture
 * and storedStudents(). Most tests take their rows from the function of the same name ending in
 * _data, which Qt Test pairs by name, wherever it stands in the class. The session and the clock
 * must be set before showEditor is called, and the clock is shared by the whole process, so the
 * fixture resets it at the end.
 */
#include "res/resourceids.h"
#include "students/studentmessages.h"
#include "support/listhelpers.h"
#include "support/studenteditor.h"
#include "support/unexpecteddialogs.h"
#include "ui/fieldcharacters.h"
#include "ui/fieldlimits.h"
#include "ui/updown.h"
#include "ui/usermessages.h"

#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QToolButton>

namespace {

// Goes into both the session's class number and the clock arithmetic, so the guessed year stays
// right if it changes. The expected texts do not follow it: "5-րդ դասարանի", "5Ա" and the years
// 1998 to 2003 are written out in the rows.
constexpr int grade = 5;

// The working database with one class (Class_ID 1) of school 37, and a clock that makes the
// editor guess the year of birth given.
class EditorFixture
{
public:
    // With the default of 2001 the clock stands at 15 June 2012, and an entry that leaves the year
    // alone is stored with 2001. Tests that need a leap year or a year near a limit pass another
    // one, which saves stepping there key by key.
    explicit EditorFixture(int guessedYear = 2001)
    {
        // The connection comes before the first statement, because execute is static and is handed
        // no session to work on.
        main.session().connect();
        MainWindowFixture::execute(QStringLiteral(
            "INSERT INTO Classes (School_ID, SubClass_ID, ClassName_ID, ClassType_ID) VALUES (37, 5, 1, 1)"));
        // These three are what an added student gets or is judged by: the class and school ids end
        // up in the stored row ("|1|37"), and the class number decides the guessed year and which
        // ages count as unusual.
        main.session().classId = 1;
        main.session().schoolId = 37;
        main.session().classNumber = grade;
        setGuessedYear(guessedYear);
    }
    // The clock belongs to CStudent and not to an editor, so it would outlive the test. Handing it
    // an empty function keeps the fixed date from reaching whatever runs next.
    ~EditorFixture() { CStudent::setClock({}); }

    // Static, as it touches only the clock. It replaces any clock set before, so a test that wants
    // a date of its own has to set it after the fixture is built.
    static void setGuessedYear(int year)
    {
        // Runs the editor's guess backwards: the editor takes the clock's year less the class
        // number less 6. For 2001 that is 2001 + 5 + 6 = 2012, and the editor gets back 2012 - 5 -
        // 6 = 2001. The year is captured by value because the lambda is called long after this
        // function has returned.
        CStudent::setClock([year] { return QDate(year + grade + 6, 6, 15); });
    }

    // Public, since the tests reach through it for the session, the queued answers, the messages
    // shown and the reports of failures.
    MainWindowFixture main;
};

// Shows an editor and runs action on it while it is shown; returns what DoModal returned.
int showEditor(Session& session, const std::function<void(CStudent*)>& action, bool edit = false, int studentId = -1)
{
    // A new editor for each call, living on the stack until DoModal returns. The pointer given to
    // action is therefore good only inside action; anything needed later has to be copied to a
    // variable outside the lambda.
    CStudent editor(session);
    // The mode is set before DoModal, and the student's id goes into the session only when
    // changing. When adding, an id already in the session is left there on purpose:
    // addingLeavesTheChosenStudentAlone depends on it.
    editor.m_bEdit = edit;
    if (edit)
        session.studentId = studentId;
    // Has to be arranged before DoModal, which does not return while the dialog is open. A
    // QCOMPARE or QVERIFY that fails inside action returns from that lambda only, so the checks
    // after showEditor still run.
    whenModal<CStudent>([&](CStudent* shown) { action(shown); });
    // Tests whose action leaves the editor open expect IDCANCEL here, and no question about
    // unsaved input: enterMovesOnLikeTab fills in every field, returns with the editor showing and
    // still expects no messages.
    return editor.DoModal();
}

DropDownList* dayList(CStudent* editor)
{
    // Entry n of the list stands for day n + 1, so choosing index 30 picks "31". The number of
    // entries changes with month and year, which is why tests compare the texts or the count
    // afresh after each step.
    return editor->item<DropDownList>(IDC_STUDENT_DAY);
}

DropDownList* monthList(CStudent* editor)
{
    // Index 0 is "01", hence the "month - 1" wherever a test chooses a month by its number.
    return editor->item<DropDownList>(IDC_STUDENT_MONTH);
}

QLineEdit* yearEdit(CStudent* editor)
{
    return editor->item<QLineEdit>(IDC_STUDENT_YEAR);
}

QStringList twoDigitTexts(int last)
{
    // Builds "01", "02" and so on up to last, in the form the day and month lists show. For 28 the
    // result ends with "28"; for 0 it would be an empty list.
    QStringList texts;
    for (int n = 1; n <= last; ++n)
        texts << QString::asprintf("%02d", n);
    return texts;
}

void save(CStudent* editor)
{
    // Presses the button with the mouse, not with Enter, because Enter only moves the focus in
    // this editor. The click also leaves the focus on the button, which the "no sex, focus stays"
    // row relies on.
    QTest::mouseClick(editor->item<QPushButton>(IDOK), Qt::LeftButton);
}

int insertStudent(const QString& values)
{
    // The values are put into the statement as they are, in the order of the columns named here,
    // so texts must bring their own SQL quotes. Sex is 1 for male and 0 for female. Going round
    // the editor lets tests store names the editor itself would refuse.
    MainWindowFixture::execute(QStringLiteral("INSERT INTO Students (Class_ID, School_ID, LastName, Name, ThirdName, "
                                              "Day, Month, Year, Sex) VALUES (")
                               + values + QLatin1Char(')'));
    // The highest id is taken to be that of the row just inserted. This holds as long as ids grow
    // with each insert and nothing else inserts in between.
    return MainWindowFixture::column(QStringLiteral("SELECT max(Student_ID) FROM Students")).value(0).toInt();
}

QLabel* dateNote(CStudent* editor)
{
    // The label exists from the start and carries its text even while hidden, so tests look at
    // isVisible() and not at the text to learn whether a date is marked.
    return editor->item<QLabel>(IDC_STUDENT_DATE_NOTE);
}

// The ways differ in what they lead to: in the name fields Ctrl+V is expected to do nothing and to
// say nothing, while the other three insert the text or explain the refusal.
enum class Paste { ShiftInsert, CtrlV, MiddleButton, Drop };

// Pastes text into field as the user does: through the clipboard with the keys or the middle
// button, or by dropping it.
void pasteInto(QLineEdit* field, Paste how, const QString& text)
{
    // The focus is set first so that the keys go to this field, as they would for a user who has
    // clicked into it.
    field->setFocus();
    switch (how) {
    case Paste::ShiftInsert:
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case Paste::CtrlV:
        QGuiApplication::clipboard()->setText(text);
        pressCtrl(field, 'V');
        break;
    case Paste::MiddleButton:
        // The middle button takes its text from the selection, not from the ordinary clipboard.
        // Only some platforms have one, so the rows using this are added only where
        // supportsSelection() says so.
        QGuiApplication::clipboard()->setText(text, QClipboard::Selection);
        QTest::mouseClick(field, Qt::MiddleButton);
        break;
    // The braces give the mime data and the events a scope of their own inside the switch. The
    // data may live on the stack because sendEvent returns only after the event has been handled.
    case Paste::Drop: {
        QMimeData data;
        data.setText(text);
        const QPointF at = field->rect().center();
        // A drop is preceded by a drag entering the widget, so both events are sent in that order,
        // as they would come from a real drag.
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(field, &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(field, &drop);
        break;
    }
    }
}

// The entry that passes every check when the guess is 2001. It has no year, so the stored year
// comes from the editor's guess or from what the test does to the year field. Tests that need
// something else change a copy, since the expected rows spell out these values.
const StudentEntry aram {
    QStringLiteral("Սարգսյան"), QStringLiteral("Արամ"), QStringLiteral("Վահանի"), 5, 3, QLatin1Char('m')};

} // namespace

// Lets Paste be a column type in addColumn and QFETCH. The macro specialises a Qt template, so it
// has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Paste)

class TestCStudent : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once before the first test function, so what it installs is in force for
    // all of them.
    void initTestCase() { failOnUnexpectedDialogs(); }
    // The guess is the clock's year less the class number less 6: 2012 - 5 - 6 = 2001, 2012 - 1 -
    // 6 = 2005, 2025 - 12 - 6 = 2007. Only the year counts; 31 December and 1 January are there to
    // show that the day of the year does not shift it.
    void opensEmptyWithTheGuessedYear_data()
    {
        QTest::addColumn<QString>("classNumber");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("year");
        QTest::newRow("grade 5 in 2012") << "5" << QDate(2012, 9, 1) << "2001";
        QTest::newRow("grade 1 in 2012") << "1" << QDate(2012, 12, 31) << "2005";
        QTest::newRow("grade 12 on new year's day") << "12" << QDate(2025, 1, 1) << "2007";
    }
    void opensEmptyWithTheGuessedYear()
    {
        QFETCH(QString, classNumber);
        QFETCH(QDate, today);
        QFETCH(QString, year);
        // The fixture sets class number 5 and its own clock, so the row's values are put over them
        // in the next lines and not before.
        EditorFixture fixture;
        fixture.main.session().classNumber = classNumber.toInt();
        CStudent::setClock([today] { return today; });

        showEditor(fixture.main.session(), [&](CStudent* editor) {
            QCOMPARE(yearEdit(editor)->text(), year);
            for (int id : {IDC_STUDENT_LAST_NAME, IDC_STUDENT_NAME, IDC_STUDENT_PATRONYMIC})
                QVERIFY(editor->item<QLineEdit>(id)->text().isEmpty());
            QVERIFY(!editor->item<QRadioButton>(IDC_STUDENT_MALE)->isChecked());
            QVERIFY(!editor->item<QRadioButton>(IDC_STUDENT_FEMALE)->isChecked());
            // With no month chosen the day list offers all 31 days, so a day can be picked first.
            QCOMPARE(entryTexts(dayList(editor)), twoDigitTexts(31));
            QCOMPARE(entryTexts(monthList(editor)), twoDigitTexts(12));
            // An index of -1 means nothing is chosen. The date is not preset, so a forgotten day
            // or month is caught on saving and not stored as the first entry.
            QCOMPARE(dayList(editor)->currentIndex(), -1);
            QCOMPARE(monthList(editor)->currentIndex(), -1);
            QCOMPARE(editor->focusWidget(), editor->GetDlgItem(IDC_STUDENT_LAST_NAME));
        });
    }

    // Only the text of the save button differs between the two modes; the other texts are expected
    // to be the same in both.
    void showsItsTexts_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("button");
        QTest::newRow("adding") << false << QStringLiteral("Ավելացնել");
        QTest::newRow("changing") << true << QStringLiteral("Փոփոխել");
    }
    void showsItsTexts()
    {
        QFETCH(bool, edit);
        QFETCH(QString, button);
        EditorFixture fixture;
        // The row is inserted in both modes but read only when changing. Without it the changing
        // case would have nothing to load, and the editor would return without being shown.
        const int student = insertStudent(QStringLiteral("1, 37, 'Ա', 'Բ', 'Գ', 1, 1, 2001, 1"));
        const QList<std::pair<int, QString>> texts {
            {IDC_STUDENT_HEADING, QStringLiteral("Լրացնել  Armenian Unicode -ով")},
            {IDC_STUDENT_BIRTH_LABEL, QStringLiteral("ծննդյան  (օր/ամիս/տարի)")},
            {IDC_STUDENT_LAST_NAME_LABEL, QStringLiteral("Ազգանուն")},
            {IDC_STUDENT_NAME_LABEL, QStringLiteral("Անուն")},
            {IDC_STUDENT_PATRONYMIC_LABEL, QStringLiteral("Հայրանուն")},
            {IDC_STUDENT_SEX_LABEL, QStringLiteral("Սեռը")},
            {IDC_STUDENT_MALE, QStringLiteral("արական")},
            {IDC_STUDENT_FEMALE, QStringLiteral("իգական")},
            {IDOK, button},
            {IDCANCEL, QStringLiteral("Փակել")},
        };
        showEditor(
            fixture.main.session(),
            [&](CStudent* editor) {
                // The window has a title bar but no close button in it, and is not frameless. The
                // second check needs both flags to be off, as the mask is non-zero if either is
                // set.
                QVERIFY(editor->windowFlags() & Qt::WindowTitleHint);
                QVERIFY(!(editor->windowFlags() & (Qt::FramelessWindowHint | Qt::WindowCloseButtonHint)));
                for (const auto& [id, text] : texts)
                    QCOMPARE(controlText(editor->GetDlgItem(id)), text);
            },
            edit, student);
    }

    // February covers the whole Gregorian rule: 2004 is divisible by 4, 1900 and 2100 are full
    // centuries without a leap day, 2000 is divisible by 400. The rows with several months check
    // that the list grows again as well as shrinks: April, February, January goes 30, 28, 31.
    void dayListFollowsTheMonth_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<QList<int>>("months");
        QTest::addColumn<int>("days");
        QTest::newRow("April") << 2001 << QList<int> {4} << 30;
        QTest::newRow("February of a common year") << 2001 << QList<int> {2} << 28;
        QTest::newRow("February of a leap year") << 2004 << QList<int> {2} << 29;
        QTest::newRow("February 2000") << 2000 << QList<int> {2} << 29;
        QTest::newRow("February 1900") << 1900 << QList<int> {2} << 28;
        QTest::newRow("February 2100") << 2100 << QList<int> {2} << 28;
        QTest::newRow("April, February, then January") << 2001 << QList<int> {4, 2, 1} << 31;
        QTest::newRow("February, then June") << 2004 << QList<int> {2, 6} << 30;
        QTest::newRow("June, then February") << 2001 << QList<int> {6, 2} << 28;
    }
    void dayListFollowsTheMonth()
    {
        QFETCH(int, year);
        QFETCH(QList<int>, months);
        QFETCH(int, days);
        // The year reaches the editor as its guess, so no key has to be pressed in the year field.
        // For 2004 the clock stands in 2015.
        EditorFixture fixture(year);
        showEditor(fixture.main.session(), [&](CStudent* editor) {
            // The months are chosen one after another, and only the list after the last one is
            // compared. No day is chosen here, so nothing holds the list at a greater length.
            for (int month : months)
                MainWindowFixture::choose(monthList(editor), month - 1);
            QCOMPARE(entryTexts(dayList(editor)), twoDigitTexts(days));
        });
    }

    // Day, month and year may be chosen in any order: a chosen day is never dropped, a date
    // that does not exist is marked beside the fields and refused on saving, naming it.
    void dateInAnyOrder_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("day");
        QTest::addColumn<QList<int>>("months");
        QTest::addColumn<QString>("yearKeys"); // 'u' Up, 'd' Down in the year edit
        QTest::addColumn<QString>("stored"); // day|month|year, empty when refused
        QTest::addColumn<QString>("refusal");
        // Starts on 29.02.2015, which does not exist; Up makes it 2016, a leap year, and the same
        // day becomes valid without being chosen again.
        QTest::newRow("29, February, then up into a leap year") << 2015 << 29 << QList<int> {2} << "u"
                                                                << "29|2|2016"
                                                                << "";
        QTest::newRow("29, then February of a common year") << 2015 << 29 << QList<int> {2} << ""
                                                            << ""
                                                            << "29.02.2015 ամսաթիվը գոյություն չունի:";
        QTest::newRow("31, then June") << 2001 << 31 << QList<int> {6} << ""
                                       << ""
                                       << "31.06.2001 ամսաթիվը գոյություն չունի:";
        QTest::newRow("31, then June, then July") << 2001 << 31 << QList<int> {6, 7} << ""
                                                  << "31|7|2001"
                                                  << "";
        QTest::newRow("15, then April") << 2001 << 15 << QList<int> {4} << ""
                                        << "15|4|2001"
                                        << "";
        QTest::newRow("30, then February") << 2004 << 30 << QList<int> {2} << ""
                                           << ""
                                           << "30.02.2004 ամսաթիվը գոյություն չունի:";
        QTest::newRow("29, then February of a leap year") << 2004 << 29 << QList<int> {2} << ""
                                                          << "29|2|2004"
                                                          << "";
        QTest::newRow("29, then February 1900") << 1900 << 29 << QList<int> {2} << ""
                                                << ""
                                                << "29.02.1900 ամսաթիվը գոյություն չունի:";
        // The opposite way: 29.02.2004 exists until Down makes the year 2003, so a valid date can
        // also turn invalid by a change of year alone.
        QTest::newRow("29 February 2004, then a year down") << 2004 << 29 << QList<int> {2} << "d"
                                                            << ""
                                                            << "29.02.2003 ամսաթիվը գոյություն չունի:";
        QTest::newRow("28 through February and March") << 2001 << 28 << QList<int> {2, 3} << ""
                                                       << "28|3|2001"
                                                       << "";
        // February comes and goes while 31 is chosen, then the year goes up to 2002 and back to
        // 2001 in March. The day must come through all of it as 31, not cut to 28.
        QTest::newRow("31 through February and March") << 2001 << 31 << QList<int> {2, 3} << "ud"
                                                       << "31|3|2001"
                                                       << "";
    }
    void dateInAnyOrder()
    {
        QFETCH(int, year);
        QFETCH(int, day);
        QFETCH(QList<int>, months);
        QFETCH(QString, yearKeys);
        QFETCH(QString, stored);
        QFETCH(QString, refusal);
        EditorFixture fixture(year);
        StudentEntry entry = aram;
        entry.day = day;
        // A month of 0 makes enterInto leave the month unchosen, so that the loop below makes the
        // first choice. The day is then already set, which is the order the test is about.
        entry.month = 0;
        showEditor(fixture.main.session(), [&](CStudent* editor) {
            entry.enterInto(editor);
            for (int month : months)
                MainWindowFixture::choose(monthList(editor), month - 1);
            // Up and Down step the year only when they reach the year field, so it gets the focus
            // before the row's keys are sent.
            yearEdit(editor)->setFocus();
            for (const QChar key : yearKeys)
                QTest::keyClick(yearEdit(editor), key == QLatin1Char('u') ? Qt::Key_Up : Qt::Key_Down);
            // Checked before saving: the day shown is still the chosen one even when the month is
            // too short for it, and the note is visible in exactly the rows that will be refused.
            QCOMPARE(dayList(editor)->currentText(), QString::asprintf("%02d", day));
            QCOMPARE(dateNote(editor)->isVisible(), !refusal.isEmpty());
            save(editor);
            if (!refusal.isEmpty()) {
                // The refusal is the only message, and the editor stays open with the focus on the
                // day, although the month or the year may have been changed last.
                QCOMPARE(fixture.main.messages, std::deque<QString> {refusal});
                QCOMPARE(editor->focusWidget(), dayList(editor));
                QVERIFY(editor->isVisible());
            }
        });
        // The fields joined by "|" are last name, name, patronymic, day, month, year, sex, class
        // and school. The row's text fills the three parts of the date; a refused row expects an
        // empty table.
        QCOMPARE(storedStudents(),
                 stored.isEmpty() ? QStringList() : QStringList {"Սարգսյան|Արամ|Վահանի|" + stored + "|1|1|37"});
    }

    // The note comes and goes with the date, and a day the month has lets the list shrink.
    void dateNoteFollowsTheChoice()
    {
        // Walks one date through valid, invalid and valid again in the year 2001, looking at both
        // the note and the length of the day list at each turn.
        EditorFixture fixture(2001);
        showEditor(fixture.main.session(), [&](CStudent* editor) {
            QLabel* const note = dateNote(editor);
            QVERIFY(!note->isVisible());
            QCOMPARE(note->text(), QStringLiteral("Այդպիսի ամսաթիվ չկա"));
            // Index 30 is "31". With no month chosen yet there is no date to object to, so the
            // note stays hidden.
            MainWindowFixture::choose(dayList(editor), 30);
            QVERIFY(!note->isVisible());
            // Index 3 is April, which has 30 days. The list keeps its 31 entries for as long as
            // "31" is chosen, since dropping the entry would drop the user's choice.
            MainWindowFixture::choose(monthList(editor), 3);
            QVERIFY(note->isVisible());
            QCOMPARE(entryTexts(dayList(editor)), twoDigitTexts(31));
            // The note must lie inside the editor, and its text, wrapped at the label's width,
            // must not need more height than the label has; otherwise part of it would be cut off.
            QVERIFY(editor->rect().contains(note->geometry()));
            QVERIFY(note->heightForWidth(note->width()) <= note->height());
            // Index 14 is "15", a day April has. Only now can the list shrink to 30 entries, and
            // it must do so without losing the new choice.
            MainWindowFixture::choose(dayList(editor), 14);
            QVERIFY(!note->isVisible());
            QCOMPARE(entryTexts(dayList(editor)), twoDigitTexts(30));
            QCOMPARE(dayList(editor)->currentText(), QStringLiteral("15"));
        });
    }

    // A date of birth after today is refused; today is the clock's.
    void futureBirthDateIsRefused_data()
    {
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("yearsUp"); // Up presses from the guess, 2001
        QTest::addColumn<QString>("refusal");
        // From 2001, 29 presses lead to 2030. Eleven lead to 2012, the clock's own year, where 16
        // June is one day after the clock's 15 June; this row shows that the whole date is
        // compared and not just the year.
        QTest::newRow("2030") << 10 << 2 << 29 << "Ծննդյան ամսաթիվը (10.02.2030) դեռ չի եկել:";
        QTest::newRow("tomorrow") << 16 << 6 << 11 << "Ծննդյան ամսաթիվը (16.06.2012) դեռ չի եկել:";
    }
    void futureBirthDateIsRefused()
    {
        QFETCH(int, day);
        QFETCH(int, month);
        QFETCH(int, yearsUp);
        QFETCH(QString, refusal);
        EditorFixture fixture;
        // The same date the fixture gives for 2001 (2001 + 5 + 6 = 2012), written out because the
        // row "tomorrow" depends on its day and month.
        CStudent::setClock([] { return QDate(2012, 6, 15); });
        StudentEntry entry = aram;
        entry.day = day;
        entry.month = month;
        showEditor(fixture.main.session(), [&](CStudent* editor) {
            entry.enterInto(editor);
            yearEdit(editor)->setFocus();
            for (int i = 0; i < yearsUp; ++i)
                QTest::keyClick(yearEdit(editor), Qt::Key_Up);
            save(editor);
            // Exactly one message: 2030 is also far from the usual years for grade 5, but a future
            // date is refused outright and the question about the age is not asked as well.
            QCOMPARE(fixture.main.messages, std::deque<QString> {refusal});
            QVERIFY(editor->isVisible());
            // The focus goes to the year, unlike for a date that does not exist, where it goes to
            // the day.
            QCOMPARE(editor->focusWidget(), yearEdit(editor));
        });
        QCOMPARE(storedStudents(), QStringList());
    }

    // A year of birth far from the grade's (grade 5 in 2012: 1998 to 2003) is asked about.
    void unusualAgeIsAWarning_data()
    {
        QTest::addColumn<int>("steps"); // Up when positive, Down when negative, from 2001
        QTest::addColumn<int>("answer"); // to the question, if asked
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("storedYear");
        const QString young
            = QStringLiteral("Ծննդյան տարին (2004) անսովոր է 5-րդ դասարանի համար:\nՊահպանե՞լ այնուամենայնիվ");
        const QString old
            = QStringLiteral("Ծննդյան տարին (1997) անսովոր է 5-րդ դասարանի համար:\nՊահպանե՞լ այնուամենայնիվ");
        // The guess is 2001, and the years from 3 below it to 2 above it pass without a question.
        // Two steps up give 2003 and three down give 1998, both accepted; one step further, 2004
        // or 1997, brings the question.
        QTest::newRow("youngest plausible") << 2 << 0 << ""
                                            << "2003";
        QTest::newRow("oldest plausible") << -3 << 0 << ""
                                          << "1998";
        QTest::newRow("too young, not saved") << 3 << int(IDCANCEL) << young << "";
        QTest::newRow("too young, saved anyway") << 3 << int(IDOK) << young << "2004";
        QTest::newRow("too old, not saved") << -4 << int(IDCANCEL) << old << "";
        QTest::newRow("too old, saved anyway") << -4 << int(IDOK) << old << "1997";
    }
    void unusualAgeIsAWarning()
    {
        QFETCH(int, steps);
        QFETCH(int, answer);
        QFETCH(QString, question);
        QFETCH(QString, storedYear);
        EditorFixture fixture;
        CStudent::setClock([] { return QDate(2012, 6, 15); });
        // An answer of 0 marks a row in which no question is expected, so none is queued. The
        // queue has to be filled before the editor opens, as the question comes up during save().
        if (answer != 0)
            fixture.main.answers = {answer};
        const int result = showEditor(fixture.main.session(), [&](CStudent* editor) {
            aram.enterInto(editor);
            yearEdit(editor)->setFocus();
            for (int i = 0; i < std::abs(steps); ++i)
                QTest::keyClick(yearEdit(editor), steps > 0 ? Qt::Key_Up : Qt::Key_Down);
            save(editor);
            // Answering the question with IDCANCEL returns to the editor, with the focus on the
            // year that caused it. The other rows have saved, and their editor is already closed
            // here.
            if (storedYear.isEmpty()) {
                QVERIFY(editor->isVisible());
                QCOMPARE(editor->focusWidget(), yearEdit(editor));
            }
        });
        // Three views of the same outcome: the result of DoModal, the exact list of messages and
        // the table. A question that came up without need would fail the second check even if the
        // student was stored.
        QCOMPARE(result, storedYear.isEmpty() ? int(IDCANCEL) : int(IDOK));
        QCOMPARE(fixture.main.messages, question.isEmpty() ? std::deque<QString>() : std::deque<QString> {question});
        QCOMPARE(storedStudents(),
                 storedYear.isEmpty() ? QStringList()
                                      : QStringList {"Սարգսյան|Արամ|Վահանի|5|3|" + storedYear + "|1|1|37"});
    }

    // The same names and date of birth anywhere in the school are asked about, naming the class.
    void sameStudentInTheSchoolIsAWarning_data()
    {
        QTest::addColumn<QString>("other"); // the stored student: class, school, names, day, month, year
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("saved");
        const QString inSevenB = QStringLiteral("Դպրոցում արդեն կա նույն ազգանունով, անունով, հայրանունով և ծննդյան "
                                                "ամսաթվով աշակերտ (7Բ դասարան):\nՊահպանե՞լ այնուամենայնիվ");
        // Matches aram with the guessed year 2001 in all three names and the whole date. Each row
        // puts a class and a school in front of it, and the test adds the sex at the end.
        const QString same = QStringLiteral("'Սարգսյան', 'Արամ', 'Վահանի', 5, 3, 2001");
        QTest::newRow("in 7Բ, not saved") << "2, 37, " + same << int(IDCANCEL) << inSevenB << false;
        QTest::newRow("in 7Բ, saved anyway") << "2, 37, " + same << int(IDOK) << inSevenB << true;
        QTest::newRow("in the same class")
            << "1, 37, " + same << int(IDCANCEL)
            << QStringLiteral("Դպրոցում արդեն կա նույն ազգանունով, անունով, հայրանունով և ծննդյան ամսաթվով աշակերտ "
                              "(5Ա դասարան):\nՊահպանե՞լ այնուամենայնիվ")
            << false;
        // These three rows each differ in one thing, the patronymic, the day or the school, and
        // that is enough for the student to be saved without a question.
        QTest::newRow("another patronymic") << "2, 37, 'Սարգսյան', 'Արամ', 'Վահանովիչ', 5, 3, 2001" << 0 << "" << true;
        QTest::newRow("another day") << "2, 37, 'Սարգսյան', 'Արամ', 'Վահանի', 6, 3, 2001" << 0 << "" << true;
        QTest::newRow("another school") << "3, 38, " + same << 0 << "" << true;
    }
    void sameStudentInTheSchoolIsAWarning()
    {
        QFETCH(QString, other);
        QFETCH(int, answer);
        QFETCH(QString, question);
        QFETCH(bool, saved);
        EditorFixture fixture;
        // Adds the classes the rows refer to as 2 and 3, after the fixture's class 1: class 2 is
        // the 7Բ of school 37 that the question names, class 3 belongs to school 38.
        MainWindowFixture::execute(QStringLiteral("INSERT INTO Classes (School_ID, SubClass_ID, ClassName_ID, "
                                                  "ClassType_ID) VALUES (37, 7, 2, 1), (38, 5, 1, 1)"));
        // The other student must be stored before the editor saves, because the comparison is made
        // against the table at that moment.
        insertStudent(other + QStringLiteral(", 1"));
        if (answer != 0)
            fixture.main.answers = {answer};
        const int result = showEditor(fixture.main.session(), [&](CStudent* editor) {
            aram.enterInto(editor);
            save(editor);
        });
        QCOMPARE(result, saved ? int(IDOK) : int(IDCANCEL));
        QCOMPARE(fixture.main.messages, question.isEmpty() ? std::deque<QString>() : std::deque<QString> {question});
        // Counts the students in the fixture's own class: one if the other student was put there,
        // plus one if the new one was saved. "In the same class, not saved" gives 1 + 0, "in 7Բ,
        // saved anyway" 0 + 1, as the other student there is in class 2.
        QCOMPARE(storedStudents(QStringLiteral("Class_ID = 1 AND School_ID = 37")).size(),
                 (other.startsWith(QLatin1String("1,")) ? 1 : 0) + (saved ? 1 : 0));
    }

    // Changing a student is no second student: only another one with the same data is asked about.
    void changingAStudentIsNoDuplicateOfItself()
    {
        // Only the sex is changed, so names and date still equal the student's own stored row. A
        // search for duplicates that did not leave this student out would find that row and ask.
        EditorFixture fixture;
        const int student = insertStudent(QStringLiteral("1, 37, 'Սարգսյան', 'Արամ', 'Վահանի', 5, 3, 2001, 1"));
        const int result = showEditor(
            fixture.main.session(),
            [](CStudent* editor) {
                QTest::mouseClick(editor->item<QRadioButton>(IDC_STUDENT_FEMALE), Qt::LeftButton);
                save(editor);
            },
            true, student);
        QCOMPARE(result, int(IDOK));
        QCOMPARE(fixture.main.messages, std::deque<QString>());
        // The sex has gone from 1 to 0 in the one existing row; a list with a second row would
        // mean that the change had been stored as an addition.
        QCOMPARE(storedStudents(), QStringList {"Սարգսյան|Արամ|Վահանի|5|3|2001|0|1|37"});
    }

    void yearSteps_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("how"); // "up", "down" keys or "spin up", "spin down"
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("februaryDays");
        // Each step crosses the edge between a leap year and a common one, or what looks like it:
        // going from 2099 to 2100 must keep 28 days, as must going from 1901 to 1900.
        QTest::newRow("Up into a leap year") << 2011 << "up"
                                             << "2012" << 29;
        QTest::newRow("Down out of a leap year") << 2012 << "down"
                                                 << "2011" << 28;
        QTest::newRow("Up into 2000") << 1999 << "up"
                                      << "2000" << 29;
        QTest::newRow("Down into 1900") << 1901 << "down"
                                        << "1900" << 28;
        QTest::newRow("Up into 2100") << 2099 << "up"
                                      << "2100" << 28;
        QTest::newRow("spin up into a leap year") << 2011 << "spin up"
                                                  << "2012" << 29;
        QTest::newRow("spin down out of a leap year") << 2012 << "spin down"
                                                      << "2011" << 28;
    }
    void yearSteps()
    {
        QFETCH(int, year);
        QFETCH(QString, how);
        QFETCH(QString, shown);
        QFETCH(int, februaryDays);
        EditorFixture fixture(year);
        showEditor(fixture.main.session(), [&](CStudent* editor) {
            // Index 1 is February, the month whose length shows whether the day list was refitted
            // after the step.
            MainWindowFixture::choose(monthList(editor), 1);
            QLineEdit* const edit = yearEdit(editor);
            edit->setFocus();
            const bool up = how.endsWith(QLatin1String("up"));
            if (how.startsWith(QLatin1String("spin"))) {
                // The arrows belong to a separate control beside the field, so clicking them tests
                // another path to the same step. Where the caret ends up is compared only for the
                // keys.
                const UpDown* const spin = editor->item<UpDown>(IDC_STUDENT_YEAR_SPIN);
                QTest::mouseClick(up ? spin->upArrow() : spin->downArrow(), Qt::LeftButton);
            } else {
                QTest::keyClick(edit, up ? Qt::Key_Up : Qt::Key_Down);
                // Up leaves the caret at the start; Down selects the year's four digits.
                QCOMPARE(edit->selectedText(), up ? QString() : shown);
                // Checked apart from the selection, since an empty selection alone would not tell
                // where the caret stands.
                if (up)
                    QCOMPARE(edit->cursorPosition(), 0);
            }
            QCOMPARE(edit->text(), shown);
            QCOMPARE(entryTexts(dayList(editor)), twoDigitTexts(februaryDays));

            // Back where it started.
            QTest::keyClick(edit, up ? Qt::Key_Down : Qt::Key_Up);
            // The way back is made with a key in the spin rows too, which shows that the arrows
            // and the keys work on one and the same year.
            QCOMPARE(edit->text(), QString::number(year));
            // The list has to follow in both directions: 2011 gives 28 days, 2012 gives 29, and
            // back in 2011 there are 28 again.
            QCOMPARE(dayList(editor)->count(), QDate::isLeapYear(year) ? 29 : 28);
        });
    }

    void yearStepsLeaveOtherMonthsAlone()
    {
        // Starts in the leap year 2012 and steps down twice. With no month chosen the list stays
        // at 31 days, and with April at 30, whether or not the year has a leap day.
        EditorFixture fixture(2012);
        showEditor(fixture.main.session(), [&](CStudent* editor) {
            yearEdit(editor)->setFocus();
            QTest::keyClick(yearEdit(editor), Qt::Key_Down);
            QCOMPARE(dayList(editor)->count(), 31);
            MainWindowFixture::choose(monthList(editor), 3);
            QTest::keyClick(yearEdit(editor), Qt::Key_Down);
            QCOMPARE(dayList(editor)->count(), 30);
        });
    }

    void otherKeysDoNothingInTheYear_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        // The field already holds the four digits of 2001 and nothing is selected, so even a digit
        // has no room. The other rows are characters that no year contains.
        QTest::newRow("a fifth digit") << int(Qt::Key_7) << "7";
        QTest::newRow("letter") << int(Qt::Key_unknown) << "ա";
        QTest::newRow("Latin letter") << int(Qt::Key_A) << "a";
        QTest::newRow("minus") << int(Qt::Key_Minus) << "-";
        QTest::newRow("blank") << int(Qt::Key_Space) << " ";
        // Esc is the special one: in the year field it neither changes the text nor closes the
        // editor, whereas escapeElsewhereCloses expects it to close from the name field.
        QTest::newRow("Esc") << int(Qt::Key_Escape) << "\x1b";
    }
    void otherKeysDoNothingInTheYear()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        EditorFixture fixture;
        // Noted before the Cancel button is clicked. The final IDCANCEL alone would not tell
        // whether the click or the tested key had closed the editor.
        bool stillShown = false;
        const int result = showEditor(fixture.main.session(), [&](CStudent* editor) {
            QLineEdit* const edit = yearEdit(editor);
            edit->setFocus();
            // The caret stands in the middle, "20|01", so a key that moved it would be noticed as
            // well as one that changed the text.
            edit->setCursorPosition(2);
            // Key and text are sent separately because the Armenian letter has no Qt key code of
            // its own; it goes out as Key_unknown with its text.
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key(key), text, Qt::NoModifier);
            QCOMPARE(edit->text(), QStringLiteral("2001"));
            QCOMPARE(edit->cursorPosition(), 2);
            stillShown = editor->isVisible();
            QTest::mouseClick(editor->item<QPushButton>(IDCANCEL), Qt::LeftButton);
        });
        QVERIFY(stillShown);
        QCOMPARE(result, int(IDCANCEL));
    }

    void escapeElsewhereCloses()
    {
        EditorFixture fixture;
        // Nothing has been entered, so the editor closes at once without asking.
        // closingAsksAboutWhatWasEntered covers the same key after input.
        const int result = showEditor(fixture.main.session(), [](CStudent* editor) {
            QTest::keyClick(editor->GetDlgItem(IDC_STUDENT_NAME), Qt::Key_Escape);
            QVERIFY(!editor->isVisible());
        });
        QCOMPARE(result, int(IDCANCEL));
        QCOMPARE(fixture.main.messages, std::deque<QString>());
        QCOMPARE(storedStudents(), QStringList());
    }

    // What was typed or chosen is not dropped without asking, however the editor is closed:
    // "Պահպանել" saves as button 1 does, with its checks; "Չպահպանել" closes; "Չեղարկել" stays.
    void closingAsksAboutWhatWasEntered_data()
    {
        QTest::addColumn<QString>("how"); // "button", "Esc" or "window"
        QTest::addColumn<QString>("entered"); // "all", "name", "day", "year" or "nothing"
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("stored");
        // The same question is expected in several rows, and the test also counts it to learn how
        // many times it has to close the editor.
        const QString ask = unstoredInputQuestion;
        // Crosses the three ways of closing with three basic cases, as they must behave alike. In
        // the result column 1 means saved and 2 means closed without saving.
        for (const char* how : {"button", "Esc", "window"}) {
            QTest::addRow("%s, nothing entered", how)
                << how << "nothing" << QList<int> {} << QStringList() << 2 << false;
            QTest::addRow("%s, a name, Չպահպանել", how)
                << how << "name" << QList<int> {IDNO} << QStringList {ask} << 2 << false;
            QTest::addRow("%s, everything, Պահպանել", how)
                << how << "all" << QList<int> {IDOK} << QStringList {ask} << 1 << true;
        }
        // A day chosen or a year stepped counts as input just as a typed name does. The year
        // matters here because it is filled in from the start, so only a difference from the guess
        // can show that the user touched it.
        QTest::newRow("a day chosen, Չպահպանել") << "button"
                                                 << "day" << QList<int> {IDNO} << QStringList {ask} << 2 << false;
        QTest::newRow("the year stepped, Չպահպանել") << "Esc"
                                                     << "year" << QList<int> {IDNO} << QStringList {ask} << 2 << false;
        // The answers are used up in order: the first IDOK chooses to save, the second dismisses
        // the message about empty fields, and IDNO answers the question at the second closing.
        QTest::newRow("Պահպանել refused, then Չպահպանել")
            << "Esc"
            << "name" << QList<int> {IDOK, IDOK, IDNO} << QStringList {ask, StudentMessage::fillEmptyFields, ask} << 2
            << false;
        // The first closing is called off and the editor stays; the second saves. The question is
        // therefore expected twice, with the entered data surviving in between.
        QTest::newRow("Չեղարկել, then Պահպանել")
            << "window"
            << "all" << QList<int> {IDCANCEL, IDOK} << QStringList {ask, ask} << 1 << true;
    }
    void closingAsksAboutWhatWasEntered()
    {
        QFETCH(QString, how);
        QFETCH(QString, entered);
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, messages);
        QFETCH(bool, stored);
        EditorFixture fixture;
        // Queued before the editor opens, in the order in which the messages will ask for them.
        fixture.main.answers.assign(answers.cbegin(), answers.cend());
        // Esc is sent to the name field, not to the year, where it does nothing. Any other value
        // of the column stands for closing the window itself.
        const auto close = [&how](CStudent* editor) {
            if (how == QLatin1String("Esc"))
                QTest::keyClick(editor->GetDlgItem(IDC_STUDENT_NAME), Qt::Key_Escape);
            else if (how == QLatin1String("button"))
                QTest::mouseClick(editor->item<QPushButton>(IDCANCEL), Qt::LeftButton);
            else
                editor->close();
        };
        const int result = showEditor(fixture.main.session(), [&](CStudent* editor) {
            // Each kind of input touches as little as it can: two letters, one choice (index 4 is
            // the 5th) or one click on the arrow. A row with "nothing" falls through all the
            // branches.
            if (entered == QLatin1String("all"))
                aram.enterInto(editor);
            else if (entered == QLatin1String("name"))
                typeKeys(editor->GetDlgItem(IDC_STUDENT_NAME), QStringLiteral("Ան"));
            else if (entered == QLatin1String("day"))
                MainWindowFixture::choose(dayList(editor), 4);
            else if (entered == QLatin1String("year"))
                QTest::mouseClick(editor->item<UpDown>(IDC_STUDENT_YEAR_SPIN)->upArrow(), Qt::LeftButton);
            // The refusal of a save takes an answer of its own ("Լավ").
            const int closings = int(messages.count(unstoredInputQuestion));
            // One round for each expected question. In the row with the refused save there are
            // three messages but two questions, so the editor is closed twice.
            for (int closing = 0; closing < closings; ++closing) {
                // Read before closing, because the answer will have been taken from the queue by
                // the time close() returns.
                const int answer = fixture.main.answers.front();
                close(editor);
                // Kept open with what was entered, unless the question's answer ended it.
                if (editor->isVisible() && entered == QLatin1String("name"))
                    QCOMPARE(editor->item<QLineEdit>(IDC_STUDENT_NAME)->text(), QStringLiteral("Ան"));
                // Only after IDCANCEL is the editor sure to be open. After IDOK it may be either
                // way, depending on whether the save was refused.
                if (answer == IDCANCEL)
                    QVERIFY(editor->isVisible());
            }
            // Rows without answers expect no question, so the loop above has not run for them; the
            // one closing they need is made here.
            if (answers.isEmpty())
                close(editor);
            // Whatever happened on the way, the last closing must have ended the editor. One left
            // open would otherwise only show up as a wrong result later.
            QVERIFY(!editor->isVisible());
        });
        QTEST(result, "result");
        QCOMPARE(QStringList(fixture.main.messages.cbegin(), fixture.main.messages.cend()), messages);
        QCOMPARE(storedStudents(), stored ? QStringList {"Սարգսյան|Արամ|Վահանի|5|3|2001|1|1|37"} : QStringList());
    }

    void closingAChangedStudentAsks_data()
    {
        // For a stored student, input means a difference from what was loaded. Fields that are
        // filled in but untouched must not bring up the question.
        QTest::addColumn<bool>("changes");
        QTest::newRow("untouched") << false;
        QTest::newRow("another month") << true;
    }
    void closingAChangedStudentAsks()
    {
        QFETCH(bool, changes);
        EditorFixture fixture;
        // Queued in both rows, though the untouched one should not use it: the comparison of the
        // messages below shows whether the question was asked.
        fixture.main.answers = {IDNO};
        const int student = insertStudent(QStringLiteral("1, 37, 'Աբրահամյան', 'Նարե', 'Գագիկի', 17, 4, 2004, 0"));
        const int result = showEditor(
            fixture.main.session(),
            [&](CStudent* editor) {
                // Index 4 is May, in place of the stored April. The 17th exists in both, so no
                // message about the date can mix in.
                if (changes)
                    MainWindowFixture::choose(monthList(editor), 4);
                QTest::keyClick(editor->GetDlgItem(IDC_STUDENT_NAME), Qt::Key_Escape);
                QVERIFY(!editor->isVisible());
            },
            true, student);
        QCOMPARE(result, int(IDCANCEL));
        QCOMPARE(fixture.main.messages, changes ? std::deque<QString> {unstoredInputQuestion} : std::deque<QString>());
        // The answer is not to save, so the table keeps month 4 although the editor showed 05.
        QCOMPARE(storedStudents(), QStringList {"Աբրահամյան|Նարե|Գագիկի|17|4|2004|0|1|37"});
    }

    // A year is typed as in a date field, and checked as a stepped one is: four digits, not in
    // the future, and asked about when unusual for the grade.
    void yearIsTyped_data()
    {
        QTest::addColumn<QString>("keys"); // digits typed; 'a' selects all, '<' Backspace, 'h' Home, 'x' Delete
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("storedYear"); // empty: nothing stored
        const QString birthInFuture = StudentMessage::birthDateInFuture(QStringLiteral("05.03.2099"));
        QTest::newRow("over the whole year") << "a1999"
                                             << "1999" << QStringList() << "1999";
        // The caret starts behind the last digit, so Backspace turns 2001 into 200 and the 3
        // completes 2003, which is still a usual year for the grade.
        QTest::newRow("last digit replaced") << "<3"
                                             << "2003" << QStringList() << "2003";
        // Home and two Deletes leave "01", and typing 19 in front gives 1901. That is within the
        // range of years but far from the usual ones, so it is asked about; the first queued
        // answer, IDOK, stores it.
        QTest::newRow("first digits deleted and typed")
            << "hxx19"
            << "1901" << QStringList {StudentMessage::unusualBirthYear(1901, 5)} << "1901";
        // Two Backspaces leave "20", and 99 makes it 2099. Aram's 5 March of that year lies after
        // the clock's date in 2012.
        QTest::newRow("in the future") << "<<99"
                                       << "2099" << QStringList {birthInFuture} << "";
        // Selecting everything and typing two digits leaves a short year. It gets a message of its
        // own, different from the one for an emptied field, and is not completed to 1998.
        QTest::newRow("two digits") << "a98"
                                    << "98" << QStringList {StudentMessage::yearNotFourDigits} << "";
        QTest::newRow("emptied") << "a<"
                                 << "" << QStringList {StudentMessage::fillEmptyFields} << "";
        // There is no year 0: such a date does not exist, and is not stored.
        QTest::newRow("before 1900") << "a1899"
                                     << "1899" << QStringList {StudentMessage::birthYearOutOfRange(1899, 1900, 2100)}
                                     << "";
        // The missing date is what gets reported here, not the year being outside 1900 to 2100 as
        // for 1899, so the date's existence is judged first. The message shows the year as a plain
        // number, "0".
        QTest::newRow("year 0") << "a0000"
                                << "0000" << QStringList {QStringLiteral("05.03.0 ամսաթիվը գոյություն չունի:")} << "";
    }
    void yearIsTyped()
    {
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(QStringList, messages);
        QFETCH(QString, storedYear);
        EditorFixture fixture;
        // One answer for a single message plus one to spare. In the row for 1901, IDOK means to
        // save anyway; in the refused rows it only dismisses the message.
        fixture.main.answers = {IDOK, IDCANCEL};
        // Carried out of the lambda so that it can be checked together with the table, and only
        // for the rows that are refused.
        bool refusedYearHasTheFocus = false;
        showEditor(fixture.main.session(), [&](CStudent* editor) {
            aram.enterInto(editor);
            QLineEdit* const edit = yearEdit(editor);
            edit->setFocus();
            // Puts the caret at the end without selecting, so that "<" takes off the last digit
            // and not the whole year.
            edit->end(false);
            for (const QChar key : keys) {
                if (key == QLatin1Char('a'))
                    pressCtrl(edit, 'A');
                else if (key == QLatin1Char('<'))
                    QTest::keyClick(edit, Qt::Key_Backspace);
                else if (key == QLatin1Char('h'))
                    QTest::keyClick(edit, Qt::Key_Home);
                else if (key == QLatin1Char('x'))
                    QTest::keyClick(edit, Qt::Key_Delete);
                else
                    QTest::keyClick(edit, key.toLatin1());
            }
            QCOMPARE(edit->text(), shown);
            save(editor);
            // Looked at straight after saving, while the editor may still be open: a year that is
            // refused, for whichever reason, must get the focus back for correction.
            refusedYearHasTheFocus = editor->isVisible() && editor->focusWidget() == edit;
        });
        QCOMPARE(fixture.main.messages, std::deque<QString>(messages.cbegin(), messages.cend()));
        if (storedYear.isEmpty()) {
            QVERIFY(refusedYearHasTheFocus);
            QCOMPARE(storedStudents(), QStringList());
        } else {
            QCOMPARE(storedStudents(), QStringList {"Սարգսյան|Արամ|Վահանի|5|3|" + storedYear + "|1|1|37"});
        }
    }

    // A typed year fits February's days at once, as a stepped one does.
    void typedYearFitsFebruary()
    {
        EditorFixture fixture;
        showEditor(fixture.main.session(), [](CStudent* editor) {
            // Index 1 is February; 2001 gives it 28 days.
            MainWindowFixture::choose(monthList(editor), 1);
            QCOMPARE(dayList(editor)->count(), 28);
            yearEdit(editor)->setFocus();
            // Leaves "200", to which 4 adds up to the leap year 2004. The list must have 29 days
            // as soon as the fourth digit is in, without the field losing the focus.
            QTest::keyClick(yearEdit(editor), Qt::Key_Backspace);
            QTest::keyClick(yearEdit(editor), Qt::Key_4);
            QCOMPARE(dayList(editor)->count(), 29);
            QTest::keyClick(yearEdit(editor), Qt::Key_Backspace);
            QCOMPARE(yearEdit(editor)->text(), QStringLiteral("200"));
            // From "200" again, 3 makes 2003 and the list goes back to 28, so refitting works from
            // a half-typed year in both directions.
            QTest::keyClick(yearEdit(editor), Qt::Key_3);
            QCOMPARE(dayList(editor)->count(), 28);
            // Up and Down still step it.
            QTest::keyClick(yearEdit(editor), Qt::Key_Up);
            QCOMPARE(yearEdit(editor)->text(), QStringLiteral("2004"));
            QCOMPARE(dayList(editor)->count(), 29);
        });
    }

    // What is pasted into the year is taken when it is digits only, four at most.
    void pastedYearTakesDigitsOnly_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        // 1998 is the oldest year that passes without a question for grade 5 in 2012, so saving
        // needs no answer.
        QTest::newRow("a year") << "1998"
                                << "1998";
        // This and the following rows are refused whole: the letter is not filtered out to leave
        // 198, nor are five digits cut to 1998. The guessed 2001 stays.
        QTest::newRow("with a letter") << "19a8"
                                       << "2001";
        QTest::newRow("five digits") << "19985"
                                     << "2001";
        QTest::newRow("with a blank") << " 1998"
                                      << "2001";
    }
    void pastedYearTakesDigitsOnly()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        EditorFixture fixture;
        QGuiApplication::clipboard()->setText(pasted);
        showEditor(fixture.main.session(), [&](CStudent* editor) {
            aram.enterInto(editor);
            yearEdit(editor)->setFocus();
            // Everything is selected so that a good paste replaces the year and does not run into
            // the limit of four digits. A refused paste must also leave the selected text in
            // place.
            yearEdit(editor)->selectAll();
            // Ctrl+V does paste here, unlike in the name fields.
            pressCtrl(yearEdit(editor), 'V');
            QCOMPARE(yearEdit(editor)->text(), shown);
            save(editor);
        });
        // Saving shows that the year on display is also the one used: 1998 where the paste was
        // taken, 2001 where it was not.
        QCOMPARE(storedStudents(), QStringList {"Սարգսյան|Արամ|Վահանի|5|3|" + shown + "|1|1|37"});
    }

    // Digits typed on the closed day and month lists choose their entries as in a date field: a
    // digit that may begin a two-digit number waits for the next one.
    void dateTypedInTheLists_data()
    {
        QTest::addColumn<QString>("dayKeys"); // typed on the day list
        QTest::addColumn<QString>("monthKeys"); // then on the month list
        QTest::addColumn<QString>("day"); // what the lists show
        QTest::addColumn<QString>("month");
        QTest::addColumn<bool>("noSuchDate");
        QTest::newRow("two digits each") << "15"
                                         << "12"
                                         << "15"
                                         << "12" << false;
        // A day cannot begin with 4, nor a month with 7, since 40 and 70 are too big. The entry is
        // complete after one key, and "04" and "07" are shown.
        QTest::newRow("one digit that cannot begin a number") << "4"
                                                              << "7"
                                                              << "04"
                                                              << "07" << false;
        QTest::newRow("leading zeros") << "09"
                                       << "03"
                                       << "09"
                                       << "03" << false;
        // 3 could become 30 or 31, and 1 could become 10 to 12, yet the list shows "03" and "01"
        // at once. The waiting affects only what the next digit does.
        QTest::newRow("a first digit alone") << "3"
                                             << "1"
                                             << "03"
                                             << "01" << false;
        // 35 is no day and 13 no month, so the second digit begins a new number: 5 gives "05" and
        // 3 gives "03".
        QTest::newRow("a number too big starts anew") << "35"
                                                      << "13"
                                                      << "05"
                                                      << "03" << false;
        // After two digits the number is complete. In "123" the day is 12 and then 3 starts over
        // as "03"; in "111" the month is 11 and then "01".
        QTest::newRow("three digits") << "123"
                                      << "111"
                                      << "03"
                                      << "01" << false;
        // The year is 2001, so the day is kept as in dateInAnyOrder and the note appears. Typing
        // must end in the same state as choosing from the list.
        QTest::newRow("31 February is kept and noted") << "31"
                                                       << "2"
                                                       << "31"
                                                       << "02" << true;
    }
    void dateTypedInTheLists()
    {
        QFETCH(QString, dayKeys);
        QFETCH(QString, monthKeys);
        QFETCH(QString, day);
        QFETCH(QString, month);
        QFETCH(bool, noSuchDate);
        EditorFixture fixture;
        showEditor(fixture.main.session(), [&](CStudent* editor) {
            // Reached by Tab as the user does, from the female button.
            editor->GetDlgItem(IDC_STUDENT_FEMALE)->setFocus();
            // Tab is sent to whichever widget has the focus, and the check after it pins the tab
            // order from the female button to the day and then to the month.
            QTest::keyClick(editor->focusWidget(), Qt::Key_Tab);
            QCOMPARE(editor->focusWidget(), dayList(editor));
            for (const QChar key : dayKeys)
                QTest::keyClick(dayList(editor), key.toLatin1());
            QTest::keyClick(dayList(editor), Qt::Key_Tab);
            QCOMPARE(editor->focusWidget(), monthList(editor));
            for (const QChar key : monthKeys)
                QTest::keyClick(monthList(editor), key.toLatin1());
            // The day is read again after the month has been typed, so a month that altered the
            // chosen day would be noticed here.
            QCOMPARE(dayList(editor)->currentText(), day);
            QCOMPARE(monthList(editor)->currentText(), month);
            QCOMPARE(dateNote(editor)->isVisible(), noSuchDate);
            // Typing must choose in the closed list; an opened popup would take the following keys
            // itself.
            QVERIFY(!dayList(editor)->view()->isVisible());
        });
    }

    // Leaving a list ends the number begun in it: "1", away and back, "5" is the 5th.
    void typedNumberEndsWithTheFocus()
    {
        // If the begun "1" were still waiting when the focus came back, the 5 would complete it to
        // "15".
        EditorFixture fixture;
        showEditor(fixture.main.session(), [](CStudent* editor) {
            dayList(editor)->setFocus();
            QTest::keyClick(dayList(editor), '1');
            QTest::keyClick(dayList(editor), Qt::Key_Tab);
            // Shift+Tab returns from the month to the day without touching the month, so nothing
            // but the change of focus can have ended the number.
            QTest::keyClick(monthList(editor), Qt::Key_Tab, Qt::ShiftModifier);
            QCOMPARE(editor->focusWidget(), dayList(editor));
            QTest::keyClick(dayList(editor), '5');
            QCOMPARE(dayList(editor)->currentText(), QStringLiteral("05"));
        });
    }

    // Enter moves the focus as Tab does (Shift+Enter as Shift+Tab) and never saves, even with
    // every field filled in.
    void enterMovesOnLikeTab_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<bool>("shift");
        // Covers text fields, a radio button, both lists, the year and the two push buttons. The
        // buttons matter most, since Enter on a focused button might be expected to press it.
        for (int id : {IDC_STUDENT_LAST_NAME, IDC_STUDENT_PATRONYMIC, IDC_STUDENT_MALE, IDC_STUDENT_DAY,
                       IDC_STUDENT_MONTH, IDC_STUDENT_YEAR, IDOK, IDCANCEL}) {
            QTest::addRow("from %d", id) << id << false;
            QTest::addRow("back from %d", id) << id << true;
        }
    }
    void enterMovesOnLikeTab()
    {
        QFETCH(int, from);
        QFETCH(bool, shift);
        EditorFixture fixture;
        bool stillShown = false;
        showEditor(fixture.main.session(), [&](CStudent* editor) {
            // With every field valid, an Enter that saved by mistake would succeed and leave a row
            // in the table, which the check at the end would find. With empty fields it would only
            // bring up a message.
            aram.enterInto(editor);
            QWidget* const start = editor->GetDlgItem(from);
            const Qt::KeyboardModifiers modifiers = shift ? Qt::ShiftModifier : Qt::NoModifier;
            start->setFocus();
            // The expected target is found by pressing Tab itself, so the test holds no tab order
            // of its own. Shift+Tab is sent as Key_Backtab with Shift, the form in which Qt
            // delivers it.
            QTest::keyClick(start, shift ? Qt::Key_Backtab : Qt::Key_Tab, modifiers);
            QWidget* const afterTab = editor->focusWidget();
            QVERIFY(afterTab != start);
            // Return is the main key and Enter the one on the number pad; Qt gives them different
            // codes, so both are tried, each from the same starting field.
            for (Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter}) {
                start->setFocus();
                QTest::keyClick(start, enter, modifiers);
                QCOMPARE(editor->focusWidget(), afterTab);
            }
            // Kept for after the dialog: a closed editor would mean that Enter had pressed one of
            // the buttons.
            stillShown = editor->isVisible();
        });
        QVERIFY(stillShown);
        QCOMPARE(storedStudents(), QStringList());
        QCOMPARE(fixture.main.messages, std::deque<QString>());
    }

    void checksBeforeSaving_data()
    {
        QTest::addColumn<StudentEntry>("entry");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("focus");
        const QString empty = StudentMessage::fillEmptyFields;
        const QString capital = StudentMessage::firstLetterCapital;
        // Takes a fresh copy of aram for each row and spoils only what the row is about, so the
        // message can come from nothing else.
        auto with = [](std::function<void(StudentEntry&)> change) {
            StudentEntry entry = aram;
            change(entry);
            return entry;
        };
        QTest::newRow("no last name") << with([](StudentEntry& e) { e.lastName.clear(); }) << empty
                                      << IDC_STUDENT_LAST_NAME;
        QTest::newRow("no name") << with([](StudentEntry& e) { e.name.clear(); }) << empty << IDC_STUDENT_NAME;
        QTest::newRow("no patronymic") << with([](StudentEntry& e) { e.patronymic.clear(); }) << empty
                                       << IDC_STUDENT_PATRONYMIC;
        QTest::newRow("last name in small letters")
            << with([](StudentEntry& e) { e.lastName = QStringLiteral("սարգսյան"); }) << capital
            << IDC_STUDENT_LAST_NAME;
        // The hyphen is a character the last name admits, so it is the rule about the first letter
        // that refuses it.
        QTest::newRow("last name only a hyphen")
            << with([](StudentEntry& e) { e.lastName = QStringLiteral("-"); }) << capital << IDC_STUDENT_LAST_NAME;
        QTest::newRow("patronymic in small letters")
            << with([](StudentEntry& e) { e.patronymic = QStringLiteral("վահանի"); }) << capital
            << IDC_STUDENT_PATRONYMIC;
        // Two faults at once show the order: the last name is checked completely, its capital
        // included, before the name is looked at, even though a missing name is the simpler fault.
        QTest::newRow("small last name before an empty name") << with([](StudentEntry& e) {
            e.lastName = QStringLiteral("սարգսյան");
            e.name.clear();
        }) << capital << IDC_STUDENT_LAST_NAME;
        QTest::newRow("no day") << with([](StudentEntry& e) { e.day = 0; }) << empty << IDC_STUDENT_DAY;
        QTest::newRow("no month") << with([](StudentEntry& e) { e.month = 0; }) << empty << IDC_STUDENT_MONTH;
        // With both missing, the first in the order of the date gets the focus.
        QTest::newRow("neither day nor month") << with([](StudentEntry& e) {
            e.day = 0;
            e.month = 0;
        }) << empty << IDC_STUDENT_DAY;
        // Neither 'm' nor 'f', so no radio button is chosen. This check has a message of its own
        // and does not move the focus, which therefore stays on the button just clicked.
        QTest::newRow("no sex, focus stays")
            << with([](StudentEntry& e) { e.sex = QLatin1Char('-'); }) << StudentMessage::sexNotGiven << int(IDOK);
    }
    void checksBeforeSaving()
    {
        QFETCH(StudentEntry, entry);
        QFETCH(QString, message);
        QFETCH(int, focus);
        EditorFixture fixture;
        showEditor(fixture.main.session(), [&](CStudent* editor) {
            entry.enterInto(editor);
            save(editor);
            QCOMPARE(fixture.main.messages, std::deque<QString> {message});
            // The field at fault has the focus, ready for correction, and the editor is still open
            // with the names exactly as entered; nothing is cleared or capitalised on the user's
            // behalf.
            QCOMPARE(editor->focusWidget(), editor->GetDlgItem(focus));
            QVERIFY(editor->isVisible());
            QCOMPARE(editor->item<QLineEdit>(IDC_STUDENT_LAST_NAME)->text(), entry.lastName);
            QCOMPARE(editor->item<QLineEdit>(IDC_STUDENT_PATRONYMIC)->text(), entry.patronymic);
        });
        QCOMPARE(storedStudents(), QStringList());
    }

    void addingWritesTheRow_data()
    {
        QTest::addColumn<StudentEntry>("entry");
        QTest::addColumn<QString>("stored");
        // The two rows cover both values of the sex, 1 for 'm' and 0 for 'f'. The year is the
        // guessed 2001, and class 1 and school 37 come from the session.
        QTest::newRow("boy") << aram << "Սարգսյան|Արամ|Վահանի|5|3|2001|1|1|37";
        // Takes the last entry of both lists, 31 and 12, and a hyphen in the last name, where it
        // is allowed.
        QTest::newRow("girl with a hyphen") << StudentEntry {QStringLiteral("Տեր-Պողոսյան"),
                                                             QStringLiteral("Անի"),
                                                             QStringLiteral("Սուրենի"),
                                                             31,
                                                             12,
                                                             QLatin1Char('f')}
                                            << "Տեր-Պողոսյան|Անի|Սուրենի|31|12|2001|0|1|37";
    }
    void addingWritesTheRow()
    {
        QFETCH(StudentEntry, entry);
        QFETCH(QString, stored);
        EditorFixture fixture;
        const int result = showEditor(fixture.main.session(), [&](CStudent* editor) {
            entry.enterInto(editor);
            save(editor);
        });
        QCOMPARE(result, int(IDOK));
        QCOMPARE(storedStudents(), QStringList {stored});
        // A complete entry with a usual year and no namesake is stored without a single message.
        QCOMPARE(fixture.main.messages, std::deque<QString>());
    }

    void changingKeepsClassAndSchool()
    {
        EditorFixture fixture;
        // A second student in the same class, to show that the update is limited to the one being
        // edited.
        const int other = insertStudent(QStringLiteral("1, 37, 'Այլ', 'Աշակերտ', 'Մնացող', 2, 2, 2002, 1"));
        const int student = insertStudent(QStringLiteral("1, 37, 'Աբրահամյան', 'Նարե', 'Գագիկի', 17, 4, 2004, 0"));
        // What the add command would write must not reach a changed student.
        fixture.main.session().classId = 2;
        fixture.main.session().schoolId = 99;
        const int result = showEditor(
            fixture.main.session(),
            [](CStudent* editor) {
                // The session already holds class 2 and school 99 by now, but the student is
                // loaded by its id alone, with every field filled in from its row.
                QCOMPARE(editor->item<QLineEdit>(IDC_STUDENT_LAST_NAME)->text(), QStringLiteral("Աբրահամյան"));
                QCOMPARE(editor->item<QLineEdit>(IDC_STUDENT_NAME)->text(), QStringLiteral("Նարե"));
                QCOMPARE(editor->item<QLineEdit>(IDC_STUDENT_PATRONYMIC)->text(), QStringLiteral("Գագիկի"));
                QCOMPARE(dayList(editor)->currentText(), QStringLiteral("17"));
                QCOMPARE(monthList(editor)->currentText(), QStringLiteral("04"));
                QCOMPARE(yearEdit(editor)->text(), QStringLiteral("2004"));
                QVERIFY(editor->item<QRadioButton>(IDC_STUDENT_FEMALE)->isChecked());
                // April has no 31st, also before another month is chosen.
                QCOMPARE(entryTexts(dayList(editor)), twoDigitTexts(30));

                // Clearing first makes the typed name replace the old one; the focus then goes to
                // the year, where Up takes 2004 to 2005.
                editor->item<QLineEdit>(IDC_STUDENT_NAME)->clear();
                typeKeys(editor->GetDlgItem(IDC_STUDENT_NAME), QStringLiteral("Նունե"));
                yearEdit(editor)->setFocus();
                QTest::keyClick(yearEdit(editor), Qt::Key_Up);
                save(editor);
            },
            true, student);
        QCOMPARE(result, int(IDOK));
        // Name and year have changed, while class 1 and school 37 are those stored before. Had the
        // session's values been written, the row would end in "2|99".
        QCOMPARE(storedStudents(QStringLiteral("Student_ID = ") + QString::number(student)),
                 QStringList {"Աբրահամյան|Նունե|Գագիկի|17|4|2005|0|1|37"});
        QCOMPARE(storedStudents(QStringLiteral("Student_ID = ") + QString::number(other)),
                 QStringList {"Այլ|Աշակերտ|Մնացող|2|2|2002|1|1|37"});
    }

    void aStudentThatCannotBeLoadedIsNotShown()
    {
        EditorFixture fixture;
        // The editor is opened directly and not through showEditor, as it is never shown and there
        // would be nothing for the action to run on.
        CStudent editor(fixture.main.session());
        editor.m_bEdit = true;
        // No student has this id in the fresh database. The failure is expected as one entry in
        // reports, and DoModal returns IDCANCEL by itself.
        fixture.main.session().studentId = 999;
        QCOMPARE(editor.DoModal(), int(IDCANCEL));
        QCOMPARE(fixture.main.reports.size(), size_t(1));
        QCOMPARE(storedStudents(), QStringList());
    }

    void aFailedSaveKeepsWhatWasTyped()
    {
        EditorFixture fixture;
        const int result = showEditor(fixture.main.session(), [&](CStudent* editor) {
            aram.enterInto(editor);
            // The tables go only after the editor has opened and been filled in, so it is the
            // saving that fails and nothing before it.
            MainWindowFixture::execute(QStringLiteral("DROP TABLE StudentsSubjects; DROP TABLE Students"));
            save(editor);
            QCOMPARE(fixture.main.reports.size(), size_t(1));
            // The user may try again: the editor stays open after a failed write, with the name
            // and the day still in place. The table cannot be looked at here, since it is gone.
            QVERIFY(editor->isVisible());
            QCOMPARE(editor->item<QLineEdit>(IDC_STUDENT_NAME)->text(), aram.name);
            QCOMPARE(dayList(editor)->currentText(), QStringLiteral("05"));
        });
        QCOMPARE(result, int(IDCANCEL));
    }

    // A student chosen in the list before is no reason to change that student: adding adds.
    void addingLeavesTheChosenStudentAlone()
    {
        EditorFixture fixture;
        const int chosen = insertStudent(QStringLiteral("1, 37, 'Այլ', 'Աշակերտ', 'Մնացող', 2, 2, 2002, 1"));
        // Mimics a student picked in the main window before adding. showEditor leaves this id
        // alone when not changing, so the editor really sees it.
        fixture.main.session().studentId = chosen;
        const int result = showEditor(fixture.main.session(), [&](CStudent* editor) {
            // The fields start empty, so the chosen student was not loaded; the checks below then
            // show that it was not overwritten either, and that there are now two rows.
            QVERIFY(editor->item<QLineEdit>(IDC_STUDENT_LAST_NAME)->text().isEmpty());
            aram.enterInto(editor);
            save(editor);
        });
        QCOMPARE(result, int(IDOK));
        QCOMPARE(storedStudents(QStringLiteral("Student_ID = ") + QString::number(chosen)),
                 QStringList {"Այլ|Աշակերտ|Մնացող|2|2|2002|1|1|37"});
        QCOMPARE(storedStudents().size(), qsizetype(2));
    }

    // The name fields take what their set admits, typed key by key; the set follows the field
    // with the focus.
    void nameFieldsTakeTheirCharacters_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("last name: hyphen") << int(IDC_STUDENT_LAST_NAME) << "Տեր-Պետրոսյան"
                                           << "Տեր-Պետրոսյան";
        // Refused keys are dropped one by one and the rest goes in: of "Ա 1bա" only the two
        // Armenian letters remain. A paste is treated differently and refused whole.
        QTest::newRow("last name: no blank, digit or Latin") << int(IDC_STUDENT_LAST_NAME) << "Ա 1bա"
                                                             << "Աա";
        // The same hyphen that a last name takes is left out here, and the letters behind it carry
        // on.
        QTest::newRow("name: no hyphen") << int(IDC_STUDENT_NAME) << "Աննա-Մարիա"
                                         << "ԱննաՄարիա";
        QTest::newRow("patronymic: no blank") << int(IDC_STUDENT_PATRONYMIC) << "Արամի x"
                                              << "Արամի";
    }
    // Text pasted or dropped into a name field is judged by the field's characters as typing
    // is: with one refused character the field stays as it was and the user is told why.
    void pastedNamesTakeTheirCharacters_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<Paste>("how");
        QTest::addColumn<QString>("typed"); // before the paste
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("message");
        const QString none;
        // The message names the field and the first character that is refused: of "syan" that is
        // "s".
        QTest::newRow("Shift+Insert, Latin into the last name")
            << int(IDC_STUDENT_LAST_NAME) << Paste::ShiftInsert << "Սարգ"
            << "syan"
            << "Սարգ"
            << "«Ազգանուն» դաշտում «s» նշանը թույլատրված չէ:";
        QTest::newRow("Shift+Insert, one Latin letter among Armenian")
            << int(IDC_STUDENT_NAME) << Paste::ShiftInsert << ""
            << "Արaմ"
            << ""
            << "«Անուն» դաշտում «a» նշանը թույլատրված չէ:";
        // A blank would be invisible between the quotation marks, so the message gives its code,
        // U+0020. The letters before it are good, but nothing of the paste is kept.
        QTest::newRow("Shift+Insert, a blank into the patronymic")
            << int(IDC_STUDENT_PATRONYMIC) << Paste::ShiftInsert << "Վա"
            << "հանի "
            << "Վա"
            << "«Հայրանուն» դաշտում «U+0020» նշանը թույլատրված չէ:";
        QTest::newRow("Shift+Insert, Armenian") << int(IDC_STUDENT_NAME) << Paste::ShiftInsert << "Ա"
                                                << "րամ"
                                                << "Արամ" << none;
        QTest::newRow("Shift+Insert, a hyphen into the last name")
            << int(IDC_STUDENT_LAST_NAME) << Paste::ShiftInsert << "Տեր"
            << "-Պողոսյան"
            << "Տեր-Պողոսյան" << none;
        QTest::newRow("Shift+Insert, a hyphen into the name") << int(IDC_STUDENT_NAME) << Paste::ShiftInsert << "Աննա"
                                                              << "-Մարիա"
                                                              << "Աննա"
                                                              << "«Անուն» դաշտում «-» նշանը թույլատրված չէ:";
        // Although the text is Latin there is no message, because the shortcut does nothing at all
        // in a name field and there is no paste to judge.
        QTest::newRow("Ctrl+V pastes nothing") << int(IDC_STUDENT_NAME) << Paste::CtrlV << "Ա"
                                               << "Aram"
                                               << "Ա" << none;
        // Only a display server has a selection to paste: the row runs in the suite's run under Xvfb.
        if (QGuiApplication::clipboard()->supportsSelection()) {
            QTest::newRow("middle button, Latin") << int(IDC_STUDENT_NAME) << Paste::MiddleButton << "Ա"
                                                  << "ram"
                                                  << "Ա"
                                                  << "«Անուն» դաշտում «r» նշանը թույլատրված չէ:";
        }
        // A drop goes by the same rules as a paste with the keys, even though it reaches the field
        // as a different event.
        QTest::newRow("dropped Latin") << int(IDC_STUDENT_PATRONYMIC) << Paste::Drop << ""
                                       << "Vahani"
                                       << ""
                                       << "«Հայրանուն» դաշտում «V» նշանը թույլատրված չէ:";
        QTest::newRow("dropped digits") << int(IDC_STUDENT_LAST_NAME) << Paste::Drop << ""
                                        << "Սարգսյան2"
                                        << ""
                                        << "«Ազգանուն» դաշտում «2» նշանը թույլատրված չէ:";
        QTest::newRow("dropped Armenian") << int(IDC_STUDENT_LAST_NAME) << Paste::Drop << ""
                                          << "Սարգսյան"
                                          << "Սարգսյան" << none;
        // What goes past a name's limit is taken back whole, never cut to fit.
        const QString nearLimit = QStringLiteral("Ա") + QString(FieldLimits::StudentLastName - 6, QChar(0x0561));
        // A paste far past the limit is reported as too long with the field's name and limit, and
        // "Սարգ" stays as it was.
        QTest::newRow("Shift+Insert, 40,000 letters into the last name")
            << int(IDC_STUDENT_LAST_NAME) << Paste::ShiftInsert << "Սարգ" << QString(40'000, QChar(0x0561)) << "Սարգ"
            << tooLongMessage(QStringLiteral("Ազգանուն"), FieldLimits::StudentLastName);
        // nearLimit has 1 + (limit - 6) = limit - 5 letters. Six more would make limit + 1, one
        // too many, so none of the six is kept.
        QTest::newRow("Shift+Insert, one letter past the limit")
            << int(IDC_STUDENT_LAST_NAME) << Paste::ShiftInsert << nearLimit << "աաաաաա" << nearLimit
            << tooLongMessage(QStringLiteral("Ազգանուն"), FieldLimits::StudentLastName);
        // Four more make limit - 1, and the letter which the test types afterwards fills the last
        // place exactly.
        QTest::newRow("Shift+Insert, up to one letter before the limit")
            << int(IDC_STUDENT_LAST_NAME) << Paste::ShiftInsert << nearLimit << "աաաա" << nearLimit + "աաաա" << none;
        // The field is empty here, so the pasted text alone is one letter longer than the limit.
        QTest::newRow("dropped, past the patronymic's limit")
            << int(IDC_STUDENT_PATRONYMIC) << Paste::Drop << ""
            << QString(FieldLimits::StudentPatronymic + 1, QChar(0x0561)) << ""
            << tooLongMessage(QStringLiteral("Հայրանուն"), FieldLimits::StudentPatronymic);
        // Invisible characters never reach a name.
        QTest::newRow("Shift+Insert, a tab") << int(IDC_STUDENT_NAME) << Paste::ShiftInsert << "Ար"
                                             << "ամ\t"
                                             << "Ար"
                                             << "«Անուն» դաշտում «U+0009» նշանը թույլատրված չէ:";
        // The text is put together from parts because a NUL inside a plain literal would end the
        // string there and the rest would be lost.
        QTest::newRow("Shift+Insert, NUL")
            << int(IDC_STUDENT_NAME) << Paste::ShiftInsert << "Ար" << QString("ա") + QChar(0) + "մ"
            << "Ար"
            << "«Անուն» դաշտում «U+0000» նշանը թույլատրված չէ:";
        // This character changes the direction in which the text is shown without being seen
        // itself, so its code is the only useful way to name it.
        QTest::newRow("Shift+Insert, right-to-left override")
            << int(IDC_STUDENT_LAST_NAME) << Paste::ShiftInsert << "Սար" << QString(QChar(0x202E)) + "գսյան"
            << "Սար"
            << "«Ազգանուն» դաշտում «U+202E» նշանը թույլատրված չէ:";
        QTest::newRow("Shift+Insert, escape") << int(IDC_STUDENT_PATRONYMIC) << Paste::ShiftInsert << "Վա"
                                              << "հ\x1bանի"
                                              << "Վա"
                                              << "«Հայրանուն» դաշտում «U+001B» նշանը թույլատրված չէ:";
    }
    void pastedNamesTakeTheirCharacters()
    {
        QFETCH(int, field);
        QFETCH(Paste, how);
        QFETCH(QString, typed);
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        EditorFixture fixture;
        showEditor(fixture.main.session(), [&](CStudent* editor) {
            auto* const edit = editor->item<QLineEdit>(field);
            // Fills the field by typing, so that the paste meets text with the caret behind it, as
            // in real use.
            typeKeys(edit, typed);
            pasteInto(edit, how, pasted);
            // Compared both before and after waiting for the message: the refused text must not
            // show up even for a moment, nor come in later.
            QCOMPARE(edit->text(), shown);
            // The message may arrive only when the event loop runs, after the paste has returned,
            // so the test keeps trying for a while. Rows without a message pass as soon as the
            // count is 0.
            QTRY_COMPARE(fixture.main.messages.size(), size_t(message.isEmpty() ? 0 : 1));
            if (!message.isEmpty())
                QCOMPARE(fixture.main.messages.front(), message);
            QCOMPARE(edit->text(), shown);
            // What stays is still the user's: more typing goes on from it.
            typeKeys(edit, QStringLiteral("ա"));
            // Had the refused paste left the caret elsewhere or the field locked, the letter would
            // be missing or in the wrong place.
            QCOMPARE(edit->text(), shown + QStringLiteral("ա"));
        });
    }

    // Saving checks every character of each name, wherever it came from (here: a student stored
    // with foreign characters), and names the field.
    void savingChecksEveryCharacter_data()
    {
        QTest::addColumn<QString>("names"); // as stored: last name, name, patronymic
        QTest::addColumn<int>("focus");
        QTest::addColumn<QString>("message");
        // The names are written as SQL texts and go straight into the table. The first letter is a
        // proper Armenian capital, so only a check of the characters after it can find the "a".
        QTest::newRow("Latin after an Armenian capital") << "'Սargsyan', 'Արամ', 'Վահանի'" << int(IDC_STUDENT_LAST_NAME)
                                                         << "«Ազգանուն» դաշտում «a» նշանը թույլատրված չէ:";
        QTest::newRow("all Latin") << "'Sargsyan', 'Արամ', 'Վահանի'" << int(IDC_STUDENT_LAST_NAME)
                                   << "«Ազգանուն» դաշտում «S» նշանը թույլատրված չէ:";
        QTest::newRow("a blank in the name") << "'Սարգսյան', 'Ար ամ', 'Վահանի'" << int(IDC_STUDENT_NAME)
                                             << "«Անուն» դաշտում «U+0020» նշանը թույլատրված չէ:";
        QTest::newRow("a digit at the end") << "'Սարգսյան', 'Արամ', 'Վահանի1'" << int(IDC_STUDENT_PATRONYMIC)
                                            << "«Հայրանուն» դաշտում «1» նշանը թույլատրված չէ:";
        // Allowed in the last name but not here: each field is checked against its own set of
        // characters.
        QTest::newRow("a hyphen in the patronymic") << "'Սարգսյան', 'Արամ', 'Վա-հանի'" << int(IDC_STUDENT_PATRONYMIC)
                                                    << "«Հայրանուն» դաշտում «-» նշանը թույլատրված չէ:";
        // One capital and as many letters as the limit allows, so one more than fits. Length is
        // checked on saving too, not only while typing.
        QTest::newRow("a last name past its limit")
            << "'Ա" + QString(FieldLimits::StudentLastName, QChar(0x0561)) + "', 'Արամ', 'Վահանի'"
            << int(IDC_STUDENT_LAST_NAME) << tooLongMessage(QStringLiteral("Ազգանուն"), FieldLimits::StudentLastName);
    }

    // A name stored longer than its field takes, by another tool, opens whole: it may be
    // shortened, never lengthened.
    void storedLongNameOpensWhole()
    {
        EditorFixture fixture;
        // 1 + (limit + 9) letters, ten more than the field takes.
        const QString stored = QStringLiteral("Ա") + QString(FieldLimits::StudentLastName + 9, QChar(0x0561));
        const int student = insertStudent("1, 37, '" + stored + "', 'Արամ', 'Վահանի', 5, 3, 2001, 1");
        showEditor(
            fixture.main.session(),
            [&](CStudent* editor) {
                auto* const edit = editor->item<QLineEdit>(IDC_STUDENT_LAST_NAME);
                QCOMPARE(edit->text(), stored);
                edit->setFocus();
                edit->end(false);
                // A letter added at the end is refused and the text stays whole; it must not be
                // cut down to the limit on this occasion.
                typeText(edit, QStringLiteral("ա"));
                QCOMPARE(edit->text(), stored);
                QTRY_COMPARE(fixture.main.messages.size(), size_t(1));
                QCOMPARE(fixture.main.messages.front(),
                         tooLongMessage(QStringLiteral("Ազգանուն"), FieldLimits::StudentLastName));
                // Shortening is allowed although nine letters too many remain. Afterwards the
                // count of messages must still be 1.
                QTest::keyClick(edit, Qt::Key_Backspace);
                QCOMPARE(edit->text(), stored.chopped(1));
                // Gives a delayed message time to appear; without the wait the count below could
                // be right only because it was taken too early.
                QTest::qWait(20);
                QCOMPARE(fixture.main.messages.size(), size_t(1));
                // Typing over the selection replaces the long name, after which the student can be
                // saved like any other.
                edit->selectAll();
                typeText(edit, QStringLiteral("Սարգսյան"));
                save(editor);
            },
            true, student);
        QCOMPARE(storedStudents(), QStringList {"Սարգսյան|Արամ|Վահանի|5|3|2001|1|1|37"});
    }

    // The year's keys and up-down stay within the years the checks take: from 1900 to 2100.
    void yearStaysInItsRange_data()
    {
        QTest::addColumn<int>("guessedYear");
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("presses");
        QTest::addColumn<QString>("shown");
        // The first press reaches 1900 and the other two must have no effect. In the rows going
        // up, 2098 needs two presses to reach 2100, and two more are spare.
        QTest::newRow("Down stops at 1900") << 1901 << "down" << 3 << "1900";
        QTest::newRow("spin down stops at 1900") << 1901 << "spin down" << 3 << "1900";
        QTest::newRow("Up stops at 2100") << 2098 << "up" << 4 << "2100";
        QTest::newRow("spin up stops at 2100") << 2098 << "spin up" << 4 << "2100";
    }
    void yearStaysInItsRange()
    {
        QFETCH(int, guessedYear);
        QFETCH(QString, how);
        QFETCH(int, presses);
        QFETCH(QString, shown);
        EditorFixture fixture(guessedYear);
        showEditor(fixture.main.session(), [&](CStudent* editor) {
            QLineEdit* const edit = yearEdit(editor);
            edit->setFocus();
            const bool up = how.endsWith(QLatin1String("up"));
            const UpDown* const spin = editor->item<UpDown>(IDC_STUDENT_YEAR_SPIN);
            for (int i = 0; i < presses; ++i) {
                // Keys and arrows are held to the same limits, so both are driven through the same
                // number of presses.
                if (how.startsWith(QLatin1String("spin")))
                    QTest::mouseClick(up ? spin->upArrow() : spin->downArrow(), Qt::LeftButton);
                else
                    QTest::keyClick(edit, up ? Qt::Key_Up : Qt::Key_Down);
            }
            QCOMPARE(edit->text(), shown);
        });
    }
    void savingChecksEveryCharacter()
    {
        QFETCH(QString, names);
        QFETCH(int, focus);
        QFETCH(QString, message);
        EditorFixture fixture;
        const int student = insertStudent(QStringLiteral("1, 37, ") + names + QStringLiteral(", 5, 3, 2001, 1"));
        // Taken before the editor opens, so that the row can be compared as a whole afterwards,
        // whichever names it holds.
        const QStringList before = storedStudents();
        const int result = showEditor(
            fixture.main.session(),
            [&](CStudent* editor) {
                // Index 4 is May in place of the stored March. The names are left as loaded, which
                // shows that saving also checks fields the user has not touched.
                MainWindowFixture::choose(monthList(editor), 4);
                save(editor);
                QVERIFY(editor->isVisible());
                // The focus goes to the name at fault and not to the month that was changed.
                QCOMPARE(editor->focusWidget(), editor->GetDlgItem(focus));
            },
            true, student);
        QCOMPARE(result, int(IDCANCEL));
        QCOMPARE(fixture.main.messages.front(), message);
        QCOMPARE(storedStudents(), before);
    }

    void nameFieldsTakeTheirCharacters()
    {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        EditorFixture fixture;
        showEditor(fixture.main.session(), [&](CStudent* editor) {
            typeKeys(editor->GetDlgItem(field), typed);
            QCOMPARE(editor->item<QLineEdit>(field)->text(), shown);
            // Backspace has to work in spite of the filtering of keys, and takes off exactly the
            // last letter.
            QTest::keyClick(editor->GetDlgItem(field), Qt::Key_Backspace);
            QCOMPARE(editor->item<QLineEdit>(field)->text(), shown.chopped(1));
        });
    }
};

// Provides main(): it creates the application the widgets need and runs the private slots of the
// class as tests. The include after it brings in the meta-object code that Q_OBJECT requires, as
// the class is defined in a source file and not in a header.
QTEST_MAIN(TestCStudent)
#include "tst_cstudent.moc"
