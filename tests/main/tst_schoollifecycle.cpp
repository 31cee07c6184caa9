/*
 * Plays whole sessions in the main window and checks both what it shows and what it leaves in the
 * school file. The choices run from state to region to school, each filling the list below it, and
 * the director's details belong to the chosen school. Questions are answered from the fixture's
 * queue and their texts are collected in its messages. Tests about stored details open the written
 * file again after the callback, in a fresh work folder, and query it there.
 */
#include "db/schoolschema.h"
#include "main/mainmessages.h"
#include "main/schoolfilename.h"
#include "res/maindialogids.h"
#include "support/mainwindowfixture.h"
#include "support/typing.h"
#include "support/unexpecteddialogs.h"
#include "ui/dialogbuilder.h"
#include "ui/listview.h"

#include <QFile>

// A school's life cycle through the real window: what closing writes and asks, what a changed
// choice empties, and what an opened file shows.
namespace {

DropDownList* list(CPelorinDlg* window, int id)
{
    return window->item<DropDownList>(id);
}

QLineEdit* edit(CPelorinDlg* window, int id)
{
    return window->item<QLineEdit>(id);
}

// Starts from New and then chooses from the top down, because each list is filled by the choice
// above it. State 1 is the first real one, as position 0 is the empty item. Afterwards the focus
// is in the director's last name, which the Tab test relies on.
void chooseSchool(CPelorinDlg* window, int school = 0)
{
    window->OnNew();
    MainWindowFixture::choose(list(window, IDC_STATE_LIST), 1);
    MainWindowFixture::choose(list(window, IDC_REGION_LIST), 0);
    MainWindowFixture::choose(list(window, IDC_SCHOOL_LIST), school);
}

// Types text into a field with real key events.
void type(CPelorinDlg* window, int id, const QString& text)
{
    // The focus moves first, so the field left behind gets its focus-out event, as it does when a
    // user goes on to the next one. Typing does not clear what the field already holds.
    edit(window, id)->setFocus();
    typeText(edit(window, id), text);
}

const QString detailsQuery = QStringLiteral(
    "SELECT DirLastName || '|' || DirFirstName || '|' || Email || '|' || SchoolPhone FROM Schools WHERE School_ID=");

} // namespace

