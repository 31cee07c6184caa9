/*
 * Checks the confirm button of the main window, which creates a school's file, unlocks its details
 * for editing or stores them, depending on the session's state. Most tests choose a new school,
 * fill in four details, confirm, and then look at the messages, the controls, the session and the
 * stored data. A new school moves from New to Confirmed, and further confirming switches between
 * Editing and Confirmed. When confirming is refused or fails, the state must stay New and no
 * school file may be recorded in the session. File names and length limits are tested separately.
 */
#include "main/mainmessages.h"
#include "main/schooldetails.h"
#include "main/schoolfilename.h"
#include "res/maindialogids.h"
#include "support/mainwindowfixture.h"
#include "support/typing.h"
#include "support/unexpecteddialogs.h"
#include "ui/fieldcharacters.h"
#include "ui/fieldlimits.h"

#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The order is shared: the values below, the columns read by storedDetails, the field numbers in
// the data rows and kSchoolDetailFields all use the same index, 0 for the last name to 3 for the
// phone.
const int detailIds[] = {IDC_DIRECTOR_LAST_NAME, IDC_DIRECTOR_FIRST_NAME, IDC_EMAIL, IDC_PHONE};
const QStringList details {"Հակոբյան", "Մարինե", "school5@mail.am", "(0312) 3-24-56"};

// New, then the first state, region and school.
void chooseNewSchool(CPelorinDlg* window)
{
    window->OnNew();
    MainWindowFixture::choose(window->item<DropDownList>(IDC_STATE_LIST), 1);
    MainWindowFixture::choose(window->item<DropDownList>(IDC_REGION_LIST), 0);
    MainWindowFixture::choose(window->item<DropDownList>(IDC_SCHOOL_LIST), 0);
}

// Setting the text directly bypasses the checks made while typing, which lets the tests put
// refused values into the fields.
void typeDetails(CPelorinDlg* window, const QStringList& values)
{
    for (int i = 0; i < 4; ++i)
        window->item<QLineEdit>(detailIds[i])->setText(values[i]);
}

// The default path is worked out anew at each call, so it follows the current working folder. A
// NULL in one column makes the whole joined text NULL, and a missing row gives an empty string, so
// neither can pass for stored details.
QString storedDetails(const QString& schoolId, const QString& path = workingDatabasePath())
{
    return MainWindowFixture::column("SELECT DirLastName || '|' || DirFirstName || '|' || Email || '|' || SchoolPhone "
                                     "FROM Schools WHERE School_ID="
                                         + schoolId,
                                     path)
        .value(0);
}

} // namespace

