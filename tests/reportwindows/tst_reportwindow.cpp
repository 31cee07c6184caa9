/*
 * Works the main window and its report dialog as a user does, by list clicks, shortcuts and
 * buttons, and checks the files, texts and messages that come of it. Before every test a new
 * fixture is made and a small school file is built from the template, saved in the fixture's home
 * and opened. The tests then hand that file to withWindow and act on the window inside a lambda,
 * or build the dialog straight on the working database. Saved files, recorded file dialogs and
 * recorded messages are looked at after withWindow has returned.
 */
#include "db/connectionstring.h"
#include "db/schoolschema.h"
#include "reportwindows/linkedreportwindows.h"
#include "reportwindows/reportdialog.h"
#include "res/maindialogids.h"
#include "support/listhelpers.h"
#include "support/mainwindowfixture.h"
#include "support/reportfiles.h"
#include "support/unexpecteddialogs.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

// addColumn and QFETCH in the dialog test need ReportKind known to the meta-type system.
Q_DECLARE_METATYPE(ReportKind)

// Where the user finds print and export in the main window, and a save carried out from there.
class TestReportWindow : public QObject
{
    Q_OBJECT

private:
    // Made anew by init and dropped by cleanup, so queued file names and recorded dialogs and
    // messages do not pass from one test to the next.
    std::unique_ptr<MainWindowFixture> m_fixture;
    // Lies in the fixture's home, so openSchool sets it again for every new fixture.
    QString m_schoolFile;

