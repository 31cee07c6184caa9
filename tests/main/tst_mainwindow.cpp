/*
 * Shows the main dialog on a working database opened from the template and checks the state it
 * starts in: enabled controls, texts, columns, toolbar and the list of states. A test registers a
 * callback with whenModal and then calls DoModal; the callback inspects the shown window and
 * closes it with done, which lets DoModal return. The fixture points the global g_szWorkDir at a
 * temporary home before the database is opened, and collects plain messages in m_reports. Expected
 * states are read from the database by separate SQL, so the dialog's own query is checked against
 * an independent one.
 */
#include "db/schoolschema.h"
#include "main/cpelorindlg.h"
#include "main/maintoolbar.h"
#include "res/maindialogids.h"
#include "res/resourceids.h"
#include "storage/schoolfile.h"
#include "storage/workfolder.h"
#include "support/modal.h"
#include "support/sqlitefile.h"
#include "support/testhome.h"
#include "support/unexpecteddialogs.h"
#include "ui/databaseerrorreport.h"
#include "ui/dropdownlist.h"
#include "ui/listview.h"
#include "ui/statictext.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

namespace {

// One expected entry of the state list: the id kept as the entry's data and the name shown for it.
struct StateRow
{
    int id;
    QString name;
};

// The states as the database holds them, without 202, ordered by name.
QList<StateRow> statesOfWorkingDatabase()
{
    QList<StateRow> rows;
    // Columns arrive joined by '|'. Section 0 is the id, and everything from section 1 on is the
    // name, so "3|Name" gives id 3 and "Name". The ORDER BY matters, because stateListFromDatabase
    // compares by position.
    for (const QString& row : sqliteRows(
             workingDatabasePath(), "SELECT State_ID, StateName FROM States WHERE State_ID <> 202 ORDER BY StateName"))
        rows.append({row.section(u'|', 0, 0).toInt(), row.section(u'|', 1)});
    return rows;
}

} // namespace

