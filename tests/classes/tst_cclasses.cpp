/*
 * Drives the class editor through its widgets against a working database and checks what it
 * offers, refuses and hands back. Each test makes its own EditorFixture, stores the classes it
 * needs and only then opens an editor, since the offered names depend on the stored rows. The
 * action passed to runEditor runs while DoModal is still waiting; the returned code and the
 * accepted fields are checked after it ends. Messages, error reports and scripted answers pass
 * through the fixture, so their order is part of what is tested. Class rows are inserted as
 * number, name, type, but read back and compared as number, type, name.
 */
#include "classeditorkit.h"
#include "classes/classmessages.h"
#include "support/unexpecteddialogs.h"
#include "ui/dialogbuilder.h"
#include "ui/usermessages.h"

#include <QLabel>

using namespace ClassEditorKit;

namespace {

// The working database of the template with the shared recordset ready, school 37 chosen.
class EditorFixture : public MainWindowFixture
{
public:
    EditorFixture()
    {
        // The schoolId set here is the one insertClasses uses by default, so rows added without a
        // school belong to the editor's own school and rows added with School + 1 do not.
        session().connect();
        session().schoolId = School;
    }
};

// Shows the editor, runs action on it while it is shown, and returns what DoModal returned.
int runEditor(CClasses& editor, const std::function<void(CClasses*)>& action)
{
    // The watcher must be set before DoModal, which does not return until the dialog has ended.
    // The lambda holds action by reference, which remains valid because DoModal runs within this
    // same call.
    whenModal<CClasses>([&](CClasses* shown) { action(shown); });
    return editor.DoModal();
}

// "number type nameId" as stored for the class with this id.
QString storedClass(int classId)
{
    // The three columns are joined in the order acceptedText uses, so the stored and the accepted
    // class can be compared as plain strings: number 11, type 3 and name 2 give "11 3 2". If no
    // row comes back, value(0) gives an empty string.
    return MainWindowFixture::column(QStringLiteral("SELECT SubClass_ID || ' ' || ClassType_ID || ' ' || "
                                                    "ClassName_ID FROM Classes WHERE Class_ID=%1")
                                         .arg(classId))
        .value(0);
}

// "number type nameId" of what the editor handed back, "none" without a result.
QString acceptedText(const std::optional<ClassFields>& accepted)
{
    // A missing result becomes a word no stored class can produce, so a comparison with numbers
    // fails with a readable text instead of reading an empty optional.
    if (!accepted)
        return QStringLiteral("none");
    return QStringLiteral("%1 %2 %3").arg(accepted->classNumber).arg(accepted->classType).arg(accepted->classNameId);
}

// Opens the editor to change the class with this id, as the change command does; accepted
// receives what it handed back.
int runChangeEditor(Session& session, int classId, const std::function<void(CClasses*)>& action,
                    std::optional<ClassFields>* accepted = nullptr)
{
    // The text splits into number, type and name id, which is also the order of the ClassFields
    // initialiser below. A missing part becomes 0 through value() and toInt(), so an unknown id
    // would open an editor on zeros rather than stop here.
    const QStringList parts = storedClass(classId).split(' ');
    CClasses editor(session, ClassFields {parts.value(0).toInt(), parts.value(1).toInt(), parts.value(2).toInt()},
                    classId);
    const int result = runEditor(editor, action);
    // The result is copied out before the local editor is destroyed. Callers interested only in
    // the return code leave accepted null.
    if (accepted)
        *accepted = editor.result();
    return result;
}

// Ids 1 to 12 in rising order without the excluded ones. It is compared with the names in the
// order shown, so it holds only while the template's twelve names sort by text in the same order
// as their ids; a test that replaces the names has to spell out its own list.
QList<int> allNamesBut(std::initializer_list<int> excluded)
{
    QList<int> ids;
    for (int id = 1; id <= 12; ++id) {
        if (!std::count(excluded.begin(), excluded.end(), id))
            ids << id;
    }
    return ids;
}

// Returns true only when each of the eight buttons is enabled. Both flags are tracked so that a
// mixed state can be told from a fully disabled one: it also returns false, but leaves a warning
// in the test log.
bool typesEnabled(const CClasses* editor)
{
    bool allEnabled = true;
    bool allDisabled = true;
    for (const auto& [id, code] : typeButtonCodes) {
        const bool enabled = editor->GetDlgItem(id)->isEnabled();
        allEnabled = allEnabled && enabled;
        allDisabled = allDisabled && !enabled;
    }
    if (!allEnabled && !allDisabled)
        qWarning("the type buttons disagree");
    return allEnabled;
}

// The ways a user can leave the editor without pressing its accepting button. It is a type of its
// own so that data rows can carry it as a column.
enum class Closing { Button, Escape, Window };

// Escape is sent to the dialog itself rather than to the control with the focus, and Window goes
// through QWidget::close(), so each case enters the editor by a different path.
void close(CClasses* editor, Closing how)
{
    switch (how) {
    case Closing::Button:
        clickButton(editor, IDCANCEL);
        break;
    case Closing::Escape:
        QTest::keyClick(editor, Qt::Key_Escape);
        break;
    case Closing::Window:
        editor->close();
        break;
    }
}

} // namespace