class TestSchoolLifeCycle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { failOnUnexpectedDialogs(); }
    // Esc in the dropped state list after New must not leave an earlier region's schools to pick.
    void newEmptiesTheListsBelowTheState()
    {
        MainWindowFixture fixture;
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            window->OnNew();
            MainWindowFixture::choose(list(window, IDC_STATE_LIST), 1);
            MainWindowFixture::choose(list(window, IDC_REGION_LIST), 0);
            // Makes sure there is something to empty; otherwise the zero counts below would prove
            // nothing.
            QVERIFY(list(window, IDC_SCHOOL_LIST)->count() > 0);
            window->OnNew();
            // Sent to the list's view, the part that is dropped down after New.
            QTest::keyClick(list(window, IDC_STATE_LIST)->view(), Qt::Key_Escape);

            // -1 means that no item is current, not even the empty one at position 0.
            QCOMPARE(list(window, IDC_STATE_LIST)->currentIndex(), -1);
            QCOMPARE(list(window, IDC_REGION_LIST)->count(), 0);
            QCOMPARE(list(window, IDC_SCHOOL_LIST)->count(), 0);
        });
    }

    void changedChoiceEmptiesWhatLiesBelow_data()
    {
        // changed names the list to touch and position the item to choose in it; regionsKept tells
        // whether the region list itself must stay as it is.
        QTest::addColumn<int>("changed");
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("regionsKept");
        QTest::newRow("another state") << int(IDC_STATE_LIST) << 2 << false;
        QTest::newRow("the empty state") << int(IDC_STATE_LIST) << 0 << false;
        QTest::newRow("another region") << int(IDC_REGION_LIST) << 1 << true;
    }
    void changedChoiceEmptiesWhatLiesBelow()
    {
        QFETCH(int, changed);
        QFETCH(int, position);
        QFETCH(bool, regionsKept);
        MainWindowFixture fixture;
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            window->OnNew();
            // State 3 differs from both states the rows change to, and it has more than one
            // region, which the row choosing region 1 needs.
            MainWindowFixture::choose(list(window, IDC_STATE_LIST), 3);
            MainWindowFixture::choose(list(window, IDC_REGION_LIST), 0);
            QVERIFY(list(window, IDC_REGION_LIST)->count() > 1);
            QVERIFY(list(window, IDC_SCHOOL_LIST)->count() > 0);
            // A leftover name that has to vanish with the changed choice.
            edit(window, IDC_DIRECTOR_LAST_NAME)->setText(QStringLiteral("Մնացած"));
            const int stateBefore = window->session().stateId;

            MainWindowFixture::choose(list(window, changed), position);

            // Regions remain if only the region changed or if the new state brings its own: state
            // 2 gives false or true, the empty state false or false, region 1 true either way.
            // Only the empty state leaves the list without regions.
            QCOMPARE(list(window, IDC_REGION_LIST)->count() > 0, regionsKept || position > 0);
            if (changed == IDC_REGION_LIST)
                QVERIFY(list(window, IDC_SCHOOL_LIST)->count() > 0);
            else
                QCOMPARE(list(window, IDC_SCHOOL_LIST)->count(), 0);
            // Even where the new region has filled the list, no school may be chosen yet.
            QCOMPARE(list(window, IDC_SCHOOL_LIST)->currentIndex(), -1);
            QVERIFY(edit(window, IDC_DIRECTOR_LAST_NAME)->text().isEmpty());
            if (position == 0 && changed == IDC_STATE_LIST)
                QCOMPARE(window->session().stateId, stateBefore); // the empty item runs no query
            QVERIFY(fixture.reports.empty());
        });
    }

    void closingAsksAboutTypedDetails_data()
    {
        // closed tells whether the window goes away and stored whether the typed details reach the
        // file; stored counts only in the rows that close.
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("stored");
        QTest::newRow("Yes stores them") << int(IDOK) << true << true;
        QTest::newRow("No drops them") << int(IDCANCEL) << true << false;
        QTest::newRow("Esc stays open") << CMesage::Dismissed << false << false;
    }
    void closingAsksAboutTypedDetails()
    {
        QFETCH(int, answer);
        QFETCH(bool, closed);
        QFETCH(bool, stored);
        MainWindowFixture fixture;
        const QStringList typed {"Սարգսյան", "Անի", "s@x.am", "10-20"};
        QString schoolFile;
        QString schoolId;
        // The row's answer goes to the first question; IDOK is ready for one that may follow,
        // which is why only the front message is compared below.
        fixture.answers = {answer, IDOK};
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            chooseSchool(window, 1);
            schoolId = QString::number(window->session().schoolId);
            // Worked out while the window still holds the choice, since the path is needed after
            // it has gone.
            schoolFile = BuildSchoolFileName(*window);
            // Same order as the typed texts, and as the columns of detailsQuery.
            const int fields[] = {IDC_DIRECTOR_LAST_NAME, IDC_DIRECTOR_FIRST_NAME, IDC_EMAIL, IDC_PHONE};
            for (int i = 0; i < 4; ++i)
                type(window, fields[i], typed[i]);
            window->close();
            QCOMPARE(!window->isVisible(), closed);
            if (!closed) {
                // Still working: nothing typed is lost, nothing written yet.
                QCOMPARE(edit(window, IDC_DIRECTOR_LAST_NAME)->text(), typed[0]);
                QVERIFY(!QFile::exists(schoolFile));
            }
        });
        QCOMPARE(fixture.messages.front(), MainMessage::storeTypedDetails);
        // The row that stays open has been checked in full inside the callback.
        if (!closed)
            return;
        // The file is written after No as well; only the details in it differ.
        QVERIFY(QFile::exists(schoolFile));
        // QTemporaryDir deletes its folder when it goes out of scope, so it has to outlive the
        // query below.
        QTemporaryDir scratch;
        g_szWorkDir = scratch.path();
        QVERIFY(OpenSchoolFile(schoolFile, checkSchoolSchema).ok());
        const QStringList details = MainWindowFixture::column(detailsQuery + schoolId);
        QCOMPARE(details, QStringList {stored ? typed.join('|') : QStringLiteral("|||")});
    }

    void closingInEditModeAsksAboutChangedDetails()
    {
        MainWindowFixture fixture;
        const QString schoolFile = fixture.makeSchoolFile(QStringLiteral("school.dprc"), 1, 0, 0);
        fixture.fileNames = {schoolFile};
        fixture.answers = {IDOK};
        QString schoolId;
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            window->OnOpen();
            schoolId = QString::number(window->session().schoolId);
            QTest::mouseClick(window->GetDlgItem(IDOK), Qt::LeftButton); // Edit
            // Without clearing, the typed 99 would join the stored number instead of replacing it.
            edit(window, IDC_PHONE)->clear();
            type(window, IDC_PHONE, QStringLiteral("99"));
            window->close();
            QVERIFY(!window->isVisible());
        });
        // Compares the whole queue, so exactly one question may have been asked.
        QCOMPARE(fixture.messages, std::deque<QString> {MainMessage::storeTypedDetails});
        QTemporaryDir scratch;
        g_szWorkDir = scratch.path();
        QVERIFY(OpenSchoolFile(schoolFile, checkSchoolSchema).ok());
        // Only the phone was typed; the other three details come from the school file as it was
        // made and must survive the save.
        QCOMPARE(MainWindowFixture::column(detailsQuery + schoolId), QStringList {"Սարգսյան|Անի|s@x.am|99"});
    }

    void closingWithUnchangedDetailsAsksNothing()
    {
        MainWindowFixture fixture;
        const QString schoolFile = fixture.makeSchoolFile(QStringLiteral("school.dprc"), 1, 0, 0);
        fixture.fileNames = {schoolFile};
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            window->OnOpen();
            // Entering edit mode alone must not count as a change. No answer is queued, and the
            // messages must stay empty.
            QTest::mouseClick(window->GetDlgItem(IDOK), Qt::LeftButton); // Edit, nothing changed
            window->close();
            QVERIFY(!window->isVisible());
        });
        QVERIFY(fixture.messages.empty());
    }

    void tabFollowsTheDetailFieldsOnScreen()
    {
        MainWindowFixture fixture;
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            chooseSchool(window);
            QCOMPARE(window->focusWidget(), window->GetDlgItem(IDC_DIRECTOR_LAST_NAME));
            // Tab skips disabled widgets, and no details are typed here, so the button is enabled
            // by hand to take its place at the end of the chain.
            window->GetDlgItem(IDOK)->setEnabled(true);
            for (const int next : {IDC_DIRECTOR_FIRST_NAME, IDC_EMAIL, IDC_PHONE, int(IDOK)}) {
                QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
                QCOMPARE(window->focusWidget(), window->GetDlgItem(next));
            }
            // Shift+Tab from the button must lead back to the phone, so the order holds in both
            // directions.
            QTest::keyClick(window->focusWidget(), Qt::Key_Backtab);
            QCOMPARE(window->focusWidget(), window->GetDlgItem(IDC_PHONE));
        });
    }

    // An opened file whose stored choice names no school must not show the previous school.
    void choiceOfNoSchoolOpensForANewChoice_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("region");
        QTest::addColumn<int>("school");
        QTest::newRow("the template's empty choice") << 0 << 0 << 0;
        // The next three rows fail one level further down each time: state 400, then region 99
        // within state 1, then school 999 within its region 0.
        QTest::newRow("state out of range") << 400 << 0 << 0;
        QTest::newRow("region out of range") << 1 << 99 << 0;
        QTest::newRow("school out of range") << 1 << 0 << 999;
        QTest::newRow("negative") << -3 << -1 << -1;
    }
    void choiceOfNoSchoolOpensForANewChoice()
    {
        QFETCH(int, state);
        QFETCH(int, region);
        QFETCH(int, school);
        MainWindowFixture fixture;
        // Opened first, so that the window has a school and details on show that the second file
        // must replace.
        const QString current = fixture.makeSchoolFile(QStringLiteral("current.dprc"), 2, 0, 1);
        const QString odd = fixture.makeSchoolFile(QStringLiteral("odd.dprc"), state, region, school);
        fixture.fileNames = {current, odd};
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            window->OnOpen();
            QVERIFY(!edit(window, IDC_DIRECTOR_LAST_NAME)->text().isEmpty());
            window->OnOpen();

            // The file counts as opened although its choice is unusable: the session keeps its
            // path but is in the New state, with -1 for no school.
            QCOMPARE(window->session().schoolFile, odd);
            QCOMPARE(window->session().schoolState, SchoolState::New);
            QCOMPARE(window->session().schoolId, -1);
            for (const int id : {IDC_DIRECTOR_LAST_NAME, IDC_DIRECTOR_FIRST_NAME, IDC_EMAIL, IDC_PHONE})
                QVERIFY(edit(window, id)->text().isEmpty());
            // Nothing can be confirmed yet, but the button already carries the label for
            // confirming, not the one for editing.
            QVERIFY(!window->GetDlgItem(IDOK)->isEnabled());
            QCOMPARE(controlText(window->GetDlgItem(IDOK)), QStringLiteral("Հաստատել"));
            // The three choices are open to the user, while the class buttons stay disabled as
            // long as no school is chosen.
            for (const int id : {IDC_STATE_LIST, IDC_REGION_LIST, IDC_SCHOOL_LIST})
                QVERIFY(window->GetDlgItem(id)->isEnabled());
            for (const int id : {IDC_ADD_CLASS, IDC_EDIT_CLASS, IDC_DELETE_CLASS})
                QVERIFY(!window->GetDlgItem(id)->isEnabled());
            QVERIFY(fixture.reports.empty());
        });
    }

    void confirmationButtonIsReadAsItIsShown()
    {
        MainWindowFixture fixture;
        fixture.fileNames = {fixture.makeSchoolFile(QStringLiteral("school.dprc"), 1, 0, 0)};
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            QWidget* const button = window->GetDlgItem(IDOK);
            window->OnOpen();
            QCOMPARE(controlText(button), QStringLiteral("Խմբագրել"));
            // Screen readers announce the accessible name, so it has to change together with the
            // label when the click turns Edit into Confirm.
            QCOMPARE(button->accessibleName(), QStringLiteral("Խմբագրել"));
            QTest::mouseClick(button, Qt::LeftButton);
            QCOMPARE(button->accessibleName(), QStringLiteral("Հաստատել"));
        });
    }
};

QTEST_MAIN(TestSchoolLifeCycle)
#include "tst_schoollifecycle.moc"