// Qt Test calls init before and cleanup after each test function, and again for each data row, so
// no test sees a database that another one has changed.
class TestMainWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { failOnUnexpectedDialogs(); }
    void init()
    {
        // The order counts: the home supplies the folder's path, the folder has to be made before
        // g_szWorkDir names it, and the template is opened only once the global is set.
        m_home = std::make_unique<TestHome>();
        QVERIFY(QDir().mkdir(m_home->workFolder()));
        g_szWorkDir = m_home->workFolder();
        QVERIFY(OpenSchoolFile(QStringLiteral(PELORIN_TEMPLATE_FILE), checkSchoolSchema).ok());
        m_reports.clear();
        // One message adds two entries, first the caption and then the text, so a single report
        // leaves m_reports with size 2. The hook captures this object and writes into its member.
        setPlainMessageHook([this](const QString& text, const QString& caption) { m_reports << caption << text; });
    }
    void cleanup()
    {
        // Called again after each test because init has put its own message hook in place.
        failOnUnexpectedDialogs();
        m_home.reset();
    }

    void initialState()
    {
        CPelorinDlg window;
        QCOMPARE(window.session().schoolState, SchoolState::New);
        // The callback has to be registered before DoModal, which does not return until the window
        // is closed.
        whenModal<CPelorinDlg>([](CPelorinDlg* shown) {
            QCOMPARE(shown->windowTitle(), QStringLiteral("Varkemo - Աշակերտների մուտքագրման համակարգ"));
            QVERIFY(!shown->windowIcon().isNull());

            auto* confirm = shown->item<QPushButton>(IDOK);
            QCOMPARE(confirm->text(), QStringLiteral("Հաստատել"));
            QVERIFY(!confirm->isEnabled());
            QVERIFY(shown->GetDlgItem(IDC_ASSESSMENT)->isHidden());

            // Relies on the ids from IDC_STATE_LIST to IDC_DELETE_STUDENT being consecutive, with
            // a control behind each one. The expected value is itself a comparison: true for the
            // director's first name label and false for the rest, so a control newly enabled at
            // the start fails here. The class and student lists are checked apart, since they are
            // expected to be enabled.
            for (int id = IDC_STATE_LIST; id <= IDC_DELETE_STUDENT; ++id)
                QCOMPARE(shown->GetDlgItem(id)->isEnabled(), id == IDC_DIRECTOR_FIRST_NAME_LABEL);
            QVERIFY(shown->GetDlgItem(IDC_CLASS_LIST)->isEnabled());
            QVERIFY(shown->GetDlgItem(IDC_STUDENT_LIST)->isEnabled());
            QCOMPARE(shown->item<ListView>(IDC_CLASS_LIST)->itemCount(), 0);
            QCOMPARE(shown->item<ListView>(IDC_STUDENT_LIST)->itemCount(), 0);
            QCOMPARE(shown->session().connectionString(), "Data Source=" + workingDatabasePath() + ";");
            shown->done(IDCANCEL);
        });
        // DoModal returns the code given to done in the callback.
        QCOMPARE(window.DoModal(), IDCANCEL);
    }

    void runTimeTexts_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("text");
        QTest::newRow("IDC_STATE_LABEL") << IDC_STATE_LABEL << QStringLiteral("Մարզ");
        QTest::newRow("IDC_REGION_LABEL") << IDC_REGION_LABEL << QStringLiteral("Տարածաշրջանը");
        QTest::newRow("IDC_SCHOOL_LABEL") << IDC_SCHOOL_LABEL << QStringLiteral("Դպրոցը");
        // Runs of several spaces belong to the expected texts; the comparison is exact, so they
        // must not be tidied up.
        QTest::newRow("IDC_DIRECTOR_LAST_NAME_LABEL")
            << IDC_DIRECTOR_LAST_NAME_LABEL << QStringLiteral("Տնօրենի   ազգանունը");
        QTest::newRow("IDC_EMAIL_LABEL") << IDC_EMAIL_LABEL << QStringLiteral("Դպրոցի էլ.հասցեն (e-mail)");
        QTest::newRow("IDC_PHONE_LABEL") << IDC_PHONE_LABEL << QStringLiteral("Հեռախոսահամար");
        QTest::newRow("IDC_DIRECTOR_FIRST_NAME_LABEL")
            << IDC_DIRECTOR_FIRST_NAME_LABEL << QStringLiteral("Տնօրենի   անունը");
        QTest::newRow("IDC_ADD_CLASS") << IDC_ADD_CLASS << QStringLiteral("Ստեղծել");
        QTest::newRow("IDC_DELETE_CLASS") << IDC_DELETE_CLASS << QStringLiteral("Հեռացնել");
        QTest::newRow("IDC_EDIT_CLASS") << IDC_EDIT_CLASS << QStringLiteral("Փոփոխել");
        QTest::newRow("IDC_ADD_STUDENT") << IDC_ADD_STUDENT << QStringLiteral("Ավելացնել  աշակերտ");
        QTest::newRow("IDC_EDIT_STUDENT") << IDC_EDIT_STUDENT << QStringLiteral("Խմբագրել աշակերտի տվյալները");
        QTest::newRow("IDC_DELETE_STUDENT") << IDC_DELETE_STUDENT << QStringLiteral("Հեռացնել  աշակերտին");
        QTest::newRow("IDC_ASSESSMENT") << IDC_ASSESSMENT << QStringLiteral("Button1");
        QTest::newRow("IDC_SCHOOL_GROUP") << IDC_SCHOOL_GROUP << QStringLiteral("Ուսումնական հաստատության տվյալները");
    }
    void runTimeTexts()
    {
        QFETCH(int, id);
        QFETCH(QString, text);
        CPelorinDlg window;
        QString seen;
        // The callback only copies the text out, and the comparison follows once the window is
        // closed. Each data row opens a window of its own.
        whenModal<CPelorinDlg>([&](CPelorinDlg* shown) {
            seen = controlText(shown->GetDlgItem(id));
            shown->done(IDCANCEL);
        });
        window.DoModal();
        QCOMPARE(seen, text);
    }

    void inputControlsCarryTheirLabels()
    {
        CPelorinDlg window;
        QStringList names;
        whenModal<CPelorinDlg>([&](CPelorinDlg* shown) {
            // The order of the ids is the order of the expected names below; a control added here
            // needs its name at the same place there.
            for (int id : {IDC_STATE_LIST, IDC_REGION_LIST, IDC_SCHOOL_LIST, IDC_DIRECTOR_LAST_NAME,
                           IDC_DIRECTOR_FIRST_NAME, IDC_EMAIL, IDC_PHONE, IDC_CLASS_LIST, IDC_STUDENT_LIST})
                names << shown->GetDlgItem(id)->accessibleName();
            shown->done(IDCANCEL);
        });
        window.DoModal();
        QCOMPARE(names,
                 (QStringList {"Մարզ", "Տարածաշրջանը", "Դպրոցը", "Տնօրենի   ազգանունը", "Տնօրենի   անունը",
                               "Դպրոցի էլ.հասցեն (e-mail)", "Հեռախոսահամար", "Դասարան", "Աշակերտներ"}));
    }

    // Every text of the window shows whole: labels, buttons, group titles, column headers.
    void nothingIsCutOff()
    {
        CPelorinDlg window;
        whenModal<CPelorinDlg>([](CPelorinDlg* shown) {
            for (const StaticText* label : shown->findChildren<StaticText*>()) {
                const QRect room = label->scaledRoom(label->fittedScale());
                // The rectangle returned may be larger than the room passed in when the text does
                // not fit, and that is what the check relies on. Measuring with the label's own
                // draw flags keeps wrapping and alignment as they are on screen.
                const QRect needed = QFontMetrics(label->font()).boundingRect(room, label->drawFlags(), label->text());
                QVERIFY2(needed.width() <= room.width() && needed.height() <= room.height(), qPrintable(label->text()));
            }
            for (const QPushButton* button : shown->findChildren<QPushButton*>()) {
                // Hidden buttons, such as IDC_ASSESSMENT, are left out because nobody sees their
                // text. The size hint may exceed the real width by up to 8 pixels: for a button
                // 100 wide, a hint of 108 passes and 109 fails.
                if (button->isVisible())
                    QVERIFY2(button->sizeHint().width() <= button->width() + 8, qPrintable(button->text()));
            }
            for (const ListView* list : shown->findChildren<ListView*>()) {
                for (int column = 0; column < list->columnCount(); ++column) {
                    const QString header = list->horizontalHeaderItem(column)->text();
                    // The header has to be strictly narrower than its column: a text 45 pixels
                    // wide fails in a column of 45.
                    QVERIFY2(list->horizontalHeader()->fontMetrics().horizontalAdvance(header)
                                 < list->columnWidth(column),
                             qPrintable(header));
                }
            }
        });
        window.DoModal();
    }

    void stateListFromDatabase()
    {
        const QList<StateRow> states = statesOfWorkingDatabase();
        // Guards the loop below, which would pass without comparing anything if the query gave no
        // rows.
        QVERIFY(states.size() >= 11);
        CPelorinDlg window;
        whenModal<CPelorinDlg>([&](CPelorinDlg* shown) {
            auto* list = shown->item<DropDownList>(IDC_STATE_LIST);
            // One entry more than there are states: index 0 is a blank entry with data 0, so state
            // n stands at index n + 1.
            QCOMPARE(list->count(), states.size() + 1);
            QCOMPARE(list->itemText(0), QString());
            QCOMPARE(list->entryData(0), 0);
            // Nothing is selected at first, which is different from having the blank entry at
            // index 0 selected.
            QCOMPARE(list->currentIndex(), -1);
            for (int n = 0; n < states.size(); ++n) {
                QCOMPARE(list->itemText(n + 1), states[n].name);
                QCOMPARE(list->entryData(n + 1), states[n].id);
                QVERIFY(list->entryData(n + 1) != 202);
            }
            shown->done(IDCANCEL);
        });
        window.DoModal();
        QVERIFY(m_reports.isEmpty());
    }

    void toolbarAndListColumns()
    {
        CPelorinDlg window;
        whenModal<CPelorinDlg>([](CPelorinDlg* shown) {
            auto* toolbar = shown->findChild<QToolBar*>();
            QVERIFY(toolbar);
            QCOMPARE(toolbar->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
            QCOMPARE(toolbarCommand(toolbar, ResourceId::CommandNew)->text(), QStringLiteral(" Նոր"));
            QCOMPARE(toolbarCommand(toolbar, ResourceId::CommandOpen)->text(), QStringLiteral("Բացել"));
            QCOMPARE(toolbarCommand(toolbar, ResourceId::CommandHelp)->text(), QStringLiteral("Օգնություն"));
            QVERIFY(toolbar->isEnabled());
            // The bottom of a QRect is its last row of pixels. The check below lets the toolbar
            // reach a few pixels into the group box: with the box's top at 30, a bottom of 33
            // passes and 34 fails.
            QCOMPARE(toolbar->geometry().top(), 0);
            // The toolbar sits above the controls, which keep their places.
            QVERIFY(toolbar->geometry().bottom() < shown->GetDlgItem(IDC_SCHOOL_GROUP)->geometry().top() + 4);

            auto* classes = shown->item<ListView>(IDC_CLASS_LIST);
            QCOMPARE(classes->columnCount(), 3);
            QCOMPARE(classes->horizontalHeaderItem(0)->text(), QStringLiteral("Դաս."));
            QCOMPARE(classes->horizontalHeaderItem(1)->text(), QStringLiteral("Անուն"));
            QCOMPARE(classes->horizontalHeaderItem(2)->text(), QStringLiteral("Տիպը"));
            QCOMPARE(classes->columnWidth(0), 45);
            QCOMPARE(classes->columnWidth(2), 120);

            auto* students = shown->item<ListView>(IDC_STUDENT_LIST);
            const QStringList headers {"№", "Ազգանուն", "Անուն", "Հայրանուն", "Սեռ", "Օր/Ամիս/Տարի"};
            // Widths and headers run in parallel, one pair for each column, so a new column needs
            // an entry in both.
            const QList<int> widths {48, 140, 130, 130, 50, 110};
            QCOMPARE(students->columnCount(), headers.size());
            for (int column = 0; column < headers.size(); ++column) {
                QCOMPARE(students->horizontalHeaderItem(column)->text(), headers[column]);
                QCOMPARE(students->columnWidth(column), widths[column]);
            }
            QCOMPARE(students->selectionMark(), -1);
            shown->done(IDCANCEL);
        });
        window.DoModal();
    }

    void failingStateQueryIsReported()
    {
        // Regions refer to the states; only the table itself is to go.
        QVERIFY(sqliteExecute(workingDatabasePath(), "PRAGMA foreign_keys = OFF; DROP TABLE States"));
        // The window is made after the table is gone, so filling the state list meets the failing
        // query.
        CPelorinDlg window;
        int stateItems = -1;
        whenModal<CPelorinDlg>([&](CPelorinDlg* shown) {
            stateItems = shown->item<DropDownList>(IDC_STATE_LIST)->count();
            shown->done(IDCANCEL);
        });
        window.DoModal();
        // Two entries mean exactly one report, its caption followed by its text.
        QCOMPARE(m_reports.size(), 2);
        QCOMPARE(m_reports[0], QCoreApplication::applicationName());
        QVERIFY2(m_reports[1].contains("States"), qPrintable(m_reports[1]));
        // Only the blank entry is left: the list still gets it when the query fails.
        QCOMPARE(stateItems, 1);
    }

private:
    // Owns the temporary home that g_szWorkDir points into; replaced before and released after
    // each test.
    std::unique_ptr<TestHome> m_home;
    // Captions and texts in turn, as the hook set in init appends them.
    QStringList m_reports;
};

// Supplies main. The moc file is included below because the Q_OBJECT class is declared in this
// source file and not in a header.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