// QTest::addColumn and QFETCH carry Closing inside a QVariant, which needs this declaration. The
// macro specialises a Qt template and so has to stand outside the unnamed namespace, before the
// first use.
Q_DECLARE_METATYPE(Closing)

class TestClassEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls initTestCase once before the first test, so this setting is in place for the
    // tests that follow.
    void initTestCase() { failOnUnexpectedDialogs(); }
    void layout();
    // Qt Test calls a slot ending in _data to fill the table for the slot of the same name, which
    // then runs once for each row. The two names must be changed together.
    void typeButtonsFollowTheNumber_data();
    void typeButtonsFollowTheNumber();
    void nameFilter_data();
    void nameFilter();
    void namesShownInTextOrder();
    void changeOpensWithTheStoredClass_data();
    void changeOpensWithTheStoredClass();
    void oddNumberOpensAsStored_data();
    void oddNumberOpensAsStored();
    void classBelowTenIsOrdinary();
    void emptyNameListIsRefused();
    void typeKeepsTheChosenName();
    void nameTakenMeanwhileIsRefused_data();
    void nameTakenMeanwhileIsRefused();
    void unreadableNamesAreReported();
    void closingHandsBackNoName_data();
    void closingHandsBackNoName();
    void closingAsksOnlyAboutAChange_data();
    void closingAsksOnlyAboutAChange();
    void closingCanSaveOrStay();
    void closingSaveKeepsTheCheck();
    void tabOrderFollowsTheScreen_data();
    void tabOrderFollowsTheScreen();
    void typeChosenByArrowsAndSpace();
};

// Expected places are written in dialog units and converted with the dialog's own font, so the
// test does not depend on the pixel size of the text on one machine.
void TestClassEditor::layout()
{
    EditorFixture fixture;
    QWidget owner;
    owner.setGeometry(100, 80, 600, 400);
    owner.show();
    // The editor is not given this window, yet its position is checked against it. The owner
    // therefore has to be on the screen before the editor opens.
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    CClasses editor(fixture.session());
    // A failed QCOMPARE or QVERIFY returns only from the lambda it stands in. The rest of the
    // action is skipped, but the code after DoModal still runs.
    runEditor(editor, [&](CClasses* shown) {
        const DialogBaseUnits units = DialogBaseUnits::of(shown->font());
        QCOMPARE(shown->size(), QSize(units.toPixelsX(154), units.toPixelsY(91)));
        QCOMPARE(shown->pos(), owner.mapToGlobal(QPoint(units.toPixelsX(170), units.toPixelsY(20))));
        // An ordinary dialog with a title bar, whose place the window manager knows; no close box.
        QVERIFY(shown->windowFlags() & Qt::WindowTitleHint);
        QVERIFY(!(shown->windowFlags() & (Qt::FramelessWindowHint | Qt::WindowCloseButtonHint)));
        QCOMPARE(shown->windowTitle(), QStringLiteral("Նոր դասարան"));
        QCOMPARE(shown->font().pointSize(), 9);

        // The QRect serves only to hold x, y, width and height in dialog units; units.toPixels
        // turns them into the geometry compared below.
        const struct
        {
            int id;
            QRect place;
            QString text;
        } controls[] = {
            {IDOK, {101, 3, 43, 12}, QStringLiteral("Ավելացնել")},
            {IDCANCEL, {101, 19, 43, 12}, QStringLiteral("Փակել")},
            {IDC_CLASS_NAME_LABEL, {6, 19, 56, 8}, QStringLiteral("Դաս.անվանումը")},
            {IDC_CLASS_NUMBER_LABEL, {16, 4, 47, 9}, QStringLiteral("Դասարանը")},
            {IDC_CLASS_TYPE_ORDINARY, {79, 36, 68, 10}, QStringLiteral("Սովորական")},
            {IDC_CLASS_TYPE_NATURAL_SCIENCES, {5, 36, 68, 10}, QStringLiteral("Բնագիտական")},
            {IDC_CLASS_TYPE_HUMANITIES, {79, 49, 68, 10}, QStringLiteral("Հումանիտար")},
            {IDC_CLASS_TYPE_GENERAL, {79, 75, 68, 10}, QStringLiteral("Ընդհանուր")},
            {IDC_CLASS_TYPE_ECONOMICS, {5, 49, 68, 10}, QStringLiteral("Տնտեսագիտական")},
            {IDC_CLASS_TYPE_PHYSICS_MATHEMATICS, {79, 62, 68, 10}, QStringLiteral("Ֆիզ.մաթ.")},
            {IDC_CLASS_TYPE_MILITARY_SCIENCE, {5, 62, 68, 10}, QStringLiteral("Ռազմագիտական")},
            {IDC_CLASS_TYPE_CRAFTS, {5, 75, 68, 10}, QStringLiteral("Արհեստագործական")},
        };
        for (const auto& control : controls) {
            const QWidget* const widget = shown->GetDlgItem(control.id);
            QVERIFY2(widget, qPrintable(QString::number(control.id)));
            QCOMPARE(
                widget->geometry(),
                units.toPixels(control.place.x(), control.place.y(), control.place.width(), control.place.height()));
            QCOMPARE(controlText(widget), control.text);
        }
        // For the two lists only the left edge is checked, so their heights and widths are not
        // fixed by this test.
        for (const int id : {IDC_CLASS_NUMBER_LIST, IDC_CLASS_NAME_LIST})
            QCOMPARE(shown->GetDlgItem(id)->x(), units.toPixelsX(66));
        QVERIFY(!nameList(shown)->isEditable());
        QVERIFY(nameList(shown)->isSorted());
        // Sorting would order the numbers as text and put "10" before "2". chooseNumber also
        // relies on the plain order, because it picks number n at index n - 1.
        QVERIFY(!numberList(shown)->isSorted());
        QStringList numbers;
        for (int index = 0; index < numberList(shown)->count(); ++index)
            numbers << numberList(shown)->itemText(index);
        QCOMPARE(numbers, QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}));

        // One group: checking one type clears the one checked before.
        chooseNumber(shown, 11);
        // Number 11 is chosen first because the type buttons are disabled below 10, and a click on
        // a disabled button would change nothing.
        clickType(shown, 3);
        clickType(shown, 8);
        QCOMPARE(checkedType(shown), 8);
        QCOMPARE(shown->shownFields().classType, 8);
    });
}

