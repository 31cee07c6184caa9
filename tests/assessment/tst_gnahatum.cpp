/*
 * Tests the results dialog by itself, opened from the fixture's session instead of a main window
 * command, with typed keys, clicks, drops and shortcuts. Tests that need the dialog on screen go
 * through showDialog, which prepares the session, queues an action for the time the dialog is up
 * and blocks until it has closed. Replies to questions are queued in fixture.answers beforehand,
 * and the texts shown collect in fixture.messages. After that the tests compare the messages, the
 * dialog's result and the rows of StudentsSubjects.
 */
#include "assessment/assessmentmessages.h"
#include "assessmentfixture.h"
#include "res/assessmentdialogids.h"
#include "support/typing.h"
#include "support/unexpecteddialogs.h"
#include "ui/dialogbuilder.h"
#include "ui/usermessages.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>

namespace {

const QStringList semesters {QStringLiteral("I կիսամյակ"),   QStringLiteral("II կիսամյակ"),
                             QStringLiteral("III կիսամյակ"), QStringLiteral("IV կիսամյակ"),
                             QStringLiteral("V կիսամյակ"),   QStringLiteral("VI կիսամյակ")};

// Opens the dialog for student 1 of grade 7 and runs action while it shows; returns DoModal's result.
int showDialog(AssessmentFixture& fixture, const std::function<void(CGnahatum*)>& action, int studentId = 1)
{
    fixture.prepareDialog(7, studentId);
    // Queued before DoModal, which does not return until the dialog has closed. The dialog is a
    // local of this function, so an action has to copy out whatever its test wants to look at
    // later.
    whenModal<CGnahatum>([&](CGnahatum* dialog) { action(dialog); });
    CGnahatum dialog(fixture.session());
    return dialog.DoModal();
}

QLineEdit* result(CGnahatum* dialog, int k)
{
    return dialog->item<QLineEdit>(IDC_RESULTS[k]);
}

QStringList resultTexts(CGnahatum* dialog)
{
    QStringList texts;
    for (int k = 0; k < 6; ++k)
        texts << result(dialog, k)->text();
    return texts;
}

DropDownList* subjects(CGnahatum* dialog)
{
    return dialog->item<DropDownList>(IDC_SUBJECT_LIST);
}

// The user picks the subject with this id.
void chooseSubject(CGnahatum* dialog, int subjectId)
{
    DropDownList* const list = subjects(dialog);
    // An id that is not in the list changes nothing, and the caller's next comparison shows it.
    // The choice goes through the fixture's choose, so it may bring up the question about unstored
    // input before this returns.
    for (int i = 0; i < list->count(); ++i) {
        if (list->entryData(i) == subjectId)
            MainWindowFixture::choose(list, i);
    }
}

// Replaces the text of edit k by typing.
void retype(CGnahatum* dialog, int k, const QString& text)
{
    QLineEdit* const edit = result(dialog, k);
    edit->setFocus();
    // With everything selected, the first key replaces the old text. Without this, typing 10
    // behind a loaded 0 would make three digits, and the edit refuses the third.
    edit->selectAll();
    typeText(edit, text);
}

void click(CGnahatum* dialog, int id)
{
    QTest::mouseClick(dialog->item<QPushButton>(id), Qt::LeftButton);
}

} // namespace