    // A school file with one class of number 7 and one student with results, opened as at start.
    void openSchool()
    {
        // The template is unpacked, edited and packed in a scratch folder, so the global is
        // changed for that time and must be put back before the finished file is opened.
        const QString workDir = g_szWorkDir;
        {
            QTemporaryDir scratch;
            g_szWorkDir = scratch.path();
            QVERIFY(OpenSchoolFile(QStringLiteral(PELORIN_TEMPLATE_FILE), checkSchoolSchema));
            // The student names class 1 and the results name student 1, which counts on the first
            // row of an empty table getting key 1. Result1 to Result6 hold 1 to 6, so a value read
            // back tells which semester it came from.
            MainWindowFixture::execute(QStringLiteral(R"(
                UPDATE Sel SET ID=10101;
                INSERT INTO Classes (School_ID, SubClass_ID, ClassName_ID, ClassType_ID) VALUES (10101, 7, 2, 1);
                INSERT INTO Students (Class_ID, School_ID, LastName, Name, ThirdName, Day, Month, Year, Sex)
                    VALUES (1, 10101, 'Ավագյան', 'Արամ', 'Պետրոսի', 5, 3, 2003, 1);
                INSERT INTO StudentsSubjects (Student_ID, Subject_ID, Result1, Result2, Result3, Result4, Result5,
                    Result6) VALUES (1, 2, 1, 2, 3, 4, 5, 6);
            )"));
            m_schoolFile = m_fixture->home().filePath(QStringLiteral("school.dprc"));
            QVERIFY(SaveSchoolFile(m_schoolFile));
        }
        g_szWorkDir = workDir;
        QVERIFY(OpenSchoolFile(m_schoolFile, checkSchoolSchema));
    }

    // Finds a button by its exact visible text; null when there is no such button.
    static QPushButton* button(QWidget* dialog, const QString& text)
    {
        const auto buttons = dialog->findChildren<QPushButton*>();
        for (QPushButton* found : buttons) {
            if (found->text() == text)
                return found;
        }
        return nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        failOnUnexpectedDialogs();
        setReportWindowsSource(linkedReportWindows);
    }
    void init()
    {
        // Must come before openSchool, which saves into the fixture's home.
        m_fixture = std::make_unique<MainWindowFixture>();
        openSchool();
    }
    void cleanup() { m_fixture.reset(); }

    void toolbarKeepsItsButtons()
    {
        MainWindowFixture::withWindow(
            [](CPelorinDlg* window) {
                const auto* toolbar = window->findChild<QToolBar*>();
                QVERIFY(toolbar);
                const QStringList texts {QStringLiteral(" Նոր"), QStringLiteral("Բացել"), QStringLiteral("Օգնություն")};
                // Compared by position, so an action put in front of these three fails the test,
                // as does a changed text.
                for (int i = 0; i < texts.size(); ++i)
                    QCOMPARE(toolbar->actions().at(i)->text(), texts.at(i));
                auto* reports = toolbar->findChild<QToolButton*>(QStringLiteral("reports"));
                QVERIFY(reports);
                // QRect::right() is the last pixel inside the widget, so a strict "less than"
                // means that the two do not overlap.
                QVERIFY(toolbar->widgetForAction(toolbar->actions().at(2))->geometry().right()
                        < reports->geometry().left());
                QCOMPARE(reports->menu()->actions().size(), 3);
            },
            SchoolState::FromCommandLine, m_schoolFile);
    }

    // Ctrl+P in the student list opens the student's results; saved as CSV where the user chose.
    void studentResultsSavedFromTheStudentList()
    {
        const QString chosen = m_fixture->home().filePath(QStringLiteral("chosen.csv"));
        // Queued before the window opens, because the save that uses it takes place while
        // withWindow is still running.
        m_fixture->fileNames.push_back(chosen);
        // The checks inside the dialog's handler run only if the dialog appears; this flag tells a
        // dialog that never came from one that passed.
        bool shown = false;
        MainWindowFixture::withWindow(
            [&](CPelorinDlg* window) {
                // The stored choice names no place in the lists; the classes are school 10101's.
                window->session().schoolId = 10101;
                clickRow(window->item<ListView>(IDC_CLASS_LIST), 0);
                auto* students = window->item<ListView>(IDC_STUDENT_LIST);
                clickRow(students, 0);
                // Set up before the key press, since the modal dialog has to be served while the
                // call that sends the key is still running.
                whenModal<CReportDialog>([&](CReportDialog* dialog) {
                    shown = true;
                    // A student's report has no semester to choose: its heading row, read below,
                    // names the semesters itself.
                    QVERIFY(!dialog->findChild<QComboBox*>(QStringLiteral("semester")));
                    button(dialog, QStringLiteral("Պահել CSV"))->click();
                });
                students->setFocus();
                QTest::keySequence(students, QKeySequence::Print);
            },
            SchoolState::FromCommandLine, m_schoolFile);
        QVERIFY(shown);
        QCOMPARE(m_fixture->fileDialogs.size(), std::size_t(1));
        QCOMPARE(m_fixture->fileDialogs.at(0).folder, m_fixture->home().path());
        // The proposed name joins school, subject and report title; blanks become underscores,
        // while the comma and the brackets stay.
        QCOMPARE(m_fixture->fileDialogs.at(0).nameBox,
                 QStringLiteral("Երևանի_թիվ_26_միջնակարգ_դպրոց_Ավագյան_Արամ_Պետրոսի,_7_Բ_(Սովորական)_Աշակերտի_"
                                "գնահատականները.csv"));
        QFile file(chosen);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The first three bytes of the file are cut off before the rest is decoded, so they never
        // reach the parser.
        const QList<QStringList> rows = reportfiles::parseCsv(QString::fromUtf8(file.readAll().mid(3)));
        // There must be a heading and at least one row below it; this also guards the access to
        // row 0.
        QVERIFY(rows.size() > 1);
        QCOMPARE(rows.at(0).at(1), QStringLiteral("I կիսամյակ"));
    }

    // The class list's menu offers the class's results for the semester chosen in the dialog.
    void classResultsOfAChosenSemester()
    {
        const QString chosen = m_fixture->home().filePath(QStringLiteral("results.xlsx"));
        m_fixture->fileNames.push_back(chosen);
        MainWindowFixture::withWindow(
            [&](CPelorinDlg* window) {
                auto* classes = window->item<ListView>(IDC_CLASS_LIST);
                window->session().schoolId = 10101;
                clickRow(classes, 0);
                whenModal<CReportDialog>([&](CReportDialog* dialog) {
                    auto* semester = dialog->findChild<QComboBox*>(QStringLiteral("semester"));
                    QVERIFY(semester);
                    QCOMPARE(semester->count(), 6);
                    // Index 3 is the fourth semester, so the report has to show Result4, stored as
                    // 4; a neighbouring semester would give 3 or 5.
                    semester->setCurrentIndex(3);
                    button(dialog, QStringLiteral("Պահել XLSX"))->click();
                });
                classes->setFocus();
                QTest::keyClick(classes, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
            },
            SchoolState::FromCommandLine, m_schoolFile);
        const reportfiles::Sheet sheet = reportfiles::readSheet(chosen);
        // Looks through the first 30 cells of the heading row and stops at the first match. The
        // language column is found by its text, so its place among the subjects is free; -1 means
        // not found, and column 0 is not accepted either.
        int language = -1;
        for (int c = 0; c < 30 && language < 0; ++c) {
            if (sheet.cells.value({0, c}).toString() == QStringLiteral("Հայոց լեզու"))
                language = c;
        }
        QVERIFY(language > 0);
        QCOMPARE(sheet.cells.value({1, 1}).toString(), QStringLiteral("Ավագյան"));
        // Cells are keyed by row and column, so this is the first student below the heading.
        QCOMPARE(sheet.cells.value({1, language}).toDouble(), 4.0);
    }

    // The dialog says in its title and in a line of its own whom the report is about, and every
    // text of it is shown whole.
    void dialogNamesWhatItIsFor_data()
    {
        QTest::addColumn<ReportKind>("kind");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("subject");
        // The class that openSchool stored as SubClass_ID 7, ClassName_ID 2 and ClassType_ID 1, as
        // the user reads it.
        const QString schoolClass = QStringLiteral("7 Բ (Սովորական)");
        QTest::newRow("class list") << ReportKind::ClassList << QStringLiteral("Դասարան") << schoolClass;
        QTest::newRow("class results") << ReportKind::ClassResults << QStringLiteral("Դասարան") << schoolClass;
        QTest::newRow("student results") << ReportKind::StudentResults << QStringLiteral("Աշակերտ")
                                         << QStringLiteral("Ավագյան Արամ Պետրոսի, 7 Բ (Սովորական)");
    }

    void dialogNamesWhatItIsFor()
    {
        QFETCH(ReportKind, kind);
        QFETCH(QString, label);
        QFETCH(QString, subject);
        // Both ids are 1, for the one class and the one student of the school file. No main window
        // is needed, as the dialog gets its own connection text.
        CReportDialog dialog(nullptr, connectionStringFor(workingDatabasePath()), kind, 1, 1);
        dialog.show();
        // The sizes compared below hold only once the layout has been applied to a shown window.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Տպել/Արտահանել՝ ") + subject);
        const auto* shown = dialog.findChild<QLabel*>(QStringLiteral("subject"));
        QVERIFY(shown);
        QCOMPARE(shown->text(), subject);
        const auto* form = dialog.findChild<QFormLayout*>();
        QVERIFY(form);
        int row = -1;
        QFormLayout::ItemRole role {};
        // Gives the row in which the subject stands, or leaves -1 if it is not in the form; the
        // caption is then the label of that same row.
        form->getWidgetPosition(const_cast<QLabel*>(shown), &row, &role);
        QVERIFY(row >= 0);
        const auto* caption = qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::LabelRole)->widget());
        QVERIFY(caption);
        QCOMPARE(caption->text(), label);
        QList<QWidget*> texts;
        for (QLabel* text : dialog.findChildren<QLabel*>())
            texts.append(text);
        for (QPushButton* text : dialog.findChildren<QPushButton*>())
            texts.append(text);
        // Without a lower bound the loop below would pass on an empty list.
        QVERIFY(texts.size() >= 8);
        for (const QWidget* text : texts) {
            QVERIFY2(text->width() >= text->sizeHint().width(), qPrintable(text->objectName()));
            // Mapped into the dialog's coordinates first, since a widget's own position is
            // relative to its parent, which may be a nested container.
            QVERIFY(dialog.rect().contains(QRect(text->mapTo(&dialog, QPoint(0, 0)), text->size())));
        }
    }

    // Without a chosen class or student the commands are off, and say why if reached anyway.
    void nothingChosen()
    {
        MainWindowFixture::withWindow(
            [](CPelorinDlg* window) {
                auto* reports = window->findChild<QToolButton*>(QStringLiteral("reports"));
                for (const QAction* const action : reports->menu()->actions())
                    QVERIFY(!action->isEnabled());
                // Called directly, past the disabled actions, to reach the check inside each
                // command.
                window->reports()->OnPrintClassList();
                window->reports()->OnPrintStudentResults();
            },
            SchoolState::FromCommandLine, m_schoolFile);
        // Equal deques mean these two messages in the order of the calls, and no third one.
        QCOMPARE(m_fixture->messages,
                 (std::deque<QString> {QStringLiteral("Ընտրեք դասարանը"), QStringLiteral("Ընտրեք աշակերտին")}));
    }
};

QTEST_MAIN(TestReportWindow)
#include "tst_reportwindow.moc"