// The limit lies between 9 and 10: the types are disabled up to 9 and enabled from 10. The two
// rows with two numbers cross it in both directions, to show that the state follows the last
// choice and not the first.
void TestClassEditor::typeButtonsFollowTheNumber_data()
{
    QTest::addColumn<QList<int>>("chosen"); // numbers the user picks, in turn
    QTest::addColumn<int>("shownNumber");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("on opening") << QList<int>() << 1 << false;
    QTest::newRow("9") << QList<int> {9} << 9 << false;
    QTest::newRow("10") << QList<int> {10} << 10 << true;
    QTest::newRow("12") << QList<int> {12} << 12 << true;
    QTest::newRow("11, then 5") << QList<int> {11, 5} << 5 << false;
    QTest::newRow("3, then 10") << QList<int> {3, 10} << 10 << true;
}

void TestClassEditor::typeButtonsFollowTheNumber()
{
    QFETCH(QList<int>, chosen);
    QFETCH(int, shownNumber);
    QFETCH(bool, enabled);

    EditorFixture fixture;
    CClasses editor(fixture.session());
    runEditor(editor, [&](CClasses* shown) {
        for (const int number : chosen)
            chooseNumber(shown, number);
        QCOMPARE(numberList(shown)->currentText(), QString::number(shownNumber));
        QCOMPARE(shown->shownFields().classNumber, shownNumber);
        QCOMPARE(typesEnabled(shown), enabled);
        // Choosing a number only enables or disables the type buttons; it checks none of them,
        // even at an upper class.
        QCOMPARE(checkedType(shown), 0);
    });
}

void TestClassEditor::nameFilter_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("type"); // 0: no type button clicked
    QTest::addColumn<QList<int>>("offered");

    // The school has class 10 with name 2 and type 3; another school's class 11 uses name 1, type 3.
    // A name used with a number is taken for that number whatever the type.
    QTest::newRow("10, type 3") << 10 << 3 << allNamesBut({2});
    QTest::newRow("10, type 1") << 10 << 1 << allNamesBut({2});
    QTest::newRow("10, no type clicked") << 10 << 0 << allNamesBut({2});
    // The only class 11 stored belongs to the other school, so its name 1 stays on offer here.
    QTest::newRow("11, type 3") << 11 << 3 << allNamesBut({});
    // Three classes 5 of this school hold names 4, 7 and 9, one of them with another type. Name 1
    // of the other school's class 5 is not held back.
    QTest::newRow("5, its own classes") << 5 << 0 << allNamesBut({4, 7, 9});
}

void TestClassEditor::nameFilter()
{
    QFETCH(int, number);
    QFETCH(int, type);
    QFETCH(QList<int>, offered);

    EditorFixture fixture;
    // Each triple is number, name id, type id: {10, 2, 3} is class 10 with name 2 and type 3. The
    // second call stores rows that must have no effect on this school.
    insertClasses({{10, 2, 3}, {5, 4, 1}, {5, 7, 1}, {5, 9, 2}});
    insertClasses({{11, 1, 3}, {5, 1, 1}}, School + 1);
    CClasses editor(fixture.session());
    runEditor(editor, [&](CClasses* shown) {
        chooseNumber(shown, number);
        if (type)
            clickType(shown, type);
        QCOMPARE(offeredNameIds(shown), offered);
        QCOMPARE(nameList(shown)->currentIndex(), 0);
        // With no type button checked the editor still reports type 1, so a class whose type was
        // never clicked counts as ordinary.
        QCOMPARE(shown->shownFields().classType, type ? type : 1);
    });
    QVERIFY(fixture.reports.empty());
}