class TestGnahatum : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { failOnUnexpectedDialogs(); }
    void opensWithTheSubjectsOfTheGradeAndTheSemesters()
    {
        AssessmentFixture fixture;
        const int shown = showDialog(fixture, [&](CGnahatum* dialog) {
            DropDownList* const list = subjects(dialog);
            // Grade 7 lies within 5 to 9 and 7 to 7 but outside 8 to 12 and 1 to 6, so two of the
            // fixture's four subjects remain.
            QCOMPARE(list->count(), 2);
            QCOMPARE(list->itemText(0), QStringLiteral("Հանրահաշիվ"));
            QCOMPARE(list->entryData(0), 1);
            QCOMPARE(list->itemText(1), QStringLiteral("Ֆիզիկա"));
            QCOMPARE(list->entryData(1), 3);
            // No subject is chosen on opening, which is why the edits below are empty. Zeros
            // appear only once a subject without a stored row is picked.
            QCOMPARE(list->currentIndex(), -1);
            for (int k = 0; k < 6; ++k) {
                QCOMPARE(controlText(dialog->GetDlgItem(IDC_SEMESTER_LABELS[k])), semesters[k]);
                QCOMPARE(result(dialog, k)->text(), QString());
            }
            QCOMPARE(controlText(dialog->GetDlgItem(IDC_SUBJECT_LABEL)), QStringLiteral("Առարկան"));
            QCOMPARE(controlText(dialog->GetDlgItem(IDOK)), QStringLiteral("Մուտքագրել"));
            QCOMPARE(controlText(dialog->GetDlgItem(IDCANCEL)), QStringLiteral("Փակել"));
            // Checked while the dialog is still up: filling the lists must not leave the session's
            // shared recordset open.
            QVERIFY(!fixture.session().recordset().IsOpen());
        });
        QCOMPARE(shown, int(IDCANCEL));
        QVERIFY(fixture.messages.empty());
        QVERIFY(fixture.reports.empty());
    }

    // Other students' rows and the student's other subjects stay as they are.
    void savingAddsOrChangesTheOneRow_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("rowsAfter");
        // Each neighbour shares one half of the key with the row being saved: the first has the
        // same subject for another student, the second the same student with another subject. A
        // save that matched on only one of the two would change one of them.
        const QStringList neighbours {QStringLiteral("2|1|4|4|4|4|4|4"), QStringLiteral("1|3|6|6|6|6|6|6")};
        // Typing 9 and 10 into the first and third edit turns the six zeros into 9|0|10|0|0|0. The
        // new row has the highest id and so comes last.
        QTest::newRow("no stored row: zeros, one row added")
            << false << QStringList(6, QStringLiteral("0"))
            << neighbours + QStringList {QStringLiteral("1|1|9|0|10|0|0|0")};
        // 5, 6, 7, 8, 9, 10 become 9, 6, 10, 8, 9, 10. The row has to keep its place between the
        // neighbours; deleting it and inserting it again would move it to the end.
        QTest::newRow("stored row: its values, changed in place")
            << true << QStringList {"5", "6", "7", "8", "9", "10"}
            << QStringList {neighbours[0], QStringLiteral("1|1|9|6|10|8|9|10"), neighbours[1]};
    }
    void savingAddsOrChangesTheOneRow()
    {
        AssessmentFixture fixture;
        QFETCH(bool, stored);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, rowsAfter);
        AssessmentFixture::storeResults(2, 1, {4, 4, 4, 4, 4, 4});
        // Stored between the two neighbours, so that its id lies between theirs and rowsAfter can
        // tell a change in place from a new row.
        if (stored)
            AssessmentFixture::storeResults(1, 1, {5, 6, 7, 8, 9, 10});
        AssessmentFixture::storeResults(1, 3, {6, 6, 6, 6, 6, 6});
        bool closed = false;
        const int shownResult = showDialog(fixture, [&](CGnahatum* dialog) {
            chooseSubject(dialog, 1);
            QCOMPARE(resultTexts(dialog), shown);
            QVERIFY(!fixture.session().recordset().IsOpen());
            retype(dialog, 0, QStringLiteral("9"));
            retype(dialog, 2, QStringLiteral("10"));
            click(dialog, IDOK);
            // Read inside the action, right after the click, to show that the save itself closed
            // the dialog.
            closed = !dialog->isVisible();
        });
        QVERIFY(closed);
        QCOMPARE(shownResult, int(IDOK));
        QCOMPARE(AssessmentFixture::results(), rowsAfter);
        QVERIFY(fixture.messages.empty());
        QVERIFY(fixture.reports.empty());
    }

    void changingTheSubjectReloadsTheResults()
    {
        AssessmentFixture fixture;
        AssessmentFixture::storeResults(1, 3, {1, 2, 3, 4, 5, 6});
        fixture.answers = {IDNO}; // the typed result is let go
        showDialog(fixture, [&](CGnahatum* dialog) {
            chooseSubject(dialog, 3);
            QCOMPARE(resultTexts(dialog), (QStringList {"1", "2", "3", "4", "5", "6"}));
            retype(dialog, 0, QStringLiteral("8"));
            chooseSubject(dialog, 1);
            QCOMPARE(resultTexts(dialog), QStringList(6, QStringLiteral("0")));
            // The zeros of subject 1 were left as loaded, so this switch asks nothing and the
            // single queued answer is enough. The 8 typed before was dropped, so the stored 1 is
            // back.
            chooseSubject(dialog, 3);
            QCOMPARE(resultTexts(dialog), (QStringList {"1", "2", "3", "4", "5", "6"}));
        });
        QCOMPARE(fixture.messages, std::deque<QString> {unstoredInputQuestion});
        // Looking at subject 1 must not create a row for it.
        QCOMPARE(AssessmentFixture::results(), QStringList {QStringLiteral("1|3|1|2|3|4|5|6")});
    }

    // Results changed since the subject was loaded are not dropped without asking: "Պահպանել"
    // stores them as "Մուտքագրել" does, "Չպահպանել" drops them, "Չեղարկել" keeps the dialog.
    // Results left as loaded close without a question.
    void closingAsksAboutChangedResults_data()
    {
        QTest::addColumn<QString>("how"); // "button", "Esc" or "window"
        QTest::addColumn<QString>("typed"); // into the first result; empty: nothing typed
        // One reply for each question that should come up, in order; an empty list means that no
        // question may appear.
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QStringList>("stored");
        const QStringList none;
        const QStringList seven {QStringLiteral("1|1|7|0|0|0|0|0")};
        QTest::newRow("Փակել, nothing changed") << "button"
                                                << "" << QList<int> {} << int(IDCANCEL) << none;
        QTest::newRow("Esc, nothing changed") << "Esc"
                                              << "" << QList<int> {} << int(IDCANCEL) << none;
        // Typing 0 over a loaded 0 leaves the value as it was, so it does not count as a change
        // and no question follows.
        QTest::newRow("retyped as loaded") << "Esc"
                                           << "0" << QList<int> {} << int(IDCANCEL) << none;
        QTest::newRow("Փակել, Չպահպանել") << "button"
                                          << "7" << QList<int> {IDNO} << int(IDCANCEL) << none;
        QTest::newRow("Esc, Չպահպանել") << "Esc"
                                        << "7" << QList<int> {IDNO} << int(IDCANCEL) << none;
        QTest::newRow("window, Չպահպանել") << "window"
                                           << "7" << QList<int> {IDNO} << int(IDCANCEL) << none;
        QTest::newRow("Esc, Պահպանել") << "Esc"
                                       << "7" << QList<int> {IDOK} << int(IDOK) << seven;
        QTest::newRow("window, Պահպանել") << "window"
                                          << "7" << QList<int> {IDOK} << int(IDOK) << seven;
        // The first reply keeps the dialog and the typed 7; the second attempt to close asks
        // again, and this time the reply saves.
        QTest::newRow("Փակել, Չեղարկել, then Պահպանել") << "button"
                                                        << "7" << QList<int> {IDCANCEL, IDOK} << int(IDOK) << seven;
    }
    void closingAsksAboutChangedResults()
    {
        AssessmentFixture fixture;
        QFETCH(QString, how);
        QFETCH(QString, typed);
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, stored);
        fixture.answers.assign(answers.cbegin(), answers.cend());
        const auto close = [&how](CGnahatum* dialog) {
            if (how == QLatin1String("Esc"))
                QTest::keyClick(result(dialog, 0), Qt::Key_Escape);
            else if (how == QLatin1String("button"))
                click(dialog, IDCANCEL);
            else
                dialog->close();
        };
        const int shown = showDialog(fixture, [&](CGnahatum* dialog) {
            chooseSubject(dialog, 1);
            if (!typed.isEmpty())
                retype(dialog, 0, typed);
            close(dialog);
            // value(0) returns 0 for an empty list, so rows without a question skip this part.
            // After a cancelled close the dialog has to be closed a second time, which uses up the
            // next reply.
            if (answers.value(0) == IDCANCEL) {
                QVERIFY(dialog->isVisible());
                QCOMPARE(result(dialog, 0)->text(), typed);
                close(dialog);
            }
            QVERIFY(!dialog->isVisible());
        });
        QTEST(shown, "shown");
        // The same question is expected once per queued reply, so IDCANCEL followed by IDOK makes
        // two.
        QCOMPARE(fixture.messages, std::deque<QString>(answers.size(), unstoredInputQuestion));
        QCOMPARE(AssessmentFixture::results(), stored);
    }

    // Choosing another subject does not drop results typed for the one shown: "Չպահպանել" loads
    // the new subject, "Չեղարկել" keeps the old one with what was typed, "Պահպանել" stores the
    // results for the subject they were typed for, as "Մուտքագրել" does.
    void choosingAnotherSubjectAsks_data()
    {
        QTest::addColumn<bool>("types");
        // 0 means that no question is expected, and no reply is queued for it.
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("shownSubject");
        QTest::addColumn<QStringList>("shownResults");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("stored");
        const QStringList loadedFor3 {"1", "2", "3", "4", "5", "6"};
        const QStringList typed {"7", "0", "0", "0", "0", "0"};
        QTest::newRow("nothing typed") << false << 0 << 3 << loadedFor3 << int(IDCANCEL) << QStringList();
        QTest::newRow("Չպահպանել") << true << int(IDNO) << 3 << loadedFor3 << int(IDCANCEL) << QStringList();
        // The list has to go back to subject 1 with the 7 still in place. The 7 is still unstored
        // when the action returns, yet the test expects just the one question and no new row.
        QTest::newRow("Չեղարկել") << true << int(IDCANCEL) << 1 << typed << int(IDCANCEL) << QStringList();
        // The 7 is stored under subject 1, which was on display while it was typed, although
        // subject 3 had just been picked. The save also ends the dialog, hence IDOK.
        QTest::newRow("Պահպանել") << true << int(IDOK) << 1 << typed << int(IDOK)
                                  << QStringList {QStringLiteral("2|1|7|0|0|0|0|0")};
    }
    void choosingAnotherSubjectAsks()
    {
        AssessmentFixture fixture;
        // Student 2 has a row for subject 3 and none for subject 1, so the two subjects load
        // visibly different results: 1 to 6 against six zeros.
        AssessmentFixture::storeResults(2, 3, {1, 2, 3, 4, 5, 6});
        QFETCH(bool, types);
        QFETCH(int, answer);
        QFETCH(int, shownSubject);
        QFETCH(QStringList, shownResults);
        QFETCH(QStringList, stored);
        if (answer != 0)
            fixture.answers = {answer};
        const int shown = showDialog(
            fixture,
            [&](CGnahatum* dialog) {
                chooseSubject(dialog, 1);
                if (types)
                    retype(dialog, 0, QStringLiteral("7"));
                chooseSubject(dialog, 3);
                // The save has already ended the dialog, so there is no display left to compare;
                // the result and the stored row are checked after it.
                if (answer == IDOK)
                    return;
                QCOMPARE(subjects(dialog)->entryData(subjects(dialog)->currentIndex()), shownSubject);
                QCOMPARE(resultTexts(dialog), shownResults);
            },
            2);
        QTEST(shown, "result");
        QCOMPARE(fixture.messages, types ? std::deque<QString> {unstoredInputQuestion} : std::deque<QString>());
        QCOMPARE(AssessmentFixture::results(), QStringList {QStringLiteral("2|3|1|2|3|4|5|6")} + stored);
    }

    // "Պահպանել" runs the save's checks: a refused save keeps the dialog and what was typed.
    void closingSaveThatIsRefusedKeepsTheDialog()
    {
        AssessmentFixture fixture;
        fixture.answers = {IDOK};
        showDialog(fixture, [&](CGnahatum* dialog) {
            // No subject is chosen here, yet the typed 5 counts as unstored input. The reply IDOK
            // starts a save, which stops at the missing subject, so two messages are expected in
            // this order.
            retype(dialog, 2, QStringLiteral("5"));
            QTest::keyClick(result(dialog, 2), Qt::Key_Escape);
            QVERIFY(dialog->isVisible());
            QCOMPARE(result(dialog, 2)->text(), QStringLiteral("5"));
        });
        QCOMPARE(fixture.messages, (std::deque<QString> {unstoredInputQuestion, AssessmentMessage::chooseSubject}));
        QCOMPARE(AssessmentFixture::results(), QStringList());
    }

    // Text that reaches an edit without typing (a paste) is checked on saving.
    void saveRefusesAndKeepsTheDialogOpen_data()
    {
        QTest::addColumn<bool>("chooses");
        // Index of the edit to fill, counted from 0; -1 leaves them all alone.
        QTest::addColumn<int>("edit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("no subject") << false << -1 << QString() << QStringLiteral("Ընտրեք    առարկան              ");
        QTest::newRow("empty field") << true << 2 << QString() << QStringLiteral("Լրացնել բոլոր դատարկ դաշտերը");
        // Edit 3 is the fourth field, so the message has to name semester IV. Each of the rows
        // below uses another field, which checks that the label belongs to the edit at fault.
        QTest::newRow("11") << true << 3 << QStringLiteral("11")
                            << QStringLiteral("«IV կիսամյակ» դաշտում գրեք 0-ից 10 գնահատական");
        QTest::newRow("99") << true << 0 << QStringLiteral("99")
                            << QStringLiteral("«I կիսամյակ» դաշտում գրեք 0-ից 10 գնահատական");
        QTest::newRow("letters") << true << 5 << QStringLiteral("ab")
                                 << QStringLiteral("«VI կիսամյակ» դաշտում գրեք 0-ից 10 գնահատական");
        QTest::newRow("sign") << true << 1 << QStringLiteral("-1")
                              << QStringLiteral("«II կիսամյակ» դաշտում գրեք 0-ից 10 գնահատական");
        QTest::newRow("blank") << true << 4 << QStringLiteral(" ")
                               << QStringLiteral("«V կիսամյակ» դաշտում գրեք 0-ից 10 գնահատական");
    }
    void saveRefusesAndKeepsTheDialogOpen()
    {
        AssessmentFixture fixture;
        QFETCH(bool, chooses);
        QFETCH(int, edit);
        QFETCH(QString, text);
        QFETCH(QString, message);
        showDialog(fixture, [&](CGnahatum* dialog) {
            if (chooses)
                chooseSubject(dialog, 3);
            // setText bypasses the key handling, so the text gets into the field unfiltered and
            // only the check on saving can stop it.
            if (edit >= 0)
                result(dialog, edit)->setText(text);
            click(dialog, IDOK);
            QVERIFY(dialog->isVisible());
            // The focus has to land on the field the message is about, so the user can correct it
            // at once.
            if (edit >= 0)
                QCOMPARE(dialog->focusWidget(), result(dialog, edit));
        });
        QCOMPARE(fixture.messages, std::deque<QString> {message});
        QCOMPARE(AssessmentFixture::results(), QStringList());
    }

    void resultsAtTheEndsOfTheScaleAreStored()
    {
        AssessmentFixture fixture;
        const int shown = showDialog(fixture, [&](CGnahatum* dialog) {
            chooseSubject(dialog, 3);
            // Both ends of the scale pass, and leading zeros are lost because numbers are stored:
            // "05" is read back as 5 and "00" as 0.
            const QStringList values {"0", "10", "1", "05", "00", "9"};
            for (int k = 0; k < 6; ++k)
                result(dialog, k)->setText(values[k]);
            click(dialog, IDOK);
        });
        QCOMPARE(shown, int(IDOK));
        QVERIFY(fixture.messages.empty());
        QCOMPARE(AssessmentFixture::results(), QStringList {QStringLiteral("1|3|0|10|1|5|0|9")});
    }

    // The dialog does not open half-filled.
    void missingReferenceRowsAreReportedBeforeOpening_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("message");
        // Subjects 2 and 4 stay in the table but do not cover grade 7, so the list for that grade
        // is empty although Subjects is not.
        QTest::newRow("grade without subjects") << QStringLiteral("DELETE FROM Subjects WHERE Subject_ID IN (1, 3)")
                                                << QStringLiteral("Դպրոցի ֆայլում 7-րդ դասարանի առարկաներ չկան");
        QTest::newRow("no semesters") << QStringLiteral("DELETE FROM Semester")
                                      << QStringLiteral("Դպրոցի ֆայլում կիսամյակներ չկան");
    }
    void missingReferenceRowsAreReportedBeforeOpening()
    {
        AssessmentFixture fixture;
        QFETCH(QString, sql);
        QFETCH(QString, message);
        AssessmentFixture::execute(sql);
        fixture.prepareDialog(7, 1);
        // Built here and not through showDialog, because the dialog is not supposed to appear and
        // a queued action would have nothing to run on.
        CGnahatum dialog(fixture.session());
        bool everShown = false;
        QTimer watch;
        // The zero interval makes the timer fire whenever an event loop inside DoModal runs, and
        // everShown keeps a true once seen. So even a dialog that appeared briefly and was hidden
        // again would be noticed.
        QObject::connect(&watch, &QTimer::timeout, &dialog, [&] { everShown = everShown || dialog.isVisible(); });
        watch.start(0);
        QCOMPARE(dialog.DoModal(), int(IDCANCEL));
        QVERIFY(!everShown && !dialog.isVisible());
        QCOMPARE(fixture.messages, std::deque<QString> {message});
        QVERIFY(fixture.reports.empty());
        QVERIFY(!fixture.session().recordset().IsOpen());
    }

    void firstGradeIsNamedWithItsOrdinal()
    {
        AssessmentFixture fixture;
        // Removes the one subject that starts at grade 1 (1 to 6); the others start at 5, 7 and 8,
        // so grade 1 is left with none.
        AssessmentFixture::execute(QStringLiteral("DELETE FROM Subjects WHERE GradeF <= 1"));
        fixture.prepareDialog(1, 1);
        CGnahatum dialog(fixture.session());
        QCOMPARE(dialog.DoModal(), int(IDCANCEL));
        // The ordinal ending differs from the message for grade 7: 1-ին here, 7-րդ there.
        QCOMPARE(fixture.messages, std::deque<QString> {QStringLiteral("Դպրոցի ֆայլում 1-ին դասարանի առարկաներ չկան")});
    }

    // A result takes at most two digits, however they come: what else is dropped, pasted or typed
    // is taken back whole, with the reason, and never cut to fit.
    void resultTakesOnlyWhatItsCheckAllows_data()
    {
        QTest::addColumn<int>("edit");
        QTest::addColumn<QString>("typed"); // first, key by key
        QTest::addColumn<QString>("dropped"); // then dropped at the end; empty: a key typed instead
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("refused");
        // 10 and 9,998 sevens make 10,000 characters. The field has to stay empty: a result of
        // "10" would mean that the text had been cut to fit.
        QTest::newRow("10 and 9,998 more characters") << 0 << ""
                                                      << "10" + QString(9'998, u'7') << ""
                                                      << "" << true;
        QTest::newRow("7.5") << 1 << ""
                             << "7.5"
                             << ""
                             << "" << true;
        QTest::newRow("a third digit typed") << 2 << "10"
                                             << ""
                                             << "4"
                                             << "10" << true;
        // One character that is not a digit spoils the whole drop, so the 7 in front of the tab is
        // not kept either.
        QTest::newRow("a tab") << 3 << ""
                               << "7\t"
                               << ""
                               << "" << true;
        QTest::newRow("9 dropped") << 4 << ""
                                   << "9"
                                   << ""
                                   << "9" << false;
        // The drop is joined to what is already there, and the two digits together, "10", are
        // allowed.
        QTest::newRow("a second digit dropped") << 5 << "1"
                                                << "0"
                                                << ""
                                                << "10" << false;
    }
    void resultTakesOnlyWhatItsCheckAllows()
    {
        AssessmentFixture fixture;
        QFETCH(int, edit);
        QFETCH(QString, typed);
        QFETCH(QString, dropped);
        QFETCH(QString, key);
        QFETCH(QString, shown);
        QFETCH(bool, refused);
        showDialog(fixture, [&](CGnahatum* dialog) {
            QLineEdit* const field = result(dialog, edit);
            field->setFocus();
            field->clear();
            typeText(field, typed);
            if (dropped.isEmpty()) {
                typeText(field, key);
            } else {
                QMimeData data;
                data.setText(dropped);
                const QPoint at = field->rect().center();
                // A drop target first has to see the drag enter it. Both events are sent straight
                // to the field because no real drag is going on; they only point to data, which
                // therefore has to outlive them.
                QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
                QCoreApplication::sendEvent(field, &enter);
                QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
                QCoreApplication::sendEvent(field, &drop);
            }
            QCOMPARE(field->text(), shown);
            const QString semester = controlText(dialog->GetDlgItem(IDC_SEMESTER_LABELS[edit]));
            // The comparison is retried for a while, since the message may come only after the
            // event has been handled. It has to name the semester label that belongs to this edit.
            QTRY_COMPARE(fixture.messages,
                         refused ? std::deque<QString> {AssessmentMessage::resultOutOfScale(semester)}
                                 : std::deque<QString>());
        });
    }

    void onlyDigitsReachAnyControl_data()
    {
        QTest::addColumn<int>("edit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("digits") << 0 << QStringLiteral("7") << QStringLiteral("7");
        // The letters, the signs and the blank are skipped one by one and typing goes on, so 1 and
        // 2 end up side by side as 12.
        QTest::newRow("letters and signs dropped") << 1 << QStringLiteral("a1Ա-. 2") << QStringLiteral("12");
        QTest::newRow("a third digit refused") << 5 << QStringLiteral("104") << QStringLiteral("10");
    }
    void onlyDigitsReachAnyControl()
    {
        AssessmentFixture fixture;
        QFETCH(int, edit);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        showDialog(fixture, [&](CGnahatum* dialog) {
            QLineEdit* const field = result(dialog, edit);
            field->setFocus();
            typeText(field, typed);
            QCOMPARE(field->text(), shown);
            QTest::keyClick(field, Qt::Key_Backspace);
            // Backspace is not a digit but still has to work: 7 becomes empty, 12 and 10 become 1.
            QCOMPARE(field->text(), shown.chopped(1));
            field->setText(QStringLiteral("12"));
            field->selectAll();
            QGuiApplication::clipboard()->setText(QStringLiteral("34"));
            // The field and the clipboard hold different numbers, so each shortcut would leave a
            // trace: copying would put 12 on the clipboard, pasting would bring 34 into the field,
            // and cutting would empty it.
            for (const char letter : {'C', 'V', 'X'})
                pressCtrl(field, letter);
            QCOMPARE(field->text(), QStringLiteral("12"));
            QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("34"));
        });
    }

    void theSubjectListTakesNoLetters()
    {
        AssessmentFixture fixture;
        showDialog(fixture, [&](CGnahatum* dialog) {
            DropDownList* const list = subjects(dialog);
            list->setFocus();
            // A letter would pick the subject it begins with.
            typeChar(list, QChar(u'Ֆ'));
            QCOMPARE(list->currentIndex(), -1);
            // Empty edits confirm that no subject was loaded; a picked one would show at least
            // zeros.
            QVERIFY(resultTexts(dialog).join(QString()).isEmpty());
        });
    }

    // In the dropped-down list Enter picks the subject and moves on to the first result.
    void enterPicksFromTheDroppedList()
    {
        AssessmentFixture fixture;
        AssessmentFixture::storeResults(1, 3, {1, 2, 3, 4, 5, 6});
        showDialog(fixture, [&](CGnahatum* dialog) {
            DropDownList* const list = subjects(dialog);
            list->setFocus();
            list->showPopup();
            QWidget* const dropped = list->view();
            QTRY_VERIFY(dropped->isVisible());
            // Nothing is chosen yet, so the first Down goes to row 0 and the second to row 1,
            // which is subject 3 with the stored results 1 to 6.
            QTest::keyClick(dropped, Qt::Key_Down);
            QTest::keyClick(dropped, Qt::Key_Down);
            pressEnter(dropped);
            QTRY_VERIFY(!dropped->isVisible());
            QCOMPARE(list->currentIndex(), 1);
            QCOMPARE(resultTexts(dialog), (QStringList {"1", "2", "3", "4", "5", "6"}));
            QCOMPARE(dialog->focusWidget(), result(dialog, 0));
        });
    }

    // Enter never presses a button; Space does, as the key is not a character the dialog takes.
    void spaceOnMuttqagrelSaves()
    {
        AssessmentFixture fixture;
        const int shown = showDialog(fixture, [&](CGnahatum* dialog) {
            chooseSubject(dialog, 3);
            QWidget* const save = dialog->GetDlgItem(IDOK);
            save->setFocus();
            QTest::keyClick(save, Qt::Key_Space);
        });
        QCOMPARE(shown, int(IDOK));
        // Nothing was typed, but an explicit save still writes the loaded zeros as a row, whereas
        // closing an unchanged dialog writes none.
        QCOMPARE(AssessmentFixture::results(), QStringList {QStringLiteral("1|3|0|0|0|0|0|0")});
    }

    void enterMovesOnAndNeverSaves_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<int>("to");
        // Taken together the rows describe a ring: subject list, the six results, the save button,
        // the close button and back to the list. Shift goes round it the other way.
        QTest::newRow("Enter in the first result") << IDC_RESULTS[0] << false << IDC_RESULTS[1];
        QTest::newRow("Enter in the last result") << IDC_RESULTS[5] << false << int(IDOK);
        QTest::newRow("Enter on Մուտքագրել") << int(IDOK) << false << int(IDCANCEL);
        QTest::newRow("Enter on Փակել") << int(IDCANCEL) << false << int(IDC_SUBJECT_LIST);
        QTest::newRow("Shift+Enter in the second result") << IDC_RESULTS[1] << true << IDC_RESULTS[0];
        QTest::newRow("Shift+Enter in the first result") << IDC_RESULTS[0] << true << int(IDC_SUBJECT_LIST);
    }
    void enterMovesOnAndNeverSaves()
    {
        AssessmentFixture fixture;
        QFETCH(int, from);
        QFETCH(bool, shift);
        QFETCH(int, to);
        showDialog(fixture, [&](CGnahatum* dialog) {
            // With a subject chosen and zeros loaded, a save would succeed. If Enter pressed the
            // button by mistake, a row would turn up in the check at the end.
            chooseSubject(dialog, 1);
            QWidget* const start = dialog->GetDlgItem(from);
            start->setFocus();
            pressEnter(start, shift);
            QCOMPARE(dialog->focusWidget(), dialog->GetDlgItem(to));
            QVERIFY(dialog->isVisible());
        });
        QCOMPARE(AssessmentFixture::results(), QStringList());
        QVERIFY(fixture.messages.empty());
    }
};

QTEST_MAIN(TestGnahatum)
#include "tst_gnahatum.moc"