class TestConfirmation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { failOnUnexpectedDialogs(); }
    void schoolFileName_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("school");
        QTest::addColumn<QString>("name");
        // The full stop and the slash are dropped and the space stays, so "No. 5/A" becomes "No
        // 5A".
        QTest::newRow("removed characters") << QStringLiteral("Shirak") << QStringLiteral("School No. 5/A")
                                            << QStringLiteral("Shirak_School No 5A.dprc");
        // The eleven letters are parted by ten different characters, and all ten must disappear
        // from the school's part.
        QTest::newRow("all ten") << QStringLiteral("Լոռի") << QStringLiteral("a\\b/c:d*e?f\"g<h>i|j.k")
                                 << QStringLiteral("Լոռի_abcdefghijk.dprc");
        QTest::newRow("nothing chosen") << QString() << QString() << QStringLiteral("_.dprc");
        // The state loses its slashes but keeps its dots: "../../etc" becomes "....etc", which is
        // an ordinary name and no longer a path.
        QTest::newRow("state cannot leave the folder")
            << QStringLiteral("../../etc") << QStringLiteral("x") << QStringLiteral("....etc_x.dprc");
    }
    void schoolFileName()
    {
        MainWindowFixture fixture;
        QFETCH(QString, state);
        QFETCH(QString, school);
        QFETCH(QString, name);
        QCOMPARE(BuildSchoolFileName(QStringLiteral("/home/u"), state, school), "/home/u/" + name);
    }

    void newSchoolCreatesItsFile()
    {
        MainWindowFixture fixture;
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            chooseNewSchool(window);
            typeDetails(window, details);
            // The expected name is taken before the click, while the choices are as the user left
            // them.
            const QString fileName = BuildSchoolFileName(*window);
            QCOMPARE(QFileInfo(fileName).absolutePath(), fixture.home().path());
            QTest::mouseClick(window->item<QPushButton>(IDOK), Qt::LeftButton);

            QCOMPARE(fixture.messages, std::deque<QString> {MainMessage::schoolFileCreated(fileName)});
            QVERIFY(QFile::exists(fileName));
            QCOMPARE(window->session().schoolFile, fileName);
            QCOMPARE(window->session().schoolState, SchoolState::Confirmed);
            // This reads the working database that the window is using; the file itself is
            // unpacked further down.
            QCOMPARE(storedDetails(QString::number(window->session().schoolId)), details.join('|'));
            // Classes can be created; changing and removing wait for a chosen class.
            QVERIFY(window->GetDlgItem(IDC_ADD_CLASS)->isEnabled());
            for (int id : {IDC_DELETE_CLASS, IDC_EDIT_CLASS})
                QVERIFY(!window->GetDlgItem(id)->isEnabled());
            for (int id : detailIds)
                QVERIFY(!window->GetDlgItem(id)->isEnabled());
            QCOMPARE(controlText(window->GetDlgItem(IDOK)), QStringLiteral("Խմբագրել"));
            QVERIFY(window->session().isConnected());
            QVERIFY(fixture.reports.empty());

            // The school file holds the details too.
            QTemporaryDir unpacked;
            const QString workDir = g_szWorkDir;
            // Opening the school file unpacks it into the current working folder, so the folder is
            // switched to keep the window's own database from being overwritten. It is put back
            // while the window is still open.
            g_szWorkDir = unpacked.path();
            QVERIFY(OpenSchoolFile(fileName, checkSchoolSchema).ok());
            QCOMPARE(storedDetails(QString::number(window->session().schoolId), workingDatabasePath()),
                     details.join('|'));
            g_szWorkDir = workDir;
        });
    }

    // A new school must not take over a file that already has its name. The user is told, and the
    // window goes back to choosing.
    void existingFileIsNotTouched()
    {
        MainWindowFixture fixture;
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            chooseNewSchool(window);
            typeDetails(window, details);
            const QString fileName = BuildSchoolFileName(*window);
            QFile existing(fileName);
            QVERIFY(existing.open(QIODevice::WriteOnly));
            // The content is plain text and not a school file, so the comparison below shows that
            // not a single byte was rewritten.
            existing.write("stored school");
            // Closing flushes the text to disk before the confirmation looks for the file, and
            // lets the same object be opened again for reading.
            existing.close();

            window->OnConfirm();

            QCOMPARE(fixture.messages, std::deque<QString> {MainMessage::schoolFileExists(fileName)});
            QVERIFY(fixture.messages.front().contains(QStringLiteral("համար \n\rբացել")));
            QVERIFY(existing.open(QIODevice::ReadOnly));
            QCOMPARE(existing.readAll(), QByteArray("stored school"));
            // The typed details are cleared and the lists stay enabled, so another school can be
            // chosen at once.
            for (int id : detailIds)
                QVERIFY(window->item<QLineEdit>(id)->text().isEmpty());
            for (int id : {IDC_STATE_LIST, IDC_REGION_LIST, IDC_SCHOOL_LIST})
                QVERIFY(window->GetDlgItem(id)->isEnabled());
            QCOMPARE(window->session().schoolState, SchoolState::New);
            QVERIFY(window->session().schoolFile.isEmpty());
        });
    }

    void emptyFieldGetsTheFocus_data()
    {
        QTest::addColumn<int>("firstEmpty");
        QTest::addColumn<QList<int>>("empty");
        QTest::newRow("last name") << IDC_DIRECTOR_LAST_NAME << QList<int> {IDC_DIRECTOR_LAST_NAME};
        // With the first name and the phone both empty, the focus goes to the first name, which
        // comes earlier in the order of the fields.
        QTest::newRow("first of several") << IDC_DIRECTOR_FIRST_NAME << QList<int> {IDC_DIRECTOR_FIRST_NAME, IDC_PHONE};
        QTest::newRow("phone") << IDC_PHONE << QList<int> {IDC_PHONE};
    }
    void emptyFieldGetsTheFocus()
    {
        MainWindowFixture fixture;
        QFETCH(int, firstEmpty);
        QFETCH(QList<int>, empty);
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            chooseNewSchool(window);
            typeDetails(window, details);
            for (int id : empty)
                window->item<QLineEdit>(id)->clear();
            // No row empties the e-mail, so starting there shows that the confirmation itself
            // moved the focus.
            window->item<QLineEdit>(IDC_EMAIL)->setFocus();
            window->OnConfirm();
            QCOMPARE(fixture.messages, std::deque<QString> {QStringLiteral(" Լրացնել դատարկ դաշտերը ")});
            // The window's own focus widget is asked, which does not depend on the window being
            // active.
            QCOMPARE(window->focusWidget(), window->GetDlgItem(firstEmpty));
            QCOMPARE(window->session().schoolState, SchoolState::New);
            QVERIFY(window->session().schoolFile.isEmpty());
        });
    }

    // A single space counts as filled in, passes the character check and is stored as it is,
    // without trimming.
    void blanksAreNotEmpty()
    {
        MainWindowFixture fixture;
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            chooseNewSchool(window);
            typeDetails(window, {" ", " ", " ", " "});
            window->OnConfirm();
            QCOMPARE(window->session().schoolState, SchoolState::Confirmed);
            QCOMPARE(storedDetails(QString::number(window->session().schoolId)), QStringLiteral(" | | | "));
            // The one message is the notice that the file was created.
            QCOMPARE(fixture.messages.size(), size_t(1));
        });
    }

    // Confirms three times: the first creates the file, the second only unlocks the fields, and
    // the third stores the change.
    void openSchoolUnlocksThenStores()
    {
        MainWindowFixture fixture;
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            chooseNewSchool(window);
            typeDetails(window, details);
            window->OnConfirm();
            const QString fileName = window->session().schoolFile;
            const QDateTime written = QFileInfo(fileName).lastModified();
            // The creation notice is dropped here, so the check at the end covers just the
            // unlocking and the storing.
            fixture.messages.clear();

            window->OnConfirm();
            QCOMPARE(window->session().schoolState, SchoolState::Editing);
            QCOMPARE(controlText(window->GetDlgItem(IDOK)), QStringLiteral("Հաստատել"));
            for (int id : detailIds)
                QVERIFY(window->GetDlgItem(id)->isEnabled());

            window->item<QLineEdit>(IDC_DIRECTOR_FIRST_NAME)->setText(QStringLiteral("Լուսինե"));
            window->OnConfirm();
            QCOMPARE(window->session().schoolState, SchoolState::Confirmed);
            // The separators on both sides make sure that the whole first name was replaced and
            // not merely a part of it.
            QVERIFY(storedDetails(QString::number(window->session().schoolId)).contains(QStringLiteral("|Լուսինե|")));
            // Storing changed details goes to the working database; the confirmation does not
            // write the school file again.
            QCOMPARE(QFileInfo(fileName).lastModified(), written);
            QVERIFY(fixture.messages.empty());
        });
    }

    // Details that were never typed here, as a school file brings them, take the characters and
    // the length that typing takes before they are stored: the first refused character, or the
    // part past the limit, is selected.
    void refusedDetailsAreNotStoredOnConfirmation_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("tooLong");
        QTest::addColumn<int>("position"); // of the refused character, or the limit
        // Positions count from zero: five Armenian letters fill 0 to 4, so the "y" is at 5.
        QTest::newRow("Latin letters in a name") << 0 << QStringLiteral("Հակոբyan") << false << 5;
        QTest::newRow("a tab in a name") << 1 << QStringLiteral("Մարի\tնե") << false << 4;
        // "school5@mail." takes up 0 to 12, which puts the first Armenian letter at 13.
        QTest::newRow("an Armenian letter in the e-mail") << 2 << QStringLiteral("school5@mail.հայ") << false << 13;
        QTest::newRow("a letter in the phone") << 3 << QStringLiteral("(0312) 3-24-5x") << false << 13;
        // Only the first refused character is reported, here the tab after the five characters of
        // "(010)".
        QTest::newRow("control characters in the phone") << 3 << QStringLiteral("(010)\t11\n22\x1b33") << false << 5;
        QTest::newRow("a right-to-left override in the e-mail")
            << 2 << QStringLiteral("school5@mail") + QChar(0x202E) + QStringLiteral(".am") << false << 12;
        // A NUL does not end a QString, so the check has to look at it like any other character.
        QTest::newRow("NUL in a name") << 1 << QStringLiteral("Մարի") + QChar(0) + QStringLiteral("նե") << false << 4;
        // For values that are too long the position is the limit itself, the index of the first
        // character that does not fit.
        QTest::newRow("10,000 letters of a last name")
            << 0 << QStringLiteral("Ա") + QString(9'999, QChar(0x0561)) << true << FieldLimits::DirectorLastName;
        // 192 letters and the eight characters of "@mail.am" make 200.
        QTest::newRow("a 200-character e-mail")
            << 2 << QString(192, u'a') + QStringLiteral("@mail.am") << true << FieldLimits::Email;
        QTest::newRow("a phone one past the limit")
            << 3 << QString(FieldLimits::Phone + 1, u'1') << true << FieldLimits::Phone;
    }
    void refusedDetailsAreNotStoredOnConfirmation()
    {
        QFETCH(int, field);
        QFETCH(QString, value);
        QFETCH(bool, tooLong);
        QFETCH(int, position);
        MainWindowFixture fixture;
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            chooseNewSchool(window);
            // Just one detail is replaced, so the message can only come from the field under test.
            QStringList values = details;
            values[field] = value;
            typeDetails(window, values);
            const QString fileName = BuildSchoolFileName(*window);

            QTest::mouseClick(window->item<QPushButton>(IDOK), Qt::LeftButton);

            const QString label = controlText(window->GetDlgItem(kSchoolDetailFields[field].labelId));
            // Both messages begin from the field's label as the window shows it, found through the
            // same index as the input field.
            const QString reason
                = tooLong ? tooLongMessage(label, position) : refusedCharacterMessage(label, value, position);
            QCOMPARE(fixture.messages, std::deque<QString> {reason});
            auto* const edit = window->item<QLineEdit>(detailIds[field]);
            QCOMPARE(QApplication::focusWidget(), edit);
            QCOMPARE(edit->text(), value);
            // The refused text stays in the field for correcting, with the selection starting
            // exactly where the trouble begins.
            QCOMPARE(edit->selectionStart(), position);
            // One character is selected when it is refused for its kind, otherwise everything past
            // the limit. For the phone that is one too long, this is also a single digit.
            QCOMPARE(edit->selectedText().size(), tooLong ? value.size() - position : 1);
            QCOMPARE(window->session().schoolState, SchoolState::New);
            // The check comes before anything is created, so a refused detail leaves no file
            // behind.
            QVERIFY(!QFile::exists(fileName));
        });
    }

    // Each detail takes the characters and the length its field allows, typed key by key or pasted:
    // what goes past the limit is taken back whole, with the reason.
    void detailsStopAtTheirLimit_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed"); // the limit's worth, key by key
        QTest::addColumn<QString>("more"); // then typed or pasted
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<int>("limit");
        // One capital and limit less one small letters fill the field exactly; the e-mail below
        // does the same with limit less eight letters and its eight-character ending.
        const QString name = QStringLiteral("Ա") + QString(FieldLimits::DirectorLastName - 1, QChar(0x0561));
        const QString first = QStringLiteral("Ա") + QString(FieldLimits::DirectorFirstName - 1, QChar(0x0561));
        const QString email = QString(FieldLimits::Email - 8, u'a') + QStringLiteral("@mail.am");
        const QString phone = QString(FieldLimits::Phone, u'1');
        // The field is already full here, so a single further letter must be refused.
        QTest::newRow("last name, one more key") << 0 << name << "ա" << false << FieldLimits::DirectorLastName;
        // One letter is in the field and 10,000 are pasted. The paste is not cut to fit, so the
        // one letter is all that remains.
        QTest::newRow("last name, 10,000 pasted")
            << 0 << QStringLiteral("Ա") << QString(10'000, QChar(0x0561)) << true << FieldLimits::DirectorLastName;
        QTest::newRow("first name, one more key") << 1 << first << "ա" << false << FieldLimits::DirectorFirstName;
        QTest::newRow("e-mail, one more key") << 2 << email << "m" << false << FieldLimits::Email;
        QTest::newRow("e-mail, 200 pasted")
            << 2 << QString() << QString(192, u'a') + QStringLiteral("@mail.am") << true << FieldLimits::Email;
        QTest::newRow("phone, one more key") << 3 << phone << "2" << false << FieldLimits::Phone;
    }
    void detailsStopAtTheirLimit()
    {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, more);
        QFETCH(bool, pasted);
        QFETCH(int, limit);
        MainWindowFixture fixture;
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            chooseNewSchool(window);
            auto* const edit = window->item<QLineEdit>(detailIds[field]);
            edit->setFocus();
            typeText(edit, typed);
            // Text of exactly the limit has to be accepted without a message, which shows that the
            // limit is inclusive.
            QCOMPARE(edit->text(), typed);
            QVERIFY(fixture.messages.empty());
            if (pasted) {
                QGuiApplication::clipboard()->setText(more);
                // Shift+Insert pastes what was just put on the clipboard, so the text arrives as
                // one change and not key by key.
                QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
            } else {
                typeText(edit, more);
            }
            // The text must be back to what it was right after the input, while the message below
            // is waited for, since it may come later.
            QCOMPARE(edit->text(), typed);
            const QString label = controlText(window->GetDlgItem(kSchoolDetailFields[field].labelId));
            QTRY_COMPARE(fixture.messages, std::deque<QString> {tooLongMessage(label, limit)});
        });
    }

    // Unlocking must not look for empty fields first. If it did, a school whose stored details are
    // empty could never be edited, because its fields are locked and cannot be filled.
    void lockedEmptyDetailsCanBeUnlocked()
    {
        MainWindowFixture fixture;
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            chooseNewSchool(window);
            // The state is set by hand, which gives locked and empty fields without needing a file
            // that contains them.
            window->session().schoolState = SchoolState::Confirmed;
            for (int id : detailIds) {
                window->item<QLineEdit>(id)->clear();
                window->GetDlgItem(id)->setEnabled(false);
            }
            window->OnConfirm();
            QCOMPARE(window->session().schoolState, SchoolState::Editing);
            for (int id : detailIds)
                QVERIFY(window->GetDlgItem(id)->isEnabled());
            QVERIFY(fixture.messages.empty());
        });
    }

    // When the file cannot be created, the school stays unconfirmed and can be tried again, and
    // the details already stored are not lost.
    void failedCreationKeepsTheWork()
    {
        MainWindowFixture fixture;
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            // A name longer than the file system allows: the school file cannot be created.
            window->OnNew();
            MainWindowFixture::choose(window->item<DropDownList>(IDC_STATE_LIST), 1);
            MainWindowFixture::choose(window->item<DropDownList>(IDC_REGION_LIST), 0);
            auto* schools = window->item<DropDownList>(IDC_SCHOOL_LIST);
            const int schoolId = schools->entryData(0);
            // Each of the 130 letters takes two bytes in UTF-8, 260 in all, more than the 255
            // bytes that common Linux file systems allow for a name.
            MainWindowFixture::execute("UPDATE Schools SET SchoolName='" + QString(130, QChar(0x0531))
                                       + "' WHERE School_ID=" + QString::number(schoolId));
            // Choosing the region again reloads the school list, which would otherwise still show
            // the old name.
            MainWindowFixture::choose(window->item<DropDownList>(IDC_REGION_LIST), 0);
            // The school is looked up by its id, because its row may have changed along with its
            // name.
            MainWindowFixture::choose(schools, schools->findData(schoolId));
            QCOMPARE(schools->currentText().size(), 130);
            typeDetails(window, details);
            const QString fileName = BuildSchoolFileName(*window);
            window->OnConfirm();

            // The reason comes with the message: the kind of failure, then the system's words.
            QCOMPARE(fixture.messages.size(), 1u);
            // Built with an empty system text, this gives just the part of the message that is the
            // same on every system.
            const QString reasonKind
                = MainMessage::schoolFileNotSaved(fileName, {SchoolFileError::TargetUnwritable, QString()});
            QVERIFY2(fixture.messages.front().startsWith(reasonKind + QStringLiteral(":\n")),
                     qPrintable(fixture.messages.front()));
            // The 2 stands for the colon and the line break, so at least one character of the
            // system's own words must follow.
            QVERIFY(fixture.messages.front().size() > reasonKind.size() + 2);
            QVERIFY(!QFile::exists(fileName));
            // A recorded name would make the session treat a file that does not exist as its own.
            QVERIFY(window->session().schoolFile.isEmpty());
            QCOMPARE(window->session().schoolState, SchoolState::New);
            QCOMPARE(controlText(window->GetDlgItem(IDOK)), QStringLiteral("Հաստատել"));
            for (int id : detailIds)
                QVERIFY(window->GetDlgItem(id)->isEnabled());
            // Classes stay locked until the school has its file.
            for (int id : {IDC_ADD_CLASS, IDC_DELETE_CLASS, IDC_EDIT_CLASS})
                QVERIFY(!window->GetDlgItem(id)->isEnabled());
            // The working database keeps the details, and the program goes on working with it.
            QCOMPARE(storedDetails(QString::number(window->session().schoolId)), details.join('|'));
            // Filling the class list without a report shows that the database connection survived
            // the failure.
            window->classes()->FillClassList();
            QVERIFY(fixture.reports.empty());
        });
    }
};

QTEST_MAIN(TestConfirmation)
#include "tst_confirmation.moc"