// Replaces the template's names with eight whose ids run against the alphabet, so that an order by
// id or by insertion cannot pass for an order by text.
void TestClassEditor::namesShownInTextOrder()
{
    EditorFixture fixture;
    // Stored out of the alphabet's order; the names take their places by text, each keeping its id.
    MainWindowFixture::execute("DELETE FROM NameOfClasses");
    MainWindowFixture::execute("INSERT INTO NameOfClasses VALUES (1, 'Ժ'), (2, 'Գ'), (3, 'Ֆ'), (4, 'Բ'), "
                               "(5, 'Օ'), (6, 'Ա'), (7, 'Ը'), (8, 'Է')");
    CClasses editor(fixture.session());
    const int result = runEditor(editor, [&](CClasses* shown) {
        QStringList texts;
        for (int index = 0; index < nameList(shown)->count(); ++index)
            texts << nameList(shown)->itemText(index);
        QCOMPARE(texts, QStringList({"Ա", "Բ", "Գ", "Է", "Ը", "Ժ", "Օ", "Ֆ"}));
        // The ids in the text order above: "Ա" was stored with id 6, "Բ" with 4, "Գ" with 2 and so
        // on. Each entry has to carry its id along when it is sorted into place.
        QCOMPARE(offeredNameIds(shown), QList<int>({6, 4, 2, 8, 7, 1, 5, 3}));
        QCOMPARE(nameList(shown)->currentText(), QStringLiteral("Ա"));
        QTest::keyClick(shown, Qt::Key_Return);
    });
    QCOMPARE(result, IDOK);
    // Number 1 and type 1 are what an untouched new class has, and 6 is the id of "Ա", the first
    // name shown. Handing back the position in the list would not give 6.
    QCOMPARE(acceptedText(editor.result()), QStringLiteral("1 1 6"));
}

// The class ids in the rows are those the database gives in order of insertion, so the order of
// the triples in the test below must not change.
void TestClassEditor::changeOpensWithTheStoredClass_data()
{
    QTest::addColumn<int>("classId");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QList<int>>("offered");

    // Classes 1: (11, name 2, type 3), 2: (11, name 1, type 3), 3: (5, name 2, type 1).
    QTest::newRow("11, type 3") << 1 << true << allNamesBut({1});
    QTest::newRow("11, beside another of its kind") << 2 << true << allNamesBut({2});
    // Class 3 shares name 2 with class 1, but under number 5 instead of 11, so that does not
    // clash. Its own use of the name does not count against it either, which leaves all twelve on
    // offer.
    QTest::newRow("5") << 3 << false << allNamesBut({});
}

void TestClassEditor::changeOpensWithTheStoredClass()
{
    QFETCH(int, classId);
    QFETCH(bool, enabled);
    QFETCH(QList<int>, offered);

    EditorFixture fixture;
    insertClasses({{11, 2, 3}, {11, 1, 3}, {5, 2, 1}});
    // Taken before the editor opens and used for each expectation below: sections 0, 1 and 2 are
    // the number, type and name id.
    const QString stored = storedClass(classId);
    std::optional<ClassFields> accepted;
    const int result = runChangeEditor(
        fixture.session(), classId,
        [&](CClasses* shown) {
            QCOMPARE(controlText(shown->GetDlgItem(IDOK)), QStringLiteral("Փոփոխել"));
            QCOMPARE(shown->GetDlgItem(IDOK)->accessibleName(), QStringLiteral("Փոփոխել"));
            QCOMPARE(numberList(shown)->currentText(), stored.section(' ', 0, 0));
            QCOMPARE(typesEnabled(shown), enabled);
            // The stored type is checked even when the buttons are disabled: class 5 opens with
            // type 1 checked, whereas a new class below 10 opens with none checked.
            QCOMPARE(checkedType(shown), stored.section(' ', 1, 1).toInt());
            // Its own name is on offer and chosen; names of the other classes of its kind are not.
            QCOMPARE(offeredNameIds(shown), offered);
            QCOMPARE(nameList(shown)->currentData().toInt(), stored.section(' ', 2, 2).toInt());
            clickButton(shown, IDOK);
        },
        &accepted);
    // Accepted untouched, the editor hands back the class as it is stored.
    QCOMPARE(result, IDOK);
    QCOMPARE(acceptedText(accepted), stored);
    QVERIFY(fixture.reports.empty());
}

void TestClassEditor::oddNumberOpensAsStored_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("chosen"); // the number then chosen, "" for none
    QTest::addColumn<QString>("accepted");

    // A file written by another tool may hold any number: the class opens with it, keeps it when
    // accepted untouched and takes a usual number when one is chosen.
    QTest::newRow("13, untouched") << 13 << ""
                                   << "13 3 2";
    QTest::newRow("13 made 11") << 13 << "11"
                                << "11 3 2";
    QTest::newRow("-1, untouched") << -1 << ""
                                   << "-1 1 2";
    QTest::newRow("0 made 5") << 0 << "5"
                              << "5 1 2";
}

void TestClassEditor::oddNumberOpensAsStored()
{
    QFETCH(int, number);
    QFETCH(QString, chosen);
    QFETCH(QString, accepted);

    EditorFixture fixture;
    // Numbers above 9 get type 3 and the others type 1, which explains the expected texts: 13 made
    // 11 keeps type 3 and gives "11 3 2", while 0 made 5 gives "5 1 2".
    insertClasses({{number, 2, number > 9 ? 3 : 1}});
    std::optional<ClassFields> handedBack;
    const int result = runChangeEditor(
        fixture.session(), 1,
        [&](CClasses* shown) {
            // The number is shown as it is stored although it lies outside the usual 1 to 12;
            // replacing it silently would alter the class when the user accepts it untouched.
            QCOMPARE(numberList(shown)->currentText(), QString::number(number));
            QCOMPARE(shown->windowTitle(), ClassMessage::classTitle(QString::number(number) + QStringLiteral("Բ")));
            // The entry is looked up by its text, because chooseNumber assumes that number n
            // stands at index n - 1 and this editor is showing a number outside the usual list.
            if (!chosen.isEmpty())
                MainWindowFixture::choose(numberList(shown), numberList(shown)->findText(chosen));
            clickButton(shown, IDOK);
        },
        &handedBack);
    QCOMPARE(result, IDOK);
    QCOMPARE(acceptedText(handedBack), accepted);
}

// A class below 10 is reported as type 1 whatever button is still checked. The checked button
// itself is left alone, so returning to an upper class brings the earlier type back.
void TestClassEditor::classBelowTenIsOrdinary()
{
    EditorFixture fixture;
    insertClasses({{5, 1, 1}, {5, 2, 3}});
    CClasses editor(fixture.session());
    const int result = runEditor(editor, [&](CClasses* shown) {
        chooseNumber(shown, 10);
        clickType(shown, 3);
        QCOMPARE(shown->shownFields().classType, 3);
        chooseNumber(shown, 5);
        QVERIFY(!typesEnabled(shown));
        QCOMPARE(offeredNameIds(shown), allNamesBut({1, 2}));
        QCOMPARE(shown->shownFields().classType, 1);

        // Back at an upper class, the type still checked is in force again.
        chooseNumber(shown, 12);
        QCOMPARE(checkedType(shown), 3);
        QCOMPARE(shown->shownFields().classType, 3);
        chooseNumber(shown, 5);
        clickButton(shown, IDOK);
    });
    QCOMPARE(result, IDOK);
    // Type 1 is handed back although type 3 is still checked, because the last number chosen is 5.
    // Names 1 and 2 are taken for that number, so the first free one, 3, is selected.
    QCOMPARE(acceptedText(editor.result()), QStringLiteral("5 1 3"));
}

void TestClassEditor::emptyNameListIsRefused()
{
    EditorFixture fixture;
    // Every name is taken for classes 1 and 3.
    for (const int number : {1, 3}) {
        // Twelve rows for each number use up the template's names. Numbers 2 and 4 are left free
        // for the later steps.
        for (int nameId = 1; nameId <= 12; ++nameId)
            insertClasses({{number, nameId, 1}});
    }
    // A new class starts at number 1, where no name is left, so the first message already stands
    // in the fixture when the action begins.
    CClasses editor(fixture.session());
    const int result = runEditor(editor, [&](CClasses* shown) {
        // Nothing left for class 1: the user is told so in the program's words, the list is empty.
        QCOMPARE(fixture.messages, std::deque<QString> {ClassMessage::noNameLeft});
        QCOMPARE(nameList(shown)->count(), 0);
        clickButton(shown, IDOK);
        QVERIFY(shown->isVisible());
        // The count goes up by one for each attempt: one message on opening, a second for the
        // button, a third on choosing number 3 and a fourth for the Return key. Number 2 adds
        // none, because its names are free.
        QCOMPARE(fixture.messages.size(), size_t(2));
        QCOMPARE(fixture.messages.back(), ClassMessage::noNameLeft);
        QVERIFY(!shown->result());

        // An empty fill after a good one leaves no names of the other number on offer.
        chooseNumber(shown, 2);
        QCOMPARE(offeredNameIds(shown), allNamesBut({}));
        chooseNumber(shown, 3);
        QCOMPARE(fixture.messages.size(), size_t(3));
        QCOMPARE(nameList(shown)->count(), 0);
        QTest::keyClick(shown, Qt::Key_Return);
        QVERIFY(shown->isVisible());
        QCOMPARE(fixture.messages.size(), size_t(4));

        chooseNumber(shown, 4);
        chooseName(shown, 5);
        clickButton(shown, IDOK);
    });
    QCOMPARE(result, IDOK);
    QCOMPARE(acceptedText(editor.result()), QStringLiteral("4 1 5"));
    // The engine's own words never reach the user.
    QVERIFY(fixture.reports.empty());
}

void TestClassEditor::typeKeepsTheChosenName()
{
    EditorFixture fixture;
    insertClasses({{10, 1, 1}});
    CClasses editor(fixture.session());
    const int result = runEditor(editor, [&](CClasses* shown) {
        chooseNumber(shown, 10);
        QVERIFY(!offeredNameIds(shown).contains(1));
        chooseName(shown, 3);
        // Name 1 belongs to a class 10 of type 1. Going through types 3, 2 and 1 shows that it
        // stays withheld under other types too, and that refilling the list does not lose the
        // chosen name 3.
        for (const int type : {3, 2, 1}) {
            clickType(shown, type);
            QVERIFY(!offeredNameIds(shown).contains(1));
            QCOMPARE(nameList(shown)->currentData().toInt(), 3);
        }
        clickType(shown, 3);
        clickButton(shown, IDOK);
    });
    QCOMPARE(result, IDOK);
    QCOMPARE(acceptedText(editor.result()), QStringLiteral("10 3 3"));
}

void TestClassEditor::nameTakenMeanwhileIsRefused_data()
{
    QTest::addColumn<bool>("adding");
    QTest::newRow("adding") << true;
    QTest::newRow("changing") << false;
}

// The list of names is read before the user accepts, so it can be out of date by then. Accepting
// has to look at the database again, refuse the taken name and refresh the list, in both modes.
void TestClassEditor::nameTakenMeanwhileIsRefused()
{
    QFETCH(bool, adding);

    EditorFixture fixture;
    // This row gets id 1 and is the class being changed in the second mode; when adding, it is
    // just another class.
    insertClasses({{11, 4, 1}});
    const auto check = [&](CClasses* shown) {
        chooseNumber(shown, 10);
        chooseName(shown, 2);
        // Another class takes the name while the editor is open.
        insertClasses({{10, 2, 6}});
        // The list still offers name 2 at this point, although the row above has just taken it.
        // That row has type 6 while neither mode has chosen it here, so the refusal rests on
        // number and name alone.
        clickButton(shown, IDOK);
        QVERIFY(shown->isVisible());
        QCOMPARE(fixture.messages, std::deque<QString> {ClassMessage::nameTaken});
        QVERIFY(!offeredNameIds(shown).contains(2));
        chooseName(shown, 5);
        clickButton(shown, IDOK);
    };
    std::optional<ClassFields> accepted;
    // The editor lives only inside this lambda, so its result is copied to accepted before it
    // goes.
    const auto add = [&] {
        CClasses editor(fixture.session());
        const int result = runEditor(editor, check);
        accepted = editor.result();
        return result;
    };
    const int result = adding ? add() : runChangeEditor(fixture.session(), 1, check, &accepted);
    QCOMPARE(result, IDOK);
    // Only sections 0 and 2, the number and the name id, are compared: "10 1 5" becomes "10 5".
    // The type is not what this test is about.
    QCOMPARE(acceptedText(accepted).section(' ', 0, 0) + ' ' + acceptedText(accepted).section(' ', 2, 2),
             QStringLiteral("10 5"));
    QVERIFY(fixture.reports.empty());
}

void TestClassEditor::unreadableNamesAreReported()
{
    EditorFixture fixture;
    // Renaming the table makes the query for the names fail, which is a different case from a
    // query that succeeds and finds no name free.
    MainWindowFixture::execute("ALTER TABLE NameOfClasses RENAME TO Gone");
    CClasses editor(fixture.session());
    runEditor(editor, [&](CClasses* shown) {
        QCOMPARE(nameList(shown)->count(), 0);
        QCOMPARE(fixture.reports.size(), size_t(1));
        const QString report = fixture.reports.front();
        // The report opens with the program's own sentence, followed by a blank line and details
        // that mention the table.
        QVERIFY2(report.startsWith(ClassMessage::namesNotRead + QStringLiteral("\n\n")), qPrintable(report));
        QVERIFY2(report.contains(QStringLiteral("NameOfClasses")), qPrintable(report));
        // A list left empty by a failed read must not also bring up the note that no name is left,
        // which would give the user the wrong reason.
        QVERIFY(fixture.messages.empty());
    });
}

void TestClassEditor::closingHandsBackNoName_data()
{
    QTest::addColumn<Closing>("how");
    QTest::newRow("Փակել") << Closing::Button;
    QTest::newRow("Esc") << Closing::Escape;
    QTest::newRow("the window's closing") << Closing::Window;
}

// A class chosen and not yet accepted is not dropped without asking; "Չպահպանել" drops it.
void TestClassEditor::closingHandsBackNoName()
{
    QFETCH(Closing, how);

    EditorFixture fixture;
    // Answers are set before the editor opens, because the question comes up while the action is
    // still running. IDNO stands for dropping the input.
    fixture.answers = {IDNO};
    CClasses editor(fixture.session());
    const int result = runEditor(editor, [&](CClasses* shown) {
        chooseNumber(shown, 11);
        clickType(shown, 6);
        close(shown, how);
        QVERIFY(!shown->isVisible());
    });
    QCOMPARE(result, IDCANCEL);
    QCOMPARE(fixture.messages, std::deque<QString> {unstoredInputQuestion});
    QVERIFY(!editor.result());
}

void TestClassEditor::closingAsksOnlyAboutAChange_data()
{
    QTest::addColumn<bool>("adding");
    QTest::addColumn<Closing>("how");
    QTest::addColumn<bool>("changes");
    // The loop makes eight rows, four for each mode, so both modes are held to the same rule: a
    // question after a change, none without one.
    for (const bool adding : {true, false}) {
        const char* const mode = adding ? "adding" : "changing";
        QTest::addRow("%s, untouched, Փակել", mode) << adding << Closing::Button << false;
        QTest::addRow("%s, untouched, Esc", mode) << adding << Closing::Escape << false;
        QTest::addRow("%s, another name, Esc", mode) << adding << Closing::Escape << true;
        QTest::addRow("%s, another name, the window's closing", mode) << adding << Closing::Window << true;
    }
}

void TestClassEditor::closingAsksOnlyAboutAChange()
{
    QFETCH(bool, adding);
    QFETCH(Closing, how);
    QFETCH(bool, changes);

    EditorFixture fixture;
    insertClasses({{11, 2, 6}});
    fixture.answers = {IDNO};
    const auto action = [&](CClasses* shown) {
        // Name 7 differs from the name selected on opening in both modes, which is 1 for a new
        // class and 2 for the stored one. Choosing the name already selected would not be a
        // change.
        if (changes)
            chooseName(shown, 7);
        close(shown, how);
        QVERIFY(!shown->isVisible());
    };
    int result = 0;
    if (adding) {
        CClasses editor(fixture.session());
        result = runEditor(editor, action);
    } else {
        result = runChangeEditor(fixture.session(), 1, action);
    }
    QCOMPARE(result, IDCANCEL);
    QCOMPARE(fixture.messages, changes ? std::deque<QString> {unstoredInputQuestion} : std::deque<QString> {});
}

// "Պահպանել" accepts as Add does, with its check; "Չեղարկել" keeps the editor and the choice.
void TestClassEditor::closingCanSaveOrStay()
{
    EditorFixture fixture;
    // The answers are used up in order: the first question is cancelled and the editor stays open,
    // the second is answered with saving.
    fixture.answers = {IDCANCEL, IDOK};
    CClasses editor(fixture.session());
    const int result = runEditor(editor, [&](CClasses* shown) {
        chooseNumber(shown, 10);
        clickType(shown, 3);
        chooseName(shown, 4);
        QTest::keyClick(shown, Qt::Key_Escape);
        QVERIFY(shown->isVisible());
        QCOMPARE(numberList(shown)->currentText(), QStringLiteral("10"));
        QCOMPARE(checkedType(shown), 3);
        QCOMPARE(nameList(shown)->entryData(nameList(shown)->currentIndex()), 4);
        clickButton(shown, IDCANCEL);
    });
    // The last click is on the closing button, yet the result is IDOK: saving from the question
    // ends the editor just as accepting does.
    QCOMPARE(result, IDOK);
    QCOMPARE(fixture.messages, std::deque<QString>(2, unstoredInputQuestion));
    QCOMPARE(acceptedText(editor.result()), QStringLiteral("10 3 4"));
}

// Saving on closing runs Add's own check: without a name left the editor stays open.
void TestClassEditor::closingSaveKeepsTheCheck()
{
    EditorFixture fixture;
    // Only number 2 is filled, so opening at number 1 brings no message and the first note comes
    // when the user chooses 2.
    for (int nameId = 1; nameId <= 12; ++nameId)
        insertClasses({{2, nameId, 1}});
    // In order: the note on choosing number 2, the question after the first Escape, answered with
    // saving, the note from the check that saving runs, and the second question, answered with
    // dropping the input.
    fixture.answers = {IDOK, IDOK, IDOK, IDNO}; // each note of no name left takes its "Լավ"
    CClasses editor(fixture.session());
    const int result = runEditor(editor, [&](CClasses* shown) {
        chooseNumber(shown, 2);
        QTest::keyClick(shown, Qt::Key_Escape);
        QVERIFY(shown->isVisible());
        QCOMPARE(fixture.messages,
                 (std::deque<QString> {ClassMessage::noNameLeft, unstoredInputQuestion, ClassMessage::noNameLeft}));
        QTest::keyClick(shown, Qt::Key_Escape);
        QVERIFY(!shown->isVisible());
    });
    QCOMPARE(result, IDCANCEL);
    QVERIFY(!editor.result());
}

namespace {

// Read afresh at each use, since a key press moves the focus and a widget kept from before would
// be the wrong one.
QWidget* focused()
{
    return QApplication::focusWidget();
}

// QVERIFY leaves by a plain return, so this function has to be void. The check keeps a null widget
// from reaching keyClick when nothing has the focus.
void pressOn(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QVERIFY(widget);
    QTest::keyClick(widget, key, modifiers);
}

} // namespace

// Tab goes through the controls as they stand on the screen, top to bottom, the buttons on the
// right last; the type buttons are one stop, at the checked one or the first, while enabled.
void TestClassEditor::tabOrderFollowsTheScreen_data()
{
    QTest::addColumn<int>("storedClass"); // 0: adding
    QTest::addColumn<int>("numberKey"); // pressed on the number list first, 0 for none
    QTest::addColumn<QList<int>>("stops"); // from the first control, once round and back to it
    const QList<int> withTypes {
        IDC_CLASS_NUMBER_LIST, IDC_CLASS_NAME_LIST, IDC_CLASS_TYPE_NATURAL_SCIENCES, IDOK, IDCANCEL,
        IDC_CLASS_NUMBER_LIST};
    // End moves the number list to 12, which enables the types. None is checked then, so Tab stops
    // at the first button, natural sciences.
    QTest::newRow("adding a class 12") << 0 << int(Qt::Key_End) << withTypes;
    // At class 1 the type buttons are disabled and the whole group drops out of the round.
    QTest::newRow("adding a class 1") << 0 << 0
                                      << QList<int> {IDC_CLASS_NUMBER_LIST, IDC_CLASS_NAME_LIST, IDOK, IDCANCEL,
                                                     IDC_CLASS_NUMBER_LIST};
    // Type 3 is checked in the stored class, so the single stop of the group, at index 2, moves to
    // the humanities button.
    QList<int> atHumanities = withTypes;
    atHumanities[2] = IDC_CLASS_TYPE_HUMANITIES;
    QTest::newRow("changing a class 11 of type 3") << 11 << 0 << atHumanities;
}

void TestClassEditor::tabOrderFollowsTheScreen()
{
    // This local is a class number and hides the helper function storedClass within the test.
    QFETCH(int, storedClass);
    QFETCH(int, numberKey);
    QFETCH(QList<int>, stops);
    EditorFixture fixture;
    std::optional<ClassFields> stored;
    if (storedClass) {
        insertClasses({{storedClass, 2, 3}});
        stored = ClassFields {storedClass, 3, 2};
    }
    // The id 1 is that of the single row just inserted. When adding, stored stays empty and goes
    // together with NoClassId.
    CClasses editor(fixture.session(), stored, storedClass ? 1 : NoClassId);
    runEditor(editor, [&](CClasses* shown) {
        QCOMPARE(focused(), shown->GetDlgItem(stops.first()));
        if (numberKey)
            pressOn(focused(), Qt::Key(numberKey));
        // Starts at 1 because stop 0 was checked on opening. With types there are six stops and so
        // five presses, the last of which returns to the number list.
        for (qsizetype stop = 1; stop < stops.size(); ++stop) {
            pressOn(focused(), Qt::Key_Tab);
            QVERIFY2(focused() == shown->GetDlgItem(stops.at(stop)),
                     qPrintable(QStringLiteral("Tab %1 reached %2").arg(stop).arg(controlId(focused()))));
        }
        // The focus already stands on the last entry, which is the first control again, so the way
        // back starts at size - 2: with six stops, from index 4 down to 0.
        for (qsizetype stop = stops.size() - 2; stop >= 0; --stop) {
            pressOn(focused(), Qt::Key_Tab, Qt::ShiftModifier);
            QVERIFY2(focused() == shown->GetDlgItem(stops.at(stop)),
                     qPrintable(QStringLiteral("Shift+Tab %1 reached %2").arg(stop).arg(controlId(focused()))));
        }
        clickButton(shown, IDCANCEL);
    });
    // Only the number chosen by key is a change to ask about.
    QCOMPARE(fixture.messages, numberKey ? std::deque<QString> {unstoredInputQuestion} : std::deque<QString>());
}

// The arrow keys move among the type buttons as they stand in their two columns; Space checks the
// one with the focus, and an arrow from a checked one checks the next. Each choice is the type.
void TestClassEditor::typeChosenByArrowsAndSpace()
{
    EditorFixture fixture;
    CClasses editor(fixture.session());
    const int result = runEditor(editor, [&](CClasses* shown) {
        pressOn(focused(), Qt::Key_End); // class 12
        pressOn(focused(), Qt::Key_Tab);
        pressOn(focused(), Qt::Key_Tab);
        QCOMPARE(focused(), shown->GetDlgItem(IDC_CLASS_TYPE_NATURAL_SCIENCES));
        QCOMPARE(checkedType(shown), 0);

        // Ordinary stands to the right of natural sciences in the same row. While no button is
        // checked, an arrow moves only the focus and the type stays unset.
        pressOn(focused(), Qt::Key_Right);
        QCOMPARE(focused(), shown->GetDlgItem(IDC_CLASS_TYPE_ORDINARY));
        QCOMPARE(checkedType(shown), 0);
        pressOn(focused(), Qt::Key_Space);
        QCOMPARE(checkedType(shown), 1);

        // From here the focused button is checked, so each arrow moves the check along: down the
        // right column to type 3, then left in the same row to type 5.
        pressOn(focused(), Qt::Key_Down);
        QCOMPARE(focused(), shown->GetDlgItem(IDC_CLASS_TYPE_HUMANITIES));
        QCOMPARE(checkedType(shown), 3);
        pressOn(focused(), Qt::Key_Left);
        QCOMPARE(focused(), shown->GetDlgItem(IDC_CLASS_TYPE_ECONOMICS));
        QCOMPARE(checkedType(shown), 5);
        QCOMPARE(shown->shownFields().classType, 5);

        // Leaving the group and coming back lands on the checked button.
        pressOn(focused(), Qt::Key_Tab);
        QCOMPARE(focused(), shown->GetDlgItem(IDOK));
        pressOn(focused(), Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(focused(), shown->GetDlgItem(IDC_CLASS_TYPE_ECONOMICS));
        // Return is pressed on a type button, not on the accepting button, and still has to accept
        // the class.
        pressOn(focused(), Qt::Key_Return);
    });
    QCOMPARE(result, IDOK);
    // Number 12 came from End and type 5 from the arrows; name 1 is the first on offer, as no
    // class is stored.
    QCOMPARE(acceptedText(editor.result()), QStringLiteral("12 5 1"));
}

// Provides main() and runs the test slots. The include after it is needed because a class with
// Q_OBJECT is declared in this source file, so its generated code has to be compiled here.
QTEST_MAIN(TestClassEditor)
#include "tst_cclasses.moc"
